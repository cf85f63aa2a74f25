// The geometric correction of the RAW adjustment: lens distortion about a
// centre, logarithmic perspective, rotation, zoom, keystone, stretch, aspect
// and shift, with an optional automatic zoom that leaves no empty border.
#include "core/operators/exposure/MP_exposure_prepass.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/pixels/MP_interpol.h"
#include "core/operators/frame/MP_frameentry.h"
#include "core/operators/exposure/MP_exposure_internal.h"

#include <cmath>

namespace {
// The border check keeps one counter per band of a chunk.
constexpr int kMaxBands = 64;

// State shared between the driver and the band tasks: v is filled in before tasks are queued, and
// a border task writes only the counter of its own band, so no lock is needed. The one global
// instance allows a single run at a time.
struct RAWGeometryRun {
    MP_RAWGeometryValues v;
    int outside[kMaxBands] = {};
};
RAWGeometryRun g_geo;

// A slider of the geometry rows: NaN reads as the neutral `neutral`, the
// rest is held to 0..1.
float geoSlider(const MP_Params *params, int row, int elem, float neutral)
{
    const float v = params->p[row][elem];
    // NaN needs its own test because both comparisons below are false for it and would let it
    // through.
    if (std::isnan(v))
        return neutral;
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// The result stays in 1..64, so that l - 1 is a valid index into the outside counters and the
// division by the band count is defined.
int geometryBands()
{
    const int n = MP_frameBands();
    return n < kMaxBands ? (n > 0 ? n : 1) : kMaxBands;
}
} // namespace

// Turns the slider rows into the constants of the mapping. With the sliders at 0.5 distortion is
// off, av, ah, e, the shifts and k1 to k4 are 0, and J, G is the middle of the picture.
MP_RAWGeometryValues MP_RAWGeometryDerive(int width, int height, const MP_Params *params)
{
    MP_RAWGeometryValues v;
    v.width = width;
    v.height = height;
    const float p0 = geoSlider(params, 0, 0, 0.5f);
    v.distort = p0 != 0.5f;
    v.enlarge = p0 > 0.5f;
    const float delta = 2.0f * fabsf(p0 - 0.5f);
    // The eighth root makes F fall steeply near neutral: 10 at delta 0, about 4.66 at delta 0.01
    // and 0.5 at delta 1.
    v.F = 10.0f - 9.5f * powf(delta, 1.0f / 8.0f);
    const float d4 = 0.4f * (delta * delta * delta * delta) + 1.0f;
    v.m = v.enlarge ? d4 : 1.0f / d4;
    v.av = geoSlider(params, 1, 0, 0.5f) - 0.5f;
    v.ah = geoSlider(params, 2, 0, 0.5f) - 0.5f;
    // Neutral gives 0.75 of a turn, 270 degrees, which the mapping's swapped sine and cosine
    // expect; the slider ends move it by 20 degrees either way.
    v.theta = ((geoSlider(params, 3, 0, 0.5f) - 0.5f) / (-9.0f) + 1.0f + 0.5f - 0.75f) * 2.0f * 3.1415927f;
    // Range -0.2..0.2. The mapping divides the x offset by 1 + e and multiplies the y offset by
    // it, so one axis widens as the other narrows.
    v.e = (geoSlider(params, 5, 0, 0.5f) - 0.5f) * 2.0f * 0.2f;
    v.sx = (geoSlider(params, 6, 0, 0.5f) - 0.5f) * 2.0f * 0.2f;
    v.sy = (geoSlider(params, 6, 1, 0.5f) - 0.5f) * 2.0f * 0.2f;
    v.J = float(width) * geoSlider(params, 7, 0, 0.5f);
    v.G = float(height) * geoSlider(params, 7, 1, 0.5f);
    const float a8 = params->p[8][0];
    v.autoZoom = std::isfinite(a8) && truncf(a8) != 0.0f;
    // The sign runs against the slider: 0 gives 1, 0.5 gives 0, 0.75 gives -0.5 and 1 gives -1.
    v.k1 = (1.0f - geoSlider(params, 9, 0, 0.5f) - 0.5f) * 2.0f;
    v.k2 = (1.0f - geoSlider(params, 9, 1, 0.5f) - 0.5f) * 2.0f;
    v.k3 = (1.0f - geoSlider(params, 9, 2, 0.5f) - 0.5f) * 2.0f;
    v.k4 = (1.0f - geoSlider(params, 9, 3, 0.5f) - 0.5f) * 2.0f;
    v.z = 1.0f;
    return v;
}

// Maps an output pixel back to the source position to be read, column in *C and row in *A. Both
// are written even when the result is false. The steps don't commute, as each works on the
// coordinates left by the one before. The upper bounds stop short of the last column and row,
// leaving a bilinear sample its right and lower neighbours.
bool MP_RAWGeometryMap(const MP_RAWGeometryValues &v, int x, int y, float *C, float *A)
{
    const float W = float(v.width), H = float(v.height);
    // Dividing both axes by the shorter side keeps the distortion circular on pictures that aren't
    // square.
    const float s = W < H ? W : H;
    const float J = v.J, G = v.G;
    float x1 = float(x), y1 = float(y);
    if (v.distort) {
        const float a = (float(x) - J) / s, c = (float(y) - G) / s;
        const float rho = sqrtf(a * a + v.F * v.F + c * c);
        // At J, G rho equals F, so the factor is m there. At full enlargement (F 0.5, m 1.4) it
        // falls to about 0.99 half a short side away, so the middle is read at a wider spacing
        // than the edge.
        const float f = (v.enlarge ? v.F / rho : rho / v.F) * v.m;
        x1 = (float(x) - W / 2.0f) * f + W / 2.0f;
        y1 = (float(y) - H / 2.0f) * f + H / 2.0f;
    }
    // Perspective.
    const float dy = y1 - G;
    // Offsets from J, G shrink by the share lambda: with av 0.5 and dy = H / 2 it is log(1.25),
    // about 0.22.
    const float lambda = logf((1.0f / H) * v.av * dy + 1.0f);
    x1 = x1 - (x1 - J) * lambda;
    // Uses x1 after the lambda step, so the horizontal perspective builds on the vertical one.
    const float mu = logf((1.0f / W) * v.ah * (x1 - J) + 1.0f);
    y1 = y1 - dy * lambda;
    const float yp = y1 - (y1 - G) * mu - G;
    const float xp = x1 - (x1 - J) * mu - J;
    // Rotation and zoom.
    const float phi = atan2f(yp, xp);
    // A larger z shortens the radius, so less of the source is read and the picture grows. The
    // factor 0.9995 pulls the border slightly inward: at neutral settings and width 4000 the last
    // column reads near 3998, inside the strict limit of 3999.
    const float r = (1.0f / v.z) * 0.9995f * sqrtf(xp * xp + yp * yp);
    // With theta at 270 degrees the cosine equals sin(phi) and the negated sine cos(phi), so Q is
    // the row and R the column.
    float Q = r * cosf(phi + v.theta) + G;
    float R = J - r * sinf(phi + v.theta);
    // Keystones.
    if (v.k1 != 0.0f) {
        float S;
        if (v.k1 < 0.0f) {
            // With t = Q / H the curved part is t / (2 - t), which keeps 0 and 1 fixed and takes
            // 0.5 to 1/3; -k1 is its share in the mix.
            Q = (2.0f / (2.0f - Q / H) - 1.0f) * (-v.k1) * H + (v.k1 + 1.0f) * Q;
            S = -v.k1 * (W / 4.0f) * (1.0f - Q / H);
        } else {
            Q = (1.0f - (2.0f / (Q / H + 1.0f) - 1.0f)) * v.k1 * H + (1.0f - v.k1) * Q;
            S = (Q / H) * (W / 4.0f * v.k1);
        }
        // Squeezes the row into S..W - S. With k1 = -1 and W = 4000 the top row has S = 1000 and
        // reads columns 1000 to 3000, while the bottom row keeps its full width.
        R = S + (R / W) * (W - 2.0f * S);
    }
    // The same keystone with the axes swapped, applied to the Q and R that the first one left.
    if (v.k2 != 0.0f) {
        float S;
        if (v.k2 < 0.0f) {
            R = (2.0f / (2.0f - R / W) - 1.0f) * (-v.k2) * W + (v.k2 + 1.0f) * R;
            S = -v.k2 * (H / 4.0f) * (1.0f - R / W);
        } else {
            R = (1.0f - (2.0f / (R / W + 1.0f) - 1.0f)) * v.k2 * W + (1.0f - v.k2) * R;
            S = (R / W) * (H / 4.0f * v.k2);
        }
        Q = S + (Q / H) * (H - 2.0f * S);
    }
    // Stretch.
    if (v.k3 < 0.0f)
        Q = H - (H - Q) * (1.0f + 0.5f * v.k3);
    // Negative values hold the right edge and at -1 move column 0 to W / 2; positive values,
    // handled below, hold the left edge instead.
    if (v.k4 < 0.0f)
        R = W - (W - R) * (1.0f + 0.5f * v.k4);
    // Aspect and shift.
    *C = ((v.k4 > 0.0f ? R * (1.0f - 0.5f * v.k4) : R) - J) / (1.0f + v.e) + J - v.sx * W;
    *A = ((v.k3 > 0.0f ? Q * (1.0f - 0.5f * v.k3) : Q) - G) * (1.0f + v.e) + G - v.sy * H;
    // NaN (a logarithm of a negative argument) fails both tests.
    return *C >= 0.0f && *C < W - 1.0f && *A >= 0.0f && *A < H - 1.0f;
}

// Border check of one band: every pixel of the first and last row, the
// first and last pixel of the rows between; stops at the first outside
// pixel.
void MP_Coord_calcPixelRAWGeometry(TaskFuncParams tp)
{
    RAWGeometryRun &run = g_geo;
    const MP_RAWGeometryValues &v = run.v;
    const int band = tp.band_index;
    if (band < 0 || band >= kMaxBands)
        return;
    int &count = run.outside[band];
    count = 0;
    float C, A;
    for (int y = tp.y_start; y < tp.y_end && count == 0; ++y) {
        if (y == 0 || y == v.height - 1) {
            for (int x = 0; x < v.width; ++x) {
                if (!MP_RAWGeometryMap(v, x, y, &C, &A)) {
                    ++count;
                    break;
                }
            }
        } else {
            if (!MP_RAWGeometryMap(v, 0, y, &C, &A) || !MP_RAWGeometryMap(v, v.width - 1, y, &C, &A))
                ++count;
        }
    }
}

void MP_Task_calcPixelRAWGeometry(TaskFuncParams tp)
{
    const TaskParamsV &blk = MP_frameBlock;
    const MP_RAWGeometryValues &v = g_geo.v;
    const int width = blk.width, height = blk.height;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // The casts come before the product because an int would overflow on very large pictures,
        // such as 30000 x 30000 x 3.
        unsigned short *out = blk.output + std::size_t(y) * std::size_t(width) * 3;
        for (int x = 0; x < width; ++x, out += 3) {
            float C, A;
            if (MP_RAWGeometryMap(v, x, y, &C, &A)) {
                const MP_float3 s = MP_tex2D16intBilinear(width, height, blk.source, C, A);
                out[0] = MP_frameF2S(s.x);
                out[1] = MP_frameF2S(s.y);
                out[2] = MP_frameF2S(s.z);
            } else {
                out[0] = out[1] = out[2] = 0;
            }
        }
    }
}

// One trial of the automatic zoom: the border check chunk by chunk; true
// when a border pixel maps outside. *cancelled when a band was dropped.
static bool borderOutside(MP_Params *params, bool *cancelled)
{
    const int height = g_geo.v.height;
    const int bands = geometryBands();
    const int chunks = MP_frameChunkCount(height);
    TaskFuncParams tp = MP_frameTask(params);
    tp.band_count = bands;
    int first = 0;
    for (int k = 0; k < chunks; ++k) {
        const float start = float(height) * (float(k) / float(chunks));
        for (int l = 1; l <= bands; ++l) {
            // Ends are counted from the chunk's start: height 1000 with 2 chunks of 4 bands gives
            // 125 rows a band, and the second chunk's first band ends at 625. The very last end is
            // pinned to height, so truncation can't drop rows.
            int end = int(float(l) * float(height) / (float(bands) * float(chunks)) + start);
            if (end > height || (k == chunks - 1 && l == bands))
                end = height;
            // Cleared even for a band that gets no rows, or its count from an earlier chunk would
            // be added again.
            g_geo.outside[l - 1] = 0;
            if (end <= first)
                continue;
            tp.y_start = first;
            tp.y_end = end;
            tp.band_index = l - 1;
            if (MP_frameCancelled())
                *cancelled = true;
            else
                C_AddTask(MP_Coord_calcPixelRAWGeometry, tp);
            first = end;
        }
        // The counters are complete only after this wait, and the next chunk reuses them.
        C_WaitTasks();
        if (*cancelled || MP_frameCancelled()) {
            *cancelled = true;
            // False alone would read as a border that fits, so the caller has to look at
            // *cancelled first.
            return false;
        }
        long sum = 0;
        for (int l = 0; l < bands; ++l)
            sum += g_geo.outside[l];
        if (sum != 0)
            return true;
    }
    return false;
}

float MP_RAWGeometryAutoZoom(MP_RAWGeometryValues v, MP_Params *params, int *status)
{
    *status = 0;
    float trial = 5.01f, step = 5.0f, best = 5.01f;
    for (int n = 1; n <= 20; ++n) {
        v.z = trial;
        g_geo.v = v;
        bool cancelled = false;
        const bool outside = borderOutside(params, &cancelled);
        if (cancelled) {
            *status = MP_FRAME_CANCELLED;
            return best;
        }
        if (!outside) {
            best = trial;
            step = -fabsf(step);
        } else {
            step = fabsf(step);
        }
        if (n == 20)
            break;
        trial += step;
        step *= 0.5f;
    }
    return best;
}

int MP_calcPixelRAWGeometry(int width, int height, unsigned short *source, unsigned short *destination,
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
    g_geo = RAWGeometryRun{};
    MP_RAWGeometryValues v = MP_RAWGeometryDerive(width, height, params);
    float base = 1.0f;
    if (v.autoZoom) {
        int status = 0;
        base = MP_RAWGeometryAutoZoom(v, params, &status);
        if (status != 0)
            return status;
    }
    // A NaN zoom offset counts as none; the zoom stays positive so that the
    // radius scale 1 / z is finite.
    float offset = params->p[4][0];
    if (!std::isfinite(offset))
        offset = 0.0f;
    // The manual offset adds to the base: an automatic 1.25 with offset 0.1 gives 1.35.
    float z = (1.0f + offset) - 1.0f + base;
    if (!(z >= 0.001f))
        z = 0.001f;
    v.z = z;
    // Needed after the automatic zoom too, which leaves its last trial in g_geo, not the chosen
    // zoom.
    g_geo.v = v;
    MP_frameBlock.output = out;
    const bool ok = MP_frameRunMain(MP_Task_calcPixelRAWGeometry, MP_frameTask(params), height, 1);
    return MP_frameFinish(ok, out, destination, npix);
}
