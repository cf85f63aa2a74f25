// Indian Summer: green foliage turns toward autumn colours. Pixels whose
// hue lies between yellow-green and green are turned toward yellow and
// orange, the more the darker they are, and may be brightened and
// saturated; a glow and a grain may follow.

#include <cmath>
#include <cstring>

#include "core/operators/frame/MP_operatorframe.h"
#include "core/operators/styles/MP_stylechain.h"
#include "core/operators/styles/MP_styles.h"

namespace {

using namespace stylechain;

// The two shifts are added to value and saturation in 0 .. 1. Both callers derive them as (slider
// - 0.5) * 0.4, so 0.5 means no change and 0.75 means +0.1.
struct IndianSummerValues {
    float hueStrength;
    float brightnessShift;
    float saturationShift;
};

// One pixel of the colour task, channels 0..1 in single precision; false
// when the pixel stays as it is.
bool indianSummerPixel(const IndianSummerValues &v, float r, float g, float b, float out[3])
{
    // Blue as the largest channel, ties included, leaves the pixel alone. The lower bound on mx
    // also keeps the division by val below away from zero.
    const float mx = std::fmax(r, std::fmax(g, b));
    if (b >= std::fmax(r, g) || mx < 0.001f)
        return false;
    // Near greys have no dependable hue: (0.50, 0.52, 0.48) stays as it is because all three
    // differences are under 0.05.
    if (std::fabs(r - g) < 0.05f && std::fabs(r - b) < 0.05f && std::fabs(g - b) < 0.05f)
        return false;
    float val = mx;
    float d = val - std::fmin(r, std::fmin(g, b));
    if (d <= 0.0f)
        d = 0.001f;
    float sat = d / val;
    float h6;
    // The exact comparison works because val is a copy of one of the channels. With red and green
    // equal the red branch wins and gives 60 degrees.
    if (r == val)
        h6 = (g - b) / d;
    else if (g == val)
        h6 = (b - r) / d + 2.0f;
    else
        h6 = (r - g) / d + 4.0f;
    float hue = 60.0f * h6;
    if (hue < 0.0f)
        hue += 360.0f;
    // Pixels outside this window keep hue, saturation and value, but still pass through the
    // conversion back and return true.
    if (sat > 0.1f && hue >= 50.0f && hue < 130.0f) {
        // Between 50 and 75 degrees the factor climbs from 0 to 1, so the effect has no step at
        // 50: at 62.5 it is 0.5. From 75 on the full strength applies.
        const float shift =
            hue < 75.0f ? v.hueStrength * hue * ((75.0f - hue) / -25.0f + 1.0f) : v.hueStrength * hue;
        // Uses val before the brightness shift below, so the order matters. At strength 0.4, (0.5,
        // 0.75, 0.25) has hue 90 and val 0.75: the shift is 36 * 0.5 = 18, the hue becomes 72 and,
        // without other shifts, the result is (0.65, 0.75, 0.25). At val = 1 nothing turns.
        hue = hue - shift * std::sqrt(1.0f - val);
        if (hue < 0.0f)
            hue += 360.0f;
        if (hue >= 360.0f)
            hue -= 360.0f;
        val = std::fmin(std::fmax(val + v.brightnessShift, 0.0f), 1.0f);
        sat = sat + v.saturationShift;
        if (sat > 1.0f)
            sat = 1.0f;
        // A negative shift can take the sum below zero, such as 0.15 - 0.2; the floor keeps a
        // trace of colour.
        if (sat < 0.001f)
            sat = 0.001f;
    }
    if (sat == 0.0f) {
        out[0] = out[1] = out[2] = val;
        return true;
    }
    const float h = hue / 60.0f;
    // i is the 60 degree sector and f the position inside it; hue 72 gives i = 1 and f = 0.2. A
    // hue of exactly 360 gives 6, which the wrap below turns into sector 0.
    int i = int(std::floor(h));
    const float f = h - float(i);
    if (i < 0 || i > 5)
        i = ((i % 6) + 6) % 6;
    const float p = val * (1.0f - sat), q = val * (1.0f - sat * f), t = val * (1.0f - sat * (1.0f - f));
    const float rgb[6][3] = {{val, t, p}, {q, val, p}, {p, val, t}, {p, q, val}, {t, p, val}, {val, p, q}};
    out[0] = rgb[i][0];
    out[1] = rgb[i][1];
    out[2] = rgb[i][2];
    return true;
}

// Rows [y_start, y_end) of the source into MP_frameBlock.output.
void MP_TaskMap_calcPixelStyleIndianSummer(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const IndianSummerValues v = MP_frameValues<IndianSummerValues>(b);
    const std::size_t w = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y)
        for (std::size_t x = 0; x < w; ++x) {
            const std::size_t i = 3 * (std::size_t(y) * w + x);
            const unsigned short *s = b.source + i;
            unsigned short *o = b.output + i;
            float c[3];
            if (indianSummerPixel(v, MP_frameS2F(s[0]), MP_frameS2F(s[1]), MP_frameS2F(s[2]), c)) {
                o[0] = MP_frameF2S(c[0]);
                o[1] = MP_frameF2S(c[1]);
                o[2] = MP_frameF2S(c[2]);
            } else {
                // The target is an image of its own, so unchanged pixels must be copied too; their
                // samples skip the float conversion and stay exact.
                o[0] = s[0];
                o[1] = s[1];
                o[2] = s[2];
            }
        }
}

} // namespace

int MP_styleIndianSummerPixelForTest(const unsigned short in[3], unsigned short out[3], float I, float H, float S)
{
    // Must match the values the style entry sets for its rows, or the test checks a different
    // look.
    const IndianSummerValues v{I, (H - 0.5f) * 2.0f * 0.2f, (S - 0.5f) * 2.0f * 0.2f};
    float c[3];
    if (!indianSummerPixel(v, MP_frameS2F(in[0]), MP_frameS2F(in[1]), MP_frameS2F(in[2]), c)) {
        std::memcpy(out, in, 3 * sizeof(unsigned short));
        return 0;
    }
    for (int k = 0; k < 3; ++k)
        out[k] = MP_frameF2S(c[k]);
    return 1;
}

MP_STYLE_ENTRY(StyleIndianSummer)
{
    const std::size_t npix = MP_framePixels(width, height);
    // Comes before the copies below, which read the whole of params.
    if (npix == 0 || !source || !destination || !params)
        return -2;
    const float I = MP_frameSlider(params, 0);
    const float H = MP_frameSlider(params, 1);
    const float S = MP_frameSlider(params, 2);
    const float G = MP_frameSlider(params, 3);
    const float L = MP_frameSlider(params, 4);
    const int layerMethod = MP_frameLayerMode(params, 5);
    const float opacity = MP_frameOpacity(params, 5);

    MP_Params backup, work;
    // backup holds the entry state for restoring params; work is the copy handed to the glow and
    // grain steps.
    std::memcpy(&backup, params, sizeof(MP_Params));
    std::memcpy(&work, params, sizeof(MP_Params));
    ProgressGuard progress;
    // Colour, glow and grain get a third of the progress each. The start moves on after a skipped
    // step as well, so the total still adds up.
    mp_progress::_progressdelta = progress.delta / 3.0f;
    // Failure exits from here up to the final blend go through this, which frees the temporary
    // image and puts params back.
    auto fail = [&](int rc, void *temp) {
        MP_frameFree(temp);
        std::memcpy(params, &backup, sizeof(MP_Params));
        return rc;
    };

    MP_calcPrepareGeometry(width, height, 6, params);
    const bool glow = L > 0.001f, grain = G > 0.001f;
    const bool full = MP_frameIsFull(layerMethod, opacity, params);
    // A temporary image of its own when a blend follows or the glow and
    // grain work on the result; otherwise the colour task writes through
    // the frame's work image, so that a cancel leaves the destination
    // alone.
    unsigned short *temp = nullptr, *target = nullptr;
    if (full || glow || grain) {
        temp = allocTemporary(npix);
        if (!temp)
            return fail(-1, nullptr);
        target = temp;
    } else if (!MP_frameWorkImages(width, height, true, false, &target, nullptr)) {
        return fail(-1, nullptr);
    }

    MP_frameBegin(width, height, source, 6, 0);
    // The row task takes its output and values from the frame block, so both must be set between
    // the begin and the run.
    MP_frameBlock.output = target;
    MP_frameSetValues(IndianSummerValues{I, (H - 0.5f) * 2.0f * 0.2f, (S - 0.5f) * 2.0f * 0.2f});
    if (!MP_frameRunMain(MP_TaskMap_calcPixelStyleIndianSummer, MP_frameTask(params), height, 0) ||
        MP_frameCancelled())
        return fail(MP_ERR_CANCELLED, temp);
    mp_progress::_progressstart += mp_progress::_progressdelta;

    if (glow) {
        const Step step{"MP_calcPixelImageBloom",
                        {slider(0, 0.05f), slider(1, 0.75f * L), slider(2, 0.348148f), spline(3, kGlowMask)},
                        4, 5, 25};
        // Runs in place on temp, which exists here because glow or grain alone is enough to
        // allocate it.
        const int r = runStep(step, work, width, height, temp, temp, bytesPerPixelIn, bytesPerPixelOut);
        if (r != 0)
            return fail(r, temp);
    }
    mp_progress::_progressstart += mp_progress::_progressdelta;
    if (grain) {
        const Step step{"MP_calcPixelAddGrain",
                        {slider(0, G), slider(1, 0.1f), spline(2, Curve{{0.3f, 0.8f, 1.0f, 1.0f, 0.8f, 0.3f}})},
                        3, 4, 0};
        const int r = runStep(step, work, width, height, temp, temp, bytesPerPixelIn, bytesPerPixelOut);
        if (r != 0)
            return fail(r, temp);
    }
    mp_progress::_progressstart += mp_progress::_progressdelta;

    // The steps rebuilt the shared selection tables: prepare the selection
    // again, from the entry state.
    std::memcpy(params, &backup, sizeof(MP_Params));
    MP_calcPrepareGeometry(width, height, 6, params);
    int rc;
    // Without temp the result sits in the work image and still has to reach the destination.
    if (temp)
        rc = blendAndFinish(width, height, source, destination, temp, params, layerMethod, opacity, 6);
    else
        rc = MP_frameFinish(true, target, destination, npix);
    MP_frameFree(temp);
    // A failed finish also hands params back as they came; after success they keep the state
    // prepared above.
    if (rc != 0)
        std::memcpy(params, &backup, sizeof(MP_Params));
    return rc;
}
