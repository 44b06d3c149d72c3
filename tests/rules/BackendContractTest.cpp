// What the core promises every backend (platform/core/Backend.h), held to
// with a backend of the test's own: it writes down what it is asked to
// make and show, and, like a browser, runs its loop itself, so Run returns
// at once and posted tasks wait for the test to run them.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/GameState.h"
#include "platform/Cp932Literal.h"
#include "platform/Dialogs.h"
#include "platform/WinMain.h"
#include "platform/core/Backend.h"
#include "platform/core/Cp932.h"
#include "platform/core/Platform.h"
#include "platform/core/PlayerInput.h"
#include "platform/seam/TestSeam.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TestForm.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace {

// What a peer saw of its control when it was made, and each change after.
struct PeerRecord {
    std::string made;  // the state it was made from
    std::vector<TChange> changes;
};

class RecordingBackend : public TBackend {
public:
    std::vector<std::string> log;  // makes, boxes, terminations, in order; code page 932
    std::map<const void*, PeerRecord> peers;
    std::deque<std::function<void()>> loop;  // what the system's loop will run
    int terminations = 0;
    // Inside each box, before it is answered: the box is on screen.
    std::function<void()> whileBoxOpen;
    std::u16string typedName = u"なす";

    class Peer : public TPeer {
    public:
        Peer(RecordingBackend& backend, const void* of) : backend_(backend), of_(of) {}
        void Changed(TChange what) override { backend_.peers[of_].changes.push_back(what); }

    private:
        RecordingBackend& backend_;
        const void* of_;
    };

    std::unique_ptr<TPeer> Made(const void* of, std::string state)
    {
        log.push_back("make " + state);
        peers[of].made = state;
        return std::make_unique<Peer>(*this, of);
    }

    std::unique_ptr<TPeer> MakePeer(TForm& form) override { return Made(&form, "form " + form.Caption()); }
    std::unique_ptr<TPeer> MakePeer(TLabel& label) override { return Made(&label, "label " + label.Caption()); }
    std::unique_ptr<TPeer> MakePeer(TButton& button) override { return Made(&button, "button " + button.Caption()); }
    std::unique_ptr<TPeer> MakePeer(TRadioGroup& group) override
    {
        return Made(&group, "group " + std::to_string(group.Items->Count()) + " items, item " +
                                std::to_string(group.ItemIndex()));
    }
    std::unique_ptr<TPeer> MakePeer(TMemo& memo) override
    {
        return Made(&memo, "memo " + std::to_string(memo.Lines->Count()) + " lines");
    }
    std::unique_ptr<TPeer> MakePeer(TImage& image) override { return Made(&image, "image"); }

    int ShowMessageBox(TForm*, const std::u16string& text, const std::u16string&, UINT type) override
    {
        OpenBox("message " + Cp932FromUtf16(text));
        return type == MB_YESNO ? IDYES : IDOK;
    }
    std::optional<std::u16string> ShowInputBox(TForm* owner, const std::u16string&, const std::u16string&,
                                               const std::u16string&) override
    {
        OpenBox(std::string("input, owner ") + (owner == Form1 ? "Form1" : "other"));
        return typedName;
    }
    void ShowErrorBox(TForm*, const std::u16string&, const std::u16string& message) override
    {
        OpenBox("error " + Cp932FromUtf16(message));
    }

    void RunMessageLoop() override { log.push_back("loop"); }
    void Terminate() override
    {
        ++terminations;
        log.push_back("terminate");
    }
    void Post(std::function<void()> task) override { loop.push_back(std::move(task)); }

    // One turn of the system's loop after another, until nothing is left.
    void RunLoop()
    {
        while (!loop.empty()) {
            std::function<void()> task = std::move(loop.front());
            loop.pop_front();
            task();
        }
    }

private:
    void OpenBox(const std::string& what)
    {
        log.push_back("box " + what);
        BoxOpened();
        if (whileBoxOpen) std::exchange(whileBoxOpen, nullptr)();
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
    // made, without its controls; they come with the window, as the game
    // left them. The shipping window, never shown, is never made.
    const std::vector<std::string>& log = backend.log;
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "make form ぽてりんこ"_sj);
    EXPECT_EQ(log[1], "box input, owner Form1");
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
    EXPECT_EQ(log.back(), "loop");
    for (const auto& [of, peer] : backend.peers)
        if (of != Form1) EXPECT_TRUE(peer.changes.empty()) << peer.made << " was told again what it was made from";
    EXPECT_EQ(backend.peers[Form1].changes, (std::vector<TChange>{TChange::Shown}));
    EXPECT_FALSE(backend.peers.contains(Form2));

    // After the first day the window follows each change, as before.
    Form1->Button3->Click();
    EXPECT_FALSE(backend.peers[Form1->Label1].changes.empty());
    EXPECT_EQ(backend.peers[Form1->Memo1].changes.front(), TChange::Cleared);
}

TEST_F(BackendContractTest, TheTypedNameIsKeptToOneLineAndConvertedOnce)
{
    backend.typedName = u"な\u301Cす\nこ";
    WinMain();
    EXPECT_EQ(AnsiString(GameState.Name), Cp932FromUtf16(u"な～す"));
}

TEST_F(BackendContractTest, TerminateReachesTheBackendOnceAndThenTheProgramEnds)
{
    WinMain();
    EXPECT_EQ(backend.terminations, 0);
    PlayerClose(*Form1);
    EXPECT_EQ(backend.terminations, 1);
    EXPECT_TRUE(Application->Terminated());
    // Shipping's handlers close the main window twice; the second changes nothing.
    Form1->Close();
    EXPECT_EQ(backend.terminations, 1);
}

TEST_F(BackendContractTest, WhatIsPostedWhileABoxIsOpenRunsOnceItHasClosed)
{
    Application->CreateForm(TestForm);
    TestForm->Show();
    int clicks = 0;
    TestForm->Button->OnClick = [&](TObject*) { ++clicks; };
    std::vector<std::string> order;
    backend.whileBoxOpen = [&] {
        order.push_back("box open");
        PostToMessageLoop([&] { order.push_back("posted task"); });
        // The box's own loop turns: the task is not run inside it, and the
        // window behind the box takes no click.
        backend.RunLoop();
        PlayerClick(*TestForm->Button);
        EXPECT_TRUE(BoxIsOpen());
    };
    PostToMessageLoop([&] {
        order.push_back("handler opens a box");
        MessageBoxA(TestForm->Handle, "つづける？"_sj, "おしゃべり"_sj, MB_YESNO);
        order.push_back("box closed");
    });
    backend.RunLoop();
    EXPECT_EQ(order, (std::vector<std::string>{"handler opens a box", "box open", "box closed", "posted task"}));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(BoxIsOpen());
}

TEST_F(BackendContractTest, NoBoxOpensWhileAnotherIsOpen)
{
    bool refused = false;
    backend.whileBoxOpen = [&] {
        try {
            MessageBoxA(nullptr, "b", "c", MB_OK);
        } catch (const std::logic_error&) {
            refused = true;
        }
    };
    MessageBoxA(nullptr, "a", "c", MB_OK);
    EXPECT_TRUE(refused);
    EXPECT_EQ(std::count_if(backend.log.begin(), backend.log.end(),
                            [](const std::string& e) { return e.starts_with("box "); }),
              1);
}

}  // namespace
