/*
 * Checks how a layer list becomes the slot record SData, and when CCalculation works from such a
 * record or leaves the work out. PrepareBaseData fills the slots first and attaches the image
 * buffers afterwards. Prepare hands its record to CalcImage, which compares it with the last one
 * for the same usage. The number from Calculations tells the tests whether work was really done,
 * since a skipped call returns true as well.
 */
#include "editors/colormodule/CM_Calculation.h"

#include "core/paint/MP_paint_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_cm_calculation_local {

using namespace ColorModule;

// The middle layer is off but still carries a hue of 0.2, so a zero in slot 1 shows that values of
// an inactive layer are not copied.
TLayerList threeLayersMiddleOff()
{
    TLayerList layers;
    for (int i = 0; i < 3; ++i) {
        SLayerData l;
        l.SetActive(i != 1);
        l.SetDstHue(0.1f * float(i + 1));
        l.SetInverted(i == 2);
        layers.append(l);
    }
    return layers;
}

TEST(CMCalculation, SlotsFollowTheListIndex)
{
    const TLayerList layers = threeLayersMiddleOff();
    SData d;
    testing::internal::CaptureStdout();
    // The layer index -1 means no limit, so the whole list is taken.
    PrepareBaseData(d, SData::eEXTERNAL, layers, -1, {}, {});
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ColorModule::SData::PrepareBaseData() -> Data usage: eEXTERNAL\n"
              "ColorModule::SData::PrepareBaseData() -> Using all layer.\n");
    EXPECT_EQ(d.m_iActive[0], 1);
    EXPECT_EQ(d.m_iActive[1], 0);
    EXPECT_EQ(d.m_fDstHue[1], 0.0f);
    EXPECT_EQ(d.m_fSrcSoftness[1], 0.0f);
    EXPECT_EQ(d.m_iActive[2], 1);
    EXPECT_EQ(d.m_iInverted[2], 1);
    EXPECT_FLOAT_EQ(d.m_fDstHue[2], 0.3f);
    EXPECT_FLOAT_EQ(d.m_fSrcHueMin[0], 0.95f);
    EXPECT_EQ(d.m_iWidth, 0);
    EXPECT_EQ(d.m_pSrcBuffer, nullptr);

    // An index of 1 takes only the layers before it: slot 2 is off although its layer is active.
    // Index 0 leaves nothing, so the named layer itself is excluded.
    PrepareBaseData(d, SData::eRESULT, layers, 1, {}, {});
    EXPECT_EQ(d.m_iActive[0], 1);
    EXPECT_EQ(d.m_iActive[2], 0);
    PrepareBaseData(d, SData::eRESULT, layers, 0, {}, {});
    for (int i = 0; i < SData::eLAYERS; ++i)
        EXPECT_EQ(d.m_iActive[i], 0);
}

TEST(CMCalculation, DifferentSizesThrowAfterTheSlots)
{
    std::vector<unsigned short> a(100 * 80 * 3), b(100 * 81 * 3);
    const Helper::SImageMetric src(a.data(), Helper::CSize(100, 80)), dst(b.data(), Helper::CSize(100, 81));
    SData d;
    // The heights 80 and 81 differ. The exception comes after the slots are filled but before
    // buffer and size are set, which the next checks show.
    EXPECT_THROW(PrepareBaseData(d, SData::eRESULT, threeLayersMiddleOff(), -1, src, dst),
                 Helper::CExceptionInvalidImageMetric);
    EXPECT_EQ(d.m_iActive[2], 1);
    EXPECT_EQ(d.m_pSrcBuffer, nullptr);
    EXPECT_EQ(d.m_iHeight, 0);
    EXPECT_FALSE(ValidateBufferMetric(src, dst));
    EXPECT_TRUE(ValidateBufferMetric(src, src));
}

TEST(CMCalculation, SameRecordCalculatesOnce)
{
    MP_CM_CreateRGB2HSVtable();
    // All channels are 20000, so the picture is grey. The zeroed dst proves that the result was
    // written.
    std::vector<unsigned short> src(4 * 2 * 3, 20000), dst(src.size(), 0), mask(src.size(), 0);
    const Helper::SImageMetric s(src.data(), Helper::CSize(4, 2)), d(dst.data(), Helper::CSize(4, 2)),
        m(mask.data(), Helper::CSize(4, 2));
    TLayerList layers = threeLayersMiddleOff();
    CCalculation calc;
    EXPECT_TRUE(calc.CalcImage(calc.Prepare(SData::eRESULT, layers, -1, s, d)));
    EXPECT_EQ(calc.Calculations(), 1);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(calc.CalcImage(calc.Prepare(SData::eRESULT, layers, -1, s, d)));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("CColorModule::CalcImage() -> Calculation skipped since data haven't changed.\n"),
              std::string::npos);
    EXPECT_EQ(calc.Calculations(), 1);
    EXPECT_EQ(dst, src); // grey is not selected

    // The mask has its own cache; a changed parameter calculates again.
    EXPECT_TRUE(calc.CalcImage(calc.Prepare(SData::eMASK, layers, -1, s, m)));
    EXPECT_EQ(calc.Calculations(), 2);
    layers[0].SetDstVal(0.5f);
    EXPECT_TRUE(calc.CalcImage(calc.Prepare(SData::eRESULT, layers, -1, s, d)));
    EXPECT_EQ(calc.Calculations(), 3);
    // External and reset records are never calculated; missing buffers fail.
    EXPECT_TRUE(calc.CalcImage(calc.Prepare(SData::eEXTERNAL, layers, -1, s, d)));
    SData none;
    EXPECT_TRUE(calc.CalcImage(none));
    EXPECT_EQ(calc.Calculations(), 3);
    // This failed attempt counts too: the total goes from 3 to 4 here and to 5 after the reset,
    // which does not clear the counter.
    EXPECT_FALSE(calc.CalcImage(calc.Prepare(SData::eRESULT, layers, -1, {}, d)));
    // After a reset the same record is calculated again.
    calc.Reset();
    EXPECT_TRUE(calc.CalcImage(calc.Prepare(SData::eRESULT, layers, -1, s, d)));
    EXPECT_EQ(calc.Calculations(), 5);
}

TEST(CMCalculation, UsageIsNotCompared)
{
    SData a, b;
    a.m_eUsage = SData::eRESULT;
    b.m_eUsage = SData::eMASK;
    EXPECT_TRUE(a == b);
    // One differing value in the last slot checked here is enough to make the records unequal.
    b.m_fDstVal[5] = 0.5f;
    EXPECT_TRUE(a != b);
}

} // namespace test_cm_calculation_local
