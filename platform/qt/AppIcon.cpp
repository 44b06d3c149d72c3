#include "platform/qt/AppIcon.h"

#include <QIconEngine>
#include <QPainter>

#include <memory>
#include <span>

QIcon ReadAppIcon()
{
    QIcon icon(QString::fromUtf16(AppIconFiles[0].path));
    for (const IconFile& file : std::span(AppIconFiles).subspan(1)) icon.addFile(QString::fromUtf16(file.path));
    return icon;
}

namespace {

// Answers which sizes the icon holds from the table; everything that needs
// pixels goes to the icon read from the files, read on first need. QIcon's
// copies share one engine, so the files are read once.
class DeferredIconEngine final : public QIconEngine {
public:
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        if (read) return read->availableSizes(mode, state);
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off)
            for (const IconFile& file : AppIconFiles) sizes.append(QSize(file.size, file.size));
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Read().actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Read().pixmap(size, 1.0, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Read().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

private:
    const QIcon& Read()
    {
        if (!read) read = std::make_shared<const QIcon>(ReadAppIcon());
        return *read;
    }

    std::shared_ptr<const QIcon> read;
};

}  // namespace

QIcon AppIcon() { return QIcon(new DeferredIconEngine); }
