/*
 * Measures how sharp the exposures of a series are, judges sharpness and brightness, and turns the
 * verdicts into a report or into deactivated exposures. MostDetailedRectangle finds a region that
 * suits the rectangle argument of DetailLumSharpness, while AverageWeightSharpness rates a whole
 * picture through its weights. Judge stores its verdicts in the entries; ReportHtml and Deactivate
 * only read them, so Judge has to run first. The counts given to ReportHtml must come from the
 * same Judge run as the entries.
 */
#include "app/SeriesAnalysis.h"

#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_scratch.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace SeriesAnalysis {

// The step applies to both directions, so the work falls with its square: 4,000,000 pixels at step
// 2 leave about 1,000,000 samples.
int SamplingStep(std::int64_t pixels)
{
    if (pixels < 1000000)
        return 1;
    if (pixels < 5000000)
        return 2;
    if (pixels < 10000000)
        return 3;
    if (pixels < 20000000)
        return 4;
    return 5;
}

namespace {

inline int AnalysisChannelSum(const std::uint16_t *rgb, int width, int x, int y)
{
    const std::uint16_t *p = rgb + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
    return int(p[0]) + int(p[1]) + int(p[2]);
}

// The sum of |channel sum of a neighbour - c| over the eight neighbours,
// coordinates clamped into the image so that border pixels repeat.
inline int AnalysisNeighbourContrast(const std::uint16_t *rgb, int width, int height, int x, int y, int c)
{
    // The sum fits an int: a channel sum is at most 196605, and eight differences of that size
    // make 1572840.
    int d = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            if (!dx && !dy)
                continue;
            const int nx = std::clamp(x + dx, 0, width - 1), ny = std::clamp(y + dy, 0, height - 1);
            d += std::abs(AnalysisChannelSum(rgb, width, nx, ny) - c);
        }
    return d;
}

} // namespace

// Splits the picture into 8 by 8 tiles, widens each by half a tile on every side and keeps the one
// with the highest mean detail. The overlap catches detail lying on a tile border. At width 800
// the second column spans 50 to 250, while the first is cut at the edge to 0 to 150.
SRect MostDetailedRectangle(const std::uint16_t *detail, int width, int height)
{
    // The whole picture is the answer for unusable input and also when no tile has a mean above
    // zero.
    SRect best{0, width, 0, height};
    if (!detail || width <= 0 || height <= 0)
        return best;
    const int qy = (height / 8) / 2, qx = (width / 8) / 2;
    double bestMean = 0.0;
    for (int j = 0; j < 8; ++j) {
        const int y0 = std::min(height, std::max(0, int(std::int64_t(j) * height / 8) - qy));
        const int y1 = std::min(height, std::max(0, int(std::int64_t(j + 1) * height / 8) + qy));
        for (int k = 0; k < 8; ++k) {
            const int x0 = std::min(width, std::max(0, int(std::int64_t(k) * width / 8) - qx));
            const int x1 = std::min(width, std::max(0, int(std::int64_t(k + 1) * width / 8) + qx));
            double sum = 0.0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    sum += double(detail[std::size_t(y) * std::size_t(width) + std::size_t(x)]) * (1.0 / 65535.0);
            // Tiles at the edges are smaller, so means are compared, not sums. Below 8 pixels a
            // side some tiles are empty, and the lower bound of 1 prevents a division by zero.
            const double mean = sum / double(std::max<std::int64_t>(1, std::int64_t(y1 - y0) * (x1 - x0)));
            if (mean > bestMean) {
                bestMean = mean;
                best = {x0, x1, y0, y1};
            }
        }
    }
    return best;
}

// Averages the local contrast relative to brightness over the rectangle, weighted by the detail
// plane. Dividing by the brightness makes dark and bright exposures of one scene comparable.
double DetailLumSharpness(const std::uint16_t *rgb, const std::uint16_t *detail, int width, int height,
                          const SRect &rect)
{
    if (!rgb || !detail || width <= 0 || height <= 0 || rect.y0 >= rect.y1)
        return 0.0;
    // Taken from the full picture, not the rectangle, so the sampling density doesn't depend on
    // which rectangle was chosen.
    const int f = SamplingStep(std::int64_t(width) * height);
    const int x0 = std::clamp(rect.x0, 0, width), x1 = std::clamp(rect.x1, 0, width);
    const int y0 = std::clamp(rect.y0, 0, height), y1 = std::clamp(rect.y1, 0, height);
    double sum = 0.0, total = 0.0;
    for (int y = y0; y < y1; y += f)
        for (int x = x0; x < x1; x += f) {
            const int c = AnalysisChannelSum(rgb, width, x, y);
            // This is the sum of the three channels, not their mean, so it can reach 3. The next
            // test lets channel sums from about 3277 to 62258 through.
            const float lum = std::max(1e-5f, float(c) * (1.0f / 65535.0f));
            if (!(lum > 0.05f && lum < 0.95f))
                continue;
            const int d = AnalysisNeighbourContrast(rgb, width, height, x, y, c);
            const float w = float(detail[std::size_t(y) * std::size_t(width) + std::size_t(x)]) * (1.0f / 65535.0f);
            // The factors 0.33333 and 0.125 turn the sum over three channels and eight neighbours
            // into a mean.
            sum += double(d) * (1.0 / 65535.0) * 0.33333 * 0.125 / double(lum) * double(w);
            total += double(w);
        }
    // A total weight below 1 divides by 1, so a few faint samples can't inflate the result, and no
    // samples give 0.
    return sum / double(std::max(1.0f, float(total)));
}

// Two passes: the first stores each sample's contrast and finds the largest, the second averages
// the weights scaled by the normalised contrast. A result of -1 means that nothing could be
// measured, which differs from a true 0.
double AverageWeightSharpness(const std::uint16_t *rgb, const std::uint16_t *weights, int width, int height)
{
    if (!rgb || !weights || width <= 0 || height <= 0)
        return -1.0;
    const std::uint64_t pixels = std::uint64_t(width) * std::uint64_t(height);
    const int f = SamplingStep(std::int64_t(pixels));
    // The scratch buffer is shared by every calculation of the core.
    MP_CoreLock lock;
    // One 32-bit value per pixel. Only sampled positions are filled, so the second pass must use
    // the same step, and the lock has to be held until its last read.
    auto *contrast = static_cast<std::uint32_t *>(MP_UpdateBuffer(pixels * 4));
    if (!contrast)
        return -1.0;
    int maxContrast = 0;
    std::int64_t count = 0;
    for (int y = 0; y < height; y += f)
        for (int x = 0; x < width; x += f) {
            const int d = AnalysisNeighbourContrast(rgb, width, height, x, y, AnalysisChannelSum(rgb, width, x, y));
            contrast[std::size_t(y) * std::size_t(width) + std::size_t(x)] = std::uint32_t(d);
            maxContrast = std::max(maxContrast, d);
            ++count;
        }
    // With no contrast anywhere all stored values are 0, so the substitute factor only avoids the
    // division.
    const float k = maxContrast <= 0 ? 999.99994f : 1.0f / float(maxContrast);
    double sum = 0.0;
    for (int y = 0; y < height; y += f)
        for (int x = 0; x < width; x += f) {
            const std::size_t i = std::size_t(y) * std::size_t(width) + std::size_t(x);
            // Three square roots make an eighth root, which lifts weak contrast: 1/256 of the
            // maximum still counts as 0.5.
            const float v = std::sqrt(std::sqrt(std::sqrt(k * float(contrast[i]))));
            // The weights are not scaled to 0..1, so the returned mean lies between 0 and 65535.
            sum += double(weights[i]) * double(v);
        }
    return sum / double(std::max<std::int64_t>(1, count));
}

// Gives each active entry a brightness verdict from -2 to 2 and a sharpness verdict from 0 to 2. d
// is the dark limit, b the bright limit and s the tolerance in the comparison with the
// neighbouring entries.
SCounts Judge(std::vector<SEntry> &entries, double s, double d, double b,
              const std::function<void(const QString &)> &log)
{
    SCounts counts;
    const double floor = double(0.001f);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        SEntry &e = entries[k];
        // Cleared for inactive entries too, since ReportHtml lists by verdict and doesn't look at
        // the active flag.
        e.lumVerdict = e.sharpVerdict = 0;
        if (!e.active)
            continue;
        ++counts.active;
        QString line = QString::asprintf("%03d: ", e.index + 1) + e.fileName;
        // With d = 0.2, values below 0.1 are very dark and those from 0.1 up to 0.2 dark.
        if (e.luminance < 0.5 * d) {
            line += QStringLiteral(" - sehr dunkel");
            e.lumVerdict = -2;
        } else if (e.luminance < d) {
            line += QStringLiteral(" - dunkel");
            e.lumVerdict = -1;
        }
        // The upper limit lies halfway between b and 1: with b = 0.8 it is 0.9.
        if (e.luminance > (1.0 + b) * 0.5) {
            line += QStringLiteral(" - sehr hell");
            e.lumVerdict = 2;
        } else if (e.luminance > b) {
            line += QStringLiteral(" - hell");
            e.lumVerdict = 1;
        }
        if (e.lumVerdict)
            ++counts.luminance;
        // A sharpness at or below the floor counts as not measured: it gets no verdict and doesn't
        // serve as a neighbour either.
        if (e.sharpness > floor) {
            // Neighbours are taken by position in the list, and inactive ones count as well.
            const bool hasPrev = k > 0 && entries[k - 1].sharpness > floor;
            const bool hasNext = k + 1 < entries.size() && entries[k + 1].sharpness > floor;
            const double S = e.sharpness;
            const double P = hasPrev ? entries[k - 1].sharpness : 0.0;
            const double Q = hasNext ? entries[k + 1].sharpness : 0.0;
            if (hasPrev || hasNext) {
                // A missing neighbour doesn't block the verdict, but at least one must exist. With
                // s = 0.4 and S = 1, blurred needs P above 1.4 and Q above 1.3; slightly blurred
                // needs 1.2 and 1.1.
                if ((!hasPrev || P > (1.0 + s) * S) && (!hasNext || Q > (1.0 + 0.75 * s) * S)) {
                    line += QStringLiteral(" - unscharf");
                    e.sharpVerdict = 2;
                } else if ((!hasPrev || P > (1.0 + 0.5 * s) * S) && (!hasNext || Q > (1.0 + 0.25 * s) * S)) {
                    line += QStringLiteral(" - leicht unscharf");
                    e.sharpVerdict = 1;
                }
            }
        }
        if (e.sharpVerdict)
            ++counts.sharpness;
        // An entry with both verdicts counts once here, so flagged can be smaller than the other
        // two counts together.
        if (e.lumVerdict || e.sharpVerdict)
            ++counts.flagged;
        if (log)
            log(line + QStringLiteral(" \r"));
    }
    return counts;
}

// Keeps the first four and last four positions and puts a single -1 in place of the rest. Ten
// flagged entries give 0, 1, 2, 3, -1, 6, 7, 8, 9; up to eight are listed in full.
std::vector<int> ListedPositions(int flagged)
{
    std::vector<int> listed;
    bool gap = false;
    for (int i = 0; i < flagged; ++i) {
        const int following = flagged - 1 - i;
        if (i < 4 || following < 4) {
            listed.push_back(i);
        } else if (!gap) {
            listed.push_back(-1);
            gap = true;
        }
    }
    return listed;
}

namespace {
// Qt returns the key itself when there is no translation, so the report never has an empty
// passage.
QString ReportText(const char *key) { return QCoreApplication::translate("HDRMainWindow", key); }
} // namespace

QString ReportHtml(const std::vector<SEntry> &entries, const SCounts &counts)
{
    QString html = ReportText("Belichtungsreihenanalyse: Einleitung") + QStringLiteral("<br/><hr>");
    // With a single active picture only this notice appears, even if the picture has a verdict.
    if (counts.active == 1) {
        html += QStringLiteral("<br/>") + ReportText("Belichtungsreihenanalyse: Nur 1 Bild aktiv") + QStringLiteral("<br/><hr>");
    } else if (counts.luminance || counts.sharpness) {
        std::vector<const SEntry *> flagged;
        for (const SEntry &e : entries)
            if (e.lumVerdict || e.sharpVerdict)
                flagged.push_back(&e);
        for (int position : ListedPositions(int(flagged.size()))) {
            if (position < 0) {
                html += QStringLiteral("<br/>.<br/>.<br/>");
                continue;
            }
            const SEntry &e = *flagged[std::size_t(position)];
            // The file name is escaped because it goes into markup, where "&" or "<" would spoil
            // the report.
            html += QStringLiteral("<br/><b>") + ReportText("Belichtungsreihenanalyse: BildNr") +
                    QStringLiteral(": %1 - ").arg(e.index + 1) + e.fileName.toHtmlEscaped() +
                    QStringLiteral("</b><br/>-> ");
            // Indexed by the verdict plus 2, so -2 is the first text; the empty middle one is kept
            // out by the test for a nonzero verdict.
            static const char *const lum[] = {"Belichtungsreihenanalyse: Lum -2", "Belichtungsreihenanalyse: Lum -1",
                                              "", "Belichtungsreihenanalyse: Lum 1",
                                              "Belichtungsreihenanalyse: Lum 2"};
            if (e.lumVerdict)
                html += ReportText(lum[e.lumVerdict + 2]);
            if (e.lumVerdict && e.sharpVerdict)
                html += QStringLiteral(", ");
            if (e.sharpVerdict)
                html += ReportText(e.sharpVerdict == 1 ? "Belichtungsreihenanalyse: Sharp 1" : "Belichtungsreihenanalyse: Sharp 2");
            html += QStringLiteral("<br/>");
        }
        html += QStringLiteral("<hr><br/>") + ReportText("Belichtungsreihenanalyse: mind. 1 Bild aktiv") +
                QStringLiteral("<br/>");
    } else {
        html += QStringLiteral("<br/>") +
                ReportText("Belichtungsreihenanalyse: Es wurden keine Auffälligkeiten in den aktiven Bildern der "
                   "Belichtungsreihe gefunden.") +
                QStringLiteral("<br/><hr>");
    }
    return html;
}

// Switches off the active entries with the chosen kind of verdict, but doesn't let the series run
// empty: if none is left, the one nearest to centre comes back. With indices 0, 1 and 2 all
// flagged and centre 1, index 1 stays active.
void Deactivate(std::vector<SEntry> &entries, EDeactivate what, int centre)
{
    if (what == EDeactivate::Nothing)
        return;
    SEntry *nearest = nullptr;
    for (SEntry &e : entries) {
        if (!e.active)
            continue;
        const bool lum = e.lumVerdict != 0, sharp = e.sharpVerdict != 0;
        const bool off = (what == EDeactivate::Luminance && lum) || (what == EDeactivate::Sharpness && sharp) ||
                         (what == EDeactivate::Both && (lum || sharp));
        if (!off)
            continue;
        e.active = false;
        // Compares the entries' own index, not their place in the list; at equal distance the
        // earlier one is kept.
        if (!nearest || std::abs(e.index - centre) < std::abs(nearest->index - centre))
            nearest = &e;
    }
    const bool anyActive = std::any_of(entries.begin(), entries.end(), [](const SEntry &e) { return e.active; });
    // If nothing was active to begin with, nearest is null and the entries stay as they are.
    if (!anyActive && nearest)
        nearest->active = true;
}

double SignificanceThreshold(int activeImages)
{
    // Falls with the square root of the number of images: 655.35 for one, 327.675 for four. The
    // lower bound of 1 covers a count of zero.
    return 655.35 / std::max(1.0, std::sqrt(double(activeImages)));
}

} // namespace SeriesAnalysis
