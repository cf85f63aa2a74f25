// "Doppler": every pixel is mixed with a mean of its square window in which
// each neighbour weighs by how much its luminance differs from the pixel's,
// times a spatial weight between flat and Gaussian. The window's size is
// counted in full-size pixels: a render below the full size lays the
// full-size window over its own, larger pixels.
#include "core/operators/enhance/MP_enhance_internal.h"

#include <cmath>

enum { DOPPLER_MAX_R = 20, DOPPLER_SIDE = 2 * DOPPLER_MAX_R + 1 };
static_assert(sizeof(DopplerShares::w) == sizeof(float) * DOPPLER_SIDE * DOPPLER_SIDE);

// Window radius of "Qualität" q: int(9 q + 1.01), 1 to 10.
int MP_dopplerRadius(float q) { return int(MP_clamp(q, 0.0f, 1.0f) * 9.0f + 1.01f); }

// The spatial weight of a full-size window offset: flat at "Schärfe" 0,
// a Gaussian of width sigma at 1.
static inline float dopplerSpatial(int dx, int dy, float inv, float a)
{
    return expf(-float(dx * dx + dy * dy) * inv) * a + (1.0f - a);
}

DopplerShares MP_dopplerShares(int n, float sigma, float a, const MP_RenderScale &rs)
{
    DopplerShares s;
    n = MP_iclamp(n, 0, DOPPLER_MAX_R);
    if (rs.full() || n == 0)
        return s;
    // A render pixel stands for k x k full-size pixels. For full-size pixels
    // spread evenly over it (8 x 8 places), the spatial weight of every
    // offset of the full-size window but the pixel itself is summed where
    // it lands: on the render pixel itself or on one of its neighbours.
    const float k = 1.0f / rs.scale, inv = 1.0f / (sigma * sigma);
    constexpr int kPlaces = 8;
    double sums[DOPPLER_SIDE * DOPPLER_SIDE] = {};
    double total = 0.0;
    int reach = 0;
    for (int py = 0; py < kPlaces; ++py)
        for (int px = 0; px < kPlaces; ++px) {
            const float fx = (float(px) + 0.5f) / float(kPlaces) * k, fy = (float(py) + 0.5f) / float(kPlaces) * k;
            for (int dy = -n; dy <= n; ++dy) {
                const int ry = MP_iclamp(int(std::floor((fy + float(dy)) / k)), -DOPPLER_MAX_R, DOPPLER_MAX_R);
                for (int dx = -n; dx <= n; ++dx) {
                    if (dx == 0 && dy == 0)
                        continue;
                    const int rx = MP_iclamp(int(std::floor((fx + float(dx)) / k)), -DOPPLER_MAX_R, DOPPLER_MAX_R);
                    const double w = dopplerSpatial(dx, dy, inv, a);
                    sums[(ry + DOPPLER_MAX_R) * DOPPLER_SIDE + rx + DOPPLER_MAX_R] += w;
                    total += w;
                    reach = MP_imax(reach, MP_imax(std::abs(rx), std::abs(ry)));
                }
            }
        }
    if (!(total > 0.0))
        return s;
    s.scaled = true;
    s.radius = reach;
    for (int i = 0; i < DOPPLER_SIDE * DOPPLER_SIDE; ++i)
        s.w[i] = float(sums[i] / total);
    const int centre = DOPPLER_MAX_R * DOPPLER_SIDE + DOPPLER_MAX_R;
    s.own = s.w[centre];
    s.w[centre] = 0.0f;
    return s;
}

void MP_TaskPre2_calcPixelDoppler(TaskFuncParams tp) { MP_frameLumRows(tp); }
void MP_TaskPre1_calcPixelDoppler(TaskFuncParams tp) { MP_frameSplinePiece(tp); }

template <bool FULL> static void dopplerRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MP_Params *params = tp.params;
    const int width = b.width, height = b.height;
    const float sigma = b.f[0], a = b.f[1];
    const float k = MP_FRAME_C;
    // Below the full size the run's shares of the full-size window (see
    // MP_dopplerShares) take the place of the spatial weights.
    const DopplerShares *shares = static_cast<const DopplerShares *>(b.aux);
    const int r = shares ? shares->radius : MP_iclamp(b.radius, 0, DOPPLER_MAX_R);
    const float own = shares ? shares->own : 0.0f;
    float W[DOPPLER_SIDE * DOPPLER_SIDE];
    const float inv = 1.0f / (sigma * sigma);
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const int i = (dy + DOPPLER_MAX_R) * DOPPLER_SIDE + dx + DOPPLER_MAX_R;
            W[i] = shares ? shares->w[i] * k : dopplerSpatial(dx, dy, inv, a) * k;
        }
    const MP_float3 lf = MP_frameLumFloat(params);
    const int *col = b.columns;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // A row of the widest windows is many milliseconds on a large
        // picture: a cancel is looked at before each.
        if (MP_frameCancelled())
            return;
        const unsigned short *src = b.source + std::size_t(y) * width * 3;
        unsigned short *out = b.output + std::size_t(y) * width * 3;
        const int y0 = MP_imax(0, y - r), y1 = MP_imin(y + r, height - 1);
        for (int x = 0; x < width; ++x) {
            const unsigned short *sp = src + 3 * std::size_t(x);
            unsigned short *op = out + 3 * std::size_t(x);
            const MP_float3 c = MP_frameLoad(sp);
            float D = 1.0f;
            if (!MP_entrySelected<FULL>(params, x, y, op, c, &D))
                continue;
            const int J = MP_iclamp(int(((lf.x * c.x + lf.y * c.y) + lf.z * c.z) * 65535.0f), 0, 65535);
            float ss = 0.0f, sR = 0.0f, sG = 0.0f, sB = 0.0f;
            const int x0 = b.panorama ? x - r : MP_imax(0, x - r);
            const int x1 = b.panorama ? x + r : MP_imin(x + r, width - 1);
            for (int yy = y0; yy <= y1; ++yy) {
                const unsigned short *lrow = b.lum + std::size_t(yy) * width;
                const unsigned short *srow = b.source + std::size_t(yy) * width * 3;
                const float *wrow = W + (yy - y + DOPPLER_MAX_R) * DOPPLER_SIDE + DOPPLER_MAX_R - x;
                for (int xx = x0; xx <= x1; ++xx) {
                    const int cx = col[xx];
                    const int d = int(lrow[cx]) - J;
                    if (d == 0)
                        continue;
                    const float s = float(d < 0 ? -d : d) * wrow[xx];
                    const unsigned short *q = srow + 3 * std::size_t(cx);
                    ss += s;
                    sR += float(q[0]) * s;
                    sG += float(q[1]) * s;
                    sB += float(q[2]) * s;
                }
            }
            MP_float3 mean = c;
            if (ss > 0.0f) {
                const float m = k / ss;
                mean = {sR * m, sG * m, sB * m};
                // The share of the full-size window that lies on the
                // pixel itself keeps the pixel's own colour: there the
                // full-size pixels draw on one another, whose mean is the
                // pixel.
                if (own > 0.0f)
                    mean = {c.x * own + mean.x * (1.0f - own), c.y * own + mean.y * (1.0f - own),
                            c.z * own + mean.z * (1.0f - own)};
            }
            const MP_float3 M = MP_frameToneMix(c, mean, MP_temp2_table[J]);
            MP_entryStore<FULL>(op, c, M, D);
        }
    }
}

void MP_Task_calcPixelDoppler(TaskFuncParams tp) { dopplerRows<true>(tp); }
void MP_Task_calcPixelDopplerReduced(TaskFuncParams tp) { dopplerRows<false>(tp); }

MP_ENHANCE_ENTRY(MP_calcPixelDoppler)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const int n = MP_dopplerRadius(MP_frameSlider(params, 0));
    const float sharp = MP_frameSlider(params, 1);
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 3, 4, 2, true, n))
        return -1;
    MP_frameBlock.radius = n;
    MP_frameBlock.f[0] = float(n) * (sharp * 0.5f + 0.5f);
    MP_frameBlock.f[1] = powf(sharp, 0.75f);
    const MP_RenderScale rs = MP_runRenderScale(params, width, height);
    DopplerShares shares = MP_dopplerShares(n, MP_frameBlock.f[0], MP_frameBlock.f[1], rs);
    MP_frameBlock.aux = shares.scaled ? &shares : nullptr;
    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunRows(MP_TaskPre2_calcPixelDoppler, tp, height, MP_frameBands()) &&
              MP_frameRunTable(MP_TaskPre1_calcPixelDoppler, tp);
    if (ok)
        ok = MP_entryRunMain(MP_Task_calcPixelDoppler, MP_Task_calcPixelDopplerReduced, tp, height, n > 4 ? 4 : 8);
    return MP_entryFinish(&pass, ok, destination, width, height);
}
