// Where this backend differs from another by design.
#pragma once

namespace Backend {

// The fonts the program brings stand in for both of the design's faces.
inline constexpr const char* GothicFamily = "IPAPGothic";
inline constexpr const char* RoundedFamily = "MotoyaLMaru";

// A text on the X11 or Wayland clipboard may hold a NUL, and goes on
// after it.
inline constexpr bool PasteGoesOnAfterNul = true;

}  // namespace Backend
