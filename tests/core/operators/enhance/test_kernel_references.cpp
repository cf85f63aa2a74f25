// The fast row loops of the median and the sharpen operators against the
// per-pixel forms they replaced, kept here as references: the results must
// be the same to the bit, on 1 and on 8 threads, clamped and wrapped, into
// a separate destination and in place.
#include "EnhanceTestUtil.h"

#include "core/operators/enhance/MP_enhance_internal.h"
#include "tests/support/FastPathCheck.h"

#include "core/runtime/MP_math.h"
#include "core/runtime/MP_scratch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>

using namespace enhancetest;

namespace {

struct Size {
    int w, h;
};
const Size kSizes[] = {{17, 9}, {1, 5}, {2, 3}, {8, 4}, {64, 2}, {37, 23}, {203, 11}, {96, 40}};
// The median's as well: a single pixel, row and square, and rows of
// several of its plain path's chunks (512 samples) with an odd last one.
const Size kMedianSizes[] = {{1, 1}, {9, 1}, {2, 2},   {17, 9},   {1, 5},  {2, 3},
                             {8, 4}, {64, 2}, {37, 23}, {203, 11}, {401, 7}, {96, 40}};
const float kStrengths[] = {1.0f, 0.7f, 0.25f};

// A tone spline that is not flat, so that the tone weight takes effect.
void bentSpline(MP_Params &p, int row)
{
    const float ys[6] = {0.2f, 1.0f, 0.6f, 1.0f, 0.9f, 0.4f};
    fixtures::setSpline(p, row, ys);
}

int sideColumn(int x, int w, bool wrap)
{
    if (x < 0)
        return wrap ? w - 1 : 0;
    if (x >= w)
        return wrap ? 0 : w - 1;
    return x;
}

// The median operator's reduced task as it was, per pixel, with a full
// sort for the median. MP_temp2_table holds the tone weights of the run.
Buffer16 medianReference(const Buffer16 &src, int w, int h, float s, const MP_Params &p, bool wrap)
{
    Buffer16 out(src.size());
    const MP_float3 lf = MP_frameLumFloat(&p);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float m[3];
            for (int c = 0; c < 3; ++c) {
                unsigned short v[9];
                int k = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        v[k++] = src[3 * (std::size_t(std::clamp(y + dy, 0, h - 1)) * w + sideColumn(x + dx, w, wrap)) + c];
                std::sort(v, v + 9);
                m[c] = float(v[4]);
            }
            const unsigned short *sp = &src[3 * (std::size_t(y) * w + x)];
            unsigned short *op = &out[3 * (std::size_t(y) * w + x)];
            const float v0 = sp[0], v1 = sp[1], v2 = sp[2];
            float f[3] = {m[0] * s + v0 * (1.0f - s), m[1] * s + v1 * (1.0f - s), m[2] * s + v2 * (1.0f - s)};
            const int li = MP_iclamp(int(lf.x * v0 + lf.y * v1 + lf.z * v2), 0, 65535);
            const float wt = MP_temp2_table[li];
            if (wt != 1.0f) {
                f[0] = f[0] * wt + v0 * (1.0f - wt);
                f[1] = f[1] * wt + v1 * (1.0f - wt);
                f[2] = f[2] * wt + v2 * (1.0f - wt);
            }
            for (int c = 0; c < 3; ++c)
                op[c] = MP_frameRaw2S(f[c]);
        }
    return out;
}

// The sharpen operator's reduced task as it was, per pixel.
Buffer16 sharpenReference(const Buffer16 &src, int w, int h, float s, const MP_Params &p, bool wrap)
{
    const MP_FrameLumWeights lw = MP_frameLumWeights(&p);
    std::vector<int> lum(std::size_t(w) * h);
    for (std::size_t i = 0; i < lum.size(); ++i)
        lum[i] = MP_frameLum14(lw, src[3 * i], src[3 * i + 1], src[3 * i + 2]) & 0xFFFF;
    Buffer16 out(src.size());
    const float c = MP_FRAME_C, kq = 20.0f / 65535.0f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int hi = 0, lo = 65535;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int v = lum[std::size_t(std::clamp(y + dy, 0, h - 1)) * w + sideColumn(x + dx, w, wrap)];
                    hi = std::max(hi, v), lo = std::min(lo, v);
                }
            const int Y = lum[std::size_t(y) * w + x];
            const unsigned short *sp = &src[3 * (std::size_t(y) * w + x)];
            const MP_float3 S = MP_frameLoad(sp);
            MP_float3 E = S;
            if (hi - lo > 0 && Y > 0) {
                float q = float(hi - lo) * kq;
                if (q > 1.0f)
                    q = 1.0f;
                const float num = float(Y - (lo >> 1));
                const float den = (float(Y) * c) * float((hi >> 1) + 32768 - (lo >> 1));
                const float f = (1.0f - s) + s * (num / den * q + (1.0f - q));
                E = {float(sp[0]) * c * f, float(sp[1]) * c * f, float(sp[2]) * c * f};
            }
            MP_frameStore(&out[3 * (std::size_t(y) * w + x)], MP_frameToneMix(S, E, MP_temp2_table[Y]));
        }
    return out;
}

using Reference = Buffer16 (*)(const Buffer16 &, int, int, float, const MP_Params &, bool);

// The natural photograph at w x h, decoded once for the process (empty
// when it cannot be read).
const Buffer16 &photoOnce(int w, int h)
{
    static std::map<std::pair<int, int>, Buffer16> photos;
    auto it = photos.find({w, h});
    if (it == photos.end())
        it = photos.emplace(std::make_pair(w, h), mptest::photoRGB48(w, h)).first;
    return it->second;
}

// The sizes run on seeded noise with a few black pixels; the last one on a
// natural photograph instead where it can be read (decoded once per size
// for the process: every path and block width runs on the same picture).
template <std::size_t N = std::size(kSizes)>
void expectReference(MP_KernelFunction fn, Reference reference, int splineRow, int layerRow,
                     const Size (&sizes)[N] = kSizes)
{
    const OpInfo op = {"", fn, splineRow, layerRow, -1, false, {}};
    const Buffer16 &photo = photoOnce(sizes[N - 1].w, sizes[N - 1].h);
    for (int pano = 0; pano < 2; ++pano) {
        Panorama pm(pano);
        for (const Size &z : sizes)
            for (float s : kStrengths)
                for (bool bent : {true, false}) {
                    MP_Params p = makeParams(op);
                    p.p[0][0] = s;
                    if (bent)
                        bentSpline(p, splineRow); // else flat at 1
                    // Noise over the whole range, with a few black pixels,
                    // every other one only nearly black: (1, 0, 1) has
                    // luminance 0 too.
                    Buffer16 src = fixtures::noiseRGB48(z.w, z.h, 7 + z.w * 3 + z.h);
                    for (std::size_t i = 0, k = 0; i < src.size(); i += 29, ++k) {
                        const std::uint16_t v = k % 2 ? 1 : 0;
                        src[i - i % 3] = src[i - i % 3 + 2] = v;
                        src[i - i % 3 + 1] = 0;
                    }
                    if (&z == &sizes[N - 1] && !photo.empty())
                        src = photo;
                    Buffer16 one(src.size()), eight(src.size());
                    {
                        Threads t(1);
                        ASSERT_EQ(run(op, p, src, one, z.w, z.h), 0);
                    }
                    {
                        Threads t(8);
                        ASSERT_EQ(run(op, p, src, eight, z.w, z.h), 0);
                    }
                    // A flat spline fills the tone table with exact ones: the
                    // operators' shortcut for it is what runs then.
                    if (!bent) {
                        ASSERT_TRUE(std::all_of(MP_temp2_table, MP_temp2_table + 65536, [](float v) { return v == 1.0f; }));
                    }
                    const Buffer16 ref = reference(src, z.w, z.h, s, p, pano != 0);
                    ASSERT_EQ(one, eight) << z.w << "x" << z.h << " s " << s << " pano " << pano << " bent " << bent;
                    ASSERT_EQ(one, ref) << z.w << "x" << z.h << " s " << s << " pano " << pano << " bent " << bent;
                    // In place the operators go through their own output image.
                    Buffer16 img = src;
                    ASSERT_EQ(runInPlace(op, p, img, z.w, z.h), 0);
                    ASSERT_EQ(img, ref) << "in place " << z.w << "x" << z.h << " s " << s << " pano " << pano;
                }
    }
}

} // namespace

// On every vector path this processor runs: the plain path's chunked rows
// and the wider paths' (two rows at a time, a band's odd last row alone;
// rows of several chunks).
TEST(KernelReference, MedianReducedEqualsThePerPixelForm)
{
    for (int path : mptest::rowPaths()) {
        mptest::RowPath forced(path);
        SCOPED_TRACE(std::string("path ") + mptest::rowPathName(path));
        expectReference(MP_calcPixelDeNoiseMedian, medianReference, 1, 2, kMedianSizes);
    }
}

// Every form of the reduced task: the sixteen-pixel blocks (where the
// processor has AVX-512), the eight-pixel blocks (AVX2 and SSE2), and the
// factor and sample loops alone, one block width a case. On every vector
// path this processor runs: the luminance rows the bands compute
// themselves follow it.
class SharpenBlocks : public ::testing::TestWithParam<int>
{
protected:
    void TearDown() override { MP_sharpenBlockBitsForTest(512); }
};

TEST_P(SharpenBlocks, ReducedEqualsThePerPixelForm)
{
    const int bits = GetParam();
    for (int path : mptest::rowPaths()) {
        mptest::RowPath forced(path);
        SCOPED_TRACE("blocks of at most " + std::to_string(bits) + " bits, path " + mptest::rowPathName(path));
        MP_sharpenBlockBitsForTest(bits);
        expectReference(MP_calcPixelSharpen, sharpenReference, 1, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(KernelReference, SharpenBlocks, ::testing::Values(512, 256, 128, 0),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return "AtMost" + std::to_string(info.param) + "Bits";
                         });
