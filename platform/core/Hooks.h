// Where the outside world comes into the platform: the player's answers to
// the boxes, the random source, the clock, the message loop that brings the
// player's later actions, and a fault that escapes an event handler. The
// program leaves every hook empty and gets the real thing; the test seam
// (the platform_seam library, which only tests, benchmarks, the fuzzers and
// the contact-sheet tool link) fills them.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>

struct TOpenBox;

struct PlatformHooks {
    // Sees each box as it opens, before it is shown: answers it in the
    // player's place (through AnswerBox, PlayerInput.h) and returns true,
    // or returns false to have it shown.
    std::function<bool(const TOpenBox& box)> answerBox;
    // Hears that a shown box is open (on screen and modal).
    std::function<void()> boxOpened;
    // Sees every draw: a value to hand out instead of the generator's, or none.
    std::function<std::optional<int>()> randomInt;
    std::function<void(std::uint32_t seed)> seeded;
    std::function<std::int64_t()> clock;  // seconds since the epoch
    // Runs in place of the message loop, once the main window is shown.
    std::function<void()> messageLoop;
    // Set: what is posted to the message loop waits for RunPostedTasks
    // rather than the backend's loop, which the robot then drives itself.
    bool robotRunsPosted = false;
    // Takes a fault other than an Exception that escaped an event handler,
    // which would otherwise end the program.
    std::function<void(std::exception_ptr fault)> escapedFault;
};

PlatformHooks& Hooks();
