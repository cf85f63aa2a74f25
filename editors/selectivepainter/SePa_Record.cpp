/*
 * Copies the state of the painted masks into the flat arrays of SSePa_Data, one array entry per
 * mask slot. The four group functions share forEachSlot(), which picks the slots, finds each one's
 * buffer and settings and passes them to a lambda that writes that group's fields.
 * SePa_FillRecord() resets the record first and then runs the four groups, which write separate
 * fields and so do not depend on each other's order. The mask and picture entries are raw pointers
 * into the containers' buffers: the record owns nothing and must not be used after those buffers
 * are released or created anew.
 */
#include "editors/selectivepainter/SePa_Record.h"

#include "core/paint/SSePa_Data.h"
#include "editors/selectivepainter/SePa_ImageContainer.h"
#include "editors/selectivepainter/SePa_MaskContainer.h"

#include <cstdint>

namespace {

using MD = CSePa_MaskDescription;

// Enabled without the line sIsEnabled prints for a disabled slot: the
// record is filled for every full-size result.
bool slotEnabled(MD::EType type, unsigned int index)
{
    // Called before each look at the set, so the answer does not depend on some other code having
    // set up the enable list earlier.
    MD::sInitEnable();
    return MD::s_veEnabled.contains(MD::sSubType(type, index));
}

// Calls f(index, state, settings, mask pointer) for every enabled slot of
// the type; the pointer is null unless the mask is switched on and has
// storage.
template <typename F> void forEachSlot(CSePa_MaskContainer &masks, MD::EType type, unsigned int count, F &&f)
{
    // The smaller of the two limits wins: count keeps the index within the group's record arrays,
    // sMaxSubTypes() within the slots the type has. With limits of 8 and 5, the loop stops after
    // index 4.
    const unsigned int slotCount = MD::sMaxSubTypes(type) < count ? MD::sMaxSubTypes(type) : count;
    for (unsigned int i = 0; i < slotCount; ++i) {
        // A skipped slot gets no call at all, so its record fields keep what they held.
        // SePa_FillRecord() relies on its Reset() for these; a caller of a single group function
        // has to see to them itself.
        if (!slotEnabled(type, i)) continue;
        const MD desc(type, i);
        // Checked before the container is asked for the buffer, so AccessMaskBuffer() and
        // GetParam() see just descriptions that name a mask.
        if (!masks.NamesMask(desc)) continue;
        TSePa_MaskBuffer &buffer = masks.AccessMaskBuffer(desc);
        // The buffer must have its parameter block attached by now, since the pointer is followed
        // without a check.
        const SSePa_MaskBufferParam &state = *buffer.m_pParam;
        // GetData zero-fills a buffer created to be cleared on first use.
        std::uint16_t *samples = state.bActive && buffer.IsValidBuffer() ? buffer.GetData() : nullptr;
        // The lambda is also called for a switched-off slot, with samples null, so its switch,
        // intensity and settings still reach the record.
        f(i, state, masks.GetParam(desc), samples);
    }
}

} // namespace

void SePa_FillStandardRecord(SSePa_Data &data, CSePa_MaskContainer &masks)
{
    forEachSlot(masks, MD::eMT_STANDARD, SEPA_STANDARD_MASKS,
                [&](unsigned i, const SSePa_MaskBufferParam &p, const SSePa_MaskParam &, std::uint16_t *m) {
                    data.iStandardActive[i] = p.bActive ? 1 : 0;
                    data.fStandardIntensity[i] = p.Intensity();
                    // Written even when null, which clears a pointer left from an earlier fill
                    // once the mask has been switched off.
                    data.pStandardMask[i] = m;
                });
}

void SePa_FillColorfilterRecord(SSePa_Data &data, CSePa_MaskContainer &masks)
{
    forEachSlot(masks, MD::eMT_COLORFILTER, SEPA_COLORFILTER_MASKS,
                [&](unsigned i, const SSePa_MaskBufferParam &p, const SSePa_MaskParam &, std::uint16_t *m) {
                    data.iColorfilterActive[i] = p.bActive ? 1 : 0;
                    data.fColorfilterIntensity[i] = p.Intensity();
                    // As with the standard masks, null is stored for a slot that is off or has no
                    // storage.
                    data.pColorfilterMask[i] = m;
                });
}

void SePa_FillCompositeRecord(SSePa_Data &data, CSePa_MaskContainer &masks, CSePa_ImageContainer &images)
{
    forEachSlot(masks, MD::eMT_COMPOSITE, SEPA_COMPOSITE_MASKS,
                [&](unsigned i, const SSePa_MaskBufferParam &p, const SSePa_MaskParam &s, std::uint16_t *m) {
                    data.iCompositeActive[i] = p.bActive ? 1 : 0;
                    data.fCompositeIntensity[i] = p.Intensity();
                    // The layer effect belongs to the buffer's state p, next to switch and
                    // intensity; the composite's own settings come from s.
                    data.iCompositeLayerFX[i] = p.iLayerFX;
                    data.fCOM_Zoom[i] = s.COM_Zoom();
                    data.fCOM_ScrollH[i] = s.COM_ScrollH();
                    data.fCOM_ScrollV[i] = s.COM_ScrollV();
                    data.iCOM_Tiling[i] = s.bCOM_Tiling ? 1 : 0;
                    data.fCOM_Luminance[i] = s.COM_Luminance();
                    data.fCOM_Contrast[i] = s.COM_Contrast();
                    data.fCOM_Saturation[i] = s.COM_Saturation();
                    data.iCOM_AutoAspect[i] = s.bCOM_AutoAspect ? 1 : 0;
                    data.fCOM_Aspect[i] = s.COM_Aspect();
                    data.iCOM_OriginalWidth[i] = s.iCOM_OriginalWidth;
                    data.iCOM_OriginalHeight[i] = s.iCOM_OriginalHeight;
                    // Without mask samples no picture is looked up, and both pointer fields stay
                    // as they are; in a full fill they then hold the values from Reset().
                    if (!m) return;
                    data.pCompositeMask[i] = m;
                    TSePa_ImageBuffer &picture = images.AccessCompositeImageBuffer(i);
                    TSePa_ImageBuffer &shown =
                        picture.IsOccupied() && picture.IsValidBuffer() ? picture : images.AccessCheckerboardBuffer();
                    // The checkerboard may itself have no storage, so the result is tested again
                    // and the picture pointer can be null beside a valid mask pointer.
                    data.pCompositeImage[i] = shown.IsValidBuffer() ? shown.GetData() : nullptr;
                });
}

void SePa_FillTextureRecord(SSePa_Data &data, CSePa_MaskContainer &masks)
{
    forEachSlot(masks, MD::eMT_TEXTURE, SEPA_TEXTURE_MASKS,
                [&](unsigned i, const SSePa_MaskBufferParam &p, const SSePa_MaskParam &s, std::uint16_t *m) {
                    // Texture settings are written for switched-off slots too; a reader has to go
                    // by the switch or the mask pointer, not by the settings.
                    data.iTextureActive[i] = p.bActive ? 1 : 0;
                    data.fTextureIntensity[i] = p.Intensity();
                    data.iTextureLayerFX[i] = p.iLayerFX;
                    data.iTXT_TextureIdx[i] = s.iTXT_TextureIdx;
                    data.iTXT_TextureQuality[i] = s.iTXT_TextureQuality;
                    data.fTXT_Scale[i] = s.TXT_Scale();
                    data.fTXT_ScaleH[i] = s.TXT_Scale_H();
                    data.fTXT_ScaleV[i] = s.TXT_Scale_V();
                    data.fTXT_OffsetH[i] = s.TXT_Offset_H();
                    data.fTXT_OffsetV[i] = s.TXT_Offset_V();
                    data.fTXT_PerspectiveH[i] = s.TXT_Perspective_H();
                    data.fTXT_PerspectiveV[i] = s.TXT_Perspective_V();
                    data.fTXT_Specularity[i] = s.TXT_Specularity();
                    data.fTXT_Luminance[i] = s.TXT_Luminance();
                    data.fTXT_Contrast[i] = s.TXT_Contrast();
                    data.fTXT_GammaR[i] = s.TXT_GammaR();
                    data.fTXT_GammaG[i] = s.TXT_GammaG();
                    data.fTXT_GammaB[i] = s.TXT_GammaB();
                    data.fTXT_ImageStructure[i] = s.TXT_ImageStructure();
                    data.fTXT_DistortH[i] = s.TXT_DistortH();
                    data.fTXT_DistortV[i] = s.TXT_DistortV();
                    data.fTXT_ColorSource[i] = s.TXT_ColorSource();
                    data.pTextureMask[i] = m;
                });
}

void SePa_FillRecord(SSePa_Data &data, CSePa_MaskContainer &masks, CSePa_ImageContainer &images)
{
    // Has to come before the early return: with no masks created the caller still gets a cleared
    // record, not the data of the last fill.
    data.Reset();
    if (!masks.IsCreated()) return;
    data.SetMaskResolution(masks.GetCreatedSize().width(), masks.GetCreatedSize().height());
    SePa_FillStandardRecord(data, masks);
    SePa_FillCompositeRecord(data, masks, images);
    SePa_FillTextureRecord(data, masks);
    SePa_FillColorfilterRecord(data, masks);
}
