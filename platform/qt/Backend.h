// The Qt backend: the core's primitives (platform/core/Backend.h) with Qt
// Widgets, each applied to the widget it names (WidgetMap.h). Windows.cpp,
// Controls.cpp, RadioGroups.cpp, Memos.cpp, Pictures.cpp, Fonts.cpp (the
// measuring), Boxes.cpp and Loop.cpp hold its parts.
#pragma once

#include "platform/core/Backend.h"

// Its only state of its own is looping_. The open box is kept in Boxes.cpp, by a pointer that
// turns null once the dialog is deleted.
class QtBackend : public TBackend {
public:
    void MakeForm(TWidget form, const TFormView& view) override;
    void SetFormCaption(TWidget form, const std::u16string& caption) override;
    void SetFormFrame(TWidget form, TFrame frame, bool stayOnTop) override;
    void SetFormBounds(TWidget form, const TBounds& client) override;
    void SetFormEnabled(TWidget form, bool enabled) override;
    void SetFormVisible(TWidget form, bool visible) override;
    void ShowForm(TWidget form, TWidget owner) override;
    void SetTabOrder(TWidget form, const std::vector<TWidget>& stops) override;
    void DestroyForm(TWidget form) override;
    double ScaleOf(TWidget form) override;

    void MakeControl(TWidget form, TWidget control, const TControlView& view) override;
    void DestroyControl(TWidget control) override;
    void SetBounds(TWidget control, const TBounds& bounds) override;
    void SetEnabled(TWidget control, bool enabled) override;
    void SetVisible(TWidget control, bool visible) override;
    void SetFont(TWidget control, const TShownFont& font) override;
    void SetText(TWidget control, const std::u16string& text) override;
    void SetAlignment(TWidget label, TTextAlign align) override;
    void SetAccessibleName(TWidget control, const std::u16string& name) override;
    void SetAccessibleDescription(TWidget control, const std::u16string& description) override;
    void SetHeard(TWidget control, bool heard) override;
    TTextSize MeasureText(TWidget form, const TShownFont& font, const std::u16string& text) override;
    void AddItem(TWidget group, const std::u16string& text) override;
    void ClearItems(TWidget group) override;
    void PlaceItems(TWidget group, const std::vector<TBounds>& items) override;
    void CheckItem(TWidget group, int index) override;
    void SetMemoText(TWidget memo, const std::u16string& text) override;
    void AppendMemoLine(TWidget memo, const std::u16string& line) override;
    void PictureChanged(TWidget image) override;

    // Returns at once; the answer comes later through AnswerBox. The dialog keeps a reference to
    // the look that box points to, so the look must outlive it, and the look must have at least
    // one button.
    void ShowBox(TWidget owner, const TBoxView& box) override;
    // Hides the box at once and deletes it from the event loop. Does nothing when no box is open.
    void CloseBox() override;

    // Blocks until Terminate ends the loop.
    void RunMessageLoop() override;
    void Terminate() override;
    // The task runs from the event loop, never inside this call; one posted before the loop starts
    // waits for it.
    void Post(std::function<void()> task) override;
    [[noreturn]] void Fail(const std::string& what) override;

private:
    // True from just before QApplication::exec until it returns; Terminate acts only while it is
    // set.
    bool looping_ = false;
};
