#pragma once
// Settings records of the selective painter: the state of a mask or
// composite-image buffer, the composite and texture settings of a mask, the
// paint-tool settings of a mask and the brush footprint. Settings are held
// as relative values 0..1 (members ending in Rel); the accessors map them
// onto each setting's absolute range. A relative value that is not a number
// (a damaged project, a slider fed garbage) gives the setting's default.

#include "gui/base/Helper.h"

#include <QImage>
#include <QPair>
#include <QPoint>
#include <QString>

#include <cstdint>

class QSettings;
struct SSePa_Data;

struct SSePa_ParamBase
{
    // Kinds 1 to 18 come in three blocks of six in mask type order:
    // kind = 1 + 6 x block + mask type.
    enum EType : std::int32_t
    {
        ePT_NONE = 0,
        ePT_TYPE_STANDARD = 1,
        ePT_TYPE_COMPOSITE,
        ePT_TYPE_TEXTURE,
        ePT_TYPE_3D,
        ePT_TYPE_COLORFILTER,
        ePT_TYPE_COLORIZE,
        ePT_PAINT_STANDARD = 7,
        ePT_PAINT_COMPOSITE,
        ePT_PAINT_TEXTURE,
        ePT_PAINT_3D,
        ePT_PAINT_COLORFILTER,
        ePT_PAINT_COLORIZE,
        ePT_MASK_STANDARD = 13,
        ePT_MASK_COMPOSITE,
        ePT_MASK_TEXTURE,
        ePT_MASK_3D,
        ePT_MASK_COLORFILTER,
        ePT_MASK_COLORIZE,
        ePT_IMAGE_COMPOSITE = 19,
    };
    static constexpr std::uint32_t kNoIndex = 0xFFFFFFFFu;

    SSePa_ParamBase(EType kind, std::uint32_t index, bool master = true) : eType(kind), uiIdx(index), bMaster(master) {}

    // Settings group of the record in the project section: "%1_%2_%3" from
    // prefix, word and the index with at least two digits, or "%1_%2" for a
    // record without a slot.
    QString GroupName(const QString &prefix, const QString &word) const;
    // Begins the group of the given kind (ePT_NONE: the record's own kind)
    // under the record's own index. False, and nothing begun, for a kind
    // that is never stored.
    bool OpenGroup(QSettings &settings, EType kind = ePT_NONE) const;
    void CloseGroup(QSettings &settings) const;

    EType eType;
    std::uint32_t uiIdx; // slot within the kind; kNoIndex for a record without a slot
    bool bMaster;        // the record governs its mask's dependent slots
};

// The state of one buffer of the editor: whether it holds user content.
struct SSePa_BufferParam : SSePa_ParamBase
{
    SSePa_BufferParam(EType kind, std::uint32_t index) : SSePa_ParamBase(kind, index) { SSePa_BufferParam::Reset(); }
    virtual ~SSePa_BufferParam() = default;
    virtual void Reset() { bOccupied = false; }

    // The record's group in the project section: opened, SaveData, closed.
    void Save(QSettings &settings) const;
    // Reset first, then the group's keys, each with the reset value as
    // default. The version is the section's (major, minor).
    void Load(QSettings &settings, const QPair<int, int> &version);
    virtual void SaveData(QSettings &settings) const;
    virtual void LoadData(QSettings &settings, const QPair<int, int> &version);

    bool bOccupied = false;
};

// The state of one mask buffer: occupied, effect switched on, intensity and
// layer blend mode.
struct SSePa_MaskBufferParam : SSePa_BufferParam
{
    static constexpr float fINTENSITY_MIN = 0.0f;
    static constexpr float fINTENSITY_MAX = 1.0f;
    static constexpr float fINTENSITY_DEF = 1.0f;

    SSePa_MaskBufferParam(EType kind, std::uint32_t index) : SSePa_BufferParam(kind, index)
    {
        SSePa_MaskBufferParam::Reset();
    }
    void Reset() override;
    // "bOccupied", then "bActive", "fIntensityRel", "iLayerFX". Files of
    // major version 1 keep the last three of the Standard, Composite and
    // Texture masks in the Type group of the same word and slot.
    void SaveData(QSettings &settings) const override;
    void LoadData(QSettings &settings, const QPair<int, int> &version) override;
    static float sDefaultIntensityRel();
    float Intensity() const;

    bool bActive = false;
    float fIntensityRel = 1.0f;
    std::int32_t iLayerFX = 0;
};

// The composite (COM_) and texture (TXT_) settings, one row per relative
// member: member, accessor, prefix of the range statics, relative-default
// operation, minimum, maximum, absolute default.
#define SEPA_COM_SETTINGS(X)                                                                                         \
    X(fCOM_ZoomRel, COM_Zoom, fCOM_ZOOM, sfCOM_DefaultZoomRel, 0.5f, 1.5f, 1.0f)                                      \
    X(fCOM_ScrollHRel, COM_ScrollH, fCOM_SCROLL_H, sfCOM_DefaultScrollHRel, -1.0f, 1.0f, 0.0f)                        \
    X(fCOM_ScrollVRel, COM_ScrollV, fCOM_SCROLL_V, sfCOM_DefaultScrollVRel, -1.0f, 1.0f, 0.0f)                        \
    X(fCOM_LuminanceRel, COM_Luminance, fCOM_LUMINANCE, sfCOM_DefaultLuminanceRel, 0.1f, 1.9f, 1.0f)                  \
    X(fCOM_ContrastRel, COM_Contrast, fCOM_CONTRAST, sfCOM_DefaultContrastRel, 0.0f, 1.0f, 0.5f)                      \
    X(fCOM_SaturationRel, COM_Saturation, fCOM_SATURATION, sfCOM_DefaultSaturationRel, 0.0f, 1.0f, 0.5f)              \
    X(fCOM_AspectRel, COM_Aspect, fCOM_ASPECT, sfCOM_DefaultAspectRel, 0.1f, 1.9f, 1.0f)

#define SEPA_TXT_SETTINGS(X)                                                                                         \
    X(fTXT_ScaleRel, TXT_Scale, fTXT_SCALE, sfTXT_DefaultScaleRel, 1.0f, 20.0f, 1.0f)                                 \
    X(fTXT_ScaleHRel, TXT_Scale_H, fTXT_SCALE_H, sfTXT_DefaultScaleHRel, -1.0f, 1.0f, 0.0f)                           \
    X(fTXT_ScaleVRel, TXT_Scale_V, fTXT_SCALE_V, sfTXT_DefaultScaleVRel, -1.0f, 1.0f, 0.0f)                           \
    X(fTXT_OffsetHRel, TXT_Offset_H, fTXT_OFFSET_H, sfTXT_DefaultOffsetHRel, -1.0f, 1.0f, 0.0f)                       \
    X(fTXT_OffsetVRel, TXT_Offset_V, fTXT_OFFSET_V, sfTXT_DefaultOffsetVRel, -1.0f, 1.0f, 0.0f)                       \
    X(fTXT_PerspectiveHRel, TXT_Perspective_H, fTXT_PERSPECTIVE_H, sfTXT_DefaultPerspectiveHRel, -1.0f, 1.0f, 0.0f)   \
    X(fTXT_PerspectiveVRel, TXT_Perspective_V, fTXT_PERSPECTIVE_V, sfTXT_DefaultPerspectiveVRel, -1.0f, 1.0f, 0.0f)   \
    X(fTXT_SpecularityRel, TXT_Specularity, fTXT_SPECULARITY, sfTXT_DefaultSpecularityRel, 1.0f, 256.0f, 1.0f)        \
    X(fTXT_LuminanceRel, TXT_Luminance, fTXT_LUMINANCE, sfTXT_DefaultLuminanceRel, 0.0f, 2.0f, 1.0f)                  \
    X(fTXT_ContrastRel, TXT_Contrast, fTXT_CONTRAST, sfTXT_DefaultContrastRel, -1.0f, 1.0f, 0.0f)                     \
    X(fTXT_GammaRRel, TXT_GammaR, fTXT_GAMMAR, sfTXT_DefaultGammaRRel, 0.0f, 1.0f, 0.5f)                              \
    X(fTXT_GammaGRel, TXT_GammaG, fTXT_GAMMAG, sfTXT_DefaultGammaGRel, 0.0f, 1.0f, 0.5f)                              \
    X(fTXT_GammaBRel, TXT_GammaB, fTXT_GAMMAB, sfTXT_DefaultGammaBRel, 0.0f, 1.0f, 0.5f)                              \
    X(fTXT_ImageStructureRel, TXT_ImageStructure, fTXT_IMAGE_STRUCTURE, sfTXT_DefaultImageStructureRel, 0.0f, 2.0f,   \
      0.4f)                                                                                                           \
    X(fTXT_DistortHRel, TXT_DistortH, fTXT_DISTORT_H, sfTXT_DefaultDistortHRel, -1.0f, 1.0f, 0.0f)                    \
    X(fTXT_DistortVRel, TXT_DistortV, fTXT_DISTORT_V, sfTXT_DefaultDistortVRel, -1.0f, 1.0f, 0.0f)                    \
    X(fTXT_ColorSourceRel, TXT_ColorSource, fTXT_COLOR_SOURCE, sfTXT_DefaultColorSourceRel, 0.0f, 1.0f, 0.5f)

// The composite-image and texture settings of one mask.
struct SSePa_MaskParam : SSePa_ParamBase
{
#define SEPA_DECLARE_STATICS(member, accessor, stat, defFn, lo, hi, def)                                             \
    static constexpr float stat##_MIN = lo;                                                                           \
    static constexpr float stat##_MAX = hi;                                                                           \
    static constexpr float stat##_DEF = def;                                                                          \
    static float defFn();                                                                                             \
    float accessor() const;
    SEPA_COM_SETTINGS(SEPA_DECLARE_STATICS)
    SEPA_TXT_SETTINGS(SEPA_DECLARE_STATICS)
#undef SEPA_DECLARE_STATICS

    SSePa_MaskParam(EType kind, std::uint32_t index) : SSePa_ParamBase(kind, index) { Reset(); }

    // Everything back to its default: path, flags, original size, texture.
    void Reset();
    // Only the relative values and the texture quality back to their
    // defaults; path, flags, original size and texture stay.
    void SetParamDefaults();
    // True unless every relative value and the texture quality equal the
    // other record's (exactly; a NaN counts as different).
    bool AreParamModified(const SSePa_MaskParam &other) const;

    // The composite keys in the Type group of a Composite record, the
    // texture keys in that of a Texture record; the other kinds begin and
    // end their group with nothing in it. Load resets first and takes the
    // values as read (the accessors clamp on use).
    void Save(QSettings &settings) const;
    void Load(QSettings &settings, const QPair<int, int> &version);

    QString strCOM_ImagePath;
    bool bCOM_Tiling = false;
    bool bCOM_AutoAspect = false;
    std::int32_t iCOM_OriginalWidth = 0;
    std::int32_t iCOM_OriginalHeight = 0;
    float fCOM_ZoomRel = 0.5f;
    float fCOM_ScrollHRel = 0.5f;
    float fCOM_ScrollVRel = 0.5f;
    float fCOM_LuminanceRel = 0.5f;
    float fCOM_ContrastRel = 0.5f;
    float fCOM_SaturationRel = 0.5f;
    float fCOM_AspectRel = 0.5f;
    std::int32_t iTXT_TextureIdx = -1;
    std::int32_t iTXT_TextureQuality = 0;
    float fTXT_ScaleRel = 0.0f;
    float fTXT_ScaleHRel = 0.5f;
    float fTXT_ScaleVRel = 0.5f;
    float fTXT_OffsetHRel = 0.5f;
    float fTXT_OffsetVRel = 0.5f;
    float fTXT_PerspectiveHRel = 0.5f;
    float fTXT_PerspectiveVRel = 0.5f;
    float fTXT_SpecularityRel = 0.0f;
    float fTXT_LuminanceRel = 0.5f;
    float fTXT_ContrastRel = 0.5f;
    float fTXT_GammaRRel = 0.5f;
    float fTXT_GammaGRel = 0.5f;
    float fTXT_GammaBRel = 0.5f;
    float fTXT_ImageStructureRel = 0.2f;
    float fTXT_DistortHRel = 0.5f;
    float fTXT_DistortVRel = 0.5f;
    float fTXT_ColorSourceRel = 0.5f;
};

// The values a paint-tool record starts from. The setters take the
// percentages the paint controls' sliders show.
struct SSePa_PaintParamDefaults
{
    bool m_bRayCastEnabled = false;
    bool m_bPickLuminanceEnabled = false;
    float m_fBrushSizeRel = 0.0f;
    float m_fOpacityRel = 0.0f;
    float m_fEdgeDetectRel = 0.0f;
    float m_fSoftnessRel = 0.0f;
    float m_fToleranceRel = 0.0f;

    void SetRayCastEnabled(bool on) { m_bRayCastEnabled = on; }
    void SetPickLuminanceEnabled(bool on) { m_bPickLuminanceEnabled = on; }
    void SetToleranceRel(float percent);
    void SetSoftnessRel(float percent);
    void SetEdgedetectRrel(float percent);
    void SetOpacityRel(float percent);
    // Sizes 1..100 onto 0..1: v / 99 - 0.01.
    void SetBrushSizeRel(float size);
};

// The paint-tool settings of one mask and the ranges that turn them into
// the values the painter uses.
class CSePa_PaintParam : public SSePa_ParamBase
{
public:
    struct SInternalParam
    {
        bool m_bInitialised = false;
        int m_iBrushSizeMin = 2;
        int m_iBrushSizeMax = 2;
        float m_fOpacityMin = 0.0f, m_fOpacityMax = 1.0f;
        float m_fEdgeDetectMin = 0.0f, m_fEdgeDetectMax = 1.0f;
        float m_fSoftnessMin = 0.0f, m_fSoftnessMax = 1.0f;
        float m_fToleranceMin = 0.0f, m_fToleranceMax = 1.0f;

        void Reset() { *this = SInternalParam(); }
        // Largest brush: round(factor x 1024) within 2..1024.
        void Init(float factor);
    };

    struct SUserParam
    {
        bool m_bRayCastEnabled = false;
        bool m_bPickLuminanceEnabled = false;
        float m_fBrushSizeRel = 0.0f;
        float m_fOpacityRel = 0.0f;
        float m_fEdgeDetectRel = 0.0f;
        float m_fSoftnessRel = 0.0f;
        float m_fToleranceRel = 0.0f;
        SSePa_PaintParamDefaults m_sDefaults;

        void Reset();
        void SetDefaults(const SSePa_PaintParamDefaults &defaults);
    };

    // The tool values the painter uses.
    struct SParam
    {
        int iPickMode = 0;  // 2 by luminance, 1 by colour
        int iBrushMode = 0; // 1 ray casting, 2 region growth
        int iBrushSize = 0; // diameter in pixels
        float fBrushSizeRel = 0.0f;
        float fOpacity = 0.0f;
        float fEdgeDetect = 0.0f;
        float fSoftness = 0.0f;
        float fTolerance = 0.0f;

        void Reset() { *this = SParam(); }
    };

    CSePa_PaintParam(EType kind, std::uint32_t index, const SSePa_PaintParamDefaults &defaults);

    // Back to the defaults; no longer initialised, nothing read from a file.
    void Reset();
    void Init(float factor) { m_sInternal.Init(factor); }
    bool IsInitialised() const { return m_sInternal.m_bInitialised; }
    // The user values were read from a project since the last reset.
    bool IsRestored() const { return m_bRestored; }

    // The seven user values in the record's group. Written once the record
    // is initialised for an image, and also when its values were read from
    // a project: a project loaded and saved again without opening the
    // editor keeps its paint settings.
    void Save(QSettings &settings) const;
    // Reads the user values of the record's group, each with its current
    // value as default; no reset, no clamping (the accessors clamp on use).
    void Load(QSettings &settings, const QPair<int, int> &version);
    int GetBrushSize() const;
    SParam GetParam() const;

    void SetToleranceRel(float rel);
    void SetSoftnessRel(float rel);
    void SetEdgeDetectRel(float rel);
    void SetOpacityRel(float rel);
    void SetBrushSizeRel(float rel);

    SInternalParam m_sInternal;
    SUserParam m_sUser;

private:
    bool m_bRestored = false;
};

// One brush footprint as the painter generated it.
struct SSePa_Brush
{
    int iSize = 0;        // diameter in pixels
    float fSizeRel = 0.0f; // diameter / 1024
    QPoint ptView{-1, -1};  // mouse position in the image view
    QPoint ptImage{-1, -1}; // image pixel on which the footprint is centred
    QImage imgBrush;      // the footprint picture; shares the painter's memory
    bool bValid = false;

    SSePa_Brush() { Reset(); }
    void Reset();
    void Set(const QPoint &view, const QPoint &image, int size, float sizeRel, const QImage &picture);
    bool IsValid() const;
};

// The painting record's brush from a brush footprint: centre = ptImage,
// size = fSizeRel. A reset brush gives (-1, -1, 0): the whole image.
void SetBrush(SSePa_Data &data, const SSePa_Brush &brush);
void SetImageResolution(SSePa_Data &data, const Helper::CSize &size);
void SetMaskResolution(SSePa_Data &data, const Helper::CSize &size);
