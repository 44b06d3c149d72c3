// The fonts: the windows ask Qt for installed families; and whichever
// Japanese fonts are installed, no text is clipped and the diary shows its
// lines.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/GameState.h"
#include "platform/Cp932Literal.h"
#include "platform/qt/robot/QtInspector.h"
#include "platform/seam/Inspector.h"
#include "tests/support/GameFixture.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

extern char** environ;

namespace {

using FontTest = GameFixture;

std::vector<TControl*> TextControls()
{
    return {Form1->Label1,      Form1->Label2, Form1->Label3, Form1->Button1, Form1->Button2, Form1->Button3,
            Form1->RadioGroup1, Form1->Memo1,  Form2->Label1, Form2->Label2,  Form2->Button1};
}

// Checks the fonts of the started program; with the expected families
// given (the font table below), that they are the ones resolved.
void CheckFontsFit()
{
    for (TControl* control : TextControls())
        EXPECT_EQ(QtInspector::RequestedFontFamily(control), Inspector::ResolvedFontFamily(control));
    if (const char* expected = std::getenv("POTTERINKO_EXPECTED_FONTS")) {
        std::string gothic = expected, diary = gothic.substr(gothic.find('|') + 1);
        gothic.resize(gothic.find('|'));
        EXPECT_EQ(Inspector::ResolvedFontFamily(Form1->Button1), gothic);
        EXPECT_EQ(Inspector::ResolvedFontFamily(Form2->Label1), gothic);
        EXPECT_EQ(Inspector::ResolvedFontFamily(Form1->Memo1), diary);
    }
    for (TForm* form : {static_cast<TForm*>(Form1), static_cast<TForm*>(Form2)})
        for (const std::string& clipped : Inspector::ClippedTexts(form)) ADD_FAILURE() << clipped;
}

// Qt is never left to search for a family that does not exist, and no
// text is clipped: the diary's opening lines, every stage's care actions,
// the umbrella's other caption.
TEST_F(FontTest, FamiliesAreInstalledAndNoTextIsClipped)
{
    StartProgram();
    Robot::ProcessEvents();
    ASSERT_EQ(Form1->Memo1->Lines->Count(), 4) << "an empty line and the three opening lines";
    EXPECT_EQ(Form1->Memo1->Lines->Strings(0), "");
    CheckFontsFit();
    Form1->Button2->Caption = "傘を閉じる"_sj;
    for (int stage = 0; stage < 9; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        FillOfferedActions(stage);
        for (const std::string& clipped : Inspector::ClippedTexts(Form1)) ADD_FAILURE() << clipped;
    }
}

// A set of installed fonts: font folders, and the families that the
// gothic windows font and the diary's rounded font resolve to.
struct FontSet {
    const char* name;
    std::vector<std::string> folders;
    const char* gothic;
    const char* diary;
};

const std::string IpaGothic = "/usr/share/fonts/opentype/ipafont-gothic";
const std::string Maruberi = "/usr/share/fonts/truetype/motoya-l-maruberi";
const std::string Sawarabi = "/usr/share/fonts/truetype/sawarabi-gothic";
const std::string DejaVu = "/usr/share/fonts/truetype/dejavu";

// Fontconfig reads its set-up once per process, so each set runs in a
// process of its own: this test program again, with a fonts.conf listing
// only the set's folders (and the desktop's usual Latin face).
TEST(FontTableTest, EachFontSetFitsInAProcessOfItsOwn)
{
    const FontSet sets[] = {
        {"both fonts", {IpaGothic, Maruberi}, "IPAPGothic", "MotoyaLMaru"},
        {"IPA Gothic alone", {IpaGothic}, "IPAPGothic", "IPAPGothic"},
        {"Motoya L Maruberi alone", {Maruberi}, "MotoyaLMaru", "MotoyaLMaru"},
        {"neither: another Japanese font", {Sawarabi}, "Sawarabi Gothic", "Sawarabi Gothic"},
    };
    ScratchDirectory scratch;
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    for (const FontSet& set : sets) {
        SCOPED_TRACE(set.name);
        std::ofstream conf(scratch.Path() + "/fonts.conf");
        conf << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n";
        for (const std::string& folder : set.folders) {
            ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder << " is missing: run scripts/setup";
            conf << "  <dir>" << folder << "</dir>\n";
        }
        if (std::filesystem::is_directory(DejaVu)) conf << "  <dir>" << DejaVu << "</dir>\n";
        conf << "  <cachedir>" << scratch.Path() << "/cache</cachedir>\n"
             << "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n</fontconfig>\n";
        conf.close();

        std::vector<std::string> variables = {"FONTCONFIG_FILE=" + scratch.Path() + "/fonts.conf",
                                              std::string("POTTERINKO_EXPECTED_FONTS=") + set.gothic + "|" + set.diary};
        for (char** v = environ; *v; ++v)
            if (std::string(*v).rfind("FONTCONFIG_FILE=", 0) != 0) variables.push_back(*v);
        std::vector<char*> env;
        for (std::string& v : variables) env.push_back(v.data());
        env.push_back(nullptr);
        std::string filter = "--gtest_filter=FontTest.FamiliesAreInstalledAndNoTextIsClipped";
        char* argv[] = {self.data(), filter.data(), nullptr};
        std::string log = scratch.Path() + "/log";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid;
        ASSERT_EQ(posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, env.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        std::stringstream output;
        output << std::ifstream(log).rdbuf();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output.str();
        EXPECT_NE(output.str().find("[  PASSED  ] 1 test"), std::string::npos) << output.str();
    }
}

}  // namespace
