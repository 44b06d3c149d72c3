/*
 * Gives each test a reset seam and the assets directory as its working directory, then starts the
 * program on request. The working directory and the weather order are state of the whole process,
 * so they are set or put back explicitly.
 */
#include "tests/support/GameFixture.h"

#include <algorithm>
#include <filesystem>
#include <random>

#include "game/GameState.h"
#include "tests/support/Expected.h"

void GameFixture::SetUp()
{
    TestSeam::Reset();
    std::filesystem::current_path(AssetsDirectory());
}

void GameFixture::TearDown() { TestSeam::Reset(); }

void GameFixture::StartProgram(std::optional<std::u16string> name)
{
    // The answer must be queued first, because start-up asks for the name.
    TestSeam::AnswerInputBox(std::move(name));
    TestSeam::StartProgram();
}

void RestoreStartingWeather()
{
    const auto order = StartingSchedule();
    std::copy(order.begin(), order.end(), WeatherSchedule);
}

ScratchDirectory::ScratchDirectory()
{
    previous_ = std::filesystem::current_path().string();
    // A fresh folder of our own under the system's temporary folder.
    std::random_device random;
    // create_directory returns false for a folder that already exists, so another number is drawn
    // until the folder is new.
    std::filesystem::path path;
    do {
        path = std::filesystem::temp_directory_path() / ("potterinko-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(path));
    path_ = path.string();
    std::filesystem::current_path(path_);
}

ScratchDirectory::~ScratchDirectory()
{
    // Leaves the folder before deleting it, as Windows will not remove a current directory.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
}

std::string AssetsDirectory() { return POTTERINKO_ASSETS_DIR; }
