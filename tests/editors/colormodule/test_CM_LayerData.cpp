/*
 * Checks the arithmetic of a layer's colour ranges without a window: reset values, the range built
 * around a picked colour, setter clamps, spans and comparison. Hue is a circle from 0 to 1, so a
 * minimum above its maximum is a valid range that runs through 0. Saturation is a plain interval
 * with a floor of 0.1 for the source minimum.
 */
#include "editors/colormodule/CM_LayerData.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QPointF>

#include <cmath>

namespace test_cm_layerdata_local {

using ColorModule::SLayerData;

TEST(CMLayerData, ResetMapsRedToItself)
{
    const SLayerData l;
    const SLayerData::SLayerParamData &p = l.m_ParamData;
    EXPECT_FALSE(l.m_bActive);
    EXPECT_TRUE(l.m_bSrcFirstSet);
    EXPECT_TRUE(l.m_bDstFirstSet);
    EXPECT_EQ(l.m_pntSrcImagePosRel, QPointF(-1, -1));
    // The range 0.95 to 0.05 crosses the wrap and is 0.1 wide, with red at its centre.
    EXPECT_FLOAT_EQ(p.m_fSrcHueMin, 0.95f);
    EXPECT_FLOAT_EQ(p.m_fSrcHueMax, 0.05f);
    EXPECT_EQ(p.m_fSrcHue, 0.0f);
    EXPECT_FLOAT_EQ(p.m_fSrcSatMin, 0.8f);
    EXPECT_EQ(p.m_fSrcSatMax, 1.0f);
    EXPECT_FLOAT_EQ(p.m_fSrcSat, 0.9f);
    EXPECT_EQ(p.m_fSrcVal, 1.0f);
    EXPECT_EQ(p.m_fSrcSoftness, 0.5f);
    EXPECT_EQ(p.m_fDstHue, p.m_fSrcHue);
    EXPECT_EQ(p.m_fDstSat, p.m_fSrcSat);
    EXPECT_EQ(p.m_fDstVal, 1.0f);
    EXPECT_EQ(p.m_fDstSatReset, p.m_fDstSat);
    EXPECT_EQ(p.m_fDstSatContrast, 0.5f);
    EXPECT_EQ(p.m_fDstValContrast, 0.5f);
}

TEST(CMLayerData, PickRules)
{
    // Mid grey has no hue: the range around red, saturation 0.1 .. 0.2.
    SLayerData grey;
    grey.SetSrcColor(QColor(128, 128, 128), QPointF(0.25, 0.5));
    EXPECT_FLOAT_EQ(grey.m_ParamData.m_fSrcHueMin, 0.95f);
    EXPECT_FLOAT_EQ(grey.m_ParamData.m_fSrcHueMax, 0.05f);
    EXPECT_FLOAT_EQ(grey.m_ParamData.m_fSrcSatMin, 0.1f);
    EXPECT_FLOAT_EQ(grey.m_ParamData.m_fSrcSatMax, 0.2f);
    // The centre is the mean of the clamped ends, (0.1 + 0.2) / 2, not the picked saturation of 0.
    EXPECT_FLOAT_EQ(grey.m_ParamData.m_fSrcSat, 0.15f);
    EXPECT_FLOAT_EQ(grey.m_ParamData.m_fSrcVal, 128.0f / 255.0f);
    EXPECT_EQ(grey.m_pntSrcImagePosRel, QPointF(0.25, 0.5));
    grey.SetDstColor(QColor(128, 128, 128), QPointF(0.5, 0.5));
    EXPECT_EQ(grey.m_ParamData.m_fDstHue, 0.0f);
    // The destination has no range and no floor of 0.1, so grey keeps its saturation of 0.
    EXPECT_EQ(grey.m_ParamData.m_fDstSat, 0.0f);
    EXPECT_EQ(grey.m_ParamData.m_fDstVal, 1.0f); // the value is not taken

    // Hue 0.98: the maximum wraps to 0.03, the centre stays 0.98.
    SLayerData h;
    // The last four arguments are offsets from the hue and the saturation. Here 0.98 + 0.05 = 1.03
    // wraps to 0.03, and the span is 0.03 - 0.93 + 1 = 0.1.
    h.SetSrcColorParam(0.98f, 1.0f, 1.0f, -0.05f, 0.05f, -0.2f, 0.2f);
    EXPECT_NEAR(h.m_ParamData.m_fSrcHueMin, 0.93f, 1e-6f);
    EXPECT_NEAR(h.m_ParamData.m_fSrcHueMax, 0.03f, 1e-6f);
    EXPECT_NEAR(h.m_ParamData.m_fSrcHue, 0.98f, 1e-6f);
    EXPECT_NEAR(h.SrcHueSpan(), 0.1f, 1e-6f);
    EXPECT_NEAR(h.SrcDHueMin(), 0.05f, 1e-6f);
    EXPECT_NEAR(h.SrcDHueMax(), 0.05f, 1e-6f);
    // Saturation 0.1: the minimum is clamped up, the centre moves.
    SLayerData s;
    // 0.1 - 0.2 is raised to 0.1 and 0.1 + 0.2 = 0.3 stays, which moves the centre to 0.2.
    s.SetSrcColorParam(0.5f, 0.1f, 1.0f, -0.05f, 0.05f, -0.2f, 0.2f);
    EXPECT_FLOAT_EQ(s.m_ParamData.m_fSrcSatMin, 0.1f);
    EXPECT_FLOAT_EQ(s.m_ParamData.m_fSrcSatMax, 0.3f);
    EXPECT_FLOAT_EQ(s.m_ParamData.m_fSrcSat, 0.2f);
    // A centre that reaches exactly 1.0 through the mean is 0.
    SLayerData c;
    // From 0.75 forward to 0.25 is 0.5, and 0.75 + 0.5 / 2 = 1.0, the same hue as 0. Quarters are
    // exact in binary, so the test meets 1.0 itself.
    c.SetSrcHueMin(0.75f);
    c.SetSrcHueMax(0.25f);
    c.UpdateSrcColor();
    EXPECT_EQ(c.m_ParamData.m_fSrcHue, 0.0f);
}

TEST(CMLayerData, SetterClampsAndSpans)
{
    SLayerData l;
    // Each setter is paired with the field it writes. Single hue setters clamp instead of
    // wrapping: 1.5 becomes 1.0, not 0.5.
    struct {
        void (SLayerData::*set)(float);
        float in;
        float SLayerData::SLayerParamData::*field;
        float want;
    } cases[] = {
        {&SLayerData::SetSrcSatMin, 0.05f, &SLayerData::SLayerParamData::m_fSrcSatMin, 0.1f},
        {&SLayerData::SetSrcSatMax, 2.0f, &SLayerData::SLayerParamData::m_fSrcSatMax, 1.0f},
        {&SLayerData::SetSrcHueMax, 1.5f, &SLayerData::SLayerParamData::m_fSrcHueMax, 1.0f},
        {&SLayerData::SetSrcHueMin, -0.5f, &SLayerData::SLayerParamData::m_fSrcHueMin, 0.0f},
        {&SLayerData::SetSrcSoftness, -2.0f, &SLayerData::SLayerParamData::m_fSrcSoftness, 0.0f},
        {&SLayerData::SetDstValContrast, 3.0f, &SLayerData::SLayerParamData::m_fDstValContrast, 1.0f},
    };
    for (const auto &c : cases) {
        (l.*(c.set))(c.in);
        EXPECT_EQ(l.m_ParamData.*(c.field), c.want) << c.in;
    }
    // Equal ends mean an empty span, not the full circle. The span is measured forward, so 0.3 to
    // 0.2 is 0.9.
    EXPECT_EQ(l.CalcCyclicalSpanRel(0.3f, 0.3f), 0.0f);
    EXPECT_FLOAT_EQ(l.CalcCyclicalSpanRel(0.3f, 0.2f), 0.9f);
    EXPECT_NEAR(l.CalcCyclicalSpanRel(0.95f, 0.05f), 0.1f, 1e-6f);
}

TEST(CMLayerData, EqualityWithTolerance)
{
    SLayerData a, b;
    EXPECT_TRUE(a == b);
    b.SetSrcPosRel(QPointF(-1.0 + 1e-13, -1.0));
    EXPECT_TRUE(a == b);
    // The next float after 0.5 already counts as different: the tolerance for positions does not
    // extend to this parameter.
    b.m_ParamData.m_fSrcSoftness = std::nextafter(0.5f, 1.0f);
    EXPECT_TRUE(a != b);
    b = a;
    b.SetActive(true);
    EXPECT_FALSE(a == b);
    b = a;
    // NaN differs from itself, so even an object compared with itself must be unequal.
    b.m_ParamData.m_fDstHue = NAN;
    EXPECT_FALSE(b.m_ParamData == b.m_ParamData);
}

} // namespace test_cm_layerdata_local
