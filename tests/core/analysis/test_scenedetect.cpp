/*
 * Structure detection sorts the pixels of a picture into four maps with values from 0 to 32767,
 * and these tests check the maps, the structure buffer of five values per pixel, and the functions
 * that paint or blend with the maps. Expected values come from a naive reference, from small
 * worked examples or from a second run with another thread count. The thread count, the panorama
 * mode and the cancel request are global, so tests that change them hold a guard object that
 * resets them on every way out.
 */
#include "core/analysis/MP_scenedetect.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <thread>

using fixtures::Buffer16;

namespace {

using Maps = std::array<Buffer16, 4>;

// The fill value is what a map holds before the run: a non-zero fill shows whether detection
// overwrote an entry or left it alone.
Maps makeMaps(int W, int H, std::uint16_t fill)
{
    Maps m;
    for (auto &b : m)
        b.assign(std::size_t(W) * H, fill);
    return m;
}

// The strength stands between the first map and the other three in the argument list, so the maps
// cannot be passed as one run of pointers.
int detect(int scene, const Buffer16 &img, int W, int H, Maps &m, float strength)
{
    return MP_calcStructureDetection(scene, img.data(), nullptr, W, H, m[0].data(), strength, m[1].data(),
                                     m[2].data(), m[3].data());
}

// Restores the thread count, panorama mode and cancel request after a test.
struct SettingsGuard {
    int threads = MP_UI_GetIdealThreadCount();
    int panorama = MP_panoramamode;
    ~SettingsGuard()
    {
        MP_UI_SetIdealThreadCount(threads);
        MP_panoramamode = panorama;
        // The cancel request is set to 0 and not to an earlier value, because a request left
        // pending would make the next detection return without writing its maps.
        MP_UI_SetIsCalculatingCancelRequest(0);
    }
};

// Naive structure buffer with explicit modulo wrap of the neighbours.
Buffer16 naiveStructure(const Buffer16 &img, int W, int H)
{
    // Five values per pixel: luminance, detail, then the three parts of the colour direction.
    Buffer16 out(std::size_t(W) * H * 5);
    auto L = [&](int x, int y) {
        // The size is added first because % keeps the sign in C++: with W = 13, x = -1 gives 12 %
        // 13 = 12, where -1 % 13 would give -1 and index before the row.
        x = (x + W) % W;
        y = (y + H) % H;
        const std::uint16_t *p = &img[(std::size_t(y) * W + x) * 3];
        // Green counts twice and the sum is divided by 4, so the result stays within 16 bits:
        // white gives 65535, pure red 16383.
        return (p[0] + 2 * p[1] + p[2]) >> 2;
    };
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int l = L(x, y);
            int sum = 0;
            // Side neighbours weigh 2 and corners 1, 12 in all; the centre adds nothing, as its
            // difference is 0. The largest sum is 12 x 65535 = 786420, and the factor below scales
            // that to about 1, so the root times 65535 still fits 16 bits.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    sum += (dx == 0 || dy == 0 ? 2 : 1) * std::abs(L(x + dx, y + dy) - l);
            std::uint16_t *o = &out[(std::size_t(y) * W + x) * 5];
            o[0] = std::uint16_t(l);
            // The buffers are compared for exact equality, so single precision and the truncating
            // cast are part of the expected result.
            o[1] = std::uint16_t(std::sqrt(float(sum) * 1.2715851e-06f) * 65535.0f);
            const std::uint16_t *p = &img[(std::size_t(y) * W + x) * 3];
            // The squares are taken in float because 65535 x 65535 is already too large for a
            // 32-bit int.
            const float q = float(p[0]) * float(p[0]) + float(p[1]) * float(p[1]) + float(p[2]) * float(p[2]);
            // Each channel is divided by the length of the colour vector. Black has length 0, so
            // it gets the value of an even grey instead: 65535 / sqrt(3) = 37836.65, cut to 37836.
            for (int c = 0; c < 3; ++c)
                o[2 + c] = q > 0 ? std::uint16_t(float(p[c]) / std::sqrt(q) * 65535.0f) : 37836;
        }
    return out;
}

// A test picture with colour, texture and smooth areas.
Buffer16 mixedImage(int W, int H)
{
    Buffer16 img = fixtures::gradientRGB48(W, H);
    const Buffer16 noise = fixtures::noiseRGB48(W, H, 9);
    // i / 3 is the pixel number, so all three channels of every fifth pixel become noise while the
    // gradient stays in between.
    for (std::size_t i = 0; i < img.size(); ++i)
        if ((i / 3) % 5 == 0)
            img[i] = noise[i];
    if (!img.empty())
        img[0] = img[1] = img[2] = 0; // a black pixel
    return img;
}

TEST(SceneDetect, StructureBufferMatchesNaiveWithWrappedNeighbours)
{
    SettingsGuard guard;
    // With a side of 1 a pixel is its own wrapped neighbour, and with a side of 2 the left and
    // right neighbours are the same pixel. All sizes but 13 x 9 also have fewer rows than the 8
    // threads.
    const int sizes[][2] = {{1, 1}, {1, 7}, {7, 1}, {13, 9}, {2, 2}};
    for (const auto &s : sizes) {
        const int W = s[0], H = s[1];
        const Buffer16 img = mixedImage(W, H);
        const Buffer16 ref = naiveStructure(img, W, H);
        for (int t : {1, 3, 8}) {
            MP_UI_SetIdealThreadCount(t);
            Buffer16 out(ref.size(), 1);
            ASSERT_EQ(MP_calcStructureBuffer(img.data(), W, H, out.data()), 0);
            EXPECT_EQ(out, ref) << W << "x" << H << " threads " << t;
        }
    }
    // Black has the grey direction; a flat image has no detail.
    const Buffer16 black = fixtures::flatRGB48(3, 3, 0, 0, 0);
    Buffer16 out(45);
    MP_calcStructureBuffer(black.data(), 3, 3, out.data());
    // Indices 0 to 4 belong to the first pixel: 1 is its detail, 2 and 4 are the first and last
    // parts of its colour direction.
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], 37836);
    EXPECT_EQ(out[4], 37836);
}

TEST(SceneDetect, ViewsCopyStructureValues)
{
    // Two pixels of five values each. Luminance and detail are one value repeated over the three
    // channels; chrominance fills the channels with values 3 to 5 of the record.
    const Buffer16 structure = {1, 2, 3, 4, 5, 10, 20, 30, 40, 50};
    Buffer16 t(6);
    MP_showStructureLuminance(nullptr, t.data(), 2, 1, structure.data());
    EXPECT_EQ(t, (Buffer16{1, 1, 1, 10, 10, 10}));
    MP_showStructureDetail(nullptr, t.data(), 2, 1, structure.data());
    EXPECT_EQ(t, (Buffer16{2, 2, 2, 20, 20, 20}));
    MP_showStructureChrominance(nullptr, t.data(), 2, 1, structure.data());
    EXPECT_EQ(t, (Buffer16{3, 4, 5, 30, 40, 50}));
}

TEST(SceneDetect, UnknownScenesSetTheMapsToZero)
{
    const Buffer16 img = mixedImage(21, 13);
    // The known scenes run from 1 to 10, so 0 and 11 lie just outside. An unknown scene is no
    // error: the call returns 0 and clears the old 777.
    for (int scene : {0, 11, -3, 1000}) {
        Maps m = makeMaps(21, 13, 777);
        EXPECT_EQ(detect(scene, img, 21, 13, m, 1.0f), 0);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(m[k], Buffer16(21 * 13, 0)) << scene << " map " << k;
    }
}

// Flat colours (8-bit values, scaled to 16 bits) and the one map the scene
// puts them into.
TEST(SceneDetect, WorkedExamplesOfFlatColours)
{
    struct Case {
        int scene;
        int r, g, b;
        int map; // -1: no map (diagnostic splits only)
    } cases[] = {
        {7, 0, 0, 0, 0},         // black is near-grey: snow
        {1, 109, 144, 180, 1},   // landscape sky
        {1, 144, 190, 55, 0},    // landscape green
        {1, 255, 0, 0, 3},       // pure red fits no landscape class
        {2, 188, 134, 107, 1},   // old town red-brown
        {3, 60, 20, 10, 3},      // dark brown is not sand (see the membership floor)
        {9, 255, 255, 255, 0},   // luminance: high
        {9, 102, 102, 102, 1},   // luminance: middle (0.4)
        {9, 0, 0, 0, 2},         // luminance: low
        {10, 255, 0, 0, 0},      // saturation: high
        {10, 147, 147, 147, 2},  // saturation: low
    };
    for (const auto &c : cases) {
        const int W = 9, H = 5;
        // The factor 257 maps the 8-bit range onto the full 16-bit range: 255 x 257 = 65535, and
        // 102 becomes 26214, which is 0.4 of it.
        const Buffer16 img = fixtures::flatRGB48(W, H, std::uint16_t(c.r * 257), std::uint16_t(c.g * 257),
                                                 std::uint16_t(c.b * 257));
        Maps m = makeMaps(W, H, 5);
        ASSERT_EQ(detect(c.scene, img, W, H, m, 0.0f), 0);
        // Strength 0 leaves the maps unblurred, so a flat picture fills one map with exactly 32767
        // and the others with 0. For the landscape and sand examples map 3 takes the colours that
        // fit no class.
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(m[k], Buffer16(W * H, k == c.map ? 32767 : 0))
                << "scene " << c.scene << " colour " << c.r << "," << c.g << "," << c.b << " map " << k;
    }
}

TEST(SceneDetect, StrengthZeroGivesHardMapsAndEveryPixelOneClass)
{
    const int W = 37, H = 23;
    const Buffer16 img = mixedImage(W, H);
    for (int scene = 1; scene <= 10; ++scene) {
        Maps m = makeMaps(W, H, 9);
        ASSERT_EQ(detect(scene, img, W, H, m, 0.0f), 0);
        for (std::size_t i = 0; i < std::size_t(W) * H; ++i) {
            int marked = 0;
            for (int k = 0; k < 4; ++k) {
                ASSERT_TRUE(m[k][i] == 0 || m[k][i] == 32767);
                marked += m[k][i] != 0;
            }
            // Scenes 1 to 7 put each pixel into exactly one map. For scenes 8 to 10 only the empty
            // fourth map is checked, not how many of the other three are marked.
            if (scene <= 7)
                ASSERT_EQ(marked, 1) << "scene " << scene << " pixel " << i;
            else
                ASSERT_EQ(m[3][i], 0) << "scene " << scene;
        }
    }
    // NaN and negative strengths blur nothing either.
    Maps hard = makeMaps(W, H, 0), m = makeMaps(W, H, 0);
    detect(1, img, W, H, hard, 0.0f);
    // NaN fails every ordered comparison, so it can take another branch than a negative number and
    // is tried separately.
    for (float s : {std::numeric_limits<float>::quiet_NaN(), -2.0f}) {
        detect(1, img, W, H, m, s);
        EXPECT_EQ(m, hard);
    }
}

TEST(SceneDetect, SameMapsWithOneThreeAndEightThreadsAndOnTinyImages)
{
    SettingsGuard guard;
    const int sizes[][2] = {{61, 47}, {1, 1}, {1, 9}, {9, 1}, {3, 2}};
    for (const auto &s : sizes) {
        const int W = s[0], H = s[1];
        const Buffer16 img = mixedImage(W, H);
        for (int scene = 1; scene <= 10; ++scene)
            for (float strength : {0.7f, 1.0f, 1e30f, std::numeric_limits<float>::infinity()}) {
                MP_UI_SetIdealThreadCount(1);
                Maps ref = makeMaps(W, H, 3);
                ASSERT_EQ(detect(scene, img, W, H, ref, strength), 0);
                for (const auto &map : ref)
                    for (std::uint16_t v : map)
                        ASSERT_LE(v, 32767);
                for (int t : {3, 8}) {
                    MP_UI_SetIdealThreadCount(t);
                    // The fill differs from the 3 used for the reference, so an entry that neither
                    // run writes also makes the comparison fail.
                    Maps m = makeMaps(W, H, 4);
                    detect(scene, img, W, H, m, strength);
                    ASSERT_EQ(m, ref) << W << "x" << H << " scene " << scene << " threads " << t;
                }
            }
    }
}

TEST(SceneDetect, BlurSoftensEdgesAndWrapsInPanoramaMode)
{
    SettingsGuard guard;
    // Each half is 32 columns wide, more than the blur's reach, so column 0 cannot pick up white
    // from the edge in the middle.
    const int W = 64, H = 16;
    // Dark left half, white right half: luminance split, map 0 is the white.
    const Buffer16 img = fixtures::stepEdgeRGB48(W, H, 32, 0, 65535);
    for (int pano : {0, 1}) {
        MP_panoramamode = pano;
        Maps m = makeMaps(W, H, 0);
        ASSERT_EQ(detect(9, img, W, H, m, 1.0f), 0);
        // Column 31 is the last dark column, right beside the step. Column 0 touches white only
        // through the wrap, where its left neighbour is column 63.
        const std::uint16_t nearEdge = m[0][8 * W + 31], leftBorder = m[0][8 * W + 0];
        EXPECT_GT(nearEdge, 0) << pano;
        EXPECT_LT(nearEdge, 32767) << pano;
        // The blur reaches 14 columns; only a cyclic blur sees the white
        // right edge from column 0.
        if (pano)
            EXPECT_GT(leftBorder, 0);
        else
            EXPECT_EQ(leftBorder, 0);
    }
}

TEST(SceneDetect, MissingBuffersAndPendingCancelLeaveOutputsAlone)
{
    SettingsGuard guard;
    const int W = 11, H = 7;
    const Buffer16 img = mixedImage(W, H);
    Maps m = makeMaps(W, H, 1234);
    const Maps before = m;
    // Invalid arguments give -2: here a missing source, then a missing map, then a width of 0.
    EXPECT_EQ(MP_calcStructureDetection(1, nullptr, nullptr, W, H, m[0].data(), 1, m[1].data(), m[2].data(),
                                        m[3].data()),
              -2);
    EXPECT_EQ(MP_calcStructureDetection(1, img.data(), nullptr, W, H, m[0].data(), 1, nullptr, m[2].data(),
                                        m[3].data()),
              -2);
    EXPECT_EQ(MP_calcStructureDetection(1, img.data(), nullptr, 0, H, m[0].data(), 1, m[1].data(), m[2].data(),
                                        m[3].data()),
              -2);
    EXPECT_EQ(MP_calcStructureBuffer(img.data(), W, -1, nullptr), -2);

    // A source held in the scratch buffer cannot share it with the work.
    auto *scratchSource = static_cast<std::uint16_t *>(MP_UpdateBuffer(img.size() * 2));
    ASSERT_NE(scratchSource, nullptr);
    std::copy(img.begin(), img.end(), scratchSource);
    EXPECT_EQ(MP_calcStructureDetection(1, scratchSource, nullptr, W, H, m[0].data(), 1, m[1].data(), m[2].data(),
                                        m[3].data()),
              -1);
    EXPECT_EQ(m, before);
    MP_ClearBuffer();

    MP_UI_SetIsCalculatingCancelRequest(1);
    // A pending cancel also returns 0, so the return value alone does not tell a caller that the
    // maps were filled.
    EXPECT_EQ(detect(1, img, W, H, m, 1.0f), 0);
    EXPECT_EQ(m, before);
    Buffer16 structure(std::size_t(W) * H * 5, 3), target = img, effect = img;
    MP_calcStructureBuffer(img.data(), W, H, structure.data());
    EXPECT_EQ(structure, Buffer16(std::size_t(W) * H * 5, 3));
    // The maps still hold 1234 and the blend source is black, so either call would visibly change
    // its picture if it went ahead.
    MP_showStructureDetection(nullptr, target.data(), W, H, m[0].data(), m[1].data(), 1, 1, 1, 1, m[2].data(),
                              m[3].data(), 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF);
    MP_blendStructureDetection(fixtures::flatRGB48(W, H, 0, 0, 0).data(), effect.data(), W, H, m[0].data(),
                               m[1].data(), 1, 1, 1, 1, m[2].data(), m[3].data());
    EXPECT_EQ(target, img);
    EXPECT_EQ(effect, img);
}

TEST(SceneDetect, CancelMidRunLeavesMapsAsTheyWereOrComplete)
{
    SettingsGuard guard;
    const int W = 600, H = 400;
    const Buffer16 img = mixedImage(W, H);
    Maps done = makeMaps(W, H, 0);
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_EQ(detect(5, img, W, H, done, 0.5f), 0);
    const auto runTime = std::chrono::steady_clock::now() - t0;
    // The fill 4321 marks untouched maps. All four are compared together, so a mix of old and
    // finished maps fails too.
    const Maps before = makeMaps(W, H, 4321);
    for (int k = 0; k < 8; ++k) {
        Maps m = before;
        std::thread canceller([&] {
            // The trials spread the request over the measured run time, from at once (k = 0) to
            // seven eighths of it (k = 7).
            std::this_thread::sleep_for(runTime * k / 8);
            MP_UI_SetIsCalculatingCancelRequest(1);
        });
        detect(5, img, W, H, m, 0.5f);
        // The thread must end before the request is cleared; otherwise it could set it again
        // afterwards and cancel the next trial.
        canceller.join();
        MP_UI_SetIsCalculatingCancelRequest(0);
        // Timing varies between runs, so either outcome is accepted in each trial.
        EXPECT_TRUE(m == before || m == done) << "trial " << k;
    }
}

TEST(SceneDetect, ShowPaintsClassColours)
{
    const int W = 2, H = 1;
    Buffer16 full(2, 32767), empty(2, 0), half = {16383, 0};
    struct Case {
        float a0, a1;
        int c0, c1;
        const Buffer16 *m1;
        std::array<std::uint16_t, 3> px0;
    } cases[] = {
        {1.0f, 0.0f, 0xFF8000, 0, &empty, {65535, 128 * 257, 0}},
        {1.0f, 1.0f, 0xFF0000, 0x00FF00, &full, {65535, 65535, 0}},
        {1.0f, 1.0f, 0x800000, 0x800000, &full, {65535, 0, 0}},   // sums are capped
        {-1.0f, 0.0f, 0xFFFFFF, 0, &empty, {0, 0, 0}},            // negative weights give black, not a wrap
        {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0xFFFFFF, 0, &empty, {0, 0, 0}},
    };
    // In the first case 0x80 is 128 and becomes 128 x 257 = 32896 under a full map. Two such reds
    // add up to 65792, which is capped at 65535.
    for (const auto &c : cases) {
        Buffer16 t(6, 99);
        ASSERT_EQ(MP_showStructureDetection(nullptr, t.data(), W, H, full.data(), c.m1->data(), c.a0, c.a1, 1.0f,
                                            1.0f, empty.data(), empty.data(), c.c0, c.c1, 0xFFFFFF, 0xFFFFFF),
                  0);
        EXPECT_EQ(t[0], c.px0[0]) << c.a0 << " " << c.c0;
        EXPECT_EQ(t[1], c.px0[1]);
        EXPECT_EQ(t[2], c.px0[2]);
    }
    // Half a map with amount 1: trunc(16383 x 0.0078434) = 128 per byte step.
    Buffer16 t(6);
    MP_showStructureDetection(nullptr, t.data(), W, H, half.data(), empty.data(), 1, 0, 0, 0, empty.data(),
                              empty.data(), 0x010203, 0, 0, 0);
    // The factor is about 1 / (32767 x 255), so a full map and a byte of 255 give full scale. The
    // cut comes before the product with the colour byte: blue 3 gives 3 x 128 = 384, while cutting
    // 3 x 128.498 would give 385.
    EXPECT_EQ(t[0], std::uint16_t(std::int64_t(16383.0f * (1.1968044e-07f * 65536.0f))));
    EXPECT_EQ(t[2], 3 * t[0]);
    EXPECT_EQ(t[3], 0);
}

TEST(SceneDetect, BlendMixesSourceIntoEffect)
{
    const int W = 1, H = 1;
    // The third channel is equal in both pictures, so it stays 30000 whatever the mixing weight
    // is.
    const Buffer16 src = {60000, 0, 30000}, eff0 = {10000, 40000, 30000};
    const Buffer16 full = {32767}, empty = {0};
    struct Case {
        float a0, a1;
        const Buffer16 *m0, *m1;
        Buffer16 expect;
    } cases[] = {
        {1.0f, 1.0f, &empty, &empty, src},                                       // no map: the source
        {1.0f, 0.0f, &full, &empty, {std::uint16_t((60000LL * 1 + 10000LL * 16383) >> 14),
                                     std::uint16_t((40000LL * 16383) >> 14), 30000}}, // t = 16383
        {1.0f, 1.0f, &full, &full, {0, 65535, 30000}},                           // t = 32766, clamped
        {1e30f, std::numeric_limits<float>::quiet_NaN(), &full, &full, {0, 65535, 30000}},
    };
    // The weight t counts in steps of 1/16384, and the result is (source x (16384 - t) + effect x
    // t) >> 14. One full map gives t = 16383, so red is (60000 + 10000 x 16383) >> 14 = 10003. Two
    // full maps take t past 16384, and the result then leaves the 16-bit range on both sides.
    for (const auto &c : cases) {
        // The blend writes into the effect picture itself, so each case starts from a fresh copy.
        Buffer16 e = eff0;
        ASSERT_EQ(MP_blendStructureDetection(src.data(), e.data(), W, H, c.m0->data(), c.m1->data(), c.a0, c.a1,
                                             1.0f, 1.0f, empty.data(), empty.data()),
                  0);
        EXPECT_EQ(e, c.expect) << c.a0;
    }
}

} // namespace
