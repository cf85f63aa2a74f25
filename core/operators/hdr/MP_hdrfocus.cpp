// Focus stacking: weight maps from local sharpness.
//
// A row of the widest windows is many milliseconds on a large picture:
// every row of every pass looks at the cancel request first, and the
// drivers look between passes. The weights go to a temporary in the
// scratch buffer (the pyramid's to its own level map) and reach the map
// only when every row is done, so a cancelled run leaves it as it was.

#include "core/operators/hdr/MP_hdrfocus.h"
#include "core/operators/hdr/MP_hdr_internal.h"

#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_geometry.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/pixels/MP_zoom.h"
#include "core/pixels/MP_zoomweight.h"
#include "core/runtime/MP_errors.h"
#include "core/runtime/MP_math.h"
#include "core/runtime/MP_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

// Turns an RGB48 picture into a Grey16 weight map by measuring contrast around a pixel and
// averaging it over a window whose half-width per row offset comes from lx. An entry checks its
// arguments, lets setUp fill the shared value block, points that block at work memory and starts
// row passes that read it through TaskFuncParams. The plane measures first build a sharpness plane
// and then average it; the luminance pair does the same with a luminance map; the pyramid repeats
// the plane measure at three sizes. A pass must be complete before the next one starts, because
// windows reach into rows of other bands. Task record and value block are file-wide, so two runs
// must not overlap.
int FOCUS_SUM_ELEMENTS = 16;

namespace hdrfocus {

using hdrweights::kToneStep;
using hdrweights::runRowPass;

// The file's task record and value block.
TaskFuncParams s_taskParams;
// Filled again by setUp at the start of a run; the band tasks hold a pointer to it, so it must not
// change while a pass is running.
SFocusValues s_taskValues;

// The cast is unchecked: tp.values has to point at a live SFocusValues for as long as the pass
// runs.
const SFocusValues &values(const TaskFuncParams &tp) { return *static_cast<const SFocusValues *>(tp.values); }

// Both factors are widened before the multiplication, so the index of a very large picture does
// not overflow int.
inline std::size_t at(const SFocusValues &v, int x, int y) { return std::size_t(y) * std::size_t(v.width) + std::size_t(x); }

// Fixed-point luminance: the weights carry 14 fraction bits, so a weight of 0.5 is 8192 and the
// shift takes the scale out again. The sum needs 64 bits, since one 65535 sample times 16384 is
// already near the int limit. Negative weights can make the result negative, and weights adding up
// to more than 1 can take it above 65535.
inline int lum(const SFocusValues &v, const unsigned short *p)
{
    return int((std::int64_t(p[0]) * v.cr + std::int64_t(p[1]) * v.cg + std::int64_t(p[2]) * v.cb) >> 14);
}

// The weight of E: 1 below 0, 65535 above 1, else trunc(65534 E + 1).
inline unsigned short weightOf(float E)
{
    // Written as a negated comparison so that a NaN also ends here with weight 1 and does not
    // reach the int conversion below.
    if (!(E >= 0.0f))
        return 1;
    if (E > 1.0f)
        return 65535;
    // E = 0 gives 1, E = 0.5 gives 32768 and E = 1 gives 65535, so a written weight is never 0.
    return static_cast<unsigned short>(int(E * 65534.0f + 1.0f));
}

// ---- Sharpness plane ------------------------------------------------------------

template <int Method> void sharpnessRows(const TaskFuncParams &tp)
{
    // Fills two interleaved floats per pixel: the sharpness value at the even index and, from it,
    // a sum of S values along the row at the odd index. Neighbours are read from the image and not
    // from the plane, and block sums stay within their row, so bands do not depend on each other.
    // Neighbours beyond an edge are replaced by the nearest edge pixel.
    const SFocusValues &v = values(tp);
    const int w = v.width, h = v.height, S = v.S;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        const int ya = std::max(0, y - 1), yb = std::min(h - 1, y + 1);
        for (int x = 0; x < w; ++x) {
            const int xl = std::max(0, x - 1), xr = std::min(w - 1, x + 1);
            const unsigned short *c = v.image + at(v, x, y) * 3;
            float value = 0.0f;
            if (Method == 2) {
                const int L[5] = {lum(v, v.image + at(v, x, ya) * 3), lum(v, v.image + at(v, xl, y) * 3), lum(v, c),
                                  lum(v, v.image + at(v, xr, y) * 3), lum(v, v.image + at(v, x, yb) * 3)};
                // Mean absolute deviation of five luminances from their own mean. For 100, 100,
                // 200, 100, 100 the mean is 120, the deviations add up to 160 and the value is 32
                // tone steps.
                const int I = (L[0] + L[1] + L[2] + L[3] + L[4]) / 5;
                int sum = 0;
                for (int l : L)
                    sum += std::abs(l - I);
                value = float(sum) * kToneStep / 5.0f;
            } else if (Method == 3) {
                const unsigned short *n[4] = {v.image + at(v, x, ya) * 3, v.image + at(v, x, yb) * 3,
                                              v.image + at(v, xl, y) * 3, v.image + at(v, xr, y) * 3};
                int sum = 0;
                for (const unsigned short *q : n)
                    for (int k = 0; k < 3; ++k)
                        sum += std::abs(int(q[k]) - int(c[k]));
                // Four neighbours times three channels make twelve absolute differences, hence the
                // division by 12.
                value = float(sum) * kToneStep / 12.0f;
            } else if (Method == 1) {
                const unsigned short *n[4] = {v.image + at(v, xr, y) * 3, v.image + at(v, x, yb) * 3,
                                              v.image + at(v, x, ya) * 3, v.image + at(v, xl, y) * 3};
                float sum = 0.0f;
                for (const unsigned short *q : n)
                    for (int k = 0; k < 3; ++k) {
                        // Scaled to tone steps before squaring; the square of a raw 16-bit
                        // difference can exceed the int range.
                        const float d = float(int(q[k]) - int(c[k])) * kToneStep;
                        sum += d * d;
                    }
                value = std::sqrt(sum / 12.0f);
            } else {
                const int sc = int(c[0]) + c[1] + c[2];
                float sum = 0.0f;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        if (dx == 0 && dy == 0)
                            continue;
                        const int qx = std::clamp(x + dx, 0, w - 1), qy = std::clamp(y + dy, 0, h - 1);
                        const unsigned short *q = v.image + at(v, qx, qy) * 3;
                        // Works on the difference of the channel sums, so opposite changes in two
                        // channels cancel out. The absolute value is needed because an odd power
                        // follows: signed cubes would cancel across an edge and could put a
                        // negative number under the root.
                        const float ck = float(std::abs(int(q[0]) + q[1] + q[2] - sc)) * kToneStep * 0.33333f;
                        sum += ck * ck * ck;
                    }
                value = std::sqrt(sum * 0.125f);
            }
            v.plane[at(v, x, y) * 2] = value;
        }
        float *row = v.plane + at(v, 0, y) * 2;
        // Block sums start once the whole row has its values, as a block reads up to S - 1 columns
        // ahead. The odd slots beyond this bound stay unwritten, and rowSum must not read them.
        // Its last block start is b - S - 1 with b at most w - 1, which is this same limit: for w
        // = 100 and S = 4 both stop at column 94. Change the two bounds together.
        for (int x = 0; x <= w - S - 2; ++x) {
            float b = 0.0f;
            for (int k = 0; k < S; ++k)
                b += row[(x + k) * 2];
            row[x * 2 + 1] = b;
        }
    }
}

// Sum of the plane's values over columns [a, b] of row y: block sums while
// a block ends at least two pixels before b, then single values.
inline float rowSum(const SFocusValues &v, int y, int a, int b)
{
    // With S = 4, a = 10 and b = 20, blocks at 10 and 14 cover columns 10 to 17, and columns 18 to
    // 20 are added singly. A span too short for a block is summed entirely from single values.
    const float *row = v.plane + at(v, 0, y) * 2;
    float sum = 0.0f;
    int o = a;
    for (; o <= b - v.S - 1; o += v.S)
        sum += row[o * 2 + 1];
    for (; o <= b; ++o)
        sum += row[o * 2];
    return sum;
}

// The direct window sum at (x, y) and its pixel count.
inline float windowSum(const SFocusValues &v, int x, int y, int &count)
{
    // Window rows outside the picture are dropped here and columns are cut below, so count is the
    // number of pixels really summed and edge means are not pulled down. With x = 2 and l = 5 the
    // row runs from column 0 to 7 and adds 8. Row offset 0 is inside for a valid y and half-widths
    // are not negative, so count is at least 1 and callers may divide by it.
    const int k0 = std::max(-v.R, -y), k1 = std::min(v.R, v.height - 1 - y);
    float sum = 0.0f;
    count = 0;
    for (int k = k0; k <= k1; ++k) {
        const int l = v.lx[500 + k];
        const int a = x + std::max(-l, -x), b = x + std::min(l, v.width - 1 - x);
        sum += rowSum(v, y + k, a, b);
        count += b - a + 1;
    }
    return sum;
}

// The widest window row: the columns closer than this to an edge take the
// direct sum.
inline int centreWidth(const SFocusValues &v)
{
    // Takes the largest half-width over the full radius, even for rows near the top or bottom
    // where part of the window is cut off, so the sliding range is the same for the whole picture.
    int c = 0;
    for (int k = -v.R; k <= v.R; ++k)
        c = std::max<int>(c, v.lx[500 + k]);
    return c;
}

// ---- Luminance measures ------------------------------------------------------------

template <bool Lin> void luminanceWeightRows(const TaskFuncParams &tp)
{
    // Both forms average over the clipped window, centre included. Lin false takes the mean of the
    // absolute differences to the centre; Lin true takes the absolute difference between the
    // centre and the mean. For 70, 100, 130 around a centre of 100 the first gives 20 and the
    // second 0, so an even slope counts only in the first.
    const SFocusValues &v = values(tp);
    const int w = v.width, h = v.height;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        const int k0 = std::max(-v.R, -y), k1 = std::min(v.R, h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const int L0 = v.luminance[at(v, x, y)];
            int N = 0;
            float total = 0.0f;
            std::int64_t sumL = 0;
            for (int k = k0; k <= k1; ++k) {
                const int l = v.lx[500 + k];
                const int a = x + std::max(-l, -x), b = x + std::min(l, w - 1 - x);
                const std::uint16_t *row = v.luminance + at(v, 0, y + k);
                std::int64_t rowTotal = 0;
                for (int i = a; i <= b; ++i)
                    rowTotal += Lin ? std::int64_t(row[i]) : std::int64_t(std::abs(L0 - int(row[i])));
                N += b - a + 1;
                if (Lin)
                    sumL += rowTotal;
                else
                    total += float(rowTotal);
            }
            // Compares L0 x N with the sum in 64-bit integers, so two large, nearly equal numbers
            // are subtracted exactly before the change to float. N is at least 1.
            const float value = Lin ? float(std::llabs(std::int64_t(L0) * N - sumL)) * (kToneStep / float(N))
                                    : kToneStep / float(N) * total;
            v.map[at(v, x, y)] = weightOf(value * v.wf - v.T);
        }
    }
}

// ---- Set-up -------------------------------------------------------------------------

enum Entry { eMCE = 0, eMSE = 1, eVAR = 2, eRGB = 3, eLUM = 4, eLIN = 5 };

// Entries 0 to 3 index kFactor directly, so the enum order and the table must stay in step. With
// row3 = 1, eMCE starts from 0.5 x 0.14 = 0.07. The exponent 0 of eLIN makes its threshold
// independent of the picture size.
float thresholdOf(int entry, int W, int H, float row3)
{
    switch (entry) {
    case eLUM: return CalcThresholdByResolution(W, H, 0.29f * row3, 0.01f);
    case eLIN: return CalcThresholdByResolution(W, H, 0.13f * row3, 0.0f);
    default: {
        static const float kFactor[4] = {0.14f, 0.27f, 0.4f, 0.72f};
        return CalcThresholdByResolution(W, H, 0.5f * row3 * kFactor[entry], 0.08f);
    }
    }
}

// Fills the value block for an entry; false for unusable arguments.
void setUp(SFocusValues &v, int entry, int W, int H, const MP_Params *params)
{
    // Clears the whole block, including sizes and buffer pointers. Callers therefore set width,
    // height, image, plane and map after this call; W and H serve the threshold only.
    v = SFocusValues{};
    v.method = entry < 4 ? entry : 0;
    const int r0 = MP_frameKernelRadius(50.0f, params->p[0][0], params, MP_KERNEL_RADIUS_MAX);
    v.T = thresholdOf(entry, W, H, params->p[3][0]);
    v.wf = MP_pow(2.0f * params->p[2][0], 3.0f);
    // An overflowing or NaN factor becomes 0, which leaves only -T as the weight's input.
    if (!std::isfinite(v.wf))
        v.wf = 0.0f;
    const int s = MP_calcLoopstep(params->loopstep, r0, params);
    // Rounds the radius down to a multiple of the loop step: 50 with a step of 4 becomes 48. A
    // result of 0 is raised to 1 below. The step must not be 0.
    v.R = r0 - r0 % s;
    if (v.R <= 0)
        v.R = 1;
    v.R = std::min(v.R, int(MP_KERNEL_RADIUS_MAX));
    // S is copied from the global after this call, so the order matters. The luminance entries
    // skip it because they do not use block sums.
    if (entry < 4)
        SetFocusSumElements(v.R);
    v.S = FOCUS_SUM_ELEMENTS;
    // Copies the half-widths inside the radius and zeroes the others. The lower clamp at 0 keeps
    // the centre column in each window row, which the pixel counts and the sliding sum rely on.
    for (int k = -500; k <= 500; ++k)
        v.lx[500 + k] = std::int16_t(std::abs(k) <= v.R ? std::clamp<int>(params->lx[500 + k], 0, MP_KERNEL_RADIUS_MAX) : 0);
    v.lumr = params->lumr;
    v.lumg = params->lumg;
    v.lumb = params->lumb;
    // A non-finite weight becomes 0, as converting it to int would be undefined. The limit of 64
    // bounds a fixed weight at 1048576, so the shifted result of lum still fits an int.
    auto fixed = [](float c) { return std::isfinite(c) ? int(std::clamp(c, -64.0f, 64.0f) * 16384.0f) : 0; };
    v.cr = fixed(params->lumr);
    v.cg = fixed(params->lumg);
    v.cb = fixed(params->lumb);
}

MP_TaskFunction prePass(int method)
{
    switch (method) {
    case eMCE: return MP_TaskPre2_calcPixelHDRfocusstackmce;
    case eMSE: return MP_TaskPre2_calcPixelHDRfocusstackmse;
    case eVAR: return MP_TaskPre2_calcPixelHDRfocusstackvar;
    default: return MP_TaskPre2_calcPixelHDRfocusstackrgb;
    }
}

// The two-stage measure of the working image in v into v.map; false when a
// cancel request stopped it (v.map then holds part of the rows).
bool twoStage(SFocusValues &v)
{
    // The caller must have set size, image, plane and map in v. The first pass has to finish for
    // the whole height, since a window reads plane rows up to R above and below its own. The
    // cancel check between the passes keeps the second from averaging rows that were not filled.
    s_taskParams = TaskFuncParams{};
    s_taskParams.values = &v;
    runRowPass(prePass(v.method), s_taskParams, v.height, true);
    if (MP_frameCancelled())
        return false;
    runRowPass(MP_Task_focuscalcweightsincremental, s_taskParams, v.height);
    return !MP_frameCancelled();
}

bool usable(int width, int height, const unsigned short *source, const unsigned short *destination,
            const MP_Params *params)
{
    // Negative sizes are refused before the conversion to size_t would turn them into huge counts.
    // An empty picture passes even with null buffers.
    if (!params || width < 0 || height < 0)
        return false;
    return std::size_t(width) * std::size_t(height) == 0 || (source && destination);
}

void luminanceRows(const TaskFuncParams &tp)
{
    const SFocusValues &v = values(tp);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        // The clamp is needed before narrowing: a luminance outside 0 to 65535 would otherwise
        // wrap to an unrelated value.
        for (int x = 0; x < v.width; ++x)
            v.luminance[at(v, x, y)] = std::uint16_t(std::clamp(lum(v, v.image + at(v, x, y) * 3), 0, 65535));
    }
}

} // namespace hdrfocus

namespace hf = hdrfocus;

// Being constant, it makes the pyramid's scales exactly 1, 0.5 and 0.25 whatever the detail row
// holds.
float CalcFocusScaling(int, int, float, float) { return 1.0f; }

float CalcThresholdByResolution(int width, int height, float threshold, float exponent)
{
    // The product is formed in 64 bits, as large sides can exceed int. For 4000 x 2500, m is 10,
    // and an exponent of 0.08 lowers a threshold of 0.07 to about 0.058.
    const float m = float(std::int64_t(width) * std::int64_t(height)) / 1000000.0f;
    return m > 1.0f ? threshold / std::pow(m, exponent) : threshold;
}

void SetFocusSumElements(int radius)
{
    const float e = MP_UI_GetKernelExponent();
    // Radius 50 with exponent 1 gives 16.5, so S = 16. An exponent of 0, a NaN or a huge quotient
    // falls back to 4 instead of going through an undefined int conversion.
    const float s = float(radius) * 0.33f / e;
    FOCUS_SUM_ELEMENTS = std::max(4, std::isfinite(s) && s < 1e9f ? int(s) : 4);
}

void MP_TaskPre2_calcPixelHDRfocusstackmce(TaskFuncParams tp) { hf::sharpnessRows<0>(tp); }
void MP_TaskPre2_calcPixelHDRfocusstackmse(TaskFuncParams tp) { hf::sharpnessRows<1>(tp); }
void MP_TaskPre2_calcPixelHDRfocusstackvar(TaskFuncParams tp) { hf::sharpnessRows<2>(tp); }
void MP_TaskPre2_calcPixelHDRfocusstackrgb(TaskFuncParams tp) { hf::sharpnessRows<3>(tp); }

void MP_Task_focuscalcweightsincremental(TaskFuncParams tp)
{
    // Columns near the sides have clipped windows and are summed directly. In the middle the
    // window keeps its shape, so moving one column costs one addition and one subtraction per
    // window row, whatever its width. With w = 100 and c = 10, columns 0 to 10 and 89 to 99 are
    // direct and 11 to 88 slide.
    const SFocusValues &v = hf::values(tp);
    const int w = v.width, h = v.height;
    const int c = hf::centreWidth(v);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        auto direct = [&](int x) {
            int N = 0;
            const float sum = hf::windowSum(v, x, y, N);
            v.map[hf::at(v, x, y)] = hf::weightOf(sum / float(N) * v.wf - v.T);
        };
        const int leftEnd = std::min(c, w - 1);
        for (int x = 0; x <= leftEnd; ++x)
            direct(x);
        // The max keeps the two direct ranges from overlapping in a narrow picture: for w = 15 and
        // c = 10 the left part ends at 10 and this one covers 11 to 14.
        for (int x = std::max(leftEnd + 1, w - 1 - c); x < w; ++x)
            direct(x);
        if (c + 1 >= w - 1 - c)
            continue; // no middle columns
        const int k0 = std::max(-v.R, -y), k1 = std::min(v.R, h - 1 - y);
        int nFull = 0;
        for (int k = k0; k <= k1; ++k)
            nFull += 2 * v.lx[500 + k] + 1;
        // No middle window is clipped at the sides, so one pixel count serves the whole row; only
        // rows cut off at the top or bottom change it.
        const float scale = v.wf * (1.0f / float(nFull));
        int N = 0;
        // Seeds the slide with the window at column c, whose weight the direct part has already
        // written. Starting afresh on each row keeps float rounding drift within that row, and the
        // result does not depend on how rows are split into bands.
        float sum = hf::windowSum(v, c, y, N);
        for (int x = c + 1; x < w - 1 - c; ++x) {
            for (int k = k0; k <= k1; ++k) {
                const int l = v.lx[500 + k];
                const float *row = v.plane + hf::at(v, 0, y + k) * 2;
                // Adds the column entering on the right and removes the one leaving on the left.
                // As x is at least c + 1 and below w - 1 - c, both indices stay inside the row.
                sum += row[(x + l) * 2];
                sum -= row[(x - l - 1) * 2];
            }
            v.map[hf::at(v, x, y)] = hf::weightOf(sum * scale - v.T);
        }
    }
}

void MP_Task_focuscalcweights(TaskFuncParams tp)
{
    // Sums the window anew for each pixel, with the same formula as the direct columns of the
    // incremental pass. The plane and its block sums must be complete.
    const SFocusValues &v = hf::values(tp);
    for (int y = tp.y_start; y < tp.y_end; ++y)
        for (int x = 0; x < v.width; ++x) {
            int N = 0;
            const float sum = hf::windowSum(v, x, y, N);
            v.map[hf::at(v, x, y)] = hf::weightOf(sum / float(N) * v.wf - v.T);
        }
}

void MP_Task_focuscalcweights_lumweight(TaskFuncParams tp)
{
    const SFocusValues &v = hf::values(tp);
    for (int y = tp.y_start; y < tp.y_end; ++y)
        for (int x = 0; x < v.width; ++x) {
            int N = 0;
            const float mean = hf::windowSum(v, x, y, N) / float(N);
            const unsigned short *p = v.image + hf::at(v, x, y) * 3;
            // Divides the mean by the centre luminance, so equal contrast weighs more in dark
            // areas. The 0.001 keeps black finite: l = 0 multiplies the mean by 1000, l = 0.099 by
            // about 10.
            const float l = float(p[0]) * hf::kToneStep * v.lumr + float(p[1]) * hf::kToneStep * v.lumg +
                            float(p[2]) * hf::kToneStep * v.lumb;
            v.map[hf::at(v, x, y)] = hf::weightOf(1.0f / (l + 0.001f) * mean * v.wf - v.T);
        }
}

void MP_TaskPre2_calcPixelHDRfocusstacklum(TaskFuncParams tp) { hf::luminanceRows(tp); }
void MP_TaskPre2_calcPixelHDRfocusstacklin(TaskFuncParams tp) { hf::luminanceRows(tp); }
void MP_Task_calcPixelHDRfocusstacklum(TaskFuncParams tp) { hf::luminanceWeightRows<false>(tp); }
void MP_Task_calcPixelHDRfocusstacklin(TaskFuncParams tp) { hf::luminanceWeightRows<true>(tp); }

void MP_Tasksum_calcPixelHDRfocusstackpyramid(TaskFuncParams tp)
{
    // Takes the full-size block, whose map is the level map. Three weights can add up to 196605,
    // which is why the accumulator is 32 bits wide; it must be zeroed before the first level.
    const SFocusValues &v = hf::values(tp);
    for (std::size_t i = hf::at(v, 0, tp.y_start); i < hf::at(v, 0, tp.y_end); ++i)
        v.accumulator[i] += v.map[i];
}

void MP_Taskdiv_calcPixelHDRfocusstackpyramid(TaskFuncParams tp)
{
    const SFocusValues &v = hf::values(tp);
    // Integer division truncates: weights of 65535, 1 and 1 give 65537 / 3 = 21845.
    for (std::size_t i = hf::at(v, 0, tp.y_start); i < hf::at(v, 0, tp.y_end); ++i)
        v.map[i] = static_cast<unsigned short>(v.accumulator[i] / v.levels);
}

static int runFocusLuminance(int entry, int width, int height, unsigned short *source, unsigned short *destination,
                        MP_Params *params)
{
    // Must come before setUp, which reads params without a check of its own.
    if (!hf::usable(width, height, source, destination, params))
        return -2;
    if (MP_UI_GetIsCalculatingCancelRequest() != 0)
        return MP_ERR_CANCELLED;
    SFocusValues &v = hf::s_taskValues;
    hf::setUp(v, entry, width, height, params);
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    // Scratch: the luminance map, then the temporary weight map.
    auto *luminance = static_cast<std::uint16_t *>(MP_frameScratch(std::max<std::uint64_t>(64, pixels * 4)));
    if (!luminance)
        return -1;
    if (pixels == 0)
        return 0;
    v.width = width;
    v.height = height;
    v.image = source;
    v.map = luminance + pixels; // the luminance map holds all the source says
    v.luminance = luminance;
    hf::s_taskParams = TaskFuncParams{};
    hf::s_taskParams.params = params;
    hf::s_taskParams.values = &v;
    hf::runRowPass(entry == hf::eLUM ? MP_TaskPre2_calcPixelHDRfocusstacklum : MP_TaskPre2_calcPixelHDRfocusstacklin,
               hf::s_taskParams, height, true);
    if (MP_frameCancelled())
        return MP_ERR_CANCELLED;
    hf::runRowPass(entry == hf::eLUM ? MP_Task_calcPixelHDRfocusstacklum : MP_Task_calcPixelHDRfocusstacklin, hf::s_taskParams,
               height);
    if (MP_frameCancelled())
        return MP_ERR_CANCELLED;
    // The first write to the destination, after both passes have finished, so source and
    // destination may be the same buffer.
    std::memcpy(destination, v.map, pixels * 2);
    return 0;
}

int MP_calcPixelHDRfocusstack_selector(int method, int width, int height, unsigned short *source,
                                       unsigned short *destination, int, int, MP_Params *params)
{
    if (!hf::usable(width, height, source, destination, params) || method < 0 || method > 3)
        return -2;
    if (MP_UI_GetIsCalculatingCancelRequest() != 0)
        return MP_ERR_CANCELLED;
    // Ten scratch bytes per pixel: eight for the two plane floats and two for the weight. The map
    // thus starts behind 2 x pixels floats.
    SFocusValues &v = hf::s_taskValues;
    hf::setUp(v, method, width, height, params);
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    // Scratch: the plane, then the temporary weight map.
    auto *plane = static_cast<float *>(MP_frameScratch(std::max<std::uint64_t>(64, pixels * 10)));
    if (!plane)
        return -1;
    if (pixels == 0)
        return 0;
    v.width = width;
    v.height = height;
    v.image = source;
    v.plane = plane;
    v.map = reinterpret_cast<unsigned short *>(plane + pixels * 2); // the plane holds all the source says
    if (!hf::twoStage(v))
        return MP_ERR_CANCELLED;
    std::memcpy(destination, v.map, pixels * 2);
    return 0;
}

int MP_calcPixelHDRfocusstackpyramid_selector(int method, int width, int height, unsigned short *source,
                                              unsigned short *destination, int, int, MP_Params *params)
{
    if (!hf::usable(width, height, source, destination, params) || method < 0 || method > 3)
        return -2;
    if (MP_UI_GetIsCalculatingCancelRequest() != 0)
        return MP_ERR_CANCELLED;
    SFocusValues &v = hf::s_taskValues;
    // Radius, half-widths and threshold are set once from the full size and kept for all levels.
    // The same window therefore spans about two and four times as much of the scene at half and
    // quarter size.
    hf::setUp(v, method, width, height, params);
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    auto *plane = static_cast<float *>(MP_frameScratch(std::max<std::uint64_t>(64, pixels * 8)));
    if (!plane)
        return -1;
    if (pixels == 0)
        return 0;
    // The zoomed image with the level's map behind it, the full-size level
    // map, and the accumulator. The source is read at every level, so the
    // destination (which may be the source) is written only at the end.
    auto *zoom = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(pixels) * 8));
    auto *levelMap = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(pixels) * 2));
    auto *acc = static_cast<std::int32_t *>(MP_frameAlloc(std::uint64_t(pixels) * 4));
    if (!zoom || !levelMap || !acc) {
        MP_frameFree(zoom);
        MP_frameFree(levelMap);
        MP_frameFree(acc);
        return -1;
    }
    std::memset(acc, 0, pixels * 4);
    float scale = CalcFocusScaling(width, height, 1.0f + 9.0f * params->p[1][0], params->p[0][0]);
    // A separate block for the full-size passes, because v changes its size, image and map with
    // each level. It must stay alive until the last pass below has ended.
    SFocusValues full = v;
    full.width = width;
    full.height = height;
    full.map = levelMap;
    full.accumulator = acc;
    full.levels = 3;
    for (int level = 0; level < 3; ++level, scale *= 0.5f) {
        // For 4000 x 3000 the levels are 4000 x 3000, 2000 x 1500 and 1000 x 750. The max keeps at
        // least one pixel when halving a side of 1 would give 0.
        const int w = std::max(1, int(scale * float(width))), h = std::max(1, int(scale * float(height)));
        v.width = w;
        v.height = h;
        v.plane = plane;
        // A cancel request stops the levels; the destination is written
        // only at the end.
        auto stop = [&] {
            MP_frameFree(zoom);
            MP_frameFree(levelMap);
            MP_frameFree(acc);
            return MP_ERR_CANCELLED;
        };
        if (level == 0) {
            v.image = source;
            v.map = levelMap;
            if (!hf::twoStage(v))
                return stop();
        } else {
            unsigned short *small = zoom;
            unsigned short *smallMap = zoom + std::size_t(w) * std::size_t(h) * 3;
            int rc = MP_MT_zoomPreviewPicture(source, small, float(w), float(h), float(w), float(width),
                                              float(height), 0.0f, 0.0f, float(width), float(height));
            if (rc == 0) {
                v.image = small;
                v.map = smallMap;
                if (!hf::twoStage(v))
                    return stop();
                // Brings the small map back to full size in levelMap, as the accumulator is added
                // pixel by pixel. levelMap is reused, so it has to be summed before the next level
                // starts.
                rc = MP_MT_zoomWeightBufferInterpolate(smallMap, levelMap, float(width), float(height), width, w, h,
                                                       0.0f, 0.0f, float(w), float(h));
            }
            // A zoom that stopped (a cancel request, or no memory) leaves
            // the destination as it was.
            if (rc != 0) {
                MP_frameFree(zoom);
                MP_frameFree(levelMap);
                MP_frameFree(acc);
                // A failed zoom is reported as a cancel if a request is pending, otherwise as
                // missing memory.
                return MP_UI_GetIsCalculatingCancelRequest() != 0 ? MP_ERR_CANCELLED : -1;
            }
        }
        // twoStage left the task record pointing at v, so it must be turned back to the full-size
        // block before summing.
        hf::s_taskParams = TaskFuncParams{};
        hf::s_taskParams.values = &full;
        hf::runRowPass(MP_Tasksum_calcPixelHDRfocusstackpyramid, hf::s_taskParams, height, true);
        if (MP_frameCancelled())
            return stop();
    }
    // The source is no longer needed, so the destination may now be overwritten even if both are
    // one buffer. The division pass does not look at the cancel request and therefore completes
    // the map once it has begun.
    full.map = destination;
    hf::s_taskParams = TaskFuncParams{};
    hf::s_taskParams.values = &full;
    hf::runRowPass(MP_Taskdiv_calcPixelHDRfocusstackpyramid, hf::s_taskParams, height, true);
    MP_frameFree(zoom);
    MP_frameFree(levelMap);
    MP_frameFree(acc);
    return 0;
}

// The body is pasted into the function that MP_HDR_ENTRY opens, so it can use that function's
// parameter names directly.
#define MP_FOCUS_ENTRY(name, body)                                                                                 \
    MP_HDR_ENTRY(name)                                                                                             \
    {                                                                                                              \
        (void)bytesPerPixelIn; /* the luminance stacks work on RGB48 only */                                       \
        (void)bytesPerPixelOut;                                                                                    \
        return body;                                                                                               \
    }

// The literal 0 to 3 passed to the selectors below must match the order eMCE, eMSE, eVAR, eRGB,
// which picks both the sharpness pass and the threshold factor.
MP_FOCUS_ENTRY(HDRfocusstacklum, runFocusLuminance(hf::eLUM, width, height, source, destination, params))
MP_FOCUS_ENTRY(HDRfocusstacklin, runFocusLuminance(hf::eLIN, width, height, source, destination, params))
MP_FOCUS_ENTRY(HDRfocusstackmce, MP_calcPixelHDRfocusstack_selector(0, width, height, source, destination,
                                                                    bytesPerPixelIn, bytesPerPixelOut, params))
MP_FOCUS_ENTRY(HDRfocusstackmse, MP_calcPixelHDRfocusstack_selector(1, width, height, source, destination,
                                                                    bytesPerPixelIn, bytesPerPixelOut, params))
MP_FOCUS_ENTRY(HDRfocusstackvar, MP_calcPixelHDRfocusstack_selector(2, width, height, source, destination,
                                                                    bytesPerPixelIn, bytesPerPixelOut, params))
MP_FOCUS_ENTRY(HDRfocusstackrgb, MP_calcPixelHDRfocusstack_selector(3, width, height, source, destination,
                                                                    bytesPerPixelIn, bytesPerPixelOut, params))
MP_FOCUS_ENTRY(HDRfocusstackpyramidmce, MP_calcPixelHDRfocusstackpyramid_selector(0, width, height, source, destination,
                                                                                  bytesPerPixelIn, bytesPerPixelOut,
                                                                                  params))
MP_FOCUS_ENTRY(HDRfocusstackpyramidmse, MP_calcPixelHDRfocusstackpyramid_selector(1, width, height, source, destination,
                                                                                  bytesPerPixelIn, bytesPerPixelOut,
                                                                                  params))
MP_FOCUS_ENTRY(HDRfocusstackpyramidvar, MP_calcPixelHDRfocusstackpyramid_selector(2, width, height, source, destination,
                                                                                  bytesPerPixelIn, bytesPerPixelOut,
                                                                                  params))
MP_FOCUS_ENTRY(HDRfocusstackpyramidrgb, MP_calcPixelHDRfocusstackpyramid_selector(3, width, height, source, destination,
                                                                                  bytesPerPixelIn, bytesPerPixelOut,
                                                                                  params))
