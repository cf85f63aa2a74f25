/*
 * Keeps the crop window's decisions as plain values, carries them to and from QSettings, and
 * paints the caption. Enumerations are stored by name and looked up again by name, while numbers,
 * sizes and texts are read through helpers that put a fallback in place of unusable input.
 * SCropData nests the group of its CAspectRatio inside its own group, so saving and loading have
 * to open the groups in the same order. The caption functions are independent of the settings:
 * Layout derives the measures from the target size, DrawText paints with them, and
 * DrawTextOnDevice covers a whole device.
 */
#include "images/CropData.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QSettings>

#include <algorithm>
#include <cmath>

namespace {

// One row of the table below. Set and ToString index that table directly with the enumerator, so a
// change to the order of ERatios needs the same change here. The name is also what goes into the
// settings file; a renamed row makes older entries load as free cropping.
struct SRatioRow
{
    const char *name;
    float a, b;
};

// Name, A and B of every choice, in enumeration order (rows 0 and 1 take
// their pair at run time).
const SRatioRow kRatios[CAspectRatio::eRATIO_COUNT] = {
    {"eRATIO_FREE", -1, -1},           {"eRATIO_FREE_AB_FIXED", -1, -1},  {"eRATIO_FREE_AB", 1, 1},
    {"eRATIO_FOTO_00", 10, 7},         {"eRATIO_FOTO_01", 7, 10},         {"eRATIO_FOTO_02", 13, 9},
    {"eRATIO_FOTO_03", 9, 13},         {"eRATIO_FOTO_04", 13, 10},        {"eRATIO_FOTO_05", 10, 13},
    {"eRATIO_FOTO_06", 15, 10},        {"eRATIO_FOTO_07", 10, 15},        {"eRATIO_FOTO_08", 18, 13},
    {"eRATIO_FOTO_09", 13, 18},        {"eRATIO_FOTO_10", 19, 13},        {"eRATIO_FOTO_11", 13, 19},
    {"eRATIO_FOTO_12", 24, 18},        {"eRATIO_FOTO_13", 18, 24},        {"eRATIO_FOTO_14", 30, 20},
    {"eRATIO_FOTO_15", 20, 30},        {"eRATIO_MITTELFORMAT_00", 4, 3},  {"eRATIO_MITTELFORMAT_01", 3, 4},
    {"eRATIO_MITTELFORMAT_02", 6, 6},  {"eRATIO_MITTELFORMAT_03", 7, 6},  {"eRATIO_MITTELFORMAT_04", 6, 7},
    {"eRATIO_MITTELFORMAT_05", 9, 6},  {"eRATIO_MITTELFORMAT_06", 6, 9},  {"eRATIO_MISC_00", 17, 13},
    {"eRATIO_MISC_01", 13, 17},        {"eRATIO_MISC_02", 28, 28},        {"eRATIO_MISC_03", 24, 24},
    {"eRATIO_MISC_04", 11, 8},         {"eRATIO_MISC_05", 8, 11},         {"eRATIO_PORTRAIT_00", 2, 1},
    {"eRATIO_PORTRAIT_01", 1, 2},      {"eRATIO_PORTRAIT_02", 3, 2},      {"eRATIO_PORTRAIT_03", 2, 3},
    {"eRATIO_PORTRAIT_04", 4, 3},      {"eRATIO_PORTRAIT_05", 3, 4},      {"eRATIO_DIN_00", 29.7f, 21},
    {"eRATIO_DIN_01", 21, 29.7f},      {"eRATIO_DIN_02", 35.3f, 25},      {"eRATIO_DIN_03", 25, 35.3f},
    {"eRATIO_DIN_04", 32.4f, 22.9f},   {"eRATIO_DIN_05", 22.9f, 32.4f},   {"eRATIO_DIN_06", 27.2f, 19.2f},
    {"eRATIO_DIN_07", 19.2f, 27.2f},   {"eRATIO_GOLDEN_RATIO_00", 16.18f, 10},
    {"eRATIO_GOLDEN_RATIO_01", 10, 16.18f},
    {"eRATIO_POSTCARD_00", 14.8f, 10}, {"eRATIO_POSTCARD_01", 10, 14.8f}, {"eRATIO_POSTCARD_02", 23.5f, 12.5f},
    {"eRATIO_POSTCARD_03", 12.5f, 23.5f}, {"eRATIO_POSTCARD_04", 15.24f, 10.16f},
    {"eRATIO_POSTCARD_05", 10.16f, 15.24f}, {"eRATIO_POSTCARD_06", 17.78f, 12.7f},
    {"eRATIO_POSTCARD_07", 12.7f, 17.78f},
    {"eRATIO_MONITOR_00", 3, 2},       {"eRATIO_MONITOR_01", 2, 3},       {"eRATIO_MONITOR_02", 4, 3},
    {"eRATIO_MONITOR_03", 3, 4},       {"eRATIO_MONITOR_04", 5, 3},       {"eRATIO_MONITOR_05", 3, 5},
    {"eRATIO_MONITOR_06", 5, 4},       {"eRATIO_MONITOR_07", 4, 5},       {"eRATIO_MONITOR_08", 16, 9},
    {"eRATIO_MONITOR_09", 9, 16},      {"eRATIO_MONITOR_10", 16, 10},     {"eRATIO_MONITOR_11", 10, 16},
    {"eRATIO_MONITOR_12", 17, 10},     {"eRATIO_MONITOR_13", 10, 17},     {"eRATIO_MONITOR_14", 25, 16},
    {"eRATIO_MONITOR_15", 16, 25},
};

// Both name lists are indexed by the enumerator's value, and the names are the stored form, so
// order and spelling have to stay in step with the enumerations.
const char *const kHelperNames[3] = {"eHELPER_NONE", "eHELPER_LINES", "eHELPER_SPIRAL"};
const char *const kTextSizeNames[3] = {"eTXT_SMALL", "eTXT_NORMAL", "eTXT_LARGE"};

// Every value read from a settings file is bounded before the crop window
// uses it: a damaged or hand-edited file gives the default, never a NaN
// ratio, a negative scale or a megabyte caption.

// Limits of what the crop window itself can produce.
constexpr float kFixedSideMax = 1.0e6f;   // one side of an image's own proportion
constexpr float kScaleSaveMax = 1000.0f;  // far above what the 32-pixel minimum side asks of a tiny crop
constexpr int kSizeSideMax = 1 << 20;     // a side of a crop or save size in pixels
// Row numbers start at 0, so Load accepts -1 (no preset) and 0 .. 97.
constexpr int kPresetRowMax = 2 * 49;     // the scale preset list: 49 entries and their separators
constexpr int kCaptionLengthMax = 1000;   // the caption field's own limit
constexpr int kFontNameLengthMax = 256;

bool isFinite(float v) { return std::isfinite(v); }

// Returns the fallback for text that is no number. The finite test comes on top because a
// conversion can succeed and still yield infinity or NaN.
float readFloat(QSettings &settings, const char *key, float fallback)
{
    bool ok = false;
    const float v = settings.value(key, fallback).toFloat(&ok);
    return ok && isFinite(v) ? v : fallback;
}

// A bool is written as true or false; any other text is not a bool (the
// settings library would take every text but "false" and "0" for true).
bool readBool(QSettings &settings, const char *key, bool fallback)
{
    const QVariant v = settings.value(key, fallback);
    // A missing key comes back as the bool passed in as default and leaves here; a value read as
    // text from a file goes on to the comparisons below.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString s = v.toString().trimmed().toLower();
    if (s == QLatin1String("true") || s == QLatin1String("1"))
        return true;
    if (s == QLatin1String("false") || s == QLatin1String("0"))
        return false;
    return fallback;
}

float readFixedSide(QSettings &settings, const char *key, float fallback)
{
    // Zero, a negative side or one above the limit gives the fallback rather than the nearest
    // limit. The fallback itself is not checked.
    const float v = readFloat(settings, key, fallback);
    return v > 0.0f && v <= kFixedSideMax ? v : fallback;
}

// A size is (-1, -1) (not set) or two sides of 1 .. kSizeSideMax pixels.
QSize readSize(QSettings &settings, const char *key, QSize fallback)
{
    const QVariant v = settings.value(key, fallback);
    if (!v.canConvert<QSize>())
        return fallback;
    const QSize s = v.toSize();
    // Only the exact pair (-1, -1) stands for "not set"; a half-set size such as (-1, 200) fails
    // the range test below and gives the fallback.
    if (s == QSize(-1, -1))
        return s;
    return s.width() >= 1 && s.width() <= kSizeSideMax && s.height() >= 1 && s.height() <= kSizeSideMax
               ? s
               : fallback;
}

QString readText(QSettings &settings, const char *key, const QString &fallback, int maxLength)
{
    const QVariant v = settings.value(key, fallback);
    if (!v.canConvert<QString>())
        return fallback;
    const QString s = v.toString();
    // Text that is too long is dropped as a whole, not shortened. The length counts UTF-16 units,
    // so a character outside the basic plane counts as two.
    return s.size() <= maxLength ? s : fallback;
}

} // namespace

// ---- CAspectRatio ------------------------------------------------------------

CAspectRatio::CAspectRatio()
{
    // Reset does not touch the fixed pair, so it gets its start value here.
    m_fFixedA = m_fFixedB = 1.0f;
    Reset();
}

void CAspectRatio::Set(ERatios e)
{
    // These values last only when e is outside the table, and m_eRatio then keeps its former
    // choice. For eRATIO_FREE the -1 of row 0 goes through SetValue and is clamped, so a free
    // choice ends up with A = B = 1.
    m_pfValue[0] = m_pfValue[1] = -1.0f;
    if (static_cast<int>(e) < 0 || static_cast<int>(e) >= eRATIO_COUNT)
        return;
    if (e == eRATIO_FREE_AB_FIXED)
        Set(m_fFixedA, m_fFixedB, e);
    else
        Set(kRatios[e].a, kRatios[e].b, e);
}

void CAspectRatio::Set(float a, float b, ERatios e)
{
    // The choice is stored unchecked, unlike in the one-argument form. A value outside the table
    // would later be saved under the name of row 0, because ToString falls back to it.
    SetValue(0, a);
    SetValue(1, b);
    m_eRatio = e;
}

void CAspectRatio::SetValue(unsigned i, float v)
{
    if (i > 1)
        return;
    // NaN compares false both ways and would pass std::clamp unchanged.
    m_pfValue[i] = v == v ? std::clamp(v, fASPECT_VALUE_MIN, fASPECT_VALUE_MAX) : fASPECT_VALUE_MIN;
}

float CAspectRatio::GetValue(unsigned i) const
{
    return i <= 1 ? m_pfValue[i] : -1.0f;
}

void CAspectRatio::SetFixedAB(float a, float b)
{
    // Only stores the pair. A and B follow at the next Set(eRATIO_FREE_AB_FIXED).
    m_fFixedA = a;
    m_fFixedB = b;
}

float CAspectRatio::Ratio() const
{
    // The choice has to be tested before the values: a free choice holds A = B = 1, which would
    // otherwise read as a square. As a normal case, eRATIO_FOTO_08 gives 18 / 13, about 1.385.
    if (m_eRatio == eRATIO_FREE)
        return -1.0f;
    if (m_pfValue[0] > 0.0f && m_pfValue[1] > 0.0f)
        return m_pfValue[0] / m_pfValue[1];
    return -1.0f;
}

QString CAspectRatio::ToString(ERatios e) const
{
    const int i = static_cast<int>(e);
    return QString::fromLatin1(i >= 0 && i < eRATIO_COUNT ? kRatios[i].name : kRatios[0].name);
}

CAspectRatio::ERatios CAspectRatio::FromString(const QString &s) const
{
    // The match is exact and case-sensitive, and an unknown or empty name means free cropping.
    // Since names and not numbers are stored, adding a choice does not shift the saved ones.
    for (int i = 0; i < eRATIO_COUNT; ++i)
        if (s == QLatin1String(kRatios[i].name))
            return ERatios(i);
    return eRATIO_FREE;
}

void CAspectRatio::Save(QSettings &settings) const
{
    // A and B themselves are not written. Load rebuilds them from the choice, so a pair set under
    // eRATIO_FREE_AB comes back as that row's 1 : 1.
    settings.beginGroup("CAspectRatio");
    settings.setValue("m_eRatio", ToString(m_eRatio));
    settings.setValue("m_fFixedA", m_fFixedA);
    settings.setValue("m_fFixedB", m_fFixedB);
    settings.endGroup();
}

void CAspectRatio::Load(QSettings &settings)
{
    settings.beginGroup("CAspectRatio");
    m_eRatio = FromString(settings.value("m_eRatio", ToString(m_eRatio)).toString());
    m_fFixedA = readFixedSide(settings, "m_fFixedA", m_fFixedA);
    m_fFixedB = readFixedSide(settings, "m_fFixedB", m_fFixedB);
    settings.endGroup();
    // Has to follow the reading of both fixed sides, because for eRATIO_FREE_AB_FIXED it copies
    // them into A and B.
    Set(m_eRatio);
}

// ---- SCropData ------------------------------------------------------------------

void SCropData::Reset()
{
    bIsCropUsed = false;
    fRRectCropRel.Set(0.0f, 0.0f, 1.0f, 1.0f);
    fAspectRatio = -1.0f;
    fHelperRatio = -1.0f;
    bCenterEnabled = false;
    bCenterCrop = false;
    bFlipHelperX = false;
    bFlipHelperY = false;
    eHelper = eHELPER_NONE;
    // Returns to free cropping but leaves the fixed pair as it was.
    cAspectRatio.Reset();
    bIsBottom = true;
    bHasBackground = false;
    ResetSaveScale(false);
    eTextSize = eTXT_NORMAL;
    strText.clear();
    strFontName = QStringLiteral("Arial");
}

// Switches scaling off. With keepSize the save size falls back to the unscaled size and the user
// size stays; without it all three sizes become (-1, -1), which CropOnSave::Apply takes as "do not
// scale".
void SCropData::ResetSaveScale(bool keepSize)
{
    bIsScaleUsed = false;
    fScaleSave = 1.0f;
    iPresetIdx = -1;
    if (keepSize) {
        iSizeSave = iSizeUnscaled;
    } else {
        iSizeUnscaled = iSizeSave = iSizeUser = QSize(-1, -1);
    }
}

QString SCropData::HelperToString(EHelper e) const
{
    const int i = static_cast<int>(e);
    return QString::fromLatin1(kHelperNames[i >= 0 && i < 3 ? i : 0]);
}

SCropData::EHelper SCropData::HelperFromString(const QString &s) const
{
    for (int i = 0; i < 3; ++i)
        if (s == QLatin1String(kHelperNames[i]))
            return EHelper(i);
    return eHELPER_NONE;
}

QString SCropData::TextSizeToString(ETextSize e) const
{
    const int i = static_cast<int>(e);
    // An unknown value maps to entry 1, the normal size, which matches the fallback of
    // TextSizeFromString.
    return QString::fromLatin1(kTextSizeNames[i >= 0 && i < 3 ? i : 1]);
}

SCropData::ETextSize SCropData::TextSizeFromString(const QString &s) const
{
    for (int i = 0; i < 3; ++i)
        if (s == QLatin1String(kTextSizeNames[i]))
            return ETextSize(i);
    return eTXT_NORMAL;
}

void SCropData::Save(QSettings &settings) const
{
    settings.beginGroup("SCropData");
    settings.setValue("bIsCropUsed", bIsCropUsed);
    settings.setValue("fRRectCropRelLeft", fRRectCropRel.Left());
    settings.setValue("fRRectCropRelTop", fRRectCropRel.Top());
    settings.setValue("fRRectCropRelRight", fRRectCropRel.Right());
    settings.setValue("fRRectCropRelBottom", fRRectCropRel.Bottom());
    settings.setValue("fAspectRatio", fAspectRatio);
    settings.setValue("fHelperRatio", fHelperRatio);
    settings.setValue("bCenterEnabled", bCenterEnabled);
    settings.setValue("bCenterCrop", bCenterCrop);
    settings.setValue("bFlipHelperX", bFlipHelperX);
    settings.setValue("bFlipHelperY", bFlipHelperY);
    settings.setValue("eHelper", HelperToString(eHelper));
    // Runs while the SCropData group is open, so its keys land under SCropData/CAspectRatio; Load
    // makes its call at the same nesting level.
    cAspectRatio.Save(settings);
    settings.setValue("bIsBottom", bIsBottom);
    settings.setValue("bHasBackground", bHasBackground);
    settings.setValue("bIsScaleUsed", bIsScaleUsed);
    settings.setValue("fScaleSave", fScaleSave);
    settings.setValue("iPresetIdx", iPresetIdx);
    settings.setValue("iSizeUnscaled", iSizeUnscaled);
    settings.setValue("iSizeSave", iSizeSave);
    settings.setValue("iSizeUser", iSizeUser);
    settings.setValue("eTextSize", TextSizeToString(eTextSize));
    settings.setValue("strText", strText);
    settings.setValue("strFontName", strFontName);
    settings.endGroup();
}

void SCropData::Load(QSettings &settings)
{
    // The reads below pass the current member as fallback, so resetting first turns those
    // fallbacks into defaults. The fixed pair inside cAspectRatio is the exception: it survives
    // the reset and falls back to its previous value.
    Reset();
    // Needed for the range checks further down: by then the member already holds the rejected
    // value and can no longer serve as its own fallback.
    const SCropData defaults;
    float left = 0.0f, top = 0.0f, right = 1.0f, bottom = 1.0f;
    settings.beginGroup("SCropData");
    bIsCropUsed = readBool(settings, "bIsCropUsed", bIsCropUsed);
    left = readFloat(settings, "fRRectCropRelLeft", left);
    top = readFloat(settings, "fRRectCropRelTop", top);
    right = readFloat(settings, "fRRectCropRelRight", right);
    bottom = readFloat(settings, "fRRectCropRelBottom", bottom);
    // A ratio is free (-1) or one that A and B of 1 .. 999.99 can make.
    fAspectRatio = readFloat(settings, "fAspectRatio", fAspectRatio);
    // Zero counts as free, like the negative values. Positive ratios are clamped to about 0.001 ..
    // 999.99 instead of being rejected.
    if (fAspectRatio <= 0.0f)
        fAspectRatio = -1.0f;
    else
        fAspectRatio = std::clamp(fAspectRatio, CAspectRatio::fASPECT_VALUE_MIN / CAspectRatio::fASPECT_VALUE_MAX,
                                  CAspectRatio::fASPECT_VALUE_MAX / CAspectRatio::fASPECT_VALUE_MIN);
    // A guide sits at r and 1 - r; beyond one half the two swap places.
    fHelperRatio = readFloat(settings, "fHelperRatio", fHelperRatio);
    // The regular "not set" value -1 fails this test as well and simply gets the same -1 back.
    if (!(fHelperRatio > 0.0f && fHelperRatio <= 0.5f))
        fHelperRatio = defaults.fHelperRatio;
    bCenterEnabled = readBool(settings, "bCenterEnabled", bCenterEnabled);
    bCenterCrop = readBool(settings, "bCenterCrop", bCenterCrop);
    bFlipHelperX = readBool(settings, "bFlipHelperX", bFlipHelperX);
    bFlipHelperY = readBool(settings, "bFlipHelperY", bFlipHelperY);
    eHelper = HelperFromString(settings.value("eHelper", HelperToString(eHelper)).toString());
    cAspectRatio.Load(settings);
    bIsBottom = readBool(settings, "bIsBottom", bIsBottom);
    bHasBackground = readBool(settings, "bHasBackground", bHasBackground);
    bIsScaleUsed = readBool(settings, "bIsScaleUsed", bIsScaleUsed);
    fScaleSave = readFloat(settings, "fScaleSave", fScaleSave);
    // Out of range means back to 1, not to the nearest limit: a stored 1000.5 loads as 1.
    if (!(fScaleSave > 0.0f && fScaleSave <= kScaleSaveMax))
        fScaleSave = defaults.fScaleSave;
    bool ok = false;
    // A failed conversion yields 0, which is itself a valid row, so the range test alone would not
    // notice it and ok has to be tested too.
    iPresetIdx = settings.value("iPresetIdx", iPresetIdx).toInt(&ok);
    if (!ok || iPresetIdx < -1 || iPresetIdx >= kPresetRowMax)
        iPresetIdx = defaults.iPresetIdx;
    iSizeUnscaled = readSize(settings, "iSizeUnscaled", iSizeUnscaled);
    iSizeSave = readSize(settings, "iSizeSave", iSizeSave);
    iSizeUser = readSize(settings, "iSizeUser", iSizeUser);
    eTextSize = TextSizeFromString(settings.value("eTextSize", TextSizeToString(eTextSize)).toString());
    strText = readText(settings, "strText", strText, kCaptionLengthMax);
    strFontName = readText(settings, "strFontName", strFontName, kFontNameLengthMax);
    // A name made of blanks passes the length check but names no font, so Arial takes its place.
    if (strFontName.trimmed().isEmpty())
        strFontName = defaults.strFontName;
    settings.endGroup();
    // The setters clamp each edge into 0 .. 1 on its own; whether left lies before right is tested
    // where the pixels are worked out, in CreateCropLRTBvaluesFromData.
    fRRectCropRel.SetLeft(left);
    fRRectCropRel.SetTop(top);
    fRRectCropRel.SetRight(right);
    fRRectCropRel.SetBottom(bottom);
}

// ---- Caption ----------------------------------------------------------------------

namespace CropCaption {

// The point size follows the shorter side and the margin follows the height. For 3000 x 2000 at
// normal size that is 2000 / 30 = 66.7 points and a margin of 100; for 2000 x 3000 the points stay
// the same and the margin becomes 150. Either output pointer may be null.
bool Layout(int width, int height, SCropData::ETextSize size, double *pointSize, int *margin)
{
    if (width <= 0 || height <= 0)
        return false;
    double divisor = 0.0;
    switch (size) {
    case SCropData::eTXT_SMALL: divisor = 40.0; break;
    case SCropData::eTXT_NORMAL: divisor = 30.0; break;
    case SCropData::eTXT_LARGE: divisor = 20.0; break;
    default: return false;
    }
    if (pointSize)
        *pointSize = std::max(0.01, std::min(width, height) / divisor);
    // Below 20 pixels of height the integer division gives 0, and the margin is held at 1.
    if (margin)
        *margin = std::max(1, height / 20);
    return true;
}

void DrawText(QPainter &painter, const QRect &rect, const SCropData &data, bool withBackground)
{
    painter.save();
    double pt = 0.0;
    int margin = 0;
    // The early exit needs its own restore to balance the save above.
    if (!Layout(rect.width(), rect.height(), data.eTextSize, &pt, &margin)) {
        painter.restore();
        return;
    }
    const QPaintDevice *device = painter.device();
    const int deviceWidth = device ? device->width() : rect.width();
    const int deviceHeight = device ? device->height() : rect.height();
    const int w = std::min(rect.width(), deviceWidth);
    // The margin is taken off at both ends, so the same box serves top and bottom alignment. A
    // rect of 600 x 400 has a margin of 20 and gives a box 360 high that starts 20 below the top.
    const int h = std::min(rect.height() - 2 * margin, deviceHeight);
    const QRect box(rect.left(), rect.top() + margin, w, h);
    const int align = Qt::AlignHCenter | (data.bIsBottom ? Qt::AlignBottom : Qt::AlignTop);

    QFont font(data.strFontName);
    font.setPointSizeF(pt);
    painter.setFont(font);
    painter.setRenderHint(QPainter::Antialiasing, false);

    if (withBackground && !data.strText.isEmpty() && data.bHasBackground) {
        // The box hugs the measured text and is widened by fractions of the point size, but never
        // beyond rect. At 20 points it grows by 7 pixels on the left, 5 on the right, 4 at the top
        // and 3 at the bottom.
        QRect r = painter.fontMetrics().boundingRect(box, align, data.strText);
        r.setLeft(std::max(rect.left(), r.left() - int(std::lround(0.35 * pt))));
        r.setRight(std::min(rect.right(), r.right() + int(std::lround(0.25 * pt))));
        r.setTop(std::max(rect.top(), r.top() - int(std::lround(0.2 * pt))));
        r.setBottom(std::min(rect.bottom(), r.bottom() + int(std::lround(0.15 * pt))));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(64, 64, 64, 128));
        // The half-transparent grey needs SourceOver to blend with the picture; the Source mode
        // set for the text further down would replace the pixels instead.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawRect(r);
    }
    // The text comes after the box, which would otherwise dim it.
    painter.setPen(QColor(255, 255, 255, 255));
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawText(box, align, data.strText);
    painter.restore();
}

void DrawTextOnDevice(QPainter &painter, const SCropData &data)
{
    const QPaintDevice *device = painter.device();
    if (!device)
        return;
    // The box has to stay off here: RasterCaption counts every pixel that is not black as text, so
    // a grey box would turn into a solid block of text.
    DrawText(painter, QRect(0, 0, device->width(), device->height()), data, false);
}

} // namespace CropCaption
