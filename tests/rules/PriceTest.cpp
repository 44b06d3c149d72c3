/*
 * Feeds a table of stat values to ShippingPrice and compares each result with an exact price. Rows
 * cluster where the formula changes course: the halving above 100, the gap of 50 between C and D,
 * the sign of B, and Water equal to TraitA. One test walks the whole table.
 */
#include <gtest/gtest.h>

#include "game/ShippingPrice.h"

namespace {

struct PriceCase {
    const char* what;
    int water, traitA, traitB, traitC, traitD;
    int price;
};

// Each row agrees with raw = |50 - |C - D|| + 50 + Water - TraitA + |B|, plus 30 when Water equals
// TraitA and 10 for the bonus; a raw above 100 becomes raw / 2 + 20, rounded down. The third row:
// 43 + 50 + 0 + 4 + 30 + 10 = 137, then 68 + 20 = 88.
const PriceCase PriceCases[] = {
    // The worked examples.
    {"new game stats, Water equals TraitA", 20, 20, 0, 0, 0, 85},
    {"B > 0 and D > C earn 10, raw 97 kept", 10, 30, 12, 3, 8, 97},
    {"B < 0 and C > D plus Water equals TraitA", 30, 30, -4, 9, 2, 88},
    {"raw 139 halves down to 89", 39, 0, 0, 0, 0, 89},
    {"price 0", 0, 100, 0, 0, 0, 0},
    {"negative price", 5, 120, -3, 60, 0, -42},
    // Around the halving: raw = 50 + 50 - 20 + 19 + |B| = 99 + |B|.
    {"raw 100 stays", 19, 20, 1, 0, 0, 100},
    {"raw 101 drops to 70", 19, 20, 2, 0, 0, 70},
    {"raw 102 gives 71", 19, 20, 3, 0, 0, 71},
    {"raw 99 stays", 19, 20, 0, 0, 0, 99},
    // Balance term: raw = balance + 50 + 10 with Water 10, the rest 0.
    {"gap 50 (C above) gives balance 0", 10, 0, 0, 50, 0, 60},
    {"gap 50 (D above) gives balance 0", 10, 0, 0, 0, 50, 60},
    {"gap 60 gives balance 10", 10, 0, 0, 60, 0, 70},
    {"gap 40 gives balance 10 as well", 10, 0, 0, 0, 40, 70},
    {"gap 0 gives balance 50, raw 110", 10, 0, 0, 0, 0, 75},
    // The 10-point bonus.
    {"B 0 with D above C earns no bonus", 10, 0, 0, 0, 30, 80},
    {"B 0 with C above D earns no bonus", 10, 0, 0, 30, 0, 80},
    {"B > 0 with C equal to D earns no bonus", 10, 0, 5, 7, 7, 77},
    {"B > 0 with D above C earns the bonus", 10, 0, 5, 0, 4, 80},
    {"B > 0 with C above D earns no bonus", 10, 0, 5, 4, 0, 75},
    {"B < 0 with D above C earns no bonus", 10, 0, -5, 0, 4, 75},
    {"B < 0 with C above D earns the bonus", 10, 0, -5, 4, 0, 80},
    // Water and TraitA one for one, and the 30 for equality.
    {"Water one below TraitA", 19, 20, 0, 0, 0, 99},
    {"Water equal to TraitA", 20, 20, 0, 0, 0, 85},
    {"Water one above TraitA, raw 101", 21, 20, 0, 0, 0, 70},
};

TEST(ShippingPriceTest, PriceTable)
{
    for (const PriceCase& c : PriceCases) {
        // Names the row in a failure; EXPECT_EQ lets the remaining rows run.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ShippingPrice(c.water, c.traitA, c.traitB, c.traitC, c.traitD), c.price);
    }
}

}  // namespace
