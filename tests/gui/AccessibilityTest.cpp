// What a screen reader is told about the windows, read through the
// backend's accessibility interfaces as the desktop's bridge reads them.
#include <gtest/gtest.h>

#include "game/GameState.h"
#include "picture/Picture.h"
#include "platform/seam/Inspector.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SoakText.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace {

class AccessibilityTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        if (const std::string why = Inspector::AccessibilityUnavailable(); !why.empty()) GTEST_SKIP() << why;
    }
};
using Inspector::AccessibleNode;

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
    const AccessibleNode main = Inspector::AccessibleTree(Form1);
    EXPECT_EQ(Show(main), u"Window \"ぽてりんこ\"") << "a window, not a plain client area";
    // The day number and its "日め" read as one text, and "日め" not again.
    const std::vector<std::u16string> controls = {
        u"StaticText \"０日め\"", u"Graphic \"なすびの絵\"", u"StaticText \"なすこ\"", u"Button \"会話\"",
        u"Button \"傘をさす\"",   u"Button \"次の日へ >>\"", u"Grouping \"やること\"", u"EditableText \"日記\"",
    };
    EXPECT_EQ(Children(main), controls);
    const std::vector<std::u16string> items = {u"RadioButton \"いのる\"", u"RadioButton \"水をあげる\"",
                                               u"RadioButton \"ほったらかす\""};
    EXPECT_EQ(Children(Inspector::AccessibleTree(Form1->RadioGroup1)), items);

    Robot::Click(Form1->Button3);
    Robot::Click(Form1->Button3);
    EXPECT_EQ(Show(Inspector::AccessibleTree(Form1->Label1)), u"StaticText \"2日め\"") << "follows the day";
    EXPECT_EQ(Children(Inspector::AccessibleTree(Form1->RadioGroup1)).front(), u"RadioButton \"夢を語る\"");

    ShipPlant();
    EXPECT_EQ(Show(Inspector::AccessibleTree(Form2)), u"Dialog \"出荷！！\"");
    const std::vector<std::u16string> shipping = {
        u"Graphic \"出荷されたなすびの絵\"",
        u"StaticText \"翌日出荷された、なすこは\"",
        u"StaticText \"" + Robot::ShownText(Form2->Label2) + u"\"",
        u"Button \"おしまい\"",
    };
    EXPECT_EQ(Children(Inspector::AccessibleTree(Form2)), shipping);
}

// The description follows every composition of the running game: the
// umbrella button, the next day's weather, a new stage.
TEST_F(AccessibilityTest, TheDescriptionFollowsTheGame)
{
    const std::u16string sky[] = {u"よく晴れている。", u"くもっている。", u"雨が降っている。"};  // by TWeather
    auto description = [] { return Inspector::AccessibleTree(Form1->faceImg).description; };
    auto says = [&](const std::u16string& part) { return description().find(part) != std::u16string::npos; };
    StartProgram();
    EXPECT_TRUE(says(sky[WeatherSchedule[0]])) << soak::Utf8(description());
    EXPECT_TRUE(says(u"芽はまだ"));
    Robot::Click(Form1->Button2);
    EXPECT_TRUE(says(u"傘をさしている")) << soak::Utf8(description());
    Robot::Click(Form1->Button2);
    EXPECT_TRUE(says(u"傘は閉じている")) << soak::Utf8(description());
    for (int day = 1; day <= 2; ++day) {
        Robot::Click(Form1->Button3);
        EXPECT_TRUE(says(sky[WeatherSchedule[day]])) << "day index " << day << ": " << soak::Utf8(description());
    }
    EXPECT_TRUE(says(u"双葉")) << "stage 1: " << soak::Utf8(description());
}

}  // namespace
