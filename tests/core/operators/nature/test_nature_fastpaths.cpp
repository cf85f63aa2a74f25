// The faster paths of the nature operators give the bits of their plain
// reference loops: on a photograph of odd size, on one thread and eight,
// into a separate destination and in place, in the reduced and the full
// task.

#include "NatureTestUtil.h"
#include "core/operators/nature/MP_nature_internal.h"
#include "tests/support/OperatorParams.h"
#include "tests/support/PhotoFixture.h"

#include <functional>
#include <utility>
#include <vector>

using naturetest::Buffer16;

namespace {

// Each case runs a nature kernel twice over: first with the global reference switch on, which
// gives the expected picture, then with it off for one and eight threads, in place and into a
// separate buffer. The results must agree bit for bit, not within a tolerance. A case starts from
// the look's default parameters and changes a few of them, and runLook makes the call on private
// copies so that the runs cannot influence each other. The fixture supplies the textures
// beforehand and resets the shared state afterwards.
struct FastCase {
    const char *look;
    MP_KernelFunction fn;
    const char *what;
    // Applied after the look's defaults are filled in, so a case sets just the values it cares
    // about and an empty function means plain defaults.
    std::function<void(MP_Params &)> tweak;
};

// Layer mode 1 at 60 % opacity in the look's layer row: the full task.
std::function<void(MP_Params &)> layered(int row)
{
    // The row is captured by value because the returned function outlives this call. It has to be
    // the look's own layer row, which differs from look to look: 6 for the moon, 3 for the snow, 8
    // for the lightning.
    return [row](MP_Params &p) { p.p[row][0] = 1.0f, p.p[row][1] = 60.0f; };
}

const std::vector<FastCase> &cases()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<FastCase> c = {
        {"Moon", MP_calcPixelMoon, "defaults", [](MP_Params &) {}},
        {"Moon", MP_calcPixelMoon, "large, bright glow, low, crescent",
         [](MP_Params &p) { p.p[0][0] = 0.6f, p.p[1][0] = 0.3f, p.p[4][0] = 1.0f, p.p[5][1] = 0.9f; }},
        {"Moon", MP_calcPixelMoon, "layered", layered(6)},
        {"PolarLight", MP_calcPixelPolarLight, "defaults, full light", [](MP_Params &p) { p.p[0][0] = 1.0f; }},
        {"PolarLight", MP_calcPixelPolarLight, "line right to left, steep",
         [](MP_Params &p) {
             // The line runs from 0.9 to 0.1 of the width, about x = 300 down to x = 33 on the
             // 333-pixel picture, so the samples advance leftwards.
             p.p[0][0] = 1.0f, p.p[2][0] = 1.0f, p.p[3][0] = 0.37f;
             p.p[4][0] = 0.9f, p.p[4][1] = 0.2f, p.p[4][2] = 0.1f, p.p[4][3] = 0.8f;
         }},
        {"PolarLight", MP_calcPixelPolarLight, "layered", layered(6)},
        {"Reflection", MP_calcPixelReflection, "defaults", [](MP_Params &) {}},
        {"Reflection", MP_calcPixelReflection, "rippled, tilted, high horizon",
         [](MP_Params &p) { p.p[0][0] = 0.8f, p.p[1][0] = 0.9f, p.p[2][0] = 0.7f, p.p[3][1] = 0.3f; }},
        {"Reflection", MP_calcPixelReflection, "layered", layered(4)},
        {"Flash", MP_calcPixelFlash, "defaults", [](MP_Params &) {}},
        {"Flash", MP_calcPixelFlash, "wide, bright, small aura, white",
         [](MP_Params &p) {
             p.p[0][0] = 0.8f, p.p[1][0] = 1.0f, p.p[3][0] = 0.1f, p.p[5][0] = 0.3f;
             // Three equal channels. The cases below take three different ones, red equal to blue,
             // and green equal to blue, so that a shortcut for matching channels is compared as
             // well as the general path.
             p.p[7][2] = p.p[7][3] = p.p[7][4] = 1.0f;
         }},
        {"Flash", MP_calcPixelFlash, "short bolt low on the right, small aura, three colours",
         [](MP_Params &p) {
             p.p[3][0] = 0.2f, p.p[6][0] = 0.6f, p.p[6][1] = 0.55f, p.p[6][2] = 0.85f, p.p[6][3] = 0.9f;
             p.p[7][2] = 0.2f, p.p[7][3] = 0.5f, p.p[7][4] = 0.9f;
         }},
        {"Flash", MP_calcPixelFlash, "down the left edge from the top corner, aura to every border",
         [](MP_Params &p) {
             // Both ends lie within about ten columns of the left border (0.03 x 333 = 9.99), so
             // the aura has to be clipped there.
             p.p[3][0] = 1.0f, p.p[6][0] = 0.0f, p.p[6][1] = 0.0f, p.p[6][2] = 0.03f, p.p[6][3] = 0.95f;
         }},
        {"Flash", MP_calcPixelFlash, "along the right edge into the bottom, three colours",
         [](MP_Params &p) {
             // The end at 1.0 of the height is row 251, one past the last row, 250.
             p.p[3][0] = 1.0f, p.p[6][0] = 0.97f, p.p[6][1] = 0.5f, p.p[6][2] = 0.99f, p.p[6][3] = 1.0f;
             p.p[7][2] = 0.9f, p.p[7][3] = 0.5f, p.p[7][4] = 0.2f;
         }},
        {"Flash", MP_calcPixelFlash, "two colours, red and blue alike",
         [](MP_Params &p) { p.p[7][2] = 0.9f, p.p[7][3] = 0.4f, p.p[7][4] = 0.9f; }},
        {"Flash", MP_calcPixelFlash, "two colours, green and blue alike, bolt to the left",
         [](MP_Params &p) {
             p.p[6][0] = 0.8f, p.p[6][2] = 0.3f;
             p.p[7][2] = 1.0f, p.p[7][3] = 0.6f, p.p[7][4] = 0.6f;
         }},
        {"Flash", MP_calcPixelFlash, "through a selection over the left quarter",
         [](MP_Params &p) { exposuretest::leftSelection(p, 9), p.p[6][0] = p.p[6][2] = 0.2f; }},
        {"Flash", MP_calcPixelFlash, "layered", layered(8)},
        {"Rain", MP_calcPixelRain, "defaults", [](MP_Params &) {}},
        {"Rain", MP_calcPixelRain, "dense, long, slanted left",
         [](MP_Params &p) { p.p[0][0] = 1.0f, p.p[1][0] = 1.0f, p.p[2][0] = 0.0f; }},
        {"Rain", MP_calcPixelRain, "layered", layered(4)},
        {"Snow", MP_calcPixelSnow, "sparse", [](MP_Params &p) { p.p[0][0] = 0.0f; }},
        {"Snow", MP_calcPixelSnow, "large, bright flakes",
         [](MP_Params &p) { p.p[0][0] = 0.05f, p.p[1][0] = 1.0f, p.p[2][0] = 1.0f; }},
        {"Snow", MP_calcPixelSnow, "layered", [](MP_Params &p) { p.p[0][0] = 0.0f, layered(3)(p); }},
        {"Regenbogen", MP_calcPixelRegenbogen, "defaults", [](MP_Params &) {}},
        {"Regenbogen", MP_calcPixelRegenbogen, "small, wide, high, off to the left",
         [](MP_Params &p) { p.p[1][0] = 0.2f, p.p[2][0] = 1.0f, p.p[5][0] = 0.3f, p.p[5][1] = 0.2f; }},
        {"Regenbogen", MP_calcPixelRegenbogen, "large, narrow, centre low, short arcs",
         [](MP_Params &p) {
             p.p[0][0] = 1.0f, p.p[1][0] = 1.0f, p.p[2][0] = 0.0f;
             p.p[3][0] = 0.8f, p.p[4][0] = 0.2f, p.p[5][0] = 0.65f, p.p[5][1] = 0.95f;
         }},
        {"Regenbogen", MP_calcPixelRegenbogen, "thin arc over the top rows, the rest copied",
         [](MP_Params &p) { p.p[1][0] = 0.3f, p.p[2][0] = 0.0f, p.p[5][0] = 0.55f, p.p[5][1] = -0.05f; }},
        {"TiltFog", MP_calcPixelTiltFog, "defaults", [](MP_Params &) {}},
        {"TiltFog", MP_calcPixelTiltFog, "wide, steep line, last texture",
         [](MP_Params &p) {
             p.p[0][0] = 1.0f, p.p[1][0] = 0.9f, p.p[3][0] = 1.0f;
             // From (0.2, 0.1) to (0.7, 0.9) the line covers about 167 columns and 201 rows,
             // steeper than the diagonal. The next case puts both ends on one point instead.
             p.p[4][0] = 0.2f, p.p[4][1] = 0.1f, p.p[4][2] = 0.7f, p.p[4][3] = 0.9f;
         }},
        {"TiltFog", MP_calcPixelTiltFog, "a patch round a point",
         [](MP_Params &p) { p.p[4][0] = p.p[4][2] = 0.4f, p.p[4][1] = p.p[4][3] = 0.5f; }},
        {"TiltFog", MP_calcPixelTiltFog, "layered", layered(6)},
        {"LensGlow", MP_calcPixelLensGlow, "defaults", [](MP_Params &) {}},
        {"LensGlow", MP_calcPixelLensGlow, "diamond, strong rays, light left of the middle",
         [](MP_Params &p) { p.p[1][0] = 0.8f, p.p[2][0] = 0.3f, p.p[4][0] = 1.0f, p.p[5][0] = 0.3f; }},
        {"LensGlow", MP_calcPixelLensGlow, "fifty rays at full strength, mirrored rows about the light",
         [](MP_Params &p) { p.p[3][0] = 1.0f, p.p[4][0] = 1.0f; }},
        {"LensGlow", MP_calcPixelLensGlow, "no rays, light near the top",
         [](MP_Params &p) { p.p[4][0] = 0.0f, p.p[5][1] = 0.1f; }},
        {"LensGlow", MP_calcPixelLensGlow, "small, near the right edge: columns left and right of it untouched",
         [](MP_Params &p) { p.p[1][0] = 0.05f, p.p[5][0] = 0.8f, p.p[5][1] = 0.4f; }},
        {"LensGlow", MP_calcPixelLensGlow, "layered", layered(7)},
        {"LensFlare", MP_calcPixelLensFlare, "defaults", [](MP_Params &) {}},
        {"LensFlare", MP_calcPixelLensFlare, "light in the middle, square, many rays",
         [](MP_Params &p) { p.p[2][0] = 0.8f, p.p[3][0] = 0.9f, p.p[4][0] = 0.7f, p.p[5][0] = p.p[5][1] = 0.5f; }},
        {"LensFlare", MP_calcPixelLensFlare, "layered", layered(7)},
    };
    return c;
}

class NatureFastPaths : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The moon and fog pictures have 3 bytes a pixel and the snow atlas 6, matching the 8-bit
        // and 16-bit depths of the real textures.
        naturetest::fillSlot(MP_MOON_TEXTURE_SLOT, 64, 64, 3, -1);
        naturetest::fillSlot(MP_SNOW_TEXTURE_SLOT, 576, 640, 6, -1);
        for (int slot = MP_FOG_TEXTURE_FIRST; slot <= MP_FOG_TEXTURE_LAST; ++slot)
            naturetest::fillSlot(slot, 32, 32, 3, -1);
    }
    void TearDown() override
    {
        // A failed ASSERT leaves a test while the switch is still on. Without this reset, later
        // tests would compare the reference with itself.
        MP_natureReferenceForTest(false);
        naturetest::fillSlot(MP_MOON_TEXTURE_SLOT, 0, 0, 3, 0);
        naturetest::fillSlot(MP_SNOW_TEXTURE_SLOT, 0, 0, 6, 0);
        for (int slot = MP_FOG_TEXTURE_FIRST; slot <= MP_FOG_TEXTURE_LAST; ++slot)
            naturetest::fillSlot(slot, 0, 0, 3, 0);
    }
};

// Returns the kernel's own result code, which the callers expect to be 0, and puts the picture
// into *out in both modes.
int runLook(const FastCase &c, const MP_Params &p0, const Buffer16 &src, Buffer16 *out, bool inPlace, int w, int h)
{
    // The kernel takes a pointer it could write through, so each run gets fresh parameters and a
    // fresh source.
    MP_Params p = p0;
    Buffer16 s = src;
    if (inPlace) {
        // The same pointer as source and destination is what makes this the in-place call.
        const int rc = c.fn(w, h, s.data(), s.data(), 6, 6, &p);
        *out = s;
        return rc;
    }
    *out = Buffer16(src.size(), 4242);
    // The destination was just filled with 4242. The caller reuses one buffer for several runs, so
    // a pixel the kernel skipped would otherwise still hold the right value from the run before.
    const int rc = c.fn(w, h, s.data(), out->data(), 6, 6, &p);
    EXPECT_EQ(s, src) << c.look << ": source changed";
    return rc;
}

} // namespace

TEST_F(NatureFastPaths, GiveTheReferenceBits)
{
    // 333 = 41 x 8 + 5 and 251 = 31 x 8 + 3: loops taking eight pixels at a time have a remainder
    // to finish, and eight threads get unequal shares of the rows.
    const int W = 333, H = 251;
    const Buffer16 src = mptest::photoRGB48(W, H);
    ASSERT_FALSE(src.empty());
    for (const FastCase &c : cases()) {
        MP_Params p = naturetest::defaults(c.look, W, H);
        c.tweak(p);
        Buffer16 reference, out;
        MP_natureReferenceForTest(true);
        {
            fixtures::ThreadCountGuard t(1);
            ASSERT_EQ(runLook(c, p, src, &reference, false, W, H), 0) << c.look << " " << c.what;
        }
        MP_natureReferenceForTest(false);
        // Guards against an empty success: if both paths merely copied the source, every
        // comparison below would pass.
        EXPECT_NE(reference, src) << c.look << " " << c.what << ": the case draws nothing";
        for (int threads : {1, 8})
            for (bool inPlace : {false, true}) {
                fixtures::ThreadCountGuard t(threads);
                ASSERT_EQ(runLook(c, p, src, &out, inPlace, W, H), 0) << c.look << " " << c.what;
                // EXPECT rather than ASSERT, so one mismatch does not hide the other thread counts
                // and modes.
                EXPECT_EQ(out, reference) << c.look << " " << c.what << ", " << threads << " threads"
                                          << (inPlace ? ", in place" : "");
            }
    }
}

// Looks on pictures of a few rows or columns, against the reference:
// the rain's bands (streaks as long as half the picture and more, wrapping
// past the bottom; the generator is left where the reference's draws leave
// it) and the lightning with its aura's blur a radius of one or two pixels
// a pass.
struct NarrowCase {
    FastCase look;
    // Width first, then height: {333, 4} is a picture of four rows.
    std::vector<std::pair<int, int>> sizes;
    bool checkGenerator;
};

TEST_F(NatureFastPaths, NarrowPicturesGiveTheReferenceBits)
{
    const NarrowCase narrow[] = {
        {{"Rain", MP_calcPixelRain, "long", [](MP_Params &p) { p.p[1][0] = 1.0f; }},
         {{333, 4}, {333, 9}, {7, 251}},
         true},
        {{"Flash", MP_calcPixelFlash, "aura 1", [](MP_Params &p) { p.p[3][0] = 1.0f; }},
         {{16, 12}, {12, 61}, {57, 13}},
         false},
    };
    for (const NarrowCase &n : narrow)
        for (auto [W, H] : n.sizes) {
            const FastCase &c = n.look;
            const Buffer16 src = mptest::photoRGB48(W, H);
            MP_Params p = naturetest::defaults(c.look, W, H);
            c.tweak(p);
            Buffer16 reference, out;
            MP_natureReferenceForTest(true);
            ASSERT_EQ(runLook(c, p, src, &reference, false, W, H), 0) << c.look;
            // Read before any fast run can move the shared generator.
            const int seed = MP_UI_GetRandomSeed();
            MP_natureReferenceForTest(false);
            EXPECT_NE(reference, src) << c.look << " " << W << " x " << H << ": draws nothing";
            for (int threads : {1, 8})
                for (bool inPlace : {false, true}) {
                    fixtures::ThreadCountGuard t(threads);
                    ASSERT_EQ(runLook(c, p, src, &out, inPlace, W, H), 0) << c.look;
                    EXPECT_EQ(out, reference) << c.look << " " << W << " x " << H << ", " << threads
                                              << " threads" << (inPlace ? ", in place" : "");
                    if (n.checkGenerator) {
                        // Equal pixels do not prove this: a fast path could draw too many or too
                        // few numbers and still give the same picture, yet change whatever draws
                        // next.
                        EXPECT_EQ(MP_UI_GetRandomSeed(), seed) << c.look << ": the generator is left elsewhere";
                    }
                }
        }
}

// In place the reflection reads rows it has already replaced unless it
// works in an image of its own: without one it fails and leaves the
// picture as it was.
TEST_F(NatureFastPaths, ReflectionInPlaceNeedsItsWorkImage)
{
    const int W = 40, H = 30;
    const Buffer16 src = mptest::photoRGB48(W, H);
    MP_Params p = naturetest::defaults("Reflection", W, H);
    Buffer16 img = src;
    // Drops buffers kept from earlier runs, which could otherwise serve as the work image without
    // a new allocation.
    MP_ClearBuffer();
    MP_frameSetAllocLimit(64);
    const int rc = MP_calcPixelReflection(W, H, img.data(), img.data(), 6, 6, &p);
    // Lifted before the checks, since the limit is global and would make later tests fail too.
    MP_frameSetAllocLimit(0);
    EXPECT_EQ(rc, -1);
    // Holds only if the kernel obtains its work image before it writes the first row.
    EXPECT_EQ(img, src);
}
