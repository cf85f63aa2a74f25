#pragma once
// The record the dock hands a photo style: the operator table's defaults,
// layer Normal at 100 %, no selection.

#include "tests/support/KernelRecords.h"

#include <string>

namespace styletest {

inline MP_Params dock(const char *name, int w, int h)
{
    const kernelrecords::ParamRow row{"defaults", true, 0.0f, 0, 100.0f, {}, false};
    return kernelrecords::makeKernelRecord(std::string("MP_calcPixel") + name, row, w, h);
}

} // namespace styletest

#include "core/operators/styles/MP_styles.h"
#include "core/runtime/MP_errors.h"
#include "core/runtime/MP_progress.h"
#include "core/runtime/MP_settings.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace styletest {

// What a step got from the style.
struct Call {
    std::string kernel;
    const unsigned short *source;
    unsigned short *destination;
    MP_Params work;
    float progressStart, progressDelta;
};

inline std::vector<Call> g_calls;
inline int g_failAt = 0;    // 1-based step that returns g_failCode
inline int g_failCode = -1;

// A recorder in place of the step table. Step n writes source + 100 n into
// its destination, so a result tells which steps ran and on what; the
// failing step leaves a half-done destination.
inline int recorder(const char *kernel, int width, int height, unsigned short *source, unsigned short *destination,
                    int, int, MP_Params *work)
{
    g_calls.push_back({kernel, source, destination, *work, mp_progress::_progressstart, mp_progress::_progressdelta});
    const int n = int(g_calls.size());
    if (n == g_failAt) {
        destination[0] = 12345;
        return g_failCode;
    }
    const std::size_t count = std::size_t(width) * std::size_t(height) * 3;
    for (std::size_t i = 0; i < count; ++i)
        destination[i] = (unsigned short)(std::min(65535, source[i] + 100 * n));
    return 0;
}

struct RecorderScope {
    RecorderScope()
    {
        g_calls.clear();
        g_failAt = 0;
        g_failCode = -1;
        MP_styleSetStepRecorderForTest(recorder);
    }
    ~RecorderScope() { MP_styleSetStepRecorderForTest(nullptr); }
    RecorderScope(const RecorderScope &) = delete;
    RecorderScope &operator=(const RecorderScope &) = delete;
};

// A style whose temporary image is filled in rows that look at the cancel
// request, cancelled at its look `look` (within the fill): it ends with the
// cancel code before any step runs, with the source, the destination and
// the record as they were.
template <class Entry>
inline void expectCancelDuringFillRunsNoStep(Entry entry, const char *name, const fixtures::Buffer16 &src, int w,
                                             int h, int look)
{
    RecorderScope rec;
    MP_Params p = dock(name, w, h);
    const MP_Params before = p;
    fixtures::Buffer16 s = src, d(src.size(), 4242);
    MP_SetCancelRequestAfterLooks(look);
    const int rc = entry(w, h, s.data(), d.data(), 6, 6, &p);
    const bool requested = MP_CancelRequestLooksLeft() == 0;
    MP_SetCancelRequestAfterLooks(0);
    MP_UI_SetIsCalculatingCancelRequest(0);
    ASSERT_TRUE(requested);
    EXPECT_EQ(rc, MP_ERR_CANCELLED);
    EXPECT_TRUE(g_calls.empty()) << g_calls.size() << " steps ran after the request";
    EXPECT_EQ(d, fixtures::Buffer16(src.size(), 4242));
    EXPECT_EQ(s, src);
    EXPECT_EQ(0, std::memcmp(&p, &before, sizeof p));
}

inline bool zeroBlock(const MP_Params &p, int block)
{
    for (float v : p.p[block])
        if (v != 0.0f)
            return false;
    return true;
}

// A curve block: x = 0, 0.2 .. 1 and the y values given.
inline void expectCurve(const MP_Params &p, int block, std::array<float, 6> want, const std::string &what = "curve")
{
    for (int k = 0; k < 6; ++k) {
        EXPECT_FLOAT_EQ(p.p[block][2 * k], 0.2f * float(k)) << what << " x of point " << k;
        EXPECT_NEAR(p.p[block][2 * k + 1], want[k], 1e-6f) << what << " point " << k;
    }
}

} // namespace styletest
