#pragma once
// The crop record: what the crop window decides (rectangle, aspect ratio,
// guide, caption, save scale), the aspect-ratio choice it keeps, the value
// the crop window hands back, and the caption painter that the crop window
// and the image writer share so that the saved caption looks like the one
// on screen. Plain values; the painter draws on any QPainter.

#include <QMetaType>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;
class QSettings;

// The aspect-ratio choice of the crop window with the A and B it stands for.
class CAspectRatio
{
public:
    enum ERatios : int
    {
        eRATIO_FREE,
        eRATIO_FREE_AB_FIXED,
        eRATIO_FREE_AB,
        eRATIO_FOTO_00, eRATIO_FOTO_01, eRATIO_FOTO_02, eRATIO_FOTO_03, eRATIO_FOTO_04, eRATIO_FOTO_05,
        eRATIO_FOTO_06, eRATIO_FOTO_07, eRATIO_FOTO_08, eRATIO_FOTO_09, eRATIO_FOTO_10, eRATIO_FOTO_11,
        eRATIO_FOTO_12, eRATIO_FOTO_13, eRATIO_FOTO_14, eRATIO_FOTO_15,
        eRATIO_MITTELFORMAT_00, eRATIO_MITTELFORMAT_01, eRATIO_MITTELFORMAT_02, eRATIO_MITTELFORMAT_03,
        eRATIO_MITTELFORMAT_04, eRATIO_MITTELFORMAT_05, eRATIO_MITTELFORMAT_06,
        eRATIO_MISC_00, eRATIO_MISC_01, eRATIO_MISC_02, eRATIO_MISC_03, eRATIO_MISC_04, eRATIO_MISC_05,
        eRATIO_PORTRAIT_00, eRATIO_PORTRAIT_01, eRATIO_PORTRAIT_02, eRATIO_PORTRAIT_03, eRATIO_PORTRAIT_04,
        eRATIO_PORTRAIT_05,
        eRATIO_DIN_00, eRATIO_DIN_01, eRATIO_DIN_02, eRATIO_DIN_03, eRATIO_DIN_04, eRATIO_DIN_05, eRATIO_DIN_06,
        eRATIO_DIN_07,
        eRATIO_GOLDEN_RATIO_00, eRATIO_GOLDEN_RATIO_01,
        eRATIO_POSTCARD_00, eRATIO_POSTCARD_01, eRATIO_POSTCARD_02, eRATIO_POSTCARD_03, eRATIO_POSTCARD_04,
        eRATIO_POSTCARD_05, eRATIO_POSTCARD_06, eRATIO_POSTCARD_07,
        eRATIO_MONITOR_00, eRATIO_MONITOR_01, eRATIO_MONITOR_02, eRATIO_MONITOR_03, eRATIO_MONITOR_04,
        eRATIO_MONITOR_05, eRATIO_MONITOR_06, eRATIO_MONITOR_07, eRATIO_MONITOR_08, eRATIO_MONITOR_09,
        eRATIO_MONITOR_10, eRATIO_MONITOR_11, eRATIO_MONITOR_12, eRATIO_MONITOR_13, eRATIO_MONITOR_14,
        eRATIO_MONITOR_15,
    };
    enum { eRATIO_COUNT = 72 };

    static constexpr float fASPECT_VALUE_MIN = 1.0f;
    static constexpr float fASPECT_VALUE_MAX = 999.99f;

    CAspectRatio();
    void Reset() { Set(eRATIO_FREE); }
    // Applies a choice; a value outside the enumeration leaves the choice and
    // sets A = B = -1.
    void Set(ERatios e);
    void Set(float a, float b, ERatios e);
    // A (0) or B (1), clamped into 1 .. 999.99; other indices are ignored.
    void SetValue(unsigned i, float v);
    float GetValue(unsigned i) const;
    void SetFixedAB(float a, float b);
    float FixedA() const { return m_fFixedA; }
    float FixedB() const { return m_fFixedB; }
    ERatios Choice() const { return m_eRatio; }
    // A / B; -1 for free cropping.
    float Ratio() const;
    bool InputAvailable() const { return m_eRatio > eRATIO_FREE_AB_FIXED; }
    QString ToString(ERatios e) const;
    ERatios FromString(const QString &s) const;
    void Save(QSettings &settings) const;
    void Load(QSettings &settings);

private:
    ERatios m_eRatio = eRATIO_FREE;
    float m_fFixedA = 1.0f;
    float m_fFixedB = 1.0f;
    float m_pfValue[2] = {-1.0f, -1.0f};
};
Q_DECLARE_METATYPE(CAspectRatio::ERatios)

// A rectangle relative to the image, each edge clamped into 0..1 when set.
struct SCropRectRel
{
    float Left() const { return m_fLeft; }
    float Top() const { return m_fTop; }
    float Right() const { return m_fRight; }
    float Bottom() const { return m_fBottom; }
    void SetLeft(float v) { m_fLeft = Clamp(v); }
    void SetTop(float v) { m_fTop = Clamp(v); }
    void SetRight(float v) { m_fRight = Clamp(v); }
    void SetBottom(float v) { m_fBottom = Clamp(v); }
    void Set(float left, float top, float right, float bottom)
    {
        SetLeft(left);
        SetTop(top);
        SetRight(right);
        SetBottom(bottom);
    }

private:
    // NaN counts as 0.
    static float Clamp(float v) { return v >= 1.0f ? 1.0f : (v > 0.0f ? v : 0.0f); }
    float m_fLeft = 0.0f, m_fTop = 0.0f, m_fRight = 1.0f, m_fBottom = 1.0f;
};

struct SCropData
{
    enum EHelper : int { eHELPER_NONE = 0, eHELPER_LINES = 1, eHELPER_SPIRAL = 2 };
    enum ETextSize : int { eTXT_SMALL = 0, eTXT_NORMAL = 1, eTXT_LARGE = 2 };

    SCropData() { Reset(); }
    void Reset();
    void ResetSaveScale(bool keepSize);

    QString HelperToString(EHelper e) const;
    EHelper HelperFromString(const QString &s) const;
    QString TextSizeToString(ETextSize e) const;
    ETextSize TextSizeFromString(const QString &s) const;
    void Save(QSettings &settings) const;
    void Load(QSettings &settings);

    bool bIsCropUsed = false;
    SCropRectRel fRRectCropRel;
    float fAspectRatio = -1.0f;
    float fHelperRatio = -1.0f;
    bool bCenterEnabled = false;
    bool bCenterCrop = false;
    bool bFlipHelperX = false;
    bool bFlipHelperY = false;
    EHelper eHelper = eHELPER_NONE;
    CAspectRatio cAspectRatio;
    bool bIsBottom = true;
    bool bHasBackground = false;
    bool bIsScaleUsed = false;
    float fScaleSave = 1.0f;
    int iPresetIdx = -1;
    QSize iSizeUnscaled = QSize(-1, -1);
    QSize iSizeSave = QSize(-1, -1);
    QSize iSizeUser = QSize(-1, -1);
    ETextSize eTextSize = eTXT_NORMAL;
    QString strText;
    QString strFontName = QStringLiteral("Arial");
};

// What the crop window hands back: rejected unless it was accepted.
struct SCropResult
{
    SCropResult() { Reset(); }
    void Reset()
    {
        bIsRejected = true;
        CropData.Reset();
    }
    bool bIsRejected = true;
    SCropData CropData;
};

namespace CropCaption {

// Point size and vertical margin of the caption in a rect of w x h pixels;
// false for a size class outside 0..2 or an empty rect (nothing is drawn).
bool Layout(int width, int height, SCropData::ETextSize size, double *pointSize, int *margin);

// Draws the caption of `data` into `rect` of the painter's device, white,
// centred, at the top or bottom; with `withBackground` (the crop canvas) and
// the record's background flag a translucent grey box goes behind it. The
// painter's state is restored afterwards.
void DrawText(QPainter &painter, const QRect &rect, const SCropData &data, bool withBackground);

// The save path's form: the caption over the painter's whole device,
// without the background box.
void DrawTextOnDevice(QPainter &painter, const SCropData &data);

} // namespace CropCaption
