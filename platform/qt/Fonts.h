// The windows name Windows fonts. Each is resolved once, when first asked
// for, to an installed family that stands in for it (the core's table,
// TShownFont::standIns), and the widgets ask Qt for that family by its own
// name: Qt then never builds a fallback list for a family that does not
// exist, and the texts never fall back to Chinese glyph forms.
#pragma once

#include <QFont>
#include <QRadioButton>
#include <QString>
#include <QWidget>

#include "platform/core/Backend.h"

// The installed family standing in for the font; a face we have no
// stand-in for is passed on as it is. Asked for once the Qt application
// exists.
QString StandInFamily(const TShownFont& font);
// The font as Qt is asked for it: the stand-in, its pixel height and style.
QFont QtFont(const TShownFont& font);

// Gives the widget the font and its colour (a memo's fitted to its lines).
void ApplyFont(QWidget* widget, const TShownFont& font);

// The diary has no scroll bar and was laid out for fonts whose lines are as
// high as their characters, as its first stand-in's are. Another stand-in
// with taller lines is set smaller, until its lines are no taller than the
// font's height.
QFont FitLinesToHeight(const TShownFont& shown, QFont font);

// Likewise a radio item's caption: set in the group's font, or smaller
// where a stand-in wider than the first would not fit the room beside the
// item's circle.
void FitCaptionToWidth(QRadioButton* item, const TShownFont& font);
