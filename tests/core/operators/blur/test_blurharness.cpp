// Every blur kernel follows the frame: one thread and eight, in place and
// separate buffers, cancel and a failed buffer leave the destination as it
// was, missing images, the full task against the reduced one, the
// selection, and NaN, infinite and out-of-range values on tiny images.

#include "BlurTestUtil.h"

using namespace blurtest;
using exposuretest::Op;

namespace {

// Fills a whole parameter row with two points, x1, y1, x2, y2. As a plain call it fits into the
// comma expressions of the setups below.
void line(MP_Params &p, int row, float x1, float y1, float x2, float y2)
{
    p.p[row][0] = x1, p.p[row][1] = y1, p.p[row][2] = x2, p.p[row][3] = y2;
}

// One entry for each kernel that goes through the shared frame checks. The number after the braces
// is the layer row, the first one after the operator's own rows: 3 for DirBlur, whose setup fills
// rows 0 to 2. GradientBlur is not listed and has its own test below.
std::vector<Op> ops()
{
    // The exponent has to be in the record before the table is built, because the builder gets
    // nothing but the radius and the record.
    auto kernel = [](MP_Params &p) {
        p.kernel_exponent = 2.0f;
        MP_setKernelSuperquadricTable(5, &p);
    };
    return {
        {"DirBlur", MP_calcPixelDirBlur, {0}, 3,
         [](MP_Params &p) { p.p[0][0] = 0.8f, line(p, 1, 0.1f, 0.6f, 0.9f, 0.3f), fixtures::setFlatSpline(p, 2); }},
        {"HorBlur", MP_calcPixelHorBlur, {0}, 3,
         [](MP_Params &p) { p.p[0][0] = 0.4f, line(p, 1, 0.1f, 0.5f, 0.9f, 0.5f), fixtures::setFlatSpline(p, 2); }},
        {"VerBlur", MP_calcPixelVerBlur, {0}, 3,
         [](MP_Params &p) { p.p[0][0] = 0.4f, line(p, 1, 0.5f, 0.1f, 0.5f, 0.9f), fixtures::setFlatSpline(p, 2); }},
        {"RadialBlur", MP_calcPixelRadialBlur, {0, 1}, 2, [](MP_Params &p) { p.p[0][0] = 0.5f, p.p[1][0] = 0.9f; }},
        {"ChromaticZoom", MP_calcPixelChromaticZoom, {0, 1, 2}, 5,
         [](MP_Params &p) { p.p[0][0] = p.p[1][0] = 0.5f, p.p[2][0] = 1.0f, p.p[4][0] = p.p[4][1] = 0.5f; }},
        {"Focus", MP_calcPixelFocus, {0, 1}, 3,
         [kernel](MP_Params &p) { kernel(p), p.p[0][0] = 0.01f, p.p[1][0] = 0.3f, p.p[2][0] = p.p[2][1] = 0.5f; }},
        {"TiltShift", MP_calcPixelTiltShift, {0, 1, 2}, 4,
         [kernel](MP_Params &p) {
             kernel(p), p.p[0][0] = 0.01f, p.p[1][0] = 0.5f, p.p[2][0] = 0.7f, line(p, 3, 0.1f, 0.4f, 0.9f, 0.6f);
         }},
        {"BokehBlur", MP_calcPixelBokehBlur, {0, 1, 2, 3, 4, 5}, 6,
         [](MP_Params &p) { p.p[1][0] = 0.5f, p.p[2][0] = 0.5f, p.p[3][0] = 0.25f, p.p[4][0] = 0.3f, p.p[5][0] = 0.5f; }},
        {"BokehLight", MP_calcPixelBokehLight, {0, 1, 2, 3, 4, 5}, 6,
         [](MP_Params &p) { p.p[1][0] = 0.5f, p.p[2][0] = 0.5f, p.p[3][0] = 0.625f, p.p[4][0] = 0.5f, p.p[5][0] = 0.5f; }},
    };
}

// Keeps a disc in all 50 aperture slots, 68 to 99 and 660 to 677, while it lives. The bokeh
// kernels pick their aperture by a value in row 0, which the checks below also overwrite, so one
// filled slot would not do.
struct AllApertures {
    AllApertures()
    {
        for (int s = 68; s <= 99; ++s)
            installDisc(s);
        for (int s = 660; s <= 677; ++s)
            installDisc(s);
    }
    ~AllApertures()
    {
        // Asks the store which slots hold apertures instead of repeating the two ranges, so that
        // no disc is left for later tests.
        for (int s = 0; s < MP_MAX_TEXTURES; ++s)
            if (MP_UI_IsApertureSlot(s))
                MP_UI_FreeTextureData(s);
    }
};

} // namespace

TEST(BlurFrame, EveryKernelKeepsTheFrameRules)
{
    AllApertures apertures;
    for (const Op &op : ops()) {
        exposuretest::checkFrameRules(op);
        const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(), -4.0f, 9.0f};
        exposuretest::checkBadValuesOnSizes(op.name, {bad[0], bad[1], bad[2], bad[3], bad[4]},
                                            {{1, 1}, {1, 7}, {2, 2}}, [&](float v, int w, int h) {
                                                // Starts from a fresh record each time, then puts
                                                // the bad value into all four floats of every row
                                                // before the layer row: rows 0 to 5 for the bokeh
                                                // kernels, 0 and 1 for RadialBlur. The layer row
                                                // keeps its base values.
                                                MP_Params b = exposuretest::baseParams(op);
                                                for (int row = 0; row < op.layerRow; ++row)
                                                    for (int k = 0; k < 4; ++k)
                                                        b.p[row][k] = v;
                                                b.previewscalingfactor = v;
                                                b.unit_kernel_multiplier = v;
                                                const Buffer16 tiny = fixtures::noiseRGB48(w, h, 2);
                                                Buffer16 s = tiny, d(tiny.size());
                                                return op.fn(w, h, s.data(), d.data(), 6, 6, &b);
                                            });
    }
}

TEST(BlurFrame, RegistersEveryKernelByName)
{
    const auto k = exposuretest::registeredKernels(registerBlurKernels);
    // The nine kernels of ops() and GradientBlur. A new kernel changes this count.
    EXPECT_EQ(k.size(), 10u);
    EXPECT_EQ(k.at("MP_calcPixelDirBlur"), &MP_calcPixelDirBlur);
    EXPECT_EQ(k.at("MP_calcPixelBokehLight"), &MP_calcPixelBokehLight);
    EXPECT_EQ(k.at("MP_calcPixelGradientBlur"), &MP_calcPixelGradientBlur);
}

TEST(GradientBlur, FlatImageStaysAndCancelLeavesTheDestination)
{
    const int W = 6, H = 5;
    const Buffer16 flat = fixtures::flatRGB48(W, H, 1000, 40000, 65535);
    // The expected picture goes through the frame's conversion too, since a flat input comes back
    // as its converted values, not necessarily as the numbers put in.
    EXPECT_EQ(apply(MP_calcPixelGradientBlur, params(), flat, W, H), convAll(flat));
    // Filled with 9 so that a write by a cancelled or failed run shows up.
    Buffer16 dst(flat.size(), 9);
    exposuretest::checkCancelAndFailure("GradientBlur", dst, {64}, [&](Buffer16 &d) {
        MP_Params p = params();
        Buffer16 s = fixtures::noiseRGB48(W, H, 3);
        return MP_calcPixelGradientBlur(W, H, s.data(), d.data(), 6, 6, &p);
    });
}
