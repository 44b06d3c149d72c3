// The Win32 peers: the core's windows and controls shown through the
// narrow native layer (Native.h), which alone sees <windows.h>.
#include "platform/win32/Peers.h"

#include <set>

#include "platform/core/Access.h"
#include "platform/core/Cp932.h"
#include "platform/core/PlayerInput.h"
#include "platform/core/Presentation.h"

namespace {

// Heights stay in design pixels here. The native layer scales them by the window's DPI and keeps
// one HFONT for each mix of face, height, style and DPI.
native::Font NativeFont(const TFont& font)
{
    native::Font made;
    made.face = Utf16FromCp932(font.Name);
    made.standIns = StandInFamilies(font.Name);
    // Must be the positive character height, because MakeFont negates it: 12 at 144 DPI becomes an
    // lfHeight of -18.
    made.height = font.Height;
    made.bold = font.Style & fsBold;
    made.italic = font.Style & fsItalic;
    made.underline = font.Style & fsUnderline;
    // With this set, the form's WM_CTLCOLORSTATIC handler leaves the text colour alone, so the
    // colour below counts only for other values.
    made.windowText = font.Color == clWindowText;
    made.colour = font.Color;  // 0x00BBGGRR, as Windows keeps colours
    return made;
}

// Null while the control has no form or the form has no peer. Windows makes no WS_CHILD window
// without a parent, so a form's peer has to exist before the peers of its controls.
native::Window Parent(const TControl& control)
{
    TForm* form = TCoreAccess::Form(control);
    return form ? WindowOf(*form) : nullptr;
}

// A caption is plain text: "&" shows as itself, not as an access key.
std::u16string PlainCaption(const AnsiString& caption) { return EscapeAmpersands(caption); }

// Every border style other than bsDialog and bsSingle comes out as Sizeable.
native::Frame FrameOf(const TForm& form)
{
    return form.BorderStyle() == bsDialog   ? native::Frame::Dialog
           : form.BorderStyle() == bsSingle ? native::Frame::Single
                                            : native::Frame::Sizeable;
}

native::FormState StateOf(const TForm& form)
{
    native::FormState state;
    state.caption = Utf16FromCp932(form.Caption());
    state.frame = FrameOf(form);
    state.stayOnTop = form.FormStyle() == fsStayOnTop;
    state.left = form.Left();
    state.top = form.Top();
    state.clientWidth = form.ClientWidth();
    state.clientHeight = form.ClientHeight();
    state.enabled = form.Enabled();
    return state;
}

// Fills only what all kinds share. Text, alignment, items and pixels are left for the caller to
// add before the window is made from the state.
native::ControlState StateOf(const TControl& control, native::Kind kind)
{
    native::ControlState state;
    state.kind = kind;
    state.left = control.Left();
    state.top = control.Top();
    state.width = control.Width();
    state.height = control.Height();
    state.font = NativeFont(control.Font());
    state.enabled = control.Enabled();
    state.visible = control.Visible();
    return state;
}

native::Align AlignOf(const TLabel& label)
{
    return label.Alignment() == taRightJustify ? native::Align::Right
           : label.Alignment() == taCenter     ? native::Align::Center
                                               : native::Align::Left;
}

class FormPeer : public Win32Peer, native::Events {
public:
    // The window is made while the Win32Peer base is being built, before the Events base and form_
    // exist, so no event may arrive during that call. CreateForm files the record holding this
    // pointer only after CreateWindowExW returns, so messages sent during creation find no one to
    // tell.
    explicit FormPeer(TForm& form) : Win32Peer(native::CreateForm(this, StateOf(form))), form_(form) {}

    void Changed(TChange what) override
    {
        switch (what) {
        case TChange::Caption: native::SetText(window_, Utf16FromCp932(form_.Caption())); break;
        case TChange::Bounds:
            native::SetFormBounds(window_, form_.Left(), form_.Top(), form_.ClientWidth(), form_.ClientHeight());
            break;
        case TChange::FrameStyle: native::SetFrame(window_, FrameOf(form_), form_.FormStyle() == fsStayOnTop); break;
        case TChange::Enabled: native::SetEnabled(window_, form_.Enabled()); break;
        case TChange::Visible: native::SetVisible(window_, form_.Visible()); break;
        // Unlike Visible, which shows the window without activating it, this also sets the tab
        // order, the owner and the focus.
        case TChange::Shown: Show(); break;
        // Must come before the controls' peers are destroyed. With the form flagged,
        // native::Destroy drops only a control's record and leaves its window to go with the
        // form's.
        case TChange::Destroying: native::BeginDestroyForm(window_); break;
        default: break;
        }
    }

private:
    // FormProc answers WM_CLOSE itself and destroys nothing, so the window stays open unless this
    // call leads to its end.
    void CloseRequested() override { PlayerClose(form_); }

    void Show()
    {
        // Has to precede ShowForm, which may put the focus on the first tab stop and finds it by
        // the controls' Z order.
        ApplyTabOrder(form_);
        TForm* main = Application ? Application->MainForm() : nullptr;
        // The main form passes no owner, and ShowForm then leaves the ownership as it is.
        native::ShowForm(window_, main && main != &form_ ? WindowOf(*main) : nullptr);
    }

    TForm& form_;
};

// What every control shows of its own state. Each kind of control adds
// its own to the state it is made with.
class ControlPeer : public Win32Peer, protected native::Events {
public:
    // The state must be complete when it gets here, since the window is created from it before
    // control_ is set. That is why the derived classes build it in static or free functions, which
    // need no finished object.
    ControlPeer(TControl& control, const native::ControlState& state)
        : Win32Peer(native::CreateControl(Parent(control), state, this)),
          control_(control)
    {
        // A screen reader's name and description beyond the text, where set.
        if (!control_.AccessibleName().empty())
            native::SetAccessibleName(window_, Utf16FromCp932(control_.AccessibleName()));
        if (!control_.AccessibleDescription().empty())
            native::SetAccessibleDescription(window_, Utf16FromCp932(control_.AccessibleDescription()));
    }

    // Captions are not handled here, because each kind prepares its text differently. A derived
    // class takes the changes it treats specially and hands the rest on to this one.
    void Changed(TChange what) override
    {
        switch (what) {
        case TChange::Bounds:
            native::SetBounds(window_, control_.Left(), control_.Top(), control_.Width(), control_.Height());
            break;
        case TChange::Enabled: native::SetEnabled(window_, control_.Enabled()); break;
        case TChange::Visible: native::SetVisible(window_, control_.Visible()); break;
        case TChange::Font: native::SetFont(window_, NativeFont(control_.Font())); break;
        // Empty text is passed on too, unlike in the constructor, because an earlier name or
        // description may need replacing.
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

// An auto-sized label is made at the bounds that fit its text.
native::ControlState LabelState(TLabel& label)
{
    native::ControlState state = StateOf(label, native::Kind::Label);
    state.text = Utf16FromCp932(label.Caption());
    state.align = AlignOf(label);
    int width = 0, height = 0;
    // The size comes back in design pixels, rounded up. A text 100 pixels wide at 144 DPI gives
    // (100 * 96 + 143) / 144 = 67, which scales back to 101 pixels; 66 would give 99 and cut the
    // text.
    native::MeasureText(Parent(label), state.font, state.text, width, height);
    const TBounds fitted = FitLabel(label, width, height);
    state.left = fitted.left;
    state.top = fitted.top;
    state.width = fitted.width;
    state.height = fitted.height;
    return state;
}

class LabelPeer : public ControlPeer {
public:
    explicit LabelPeer(TLabel& label) : ControlPeer(label, LabelState(label)), label_(label) { UpdateReading(); }

    void Changed(TChange what) override
    {
        switch (what) {
        case TChange::Caption:
            // No escaping here: labels are made with SS_NOPREFIX, so "&" already shows as itself.
            native::SetText(window_, Utf16FromCp932(label_.Caption()));
            Fit();
            break;
        case TChange::Alignment:
            native::SetAlignment(window_, AlignOf(label_));
            Fit();
            break;
        case TChange::Accessibility: UpdateReading(); break;
        default: ControlPeer::Changed(what);
        }
    }

private:
    // Windows reads a label's text as its name by itself; only a label
    // read with another, or one not heard on its own, needs telling.
    void UpdateReading()
    {
        if (label_.ReadWith() || !label_.AccessibleName().empty())
            native::SetAccessibleName(window_, AccessibleNameOf(label_));
        // hidden_ remembers what Windows was last told. A label that was always heard makes no
        // call; one that falls silent is hidden, and when it is heard again the old true value
        // lets one more call through to unhide it.
        if (!HeardOnItsOwn(label_) || hidden_) native::SetAccessibleHidden(window_, hidden_ = !HeardOnItsOwn(label_));
    }

    void Fit()
    {
        UpdateReading();
        int width = 0, height = 0;
        // Measured with the label's current font and caption at the form's DPI. SetBounds keeps
        // the fitted bounds in design pixels, so a later change of DPI can scale them afresh.
        native::MeasureText(Parent(label_), NativeFont(label_.Font()), Utf16FromCp932(label_.Caption()), width, height);
        const TBounds fitted = FitLabel(label_, width, height);
        native::SetBounds(window_, fitted.left, fitted.top, fitted.width, fitted.height);
    }

    bool hidden_ = false;

    TLabel& label_;
};

class ButtonPeer : public ControlPeer {
public:
    explicit ButtonPeer(TButton& button) : ControlPeer(button, State(button)), button_(button) {}

    void Changed(TChange what) override
    {
        // A button would take "&" as the mark of an access key, so later captions need the same
        // escaping as the one it was made with.
        if (what == TChange::Caption) return native::SetText(window_, PlainCaption(button_.Caption()));
        ControlPeer::Changed(what);
    }

private:
    static native::ControlState State(const TButton& button)
    {
        native::ControlState state = StateOf(button, native::Kind::Button);
        state.text = PlainCaption(button.Caption());
        return state;
    }

    // Enter arrives here as well: OnCommand turns it into BM_CLICK on the focused button.
    void Clicked() override { PlayerClick(button_); }
    TButton& button_;
};

class RadioGroupPeer : public ControlPeer {
public:
    explicit RadioGroupPeer(TRadioGroup& group) : ControlPeer(group, State(group)), group_(group) {}

    void Changed(TChange what) override
    {
        switch (what) {
        case TChange::Caption: native::SetText(window_, PlainCaption(group_.Caption())); break;
        case TChange::Appended:
            // Takes the last string, so the group must already hold the new item, and each added
            // item needs its own notice.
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
    static native::ControlState State(const TRadioGroup& group)
    {
        native::ControlState state = StateOf(group, native::Kind::RadioGroup);
        state.text = PlainCaption(group.Caption());
        // The items go along with the state, so that CreateControl makes all the radio buttons
        // together with the frame.
        for (int i = 0; i < group.Items->Count(); ++i) state.items.push_back(PlainCaption(group.Items->Strings(i)));
        state.checked = group.ItemIndex();
        return state;
    }

    // A click or an arrow key: the player's choice. The program's own
    // choices come the other way, through ItemIndex.
    void ItemChosen(int index) override
    {
        PlayerChoose(group_, index);
        // Windows has already marked the clicked item by itself. This sets the mark to the index
        // the group really ended with and moves the tab stop there: after a click on item 2, item
        // 0 loses its stop if the group accepted 2, and gets its mark back if the group stayed at
        // 0. BM_SETCHECK raises no click, so this does not loop.
        native::CheckItem(window_, group_.ItemIndex());
    }

    // New items join the window's tab order where the group stands.
    void ItemsChanged()
    {
        // AddItem makes its item unchecked and ClearItems leaves the record's checked index as it
        // was, so both need the mark, the tab stop and the record brought in line with the group.
        native::CheckItem(window_, group_.ItemIndex());
        if (TForm* form = TCoreAccess::Form(group_)) ApplyTabOrder(*form);
    }

    TRadioGroup& group_;
};

class MemoPeer : public ControlPeer {
public:
    explicit MemoPeer(TMemo& memo) : ControlPeer(memo, State(memo)), memo_(memo) {}

    void Changed(TChange what) override
    {
        if (what == TChange::Appended) return AppendLastLine();
        // SetMemoText marks the record as syncing, so the change is not reported back through
        // TextEdited as the player's edit.
        if (what == TChange::Cleared) return native::SetMemoText(window_, u"");
        ControlPeer::Changed(what);
    }

private:
    static native::ControlState State(const TMemo& memo)
    {
        native::ControlState state = StateOf(memo, native::Kind::Memo);
        // Line ends may be a bare "\n": CreateControl puts "\r" before each one for the edit
        // control.
        state.text = MemoText(memo);
        return state;
    }

    void AppendLastLine()
    {
        // AppendMemoLine starts with a line break, which in an empty box would leave a blank first
        // line. So the box's emptiness is passed in, and the answer says whether to replace the
        // whole text or only append.
        const TMemoAddition added = AfterLineAdded(memo_, native::MemoIsEmpty(window_));
        if (added.whole) native::SetMemoText(window_, added.text);
        else native::AppendMemoLine(window_, added.text);
    }

    // The player edited the diary: its lines are what is shown now.
    void TextEdited(std::u16string text) override { PlayerEdit(memo_, MemoLines(text)); }

    TMemo& memo_;
};

class ImagePeer : public ControlPeer {
public:
    explicit ImagePeer(TImage& image) : ControlPeer(image, State(image)), image_(image) {}

    void Changed(TChange what) override
    {
        if (what != TChange::Picture) return ControlPeer::Changed(what);
        const native::ControlState state = State(image_);
        // The native record keeps this pointer without copying the pixels and reads it at each
        // paint. The bitmap's storage must therefore stay put until another Picture change
        // supplies a new pointer.
        native::SetPicture(window_, state.pixels, state.pixelWidth, state.pixelHeight);
    }

private:
    // The bitmap's own pixels, read in place when the control paints.
    static native::ControlState State(const TImage& image)
    {
        native::ControlState state = StateOf(image, native::Kind::Picture);
        const TBitmap* bitmap = image.Picture();
        const TPixelImage* pixels = bitmap ? &TCoreAccess::Pixels(*bitmap).image : nullptr;
        // Without a bitmap, or with an empty one, the pixel fields keep their defaults.
        // PaintPicture draws nothing for a null pointer or a size of zero.
        if (pixels && !pixels->IsEmpty()) {
            state.pixels = pixels->pixels.data();
            state.pixelWidth = pixels->width;
            state.pixelHeight = pixels->height;
        }
        return state;
    }

    TImage& image_;
};

}  // namespace

// Runs after the derived peer is gone. Destroy forgets the window's record before it destroys the
// window, so messages sent on the way out cannot reach the dead Events object.
Win32Peer::~Win32Peer() { native::Destroy(window_); }

native::Window WindowOf(const TForm& form)
{
    // The cast is unchecked: it relies on every peer having come from MakeWin32Peer. Null means
    // that no peer has been made yet.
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
    // The controls are made in the order they were created, which is the
    // order Tab takes through them unless TabOrder says otherwise.
    const std::vector<TControl*> ordered = TabOrdered(form);
    std::vector<TControl*> created;
    // Leaves out controls with a negative TabOrder, so that this list can be compared with the
    // ordered one.
    for (TControl* control : TCoreAccess::Controls(form))
        if (control->TabOrder() >= 0) created.push_back(control);
    // Forms whose controls were put in another order: they stay so until put back.
    static std::set<const TForm*> reordered;
    // Spares the window calls when the Z order is already right. With A, B, C created and C, A, B
    // wanted, the form is reordered and remembered; once A, B, C is wanted again, the lists match
    // but the form is still in the set, so the windows are moved back one last time.
    if (ordered == created && !reordered.contains(&form)) return;
    if (ordered == created) reordered.erase(&form);
    else reordered.insert(&form);
    std::vector<native::Window> stops;
    for (TControl* control : ordered) stops.push_back(WindowOf(*control));
    // The native side also places each radio group's items right behind their frame.
    native::SetTabOrder(WindowOf(form), stops);
}

// The overload chosen by the static type decides the peer, and its constructor creates the native
// window at once.
std::unique_ptr<TPeer> MakeWin32Peer(TForm& form) { return std::make_unique<FormPeer>(form); }
std::unique_ptr<TPeer> MakeWin32Peer(TLabel& label) { return std::make_unique<LabelPeer>(label); }
std::unique_ptr<TPeer> MakeWin32Peer(TButton& button) { return std::make_unique<ButtonPeer>(button); }
std::unique_ptr<TPeer> MakeWin32Peer(TRadioGroup& group) { return std::make_unique<RadioGroupPeer>(group); }
std::unique_ptr<TPeer> MakeWin32Peer(TMemo& memo) { return std::make_unique<MemoPeer>(memo); }
std::unique_ptr<TPeer> MakeWin32Peer(TImage& image) { return std::make_unique<ImagePeer>(image); }
