// The Qt widget behind each control, and the glue shared by the controls,
// the forms and the test seam.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "platform/Controls.h"
#include "platform/Forms.h"

struct TWidgetImpl {
    explicit TWidgetImpl(QWidget* w) : widget(w) {}
    virtual ~TWidgetImpl() { delete widget; }
    // Where Tab stops in the control: the widget itself, or its items.
    virtual std::vector<QWidget*> TabStops() const { return {widget}; }
    QWidget* widget;
    int tabOrder = -1;
    TFont font;
    AnsiString accessibleDescription;
};

struct TFormImpl {
    QWidget* widget = nullptr;
    TBorderStyle borderStyle = bsSizeable;
    TFormStyle formStyle = fsNormal;
    TFont font;
    std::vector<TControl*> controls;  // in creation order, for the tab chain
};

// The form that a new control is placed on.
TForm* OwnerForm(TComponent* owner);

// Chains the controls' tab stops in their tab order; run again whenever a
// control's stops change.
void ApplyTabChain(TFormImpl& form);

// Runs an event handler for an event that came from Qt. An Exception is
// reported in the error box and the program goes on; anything else is held
// for the test seam or ends the program.
void RunHandler(const std::function<void()>& handler);

// Applies a font (face, pixel height, style, colour) to a widget.
void ApplyFont(QWidget* widget, const TFont& font);
