#pragma once
// The painting record: the painted masks, their effect settings, the brush
// and the image pointers that the painter hands to the effect chain
// (MP_UI_CalcSPEffects). Other parts of the program copy it whole and patch
// a few fields of their copy, so the fields, their order and their widths
// are fixed: int and float are 32 bits, pointers 64 bits. The record owns
// nothing; every pointer borrows a buffer of the editor or of the caller.
//
// Images are RGB48 of iImageWidth x iImageHeight; masks are Grey16 and
// composite images RGB48 of iMaskWidth x iMaskHeight.

#include <cstdint>

enum {
    SEPA_STANDARD_MASKS = 14,
    SEPA_COLORFILTER_MASKS = 8,
    SEPA_COMPOSITE_MASKS = 4,
    SEPA_TEXTURE_MASKS = 16,
};

struct SSePa_Data {
    std::int32_t iBrushX;   // brush centre in mask pixels; negative: no brush, whole image
    std::int32_t iBrushY;
    float fBrushSize;       // brush diameter / 1024
    std::int32_t iImageWidth;
    std::int32_t iImageHeight;
    std::uint16_t *pHDRImage;    // unprocessed image (original blend and original colour)
    std::uint16_t *pSourceImage; // the image the effects apply to
    std::uint16_t *pDestImage;   // the result; may equal pSourceImage
    std::int32_t iMaskWidth;
    std::int32_t iMaskHeight;

    std::uint16_t *pStandardMask[SEPA_STANDARD_MASKS];
    std::int32_t iStandardActive[SEPA_STANDARD_MASKS]; // 1 = on
    float fStandardIntensity[SEPA_STANDARD_MASKS];     // 0..1

    std::uint16_t *pColorfilterMask[SEPA_COLORFILTER_MASKS];
    std::int32_t iColorfilterActive[SEPA_COLORFILTER_MASKS];
    float fColorfilterIntensity[SEPA_COLORFILTER_MASKS];

    std::uint16_t *pCompositeMask[SEPA_COMPOSITE_MASKS];
    std::uint16_t *pCompositeImage[SEPA_COMPOSITE_MASKS];
    std::int32_t iCompositeActive[SEPA_COMPOSITE_MASKS];
    float fCompositeIntensity[SEPA_COMPOSITE_MASKS];
    float fCOM_Zoom[SEPA_COMPOSITE_MASKS];       // 0.5..1.5
    float fCOM_ScrollH[SEPA_COMPOSITE_MASKS];    // -1..1
    float fCOM_ScrollV[SEPA_COMPOSITE_MASKS];    // -1..1
    std::int32_t iCOM_Tiling[SEPA_COMPOSITE_MASKS];
    float fCOM_Luminance[SEPA_COMPOSITE_MASKS];  // 0.1..1.9
    float fCOM_Contrast[SEPA_COMPOSITE_MASKS];   // 0..1, 0.5 neutral
    float fCOM_Saturation[SEPA_COMPOSITE_MASKS]; // 0..1, 0.5 neutral
    std::int32_t iCOM_AutoAspect[SEPA_COMPOSITE_MASKS];
    float fCOM_Aspect[SEPA_COMPOSITE_MASKS];     // 0.1..1.9
    std::int32_t iCOM_OriginalWidth[SEPA_COMPOSITE_MASKS];
    std::int32_t iCOM_OriginalHeight[SEPA_COMPOSITE_MASKS];
    std::int32_t iCompositeLayerFX[SEPA_COMPOSITE_MASKS]; // 0 = plain blend

    std::uint16_t *pTextureMask[SEPA_TEXTURE_MASKS];
    std::int32_t iTextureActive[SEPA_TEXTURE_MASKS];
    float fTextureIntensity[SEPA_TEXTURE_MASKS];
    std::int32_t iTXT_TextureIdx[SEPA_TEXTURE_MASKS];     // texture store slot, -1 = none
    std::int32_t iTXT_TextureQuality[SEPA_TEXTURE_MASKS]; // 0..4
    std::int32_t iTextureReserved[SEPA_TEXTURE_MASKS];    // zero, read by nobody
    float fTXT_Scale[SEPA_TEXTURE_MASKS];          // 1..20
    float fTXT_ScaleH[SEPA_TEXTURE_MASKS];         // -1..1
    float fTXT_ScaleV[SEPA_TEXTURE_MASKS];         // -1..1
    float fTXT_PerspectiveH[SEPA_TEXTURE_MASKS];   // -1..1
    float fTXT_PerspectiveV[SEPA_TEXTURE_MASKS];   // -1..1
    float fTXT_OffsetH[SEPA_TEXTURE_MASKS];        // -1..1
    float fTXT_OffsetV[SEPA_TEXTURE_MASKS];        // -1..1
    float fTXT_Luminance[SEPA_TEXTURE_MASKS];      // 0..2
    float fTXT_Contrast[SEPA_TEXTURE_MASKS];       // -1..1
    float fTXT_GammaR[SEPA_TEXTURE_MASKS];         // 0..1, 0.5 neutral
    float fTXT_GammaG[SEPA_TEXTURE_MASKS];
    float fTXT_GammaB[SEPA_TEXTURE_MASKS];
    float fTXT_ColorSource[SEPA_TEXTURE_MASKS];    // 0 image colours .. 1 texture colours
    float fTXT_Specularity[SEPA_TEXTURE_MASKS];    // 1..256
    float fTXT_ImageStructure[SEPA_TEXTURE_MASKS]; // 0..2
    float fTXT_DistortH[SEPA_TEXTURE_MASKS];       // -1..1
    float fTXT_DistortV[SEPA_TEXTURE_MASKS];       // -1..1
    std::int32_t iTextureLayerFX[SEPA_TEXTURE_MASKS]; // 0 = plain blend

    SSePa_Data() { Reset(); }

    // Both resolutions 0 x 0, no brush (-1, -1, size 0), every pointer null,
    // every other group value 0 and every texture slot -1.
    void Reset();
    void SetImageResolution(int width, int height);
    void SetMaskResolution(int width, int height);
    // Centre pixel of the brush footprint and its relative size.
    void SetBrush(int x, int y, float sizeRel);
};

// The record's values come from stored projects and are outside input. This
// brings every effect value into the range the effects are written for:
// intensities 0..1 (not finite: 0), the composite and texture values to
// their ranges above, NaN to the editor's default value, quality 0..4. Pointers,
// sizes, brush, flags and slots are left as they are.
void MP_SePa_ClampValues(SSePa_Data &data);
