/*
 * Holds the state of labels, buttons, radio groups, memos and images, and passes changes on to the
 * peer that shows a control. Assigning a property runs its setter lambda, which stores the value
 * and calls Changed; without a peer that does nothing, so a control can be set up before its
 * window is shown. Owners delete the components they own, and controls also register with the
 * nearest form up the owner chain. Image lists have no peer: they draw masked pictures into a
 * canvas's pixels and then notify.
 */
#include <algorithm>

#include "platform/core/Access.h"
#include "platform/core/Blit.h"
#include "platform/core/Peers.h"
#include "platform/core/Platform.h"
#include "platform/core/Player.h"

TComponent::TComponent(TComponent* owner) : Owner(owner)
{
    if (Owner) Owner->components_.push_back(this);
}

// Children are deleted first; then the component leaves its owner's list, so that the owner cannot
// delete it a second time.
TComponent::~TComponent()
{
    DestroyComponents();
    if (Owner) std::erase(Owner->components_, this);
}

// The loop ends because a deleted child erases itself from components_ in its own destructor. That
// erase would invalidate an iterator, so the list's end is read afresh each time; the newest child
// goes first.
void TComponent::DestroyComponents()
{
    while (!components_.empty()) delete components_.back();
}

namespace {

// Starts at the owner itself and climbs, so a control owned by a component inside a form still
// belongs to that form. With no form on the way the result is null, and AttachPeer then makes no
// peer.
TForm* OwnerForm(TComponent* owner)
{
    for (; owner; owner = owner->Owner)
        if (auto* form = dynamic_cast<TForm*>(owner)) return form;
    return nullptr;
}

}  // namespace

// ---- TControl

TControl::TControl(TComponent* owner)
    : TComponent(owner),
      Left([this] { return left_; }, [this](const int& v) { SetBounds(v, top_, width_, height_); }),
      Top([this] { return top_; }, [this](const int& v) { SetBounds(left_, v, width_, height_); }),
      Width([this] { return width_; }, [this](const int& v) { SetBounds(left_, top_, v, height_); }),
      Height([this] { return height_; }, [this](const int& v) { SetBounds(left_, top_, width_, v); }),
      Enabled([this] { return enabled_; },
              [this](const bool& v) {
                  // Assigning the value already held sends no notice, whereas Font and TabOrder
                  // notify on every assignment.
                  if (v == enabled_) return;
                  enabled_ = v;
                  Changed(TChange::Enabled);
              }),
      Visible([this] { return visible_; },
              [this](const bool& v) {
                  if (v == visible_) return;
                  visible_ = v;
                  Changed(TChange::Visible);
              }),
      Font([this] { return font_; },
           [this](const TFont& f) {
               font_ = f;
               Changed(TChange::Font);
           }),
      TabOrder([this] { return tabOrder_; },
               [this](const int& v) {
                   tabOrder_ = v;
                   Changed(TChange::TabOrder);
               }),
      AccessibleName([this] { return accessibleName_; },
                     [this](const AnsiString& v) {
                         if (v == accessibleName_) return;
                         accessibleName_ = v;
                         Changed(TChange::Accessibility);
                     }),
      // Set at every composition of the picture: the screen reader hears
      // of it only when the text changes.
      AccessibleDescription([this] { return accessibleDescription_; },
                            [this](const AnsiString& v) {
                                if (v == accessibleDescription_) return;
                                accessibleDescription_ = v;
                                Changed(TChange::Accessibility);
                            }),
      form_(OwnerForm(owner))
{
    // A control starts with its window's font.
    if (form_) {
        form_->controls_.push_back(this);
        font_ = form_->font_;
    }
}

TControl::~TControl()
{
    // The derived part (caption, items, picture) is already destroyed here, so a peer must not
    // read it while it is going.
    peer_.reset();
    // This writes to the form, so a control must be deleted while its form's list still exists.
    if (form_) std::erase(form_->controls_, this);
}

// The four bounds properties all end here, each passing the other three as they stand: Left = 10
// becomes SetBounds(10, top_, width_, height_). Moving and resizing in one call gives the peer one
// notice instead of up to four.
void TControl::SetBounds(int left, int top, int width, int height)
{
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Changed(TChange::Bounds);
}

void TControl::Changed(TChange what) const
{
    if (peer_) peer_->Changed(what);
}

// Called at the end of the derived constructors, not from TControl's, where the object is not yet
// a label or a button and its own properties do not exist.
void TControl::AttachPeer()
{
    // On a window already shown the control appears at once; otherwise
    // with the rest of its window, when that is shown.
    if (form_ && form_->controlsMade_) TCoreAccess::MakeControl(*this);
}

void TCoreAccess::MakeControl(TControl& control)
{
    // A control that has its peer keeps it, so calling this again is harmless; without a backend
    // controls stay peerless.
    if (!CurrentBackend() || control.peer_) return;
    control.peer_ = MakePeer(control);
}

// Stores the bounds without calling Changed, so unlike SetBounds it sends the peer no notice.
void TCoreAccess::SetFittedBounds(TControl& control, int left, int top, int width, int height)
{
    control.left_ = left;
    control.top_ = top;
    control.width_ = width;
    control.height_ = height;
}

// ---- TLabel

TLabel::TLabel(TComponent* owner)
    : TControl(owner),
      Caption([this] { return caption_; },
              [this](const AnsiString& text) {
                  caption_ = text;
                  Changed(TChange::Caption);
                  // The label that reads this one with its own caption now says another text.
                  if (readBy_) readBy_->Changed(TChange::Accessibility);
              }),
      Alignment([this] { return alignment_; },
                [this](const TAlignment& a) {
                    alignment_ = a;
                    Changed(TChange::Alignment);
                }),
      AutoSize([this] { return autoSize_; },
               [this](const bool& v) {
                   autoSize_ = v;
                   Changed(TChange::Alignment);
               }),
      ReadWith([this] { return readWith_; },
               [this](TLabel* const& other) {
                   TLabel* before = readWith_;
                   // The old link is cut before the new one is made. In the other order, assigning
                   // the same label again would set its readBy_ and then clear it.
                   if (before) before->readBy_ = nullptr;
                   readWith_ = other;
                   if (other) other->readBy_ = this;
                   // Notices wait until the pointers are final, since a peer may read them as soon
                   // as it is told.
                   if (before) before->Changed(TChange::Accessibility);
                   if (other) other->Changed(TChange::Accessibility);
                   Changed(TChange::Accessibility);
               })
{
    AttachPeer();
}

TLabel::~TLabel()
{
    // The partner's pointer to this label is cleared before the partner is told, so its peer
    // cannot follow it into a label being destroyed.
    if (readWith_) {
        readWith_->readBy_ = nullptr;
        readWith_->Changed(TChange::Accessibility);
    }
    if (readBy_) {
        readBy_->readWith_ = nullptr;
        readBy_->Changed(TChange::Accessibility);
    }
}

// ---- TButton

TButton::TButton(TComponent* owner)
    : TControl(owner),
      Caption([this] { return caption_; },
              [this](const AnsiString& text) {
                  caption_ = text;
                  Changed(TChange::Caption);
              })
{
    AttachPeer();
}

void TButton::Click()
{
    if (OnClick) OnClick(this);
}

// ---- The items of a radio group and the lines of a memo

namespace {

class TStringList : public TStrings {
public:
    explicit TStringList(std::function<void(TChange)> changed) : changed_(std::move(changed)) {}
    void Add(const AnsiString& text) override
    {
        // The list changes before the callback runs, so whoever is told already finds the new
        // line.
        strings_.push_back(text);
        changed_(TChange::Appended);
    }
    void Clear() override
    {
        strings_.clear();
        changed_(TChange::Cleared);
    }
    int Count() const override { return static_cast<int>(strings_.size()); }
    // An index out of range throws std::out_of_range; a negative one does too, as the cast turns
    // it into a huge value.
    AnsiString Strings(int index) const override { return strings_.at(static_cast<std::size_t>(index)); }

    // Replaced whole by the player's edit, which the peer shows already.
    void ReplaceQuietly(std::vector<AnsiString> strings) { strings_ = std::move(strings); }

private:
    std::vector<AnsiString> strings_;
    std::function<void(TChange)> changed_;
};

}  // namespace

// ---- TRadioGroup

TRadioGroup::TRadioGroup(TComponent* owner)
    : TControl(owner),
      Caption([this] { return caption_; },
              [this](const AnsiString& text) {
                  caption_ = text;
                  Changed(TChange::Caption);
              }),
      Items(new TStringList([this](TChange what) {
          // Clearing the items leaves nothing selected.
          if (what == TChange::Cleared) itemIndex_ = -1;
          Changed(what);
      })),
      ItemIndex([this] { return itemIndex_; },
                [this](const int& index) {
                    // Any index outside the items means no selection: with three items 0 to 2 are
                    // kept, while 3 or -5 becomes -1. Items must therefore be added before one is
                    // selected.
                    itemIndex_ = index >= 0 && index < Items->Count() ? index : -1;
                    Changed(TChange::ItemIndex);
                })
{
    AttachPeer();
}

TRadioGroup::~TRadioGroup() { delete Items; }

// ---- TMemo

TMemo::TMemo(TComponent* owner) : TControl(owner), Lines(new TStringList([this](TChange what) { Changed(what); }))
{
    AttachPeer();
}

TMemo::~TMemo() { delete Lines; }

void PlayerEdit(TMemo& memo, std::vector<AnsiString> lines)
{
    if (!TakesInput(memo)) return;
    // The cast holds because the constructor makes Lines a TStringList. No notice is sent, so the
    // edit is not echoed to the peer it came from.
    static_cast<TStringList&>(*memo.Lines).ReplaceQuietly(std::move(lines));
}

// ---- TImage

TImage::TImage(TComponent* owner)
    : TControl(owner),
      Canvas([this] {
          // The first use of Canvas creates a bitmap of the control's size at that moment;
          // resizing the control later does not resize it. Reading Picture creates nothing and
          // gives null until then.
          if (!picture_) {
              TBitmap bitmap;
              bitmap.Width = Width();
              bitmap.Height = Height();
              AssignPicture(bitmap);
          }
          return picture_->Canvas;
      }),
      Picture([this] { return picture_.get(); })
{
    AttachPeer();
}

TImage::~TImage() = default;

void TImage::AssignPicture(const TBitmap& bitmap)
{
    // A new bitmap object replaces the old one, so a Picture pointer fetched earlier is no longer
    // valid after this call.
    picture_ = std::make_unique<TBitmap>();
    TBitmapPixels& pixels = TCoreAccess::Pixels(*picture_);
    const TBitmapPixels& from = TCoreAccess::Pixels(bitmap);
    pixels.image = from.image;
    pixels.width = from.width;
    pixels.height = from.height;
    // Ties later drawing on the bitmap to this control, so that its peer learns of new pixels
    // without a fresh AssignPicture.
    pixels.changed = [this] { Changed(TChange::Picture); };
    Changed(TChange::Picture);
}

// ---- TImageList

struct TImageListImages {
    std::vector<TMaskedImage> images;
};

TImageList::TImageList(TComponent* owner, int width, int height)
    : TComponent(owner),
      Width(width),
      Height(height),
      images_(std::make_unique<TImageListImages>())
{
}

// Defined here, where TImageListImages is complete, as unique_ptr needs the full type to delete
// it.
TImageList::~TImageList() = default;

int TImageList::AddMasked(const TBitmap* image, TColor maskColor)
{
    // The image must not be null. The list stores a masked copy made for its own Width and Height,
    // and returns its index, 0 for the first.
    images_->images.push_back(MaskedCopy(TCoreAccess::Pixels(*image).image, Width, Height, ToArgb(maskColor)));
    return static_cast<int>(images_->images.size()) - 1;
}

void TImageList::Draw(TCanvas* canvas, int x, int y, int index) const
{
    // An index outside the list draws nothing and sends no notice.
    if (index < 0 || index >= Count()) return;
    TBitmapPixels& pixels = TCoreAccess::Pixels(*canvas);
    DrawMasked(pixels.image, x, y, images_->images[static_cast<std::size_t>(index)]);
    pixels.NotifyChanged();
}

int TImageList::Count() const { return static_cast<int>(images_->images.size()); }
