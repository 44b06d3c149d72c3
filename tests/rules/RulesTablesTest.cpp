/*
 * Checks the rule tables inside a started program: the caption bytes, the actions offered at each
 * stage, and the adding of effects to the stats. FillOfferedActions writes to two places, the
 * radio group's items and GameState.Offered, and the tests hold the two in step. Each test starts
 * its own program first, since the items belong to Form1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameState.h"
#include "platform/Cp932Literal.h"
#include "tests/support/Expected.h"
#include "tests/support/GameFixture.h"
#include "tests/support/RulesSupport.h"
#include "ui/Unit1.h"

namespace {

class RulesTablesTest : public GameFixture {};

TEST_F(RulesTablesTest, TextsAreCodePage932Bytes)
{
    StartProgram();
    // "いのる" in code page 932, as the radio group receives it.
    EXPECT_EQ(Form1->RadioGroup1->Items->Strings(0), AnsiString("\x82\xA2\x82\xCC\x82\xE9"));
    EXPECT_EQ(Robot::ShownText(Form1->Label2), u"なすこ");
}

TEST_F(RulesTablesTest, StageZeroOffersThreeActions)
{
    StartProgram();
    FillOfferedActions(0);
    EXPECT_EQ(OfferedItems(), (std::vector<AnsiString>{"いのる"_sj, "水をあげる"_sj, "ほったらかす"_sj}));
    EXPECT_EQ(GameState.Offered[0], 0);
    EXPECT_EQ(GameState.Offered[1], 1);
    EXPECT_EQ(GameState.Offered[2], 2);
}

// Stage 2 offers five actions and stage 3 four. Filling rewrites only as many entries of Offered
// as the new stage has, so a read of Offered must stay below the item count.
TEST_F(RulesTablesTest, ShorterRowKeepsTheOldEntriesBehindTheItems)
{
    StartProgram();
    FillOfferedActions(2);
    EXPECT_EQ(Form1->RadioGroup1->Items->Count(), 5);
    EXPECT_EQ(GameState.Offered[4], 1);

    FillOfferedActions(3);
    EXPECT_EQ(OfferedItems(), (std::vector<AnsiString>{"夢を語る"_sj, "野望を語る"_sj, "けなす"_sj, "水をあげる"_sj}));
    // The last 1 is left over from stage 2; the 1 before it is stage 3's own fourth action.
    EXPECT_EQ((std::vector<int>(GameState.Offered, GameState.Offered + 5)), (std::vector<int>{3, 4, 9, 1, 1}));
}

TEST_F(RulesTablesTest, EveryStageOffersItsActionsInItemOrder)
{
    StartProgram();
    // Fills in a jumbled order, so each one starts from another stage's items.
    for (int stage : {2, 8, 0, 5, 3, 7, 1, 4, 6, 2}) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        FillOfferedActions(stage);
        EXPECT_EQ(OfferedItems(), StageItems[stage]);
        for (int k = 0; k < Form1->RadioGroup1->Items->Count(); ++k) {
            SCOPED_TRACE("item " + std::to_string(k));
            // Choosing item k means the action whose caption item k shows.
            EXPECT_EQ(Form1->RadioGroup1->Items->Strings(k), AnsiString(CareActions[GameState.Offered[k]].Caption));
            // An action's Id equals its index in CareActions, which is what lets Offered values
            // index the table directly.
            EXPECT_EQ(CareActions[GameState.Offered[k]].Id, GameState.Offered[k]);
        }
    }
}

// Stats, diary, picture and layers are all captured before the fill, so a side effect on any of
// them shows as a difference.
TEST_F(RulesTablesTest, FillingChangesNoStatNoDiaryAndNoPicture)
{
    StartProgram();
    const Stats before = CurrentStats();
    const auto diary = DiaryLines();
    const auto picture = ShownPicture();
    const std::vector<int> layers = CurrentLayers();
    FillOfferedActions(6);
    EXPECT_EQ(CurrentStats(), before);
    EXPECT_EQ(DiaryLines(), diary);
    EXPECT_EQ(ShownPicture(), picture);
    EXPECT_EQ(CurrentLayers(), layers);
}

TEST_F(RulesTablesTest, ApplyEffectAddsWithoutClamping)
{
    StartProgram();
    SetStats({2, 20, 0, 0, 0});
    // Action 11 has an effect of all zeros, so the stats must come back exactly as set.
    ApplyEffect(CareActions[11].Effect);
    EXPECT_EQ(CurrentStats(), (Stats{2, 20, 0, 0, 0}));

    // Water goes 2 - 5 = -3 and TraitA 20 - 30 = -10: results below zero are kept.
    ApplyEffect({-5, -30, 7, -8, 9});
    EXPECT_EQ(CurrentStats(), (Stats{-3, -10, 7, -8, 9}));
    // Adds to the negative values left by the step before, so Water is -3 + 50 = 47; a clamp at
    // zero would have given 50.
    ApplyEffect({50, 1, 1, 1, 1});
    EXPECT_EQ(CurrentStats(), (Stats{47, -9, 8, -7, 10}));
}

}  // namespace
