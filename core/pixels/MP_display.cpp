/*
 * Turns 16-bit pixel buffers into display pixels with 8 bits per channel, band by band. The RGB48
 * converters pack each pixel's high bytes directly. The one-channel converters share one order of
 * steps: prepareMapJob checks and clamps the region, a 256-colour map is filled, and runMapJob
 * hands the rows to mapRows, which looks up each sample's high byte. Each call keeps its job on
 * its own stack and gives the bands a pointer to it through params.values, so the job must stay
 * alive and unchanged until MP_RunAllBands returns.
 */
#include "core/pixels/MP_display.h"

#include "core/runtime/MP_allbands.h"
#include "core/runtime/MP_math.h"
#include "core/runtime/MP_scratch.h"

#include <cmath>
#include <cstdint>

namespace {

enum { DISPLAY_OK = 0, DISPLAY_BAD_INPUT = -2, DISPLAY_CANCELLED = 1 };

// ---- RGB48 -------------------------------------------------------------------

struct RGB48Job {
    const std::uint16_t *src;
    // Holds 32-bit words or single bytes depending on the task, which casts it back; the caller of
    // runRGB48 must pair the task with the right buffer.
    void *dst;
    int width;
};

int runRGB48(MP_TaskFunction task, int width, int height, const std::uint16_t *src, void *dst)
{
    if (!src || !dst || width <= 0 || height <= 0)
        return DISPLAY_BAD_INPUT;
    RGB48Job job{src, dst, width};
    TaskFuncParams params;
    params.values = &job;
    return MP_RunAllBands(task, params, 0, height) ? DISPLAY_OK : DISPLAY_CANCELLED;
}

// ---- Mapped one-channel conversions ------------------------------------------

struct MapJob {
    const std::uint16_t *src;
    std::uint32_t *dst;
    std::int64_t srcWidth;
    // Source coordinates, right exclusive. They are 64-bit so that left + targetRowLength and y *
    // srcWidth cannot wrap at the int limit.
    std::int64_t left, right, top;
    std::int64_t rowLength;
    std::uint32_t map[256];
};

// The parts are combined without masking, so each must be 0 to 255: a blue of 256 would set the
// lowest green bit.
std::uint32_t argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// y0 and y1 are source rows, hence the subtraction of job.top: with top 40, source row 42 fills
// target row 2. Distinct source rows land in distinct target rows, so bands need no locking.
// Target columns past the region's width keep their contents.
void mapRows(const MapJob &job, int y0, int y1)
{
    const std::int64_t w = job.right - job.left;
    for (std::int64_t y = y0; y < y1; ++y) {
        const std::uint16_t *s = job.src + y * job.srcWidth + job.left;
        std::uint32_t *d = job.dst + (y - job.top) * job.rowLength;
        for (std::int64_t x = 0; x < w; ++x)
            d[x] = job.map[s[x] >> 8];
    }
}

void mapTask(TaskFuncParams params)
{
    if (params.values)
        mapRows(*static_cast<const MapJob *>(params.values), params.y_start, params.y_end);
}

// Checks the arguments and clamps the region to the source and to the
// target (at most targetRowLength columns and targetHeight rows, so that a
// region larger than the target cannot write past it). Returns false when
// the arguments are unusable; an empty region is usable and writes nothing.
bool prepareMapJob(MapJob &job, int srcWidth, int srcHeight, int left, int top, int right, int bottom,
                   int targetRowLength, int targetHeight, const std::uint16_t *src, std::uint32_t *dst,
                   std::int64_t &outTop, std::int64_t &outBottom)
{
    if (!src || !dst || srcWidth <= 0 || srcHeight <= 0 || targetRowLength <= 0 || targetHeight <= 0)
        return false;
    job.src = src;
    job.dst = dst;
    job.srcWidth = srcWidth;
    job.rowLength = targetRowLength;
    // A negative left becomes 0 and the picture moves with it: for left -10, source column 0 lands
    // in target column 0, not 10.
    job.left = MP_iclamp(left, 0, srcWidth);
    job.right = MP_iclamp(right, 0, srcWidth);
    job.top = MP_iclamp(top, 0, srcHeight);
    std::int64_t b = MP_iclamp(bottom, 0, srcHeight);
    // Limits the width to the target after the source has limited it. With srcWidth 100, left 80,
    // right 150 and targetRowLength 15, right becomes 100 and then 95.
    if (job.right > job.left + targetRowLength)
        job.right = job.left + targetRowLength;
    if (b > job.top + targetHeight)
        b = job.top + targetHeight;
    outTop = job.top;
    outBottom = b;
    return true;
}

int runMapJob(MapJob &job, std::int64_t top, std::int64_t bottom, MP_TaskFunction task)
{
    // A region outside the source, or with its edges reversed, ends up here after clamping. It
    // counts as done without reaching the runner, so a pending cancel is not reported for it.
    if (job.right <= job.left || bottom <= top)
        return DISPLAY_OK;
    TaskFuncParams params;
    params.values = &job;
    return MP_RunAllBands(task, params, int(top), int(bottom - top)) ? DISPLAY_OK : DISPLAY_CANCELLED;
}

// Red and green rise together up to index 128, then green falls while red goes on: 128 gives (128,
// 128, 0), 200 gives (199, 56, 0) and 255 gives (254, 1, 0).
void fillHiMap(std::uint32_t *map, bool alpha)
{
    for (int i = 0; i < 256; ++i) {
        const int r = i < 128 ? i : MP_imax(i - 1, 128);
        const int g = i < 128 ? i : 256 - i;
        map[i] = argb(alpha ? i : 255, r, g, 0);
    }
}

void fillHiLoMap(std::uint32_t *map, bool alpha)
{
    for (int i = 0; i < 256; ++i) {
        int r, g, b;
        if (i < 64) {
            r = 2 * i;
            g = 0;
            // At i = 0 the formula gives 256, which would spill into the green byte in argb, so it
            // is capped at 255.
            b = MP_imin(255, 256 - 2 * i);
        } else if (i < 128) {
            r = 256 - 2 * i;
            g = 0;
            b = 256 - 2 * i;
        } else if (i < 192) {
            r = 2 * (i - 128);
            g = 2 * (i - 128);
            b = 0;
        } else {
            // At i = 192 the formula gives 127; the lower bound lifts it to 128, equal to green
            // there. It then climbs to 253 at i = 255.
            r = MP_imax(128, 2 * i - 257);
            g = 2 * (256 - i);
            b = 0;
        }
        // Opacity grows with the distance from index 128: 0 gives 128 * 255 >> 7 = 255, 128 gives
        // 0, and 255 gives 127 * 255 >> 7 = 253.
        const int a = alpha ? ((i > 128 ? i - 128 : 128 - i) * 255) >> 7 : 255;
        map[i] = argb(a, r, g, b);
    }
}

} // namespace

// ---- RGB48 conversions -------------------------------------------------------------

void MP_task_ConvertRGB48toARGB8888(TaskFuncParams params)
{
    if (!params.values)
        return;
    const RGB48Job &job = *static_cast<const RGB48Job *>(params.values);
    const std::size_t w = std::size_t(job.width);
    // Widened before multiplying, since a 50000 x 50000 picture has 2,500,000,000 pixels, more
    // than an int holds.
    const std::size_t first = std::size_t(params.y_start) * w, end = std::size_t(params.y_end) * w;
    const std::uint16_t *s = job.src + first * 3;
    std::uint32_t *d = static_cast<std::uint32_t *>(job.dst);
    for (std::size_t i = first; i < end; ++i, s += 3)
        d[i] = 0xFF000000u | (std::uint32_t(s[0] >> 8) << 16) | (std::uint32_t(s[1] >> 8) << 8) |
               std::uint32_t(s[2] >> 8);
}

int MP_UI_ConvertRGB48toARGB8888(int width, int height, const std::uint16_t *src, std::uint32_t *dst)
{
    return runRGB48(MP_task_ConvertRGB48toARGB8888, width, height, src, dst);
}

void MP_task_ConvertRGB48toRGB888(TaskFuncParams params)
{
    if (!params.values)
        return;
    const RGB48Job &job = *static_cast<const RGB48Job *>(params.values);
    const std::size_t w = std::size_t(job.width);
    // Counts samples, not pixels. Source and target both hold three per pixel with no row padding,
    // so one index serves both and a band is a single run.
    const std::size_t first = std::size_t(params.y_start) * w * 3, end = std::size_t(params.y_end) * w * 3;
    // The source in a local: a byte store may alias the job's pointer, and
    // reading it again for every byte keeps the loop from being vectorised.
    const std::uint16_t *s = job.src;
    std::uint8_t *d = static_cast<std::uint8_t *>(job.dst);
    for (std::size_t i = first; i < end; ++i)
        d[i] = std::uint8_t(s[i] >> 8);
}

int MP_UI_ConvertRGB48toRGB888(int width, int height, const std::uint16_t *src, std::uint8_t *dst)
{
    return runRGB48(MP_task_ConvertRGB48toRGB888, width, height, src, dst);
}

// ---- Grey16 through gamma and tint --------------------------------------------------

void MP_task_ConvertGrey16toARGB8888(TaskFuncParams params) { mapTask(params); }

int MP_MT_ConvertGrey16toARGB8888(int srcWidth, int srcHeight, int left, int top, int right, int bottom,
                                  float gamma, int targetRowLength, int targetHeight, const std::uint16_t *src,
                                  std::uint32_t *dst, int valueAsAlpha, int red, int green, int blue)
{
    MapJob job;
    std::int64_t y0 = 0, y1 = 0;
    if (!prepareMapJob(job, srcWidth, srcHeight, left, top, right, bottom, targetRowLength, targetHeight, src,
                       dst, y0, y1))
        return DISPLAY_BAD_INPUT;

    // A positive exponent keeps the power of i / 255 within 0 to 1, so v below fits a byte.
    gamma = MP_clamp(gamma, 0.001f, 1.0e9f);
    red = MP_iclamp(red, 0, 255);
    green = MP_iclamp(green, 0, 255);
    blue = MP_iclamp(blue, 0, 255);
    for (int i = 0; i < 256; ++i) {
        // The product is truncated, not rounded: with gamma 2, index 128 gives about 64.25 and
        // becomes 64.
        const std::uint32_t v = i == 0 ? 0u : std::uint32_t(std::pow(float(i) / 255.0f, gamma) * 255.0f);
        const std::uint32_t a = valueAsAlpha ? v : 255u;
        // Alpha takes v before the tint. The shift divides by 256, so a tint of 255 slightly
        // darkens: 255 * 255 >> 8 = 254. The bands read job.map, not the shared table.
        job.map[i] = argb(a, (v * std::uint32_t(red)) >> 8, (v * std::uint32_t(green)) >> 8,
                          (v * std::uint32_t(blue)) >> 8);
        // The last map stays in the shared table, where other previews
        // expect to find it.
        MP_itemp_table[i] = std::int32_t(job.map[i]);
    }
    return runMapJob(job, y0, y1, MP_task_ConvertGrey16toARGB8888);
}

// ---- False colour ---------------------------------------------------------------------

void MP_task_ConvertRGB16toARGB8888_Hi(TaskFuncParams params) { mapTask(params); }
// The mapped tasks run the same code; the colours depend solely on the map filled in before the
// run.
void MP_task_ConvertRGB16toARGB8888_HiLo(TaskFuncParams params) { mapTask(params); }

int MP_MT_ConvertRGB16toARGB8888_Hi(int srcWidth, int srcHeight, int left, int top, int right, int bottom,
                                    int targetRowLength, int targetHeight, const std::uint16_t *src,
                                    std::uint32_t *dst, int alphaFlag)
{
    MapJob job;
    std::int64_t y0 = 0, y1 = 0;
    if (!prepareMapJob(job, srcWidth, srcHeight, left, top, right, bottom, targetRowLength, targetHeight, src,
                       dst, y0, y1))
        return DISPLAY_BAD_INPUT;
    fillHiMap(job.map, alphaFlag != 0);
    return runMapJob(job, y0, y1, MP_task_ConvertRGB16toARGB8888_Hi);
}

// The low byte of a sample has no effect: 0x8000 to 0x80FF all come out black, fully transparent
// when alphaFlag is set.
int MP_MT_ConvertRGB16toARGB8888_HiLo(int srcWidth, int srcHeight, int left, int top, int right, int bottom,
                                      int targetRowLength, int targetHeight, const std::uint16_t *src,
                                      std::uint32_t *dst, int alphaFlag)
{
    MapJob job;
    std::int64_t y0 = 0, y1 = 0;
    if (!prepareMapJob(job, srcWidth, srcHeight, left, top, right, bottom, targetRowLength, targetHeight, src,
                       dst, y0, y1))
        return DISPLAY_BAD_INPUT;
    fillHiLoMap(job.map, alphaFlag != 0);
    return runMapJob(job, y0, y1, MP_task_ConvertRGB16toARGB8888_HiLo);
}
