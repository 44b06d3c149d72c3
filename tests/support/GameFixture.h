// A started program: the main window and the shipping window created as
// start-up creates them, with the player's answers and the random values
// scripted through the test seam. The same on every platform.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/seam/Robot.h"
#include "platform/seam/TestSeam.h"

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Start-up up to the message loop: title, Form1 (which asks for the
    // name), Form2, the main window shown. `name` is what the player types;
    // nullopt cancels.
    void StartProgram(std::optional<std::u16string> name = u"なすこ");
};

// Puts back the weather order a new process starts from: earlier tests
// leave it shuffled, some by games seeded from the real clock.
void RestoreStartingWeather();

// Runs the test body inside a scratch directory (for fixture bitmaps) and
// returns to the previous one afterwards.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    std::string Path() const { return path_; }

private:
    std::string previous_;
    std::string path_;
};

// The directory holding the committed back.bmp and pat.bmp.
std::string AssetsDirectory();
