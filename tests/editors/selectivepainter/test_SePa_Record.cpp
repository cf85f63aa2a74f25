// Filling the painting record from the masks and composite pictures.
#include "core/paint/SSePa_Data.h"
#include "editors/selectivepainter/SePa_ImageContainer.h"
#include "editors/selectivepainter/SePa_MaskContainer.h"
#include "editors/selectivepainter/SePa_Record.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using MD = CSePa_MaskDescription;

// Width and height differ (8 by 6), so a fill that swapped them would show in the record. Both
// containers get the same size.
class SePaRecord : public ::testing::Test
{
protected:
    void SetUp() override
    {
        masks.tCreateMasks(Helper::CSize(8, 6));
        images.tCreateImages(Helper::CSize(8, 6));
    }
    // Switches a mask on (or leaves it off) at a relative intensity.
    TSePa_MaskBuffer &Mask(MD::EType type, unsigned idx, bool active, float intensityRel = 1.0f)
    {
        const MD desc(type, idx);
        // Held by reference: the writes land in the container's own parameters, which
        // SePa_FillRecord reads later.
        SSePa_MaskBufferParam &p = masks.GetBufferParam(desc);
        p.bActive = active;
        p.fIntensityRel = intensityRel;
        return masks.AccessMaskBuffer(desc);
    }
    CSePa_MaskContainer masks{nullptr};
    CSePa_ImageContainer images{nullptr};
};

} // namespace

TEST_F(SePaRecord, NothingCreatedGivesAResetRecord)
{
    CSePa_MaskContainer none(nullptr);
    CSePa_ImageContainer noImages(nullptr);
    SSePa_Data data;
    // The record is dirtied first, so the test also shows that a fill wipes what an earlier one
    // left.
    data.SetMaskResolution(3, 3);
    data.iStandardActive[10] = 1;
    SePa_FillRecord(data, none, noImages);
    const SSePa_Data reset;
    // Comparing raw bytes covers a field added to SSePa_Data later without a change here.
    EXPECT_EQ(0, std::memcmp(&data, &reset, sizeof data));
}

TEST_F(SePaRecord, SwitchedOnMasksGivePointersAndEveryEnabledSlotItsValues)
{
    TSePa_MaskBuffer &contrast = Mask(MD::eMT_STANDARD, 10, true, 0.5f);
    Mask(MD::eMT_STANDARD, 3, false, 0.25f);
    TSePa_MaskBuffer &filter = Mask(MD::eMT_COLORFILTER, 7, true);
    TSePa_MaskBuffer &plain = Mask(MD::eMT_COMPOSITE, 1, true);
    TSePa_MaskBuffer &loaded = Mask(MD::eMT_COMPOSITE, 2, true);
    // Setting this flag is enough to make the fill choose picture 2 over the checkerboard; no
    // picture is loaded.
    images.AccessCompositeImageBuffer(2).m_pParam->bOccupied = true;
    SSePa_MaskParam &com = masks.GetParam(MD(MD::eMT_COMPOSITE, 2u));
    // A relative zoom of 1 arrives in the record as 1.5, while slot 1, left at its default,
    // arrives as 1.
    com.fCOM_ZoomRel = 1.0f;
    com.bCOM_Tiling = true;
    com.iCOM_OriginalWidth = 640;
    // The layer effect lives in the buffer parameters, the zoom, tiling and width above in the
    // mask parameters; the fill gathers from both.
    masks.GetBufferParam(MD(MD::eMT_COMPOSITE, 2u)).iLayerFX = 3;

    SSePa_Data data;
    SePa_FillRecord(data, masks, images);
    EXPECT_EQ(data.iMaskWidth, 8);
    EXPECT_EQ(data.iMaskHeight, 6);
    EXPECT_EQ(data.pHDRImage, nullptr);
    EXPECT_EQ(data.iImageWidth, 0);
    EXPECT_EQ(data.iBrushX, -1);

    EXPECT_EQ(data.pStandardMask[10], contrast.GetData());
    EXPECT_EQ(data.iStandardActive[10], 1);
    // Expected through Intensity() rather than as 0.5, because the record carries that method's
    // result and not the relative setting.
    EXPECT_FLOAT_EQ(data.fStandardIntensity[10], masks.GetBufferParam(MD(MD::eMT_STANDARD, 10u)).Intensity());
    // Switched off: values, no pointer.
    EXPECT_EQ(data.pStandardMask[3], nullptr);
    EXPECT_EQ(data.iStandardActive[3], 0);
    EXPECT_FLOAT_EQ(data.fStandardIntensity[3], masks.GetBufferParam(MD(MD::eMT_STANDARD, 3u)).Intensity());
    EXPECT_EQ(data.pColorfilterMask[7], filter.GetData());
    EXPECT_EQ(data.iColorfilterActive[7], 1);

    // Without a loaded picture the checkerboard stands in.
    EXPECT_EQ(data.pCompositeMask[1], plain.GetData());
    EXPECT_EQ(data.pCompositeImage[1], images.AccessCheckerboardBuffer().GetData());
    EXPECT_EQ(data.pCompositeMask[2], loaded.GetData());
    EXPECT_EQ(data.pCompositeImage[2], images.AccessCompositeImageBuffer(2).GetData());
    EXPECT_NE(data.pCompositeImage[1], data.pCompositeImage[2]);
    EXPECT_FLOAT_EQ(data.fCOM_Zoom[2], 1.5f);
    EXPECT_FLOAT_EQ(data.fCOM_Zoom[1], 1.0f);
    EXPECT_EQ(data.iCOM_Tiling[2], 1);
    EXPECT_EQ(data.iCOM_OriginalWidth[2], 640);
    EXPECT_EQ(data.iCompositeLayerFX[2], 3);
    // Composite 0 was never switched on, so it gets no checkerboard either: the picture pointer
    // depends on the mask being active.
    EXPECT_EQ(data.pCompositeMask[0], nullptr);
    EXPECT_EQ(data.pCompositeImage[0], nullptr);

    // Destroyed masks leave nothing to point at.
    masks.DestroyMasks();
    // The same record is filled again, so its old pointers must be cleared. The pictures still
    // exist, yet slot 2 loses its picture along with its mask.
    SePa_FillRecord(data, masks, images);
    EXPECT_EQ(data.pStandardMask[10], nullptr);
    EXPECT_EQ(data.pCompositeImage[2], nullptr);
    EXPECT_EQ(data.iMaskWidth, 0);
}
