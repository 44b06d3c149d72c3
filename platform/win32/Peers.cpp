// The Win32 peers: the core's windows and controls shown through the
// narrow native layer (Native.h), which alone sees <windows.h>.
#include "platform/win32/Peers.h"

#include "platform/core/Access.h"
#include "platform/core/Cp932.h"
#include "platform/core/PlayerInput.h"

namespace {

native::Font NativeFont(const TFont& font)
{
    native::Font made;
    made.face = Utf16FromCp932(font.Name);
    made.height = font.Height;
    made.bold = font.Style & fsBold;
    made.italic = font.Style & fsItalic;
    made.underline = font.Style & fsUnderline;
    made.windowText = font.Color == clWindowText;
    made.colour = font.Color;  // 0x00BBGGRR, as Windows keeps colours
    return made;
}

native::Window Parent(const TControl& control)
{
    TForm* form = TCoreAccess::Form(control);
    return form ? WindowOf(*form) : nullptr;
}

// A caption is plain text: "&" shows as itself, not as an access key.
std::u16string PlainCaption(const AnsiString& caption)
{
    std::u16string text;
    for (char16_t c : Utf16FromCp932(caption)) {
        if (c == u'&') text += u'&';
        text += c;
    }
    return text;
}

class FormPeer : public Win32Peer, native::Events {
public:
    explicit FormPeer(TForm& form) : Win32Peer(native::CreateForm(this)), form_(form) {}

    void Changed(TChange what) override
    {
        switch (what) {
        case TChange::Caption: native::SetText(window_, Utf16FromCp932(form_.Caption())); break;
        case TChange::Bounds:
            native::SetFormBounds(window_, form_.Left(), form_.Top(), form_.ClientWidth(), form_.ClientHeight());
            break;
        case TChange::FrameStyle:
            native::SetFrame(window_,
                             form_.BorderStyle() == bsDialog   ? native::Frame::Dialog
                             : form_.BorderStyle() == bsSingle ? native::Frame::Single
                                                               : native::Frame::Sizeable,
                             form_.FormStyle() == fsStayOnTop);
            break;
        case TChange::Enabled: native::SetEnabled(window_, form_.Enabled()); break;
        case TChange::Visible: native::SetVisible(window_, form_.Visible()); break;
        case TChange::Shown: Show(); break;
        default: break;
        }
    }

private:
    void CloseRequested() override { PlayerClose(form_); }

    void Show()
    {
        ApplyTabOrder(form_);
        TForm* main = Application ? Application->MainForm() : nullptr;
        native::ShowForm(window_, main && main != &form_ ? WindowOf(*main) : nullptr);
    }

    TForm& form_;
};

// What every control shows of its own state.
class ControlPeer : public Win32Peer, protected native::Events {
public:
    ControlPeer(TControl& control, native::Kind kind)
        : Win32Peer(native::CreateControl(Parent(control), kind, this)), control_(control)
    {
        native::SetFont(window_, NativeFont(control_.Font()));
    }

    void Changed(TChange what) override
    {
        switch (what) {
        case TChange::Bounds:
            native::SetBounds(window_, control_.Left(), control_.Top(), control_.Width(), control_.Height());
            break;
        case TChange::Enabled: native::SetEnabled(window_, control_.Enabled()); break;
        case TChange::Visible: native::SetVisible(window_, control_.Visible()); break;
        case TChange::Font: native::SetFont(window_, NativeFont(control_.Font())); break;
        case TChange::Accessibility:
            native::SetAccessibleName(window_, Utf16FromCp932(control_.AccessibleName()));
            native::SetAccessibleDescription(window_, Utf16FromCp932(control_.AccessibleDescription()));
            break;
        default: break;
        }
    }

protected:
    TControl& control_;
};

class LabelPeer : public ControlPeer {
public:
    explicit LabelPeer(TLabel& label) : ControlPeer(label, native::Kind::Label), label_(label) {}

    void Changed(TChange what) override
    {
        switch (what) {
        case TChange::Caption:
            native::SetText(window_, Utf16FromCp932(label_.Caption()));
            Fit();
            break;
        case TChange::Alignment:
            native::SetAlignment(window_, label_.Alignment() == taRightJustify ? native::Align::Right
                                          : label_.Alignment() == taCenter     ? native::Align::Center
                                                                               : native::Align::Left);
            Fit();
            break;
        case TChange::Accessibility: UpdateReading(); break;
        default: ControlPeer::Changed(what);
        }
    }

private:
    // A label read with another is heard as both captions, as one text; the
    // other is then not heard on its own.
    void UpdateReading()
    {
        std::u16string name = Utf16FromCp932(label_.AccessibleName());
        if (TLabel* other = label_.ReadWith()) name = Utf16FromCp932(label_.Caption() + other->Caption());
        if (!name.empty()) native::SetAccessibleName(window_, name);
        native::SetAccessibleHidden(window_, TCoreAccess::ReadBy(label_) != nullptr);
    }

    // An auto-sized label fits its text; the justified edge stays put.
    void Fit()
    {
        UpdateReading();
        if (!label_.AutoSize()) return;
        int width = 0, height = 0;
        native::MeasureText(window_, Utf16FromCp932(label_.Caption()), width, height);
        const int right = label_.Left() + label_.Width();
        const int left = label_.Alignment() == taRightJustify ? right - width
                       : label_.Alignment() == taCenter       ? label_.Left() + (label_.Width() - width) / 2
                                                              : label_.Left();
        native::SetBounds(window_, left, label_.Top(), width, height);
        TCoreAccess::SetFittedBounds(label_, left, label_.Top(), width, height);
    }

    TLabel& label_;
};

class ButtonPeer : public ControlPeer {
public:
    explicit ButtonPeer(TButton& button) : ControlPeer(button, native::Kind::Button), button_(button) {}

    void Changed(TChange what) override
    {
        if (what == TChange::Caption) return native::SetText(window_, PlainCaption(button_.Caption()));
        ControlPeer::Changed(what);
    }

private:
    void Clicked() override { PlayerClick(button_); }
    TButton& button_;
};

class RadioGroupPeer : public ControlPeer {
public:
    explicit RadioGroupPeer(TRadioGroup& group) : ControlPeer(group, native::Kind::RadioGroup), group_(group) {}

    void Changed(TChange what) override
    {
        switch (what) {
        case TChange::Caption: native::SetText(window_, PlainCaption(group_.Caption())); break;
        case TChange::Appended:
            native::AddItem(window_, PlainCaption(group_.Items->Strings(group_.Items->Count() - 1)));
            ItemsChanged();
            break;
        case TChange::Cleared:
            native::ClearItems(window_);
            ItemsChanged();
            break;
        case TChange::ItemIndex: native::CheckItem(window_, group_.ItemIndex()); break;
        default: ControlPeer::Changed(what);
        }
    }

private:
    // A click or an arrow key: the player's choice. The program's own
    // choices come the other way, through ItemIndex.
    void ItemChosen(int index) override
    {
        PlayerChoose(group_, index);
        native::CheckItem(window_, group_.ItemIndex());
    }

    // New items join the window's tab order where the group stands.
    void ItemsChanged()
    {
        native::CheckItem(window_, group_.ItemIndex());
        if (TForm* form = TCoreAccess::Form(group_)) ApplyTabOrder(*form);
    }

    TRadioGroup& group_;
};

class MemoPeer : public ControlPeer {
public:
    explicit MemoPeer(TMemo& memo) : ControlPeer(memo, native::Kind::Memo), memo_(memo) {}

    void Changed(TChange what) override
    {
        if (what == TChange::Appended) return AppendLastLine();
        if (what == TChange::Cleared) return native::SetMemoText(window_, u"");
        ControlPeer::Changed(what);
    }

private:
    void AppendLastLine()
    {
        const int count = memo_.Lines->Count();
        if (!native::MemoIsEmpty(window_)) {
            native::AppendMemoLine(window_, Utf16FromCp932(memo_.Lines->Strings(count - 1)));
            return;
        }
        std::u16string text;
        for (int i = 0; i < count; ++i) {
            if (i) text += u'\n';
            text += Utf16FromCp932(memo_.Lines->Strings(i));
        }
        native::SetMemoText(window_, text);
    }

    // The player edited the diary: its lines are what is shown now.
    void TextEdited(std::u16string text) override
    {
        std::vector<AnsiString> lines;
        std::size_t start = 0;
        while (!text.empty()) {
            std::size_t end = text.find(u'\n', start);
            std::u16string line = text.substr(start, end - start);
            if (!line.empty() && line.back() == u'\r') line.pop_back();
            lines.push_back(Cp932FromUtf16(line));
            if (end == std::u16string::npos) break;
            start = end + 1;
        }
        PlayerEdit(memo_, std::move(lines));
    }

    TMemo& memo_;
};

class ImagePeer : public ControlPeer {
public:
    explicit ImagePeer(TImage& image) : ControlPeer(image, native::Kind::Picture), image_(image) {}

    void Changed(TChange what) override
    {
        if (what != TChange::Picture) return ControlPeer::Changed(what);
        // The bitmap's own pixels, read in place when the control paints.
        const TBitmap* bitmap = image_.Picture();
        const TPixelImage* pixels = bitmap ? &TCoreAccess::Pixels(*bitmap).image : nullptr;
        if (pixels && !pixels->IsEmpty())
            native::SetPicture(window_, pixels->pixels.data(), pixels->width, pixels->height);
        else
            native::SetPicture(window_, nullptr, 0, 0);
    }

private:
    TImage& image_;
};

}  // namespace

Win32Peer::~Win32Peer() { native::Destroy(window_); }

native::Window WindowOf(const TForm& form)
{
    auto* peer = static_cast<Win32Peer*>(TCoreAccess::Peer(form));
    return peer ? peer->Window() : nullptr;
}

native::Window WindowOf(const TControl& control)
{
    auto* peer = static_cast<Win32Peer*>(TCoreAccess::Peer(control));
    return peer ? peer->Window() : nullptr;
}

void ApplyTabOrder(const TForm& form)
{
    std::vector<native::Window> stops;
    for (TControl* control : TabOrdered(form)) stops.push_back(WindowOf(*control));
    native::SetTabOrder(WindowOf(form), stops);
}

std::unique_ptr<TPeer> MakeWin32Peer(TForm& form) { return std::make_unique<FormPeer>(form); }
std::unique_ptr<TPeer> MakeWin32Peer(TLabel& label) { return std::make_unique<LabelPeer>(label); }
std::unique_ptr<TPeer> MakeWin32Peer(TButton& button) { return std::make_unique<ButtonPeer>(button); }
std::unique_ptr<TPeer> MakeWin32Peer(TRadioGroup& group) { return std::make_unique<RadioGroupPeer>(group); }
std::unique_ptr<TPeer> MakeWin32Peer(TMemo& memo) { return std::make_unique<MemoPeer>(memo); }
std::unique_ptr<TPeer> MakeWin32Peer(TImage& image) { return std::make_unique<ImagePeer>(image); }
