// What a running game looks like, as one text to compare games by, and the
// seeded choices a scripted player makes; for the tests that play the
// same game two ways and compare them action by action.
#pragma once

#include <random>
#include <string>

// The record, the globals beside it, what both windows show (texts, items,
// the chosen item, enabled, shown) and a fingerprint of each picture.
std::string GameNow();

// Seeded choices, the same wherever the same seed is used.
struct Script {
    std::mt19937 random;
    explicit Script(unsigned seed) : random(seed) {}
    int Next(int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); }
};
