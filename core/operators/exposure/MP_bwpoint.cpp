// Black and white points. The stretch itself is one 65536-entry table of
// 16-bit values built from the black point b and the white point w; the
// entries differ in how they find b and w (by hand, from the caller, from
// histogram percentiles or from the histogram of all channel values) and in
// how the stretched value is applied (directly, half-way, blended).
#include "core/operators/exposure/MP_exposure_points.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/operators/frame/MP_frameentry.h"
#include "core/execution/toolkit/MP_renderfigures.h"
#include "core/execution/toolkit/MP_renderscale.h"
#include "core/operators/exposure/MP_exposure_internal.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr std::uint64_t kTableBytes = 65536u * 2u;
// Tags of the full size's points (MP_renderfigures.h).
constexpr std::uint32_t kPercentPointsTag = MP_figureTag("PBWP");
constexpr std::uint32_t kWeighedPointsTag = MP_figureTag("WBWP");
constexpr int kSlots = 8; // WeighedBW histogram slots, fixed for any thread count

struct PointsRun {
    unsigned short *table = nullptr;        // stretch table
    const unsigned short *inter = nullptr;  // stretched image (WeighedBW blending)
    std::uint32_t *slots = nullptr;         // WeighedBW histogram slots
    float black = 0.0f, white = 1.0f;       // points the table is built from
    float S = 0.0f, M = 0.0f, L = 1.0f;     // percentbwpoint points
    MP_float3 lum{};                        // percentbwpoint luminance weights
};
PointsRun g_pt;

// lummin / lummax of the record limited to 0..1 (NaN: 0).
float recordPoint(float v) { return MP_clamp(v, 0.0f, 1.0f); }

// Output image and stretch table in one scratch request; the block is begun
// and the table built. False when the scratch buffer cannot be had or a
// cancel request stopped the table.
enum class Prep { ok, nobuffer, cancelled };
Prep stretchPrepare(int width, int height, const unsigned short *source, int geometryRow, float black,
                    float white, MP_Params *params, unsigned short **out, TaskFuncParams *tp);
} // namespace

// ---- Stretch table -------------------------------------------------------------

void MP_TaskPre1_calcPixelbwpoint(TaskFuncParams tp)
{
    unsigned short *t = g_pt.table;
    const float b = g_pt.black;
    const float d = g_pt.white - g_pt.black;
    if (!(d > 0.0f)) {
        for (int i = tp.y_start; i < tp.y_end; ++i)
            t[i] = (unsigned short)i;
        return;
    }
    const float inv = 1.0f / d;
    for (int i = tp.y_start; i < tp.y_end; ++i) {
        const float v = (float(i) * MP_FRAME_C - b) * inv;
        t[i] = v < 0.0f ? 0 : (v > 1.0f ? 65535 : (unsigned short)int(v * 65535.0f));
    }
}

namespace {
Prep stretchPrepare(int width, int height, const unsigned short *source, int geometryRow, float black,
                    float white, MP_Params *params, unsigned short **out, TaskFuncParams *tp)
{
    const std::size_t npix = MP_framePixels(width, height);
    auto *base = static_cast<unsigned short *>(MP_frameScratch(std::uint64_t(npix) * 6u + kTableBytes));
    if (!base)
        return Prep::nobuffer;
    MP_frameBegin(width, height, source, geometryRow, 0);
    *out = base;
    MP_frameBlock.output = base;
    g_pt = PointsRun{};
    g_pt.table = base + npix * 3u;
    g_pt.black = black;
    g_pt.white = white;
    *tp = MP_frameTask(params);
    return MP_frameRunTable(MP_TaskPre1_calcPixelbwpoint, *tp) ? Prep::ok : Prep::cancelled;
}

// Rows of the plain stretch: table[v], or (table[v] + v) >> 1 when half.
template <bool HALF> void stretchRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const unsigned short *t = g_pt.table;
    const std::size_t n = std::size_t(b.width) * 3u;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // A pass of one band a thread: a band of a large picture is long
        // enough to look at a cancel before each row.
        if (MP_frameCancelled())
            return;
        const unsigned short *s = b.source + std::size_t(y) * n;
        unsigned short *o = b.output + std::size_t(y) * n;
        for (std::size_t k = 0; k < n; ++k)
            o[k] = HALF ? (unsigned short)((unsigned(t[s[k]]) + s[k]) >> 1) : t[s[k]];
    }
}

// Rows of the stretch through the layer block and the selection.
void stretchRowsFull(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const unsigned short *t = g_pt.table;
    const std::size_t width = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // A pass of one band a thread: a band of a large picture is long
        // enough to look at a cancel before each row.
        if (MP_frameCancelled())
            return;
        const unsigned short *s = b.source + std::size_t(y) * width * 3u;
        unsigned short *o = b.output + std::size_t(y) * width * 3u;
        for (std::size_t x = 0; x < width; ++x, s += 3, o += 3) {
            const MP_float3 c = MP_frameLoad(s);
            float w = 1.0f;
            if (!MP_entrySelected<true>(tp.params, int(x), y, o, c, &w))
                continue;
            const MP_float3 m{MP_frameS2F(t[s[0]]), MP_frameS2F(t[s[1]]), MP_frameS2F(t[s[2]])};
            MP_frameStore(o, MP_frameLayerBlend(c, m, w));
        }
    }
}

// bwpoint and halfbwpoint: the stretch for the record's points.
int plainStretch(int width, int height, unsigned short *source, unsigned short *destination, MP_Params *params,
                 MP_TaskFunction task)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const std::size_t npix = MP_framePixels(width, height);
    unsigned short *out = nullptr;
    TaskFuncParams tp;
    const Prep pr = stretchPrepare(width, height, source, 0, recordPoint(params->lummin),
                                   recordPoint(params->lummax), params, &out, &tp);
    if (pr == Prep::nobuffer)
        return -1;
    const bool ok = pr == Prep::ok && MP_frameRunRows(task, tp, height, MP_frameBands());
    return MP_frameFinish(ok, out, destination, npix);
}

// manualbwpoint and automaticbwpoint: the stretch, reduced or through the
// layer block and selection. With reportEnd the end of the progress range
// is reported once the stretch ran, before the result is handed over, so
// that a cancel request coming with that report still keeps the
// destination as it was.
int layeredStretch(int width, int height, unsigned short *source, unsigned short *destination, MP_Params *params,
                   int layerRow, int geometryRow, float black, float white, MP_TaskFunction full,
                   MP_TaskFunction reduced, bool reportEnd)
{
    const std::size_t npix = MP_framePixels(width, height);
    const int mode = MP_frameLayerMode(params, layerRow);
    const float opacity = MP_frameOpacity(params, layerRow);
    MP_calcPrepareGeometry(width, height, geometryRow, params);
    unsigned short *out = nullptr;
    TaskFuncParams tp;
    const Prep pr = stretchPrepare(width, height, source, geometryRow, black, white, params, &out, &tp);
    if (pr == Prep::nobuffer) {
        if (reportEnd)
            C_AddMessage(mp_progress::_category, mp_progress::_progressstart + mp_progress::_progressdelta);
        return -1;
    }
    MP_frameBlock.layerMode = mode;
    MP_frameBlock.opacity = opacity;
    const bool ok = pr == Prep::ok && MP_frameRunRows(MP_frameIsFull(mode, opacity, params) ? full : reduced, tp,
                                                      height, MP_frameBands());
    if (reportEnd)
        C_AddMessage(mp_progress::_category, mp_progress::_progressstart + mp_progress::_progressdelta);
    return MP_frameFinish(ok, out, destination, npix);
}
} // namespace

void MP_Task_calcPixelbwpoint(TaskFuncParams tp) { stretchRows<false>(tp); }
void MP_Task_calcPixelhalfbwpoint(TaskFuncParams tp) { stretchRows<true>(tp); }
void MP_Task_calcPixelmanualbwpointReduced(TaskFuncParams tp) { stretchRows<false>(tp); }
void MP_Task_calcPixelmanualbwpoint(TaskFuncParams tp) { stretchRowsFull(tp); }
void MP_Task_calcPixelautomaticbwpointReduced(TaskFuncParams tp) { stretchRows<false>(tp); }
void MP_Task_calcPixelautomaticbwpoint(TaskFuncParams tp) { stretchRowsFull(tp); }

int MP_calcPixelbwpoint(int width, int height, unsigned short *source, unsigned short *destination,
                        int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return plainStretch(width, height, source, destination, params, MP_Task_calcPixelbwpoint);
}

int MP_calcPixelhalfbwpoint(int width, int height, unsigned short *source, unsigned short *destination,
                            int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return plainStretch(width, height, source, destination, params, MP_Task_calcPixelhalfbwpoint);
}

int MP_calcPixelmanualbwpoint(int width, int height, unsigned short *source, unsigned short *destination,
                              int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float black = 0.499f * MP_frameSlider(params, 0);
    const float white = 0.499f * MP_frameSlider(params, 1) + 0.501f;
    const int rc = layeredStretch(width, height, source, destination, params, 2, 3, black, white,
                                  MP_Task_calcPixelmanualbwpoint, MP_Task_calcPixelmanualbwpointReduced, true);
    // After a complete run the points stay in the record for the operators
    // after it; a failed or cancelled run changes nothing.
    if (rc == 0) {
        params->lummin = black;
        params->lummax = white;
    }
    return rc;
}

int MP_calcPixelautomaticbwpoint(int width, int height, unsigned short *source, unsigned short *destination,
                                 int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    return layeredStretch(width, height, source, destination, params, 0, 1, recordPoint(params->lummin),
                          recordPoint(params->lummax), MP_Task_calcPixelautomaticbwpoint,
                          MP_Task_calcPixelautomaticbwpointReduced, false);
}

// ---- Percentiles ---------------------------------------------------------------

namespace {
// Soft curve of percentbwpoint: the factor each channel is multiplied by,
// or a negative value for a pixel below the shadow point (black).
inline float percentFactor(float Y)
{
    const float S = g_pt.S, M = g_pt.M, L = g_pt.L;
    float f;
    if (Y >= L) {
        const float E = 1.0f - (Y - L + 1.0f);
        f = (1.0f - E * E) * 0.5f + 0.5f;
    } else if (Y >= M) {
        const float E = 1.0f - (Y - M) * (1.0f / (L - M + 0.001f));
        f = (1.0f - E * E) * 0.5f + 0.5f;
    } else if (Y >= S) {
        const float H = (Y - S) * (1.0f / (M - S + 0.001f));
        f = H * H * 0.5f;
    } else {
        return -1.0f;
    }
    return f / (Y + 0.001f);
}

template <bool FULL> void percentRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t width = std::size_t(b.width);
    const MP_float3 lw = g_pt.lum;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // A pass of one band a thread: a band of a large picture is long
        // enough to look at a cancel before each row.
        if (MP_frameCancelled())
            return;
        const unsigned short *s = b.source + std::size_t(y) * width * 3u;
        unsigned short *o = b.output + std::size_t(y) * width * 3u;
        for (std::size_t x = 0; x < width; ++x, s += 3, o += 3) {
            const MP_float3 c = MP_frameLoad(s);
            float w = 1.0f;
            if (!MP_entrySelected<FULL>(tp.params, int(x), y, o, c, &w))
                continue;
            const float f = percentFactor(lw.x * c.x + lw.y * c.y + lw.z * c.z);
            const MP_float3 m = f < 0.0f ? MP_float3{0.0f, 0.0f, 0.0f} : MP_float3{c.x * f, c.y * f, c.z * f};
            MP_frameStore(o, FULL ? MP_frameLayerBlend(c, m, w) : m);
        }
    }
}
} // namespace

void MP_Task_calcPixelpercentbwpoint(TaskFuncParams tp) { percentRows<true>(tp); }
void MP_Task_calcPixelpercentbwpointReduced(TaskFuncParams tp) { percentRows<false>(tp); }

int MP_calcPixelpercentbwpoint(int width, int height, unsigned short *source, unsigned short *destination,
                               int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const std::size_t npix = MP_framePixels(width, height);
    const int mode = MP_frameLayerMode(params, 3);
    const float opacity = MP_frameOpacity(params, 3);
    auto *cum = static_cast<std::uint64_t *>(MP_frameAlloc(65536u * sizeof(std::uint64_t)));
    unsigned short *out = nullptr;
    if (!cum || !MP_frameWorkImages(width, height, true, false, &out, nullptr)) {
        MP_frameFree(cum);
        return -1;
    }
    MP_calcPrepareGeometry(width, height, 4, params);

    // Luminance histogram with 14-bit weights; weights whose sum exceeds 1
    // are scaled down so that every bin index stays within 0..65535.
    std::memset(cum, 0, 65536u * sizeof(std::uint64_t));
    const MP_FrameLumWeights lw = MP_frameLumWeights(params, 16383.0f);
    for (std::size_t i = 0; i < npix; ++i) {
        const unsigned short *s = source + 3u * i;
        ++cum[MP_frameLum14(lw, s[0], s[1], s[2]) & 0xffff];
    }
    for (int i = 1; i < 65536; ++i)
        cum[i] += cum[i - 1];
    const float N = float(npix);
    const float p0 = MP_frameSlider(params, 0), p1 = MP_frameSlider(params, 1), p2 = MP_frameSlider(params, 2);
    // The shares of the pixels below the shadows', midtones' and lights'
    // points.
    const float shares[3] = {powf(p0, 4.0f) * 0.33f, (1.0f - p1) * 0.33f + 0.335f, 0.33f * powf(p2, 0.25f) + 0.67f};
    const std::uint64_t thresholds[3] = {std::uint64_t(shares[0] * N), std::uint64_t(shares[1] * N),
                                         std::uint64_t(shares[2] * N)};
    float points[3];
    for (int k = 0; k < 3; ++k) {
        int i = 0;
        while (i < 65535 && cum[i] < thresholds[k])
            ++i;
        points[k] = float(i) * (1.0f / 65536.0f);
    }
    // A smaller render holds fewer extremes than the full size: each of its
    // pixels is the mean of many, so its percentiles far from the median
    // lie nearer to it by an amount that depends on the photograph. It
    // takes the full size's points where the run hands them in, else its
    // own (and the run reports them missing).
    const MP_RenderScale rs = MP_runRenderScale(params, width, height);
    if (rs.full()) {
        MP_runPublishFigures(kPercentPointsTag, points, 3, width, height);
    } else if (const MP_RenderFigures *fig = MP_runFullSizeFigures(kPercentPointsTag, 3, width, height)) {
        for (int k = 0; k < 3; ++k)
            points[k] = fig->value[k];
    }
    MP_frameFree(cum);

    MP_frameBegin(width, height, source, 4, 0);
    MP_frameBlock.output = out;
    MP_frameBlock.layerMode = mode;
    MP_frameBlock.opacity = opacity;
    g_pt = PointsRun{};
    g_pt.S = points[0];
    g_pt.M = points[1];
    g_pt.L = points[2];
    g_pt.lum = MP_frameLumFloat(params);
    const TaskFuncParams tp = MP_frameTask(params);
    const bool ok = MP_frameRunRows(MP_frameIsFull(mode, opacity, params) ? MP_Task_calcPixelpercentbwpoint
                                                                          : MP_Task_calcPixelpercentbwpointReduced,
                                    tp, height, MP_frameBands());
    return MP_frameFinish(ok, out, destination, npix);
}

// ---- Weighed black and white points --------------------------------------------

// Counts the R, G and B values of the band's rows into the band's own slot.
void MP_Taskpre_calcPixelWeighedBW(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    std::uint32_t *slot = g_pt.slots + std::size_t(tp.band_index) * 65536u;
    const std::size_t n = std::size_t(b.width) * 3u;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *s = b.source + std::size_t(y) * n;
        for (std::size_t k = 0; k < n; ++k)
            ++slot[s[k]];
    }
}

// The stretched image through the layer block and the selection.
void MP_Task_calcPixelWeighedBW(TaskFuncParams tp) { MP_exposureLayerRows(tp, g_pt.inter); }

// Source and stretched image mixed by the opacity in 14-bit fixed point.
void MP_TaskOpacity_calcPixelWeighedBW(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const std::uint32_t d = std::uint32_t(16384.0f * b.opacity);
    const std::size_t n = std::size_t(b.width) * 3u;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const std::size_t row = std::size_t(y) * n;
        const unsigned short *s = b.source + row;
        const unsigned short *m = g_pt.inter + row;
        unsigned short *o = b.output + row;
        for (std::size_t k = 0; k < n; ++k)
            o[k] = (unsigned short)((std::uint32_t(s[k]) * (16384u - d) + std::uint32_t(m[k]) * d) >> 14);
    }
}

namespace {
int weighedBW(int width, int height, unsigned short *source, unsigned short *destination, MP_Params *params,
              MP_KernelFunction stretch)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const std::size_t npix = MP_framePixels(width, height);
    const float p0 = MP_frameSlider(params, 0);
    const float e = MP_clamp(p0 * p0 * 0.25f + 0.00005f, 0.0f, 1.0f);
    const int mode = MP_frameLayerMode(params, 1);
    const float opacity = MP_frameOpacity(params, 1);

    auto *slots = static_cast<std::uint32_t *>(MP_frameAlloc(std::uint64_t(kSlots) * 65536u * 4u));
    if (!slots)
        return -1;
    // Bands left empty on a low image keep their slot at zero.
    std::memset(slots, 0, std::size_t(kSlots) * 65536u * 4u);
    MP_frameBegin(width, height, source, 2, 0);
    g_pt = PointsRun{};
    g_pt.slots = slots;
    if (!MP_frameRunRows(MP_Taskpre_calcPixelWeighedBW, MP_frameTask(params), height, kSlots)) {
        MP_frameFree(slots);
        return MP_FRAME_CANCELLED;
    }
    const float top = 1.0f - 0.25f * e;
    // The black and the white point of a histogram of count values held in
    // `slots` slots.
    auto points = [&](int slotCount, double count, float *black, float *white) {
        const float q = float(1.0 / count);
        *black = 0.0f, *white = 1.0f;
        std::uint64_t cum = 0;
        for (std::size_t j = 0; j < 65536u; ++j) {
            for (int k = 0; k < slotCount; ++k)
                cum += slots[std::size_t(k) * 65536u + j];
            const float share = float(cum) * q;
            if (share <= e)
                *black = float(j) / 65535.0f;
            if (*white == 1.0f && share > top)
                *white = float(j) / 65535.0f;
        }
    };
    float black = 0.0f, white = 1.0f;
    points(kSlots, double(width) * double(height) * 3.0, &black, &white);
    // A smaller render holds fewer extremes than the full size: each of its
    // values is the mean of many, so its points (the darkest and the
    // lightest few of all channel values) lie nearer the middle by an
    // amount that depends on the photograph. It takes the full size's
    // points where the run hands them in, else its own (and the run
    // reports them missing).
    const MP_RenderScale rs = MP_runRenderScale(params, width, height);
    if (rs.full()) {
        const float both[2] = {black, white};
        MP_runPublishFigures(kWeighedPointsTag, both, 2, width, height);
    } else if (const MP_RenderFigures *fig = MP_runFullSizeFigures(kWeighedPointsTag, 2, width, height)) {
        black = fig->value[0];
        white = fig->value[1];
    }
    MP_frameFree(slots);
    g_pt.slots = nullptr;
    C_AddMessage(mp_progress::_category, mp_progress::_progressstart + 0.5f * mp_progress::_progressdelta);

    MP_calcPrepareGeometry(width, height, 2, params);
    params->lummin = black;
    params->lummax = white;
    if (mode <= 0 && opacity >= 1.0f && params->geometry_needed == 0) {
        const int rc = stretch(width, height, source, destination, 6, 6, params);
        C_AddMessage(mp_progress::_category, mp_progress::_progressstart + mp_progress::_progressdelta);
        return rc;
    }
    auto *inter = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(npix) * 6u));
    if (!inter) {
        C_AddMessage(mp_progress::_category, mp_progress::_progressstart + mp_progress::_progressdelta);
        return -1;
    }
    int rc = stretch(width, height, source, inter, 6, 6, params);
    if (rc == 0) {
        unsigned short *out = nullptr;
        if (!MP_frameWorkImages(width, height, true, false, &out, nullptr)) {
            rc = -1;
        } else {
            MP_frameBegin(width, height, source, 2, 0);
            MP_frameBlock.output = out;
            MP_frameBlock.layerMode = mode;
            MP_frameBlock.opacity = opacity;
            g_pt = PointsRun{};
            g_pt.inter = inter;
            const bool full = params->geometry_needed != 0 || mode != 0;
            const bool ok = MP_frameRunMain(full ? MP_Task_calcPixelWeighedBW : MP_TaskOpacity_calcPixelWeighedBW,
                                            MP_frameTask(params), height, 0);
            rc = MP_frameFinish(ok, out, destination, npix);
        }
    }
    C_AddMessage(mp_progress::_category, mp_progress::_progressstart + mp_progress::_progressdelta);
    MP_frameFree(inter);
    g_pt = PointsRun{};
    return rc;
}
} // namespace

int MP_calcPixelWeighedBW(int width, int height, unsigned short *source, unsigned short *destination,
                          int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return weighedBW(width, height, source, destination, params, MP_calcPixelbwpoint);
}

int MP_calcPixelHalfWeighedBW(int width, int height, unsigned short *source, unsigned short *destination,
                              int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return weighedBW(width, height, source, destination, params, MP_calcPixelhalfbwpoint);
}

// ---- Dark to grey --------------------------------------------------------------

int MP_calcPixeldarktogrey(int width, int height, unsigned short *source, unsigned short *destination,
                           int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const std::size_t npix = MP_framePixels(width, height);
    unsigned short *out = nullptr;
    if (!MP_exposureBeginOutput(width, height, source, &out))
        return -1;
    const MP_float3 lw = MP_frameLumFloat(params);
    // Progress about every 1/100000 of the rows' count; every row on very
    // high images, where that interval would be 0.
    const int every = MP_imax(1, 100000 / (height + 1));
    const std::size_t n = std::size_t(width) * 3u;
    for (int y = 0; y < height; ++y) {
        if (MP_frameCancelled())
            return MP_FRAME_CANCELLED;
        if (y % every == 0)
            C_AddMessage(mp_progress::_category, mp_progress::_progressstart + mp_progress::_progressdelta * float(y) / float(height));
        const unsigned short *s = source + std::size_t(y) * n;
        unsigned short *o = out + std::size_t(y) * n;
        for (int x = 0; x < width; ++x, s += 3, o += 3) {
            MP_float3 c = MP_frameLoad(s);
            const float g = lw.x * c.x + lw.y * c.y + lw.z * c.z;
            if (g < 0.5f) {
                const float h = (0.5f - g) * 2.0f;
                const float h2 = h * h;
                c = {c.x * (1.0f - h2) + h2 * g, c.y * (1.0f - h2) + h2 * g, c.z * (1.0f - h2) + h2 * g};
            }
            MP_frameStore(o, c);
        }
    }
    return MP_frameFinish(true, out, destination, npix);
}

void registerExposurePointsKernels(MP_RegisterKernelFn reg)
{
    if (!reg)
        return;
    reg("MP_calcPixelbwpoint", MP_calcPixelbwpoint);
    reg("MP_calcPixelmanualbwpoint", MP_calcPixelmanualbwpoint);
    reg("MP_calcPixelautomaticbwpoint", MP_calcPixelautomaticbwpoint);
    reg("MP_calcPixelpercentbwpoint", MP_calcPixelpercentbwpoint);
    reg("MP_calcPixelWeighedBW", MP_calcPixelWeighedBW);
    reg("MP_calcPixelHalfWeighedBW", MP_calcPixelHalfWeighedBW);
}
