// What a screen reader is told about the windows, read through Qt's
// accessibility interfaces as the desktop's bridge (AT-SPI) reads them.
#include <gtest/gtest.h>

#include <set>

#include "game/GameState.h"
#include "picture/Picture.h"
#include "tests/GameFixture.h"
#include "tests/SoakText.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace {

using AccessibilityTest = GameFixture;
using TestSeam::AccessibleNode;

// The role and the name, e.g. Button "会話".
std::u16string Show(const AccessibleNode& node)
{
    return std::u16string(node.role.begin(), node.role.end()) + u" \"" + node.name + u"\"";
}

std::vector<std::u16string> Children(const AccessibleNode& node)
{
    std::vector<std::u16string> shown;
    for (const AccessibleNode& child : node.children) shown.push_back(Show(child));
    return shown;
}

TEST_F(AccessibilityTest, EveryControlHasItsRoleAndName)
{
    StartProgram(u"なすこ");
    const AccessibleNode main = TestSeam::AccessibleTree(Form1);
    EXPECT_EQ(Show(main), u"Window \"ぽてりんこ\"") << "a window, not a plain client area";
    // The day number and its "日め" read as one text, and "日め" not again.
    const std::vector<std::u16string> controls = {
        u"StaticText \"０日め\"", u"Graphic \"なすびの絵\"", u"StaticText \"なすこ\"",
        u"Button \"会話\"", u"Button \"傘をさす\"", u"Button \"次の日へ >>\"",
        u"Grouping \"やること\"", u"EditableText \"日記\"",
    };
    EXPECT_EQ(Children(main), controls);
    const std::vector<std::u16string> items = {u"RadioButton \"いのる\"", u"RadioButton \"水をあげる\"",
                                               u"RadioButton \"ほったらかす\""};
    EXPECT_EQ(Children(TestSeam::AccessibleTree(Form1->RadioGroup1)), items);

    TestSeam::UserClick(Form1->Button3);
    TestSeam::UserClick(Form1->Button3);
    EXPECT_EQ(Show(TestSeam::AccessibleTree(Form1->Label1)), u"StaticText \"2日め\"") << "follows the day";
    EXPECT_EQ(Children(TestSeam::AccessibleTree(Form1->RadioGroup1)).front(), u"RadioButton \"夢を語る\"");

    ShipPlant();
    EXPECT_EQ(Show(TestSeam::AccessibleTree(Form2)), u"Dialog \"出荷！！\"");
    const std::vector<std::u16string> shipping = {
        u"Graphic \"出荷されたなすびの絵\"",
        u"StaticText \"翌日出荷された、なすこは\"",
        u"StaticText \"" + TestSeam::ShownText(Form2->Label2) + u"\"",
        u"Button \"おしまい\"",
    };
    EXPECT_EQ(Children(TestSeam::AccessibleTree(Form2)), shipping);
}

// The picture's description says what the composition drew: the plant as
// its layers show it, the weather and the umbrella.
TEST_F(AccessibilityTest, ThePictureIsDescribedAsComposed)
{
    struct Case {
        const char* what;
        int layers[LayerCount];
        TWeather weather;
        int umbrellaOpen;
        std::vector<std::u16string> says;
    };
    const Case cases[] = {
        {"no plant yet", {-1, -1, -1, -1, -1, -1}, wtSunny, 0, {u"芽はまだ", u"晴れ", u"傘は閉じている"}},
        {"the sprout", {0, -1, -1, -1, -1, -1}, wtCloudy, 1, {u"双葉", u"くもって", u"傘をさしている"}},
        {"the seedling", {1, -1, -1, -1, -1, -1}, wtRain, 0, {u"苗", u"雨"}},
        {"the young plant", {2, 3, -1, -1, -1, -1}, wtRain, 1, {u"株", u"まだ花は"}},
        {"one flower", {2, 4, -1, -1, -1, -1}, wtSunny, 0, {u"花がひとつ"}},
        {"flowers", {2, 5, -1, -1, -1, -1}, wtSunny, 0, {u"花がいくつも"}},
        {"the branch in flower", {2, 6, 7, 8, -1, -1}, wtCloudy, 0, {u"背が高く", u"枝", u"花が咲いて"}},
        {"the young fruit", {2, 6, 7, 9, -1, -1}, wtCloudy, 0, {u"実がついて"}},
        {"a shrivelled fruit", {2, 6, 7, 9, 10, -1}, wtSunny, 0, {u"しなびて"}},
        {"a small fruit", {2, 6, 7, 9, 11, -1}, wtSunny, 0, {u"小ぶり"}},
        {"a good fruit", {2, 6, 7, 9, 12, -1}, wtSunny, 0, {u"ふつうのなすび"}},
        {"a big fruit", {2, 6, 7, 9, 13, -1}, wtSunny, 0, {u"大きくて"}},
        {"a giant fruit", {2, 6, 7, 9, 14, -1}, wtSunny, 0, {u"特大"}},
        {"singing", {2, 6, 7, 9, 12, 15}, wtRain, 1, {u"歌って"}},
        {"dark glasses", {2, 6, 7, 9, 12, 16}, wtRain, 1, {u"サングラス"}},
        {"in tears", {2, 6, 7, 9, 12, 17}, wtRain, 1, {u"大泣き"}},
        {"at peace", {2, 6, 7, 9, 12, 18}, wtRain, 1, {u"光の輪"}},
        {"in a spin", {2, 6, 7, 9, 12, 19}, wtRain, 1, {u"目を回して"}},
    };
    StartProgram();
    std::set<std::u16string> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ComposePicture(c.layers, c.weather, c.umbrellaOpen);
        const AccessibleNode picture = TestSeam::AccessibleTree(Form1->faceImg);
        EXPECT_EQ(picture.role, "Graphic");
        EXPECT_EQ(picture.name, u"なすびの絵");
        for (const std::u16string& part : c.says)
            EXPECT_NE(picture.description.find(part), std::u16string::npos)
                << soak::Utf8(picture.description) << " does not say " << soak::Utf8(part);
        EXPECT_TRUE(seen.insert(picture.description).second) << "another picture has the same description";
    }
}

// The description follows every composition of the running game: the
// umbrella button, the next day's weather, a new stage.
TEST_F(AccessibilityTest, TheDescriptionFollowsTheGame)
{
    const std::u16string sky[] = {u"よく晴れている。", u"くもっている。", u"雨が降っている。"};  // by TWeather
    auto description = [] { return TestSeam::AccessibleTree(Form1->faceImg).description; };
    auto says = [&](const std::u16string& part) { return description().find(part) != std::u16string::npos; };
    StartProgram();
    EXPECT_TRUE(says(sky[WeatherSchedule[0]])) << soak::Utf8(description());
    EXPECT_TRUE(says(u"芽はまだ"));
    TestSeam::UserClick(Form1->Button2);
    EXPECT_TRUE(says(u"傘をさしている")) << soak::Utf8(description());
    TestSeam::UserClick(Form1->Button2);
    EXPECT_TRUE(says(u"傘は閉じている")) << soak::Utf8(description());
    for (int day = 1; day <= 2; ++day) {
        TestSeam::UserClick(Form1->Button3);
        EXPECT_TRUE(says(sky[WeatherSchedule[day]])) << "day index " << day << ": " << soak::Utf8(description());
    }
    EXPECT_TRUE(says(u"双葉")) << "stage 1: " << soak::Utf8(description());
}

}  // namespace
