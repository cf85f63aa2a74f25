#pragma once
// The RAW development settings: 101 relative slider positions (0..1) and two
// flags. MP_RAWADJUST_DATA is the plain block that travels by value to the
// exposure series; SRawModuleData adds the header of the profile it belongs
// to.
//
// The block's field order is not the enumerators' order (the colour filters
// stand before the lens values, the auto-fit flag between the lens values
// and the effects, blur and aura after sepia and grain, the panorama flag
// last): every access goes through GetValuePtr, never through an index
// computed from an enumerator.

#include <QString>

#include <cstdint>
#include <type_traits>

struct MP_RAWADJUST_DATA {
    std::uint32_t uiReserved[3];  // read and written by nobody; zero from construction
    float fBase[67];              // values 0..66
    float fColorFilter[8];        // values 93..100
    float fDistortion[13];        // values 67..79
    std::int32_t iAutofit;        // flag 0
    float fEffects[4];            // values 80..83
    float fSepiaGrain[3];         // values 86..88
    float fBlurAura[2];           // values 84, 85
    float fNDFilter[4];           // values 89..92
    std::int32_t iPanorama;       // flag 1
};

static_assert(sizeof(MP_RAWADJUST_DATA) == 424, "106 words without gaps");
static_assert(std::is_trivially_copyable_v<MP_RAWADJUST_DATA>);
static_assert(std::is_standard_layout_v<MP_RAWADJUST_DATA>);

struct SRawModuleData : MP_RAWADJUST_DATA {
    enum EValueFloat : int {
        eWHITEBALANCE_TEMPERATURE, eWHITEBALANCE_RED, eWHITEBALANCE_GREEN, eWHITEBALANCE_BLUE,
        eDENOISE_QUALITY, eDENOISE_NOISE, eDENOISE_COLOR, eDENOISE_COLORCLOUDS, eDENOISE_BANDING,
        eDENOISE_SMOOTH, eDENOISE_HOTPIXEL, eDENOISE_SHARPEN,
        eCOLORBALANCE_CR, eCOLORBALANCE_MG, eCOLORBALANCE_YB, eCOLORBALANCE_WHITE, eCOLORBALANCE_WHITE_CR,
        eCOLORBALANCE_WHITE_MG, eCOLORBALANCE_WHITE_YB, eCOLORBALANCE_BLACK, eCOLORBALANCE_BLACK_CR,
        eCOLORBALANCE_BLACK_MG, eCOLORBALANCE_BLACK_YB,
        eEXPOSE_EV, eEXPOSE_EV_FINE, eEXPOSE_BRILLIANCE, eEXPOSE_GAMMA, eEXPOSE_DYN_BRIGHTNESS,
        eEXPOSE_CONTRAST, eEXPOSE_SHADOWS, eEXPOSE_LIGHTS, eEXPOSE_SOFTCONTRAST, eEXPOSE_BALANCE_SHADOWS,
        eEXPOSE_BALANCE_LIGHTS, eEXPOSE_BLACKPOINT, eEXPOSE_WHITEPOINT,
        eDETAIL_CLARITY, eDETAIL_CLARITY_SHADOWS, eDETAIL_CLARITY_MIDTONES, eDETAIL_CLARITY_LIGHTS,
        eDETAIL_MICRODETAIL, eDETAIL_MICRODETAIL_SHADOWS, eDETAIL_MICRODETAIL_MIDTONES,
        eDETAIL_MICRODETAIL_LIGHTS, eDETAIL_SOFTDETAIL,
        eCOLOR_CA_GREEN, eCOLOR_CA_BLUE, eCOLOR_CA_RED, eCOLOR_ABERRATION, eCOLOR_DYNAMIC, eCOLOR_INTENSITY,
        eCOLOR_SHADOWS, eCOLOR_LIGHTS, eCOLOR_PASTELL, eCOLOR_BLEACHBYPASS, eCOLOR_GAMMA_RED,
        eCOLOR_GAMMA_GREEN, eCOLOR_GAMMA_BLUE, eCOLOR_HUE,
        ePALETTE_RED, ePALETTE_ORANGE, ePALETTE_YELLOW, ePALETTE_GREEN, ePALETTE_CYAN, ePALETTE_BLUE,
        ePALETTE_PURPLE, ePALETTE_MAGENTA,
        eDISTORTION_VIGNETTE, eDISTORTION_LENS, eDISTORTION_ROTATE, eDISTORTION_VERTICAL,
        eDISTORTION_HORIZONTAL, eDISTORTION_ZOOM, eDISTORTION_TRAPEZH, eDISTORTION_TRAPEZV,
        eDISTORTION_STRETCHV, eDISTORTION_STRETCHH, eDISTORTION_ASPECT, eDISTORTION_SCROLLH,
        eDISTORTION_SCROLLV,
        eFX_FOG, eFX_HIGHLIGHTS, eFX_VEILINGGLARE, eFX_POLFILTER, eFX_GAUSS_BLUR, eFX_AURA, eFX_SEPIA,
        eFX_GRAIN, eFX_FRACTALGRAIN, eFX_ND_TOP, eFX_ND_BOTTOM, eFX_ND_LEFT, eFX_ND_RIGHT,
        eCOLORFILTER_RED, eCOLORFILTER_ORANGE, eCOLORFILTER_YELLOW, eCOLORFILTER_YELLOGREEN,
        eCOLORFILTER_GREEN, eCOLORFILTER_CYAN, eCOLORFILTER_BLUE, eCOLORFILTER_PURPLE,
    };
    enum EValueBool : int { eDISTORTION_AUTOFIT, ePANORAMA_MODE };
    static constexpr int FLOAT_COUNT = 101;
    static constexpr int BOOL_COUNT = 2;

    SRawModuleData();
    SRawModuleData(const SRawModuleData &other) = default;
    SRawModuleData &operator=(const SRawModuleData &other) = default;

    // ---- The one mapping from names to fields (null for an unknown name) ----
    static float *GetValuePtr(MP_RAWADJUST_DATA &data, EValueFloat value);
    static const float *GetValuePtr(const MP_RAWADJUST_DATA &data, EValueFloat value);
    static std::int32_t *GetValuePtr(MP_RAWADJUST_DATA &data, EValueBool value);
    static const std::int32_t *GetValuePtr(const MP_RAWADJUST_DATA &data, EValueBool value);
    // The stored value within 0..1; 0 for an unknown name and for a field
    // that holds no number (NaN written directly into the block).
    static float GetValue(const MP_RAWADJUST_DATA &data, EValueFloat value);
    static bool GetValue(const MP_RAWADJUST_DATA &data, EValueBool value);

    float *GetValuePtr(EValueFloat value) { return GetValuePtr(*this, value); }
    const float *GetValuePtr(EValueFloat value) const { return GetValuePtr(*this, value); }
    std::int32_t *GetValuePtr(EValueBool value) { return GetValuePtr(*this, value); }
    const std::int32_t *GetValuePtr(EValueBool value) const { return GetValuePtr(*this, value); }
    float GetValue(EValueFloat value) const { return GetValue(*this, value); }
    bool GetValue(EValueBool value) const { return GetValue(*this, value); }
    // Stores within 0..1 (NaN as 0); an unknown name changes nothing.
    void SetValue(EValueFloat value, float v);
    void SetValue(EValueBool value, bool v);

    // The enumerator's own spelling, "___UNKNOWN___" for any other number.
    static QString GetValueName(EValueFloat value);
    static QString GetValueName(EValueBool value);

    // Every value (as read through GetValue) and both flags; not the header.
    bool AreSettingsEqual(const SRawModuleData &other) const;
    // The header only: versions, name, hash and type.
    bool operator==(const SRawModuleData &other) const;
    // The whole block of `other` (values, flags, reserved words); the
    // header stays.
    void CopySettings(const SRawModuleData &other);
    // Version 1.0, empty name and hash, type 0, every value 0 and both flags
    // false; the reserved words are left alone.
    void Clr();

    MP_RAWADJUST_DATA &Record() { return *this; }
    const MP_RAWADJUST_DATA &Record() const { return *this; }

    QString strName;
    QString strHash;
    std::int32_t iType = 0;
    std::int32_t iVersionMajor = 1;
    std::int32_t iVersionMinor = 0;
};
