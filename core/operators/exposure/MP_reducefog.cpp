// "Nebel reduzieren": weighted black and white points, lights darkened and
// a local contrast on the mid-tones, all driven by one strength.
#include "core/operators/exposure/MP_exposure_composite.h"
#include "core/operators/exposure/MP_exposure_points.h"
#include "core/operators/exposure/MP_exposure_tone.h"
#include "core/operators/filters/MP_filters.h"
#include "core/operators/frame/MP_frameentry.h"
#include "core/execution/toolkit/MP_luts.h"

#include <cmath>
#include <cstring>

// Runs up to three other operators in sequence on one work image, each with a parameter block
// rebuilt from the strength f, then blends the result with the source into destination. The first
// step fills the work image from source and the later ones rewrite it in place, so their order
// matters. A nonzero code skips the remaining steps, but the progress range is still restored and
// the work image freed.
int MP_calcPixelReduceFog(int width, int height, unsigned short *source, unsigned short *destination,
                          int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const std::size_t npix = MP_framePixels(width, height);
    // Three 16-bit channels take 6 bytes a pixel.
    auto *effect = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(npix) * 6u));
    if (!effect)
        return -1;
    const float f = MP_frameSlider(params, 0);
    const int category = mp_progress::_category;
    const float start = mp_progress::_progressstart, span = mp_progress::_progressdelta;
    const float third = span / 3.0f;
    // The steps overwrite this copy, so the caller's params reach the final blend unchanged.
    MP_Params local = *params;
    auto step = [&](int k) {
        // Each step reports within its own third of the range.
        mp_progress::_category = category;
        mp_progress::_progressstart = start + float(k) * third;
        mp_progress::_progressdelta = third;
    };

    // Weighted black and white points, mixed in by sqrt(f).
    step(0);
    std::memset(local.p, 0, sizeof local.p);
    local.p[0][0] = 0.25f * f;
    // The root lifts weak strengths: f = 0.25 already gives 50 of 100.
    local.p[1][1] = std::sqrt(f) * 100.0f;
    int rc = MP_calcPixelWeighedBW(width, height, source, effect, bytesPerPixelIn, bytesPerPixelOut, &local);

    // Lights darker as f grows.
    if (rc == 0) {
        step(1);
        // Clears the previous step's rows, which would otherwise be read with another meaning.
        std::memset(local.p, 0, sizeof local.p);
        local.p[0][0] = 1.0f;
        local.p[1][0] = 0.0f;
        // Falls from 0.5 at f = 0 to 0 at f = 1.
        local.p[2][0] = 0.5f - 0.5f * f;
        local.p[3][0] = 0.5f;
        local.p[4][1] = 100.0f;
        rc = MP_calcPixelLightShadow(width, height, effect, effect, bytesPerPixelIn, bytesPerPixelOut, &local);
    }

    // Local contrast on the mid-tones.
    if (rc == 0 && f >= 0.001f) {
        step(2);
        std::memset(local.p, 0, sizeof local.p);
        local.p[0][0] = 0.5f;
        MP_setKernelSuperquadricTable(MP_frameKernelRadius(250.0f, 1.0f, &local, 500), &local);
        local.p[1][0] = 0.25f + 0.5f * f;
        // Curve points stored as x, y pairs in row 2: 0 at both ends and 0.8 between 0.4 and 0.6,
        // which confines the effect to the mid-tones.
        const float xs[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}, ys[6] = {0.0f, 0.5f, 0.8f, 0.8f, 0.5f, 0.0f};
        for (int i = 0; i < 6; ++i)
            local.p[2][2 * i] = xs[i], local.p[2][2 * i + 1] = ys[i];
        local.p[3][1] = 100.0f;
        rc = MP_calcPixelLocalContrast(width, height, effect, effect, bytesPerPixelIn, bytesPerPixelOut, &local);
    }
    // The steps narrowed these shared values to thirds, so the caller's range is put back on
    // failure as well.
    mp_progress::_category = category;
    mp_progress::_progressstart = start;
    mp_progress::_progressdelta = span;
    if (rc == 0)
        rc = MP_exposureBlendEffect(width, height, source, effect, destination, params, 1, 2);
    if (rc == 0)
        C_AddMessage(category, start + span);
    MP_frameFree(effect);
    return rc;
}
