/*
 * Rearranges 16-bit RGB images into layouts of the same size, 6 bytes per pixel, and back; no
 * bytes are saved here. The mode is a set of bits: the forward conversion copies the image and
 * applies row differences, byte planes, plain DCT and zig-zag DCT in that order, and the way back
 * undoes them in reverse, in place. Byte planes alone are exact, while row differences and the DCT
 * lose low-order detail. Two further functions read or rebuild just a part of the byte-plane
 * layout. The cosine tables and scratch buffers are local to each call, so calls share no mutable
 * state.
 */
#include "core/pixels/MP_compress.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using u16 = std::uint16_t;

// Position k of the JPEG zig-zag sequence as an index v * 8 + u into a
// block stored row by row (u the column, v the row).
constexpr int kZigZag[64] = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
    12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
    35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
    58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63,
};

constexpr float kSqrtHalf = 0.70710677f;
// The largest index is 7 x 15 = 105. Entries that are no such product, 8 for one, stay 0.
constexpr int kTableSize = 7 * 15 + 1; // products j x i, j <= 7, i odd <= 15

// Integer cosines for the row pass and scaled float cosines for the column
// pass. Only the products j x i (i odd) are ever looked up. The stored
// layouts depend on these exact values, so they are computed in single
// precision as they always were.
struct DctTables {
    int T[kTableSize] = {};
    float F[kTableSize] = {};

    explicit DctTables(bool inverse)
    {
        for (int i = 1; i <= 15; i += 2)
            for (int j = 0; j <= 7; ++j) {
                // Several pairs share an index, such as 1 x 15, 3 x 5 and 5 x 3. The value depends
                // on k alone, so writing it again changes nothing.
                const int k = j * i;
                const float angle = (float(k) * 3.1415927f) * 0.0625f;
                const float c = std::cos(angle);
                // Fixed point with 11 fraction bits, cut towards zero: k = 1 gives 2048 x 0.98079
                // = 2008.65, stored as 2008.
                T[k] = int(2048.0f * c);
                // The 1/2048 takes the scale of T back out and 0.25 is the usual 8 x 8 DCT factor.
                // The forward side also divides by 64 so that coefficients fit 16 bits, and the
                // inverse multiplies by 64 again.
                F[k] = inverse ? c * (1.0f / 2048.0f) * 0.25f * 64.0f
                               : c * 0.25f * (1.0f / 64.0f) * (1.0f / 2048.0f);
            }
        // In idctBlock index 0 is reached only by v = 0, so that row's factor can sit in the
        // table. dctBlock applies its own factors after summing, so the forward F[0] must stay
        // unscaled.
        if (inverse)
            F[0] *= kSqrtHalf;
    }
};

// One block: s(x, y) = src[y * stride + x]; out[v * 8 + u] = stored (u, v).
void dctBlock(const u16 *src, std::size_t stride, const DctTables &t, u16 *out)
{
    float r[8][8]; // r[u][y]
    for (int y = 0; y < 8; ++y) {
        const u16 *s = src + std::size_t(y) * stride;
        for (int u = 0; u < 8; ++u) {
            // This fits 32 bits: at most 8 x 65535 x 2048 = 1073725440, below 2^31.
            std::int32_t sum = 0;
            for (int x = 0; x < 8; ++x)
                sum += std::int32_t(s[x]) * t.T[(2 * x + 1) * u];
            r[u][y] = float(sum);
        }
    }
    for (int v = 0; v < 8; ++v)
        for (int u = 0; u < 8; ++u) {
            float c = 0.0f;
            for (int y = 0; y < 8; ++y)
                c += t.F[(2 * y + 1) * v] * r[u][y];
            // The zero frequency of each direction carries a factor of 1/sqrt(2), so the
            // coefficient at (0, 0) gets both, one half in all.
            if (v == 0)
                c *= kSqrtHalf;
            if (u == 0)
                c *= kSqrtHalf;
            u16 w;
            // Coefficients are rounded and stored with an offset of 32767, so 0 becomes 32767 and
            // -1.2 becomes 32766. The limits keep the sum between 0.5 and 65534.5, which makes the
            // cast valid. A flat block of 65535 has a first coefficient of 8191.875, stored as
            // 40959.
            if (c < -32767.0f)
                w = 0;
            else if (c > 32767.0f)
                w = 65534;
            else
                w = u16(int(c + 32767.5f));
            out[v * 8 + u] = w;
        }
}

// One block: in[v * 8 + u] = stored (u, v); dst[y * stride + x] = sample.
void idctBlock(const u16 *in, const DctTables &t, u16 *dst, std::size_t stride)
{
    float r[8][8]; // r[x][v]
    for (int v = 0; v < 8; ++v) {
        const u16 *row = in + v * 8;
        // The u = 0 term is the same for all x, so it is worked out once; 2048 stands in for T[0].
        // The subtraction removes the storage offset.
        const float dc = float(2048 * (std::int32_t(row[0]) - 32767)) * kSqrtHalf;
        for (int x = 0; x < 8; ++x) {
            std::int32_t sum = 0;
            for (int u = 1; u < 8; ++u)
                sum += (std::int32_t(row[u]) - 32767) * t.T[u * (2 * x + 1)];
            r[x][v] = dc + float(sum);
        }
    }
    for (int y = 0; y < 8; ++y) {
        u16 *d = dst + std::size_t(y) * stride;
        const int a = 2 * y + 1;
        for (int x = 0; x < 8; ++x) {
            // Float sums depend on their order, so reordering these terms can change the low bits
            // of the result.
            float p = t.F[a] * r[x][1] + t.F[0] * r[x][0];
            for (int v = 2; v < 8; ++v)
                p += t.F[v * a] * r[x][v];
            u16 w;
            // The sample is clipped, then cut rather than rounded. A stored 40959 alone is 8192 x
            // 64 / 8, about 65536, which clips to 65535. One step of that coefficient moves the
            // samples by about 8, so the round trip is not exact.
            if (p < 0.0f)
                w = 0;
            else if (p > 65535.0f)
                w = 65535;
            else
                w = u16(int(p));
            d[x] = w;
        }
    }
}

// ---- Mode 2: row differences ----------------------------------------------------

void rowDifferences(u16 *buf, int width, int height)
{
    // The width must be at least 1, or the start index would wrap round; the callers return early
    // for empty images. Each word is compared with the same channel one pixel left, and the first
    // pixel stays raw. Halving keeps the result in 1 .. 65535 but costs a bit: 1000 then 1005 is
    // stored as 502 - 500 + 32768 = 32770.
    for (int y = 0; y < height; ++y) {
        u16 *row = buf + std::size_t(y) * std::size_t(width) * 3;
        // Right to left, so that the left neighbour still holds its sample.
        for (std::size_t i = std::size_t(width) * 3 - 1; i >= 3; --i)
            row[i] = u16(int(row[i] >> 1) - int(row[i - 3] >> 1) + 32768);
    }
}

void undoRowDifferences(u16 *buf, int width, int height)
{
    // Left to right, because each step needs its left neighbour already restored: 1000 + 2 x 32770
    // = 66540, which is 1004 modulo 65536. The error does not build up along the row; it is at
    // most 1 when this step is used alone.
    for (int y = 0; y < height; ++y) {
        u16 *row = buf + std::size_t(y) * std::size_t(width) * 3;
        // a + 2 x word - 65536, kept modulo 2^16 like the word it becomes.
        for (std::size_t i = 3, n = std::size_t(width) * 3; i < n; ++i)
            row[i] = u16(row[i - 3] + 2u * row[i]);
    }
}

// ---- Mode 1: byte planes ------------------------------------------------------

// The six byte planes of `image` written into `out` (distinct buffers):
// the low bytes of red, green and blue, then their high bytes.
void bytePlanesFrom(const u16 *__restrict image, std::size_t pixels, std::uint8_t *__restrict out)
{
    std::uint8_t *__restrict lo[3] = {out, out + pixels, out + 2 * pixels};
    std::uint8_t *__restrict hi[3] = {out + 3 * pixels, out + 4 * pixels, out + 5 * pixels};
    for (std::size_t i = 0; i < pixels; ++i) {
        const u16 *p = image + i * 3;
        for (int c = 0; c < 3; ++c) {
            // Splitting by value rather than copying memory gives the same layout whatever the
            // byte order of the machine.
            lo[c][i] = std::uint8_t(p[c] & 0xff);
            hi[c][i] = std::uint8_t(p[c] >> 8);
        }
    }
}

void toBytePlanes(u16 *buf, std::size_t pixels, u16 *temp)
{
    bytePlanesFrom(buf, pixels, reinterpret_cast<std::uint8_t *>(temp));
    std::memcpy(buf, temp, pixels * 6);
}

void fromBytePlanes(u16 *buf, std::size_t pixels, u16 *temp)
{
    // The planes are moved out first, since writing pixel 0 would overwrite low bytes of red not
    // yet read.
    std::memcpy(temp, buf, pixels * 6);
    const auto *planes = reinterpret_cast<const std::uint8_t *>(temp);
    for (std::size_t i = 0; i < pixels; ++i)
        for (int c = 0; c < 3; ++c)
            buf[i * 3 + c] = u16(planes[std::size_t(c) * pixels + i]
                                 | (planes[std::size_t(c + 3) * pixels + i] << 8));
}

// ---- Modes 4 and 8: DCT planes ---------------------------------------------------

void splitPlanes(const u16 *buf, std::size_t pixels, u16 *planes)
{
    for (std::size_t i = 0; i < pixels; ++i)
        for (int c = 0; c < 3; ++c)
            planes[std::size_t(c) * pixels + i] = buf[i * 3 + c];
}

void joinPlanes(const u16 *planes, std::size_t pixels, u16 *buf)
{
    for (std::size_t i = 0; i < pixels; ++i)
        for (int c = 0; c < 3; ++c)
            buf[i * 3 + c] = planes[std::size_t(c) * pixels + i];
}

// The margin of a plane (columns W8.. of rows 0..H8-1, then rows H8..H-1)
// in its stored order, copied from natural positions to `seq` (toSeq) or
// back.
void copyMargin(u16 *plane, u16 *seq, int width, int height, int w8, int h8, bool toSeq)
{
    // For 19 x 10 with w8 = 16 and h8 = 8, rows 0 to 7 give 3 words each and rows 8 and 9 give 19
    // each: 62 words, which is 190 less the 128 in blocks. When w8 and h8 are 0 the whole plane is
    // margin.
    std::size_t pos = 0;
    const std::size_t rest = std::size_t(width - w8);
    for (int y = 0; y < height; ++y) {
        const std::size_t x0 = y < h8 ? std::size_t(w8) : 0;
        const std::size_t count = y < h8 ? rest : std::size_t(width);
        u16 *p = plane + std::size_t(y) * std::size_t(width) + x0;
        if (toSeq)
            std::memcpy(seq + pos, p, count * 2);
        else
            std::memcpy(p, seq + pos, count * 2);
        pos += count;
    }
}

// In place: RGB pixels to three planes with every full block transformed,
// the coefficients either at their block positions or regrouped by zig-zag
// frequency.
void toDctPlanes(u16 *buf, int width, int height, u16 *temp, bool zigzag)
{
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    splitPlanes(buf, pixels, temp);
    if (!zigzag) {
        // Dct writes full blocks only, so the copy puts the margin in place first. A plane under 8
        // pixels in either direction stays as plain samples.
        std::memcpy(buf, temp, pixels * 6);
        for (int c = 0; c < 3; ++c)
            Dct(temp + c * pixels, buf + c * pixels, width, height);
        return;
    }
    const int w8 = width < 8 || height < 8 ? 0 : width / 8 * 8;
    const int h8 = width < 8 || height < 8 ? 0 : height / 8 * 8;
    const std::size_t blocks = std::size_t(w8 / 8) * std::size_t(h8 / 8);
    for (int c = 0; c < 3; ++c) {
        u16 *plane = temp + c * pixels;
        u16 *out = buf + c * pixels;
        if (blocks > 0) {
            const DctTables tables(false);
            u16 coef[64];
            std::size_t b = 0;
            for (int by = 0; by < h8; by += 8)
                for (int bx = 0; bx < w8; bx += 8, ++b) {
                    dctBlock(plane + std::size_t(by) * std::size_t(width) + std::size_t(bx), std::size_t(width),
                             tables, coef);
                    // All coefficients of one frequency lie together, in block order. With 6
                    // blocks, the first six words are the (0, 0) coefficients and block b has its
                    // k-th zig-zag coefficient at k x 6 + b.
                    for (int k = 0; k < 64; ++k)
                        out[std::size_t(k) * blocks + b] = coef[kZigZag[k]];
                }
        }
        // The margin follows the 64 groups, so together they fill exactly `pixels` words.
        copyMargin(plane, out + blocks * 64, width, height, w8, h8, true);
    }
}

// The inverse of toDctPlanes, in place.
void fromDctPlanes(u16 *buf, int width, int height, u16 *temp, bool zigzag)
{
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    if (!zigzag) {
        // The copy carries the margin samples over to temp, as IDct writes only full blocks there.
        std::memcpy(temp, buf, pixels * 6);
        for (int c = 0; c < 3; ++c)
            IDct(buf + c * pixels, temp + c * pixels, width, height);
        joinPlanes(temp, pixels, buf);
        return;
    }
    const int w8 = width < 8 || height < 8 ? 0 : width / 8 * 8;
    const int h8 = width < 8 || height < 8 ? 0 : height / 8 * 8;
    const std::size_t blocks = std::size_t(w8 / 8) * std::size_t(h8 / 8);
    for (int c = 0; c < 3; ++c) {
        u16 *in = buf + c * pixels;
        u16 *plane = temp + c * pixels;
        if (blocks > 0) {
            const DctTables tables(true);
            u16 coef[64];
            std::size_t b = 0;
            for (int by = 0; by < h8; by += 8)
                for (int bx = 0; bx < w8; bx += 8, ++b) {
                    for (int k = 0; k < 64; ++k)
                        coef[kZigZag[k]] = in[std::size_t(k) * blocks + b];
                    idctBlock(coef, tables, plane + std::size_t(by) * std::size_t(width) + std::size_t(bx),
                              std::size_t(width));
                }
        }
        copyMargin(plane, in + blocks * 64, width, height, w8, h8, false);
    }
    // Joining waits until all three planes are in temp, because it overwrites buf, where the
    // coefficients are read from.
    joinPlanes(temp, pixels, buf);
}

struct FreeDeleter {
    // The block comes from malloc, so it must go back through free and not delete[].
    void operator()(u16 *p) const { std::free(p); }
};

// Checks the arguments and gets the temporary the mode needs (none for row
// differences alone). 0, -1 or -2; `pixels` is W x H.
int prepare(const void *buffer, int width, int height, int mode, std::size_t &pixels,
            std::unique_ptr<u16[], FreeDeleter> &temp)
{
    if (!buffer || width < 0 || height < 0)
        return -2;
    pixels = std::size_t(width) * std::size_t(height);
    if (pixels > SIZE_MAX / 6)
        return -1;
    // An empty image asks for no memory: malloc(0) may return null, which would look like a
    // failure.
    if ((mode & (MP_COMPRESS_BYTEPLANES | MP_COMPRESS_DCT | MP_COMPRESS_DCT_ZIGZAG)) && pixels > 0) {
        temp.reset(static_cast<u16 *>(std::malloc(pixels * 6)));
        if (!temp)
            return -1;
    }
    return 0;
}

} // namespace

void Dct(const std::uint16_t *source, std::uint16_t *destination, int width, int height)
{
    if (width < 8 || height < 8)
        return;
    const DctTables tables(false);
    const std::size_t stride = std::size_t(width);
    u16 coef[64];
    for (int by = 0; by + 8 <= height; by += 8)
        for (int bx = 0; bx + 8 <= width; bx += 8) {
            const std::size_t at = std::size_t(by) * stride + std::size_t(bx);
            // A block is read completely into coef before any of it is written, so source and
            // destination may be the same plane. Partly overlapping planes would not work.
            dctBlock(source + at, stride, tables, coef);
            for (int v = 0; v < 8; ++v)
                std::memcpy(destination + at + std::size_t(v) * stride, coef + v * 8, 16);
        }
}

void IDct(const std::uint16_t *source, std::uint16_t *destination, int width, int height)
{
    if (width < 8 || height < 8)
        return;
    const DctTables tables(true);
    const std::size_t stride = std::size_t(width);
    u16 coef[64];
    for (int by = 0; by + 8 <= height; by += 8)
        for (int bx = 0; bx + 8 <= width; bx += 8) {
            const std::size_t at = std::size_t(by) * stride + std::size_t(bx);
            for (int v = 0; v < 8; ++v)
                std::memcpy(coef + v * 8, source + at + std::size_t(v) * stride, 16);
            idctBlock(coef, tables, destination + at, stride);
        }
}

int MP_UI_ConvertToCompress(const std::uint16_t *image, std::uint16_t *stored, int width, int height,
                            int mode)
{
    if (!stored)
        return -2;
    // This tests for the byte-plane mode alone; a combination with other bits takes the general
    // path below. Null images and negative sizes fall through too, and prepare turns them into -2.
    if (mode == MP_COMPRESS_BYTEPLANES && image && width >= 0 && height >= 0) {
        // The projects' own mode: the planes go straight from the image into
        // the stored copy, one pass and no temporary.
        const std::size_t pixels = std::size_t(width) * std::size_t(height);
        if (pixels > SIZE_MAX / 6)
            return -1;
        const auto a = reinterpret_cast<std::uintptr_t>(image), b = reinterpret_cast<std::uintptr_t>(stored);
        // bytePlanesFrom needs separate buffers, so any shared byte is refused. Buffers that
        // merely touch are accepted.
        if (a < b + pixels * 6 && b < a + pixels * 6)
            return pixels == 0 ? 0 : -2;
        bytePlanesFrom(image, pixels, reinterpret_cast<std::uint8_t *>(stored));
        return 0;
    }
    std::size_t pixels = 0;
    std::unique_ptr<u16[], FreeDeleter> temp;
    const int err = prepare(image, width, height, mode, pixels, temp);
    if (err)
        return err;
    if (pixels == 0)
        return 0;
    // The transform works on the stored copy only; the image stays intact.
    const auto a = reinterpret_cast<std::uintptr_t>(image), b = reinterpret_cast<std::uintptr_t>(stored);
    const std::uintptr_t bytes = pixels * 6;
    if (a < b + bytes && b < a + bytes)
        return -2;
    std::memcpy(stored, image, pixels * 6);
    // Each step treats the result of the one before as three words per pixel again.
    // MP_UI_ConvertFromCompress relies on this order, so a new step has to go into both functions
    // at mirrored places.
    if (mode & MP_COMPRESS_ROWDIFF)
        rowDifferences(stored, width, height);
    if (mode & MP_COMPRESS_BYTEPLANES)
        toBytePlanes(stored, pixels, temp.get());
    if (mode & MP_COMPRESS_DCT)
        toDctPlanes(stored, width, height, temp.get(), false);
    if (mode & MP_COMPRESS_DCT_ZIGZAG)
        toDctPlanes(stored, width, height, temp.get(), true);
    return 0;
}

bool MP_BytePlanesSlice(const std::uint16_t *image, std::uint64_t pixels, std::uint64_t offset,
                        std::uint64_t length, std::uint8_t *out)
{
    // The order of the tests matters: the first limit keeps pixels * 6 from overflowing, and
    // offset is checked before it is subtracted. Zero pixels allow only a zero length, so the loop
    // never divides by 0.
    if (!image || !out || pixels > UINT64_MAX / 6 || offset > pixels * 6 || length > pixels * 6 - offset)
        return false;
    while (length > 0) {
        // The run of the slice inside one plane: plane p holds byte p / 3
        // (0 low, 1 high) of channel p % 3.
        const std::uint64_t plane = offset / pixels, first = offset % pixels;
        // A slice may cross planes. With 100 pixels, offset 250 and length 100, the first run is
        // 50 bytes from pixel 50 of plane 2, the next 50 bytes from the start of plane 3.
        const std::uint64_t run = std::min(length, pixels - first);
        const u16 *src = image + first * 3 + plane % 3;
        if (plane < 3)
            for (std::uint64_t i = 0; i < run; ++i)
                out[i] = std::uint8_t(src[i * 3] & 0xff);
        else
            for (std::uint64_t i = 0; i < run; ++i)
                out[i] = std::uint8_t(src[i * 3] >> 8);
        out += run;
        offset += run;
        length -= run;
    }
    return true;
}

bool MP_PixelsFromBytePlanes(const std::uint8_t *planes, std::uint64_t pixels, std::uint64_t first,
                             std::uint64_t count, std::uint16_t *image)
{
    if (!planes || !image || first > pixels || count > pixels - first)
        return false;
    // `planes` and `image` both point to the start of the whole image and `first` moves into each.
    // Calls for separate ranges therefore write separate pixels.
    const std::uint8_t *lo[3] = {planes + first, planes + pixels + first, planes + 2 * pixels + first};
    const std::uint8_t *hi[3] = {planes + 3 * pixels + first, planes + 4 * pixels + first,
                                 planes + 5 * pixels + first};
    u16 *dst = image + first * 3;
    for (std::uint64_t i = 0; i < count; ++i)
        for (int c = 0; c < 3; ++c)
            dst[i * 3 + c] = u16(lo[c][i] | (hi[c][i] << 8));
    return true;
}

int MP_UI_ConvertFromCompress(std::uint16_t *buffer, int width, int height, int mode)
{
    std::size_t pixels = 0;
    std::unique_ptr<u16[], FreeDeleter> temp;
    const int err = prepare(buffer, width, height, mode, pixels, temp);
    if (err || pixels == 0)
        return err;
    // The last step of the forward conversion is undone first.
    if (mode & MP_COMPRESS_DCT_ZIGZAG)
        fromDctPlanes(buffer, width, height, temp.get(), true);
    if (mode & MP_COMPRESS_DCT)
        fromDctPlanes(buffer, width, height, temp.get(), false);
    if (mode & MP_COMPRESS_BYTEPLANES)
        fromBytePlanes(buffer, pixels, temp.get());
    if (mode & MP_COMPRESS_ROWDIFF)
        undoRowDifferences(buffer, width, height);
    return 0;
}
