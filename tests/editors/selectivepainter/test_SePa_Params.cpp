/*
 * Checks the parameter records behind the painter's controls without opening an image or a window.
 * Relative slider values become bounded absolute ones, NaN falls back to a usable value, and
 * resets and change detection must touch only certain fields. Paint parameters take a longer path:
 * percent defaults are copied into the user values at construction, Init fixes the brush range,
 * and GetParam hands out the resulting values. The last test carries a brush and two resolutions
 * into the shared data record.
 */
#include "core/paint/SSePa_Data.h"
#include "editors/selectivepainter/SePa_Params.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

SSePa_MaskParam freshMaskParam() { return SSePa_MaskParam(SSePa_ParamBase::ePT_NONE, SSePa_ParamBase::kNoIndex); }

TEST(SePaParams, MaskParamRangesAndResetValues)
{
    SSePa_MaskParam p(SSePa_ParamBase::ePT_TYPE_TEXTURE, 3);
    EXPECT_FLOAT_EQ(p.TXT_Specularity(), 1.0f);
    EXPECT_FLOAT_EQ(p.TXT_ImageStructure(), 0.4f);
    EXPECT_FLOAT_EQ(p.COM_Zoom(), 1.0f);
    EXPECT_FLOAT_EQ(p.COM_Luminance(), 1.0f);
    EXPECT_FLOAT_EQ(p.TXT_GammaR(), 0.5f);
    EXPECT_EQ(p.iTXT_TextureIdx, -1);
    EXPECT_NEAR(SSePa_MaskParam::sfCOM_DefaultAspectRel(), 0.5f, 1e-6f);
    // The relative and the absolute default are different numbers for one setting: 0.2 here is the
    // 0.4 that TXT_ImageStructure() answered above, and a relative scale of 0 stands for an
    // absolute scale of 1.
    EXPECT_FLOAT_EQ(SSePa_MaskParam::sfTXT_DefaultImageStructureRel(), 0.2f);
    EXPECT_FLOAT_EQ(SSePa_MaskParam::sfTXT_DefaultScaleRel(), 0.0f);

    // The scale runs linearly from 1 to 20, so 0.5 gives 1 + 19 * 0.5 = 10.5. Values outside 0 to
    // 1 end at the nearer limit: 1.5 gives 20 and -3 gives 1.
    const struct
    {
        float rel;
        float scale;
    } rows[] = {{0.0f, 1.0f}, {1.0f, 20.0f}, {1.5f, 20.0f}, {-3.0f, 1.0f}, {0.5f, 10.5f}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.rel);
        p.fTXT_ScaleRel = r.rel;
        EXPECT_FLOAT_EQ(p.TXT_Scale(), r.scale);
    }
}

TEST(SePaParams, NaNRelativeValuesGiveTheDefault)
{
    // A damaged project or a slider fed garbage must not hand NaN to the
    // effect chain: every accessor answers with its default.
    SSePa_MaskParam p = freshMaskParam();
    // NaN fails every ordered comparison, so a bound made of < and > alone can let it through. The
    // fields are written directly, which leaves the accessors as the place that has to catch it.
    p.fCOM_ZoomRel = p.fCOM_LuminanceRel = p.fCOM_ScrollHRel = kNaN;
    p.fTXT_ScaleRel = p.fTXT_SpecularityRel = p.fTXT_ImageStructureRel = p.fTXT_ContrastRel = kNaN;
    EXPECT_FLOAT_EQ(p.COM_Zoom(), 1.0f);
    EXPECT_FLOAT_EQ(p.COM_Luminance(), 1.0f);
    EXPECT_FLOAT_EQ(p.COM_ScrollH(), 0.0f);
    EXPECT_FLOAT_EQ(p.TXT_Scale(), 1.0f);
    EXPECT_FLOAT_EQ(p.TXT_Specularity(), 1.0f);
    EXPECT_FLOAT_EQ(p.TXT_ImageStructure(), 0.4f);
    EXPECT_FLOAT_EQ(p.TXT_Contrast(), 0.0f);

    SSePa_MaskBufferParam b(SSePa_ParamBase::ePT_MASK_STANDARD, 1);
    EXPECT_FLOAT_EQ(b.Intensity(), 1.0f);
    // A negative intensity is still a number and stops at the lower limit 0. NaN has no nearer
    // limit and goes back to the default 1.
    b.fIntensityRel = -0.2f;
    EXPECT_FLOAT_EQ(b.Intensity(), 0.0f);
    b.fIntensityRel = kNaN;
    EXPECT_FLOAT_EQ(b.Intensity(), 1.0f);

    // Paint values: the record's own default.
    SSePa_PaintParamDefaults d;
    // The defaults take percent. Init(0.5f) gives a brush range of 2 to 512 pixels and 50 percent
    // is stored as about 0.49505, so the expected size below is 2 + 510 * 0.49505 = 254.48,
    // rounded to 254.
    d.SetBrushSizeRel(50.0f);
    d.SetToleranceRel(30.0f);
    CSePa_PaintParam paint(SSePa_ParamBase::ePT_PAINT_STANDARD, 0, d);
    paint.Init(0.5f);
    paint.m_sUser.m_fBrushSizeRel = kNaN;
    paint.m_sUser.m_fToleranceRel = kNaN;
    const int defaultSize = Helper::MathRound(2.0f + 510.0f * d.m_fBrushSizeRel);
    EXPECT_EQ(paint.GetBrushSize(), defaultSize);
    EXPECT_FLOAT_EQ(paint.GetParam().fTolerance, 0.3f);
    paint.SetOpacityRel(kNaN);
    EXPECT_FALSE(std::isnan(paint.GetParam().fOpacity));
}

TEST(SePaParams, MaskBufferParamReset)
{
    SSePa_MaskBufferParam b(SSePa_ParamBase::ePT_MASK_COMPOSITE, 2);
    b.bOccupied = b.bActive = true;
    b.fIntensityRel = 0.3f;
    b.iLayerFX = 7;
    // The call goes through the base type on purpose: without virtual dispatch the values that the
    // derived record adds, such as the intensity of 0.3, would survive. The index 2 names the slot
    // and has to outlive a reset.
    SSePa_BufferParam &base = b;
    base.Reset(); // virtual
    EXPECT_FALSE(b.bOccupied);
    EXPECT_FALSE(b.bActive);
    EXPECT_FLOAT_EQ(b.fIntensityRel, SSePa_MaskBufferParam::sDefaultIntensityRel());
    EXPECT_FLOAT_EQ(SSePa_MaskBufferParam::sDefaultIntensityRel(), 1.0f);
    EXPECT_EQ(b.iLayerFX, 0);
    EXPECT_TRUE(b.bMaster);
    EXPECT_EQ(b.uiIdx, 2u);
}

TEST(SePaParams, ModifiedComparesValuesNotPathsOrTiling)
{
    // The reference has neither type nor index while the compared record is composite 1. The row
    // "nothing" still expects no modification, so type and index take no part in the comparison.
    const SSePa_MaskParam reference(SSePa_ParamBase::ePT_NONE, SSePa_ParamBase::kNoIndex);
    const struct
    {
        const char *what;
        void (*change)(SSePa_MaskParam &);
        bool modified;
    } rows[] = {
        {"nothing", [](SSePa_MaskParam &) {}, false},
        {"path", [](SSePa_MaskParam &p) { p.strCOM_ImagePath = QStringLiteral("/tmp/x.jpg"); }, false},
        {"tiling", [](SSePa_MaskParam &p) { p.bCOM_Tiling = true; }, false},
        {"auto aspect", [](SSePa_MaskParam &p) { p.bCOM_AutoAspect = true; }, false},
        {"original size", [](SSePa_MaskParam &p) { p.iCOM_OriginalWidth = 640; }, false},
        {"texture", [](SSePa_MaskParam &p) { p.iTXT_TextureIdx = 4; }, false},
        {"quality", [](SSePa_MaskParam &p) { p.iTXT_TextureQuality = 2; }, true},
        {"zoom", [](SSePa_MaskParam &p) { p.fCOM_ZoomRel = 0.6f; }, true},
        {"colour source", [](SSePa_MaskParam &p) { p.fTXT_ColorSourceRel = 0.0f; }, true},
        {"NaN", [](SSePa_MaskParam &p) { p.fTXT_DistortVRel = kNaN; }, true},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        SSePa_MaskParam p(SSePa_ParamBase::ePT_TYPE_COMPOSITE, 1);
        r.change(p);
        EXPECT_EQ(p.AreParamModified(reference), r.modified);
    }
    // The defaults button restores the values but keeps path and texture.
    SSePa_MaskParam p(SSePa_ParamBase::ePT_TYPE_COMPOSITE, 1);
    p.strCOM_ImagePath = QStringLiteral("a.png");
    p.iTXT_TextureIdx = 3;
    p.fCOM_ZoomRel = 0.9f;
    p.iTXT_TextureQuality = 4;
    // Zoom and quality are both changes that the comparison counts, so an unmodified record here
    // shows that both were restored. Reset goes further and also drops the path and the texture
    // index.
    p.SetParamDefaults();
    EXPECT_FALSE(p.AreParamModified(reference));
    EXPECT_EQ(p.strCOM_ImagePath, QStringLiteral("a.png"));
    EXPECT_EQ(p.iTXT_TextureIdx, 3);
    p.Reset();
    EXPECT_TRUE(p.strCOM_ImagePath.isEmpty());
    EXPECT_EQ(p.iTXT_TextureIdx, -1);
}

TEST(SePaParams, BrushSizeRange)
{
    // The largest brush is 1024 times the factor, held between 2 and 1024: 0.5 gives 512, while 0
    // and -1 give 2. The bound for 1e30 has to apply before the conversion to int, which is
    // undefined for a value that large. NaN acts like 0.5.
    const struct
    {
        float factor;
        int max;
    } rows[] = {{0.5f, 512}, {0.0f, 2}, {3.0f, 1024}, {-1.0f, 2}, {1e30f, 1024}, {kNaN, 512}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.factor);
        CSePa_PaintParam p(SSePa_ParamBase::ePT_PAINT_STANDARD, 0, SSePa_PaintParamDefaults());
        EXPECT_FALSE(p.IsInitialised());
        p.Init(r.factor);
        EXPECT_TRUE(p.IsInitialised());
        EXPECT_EQ(p.m_sInternal.m_iBrushSizeMax, r.max);
        EXPECT_EQ(p.m_sInternal.m_iBrushSizeMin, 2);
    }

    CSePa_PaintParam p(SSePa_ParamBase::ePT_PAINT_STANDARD, 0, SSePa_PaintParamDefaults());
    p.Init(0.5f);
    p.SetBrushSizeRel(0.5f);
    EXPECT_EQ(p.GetBrushSize(), 257);
    const CSePa_PaintParam::SParam s = p.GetParam();
    EXPECT_EQ(s.iBrushSize, 257);
    // The relative size handed out is not the 0.5 that was set but the pixel size over 1024: 257 /
    // 1024 = 0.2509765625. A float holds that exactly, so no tolerance is needed.
    EXPECT_EQ(s.fBrushSizeRel, 0.2509765625f);
    EXPECT_EQ(s.iBrushMode, 2);
    EXPECT_EQ(s.iPickMode, 1);
    p.Reset();
    EXPECT_FALSE(p.IsInitialised());
}

TEST(SePaParams, PaintSettersAndDefaults)
{
    SSePa_PaintParamDefaults d;
    d.SetToleranceRel(50.5f);
    EXPECT_FLOAT_EQ(d.m_fToleranceRel, 0.505f);
    d.SetOpacityRel(250.0f);
    EXPECT_FLOAT_EQ(d.m_fOpacityRel, 1.0f);
    d.SetEdgedetectRrel(-5.0f);
    EXPECT_FLOAT_EQ(d.m_fEdgeDetectRel, 0.0f);
    // The middle rows fit (size - 0.99) / 99, for example 14.01 / 99 = 0.141515. The same line
    // would give about 1.0001 at 100 and -0.01 at 0, so the outer rows depend on the limits.
    const struct
    {
        float size;
        float rel;
    } sizes[] = {{100.0f, 1.0f}, {50.0f, 0.49505f}, {15.0f, 0.141515f}, {0.0f, 0.0f}};
    for (const auto &r : sizes) {
        SCOPED_TRACE(r.size);
        d.SetBrushSizeRel(r.size);
        EXPECT_NEAR(d.m_fBrushSizeRel, r.rel, 1e-6f);
    }
    d.SetRayCastEnabled(true);
    d.SetPickLuminanceEnabled(true);

    // Construction copies the defaults into the user values. These setters take 0 to 1 instead of
    // percent, so 1.5 already exceeds the limit. Init is not needed for tolerance, softness or the
    // modes.
    CSePa_PaintParam p(SSePa_ParamBase::ePT_PAINT_COLORFILTER, 2, d);
    EXPECT_FLOAT_EQ(p.m_sUser.m_fToleranceRel, 0.505f);
    p.SetToleranceRel(1.5f);
    EXPECT_FLOAT_EQ(p.m_sUser.m_fToleranceRel, 1.0f);
    p.SetSoftnessRel(-0.5f);
    EXPECT_FLOAT_EQ(p.m_sUser.m_fSoftnessRel, 0.0f);
    const CSePa_PaintParam::SParam s = p.GetParam();
    EXPECT_EQ(s.iBrushMode, 1);
    EXPECT_EQ(s.iPickMode, 2);
    EXPECT_FLOAT_EQ(s.fTolerance, 1.0f);
    // Reset goes back to the defaults, which it never changes.
    p.Reset();
    EXPECT_FLOAT_EQ(p.m_sUser.m_fToleranceRel, 0.505f);
    EXPECT_FLOAT_EQ(p.m_sUser.m_sDefaults.m_fToleranceRel, 0.505f);
}

TEST(SePaParams, BrushValidityAndRecord)
{
    SSePa_Data data;
    SSePa_Brush brush;
    EXPECT_FALSE(brush.IsValid());
    SetBrush(data, brush);
    EXPECT_EQ(data.iBrushX, -1);
    EXPECT_EQ(data.iBrushY, -1);
    EXPECT_EQ(data.fBrushSize, 0.0f);

    QImage picture(8, 8, QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels, hence the fill. A fully transparent picture still
    // makes a valid brush.
    picture.fill(0);
    brush.Set(QPoint(5, 6), QPoint(40, 30), 20, 20.0f / 1024.0f, picture);
    EXPECT_TRUE(brush.IsValid());
    SetBrush(data, brush);
    // The record receives the second point, (40, 30), not the first.
    EXPECT_EQ(data.iBrushX, 40);
    EXPECT_EQ(data.iBrushY, 30);
    EXPECT_EQ(data.fBrushSize, 20.0f / 1024.0f);

    // Each of the next two calls breaks one condition of a valid brush: first the picture is null,
    // then the second point has a negative coordinate.
    brush.Set(QPoint(5, 6), QPoint(40, 30), 20, 0.02f, QImage());
    EXPECT_FALSE(brush.IsValid());
    brush.Set(QPoint(5, 6), QPoint(-1, 30), 20, 0.02f, picture);
    EXPECT_FALSE(brush.IsValid());
    brush.Reset();
    EXPECT_EQ(brush.ptImage, QPoint(-1, -1));
    EXPECT_TRUE(brush.imgBrush.isNull());

    SetImageResolution(data, Helper::CSize(64, 48));
    SetMaskResolution(data, Helper::CSize(32, 24));
    EXPECT_EQ(data.iImageWidth, 64);
    EXPECT_EQ(data.iMaskHeight, 24);
}

} // namespace
