#include "platform/core/Blit.h"

#include <algorithm>
#include <cstring>

// The AVX2 helpers below are always inlined into AVX2 functions: no AVX
// vector is ever passed across a call, whatever GCC warns of their ABI.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

// Bounds are clipped once per call, so the row loops test nothing per pixel.
// A copy within one image may overlap itself, hence memmove.

namespace {

// The per-pixel work goes four or eight pixels at once, in GCC's and
// clang's vector extensions rather than one instruction set's intrinsics:
// four lanes on every target (x86-64's SSE2, wasm's SIMD), eight where the
// processor has AVX2, chosen once when first needed.
typedef std::uint32_t Pixels4 __attribute__((vector_size(16)));
typedef std::uint32_t Pixels8 __attribute__((vector_size(32)));

template <class Pixels>
constexpr int Lanes = sizeof(Pixels) / sizeof(std::uint32_t);

template <class Pixels>
[[gnu::always_inline]] inline Pixels Load(const std::uint32_t* at)
{
    Pixels v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

template <class Pixels>
[[gnu::always_inline]] inline void Store(std::uint32_t* at, Pixels v)
{
    std::memcpy(at, &v, sizeof v);
}

template <class Pixels>
[[gnu::always_inline]] inline Pixels MaskLanes(Pixels pixel, std::uint32_t mask)
{
    pixel |= 0xFF000000u;
    const Pixels masked = pixel == mask;  // all ones in a lane that equals the mask
    return pixel & ~masked;
}

// Opaque copies of `in`, with the pixels of `mask` made fully transparent.
template <class Pixels>
inline void MaskRowWith(const std::uint32_t* in, std::uint32_t* out, int count, std::uint32_t mask)
{
    constexpr int Step = Lanes<Pixels>;
    int i = 0;
    for (; i + 2 * Step <= count; i += 2 * Step) {
        Store<Pixels>(out + i, MaskLanes(Load<Pixels>(in + i), mask));
        Store<Pixels>(out + i + Step, MaskLanes(Load<Pixels>(in + i + Step), mask));
    }
    for (; i + Step <= count; i += Step) Store<Pixels>(out + i, MaskLanes(Load<Pixels>(in + i), mask));
    for (; i < count; ++i) {
        const std::uint32_t pixel = in[i] | 0xFF000000u;
        out[i] = pixel == mask ? 0u : pixel;
    }
}

// Pixels of `in` with alpha 0 leave `out` as it is; all others replace it.
// A select rather than a branch: the mask's edges are unpredictable.
template <class Pixels>
inline void DrawMaskedRowWith(const std::uint32_t* in, std::uint32_t* out, int count)
{
    int i = 0;
    for (; i + Lanes<Pixels> <= count; i += Lanes<Pixels>) {
        const Pixels pixel = Load<Pixels>(in + i), below = Load<Pixels>(out + i);
        const Pixels clear = (pixel >> 24) == 0;  // all ones where the image is masked
        Store<Pixels>(out + i, (pixel & ~clear) | (below & clear));
    }
    for (; i < count; ++i) out[i] = in[i] >> 24 ? in[i] : out[i];
}

using MaskRowFunction = void (*)(const std::uint32_t*, std::uint32_t*, int, std::uint32_t);
using DrawMaskedRowFunction = void (*)(const std::uint32_t*, std::uint32_t*, int);

void MaskRow4(const std::uint32_t* in, std::uint32_t* out, int count, std::uint32_t mask)
{
    MaskRowWith<Pixels4>(in, out, count, mask);
}
void DrawMaskedRow4(const std::uint32_t* in, std::uint32_t* out, int count)
{
    DrawMaskedRowWith<Pixels4>(in, out, count);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
[[gnu::target("avx2")]] void MaskRow8(const std::uint32_t* in, std::uint32_t* out, int count, std::uint32_t mask)
{
    MaskRowWith<Pixels8>(in, out, count, mask);
}
[[gnu::target("avx2")]] void DrawMaskedRow8(const std::uint32_t* in, std::uint32_t* out, int count)
{
    DrawMaskedRowWith<Pixels8>(in, out, count);
}
bool HasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
MaskRowFunction MaskRow() { return HasAvx2() ? MaskRow8 : MaskRow4; }
DrawMaskedRowFunction DrawMaskedRow() { return HasAvx2() ? DrawMaskedRow8 : DrawMaskedRow4; }
#else
MaskRowFunction MaskRow() { return MaskRow4; }
DrawMaskedRowFunction DrawMaskedRow() { return DrawMaskedRow4; }
#endif

}  // namespace

void CopyBlock(TPixelImage& dest, int dx, int dy, const TPixelImage& source, int sx, int sy, int width, int height)
{
    if (dest.IsEmpty()) return;
    // The columns and rows that land inside `dest`; of those rows, the ones
    // the source has.
    const int from = std::max(0, -dx), to = std::min(width, dest.width - dx);
    const int firstRow = std::max(0, -dy), endRow = std::min(height, dest.height - dy);
    if (from >= to || firstRow >= endRow) return;
    const int firstSourced = std::clamp(-sy, firstRow, endRow),
              endSourced = std::clamp(source.height - sy, firstSourced, endRow);
    auto out = [&](int row) { return dest.Row(dy + row) + dx; };
    auto black = [&](int row) { std::fill(out(row) + from, out(row) + to, OpaqueAlpha); };
    for (int row = firstRow; row < firstSourced; ++row) black(row);
    if (sx + from >= 0 && sx + to <= source.width) {
        // Whole rows of the source: one move a row.
        const std::size_t bytes = sizeof(std::uint32_t) * static_cast<std::size_t>(to - from);
        for (int row = firstSourced; row < endSourced; ++row)
            std::memmove(out(row) + from, source.Row(sy + row) + sx + from, bytes);
    } else {
        for (int row = firstSourced; row < endSourced; ++row) {
            const std::uint32_t* in = source.Row(sy + row) + sx;
            std::uint32_t* line = out(row);
            for (int col = from; col < to; ++col) {
                const int fx = sx + col;
                line[col] = fx >= 0 && fx < source.width ? in[col] : OpaqueAlpha;
            }
        }
    }
    for (int row = endSourced; row < endRow; ++row) black(row);
}

TMaskedImage MaskedCopy(const TPixelImage& source, int width, int height, std::uint32_t mask)
{
    TMaskedImage masked;
    if (width <= 0 || height <= 0) return masked;
    masked.width = width;
    masked.height = height;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    masked.pixels.reset(new std::uint32_t[count]);
    const int rows = std::min(height, source.height);
    const int columns = std::min(width, source.width);
    // Only a part that the source does not cover needs clearing first.
    if (rows < height || columns < width) std::fill_n(masked.pixels.get(), count, 0u);
    const MaskRowFunction maskRow = MaskRow();
    // A source of the image's own size is one run of pixels, as the image is.
    if (rows == height && columns == width && source.width == width) {
        maskRow(source.pixels.data(), masked.pixels.get(), static_cast<int>(count), mask);
        return masked;
    }
    for (int y = 0; y < rows && columns > 0; ++y)
        maskRow(source.Row(y), masked.pixels.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width),
                columns, mask);
    return masked;
}

namespace {

// Each row's opaque pixels lie between its first and its last: a drawing
// passes over nothing outside them. Found the first time the image is
// drawn, as many images are cut and never drawn.
void FindOpaqueSpans(const TMaskedImage& masked)
{
    masked.spans.resize(static_cast<std::size_t>(masked.height));
    for (int y = 0; y < masked.height; ++y) {
        const std::uint32_t* row = masked.Row(y);
        int first = 0, end = masked.width;
        while (first < end && row[first] >> 24 == 0) ++first;
        while (end > first && row[end - 1] >> 24 == 0) --end;
        masked.spans[static_cast<std::size_t>(y)] = {first, end};
    }
}

}  // namespace

void DrawMasked(TPixelImage& dest, int x, int y, const TMaskedImage& masked)
{
    const int width = masked.width, height = masked.height;
    // Clipped once, in 64 bits so that no position overflows.
    auto clip = [](long long from, long long to) { return static_cast<int>(std::clamp(from, 0LL, to)); };
    const int firstRow = clip(-static_cast<long long>(y), height);
    const int endRow = clip(static_cast<long long>(dest.height) - y, height);
    const int firstCol = clip(-static_cast<long long>(x), width);
    const int endCol = clip(static_cast<long long>(dest.width) - x, width);
    if (firstRow >= endRow || firstCol >= endCol) return;
    if (masked.spans.empty()) FindOpaqueSpans(masked);
    const DrawMaskedRowFunction drawRow = DrawMaskedRow();
    for (int row = firstRow; row < endRow; ++row) {
        const auto [first, end] = masked.spans[static_cast<std::size_t>(row)];
        const int from = std::max(firstCol, first), to = std::min(endCol, end);
        if (from < to) drawRow(masked.Row(row) + from, dest.Row(y + row) + x + from, to - from);
    }
}
