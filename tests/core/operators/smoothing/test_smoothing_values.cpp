// Every smoothing and glow operator that hands values to its tasks, on one
// seeded picture with its sliders at distinct values, once in the reduced
// task and once through the layer step at 60 % opacity (the full task): the
// checksums of the results are pinned, so a value that reaches a task under
// another name, or a pass that reads another operator's values, changes a
// checksum.

#include "SmoothTestUtil.h"

#include "core/execution/toolkit/MP_luts.h"
#include "tests/support/Checksum.h"

#include <functional>

namespace {

// The curve both rises and falls, so unlike a flat one it weighs tones differently, and a run that
// ignored it or took its points in another order would give other pixels.
const float kMask[6] = {0.1f, 0.45f, 0.9f, 0.7f, 0.3f, 0.85f};

// The superquadric window (a disc) of K pixels as the execution layer
// fills it.
void disc(MP_Params &p, int K)
{
    // The exponent goes in first, since the table call works from the record it is handed.
    p.kernel_exponent = 1.0f;
    MP_setKernelSuperquadricTable(K, &p);
}

// setup fills only the operator's own rows and the disc; layerRow is the row right after them,
// which the test fills itself for each run.
struct Smoother {
    const char *name;
    MP_KernelFunction fn;
    int layerRow;
    std::function<void(MP_Params &)> setup;
    // Checksums at 100 % and at 60 % opacity, in this order in each entry below.
    std::uint64_t reduced, full;
};

} // namespace

TEST(SmoothingValues, ResultsStayPinned)
{
    const std::vector<Smoother> ops = {
        {"GaussAura", MP_calcPixelGaussAura, 3,
         [](MP_Params &p) { p.p[0][0] = 0.2f, p.p[1][0] = 0.65f, p.p[2][0] = 0.35f; },
         0xa2d9203678ea8e4cull, 0xbb4cffa297b3312full},
        {"ImageSmooth", MP_calcPixelImageSmooth, 3,
         [](MP_Params &p) {
             // With scale and multiplier at 1, a radius slider of 0.012 means 500 x 0.012 = 6
             // pixels, hence the disc of 6.
             p.p[0][0] = 0.012f, p.p[1][0] = 0.3f;
             fixtures::setSpline(p, 2, kMask);
             disc(p, 6);
         },
         0xd897d855940a76aaull, 0x3c4b0823171890a7ull},
        {"ChannelSmooth", MP_calcPixelChannelSmooth, 4,
         [](MP_Params &p) {
             p.p[0][0] = 0.012f, p.p[1][0] = 0.8f, p.p[2][0] = 0.45f, p.p[3][0] = 0.15f;
             disc(p, 6);
         },
         0x2823d36394a47e69ull, 0xffa3d8b7acb7a2abull},
        {"ColorSmooth", MP_calcPixelColorSmooth, 3,
         [](MP_Params &p) {
             // The three values in columns 2 to 4 all differ, so exchanging two of them shows in
             // the checksum.
             p.p[0][0] = 0.012f, p.p[1][0] = 0.7f, p.p[2][2] = 0.8f, p.p[2][3] = 0.35f, p.p[2][4] = 0.5f;
             disc(p, 6);
         },
         0x56679dbefddabae0ull, 0x2cfe00f54eab6e9dull},
        {"ColorContrast", MP_calcPixelColorContrast, 3,
         [](MP_Params &p) {
             p.p[0][0] = 0.012f, p.p[1][0] = 0.6f;
             fixtures::setSpline(p, 2, kMask);
             disc(p, 6);
         },
         0xb7e062915f00ce96ull, 0xe6b63b48c7da98d8ull},
        {"LocalWhitebalance", MP_calcPixelLocalWhitebalance, 2,
         [](MP_Params &p) {
             p.p[0][0] = 0.012f, p.p[1][0] = 0.75f;
             disc(p, 6);
         },
         0x364ea8d28f091174ull, 0xc6ff009893ea2087ull},
        {"ChromaticAberration", MP_calcPixelChromaticAberration, 2,
         [](MP_Params &p) {
             // This operator's radius factor is 30 instead of 500: 30 x 0.2 = 6 pixels, the same
             // disc from a larger slider value.
             p.p[0][0] = 0.2f, p.p[1][0] = 0.9f;
             disc(p, 6);
         },
         0xfa6fe4db217977f1ull, 0xe34115d60fc6b950ull},
        {"ArtworkEnhance", MP_calcPixelArtworkEnhance, 2,
         [](MP_Params &p) {
             p.p[0][0] = 0.012f, p.p[1][0] = 0.7f;
             disc(p, 6);
         },
         0x9383ac7eb8fe3f36ull, 0x53330ce0abc2f6c2ull},
        {"ImageBloom", MP_calcPixelImageBloom, 4,
         [](MP_Params &p) {
             p.p[0][0] = 0.012f, p.p[1][0] = 0.8f, p.p[2][0] = 0.25f;
             fixtures::setSpline(p, 3, kMask);
             disc(p, 6);
         },
         0xdbfd98376cd94695ull, 0x827acc9dda92a294ull},
        {"NeonLight", MP_calcPixelNeonLight, 4,
         [](MP_Params &p) {
             // No disc is set here, so the run keeps whatever window the base record has.
             p.p[0][0] = 0.6f, p.p[1][0] = 0.3f, p.p[2][0] = 0.45f;
             p.p[3][2] = 0.9f, p.p[3][3] = 0.3f, p.p[3][4] = 0.2f;
         },
         0xb10751d4d2402419ull, 0xd3875090291892cdull},
        {"AddReflector", MP_calcPixelAddReflector, 2,
         [](MP_Params &p) {
             p.p[0][0] = 0.3f, p.p[0][1] = 0.7f;
             p.p[1][2] = 0.9f, p.p[1][3] = 0.6f, p.p[1][4] = 0.3f;
             // A radius of 25 exceeds the picture's 19 rows, so each pixel's window crosses the
             // top or bottom border.
             disc(p, 25);
         },
         0xf7708d4880918c58ull, 0x217f3769bb34299ull},
        {"SoftRelief", MP_calcPixelSoftRelief, 6,
         [](MP_Params &p) {
             // All nine values of this setup differ, across rows as well as within them, so any
             // two swapped on the way to a task can be told apart.
             p.p[0][0] = 0.1f, p.p[1][0] = 0.75f, p.p[2][0] = 0.35f, p.p[3][0] = 0.55f;
             p.p[4][0] = 0.3f, p.p[4][1] = 0.65f;
             p.p[5][2] = 0.47f, p.p[5][3] = 0.33f, p.p[5][4] = 0.16f;
             disc(p, 5);
         },
         0xcaefbbb723a096ccull, 0x8e7b4649cbdacc62ull},
        {"SoftRGBContrast", MP_calcPixelSoftRGBContrast, 3,
         [](MP_Params &p) {
             p.p[0][0] = 0.4f, p.p[1][0] = 0.35f;
             fixtures::setSpline(p, 2, kMask);
         },
         0x61a3cfc222914f6dull, 0x23feb379c4bdd013ull},
    };
    // Small, yet a disc of 6 still fits around the middle pixels and crosses the border near the
    // edges, so both cases enter the checksum.
    const int W = 29, H = 19;
    // One fixed seed feeds every run; changing it or the size moves all the pinned values.
    const smoothtest::Buffer16 src = fixtures::noiseRGB48(W, H, 47);
    for (const Smoother &s : ops) {
        for (bool full : {false, true}) {
            // A fresh record for each run keeps one operator's sliders, curve and disc out of the
            // next.
            MP_Params p = smoothtest::params();
            s.setup(p);
            // Opacity alone selects the task: 100 % takes the reduced one, 60 % the full one with
            // the same sliders.
            fixtures::setLayer(p, s.layerRow, 0, full ? 60.0f : 100.0f);
            const std::uint64_t sum = fixtures::checksum(smoothtest::apply(s.fn, p, src, W, H));
            // A mismatch does not stop the loops, so one run prints the new checksum of each
            // operator and task that changed.
            EXPECT_EQ(sum, full ? s.full : s.reduced)
                << s.name << (full ? " full: 0x" : " reduced: 0x") << std::hex << sum;
        }
    }
}
