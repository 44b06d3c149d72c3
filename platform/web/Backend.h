// The web backend: shows the core's windows as elements of a page, with no
// toolkit: the DOM, a small script (page/ui.js) and a style sheet. The
// browser's own loop runs the program: Run returns at once, and the boxes
// suspend the program until answered (emscripten's Asyncify).
#pragma once

#include "platform/core/Backend.h"

class WebBackend : public TBackend {
public:
    std::unique_ptr<TPeer> MakePeer(TForm& form) override;
    std::unique_ptr<TPeer> MakePeer(TLabel& label) override;
    std::unique_ptr<TPeer> MakePeer(TButton& button) override;
    std::unique_ptr<TPeer> MakePeer(TRadioGroup& group) override;
    std::unique_ptr<TPeer> MakePeer(TMemo& memo) override;
    std::unique_ptr<TPeer> MakePeer(TImage& image) override;

    int ShowMessageBox(TForm* owner, const std::u16string& text, const std::u16string& caption, UINT type) override;
    std::optional<std::u16string> ShowInputBox(TForm* owner, const std::u16string& caption,
                                               const std::u16string& prompt,
                                               const std::u16string& defaultText) override;
    void ShowErrorBox(TForm* owner, const std::u16string& caption, const std::u16string& message) override;

    void RunMessageLoop() override;
    void Terminate() override;
    void Post(std::function<void()> task) override;

    // What Post left for the page's loop: one task a turn.
    void RunPosted();

    // The tests' robot runs what is posted itself, from the program's own
    // stack, and asks the page's loop for nothing: a task the page ran
    // while the tests wait for the browser could open a box, a second
    // suspension. Nor does the page end when a run's main window closes.
    void LeaveLoopToRobot() { robotRunsLoop_ = true; }

private:
    bool robotRunsLoop_ = false;
};

// Starts the core with this backend; the page has loaded its script.
void StartPlatform();
