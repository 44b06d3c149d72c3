// One whole game in the running program, from the naming box to "おしまい",
// driven only through what the player can do.
#include <gtest/gtest.h>

#include "game/GameState.h"
#include "tests/support/GameFixture.h"
#include "tests/support/CarefulPlayer.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace {

using WholeGameTest = GameFixture;

TEST_F(WholeGameTest, FromTheNamingBoxToTheEnd)
{
    for (std::int64_t clock : {1'700'000'000, 1'700'000'001, 1'765'432'100}) {
        SCOPED_TRACE(clock);
        // Each run is a new process: with the fixed clock, the same weather
        // every time, which the careful player gets through.
        RestoreStartingWeather();
        TestSeam::FixClock(clock);
        TestSeam::AnswerInputBox(u"ナスオ");
        std::vector<std::u16string> dayLabels;
        std::u16string nameLine, priceLine;
        bool disabledWhileShipping = false;
        TestSeam::WhenMessageLoopRuns([&] {
            for (int day = 0; day < DayCount; ++day) {
                if (day % 3 == 0) Robot::Click(Form1->Button2);  // the umbrella, now and then
                Robot::ClickItem(Form1->RadioGroup1, CarefulChoice());
                Robot::Click(Form1->Button3);
                dayLabels.push_back(Robot::ShownText(Form1->Label1));
            }
            nameLine = Robot::ShownText(Form2->Label1);
            priceLine = Robot::ShownText(Form2->Label2);
            disabledWhileShipping = !Form1->Enabled() && Form2->Visible();
            Robot::Click(Form2->Button1);
        });
        EXPECT_EQ(TestSeam::RunProgram(), 0);

        ASSERT_EQ(dayLabels.size(), 24u);
        EXPECT_EQ(dayLabels.front(), u"1");
        EXPECT_EQ(dayLabels[9], u"10");
        EXPECT_EQ(dayLabels.back(), u"24");
        EXPECT_EQ(GameState.Stage, 9);
        EXPECT_EQ(GameState.Day, 24);
        EXPECT_TRUE(disabledWhileShipping);
        EXPECT_EQ(nameLine, u"翌日出荷された、ナスオは");
        ASSERT_GT(priceLine.size(), std::u16string(u" 円でうれました。").size());
        EXPECT_EQ(priceLine.substr(priceLine.size() - 9), u" 円でうれました。");
        EXPECT_TRUE(Application->Terminated());
        EXPECT_EQ(TestSeam::ShownBoxes().size(), 1u) << "the plant never withered: only the naming box";
        TestSeam::Reset();
    }
}

}  // namespace
