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
#include <string>

#include "platform/Dialogs.h"

struct PlatformHooks {
    // Each answers in place of its box, which then never opens.
    std::function<int(HWND owner, const char* text, const char* caption, UINT type)> messageBox;
    // What the player typed, on OK, or nothing: the core keeps it to one
    // line and converts it, as it does a real box's.
    std::function<std::optional<std::u16string>(const AnsiString& caption, const AnsiString& prompt,
                                                const AnsiString& defaultText)>
        inputBox;
    std::function<void(HWND owner, const AnsiString& caption, const AnsiString& message)> errorBox;
    // Sees every draw: a value to hand out instead of the generator's, or none.
    std::function<std::optional<int>()> randomInt;
    std::function<void(std::uint32_t seed)> seeded;
    std::function<std::int64_t()> clock;  // seconds since the epoch
    // Runs in place of the message loop, once the main window is shown.
    std::function<void()> messageLoop;
    // Hears that a real box is open (on screen and modal), from inside it.
    std::function<void()> boxOpened;
    // Takes a fault other than an Exception that escaped an event handler,
    // which would otherwise end the program.
    std::function<void(std::exception_ptr fault)> escapedFault;
};

PlatformHooks& Hooks();
