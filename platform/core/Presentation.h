// How the controls' state is shown, where every backend must show it the
// same way: written once here, used by each backend's peers and robots.
// Sizes are in the caller's pixels; `dpi` scales the design's own margins
// (96: one design pixel a pixel).
#pragma once

#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/SysUtils.h"
#include "platform/core/AccessKeys.h"
#include "platform/core/Backend.h"
#include "platform/core/Pixels.h"

// ---- Labels

// Fits an auto-sized label to its text, measured by the backend at
// `textWidth` by `textHeight` design pixels: the justified edge stays where
// it is (a right-justified label grows to the left). Keeps the fitted
// bounds in the label and returns them; a label that does not size itself
// keeps its own.
TBounds FitLabel(TLabel& label, int textWidth, int textHeight);

// What a screen reader says for the label: its caption followed by that of
// the label it reads with, as one text; else its accessible name.
std::u16string AccessibleNameOf(const TLabel& label);
// False for a label another one reads with its own caption: it is not
// heard on its own.
bool HeardOnItsOwn(const TLabel& label);

// ---- Radio groups

// The items' rectangles within the group, in one column: the room below the
// caption (`captionHeight` high) shared evenly, what is left over split
// above and below, a small indent on the left.
std::vector<TBounds> RadioItemBounds(int groupWidth, int groupHeight, int captionHeight, int count, int dpi = 96);

// ---- Memos

// The memo's text as shown: its lines joined by line breaks.
std::u16string MemoText(const TMemo& memo);
// The lines of a text the player typed: a line break ("\n" or "\r\n") ends
// each; no text at all is no line.
std::vector<AnsiString> MemoLines(const std::u16string& text);
// What the memo's peer shows after a line was added at the end: the line
// appended after a line break, or, while it shows nothing, the whole text
// (an empty edit cannot tell "no line" from "one empty line").
struct TMemoAddition {
    bool whole;
    std::u16string text;
};
TMemoAddition AfterLineAdded(const TMemo& memo, bool showsNothing);

// ---- Captions

// Buttons and radio items take "&" as the mark of an access key; the
// program's captions are plain text, so each "&" goes to them doubled.
std::u16string EscapeAmpersands(const AnsiString& caption);

// ---- Fonts

// The free families that stand in for a font the windows name, best
// first: the first is the one the windows were laid out with. Other names
// have none.
const std::vector<std::u16string>& StandInFamilies(const AnsiString& designName);
// Whether `family` is the stand-in the windows were laid out with.
bool LaidOutWith(const AnsiString& designName, const std::u16string& family);

// ---- The picture

// The picture's pixels as a screen of `scale` device pixels to a design
// pixel shows them, one for one: at a whole scale each pixel a square
// block of that many; at a fractional one round(size × scale) device
// pixels, each the average of the picture's colours over the area it
// covers, so that only the blocks' edges blend and every block keeps its
// size. The same pixels on every backend.
TDevicePicture DevicePicture(const TPixelImage& image, double scale);
