// The windows name Windows fonts. Each is resolved once, when first asked
// for, to an installed family that stands in for it (the core's table),
// and the controls ask Qt for that family by its own name: Qt then never
// builds a fallback list for a family that does not exist, and the texts
// never fall back to Chinese glyph forms.
#pragma once

#include <QFont>
#include <QRadioButton>
#include <QString>

#include "platform/SysUtils.h"

// The installed family standing in for a font the windows name; a name we
// have no stand-in for is passed on as it is. Asked for once the Qt
// application exists.
QString StandInFamily(const AnsiString& designName);

// The diary has no scroll bar and was laid out for fonts whose lines are as
// high as their characters, as its first stand-in's are. Another stand-in
// with taller lines is set smaller, until its lines are no taller than
// `lineHeight` pixels.
QFont FitLinesToHeight(const AnsiString& designName, QFont font, int lineHeight);

// Likewise a radio item's caption: set smaller where a stand-in wider than
// the first would not fit the room beside the item's circle.
void FitCaptionToWidth(QRadioButton* item, const AnsiString& designName);
