// A push button that Enter and Return press while it has the focus, as
// Space does: Qt leaves them to a dialog's default button, and the
// program's windows have none.
#pragma once

#include <QPushButton>

class PushButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
