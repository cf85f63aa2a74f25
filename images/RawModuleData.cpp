/*
 * Maps the value and flag enumerators to fields of the settings block, and builds reading,
 * writing, comparing and resetting on that mapping. The const GetValuePtr overloads hold the
 * mapping and the others forward to them. Values are clamped on writing and again on reading,
 * because callers can also write to the block directly through the pointers. Block and profile
 * header are kept apart: CopySettings and AreSettingsEqual deal with the block, operator== with
 * the header.
 */
#include "images/RawModuleData.h"

#include "gui/base/Helper.h"

#include <cmath>
#include <cstring>

namespace {

// The enumerator is the index, so the order must follow EValueFloat. A name left out in the middle
// would still compile and shift all later names by one.
const char *const kFloatNames[SRawModuleData::FLOAT_COUNT] = {
    "eWHITEBALANCE_TEMPERATURE", "eWHITEBALANCE_RED", "eWHITEBALANCE_GREEN", "eWHITEBALANCE_BLUE",
    "eDENOISE_QUALITY", "eDENOISE_NOISE", "eDENOISE_COLOR", "eDENOISE_COLORCLOUDS", "eDENOISE_BANDING",
    "eDENOISE_SMOOTH", "eDENOISE_HOTPIXEL", "eDENOISE_SHARPEN",
    "eCOLORBALANCE_CR", "eCOLORBALANCE_MG", "eCOLORBALANCE_YB", "eCOLORBALANCE_WHITE", "eCOLORBALANCE_WHITE_CR",
    "eCOLORBALANCE_WHITE_MG", "eCOLORBALANCE_WHITE_YB", "eCOLORBALANCE_BLACK", "eCOLORBALANCE_BLACK_CR",
    "eCOLORBALANCE_BLACK_MG", "eCOLORBALANCE_BLACK_YB",
    "eEXPOSE_EV", "eEXPOSE_EV_FINE", "eEXPOSE_BRILLIANCE", "eEXPOSE_GAMMA", "eEXPOSE_DYN_BRIGHTNESS",
    "eEXPOSE_CONTRAST", "eEXPOSE_SHADOWS", "eEXPOSE_LIGHTS", "eEXPOSE_SOFTCONTRAST", "eEXPOSE_BALANCE_SHADOWS",
    "eEXPOSE_BALANCE_LIGHTS", "eEXPOSE_BLACKPOINT", "eEXPOSE_WHITEPOINT",
    "eDETAIL_CLARITY", "eDETAIL_CLARITY_SHADOWS", "eDETAIL_CLARITY_MIDTONES", "eDETAIL_CLARITY_LIGHTS",
    "eDETAIL_MICRODETAIL", "eDETAIL_MICRODETAIL_SHADOWS", "eDETAIL_MICRODETAIL_MIDTONES",
    "eDETAIL_MICRODETAIL_LIGHTS", "eDETAIL_SOFTDETAIL",
    "eCOLOR_CA_GREEN", "eCOLOR_CA_BLUE", "eCOLOR_CA_RED", "eCOLOR_ABERRATION", "eCOLOR_DYNAMIC",
    "eCOLOR_INTENSITY", "eCOLOR_SHADOWS", "eCOLOR_LIGHTS", "eCOLOR_PASTELL", "eCOLOR_BLEACHBYPASS",
    "eCOLOR_GAMMA_RED", "eCOLOR_GAMMA_GREEN", "eCOLOR_GAMMA_BLUE", "eCOLOR_HUE",
    "ePALETTE_RED", "ePALETTE_ORANGE", "ePALETTE_YELLOW", "ePALETTE_GREEN", "ePALETTE_CYAN", "ePALETTE_BLUE",
    "ePALETTE_PURPLE", "ePALETTE_MAGENTA",
    "eDISTORTION_VIGNETTE", "eDISTORTION_LENS", "eDISTORTION_ROTATE", "eDISTORTION_VERTICAL",
    "eDISTORTION_HORIZONTAL", "eDISTORTION_ZOOM", "eDISTORTION_TRAPEZH", "eDISTORTION_TRAPEZV",
    "eDISTORTION_STRETCHV", "eDISTORTION_STRETCHH", "eDISTORTION_ASPECT", "eDISTORTION_SCROLLH",
    "eDISTORTION_SCROLLV",
    "eFX_FOG", "eFX_HIGHLIGHTS", "eFX_VEILINGGLARE", "eFX_POLFILTER", "eFX_GAUSS_BLUR", "eFX_AURA", "eFX_SEPIA",
    "eFX_GRAIN", "eFX_FRACTALGRAIN", "eFX_ND_TOP", "eFX_ND_BOTTOM", "eFX_ND_LEFT", "eFX_ND_RIGHT",
    "eCOLORFILTER_RED", "eCOLORFILTER_ORANGE", "eCOLORFILTER_YELLOW", "eCOLORFILTER_YELLOGREEN",
    "eCOLORFILTER_GREEN", "eCOLORFILTER_CYAN", "eCOLORFILTER_BLUE", "eCOLORFILTER_PURPLE",
};
const char *const kBoolNames[SRawModuleData::BOOL_COUNT] = {"eDISTORTION_AUTOFIT", "ePANORAMA_MODE"};

// Within 0..1; a field that holds no number counts as the bottom of its range.
float ClampToUnit(float v)
{
    // The negated comparison is true for NaN as well as for negative numbers; a plain test for v
    // below 0 would let NaN through.
    if (!(v >= 0.0f))
        return 0.0f;
    return v > 1.0f ? 1.0f : v;
}

} // namespace

// The braces zero the whole block first. Clr does not touch the reserved words, so without them
// those words would start with indeterminate contents, which CopySettings would pass on.
SRawModuleData::SRawModuleData() : MP_RAWADJUST_DATA{}
{
    Clr();
}

float *SRawModuleData::GetValuePtr(MP_RAWADJUST_DATA &data, EValueFloat value)
{
    // The cast to a const reference selects the overload that holds the mapping; without it the
    // call would resolve to this function and recurse without end.
    return const_cast<float *>(GetValuePtr(static_cast<const MP_RAWADJUST_DATA &>(data), value));
}

const float *SRawModuleData::GetValuePtr(const MP_RAWADJUST_DATA &data, EValueFloat value)
{
    // A negative number turns into a large unsigned one, fails every test below and ends at null.
    // The tests run upwards, so each needs only its upper bound, and their order must stay. For
    // example, eFX_GRAIN is 87: it passes the bound 85, falls under 88 and gives fSepiaGrain[87 -
    // 86], the second element.
    const unsigned v = unsigned(value);
    if (v <= unsigned(ePALETTE_MAGENTA))
        return &data.fBase[v];
    if (v <= unsigned(eDISTORTION_SCROLLV))
        return &data.fDistortion[v - eDISTORTION_VIGNETTE];
    if (v <= unsigned(eFX_POLFILTER))
        return &data.fEffects[v - eFX_FOG];
    if (v <= unsigned(eFX_AURA))
        return &data.fBlurAura[v - eFX_GAUSS_BLUR];
    if (v <= unsigned(eFX_FRACTALGRAIN))
        return &data.fSepiaGrain[v - eFX_SEPIA];
    if (v <= unsigned(eFX_ND_RIGHT))
        return &data.fNDFilter[v - eFX_ND_TOP];
    if (v <= unsigned(eCOLORFILTER_PURPLE))
        return &data.fColorFilter[v - eCOLORFILTER_RED];
    return nullptr;
}

std::int32_t *SRawModuleData::GetValuePtr(MP_RAWADJUST_DATA &data, EValueBool value)
{
    return const_cast<std::int32_t *>(GetValuePtr(static_cast<const MP_RAWADJUST_DATA &>(data), value));
}

const std::int32_t *SRawModuleData::GetValuePtr(const MP_RAWADJUST_DATA &data, EValueBool value)
{
    switch (unsigned(value)) {
    case eDISTORTION_AUTOFIT:
        return &data.iAutofit;
    case ePANORAMA_MODE:
        return &data.iPanorama;
    default:
        return nullptr;
    }
}

float SRawModuleData::GetValue(const MP_RAWADJUST_DATA &data, EValueFloat value)
{
    const float *p = GetValuePtr(data, value);
    // Clamping here leaves the field as it is: 1.7 written through the pointer reads as 1, yet
    // CopySettings still carries 1.7 along.
    return p ? ClampToUnit(*p) : 0.0f;
}

bool SRawModuleData::GetValue(const MP_RAWADJUST_DATA &data, EValueBool value)
{
    const std::int32_t *p = GetValuePtr(data, value);
    // Any non-zero word reads as true although SetValue stores just 1 or 0, so flags of 1 and 2
    // count as equal in AreSettingsEqual.
    return p && *p != 0;
}

void SRawModuleData::SetValue(EValueFloat value, float v)
{
    if (float *p = GetValuePtr(value))
        *p = ClampToUnit(v);
}

void SRawModuleData::SetValue(EValueBool value, bool v)
{
    if (std::int32_t *p = GetValuePtr(value))
        *p = v ? 1 : 0;
}

QString SRawModuleData::GetValueName(EValueFloat value)
{
    const unsigned v = unsigned(value);
    // The unsigned comparison covers both ends: -1 and 101 alike give the unknown name instead of
    // indexing outside the table.
    return v < unsigned(FLOAT_COUNT) ? QString::fromLatin1(kFloatNames[v]) : QStringLiteral("___UNKNOWN___");
}

QString SRawModuleData::GetValueName(EValueBool value)
{
    const unsigned v = unsigned(value);
    return v < unsigned(BOOL_COUNT) ? QString::fromLatin1(kBoolNames[v]) : QStringLiteral("___UNKNOWN___");
}

bool SRawModuleData::AreSettingsEqual(const SRawModuleData &other) const
{
    for (int i = 0; i < FLOAT_COUNT; ++i) {
        const auto e = EValueFloat(i);
        // The comparison uses the clamped values, so a raw 1.5 equals 1.0 and NaN equals 0.
        if (!Helper::MathIsEqualFlt(GetValue(e), other.GetValue(e)))
            return false;
    }
    for (int i = 0; i < BOOL_COUNT; ++i)
        if (GetValue(EValueBool(i)) != other.GetValue(EValueBool(i)))
            return false;
    return true;
}

// Two records with the same header but different slider positions are equal here; detecting a
// changed setting needs AreSettingsEqual.
bool SRawModuleData::operator==(const SRawModuleData &other) const
{
    return iVersionMajor == other.iVersionMajor && iVersionMinor == other.iVersionMinor &&
           strName == other.strName && strHash == other.strHash && iType == other.iType;
}

void SRawModuleData::CopySettings(const SRawModuleData &other)
{
    // The casts and the size limit the copy to the base block. Copying the whole structure
    // bytewise would overwrite the internals of the QString members.
    std::memcpy(static_cast<MP_RAWADJUST_DATA *>(this), static_cast<const MP_RAWADJUST_DATA *>(&other),
                sizeof(MP_RAWADJUST_DATA));
}

void SRawModuleData::Clr()
{
    iVersionMajor = 1;
    iVersionMinor = 0;
    strName.clear();
    strHash.clear();
    iType = 0;
    // The reset goes through the enumerators and not over the raw memory, so a value added to the
    // enumeration is cleared only once FLOAT_COUNT and GetValuePtr cover it.
    for (int i = 0; i < FLOAT_COUNT; ++i)
        SetValue(EValueFloat(i), 0.0f);
    for (int i = 0; i < BOOL_COUNT; ++i)
        SetValue(EValueBool(i), false);
}
