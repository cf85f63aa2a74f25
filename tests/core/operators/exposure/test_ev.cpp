// Exposure value, re-exposure, synthetic exposure and shadow/light
// balance: neutral settings, the worked cases, plain models of the curves,
// and the frame's rules for every entry.
#include "core/operators/exposure/MP_exposure_ev.h"
#include "tests/core/operators/exposure/ExposureTestUtil.h"
#include "tests/support/PhotoFixture.h"

#include <algorithm>
#include <cmath>

using namespace exposuretest;

namespace {
// Runs four exposure kernels on 16-bit RGB images and compares their output with expected values
// worked out again inside the tests. A test fills a parameter record from params(), hands it to
// call() and checks the destination, mostly for exact equality, so the order of float operations
// in a model matters. ops() is the table behind the shared frame and cancel checks, while
// exposureModel() serves the exposure value test. call() works on copies of the record and the
// source, so one run cannot alter the input of the next.
MP_Params params() { return fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f); }

// The record comes by value and the source is copied into s, so whatever a kernel writes to them
// stays here. For the same reason this helper cannot make an in-place run. The 6, 6 match the 6
// bytes of a pixel with three 16-bit channels.
int call(MP_KernelFunction fn, MP_Params p, const Buffer16 &src, Buffer16 &dst, int w, int h)
{
    Buffer16 s = src;
    return fn(w, h, s.data(), dst.data(), 6, 6, &p);
}

// Sends the samples through frameConv, because a neutral run is expected to give the frame's round
// trip of a sample, which need not be the source value itself.
Buffer16 converted(const Buffer16 &src)
{
    Buffer16 r(src.size());
    std::transform(src.begin(), src.end(), r.begin(), frameConv);
    return r;
}

// Built once, on the first call, and handed out by reference. The braces list the slider rows that
// the lambda sets; the number after them is 2 for the kernels whose own tests below call
// setLayer(p, 2), and -1 for the others.
const std::vector<Op> &ops()
{
    static const std::vector<Op> t = {
        {"ExposureValue", MP_calcPixelExposureValue, {0, 1}, 2,
         [](MP_Params &p) {
             // In the model this gives c = -0.4 / 1.1 = -0.364, the darkening branch with its
             // black and white stretch; the next entry gives c = (0.02 + 0.4) / 1.1 = 0.382, which
             // has no stretch.
             p.p[0][0] = 0.3f;
             p.p[1][0] = 0.5f;
         }},
        {"ExposureValue brighter", MP_calcPixelExposureValue, {0, 1}, 2,
         [](MP_Params &p) {
             p.p[0][0] = 0.7f;
             p.p[1][0] = 0.6f;
         }},
        {"ReExposePicture", MP_calcPixelReExposePicture, {0, 1}, -1,
         [](MP_Params &p) {
             p.p[0][0] = 0.5f;
             p.p[1][0] = 0.8f;
         }},
        {"SyntheticExposePicture up", MP_calcPixelSyntheticExposePicture, {0}, -1,
         [](MP_Params &p) { p.p[0][0] = 0.8f; }},
        {"SyntheticExposePicture down", MP_calcPixelSyntheticExposePicture, {0}, -1,
         [](MP_Params &p) { p.p[0][0] = 0.2f; }},
        {"BalanceShadowLight", MP_calcPixelBalanceShadowLight, {0, 1}, 2,
         [](MP_Params &p) {
             p.p[0][0] = 0.5f;
             p.p[1][0] = 0.5f;
         }},
    };
    return t;
}

// ExposureValue as a plain per-pixel model.
Buffer16 exposureModel(const Buffer16 &src, float s0, float s1)
{
    // Sliders run 0..1 with 0.5 as the neutral middle; here they become -1..1 with 0 as neutral.
    const float e = (s0 - 0.5f) * 2.0f, a = (s1 - 0.5f) * 2.0f;
    // The second slider has a tenth of the first one's weight, and dividing by 1.1 keeps c within
    // -1..1. Sliders 0.45 and 0.9 give (0.08 - 0.1) / 1.1 = -0.018, still on the dark side.
    const float c = (0.1f * a + e) / 1.1f;
    const float sg = c > 0.0f ? 1.0f : (c < 0.0f ? -1.0f : 0.0f);
    // The exponent is 1 at c = 0, 1 / 1.5 = 0.667 at c = 1 and 1 / 0.5 = 2 at c = -1. With c in
    // -1..1 the divisor stays at 0.5 or more.
    const float x = 1.0f / (sg * 0.5f * c * c + 1.0f);
    // Both branches meet at gain 1 for c = 0; the ends are 6.5 at c = 1 and 1 / 4.75 = 0.21 at c =
    // -1.
    const float g = c >= 0.0f ? 1.0f + 5.5f * std::fabs(c) : 1.0f / (1.0f + 3.75f * std::fabs(c));
    std::vector<float> wk(src.size());
    for (std::size_t i = 0; i < src.size(); ++i)
        wk[i] = std::pow(float(src[i]) * MP_FRAME_C * g, x);
    // With r = 0 the final formula reduces to wk[i], so brightening and neutral settings skip the
    // stretch.
    float r = 0.0f, m = 0.0f, o = 1.0f;
    if (c < 0.0f) {
        r = 0.1f * std::fabs(c);
        float lo = 1e9f, hi = 0.0f;
        // The range is taken from channel sums of whole pixels, not from single channels, so it
        // needs a complete pass over wk before the first output sample can be made.
        for (std::size_t i = 0; i < wk.size(); i += 3) {
            const float s = wk[i] + wk[i + 1] + wk[i + 2];
            lo = std::min(lo, s);
            hi = std::max(hi, s);
        }
        m = std::max(lo / 3.0f, 0.0f);
        o = std::min(hi / 3.0f, 1.0f);
        // A flat image has its darkest and brightest pixel equal, which would make o - m zero in
        // the division below.
        if (m >= o)
            o = m + 0.001f;
    }
    Buffer16 out(src.size());
    // Mixes the curve's value with the same value stretched from m..o to 0..1, the stretch taking
    // a share r of at most 0.1.
    for (std::size_t i = 0; i < src.size(); ++i)
        out[i] = MP_frameF2S((1.0f - r) * wk[i] + (wk[i] - m) * (r / (o - m)));
    return out;
}
} // namespace

TEST(Exposure, FrameRulesHoldForEveryEntry)
{
    for (const Op &op : ops())
        checkFrameRules(op);
}

TEST(Exposure, NeutralSettingsGiveTheFrameConversion)
{
    const int w = 33, h = 7;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 4);
    const Buffer16 conv = converted(src);
    // Exposure value at 0.5 and 0.5 has c = 0, hence gain 1 and exponent 1. Synthetic exposure at
    // 0.5 has exponent 1 and nothing added; the table above lists row 0 alone for it, so its p1 is
    // a filler.
    struct Case {
        MP_KernelFunction fn;
        float p0, p1;
    } cases[] = {
        {MP_calcPixelExposureValue, 0.5f, 0.5f},
        {MP_calcPixelReExposePicture, 0.3f, 0.3f}, // equal old and new: exponent 1
        {MP_calcPixelSyntheticExposePicture, 0.5f, 0.0f},
        {MP_calcPixelBalanceShadowLight, 0.0f, 0.0f}, // black levels 0, white levels 1
    };
    for (const Case &c : cases) {
        MP_Params p = params();
        fixtures::setLayer(p, 2);
        p.p[0][0] = c.p0;
        p.p[1][0] = c.p1;
        Buffer16 dst(src.size());
        ASSERT_EQ(call(c.fn, p, src, dst, w, h), 0);
        EXPECT_EQ(dst, conv);
    }
    // Exact equality is right here: equal settings must give exactly 1, or the power curve would
    // shift samples of an unchanged picture.
    EXPECT_EQ(MP_reExposeExponent(0.3f, 0.3f), 1.0f);
}

TEST(Exposure, ExposureValueMatchesModel)
{
    const int w = 29, h = 11;
    const Buffer16 noise = fixtures::noiseRGB48(w, h, 8);
    const Buffer16 flat = fixtures::flatRGB48(w, h, 30000, 30000, 30000);
    // The values of c are 0.545, 1, -0.545, -1 and -0.018: both ends, the middle of each branch
    // and a point just below neutral.
    const float settings[][2] = {{0.8f, 0.5f}, {1.0f, 1.0f}, {0.2f, 0.5f}, {0.0f, 0.0f}, {0.45f, 0.9f}};
    // The flat image drives the negative settings into the model's m >= o case, which noise does
    // not reach.
    for (const Buffer16 *src : {&noise, &flat})
        for (const auto &s : settings) {
            MP_Params p = params();
            fixtures::setLayer(p, 2);
            p.p[0][0] = s[0];
            p.p[1][0] = s[1];
            Buffer16 dst(src->size());
            ASSERT_EQ(call(MP_calcPixelExposureValue, p, *src, dst, w, h), 0);
            EXPECT_EQ(dst, exposureModel(*src, s[0], s[1])) << s[0] << " " << s[1];
        }
    // Brightening clips: a bright pixel at +10 EV ends at white.
    MP_Params p = params();
    fixtures::setLayer(p, 2);
    // Row 1 is not set here and need not be: for a second slider within 0..1, c is at least 0.9 /
    // 1.1 = 0.818, so the gain is at least 5.5 and 30000 of 65535 lands near 2.5, far beyond
    // white.
    p.p[0][0] = 1.0f;
    Buffer16 dst(flat.size());
    ASSERT_EQ(call(MP_calcPixelExposureValue, p, flat, dst, w, h), 0);
    EXPECT_EQ(dst, Buffer16(flat.size(), 65535));
}

TEST(Exposure, ReExposeIsAPowerCurve)
{
    // 0.7 to the power 1.3 is about 0.63, and an exponent below 1 lifts values between 0 and 1;
    // the second case gives about 3.0 and darkens.
    EXPECT_NEAR(MP_reExposeExponent(0.5f, 0.8f), std::pow(0.7 / 1.0, 1.3), 1e-6);
    EXPECT_NEAR(MP_reExposeExponent(0.9f, 0.1f), std::pow(1.4 / 0.6, 1.3), 1e-5);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A NaN or out-of-range setting must still yield a finite exponent, since the exponent is
    // applied to every sample.
    EXPECT_TRUE(std::isfinite(MP_reExposeExponent(nan, 5.0f)));
    const int w = 17, h = 5;
    const Buffer16 src = fixtures::gradientRGB48(w, h);
    MP_Params p = params();
    p.p[0][0] = 0.5f;
    p.p[1][0] = 0.8f;
    Buffer16 dst(src.size());
    ASSERT_EQ(call(MP_calcPixelReExposePicture, p, src, dst, w, h), 0);
    const float x = MP_reExposeExponent(0.5f, 0.8f);
    for (std::size_t i = 0; i < src.size(); ++i)
        ASSERT_EQ(dst[i], MP_frameF2S(std::pow(float(src[i]) * MP_FRAME_C, x))) << i;
    EXPECT_EQ(dst[dst.size() - 1] >= src[src.size() - 1], true); // brighter
}

// The re-exposure's direct pass (no scratch, no copy) gives the bits of its
// run through the scratch: on a photograph, brighter and darker, on one
// thread and eight, into a separate destination and in place.
TEST(Exposure, ReExposeDirectPassGivesTheReferenceBits)
{
    const int w = 333, h = 251;
    const Buffer16 src = mptest::photoRGB48(w, h);
    // Without a picture the comparisons below would run on empty buffers and prove nothing.
    ASSERT_FALSE(src.empty());
    struct Curve {
        float from, to;
    };
    for (const Curve c : {Curve{0.5f, 0.8f}, Curve{0.5f, 0.12f}, Curve{0.73f, 0.5f}}) {
        MP_Params p = params();
        p.p[0][0] = c.from;
        p.p[1][0] = c.to;
        // The fill value makes samples that a run fails to write stand out.
        Buffer16 reference(src.size(), 4242);
        // The switch outlives the call, so it has to be off again before the loop below; otherwise
        // the scratch run would be compared with itself.
        MP_SetReExposeReference(true);
        {
            fixtures::ThreadCountGuard t(1);
            ASSERT_EQ(call(MP_calcPixelReExposePicture, p, src, reference, w, h), 0);
        }
        MP_SetReExposeReference(false);
        // The curve must change the picture, or a kernel that leaves the buffer alone would pass
        // the in-place comparison.
        ASSERT_NE(reference, src) << c.from << " -> " << c.to;
        for (int threads : {1, 8})
            for (bool inPlace : {false, true}) {
                fixtures::ThreadCountGuard t(threads);
                MP_Params q = p;
                Buffer16 s = src, out(src.size(), 4242);
                // In place means that source and destination are the same pointer, which is why
                // the kernel is called directly here and not through call().
                unsigned short *d = inPlace ? s.data() : out.data();
                ASSERT_EQ(MP_calcPixelReExposePicture(w, h, s.data(), d, 6, 6, &q), 0);
                if (!inPlace) {
                    EXPECT_EQ(s, src) << "source changed";
                }
                EXPECT_EQ(inPlace ? s : out, reference)
                    << c.from << " -> " << c.to << ", " << threads << " threads" << (inPlace ? ", in place" : "");
            }
    }
}

TEST(Exposure, SyntheticExposeUsesLuminanceAndLastEntryForWhite)
{
    const int w = 9, h = 4;
    Buffer16 src = fixtures::noiseRGB48(w, h, 31);
    src[0] = src[1] = src[2] = 65535; // pure white, luminance 1
    for (float v : {0.9f, 0.1f}) {
        MP_Params p = params();
        p.p[0][0] = v;
        Buffer16 dst(src.size());
        ASSERT_EQ(call(MP_calcPixelSyntheticExposePicture, p, src, dst, w, h), 0);
        const bool up = v > 0.5f;
        const float d = up ? (v - 0.5f) * 2.0f : (0.5f - v) * 2.0f;
        // For v = 0.9, d is 0.8, x = 1 / 2.6 = 0.385 and add = 0.4; for v = 0.1, x = 2.6 and add =
        // -0.1.
        const float x = up ? 1.0f / (2.0f * d + 1.0f) : 2.0f * d + 1.0f;
        const float add = up ? 0.5f * d : -0.125f * d;
        for (int i = 0; i < w * h; ++i) {
            const MP_float3 c = MP_frameLoad(&src[3 * i]);
            const float Y = 0.299f * c.x + 0.587f * c.y + 0.114f * c.z;
            // The 0.001 offset puts black at index 65, so the negative power used when brightening
            // never meets zero. White would reach 65600 and is held at the last entry, 65535.
            const int idx = std::min(int((Y + 0.001f) * 65535.0f), 65535);
            // The power is x - 1 because the factor multiplies the channel: a grey pixel gets
            // roughly its value to the power x, and a coloured one keeps its channel ratios until
            // add is applied.
            const float f = std::pow(float(idx) * MP_FRAME_C, x - 1.0f);
            ASSERT_EQ(dst[3 * i], MP_frameF2S(c.x * f + add)) << i;
            ASSERT_EQ(dst[3 * i + 2], MP_frameF2S(c.z * f + add)) << i;
        }
        // White has factor 1, so going up it ends at 1 + 0.4 and clips, and going down it ends
        // near 0.9.
        EXPECT_EQ(dst[0], up ? 65535 : MP_frameF2S(std::pow(65535.0f * MP_FRAME_C, x - 1.0f) + add));
    }
}

TEST(Exposure, BalanceShadowLightMatchesModel)
{
    // A small image (every pixel sampled) with a warm cast in the shadows:
    // one pixel below a group of eleven, so that with the shadow slider at 1
    // (two samples) the dark level is the group's bin and the lone pixel the
    // dark set. A sample exactly at the level is seldom in its set: the bin
    // truncates, the set test does not.
    const int w = 23, h = 19;
    Buffer16 src = fixtures::noiseRGB48(w, h, 77);
    for (int i = 0; i < 12; ++i) {
        src[3 * i] = i ? 3300 : 3000;
        src[3 * i + 1] = i ? 1500 : 1200;
        src[3 * i + 2] = i ? 1100 : 800;
    }
    for (float s : {0.5f, 1.0f}) {
        MP_Params p = params();
        fixtures::setLayer(p, 2);
        p.p[0][0] = s;
        p.p[1][0] = s;
        Buffer16 dst(src.size());
        ASSERT_EQ(call(MP_calcPixelBalanceShadowLight, p, src, dst, w, h), 0);

        const float sa = 2.0f * s, la = 2.0f * s;
        const std::size_t N = std::size_t(w) * h;
        std::vector<int> bins(N);
        // Truncation matters: the lone pixel sums to 5000 and falls in bin 1666, the group sums to
        // 5900 and falls in bin 1966.
        for (std::size_t i = 0; i < N; ++i)
            bins[i] = std::min(int(float(int(src[3 * i]) + src[3 * i + 1] + src[3 * i + 2]) * 0.33333f), 65535);
        std::vector<int> sorted = bins;
        std::sort(sorted.begin(), sorted.end());
        // With 437 pixels the slider at 0.5 gives 1.09, so one sample, and at 1 gives 2.19, so
        // two. The light index below is 435 or 434; a slider of 0 would put it one past the end.
        const std::size_t darkCount = std::size_t(sa * 0.0025f * float(N));
        const std::size_t lightRest = std::size_t(float(N) * (1.0f - 0.0025f * la));
        // Raising the count to at least 1 keeps the unsigned subtraction from wrapping on very
        // small images.
        const float D = float(sorted[std::max<std::size_t>(darkCount, 1) - 1]) / 65535.0f;
        const float L = float(sorted[lightRest]) / 65535.0f;
        double dm[3] = {0, 0, 0}, lm[3] = {0, 0, 0};
        int nd = 0, nl = 0;
        for (std::size_t i = 0; i < N; ++i) {
            const MP_float3 c = MP_frameLoad(&src[3 * i]);
            const float Y = (c.x + c.y + c.z) * 0.33333f;
            if (Y <= D) {
                dm[0] += c.x, dm[1] += c.y, dm[2] += c.z, ++nd;
            }
            if (Y >= L) {
                lm[0] += c.x, lm[1] += c.y, lm[2] += c.z, ++nl;
            }
        }
        if (s == 1.0f) {
            ASSERT_EQ(nd, 1);
        }
        float dmf[3], lmf[3];
        for (int c = 0; c < 3; ++c) {
            // An empty set falls back to black 0 or white 1. This happens at slider 0.5: the level
            // is bin 1666, while the lone pixel's own mean is about 1666.65 and so lies above it.
            dmf[c] = nd ? float(dm[c] / nd) : 0.0f;
            lmf[c] = nl ? float(lm[c] / nl) : 1.0f;
        }
        const float k = 1.0f - std::clamp(std::max({dmf[0], dmf[1], dmf[2]}), 0.001f, 0.999f);
        const float j = std::clamp(std::min({lmf[0], lmf[1], lmf[2]}), 0.001f, 0.999f);
        // The strength reaches 1 at slider 0.5, so both tested values run at full strength and
        // differ just in the share of samples taken.
        const float sig = std::min(1.0f, sa), tau = std::min(1.0f, la);
        for (int c = 0; c < 3; ++c) {
            const float b = (1.0f - std::pow(1.0f - dmf[c], k)) * sig;
            float wl = std::pow(lmf[c], j) * tau + (1.0f - tau);
            // Keeps the white level above the black level, so that kk stays finite and positive.
            if (b >= wl)
                wl = b + 0.001f;
            const float kk = 1.0f / (wl - b);
            for (std::size_t i = 0; i < N; ++i) {
                const float v = std::clamp((float(src[3 * i + c]) * MP_FRAME_C - b) * kk, 0.0f, 1.0f);
                // The expected value is truncated, not passed through MP_frameF2S as in the other
                // models.
                ASSERT_EQ(dst[3 * i + c], std::uint16_t(int(65535.0f * v))) << s << " ch " << c << " px " << i;
            }
        }
        // The shadow cast is removed: the dark pixel comes out nearly neutral.
        if (s == 1.0f) {
            // In the source the two channels are 1800 apart.
            EXPECT_LT(std::abs(int(dst[0]) - int(dst[1])), 400);
        }
    }
}

TEST(Exposure, BalanceShadowLightSamplesLargeImagesOnAGrid)
{
    // 600 rows and columns: every second pixel is sampled; a cast limited
    // to the odd rows and columns is not seen, so the result is the one of
    // the image without it.
    const int w = 600, h = 520;
    const Buffer16 base = fixtures::gradientRGB48(w, h);
    Buffer16 odd = base;
    for (int y = 1; y < h; y += 2)
        for (int x = 1; x < w; x += 2)
            odd[3 * (std::size_t(y) * w + x)] = 0;
    MP_Params p = params();
    fixtures::setLayer(p, 2);
    p.p[0][0] = 0.6f;
    p.p[1][0] = 0.6f;
    Buffer16 a(base.size()), b(base.size());
    ASSERT_EQ(call(MP_calcPixelBalanceShadowLight, p, base, a, w, h), 0);
    ASSERT_EQ(call(MP_calcPixelBalanceShadowLight, p, odd, b, w, h), 0);
    // Both compared pixels lie outside the altered set: column 5 is in row 0, and the other is at
    // row 10, column 300. Their values can differ only through the levels the kernel measured.
    EXPECT_EQ(a[3 * 5], b[3 * 5]);
    EXPECT_EQ(a[3 * (std::size_t(w) * 10 + 300) + 1], b[3 * (std::size_t(w) * 10 + 300) + 1]);
}

TEST(Exposure, CancelMidRunLeavesDestination)
{
    // The filter goes by function, so both ExposureValue rows of the table take part along with
    // the balance row.
    for (const Op &op : ops())
        if (op.fn == MP_calcPixelExposureValue || op.fn == MP_calcPixelBalanceShadowLight)
            checkCancelAtFirstReport(op.name, op.fn, baseParams(op));
}
