// What the core promises every backend (platform/core/Backend.h), held to
// with a backend of the test's own: it writes down every call it gets, and,
// like a browser, runs its loop itself, so Run returns at once, posted
// tasks wait for the test to run them, and a box is answered only when the
// test, as the player, answers it from that loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/Chat.h"
#include "game/GameState.h"
#include "platform/Cp932Literal.h"
#include "platform/Dialogs.h"
#include "platform/WinMain.h"
#include "platform/core/Backend.h"
#include "platform/core/Cp932.h"
#include "platform/core/Platform.h"
#include "platform/core/PlayerInput.h"
#include "platform/seam/TestSeam.h"
#include "tests/support/CarefulPlayer.h"
#include "tests/support/GameFixture.h"
#include "tests/support/GameTrace.h"
#include "tests/support/RulesSupport.h"
#include "tests/support/TestForm.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace {

std::string Bytes(const std::u16string& text) { return Cp932FromUtf16(text); }

class RecordingBackend : public TBackend {
public:
    std::vector<std::string> log;  // makes, boxes, loops, terminations, in order; code page 932
    std::map<TWidget, std::string> made;  // what each widget was made as
    std::map<TWidget, std::vector<std::string>> calls;  // what each was told after it was made
    std::deque<std::function<void()>> loop;  // what the system's loop will run
    int terminations = 0;
    std::optional<TBoxView> box;  // on screen
    std::string boxTexts;  // every box's caption and text, in order

    void MakeForm(TWidget form, const TFormView& view) override { Made(form, "form " + Bytes(view.caption)); }
    void SetFormCaption(TWidget form, const std::u16string&) override { Call(form, "caption"); }
    void SetFormFrame(TWidget form, TFrame, bool) override { Call(form, "frame"); }
    void SetFormBounds(TWidget form, const TBounds&) override { Call(form, "bounds"); }
    void SetFormEnabled(TWidget form, bool enabled) override { Call(form, enabled ? "enabled" : "disabled"); }
    void SetFormVisible(TWidget form, bool) override { Call(form, "visible"); }
    void ShowForm(TWidget form, TWidget) override { Call(form, "show"); }
    void SetTabOrder(TWidget form, const std::vector<TWidget>&) override { Call(form, "tab order"); }
    void DestroyForm(TWidget form) override { log.push_back("destroy " + made[form]); }
    double ScaleOf(TWidget) override { return 1; }

    void MakeControl(TWidget, TWidget control, const TControlView& view) override
    {
        static const char* const kinds[] = {"label ", "button ", "group ", "memo ", "image"};
        std::string what = kinds[static_cast<int>(view.kind)];
        if (view.kind == TWidgetKind::RadioGroup)
            what += std::to_string(view.items.size()) + " items, item " + std::to_string(view.checked);
        else if (view.kind == TWidgetKind::Memo)
            what += std::to_string(std::count(view.text.begin(), view.text.end(), u'\n') + 1) + " lines";
        else if (view.kind != TWidgetKind::Picture) what += Bytes(view.text);
        Made(control, what);
    }
    void DestroyControl(TWidget control) override { log.push_back("destroy " + made[control]); }
    void SetBounds(TWidget control, const TBounds&) override { Call(control, "bounds"); }
    void SetEnabled(TWidget control, bool) override { Call(control, "enabled"); }
    void SetVisible(TWidget control, bool) override { Call(control, "visible"); }
    void SetFont(TWidget control, const TShownFont&) override { Call(control, "font"); }
    void SetText(TWidget control, const std::u16string& text) override { Call(control, "text " + Bytes(text)); }
    void SetAlignment(TWidget control, TTextAlign) override { Call(control, "alignment"); }
    void SetAccessibleName(TWidget control, const std::u16string&) override { Call(control, "name"); }
    void SetAccessibleDescription(TWidget control, const std::u16string&) override { Call(control, "description"); }
    void SetHeard(TWidget control, bool) override { Call(control, "heard"); }
    TTextSize MeasureText(TWidget, const TShownFont& font, const std::u16string& text) override
    {
        return {static_cast<int>(text.size()) * font.height, font.height + 2};
    }
    void AddItem(TWidget group, const std::u16string&) override { Call(group, "add item"); }
    void ClearItems(TWidget group) override { Call(group, "clear items"); }
    void PlaceItems(TWidget group, const std::vector<TBounds>&) override { Call(group, "place items"); }
    void CheckItem(TWidget group, int index) override { Call(group, "check " + std::to_string(index)); }
    void SetMemoText(TWidget memo, const std::u16string& text) override { Call(memo, "text " + Bytes(text)); }
    void AppendMemoLine(TWidget memo, const std::u16string&) override { Call(memo, "line"); }
    void PictureChanged(TWidget picture) override { Call(picture, "picture"); }

    void ShowBox(TWidget owner, const TBoxView& view) override
    {
        EXPECT_FALSE(box) << "a second box";
        box = view;
        boxTexts += Bytes(view.caption) + ":" + Bytes(view.text) + ";";
        static const char* const kinds[] = {"ok ", "yes/no ", "input, owner ", "error "};
        log.push_back(std::string("box ") + kinds[static_cast<int>(view.kind)] +
                      (view.kind == TBoxKind::Input ? made[owner] : Bytes(view.text)));
    }
    void CloseBox() override
    {
        EXPECT_TRUE(box) << "no box to close";
        box.reset();
    }

    void RunMessageLoop() override { log.push_back("loop"); }
    void Terminate() override
    {
        ++terminations;
        log.push_back("terminate");
    }
    void Post(std::function<void()> task) override { loop.push_back(std::move(task)); }
    [[noreturn]] void Fail(const std::string& what) override { throw std::runtime_error("failed: " + what); }

    // One turn of the system's loop after another, until nothing is left.
    void RunLoop()
    {
        while (!loop.empty()) {
            std::function<void()> task = std::move(loop.front());
            loop.pop_front();
            task();
        }
    }

    // The player answers the box on screen, as an event of the loop.
    void Answer(int result, std::optional<std::u16string> typed = std::nullopt)
    {
        ASSERT_TRUE(box) << "no box on screen";
        loop.push_back([result, typed] { AnswerBox(result, typed); });
        RunLoop();
    }

    TWidget WidgetMadeAs(const std::string& what) const
    {
        for (const auto& [widget, as] : made)
            if (as == what) return widget;
        return 0;
    }

private:
    void Made(TWidget widget, std::string what)
    {
        EXPECT_FALSE(made.contains(widget)) << "widget " << widget << " made twice";
        log.push_back("make " + what);
        made[widget] = std::move(what);
    }
    void Call(TWidget widget, std::string what)
    {
        EXPECT_TRUE(made.contains(widget)) << what << " on a widget never made";
        calls[widget].push_back(std::move(what));
    }
};

class BackendContractTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSeam::Reset();
        StopCore();
        StartCore(&backend);
        TestSeam::UseRealBoxes(true);
        std::filesystem::current_path(AssetsDirectory());
    }
    void TearDown() override
    {
        StopCore();
        StartCore(nullptr);
        TestSeam::Reset();
    }

    std::vector<std::string> Made() const
    {
        std::vector<std::string> made;
        for (const std::string& entry : backend.log)
            if (entry.starts_with("make ")) made.push_back(entry.substr(5));
        return made;
    }

    RecordingBackend backend;
};

TEST_F(BackendContractTest, TheProgramsWindowsAreMadeOnceWholeWhenFirstShown)
{
    EXPECT_EQ(WinMain(), 0) << "Run returns at once to a system with a loop of its own";
    // The naming box needs its owner, the still hidden main window: that is
    // made, without its controls, and the box opens over it; WinMain goes on
    // to the loop, which brings the player's answer.
    ASSERT_EQ(backend.log,
              (std::vector<std::string>{"make form ぽてりんこ"_sj, "box input, owner form ぽてりんこ"_sj, "loop"}));
    backend.Answer(IDOK, u"なす");
    // Once named, the main window shows, its controls made as the game left
    // them. The shipping window, never shown, is never made.
    EXPECT_EQ(Made(), (std::vector<std::string>{
                          "form ぽてりんこ"_sj,
                          "label ０"_sj,
                          "image",
                          "label なす"_sj,
                          "label 日め"_sj,
                          "button 会話"_sj,
                          "button 傘をさす"_sj,
                          "button 次の日へ >>"_sj,
                          "group 3 items, item 0",
                          "memo 4 lines",
                      }));
    const TWidget form = backend.WidgetMadeAs("form ぽてりんこ"_sj);
    for (const auto& [widget, made] : backend.made) {
        if (widget == form) continue;
        EXPECT_FALSE(backend.calls.contains(widget)) << made << " was told again what it was made from";
    }
    EXPECT_EQ(backend.calls[form], (std::vector<std::string>{"tab order", "show"}));

    // After the first day the window follows each change, as before.
    Form1->Button3->Click();
    EXPECT_FALSE(backend.calls[backend.WidgetMadeAs("label ０"_sj)].empty());
    EXPECT_EQ(backend.calls[backend.WidgetMadeAs("memo 4 lines")].front(), "text ");
}

TEST_F(BackendContractTest, TheTypedNameIsKeptToOneLineAndConvertedOnce)
{
    WinMain();
    backend.Answer(IDOK, u"な\u301Cす\nこ");
    EXPECT_EQ(AnsiString(GameState.Name), Cp932FromUtf16(u"な～す"));
}

TEST_F(BackendContractTest, TerminateReachesTheBackendOnceAndThenTheProgramEnds)
{
    WinMain();
    backend.Answer(IDCANCEL);
    EXPECT_EQ(backend.terminations, 0);
    PlayerClose(backend.WidgetMadeAs("form ぽてりんこ"_sj));
    EXPECT_EQ(backend.terminations, 1);
    EXPECT_TRUE(Application->Terminated());
    // Shipping's handlers close the main window twice; the second changes nothing.
    Form1->Close();
    EXPECT_EQ(backend.terminations, 1);
}

// The player's answer comes as an event of the loop; meanwhile the loop
// turns, runs nothing posted and takes no click.
TEST_F(BackendContractTest, WhatIsPostedWhileABoxIsOpenRunsOnceItHasClosed)
{
    Application->CreateForm(TestForm);
    TestForm->Show();
    int clicks = 0;
    TestForm->Button->OnClick = [&](TObject*) { ++clicks; };
    static std::vector<std::string> order;
    order.clear();
    PostToMessageLoop([] {
        order.push_back("handler opens a box");
        MessageBoxA(
            TestForm->Handle, "つづける？"_sj, "おしゃべり"_sj, MB_YESNO,
            [](const TBoxAnswer& answer, int data) {
                order.push_back("answered " + std::to_string(answer.Result) + ", " + std::to_string(data));
            },
            7);
        order.push_back("handler returns");
    });
    backend.RunLoop();
    ASSERT_TRUE(backend.box);
    PostToMessageLoop([] { order.push_back("posted task"); });
    backend.RunLoop();
    PlayerClick(backend.WidgetMadeAs("button "));
    EXPECT_EQ(clicks, 0);
    EXPECT_THROW(AnswerBox(IDCANCEL), std::logic_error) << "a Yes/No box cannot answer Cancel";
    ASSERT_TRUE(BoxIsOpen());
    backend.Answer(IDNO);
    EXPECT_EQ(order,
              (std::vector<std::string>{"handler opens a box", "handler returns", "answered 7, 7", "posted task"}));
    EXPECT_FALSE(BoxIsOpen());
    EXPECT_FALSE(backend.box);
}

TEST_F(BackendContractTest, NoBoxOpensWhileAnotherIsOpen)
{
    MessageBoxA(nullptr, "a", "c", MB_OK);
    EXPECT_THROW(MessageBoxA(nullptr, "b", "c", MB_OK), std::logic_error);
    EXPECT_EQ(std::count_if(backend.log.begin(), backend.log.end(),
                            [](const std::string& e) { return e.starts_with("box "); }),
              1);
    backend.Answer(IDOK);
    EXPECT_FALSE(BoxIsOpen());
}

// Up to 120 seeded clicks on the main window's buttons, each followed by
// `settle` (which answers what it asked) and a look at the game.
std::vector<std::string> PlayClicks(unsigned seed, const std::function<void()>& settle,
                                    const std::function<std::string()>& boxes)
{
    std::vector<std::string> trace;
    Script clicks(seed * 7919);
    for (int step = 0; step < 120 && !Application->Terminated() && Form1->Enabled(); ++step) {
        switch (clicks.Next(4)) {
        case 0: Form1->Button1->Click(); break;
        case 1: Form1->Button2->Click(); break;
        default:
            // Mostly with care, so that many games reach the shipping day.
            Form1->RadioGroup1->ItemIndex =
                clicks.Next(4) == 0 ? clicks.Next(Form1->RadioGroup1->Items->Count()) : CarefulChoice();
            Form1->Button3->Click();
            break;
        }
        settle();
        trace.push_back(GameNow() + " draws " + std::to_string(TestSeam::RandomDraws()) + " boxes " + boxes());
    }
    return trace;
}

// Every asking point goes on in its answer in the order the rules set,
// whenever the answer comes: answered at once by the test seam, or later
// by the player from the loop, the games are the same, box for box, draw
// for draw, state for state. (The rules do nothing after asking.)
TEST_F(BackendContractTest, AGameIsTheSameWhenTheAnswersComeLaterFromTheLoop)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Answered at once, inside the asking call, by the test seam.
        StopCore();
        StartCore(nullptr);
        TestSeam::Reset();
        RestoreStartingWeather();
        TalkedToday = 0;  // as in a new process
        TestSeam::FixClock(1'700'000'000 + seed);
        Script answers(seed);
        TestSeam::AnswerBoxesAsTheyOpen(
            [&](const TestSeam::ShownBox& box) {
                const int pick = answers.Next(3);
                return box.flags == MB_YESNO ? (pick == 0 ? IDYES : IDNO) : IDOK;
            },
            [&](const TestSeam::ShownBox&) {
                return std::optional<std::u16string>(answers.Next(3) == 2 ? u"いちご" : u"なす");
            });
        TestSeam::StartProgram();
        const std::vector<std::string> atOnce = PlayClicks(seed, RunPostedTasks, [] {
            std::string texts;
            for (const TestSeam::ShownBox& box : TestSeam::ShownBoxes()) texts += box.caption + ":" + box.text + ";";
            return texts;
        });

        // Answered later, from the loop of a backend that never blocks.
        StopCore();
        StartCore(&backend);
        TestSeam::Reset();
        TestSeam::UseRealBoxes(true);
        backend = RecordingBackend();
        RestoreStartingWeather();
        TalkedToday = 0;
        TestSeam::FixClock(1'700'000'000 + seed);
        Script later(seed);
        auto answerOpenBoxes = [&] {
            while (backend.box) {
                const int pick = later.Next(3);
                if (backend.box->kind == TBoxKind::Input) backend.Answer(IDOK, pick == 2 ? u"いちご" : u"なす");
                else backend.Answer(backend.box->kind == TBoxKind::YesNo ? (pick == 0 ? IDYES : IDNO) : IDOK);
            }
            backend.RunLoop();
        };
        WinMain();
        answerOpenBoxes();
        const std::vector<std::string> fromTheLoop =
            PlayClicks(seed, answerOpenBoxes, [&] { return backend.boxTexts; });

        ASSERT_EQ(fromTheLoop.size(), atOnce.size());
        ASSERT_GT(atOnce.size(), 0u);
        for (std::size_t i = 0; i < atOnce.size(); ++i) ASSERT_EQ(fromTheLoop[i], atOnce[i]) << "after action " << i;
    }
}

}  // namespace
