// The picture control: the core's device pixels, put on screen as they are,
// read when it paints.
#include <QImage>
#include <QPainter>

#include "platform/qt/Accessible.h"
#include "platform/qt/Backend.h"
#include "platform/qt/ControlWidgets.h"
#include "platform/qt/WidgetMap.h"

namespace {

class PictureWidget : public QWidget {
public:
    PictureWidget(QWidget* window, TWidget control) : QWidget(window), control_(control)
    {
        SetAccessibleRole(this, QAccessible::Graphic);
    }

protected:
    // One image pixel a screen pixel, from the control's top-left corner:
    // at the screen's own factor Qt copies the pixels as they are.
    void paintEvent(QPaintEvent*) override
    {
        const TDevicePicture& picture = ShownPicture(control_);
        if (picture.pixels.empty()) return;
        // The core's pixels, read in place.
        QImage image(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width, picture.height,
                     static_cast<qsizetype>(picture.width) * 4, QImage::Format_RGB32);
        image.setDevicePixelRatio(devicePixelRatioF());
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(0, 0, image);
    }

private:
    TWidget control_;
};

}  // namespace

QWidget* MakePicture(QWidget* window, TWidget control) { return new PictureWidget(window, control); }

void QtBackend::PictureChanged(TWidget image)
{
    if (QWidget* widget = QtWidget(image)) widget->update();
}
