#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

#include "platform/qt/Blit.h"
#include "platform/qt/BmpCheck.h"
#include "platform/qt/Pixels.h"
#include "platform/qt/Text.h"

QImage NewBitmapImage(int width, int height)
{
    if (width <= 0 || height <= 0) return {};
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 255));
    return image;
}

namespace {

[[noreturn]] void CannotOpen(const AnsiString& fileName)
{
    throw EFOpenError(FromQt(u"ﾌｧｲﾙ "_qs) + fileName + FromQt(u" は開けません"_qs));
}

[[noreturn]] void NotABitmap(const AnsiString& fileName)
{
    throw EInvalidGraphic(FromQt(u"ﾌｧｲﾙ "_qs) + fileName + FromQt(u" は正しいビットマップではありません"_qs));
}

// A whole, valid bitmap whose picture is over the limit: the player can
// make it smaller, so it is not called invalid.
[[noreturn]] void TooLarge(const AnsiString& fileName)
{
    throw EInvalidGraphic(FromQt(u"ﾌｧｲﾙ "_qs) + fileName + FromQt(u" は画像が大きすぎます"_qs));
}

}  // namespace

void TCanvas::Draw(int x, int y, const TBitmap* graphic)
{
    const QImage& source = graphic->Canvas->Pixels().image;
    CopyBlock(pixels_->image, x, y, source, 0, 0, source.width(), source.height());
    pixels_->NotifyChanged();
}

// Always an unscaled copy: every caller passes rectangles of one size, and
// a larger one on either side is cut to the smaller.
void TCanvas::CopyRect(const TRect& dest, const TCanvas* canvas, const TRect& source)
{
    CopyBlock(pixels_->image, dest.Left, dest.Top, canvas->Pixels().image, source.Left, source.Top,
              std::min(dest.Width(), source.Width()), std::min(dest.Height(), source.Height()));
    pixels_->NotifyChanged();
}

TColor TCanvas::GetPixel(int x, int y) const
{
    const QImage& image = pixels_->image;
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return clBlack;
    return FromQRgb(image.pixel(x, y));
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    QImage& image = pixels_->image;
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return;
    image.setPixel(x, y, ToQRgb(color));
    pixels_->NotifyChanged();
}

namespace {

void Resize(TBitmapPixels& pixels, int width, int height)
{
    pixels.width = width;
    pixels.height = height;
    QImage resized = NewBitmapImage(width, height);
    CopyBlock(resized, 0, 0, pixels.image, 0, 0, std::min(width, pixels.image.width()),
              std::min(height, pixels.image.height()));
    pixels.image = resized;
    pixels.NotifyChanged();
}

}  // namespace

TBitmap::TBitmap()
    : Width([this] { return pixels_->width; }, [this](const int& w) { Resize(*pixels_, w, pixels_->height); }),
      Height([this] { return pixels_->height; }, [this](const int& h) { Resize(*pixels_, pixels_->width, h); }),
      Canvas(new TCanvas(nullptr)),
      pixels_(std::make_unique<TBitmapPixels>())
{
    Canvas->pixels_ = pixels_.get();
}

TBitmap::~TBitmap() { delete Canvas; }

void TBitmap::LoadFromFile(const AnsiString& fileName)
{
    // Only a regular file can be read: a directory, a device or a pipe
    // would fail or block, so they count as files that cannot be opened.
    QString path = ToQt(fileName);
    QFileInfo info(path);
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) CannotOpen(fileName);
    // A file too long to hold any acceptable picture is not read whole: its
    // headers alone tell a picture over the limit from no picture at all.
    const qint64 fileSize = file.size();
    if (fileSize > MaxBitmapFileSize) {
        QByteArray start = file.read(static_cast<qint64>(MaxBitmapHeadersSize));
        if (BmpHeadersClaimTooLarge(reinterpret_cast<const std::uint8_t*>(start.constData()),
                                    static_cast<std::size_t>(start.size()), static_cast<std::uint64_t>(fileSize)))
            TooLarge(fileName);
        NotABitmap(fileName);
    }
    // As many bytes as the file has, not as the limit allows.
    QByteArray bytes = file.read(fileSize);

    // Decoded by our own code rather than Qt's reader, which leaves the
    // pixels a run-length stream skips (and rows it cannot find) as
    // uninitialised memory.
    BmpDecodeResult decoded =
        DecodeBmp(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
    if (decoded.tooLarge) TooLarge(fileName);
    if (!decoded.picture) NotABitmap(fileName);
    BmpPicture& picture = *decoded.picture;

    // The image takes over the decoded pixels rather than copying them, so
    // a large picture is held once.
    auto* held = new std::vector<std::uint32_t>(std::move(picture.pixels));
    QImage image(reinterpret_cast<uchar*>(held->data()), picture.width, picture.height,
                 static_cast<qsizetype>(picture.width) * static_cast<qsizetype>(sizeof(QRgb)), QImage::Format_RGB32,
                 [](void* pixels) { delete static_cast<std::vector<std::uint32_t>*>(pixels); }, held);
    if (image.isNull()) {
        delete held;
        NotABitmap(fileName);
    }
    pixels_->image = image;
    pixels_->width = image.width();
    pixels_->height = image.height();
    pixels_->NotifyChanged();
}
