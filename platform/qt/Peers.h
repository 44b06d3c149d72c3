// The Qt widgets that show the core's windows and controls, one peer each,
// and what the Qt backend's parts share about them.
#pragma once

#include <QWidget>
#include <vector>

#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/core/Backend.h"

class QtPeer : public TPeer {
public:
    explicit QtPeer(QWidget* widget) : widget_(widget) {}
    ~QtPeer() override { delete widget_; }
    QWidget* Widget() const { return widget_; }
    // Where Tab stops in the control: the widget itself, or its items.
    virtual std::vector<QWidget*> TabStops() const { return {widget_}; }

protected:
    QWidget* widget_;
};

// What every control's widget shows of the control's own state: bounds,
// enabled, visible, font, accessible name and description.
class ControlPeer : public QtPeer {
public:
    ControlPeer(TControl& control, QWidget* widget);
    void Changed(TChange what) override;

protected:
    TControl& control_;
};

// The window's widget, which a new control's widget goes into.
QWidget* ParentWidget(const TControl& control);

// The widget showing a window or a control (null while it has no peer).
QWidget* WidgetOf(const TForm& form);
QWidget* WidgetOf(const TControl& control);
QtPeer* PeerOf(const TControl& control);

// Chains the window's tab stops in their tab order; run again whenever a
// control's stops change.
void ApplyTabChain(const TForm& form);

// Applies a font (face, pixel height, style, colour) to a widget.
void ApplyFont(QWidget* widget, const TFont& font);

std::unique_ptr<TPeer> MakeFormPeer(TForm& form);
std::unique_ptr<TPeer> MakeLabelPeer(TLabel& label);
std::unique_ptr<TPeer> MakeButtonPeer(TButton& button);
std::unique_ptr<TPeer> MakeRadioGroupPeer(TRadioGroup& group);
std::unique_ptr<TPeer> MakeMemoPeer(TMemo& memo);
std::unique_ptr<TPeer> MakeImagePeer(TImage& image);
