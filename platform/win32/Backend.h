// The Win32 backend: shows the core's windows with the Windows API.
#pragma once

#include "platform/core/Backend.h"

class Win32Backend : public TBackend {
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
};

// Starts Windows' side of the program (DPI awareness, controls, fonts) and
// the platform's core with this backend; StopPlatform ends both.
void StartPlatform();
void StopPlatform();
