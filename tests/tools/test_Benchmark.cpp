// The benchmark: one frame with a recording kernel runner and a fake clock
// (which kernels run with which rows, what is timed and counted, the core's
// settings around it), the report page built from totals, and the window
// with its runs, statistic codes and speedometer.

#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_kernelcatalogue.h"
#include "core/init/MP_init.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_errors.h"
#include "core/runtime/MP_settings.h"
#include "gui/base/ColourContrast.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "tools/BenchmarkReport.h"
#include "tools/BenchmarkRun.h"
#include "tools/BenchmarkWindow.h"

#include <QTest>
#include <QTranslator>
#include <QTextBrowser>

#include <cmath>
#include <future>
#include <map>
#include <string>
#include <vector>

namespace test_Benchmark_local {

using benchmark::CBenchmarkRun;

struct SCall {
    std::string name;
    MP_Params params;
    float quality, sampleRate, exponent;
    int adaptiveLum, kernelOutput;
};

// Records every kernel call with a copy of its record and the core's
// settings at that moment, then scribbles over the parameter rows 2 .. 8
// beyond the values the frame writes, as a run converting its selection
// row in place would; answers per kernel name can be set.
struct SRecorder {
    std::vector<SCall> calls;
    std::map<std::string, int> answers;
    std::function<void()> during;

    benchmark::FKernelRunner runner()
    {
        return [this](const char *name, unsigned w, unsigned h, float *, float *, unsigned in, unsigned out,
                      MP_Params *p, int category, float, float, bool up, bool down) {
            EXPECT_EQ(w, 768u);
            EXPECT_EQ(h, 768u);
            EXPECT_EQ(in, 6u);
            EXPECT_EQ(out, 6u);
            EXPECT_EQ(category, -1);
            EXPECT_TRUE(up && down);
            calls.push_back({name, *p, MP_UI_GetCalculationQuality(), MP_UI_GetKernelSampleRate(),
                             MP_UI_GetKernelExponent(), MP_UI_GetAdaptiveLumPerPixelMode(),
                             MP_UI_GetShowExecuteKernelOutput()});
            for (int row = 2; row <= 8; ++row)
                std::fill(p->p[row] + 12, p->p[row] + MP_MAX_PARAMETERSETS, 9.0f);
            if (during)
                during();
            const auto a = answers.find(name);
            return a == answers.end() ? 0 : a->second;
        };
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> n;
        for (const SCall &c : calls)
            n.push_back(c.name);
        return n;
    }
};

// A clock the test sets; every reading moves it on by `step`.
struct SClock {
    double now = 1000.0;
    double step = 0.0;
    benchmark::FClock clock()
    {
        return [this] {
            const double t = now;
            now += step;
            return t;
        };
    }
};

// A run whose next frame starts at t (ms since its start).
struct SRunAt {
    SClock clock;
    SRecorder recorder;
    CBenchmarkRun run;
    QImage picture{benchmark::kPictureWidth, benchmark::kFrameSize, QImage::Format_RGB32};
    SRunAt()
    {
        picture.fill(qRgb(10, 20, 30));
        run.SetClock(clock.clock());
        run.SetKernelRunner(recorder.runner());
        run.Start();
    }
    double frameAt(double t, double step = 0.0)
    {
        clock.now = run.m_dStartTime + t;
        clock.step = step;
        return run.Frame(picture);
    }
    float countSum() const
    {
        float s = 0.0f;
        for (float c : run.m_fTestCount)
            s += c;
        return s;
    }
};

struct SRowValue {
    int row, index;
    float value;
};
struct SExpectedCall {
    const char *name;
    int selectionRow;
    std::vector<SRowValue> rows;
};

std::vector<SRowValue> layer(int row, float opacity) { return {{row, 0, 0.0f}, {row, 1, opacity}}; }
std::vector<SRowValue> operator+(std::vector<SRowValue> a, const std::vector<SRowValue> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
std::vector<SRowValue> curve(int row, const float (&y)[6])
{
    std::vector<SRowValue> v;
    for (int i = 0; i < 6; ++i) {
        v.push_back({row, 2 * i, 0.2f * float(i)});
        v.push_back({row, 2 * i + 1, y[i]});
    }
    return v;
}

const float kIdentity[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
const float kFlat[6] = {1, 1, 1, 1, 1, 1};

const SExpectedCall kWeighedBW25{"MP_calcPixelWeighedBW", 2, std::vector<SRowValue>{{0, 0, 0.1875f}} + layer(1, 75)};
const SExpectedCall kLightShadow{"MP_calcPixelLightShadow", 5,
                                 std::vector<SRowValue>{{0, 0, 1.0f}, {1, 0, 0.0f}, {2, 0, 0.125f}, {3, 0, 0.5f}} +
                                     layer(4, 100)};

// Bands 1 to 5 call their kernels in order with their rows, each within a
// freshly written band whose centre follows the frame's start time.
TEST(BenchmarkFrame, EachTestCallsItsKernelsWithItsRows)
{
    const std::vector<std::pair<double, std::vector<SExpectedCall>>> table = {
        {1234.0,
         {{"MP_calcPixelKernelSharpen", 8,
           std::vector<SRowValue>{{0, 0, 0.25f}, {1, 0, 0.0f}, {2, 0, 1.0f}, {3, 0, 0.25f}, {4, 0, 0.5f},
                                  {5, 0, 0.75f}, {6, 0, 0.5f}} +
               layer(7, 100)}}},
        {7000.0, {kWeighedBW25, kLightShadow}},
        {12500.0,
         {{"MP_calcPixelWeighedBW", 2, std::vector<SRowValue>{{0, 0, 0.2f}} + layer(1, 80)},
          {"MP_calcPixelHistogramEqualize", 2, std::vector<SRowValue>{{0, 0, 0.4f}} + layer(1, 100)}}},
        {19999.0,
         {{"MP_calcPixelGradientSharpen", 7,
           std::vector<SRowValue>{{0, 0, 0.2f}, {1, 0, 0.5f}, {2, 0, 0.5f}, {3, 0, 0.75f}, {4, 0, 0.35f},
                                  {5, 0, 0.5f}} +
               layer(6, 100)}}},
        {20001.0,
         {kWeighedBW25, kLightShadow,
          {"MP_calcPixelLocalContrast", 4,
           std::vector<SRowValue>{{0, 0, 0.2f}, {1, 0, 0.875f}} + curve(2, kIdentity) + layer(3, 100)},
          {"MP_calcPixelHDLumSharpen", 4,
           std::vector<SRowValue>{{0, 0, 0.75f}, {1, 0, 0.223f}} + curve(2, kFlat) + layer(3, 100)}}},
    };
    for (const auto &[t, expected] : table) {
        SCOPED_TRACE(t);
        SRunAt r;
        r.frameAt(t);
        ASSERT_EQ(r.recorder.calls.size(), expected.size());
        const float centre = 0.5f + 0.45f * std::sin(float(0.0015 * t));
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const SCall &call = r.recorder.calls[i];
            const SExpectedCall &e = expected[i];
            SCOPED_TRACE(e.name);
            EXPECT_EQ(call.name, e.name);
            for (const SRowValue &v : e.rows)
                EXPECT_FLOAT_EQ(call.params.p[v.row][v.index], v.value) << "p" << v.row << "[" << v.index << "]";
            const float *sel = call.params.p[e.selectionRow];
            const float shape[8] = {1.0f, 0.25f, 0.75f, 1.0f, 1.0f, 1.0f, centre, 0.5f};
            for (int k = 0; k < 8; ++k)
                EXPECT_FLOAT_EQ(sel[k], shape[k]) << k;
            // Cleared before the call, whatever the previous call left there.
            for (int k = 8; k < MP_MAX_PARAMETERSETS; ++k)
                ASSERT_EQ(sel[k], 0.0f) << k;
            EXPECT_FLOAT_EQ(call.params.lummin, 0.1f);
            EXPECT_FLOAT_EQ(call.params.lummax, 0.9f);
            EXPECT_FLOAT_EQ(call.params.previewscalingfactor, 1.0f);
            EXPECT_FLOAT_EQ(call.params.kernel_exponent, 3.5f);
            EXPECT_EQ(call.params.loopstep, MP_UI_GetLoopstep());
            EXPECT_FLOAT_EQ(call.quality, 0.25f);
            EXPECT_FLOAT_EQ(call.sampleRate, 0.45f);
            EXPECT_EQ(call.adaptiveLum, 0);
            EXPECT_EQ(call.kernelOutput, 0);
        }
        const int test = benchmark::TestOfTime(t);
        EXPECT_EQ(r.run.m_fTestCount[test - 1], 1.0f);
        EXPECT_EQ(r.countSum(), 1.0f);
    }
}

// The rows the frame writes its band into, and the curve rows, are those
// the operator catalogue gives the kernels.
TEST(BenchmarkFrame, SelectionAndCurveRowsAreTheCataloguesOnes)
{
    const struct {
        const char *name;
        int geometry, spline;
    } table[] = {{"MP_calcPixelKernelSharpen", 8, -1}, {"MP_calcPixelWeighedBW", 2, -1},
                 {"MP_calcPixelLightShadow", 5, -1},   {"MP_calcPixelHistogramEqualize", 2, -1},
                 {"MP_calcPixelGradientSharpen", 7, -1}, {"MP_calcPixelLocalContrast", 4, 2},
                 {"MP_calcPixelHDLumSharpen", 4, 2}};
    for (const auto &k : table) {
        EXPECT_EQ(MP_UI_getKernelGeometryIndex(k.name), k.geometry) << k.name;
        if (k.spline >= 0) {
            EXPECT_EQ(MP_UI_getKernelSplineIndex(k.name), k.spline) << k.name;
        }
    }
}

// Frames on a band edge run nothing and count nowhere; a frame after the run
// swings the window and runs the closing kernels on the whole frame.
TEST(BenchmarkFrame, EdgesRunNothingAndTheClosingSwingIsNeverCounted)
{
    for (double t : {0.0, 5000.0, 10000.0, 15000.0, 20000.0, 25000.0}) {
        SRunAt r;
        r.frameAt(t, 3.0);
        EXPECT_TRUE(r.recorder.calls.empty()) << t;
        EXPECT_EQ(r.countSum(), 0.0f) << t;
    }
    SRunAt r;
    r.frameAt(30000.0, 3.0);
    const float swing = (0.5f * std::cos(float(5000 * 0.000057)) + 0.5f) * 3071.0f;
    EXPECT_FLOAT_EQ(r.run.m_fScrollPos, swing);
    EXPECT_FLOAT_EQ(r.run.m_fScrollTarget, swing);
    EXPECT_EQ(r.recorder.names(), (std::vector<std::string>{"MP_calcPixelRotate", "MP_calcPixelWarp"}));
    for (const SCall &c : r.recorder.calls)
        for (int k = 0; k < MP_MAX_PARAMETERSETS; ++k)
            ASSERT_EQ(c.params.p[5][k], 0.0f) << c.name << " " << k;
    EXPECT_EQ(r.countSum(), 0.0f);
}

// Only the record and the kernels are timed: the frame time is the time
// between the two clock readings around them, summed into the test.
TEST(BenchmarkFrame, FrameTimeCountsIntoItsTest)
{
    SRunAt r;
    EXPECT_DOUBLE_EQ(r.frameAt(6000.0, 7.0), 7.0);
    EXPECT_DOUBLE_EQ(r.frameAt(6100.0, 5.0), 5.0);
    EXPECT_EQ(r.run.m_fTestCount[1], 2.0f);
    EXPECT_FLOAT_EQ(r.run.m_fTestTime[1], 12.0f);
    EXPECT_DOUBLE_EQ(r.run.m_dElapsedTime, 6100.0);
}

// The four settings the frame changes, and the kernel output, hold their
// earlier values after it; the frame holds the core-wide lock meanwhile.
TEST(BenchmarkFrame, SettingsAreRestoredAndTheCoreIsLockedDuringTheFrame)
{
    MP_UI_SetCalculationQuality(0.7f);
    MP_UI_SetKernelSampleRate(0.3f);
    MP_UI_SetKernelExponent(2.0f);
    MP_UI_SetAdaptiveLumPerPixelMode(1);
    MP_UI_SetShowExecuteKernelOutput(0);
    SRunAt r;
    bool lockedElsewhere = true;
    r.recorder.during = [&] {
        lockedElsewhere = !std::async(std::launch::async, [] {
                               if (!MP_CoreMutex().try_lock())
                                   return false;
                               MP_CoreMutex().unlock();
                               return true;
                           }).get();
    };
    r.frameAt(21000.0, 1.0);
    EXPECT_TRUE(lockedElsewhere);
    EXPECT_FLOAT_EQ(MP_UI_GetCalculationQuality(), 0.7f);
    EXPECT_FLOAT_EQ(MP_UI_GetKernelSampleRate(), 0.3f);
    EXPECT_FLOAT_EQ(MP_UI_GetKernelExponent(), 2.0f);
    EXPECT_EQ(MP_UI_GetAdaptiveLumPerPixelMode(), 1);
    EXPECT_EQ(MP_UI_GetShowExecuteKernelOutput(), 0);
    MP_UI_ResetSettingsToInitial();
}

// The window copies 8-bit values shifted up by 8 bits: 255 reads 65280.
TEST(BenchmarkFrame, CopyShiftsEightBitValues)
{
    SRunAt r;
    r.picture.fill(qRgb(255, 1, 0));
    r.frameAt(0.0);
    const std::uint16_t *px = r.run.Image();
    EXPECT_EQ(px[0], 65280);
    EXPECT_EQ(px[1], 256);
    EXPECT_EQ(px[2], 0);
    const std::size_t last = (std::size_t(768) * 768 - 1) * 3;
    EXPECT_EQ(px[last], 65280);
}

// The window eases toward its scene: 0.5 % of the way per millisecond of
// kernel time, at least one pixel a frame, never past the target.
TEST(BenchmarkFrame, ScrollEasesWithoutOvershoot)
{
    const struct {
        float pos;
        double t, frameTime;
        float expected;
    } table[] = {
        {0.0f, 6000.0, 1.0, 3.84f},      // test 2: toward 768
        {767.5f, 6000.0, 0.01, 768.0f},  // at least a pixel, but not past
        {0.0f, 6000.0, 1000.0, 768.0f},  // a long frame lands on the target
        {800.0f, 6000.0, 0.01, 799.0f},  // from the other side, one pixel
        {2000.0f, 12000.0, 2.0, 1995.36f} // test 3: toward 1536
    };
    for (const auto &c : table) {
        SRunAt r;
        r.run.m_fScrollPos = c.pos;
        r.frameAt(c.t, c.frameTime);
        EXPECT_NEAR(r.run.m_fScrollPos, c.expected, 1e-3) << c.pos << " " << c.frameTime;
    }
}

// A failed kernel measures nothing: its frame counts nowhere. A closing
// kernel the dispatcher does not know is tried once and then left out.
TEST(BenchmarkFrame, FailedKernelsAreNotCountedAndUnknownClosingKernelsAreSkipped)
{
    SRunAt r;
    r.recorder.answers["MP_calcPixelLightShadow"] = MP_ERR_NOMEMORY;
    r.frameAt(6000.0, 2.0);
    EXPECT_EQ(r.countSum(), 0.0f);
    EXPECT_EQ(r.run.m_fTestTime[1], 0.0f);

    r.recorder.calls.clear();
    r.recorder.answers["MP_calcPixelRotate"] = MP_ERR_UNKNOWN_KERNEL;
    r.frameAt(26000.0, 2.0);
    r.frameAt(27000.0, 2.0);
    EXPECT_EQ(r.recorder.names(), (std::vector<std::string>{"MP_calcPixelRotate", "MP_calcPixelWarp",
                                                            "MP_calcPixelWarp"}));
}

// One frame of each test on the real dispatcher changes the picture inside
// the band and reports no failure.
TEST(BenchmarkFrame, RealKernelsRunOnTheFrame)
{
    MP_UI_Init("", 2);
    SClock clock;
    clock.step = 1.0;
    CBenchmarkRun run;
    run.SetClock(clock.clock());
    QImage picture(benchmark::kPictureWidth, benchmark::kFrameSize, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 7 + y) & 255, (x ^ y) & 255, (y * 3) & 255));
    for (double t : {100.0, 5100.0, 10100.0, 15100.0, 20100.0}) {
        run.Start();
        clock.now = run.m_dStartTime + t;
        run.Frame(picture);
        const int test = benchmark::TestOfTime(t);
        EXPECT_EQ(run.m_fTestCount[test - 1], 1.0f) << "test " << test << " failed a kernel";
    }
}

// ---- The report ----------------------------------------------------------------

benchmark::SReportInput reportOf(const float (&counts)[5], const float (&times)[5], double elapsed, int size = 1)
{
    benchmark::SReportInput in;
    in.sizeIndex = size;
    in.elapsed = elapsed;
    in.counts = counts;
    in.times = times;
    in.system = "Test system";
    in.threads = 8;
    in.now = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
    in.locale = QLocale(QLocale::English, QLocale::UnitedKingdom);
    return in;
}

// 100 frames of 2000 ms in all per test: 20 ms a frame, a true rate of
// 29.49 megapixels per second, and the score of the calibrated rates.
TEST(BenchmarkReport, ResultOfAFullRun)
{
    const float counts[5] = {100, 100, 100, 100, 100};
    const float times[5] = {2000, 2000, 2000, 2000, 2000};
    const benchmark::SReport r = benchmark::BuildReport(reportOf(counts, times, 25100.0));
    EXPECT_EQ(r.html.count(" 29.49 Megapixel/Sekunde"), 5);
    EXPECT_TRUE(r.html.contains(" 10042  VERSION_NAME VARNOOK-Marks")) << r.html.toStdString();
    EXPECT_TRUE(r.html.contains(QStringLiteral("<img src=\":images/Star100.png\">").repeated(4) +
                                "<img src=\":images/Star000.png\"> (4/5)"));
    EXPECT_EQ(benchmark::ScoreBandCode(r.score), "0592_Benchmark_to12500pts");
    EXPECT_TRUE(r.html.contains("Test system - 8 logical cores<br/>"));
    EXPECT_FALSE(r.html.contains("<font color=")) << "no test is marked after the run";
    EXPECT_TRUE(r.html.contains("04.March 2026 - 05:06:07<br/>"));
    // The date is written in the interface language.
    benchmark::SReportInput german = reportOf(counts, times, 25100.0);
    german.locale = QLocale(QLocale::German, QLocale::Germany);
    EXPECT_TRUE(benchmark::BuildReport(german).html.contains(QString::fromUtf8("04.März 2026 - 05:06:07<br/>")));
}

TEST(BenchmarkReport, StarTableAndScoreBands)
{
    const struct {
        float score;
        const char *images; // F full, Q quarter, H half, T three quarters, E empty
        const char *label;
        const char *code;
    } table[] = {
        {999.9f, "FEEEE", " (1/5)", "0584_Benchmark_to01000pts"},
        {1000.0f, "FQEEE", " (1.25/5)", "0584_Benchmark_to01000pts"},
        {500.0f, "FEEEE", " (1/5)", "0583_Benchmark_to00500pts"},
        {1700.0f, "FTEEE", " (1.75/5)", "0586_Benchmark_to02000pts"},
        {2800.0f, "FFQEE", " (2.25/5)", "0587_Benchmark_to03000pts"},
        {15999.0f, "FFFFT", " (4.75/5)", "0594_Benchmark_to20000pts"},
        {16000.0f, "FFFFF", " (5/5)", "0594_Benchmark_to20000pts"},
        {25000.0f, "FFFFF", " (5/5)", "0595_Benchmark_to25000pts"},
        {25000.5f, "FFFFF", " (5/5)", "0596_Benchmark_MOREpts"},
        {3500.0f, "FFHEE", " (2.5/5)", "0588_Benchmark_to04000pts"},
    };
    const std::map<char, QString> star = {{'F', "100"}, {'Q', "025"}, {'H', "050"}, {'T', "075"}, {'E', "000"}};
    for (const auto &c : table) {
        const benchmark::SStars s = benchmark::StarsOf(c.score);
        QString images;
        for (const char *i = c.images; *i; ++i)
            images += QStringLiteral("<img src=\":images/Star%1.png\">").arg(star.at(*i));
        EXPECT_EQ(s.images, images) << c.score;
        EXPECT_EQ(s.label, c.label) << c.score;
        EXPECT_EQ(benchmark::ScoreBandCode(c.score), c.code) << c.score;
    }
}

// Font sizes follow the text size; the result section appears only above
// 25000 ms; the running test's line is marked only inside its band.
TEST(BenchmarkReport, SizesResultAndMarking)
{
    const float counts[5] = {3, 2, 0, 0, 0};
    const float times[5] = {30, 20, 0, 0, 0};
    const QString big = benchmark::BuildReport(reportOf(counts, times, 26000.0, 3)).html;
    for (int size : {5, 6, 7, 8})
        EXPECT_TRUE(big.contains(QStringLiteral("<font size=\"%1\">").arg(size))) << size;
    EXPECT_FALSE(big.contains("<font size=\"4\">"));
    const QString small = benchmark::BuildReport(reportOf(counts, times, 26000.0, 0)).html;
    EXPECT_TRUE(small.contains("<font size=\"2\"><br/></font>"));
    EXPECT_TRUE(small.contains("<font size=\"5\">Benchmark<br/></font>"));

    EXPECT_FALSE(benchmark::BuildReport(reportOf(counts, times, 25000.0)).result);
    EXPECT_FALSE(benchmark::BuildReport(reportOf(counts, times, 25000.0)).html.contains("Ihr Ergebnis"));
    EXPECT_TRUE(benchmark::BuildReport(reportOf(counts, times, 25000.5)).html.contains("Ihr Ergebnis"));

    const auto marked = [&](double t) {
        const QString page = benchmark::BuildReport(reportOf(counts, times, t)).html;
        const int at = int(page.indexOf("<font color=\"#a00000\">"));
        if (at < 0)
            return 0;
        return page.lastIndexOf("Dunst reduzieren", at) >= 0 ? 2 : 1;
    };
    EXPECT_EQ(marked(0.0), 1);
    EXPECT_EQ(marked(4999.9), 1);
    EXPECT_EQ(marked(5000.0), 2);
    EXPECT_EQ(marked(9999.0), 2);
    EXPECT_EQ(marked(10000.0), 0); // test 3 has no line
    // A test without frames has no line; the page starts afresh each time.
    const QString page = benchmark::BuildReport(reportOf(counts, times, 26000.0)).html;
    EXPECT_FALSE(page.contains("Brillanz"));
    EXPECT_EQ(page.count("<center>"), 1);
}

// The running figure's colour reads at 4.5 : 1 on every grey and on the
// default theme's gradient, red where that is possible: light on dark
// backgrounds, dark on light ones.
TEST(BenchmarkReport, TheMarkColourReadsOnItsBackground)
{
    for (unsigned grey = 0; grey <= 255; grey += 5) {
        const unsigned background = grey * 0x010101u;
        const unsigned mark = benchmark::MarkColour({background});
        EXPECT_GE(GUI::ContrastRatio(mark, background), GUI::kMinimumContrast) << std::hex << background;
        const unsigned r = mark >> 16, g = (mark >> 8) & 0xff, b = mark & 0xff;
        EXPECT_TRUE((r > g && g == b) || mark == 0xffffffu || mark == 0) << std::hex << mark;
        if (grey <= 100 || grey >= 140) {
            EXPECT_EQ(GUI::RelativeLuminance(mark) > GUI::RelativeLuminance(background), grey <= 100)
                << std::hex << background << " " << mark;
        }
    }
    const QList<unsigned> gradient = {0x676767, 0x525252};
    EXPECT_GE(GUI::WorstContrast(benchmark::MarkColour(gradient), gradient), GUI::kMinimumContrast);
    EXPECT_EQ(benchmark::SReportInput().markColour, benchmark::MarkColour({0xffffff}));
}

// ---- The window --------------------------------------------------------------------

struct SWindow {
    SClock clock;
    SRecorder recorder;
    HDRBenchmarkWindow window{nullptr};
    QStringList codes;
    SWindow()
    {
        window.SetClock(clock.clock());
        window.SetKernelRunner(recorder.runner());
        window.SetStatisticSink([this](const QString &code) { codes << code; });
    }
    // Lets frames run until the run's elapsed time passes t.
    bool runUntil(double t, double stepPerReading)
    {
        clock.step = stepPerReading;
        return QTest::qWaitFor([&] { return window.Run().m_dElapsedTime > t; }, 60000);
    }
};

TEST(BenchmarkWindow, ResultCodesOnceAndAnExitAfterItPassesNothing)
{
    SWindow w;
    w.window.show();
    ASSERT_TRUE(w.runUntil(25000.0, 300.0));
    EXPECT_TRUE(w.window.m_bFinished);
    EXPECT_TRUE(w.window.m_pTextBrowser->toPlainText().contains("Ihr Ergebnis"));
    w.window.SetText();
    w.window.m_pTextSizeComboBox->setCurrentIndex(3);
    EXPECT_EQ(w.codes.size(), 2) << w.codes.join(",").toStdString();
    EXPECT_EQ(w.codes.value(0), "0581_BenchmarkFinished");
    EXPECT_TRUE(w.codes.value(1).startsWith("05")) << w.codes.value(1).toStdString();
    EXPECT_TRUE(w.window.m_sText.contains("<font size=\"8\">"));
    w.window.m_pExitButton->click();
    EXPECT_FALSE(w.window.isVisible());
    EXPECT_EQ(w.codes.size(), 2);
    EXPECT_EQ(w.window.m_pTimer, nullptr);
    EXPECT_EQ(w.window.m_pBenchmarkLabel->m_fNeedleAngle, -120.0f);
}

// A second show starts from zero; an exit before the result says so.
TEST(BenchmarkWindow, SecondShowRestartsAndAnEarlyExitIsACancel)
{
    SWindow w;
    w.window.show();
    ASSERT_TRUE(w.runUntil(6000.0, 500.0));
    EXPECT_GT(w.window.Run().m_fTestCount[0], 1.0f);
    w.window.CloseControlled();
    EXPECT_EQ(w.codes, QStringList{"0582_BenchmarkCancelled"});
    EXPECT_FALSE(w.window.isVisible());

    w.clock.step = 1.0;
    w.window.show();
    // Only the first frame of the new run has been counted.
    EXPECT_EQ(w.window.Run().m_fTestCount[0], 1.0f);
    EXPECT_EQ(w.window.Run().m_fTestCount[1], 0.0f);
    EXPECT_LT(w.window.Run().m_dElapsedTime, 10.0);
    EXPECT_NE(w.window.m_pTimer, nullptr);
    w.window.hide();
    EXPECT_EQ(w.window.m_pTimer, nullptr);
}

// The final result is shown by the first frame after the run also when
// that frame starts late; frames after it leave the report alone.
TEST(BenchmarkWindow, LateFirstFrameAfterTheRunStillShowsTheResult)
{
    SWindow w;
    w.window.show();
    w.window.reject();
    w.clock.now = w.window.Run().m_dStartTime + 26000.0;
    w.window.calcView();
    EXPECT_TRUE(w.window.m_bFinished);
    EXPECT_TRUE(w.window.m_sText.contains("Ihr Ergebnis"));
    w.window.m_pTextBrowser->setHtml("kept");
    w.clock.now += 1000.0;
    w.window.calcView();
    EXPECT_EQ(w.window.m_pTextBrowser->toPlainText(), "kept");
}

TEST(BenchmarkWindow, NeedleFollowsTheFrameRate)
{
    EXPECT_NEAR(benchmarkQLabel::NeedleTarget(1000.0f), -96.9f, 0.05f);
    EXPECT_NEAR(benchmarkQLabel::NeedleTarget(28.0f), 0.0f, 0.5f);
    const QColor up = benchmarkQLabel::NeedleColour(benchmarkQLabel::NeedleTarget(28.0f));
    EXPECT_GE(up.red(), 254); // components are truncated
    EXPECT_EQ(up.green(), 255);
    EXPECT_EQ(up.blue(), 0);
    EXPECT_EQ(benchmarkQLabel::NeedleColour(-130.0f), QColor(255, 0, 0));
    EXPECT_EQ(benchmarkQLabel::NeedleColour(200.0f).green(), 255);
    EXPECT_EQ(benchmarkQLabel::NeedleColour(-120.0f), QColor(255, 0, 0));
}

// The window's pictures come with the program.
TEST(BenchmarkWindow, PicturesAreResources)
{
    const QImage picture(":/images/Benchmark1.png");
    EXPECT_EQ(picture.size(), QSize(3840, 768));
    EXPECT_EQ(QImage(":/images/Tacho.png").size(), QSize(63, 63));
    for (const char *star : {"000", "025", "050", "075", "100"})
        EXPECT_EQ(QImage(QStringLiteral(":/images/Star%1.png").arg(star)).size(), QSize(16, 16)) << star;
}

// Without a text-size box the report uses the smallest sizes.
TEST(BenchmarkWindow, NoComboGivesSmallestSizes)
{
    SWindow w;
    GUI::CComboBox *combo = w.window.m_pTextSizeComboBox;
    w.window.m_pTextSizeComboBox = nullptr;
    w.window.SetText();
    EXPECT_TRUE(w.window.m_sText.contains("<font size=\"5\">Benchmark"));
    w.window.m_pTextSizeComboBox = combo;
    w.window.SetText();
    EXPECT_TRUE(w.window.m_sText.contains("<font size=\"6\">Benchmark"));
}

// The window at its result, with the German texts, as the program shows it.
TEST(BenchmarkWindow, ScreenshotAtTheResult)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(MP_BUILD_DIR) + "/translations/hdrostello_de_DE.qm"));
    QCoreApplication::installTranslator(&german);
    {
        SWindow w;
        w.window.SetLocaleSource([] { return QLocale(QLocale::German, QLocale::Germany); });
        w.window.show();
        ASSERT_TRUE(w.runUntil(25000.0, 300.0));
        w.window.hide();
        EXPECT_TRUE(w.window.m_sText.contains("Ihr Ergebnis"));
        const QString path = QStringLiteral(MP_BUILD_DIR) + "/benchmark_window.png";
        EXPECT_TRUE(w.window.grab().save(path)) << path.toStdString();
    }
    QCoreApplication::removeTranslator(&german);
}

} // namespace test_Benchmark_local
