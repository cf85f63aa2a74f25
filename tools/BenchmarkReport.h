#pragma once
// The benchmark's report page: program and machine, one line per test with
// its speed, and after the run the score in marks with one to five stars.
// Built from the run's totals alone, so it can be checked without a window.

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>

namespace benchmark {

// The test's true speed in megapixels per second: frames of 768 x 768
// pixels at the test's mean frame time (count 0: 0).
float TrueSpeed(float count, float time);
// The speed the score sums: the same rate scaled by 2.56, on which the star
// table and the score bands are calibrated.
float ScoreSpeed(float count, float time);
// The five score speeds summed in test order, times 9.80665 and 2.7128.
float Score(const float counts[5], const float times[5]);

// Stars of a score: rating 1 .. 5 in quarter steps, the five images and the
// label " (r/5)".
struct SStars {
    float rating = 1.0f;
    QString images;
    QString label;
};
SStars StarsOf(float score);
// The usage code of a score's band ("0583_Benchmark_to00500pts" ...).
QString ScoreBandCode(float score);

// The colour of the running test's figure: a red that reads at 4.5 : 1
// against each of the report's background colours (light on a dark
// background, dark on a light one).
unsigned MarkColour(const QList<unsigned> &backgrounds);

struct SReportInput {
    int sizeIndex = 0;          // text size 0 .. 3
    double elapsed = 0.0;       // ms since the run began
    const float *counts = nullptr;
    const float *times = nullptr;
    QString system;             // machine line
    QString device;             // OpenCL device name, empty without one
    int calcMode = 1;
    int threads = 1;
    QDateTime now;
    QLocale locale;             // writes the month name
    unsigned markColour = 0xa00000; // 0xRRGGBB; the default reads on white
};

struct SReport {
    QString html;
    bool result = false;        // the result section is on the page
    float score = 0.0f;
};

SReport BuildReport(const SReportInput &input);

} // namespace benchmark
