/*
 * Reads back what Qt holds for the icon, fonts, screens and desktop entry, so that it can be
 * compared with what was asked for. Form and control queries go through MadeWidget to reach the Qt
 * widget, the others ask QGuiApplication. Nothing is kept between calls.
 */
#include "platform/qt/robot/QtInspector.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "platform/core/Access.h"
#include "platform/qt/AppIcon.h"
#include "platform/qt/robot/Widgets.h"
#include "platform/qt/Text.h"

namespace QtInspector {

std::string DesktopFileName() { return QGuiApplication::desktopFileName().toStdString(); }

std::vector<int> IconSizes(TForm* form)
{
    std::vector<int> sizes;
    for (QSize size : MadeWidget(form)->windowIcon().availableSizes())
        if (size.width() == size.height()) sizes.push_back(size.width());
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

// Compares the two icons in each mode and state, first by the sizes they list, then by the size
// and pixels they give for a range of requests. It returns at the first difference.
std::string IconDifference(TForm* form)
{
    QIcon shown = MadeWidget(form)->windowIcon(), read = ReadAppIcon();
    const QIcon::Mode modes[] = {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected};
    const QIcon::State states[] = {QIcon::Off, QIcon::On};
    for (QIcon::Mode mode : modes)
        for (QIcon::State state : states) {
            std::string at = "mode " + std::to_string(mode) + ", state " + std::to_string(state);
            if (shown.availableSizes(mode, state) != read.availableSizes(mode, state)) return at + ": sizes";
            // Sizes the icon may not hold are asked for as well, so that Qt's choice and scaling
            // of an image are compared too.
            for (int n : {1, 12, 16, 20, 24, 32, 40, 48, 64, 96, 128, 200, 256, 512}) {
                QSize size(n, n);
                std::string where = at + ", size " + std::to_string(n);
                if (shown.actualSize(size, mode, state) != read.actualSize(size, mode, state))
                    return where + ": actual size";
                if (shown.pixmap(size, mode, state).toImage() != read.pixmap(size, mode, state).toImage())
                    return where + ": pixels";
            }
        }
    return {};
}

std::string RequestedFontFamily(TControl* control) { return MadeWidget(control)->font().family().toStdString(); }

std::vector<Screen> Screens()
{
    std::vector<Screen> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect at = screen->geometry();
        screens.push_back({at.x(), at.y(), at.width(), at.height(), screen->devicePixelRatio()});
    }
    return screens;
}

// This is the screen's own scale, which can be held against the one the window uses.
double ScaleOfScreenUnder(TForm* form) { return MadeWidget(form)->screen()->devicePixelRatio(); }

}  // namespace QtInspector
