// What each kind of box shows and answers, written once for every backend.
// Plain C++ with nothing of the platform's own, for the backends' sake.
#pragma once

#include <optional>
#include <string>
#include <vector>

enum class TBoxKind { Ok, YesNo, Input, Error };

struct TBoxButton {
    // As Windows words it: "&" marks the access key, "はい(&Y)".
    std::u16string caption;
    int result;  // the box's answer: IDOK, IDCANCEL, IDYES or IDNO (Dialogs.h)
};

struct TBoxLook {
    std::vector<TBoxButton> buttons;  // left to right; the first has the focus
    // What Escape and the title bar's close box answer; none: neither does
    // anything, and the box has no close box.
    std::optional<int> escape;
    bool errorIcon = false;
    bool editLine = false;  // the input box's, holding the default text at first
};

const TBoxLook& LookOf(TBoxKind kind);
