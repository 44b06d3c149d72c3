// The controls that the windows are built from. Each control is a real
// widget; the classes only carry what the program reads and writes.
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

struct TWidgetImpl;

// A control placed on its owner form, at design pixels (96 dots per inch).
class TControl : public TComponent {
public:
    ~TControl() override;

    Property<int> Left;
    Property<int> Top;
    Property<int> Width;
    Property<int> Height;
    Property<bool> Enabled;
    Property<bool> Visible;
    Property<TFont> Font;
    Property<int> TabOrder;
    // What a screen reader says for the control: its name, and a longer
    // description of what it shows.
    Property<AnsiString> AccessibleName;
    Property<AnsiString> AccessibleDescription;

    void SetBounds(int left, int top, int width, int height);

    TWidgetImpl& Widget() const { return *widget_; }

protected:
    TControl(TComponent* owner, std::unique_ptr<TWidgetImpl> widget);

private:
    std::unique_ptr<TWidgetImpl> widget_;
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
    Property<AnsiString> Caption;
    // An auto-sized right-justified label keeps its right edge as it grows.
    Property<TAlignment> Alignment;
    Property<bool> AutoSize;
    // A label that a screen reader reads together with this one, as one
    // text (this caption, then that one); it is then not read on its own.
    Property<TLabel*> ReadWith;
};

class TButton : public TControl {
public:
    explicit TButton(TComponent* owner);
    Property<AnsiString> Caption;
    TNotifyEvent OnClick;
    // Runs OnClick directly, as a program click does.
    void Click();
};

// A framed group of radio buttons in one column, spread over the group.
class TRadioGroup : public TControl {
public:
    explicit TRadioGroup(TComponent* owner);
    ~TRadioGroup() override;
    Property<AnsiString> Caption;
    TStrings* const Items;
    Property<int> ItemIndex;  // -1 when nothing is selected
};

// Multi-line editable text, word-wrapping, without scroll bars.
class TMemo : public TControl {
public:
    explicit TMemo(TComponent* owner);
    ~TMemo() override;
    TStrings* const Lines;
};

// A picture control showing its own bitmap at (0, 0), unscaled.
class TImage : public TControl {
public:
    explicit TImage(TComponent* owner);
    ~TImage() override;
    // The canvas of the control's bitmap. A control without a picture first
    // gets a white bitmap of its own size.
    Property<TCanvas*> Canvas;
    // The bitmap shown, or null while there is none.
    Property<TBitmap*> Picture;
    // Gives the control a copy of `bitmap` as its picture.
    void AssignPicture(const TBitmap& bitmap);

private:
    std::unique_ptr<TBitmap> picture_;
};

struct TImageListImpl;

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
    std::unique_ptr<TImageListImpl> impl_;
};
