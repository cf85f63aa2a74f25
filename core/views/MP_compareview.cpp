// Colour previews, pixel grid, compare view, luminance bar and radar compare.

#include "core/views/MP_compareview.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"
#include "core/views/MP_letterbox.h"
#include "core/views/MP_viewpixels.h"

namespace {

using mp_views::argb;
using mp_views::toInt;

// Turns the weighted brightness (R + 2G + B) / 4 into a warning colour: grey in the normal range,
// blue to magenta in deep shadows, yellow to red near white. The sum s, at most 262140, keeps two
// more bits than l, so the ramps shift s instead of l.
inline std::uint32_t limitPixel(const unsigned short *p)
{
    const int s = int(p[0]) + 2 * int(p[1]) + int(p[2]);
    const int l = s >> 2;
    // From l = 57344 on, s >> 7 runs from 1792 to 2047, so green falls from 255 to 0 and the
    // colour goes from yellow to pure red at full white.
    if (l > 57343)
        return argb(255, 2047 - (s >> 7), 0);
    // Here s lies between 32768 and 229375, so s >> 10 gives greys 32 to 223.
    if (l >= 8192)
        return argb(s >> 10, s >> 10, s >> 10);
    // Below 8192 the sum stays under 32768, so s >> 7 spans the full 0 to 255 and red climbs from
    // blue towards magenta.
    return argb(s >> 7, 0, 255);
}

// previewRow comes here for modes 0 and 2; its mode 1 takes its own path through the byte table.
inline std::uint32_t displayPixel(const unsigned short *p, int mode)
{
    switch (mode) {
    case 2: return limitPixel(p);
    case 1: return argb(MP_itemp_table[p[0]] >> 8, MP_itemp_table[p[1]] >> 8, MP_itemp_table[p[2]] >> 8);
    default: return argb(p[0] >> 8, p[1] >> 8, p[2] >> 8);
    }
}

// One row of a nearest-sample preview: `columns` holds the source column of
// every target column, `splitColumn` where the right source begins. Mode 1
// reads the display gamma through `gamma`, the bytes the gamma table's
// entries give (a quarter of the table's size, so it stays in the cache).
template <int Mode>
void previewRow(const unsigned short *rightRow, const unsigned short *leftRow, std::uint32_t *out, const int *columns,
                int width, int splitColumn, const std::uint8_t *gamma)
{
    // Clamping lets a caller pass 0 for a picture from one source, and keeps both loops within the
    // row for a split outside the target.
    const int split = std::clamp(splitColumn, 0, width);
    const auto pixel = [gamma](const unsigned short *p) {
        if constexpr (Mode == 1)
            return 0xFF000000u | (std::uint32_t(gamma[p[0]]) << 16) | (std::uint32_t(gamma[p[1]]) << 8) |
                   std::uint32_t(gamma[p[2]]);
        else
            return displayPixel(p, Mode);
    };
    for (int j = 0; j < split; ++j)
        out[j] = pixel(leftRow + std::int64_t(columns[j]) * 3);
    // Both runs use the same column table, so the two sources must have the same size and show the
    // same region.
    for (int j = split; j < width; ++j)
        out[j] = pixel(rightRow + std::int64_t(columns[j]) * 3);
}

// The nearest-sample previews: `mode` 0 high bytes, 1 gamma table, 2
// limit-pixel colours. Target columns below `splitColumn` read `leftSource`.
// The source columns are worked out once for all rows, and a large target
// is written in row bands on the task pool; every pixel is the one a
// pixel-by-pixel walk gives.
void previewSampled(const unsigned short *rightSource, const unsigned short *leftSource, std::uint32_t *target,
                    int mode, float targetWidth, float targetHeight, float targetRowLength, float sourceWidth,
                    float sourceHeight, float left, float top, float right, float bottom, int splitColumn)
{
    // The row length counts pixels, not bytes, as it is added to a 32-bit pixel pointer. Source
    // rows have no such length: they must follow each other without padding, sw * 3 values apart.
    const int tw = toInt(targetWidth), th = toInt(targetHeight), pitch = toInt(targetRowLength);
    const int sw = toInt(sourceWidth), sh = toInt(sourceHeight);
    if (!rightSource || !leftSource || !target || tw <= 0 || th <= 0 || sw <= 0 || sh <= 0)
        return;
    std::vector<std::uint8_t> gamma;
    if (mode == 1) {
        // The table is built on the calling thread before any band starts; the bands then only
        // read the byte copy.
        MP_buildDisplayGammaTable();
        // The byte argb() keeps of each entry.
        gamma.resize(65536);
        for (int v = 0; v < 65536; ++v)
            gamma[std::size_t(v)] = std::uint8_t((MP_itemp_table[v] >> 8) & 255);
    }
    // Source columns are stepped in fixed point with 14 fraction bits. For a region 0 to 6000
    // shown in 1500 columns the step is 4 * 16384 = 65536, so column j reads source column 4j.
    const std::int64_t start = toInt(left * 16384.0f);
    const std::int64_t step = toInt((right - left) / targetWidth * 16384.0f);
    std::vector<int> columns(static_cast<std::size_t>(tw));
    // 64 bits keep the running position from overflowing on wide sources: an int with 14 fraction
    // bits ends at column 131071.
    std::int64_t pos = start;
    // The step loses less than 1/16384 of a source pixel per column, so over 2000 columns the
    // drift stays below an eighth of a pixel. The clamp catches regions that begin before or end
    // past the source.
    for (int j = 0; j < tw; ++j, pos += step)
        columns[std::size_t(j)] = int(std::clamp<std::int64_t>(pos >> 14, 0, sw - 1));
    // Captures the locals by reference, which holds because both ways of running it below finish
    // before this function returns.
    const auto rows = [&](int i0, int i1) {
        for (int i = i0; i < i1; ++i) {
            // Reads stay inside the source even for a region that leaves it.
            const int sy = std::clamp(toInt(top + float(i) * (bottom - top) / targetHeight), 0, sh - 1);
            // Widened before multiplying, since row * width * 3 can pass the int range on very
            // large images.
            const std::int64_t rowOffset = std::int64_t(sy) * sw * 3;
            std::uint32_t *out = target + std::int64_t(i) * pitch;
            // The mode is chosen once per row and becomes a template argument, so the pixel loop
            // has no mode test. In modes 0 and 2 the gamma vector is empty and its pointer is not
            // read.
            switch (mode) {
            case 2:
                previewRow<2>(rightSource + rowOffset, leftSource + rowOffset, out, columns.data(), tw, splitColumn,
                              gamma.data());
                break;
            case 1:
                previewRow<1>(rightSource + rowOffset, leftSource + rowOffset, out, columns.data(), tw, splitColumn,
                              gamma.data());
                break;
            default:
                previewRow<0>(rightSource + rowOffset, leftSource + rowOffset, out, columns.data(), tw, splitColumn,
                              gamma.data());
                break;
            }
        }
    };
    // Bands only where they pay: a small picture is written at once. Rows
    // overlap only when the target's row length is below its width, which
    // keeps the written pixels the same in any order only on one thread.
    const int bands = MP_idealThreadCount > 1 ? MP_idealThreadCount : 1;
    // 65536 pixels is a 256 x 256 picture; below that the rows run on the calling thread.
    if (bands == 1 || std::int64_t(tw) * th < 65536 || pitch < tw) {
        rows(0, th);
        return;
    }
    // Every band is queued even during a cancel, so the target does not end up with rows of an
    // older picture between new ones.
    MP_ForEveryBand(0, th, bands, [&](int i0, int i1, int) { rows(i0, i1); });
}

// Limit-pixel colours win over the gamma setting: while that mode is on, the caller's gamma flag
// has no effect.
int previewMode(int gamma)
{
    if (MP_UI_GetLimitPixelMode())
        return 2;
    return gamma ? 1 : 0;
}

} // namespace

void MP_UI_previewColor(const unsigned short *source, std::uint32_t *target, int gamma, float targetWidth,
                        float targetHeight, float targetRowLength, float sourceWidth, float sourceHeight, float left,
                        float top, float right, float bottom)
{
    // With the split at column 0 the left run is empty, so passing the same source twice costs
    // nothing.
    previewSampled(source, source, target, previewMode(gamma), targetWidth, targetHeight, targetRowLength,
                   sourceWidth, sourceHeight, left, top, right, bottom, 0);
}

void MP_UI_previewColorSimple(const unsigned short *source, std::uint32_t *target, float targetWidth,
                              float targetHeight, float targetRowLength, float sourceWidth, float sourceHeight,
                              float left, float top, float right, float bottom)
{
    // Mode 0 is fixed here, so neither the limit-pixel setting nor a gamma flag changes this
    // preview.
    previewSampled(source, source, target, 0, targetWidth, targetHeight, targetRowLength, sourceWidth, sourceHeight,
                   left, top, right, bottom, 0);
}

void MP_UI_previewColorSplit(const unsigned short *rightSource, const unsigned short *leftSource,
                             std::uint32_t *target, int gamma, float targetWidth, float targetHeight,
                             float targetRowLength, float sourceWidth, float sourceHeight, float left, float top,
                             float right, float bottom)
{
    // Both halves keep their place in the region: the left half of the view shows the left part of
    // one source, the right half the right part of the other. At an odd width such as 101 the
    // split is 50 and the right side gets the extra column.
    previewSampled(rightSource, leftSource, target, previewMode(gamma), targetWidth, targetHeight, targetRowLength,
                   sourceWidth, sourceHeight, left, top, right, bottom, toInt(targetWidth) / 2);
}

void MP_UI_previewPixelGrid(int targetWidth, int targetHeight, int columns, int rows, const std::uint32_t *patch,
                            std::uint32_t *target)
{
    if (!patch || !target || columns <= 0 || rows <= 0 || targetWidth <= 0 || targetHeight <= 0)
        return;
    // Cells have whole-pixel sizes. A width of 105 with 11 columns gives cells of 9, covering 0 to
    // 98; columns 99 to 103 are left over and 104 is the white border.
    const int cw = targetWidth / columns, ch = targetHeight / rows;
    // A target with fewer pixels than cells in either direction is left untouched; going on would
    // divide by zero below.
    if (cw <= 0 || ch <= 0)
        return;
    const std::uint32_t grey = argb(46, 46, 46), white = 0xFFFFFFFFu;
    for (int y = 0; y < targetHeight; ++y) {
        const int cy = y / ch, iy = y % ch;
        for (int x = 0; x < targetWidth; ++x) {
            std::uint32_t &out = target[std::int64_t(y) * targetWidth + x];
            // The outer border is tested first, so it is drawn even where the left-over strip
            // would otherwise be skipped.
            if (x == 0 || y == 0 || x == targetWidth - 1 || y == targetHeight - 1) {
                out = white;
                continue;
            }
            const int cx = x / cw, ix = x % cw;
            if (cx >= columns || cy >= rows)
                continue; // the rest beyond the last whole cell
            // Each cell draws its own one-pixel outline, so neighbours are parted by a two-pixel
            // line. Cells of 2 pixels or less are all outline and show no patch colour.
            const bool edge = ix == 0 || iy == 0 || ix == cw - 1 || iy == ch - 1;
            // The middle cell is outlined in white. With 11 columns it is index 5, the true
            // middle; with an even count it is the one just past the middle.
            if (edge)
                out = (cx == columns / 2 && cy == rows / 2) ? white : grey;
            else
                out = patch[std::int64_t(cy) * columns + cx] | 0xFF000000u;
        }
    }
}

// Gives the place of the fitted image as fractions of the view, from the same MP_letterbox call
// compareView draws with, so a caller can map positions to the picture. Null outputs are skipped.
int MP_UI_previewCompareViewCalcValues(int viewWidth, int viewHeight, int imageWidth, int imageHeight, float *left,
                                       float *top, float *right, float *bottom)
{
    const MP_LetterboxRect r = MP_letterbox(viewWidth, viewHeight, imageWidth, imageHeight);
    // A view size of zero or less divides by 1 instead.
    const float vw = float(std::max(viewWidth, 1)), vh = float(std::max(viewHeight, 1));
    if (left)
        *left = float(r.left) / vw;
    if (top)
        *top = float(r.top) / vh;
    if (right)
        *right = float(r.right) / vw;
    if (bottom)
        *bottom = float(r.bottom) / vh;
    return 1;
}

namespace {

// The compare view's task value block.
struct CompareViewValues {
    std::uint32_t *target = nullptr;
    int viewWidth = 0;
    int imageWidth = 0, imageHeight = 0;
    MP_LetterboxRect box;
    const int *split = nullptr;
    const unsigned short *leftImage = nullptr, *rightImage = nullptr;
    int leftGamma = 0, rightGamma = 0;
    int colour = 0;
};
// One block serves every compare view, as does the zone table, so two compare views must not be
// drawn at the same time.
CompareViewValues TaskParamsV;

// Half the width of a mode 1 zone as a share of the full range: 1/22, about 2979 of 65535 levels,
// so a whole zone covers 1/11.
const float kZoneHalf = 0.045454547f;

// Fills one flag per 16-bit brightness, which the band task looks up with (R + 2G + B) / 4. Mode 1
// marks a zone around each limit, mode 2 the range between them, mode 3 what lies outside.
void fillZoneByLumMode(int mode, float lo, float hi)
{
    std::int32_t *z = MP_itemp2_table;
    switch (mode) {
    case 0:
        // Zeros must be written even for no marking, as the table still holds the flags of the
        // last view or bar.
        std::fill_n(z, 65536, 0);
        break;
    case 1: {
        // A limit near 0 or 1 puts one end of its zone outside the table. The comparison simply
        // cuts the zone off there, so no clamp is needed.
        const int a0 = toInt((lo - kZoneHalf) * 65535.0f), a1 = toInt((lo + kZoneHalf) * 65535.0f);
        const int b0 = toInt((hi - kZoneHalf) * 65535.0f), b1 = toInt((hi + kZoneHalf) * 65535.0f);
        for (int k = 0; k < 65536; ++k)
            z[k] = (a0 < k && k < a1) || (b0 < k && k < b1);
        break;
    }
    case 2: {
        const int a = toInt(lo * 65535.0f), b = toInt(hi * 65535.0f);
        // Both limits belong to the range here, and also to the outside in mode 3. With lo above
        // hi, mode 2 marks nothing and mode 3 everything.
        for (int k = 0; k < 65536; ++k)
            z[k] = a <= k && k <= b;
        break;
    }
    case 3: {
        const int a = toInt(lo * 65535.0f), b = toInt(hi * 65535.0f);
        for (int k = 0; k < 65536; ++k)
            z[k] = k <= a || k >= b;
        break;
    }
    default:
        break;
    }
}

// Cuts the brightness range into equal slices and marks those whose mask bit is set. Each slice
// ends where the next begins, so there are no gaps: with 10 slices, slice 3 covers 19660 to 26213.
void fillZoneBySlices(int sliceCount, int sliceMask)
{
    const std::int64_t n = std::max(sliceCount, 0);
    for (std::int64_t k = 0; k < n; ++k) {
        const std::int64_t from = std::min<std::int64_t>(k * 65536 / n, 65536);
        const std::int64_t to = std::min<std::int64_t>((k + 1) * 65536 / n, 65536);
        // The mask has 32 bits, so slice 32 uses bit 0 again. The unsigned shift keeps a set top
        // bit from being smeared down.
        const int bit = (int(unsigned(sliceMask) >> (k % 32))) & 1;
        for (std::int64_t i = from; i < to; ++i)
            MP_itemp2_table[i] = bit;
    }
}

// Shared body of both compare views; `zone` fills the zone table.
template <typename Zone>
int compareView(int viewWidth, int viewHeight, std::uint32_t *target, int imageWidth, int imageHeight,
                const unsigned short *leftImage, float x1, float y1, float x2, float y2,
                const unsigned short *rightImage, int leftGamma, int rightGamma, int swap, int colour, Zone zone)
{
    // Orders the two points of the dividing line from top to bottom, which the row interpolation
    // below relies on.
    if (y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (!target || !leftImage || !rightImage || viewWidth <= 0 || viewHeight <= 0)
        return 0;
    std::vector<int> split;
    try {
        // Allocated before the target is touched, so a failure returns 0 with the view unchanged.
        split.resize(std::size_t(viewHeight));
    } catch (const std::bad_alloc &) {
        return 0;
    }
    const MP_LetterboxRect box = MP_letterbox(viewWidth, viewHeight, imageWidth, imageHeight);
    MP_fillLetterboxBorder(target, viewWidth, viewHeight, box, MP_viewBackgroundARGB());
    const int W = box.width(), H = box.height();
    // With no room for the picture the border fill is the whole result, and it counts as success.
    // Later code may then divide by W and H.
    if (W <= 0 || H <= 0)
        return 1;

    // The line's points are fractions of the fitted picture, not of the view; here they become
    // view rows and columns.
    const int r1 = box.top + toInt(float(H - 1) * y1), r2 = box.top + toInt(float(H - 1) * y2);
    const int c1 = box.left + toInt(float(W - 1) * x1), c2 = box.left + toInt(float(W - 1) * x2);
    // A nearly level line has no usable column per row, so it divides by rows: those above it go
    // to the left image, the rest to the right one.
    if (std::fabs(y2 - y1) <= 0.01f) {
        for (int r = box.top; r < box.bottom; ++r)
            split[std::size_t(r)] = r < r1 ? box.right : box.left;
    } else if (std::fabs(x2 - x1) <= 0.01f) {
        for (int r = box.top; r < box.bottom; ++r)
            split[std::size_t(r)] = c1;
    } else {
        // The last step lands on row r2 - 1. With r1 = 10 and r2 = 111, d is 100, so row 60 gives
        // t = 0.5 and, for columns 200 and 400, a split at 300. Points one row apart or less would
        // make d zero or negative, hence the fallback factor.
        const int d = r2 - r1 - 1;
        const float f = d > 0 ? 1.0f / float(d) : 1.0f;
        for (int r = box.top; r < box.bottom; ++r) {
            // Rows above r1 or below r2 give t outside 0 to 1, which extends the line across the
            // whole picture. The columns may leave the box, and the band task clamps them.
            const float t = float(r - r1) * f;
            split[std::size_t(r)] = toInt((1.0f - t) * float(c1) + t * float(c2));
        }
    }
    // Runs only after the early returns and before any band is queued, because the tasks read the
    // zone table without a lock.
    zone();
    if (leftGamma || rightGamma)
        MP_buildDisplayGammaTable();
    // Exchanges the pictures together with their gamma flags; the dividing line stays where it is.
    if (swap) {
        std::swap(leftImage, rightImage);
        std::swap(leftGamma, rightGamma);
    }
    TaskParamsV.target = target;
    TaskParamsV.viewWidth = viewWidth;
    TaskParamsV.imageWidth = imageWidth;
    TaskParamsV.imageHeight = imageHeight;
    TaskParamsV.box = box;
    TaskParamsV.split = split.data();
    TaskParamsV.leftImage = leftImage;
    TaskParamsV.rightImage = rightImage;
    TaskParamsV.leftGamma = leftGamma;
    TaskParamsV.rightGamma = rightGamma;
    TaskParamsV.colour = colour;
    TaskFuncParams params;
    params.values = &TaskParamsV;
    // Bands count in view rows starting at box.top, so the task can index the split array and the
    // target with y directly.
    MP_RunBands(MP_task_previewCompareView, params, box.top, H, MP_idealThreadCount);
    return 1;
}

} // namespace

// Draws the fitted picture's rows of one band. It reads the shared block and tables and writes
// only its own rows, so bands need no locking. The box must not be empty, which compareView
// ensures.
void MP_task_previewCompareView(TaskFuncParams params)
{
    const CompareViewValues &v = *static_cast<const CompareViewValues *>(params.values);
    const MP_LetterboxRect &b = v.box;
    const int W = b.width(), H = b.height();
    const float c = (1.0f / float(W)) * float(v.imageWidth);
    for (int y = params.y_start; y < params.y_end; ++y) {
        const int sy = std::clamp(toInt(float(y - b.top) / float(H) * float(v.imageHeight)), 0, v.imageHeight - 1);
        // Keeps both runs inside the box. The upper limit is b.right - 1, so the last column
        // always comes from the second run.
        const int s = std::clamp(v.split[y], b.left, b.right - 1);
        std::uint32_t *out = v.target + std::int64_t(y) * v.viewWidth;
        const unsigned short *rowLeft = v.leftImage + std::int64_t(sy) * v.imageWidth * 3;
        const unsigned short *rowRight = v.rightImage + std::int64_t(sy) * v.imageWidth * 3;
        // Left of the split column the first image, from it on the second:
        // two plain runs instead of a choice per pixel. Marked pixels are
        // inverted (255 - v, the same as v ^ 255 for 8 bits) without a branch
        // on the picture's contents.
        auto run = [&](int from, int to, const unsigned short *row, int gamma) {
            for (int x = from; x < to; ++x) {
                const int sx = std::clamp(toInt(float(x - b.left) * c), 0, v.imageWidth - 1);
                const unsigned short *p = row + std::int64_t(sx) * 3;
                // The index uses the stored values before gamma, so a zone marks the same image
                // pixels whether or not gamma is shown. Its highest value is 65535, the table's
                // last entry.
                const int zoneFlag = MP_itemp2_table[(int(p[0]) + 2 * int(p[1]) + int(p[2])) >> 2];
                // Two crossing diagonals with a period of 4: columns 0 and 2 in rows 0 and 2,
                // column 1 in row 1, column 3 in row 3, which is 6 of 16 pixels. View coordinates
                // let the pattern run on across the split.
                const int hatch = int(zoneFlag != 0) & int(((x & 3) == (y & 3)) | (((x + y) & 3) == 2));
                // Negating 1 sets all bits, so this is 255 for a hatched pixel and 0 for others.
                const int invert = -hatch & 255;
                int ch[3];
                for (int k = 0; k < 3; ++k)
                    ch[k] = ((gamma ? MP_itemp_table[p[k]] : int(p[k])) >> 8) ^ invert;
                if (v.colour)
                    out[x] = argb(ch[0], ch[1], ch[2]);
                else {
                    const int g = (ch[0] + ch[1] + ch[2]) / 3;
                    out[x] = argb(g, g, g);
                }
            }
        };
        run(b.left, s, rowLeft, v.leftGamma);
        run(s, b.right, rowRight, v.rightGamma);
    }
}

int MP_UI_previewCompareViewLumMode(int viewWidth, int viewHeight, std::uint32_t *target, int imageWidth,
                                    int imageHeight, const unsigned short *leftImage, float x1, float y1, float x2,
                                    float y2, float rangeLow, float rangeHigh, const unsigned short *rightImage,
                                    int leftGamma, int rightGamma, int swap, int lumMode, int colour)
{
    // The zone filler is passed as a callable so that compareView decides when the shared table is
    // overwritten.
    return compareView(viewWidth, viewHeight, target, imageWidth, imageHeight, leftImage, x1, y1, x2, y2, rightImage,
                       leftGamma, rightGamma, swap, colour,
                       [&] { fillZoneByLumMode(lumMode, rangeLow, rangeHigh); });
}

int MP_UI_previewCompareView(int viewWidth, int viewHeight, std::uint32_t *target, int imageWidth, int imageHeight,
                             const unsigned short *leftImage, float x1, float y1, float x2, float y2,
                             const unsigned short *rightImage, int leftGamma, int rightGamma, int swap,
                             int sliceCount, int sliceMask, int colour)
{
    return compareView(viewWidth, viewHeight, target, imageWidth, imageHeight, leftImage, x1, y1, x2, y2, rightImage,
                       leftGamma, rightGamma, swap, colour, [&] { fillZoneBySlices(sliceCount, sliceMask); });
}

// Draws the brightness scale that goes with the compare view: a dark-to-light ramp with ten ticks
// and a hatch over the marked levels. It overwrites the first 256 entries of the compare view's
// zone table, so it must not run while that view's bands do.
int MP_UI_previewCompareViewBarLumMode(int width, int height, std::uint32_t *target, int lumMode, int phase,
                                       float rangeLow, float rangeHigh)
{
    if (!target || width <= 0 || height <= 0)
        return 0;
    std::int32_t *z = MP_itemp2_table;
    const float lo = rangeLow, hi = rangeHigh;
    switch (lumMode) {
    case 0:
        std::fill_n(z, 256, 0);
        break;
    case 1: {
        const int a0 = toInt((lo - kZoneHalf) * 255.0f), a1 = toInt((lo + kZoneHalf) * 255.0f);
        const int b0 = toInt((hi - kZoneHalf) * 255.0f), b1 = toInt((hi + kZoneHalf) * 255.0f);
        for (int i = 0; i < 256; ++i)
            z[i] = (a0 < i && i < a1) || (b0 < i && i < b1);
        break;
    }
    case 2: {
        const int a = toInt(lo * 255.0f), b = toInt(hi * 255.0f);
        // With limits 0.2 and 0.6 this marks levels 52 to 153: the lower limit itself is left out,
        // unlike in the view's own table.
        for (int i = 0; i < 256; ++i)
            z[i] = a < i && i <= b;
        break;
    }
    case 3: {
        const int a = toInt(lo * 255.0f), b = toInt(hi * 255.0f);
        for (int i = 0; i < 256; ++i)
            z[i] = i < a || i >= b;
        break;
    }
    default:
        break;
    }
    std::vector<char> tick(std::size_t(width), 0);
    for (int k = 1; k <= 10; ++k) {
        // Ticks part the bar into 11 equal sections, at 20, 40 and so on up to 200 for a width of
        // 220. On very narrow bars the first ones fall on column 0 and are dropped.
        const int i = int(float(k) * (float(width) / 11.0f));
        if (i > 0 && i < width - 1)
            tick[std::size_t(i)] = 1;
    }
    for (int i = 0; i < width; ++i) {
        // The level stays below 255 since i is less than width, so it is a valid index into the
        // 256 entries.
        const int a = int((255LL * i) / width);
        // Without a luminance mode the ramp is flattened to greys 63 to 126.
        const int base = lumMode == 0 ? a / 4 + 63 : a;
        // Tick brightness runs against the ramp, from 151 at the dark end to 24 at the light end,
        // so ticks stand out at both.
        const int c = tick[std::size_t(i)] ? (303 - a) >> 1 : base;
        const std::uint32_t cw = argb(c, c, c);
        std::uint32_t ew = argb(base, base, base);
        if (z[a]) {
            // Mixes 11/16 of the column's grey with 5/16 of the reversed ramp: at the dark end 0
            // becomes 79, at the light end 254 becomes 174.
            const int e = (c * 176 + (255 - a) * 80) >> 8;
            ew = argb(e, e, e);
        }
        // The two row phases at which this column takes the hatch colour, one for each diagonal.
        // Column 0 gives 0 and 4; in column 2 both are 2, where the diagonals cross.
        const int m6 = i % 6, alt = 5 - ((i + 1) % 6);
        for (int j = 0; j < height; ++j) {
            int ph = (phase + j) % 6;
            // The remainder of a negative phase is negative in C++, so it is moved back into 0 to
            // 5. Raising phase by one shifts the hatch up one row.
            if (ph < 0)
                ph += 6;
            // In unmarked columns ew is the plain ramp, so the pattern shows only on ticks, which
            // look broken up.
            target[std::int64_t(j) * width + i] = (ph == m6 || ph == alt) ? ew : cw;
        }
    }
    return 1;
}

namespace {

// Averages pixel and line colour by halving each first. A line channel of 200 over 51 gives 100 +
// 25 = 125, and the sum cannot exceed 254.
inline std::uint32_t blendCentre(std::uint32_t pixel, int line)
{
    const int r = (((line >> 16) & 255) >> 1) + (int((pixel >> 16) & 255) >> 1);
    const int g = (((line >> 8) & 255) >> 1) + (int((pixel >> 8) & 255) >> 1);
    const int b = ((line & 255) >> 1) + (int(pixel & 255) >> 1);
    return argb(r, g, b);
}

inline std::uint32_t halve(std::uint32_t p)
{
    // Clearing each channel's lowest bit first keeps the shift from pushing it into the channel
    // below. Alpha is carried over unshifted.
    return (p & 0xFF000000u) | ((p & 0x00FEFEFEu) >> 1);
}

} // namespace

int MP_UI_argb_clearRadarCompare(std::uint32_t *target, int width, int height, int rowLength)
{
    if (!target)
        return -2;
    const std::uint32_t background = MP_viewBackgroundARGB();
    const int line = MP_UI_GetLineColor(2);
    for (int y = 0; y < height; ++y) {
        std::uint32_t *row = target + std::int64_t(y) * rowLength;
        std::fill_n(row, std::max(width, 0), background);
        // Blends over the background just written, so repeated clears give the same line and do
        // not build up.
        if (width > 0)
            row[width / 2] = blendCentre(row[width / 2], line);
    }
    return 0;
}

int MP_UI_argb_paintRadarCompare(std::uint32_t *target, int width, int height, int rowLength, int imageWidth,
                                 int imageHeight, float posX, float posY, const unsigned short *source,
                                 const unsigned short *result, int mode, int frame)
{
    if (!target)
        return -2;
    if (width <= 0 || height <= 0)
        return 0;
    // The column where the result picture takes over from the source, and where the centre line is
    // drawn.
    const int half = width / 2;
    if ((mode == 0 || mode == 1) && source && result) {
        int x0;
        // Mode 0 shows one continuous area across both halves. For an image 6000 wide, a view of
        // 400 and posX 0.5, x0 is 2800. A narrower image gets a negative x0 that centres it: 300
        // in 400 starts at -50.
        if (mode == 0)
            x0 = imageWidth >= width
                     ? std::clamp(toInt(float(imageWidth) * posX - float(width) * 0.5f), 0, imageWidth - width)
                     : (imageWidth - width) / 2;
        else
            x0 = imageWidth >= half
                     ? std::clamp(toInt(float(imageWidth) * posX - float(width) * 0.25f), 0, imageWidth - half)
                     : (imageWidth - width) / 4;
        const int y0 = imageHeight >= height
                           ? std::clamp(toInt(float(imageHeight) * posY - float(height) * 0.5f), 0,
                                        imageHeight - height)
                           : (imageHeight - height) / 2;
        for (int r = 0; r < height; ++r) {
            const int iy = y0 + r;
            std::uint32_t *row = target + std::int64_t(r) * rowLength;
            for (int c = 0; c < width; ++c) {
                const bool before = c < half;
                const unsigned short *img = before ? source : result;
                const int ix = (mode == 1 && !before) ? x0 + (c - half) : x0 + c;
                // Checked per pixel, because small images leave margins on any side. Those pixels
                // become black at about a quarter opacity.
                if (ix < 0 || iy < 0 || ix >= imageWidth || iy >= imageHeight) {
                    row[c] = 0x3F000000u;
                    continue;
                }
                const unsigned short *p = img + (std::int64_t(iy) * imageWidth + ix) * 3;
                row[c] = argb(p[0] >> 8, p[1] >> 8, p[2] >> 8);
            }
        }
    }
    // The frame keeps each pixel's own alpha: translucent outside the image.
    if (width >= 2 && height >= 2) {
        const int line = MP_UI_GetLineColor(2);
        for (int r = 0; r < height; ++r) {
            std::uint32_t *row = target + std::int64_t(r) * rowLength;
            row[0] = halve(row[0]);
            row[width - 1] = halve(row[width - 1]);
            row[half] = blendCentre(row[half], line);
        }
        for (int c = 0; c < width; ++c) {
            // The corners were already halved in the row loop, so they end up at a quarter of
            // their brightness.
            target[c] = halve(target[c]);
            std::uint32_t &last = target[std::int64_t(height - 1) * rowLength + c];
            last = halve(last);
        }
    }
    if (frame) {
        const int line3 = MP_UI_GetLineColor(3);
        const std::uint32_t dash = 0xFF000000u | (std::uint32_t(line3) & 0xFFFFFFu);
        // Painted last, over the darkened edge: a border 3 pixels thick with dashes of four pixels
        // on and four off. Using x + y slants the dashes and lets them run on around the corners.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if ((x <= 2 || x >= width - 3 || y <= 2 || y >= height - 3) && (x + y) % 8 <= 3)
                    target[std::int64_t(y) * rowLength + x] = dash;
    }
    return 0;
}
