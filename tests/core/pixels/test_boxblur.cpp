#include "core/pixels/MP_boxblur.h"
#include "core/pixels/MP_boxblur_looking.h"
#include "core/runtime/MP_errors.h"
#include "core/execution/toolkit/MP_recordblur.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/runtime/kernelthreads.h"
#include "core/runtime/MP_simd.h"
#include "tests/support/PageResidency.h"
#include "tests/support/PhotoFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// ---- Naive reference: every output sums its whole window -----------------------

int clampi(int i, int n) { return i < 0 ? 0 : (i >= n ? n - 1 : i); }
int wrapi(long long i, int n) { return int(((i % n) + n) % n); }

long long fix(long long s, int r, bool eight)
{
    const long long w = 65536 / (2 * r + 1);
    return eight ? (s * w) >> 16 : ((s >> 8) * w) >> 8;
}

// One horizontal or vertical pass over the channels in `mask`; the other
// channels of `out` are left as they are.
template <typename T>
void refPass1D(const std::vector<T> &in, std::vector<T> &out, int W, int H, int ch, unsigned mask, int r,
               bool vertical, bool eight, bool cyclic)
{
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int c = 0; c < ch; ++c) {
                if (!(mask >> c & 1))
                    continue;
                long long s = 0;
                for (int i = -r; i <= r; ++i) {
                    int xx = x, yy = y;
                    if (vertical)
                        yy = cyclic ? wrapi(y + i, H) : clampi(y + i, H);
                    else
                        xx = cyclic ? wrapi(x + i, W) : clampi(x + i, W);
                    s += in[(std::size_t(yy) * W + xx) * ch + c];
                }
                out[(std::size_t(y) * W + x) * ch + c] = T(fix(s, r, eight));
            }
}

// Passes of the given radii: the first reads src, each later one the
// previous result; `dst` supplies the channels that are not blurred.
template <typename T>
std::vector<T> refBlur(const std::vector<T> &src, const std::vector<T> &dst, int W, int H, int ch, unsigned mask,
                       const std::vector<int> &radii, bool eight = false, bool cyclic = false)
{
    std::vector<T> cur = src, tmp = dst, out = dst;
    bool any = false;
    for (int r : radii) {
        refPass1D(cur, tmp, W, H, ch, mask, r, false, eight, cyclic);
        refPass1D(tmp, out, W, H, ch, mask, r, true, eight, cyclic);
        cur = out;
        any = true;
    }
    return any ? out : dst;
}

template <typename T>
std::vector<T> randomBuffer(std::size_t n, std::uint32_t seed)
{
    std::mt19937 gen(seed);
    std::vector<T> v(n);
    for (auto &e : v) {
        if constexpr (std::is_same_v<T, std::int16_t>)
            e = T(int(gen() % 65536) - 32768);
        else if constexpr (std::is_same_v<T, std::uint8_t>)
            e = T(gen() % 256);
        else
            e = T(gen() % 65536);
    }
    return v;
}

// Radius lists by the three split rules, written out plainly.
std::vector<int> evenRadii(int K, int P, int W)
{
    std::vector<int> r;
    if (P >= 1 && K / P > 0)
        for (int i = 0; i < P; ++i)
            r.push_back(std::min(K / P, W - 1));
    return r;
}
std::vector<int> ceilRadii(int K, int P, int W, bool floor1 = false)
{
    std::vector<int> r;
    if (P < 1)
        return r;
    const int step = (K + P - 1) / P;
    for (int i = 0; i < P; ++i) {
        int rem = K - i * step;
        if (floor1)
            rem = std::max(1, rem);
        const int ri = std::min(step, rem);
        if (ri > 0)
            r.push_back(std::min(ri, W - 1));
    }
    return r;
}

struct Threads {
    explicit Threads(int n) : old(MP_UI_GetIdealThreadCount()) { MP_UI_SetIdealThreadCount(n); }
    ~Threads() { MP_UI_SetIdealThreadCount(old); }
    int old;
};

struct Size {
    int W, H;
};
const Size kSizes[] = {{37, 23}, {1, 9}, {11, 1}, {1, 1}, {6, 40}, {203, 7}};
const std::pair<int, int> kKP[] = {{1, 1}, {2, 1}, {10, 3}, {7, 2}, {60, 1}, {2, 3}, {150, 1}};

using Radii = std::function<std::vector<int>(int K, int P, int W)>;

// Runs `driver` on seeded random buffers of every size, blur size and pass
// count above, in place and into a distinct buffer, with 1 and 8 threads,
// and compares with the reference bit for bit.
template <typename T>
void checkDriver(const std::string &name, int ch, unsigned mask, bool eight, const Radii &radii,
                 const std::function<int(int, int, int, int, const T *, T *)> &driver, bool cyclic = false)
{
    std::uint32_t seed = 1;
    for (const Size &s : kSizes)
        for (auto [K, P] : kKP)
            for (int threads : {1, 8})
                for (bool inPlace : {true, false}) {
                    Threads t(threads);
                    const std::size_t n = std::size_t(s.W) * s.H * ch;
                    const std::vector<T> src = randomBuffer<T>(n, seed++);
                    std::vector<T> dst = inPlace ? src : randomBuffer<T>(n, seed++);
                    const std::vector<T> expected = refBlur(src, dst, s.W, s.H, ch, mask, radii(K, P, s.W), eight, cyclic);
                    std::vector<T> srcCopy = src;
                    T *out = inPlace ? srcCopy.data() : dst.data();
                    ASSERT_EQ(driver(K, P, s.W, s.H, srcCopy.data(), out), 0) << name;
                    const std::vector<T> &got = inPlace ? srcCopy : dst;
                    ASSERT_EQ(got, expected) << name << " " << s.W << "x" << s.H << " K=" << K << " P=" << P
                                             << " threads=" << threads << " inPlace=" << inPlace;
                    if (!inPlace) {
                        ASSERT_EQ(srcCopy, src) << name << ": the source was written";
                    }
                }
}

const Radii kEven = [](int K, int P, int W) { return evenRadii(K, P, W); };
const Radii kCeil = [](int K, int P, int W) { return ceilRadii(K, P, W); };
const Radii kCeilFloor1 = [](int K, int P, int W) { return ceilRadii(K, P, W, true); };

MP_Params recordFor(float size, float passes)
{
    MP_Params r{};
    r.p[0][0] = size;
    r.p[1][0] = passes;
    return r;
}

// ---- Integer kinds against the reference ----------------------------------------

TEST(BoxBlur, SignedShortDriversMatchReference)
{
    using T = std::int16_t;
    checkDriver<T>("MT", 1, 1, false, kEven, [](int K, int P, int W, int H, const T *s, T *d) {
        return MP_MT_BlurSignedShortBufferKernelSize(K, P, W, H, s, d, 2, 2);
    });
    checkDriver<T>("NoAlloc", 1, 1, false, kEven, [](int K, int P, int W, int H, const T *s, T *d) {
        std::vector<T> temp(std::size_t(W) * H);
        return MP_MT_BlurSignedShortBufferKernelSizeNoAlloc(K, P, W, H, s, d, 2, 2, temp.data());
    });
    checkDriver<T>("record", 1, 1, false, kEven, [](int K, int P, int W, int H, const T *s, T *d) {
        // The record gives r = size / passes; size K - K % P gives K / P.
        const MP_Params rec = recordFor(float(K - K % P), float(P));
        return MP_BlurSignedShortBuffer(W, H, s, d, 2, 2, &rec);
    });
    checkDriver<T>(
        "record cyclic", 1, 1, false, kEven,
        [](int K, int P, int W, int H, const T *s, T *d) {
            const MP_Params rec = recordFor(float(K - K % P), float(P));
            return MP_BlurSignedShortBufferNoClip(W, H, s, d, 2, 2, &rec);
        },
        true);
}

TEST(BoxBlur, UnsignedShortDriversMatchReference)
{
    using T = std::uint16_t;
    checkDriver<T>("MT", 1, 1, false, kCeil, [](int K, int P, int W, int H, const T *s, T *d) {
        return MP_MT_BlurUnsignedShortBufferKernelSize(K, P, W, H, s, d, 2, 2);
    });
    checkDriver<T>("NoAlloc", 1, 1, false, kEven, [](int K, int P, int W, int H, const T *s, T *d) {
        std::vector<T> temp(std::size_t(W) * H);
        return MP_MT_BlurUnsignedShortBufferKernelSizeNoAlloc(K, P, W, H, s, d, 2, 2, temp.data());
    });
    checkDriver<T>("MPBuffer", 1, 1, false, kCeilFloor1, [](int K, int P, int W, int H, const T *s, T *d) {
        return MP_MT_BlurUnsignedShortBufferKernelSizeMPBuffer(K, P, W, H, s, d, 2, 2);
    });
    checkDriver<T>("ST", 1, 1, false, kEven, [](int K, int P, int W, int H, const T *s, T *d) {
        return MP_BlurUnsignedShortBufferKernelSize(K, P, W, H, s, d, 2, 2);
    });
    checkDriver<T>("record", 1, 1, false, kEven, [](int K, int P, int W, int H, const T *s, T *d) {
        const MP_Params rec = recordFor(float(K - K % P), float(P));
        return MP_BlurUnsignedShortBuffer(W, H, s, d, 2, 2, &rec);
    });
    // The unsigned cyclic driver splits K with step (K + 1) / P and the remainder rule.
    const Radii stepPlusOne = [](int K, int P, int W) {
        std::vector<int> r;
        const int step = (K + 1) / P;
        for (int i = 0; i < P; ++i)
            if (std::min(step, K - i * step) > 0)
                r.push_back(std::min({step, K - i * step, W - 1}));
        return r;
    };
    checkDriver<T>(
        "record cyclic", 1, 1, false, stepPlusOne,
        [](int K, int P, int W, int H, const T *s, T *d) {
            const MP_Params rec = recordFor(float(K), float(P));
            return MP_BlurUnsignedShortBufferNoClip(W, H, s, d, 2, 2, &rec);
        },
        true);
}

TEST(BoxBlur, UnsignedCharDriversMatchReference)
{
    using T = std::uint8_t;
    checkDriver<T>("MT", 1, 1, true, kCeil, [](int K, int P, int W, int H, const T *s, T *d) {
        return MP_MT_BlurUnsignedCharBufferKernelSize(K, P, W, H, s, d, 1, 1);
    });
    checkDriver<T>("NoAlloc", 1, 1, true, kCeil, [](int K, int P, int W, int H, const T *s, T *d) {
        std::vector<T> temp(std::size_t(W) * H);
        return MP_MT_BlurUnsignedCharBufferKernelSizeNoAlloc(K, P, W, H, s, d, 1, 1, temp.data());
    });
}

TEST(BoxBlur, RGB48DriversMatchReference)
{
    using T = std::uint16_t;
    // With no pass to run, a distinct destination receives a copy of the source.
    auto evenOrCopy = kEven;
    checkDriver<T>("MT", 3, 7, false, evenOrCopy, [](int K, int P, int W, int H, const T *s, T *d) {
        if (K / P <= 0)
            return 0; // the copy case is tested on its own below
        return MP_MT_BlurUnsignedShort3BufferKernelSize(K, P, W, H, s, d, 6, 6);
    });
    checkDriver<T>("NoAlloc", 3, 7, false, kEven, [](int K, int P, int W, int H, const T *s, T *d) {
        if (K / P <= 0)
            return 0;
        std::vector<T> temp(std::size_t(W) * H * 3);
        return MP_MT_BlurUnsignedShort3BufferKernelSizeNoAlloc(K, P, W, H, s, d, 6, 6, temp.data());
    });
    checkDriver<T>("ST", 3, 7, false, kEven, [](int K, int P, int W, int H, const T *s, T *d) {
        return MP_BlurUnsignedShort3BufferKernelSize(K, P, W, H, s, d, 6, 6);
    });
    checkDriver<T>("RB", 3, 5, false, kEven, [](int K, int P, int W, int H, const T *s, T *d) {
        return MP_MT_BlurUnsignedShort3RBBufferKernelSize(K, P, W, H, s, d, 6, 6);
    });
}

// The RGB48 drivers run their passes per row band; on an odd size, band
// edges fall everywhere relative to the radius, also when the radius is
// larger than the bands or the whole image. Every width of the hand-written
// row steps is run (those the processor lacks fall back to the narrower
// ones), on rows of no multiple of any vector width and on rows of a
// multiple of 32 bytes, where the vertical steps write two rows at a time.
TEST(BoxBlur, RGB48DriversMatchReferenceOnOddSizeForEveryRadius)
{
    using T = std::uint16_t;
    const int H = 77;
    const std::pair<int, int> kp[] = {{0, 1}, {1, 1}, {2, 1}, {7, 1}, {50, 1}, {100, 1}, {300, 1}, {14, 2}};
    struct VectorLimit {
        ~VectorLimit() { MP_BoxBlur_LimitVectorBitsForTest(0); }
    } restoreLimit;
    for (int W : {203, 208}) {
        const std::size_t n = std::size_t(W) * H * 3;
        const std::vector<T> src = randomBuffer<T>(n, 77);
        for (auto [K, P] : kp) {
            const std::vector<int> radii = evenRadii(K, P, W);
            const std::vector<T> expected = radii.empty() ? src : refBlur(src, src, W, H, 3, 7, radii);
            for (int bits : {512, 256, 128})
                for (int threads : {1, 8})
                    for (bool inPlace : {true, false})
                        for (bool noAlloc : {true, false}) {
                            MP_BoxBlur_LimitVectorBitsForTest(bits);
                            Threads t(threads);
                            std::vector<T> in = src, out(n, 1), temp(n);
                            T *d = inPlace ? in.data() : out.data();
                            const int rc = noAlloc ? MP_MT_BlurUnsignedShort3BufferKernelSizeNoAlloc(
                                                         K, P, W, H, in.data(), d, 6, 6, temp.data())
                                                   : MP_MT_BlurUnsignedShort3BufferKernelSize(K, P, W, H, in.data(), d,
                                                                                              6, 6);
                            ASSERT_EQ(rc, 0);
                            ASSERT_EQ(inPlace ? in : out, expected)
                                << "W=" << W << " K=" << K << " P=" << P << " bits=" << bits
                                << " threads=" << threads << " inPlace=" << inPlace << " noAlloc=" << noAlloc;
                        }
        }
    }
}

// The 128-bit path blurs RGB48 rows it can read straight from the image in
// one sweep, and runs the Grey16 vertical pass by row bands; with the
// switch off it takes the copy of the row with repeated edges, the row of
// changes and the row of sums, and the bands of columns, it took before. Both
// against the naive passes on a photograph, on the plain vector path and
// the widest this processor runs, radii from one to past the windows that
// the sweep takes (127 taps), on 1 and 8 threads, in place and apart, on
// rows of no multiple of 32 bytes and of one.
TEST(BoxBlur, RGB48PlainRowSweepMatchesReferenceOnAPhotograph)
{
    using T = std::uint16_t;
    const int H = 83;
    struct Restore {
        MP_SimdPath path = MP_simdPath();
        ~Restore()
        {
            MP_BoxBlur_PlainDirectRowsForTest(true);
            MP_simdForcePath(path);
        }
    } restore;
    for (int W : {611, 608}) {
        const std::vector<T> src = mptest::photoRGB48(W, H);
        ASSERT_FALSE(src.empty()) << "the MATE photographs are test data and should be installed";
        const std::size_t n = src.size();
        for (auto [K, P] : {std::pair<int, int>{1, 1}, {5, 1}, {50, 1}, {64, 1}, {14, 2}}) {
            const std::vector<T> expected = refBlur(src, src, W, H, 3, 7, evenRadii(K, P, W));
            for (int path : {int(MP_SIMD_PLAIN), int(MP_simdWidestPath())})
                for (bool sweep : {true, false})
                    for (int threads : {1, 8})
                        for (bool inPlace : {true, false}) {
                            ASSERT_TRUE(MP_simdForcePath(MP_SimdPath(path)));
                            MP_BoxBlur_PlainDirectRowsForTest(sweep);
                            Threads t(threads);
                            std::vector<T> in = src, out(n, 1), temp(n);
                            T *d = inPlace ? in.data() : out.data();
                            ASSERT_EQ(MP_MT_BlurUnsignedShort3BufferKernelSizeNoAlloc(K, P, W, H, in.data(), d, 6, 6,
                                                                                     temp.data()),
                                      0);
                            ASSERT_EQ(inPlace ? in : out, expected)
                                << "W=" << W << " K=" << K << " P=" << P << " path=" << MP_simdPathName(MP_SimdPath(path))
                                << " sweep=" << sweep << " threads=" << threads << " inPlace=" << inPlace;
                            // The photograph's green samples as a Grey16 mask
                            // through the mask services' driver.
                            std::vector<T> grey(std::size_t(W) * H);
                            for (std::size_t i = 0; i < grey.size(); ++i)
                                grey[i] = src[3 * i + 1];
                            std::vector<T> greyOut(grey.size(), 1);
                            T *g = inPlace ? grey.data() : greyOut.data();
                            const std::vector<T> greyExpected = refBlur(grey, grey, W, H, 1, 1, ceilRadii(K, P, W));
                            ASSERT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(K, P, W, H, grey.data(), g, 2, 2), 0);
                            ASSERT_EQ(inPlace ? grey : greyOut, greyExpected)
                                << "Grey16 W=" << W << " K=" << K << " P=" << P
                                << " path=" << MP_simdPathName(MP_SimdPath(path)) << " sweep=" << sweep
                                << " threads=" << threads << " inPlace=" << inPlace;
                        }
        }
    }
}

// The row-band form of one signed horizontal pass against the naive
// window sums: rows narrower than the window, as wide as one or two
// vectors and wider, radii from 1 to past the row, values over the whole
// signed range, with the AVX2 row and without it.
TEST(BoxBlur, SignedShortRowMatchesReference)
{
    struct VectorLimit {
        ~VectorLimit() { MP_BoxBlur_LimitVectorBitsForTest(0); }
    } restoreLimit;
    const int widths[] = {2, 7, 8, 9, 16, 17, 40, 203};
    const int radii[] = {1, 3, 8, 19, 60, 250};
    for (int W : widths) {
        std::vector<std::int16_t> in(static_cast<std::size_t>(W));
        std::mt19937 rng{std::uint32_t(W)};
        for (auto &v : in)
            v = std::int16_t(int(rng() % 65536u) - 32768);
        // A run of the extremes, where the sums are largest.
        for (int x = 0; x < W / 3; ++x)
            in[std::size_t(x)] = x % 2 ? std::int16_t(32767) : std::int16_t(-32768);
        for (int r : radii) {
            std::vector<std::int16_t> expected(in.size());
            refPass1D(in, expected, W, 1, 1, 1u, r, false, false, false);
            for (int bits : {256, 128}) {
                MP_BoxBlur_LimitVectorBitsForTest(bits);
                std::vector<std::int16_t> out(in.size(), 7);
                MP_BlurSignedShortRow(in.data(), out.data(), W, r);
                ASSERT_EQ(out, expected) << "W=" << W << " r=" << r << " bits=" << bits;
            }
        }
    }
}

// The row-band form of one signed vertical pass against the naive window
// sums: a band started on its own, and the same band gone down a few rows
// at a time with the window sums carried from one call to the next; bands
// at the top, in the middle and at the bottom, radii from 1 to past the
// picture's height.
TEST(BoxBlur, SignedShortColumnRowsMatchReferenceInChunks)
{
    const int W = 13, H = 37;
    std::vector<std::int16_t> in(std::size_t(W) * H);
    std::mt19937 rng{77u};
    for (auto &v : in)
        v = std::int16_t(int(rng() % 65536u) - 32768);
    struct Band {
        int y0, y1, chunk;
    };
    const Band bands[] = {{0, 37, 37}, {0, 37, 3}, {0, 10, 4}, {11, 30, 1}, {11, 30, 8}, {30, 37, 2}};
    for (int r : {1, 4, 17, 60}) {
        std::vector<std::int16_t> expected(in.size());
        refPass1D(in, expected, W, H, 1, 1u, r, true, false, false);
        for (const Band &b : bands) {
            std::vector<std::int16_t> out(in.size(), 7);
            std::vector<std::int32_t> acc(std::size_t(W), 12345);
            for (int c0 = b.y0; c0 < b.y1; c0 += b.chunk)
                MP_BlurSignedShortColumnRows(in.data(), out.data(), W, H, r, c0, std::min(b.y1, c0 + b.chunk),
                                             acc.data(), c0 != b.y0);
            for (int y = b.y0; y < b.y1; ++y)
                for (int x = 0; x < W; ++x)
                    ASSERT_EQ(out[std::size_t(y) * W + x], expected[std::size_t(y) * W + x])
                        << "r=" << r << " band " << b.y0 << ".." << b.y1 << " by " << b.chunk << " at " << x << ","
                        << y;
        }
    }
}

// A white image gives the largest sums a radius has: at radius 63 the
// vector steps still multiply in 16 bits, at 64 they no longer may.
TEST(BoxBlur, WhiteImageAtTheLargestSumsMatchesReference)
{
    using T = std::uint16_t;
    const int W = 160, H = 140;
    struct VectorLimit {
        ~VectorLimit() { MP_BoxBlur_LimitVectorBitsForTest(0); }
    } restoreLimit;
    std::vector<T> src(std::size_t(W) * H * 3, 65535);
    for (std::size_t i = 0; i < src.size(); i += 97)
        src[i] = 0; // a few dark samples, so that not every sum is the same
    for (int r : {62, 63, 64})
        for (int bits : {512, 256, 128}) {
            MP_BoxBlur_LimitVectorBitsForTest(bits);
            std::vector<T> out(src.size());
            ASSERT_EQ(MP_MT_BlurUnsignedShort3BufferKernelSize(r, 1, W, H, src.data(), out.data(), 6, 6), 0);
            ASSERT_EQ(out, refBlur(src, src, W, H, 3, 7, {r})) << "r=" << r << " bits=" << bits;
            const std::vector<T> grey(src.begin(), src.begin() + std::ptrdiff_t(W) * H);
            std::vector<T> greyOut(grey.size());
            ASSERT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(r, 1, W, H, grey.data(), greyOut.data(), 2, 2), 0);
            ASSERT_EQ(greyOut, refBlur(grey, grey, W, H, 1, 1, {r})) << "Grey16 r=" << r << " bits=" << bits;
        }
}

// More bands than pool threads: a band that reaches its neighbour's rows
// before the neighbour's task has started blurs them itself instead of
// waiting for it (on one thread that wait would never end). Bands of 50
// rows take the path where each band sums its first-round rows.
TEST(BoxBlur, RGB48DriversWithMoreBandsThanThreads)
{
    using T = std::uint16_t;
    const int W = 37, H = 400;
    const std::size_t n = std::size_t(W) * H * 3;
    const std::vector<T> src = randomBuffer<T>(n, 400);
    const int savedMultiplier = MP_idealThreadMultiplier;
    for (auto [threads, multiplier] : {std::pair{1, 8}, std::pair{2, 4}, std::pair{3, 5}})
        for (int K : {1, 9, 24, 60}) {
            const std::vector<T> expected = refBlur(src, src, W, H, 3, 7, evenRadii(K, 1, W));
            Threads t(threads);
            MP_idealThreadMultiplier = multiplier;
            std::vector<T> img = src, temp(n);
            const int rc = MP_MT_BlurUnsignedShort3BufferKernelSizeNoAlloc(K, 1, W, H, img.data(), img.data(), 6, 6, temp.data());
            MP_idealThreadMultiplier = savedMultiplier;
            ASSERT_EQ(rc, 0);
            ASSERT_EQ(img, expected) << "threads=" << threads << " bands=" << threads * multiplier << " K=" << K;
        }
}

// The RGB48 blur of a work image runs its passes in bands of a bounded
// size that look at the cancel request before they start: the bits of the
// plain driver, in place and apart, however many bands that makes on the
// threads; a cancel request at a band's look ends the blur with the cancel
// code. Bands of 600 pixels stand for the two megapixels of a large picture.
TEST(BoxBlur, RGB48WorkImageBlurLooksBetweenBands)
{
    using T = std::uint16_t;
    const int W = 37, H = 400;
    const std::size_t n = std::size_t(W) * H * 3;
    const std::vector<T> src = randomBuffer<T>(n, 401);
    struct Bands {
        Bands() { MP_BlurSetLookBandPixelsForTest(600); }
        ~Bands() { MP_BlurSetLookBandPixelsForTest(0); }
    } bands;
    for (int threads : {1, 3})
        for (int K : {1, 9, 24, 60})
            for (bool inPlace : {true, false}) {
                Threads t(threads);
                std::vector<T> expected(n), img = src, out(n);
                ASSERT_EQ(MP_MT_BlurUnsignedShort3BufferKernelSize(K, 2, W, H, src.data(), expected.data(), 6, 6), 0);
                ASSERT_EQ(MP_MT_BlurUnsignedShort3BufferKernelSizeLooking(K, 2, W, H, img.data(),
                                                                          inPlace ? img.data() : out.data()),
                          0);
                ASSERT_EQ(inPlace ? img : out, expected) << "threads=" << threads << " K=" << K << " inPlace=" << inPlace;
            }
    // One thread: the looks of a call are its start, the 25 bands of each of
    // the two passes and the end of each pass; a cancel at the look of the
    // tenth band ends it.
    Threads t(1);
    constexpr int kMany = 1 << 20;
    std::vector<T> img = src;
    MP_SetCancelRequestAfterLooks(kMany);
    ASSERT_EQ(MP_MT_BlurUnsignedShort3BufferKernelSizeLooking(24, 2, W, H, img.data(), img.data()), 0);
    EXPECT_GE(kMany - MP_CancelRequestLooksLeft(), 1 + 2 * 25);
    MP_SetCancelRequestAfterLooks(10);
    EXPECT_EQ(MP_MT_BlurUnsignedShort3BufferKernelSizeLooking(24, 2, W, H, img.data(), img.data()), MP_ERR_CANCELLED);
    MP_SetCancelRequestAfterLooks(0);
    MP_UI_SetIsCalculatingCancelRequest(0);
}

// Radii from 16000 up sum in 64 bits. The reference sums each window from
// prefix sums here (the naive one would take minutes at this radius).
TEST(BoxBlur, RGB48WideRadiusMatchesPrefixSumReference)
{
    using T = std::uint16_t;
    const int W = 16003, H = 3, r = 16001;
    const std::size_t n = std::size_t(W) * H * 3;
    const std::vector<T> src = randomBuffer<T>(n, 16001);
    // One clamp-to-edge pass along lines of `len` values `step` apart.
    auto pass = [&](const std::vector<T> &in, bool vertical) {
        std::vector<T> out(n);
        const int len = vertical ? H : W, lines = vertical ? W : H;
        for (int l = 0; l < lines; ++l)
            for (int c = 0; c < 3; ++c) {
                auto at = [&](int i) {
                    const std::size_t px = vertical ? std::size_t(i) * W + l : std::size_t(l) * W + i;
                    return px * 3 + std::size_t(c);
                };
                std::vector<long long> prefix(std::size_t(len) + 1, 0);
                for (int i = 0; i < len; ++i)
                    prefix[std::size_t(i) + 1] = prefix[std::size_t(i)] + in[at(i)];
                for (int i = 0; i < len; ++i) {
                    const int lo = i - r, hi = i + r;
                    long long s = prefix[std::size_t(std::min(hi, len - 1)) + 1] - prefix[std::size_t(std::max(lo, 0))];
                    s += (lo < 0 ? -(long long)lo : 0) * in[at(0)] + (hi > len - 1 ? (long long)(hi - len + 1) : 0) * in[at(len - 1)];
                    out[at(i)] = T(fix(s, r, false));
                }
            }
        return out;
    };
    const std::vector<T> expected = pass(pass(src, false), true);
    for (int threads : {1, 3}) {
        Threads t(threads);
        std::vector<T> img = src, temp(n);
        ASSERT_EQ(MP_MT_BlurUnsignedShort3BufferKernelSizeNoAlloc(r, 1, W, H, img.data(), img.data(), 6, 6, temp.data()), 0);
        ASSERT_EQ(img, expected) << "threads=" << threads;
    }
}

TEST(BoxBlur, RGB48SinglePassDrivers)
{
    using T = std::uint16_t;
    for (const Size &s : kSizes)
        for (int r : {0, 1, 3, 50})
            for (bool inPlace : {true, false}) {
                const std::size_t n = std::size_t(s.W) * s.H * 3;
                const std::vector<T> src = randomBuffer<T>(n, 7u + r);
                for (bool vertical : {false, true}) {
                    std::vector<T> dst = inPlace ? src : randomBuffer<T>(n, 99);
                    std::vector<T> expected = dst;
                    if (r > 0)
                        refPass1D(src, expected, s.W, s.H, 3, 7, std::min(r, s.W - 1), vertical, false, false);
                    std::vector<T> in = src;
                    T *out = inPlace ? in.data() : dst.data();
                    const int rc = vertical ? MP_MT_VerBlurUnsignedShort3BufferKernelSize(r, s.W, s.H, in.data(), out)
                                            : MP_MT_HorBlurUnsignedShort3BufferKernelSize(r, s.W, s.H, in.data(), out);
                    ASSERT_EQ(rc, 0);
                    EXPECT_EQ(inPlace ? in : dst, expected) << s.W << "x" << s.H << " r=" << r << " vertical=" << vertical;
                }
            }
}

// ---- Float kinds: running sums written out plainly in the same order ---------------

std::vector<float> refFloatBlur(std::vector<float> cur, int W, int H, int ch, const std::vector<int> &radii,
                                bool unit)
{
    std::vector<float> tmp(cur.size());
    for (int r : radii) {
        const float c = 1.0f / float(2 * r + 1);
        for (int y = 0; y < H; ++y)
            for (int k = 0; k < ch; ++k) {
                auto at = [&](int x) { return cur[(std::size_t(y) * W + clampi(x, W)) * ch + k]; };
                float s = float(r) * at(0);
                for (int i = 0; i < r; ++i)
                    s += at(i);
                for (int x = 0; x < W; ++x) {
                    s += at(x + r);
                    tmp[(std::size_t(y) * W + x) * ch + k] = unit ? s * c : s;
                    s -= at(x - r);
                }
            }
        for (int x = 0; x < W; ++x)
            for (int k = 0; k < ch; ++k) {
                auto at = [&](int y) { return tmp[(std::size_t(clampi(y, H)) * W + x) * ch + k]; };
                float a = float(r) * at(0);
                for (int i = 0; i <= r; ++i)
                    a += at(i);
                for (int y = 0; y < H; ++y) {
                    float v = unit ? std::max(0.0f, c * a) : a * (c / float(2 * r + 1));
                    cur[(std::size_t(y) * W + x) * ch + k] = v;
                    a = a + at(y + r + 1) - at(y - r);
                }
            }
    }
    return cur;
}

TEST(BoxBlur, FloatDriversMatchReference)
{
    std::mt19937 gen(5);
    std::uniform_real_distribution<float> dist(-0.2f, 1.0f);
    for (const Size &s : kSizes)
        for (auto [K, P] : kKP)
            for (int threads : {1, 8}) {
                Threads t(threads);
                for (int ch : {1, 3}) {
                    std::vector<float> src(std::size_t(s.W) * s.H * ch);
                    for (float &v : src)
                        v = dist(gen);
                    const std::vector<int> radii = evenRadii(K, P, s.W);
                    std::vector<float> dst(src.size(), -7.0f);
                    const int rc = ch == 1 ? MP_BlurFloatBufferKernelSize(K, P, s.W, s.H, src.data(), dst.data(), 4, 4)
                                           : MP_BlurFloat3BufferKernelSize(K, P, s.W, s.H, src.data(), dst.data(), 12, 12);
                    ASSERT_EQ(rc, 0);
                    if (!radii.empty()) {
                        EXPECT_EQ(dst, refFloatBlur(src, s.W, s.H, ch, radii, true)) << "ST ch=" << ch;
                    }
                    if (ch == 3) {
                        std::vector<float> mt = src;
                        ASSERT_EQ(MP_MT_BlurFloat3BufferKernelSize(K, P, s.W, s.H, mt.data(), mt.data(), 12, 12), 0);
                        EXPECT_EQ(mt, refFloatBlur(src, s.W, s.H, 3, radii, false))
                            << "MT " << s.W << "x" << s.H << " K=" << K << " P=" << P;
                    }
                }
            }
}

TEST(BoxBlur, SingleThreadedFloatStoresNoNegativeValue)
{
    std::vector<float> src(5 * 5, -1.0f), dst(src.size(), 9.0f);
    src[12] = 1.0f;
    ASSERT_EQ(MP_BlurFloatBufferKernelSize(1, 1, 5, 5, src.data(), dst.data(), 4, 4), 0);
    for (float v : dst)
        EXPECT_GE(v, 0.0f);
}

// ---- Worked examples ---------------------------------------------------------------

TEST(BoxBlur, ConstantImageDarkensByTheFixedPointWeight)
{
    // One box of radius 1 takes 65535 to 65449; a full pass (horizontal,
    // then vertical) applies that step twice: 65449 -> 65364. 0 stays 0.
    std::vector<std::uint16_t> white(20 * 10 * 3, 65535), hor(white.size());
    ASSERT_EQ(MP_MT_HorBlurUnsignedShort3BufferKernelSize(1, 20, 10, white.data(), hor.data()), 0);
    ASSERT_EQ(MP_MT_VerBlurUnsignedShort3BufferKernelSize(1, 20, 10, white.data(), white.data()), 0);
    EXPECT_EQ(hor, std::vector<std::uint16_t>(hor.size(), 65449));
    EXPECT_EQ(white, std::vector<std::uint16_t>(white.size(), 65449));
    std::vector<std::uint16_t> grey(20 * 10, 65535), black(20 * 10, 0);
    ASSERT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(1, 1, 20, 10, grey.data(), grey.data(), 2, 2), 0);
    ASSERT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(1, 1, 20, 10, black.data(), black.data(), 2, 2), 0);
    EXPECT_EQ(grey, std::vector<std::uint16_t>(grey.size(), 65364));
    EXPECT_EQ(black, std::vector<std::uint16_t>(black.size(), 0));
}

TEST(BoxBlur, OnePixelWideImageClearsTheLowBits)
{
    std::vector<std::uint16_t> col = {0x1234, 0xFFFF, 0x00FF, 0xABCD};
    ASSERT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(5, 1, 1, 4, col.data(), col.data(), 2, 2), 0);
    EXPECT_EQ(col, (std::vector<std::uint16_t>{0x1200, 0xFF00, 0x0000, 0xAB00}));
}

TEST(BoxBlur, RadiusSplitExamples)
{
    using T = std::uint16_t;
    const int W = 23, H = 17;
    const std::vector<T> src = randomBuffer<T>(std::size_t(W) * H, 11);
    auto run = [&](auto driver) {
        std::vector<T> b = src;
        EXPECT_EQ(driver(b.data()), 0);
        return b;
    };
    auto ref = [&](std::vector<int> radii) { return refBlur(src, src, W, H, 1, 1, radii); };
    std::vector<T> temp(std::size_t(W) * H);
    // Ceiling split: 10 over 3 passes gives 4, 4, 2; 1 over 2 gives 1 and a skipped pass.
    EXPECT_EQ(run([&](T *b) { return MP_MT_BlurUnsignedShortBufferKernelSize(10, 3, W, H, b, b, 2, 2); }), ref({4, 4, 2}));
    EXPECT_EQ(run([&](T *b) { return MP_MT_BlurUnsignedShortBufferKernelSize(1, 2, W, H, b, b, 2, 2); }), ref({1}));
    // Even split: 10 over 3 gives 3, 3, 3; 2 over 3 does nothing.
    EXPECT_EQ(run([&](T *b) { return MP_MT_BlurUnsignedShortBufferKernelSizeNoAlloc(10, 3, W, H, b, b, 2, 2, temp.data()); }),
              ref({3, 3, 3}));
    EXPECT_EQ(run([&](T *b) { return MP_MT_BlurUnsignedShortBufferKernelSizeNoAlloc(2, 3, W, H, b, b, 2, 2, temp.data()); }),
              src);
    // Ceiling split with a floor of 1: 2 over 3 gives 1, 1, 1.
    EXPECT_EQ(run([&](T *b) { return MP_MT_BlurUnsignedShortBufferKernelSizeMPBuffer(2, 3, W, H, b, b, 2, 2); }),
              ref({1, 1, 1}));
    // The cyclic record driver: 7.9 in 2 passes gives K = 7, step 4: radii 4 and 3.
    const MP_Params rec = recordFor(7.9f, 2.0f);
    EXPECT_EQ(run([&](T *b) { return MP_BlurUnsignedShortBufferNoClip(W, H, b, b, 2, 2, &rec); }),
              refBlur(src, src, W, H, 1, 1, {4, 3}, false, true));
    // Radius larger than the width is limited to W - 1; rows need no limit.
    EXPECT_EQ(run([&](T *b) { return MP_MT_BlurUnsignedShortBufferKernelSize(100, 1, W, H, b, b, 2, 2); }), ref({W - 1}));
}

TEST(BoxBlur, CyclicBlurSpreadsAcrossTheBorders)
{
    using T = std::uint16_t;
    const int W = 20, H = 12;
    const MP_Params rec = recordFor(3.0f, 1.0f);
    std::vector<T> col(std::size_t(W) * H, 0), row(std::size_t(W) * H, 0);
    for (int y = 0; y < H; ++y)
        col[std::size_t(y) * W] = 60000;
    for (int x = 0; x < W; ++x)
        row[x] = 60000;
    std::vector<T> colClamped = col;
    ASSERT_EQ(MP_BlurUnsignedShortBufferNoClip(W, H, col.data(), col.data(), 2, 2, &rec), 0);
    ASSERT_EQ(MP_BlurUnsignedShortBuffer(W, H, colClamped.data(), colClamped.data(), 2, 2, &rec), 0);
    ASSERT_EQ(MP_BlurUnsignedShortBufferNoClip(W, H, row.data(), row.data(), 2, 2, &rec), 0);
    for (int y = 0; y < H; ++y) {
        EXPECT_GT(col[std::size_t(y) * W + W - 1], 0);
        EXPECT_EQ(col[std::size_t(y) * W + W - 1], col[std::size_t(y) * W + 1]); // symmetric around column 0
        EXPECT_EQ(colClamped[std::size_t(y) * W + W - 1], 0);
    }
    for (int x = 0; x < W; ++x)
        EXPECT_GT(row[std::size_t(H - 1) * W + x], 0);
    // The signed cyclic driver likewise.
    std::vector<std::int16_t> s(std::size_t(W) * H, 0);
    for (int y = 0; y < H; ++y)
        s[std::size_t(y) * W] = 30000;
    ASSERT_EQ(MP_BlurSignedShortBufferNoClip(W, H, s.data(), s.data(), 2, 2, &rec), 0);
    EXPECT_GT(s[W - 1], 0);
}

TEST(BoxBlur, RBBlurLeavesSecondChannelUntouched)
{
    const int W = 15, H = 9;
    std::vector<std::uint16_t> img = randomBuffer<std::uint16_t>(std::size_t(W) * H * 3, 3);
    const std::vector<std::uint16_t> before = img;
    ASSERT_EQ(MP_MT_BlurUnsignedShort3RBBufferKernelSize(6, 2, W, H, img.data(), img.data(), 6, 6), 0);
    bool changed = false;
    for (std::size_t i = 0; i < img.size(); i += 3) {
        ASSERT_EQ(img[i + 1], before[i + 1]);
        changed |= img[i] != before[i];
    }
    EXPECT_TRUE(changed);
}

TEST(BoxBlur, RGB48WithoutPassCopiesIntoDistinctDestination)
{
    const std::vector<std::uint16_t> src = randomBuffer<std::uint16_t>(8 * 5 * 3, 4);
    std::vector<std::uint16_t> dst(src.size(), 0), temp(src.size());
    ASSERT_EQ(MP_MT_BlurUnsignedShort3BufferKernelSize(2, 3, 8, 5, src.data(), dst.data(), 6, 6), 0);
    EXPECT_EQ(dst, src);
    std::fill(dst.begin(), dst.end(), 0);
    ASSERT_EQ(MP_MT_BlurUnsignedShort3BufferKernelSizeNoAlloc(2, 3, 8, 5, src.data(), dst.data(), 6, 6, temp.data()), 0);
    EXPECT_EQ(dst, src);
}

// ---- Mended faults -----------------------------------------------------------------

// Distinct source and destination compound every pass, as in place.
TEST(BoxBlur, DistinctBuffersRunEveryPass)
{
    using T = std::uint16_t;
    const int W = 31, H = 19;
    const std::vector<T> src = randomBuffer<T>(std::size_t(W) * H, 21);
    const std::vector<T> threePasses = refBlur(src, src, W, H, 1, 1, {3, 3, 3});
    std::vector<T> temp(src.size());
    const MP_Params rec = recordFor(9.0f, 3.0f);
    const std::vector<std::pair<std::string, std::function<int(const T *, T *)>>> drivers = {
        {"NoAlloc", [&](const T *s, T *d) { return MP_MT_BlurUnsignedShortBufferKernelSizeNoAlloc(9, 3, W, H, s, d, 2, 2, temp.data()); }},
        {"ST", [&](const T *s, T *d) { return MP_BlurUnsignedShortBufferKernelSize(9, 3, W, H, s, d, 2, 2); }},
        {"record", [&](const T *s, T *d) { return MP_BlurUnsignedShortBuffer(W, H, s, d, 2, 2, &rec); }},
        {"MT", [&](const T *s, T *d) { return MP_MT_BlurUnsignedShortBufferKernelSize(9, 3, W, H, s, d, 2, 2); }},
    };
    for (const auto &[name, run] : drivers) {
        std::vector<T> dst(src.size(), 0);
        ASSERT_EQ(run(src.data(), dst.data()), 0);
        EXPECT_EQ(dst, threePasses) << name;
    }
}

TEST(BoxBlur, CyclesDriverWithDistinctBuffersAndEvenPassCount)
{
    using T = std::uint16_t;
    const int W = 29, H = 17;
    const std::vector<T> src = randomBuffer<T>(std::size_t(W) * H, 8);
    for (int P : {1, 2, 3, 4})
        for (int threads : {1, 8}) {
            Threads t(threads);
            const int K = 3 * P;
            // All horizontal passes, then all vertical passes, each rounded to 16 bits.
            std::vector<T> expected = src, tmp(src.size());
            for (int q = 0; q < P; ++q) {
                refPass1D(expected, tmp, W, H, 1, 1, 3, false, false, false);
                expected = tmp;
            }
            for (int q = 0; q < P; ++q) {
                refPass1D(expected, tmp, W, H, 1, 1, 3, true, false, false);
                expected = tmp;
            }
            std::vector<T> in = src, dst(src.size(), 1234), inPlace = src;
            ASSERT_EQ(MP_MT_BlurUnsignedShortBufferKernelSizeMPBuffer_linear(K, P, W, H, in.data(), dst.data(), 2, 2), 0);
            EXPECT_EQ(dst, expected) << "P=" << P;
            EXPECT_EQ(in, src) << "the source was written, P=" << P;
            ASSERT_EQ(MP_MT_BlurUnsignedShortBufferKernelSizeMPBuffer_linear(K, P, W, H, inPlace.data(), inPlace.data(), 2, 2), 0);
            EXPECT_EQ(inPlace, expected) << "in place, P=" << P;
        }
}

TEST(BoxBlur, ScratchDriversAcceptBuffersInsideTheScratchBuffer)
{
    using T = std::uint16_t;
    const int W = 16, H = 8;
    const std::vector<T> src = randomBuffer<T>(std::size_t(W) * H, 31);
    auto *scratch = static_cast<T *>(MP_UpdateBuffer(src.size() * sizeof(T)));
    ASSERT_NE(scratch, nullptr);
    std::copy(src.begin(), src.end(), scratch);
    ASSERT_EQ(MP_MT_BlurUnsignedShortBufferKernelSizeMPBuffer(4, 2, W, H, scratch, scratch, 2, 2), 0);
    EXPECT_EQ(std::vector<T>(scratch, scratch + src.size()), refBlur(src, src, W, H, 1, 1, {2, 2}));
}

// The drivers that find their own temporary keep it for the next blur: a
// run of sizes growing and shrinking, with the images in the core's scratch
// buffer as the frame operators hold them, gives what the drivers with a
// fresh temporary give, on 1 and on 8 threads.
TEST(BoxBlur, PooledTemporariesGiveTheResultOfAFreshOne)
{
    const int saved = MP_UI_GetIdealThreadCount();
    struct Size {
        int W, H;
    };
    for (int threads : {8, 1}) {
        MP_UI_SetIdealThreadCount(threads);
        for (Size z : {Size{90, 70}, Size{17, 9}, Size{120, 80}, Size{3, 1}, Size{90, 70}}) {
            const std::size_t n = std::size_t(z.W) * z.H;
            const std::vector<std::uint16_t> rgb = randomBuffer<std::uint16_t>(3 * n, z.W + 7 * z.H);
            std::vector<std::uint16_t> expectRgb = rgb, temp(3 * n, 0);
            ASSERT_EQ(MP_MT_BlurUnsignedShort3BufferKernelSizeNoAlloc(6, 2, z.W, z.H, expectRgb.data(), expectRgb.data(), 6, 6,
                                                                      temp.data()),
                      0);
            auto *inScratch = static_cast<std::uint16_t *>(MP_UpdateBuffer(3 * n * sizeof(std::uint16_t)));
            ASSERT_NE(inScratch, nullptr);
            std::copy(rgb.begin(), rgb.end(), inScratch);
            ASSERT_EQ(MP_MT_BlurUnsignedShort3BufferKernelSize(6, 2, z.W, z.H, inScratch, inScratch, 6, 6), 0);
            ASSERT_EQ(std::vector<std::uint16_t>(inScratch, inScratch + 3 * n), expectRgb) << z.W << "x" << z.H;

            const std::vector<std::int16_t> grey = randomBuffer<std::int16_t>(n, z.W * 3 + z.H);
            std::vector<std::int16_t> expectGrey = grey, got = grey, tempGrey(n, 0);
            ASSERT_EQ(MP_MT_BlurSignedShortBufferKernelSizeNoAlloc(5, 2, z.W, z.H, expectGrey.data(), expectGrey.data(), 2, 2,
                                                                   tempGrey.data()),
                      0);
            ASSERT_EQ(MP_MT_BlurSignedShortBufferKernelSize(5, 2, z.W, z.H, got.data(), got.data(), 2, 2), 0);
            ASSERT_EQ(got, expectGrey) << z.W << "x" << z.H;
        }
        MP_BlurReleaseTemporaries();
    }
    MP_UI_SetIdealThreadCount(saved);
}

// A temporary of the pool comes with every page touched, in bands that
// look at the cancel request, whether it is a fresh block or one that
// replaces a smaller block: the blur passes run every band to its end, and
// fresh pages met there are a long stretch without a look on a large
// picture. A cancel request that stops the touch still hands the block
// out; its next taker finds it touched whole, its contents kept.
TEST(BoxBlur, PooledTemporariesComeWithEveryPageTouchedInBandsThatLook)
{
    constexpr std::size_t kSmall = std::size_t(6) << 20, kLarge = std::size_t(48) << 20;
    const int saved = MP_UI_GetIdealThreadCount();
    for (int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        MP_UI_SetIdealThreadCount(threads);
        MP_BlurReleaseTemporaries();
        constexpr int kMany = 1 << 20;
        MP_SetCancelRequestAfterLooks(kMany);
        void *small = MP_BlurTemporaryForTest(kSmall);
        ASSERT_NE(small, nullptr);
        EXPECT_TRUE(testsupport::everyPageResident(small, kSmall));
        void *large = MP_BlurTemporaryForTest(kLarge); // replaces the smaller block
        const int looks = kMany - MP_CancelRequestLooksLeft();
        MP_SetCancelRequestAfterLooks(0);
        ASSERT_NE(large, nullptr);
        EXPECT_TRUE(testsupport::everyPageResident(large, kLarge));
        // A look at least every few megabytes.
        EXPECT_GE(looks, int((kSmall + kLarge) >> 22));

        MP_BlurReleaseTemporaries();
        MP_SetCancelRequestAfterLooks(2);
        void *stopped = MP_BlurTemporaryForTest(kLarge);
        MP_SetCancelRequestAfterLooks(0);
        MP_UI_SetIsCalculatingCancelRequest(0);
        ASSERT_NE(stopped, nullptr);
        EXPECT_FALSE(testsupport::everyPageResident(stopped, kLarge));
        auto *bytes = static_cast<unsigned char *>(stopped);
        bytes[0] = 0x5A;
        bytes[kLarge / 2] = 0xA5;
        EXPECT_EQ(MP_BlurTemporaryForTest(kLarge / 4), stopped);
        EXPECT_TRUE(testsupport::everyPageResident(stopped, kLarge));
        EXPECT_EQ(bytes[0], 0x5A);
        EXPECT_EQ(bytes[kLarge / 2], 0xA5);
    }
    MP_BlurReleaseTemporaries();
    MP_UI_SetIdealThreadCount(saved);
}

TEST(BoxBlur, ErrorsLeaveTheDestinationAsItWas)
{
    using T = std::uint16_t;
    std::vector<T> buf(12, 777);
    const std::vector<T> before = buf;
    // Bad sizes of the RGB48 drivers.
    EXPECT_EQ(MP_MT_BlurUnsignedShort3BufferKernelSize(3, 1, 0, 2, buf.data(), buf.data(), 6, 6), -99);
    EXPECT_EQ(MP_MT_BlurUnsignedShort3BufferKernelSizeNoAlloc(3, 1, 2, -1, buf.data(), buf.data(), 6, 6, buf.data()), -99);
    EXPECT_EQ(MP_MT_HorBlurUnsignedShort3BufferKernelSize(3, 0, 2, buf.data(), buf.data()), -99);
    EXPECT_EQ(MP_MT_VerBlurUnsignedShort3BufferKernelSize(3, 2, 0, buf.data(), buf.data()), -99);
    // A missing temporary.
    EXPECT_EQ(MP_MT_BlurUnsignedShortBufferKernelSizeNoAlloc(4, 2, 4, 3, buf.data(), buf.data(), 2, 2, nullptr), -1);
    EXPECT_EQ(MP_MT_BlurUnsignedShort3BufferKernelSizeNoAlloc(4, 2, 2, 2, buf.data(), buf.data(), 6, 6, nullptr), -1);
    EXPECT_EQ(MP_MT_BlurSignedShortBufferKernelSizeNoAlloc(4, 2, 4, 3, reinterpret_cast<std::int16_t *>(buf.data()),
                                                           reinterpret_cast<std::int16_t *>(buf.data()), 2, 2, nullptr),
              -1);
    // A temporary too large to allocate (the image is declared far larger
    // than memory; the drivers fail before reading it).
    const int huge = 1 << 20;
    EXPECT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(4, 2, huge, huge, buf.data(), buf.data(), 2, 2), -1);
    EXPECT_EQ(MP_MT_BlurUnsignedShort3BufferKernelSize(4, 2, huge, huge, buf.data(), buf.data(), 6, 6), -1);
    EXPECT_EQ(MP_BlurUnsignedShortBufferKernelSize(4, 2, huge, huge, buf.data(), buf.data(), 2, 2), -1);
    EXPECT_EQ(MP_MT_BlurUnsignedShortBufferKernelSizeMPBuffer(4, 2, huge, huge, buf.data(), buf.data(), 2, 2), -1);
    // Null buffers.
    EXPECT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(4, 2, 4, 3, nullptr, buf.data(), 2, 2), -2);
    EXPECT_EQ(buf, before);
}

// Every multithreaded driver reports a cancel request pending before its
// first pass as MP_ERR_CANCELLED and writes nothing, so that a caller can
// tell it from a finished blur.
TEST(BoxBlur, CancelBeforeTheRunIsReportedAndWritesNothing)
{
    const int W = 40, H = 30;
    const std::vector<std::uint16_t> g16 = randomBuffer<std::uint16_t>(std::size_t(W) * H, 2);
    const std::vector<std::uint16_t> rgb = randomBuffer<std::uint16_t>(std::size_t(W) * H * 3, 3);
    const std::vector<std::int16_t> s16 = randomBuffer<std::int16_t>(std::size_t(W) * H, 4);
    const std::vector<std::uint8_t> g8 = randomBuffer<std::uint8_t>(std::size_t(W) * H, 5);
    std::vector<float> f3(std::size_t(W) * H * 3);
    for (std::size_t i = 0; i < f3.size(); ++i)
        f3[i] = float(rgb[i]);
    struct Case {
        const char *name;
        std::function<int()> run;
        std::function<bool()> unchanged;
    };
    std::vector<std::uint16_t> a16 = g16, argb = rgb, t16(rgb.size());
    std::vector<std::int16_t> as16 = s16, ts16(s16.size());
    std::vector<std::uint8_t> a8 = g8, t8(g8.size());
    std::vector<float> af3 = f3;
    const std::vector<Case> cases = {
        {"SignedShort", [&] { return MP_MT_BlurSignedShortBufferKernelSize(6, 2, W, H, as16.data(), as16.data(), 2, 2); },
         [&] { return as16 == s16; }},
        {"UnsignedShort", [&] { return MP_MT_BlurUnsignedShortBufferKernelSize(6, 2, W, H, a16.data(), a16.data(), 2, 2); },
         [&] { return a16 == g16; }},
        {"UnsignedShort3", [&] { return MP_MT_BlurUnsignedShort3BufferKernelSize(6, 2, W, H, argb.data(), argb.data(), 6, 6); },
         [&] { return argb == rgb; }},
        {"UnsignedShort3RB", [&] { return MP_MT_BlurUnsignedShort3RBBufferKernelSize(6, 2, W, H, argb.data(), argb.data(), 6, 6); },
         [&] { return argb == rgb; }},
        {"UnsignedChar", [&] { return MP_MT_BlurUnsignedCharBufferKernelSize(6, 2, W, H, a8.data(), a8.data(), 1, 1); },
         [&] { return a8 == g8; }},
        {"Float3", [&] { return MP_MT_BlurFloat3BufferKernelSize(6, 2, W, H, af3.data(), af3.data(), 12, 12); },
         [&] { return af3 == f3; }},
        {"SignedShortNoAlloc", [&] { return MP_MT_BlurSignedShortBufferKernelSizeNoAlloc(6, 2, W, H, as16.data(), as16.data(), 2, 2, ts16.data()); },
         [&] { return as16 == s16; }},
        {"UnsignedShortNoAlloc", [&] { return MP_MT_BlurUnsignedShortBufferKernelSizeNoAlloc(6, 2, W, H, a16.data(), a16.data(), 2, 2, t16.data()); },
         [&] { return a16 == g16; }},
        {"UnsignedShort3NoAlloc", [&] { return MP_MT_BlurUnsignedShort3BufferKernelSizeNoAlloc(6, 2, W, H, argb.data(), argb.data(), 6, 6, t16.data()); },
         [&] { return argb == rgb; }},
        {"UnsignedCharNoAlloc", [&] { return MP_MT_BlurUnsignedCharBufferKernelSizeNoAlloc(6, 2, W, H, a8.data(), a8.data(), 1, 1, t8.data()); },
         [&] { return a8 == g8; }},
        {"MPBuffer", [&] { return MP_MT_BlurUnsignedShortBufferKernelSizeMPBuffer(6, 2, W, H, a16.data(), a16.data(), 2, 2); },
         [&] { return a16 == g16; }},
        {"MPBuffer_linear", [&] { return MP_MT_BlurUnsignedShortBufferKernelSizeMPBuffer_linear(6, 2, W, H, a16.data(), a16.data(), 2, 2); },
         [&] { return a16 == g16; }},
        {"HorRGB48", [&] { return MP_MT_HorBlurUnsignedShort3BufferKernelSize(3, W, H, argb.data(), argb.data()); },
         [&] { return argb == rgb; }},
        {"VerRGB48", [&] { return MP_MT_VerBlurUnsignedShort3BufferKernelSize(3, W, H, argb.data(), argb.data()); },
         [&] { return argb == rgb; }},
        {"Grey16Smooth", [&] { return MP_MT_CalcSPGrey16Smooth(1, W, H, a16.data()); }, [&] { return a16 == g16; }},
    };
    for (const Case &c : cases) {
        MP_UI_SetIsCalculatingCancelRequest(1);
        const int rc = c.run();
        MP_UI_SetIsCalculatingCancelRequest(0);
        EXPECT_EQ(rc, MP_ERR_CANCELLED) << c.name;
        EXPECT_TRUE(c.unchanged()) << c.name;
        // Without the request the same call blurs.
        EXPECT_EQ(c.run(), 0) << c.name;
        EXPECT_FALSE(c.unchanged()) << c.name;
        a16 = g16, argb = rgb, as16 = s16, a8 = g8, af3 = f3;
    }
}

TEST(BoxBlur, CancelDuringTheRunLeavesOldOrCompleteImage)
{
    using T = std::uint16_t;
    Threads t(4);
    const int W = 300, H = 200;
    const std::vector<T> src = randomBuffer<T>(std::size_t(W) * H, 9);
    std::vector<T> complete = src;
    ASSERT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(40, 8, W, H, complete.data(), complete.data(), 2, 2), 0);
    for (int attempt = 0; attempt < 5; ++attempt) {
        std::vector<T> img = src;
        std::atomic<bool> go{false};
        std::thread canceller([&] {
            while (!go.load())
                std::this_thread::yield();
            std::this_thread::sleep_for(std::chrono::microseconds(200 * attempt));
            MP_UI_SetIsCalculatingCancelRequest(1);
        });
        go.store(true);
        const int rc = MP_MT_BlurUnsignedShortBufferKernelSize(40, 8, W, H, img.data(), img.data(), 2, 2);
        canceller.join();
        MP_UI_SetIsCalculatingCancelRequest(0);
        // Either the cancel came before the first pass and was reported, or
        // the blur ran to its end.
        EXPECT_TRUE((rc == MP_ERR_CANCELLED && img == src) || (rc == 0 && img == complete)) << "attempt " << attempt;
    }
}

TEST(BoxBlur, SmoothUsesTheSizeRulesAndReturnsTheBlurResult)
{
    using T = std::uint16_t;
    EXPECT_EQ(MP_MT_CalcSPGrey16Smooth(1, 0, 5, nullptr), -7);
    EXPECT_EQ(MP_MT_CalcSPGrey16Smooth(1, 5, 5, nullptr), -2);
    // 7000 wide: K = 100 in 3 passes (strong) or K = 33 in 2 passes.
    const int W = 7000, H = 3;
    const std::vector<T> src = randomBuffer<T>(std::size_t(W) * H, 12);
    for (int strong : {1, 0}) {
        std::vector<T> a = src, b = src;
        ASSERT_EQ(MP_MT_CalcSPGrey16Smooth(strong, W, H, a.data()), 0);
        ASSERT_EQ(strong ? MP_MT_BlurUnsignedShortBufferKernelSize(100, 3, W, H, b.data(), b.data(), 2, 2)
                         : MP_MT_BlurUnsignedShortBufferKernelSize(33, 2, W, H, b.data(), b.data(), 2, 2),
                  0);
        EXPECT_EQ(a, b) << "strong=" << strong;
    }
    // A failed blur is reported, not hidden behind 0.
    std::vector<T> small(16, 5);
    EXPECT_EQ(MP_MT_CalcSPGrey16Smooth(1, 1 << 20, 1 << 20, small.data()), -1);
    EXPECT_EQ(small, std::vector<T>(16, 5));
}

TEST(BoxBlur, PassCountBelowOneDoesNothing)
{
    std::vector<std::uint16_t> img = randomBuffer<std::uint16_t>(6 * 4, 1);
    const auto before = img;
    EXPECT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(5, 0, 6, 4, img.data(), img.data(), 2, 2), 0);
    EXPECT_EQ(MP_MT_BlurUnsignedShortBufferKernelSizeMPBuffer_linear(5, -1, 6, 4, img.data(), img.data(), 2, 2), 0);
    const MP_Params nan = recordFor(std::numeric_limits<float>::quiet_NaN(), 2.0f);
    EXPECT_EQ(MP_BlurUnsignedShortBuffer(6, 4, img.data(), img.data(), 2, 2, &nan), 0);
    EXPECT_EQ(MP_BlurUnsignedShortBufferNoClip(6, 4, img.data(), img.data(), 2, 2, &nan), 0);
    EXPECT_EQ(img, before);
}

} // namespace

namespace {

// A vertical task queued without the driver's accumulator row allocates its
// own; the drivers hand theirs over so that no column task can fail after
// the destination has been written.
TEST(BoxBlur, VerticalTaskWithoutAccumulatorAllocatesItsOwn)
{
    using T = std::uint16_t;
    const int W = 13, H = 9, r = 2;
    const std::vector<T> src = randomBuffer<T>(std::size_t(W) * H, 41);
    std::vector<T> out(src.size(), 0), expected(src.size(), 0);
    refPass1D(src, expected, W, H, 1, 1, r, true, false, false);
    MP_BandFailure failure;
    MP_BlurTaskValues v;
    v.width = W;
    v.height = H;
    v.radius = r;
    v.src = const_cast<T *>(src.data());
    v.dst = out.data();
    v.failure = &failure;
    TaskFuncParams p;
    p.values = &v;
    p.band_count = 3;
    for (int k = 0; k < 3; ++k) {
        p.band_index = k;
        MP_vert_BlurUnsignedShortBufferKernelSize(p);
    }
    EXPECT_FALSE(failure.isSet());
    EXPECT_EQ(out, expected);
}

} // namespace
