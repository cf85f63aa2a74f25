/*
 * Stores the selective painter's settings in QSettings groups and turns them into the numbers the
 * tools and effects use. Sliders are kept as positions from 0 to 1; accessors such as Intensity()
 * and GetParam() map them onto real ranges when read, replacing NaN and clamping, so a loaded
 * value is stored as it was found. Saving and loading go through OpenGroup, which builds the group
 * name from the record's kind and slot, and end with CloseGroup. The brush record at the end holds
 * the last footprint and passes its image position and size to the paint data.
 */
#include "editors/selectivepainter/SePa_Params.h"

#include "core/paint/SSePa_Data.h"
#include "editors/selectivepainter/SePa_MaskDescription.h"

#include <QSettings>
#include <QVariant>

#include <cmath>
#include <cstdio>

namespace {

// Position of def within lo..hi, clamped to 0..1; 0 for an empty range.
float relativeDefault(float lo, float hi, float def)
{
    // Written as a negated comparison so that a NaN limit also takes this exit; an empty range
    // would otherwise divide by zero.
    if (!(hi - lo > 0.0f)) return 0.0f;
    // With lo 0, hi 200 and def 50 the result is 0.25. A default outside its own range ends at 0
    // or 1.
    return Helper::MathClamp((def - lo) / (hi - lo), 0.0f, 1.0f);
}

// A relative value onto lo..hi, clamped; NaN gives the default.
float absoluteValue(float rel, float lo, float hi, float def)
{
    // NaN is tested before the mapping because it fails every ordered comparison, so a clamp
    // cannot be relied on to remove it.
    if (std::isnan(rel)) return def;
    return Helper::MathLerp(lo, hi, rel);
}

// A relative value clamped to 0..1; NaN gives the fallback.
float clampRel(float rel, float fallback)
{
    // The fallback is returned as it is, neither clamped nor checked, so callers that need a sure
    // number nest a second clampRel with a constant fallback, as GetBrushSize does.
    if (std::isnan(rel)) return fallback;
    return Helper::MathClamp(rel, 0.0f, 1.0f);
}

} // namespace

// ---- Settings groups -------------------------------------------------------------

QString SSePa_ParamBase::GroupName(const QString &prefix, const QString &word) const
{
    // Index 7 with prefix "Mask" gives "Mask_<word>_07"; the width of 2 is a minimum, so 100 keeps
    // its three digits. These names are the groups in saved projects, so another format would no
    // longer find existing settings.
    if (uiIdx == kNoIndex) return QStringLiteral("%1_%2").arg(prefix, word);
    return QStringLiteral("%1_%2_%3").arg(prefix, word).arg(uiIdx, 2, 10, QLatin1Char('0'));
}

// On false no group has been begun, and the caller must then not call CloseGroup. On true exactly
// one group level is open.
bool SSePa_ParamBase::OpenGroup(QSettings &settings, EType kind) const
{
    // ePT_NONE stands for the record's own kind. An explicit kind lets a record reach another
    // group of the same slot, which LoadData needs for version 1 projects.
    const int k = kind == ePT_NONE ? int(eType) : int(kind);
    QString prefix;
    CSePa_MaskDescription::EType type = CSePa_MaskDescription::eMT_NONE;
    if (k >= ePT_TYPE_STANDARD && k <= ePT_TYPE_COLORIZE) {
        prefix = QStringLiteral("Type");
        // The offset within a row of kinds is used directly as the mask type, here and in the next
        // two branches. Each row must therefore keep the order of CSePa_MaskDescription::EType, or
        // settings land in another mask's group.
        type = CSePa_MaskDescription::EType(k - ePT_TYPE_STANDARD);
    } else if (k >= ePT_PAINT_STANDARD && k <= ePT_PAINT_COLORIZE) {
        prefix = QStringLiteral("PaintParam");
        type = CSePa_MaskDescription::EType(k - ePT_PAINT_STANDARD);
    } else if (k >= ePT_MASK_STANDARD && k <= ePT_MASK_COLORIZE) {
        prefix = QStringLiteral("Mask");
        type = CSePa_MaskDescription::EType(k - ePT_MASK_STANDARD);
    } else if (k == ePT_IMAGE_COMPOSITE) {
        prefix = QStringLiteral("Image");
        type = CSePa_MaskDescription::eMT_COMPOSITE;
    }
    const QString word = CSePa_MaskDescription::sGroupWord(type);
    // A kind outside the four cases leaves the prefix empty and is refused here, before beginGroup
    // could change the settings' group level.
    if (prefix.isEmpty() || word.isEmpty()) return false;
    settings.beginGroup(GroupName(prefix, word));
    return true;
}

// QSettings keeps its groups as a stack, so this ends the innermost one and has to be paired with
// an OpenGroup that returned true.
void SSePa_ParamBase::CloseGroup(QSettings &settings) const { settings.endGroup(); }

// ---- Mask buffer state ---------------------------------------------------------

void SSePa_MaskBufferParam::Reset()
{
    SSePa_BufferParam::Reset();
    bActive = false;
    // The relative default is computed from the intensity range, so changing the range constants
    // moves the slider position along with them.
    fIntensityRel = sDefaultIntensityRel();
    iLayerFX = 0;
}

// ---- Buffer records in the project section ----------------------------------------------

void SSePa_BufferParam::Save(QSettings &settings) const
{
    if (!OpenGroup(settings)) return;
    SaveData(settings);
    CloseGroup(settings);
}

void SSePa_BufferParam::Load(QSettings &settings, const QPair<int, int> &version)
{
    // Resetting comes before the group is opened, so a missing group leaves a reset record instead
    // of the previous project's values. It also makes the current members usable as fallbacks for
    // single missing keys in LoadData.
    Reset();
    if (!OpenGroup(settings)) return;
    LoadData(settings, version);
    CloseGroup(settings);
}

// Writes into the group that Save has already opened; the mask version calls this one first and
// adds its own keys beside "bOccupied".
void SSePa_BufferParam::SaveData(QSettings &settings) const
{
    settings.setValue(QStringLiteral("bOccupied"), bOccupied);
}

void SSePa_BufferParam::LoadData(QSettings &settings, const QPair<int, int> &)
{
    bOccupied = settings.value(QStringLiteral("bOccupied"), bOccupied).toBool();
}

void SSePa_MaskBufferParam::SaveData(QSettings &settings) const
{
    SSePa_BufferParam::SaveData(settings);
    settings.setValue(QStringLiteral("bActive"), bActive);
    settings.setValue(QStringLiteral("fIntensityRel"), QVariant::fromValue(fIntensityRel));
    settings.setValue(QStringLiteral("iLayerFX"), iLayerFX);
}

void SSePa_MaskBufferParam::LoadData(QSettings &settings, const QPair<int, int> &version)
{
    // Has to run before the group is switched below, because "bOccupied" is read from the Mask
    // group in both versions.
    SSePa_BufferParam::LoadData(settings, version);
    // Version 1 kept the effect keys of these three kinds in the Type group
    // of the same word and slot; only "bOccupied" stood in the Mask group.
    const bool moved = version.first == 1 && (eType == ePT_MASK_STANDARD || eType == ePT_MASK_COMPOSITE ||
                                              eType == ePT_MASK_TEXTURE);
    // Only the major version is compared. SaveData has no such switch, so a converted record is
    // written wholly to its Mask group on the next save.
    if (moved) {
        std::printf("SSePa_MaskBufferParam::LoadData() -> Converting saved data from V1.x to V2.x...\n");
        CloseGroup(settings);
        // Moves the kind from the Mask row to the same place in the Type row: ePT_MASK_TEXTURE
        // becomes ePT_TYPE_TEXTURE. The result is not tested because the word and slot are those
        // that already opened the caller's group.
        OpenGroup(settings, EType(int(eType) - int(ePT_MASK_STANDARD) + int(ePT_TYPE_STANDARD)));
    }
    bActive = settings.value(QStringLiteral("bActive"), bActive).toBool();
    fIntensityRel = settings.value(QStringLiteral("fIntensityRel"), fIntensityRel).toFloat();
    iLayerFX = settings.value(QStringLiteral("iLayerFX"), iLayerFX).toInt();
    if (moved) {
        // Back in the own group, which the caller closes.
        CloseGroup(settings);
        // Load calls CloseGroup once after this method, so one group level must be open again;
        // without it the caller would end a group that is not its own.
        OpenGroup(settings);
    }
}

float SSePa_MaskBufferParam::sDefaultIntensityRel()
{
    return relativeDefault(fINTENSITY_MIN, fINTENSITY_MAX, fINTENSITY_DEF);
}

// The inverse of sDefaultIntensityRel: the relative default maps back to fINTENSITY_DEF, apart
// from rounding, as long as that lies within the range.
float SSePa_MaskBufferParam::Intensity() const
{
    return absoluteValue(fIntensityRel, fINTENSITY_MIN, fINTENSITY_MAX, fINTENSITY_DEF);
}

// ---- Composite and texture settings ---------------------------------------------

#define SEPA_DEFINE_ACCESSORS(member, accessor, stat, defFn, lo, hi, def)                                            \
    float SSePa_MaskParam::defFn() { return relativeDefault(stat##_MIN, stat##_MAX, stat##_DEF); }                   \
    float SSePa_MaskParam::accessor() const { return absoluteValue(member, stat##_MIN, stat##_MAX, stat##_DEF); }
// Each entry of the two setting lists becomes a static default function and an accessor for the
// absolute value. The same lists drive the defaults, comparison, saving and loading below, so a
// new entry is covered in all of them.
SEPA_COM_SETTINGS(SEPA_DEFINE_ACCESSORS)
SEPA_TXT_SETTINGS(SEPA_DEFINE_ACCESSORS)
#undef SEPA_DEFINE_ACCESSORS

void SSePa_MaskParam::Reset()
{
    strCOM_ImagePath.clear();
    bCOM_Tiling = false;
    bCOM_AutoAspect = false;
    iCOM_OriginalWidth = 0;
    iCOM_OriginalHeight = 0;
    // -1 means no texture is chosen, since 0 could be a real index.
    iTXT_TextureIdx = -1;
    SetParamDefaults();
}

// Sets only the adjustable values. Image path, tiling, aspect flag, original size and texture
// index stay, so the settings can go back to their defaults without losing the chosen image or
// texture.
void SSePa_MaskParam::SetParamDefaults()
{
#define SEPA_SET_DEFAULT(member, accessor, stat, defFn, lo, hi, def) member = defFn();
    SEPA_COM_SETTINGS(SEPA_SET_DEFAULT)
    iTXT_TextureQuality = 0;
    SEPA_TXT_SETTINGS(SEPA_SET_DEFAULT)
#undef SEPA_SET_DEFAULT
}

// Compares just the fields that SetParamDefaults sets; another image path, tiling flag or texture
// index does not count as a modification. Floats are compared exactly.
bool SSePa_MaskParam::AreParamModified(const SSePa_MaskParam &other) const
{
    // A NaN never compares equal, so it counts as modified.
#define SEPA_SAME(member, accessor, stat, defFn, lo, hi, def) &&member == other.member
    // Every list entry expands to "&& member == other.member", which is why the chain needs the
    // leading true.
    const bool same = true SEPA_COM_SETTINGS(SEPA_SAME) && iTXT_TextureQuality == other.iTXT_TextureQuality
        SEPA_TXT_SETTINGS(SEPA_SAME);
#undef SEPA_SAME
    return !same;
}

void SSePa_MaskParam::Save(QSettings &settings) const
{
    if (!OpenGroup(settings)) return;
// The member's name itself becomes the settings key, so renaming a member cuts it off from values
// in saved projects unless the old key is read too.
#define SEPA_SAVE_FLOAT(member, accessor, stat, defFn, lo, hi, def)                                                 \
    settings.setValue(QStringLiteral(#member), QVariant::fromValue(member));
    // Only the fields belonging to the record's own kind are written. Kinds other than composite
    // and texture open and close their group without adding a key.
    if (eType == ePT_TYPE_COMPOSITE) {
        settings.setValue(QStringLiteral("strCOM_ImagePath"), strCOM_ImagePath);
        settings.setValue(QStringLiteral("bCOM_Tiling"), bCOM_Tiling);
        settings.setValue(QStringLiteral("bCOM_AutoAspect"), bCOM_AutoAspect);
        settings.setValue(QStringLiteral("iCOM_OriginalWidth"), iCOM_OriginalWidth);
        settings.setValue(QStringLiteral("iCOM_OriginalHeight"), iCOM_OriginalHeight);
        SEPA_COM_SETTINGS(SEPA_SAVE_FLOAT)
    } else if (eType == ePT_TYPE_TEXTURE) {
        settings.setValue(QStringLiteral("iTXT_TextureIdx"), iTXT_TextureIdx);
        settings.setValue(QStringLiteral("iTXT_TextureQuality"), iTXT_TextureQuality);
        SEPA_TXT_SETTINGS(SEPA_SAVE_FLOAT)
    }
#undef SEPA_SAVE_FLOAT
    CloseGroup(settings);
}

void SSePa_MaskParam::Load(QSettings &settings, const QPair<int, int> &)
{
    // Both field sets are reset although at most one is read below, so the other kind's fields
    // hold defaults after loading.
    Reset();
    if (!OpenGroup(settings)) return;
// Values are taken over unclamped; the accessors limit them and replace NaN when they are read.
#define SEPA_LOAD_FLOAT(member, accessor, stat, defFn, lo, hi, def)                                                 \
    member = settings.value(QStringLiteral(#member), member).toFloat();
    if (eType == ePT_TYPE_COMPOSITE) {
        strCOM_ImagePath = settings.value(QStringLiteral("strCOM_ImagePath"), strCOM_ImagePath).toString();
        bCOM_Tiling = settings.value(QStringLiteral("bCOM_Tiling"), bCOM_Tiling).toBool();
        bCOM_AutoAspect = settings.value(QStringLiteral("bCOM_AutoAspect"), bCOM_AutoAspect).toBool();
        iCOM_OriginalWidth = settings.value(QStringLiteral("iCOM_OriginalWidth"), iCOM_OriginalWidth).toInt();
        iCOM_OriginalHeight = settings.value(QStringLiteral("iCOM_OriginalHeight"), iCOM_OriginalHeight).toInt();
        SEPA_COM_SETTINGS(SEPA_LOAD_FLOAT)
    } else if (eType == ePT_TYPE_TEXTURE) {
        iTXT_TextureIdx = settings.value(QStringLiteral("iTXT_TextureIdx"), iTXT_TextureIdx).toInt();
        iTXT_TextureQuality = settings.value(QStringLiteral("iTXT_TextureQuality"), iTXT_TextureQuality).toInt();
        SEPA_TXT_SETTINGS(SEPA_LOAD_FLOAT)
    }
#undef SEPA_LOAD_FLOAT
    CloseGroup(settings);
}

// ---- Paint-tool defaults ----------------------------------------------------------

void SSePa_PaintParamDefaults::SetToleranceRel(float percent) { m_fToleranceRel = clampRel(percent / 100.0f, 0.0f); }
// These setters of the defaults take percent, unlike the setters of the same name in
// CSePa_PaintParam, which take 0 to 1. Here 25 gives 0.25, 150 gives 1 and NaN gives 0.
void SSePa_PaintParamDefaults::SetSoftnessRel(float percent) { m_fSoftnessRel = clampRel(percent / 100.0f, 0.0f); }
void SSePa_PaintParamDefaults::SetEdgedetectRrel(float percent)
{
    m_fEdgeDetectRel = clampRel(percent / 100.0f, 0.0f);
}
void SSePa_PaintParamDefaults::SetOpacityRel(float percent) { m_fOpacityRel = clampRel(percent / 100.0f, 0.0f); }
void SSePa_PaintParamDefaults::SetBrushSizeRel(float size)
{
    // Maps sizes 1 to 100 onto nearly the full range: 1 gives about 0.0001, 50 about 0.495, and
    // 100 gives 1.0001, which is clamped to 1. Size 0 would be slightly negative and becomes 0.
    m_fBrushSizeRel = clampRel(size / 99.0f - 0.01f, 0.0f);
}

// ---- Paint-tool settings ------------------------------------------------------------

void CSePa_PaintParam::SInternalParam::Init(float factor)
{
    Reset();
    // No factor (no valid image) means the middle size. The product is
    // clamped before it is rounded: a huge factor must not overflow the int.
    if (!std::isfinite(factor)) factor = 0.5f;
    // The largest brush is 2 to 1024 pixels: a factor of 0.25 gives 256, while 0.001 gives 1.024
    // and is raised to 2.
    m_iBrushSizeMax = Helper::MathRound(Helper::MathClamp(factor * 1024.0f, 2.0f, 1024.0f));
    m_bInitialised = true;
}

// Goes back to the defaults stored in this record, not to fixed constants, so m_sDefaults has to
// be filled before this is called.
void CSePa_PaintParam::SUserParam::Reset()
{
    m_bRayCastEnabled = m_sDefaults.m_bRayCastEnabled;
    m_bPickLuminanceEnabled = m_sDefaults.m_bPickLuminanceEnabled;
    m_fBrushSizeRel = m_sDefaults.m_fBrushSizeRel;
    m_fOpacityRel = m_sDefaults.m_fOpacityRel;
    m_fEdgeDetectRel = m_sDefaults.m_fEdgeDetectRel;
    m_fSoftnessRel = m_sDefaults.m_fSoftnessRel;
    m_fToleranceRel = m_sDefaults.m_fToleranceRel;
}

void CSePa_PaintParam::SUserParam::SetDefaults(const SSePa_PaintParamDefaults &defaults)
{
    m_sDefaults = defaults;
    Reset();
}

CSePa_PaintParam::CSePa_PaintParam(EType kind, std::uint32_t index, const SSePa_PaintParamDefaults &defaults)
    : SSePa_ParamBase(kind, index)
{
    m_sInternal.Reset();
    // Must come before Reset(), which copies the user values from the defaults stored here.
    m_sUser.SetDefaults(defaults);
    Reset();
}

void CSePa_PaintParam::Reset()
{
    m_sInternal.Reset();
    m_sUser.Reset();
    // The mark from an earlier Load is dropped, so it no longer makes Save write this record.
    m_bRestored = false;
}

void CSePa_PaintParam::Save(QSettings &settings) const
{
    // A record that was neither initialised nor loaded has nothing worth keeping. The second test
    // lets settings loaded from a project be saved again even when Init never ran.
    if (!IsInitialised() && !m_bRestored) return;
    if (!OpenGroup(settings)) return;
    const SUserParam &u = m_sUser;
    settings.setValue(QStringLiteral("m_bRayCastEnabled"), u.m_bRayCastEnabled);
    settings.setValue(QStringLiteral("m_bPickLuminanceEnabled"), u.m_bPickLuminanceEnabled);
    settings.setValue(QStringLiteral("m_fBrushSizeRel"), QVariant::fromValue(u.m_fBrushSizeRel));
    settings.setValue(QStringLiteral("m_fOpacityRel"), QVariant::fromValue(u.m_fOpacityRel));
    settings.setValue(QStringLiteral("m_fEdgeDetectRel"), QVariant::fromValue(u.m_fEdgeDetectRel));
    settings.setValue(QStringLiteral("m_fSoftnessRel"), QVariant::fromValue(u.m_fSoftnessRel));
    settings.setValue(QStringLiteral("m_fToleranceRel"), QVariant::fromValue(u.m_fToleranceRel));
    CloseGroup(settings);
}

// Does not reset first, unlike the other Load methods: a key missing from the group keeps the
// present user value. The relative values are stored unchecked and are limited in GetBrushSize and
// GetParam.
void CSePa_PaintParam::Load(QSettings &settings, const QPair<int, int> &)
{
    if (!OpenGroup(settings)) return;
    SUserParam &u = m_sUser;
    // Only a group that is in the file counts as restored; a missing group
    // leaves the record as it was.
    if (!settings.childKeys().isEmpty()) m_bRestored = true;
    u.m_bRayCastEnabled = settings.value(QStringLiteral("m_bRayCastEnabled"), u.m_bRayCastEnabled).toBool();
    u.m_bPickLuminanceEnabled =
        settings.value(QStringLiteral("m_bPickLuminanceEnabled"), u.m_bPickLuminanceEnabled).toBool();
    u.m_fBrushSizeRel = settings.value(QStringLiteral("m_fBrushSizeRel"), u.m_fBrushSizeRel).toFloat();
    u.m_fOpacityRel = settings.value(QStringLiteral("m_fOpacityRel"), u.m_fOpacityRel).toFloat();
    u.m_fEdgeDetectRel = settings.value(QStringLiteral("m_fEdgeDetectRel"), u.m_fEdgeDetectRel).toFloat();
    u.m_fSoftnessRel = settings.value(QStringLiteral("m_fSoftnessRel"), u.m_fSoftnessRel).toFloat();
    u.m_fToleranceRel = settings.value(QStringLiteral("m_fToleranceRel"), u.m_fToleranceRel).toFloat();
    CloseGroup(settings);
}

int CSePa_PaintParam::GetBrushSize() const
{
    // A NaN user value falls back to the default, and a NaN default to 0, the smallest brush. The
    // result is therefore within the limits set by Init; position 1 with a maximum of 512 gives
    // 512 pixels.
    const float rel = clampRel(m_sUser.m_fBrushSizeRel, clampRel(m_sUser.m_sDefaults.m_fBrushSizeRel, 0.0f));
    return Helper::MathLerp(m_sInternal.m_iBrushSizeMin, m_sInternal.m_iBrushSizeMax, rel);
}

CSePa_PaintParam::SParam CSePa_PaintParam::GetParam() const
{
    const SUserParam &u = m_sUser;
    const SSePa_PaintParamDefaults &d = u.m_sDefaults;
    const SInternalParam &in = m_sInternal;
    SParam p;
    // The two switches are numbered in opposite directions: ray casting on gives brush mode 1,
    // while luminance picking on gives pick mode 2.
    p.iBrushMode = u.m_bRayCastEnabled ? 1 : 2;
    p.iBrushSize = GetBrushSize();
    p.iPickMode = u.m_bPickLuminanceEnabled ? 2 : 1;
    // Relative to a fixed 1024 pixels, not to the image's own maximum, so it differs from the
    // slider position: with a maximum of 512, the slider at 1 gives 512 pixels and 0.5 here.
    p.fBrushSizeRel = Helper::MathClamp(float(p.iBrushSize) * (1.0f / 1024.0f), 0.0f, 1.0f);
    p.fOpacity = Helper::MathLerp(in.m_fOpacityMin, in.m_fOpacityMax, clampRel(u.m_fOpacityRel, clampRel(d.m_fOpacityRel, 0.0f)));
    p.fEdgeDetect = Helper::MathLerp(in.m_fEdgeDetectMin, in.m_fEdgeDetectMax,
                                     clampRel(u.m_fEdgeDetectRel, clampRel(d.m_fEdgeDetectRel, 0.0f)));
    p.fSoftness =
        Helper::MathLerp(in.m_fSoftnessMin, in.m_fSoftnessMax, clampRel(u.m_fSoftnessRel, clampRel(d.m_fSoftnessRel, 0.0f)));
    p.fTolerance = Helper::MathLerp(in.m_fToleranceMin, in.m_fToleranceMax,
                                    clampRel(u.m_fToleranceRel, clampRel(d.m_fToleranceRel, 0.0f)));
    return p;
}

// Takes 0 to 1, not percent. NaN returns the setting to this record's default, as in the setters
// that follow.
void CSePa_PaintParam::SetToleranceRel(float rel) { m_sUser.m_fToleranceRel = clampRel(rel, m_sUser.m_sDefaults.m_fToleranceRel); }
void CSePa_PaintParam::SetSoftnessRel(float rel) { m_sUser.m_fSoftnessRel = clampRel(rel, m_sUser.m_sDefaults.m_fSoftnessRel); }
void CSePa_PaintParam::SetEdgeDetectRel(float rel)
{
    m_sUser.m_fEdgeDetectRel = clampRel(rel, m_sUser.m_sDefaults.m_fEdgeDetectRel);
}
void CSePa_PaintParam::SetOpacityRel(float rel) { m_sUser.m_fOpacityRel = clampRel(rel, m_sUser.m_sDefaults.m_fOpacityRel); }
void CSePa_PaintParam::SetBrushSizeRel(float rel)
{
    std::printf("CSePa_PaintParam::SetBrushSizeRel() -> %g\n", double(rel));
    m_sUser.m_fBrushSizeRel = clampRel(rel, m_sUser.m_sDefaults.m_fBrushSizeRel);
}

// ---- Brush ----------------------------------------------------------------------------

void SSePa_Brush::Reset()
{
    iSize = 0;
    fSizeRel = 0.0f;
    // -1 lies outside any image or view and makes IsValid fail, whereas 0 is a usable coordinate.
    ptView = QPoint(-1, -1);
    ptImage = QPoint(-1, -1);
    imgBrush = QImage();
    bValid = false;
}

void SSePa_Brush::Set(const QPoint &view, const QPoint &image, int size, float sizeRel, const QImage &picture)
{
    // Clears the old picture before the arguments are read, so the caller must not pass this
    // brush's own members by reference.
    Reset();
    ptView = view;
    ptImage = image;
    iSize = size;
    fSizeRel = sizeRel;
    imgBrush = picture;
    bValid = true;
}

bool SSePa_Brush::IsValid() const
{
    // Set raises bValid whatever it is given, so the contents are checked as well: a zero size, a
    // negative position or a null picture still makes the brush unusable.
    return bValid && iSize > 0 && fSizeRel > 0.0f && ptView.x() >= 0 && ptView.y() >= 0 && ptImage.x() >= 0 &&
           ptImage.y() >= 0 && !imgBrush.isNull();
}

// Only the image position and the relative size go into the paint data; the view position, pixel
// size and preview picture stay in the brush.
void SetBrush(SSePa_Data &data, const SSePa_Brush &brush)
{
    data.SetBrush(brush.ptImage.x(), brush.ptImage.y(), brush.fSizeRel);
}

void SetImageResolution(SSePa_Data &data, const Helper::CSize &size) { data.SetImageResolution(size.width(), size.height()); }

void SetMaskResolution(SSePa_Data &data, const Helper::CSize &size) { data.SetMaskResolution(size.width(), size.height()); }
