// Each kind of control's widget, made on its window with what only that
// kind shows; Controls.cpp gives it the rest of its state.
#pragma once

#include <QWidget>

#include "platform/core/Backend.h"

QWidget* MakeRadioGroup(QWidget* window, TWidget group, const TControlView& view);
QWidget* MakeMemo(QWidget* window, TWidget memo, const TControlView& view);
QWidget* MakePicture(QWidget* window, TWidget control);
