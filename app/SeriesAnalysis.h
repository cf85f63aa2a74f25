#pragma once
// The analysis of an exposure series: a sharpness measure over the most
// detailed part of the picture, a contribution measure for the
// significance test, the verdicts (dark, bright, blurred) with their log
// lines, the report's listing and the choice of what to switch off. Plain
// functions over tables; the main window supplies the images and dialogs.

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace SeriesAnalysis {

// Every f-th pixel is visited in both directions: 1 below a million pixels,
// 2 below five million, 3 below ten, 4 below twenty, else 5.
int SamplingStep(std::int64_t pixels);

// Half-open pixel ranges.
struct SRect
{
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
};

// The block of an 8 x 8 grid (each an eighth of each side, widened by a
// sixteenth on both ends) with the highest mean detail; ties keep the
// earlier block; the whole image when no block has any detail.
SRect MostDetailedRectangle(const std::uint16_t *detail, int width, int height);

// The mean relative local contrast of the mid-tone pixels inside the
// rectangle, weighted by the detail mask. 0 for an empty rectangle.
double DetailLumSharpness(const std::uint16_t *rgb, const std::uint16_t *detail, int width, int height,
                          const SRect &rect);

// The mean of weight * (D / Dmax)^(1/8) over the sampled pixels, D the
// pixel's contrast to its eight neighbours; 0 to 65535. Negative when the
// core's scratch buffer could not be had: the image was not measured.
double AverageWeightSharpness(const std::uint16_t *rgb, const std::uint16_t *weights, int width, int height);

// One analysed (not synthetic) image.
struct SEntry
{
    int index = 0; // in the series
    QString fileName;
    double sharpness = 0, luminance = 0;
    bool active = true;
    int lumVerdict = 0;   // -2 very dark, -1 dark, 1 bright, 2 very bright
    int sharpVerdict = 0; // 1 slightly blurred, 2 blurred
};

struct SCounts
{
    int luminance = 0; // luminance verdicts
    int sharpness = 0; // sharpness verdicts
    int active = 0;    // active analysed images
    int flagged = 0;   // analysed images with any verdict
};

// Sets the verdicts of the active entries (tolerance s, dark limit d,
// bright limit b; all comparisons strict) and returns the counts. Each
// active entry's line "%03d: %s" with its verdict words and " \r" goes to
// log.
SCounts Judge(std::vector<SEntry> &entries, double s, double d, double b, const std::function<void(const QString &)> &log);

// The positions (in the flagged images' order) that the report lists: the
// first four and the last four; -1 marks the one place of the omitted ones.
std::vector<int> ListedPositions(int flagged);

// The report's HTML (translated texts of the context "HDRMainWindow").
QString ReportHtml(const std::vector<SEntry> &entries, const SCounts &counts);

enum class EDeactivate { Nothing, Luminance, Sharpness, Both };
// Deactivates the active entries with the chosen verdicts. When afterwards
// no entry is active, the deactivated one nearest the centre (the earlier
// of equal distances) is active again. The entries' active flags change.
void Deactivate(std::vector<SEntry> &entries, EDeactivate what, int centre);

// The significance threshold of n active images: 655.35 / max(1, sqrt(n)).
double SignificanceThreshold(int activeImages);

} // namespace SeriesAnalysis
