/*
 * Gives each test a known start: the seam is reset, the form pointers are null and the working
 * directory holds the assets, so bitmaps load by bare file name. StartProgram queues the name
 * answer before it creates the forms, Form1 first because the first form becomes the main one.
 * ScratchDirectory moves the process into a fresh directory for its lifetime, then goes back.
 */
#include "tests/GameFixture.h"

#include <algorithm>
#include <filesystem>
#include <unistd.h>

#include "game/GameState.h"
#include "tests/Expected.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

void GameFixture::SetUp()
{
    TestSeam::Reset();
    Form1 = nullptr;
    Form2 = nullptr;
    ASSERT_EQ(chdir(AssetsDirectory().c_str()), 0);
}

void GameFixture::TearDown()
{
    TestSeam::Reset();
    Form1 = nullptr;
    Form2 = nullptr;
    GameStarted = false;
}

void GameFixture::StartProgram(std::optional<std::u16string> name)
{
    TestSeam::AnswerInputBox(std::move(name));
    Application->Title = std::string("ぽてりんこ");
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
}

void RestoreStartingWeather()
{
    const auto order = StartingSchedule();
    std::copy(order.begin(), order.end(), WeatherSchedule);
}

ScratchDirectory::ScratchDirectory()
{
    previous_ = std::filesystem::current_path().string();
    char pattern[] = "/tmp/potterinko-XXXXXX";
    path_ = mkdtemp(pattern);
    std::filesystem::current_path(path_);
}

ScratchDirectory::~ScratchDirectory()
{
    // Go back first, so that the process does not stand in the directory being removed.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
}

std::string AssetsDirectory() { return POTTERINKO_ASSETS_DIR; }
