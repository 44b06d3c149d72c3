// A floor's window: it ends the program once it has been painted, as the
// game's window is painted before the probe closes it.
#pragma once

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

class QuitOncePainted : public QWidget {
protected:
    void paintEvent(QPaintEvent* event) override
    {
        QWidget::paintEvent(event);
        // The children paint in the same pass, before the queued quit.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
};
