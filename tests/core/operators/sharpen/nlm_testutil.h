#pragma once
// Shared helpers of the non-local-means and gradient sharpening tests:
// parameter records, thread count and cancel guards, a progress recorder,
// runs into a fresh destination and the thread/in-place agreement check.

#include "core/runtime/MP_progress.h"
#include "core/runtime/MP_settings.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_kernelfunction.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "tests/support/Fixtures.h"
#include "tests/support/OperatorParams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

namespace nlmtest {

using ThreadGuard = fixtures::ThreadCountGuard;

struct LimitGuard {
    explicit LimitGuard(std::uint64_t bytes) { MP_frameSetAllocLimit(bytes); }
    ~LimitGuard() { MP_frameSetAllocLimit(0); }
};

// A record with luminance weights, full preview scale, opacity 100 in the
// layer row and a flat tone spline of value `tone` in the spline row.
inline MP_Params makeParams(float strength, float quality, float tone = 1.0f, int splineRow = 2, int layerRow = 3)
{
    MP_Params p = fixtures::makeCpuRunParams(0.25f, 0.5f, 0.25f);
    p.p[0][0] = strength;
    p.p[1][0] = quality;
    fixtures::setFlatSpline(p, splineRow, tone);
    fixtures::setLayer(p, layerRow);
    return p;
}

struct ProgressRecorder {
    static std::mutex &mutex()
    {
        static std::mutex m;
        return m;
    }
    static std::vector<float> &values()
    {
        static std::vector<float> v;
        return v;
    }
    static int &cancelAfter()
    {
        static int n = -1;
        return n;
    }
    static void sink(int, float v)
    {
        std::lock_guard<std::mutex> lock(mutex());
        values().push_back(v);
        if (cancelAfter() >= 0 && int(values().size()) >= cancelAfter())
            MP_UI_SetIsCalculatingCancelRequest(1);
    }
    explicit ProgressRecorder(int cancelAfterMessages = -1)
    {
        values().clear();
        cancelAfter() = cancelAfterMessages;
        mp_progress::_category = 1;
        mp_progress::_progressstart = 0.0f;
        mp_progress::_progressdelta = 1.0f;
        MP_SetProgressSink(sink);
    }
    ~ProgressRecorder()
    {
        MP_SetProgressSink(nullptr);
        MP_UI_SetIsCalculatingCancelRequest(0);
        cancelAfter() = -1;
    }
    std::vector<float> get() const
    {
        std::lock_guard<std::mutex> lock(mutex());
        return values();
    }
};

// Standard deviation of one channel over a rectangle.
inline double channelStd(const std::vector<std::uint16_t> &img, int w, int x0, int y0, int x1, int y1, int ch)
{
    double s = 0, s2 = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const double v = img[(std::size_t(y) * w + x) * 3 + ch];
            s += v;
            s2 += v * v;
            ++n;
        }
    const double m = s / n;
    return std::sqrt(std::max(0.0, s2 / n - m * m));
}

// Quality slider values and the patch size K and search radius L the HD
// entries take from them: the lowest, a middle and the highest step.
struct QualityStep {
    float q;
    int K, L;
};
inline constexpr QualityStep kQualitySteps[] = {{0.0f, 1, 1}, {0.223f, 2, 3}, {1.0f, 2, 10}};

// Runs f from `src` into a fresh destination (every sample 7). The return
// code goes to *rc when given; otherwise it must be 0.
inline fixtures::Buffer16 run(MP_KernelFunction f, const fixtures::Buffer16 &src, int w, int h, MP_Params p,
                              int *rc = nullptr)
{
    fixtures::Buffer16 dst(src.size(), 7);
    const int r = f(w, h, const_cast<std::uint16_t *>(src.data()), dst.data(), 6, 6, &p);
    if (rc)
        *rc = r;
    else
        EXPECT_EQ(r, 0);
    return dst;
}

// One thread, eight threads and a run in place (source and destination one
// image) give the same result. Call through ASSERT_NO_FATAL_FAILURE: a
// failed in-place run stops the test.
inline void expectThreadsAndInPlaceAgree(MP_KernelFunction f, const fixtures::Buffer16 &src, int w, int h,
                                         MP_Params p)
{
    fixtures::Buffer16 one, eight;
    {
        ThreadGuard g(1);
        one = run(f, src, w, h, p);
    }
    {
        ThreadGuard g(8);
        eight = run(f, src, w, h, p);
    }
    EXPECT_EQ(one, eight);
    fixtures::Buffer16 inplace = src;
    ASSERT_EQ(f(w, h, inplace.data(), inplace.data(), 6, 6, &p), 0);
    EXPECT_EQ(inplace, one);
}

} // namespace nlmtest
