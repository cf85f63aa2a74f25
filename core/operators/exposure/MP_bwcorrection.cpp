// "Weißkorrektur": removes colour casts of the whites and of the blacks and
// shifts their levels with up to four curve passes, the curves bent around
// the image's median luminance.
#include "core/operators/exposure/MP_exposure_composite.h"
#include "core/operators/exposure/MP_exposure_curves.h"
#include "core/operators/color/MP_color.h"
#include "core/operators/frame/MP_frameentry.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Median luminance from every third pixel of every third row, as
// (bin / 16384 - 0.5) x 2 in -1..1.
float medianLevel(int width, int height, const unsigned short *source, const MP_Params *params)
{
    // With weights that sum to 16383, the shift by 16 brings a 16-bit luminance down to a 14-bit
    // bin: 32768 lands in bin 8191.
    const MP_FrameLumWeights w = MP_frameLumWeights(params, 16383.0f);
    std::vector<std::uint32_t> hist(16384, 0u);
    std::uint64_t n = 0;
    for (int y = 0; y < height; y += 3)
        for (int x = 0; x < width; x += 3) {
            const unsigned short *s = source + 3 * (std::size_t(y) * std::size_t(width) + std::size_t(x));
            const int bin = (s[0] * w.r + s[1] * w.g + s[2] * w.b) >> 16;
            ++hist[std::size_t(MP_iclamp(bin, 0, 16383))];
            ++n;
        }
    const std::uint64_t half = n / 2;
    std::uint64_t cum = 0;
    for (int j = 0; j < 16384; ++j) {
        cum += hist[std::size_t(j)];
        // The first bin at which the running count reaches half of the samples is the median. Bin
        // 12288 gives 0.5, bin 4096 gives -0.5.
        if (cum >= half)
            return (float(j) / 16384.0f - 0.5f) * 2.0f;
    }
    return 0.0f;
}

// Six curve points (x_i, x_i + c_i o) into a spline row.
void setCurve(float *row, const float x[4], const float c[4], float o)
{
    // The end points have weight 0, so black and white stay fixed whatever the offset. The row
    // takes x and y in turn, twelve floats in all. For x = 0.8, c = 0.15 and o = 1.1 the point
    // becomes (0.8, 0.965).
    const float xs[6] = {0.0f, x[0], x[1], x[2], x[3], 1.0f};
    const float cs[6] = {0.0f, c[0], c[1], c[2], c[3], 0.0f};
    for (int i = 0; i < 6; ++i) {
        row[2 * i] = xs[i];
        row[2 * i + 1] = xs[i] + cs[i] * o;
    }
}

float slider(const MP_Params *p, int row) { return MP_frameSlider(p, row); }

} // namespace

int MP_calcPixelBWcorrection(int width, int height, unsigned short *source, unsigned short *destination,
                             int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const std::size_t npix = MP_framePixels(width, height);
    // Holds the result of the curve passes, three 16-bit channels a pixel, so that the source
    // stays available for the final blend.
    auto *effect = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(npix) * 6u));
    if (!effect)
        return -1;
    // Maps a slider at 0.5 to no change and 0..1 to -1.1..1.1. The colour sliders run the other
    // way: 0.75 gives 0.55 here but -0.55 for cW, mW and yW.
    const float oW = 1.1f * (2.0f * slider(params, 0) - 1.0f);
    const float cW = 1.1f * ((1.0f - slider(params, 1)) * 2.0f - 1.0f);
    const float mW = 1.1f * ((1.0f - slider(params, 2)) * 2.0f - 1.0f);
    const float yW = 1.1f * ((1.0f - slider(params, 3)) * 2.0f - 1.0f);
    const float oB = 1.1f * (2.0f * slider(params, 4) - 1.0f);
    const float cB = 1.1f * ((1.0f - slider(params, 5)) * 2.0f - 1.0f);
    const float mB = 1.1f * ((1.0f - slider(params, 6)) * 2.0f - 1.0f);
    const float yB = 1.1f * ((1.0f - slider(params, 7)) * 2.0f - 1.0f);
    const float m = medianLevel(width, height, source, params);
    // A brighter median moves the white points up and the black points down: m = 0.5 gives 0.225,
    // 0.56, 0.695, 0.82 here and 0.18, 0.305, 0.44, 0.775 for black. For m in -1..1 both sets stay
    // in ascending order, within 0 and 1.
    const float xWhite[4] = {0.2f + 0.05f * m, 0.5f + 0.12f * m, 0.65f + 0.09f * m, 0.8f + 0.04f * m};
    const float cWhite[4] = {0.02f, 0.05f, 0.1f, 0.15f};
    const float xBlack[4] = {0.2f - 0.04f * m, 0.35f - 0.09f * m, 0.5f - 0.12f * m, 0.8f - 0.05f * m};
    const float cBlack[4] = {0.15f, 0.1f, 0.05f, 0.02f};

    const int category = mp_progress::_category;
    const float start = mp_progress::_progressstart, span = mp_progress::_progressdelta;
    // The passes overwrite the parameter rows, so they work on a copy; the caller's sliders are
    // still needed by the blend at the end.
    MP_Params local = *params;
    const unsigned short *input = source; // the first pass that runs reads the source
    int rc = 0;
    // Values this close to zero count as a neutral slider, and their pass is skipped.
    auto big = [](float v) { return std::fabs(v) > 0.001f; };
    auto clearRows = [&]() { std::memset(local.p, 0, sizeof local.p); };
    struct Pass {
        bool runs;
        bool cast;
        const float *x, *c;
        float o[3];
        float level;
        float progress;
    };
    // White cast, white level, black cast, black level, each working on the result of those before
    // it. A cast offset is the mean of two colour values, so each colour leaves one curve alone:
    // cW = -1.1 with the others at 0 gives 0, -0.55, -0.55.
    const Pass passes[4] = {
        {big(cW) || big(mW) || big(yW), true, xWhite, cWhite, {(mW + yW) / 2, (cW + yW) / 2, (cW + mW) / 2}, 0.0f,
         0.3f},
        {big(oW), false, xWhite, cWhite, {0, 0, 0}, oW, 0.5f},
        {big(cB) || big(mB) || big(yB), true, xBlack, cBlack, {(mB + yB) / 2, (yB + cB) / 2, (cB + mB) / 2}, 0.0f,
         0.8f},
        {big(oB), false, xBlack, cBlack, {0, 0, 0}, oB, 0.9f},
    };
    for (const Pass &ps : passes) {
        if (ps.runs) {
            // Removes the previous pass's curves; a level pass sets fewer rows than a cast pass
            // and would otherwise inherit the rest.
            clearRows();
            if (ps.cast) {
                for (int r = 0; r < 3; ++r)
                    setCurve(local.p[r], ps.x, ps.c, ps.o[r]);
                local.p[3][1] = 100.0f;
                rc = MP_calcPixelColorGradation(width, height, const_cast<unsigned short *>(input), effect,
                                                bytesPerPixelIn, bytesPerPixelOut, &local);
            } else {
                setCurve(local.p[0], ps.x, ps.c, ps.level);
                local.p[1][1] = 100.0f;
                rc = MP_calcPixelGradationLagrange(width, height, const_cast<unsigned short *>(input), effect,
                                                   bytesPerPixelIn, bytesPerPixelOut, &local);
            }
            // Puts the progress range back after the nested operator, so that the next pass starts
            // from the same range.
            mp_progress::_category = category;
            mp_progress::_progressstart = start;
            mp_progress::_progressdelta = span;
            if (rc != 0)
                break;
            // From here on input and output are the same buffer, so a later pass runs in place and
            // its operator has to allow that.
            input = effect;
        }
        C_AddMessage(category, start + ps.progress * span);
    }
    // Blends input, not effect: when no pass ran, effect was never written and input is still the
    // source.
    if (rc == 0)
        rc = MP_exposureBlendEffect(width, height, source, input, destination, params, 8, 9);
    if (rc == 0)
        C_AddMessage(category, start + span);
    // Reached after a failed pass too, since the loop breaks instead of returning.
    MP_frameFree(effect);
    return rc;
}
