// The faster passes of the exposure-fusion weights give the bits of their
// plain loops: on a photograph, on one thread and eight, into a separate
// map and in place, on every vector path this processor runs. The
// reference is the plain loop on the plain x86-64 path on one thread.

#include "core/operators/hdr/MP_hdr.h"
#include "core/operators/hdr/MP_hdr_internal.h"

#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/init/MP_init.h"
#include "core/runtime/MP_settings.h"
#include "tests/support/FastPathCheck.h"
#include "tests/support/OperatorParams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hdrfastpathtest {

using fixtures::Buffer16;

class HdrWeightFastPaths : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { MP_UI_Init("/tmp/textures/", 4); }
    static void TearDownTestSuite()
    {
        MP_UI_Release();
        MP_UI_ResetSettingsToInitial();
    }
    void TearDown() override { MP_hdrRadiusReferenceForTest(false); }
};

struct Case {
    const char *what;
    MP_KernelFunction fn;
    int w, h;
    float radius; // row 0
    float multiplier; // the step multiplier: step = 1 + r0 / multiplier
    float contrast, exposure, target, tone; // rows 1, 2, 3, 5
    float lumr, lumg, lumb;
};

MP_Params record(const Case &c)
{
    MP_Params p = fixtures::makeCpuRunParams(c.lumr, c.lumg, c.lumb);
    p.previewscalingfactor = 1.0f;
    p.kernel_exponent = 2.0f;
    p.cpu_loopstep_mulitplier = c.multiplier;
    p.p[0][0] = c.radius;
    p.p[1][0] = c.contrast;
    p.p[2][0] = c.exposure;
    p.p[3][0] = c.target;
    p.p[5][0] = c.tone;
    MP_setKernelSuperquadricTable(int(50.0f * c.radius), &p);
    return p;
}

// The weight map of fn on `threads` threads, into a fresh map or over the
// exposure itself (the map is then the first w x h values).
Buffer16 runMap(const Case &c, const Buffer16 &src, int threads, bool inPlace)
{
    fixtures::ThreadCountGuard t(threads);
    MP_Params p = record(c);
    Buffer16 s = src, map(std::size_t(c.w) * c.h, 4242);
    EXPECT_EQ(c.fn(c.w, c.h, s.data(), inPlace ? s.data() : map.data(), 6, 2, &p), 0);
    if (inPlace)
        return Buffer16(s.begin(), s.begin() + std::ptrdiff_t(map.size()));
    EXPECT_EQ(s, src) << "the exposure was written";
    return map;
}

// Lumentropy: radius 24 with step 2 (the benchmark's), radius 6 with step
// 1 and 7 with step 2 (an odd window), other tone rows and luminance
// weights; a width whose unclipped pixels do not fill whole groups; a
// picture narrower than the window (the plain loop only).
const Case kCases[] = {
    {"lumentropy r 24 step 2", MP_calcPixelHDRlumentropy, 203, 150, 0.5f, 17.5f, 0.5f, 0.5f, 0.5f, 1.0f, 0.299f, 0.587f, 0.114f},
    {"lumentropy r 6 step 1", MP_calcPixelHDRlumentropy, 241, 97, 0.121f, 17.5f, 0.8f, 0.9f, 0.1f, 0.6f, 0.299f, 0.587f, 0.114f},
    {"lumentropy r 7 step 2", MP_calcPixelHDRlumentropy, 122, 83, 0.15f, 5.0f, 0.2f, 0.7f, 0.9f, 1.7f, 0.2126f, 0.7152f, 0.0722f},
    {"lumentropy narrower than the window", MP_calcPixelHDRlumentropy, 40, 61, 0.5f, 17.5f, 0.5f, 0.5f, 0.5f, 1.0f, 0.299f, 0.587f, 0.114f},
    // The tone-table methods whose index is the luminance: a width that
    // leaves pixels after the last group of eight; a negative weight (the
    // entropy method's index keeps the low 16 bits of a negative sum, the
    // others clamp it); weights too large for 32-bit index sums.
    {"entropy", MP_calcPixelFastHDRentropy, 203, 41, 0, 17.5f, 0.3f, 0.6f, 0.4f, 0.7f, 0.299f, 0.587f, 0.114f},
    {"entropy, negative weight", MP_calcPixelFastHDRentropy, 203, 41, 0, 17.5f, 0.3f, 0.6f, 0.4f, 0.7f, -0.3f, 0.9f, 0.4f},
    {"entropy, large weights", MP_calcPixelFastHDRentropy, 203, 41, 0, 17.5f, 0.3f, 0.6f, 0.4f, 0.7f, 1.5f, 1.5f, 0.5f},
    {"absdist", MP_calcPixelFastHDRabsdist, 203, 41, 0, 17.5f, 0.3f, 0.6f, 0.4f, 0.7f, 0.2126f, 0.7152f, 0.0722f},
    {"absdist, negative weight", MP_calcPixelFastHDRabsdist, 203, 41, 0, 17.5f, 0.3f, 0.6f, 0.4f, 0.7f, 0.9f, -0.5f, 0.3f},
    {"distance", MP_calcPixelFastHDRdistance, 203, 41, 0, 17.5f, 0.2f, 0.6f, 0.5f, 1.2f, 0.299f, 0.587f, 0.114f},
};

TEST_F(HdrWeightFastPaths, GiveThePlainLoopsBits)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.what);
        const Buffer16 src = mptest::photoRGB48(c.w, c.h);
        ASSERT_FALSE(src.empty());
        Buffer16 reference;
        {
            mptest::RowPath plain(MP_SIMD_PLAIN);
            MP_hdrRadiusReferenceForTest(true);
            reference = runMap(c, src, 1, false);
            MP_hdrRadiusReferenceForTest(false);
        }
        EXPECT_GT(*std::max_element(reference.begin(), reference.end()),
                  *std::min_element(reference.begin(), reference.end()));
        for (int path : mptest::rowPaths()) {
            mptest::RowPath forced(path);
            for (int threads : {1, 8})
                for (bool inPlace : {false, true}) {
                    std::size_t first = 0;
                    EXPECT_EQ(mptest::countDiffering(runMap(c, src, threads, inPlace), reference, &first), 0u)
                        << mptest::rowPathName(path) << ", " << threads << " threads" << (inPlace ? ", in place" : "")
                        << ", first at " << first;
                }
        }
    }
}

} // namespace hdrfastpathtest
