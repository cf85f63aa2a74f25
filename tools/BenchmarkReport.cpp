/*
 * Turns the frame counts and times of five benchmark stages into speeds, a score, a star rating
 * and an HTML report. A count and a time become a mean frame time, then a frame rate, then
 * megapixels per second; the score is a scaled sum over the stages. BuildReport lists the stages
 * that have counted frames and adds score and stars once the elapsed time has passed the last
 * stage. No function keeps state between calls. The band code and the mark colour are separate
 * helpers for the caller, who passes the colour in with the report's input.
 */
#include "tools/BenchmarkReport.h"

#include "gui/base/ColourContrast.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>

namespace benchmark {

namespace {

// Milliseconds of one frame, and the frame's megapixels.
float meanFrameTime(float count, float time)
{
    float q = time / count;
    // The added microsecond keeps the later division finite when the measured time is 0. A count
    // of 0 must be ruled out by the caller.
    return q + 0.001f;
}

float framePixels(float rate)
{
    // A frame counts as 768 x 768 = 589824 pixels, so a rate of 100 frames gives about 58.98
    // megapixels.
    float v = rate * 768.0f;
    v = v * 768.0f;
    return v / 1000000.0f;
}

QString translate(const char *context, const char *key) { return QCoreApplication::translate(context, key); }

// The order must match the stage index of the counts and times. The macro only marks the texts for
// translation; they are looked up when the report is built, under the same context.
const char *const kTitles[5] = {
    QT_TRANSLATE_NOOP("Benchmark", "Verwacklung/Unschärfe"), QT_TRANSLATE_NOOP("Benchmark", "Dunst reduzieren"),
    QT_TRANSLATE_NOOP("Benchmark", "Brillanz"), QT_TRANSLATE_NOOP("Benchmark", "Porträtschärfe"),
    QT_TRANSLATE_NOOP("Benchmark", "Optimieren & Schärfe")};

QString font(int size) { return QStringLiteral("<font size=\"%1\">").arg(size); }

} // namespace

float TrueSpeed(float count, float time)
{
    // Written as a negation so that a NaN count is turned away along with zero and negative ones.
    if (!(count > 0.0f))
        return 0.0f;
    // Times are in milliseconds: 100 frames in 1000 ms take 10.001 ms each, which gives about
    // 58.98 megapixels per second.
    return framePixels(1000.0f / meanFrameTime(count, time));
}

float ScoreSpeed(float count, float time)
{
    if (!(count > 0.0f))
        return 0.0f;
    // Same path as TrueSpeed with 2560 in place of 1000, so the value is 2.56 times the speed
    // shown in the report: about 150.98 for 100 frames in 1000 ms.
    return framePixels(2560.0f / meanFrameTime(count, time));
}

float Score(const float counts[5], const float times[5])
{
    // A stage without frames adds 0, so an incomplete run scores lower. Five stages at 150.98 each
    // sum to about 754.9 and score about 20083.
    float sum = 0.0f;
    for (int k = 0; k < 5; ++k)
        sum = sum + ScoreSpeed(counts[k], times[k]);
    sum = sum * 9.80665f;
    return sum * 2.7128f;
}

SStars StarsOf(float score)
{
    static const float kBounds[16] = {1000,  1300,  1700,  2200,  2800,  3500,  4300,  5200,
                                      6200,  7300,  8500,  9800,  11200, 12700, 14300, 16000};
    // Counting in whole quarters keeps the rating exact. A score of 3000 reaches five bounds,
    // giving 9 quarters, a rating of 2.25 and two full stars; all 16 bounds give 20 quarters, the
    // maximum of 5.
    int quarters = 4; // rating 1
    for (float bound : kBounds)
        if (score >= bound)
            ++quarters;
    SStars stars;
    stars.rating = float(quarters) / 4.0f;
    const int full = quarters / 4, part = quarters % 4;
    int images = 0;
    for (; images < full; ++images)
        stars.images += QStringLiteral("<img src=\":images/Star100.png\">");
    // The remainder selects the image ending in 25, 50 or 75. At the full 20 quarters it is 0, so
    // there are always exactly five images.
    if (part) {
        stars.images += QStringLiteral("<img src=\":images/Star0%1.png\">").arg(part * 25);
        ++images;
    }
    for (; images < 5; ++images)
        stars.images += QStringLiteral("<img src=\":images/Star000.png\">");
    stars.label = QStringLiteral(" (%1/5)").arg(double(stars.rating));
    return stars;
}

QString ScoreBandCode(float score)
{
    static const struct {
        float upTo;
        const char *code;
    } kBands[] = {{500, "0583_Benchmark_to00500pts"},   {1000, "0584_Benchmark_to01000pts"},
                  {1500, "0585_Benchmark_to01500pts"},  {2000, "0586_Benchmark_to02000pts"},
                  {3000, "0587_Benchmark_to03000pts"},  {4000, "0588_Benchmark_to04000pts"},
                  {5000, "0589_Benchmark_to05000pts"},  {7500, "0590_Benchmark_to07500pts"},
                  {10000, "0591_Benchmark_to10000pts"}, {12500, "0592_Benchmark_to12500pts"},
                  {15000, "0593_Benchmark_to15000pts"}, {20000, "0594_Benchmark_to20000pts"},
                  {25000, "0595_Benchmark_to25000pts"}};
    // The first match wins, so the bands must stay in ascending order. Upper limits are inclusive:
    // 1000 still belongs to the second band, and anything above 25000 falls through to the last
    // code.
    for (const auto &band : kBands)
        if (score <= band.upTo)
            return QString::fromLatin1(band.code);
    return QStringLiteral("0596_Benchmark_MOREpts");
}

unsigned MarkColour(const QList<unsigned> &backgrounds)
{
    // The backgrounds count as dark when white does at least as well as black on its worst one; a
    // tie therefore picks the light red.
    const bool dark = GUI::WorstContrast(0xffffff, backgrounds) >= GUI::WorstContrast(0x000000, backgrounds);
    return GUI::ReadableTint(dark ? 0xff5f5f : 0xa00000, backgrounds);
}

SReport BuildReport(const SReportInput &in)
{
    const int small = in.sizeIndex + 2, body = in.sizeIndex + 3, result = in.sizeIndex + 4,
              heading = in.sizeIndex + 5;
    SReport report;
    QString &s = report.html;
    s += QStringLiteral("<center>");
    s += font(body) + QStringLiteral("<u>") + translate("Program", "VERSION_NAME VARNOOK") + QLatin1Char(' ') +
         translate("Program", "VARNOOK VERSION_PRO") + QStringLiteral(" - V3.31.03465</u><br/><br/></font>");
    s += font(heading) + translate("Benchmark", "Benchmark") + QStringLiteral("<br/></font>");

    s += font(body) + in.system.toHtmlEscaped();
    if (!in.device.isEmpty() && in.calcMode == 3)
        s += QStringLiteral(" - ") + in.device.toHtmlEscaped();
    else
        s += QStringLiteral(" - %1 logical cores").arg(in.threads);
    s += QStringLiteral("<br/>");
    s += in.locale.toString(in.now.date(), QStringLiteral("dd.MMMM yyyy")) + QStringLiteral(" - ") +
         in.now.time().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("<br/><br/></font>");

    const float zero[5] = {};
    // Missing arrays are read as zeros, so every stage is skipped below and the score becomes 0.
    const float *counts = in.counts ? in.counts : zero;
    const float *times = in.times ? in.times : zero;
    for (int k = 0; k < 5; ++k) {
        if (!(counts[k] > 0.0f))
            continue;
        // Each stage has a window of 5000 that includes its start but not its end: an elapsed
        // value of 5000 marks the second stage, 12000 the third.
        const bool marked = in.elapsed >= k * 5000.0 && in.elapsed < (k + 1) * 5000.0;
        s += font(body) + QStringLiteral("<b>") + translate("Benchmark", kTitles[k]) + QStringLiteral("</b><br/>");
        // The mask drops any alpha bits, and the padding keeps six digits, so 0x0000a0 is written
        // as 0000a0.
        if (marked)
            s += QStringLiteral("<font color=\"#%1\">").arg(in.markColour & 0xffffff, 6, 16, QLatin1Char('0'));
        s += QString::asprintf("%6.2f ", double(TrueSpeed(counts[k], times[k]))) +
             translate("Statistic", "Megapixel/Sekunde") + QStringLiteral("<br/>");
        if (marked)
            s += QStringLiteral("</font>");
        s += QStringLiteral("</font>") + font(small) + QStringLiteral("<br/></font>");
    }

    if (in.elapsed > 25000.0) {
        // Set together with the score, so the caller can tell a finished run from an interim
        // report.
        report.result = true;
        report.score = Score(counts, times);
        const SStars stars = StarsOf(report.score);
        s += QStringLiteral("<br/>") + font(result) + QStringLiteral("<b>") + translate("Benchmark", "Ihr Ergebnis") +
             QStringLiteral("</b><br/>");
        s += QString::asprintf("%6.0f ", double(report.score)) + QLatin1Char(' ') +
             translate("Program", "VERSION_NAME VARNOOK") + QLatin1Char('-') + translate("Benchmark", "Marks") +
             QStringLiteral("<br/>");
        s += stars.images + stars.label + QStringLiteral("<br/>");
        s += QStringLiteral("</font>");
    }
    s += QStringLiteral("</center>");
    return report;
}

} // namespace benchmark
