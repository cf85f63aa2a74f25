#pragma once
// The decisions behind the de-blur controls of the sharpening panel, kept
// apart from the widgets so that each rule can be checked on its own: the
// de-blur sizes of the four Prime buttons, the kernel division step, the
// luminance weights of the colour-space buttons, the haze measure, the
// automatic preset choice from the image measurements, the contour analysis
// and the "ask once per run" rule of the Prime confirmations.

#include <QString>

#include <cstdint>
#include <vector>

class QImage;

namespace SharpenEstimates {

// ---- De-blur size and division step ---------------------------------------

// The Prime buttons in panel order.
enum EPrime { Prime1 = 0, Prime2 = 1, Prime3 = 2, PrimeInf = 3 };

// The base from which the sizes are taken: a quarter of the series' shorter
// side, or 50 without a series. A series with a side of 0 or less gives 0,
// which the sizes raise to their minimum.
float DeBlurBase(bool haveSeries, int width, int height);

// The de-blur size of a Prime button for a base: 1/16, 1/8, 1/4 or 1/2 of
// it, at least 20 and at most 16383 (the core's range). An unknown button
// gives the smallest size.
int DeBlurSize(float base, int prime);

// Brightness mode (gradient slider 0) gives 93, contour mode (1) 139.
int KernelDivStep(float gradient);

// The red, green and blue luminance weights of colour-space button 0..9;
// false (and the eye's weights) for any other number.
bool ColorSpaceWeights(int button, float &red, float &green, float &blue);

// ---- Automatic estimates ----------------------------------------------------

// How wide the luminance histogram is and how far its middle sits from 0.5,
// from its 5 %, 50 % and 95 % points: 0 for a full, centred histogram,
// growing as it narrows.
float HazeMeasure(float p05, float p50, float p95);

// An automatic button's answer: a preset index to select, or one of the two
// no-correction messages.
struct SAutoChoice {
    enum EMessage { None = 0, Sharp = 1, Brilliant = 2 };
    int index = -1;           // -1 with a message
    EMessage message = None;  // Sharp: T1 ("sharp impression"), Brilliant: T2
    bool operator==(const SAutoChoice &o) const { return index == o.index && message == o.message; }
};

// The preset category that decides the de-blur button's table.
enum ECategory { CatAll = 1, CatGeneral = 2, CatHaze = 3, CatDeBlur = 4, CatPortrait = 5, CatLandscape = 6, CatLooks = 7 };

// Blur estimate b, haze measure h; every less-than test is strict.
SAutoChoice AutoGeneralSharpness(float b);
SAutoChoice AutoDeBlur(int category, float b, float h);
SAutoChoice AutoPortrait(int category, float b);

// The entry an automatic index selects in a list of `count` entries: an
// index past the end takes the last entry rather than none; -1 for an empty
// list or a negative index.
int PresetIndexInList(int index, int count);

// ---- Contour analysis -------------------------------------------------------

struct SContourVerdict {
    float share = 0.0f;        // v = c^0.3026101; shown as 100 × v
    bool strong = false;       // v at or above the share of c = 0.0049 (0.2)
    bool switchSlider = false; // the gradient slider moves
    float sliderValue = 0.0f;  // where it moves to (0 brightness, 1 contour)
};

// The contrast value of the current image for the contour analysis, or a
// negative value when there is no image (no buffer or no pixels): the
// analysis then does nothing.
float ContourContrast(const std::uint16_t *image, int width, int height);

// The verdict for a contrast value c with the gradient slider at g.
SContourVerdict ContourVerdict(float c, float g);

// The share as the message shows it: " %5.2f%" of 100 × share.
QString ContourShareText(float share);

// ---- De-blur compare view ---------------------------------------------------

// The side of the square compare pictures: 85 % of the screen width less
// 228, at least the de-blur size and at most 16383.
int PSFCompareSize(int screenWidth, int deBlurSize);

// One n x n RGB48 compare picture scaled from a PSF picture (each 8-bit
// channel times 256). The buffer is zeroed first, so a label without a
// picture gives black, never stale memory. False, with the buffer empty,
// when n is not positive or the memory cannot be had.
bool PSFCompareBuffer(const QImage &picture, int n, std::vector<std::uint16_t> &buffer);

// ---- Prime confirmations ----------------------------------------------------

// Each of the two confirmations (Prime 3, Prime Inf) is asked at most once
// per run: the first click on its button uses up the chance, even when the
// option "Sicherheitsabfragen immer anzeigen" is off then.
class CPrimeQuestions
{
public:
    // True when the question for this button is to be asked now.
    bool Ask(int prime, bool confirmationsOn);
    // The process-wide flags the panel uses.
    static CPrimeQuestions &Run();

private:
    bool m_bPrime3 = true;
    bool m_bPrimeInf = true;
};

} // namespace SharpenEstimates

// ---- Protect masks ----------------------------------------------------------

namespace SharpenProtect {

// One entry of the protect-mask combobox: the mask number (item data), its
// source text and its theme icon. A separator follows masks 0, 3, 6, 9, 12.
struct SEntry {
    int mask;
    const char *text;
    const char *icon;
};
constexpr int kMaskCount = 17;
const SEntry *Entries();
bool SeparatorAfter(int mask);
// The entry index (separators counted) of the default: mask 7.
constexpr int kDefaultEntry = 10;

// The status the engine reads: 2 for button 3, else 3 for button 2, else 1
// for button 1, else 0.
int Status(bool button1, bool button2, bool button3);

// What the area's controls show for its state.
struct SAreaState {
    bool resetEnabled = false;          // differs from the defaults
    bool showEnabled = true;            // the show button
    bool controlsVisible = true;        // smoothing slider and protect buttons
    bool protectButtonsEnabled = true;  // the three protect buttons
};
// The smoothing counts as changed only when strictly more than 0.001 away
// from its centre.
SAreaState AreaState(float smoothing, float centre, int entryIndex, bool button2, bool button3, bool show);

} // namespace SharpenProtect
