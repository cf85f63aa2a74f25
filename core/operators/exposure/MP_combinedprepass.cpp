// The loading pre-pass of RAW development: a 3 x 3 luminance noise
// reduction, the optimisation of dark areas, a white balance and two colour
// matrices in one pass while an image is being loaded.
#include "core/operators/exposure/MP_exposure_prepass.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/operators/frame/MP_frameentry.h"
#include "core/operators/exposure/MP_exposure_internal.h"

#include <cmath>

namespace {
// Develops every pixel of a loading picture in a single walk over the rows. The entry checks its
// arguments, turns the record into one run description, publishes it in g_pre and has the frame
// run the task over bands of rows. For each pixel the task evens out luminance noise, pulls dark
// tones towards grey, applies the white gains and multiplies by both matrices. The bands share
// g_pre and only read it, so it has to be complete before they start.
struct CombinedPrePassRun {
    float b = -1.0f;       // noise-reduction strength, negative: off
    float g = 0.0f;        // dark-area strength
    float white[3] = {1.0f, 1.0f, 1.0f};
    float m1[9] = {};
    float m2[9] = {};
    MP_float3 lum{};       // float luminance weights
    MP_FrameLumWeights w{}; // 14-bit weights (scale 16383)
    bool wrap = false;
};
CombinedPrePassRun g_pre;

// 65537 / 2^32 equals 1/65535 to float precision, so multiplying by it maps 0..65535 to 0..1.
constexpr float kS = 0x10001p-32f;

// Matrix row of a record; NaN entries take the identity's value so that a
// broken preset cannot turn the whole image black.
void readMatrix(const MP_Params *params, int row, float *m)
{
    for (int k = 0; k < 9; ++k) {
        const float v = params->p[row][k];
        // Indices 0, 4 and 8 are the diagonal of the row-major matrix.
        m[k] = std::isnan(v) ? (k % 4 == 0 ? 1.0f : 0.0f) : v;
    }
}
} // namespace

void MP_Task_calcPixelCombinedPrePass(TaskFuncParams tp)
{
    const TaskParamsV &blk = MP_frameBlock;
    const CombinedPrePassRun &r = g_pre;
    const int width = blk.width, height = blk.height;
    const std::size_t rowLen = std::size_t(width) * 3;
    const float b = r.b;
    const bool noise = b >= 0.0f;
    const float b4 = b * b * b * b;
    // Falls from 11 at strength 0 to 1 at strength 1, so a weak setting gives up smoothing at
    // smaller contrasts. At b = 0.5 it is 10.375, and a luminance span of about 6317 already stops
    // the smoothing.
    const float spread = 1.0f + (1.0f - b4) * 10.0f;
    // The fourth root makes low strengths count early: b = 0.0625 already mixes in half of the
    // smoothed value.
    const float u = noise ? powf(b, 0.25f) : 0.0f;
    const float g = r.g;
    const float a = (r.white[0] + r.white[1] + r.white[2]) / 3.0f + 1.0f;
    // Each gain is the mean of the white values plus 1 minus its own, so equal values leave the
    // colours alone. White 1.2, 1.0, 0.8 gives gains 0.8, 1.0, 1.2.
    const float wbR = a - r.white[0], wbG = a - r.white[1], wbB = a - r.white[2];
    const float *M1 = r.m1, *M2 = r.m2;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *src = blk.source + std::size_t(y) * rowLen;
        unsigned short *out = blk.output + std::size_t(y) * rowLen;
        const int y0 = y > 0 ? y - 1 : 0;
        const int y1 = y < height - 1 ? y + 1 : height - 1;
        for (int x = 0; x < width; ++x) {
            const unsigned short *sp = src + 3 * std::size_t(x);
            float R = float(sp[0]), G = float(sp[1]), B = float(sp[2]);
            float N = (r.lum.x * R + r.lum.y * G + r.lum.z * B) * kS;
            if (noise) {
                int mx = 0, mn = 0x7fffffff, sum = 0, count = 0;
                for (int yy = y0; yy <= y1; ++yy) {
                    const unsigned short *nr = blk.source + std::size_t(yy) * rowLen;
                    for (int dx = -1; dx <= 1; ++dx) {
                        int xx = x + dx;
                        if (xx < 0 || xx >= width) {
                            // Without wrap the missing neighbours are left out and count shrinks
                            // with them: a corner averages 4 pixels in a picture of at least 2 x
                            // 2.
                            if (!r.wrap)
                                continue;
                            xx = xx < 0 ? xx + width : xx - width;
                            if (xx < 0 || xx >= width) // a one-pixel row
                                xx = 0;
                        }
                        const unsigned short *np = nr + 3 * std::size_t(xx);
                        const int l = MP_frameLum14(r.w, np[0], np[1], np[2]);
                        mx = l > mx ? l : mx;
                        mn = l < mn ? l : mn;
                        sum += l;
                        ++count;
                    }
                }
                if (mx - mn > 0) {
                    float t = float(mx - mn) * kS * spread;
                    t = t < 1.0f ? t : 1.0f;
                    const float w = 1.0f - t;
                    // Ratio of the mean luminance to the pixel's own. One factor for all three
                    // channels keeps their proportions; the 0.001 avoids a division by zero on
                    // black.
                    const float S = ((float(sum) / float(count)) * kS) / (truncf(N * 65535.0f) * kS + 0.001f);
                    R = (R * (1.0f - w) + R * S * w) * u + (1.0f - u) * R;
                    G = (G * (1.0f - w) + G * S * w) * u + (1.0f - u) * G;
                    B = (B * (1.0f - w) + B * S * w) * u + (1.0f - u) * B;
                    // The dark-area step below must judge the smoothed pixel, so its luminance is
                    // taken again.
                    N = (r.lum.x * R + r.lum.y * G + r.lum.z * B) * kS;
                }
            }
            if (N < 0.5f) {
                const float d = (0.5f - N) * 2.0f;
                const float q = d * d;
                // Grey of the pixel's own luminance, weighted by q. N = 0.25 gives q = 0.25 and a
                // target near 4096, added to 75 % of each channel. At N = 0.5 q reaches 0, so
                // there is no visible step.
                const float target = q * N * 65535.0f;
                R = (R * (1.0f - q) + target) * g + (1.0f - g) * R;
                G = (G * (1.0f - q) + target) * g + (1.0f - g) * G;
                B = (B * (1.0f - q) + target) * g + (1.0f - g) * B;
            }
            R *= wbR;
            G *= wbG;
            B *= wbB;
            // The intermediate values stay unrounded floats, so negative or oversized ones still
            // reach the second matrix intact.
            const float U0 = M1[0] * R + M1[1] * G + M1[2] * B;
            const float U1 = M1[3] * R + M1[4] * G + M1[5] * B;
            const float U2 = M1[6] * R + M1[7] * G + M1[8] * B;
            unsigned short *op = out + 3 * std::size_t(x);
            op[0] = MP_frameRaw2S(M2[0] * U0 + M2[1] * U1 + M2[2] * U2);
            op[1] = MP_frameRaw2S(M2[3] * U0 + M2[4] * U1 + M2[5] * U2);
            op[2] = MP_frameRaw2S(M2[6] * U0 + M2[7] * U1 + M2[8] * U2);
        }
    }
}

int MP_calcPixelCombinedPrePass(int width, int height, unsigned short *source, unsigned short *destination,
                                int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const std::size_t npix = MP_framePixels(width, height);
    unsigned short *out = nullptr;
    // The task reads rows y - 1 and y + 1 of the source, so results go to a separate image; source
    // and destination may be the same.
    if (!MP_exposureBeginOutput(width, height, source, &out))
        return -1;

    // A negative or NaN strength switches the noise reduction off; above 1
    // the blend would extrapolate, so it is held at 1.
    CombinedPrePassRun r;
    const float b = params->p[0][0];
    r.b = b >= 0.0f ? (b < 1.0f ? b : 1.0f) : -1.0f;
    r.g = MP_frameSlider(params, 1);
    for (int c = 0; c < 3; ++c) {
        const float v = params->p[2][c];
        // An infinite value would spread through the mean into all three gains.
        r.white[c] = std::isfinite(v) ? v : 1.0f;
    }
    readMatrix(params, 3, r.m1);
    readMatrix(params, 4, r.m2);
    r.lum = MP_frameLumFloat(params);
    r.w = MP_frameLumWeights(params, 16383.0f);
    r.wrap = MP_framePanorama();
    g_pre = r;

    MP_frameBlock.panorama = r.wrap;
    const bool ok = MP_frameRunMain(MP_Task_calcPixelCombinedPrePass, MP_frameTask(params), height, 0);
    return MP_frameFinish(ok, out, destination, npix);
}

void registerExposurePrepassKernels(MP_RegisterKernelFn reg)
{
    if (!reg)
        return;
    reg("MP_calcPixelCombinedPrePass", MP_calcPixelCombinedPrePass);
    reg("MP_calcPixelRAWGeometry", MP_calcPixelRAWGeometry);
}
