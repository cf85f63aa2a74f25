/*
 * Checks that each alignment quality from 0 to 4 loads its own full set of tuning globals, and
 * that the out-of-range numbers tried load the set of quality 1. The tests call the setter, then
 * read the globals back or capture what it prints. The switch for kernel output is shared state,
 * so both tests save it and put it back; the align globals stay at quality 1 afterward.
 */
#include "core/operators/align/MP_align_settings.h"
#include "core/runtime/MP_settings.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {
struct Expected {
    int maxpasses;
    float radius;
    int ystop, detailStop;
    float zoomPercent;
    int zoomSteps, zoomCenter, zoomRate;
    float maxAngle;
    int angleSteps, rotCenter, rotRate;
};
// The index is the quality, so the order of the rows matters. Qualities 3 and 4 share 7 passes and
// differ in the other columns.
const Expected kTable[5] = {
    {4, 0.06f, 20, 20, 0.08f, 10, 2, 80, 4.0f, 8, 1, 80},
    {5, 0.1f, 30, 30, 0.1f, 20, 3, 100, 5.0f, 10, 2, 100},
    {6, 0.16f, 40, 60, 0.12f, 30, 4, 100, 6.0f, 12, 3, 100},
    {7, 0.24f, 50, 90, 0.15f, 40, 5, 100, 7.0f, 14, 4, 100},
    {7, 0.3f, 70, 120, 0.2f, 60, 7, 200, 8.0f, 25, 7, 200},
};

void expectSet(const Expected &e)
{
    EXPECT_EQ(MP_align_mulitpass_maxpasses, e.maxpasses);
    EXPECT_FLOAT_EQ(MP_align_scroll_radius, e.radius);
    EXPECT_EQ(MP_align_scroll_equallinesy_stop, e.ystop);
    EXPECT_EQ(MP_align_detail_equallines_stop, e.detailStop);
    EXPECT_FLOAT_EQ(MP_align_zoom_percent, e.zoomPercent);
    EXPECT_EQ(MP_align_zoom_steps, e.zoomSteps);
    EXPECT_EQ(MP_align_zoom_centersteps, e.zoomCenter);
    EXPECT_EQ(MP_align_zoom_abtastrate, e.zoomRate);
    EXPECT_EQ(MP_align_zoom_abtastrateC, e.zoomRate);
    EXPECT_FLOAT_EQ(MP_align_rotate_maxangle, e.maxAngle);
    EXPECT_EQ(MP_align_rotate_anglesteps, e.angleSteps);
    EXPECT_EQ(MP_align_rotate_centersteps, e.rotCenter);
    EXPECT_EQ(MP_align_rotate_abtastrate, e.rotRate);
    EXPECT_EQ(MP_align_rotate_abtastrateC, e.rotRate);
    // Common to every quality.
    EXPECT_EQ(MP_align_scroll_abtastrate, 37);
    EXPECT_EQ(MP_align_scroll_equallinesx_stop, INT_MAX);
    EXPECT_FLOAT_EQ(MP_align_multipass_minimumimprove, 0.002f);
    EXPECT_EQ(MP_align_skip_on_no_change, 1);
    EXPECT_FLOAT_EQ(MP_def_pic_percentil_for_equal, 0.99f);
    EXPECT_FLOAT_EQ(MP_align_minimum_improvement, 0.001f);
}
} // namespace

TEST(AlignSettings, QualitySets)
{
    const int saved = MP_UI_GetShowExecuteKernelOutput();
    MP_UI_SetShowExecuteKernelOutput(0);
    for (int q = 0; q < 5; ++q) {
        SCOPED_TRACE(q);
        MP_UI_SetAlignQualityValues(q);
        expectSet(kTable[q]);
    }
    // Quality 3 goes in first so that the globals differ from row 1. Without it, a setter that
    // ignored -1 would still pass on the values left by the round before.
    for (int q : {7, 5, -1, INT_MIN}) {
        MP_UI_SetAlignQualityValues(3);
        MP_UI_SetAlignQualityValues(q);
        expectSet(kTable[1]);
    }
    MP_UI_SetShowExecuteKernelOutput(saved);
}

TEST(AlignSettings, PrintsTheQualityApplied)
{
    const int saved = MP_UI_GetShowExecuteKernelOutput();
    MP_UI_SetShowExecuteKernelOutput(1);
    testing::internal::CaptureStdout();
    MP_UI_SetAlignQualityValues(7);
    const std::string out = testing::internal::GetCapturedStdout();
    MP_UI_SetShowExecuteKernelOutput(saved);
    // rfind from position 0 can match only at the start, so 0 means the output begins with this
    // text. It names quality 1, the set applied, not the 7 asked for.
    EXPECT_EQ(out.rfind("----------------------------------------- \rAlign Quality: 1\r\n", 0), 0u);
    EXPECT_NE(out.find("MP_align_scroll_radius         : 0.100000\r\n"), std::string::npos);
    EXPECT_NE(out.find("MP_align_zoom_predict_direction: 0\r\n"), std::string::npos);
    EXPECT_NE(out.find("MP_align_rotate_singleskip     : 1\r\n----------------------------------------- \r"),
              std::string::npos);
}
