// "Linsenkorrektur" corrects barrel ("Tonne") or pincushion ("Kissen")
// distortion; "Chromatische Verschiebung" scales the three colour channels
// by slightly different amounts about the centre, so that colour fringes
// grow towards the edges. Both share one radial distance law and read the
// source with their own 14-bit fixed-point bilinear reader.
#include "core/operators/geometry/MP_geometryops.h"
#include "core/operators/geometry/MP_geometry_internal.h"

namespace {

// The shared geometry of a band: the image centre, and the offset of a
// pixel from the position in units of the shorter side.
struct LensGeometry {
    // hw and hh are the fixed image centre about which the row loops scale; px and py only shift
    // where the distance is measured from. Moving the position therefore changes the factor of
    // each pixel, not the point the picture is scaled about.
    float hw, hh, ax, ay, iW, iH, px, py;
    LensGeometry(int w, int h, float posX, float posY)
    {
        const float W = float(w), H = float(h);
        hw = 0.5f * W, hh = 0.5f * H;
        const float m = MP_min(W, H);
        // Dividing by the shorter side makes equal pixel distances count equally in both
        // directions: at 300 x 200, ax is 1.5 and ay 1, so with the position at 0.5 nx runs from
        // -0.75 and ny from -0.5.
        ax = W / m, ay = H / m;
        iW = 1.0f / W, iH = 1.0f / H;
        px = posX, py = posY;
    }
    float nx(int x) const { return (float(x) * iW - px) * ax; }
    float ny(int y) const { return (float(y) * iH - py) * ay; }
};

// ---- Lens correction -----------------------------------------------------------
struct LensValues {
    // Runs from 10 (no correction) down to 0.5 (slider at either end); a smaller value bends more.
    // It stays above 0, so neither c / L nor L / c divides by zero.
    float lensConstant = 0.5f; // c = 10 - K
    float lensZoom = 1.0f;     // zf
    float lensSign = 0.0f;     // sign("Stärke" - 0.5): 0 none, 1 "Kissen", -1 "Tonne"
    float posX = 0.5f, posY = 0.5f;
};

// FULL weighs each pixel by the selection and blends it through the layer step; the reduced form
// writes the samples straight out. Both compute the source point alike, so a change to the law
// belongs outside the FULL branches.
template <bool FULL> void lensRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const LensValues v = MP_frameValues<LensValues>();
    const int w = b.width, h = b.height;
    const float lastX = float(w - 1), lastY = float(h - 1);
    const LensGeometry g(w, h, v.posX, v.posY);
    const float c = v.lensConstant, c2 = c * c, zf = v.lensZoom, sgn = v.lensSign;
    const std::size_t rowLen = std::size_t(w) * 3;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const float ny = g.ny(y);
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * rowLen + 3 * std::size_t(x);
            unsigned short *op = b.output + i;
            MP_float3 s{0.0f, 0.0f, 0.0f};
            float wt = 1.0f;
            if (FULL) {
                s = MP_frameLoad(b.source + i);
                if (!MP_entrySelected<true>(tp.params, x, y, op, s, &wt))
                    continue;
            }
            float f = 1.0f;
            // At the position L equals c and the factor is 1. Away from it c / L falls below 1,
            // reading nearer the image centre, while L / c rises above 1, reading farther out.
            // Sign 0 skips the law and leaves 1.
            if (sgn != 0.0f) {
                const float nx = g.nx(x);
                const float L = std::sqrt(nx * nx + ny * ny + c2);
                f = sgn > 0.0f ? c / L : L / c;
            }
            f = f * zf;
            const float sx = (float(x) - g.hw) * f + g.hw, sy = (float(y) - g.hh) * f + g.hh;
            // The last column and row are inside: a point on them reads
            // them (its right or lower neighbour is itself).
            int rgb[3] = {0, 0, 0};
            // With "Stärke" 0 the corner of a 3:2 picture gets a factor of about 1.47 and so reads
            // outside the source; rgb then keeps its zeros. A NaN fails the comparisons too.
            if (sx >= 0.0f && sx <= lastX && sy >= 0.0f && sy <= lastY)
                for (int ch = 0; ch < 3; ++ch)
                    rgb[ch] = MP_geoFixedRead(b.source, w, h, ch, sx, sy);
            if (FULL) {
                const MP_float3 m{MP_frameS2F((unsigned short)rgb[0]), MP_frameS2F((unsigned short)rgb[1]),
                                  MP_frameS2F((unsigned short)rgb[2])};
                MP_entryStoreFull(op, s, m, wt);
            } else {
                op[0] = (unsigned short)rgb[0], op[1] = (unsigned short)rgb[1], op[2] = (unsigned short)rgb[2];
            }
        }
    }
}

// ---- Chromatic shift -----------------------------------------------------------
struct ChromaticValues {
    // A larger constant means a weaker pull towards the centre. Channels with equal constants get
    // the same factor, so they shrink together without fringes.
    float chromaConstant[3] = {}; // cC = (rC + 10) - K per channel
    float posX = 0.5f, posY = 0.5f;
};

template <bool FULL> void chromaticRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const ChromaticValues v = MP_frameValues<ChromaticValues>();
    const int w = b.width, h = b.height;
    const LensGeometry g(w, h, v.posX, v.posY);
    const std::size_t rowLen = std::size_t(w) * 3;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const float ny = g.ny(y);
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * rowLen + 3 * std::size_t(x);
            unsigned short *op = b.output + i;
            MP_float3 s{0.0f, 0.0f, 0.0f};
            float wt = 1.0f;
            if (FULL) {
                s = MP_frameLoad(b.source + i);
                if (!MP_entrySelected<true>(tp.params, x, y, op, s, &wt))
                    continue;
            }
            const float nx = g.nx(x);
            const float d2 = nx * nx + ny * ny;
            int rgb[3] = {0, 0, 0};
            for (int ch = 0; ch < 3; ++ch) {
                const float c = v.chromaConstant[ch];
                // The factor is at most 1, so each channel's point lies between the pixel and the
                // image centre. With d2 = 0.25, constants 2 and 2.25 give about 0.970 and 0.976:
                // 1000 pixels from the centre, those channels read about 6 pixels apart.
                const float f = c / std::sqrt(c * c + d2);
                rgb[ch] = MP_geoChromaticRead(b.source, w, h, ch, (float(x) - g.hw) * f + g.hw,
                                              (float(y) - g.hh) * f + g.hh);
            }
            if (FULL) {
                const MP_float3 m{MP_frameS2F((unsigned short)rgb[0]), MP_frameS2F((unsigned short)rgb[1]),
                                  MP_frameS2F((unsigned short)rgb[2])};
                MP_entryStoreFull(op, s, m, wt);
            } else {
                op[0] = (unsigned short)rgb[0], op[1] = (unsigned short)rgb[1], op[2] = (unsigned short)rgb[2];
            }
        }
    }
}

} // namespace

void MP_Task_calcPixelLensCorrection(TaskFuncParams tp) { lensRows<true>(tp); }
void MP_Task_calcPixelLensCorrectionReduced(TaskFuncParams tp) { lensRows<false>(tp); }
void MP_Task_calcPixelChromaticMove(TaskFuncParams tp) { chromaticRows<true>(tp); }
void MP_Task_calcPixelChromaticMoveReduced(TaskFuncParams tp) { chromaticRows<false>(tp); }

MP_GEOMETRY_ENTRY(LensCorrection)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    // Rows 2 and 3 are the layer and the selection. The lambda turns the sliders into a LensValues
    // record, which lensRows fetches by the same type, so a new field has to be filled here as
    // well.
    return MP_geoEntry(
        width, height, source, destination, params, 2, 3,
        [&](TaskFuncParams) {
            const float s = MP_frameSlider(params, 0);
            const float a = std::fabs(s - 0.5f);
            const float bb = MP_sign(s - 0.5f) * std::pow(a + a, 0.5f) * 0.5f;
            // Only the size of bb counts here, its sign being dropped. The roots make K climb
            // steeply near the middle: "Stärke" 0.5 gives K = 0, 0.75 already about 8.7, and 1
            // gives 9.5.
            const float K = std::pow(2.0f * std::fabs(bb), 0.25f) * 9.5f;
            const float t = 2.0f * std::fabs(s - 0.5f);
            const float t2 = t * t;
            const float z = t2 * t2 * 0.4f + 1.0f;
            LensValues v;
            v.lensSign = MP_sign(s - 0.5f);
            // The zoom works against the bending: z is 1 at the middle and 1.4 at both ends, used
            // as it is above 0.5 and inverted otherwise, so "Stärke" 0 gives about 0.714.
            v.lensZoom = s > 0.5f ? z : 1.0f / z;
            v.lensConstant = 10.0f - K;
            v.posX = MP_frameSlider(params, 1, 0);
            v.posY = MP_frameSlider(params, 1, 1);
            MP_frameSetValues(v);
            return true;
        },
        MP_Task_calcPixelLensCorrection, MP_Task_calcPixelLensCorrectionReduced);
}

MP_GEOMETRY_ENTRY(ChromaticMove)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return MP_geoEntry(
        width, height, source, destination, params, 5, 6,
        [&](TaskFuncParams) {
            // The added 0.001 keeps q above 0 at slider 0, where it is about 0.42; q is a divisor
            // below.
            const float q = std::pow(MP_frameSlider(params, 0) + 0.001f, 0.125f);
            const float K = 8.0f * q;
            ChromaticValues v;
            // Rows 1 to 3 hold red, green and blue in channel order. With "Beugung" 1 the
            // constants run from about 2 to 2.25 over a colour slider, with "Beugung" 0 from about
            // 6.6 to 7.2, so the first slider sets the overall strength and the colour sliders the
            // spread.
            for (int ch = 0; ch < 3; ++ch)
                v.chromaConstant[ch] = (MP_frameSlider(params, 1 + ch) * 0.25f / q + 10.0f) - K;
            v.posX = MP_frameSlider(params, 4, 0);
            v.posY = MP_frameSlider(params, 4, 1);
            MP_frameSetValues(v);
            return true;
        },
        MP_Task_calcPixelChromaticMove, MP_Task_calcPixelChromaticMoveReduced);
}
