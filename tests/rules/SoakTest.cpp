// Thousands of random games in the running program: random names, clicks,
// keys, diary edits, box answers and care choices, with the game checked to
// hold together after every input (see SoakPlayer.h).
//
//   POTTERINKO_SOAK_GAMES  games to play (default below)
//   POTTERINKO_SOAK_SEED   seed of the first program run; run r uses seed + r
//
// A failure prints the seed of the failing run; `scripts/soak 1 SEED` plays
// that run again.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

#include "game/GameState.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SoakPlayer.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace {

using SoakTest = GameFixture;

constexpr long DefaultGames = 2000;
constexpr unsigned long long DefaultSeed = 20240607;

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

template <class T>
T FromEnvironment(const char* name, T fallback)
{
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    return static_cast<T>(std::strtoull(text, nullptr, 10));
}

TEST_F(SoakTest, RandomGamesKeepEveryRule)
{
    const long games = FromEnvironment("POTTERINKO_SOAK_GAMES", DefaultGames);
    const unsigned long long seed = FromEnvironment("POTTERINKO_SOAK_SEED", DefaultSeed);
    soak::Tally total;
    const double begin = Now();

    for (unsigned long long run = 0; total.games < games; ++run) {
        const unsigned long long runSeed = seed + run;
        soak::Player player(runSeed);
        const bool ok = soak::PlayRandomRun(player);
        total += player.Counts();
        ASSERT_TRUE(ok) << "soak run with seed " << runSeed << " broke a rule:\n  " << player.Failure()
                        << "\nlast inputs:\n"
                        << player.Trail() << "replay: scripts/soak 1 " << runSeed;
        // The program has ended; the next run is a new process.
        TestSeam::Reset();
    }

    const double seconds = Now() - begin;
    std::cout << "[ soak     ] seed " << seed << ": " << total.games << " games in " << total.runs << " runs, "
              << total.advances << " days, " << total.shipped << " shipped, " << total.restarts
              << " restarted after withering, " << total.declined << " ended after withering, " << total.closed
              << " closed, " << total.chats << " chats (" << total.refusals << " refused, " << total.questions
              << " questions), " << total.edits << " diary edits, " << total.ignoredAfterShipping
              << " inputs ignored after shipping; " << static_cast<long>(total.games / seconds) << " games/s\n";

    // A long enough soak must have gone down every road the rules have.
    if (total.games >= 500) {
        EXPECT_GT(total.shipped, 0);
        EXPECT_GT(total.restarts, 0);
        EXPECT_GT(total.declined, 0);
        EXPECT_GT(total.closed, 0);
        EXPECT_GT(total.questions, 0);
        EXPECT_GT(total.refusals, 0);
        EXPECT_GT(total.ignoredAfterShipping, 0);
    }
}

}  // namespace
