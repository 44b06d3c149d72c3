// The controls that the windows are built from. Each control keeps its own
// state here, in plain C++; a backend, where one is running, shows that
// state as a real control and tells the control what the player does.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Graphics.h"
#include "platform/Property.h"
#include "platform/SysUtils.h"

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Owns the components created with it as owner and deletes them with itself.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* const Owner;

protected:
    // Deletes the owned components now, newest first.
    void DestroyComponents();

private:
    std::vector<TComponent*> components_;
};

class TForm;
class TPeer;  // how the core tells a backend of the control
enum class TChange : int;  // which part of a control's state changed
struct TCoreAccess;  // the platform's own way in, for backends and the test seam

// A control placed on its owner form, at design pixels (96 dots per inch).
class TControl : public TComponent {
public:
    ~TControl() override;

    Property<int> Left;
    Property<int> Top;
    Property<int> Width;
    Property<int> Height;
    // The control's own flag: a control on a disabled window keeps it, and
    // still takes no input.
    Property<bool> Enabled;
    Property<bool> Visible;
    Property<TFont> Font;
    Property<int> TabOrder;  // -1: no tab stop
    // What a screen reader says for the control: its name, and a longer
    // description of what it shows.
    Property<AnsiString> AccessibleName;
    Property<AnsiString> AccessibleDescription;

    void SetBounds(int left, int top, int width, int height);

protected:
    explicit TControl(TComponent* owner);
    // Tells the control's peer, if it has one, that part of its state changed.
    void Changed(TChange what) const;
    // Made by the derived class once it is whole.
    void AttachPeer();

private:
    friend struct TCoreAccess;
    TForm* form_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool enabled_ = true, visible_ = true;
    TFont font_;
    int tabOrder_ = -1;
    AnsiString accessibleName_, accessibleDescription_;
    std::unique_ptr<TPeer> peer_;
};

// A list of text lines behind a memo or a radio group.
class TStrings {
public:
    virtual ~TStrings() = default;
    virtual void Add(const AnsiString& text) = 0;  // appends as the last line
    virtual void Clear() = 0;
    virtual int Count() const = 0;
    virtual AnsiString Strings(int index) const = 0;
};

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TLabel : public TControl {
public:
    explicit TLabel(TComponent* owner);
    ~TLabel() override;
    Property<AnsiString> Caption;
    // An auto-sized label fits its text; a right-justified one keeps its
    // right edge as it grows.
    Property<TAlignment> Alignment;
    Property<bool> AutoSize;
    // A label that a screen reader reads together with this one, as one
    // text (this caption, then that one); it is then not read on its own.
    Property<TLabel*> ReadWith;

private:
    friend struct TCoreAccess;
    AnsiString caption_;
    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = true;
    TLabel* readWith_ = nullptr;
    TLabel* readBy_ = nullptr;  // the label that reads this one with its own caption
};

class TButton : public TControl {
public:
    explicit TButton(TComponent* owner);
    Property<AnsiString> Caption;
    TNotifyEvent OnClick;
    // Runs OnClick directly, as a program click does.
    void Click();

private:
    AnsiString caption_;
};

// A framed group of radio buttons in one column, spread over the group.
class TRadioGroup : public TControl {
public:
    explicit TRadioGroup(TComponent* owner);
    ~TRadioGroup() override;
    Property<AnsiString> Caption;
    TStrings* const Items;
    // -1 when nothing is selected; an index outside the items clears the
    // selection, and so does clearing the items.
    Property<int> ItemIndex;

private:
    AnsiString caption_;
    int itemIndex_ = -1;
};

// Multi-line editable text, word-wrapping, without scroll bars.
class TMemo : public TControl {
public:
    explicit TMemo(TComponent* owner);
    ~TMemo() override;
    // What the memo shows: the program's lines, or what the player typed.
    TStrings* const Lines;
};

// A picture control showing its own bitmap at (0, 0), unscaled.
class TImage : public TControl {
public:
    explicit TImage(TComponent* owner);
    ~TImage() override;
    // The canvas of the control's bitmap. A control without a picture first
    // gets a white bitmap of its own size.
    ReadOnlyProperty<TCanvas*> Canvas;
    // The bitmap shown, or null while there is none.
    ReadOnlyProperty<TBitmap*> Picture;
    // Gives the control a copy of `bitmap` as its picture.
    void AssignPicture(const TBitmap& bitmap);

private:
    std::unique_ptr<TBitmap> picture_;
};

struct TImageListImages;

// Images of one size with masks; drawing leaves masked pixels untouched.
class TImageList : public TComponent {
public:
    TImageList(TComponent* owner, int width, int height);
    ~TImageList() override;
    const int Width;
    const int Height;
    // Appends the bitmap's top-left Width by Height pixels; pixels of
    // `maskColor` become transparent. Returns the new image's number.
    int AddMasked(const TBitmap* image, TColor maskColor);
    // Draws image `index` through its mask; an index outside the list draws nothing.
    void Draw(TCanvas* canvas, int x, int y, int index) const;
    int Count() const;

private:
    std::unique_ptr<TImageListImages> images_;
};
