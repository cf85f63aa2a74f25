/*
 * Turns image measurements and the states of the sharpening panel into plain numbers and choices,
 * without touching a widget. DeBlurBase feeds DeBlurSize, HazeMeasure supplies the h of
 * AutoDeBlur, and an automatic choice without a message becomes a list entry through
 * PresetIndexInList. For the contour analysis the value of ContourContrast goes to ContourVerdict,
 * whose share ContourShareText formats. PSFCompareSize gives the side that PSFCompareBuffer fills.
 * The only state that changes between calls is the pair of flags in CPrimeQuestions; the
 * protect-mask part is a constant table with rules on its entries and buttons.
 */
#include "processing/SharpenEstimates.h"

#include "core/analysis/MP_estimators.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <new>

namespace SharpenEstimates {

// A 4000 x 3000 series gives 750. The 50 used without a series puts the first three Prime buttons
// at the minimum of 20, and only PrimeInf reaches 25.
float DeBlurBase(bool haveSeries, int width, int height)
{
    if (!haveSeries)
        return 50.0f;
    const int side = std::min(width, height);
    return side > 0 ? float(side) * 0.25f : 0.0f;
}

int DeBlurSize(float base, int prime)
{
    static const float k[4] = {0.0625f, 0.125f, 0.25f, 0.5f};
    // The enum values index the table, so their order must match it. With a base of 750, Prime1
    // gives 46.875, cut to 46, and PrimeInf gives 375.
    const float f = base * k[(prime >= Prime1 && prime <= PrimeInf) ? prime : Prime1];
    // Truncated as the core takes it; NaN and huge bases end at the limits.
    if (!(f >= 20.0f))
        return 20;
    if (f >= 16383.0f)
        return 16383;
    return int(f);
}

int KernelDivStep(float gradient)
{
    // std::clamp would let NaN through, and converting NaN to int is undefined, so it is taken as
    // 0 first. A slider at 0.5 gives 116.
    const float g = std::isnan(gradient) ? 0.0f : std::clamp(gradient, 0.0f, 1.0f);
    return int(46.0f * g + 93.0f);
}

bool ColorSpaceWeights(int button, float &red, float &green, float &blue)
{
    // The single-precision value the weights have always used, just below 1/3.
    static const float third = 0.33333331f;
    static const float w[10][3] = {
        {third, third, third},  // mean of the channels
        {third, third, third},  // white
        {0.8f, 0.1f, 0.1f},     // red
        {0.5f, 0.35f, 0.15f},   // orange
        {0.45f, 0.45f, 0.1f},   // yellow
        {0.1f, 0.8f, 0.1f},     // green
        {0.1f, 0.45f, 0.45f},   // cyan
        {0.1f, 0.1f, 0.8f},     // blue
        {0.45f, 0.1f, 0.45f},   // violet
        {0.3f, 0.5f, 0.2f},     // the eye's sensitivity
    };
    const bool known = button >= 0 && button < 10;
    // Row 9 doubles as the fallback, so the three outputs are written even when the answer is
    // false.
    const int i = known ? button : 9;
    red = w[i][0];
    green = w[i][1];
    blue = w[i][2];
    return known;
}

float HazeMeasure(float p05, float p50, float p95)
{
    // The points 0, 0.5 and 1 give 0. With 0.2, 0.4 and 0.7 the sum is 0.3 + 0.2 + 0.1 = 0.6,
    // which gives 0.24. Ordered points between 0 and 1 cannot exceed 0.6.
    return (1.0f - p95 + p05 + std::fabs(0.5f - p50)) / 2.5f;
}

namespace {

SAutoChoice pick(int index) { return SAutoChoice{index, SAutoChoice::None}; }
SAutoChoice message(SAutoChoice::EMessage m) { return SAutoChoice{-1, m}; }

} // namespace

// The limits are tested in rising order, so each line covers the range from the previous limit up
// to its own; b = 0.012 already gives 4.
SAutoChoice AutoGeneralSharpness(float b)
{
    if (b < 0.001f) return message(SAutoChoice::Sharp);
    if (b < 0.012f) return pick(3);
    if (b < 0.024f) return pick(4);
    if (b < 0.043f) return pick(5);
    return pick(6);
}

// The haze category looks at h alone, the "all" category at both values, and the remaining
// categories at b alone. The indices differ between these tables, so they are only meaningful for
// the category passed in.
SAutoChoice AutoDeBlur(int category, float b, float h)
{
    if (category == CatHaze) {
        if (h < 0.05f) return message(SAutoChoice::Brilliant);
        if (h < 0.1f) return pick(3);
        if (h < 0.25f) return pick(4);
        if (h < 0.5f) return pick(5);
        return pick(6);
    }
    if (category == CatAll && b >= 0.001f) {
        // Blur is scaled so that 0.1 and above counts as full, then averaged with the haze. With b
        // = 0.02 and h = 0.24 this is (0.2 + 0.24) / 2 = 0.22, which picks 46.
        const float c = (std::min(1.0f, 10.0f * b) + h) * 0.5f;
        if (c < 0.05f) return message(SAutoChoice::Sharp);
        if (c < 0.2f) return pick(45);
        if (c < 0.4f) return pick(46);
        if (c < 0.75f) return pick(47);
        return pick(48);
    }
    // Reached only when the blur test above failed, so the haze alone decides here.
    if (category == CatAll) {
        if (h < 0.05f) return message(SAutoChoice::Sharp);
        if (h < 0.1f) return pick(9);
        if (h < 0.25f) return pick(10);
        if (h < 0.5f) return pick(11);
        return pick(12);
    }
    if (b < 0.001f) return message(SAutoChoice::Sharp);
    if (b < 0.01f) return pick(3);
    if (b < 0.02f) return pick(4);
    if (b < 0.035f) return pick(5);
    if (b < 0.055f) return pick(6);
    if (b < 0.08f) return pick(7);
    return pick(8);
}

SAutoChoice AutoPortrait(int category, float b)
{
    if (b < 0.001f) return message(SAutoChoice::Sharp);
    // The step 0 to 3 uses the same limits as AutoGeneralSharpness and is added to the first index
    // of the table: b = 0.03 is step 2, giving 23 in the "all" category and 5 elsewhere.
    const int s = b < 0.012f ? 0 : b < 0.024f ? 1 : b < 0.043f ? 2 : 3;
    if (category == CatLandscape) return pick(3 + s);
    return pick(category == CatAll ? 21 + s : 3 + s);
}

int PresetIndexInList(int index, int count)
{
    if (count <= 0 || index < 0)
        return -1;
    // Index 48 in a list of 10 entries selects entry 9.
    return std::min(index, count - 1);
}

SContourVerdict ContourVerdict(float c, float g)
{
    static const float exponent = 0.3026101f;
    SContourVerdict v;
    // A negative or NaN contrast has no share.
    v.share = c > 0.0f ? std::pow(c, exponent) : 0.0f;
    // The limit goes through the same power as the contrast, so the two shares are compared on one
    // scale; 0.0049 comes to about 0.2.
    const float threshold = std::pow(0.0049f, exponent);
    v.strong = v.share >= threshold;
    // The slider moves only when it stands on the wrong side of 0.5. Otherwise switchSlider stays
    // false and sliderValue carries no meaning.
    if (v.strong && g < 0.5f) {
        v.switchSlider = true;
        v.sliderValue = 1.0f;
    } else if (!v.strong && g >= 0.5f) {
        v.switchSlider = true;
        v.sliderValue = 0.0f;
    }
    return v;
}

QString ContourShareText(float share) { return QString::asprintf(" %5.2f%%", double(share * 100.0f)); }

float ContourContrast(const std::uint16_t *image, int width, int height)
{
    if (image == nullptr || width <= 0 || height <= 0)
        return -1.0f;
    // The -1 above must be caught before ContourVerdict, which would take it as a weak contrast
    // and could move the slider to 0.
    return MP_UI_CalcOptimizeContrastValue(width, height, image, 1.0f);
}

int PSFCompareSize(int screenWidth, int deBlurSize)
{
    // A screen 1920 wide gives 1632 - 228 = 1404. Narrow screens can go below zero here, and the
    // de-blur size then takes over.
    const int fromScreen = int(float(screenWidth) * 0.85f - 228.0f);
    return std::clamp(std::max(fromScreen, deBlurSize), 1, 16383);
}

bool PSFCompareBuffer(const QImage &picture, int n, std::vector<std::uint16_t> &buffer)
{
    buffer.clear();
    if (n <= 0)
        return false;
    // At the largest compare size, 16383, the buffer needs about 1.6 GB, so a failed allocation is
    // an expected case and is reported as false.
    try {
        buffer.assign(std::size_t(n) * std::size_t(n) * 3, 0);
    } catch (const std::bad_alloc &) {
        buffer.clear();
        return false;
    }
    if (picture.isNull())
        return true;
    // The rows are read as 32-bit QRgb values below, which needs this format whatever the picture
    // came in.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width(), h = rgb.height();
    for (int j = 0; j < n; ++j) {
        // Picks the nearest lower row without blending. With n = 4 and 100 rows, j = 3 gives
        // 74.25, so row 74; the index stays inside the picture.
        const int y = int(float(j) / float(n) * float(h - 1));
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        std::uint16_t *out = buffer.data() + std::size_t(j) * std::size_t(n) * 3;
        for (int i = 0; i < n; ++i) {
            const QRgb p = line[int(float(i) / float(n) * float(w - 1))];
            out[3 * i + 0] = std::uint16_t(qRed(p) << 8);
            out[3 * i + 1] = std::uint16_t(qGreen(p) << 8);
            out[3 * i + 2] = std::uint16_t(qBlue(p) << 8);
        }
    }
    return true;
}

bool CPrimeQuestions::Ask(int prime, bool confirmationsOn)
{
    // Prime1 and Prime2 have no flag and are never asked about. The flag is cleared before the
    // option is considered, so a click with confirmations off also uses up the question.
    bool *flag = prime == Prime3 ? &m_bPrime3 : prime == PrimeInf ? &m_bPrimeInf : nullptr;
    if (flag == nullptr || !*flag)
        return false;
    *flag = false;
    return confirmationsOn;
}

CPrimeQuestions &CPrimeQuestions::Run()
{
    static CPrimeQuestions run;
    return run;
}

} // namespace SharpenEstimates

namespace SharpenProtect {

const SEntry *Entries()
{
    // Each row's position equals its mask number. The texts are only marked for translation here
    // and have to be translated in the HDRPostProcessingDockWidget context when shown.
    static const SEntry entries[kMaskCount] = {
        {0, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShProt: None"), "SharpenProtectMaskNone"},
        {1, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShProt: Hauttöne leicht schützen"), "SharpenProtectMaskSkin1"},
        {2, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShProt: Hauttöne schützen"), "SharpenProtectMaskSkin2"},
        {3, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShProt: Hauttöne intensiv schützen"), "SharpenProtectMaskSkin3"},
        {4, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShProt: Blauen Himmel leicht schützen"), "SharpenProtectMaskSky1"},
        {5, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShProt: Blauen Himmel schützen"), "SharpenProtectMaskSky2"},
        {6, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShProt: Blauen Himmel intensiv schützen"), "SharpenProtectMaskSky3"},
        {7, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShProt: Glatte Bereiche leicht schützen"), "SharpenProtectMaskSoft1"},
        {8, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShProt: Glatte Bereiche schützen"), "SharpenProtectMaskSoft2"},
        {9, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShProt: Glatte Bereiche stark schützen"), "SharpenProtectMaskSoft3"},
        {10, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShProt: Details leicht schützen"), "SharpenProtectMaskDetail1"},
        {11, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShProt: Details schützen"), "SharpenProtectMaskDetail2"},
        {12, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShProt: Details stark schützen"), "SharpenProtectMaskDetail3"},
        {13, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShProt: Schatten schützen"), "SharpenProtectMaskShadow"},
        {14, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShProt: Mitteltöne schützen"), "SharpenProtectMaskMidtones"},
        {15, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShProt: Lichter schützen"), "SharpenProtectMaskLight"},
        {16, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShProt: Schatten + Lichter schützen"), "SharpenProtectMaskShadowLight"},
    };
    return entries;
}

// kDefaultEntry depends on these places: mask 7 has three separators before it, after masks 0, 3
// and 6, so its entry is 7 + 3 = 10.
bool SeparatorAfter(int mask) { return mask == 0 || mask == 3 || mask == 6 || mask == 9 || mask == 12; }

int Status(bool button1, bool button2, bool button3)
{
    // Button 3 wins when several are down, so the order of the tests matters.
    if (button3) return 2;
    if (button2) return 3;
    if (button1) return 1;
    return 0;
}

SAreaState AreaState(float smoothing, float centre, int entryIndex, bool button2, bool button3, bool show)
{
    SAreaState s;
    s.resetEnabled = std::fabs(smoothing - centre) > 0.001f || entryIndex != kDefaultEntry || button2 || button3;
    // Mask 0 comes before the first separator, so its entry index is also 0.
    const bool none = entryIndex == 0;
    s.showEnabled = !none;
    s.controlsVisible = !none;
    // The protect buttons are locked while the mask is being shown, though they stay visible.
    s.protectButtonsEnabled = !none && !show;
    return s;
}

} // namespace SharpenProtect
