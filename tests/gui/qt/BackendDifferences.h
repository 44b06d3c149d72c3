// Where this backend differs from another by design.
#pragma once

namespace Backend {

// The design's faces are Windows fonts; on Linux the Debian packages the
// game depends on bring the stand-ins: IPA P Gothic (fonts-ipafont-gothic)
// and Motoya L Maruberi (fonts-motoya-l-maruberi).
inline constexpr const char* GothicFamily = "IPAPGothic";
inline constexpr const char* RoundedFamily = "MotoyaLMaru";

// A text on the X11 or Wayland clipboard may hold a NUL, and goes on
// after it.
inline constexpr bool PasteGoesOnAfterNul = true;

}  // namespace Backend
