// The web peers: each window and control an element of the page, made
// whole from the core's state, then told of each change.
#include "platform/web/Peers.h"

#include <map>

#include "platform/core/Access.h"
#include "platform/core/Cp932.h"
#include "platform/core/PlayerInput.h"
#include "platform/core/Presentation.h"
#include "platform/web/Bridge.h"

namespace {

// Finds a control from the number the page sends. The pointers are not owned: ControlPeer enters
// its control when constructed and removes it when destroyed, so an entry lasts as long as the
// peer. Being a local static, the map is built on first use, whatever the order in which other
// statics start.
std::map<int, TControl*>& Controls()
{
    static std::map<int, TControl*> controls;
    return controls;
}

// Kept apart from the controls although the numbers share one counter, so asking for a control
// with a window's number gives null, not a pointer of the wrong type.
std::map<int, TForm*>& Forms()
{
    static std::map<int, TForm*> forms;
    return forms;
}

// The page brings its own faces (fonts.css, from make-fonts): each stands
// first in the list for the stand-in it was made from; the installed
// stand-ins follow.
std::u16string FamiliesFor(const AnsiString& designName)
{
    static const std::map<std::u16string, std::u16string> brought = {
        {u"IPAPGothic", u"Potterinko Gothic"},
        {u"MotoyaLMaru", u"Potterinko Maru"},
    };
    std::u16string families;
    for (const std::u16string& family : StandInFamilies(designName)) {
        if (auto found = brought.find(family); found != brought.end()) families += u"\"" + found->second + u"\", ";
        families += u"\"" + family + u"\", ";
    }
    return families + u"sans-serif";
}

web::Font WebFont(const TFont& font)
{
    web::Font made;
    made.families = FamiliesFor(font.Name);
    made.height = font.Height;
    made.bold = font.Style & fsBold;
    made.italic = font.Style & fsItalic;
    made.underline = font.Style & fsUnderline;
    // A Windows colour holds red in its lowest byte, while the page takes red in the highest, so
    // the bytes are taken out and put back in the other order: red 255, green 128, blue 0 gives
    // 0xFF8000. clWindowText is a system colour without components of its own, so it goes as -1
    // and the page uses its own text colour.
    made.colour = font.Color == clWindowText
                      ? -1
                      : GetRValue(font.Color) << 16 | GetGValue(font.Color) << 8 | GetBValue(font.Color);
    return made;
}

// Border styles other than bsDialog and bsSingle come out as Sizeable, so a new style needs its
// own case here if it is to look different.
web::Frame FrameOf(const TForm& form)
{
    return form.BorderStyle() == bsDialog   ? web::Frame::Dialog
           : form.BorderStyle() == bsSingle ? web::Frame::Single
                                            : web::Frame::Sizeable;
}

web::Align AlignOf(const TLabel& label)
{
    return label.Alignment() == taRightJustify ? web::Align::Right
           : label.Alignment() == taCenter     ? web::Align::Center
                                               : web::Align::Left;
}

// The page takes captions as text: "&" shows as itself, with no access key
// to mark.
std::u16string PlainCaption(const AnsiString& caption) { return Utf16FromCp932(caption); }

// The tab stops in the order the player moves through them.
void ApplyTabOrder(const TForm& form)
{
    std::vector<int> stops;
    // A control whose peer has not been made has the number 0 and no element on the page, so it is
    // left out of the list instead of being sent as 0.
    for (TControl* control : TabOrdered(form))
        if (int id = IdOf(*control)) stops.push_back(id);
    web::SetTabOrder(IdOf(form), stops);
}

// Mirrors one window. The constructor sends its whole state; after that, Changed is told only
// which part changed and reads the new value from the form itself, so the core must have updated
// the form before it calls.
class FormPeer : public WebPeer {
public:
    // The tab order is not sent here: controls need the window's number for their own elements, so
    // they come later. It goes out when the window is shown.
    explicit FormPeer(TForm& form) : WebPeer(web::NewId()), form_(form)
    {
        web::FormState state;
        state.caption = Utf16FromCp932(form.Caption());
        state.frame = FrameOf(form);
        state.stayOnTop = form.FormStyle() == fsStayOnTop;
        state.left = form.Left();
        state.top = form.Top();
        state.clientWidth = form.ClientWidth();
        state.clientHeight = form.ClientHeight();
        state.enabled = form.Enabled();
        web::MakeForm(id_, state);
        Forms()[id_] = &form;
    }

    ~FormPeer() override
    {
        // Removing the entry first means that the number no longer leads to the form by the time
        // its element goes.
        Forms().erase(id_);
        web::DestroyForm(id_);
    }

    void Changed(TChange what) override
    {
        switch (what) {
        case TChange::Caption: web::SetFormCaption(id_, Utf16FromCp932(form_.Caption())); break;
        case TChange::Bounds:
            web::SetFormBounds(id_, form_.Left(), form_.Top(), form_.ClientWidth(), form_.ClientHeight());
            break;
        case TChange::FrameStyle: web::SetFormFrame(id_, FrameOf(form_), form_.FormStyle() == fsStayOnTop); break;
        case TChange::Enabled: web::SetFormEnabled(id_, form_.Enabled()); break;
        case TChange::Visible: web::SetFormVisible(id_, form_.Visible()); break;
        // The tab order must reach the page before ShowForm, which puts the focus on the window's
        // first tab stop.
        case TChange::Shown: {
            ApplyTabOrder(form_);
            TForm* main = Application ? Application->MainForm() : nullptr;
            // Other windows are shown as belonging to the main window. The main window itself, or
            // a window shown while there is no Application or no main window, gets 0 for no owner.
            web::ShowForm(id_, main && main != &form_ ? IdOf(*main) : 0);
            break;
        }
        default: break;  // Destroying: the page takes the controls with the window
        }
    }

private:
    TForm& form_;
};

// What every control shows of its own state; each kind adds its own before
// the control goes on its window.
class ControlPeer : public WebPeer {
public:
    // The window must already have its peer, as the new element is made under the window's number,
    // and the control must already be on a form, since the pointer is dereferenced without a
    // check. Attaching is left to the derived constructors, which do it last, so the element is
    // complete when it appears.
    ControlPeer(TControl& control, web::Kind kind) : WebPeer(web::NewId()), control_(control)
    {
        web::MakeControl(IdOf(*TCoreAccess::Form(control)), id_, kind);
        web::SetBounds(id_, control.Left(), control.Top(), control.Width(), control.Height());
        web::SetFont(id_, WebFont(control.Font()));
        // From here on, state is sent only where it differs from a fresh element's, which relies
        // on the page making controls enabled, visible and without an accessible name or
        // description.
        if (!control.Enabled()) web::SetEnabled(id_, false);
        if (!control.Visible()) web::SetVisible(id_, false);
        if (!control.AccessibleName().empty()) web::SetAccessibleName(id_, Utf16FromCp932(control.AccessibleName()));
        if (!control.AccessibleDescription().empty())
            web::SetAccessibleDescription(id_, Utf16FromCp932(control.AccessibleDescription()));
        Controls()[id_] = &control;
    }

    ~ControlPeer() override
    {
        Controls().erase(id_);
        web::DestroyControl(id_);
    }

    void Changed(TChange what) override
    {
        switch (what) {
        case TChange::Bounds:
            web::SetBounds(id_, control_.Left(), control_.Top(), control_.Width(), control_.Height());
            break;
        case TChange::Enabled: web::SetEnabled(id_, control_.Enabled()); break;
        case TChange::Visible: web::SetVisible(id_, control_.Visible()); break;
        case TChange::Font: web::SetFont(id_, WebFont(control_.Font())); break;
        case TChange::TabOrder:
            // A control may be without a form at this point, unlike in the constructor, and then
            // there is no tab order to send. Otherwise the form's whole list is rebuilt, since
            // moving one control shifts the others.
            if (TForm* form = TCoreAccess::Form(control_)) ApplyTabOrder(*form);
            break;
        case TChange::Accessibility:
            // Unlike in the constructor, both texts are sent even when empty, so that a name or
            // description that was taken away also goes from the page.
            web::SetAccessibleName(id_, Utf16FromCp932(control_.AccessibleName()));
            web::SetAccessibleDescription(id_, Utf16FromCp932(control_.AccessibleDescription()));
            break;
        default: break;
        }
    }

protected:
    TControl& control_;
};

// A label's size follows from its text, so changes of caption, alignment and font all end in Fit,
// which measures in the browser and places the element again. Its accessible name is worked out by
// AccessibleNameOf instead of being copied from the property as for other controls.
class LabelPeer : public ControlPeer {
public:
    explicit LabelPeer(TLabel& label) : ControlPeer(label, web::Kind::Label), label_(label)
    {
        web::SetText(id_, Utf16FromCp932(label.Caption()));
        web::SetAlignment(id_, AlignOf(label));
        Fit();
        web::Attach(id_);
    }

    void Changed(TChange what) override
    {
        switch (what) {
        case TChange::Caption:
            web::SetText(id_, Utf16FromCp932(label_.Caption()));
            Fit();
            break;
        case TChange::Alignment:
            web::SetAlignment(id_, AlignOf(label_));
            Fit();
            break;
        case TChange::Font:
            ControlPeer::Changed(what);
            Fit();
            break;
        // Handled here and not passed on, because the base class would put the raw AccessibleName
        // in place of the one worked out for labels.
        case TChange::Accessibility: UpdateReading(); break;
        default: ControlPeer::Changed(what);
        }
    }

    // Once a face has loaded that the text needed, it measures again.
    void Refit() { Fit(); }

private:
    void UpdateReading()
    {
        web::SetAccessibleName(id_, AccessibleNameOf(label_));
        web::SetHeardOnItsOwn(id_, HeardOnItsOwn(label_));
    }

    // The browser measures the caption in the label's font, FitLabel turns that size into bounds,
    // and those bounds go to the page. The reading is updated as well, so a new caption cannot
    // leave the old accessible name behind.
    void Fit()
    {
        UpdateReading();
        int width = 0, height = 0;
        web::MeasureText(WebFont(label_.Font()), Utf16FromCp932(label_.Caption()), width, height);
        const TBounds fitted = FitLabel(label_, width, height);
        web::SetBounds(id_, fitted.left, fitted.top, fitted.width, fitted.height);
    }

    TLabel& label_;
};

class ButtonPeer : public ControlPeer {
public:
    explicit ButtonPeer(TButton& button) : ControlPeer(button, web::Kind::Button), button_(button)
    {
        web::SetText(id_, PlainCaption(button.Caption()));
        web::Attach(id_);
    }

    void Changed(TChange what) override
    {
        if (what == TChange::Caption) return web::SetText(id_, PlainCaption(button_.Caption()));
        ControlPeer::Changed(what);
    }

private:
    TButton& button_;
};

class RadioGroupPeer : public ControlPeer {
public:
    explicit RadioGroupPeer(TRadioGroup& group) : ControlPeer(group, web::Kind::RadioGroup), group_(group)
    {
        web::SetText(id_, PlainCaption(group.Caption()));
        for (int i = 0; i < group.Items->Count(); ++i) web::AddItem(id_, PlainCaption(group.Items->Strings(i)));
        // Items are placed and checked by index, so both steps have to come after all of them have
        // been added.
        Arrange();
        web::CheckItem(id_, group.ItemIndex());
        web::Attach(id_);
    }

    void Changed(TChange what) override
    {
        switch (what) {
        case TChange::Caption: web::SetText(id_, PlainCaption(group_.Caption())); break;
        case TChange::Appended:
            // The core has already added the item when this arrives, so the new one is the last:
            // with three items, index 2 is sent. The others are placed again too, as the layout
            // depends on the count, and the choice is sent once more.
            web::AddItem(id_, PlainCaption(group_.Items->Strings(group_.Items->Count() - 1)));
            Arrange();
            web::CheckItem(id_, group_.ItemIndex());
            break;
        case TChange::Cleared: web::ClearItems(id_); break;
        case TChange::ItemIndex: web::CheckItem(id_, group_.ItemIndex()); break;
        case TChange::Bounds:
        case TChange::Font:
            ControlPeer::Changed(what);
            Arrange();
            break;
        default: ControlPeer::Changed(what);
        }
    }

private:
    // Works out the place of each item from the group's size, its font's line height and the
    // number of items. It therefore has to run again whenever one of these changes, as the Bounds,
    // Font and Appended cases do.
    void Arrange()
    {
        const std::vector<TBounds> items = RadioItemBounds(
            group_.Width(), group_.Height(), web::LineHeight(WebFont(group_.Font())), group_.Items->Count());
        for (std::size_t i = 0; i < items.size(); ++i)
            web::PlaceItem(id_, static_cast<int>(i), items[i].left, items[i].top, items[i].width, items[i].height);
    }

    TRadioGroup& group_;
};

class MemoPeer : public ControlPeer {
public:
    explicit MemoPeer(TMemo& memo) : ControlPeer(memo, web::Kind::Memo), memo_(memo)
    {
        web::SetMemoText(id_, MemoText(memo));
        web::Attach(id_);
    }

    void Changed(TChange what) override
    {
        if (what == TChange::Appended) {
            // The page is asked whether its memo is empty, and AfterLineAdded decides from that
            // what to send: either the whole text, which replaces what is there, or only an
            // addition to put at the end, which spares resending a long memo.
            const TMemoAddition added = AfterLineAdded(memo_, web::MemoIsEmpty(id_));
            if (added.whole) web::SetMemoText(id_, added.text);
            else web::AppendMemoLine(id_, added.text);
            return;
        }
        if (what == TChange::Cleared) return web::SetMemoText(id_, u"");
        ControlPeer::Changed(what);
    }

private:
    TMemo& memo_;
};

class ImagePeer : public ControlPeer {
public:
    explicit ImagePeer(TImage& image) : ControlPeer(image, web::Kind::Picture), image_(image)
    {
        ShowPicture();
        web::Attach(id_);
    }

    void Changed(TChange what) override
    {
        if (what == TChange::Picture) return ShowPicture();
        ControlPeer::Changed(what);
    }

private:
    void ShowPicture()
    {
        const TBitmap* bitmap = image_.Picture();
        // Borrowed from the bitmap and used only within this call; the page keeps a copy of its
        // own.
        const TPixelImage* pixels = bitmap ? &TCoreAccess::Pixels(*bitmap).image : nullptr;
        // With no bitmap, or an empty one, a null picture of 0 by 0 is sent instead of nothing, so
        // that the page hears that an earlier picture is gone.
        if (pixels && !pixels->IsEmpty()) web::SetPicture(id_, pixels->pixels.data(), pixels->width, pixels->height);
        else web::SetPicture(id_, nullptr, 0, 0);
    }

    TImage& image_;
};

}  // namespace

int IdOf(const TForm& form)
{
    // The cast is unchecked and relies on this backend's peers all deriving from WebPeer. A form
    // without a peer gives 0, a number that NewId never starts from.
    auto* peer = static_cast<WebPeer*>(TCoreAccess::Peer(form));
    return peer ? peer->Id() : 0;
}

int IdOf(const TControl& control)
{
    auto* peer = static_cast<WebPeer*>(TCoreAccess::Peer(control));
    return peer ? peer->Id() : 0;
}

// Gives null for a number that is unknown or whose control has gone, so callers must check before
// using the result.
TControl* ControlWithId(int id)
{
    auto found = Controls().find(id);
    return found == Controls().end() ? nullptr : found->second;
}

TForm* FormWithId(int id)
{
    auto found = Forms().find(id);
    return found == Forms().end() ? nullptr : found->second;
}

// Run when fonts have loaded, as earlier measurements may have used a fallback face. The
// dynamic_cast picks the labels out of all controls; the static_cast to LabelPeer then holds
// because MakeWebPeer makes no other peer for a TLabel.
void RefitLabels()
{
    for (auto& [id, control] : Controls())
        if (auto* label = dynamic_cast<TLabel*>(control)) static_cast<LabelPeer*>(TCoreAccess::Peer(*label))->Refit();
}

// The overload is chosen by the widget's declared type, and the caller owns the peer: destroying
// it also removes the element from the page. A window's peer has to be made before those of its
// controls.
std::unique_ptr<TPeer> MakeWebPeer(TForm& form) { return std::make_unique<FormPeer>(form); }
std::unique_ptr<TPeer> MakeWebPeer(TLabel& label) { return std::make_unique<LabelPeer>(label); }
std::unique_ptr<TPeer> MakeWebPeer(TButton& button) { return std::make_unique<ButtonPeer>(button); }
std::unique_ptr<TPeer> MakeWebPeer(TRadioGroup& group) { return std::make_unique<RadioGroupPeer>(group); }
std::unique_ptr<TPeer> MakeWebPeer(TMemo& memo) { return std::make_unique<MemoPeer>(memo); }
std::unique_ptr<TPeer> MakeWebPeer(TImage& image) { return std::make_unique<ImagePeer>(image); }
