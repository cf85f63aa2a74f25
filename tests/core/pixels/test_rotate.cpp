#include "core/pixels/MP_interpol.h"
#include "core/pixels/MP_rotate.h"
#include "core/runtime/MP_errors.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

namespace test_rotate_local {

using fixtures::Buffer16;

namespace {

// Restores the thread count after a test changes it.
struct ThreadCountGuard {
    int saved = MP_UI_GetIdealThreadCount();
    ~ThreadCountGuard() { MP_UI_SetIdealThreadCount(saved); }
};

template <typename T>
std::vector<T> naiveFlip(const std::vector<T> &src, int W, int H, int C)
{
    std::vector<T> out(src.size());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W * C; ++x)
            out[std::size_t(y) * W * C + x] = src[std::size_t(H - 1 - y) * W * C + x];
    return out;
}

template <typename T>
std::vector<T> naiveMirror(const std::vector<T> &src, int W, int H, int C)
{
    std::vector<T> out(src.size());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int c = 0; c < C; ++c)
                out[(std::size_t(y) * W + x) * C + c] = src[(std::size_t(y) * W + (W - 1 - x)) * C + c];
    return out;
}

std::vector<std::uint8_t> bytesOf(const Buffer16 &b)
{
    std::vector<std::uint8_t> out(b.size());
    for (std::size_t i = 0; i < b.size(); ++i)
        out[i] = std::uint8_t(b[i] * 31u);
    return out;
}

std::uint16_t storedFlat(std::uint16_t v) { return std::uint16_t(65535.0f * (float(v) * 1.5259022e-05f)); }

Buffer16 rotate(const Buffer16 &src, int W, int H, int seamless, float angle, float twist = 0.5f, float zoom = 0.0f,
                float cx = 0.5f, float cy = 0.5f)
{
    Buffer16 dst(src.size(), 4321);
    EXPECT_EQ(MP_UI_RotateBuffer(W, H, src.data(), dst.data(), seamless, angle, twist, zoom, cx, cy), 0);
    return dst;
}

} // namespace

// ---- Flip and mirror -------------------------------------------------------------

TEST(FlipMirror, MatchReferenceAndAreInvolutions)
{
    ThreadCountGuard guard;
    struct Size {
        int w, h;
    };
    for (int threads : {1, 8}) {
        MP_UI_SetIdealThreadCount(threads);
        for (Size s : {Size{1, 1}, Size{6, 1}, Size{1, 5}, Size{3, 3}, Size{4, 4}, Size{5, 7}, Size{33, 17}}) {
            SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << ", " << threads << " threads");
            const Buffer16 src = fixtures::noiseRGB48(s.w, s.h, 9);
            Buffer16 a = src;
            MP_MT_FlipImageBuffer_ushort3(a.data(), s.w, s.h);
            EXPECT_EQ(a, naiveFlip(src, s.w, s.h, 3));
            MP_MT_FlipImageBuffer_ushort3(a.data(), s.w, s.h);
            EXPECT_EQ(a, src);
            MP_MT_MirrorImageBuffer_ushort3(a.data(), s.w, s.h);
            EXPECT_EQ(a, naiveMirror(src, s.w, s.h, 3));
            MP_MT_MirrorImageBuffer_ushort3(a.data(), s.w, s.h);
            EXPECT_EQ(a, src);

            const std::vector<std::uint8_t> g = bytesOf(fixtures::noiseGrey16(s.w, s.h, 2));
            std::vector<std::uint8_t> b = g;
            MP_MT_FlipImageBuffer_uchar(b.data(), s.w, s.h);
            EXPECT_EQ(b, naiveFlip(g, s.w, s.h, 1));
            MP_MT_FlipImageBuffer_uchar(b.data(), s.w, s.h);
            EXPECT_EQ(b, g);
            MP_MT_MirrorImageBuffer_uchar(b.data(), s.w, s.h);
            EXPECT_EQ(b, naiveMirror(g, s.w, s.h, 1));
            MP_MT_MirrorImageBuffer_uchar(b.data(), s.w, s.h);
            EXPECT_EQ(b, g);
        }
    }
    // Width 3: pixels 0 and 2 swap, pixel 1 stays.
    Buffer16 row = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    MP_MT_MirrorImageBuffer_ushort3(row.data(), 3, 1);
    EXPECT_EQ(row, (Buffer16{7, 8, 9, 4, 5, 6, 1, 2, 3}));
    // Null buffers and empty sizes do nothing.
    MP_MT_FlipImageBuffer_ushort3(nullptr, 4, 4);
    MP_MT_MirrorImageBuffer_uchar(nullptr, 4, 4);
    MP_MT_FlipImageBuffer_ushort3(row.data(), 3, 0);
    MP_MT_MirrorImageBuffer_ushort3(row.data(), -3, 1);
}

TEST(FlipMirror, CancelBeforeLeavesBufferUnchanged)
{
    const Buffer16 src = fixtures::noiseRGB48(21, 14, 4);
    Buffer16 a = src;
    std::vector<std::uint8_t> g = bytesOf(src), g0 = g;
    MP_UI_SetIsCalculatingCancelRequest(1);
    MP_MT_FlipImageBuffer_ushort3(a.data(), 21, 14);
    MP_MT_MirrorImageBuffer_ushort3(a.data(), 21, 14);
    MP_MT_FlipImageBuffer_uchar(g.data(), 63, 14);
    MP_MT_MirrorImageBuffer_uchar(g.data(), 63, 14);
    Buffer16 dst(src.size(), 77);
    EXPECT_EQ(MP_UI_RotateBuffer(21, 14, src.data(), dst.data(), 0, 0.6f, 0.5f, 0.0f, 0.5f, 0.5f), MP_ERR_CANCELLED);
    MP_UI_SetIsCalculatingCancelRequest(0);
    EXPECT_EQ(a, src);
    EXPECT_EQ(g, g0);
    EXPECT_EQ(dst, Buffer16(src.size(), 77));
}

// A cancel request at any point where the rotation looks at it: the result
// is MP_ERR_CANCELLED with the destination as it was (in place too), or 0
// with the complete rotation; never a finished-looking partial image.
TEST(Rotate, CancelAtEveryLookIsReportedAndChangesNothing)
{
    const int W = 23, H = 150;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 8);
    Buffer16 complete(src.size(), 0);
    constexpr int kMany = 1 << 28;
    MP_SetCancelRequestAfterLooks(kMany);
    ASSERT_EQ(MP_UI_RotateBuffer(W, H, src.data(), complete.data(), 0, 0.6f, 0.5f, 0.1f, 0.5f, 0.5f), 0);
    const int looks = kMany - MP_CancelRequestLooksLeft();
    MP_SetCancelRequestAfterLooks(0);
    ASSERT_GT(looks, 1);
    for (int n = 1; n <= looks; ++n)
        for (bool inPlace : {false, true}) {
            SCOPED_TRACE(std::to_string(n) + (inPlace ? " in place" : " separate"));
            Buffer16 s = src;
            Buffer16 d(src.size(), 77);
            unsigned short *dst = inPlace ? s.data() : d.data();
            MP_SetCancelRequestAfterLooks(n);
            const int rc = MP_UI_RotateBuffer(W, H, s.data(), dst, 0, 0.6f, 0.5f, 0.1f, 0.5f, 0.5f);
            const bool requested = MP_CancelRequestLooksLeft() == 0;
            MP_SetCancelRequestAfterLooks(0);
            MP_UI_SetIsCalculatingCancelRequest(0);
            const Buffer16 &out = inPlace ? s : d;
            if (requested) {
                EXPECT_EQ(rc, MP_ERR_CANCELLED);
                EXPECT_EQ(out, inPlace ? src : Buffer16(src.size(), 77));
            } else {
                EXPECT_EQ(rc, 0);
                EXPECT_EQ(out, complete);
            }
        }
}

// A cancel request arriving while the bands run: some bands have swapped
// their rows, others are dropped. The result must be the whole operation or
// none of it. The request is set from another thread after delays spread over
// the length of one run.
TEST(FlipMirror, CancelMidRunIsAllOrNothing)
{
    ThreadCountGuard guard;
    MP_UI_SetIdealThreadCount(8);
    const int W = 700, H = 600;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 17);
    const Buffer16 flipped = naiveFlip(src, W, H, 3), mirrored = naiveMirror(src, W, H, 3);

    Buffer16 a = src;
    const auto t0 = std::chrono::steady_clock::now();
    MP_MT_MirrorImageBuffer_ushort3(a.data(), W, H);
    const auto runTime = std::chrono::steady_clock::now() - t0;

    int partialWindows = 0;
    for (int op = 0; op < 2; ++op) {
        for (int k = 0; k < 12; ++k) {
            SCOPED_TRACE(testing::Message() << (op ? "mirror" : "flip") << " trial " << k);
            a = src;
            std::thread canceller([&] {
                std::this_thread::sleep_for(runTime * k / 12);
                MP_UI_SetIsCalculatingCancelRequest(1);
            });
            if (op == 0)
                MP_MT_FlipImageBuffer_ushort3(a.data(), W, H);
            else
                MP_MT_MirrorImageBuffer_ushort3(a.data(), W, H);
            canceller.join();
            MP_UI_SetIsCalculatingCancelRequest(0);
            const bool unchanged = a == src;
            const bool done = a == (op ? mirrored : flipped);
            EXPECT_TRUE(unchanged || done);
            partialWindows += unchanged ? 1 : 0;
        }
    }
    // Informational: how many runs the cancel reached in time.
    RecordProperty("cancelled_runs", partialWindows);
}

// ---- Rotation ----------------------------------------------------------------------

// Output pixel (x, y) reads the source at the centre plus the offset turned by
// the angle and scaled by 0.9995. Cases: identity (0.5), quarter turn counter-
// clockwise (0.75: left of the centre lands below), half turn (1.0), quarter
// turn clockwise (0.25).
TEST(Rotate, TurnsMatchReferenceMapping)
{
    const int N = 33;
    const Buffer16 src = fixtures::gradientRGB48(N, N);
    const float c = 16.0f / 33.0f;
    const float C = float(N) * c;
    struct Case {
        float angle;
        int m00, m01, m10, m11; // source offset = M * (dx, dy)
    };
    for (Case k : {Case{0.5f, 1, 0, 0, 1}, Case{0.75f, 0, -1, 1, 0}, Case{1.0f, -1, 0, 0, -1}, Case{0.25f, 0, 1, -1, 0}}) {
        SCOPED_TRACE(k.angle);
        const Buffer16 out = rotate(src, N, N, 0, k.angle, 0.5f, 0.0f, c, c);
        int worst = 0;
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                const float dx = float(x) - C, dy = float(y) - C;
                const float xs = C + 0.9995f * (k.m00 * dx + k.m01 * dy);
                const float ys = C + 0.9995f * (k.m10 * dx + k.m11 * dy);
                const MP_float3 e = MP_tex2D16intBilinear(N, N, src.data(), xs, ys);
                const std::uint16_t *o = &out[(std::size_t(y) * N + x) * 3];
                worst = std::max({worst, std::abs(o[0] - int(65535.0f * e.x)), std::abs(o[1] - int(65535.0f * e.y)),
                                  std::abs(o[2] - int(65535.0f * e.z))});
            }
        // The sine table's index step (2 pi / 65536) moves a sample by at most
        // 0.003 pixels here, about 6 levels on this ramp.
        EXPECT_LE(worst, 16);
    }
    // Spot check on screen terms: what lies left of the centre lands below it.
    const Buffer16 q = rotate(src, N, N, 0, 0.75f, 0.5f, 0.0f, c, c);
    EXPECT_NEAR(q[(std::size_t(16 + 10) * N + 16) * 3], src[(std::size_t(16) * N + 6) * 3], 64);

    // Four quarter turns give the input back (each turn contracts by 0.9995).
    Buffer16 r = src;
    for (int i = 0; i < 4; ++i)
        r = rotate(r, N, N, 0, 0.75f, 0.5f, 0.0f, c, c);
    EXPECT_LE(fixtures::maxAbsDiff(r, src), 200);
}

TEST(Rotate, BlackOutsideAndSeamlessFill)
{
    const int W = 40, H = 30;
    const Buffer16 flat = fixtures::flatRGB48(W, H, 30000, 20000, 10000);
    const Buffer16 plain = rotate(flat, W, H, 0, 0.62f);
    const Buffer16 wrapped = rotate(flat, W, H, 1, 0.62f);
    int black = 0;
    for (std::size_t i = 0; i < plain.size(); i += 3) {
        if (plain[i] == 0 && plain[i + 1] == 0 && plain[i + 2] == 0) {
            ++black;
        } else {
            EXPECT_EQ(plain[i], storedFlat(30000));
            EXPECT_EQ(plain[i + 2], storedFlat(10000));
        }
        EXPECT_EQ(wrapped[i], storedFlat(30000));
        EXPECT_EQ(wrapped[i + 1], storedFlat(20000));
        EXPECT_EQ(wrapped[i + 2], storedFlat(10000));
    }
    EXPECT_GT(black, 20); // the turned corners
    EXPECT_LT(black, W * H / 2);
}

TEST(Rotate, ThreadsInPlaceAndScratchSource)
{
    ThreadCountGuard guard;
    const int W = 37, H = 300; // several row chunks with one thread
    const Buffer16 src = fixtures::noiseRGB48(W, H, 6);
    for (int seamless : {0, 1}) {
        SCOPED_TRACE(seamless);
        MP_UI_SetIdealThreadCount(1);
        const Buffer16 one = rotate(src, W, H, seamless, 0.3f, 0.2f, 0.25f, 0.4f, 0.6f);
        MP_UI_SetIdealThreadCount(8);
        const Buffer16 eight = rotate(src, W, H, seamless, 0.3f, 0.2f, 0.25f, 0.4f, 0.6f);
        EXPECT_EQ(one, eight);
        Buffer16 inPlace = src;
        EXPECT_EQ(MP_UI_RotateBuffer(W, H, inPlace.data(), inPlace.data(), seamless, 0.3f, 0.2f, 0.25f, 0.4f, 0.6f), 0);
        EXPECT_EQ(inPlace, one);
        // A source that lives in the scratch buffer is not overwritten by the
        // temporary.
        auto *scratch = static_cast<std::uint16_t *>(MP_UpdateBuffer(src.size() * 2 + 64));
        ASSERT_NE(scratch, nullptr);
        std::memcpy(scratch, src.data(), src.size() * 2);
        Buffer16 fromScratch(src.size());
        EXPECT_EQ(MP_UI_RotateBuffer(W, H, scratch, fromScratch.data(), seamless, 0.3f, 0.2f, 0.25f, 0.4f, 0.6f), 0);
        EXPECT_EQ(fromScratch, one);
    }
}

// With one thread a 200-row image is done in three chunks; every row of every
// chunk must be computed (stale scratch content must not reach the output).
TEST(Rotate, EveryChunkRowIsWritten)
{
    ThreadCountGuard guard;
    MP_UI_SetIdealThreadCount(1);
    const int W = 8, H = 200;
    const Buffer16 flat = fixtures::flatRGB48(W, H, 30000, 30000, 30000);
    void *scratch = MP_UpdateBuffer(std::uint64_t(W) * H * 6);
    ASSERT_NE(scratch, nullptr);
    std::memset(scratch, 0xAB, std::size_t(W) * H * 6);
    const Buffer16 out = rotate(flat, W, H, 0, 0.5f);
    EXPECT_EQ(out, Buffer16(flat.size(), storedFlat(30000)));
}

TEST(Rotate, TinySizesErrorsAndNaN)
{
    struct Size {
        int w, h;
    };
    for (Size s : {Size{1, 1}, Size{9, 1}, Size{1, 7}, Size{5, 3}}) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
        const Buffer16 flat = fixtures::flatRGB48(s.w, s.h, 1000, 2000, 3000);
        const Buffer16 out = rotate(flat, s.w, s.h, 1, 0.37f);
        for (std::size_t i = 0; i < out.size(); i += 3)
            EXPECT_EQ(out[i + 1], storedFlat(2000));
        rotate(flat, s.w, s.h, 0, 0.37f, 0.1f, 3.0f);
    }
    Buffer16 dst(12, 5);
    const Buffer16 src(12, 9);
    EXPECT_EQ(MP_UI_RotateBuffer(2, 2, nullptr, dst.data(), 0, 0.5f, 0.5f, 0.0f, 0.5f, 0.5f), -2);
    EXPECT_EQ(MP_UI_RotateBuffer(2, 2, src.data(), nullptr, 0, 0.5f, 0.5f, 0.0f, 0.5f, 0.5f), -2);
    EXPECT_EQ(MP_UI_RotateBuffer(0, 2, src.data(), dst.data(), 0, 0.5f, 0.5f, 0.0f, 0.5f, 0.5f), -2);
    // A temporary that cannot be had: -1 and nothing written (the source is
    // never read before the allocation).
    EXPECT_EQ(MP_UI_RotateBuffer(1 << 30, 1 << 30, src.data(), dst.data(), 0, 0.5f, 0.5f, 0.0f, 0.5f, 0.5f), -1);
    EXPECT_EQ(dst, Buffer16(12, 5));

    // Non-finite parameters: plain rotation gives black, nothing undefined.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Buffer16 img = fixtures::noiseRGB48(6, 4, 1);
    EXPECT_EQ(rotate(img, 6, 4, 0, nan), Buffer16(img.size(), 0));
    EXPECT_EQ(rotate(img, 6, 4, 0, 0.5f, 0.5f, -1.0f), Buffer16(img.size(), 0)); // zoom -1: infinite radius
    rotate(img, 6, 4, 1, 0.5f, nan, 0.0f, nan, 0.5f);
}

} // namespace test_rotate_local
