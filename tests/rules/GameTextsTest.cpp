// Every text the game shows, byte for byte, against tests/game-texts.txt:
// the constant tables (the whole fixed-size fields), every chat line and
// refusal, every phrase of the picture's description, and every distinct
// text that reached a window, a control or a box in a few hundred games.
// Whichever compiler built the game, on whichever system, its texts are
// these code page 932 bytes.
//
// POTTERINKO_GAME_TEXTS_OUT=FILE also writes what this build shows to FILE,
// in the golden file's form, for a text changed on purpose.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/Chat.h"
#include "game/GameState.h"
#include "picture/Picture.h"
#include "picture/PictureDescription.h"
#include "platform/Dialogs.h"
#include "platform/core/Cp932.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SoakPlayer.h"
#include "tests/support/SoakText.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace {

using GameTextsTest = GameFixture;

// The number of games and the first seed together fix which games are played, here seeds 7340032
// to 7340331. Changing either can change the set of texts seen, and with it what the golden file
// must hold.
constexpr int PlayedRuns = 300;
constexpr unsigned long long FirstSeed = 7'340'032;

std::filesystem::path GoldenFile()
{
    // Goes up from the path this source was compiled under, from tests/rules to tests. The source
    // tree must therefore still be at that path when the test runs.
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "game-texts.txt";
}

// One line a text: where it was seen, its bytes in hex, and for people
// reading the file, its characters (line breaks and tabs written as \n, \t).
class Texts {
public:
    // A text seen again at the same place adds nothing; a different text there adds a further
    // entry.
    void Add(const std::string& where, const AnsiString& bytes) { seen_.emplace(where, bytes); }
    // Takes the array by reference so that its size N is known and the bytes after the terminating
    // NUL are kept as well. The size becomes part of the place, so a resized field shows as a
    // difference even if its text is the same.
    template <std::size_t N>
    void AddField(const std::string& where, const char (&field)[N])
    {
        seen_.emplace(where + "[" + std::to_string(N) + "]", AnsiString(field, N));
    }

    // The lines come out sorted by place and then by bytes, whatever order the texts were seen in,
    // which is what allows a line-by-line comparison.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (const auto& [where, bytes] : seen_) {
            std::string shown;
            // The c_str() cuts a fixed-size field at its first NUL, so the readable column shows
            // no padding, while the hex column is made from all the bytes. Line breaks and tabs
            // are escaped because they separate lines and columns in the file.
            for (char c : Utf8FromCp932(AnsiString(bytes.c_str()))) {
                if (c == '\n') shown += "\\n";
                else if (c == '\t') shown += "\\t";
                else shown += c;
            }
            lines.push_back(where + "\t" + soak::Hex(bytes) + "\t" + shown);
        }
        return lines;
    }

private:
    std::set<std::pair<std::string, AnsiString>> seen_;
};

void AddFont(Texts& texts, const std::string& where, const TFont& font) { texts.Add(where + ".Font.Name", font.Name); }

void AddItems(Texts& texts, const std::string& where, const TStrings* strings)
{
    // All items share one place, so an item's position is not recorded: the same text at another
    // index adds no line.
    for (int i = 0; i < strings->Count(); ++i) texts.Add(where, strings->Strings(i));
}

// What the windows show now: captions, items, lines, the names a screen
// reader hears and the fonts' faces.
void AddWindows(Texts& texts)
{
    texts.Add("Application.Title", Application->Title());
    // Either window may be absent when this is called, so each is looked at only if it exists.
    if (Form1) {
        TForm1& f = *Form1;
        texts.Add("Form1.Caption", f.Caption());
        AddFont(texts, "Form1", f.Font());
        for (auto [name, label] :
             {std::pair{"Form1.Label1", f.Label1}, {"Form1.Label2", f.Label2}, {"Form1.Label3", f.Label3}}) {
            texts.Add(std::string(name) + ".Caption", label->Caption());
            AddFont(texts, name, label->Font());
        }
        for (auto [name, button] :
             {std::pair{"Form1.Button1", f.Button1}, {"Form1.Button2", f.Button2}, {"Form1.Button3", f.Button3}}) {
            texts.Add(std::string(name) + ".Caption", button->Caption());
            AddFont(texts, name, button->Font());
        }
        texts.Add("Form1.RadioGroup1.Caption", f.RadioGroup1->Caption());
        AddItems(texts, "Form1.RadioGroup1.Items", f.RadioGroup1->Items);
        AddItems(texts, "Form1.Memo1.Lines", f.Memo1->Lines);
        AddFont(texts, "Form1.Memo1", f.Memo1->Font());
        texts.Add("Form1.Memo1.AccessibleName", f.Memo1->AccessibleName());
        texts.Add("Form1.faceImg.AccessibleName", f.faceImg->AccessibleName());
        texts.Add("Form1.faceImg.AccessibleDescription", f.faceImg->AccessibleDescription());
    }
    if (Form2) {
        TForm2& f = *Form2;
        texts.Add("Form2.Caption", f.Caption());
        AddFont(texts, "Form2", f.Font());
        for (auto [name, label] : {std::pair{"Form2.Label1", f.Label1}, {"Form2.Label2", f.Label2}}) {
            texts.Add(std::string(name) + ".Caption", label->Caption());
            AddFont(texts, name, label->Font());
        }
        texts.Add("Form2.Button1.Caption", f.Button1->Caption());
        AddFont(texts, "Form2.Button1", f.Button1->Font());
        texts.Add("Form2.Image1.AccessibleName", f.Image1->AccessibleName());
    }
}

void AddBoxes(Texts& texts)
{
    for (const TestSeam::ShownBox& box : TestSeam::ShownBoxes()) {
        const std::string kind = box.kind == TestSeam::BoxKind::Input     ? "InputBox"
                                 : box.kind == TestSeam::BoxKind::Message ? "MessageBox"
                                                                          : "ErrorBox";
        texts.Add(kind + ".Caption", box.caption);
        texts.Add(kind + ".Text", box.text);
        if (box.kind == TestSeam::BoxKind::Input) texts.Add(kind + ".Default", box.defaultText);
    }
    // The list is emptied once read, so the next call sees only boxes opened since then.
    TestSeam::ClearShownBoxes();
}

void AddTables(Texts& texts)
{
    texts.AddField("InitialState.Name", InitialState.Name);
    for (const TCareAction& action : CareActions) {
        const std::string row = "CareActions[" + std::to_string(action.Id) + "]";
        texts.AddField(row + ".Caption", action.Caption);
        texts.AddField(row + ".LogLine", action.LogLine);
    }
    int none[LayerCount] = {-1, -1, -1, -1, -1, -1};
    texts.Add("DescribePicture(nothing)", DescribePicture(none, -1, -1));
    // Each tile is put alone in the first layer, even one that a game puts in a later layer, so
    // that its own phrase is recorded without those of other tiles.
    for (int tile = 0; tile <= TileUmbrellaDown; ++tile) {
        int layers[LayerCount] = {tile, -1, -1, -1, -1, -1};
        texts.Add("DescribePicture(tile " + std::to_string(tile) + ")", DescribePicture(layers, -1, -1));
    }
}

// Every stage's chat with every draw it can make and both answers, and every
// refusal.
void AddChats(Texts& texts)
{
    for (int answer : {IDYES, IDNO}) {
        // Answers boxes as they open instead of from a queue, since the number of boxes differs
        // between chats. Only Yes/No boxes get the answer under test; others get OK.
        TestSeam::AnswerBoxesAsTheyOpen(
            [answer](const TestSeam::ShownBox& box) { return box.flags == MB_YESNO ? answer : IDOK; },
            [](const TestSeam::ShownBox&) { return std::nullopt; });
        for (int stage = 0; stage <= 8; ++stage) {
            for (int draw = 0; draw < 6; ++draw) {
                // Every random draw within one chat returns this same number. With 2 answers, 9
                // stages and 6 draws the loops hold 108 chats.
                TestSeam::ScriptRandomFrom([draw] { return draw; });
                GameState.Stage = stage;
                // A chat uses up the day's permission, so it is given back before each one;
                // otherwise the later rounds would not reach the stage's lines.
                TalkedToday = 0;
                Chat();
            }
        }
    }
    for (int water : {0, 20})
        for (int traitB : {1, -1})
            for (int draw = 0; draw < 5; ++draw) {
                TestSeam::ScriptRandomFrom([draw] { return draw; });
                RefuseChat(water, traitB);
            }
    // One call at the end is enough, because the boxes of all chats and refusals have piled up
    // until here.
    AddBoxes(texts);
}

// Random games, as the soak plays them, under the name the naming box
// offers and with the diary left as the program writes it, so that every
// text comes from the program alone.
bool PlayGame(Texts& texts, unsigned long long seed, std::string& failure)
{
    soak::Player player(seed);
    player.Name = [] { return soak::NameAnswer(std::nullopt); };
    // Runs after every step, so a window text that is replaced within a single step is not seen;
    // boxes are kept in a list and are all recorded.
    auto record = [&] {
        AddWindows(texts);
        AddBoxes(texts);
    };
    auto step = [&](bool afterShipping) {
        soak::Step s = player.RandomStep(afterShipping);
        while (s.input == soak::Input::EditDiary) s = player.RandomStep(afterShipping);
        const bool ok = player.Do(s);
        record();
        return ok;
    };
    bool ok = player.Start();
    record();
    // Ends at a failure, when the program stops, at shipping or after 1500 steps. Reaching the
    // step limit is not a failure; the texts seen so far count.
    for (int steps = 0; ok && player.Running() && !player.Shipped() && steps < 1500; ++steps) ok = step(false);
    if (ok && player.Shipped() && !player.Ended()) {
        // Takes 0 to 3 more steps with the shipping window open before the game is finished in one
        // of two ways, also drawn from the seed.
        for (int n = static_cast<int>(player.Rng()() % 4); ok && n > 0; --n) ok = step(true);
        if (ok) ok = player.Finish(player.Rng()() % 2 == 0);
        record();
    }
    // The seed is named so that the same game can be played again.
    if (!ok) failure = "game with seed " + std::to_string(seed) + " broke a rule: " + player.Failure();
    return ok;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::string text;
    // Opened in binary so that line ends arrive unchanged on every system. A file that cannot be
    // opened gives an empty string, which the test reports as missing or empty.
    if (std::FILE* file = std::fopen(path.string().c_str(), "rb")) {
        char buffer[65536];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
        std::fclose(file);
    }
    return text;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a line break still counts, and a break at the very end adds no empty
        // line: "a\nb\n" and "a\nb" both give two lines.
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

TEST_F(GameTextsTest, EveryTextIsTheSameBytesAsTheGoldenFile)
{
    Texts texts;
    AddTables(texts);
    StartProgram(std::nullopt);
    AddWindows(texts);
    AddBoxes(texts);
    AddChats(texts);
    TestSeam::Reset();
    for (int run = 0; run < PlayedRuns; ++run) {
        std::string failure;
        ASSERT_TRUE(PlayGame(texts, FirstSeed + static_cast<unsigned long long>(run), failure)) << failure;
        TestSeam::Reset();
    }
    const std::vector<std::string> shown = texts.Lines();

    // Written before the comparison, so the new file is there even when the test then fails, as it
    // will after a text has been changed on purpose.
    if (const char* out = std::getenv("POTTERINKO_GAME_TEXTS_OUT")) {
        std::FILE* file = std::fopen(out, "wb");
        ASSERT_NE(file, nullptr) << out;
        for (const std::string& line : shown) std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }

    const std::vector<std::string> golden = SplitLines(ReadFile(GoldenFile()));
    ASSERT_FALSE(golden.empty()) << GoldenFile() << " is missing or empty";
    // Stops at the first difference. Both lists are sorted, so one added or missing text shifts
    // all that follow, and later mismatches would tell nothing.
    for (std::size_t i = 0; i < std::min(shown.size(), golden.size()); ++i)
        ASSERT_EQ(shown[i], golden[i]) << "the first text that differs, at line " << i + 1 << " of " << GoldenFile();
    // Reached only when the shorter list matches the start of the longer one. The message is built
    // only on failure, when the sizes differ, so the index into the longer list is always valid.
    ASSERT_EQ(shown.size(), golden.size())
        << "the golden file has " << golden.size() << " texts, the game showed " << shown.size()
        << "; the first one past the shorter list: "
        << (shown.size() > golden.size() ? shown[golden.size()] : golden[shown.size()]);
}

}  // namespace
