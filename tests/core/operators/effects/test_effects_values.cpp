// Every look that hands values to its tasks, on one seeded picture with its
// sliders at distinct values, once in the reduced task and once through the
// layer step at 60 % opacity (the full task): the checksums of the results
// are pinned, so a value that reaches a task under another name, or a pass
// that reads another operator's values, changes a checksum.

#include "EffectsTestUtil.h"

#include "core/execution/toolkit/MP_luts.h"
#include "tests/support/Checksum.h"

#include <functional>

namespace {

const float kMask[6] = {0.1f, 0.45f, 0.9f, 0.7f, 0.3f, 0.85f};

struct Look {
    const char *name;
    MP_KernelFunction fn;
    int layerRow;
    std::function<void(MP_Params &)> setup;
    std::uint64_t reduced, full;
};

} // namespace

TEST(EffectsValues, ResultsStayPinned)
{
    const std::vector<Look> looks = {
        {"ColorSolarize", MP_calcPixelColorSolarize, 1, [](MP_Params &p) { p.p[0][0] = 0.37f; },
         0xf67ff23a8414741aull, 0x91ab953220c37215ull},
        {"Posterize", MP_calcPixelPosterize, 1, [](MP_Params &p) { p.p[0][0] = 0.61f; },
         0x23a775b3dfb52af1ull, 0x4f35fb0523940e2eull},
        {"UnderWater", MP_calcPixelUnderWater, 1, [](MP_Params &p) { p.p[0][0] = 0.42f; },
         0xa8d95eab2cecd1feull, 0x7c3bf7d98332e242ull},
        {"Border", MP_calcPixelBorder, 3,
         [](MP_Params &p) {
             p.p[0][0] = 0.7f, p.p[1][0] = 0.23f;
             p.p[2][2] = 0.9f, p.p[2][3] = 0.4f, p.p[2][4] = 0.15f;
         },
         0xf3b740f1e930f7e7ull, 0x99cc54692df7e6eeull},
        {"Warp", MP_calcPixelWarp, 4,
         [](MP_Params &p) {
             p.p[0][0] = 0.3f, p.p[1][0] = 0.65f, p.p[2][0] = 0.35f, p.p[2][1] = 0.6f;
             fixtures::setSpline(p, 3, kMask);
         },
         0x8a952be50a1a214dull, 0xcc22bfd4f188d85aull},
        {"Mandelbrot", MP_calcPixelMandelbrot, 5,
         [](MP_Params &p) {
             p.p[0][0] = 0.0041f, p.p[1][0] = 0.013f, p.p[2][0] = 0.33f, p.p[3][0] = 0.45f, p.p[3][1] = 0.55f;
             p.p[4][2] = 0.8f, p.p[4][3] = 0.3f, p.p[4][4] = 0.55f;
         },
         0xdf276359af4b310cull, 0x5655e815fa7dc008ull},
        {"Psycho", MP_calcPixelPsycho, 4,
         [](MP_Params &p) {
             p.p[0][0] = 0.62f, p.p[1][0] = 0.4f, p.p[2][0] = 0.17f;
             fixtures::setSpline(p, 3, kMask);
         },
         0xd0a273f8d5fa5d8cull, 0xbc23555d9c647b5full},
        {"Popart", MP_calcPixelPopart, 5,
         [](MP_Params &p) {
             p.p[0][0] = 0.25f, p.p[1][0] = 0.7f, p.p[2][0] = 0.35f, p.p[3][0] = 0.2f, p.p[4][0] = 0.55f;
         },
         0x48ed0c64822c6ae6ull, 0x5173058ddf5db511ull},
        {"BlackWhite", MP_calcPixelBlackWhite, 3,
         [](MP_Params &p) {
             p.p[0][0] = 0.008f, p.p[1][0] = 0.35f;
             fixtures::setSpline(p, 2, kMask);
             p.kernel_exponent = 1.0f;
             MP_setKernelSuperquadricTable(int(500.0f * p.p[0][0]), &p);
         },
         0xce3d5e2cdb397adfull, 0x5f1cf6bf87cb598aull},
    };
    const int W = 29, H = 19;
    const effectstest::Buffer16 src = fixtures::noiseRGB48(W, H, 47);
    for (const Look &l : looks) {
        for (bool full : {false, true}) {
            MP_Params p = effectstest::params();
            l.setup(p);
            fixtures::setLayer(p, l.layerRow, 0, full ? 60.0f : 100.0f);
            const std::uint64_t sum = fixtures::checksum(effectstest::apply(l.fn, p, src, W, H));
            EXPECT_EQ(sum, full ? l.full : l.reduced)
                << l.name << (full ? " full: 0x" : " reduced: 0x") << std::hex << sum;
        }
    }
}
