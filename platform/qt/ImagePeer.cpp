/*
 * Shows a TImage as a Qt widget. ImagePeer builds an ImageWidget and passes it picture changes,
 * while ControlPeer takes the other changes. At paint time the widget reads the image's current
 * bitmap, so it holds no copy except the scaled one kept for fractional screen factors.
 */
#include <QPainter>

#include "platform/core/Access.h"
#include "platform/core/Presentation.h"
#include "platform/qt/Accessible.h"
#include "platform/qt/Peers.h"

namespace {

// Paints the picture's bitmap unscaled at (0, 0), sharply scaled to the
// screen (SharpScalingFor): at a whole factor Qt's own scaling makes each
// pixel an exact block.
class ImageWidget : public QWidget {
public:
    ImageWidget(QWidget* parent, TImage& image) : QWidget(parent), image_(image)
    {
        SetAccessibleRole(this, QAccessible::Graphic);
    }

    void PictureChanged()
    {
        // The paint code compares only the screen ratio, so a kept scaling would go on showing the
        // old picture unless it is dropped.
        sharp = QImage();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const TBitmap* bitmap = image_.Picture();
        if (!bitmap) return;
        const TPixelImage& pixels = TCoreAccess::Pixels(*bitmap).image;
        if (pixels.IsEmpty()) return;
        // The bitmap's own pixels, read in place.
        const QImage image(reinterpret_cast<const uchar*>(pixels.pixels.data()), pixels.width, pixels.height,
                           static_cast<qsizetype>(pixels.width) * 4, QImage::Format_RGB32);
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        const qreal ratio = devicePixelRatioF();
        const TSharpScaling scaling = SharpScalingFor(ratio);
        if (!scaling.smoothDown) {
            painter.drawImage(0, 0, image);
            return;
        }
        if (sharp.isNull() || sharp.devicePixelRatio() != ratio) sharp = SharpScaled(image, ratio, scaling.blocks);
        painter.drawImage(0, 0, sharp);
    }

private:
    static QImage SharpScaled(const QImage& image, qreal ratio, int whole)
    {
        // Enlarging by a whole number keeps pixel edges hard, and smoothing down then softens only
        // those edges: at ratio 1.5 with whole 2, an image 100 wide grows to 200 and shrinks to
        // 150.
        QImage blocks =
            image.scaled(image.width() * whole, image.height() * whole, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QImage result = blocks.scaled(qRound(image.width() * ratio), qRound(image.height() * ratio),
                                      Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // With the ratio set, those 150 pixels cover 100 logical ones.
        result.setDevicePixelRatio(ratio);
        return result;
    }

    TImage& image_;
    QImage sharp;  // the picture at the screen's fractional factor, once per change
};

class ImagePeer : public ControlPeer {
public:
    explicit ImagePeer(TImage& image) : ControlPeer(image, new ImageWidget(ParentWidget(image), image)) {}

    void Changed(TChange what) override
    {
        // The cast holds because the constructor makes widget_ an ImageWidget.
        if (what == TChange::Picture) return static_cast<ImageWidget*>(widget_)->PictureChanged();
        ControlPeer::Changed(what);
    }
};

}  // namespace

std::unique_ptr<TPeer> MakeImagePeer(TImage& image) { return std::make_unique<ImagePeer>(image); }
