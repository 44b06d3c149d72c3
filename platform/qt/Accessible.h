// Screen readers (Qt's accessibility, AT-SPI on Linux): what a plain widget
// cannot tell them by itself.
#pragma once

#include <QAccessible>
#include <QWidget>

// The role that a plain widget plays: a window, a dialog, a picture. Set it
// before anything asks for the widget's interface.
void SetAccessibleRole(QWidget* widget, QAccessible::Role role);

// A widget that a screen reader hears as part of another's name, and so
// not on its own.
void SetReadWithOther(QWidget* widget, bool readWithOther);
