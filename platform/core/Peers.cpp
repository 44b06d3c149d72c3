/*
 * Stands between the core's forms and controls and the backend's widgets. MakePeer gives an object
 * its peer, which takes a new widget number, has the backend make the widget from the object's
 * present state and enters it in a map. Later reports reach the peer through Changed, which reads
 * the new values back from the object and passes them to the backend. In the other direction the
 * backend names a widget by its number, and the Player functions find the object in the maps.
 * Measured text sizes are shared by the peers and kept until the scale or the fonts change.
 */
#include "platform/core/Peers.h"

#include <map>
#include <optional>
#include <tuple>
#include <utility>

#include "platform/core/Access.h"
#include "platform/core/Cp932.h"
#include "platform/core/Platform.h"
#include "platform/core/Player.h"
#include "platform/core/PlayerInput.h"
#include "platform/core/Presentation.h"

namespace {

// Needs a backend, as nothing is checked here. StopCore deletes the application and its forms
// before it clears the backend, so their peers can still call this while they go.
TBackend& Shown() { return *CurrentBackend(); }

std::map<TWidget, TForm*>& FormWidgets()
{
    static std::map<TWidget, TForm*> forms;
    return forms;
}

std::map<TWidget, TControl*>& ControlWidgets()
{
    static std::map<TWidget, TControl*> controls;
    return controls;
}

// Numbers count up from 1. That leaves 0 to mean no widget, and a late event for a widget that has
// gone does not reach one made after it.
TWidget NewWidget()
{
    static TWidget last = 0;
    return ++last;
}

std::u16string Text(const AnsiString& text) { return Utf16FromCp932(text); }

TShownFont ShownFont(const TFont& font)
{
    TShownFont shown;
    shown.face = Text(font.Name);
    shown.standIns = StandInFamilies(font.Name);
    shown.height = font.Height;
    shown.bold = font.Style & fsBold;
    shown.italic = font.Style & fsItalic;
    shown.underline = font.Style & fsUnderline;
    // For the default text colour the field stays as TShownFont sets it. Other colours are packed
    // as red, green, blue: 0x12, 0x34 and 0x56 give 0x123456.
    if (font.Color != clWindowText)
        shown.colour = static_cast<std::uint32_t>(GetRValue(font.Color)) << 16 |
                       static_cast<std::uint32_t>(GetGValue(font.Color)) << 8 |
                       static_cast<std::uint32_t>(GetBValue(font.Color));
    return shown;
}

TFrame FrameOf(const TForm& form)
{
    return form.BorderStyle() == bsDialog   ? TFrame::Dialog
           : form.BorderStyle() == bsSingle ? TFrame::Single
                                            : TFrame::Sizeable;
}

TBounds ClientOf(const TForm& form) { return {form.Left(), form.Top(), form.ClientWidth(), form.ClientHeight()}; }
TBounds BoundsOf(const TControl& control) { return {control.Left(), control.Top(), control.Width(), control.Height()}; }

TWidget FormWidget(const TControl& control)
{
    TForm* form = TCoreAccess::Form(control);
    return form ? TCoreAccess::Widget(*form) : 0;
}

// Measuring asks the window system, which for a day's click would lay out
// each label it changes: each text is measured once, until the screen's
// scale or the fonts change.
struct MeasureKey {
    TShownFont font;
    std::u16string text;
    bool operator<(const MeasureKey& other) const
    {
        const TShownFont& a = font;
        const TShownFont& b = other.font;
        return std::tie(a.face, a.height, a.bold, a.italic, a.underline, text) <
               std::tie(b.face, b.height, b.bold, b.italic, b.underline, other.text);
    }
};

std::map<MeasureKey, TTextSize>& Measures()
{
    static std::map<MeasureKey, TTextSize> measures;
    return measures;
}

TTextSize Measured(TWidget form, const TShownFont& font, const std::u16string& text)
{
    MeasureKey key{font, text};
    auto found = Measures().find(key);
    if (found != Measures().end()) return found->second;
    // The right side is evaluated first, so a measurement that throws leaves no empty entry behind
    // to be found next time.
    return Measures()[std::move(key)] = Shown().MeasureText(form, font, text);
}

// The window's tab stops, in the order the player moves through them.
void ApplyTabOrder(const TForm& form)
{
    const TWidget widget = TCoreAccess::Widget(form);
    // A form whose window is not made yet has nothing to order; Show applies the order later.
    if (!widget) return;
    std::vector<TWidget> stops;
    for (TControl* control : TabOrdered(form))
        if (TWidget stop = TCoreAccess::Widget(*control)) stops.push_back(stop);
    Shown().SetTabOrder(widget, stops);
}

// The window of one form. It keeps a reference to the form and reads the state from there at each
// change, so the form must outlive it, as TForm's destructor sees to.
class FormPeer : public TPeer {
public:
    explicit FormPeer(TForm& form) : form_(form)
    {
        widget_ = NewWidget();
        Shown().MakeForm(widget_, {Text(form.Caption()), FrameOf(form), form.FormStyle() == fsStayOnTop, ClientOf(form),
                                   form.Enabled()});
        FormWidgets()[widget_] = &form;
    }

    ~FormPeer() override
    {
        // Out of the map first, so that an event raised while the backend destroys the window
        // finds no form.
        FormWidgets().erase(widget_);
        Shown().DestroyForm(widget_);
    }

    void Changed(TChange what) override
    {
        switch (what) {
        case TChange::Caption: Shown().SetFormCaption(widget_, Text(form_.Caption())); break;
        case TChange::Bounds: Shown().SetFormBounds(widget_, ClientOf(form_)); break;
        case TChange::FrameStyle:
            Shown().SetFormFrame(widget_, FrameOf(form_), form_.FormStyle() == fsStayOnTop);
            break;
        case TChange::Enabled: Shown().SetFormEnabled(widget_, form_.Enabled()); break;
        case TChange::Visible: Shown().SetFormVisible(widget_, form_.Visible()); break;
        case TChange::Shown: Show(); break;
        // Nothing is destroyed yet. The mark is read through FormGoing by the control peers, which
        // go before this one.
        case TChange::Destroying: going_ = true; break;
        default: break;  // the window's font: each control has its own
        }
    }

    // The controls go with the window, not one by one.
    bool Going() const { return going_; }

private:
    void Show()
    {
        // TForm::Show has made the controls before it reports Shown, so their widgets can be put
        // in order before the window appears.
        ApplyTabOrder(form_);
        // Any other window belongs to the main one: the desktop keeps it
        // above the main window.
        TForm* main = Application ? Application->MainForm() : nullptr;
        // An owner of 0 is passed for the main window itself and for a form shown while there is
        // no main window.
        Shown().ShowForm(widget_, main && main != &form_ ? TCoreAccess::Widget(*main) : 0);
    }

    TForm& form_;
    bool going_ = false;
};

// Also true for a control without a form, or on a form without a peer, as there is no window then
// to take a widget from. The cast holds because MakePeer gives a form no other kind of peer.
bool FormGoing(const TControl& control)
{
    TForm* form = TCoreAccess::Form(control);
    auto* peer = form ? static_cast<FormPeer*>(TCoreAccess::Peer(*form)) : nullptr;
    return !peer || peer->Going();
}

// What every control shows of its own state. Each kind adds its own to the
// view it is made from (View), and handles its own changes first.
class ControlPeer : public TPeer {
public:
    // Makes no widget yet. Make calls the virtual View and Numbered, which reach a derived peer's
    // versions only after this constructor is done, so each kind calls Make from its own
    // constructor.
    explicit ControlPeer(TControl& control) : control_(control) {}

    ~ControlPeer() override
    {
        // Erased in either case, since the number must stop leading to the control even when the
        // window takes the widget with it.
        ControlWidgets().erase(widget_);
        if (!FormGoing(control_)) Shown().DestroyControl(widget_);
    }

    void Changed(TChange what) override
    {
        switch (what) {
        case TChange::Bounds: Shown().SetBounds(widget_, BoundsOf(control_)); break;
        case TChange::Enabled: Shown().SetEnabled(widget_, control_.Enabled()); break;
        case TChange::Visible: Shown().SetVisible(widget_, control_.Visible()); break;
        case TChange::Font: Shown().SetFont(widget_, ShownFont(control_.Font())); break;
        case TChange::TabOrder:
            if (TForm* form = TCoreAccess::Form(control_)) ApplyTabOrder(*form);
            break;
        case TChange::Accessibility:
            Shown().SetAccessibleName(widget_, Text(control_.AccessibleName()));
            Shown().SetAccessibleDescription(widget_, Text(control_.AccessibleDescription()));
            break;
        default: break;
        }
    }

    // Made whole, on its window.
    void Make(TWidgetKind kind)
    {
        TControlView view;
        view.kind = kind;
        view.bounds = BoundsOf(control_);
        view.font = ShownFont(control_.Font());
        view.enabled = control_.Enabled();
        view.visible = control_.Visible();
        view.accessibleName = Text(control_.AccessibleName());
        view.accessibleDescription = Text(control_.AccessibleDescription());
        // Comes after the common fields so that a kind can replace them: a label puts in its
        // fitted bounds and its own accessible name.
        View(view);
        widget_ = NewWidget();
        Numbered();
        Shown().MakeControl(FormWidget(control_), widget_, view);
        // Entered once the widget is made. An event the backend raises during the making finds no
        // control and is ignored.
        ControlWidgets()[widget_] = &control_;
        // Made on a window already shown: it takes its place in the tab order.
        TForm* form = TCoreAccess::Form(control_);
        if (form && form->Visible() && control_.TabOrder() >= 0) ApplyTabOrder(*form);
    }

protected:
    virtual void View(TControlView&) {}
    // Its widget's number is known, before the backend makes it.
    virtual void Numbered() {}

    TControl& control_;
};

// Fits the label's bounds to its text again after a change of caption, alignment or font. What a
// screen reader gets is worked out from the label as a whole, so a new caption updates that too,
// and Accessibility is handled here instead of in the base class.
class LabelPeer : public ControlPeer {
public:
    explicit LabelPeer(TLabel& label) : ControlPeer(label), label_(label) { Make(TWidgetKind::Label); }

    void Changed(TChange what) override
    {
        switch (what) {
        case TChange::Caption:
            Shown().SetText(widget_, Text(label_.Caption()));
            UpdateReading();
            Fit();
            break;
        case TChange::Alignment:
            Shown().SetAlignment(widget_, AlignOf(label_));
            Fit();
            break;
        case TChange::Font:
            ControlPeer::Changed(what);
            Fit();
            break;
        case TChange::Accessibility: UpdateReading(); break;
        default: ControlPeer::Changed(what);
        }
    }

    // The same text measures anew on another screen, or in a face that
    // has come since.
    void Rescaled() override { Fit(); }

private:
    static TTextAlign AlignOf(const TLabel& label)
    {
        return label.Alignment() == taRightJustify ? TTextAlign::Right
               : label.Alignment() == taCenter     ? TTextAlign::Center
                                                   : TTextAlign::Left;
    }

    // An auto-sized label is made at the bounds that fit its text.
    void View(TControlView& view) override
    {
        view.text = Text(label_.Caption());
        view.align = AlignOf(label_);
        view.accessibleName = AccessibleNameOf(label_);
        view.heard = HeardOnItsOwn(label_);
        // Uses the font that Make has already put in the view. Fit would not do here: it calls
        // SetBounds for a widget that has no number yet.
        view.bounds = Fitted(view.font, view.text);
    }

    TBounds Fitted(const TShownFont& font, const std::u16string& text)
    {
        // Measured against the form's widget, which exists before the label's own.
        const TTextSize size = Measured(FormWidget(label_), font, text);
        return FitLabel(label_, size.width, size.height);
    }

    void Fit()
    {
        const TBounds before = BoundsOf(label_);
        const TBounds fitted = Fitted(ShownFont(label_.Font()), Text(label_.Caption()));
        // Compared with the bounds from before the fit, so that a fit that changes nothing costs
        // no call to the backend.
        if (fitted != before) Shown().SetBounds(widget_, fitted);
    }

    void UpdateReading()
    {
        Shown().SetAccessibleName(widget_, AccessibleNameOf(label_));
        Shown().SetHeard(widget_, HeardOnItsOwn(label_));
    }

    TLabel& label_;
};

class ButtonPeer : public ControlPeer {
public:
    explicit ButtonPeer(TButton& button) : ControlPeer(button), button_(button) { Make(TWidgetKind::Button); }

    void Changed(TChange what) override
    {
        if (what == TChange::Caption) return Shown().SetText(widget_, Text(button_.Caption()));
        ControlPeer::Changed(what);
    }

private:
    void View(TControlView& view) override { view.text = Text(button_.Caption()); }

    TButton& button_;
};

// Shows the group's caption, its items and the checked one. The places of the items depend on the
// group's size, its font and the number of items, so a change to one of these places all of them
// again.
class RadioGroupPeer : public ControlPeer {
public:
    explicit RadioGroupPeer(TRadioGroup& group) : ControlPeer(group), group_(group) { Make(TWidgetKind::RadioGroup); }

    void Changed(TChange what) override
    {
        switch (what) {
        case TChange::Caption: Shown().SetText(widget_, Text(group_.Caption())); break;
        case TChange::Appended:
            // The report does not say which item is new; it is taken to be the last. The item must
            // exist in the backend before it can be placed or checked, which fixes the order of
            // these three calls.
            Shown().AddItem(widget_, Text(group_.Items->Strings(group_.Items->Count() - 1)));
            Shown().PlaceItems(widget_, ItemBounds(ShownFont(group_.Font())));
            Shown().CheckItem(widget_, group_.ItemIndex());
            break;
        case TChange::Cleared: Shown().ClearItems(widget_); break;
        case TChange::ItemIndex: Shown().CheckItem(widget_, group_.ItemIndex()); break;
        case TChange::Bounds:
        case TChange::Font:
            ControlPeer::Changed(what);
            Shown().PlaceItems(widget_, ItemBounds(ShownFont(group_.Font())));
            break;
        default: ControlPeer::Changed(what);
        }
    }

    // ScaleChanged empties the kept sizes before it calls this, so the caption's height is
    // measured anew.
    void Rescaled() override { Shown().PlaceItems(widget_, ItemBounds(ShownFont(group_.Font()))); }

private:
    void View(TControlView& view) override
    {
        view.text = Text(group_.Caption());
        for (int i = 0; i < group_.Items->Count(); ++i) view.items.push_back(Text(group_.Items->Strings(i)));
        view.itemBounds = ItemBounds(view.font);
        view.checked = group_.ItemIndex();
    }

    // One column below the caption, which is a line of the group's font high.
    std::vector<TBounds> ItemBounds(const TShownFont& font)
    {
        // Measuring an empty text instead of the caption gives the same height whatever the
        // caption says.
        const int captionHeight = Measured(FormWidget(group_), font, u"").height;
        return RadioItemBounds(group_.Width(), group_.Height(), captionHeight, group_.Items->Count());
    }

    TRadioGroup& group_;
};

// Shows a memo's lines and keeps track of whether the widget shows any text at all, which decides
// how the next line can be added. Each path that sets the whole text, the player's typing
// included, must keep showsNothing_ up to date.
class MemoPeer : public ControlPeer {
public:
    explicit MemoPeer(TMemo& memo) : ControlPeer(memo), memo_(memo) { Make(TWidgetKind::Memo); }

    void Changed(TChange what) override
    {
        if (what == TChange::Appended) return AppendLastLine();
        // Goes through Show so that showsNothing_ is true again when the next line comes.
        if (what == TChange::Cleared) return Show(u"");
        ControlPeer::Changed(what);
    }

    // What the player typed shows already, as typed.
    void Edited(const std::u16string& text) { showsNothing_ = text.empty(); }

private:
    void View(TControlView& view) override
    {
        view.text = MemoText(memo_);
        showsNothing_ = view.text.empty();
    }

    void Show(const std::u16string& text)
    {
        Shown().SetMemoText(widget_, text);
        showsNothing_ = text.empty();
    }

    // One more line is much cheaper to show than the whole text again.
    void AppendLastLine()
    {
        // AfterLineAdded tells whether the text it returns replaces everything or goes below what
        // is shown. Show renews showsNothing_; a plain append leaves it as it is.
        const TMemoAddition added = AfterLineAdded(memo_, showsNothing_);
        if (added.whole) return Show(added.text);
        Shown().AppendMemoLine(widget_, added.text);
    }

    TMemo& memo_;
    bool showsNothing_ = true;  // an empty edit cannot tell "no line" from "one empty line"
};

class ImagePeer;

// Leads to the peer, not the control, because the peer holds the device pixels. An entry is made
// in Numbered, earlier than the one in ControlWidgets.
std::map<TWidget, ImagePeer*>& PictureWidgets()
{
    static std::map<TWidget, ImagePeer*> pictures;
    return pictures;
}

// The device pixels are made when the backend first asks for them after a
// change (ShownPicture), once: a day composes the picture more than once,
// and a backend that paints later asks only for the last.
class ImagePeer : public ControlPeer {
public:
    explicit ImagePeer(TImage& image) : ControlPeer(image), image_(image) { Make(TWidgetKind::Picture); }
    // Runs before the base destructor, so if the backend asks for the picture while it destroys
    // the widget, it gets the empty one.
    ~ImagePeer() override { PictureWidgets().erase(widget_); }

    void Changed(TChange what) override
    {
        if (what == TChange::Picture) return PictureChanged();
        ControlPeer::Changed(what);
    }

    void Rescaled() override { PictureChanged(); }

    const TDevicePicture& Picture()
    {
        // Made at the scale of the window that holds the image. An image without a bitmap gives an
        // empty picture, which is kept in the same way.
        if (!made_) {
            const TBitmap* bitmap = image_.Picture();
            made_ = bitmap ? DevicePicture(TCoreAccess::Pixels(*bitmap).image, Shown().ScaleOf(FormWidget(image_)))
                           : TDevicePicture{};
        }
        // The reference holds until the next PictureChanged or the end of this peer, so a backend
        // must not keep it beyond that.
        return *made_;
    }

private:
    // Readable (ShownPicture) while the backend makes the widget.
    void Numbered() override { PictureWidgets()[widget_] = this; }

    void PictureChanged()
    {
        // Dropped before the backend is told, since it may ask for the picture from within the
        // call and must not get the old one.
        made_.reset();
        Shown().PictureChanged(widget_);
    }

    TImage& image_;
    std::optional<TDevicePicture> made_;
};

}  // namespace

std::unique_ptr<TPeer> MakePeer(TForm& form) { return std::make_unique<FormPeer>(form); }

const TDevicePicture& ShownPicture(TWidget image)
{
    static const TDevicePicture none;
    auto found = PictureWidgets().find(image);
    // A number that belongs to no image, or to one that has gone, gives the empty picture.
    return found == PictureWidgets().end() ? none : found->second->Picture();
}

std::unique_ptr<TPeer> MakePeer(TControl& control)
{
    // Stays null for a control of a kind not listed here, so callers must be ready for a control
    // without a peer.
    std::unique_ptr<TPeer> peer;
    if (auto* label = dynamic_cast<TLabel*>(&control)) peer = std::make_unique<LabelPeer>(*label);
    else if (auto* button = dynamic_cast<TButton*>(&control)) peer = std::make_unique<ButtonPeer>(*button);
    else if (auto* group = dynamic_cast<TRadioGroup*>(&control)) peer = std::make_unique<RadioGroupPeer>(*group);
    else if (auto* memo = dynamic_cast<TMemo*>(&control)) peer = std::make_unique<MemoPeer>(*memo);
    else if (auto* image = dynamic_cast<TImage*>(&control)) peer = std::make_unique<ImagePeer>(*image);
    return peer;
}

TForm* FormOfWidget(TWidget widget)
{
    auto found = FormWidgets().find(widget);
    return found == FormWidgets().end() ? nullptr : found->second;
}

TControl* ControlOfWidget(TWidget widget)
{
    auto found = ControlWidgets().find(widget);
    return found == ControlWidgets().end() ? nullptr : found->second;
}

// ---- What the player does, by widget (PlayerInput.h)

void PlayerClick(TWidget button)
{
    // The lookup gives null for a number that has gone, and the cast gives null for that and for
    // another kind of control, so both are ignored alike.
    if (auto* control = dynamic_cast<TButton*>(ControlOfWidget(button))) PlayerClick(*control);
}

void PlayerChoose(TWidget group, int index)
{
    auto* control = dynamic_cast<TRadioGroup*>(ControlOfWidget(group));
    if (!control) return;
    // The choice may run the program's own handlers, and these may delete the group. The pointer
    // is not used after this call; the number is looked up again instead.
    PlayerChoose(*control, index);
    // The group shows what the core checked, which may not be the item
    // clicked (a window that takes no input).
    if (auto* still = dynamic_cast<TRadioGroup*>(ControlOfWidget(group))) Shown().CheckItem(group, still->ItemIndex());
}

void PlayerEdit(TWidget memo, const std::u16string& text)
{
    auto* control = dynamic_cast<TMemo*>(ControlOfWidget(memo));
    // A refused edit changes neither the memo's lines nor showsNothing_.
    if (!control || !TakesInput(*control)) return;
    PlayerEdit(*control, MemoLines(text));
    // The cast relies on MakePeer giving a TMemo a MemoPeer. The player's text is on screen
    // already, so the peer is only told whether it is empty.
    static_cast<MemoPeer*>(TCoreAccess::Peer(*control))->Edited(text);
}

void PlayerClose(TWidget form)
{
    if (TForm* window = FormOfWidget(form)) PlayerClose(*window);
}

void ScaleChanged(TWidget form)
{
    // Emptied before the peers are told, because they measure again at once and would find the old
    // sizes. The sizes of all windows go, even if the number leads to no form.
    Measures().clear();
    TForm* window = FormOfWidget(form);
    if (!window) return;
    for (TControl* control : TCoreAccess::Controls(*window))
        if (TPeer* peer = TCoreAccess::Peer(*control)) peer->Rescaled();
}

void FontsChanged()
{
    Measures().clear();
    // Rescaling must not destroy a window, since that would erase the entry on which this loop
    // stands.
    for (auto& [widget, form] : FormWidgets()) ScaleChanged(widget);
}
