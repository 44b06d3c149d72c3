/*
 * Flattens the running game into one string: GameNow appends the game record, the globals beside
 * it and what both windows show, with each picture cut down to its size and a hash. Two games
 * agree at a step when their strings are equal, so a value that is left out here is a difference
 * the comparison can't see.
 */
#include "tests/support/GameTrace.h"

#include <cstdint>

#include "game/GameState.h"
#include "picture/Picture.h"
#include "platform/core/Access.h"
#include "tests/support/RulesSupport.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace {

// Folds whole 32-bit pixels into the hash by xor and multiply, letting the unsigned product wrap.
// The size goes in front because the hash doesn't see it: a 2x3 and a 3x2 picture with the same
// pixel sequence hash alike. A null bitmap gives "none".
std::string Fingerprint(const TBitmap* bitmap)
{
    if (!bitmap) return "none";
    const TPixelImage& image = TCoreAccess::Pixels(*bitmap).image;
    std::uint64_t hash = 1469598103934665603u;
    for (std::uint32_t pixel : image.pixels) hash = (hash ^ pixel) * 1099511628211u;
    return std::to_string(image.width) + "x" + std::to_string(image.height) + ":" + std::to_string(hash);
}

// Two digits, enabled then visible: "10" is a control that is enabled but hidden.
std::string Flags(const TControl* control)
{
    return std::to_string(control->Enabled()) + std::to_string(control->Visible());
}

}  // namespace

std::string GameNow()
{
    std::string now = std::string(GameState.Name) + "|" + std::to_string(GameState.Stage) + "|" +
                      std::to_string(GameState.Day) + "|" + std::to_string(GameState.Water) + "|" +
                      std::to_string(GameState.TraitA) + "|" + std::to_string(GameState.TraitB) + "|" +
                      std::to_string(GameState.TraitC) + "|" + std::to_string(GameState.TraitD) + "|" +
                      std::to_string(GameState.UmbrellaOpen) + "|" + std::to_string(TalkedToday) + "|";
    for (int layer : GameState.Layers) now += std::to_string(layer) + ",";
    for (int day = 0; day < DayCount; ++day) now += std::to_string(WeatherSchedule[day]);
    now += "|";
    for (const AnsiString& line : DiaryLines()) now += line + "/";
    for (const AnsiString& item : OfferedItems()) now += item + ",";
    now += Form1->Label1->Caption() + "|" + Form1->Label2->Caption() + "|" + Form1->Button2->Caption() + "|" +
           std::to_string(Form1->RadioGroup1->ItemIndex()) + "|" + std::to_string(Form1->Enabled()) +
           std::to_string(Form1->Visible()) + Flags(Form1->Button1) + Flags(Form1->Button3) + "|" +
           std::to_string(Application->Terminated()) + "|" + Fingerprint(Form1->faceImg->Picture()) + "|" +
           Fingerprint(PictureBuffer) + "|" + Form1->faceImg->AccessibleDescription();
    // Without a second window nothing is added, so a game that has one differs from a game that
    // doesn't, even when it is hidden.
    if (Form2)
        now += "|" + std::to_string(Form2->Visible()) + Form2->Label1->Caption() + Form2->Label2->Caption() +
               Fingerprint(Form2->Image1->Picture());
    return now;
}
