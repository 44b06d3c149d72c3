#include <algorithm>

#include "platform/core/Access.h"
#include "platform/core/Blit.h"
#include "platform/core/BmpDecoder.h"
#include "platform/core/Cp932.h"
#include "platform/core/ReadOnlyFile.h"

TPixelImage NewBitmapImage(int width, int height)
{
    TPixelImage image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), ToArgb(clWhite));
    return image;
}

namespace {

AnsiString FileMessage(const AnsiString& fileName, const std::u16string& problem)
{
    return Cp932FromUtf16(u"ﾌｧｲﾙ ") + fileName + Cp932FromUtf16(problem);
}

[[noreturn]] void CannotOpen(const AnsiString& fileName) { throw EFOpenError(FileMessage(fileName, u" は開けません")); }

[[noreturn]] void NotABitmap(const AnsiString& fileName)
{
    throw EInvalidGraphic(FileMessage(fileName, u" は正しいビットマップではありません"));
}

// A whole, valid bitmap whose picture is over the limit: the player can
// make it smaller, so it is not called invalid.
[[noreturn]] void TooLarge(const AnsiString& fileName)
{
    throw EInvalidGraphic(FileMessage(fileName, u" は画像が大きすぎます"));
}

}  // namespace

void TCanvas::Draw(int x, int y, const TBitmap* graphic)
{
    const TPixelImage& source = TCoreAccess::Pixels(*graphic).image;
    CopyBlock(pixels_->image, x, y, source, 0, 0, source.width, source.height);
    pixels_->NotifyChanged();
}

// Always an unscaled copy: every caller passes rectangles of one size, and
// a larger one on either side is cut to the smaller.
void TCanvas::CopyRect(const TRect& dest, const TCanvas* canvas, const TRect& source)
{
    CopyBlock(pixels_->image, dest.Left, dest.Top, canvas->pixels_->image, source.Left, source.Top,
              std::min(dest.Width(), source.Width()), std::min(dest.Height(), source.Height()));
    pixels_->NotifyChanged();
}

TColor TCanvas::GetPixel(int x, int y) const
{
    const TPixelImage& image = pixels_->image;
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return clBlack;
    return FromArgb(image.Row(y)[x]);
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    TPixelImage& image = pixels_->image;
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    image.Row(y)[x] = ToArgb(color);
    pixels_->NotifyChanged();
}

namespace {

void Resize(TBitmapPixels& pixels, int width, int height)
{
    pixels.width = width;
    pixels.height = height;
    TPixelImage resized = NewBitmapImage(width, height);
    CopyBlock(resized, 0, 0, pixels.image, 0, 0, std::min(width, pixels.image.width),
              std::min(height, pixels.image.height));
    pixels.image = std::move(resized);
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
    TReadOnlyFile file(fileName);
    if (!file.IsOpen()) CannotOpen(fileName);
    const std::uint64_t fileSize = file.Size();
    // A file too long to hold any acceptable picture is not read whole: its
    // headers alone tell a picture over the limit from no picture at all.
    if (fileSize > static_cast<std::uint64_t>(MaxBitmapFileSize)) {
        const TBytes start = file.Read(MaxBitmapHeadersSize);
        if (BmpHeadersClaimTooLarge(start.data(), start.size(), fileSize)) TooLarge(fileName);
        NotABitmap(fileName);
    }
    // As many bytes as the file has, not as the limit allows.
    const TBytes bytes = file.Read(fileSize);

    // Decoded by our own code, which leaves no pixel undefined, whatever a
    // run-length stream skips.
    BmpDecodeResult decoded = DecodeBmp(bytes.data(), bytes.size());
    if (decoded.tooLarge) TooLarge(fileName);
    if (!decoded.picture) NotABitmap(fileName);
    BmpPicture& picture = *decoded.picture;

    // The bitmap takes over the decoded pixels rather than copying them, so
    // a large picture is held once.
    pixels_->image.width = picture.width;
    pixels_->image.height = picture.height;
    pixels_->image.pixels = std::move(picture.pixels);
    pixels_->width = picture.width;
    pixels_->height = picture.height;
    pixels_->NotifyChanged();
}
