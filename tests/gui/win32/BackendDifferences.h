// Where this backend differs from another by design.
#pragma once

namespace Backend {

// The test prefix is a Japanese Windows: it has the gothic face, named in
// Japanese (UTF-8 here, as the inspector reports it); the rounded one only
// the program brings.
inline const char* const GothicFamily = reinterpret_cast<const char*>(u8"ＭＳ Ｐゴシック");
inline constexpr const char* RoundedFamily = "MotoyaLMaru";

// A text on the Windows clipboard ends at its first NUL.
inline constexpr bool PasteGoesOnAfterNul = false;

}  // namespace Backend
