// Where this backend differs from another by design.
#pragma once

namespace Backend {

// The page brings its own faces, made from the same fonts as Linux's
// stand-ins and named for the page.
inline constexpr const char* GothicFamily = "Potterinko Gothic";
inline constexpr const char* RoundedFamily = "Potterinko Maru";

// A text the page is given for a paste holds what it holds, a NUL too.
inline constexpr bool PasteGoesOnAfterNul = true;

}  // namespace Backend
