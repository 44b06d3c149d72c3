#include "platform/qt/PushButton.h"

#include <QKeyEvent>

void PushButton::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier)) return QPushButton::keyPressEvent(event);
    // Held down, the key would play day after day.
    if (!event->isAutoRepeat()) click();
}
