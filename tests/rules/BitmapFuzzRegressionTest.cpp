// Inputs kept from fuzzing (and from faults found by reading the decoder
// that the fuzzer would have needed): each pair of files gives either the
// game or the not-a-bitmap error box, through the loader and the start-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/FuzzInput.h"
#include "game/GameState.h"
#include "platform/Cp932Literal.h"
#include "tests/support/BmpFiles.h"
#include "tests/support/GameFixture.h"

namespace {

std::filesystem::path RegressionDirectory()
{
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "fuzz-regressions";
}

class BitmapFuzzRegressionTest : public GameFixture {};

TEST_F(BitmapFuzzRegressionTest, SavedInputsGiveTheGameOrTheNotABitmapBox)
{
    std::vector<std::filesystem::path> inputs;
    for (const auto& entry : std::filesystem::directory_iterator(RegressionDirectory()))
        if (entry.is_regular_file()) inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    ASSERT_FALSE(inputs.empty()) << RegressionDirectory();

    for (const auto& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        std::ifstream in(input, std::ios::binary);
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        FuzzFiles files = SplitFuzzInput(bytes.data(), bytes.size());

        TestSeam::Reset();
        ScratchDirectory scratch;
        WriteFile("back.bmp", files.back);
        WriteFile("pat.bmp", files.pat);

        std::string firstBad;  // the file whose error the start-up reports
        for (const char* name : {"back.bmp", "pat.bmp"}) {
            try {
                TBitmap bitmap;
                bitmap.LoadFromFile(name);
            } catch (const EInvalidGraphic& e) {
                EXPECT_EQ(e.Message, std::string("ﾌｧｲﾙ "_sj) + name + " は正しいビットマップではありません"_sj);
                if (firstBad.empty()) firstBad = name;
            }
        }

        StartProgram();
        const auto& boxes = TestSeam::ShownBoxes();
        if (firstBad.empty()) {
            EXPECT_TRUE(GameStarted);
            for (const auto& box : boxes) EXPECT_NE(box.kind, TestSeam::BoxKind::Error) << box.text;
        } else {
            EXPECT_FALSE(GameStarted);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].kind, TestSeam::BoxKind::Error);
            EXPECT_EQ(boxes[0].text, "ﾌｧｲﾙ "_sj + firstBad + " は正しいビットマップではありません."_sj);
        }
    }
}

}  // namespace
