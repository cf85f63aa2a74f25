/*
 * Puts a painting record into a known empty state and brings its effect values into their working
 * ranges. The constructor runs the reset, so a new record starts without images, masks or brush,
 * and the setters then store what they are given unchecked. Clamping is a separate step that edits
 * the caller's record in place, so it belongs after values are loaded and before they are
 * calculated with.
 */
#include "core/paint/SSePa_Data.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <type_traits>

// Reset also depends on this: its memset would wreck a member that manages its own memory or has
// virtual functions.
static_assert(std::is_trivially_copyable_v<SSePa_Data>, "the record is copied as one block");
static_assert(sizeof(float) == 4 && sizeof(void *) == 8, "field widths of the record");

void SSePa_Data::Reset()
{
    // Clears the padding between fields too. Buffers the pointers referred to are not freed, since
    // the record only borrows them.
    std::memset(static_cast<void *>(this), 0, sizeof(*this));
    iImageWidth = iImageHeight = 0;
    iMaskWidth = iMaskHeight = 0;
    // Zero would not do here, because (0, 0) is a real mask pixel while a negative centre means
    // the whole image.
    SetBrush(-1, -1, 0.0f);
    pHDRImage = pSourceImage = pDestImage = nullptr;
    std::fill(std::begin(pStandardMask), std::end(pStandardMask), nullptr);
    std::fill(std::begin(pColorfilterMask), std::end(pColorfilterMask), nullptr);
    std::fill(std::begin(pCompositeMask), std::end(pCompositeMask), nullptr);
    std::fill(std::begin(pCompositeImage), std::end(pCompositeImage), nullptr);
    std::fill(std::begin(pTextureMask), std::end(pTextureMask), nullptr);
    // Slot 0 is a valid texture, so the zero fill alone would select it.
    std::fill(std::begin(iTXT_TextureIdx), std::end(iTXT_TextureIdx), -1);
}

// Changes only the two sizes; the caller must keep the image pointers in step with them.
void SSePa_Data::SetImageResolution(int width, int height)
{
    iImageWidth = width;
    iImageHeight = height;
}

void SSePa_Data::SetMaskResolution(int width, int height)
{
    iMaskWidth = width;
    iMaskHeight = height;
}

void SSePa_Data::SetBrush(int x, int y, float sizeRel)
{
    iBrushX = x;
    iBrushY = y;
    fBrushSize = sizeRel;
}

namespace {

// Non-finite values become the neutral one: NaN has no order, and an
// infinity would turn into a division by zero or an overflowing conversion
// further down (zoom 0 gives 1/0).
float clampOr(float v, float lo, float hi, float neutral)
{
    // An infinity goes to the neutral value and not to the nearer bound: a luminance of +inf in
    // 0.1..1.9 gives 1.0, while 5.0 gives 1.9.
    if (!std::isfinite(v))
        return neutral;
    return std::clamp(v, lo, hi);
}

// N is deduced from the array, so every slot is treated, including those whose effect is switched
// off.
template <std::size_t N>
void clampAll(float (&a)[N], float lo, float hi, float neutral)
{
    for (float &v : a)
        v = clampOr(v, lo, hi, neutral);
}

} // namespace

void MP_SePa_ClampValues(SSePa_Data &d)
{
    clampAll(d.fStandardIntensity, 0.0f, 1.0f, 0.0f);
    clampAll(d.fColorfilterIntensity, 0.0f, 1.0f, 0.0f);
    clampAll(d.fCompositeIntensity, 0.0f, 1.0f, 0.0f);
    clampAll(d.fTextureIntensity, 0.0f, 1.0f, 0.0f);

    // Neutral applies only to non-finite input: the zoom of 0 left by Reset is finite and becomes
    // 0.5, whereas NaN becomes 1.0.
    clampAll(d.fCOM_Zoom, 0.5f, 1.5f, 1.0f);
    clampAll(d.fCOM_ScrollH, -1.0f, 1.0f, 0.0f);
    clampAll(d.fCOM_ScrollV, -1.0f, 1.0f, 0.0f);
    clampAll(d.fCOM_Luminance, 0.1f, 1.9f, 1.0f);
    clampAll(d.fCOM_Contrast, 0.0f, 1.0f, 0.5f);
    clampAll(d.fCOM_Saturation, 0.0f, 1.0f, 0.5f);
    clampAll(d.fCOM_Aspect, 0.1f, 1.9f, 1.0f);

    // Integers have no NaN or infinity, so a plain clamp is enough.
    for (std::int32_t &q : d.iTXT_TextureQuality)
        q = std::clamp(q, 0, 4);
    clampAll(d.fTXT_Scale, 1.0f, 20.0f, 1.0f);
    clampAll(d.fTXT_ScaleH, -1.0f, 1.0f, 0.0f);
    clampAll(d.fTXT_ScaleV, -1.0f, 1.0f, 0.0f);
    clampAll(d.fTXT_PerspectiveH, -1.0f, 1.0f, 0.0f);
    clampAll(d.fTXT_PerspectiveV, -1.0f, 1.0f, 0.0f);
    clampAll(d.fTXT_OffsetH, -1.0f, 1.0f, 0.0f);
    clampAll(d.fTXT_OffsetV, -1.0f, 1.0f, 0.0f);
    clampAll(d.fTXT_Luminance, 0.0f, 2.0f, 1.0f);
    clampAll(d.fTXT_Contrast, -1.0f, 1.0f, 0.0f);
    clampAll(d.fTXT_GammaR, 0.0f, 1.0f, 0.5f);
    clampAll(d.fTXT_GammaG, 0.0f, 1.0f, 0.5f);
    clampAll(d.fTXT_GammaB, 0.0f, 1.0f, 0.5f);
    clampAll(d.fTXT_ColorSource, 0.0f, 1.0f, 0.5f);
    clampAll(d.fTXT_Specularity, 1.0f, 256.0f, 1.0f);
    clampAll(d.fTXT_ImageStructure, 0.0f, 2.0f, 0.4f);
    clampAll(d.fTXT_DistortH, -1.0f, 1.0f, 0.0f);
    clampAll(d.fTXT_DistortV, -1.0f, 1.0f, 0.0f);
}
