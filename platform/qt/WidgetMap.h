// The Qt widgets that show the core's numbered widgets (Backend.h), and
// what the backend keeps beside each: the backend's and its robot's one
// way from a number to a widget.
#pragma once

#include <QPointer>
#include <QRadioButton>
#include <QWidget>
#include <vector>

#include "platform/core/Backend.h"

struct TShownWidget {
    QPointer<QWidget> widget;
    TWidget form = 0;  // a control's window; 0 for a window
    TShownFont font;  // a control's, as the core gave it
    std::vector<QRadioButton*> items;  // a radio group's, in order
    std::vector<TWidget> tabStops;  // a window's, in order
    TFrame frame = TFrame::Sizeable;  // a window's
};

void Remember(TWidget widget, QWidget* shownBy, TWidget form = 0);
// The widget's entry; null when it has none (never made, or gone).
TShownWidget* Shown(TWidget widget);
QWidget* QtWidget(TWidget widget);
template <class T>
T* QtWidgetAs(TWidget widget)
{
    return qobject_cast<T*>(QtWidget(widget));
}
// Forgets the widget; a window's controls with it.
void Forget(TWidget widget);
