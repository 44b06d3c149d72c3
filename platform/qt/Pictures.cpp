// The picture control: the core's device pixels, put on screen as they are.
#include <QImage>
#include <QPainter>

#include "platform/qt/Accessible.h"
#include "platform/qt/Backend.h"
#include "platform/qt/ControlWidgets.h"
#include "platform/qt/WidgetMap.h"

namespace {

class PictureWidget : public QWidget {
public:
    explicit PictureWidget(QWidget* window) : QWidget(window) { SetAccessibleRole(this, QAccessible::Graphic); }

    void Show(const TDevicePicture& picture)
    {
        image_ = QImage(picture.width, picture.height, QImage::Format_RGB32);
        for (int y = 0; y < picture.height; ++y)
            std::copy_n(picture.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width),
                        picture.width, reinterpret_cast<std::uint32_t*>(image_.scanLine(y)));
        update();
    }

protected:
    // One image pixel a screen pixel, from the control's top-left corner:
    // at the screen's own factor Qt copies the pixels as they are.
    void paintEvent(QPaintEvent*) override
    {
        if (image_.isNull()) return;
        image_.setDevicePixelRatio(devicePixelRatioF());
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(0, 0, image_);
    }

private:
    QImage image_;
};

}  // namespace

QWidget* MakePicture(QWidget* window) { return new PictureWidget(window); }

void QtBackend::SetPicture(TWidget image, const TDevicePicture& picture)
{
    if (auto* widget = dynamic_cast<PictureWidget*>(QtWidget(image))) widget->Show(picture);
}
