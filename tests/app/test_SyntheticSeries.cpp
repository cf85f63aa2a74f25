// The synthetic exposure series: exponents, operator parameters and names
// as tables, the writing loop with a fake writer (log lines, an existing
// name asked about once, no working buffer), and the window's menu entry
// end to end with stubbed questions.

#include "app/HDRStatistic.h"
#include "app/SyntheticSeries.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "platform/ExternalApps.h"
#include "platform/StdoutCapture.h"
#include "tests/app/AppTestUtil.h"
#include "tools/HDROptionsWindow.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QAction>

#include <cmath>
#include <numeric>

namespace test_SyntheticSeries_local {

namespace syn = SyntheticSeries;

// Returns what work() prints to standard output. The capture is stopped before the file is read,
// so the text is complete. A failed start is reported by EXPECT and work() still runs, because
// ASSERT cannot be used in a function that returns a value.
QString captured(const std::function<void()> &work)
{
    const QString log = testenv::makeTempDir("synthetic-log") + "/out.txt";
    platform::StdoutCapture capture;
    EXPECT_TRUE(capture.start(log));
    work();
    capture.stop();
    return apptest::readText(log);
}

double meanOf(const std::vector<std::uint16_t> &image)
{
    // The 0.0 start value makes accumulate add in double rather than int. The image must not be
    // empty, as the sum is divided by its size.
    return std::accumulate(image.begin(), image.end(), 0.0) / double(image.size());
}

// A fake writer that keeps copies of what it was given.
struct SFakeHost
{
    // The callbacks set in the constructor capture this, so an SFakeHost must stay where it was
    // built: in a copy they would still write to the original object.
    syn::SHost host;
    QStringList asked;
    bool overwrite = true;
    std::vector<std::vector<std::uint16_t>> saved;
    std::vector<float> parameters;
    SFakeHost()
    {
        host.askOverwrite = [this](const QStringList &existing) {
            // Each call adds one entry with its names joined by a bar, so the length of asked is
            // the number of questions, not of files.
            asked << existing.join("|");
            return overwrite;
        };
        // Copies the pixels unchanged and returns 0, so the images of an exposure run differ only
        // in the recorded parameter.
        host.exposure = [this](float q, const std::uint16_t *from, std::uint16_t *to, int w, int h) {
            parameters.push_back(q);
            std::copy(from, from + size_t(w) * h * 3, to);
            return 0;
        };
        host.save = [this](const QString &file, const std::uint16_t *image, int w, int h) {
            // Takes a copy of the w * h * 3 samples, so the tests can compare the images after
            // Write has returned. A real one-byte file is created too, which lets later runs and
            // directory listings find the name.
            saved.emplace_back(image, image + size_t(w) * h * 3);
            QFile f(file);
            return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
        };
        // Reports 2^40 bytes, far more than these tiny images need, so the memory check passes
        // unless a test replaces this callback.
        host.availableMemory = [] { return std::uint64_t(1) << 40; };
    }
};

} // namespace test_SyntheticSeries_local

using namespace test_SyntheticSeries_local;

TEST(SyntheticSeriesRules, GammaExponentsAndExposureParameters)
{
    struct Case
    {
        int n, range;
        bool gamma;
        std::vector<float> values;
    };
    // The range column is an index for RangeAt, not an exposure value. Index 3 runs from -6 to +6,
    // which gives 0.2, 0.5 and 0.8 without gamma. With gamma the exponents fall from 6.0 to 0.12,
    // so image 0 is the darkest.
    const Case cases[] = {
        {5, 2, true, {4.0f, 2.125f, 1.3483f, 0.7524f, 0.25f}},
        {3, 3, true, {6.0f, 1.8422f, 0.12f}},
        {3, 3, false, {0.2f, 0.5f, 0.8f}},
        {3, 0, false, {0.45f, 0.5f, 0.55f}},
        {3, 1, false, {0.4f, 0.5f, 0.6f}},
    };
    for (const Case &c : cases)
        for (int i = 0; i < c.n; ++i) {
            const float v = c.gamma ? syn::GammaExponent(i, c.n, syn::RangeAt(c.range)) : syn::EvParameter(i, c.n, syn::RangeAt(c.range));
            EXPECT_NEAR(v, c.values[size_t(i)], 1e-4) << c.n << " images, range " << c.range << ", image " << i;
        }
    EXPECT_EQ(syn::CountAt(0), 3);
    EXPECT_EQ(syn::CountAt(4), 11);

    std::vector<std::int32_t> table;
    // The table has one entry for each 16-bit value. With exponent 1.8422 the middle falls to
    // about 0.28 of full scale, roughly 18300, while both ends stay within 16 bits.
    syn::FillGammaTable(1.8422f, table);
    ASSERT_EQ(table.size(), 65536u);
    EXPECT_EQ(table[0], 0);
    EXPECT_LT(table[32768], 32768) << "an exponent above 1 darkens the middle";
    EXPECT_LE(table[65535], 65535);
}

TEST(SyntheticSeriesRules, TargetNames)
{
    struct Case
    {
        QString path, filter, base, extension;
    };
    // Only a dot in the last path part starts an extension: a.b.tiff loses just .tiff, and the dot
    // in the folder photo.s is no extension. A path without one takes it from the pattern in the
    // filter.
    const Case cases[] = {
        {"/photos/sea.tiff", "TIFF 16-Bit (*.tiff)", "/photos/sea", "tiff"},
        {"/photos/a.b.tiff", "TIFF 16-Bit (*.tiff)", "/photos/a.b", "tiff"},
        {"/photos/sea", "Jpeg 8-Bit (*.jpg)", "/photos/sea", "jpg"},
        {"/photo.s/sea", "TIF 8-Bit (*.tif)", "/photo.s/sea", "tif"},
    };
    for (const Case &c : cases) {
        const syn::SName n = syn::SplitTarget(c.path, c.filter);
        EXPECT_EQ(n.base, c.base) << c.path.toStdString();
        EXPECT_EQ(n.extension, c.extension) << c.path.toStdString();
    }
    // The number counts from 1 and is padded to two digits, so a series of 11 images still sorts
    // by name in the right order.
    EXPECT_EQ(syn::FileName({"/photos/sea", "tiff"}, 1), "/photos/sea_01.tiff");
    EXPECT_EQ(syn::FileName({"/photos/a.b", "tiff"}, 11), "/photos/a.b_11.tiff");
}

// Five images by gamma: the exponents are logged, darkest first; the
// exposure operator gets its parameters in order; "Elf" writes _01 to _11.
TEST(SyntheticSeriesWrite, LogsAndOrder)
{
    const QString dir = testenv::makeTempDir("synthetic-order");
    // 8 * 4 pixels give 96 samples. From i = 44 on the value passes 65535 and wraps, so 67000 is
    // stored as 1464; the samples are spread over the range but do not rise steadily.
    std::vector<std::uint16_t> source(size_t(8 * 4 * 3));
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = std::uint16_t(1000 + i * 1500);
    SFakeHost fake;
    syn::SRequest request;
    request.count = 5;
    request.range = 2;
    request.gamma = true;
    request.target = {dir + "/sea", "tiff"};
    syn::SResult result;
    const QString log = captured([&] { result = syn::Write(fake.host, request, source.data(), 8, 4); });
    EXPECT_EQ(result.outcome, syn::EOutcome::Written);
    ASSERT_EQ(result.written.size(), 5);
    EXPECT_EQ(result.written.first(), dir + "/sea_01.tiff");
    // The first exponent is logged before the first file is exported. Other
    // threads of the process (a progress window, a finished earlier test's
    // worker) may write lines in between, so the order is checked, not the
    // adjacency.
    const qsizetype firstGamma = log.indexOf("Creating Gamma: 4.000000 \r\n");
    EXPECT_NE(firstGamma, -1) << log.toStdString();
    const qsizetype firstExport = log.indexOf("Exportiere " + dir + "/sea_01.tiff\n");
    EXPECT_NE(firstExport, -1) << log.toStdString();
    // Searching from the first gamma line must hit the export of image 1, and the next check puts
    // that export before the second gamma line. Together they prove the order gamma, export,
    // gamma, and so that each exponent is logged as its image is made.
    EXPECT_EQ(log.indexOf("Exportiere ", firstGamma), firstExport) << log.toStdString();
    EXPECT_LT(log.indexOf("Exportiere "), log.indexOf("Creating Gamma: 2.125000"));
    EXPECT_NE(log.indexOf("Creating Gamma: 2.125000 \r\n"), -1);
    EXPECT_NE(log.indexOf("Creating Gamma: 0.250000 \r\n"), -1);
    ASSERT_EQ(fake.saved.size(), 5u);
    // Exponent 4 must darken the source and 0.25 must brighten it. The loop below then requires
    // the mean to rise strictly from image to image, which also rules out two equal images.
    EXPECT_LT(meanOf(fake.saved.front()), meanOf(source));
    EXPECT_GT(meanOf(fake.saved.back()), meanOf(source));
    for (size_t k = 1; k < fake.saved.size(); ++k)
        EXPECT_LT(meanOf(fake.saved[k - 1]), meanOf(fake.saved[k])) << "image " << k;

    // The target stays the same, so sea_01 to sea_03 already exist from the first run; the run
    // goes on because overwrite is true in the fake.
    request.count = 3;
    request.range = 3;
    request.gamma = false;
    const QString ev = captured([&] { syn::Write(fake.host, request, source.data(), 8, 4); });
    // The list is never cleared, so finding exactly three values also shows that the gamma run of
    // five images did not call the exposure operator.
    EXPECT_EQ(fake.parameters, (std::vector<float>{0.2f, 0.5f, 0.8f}));
    EXPECT_NE(ev.indexOf("Creating EV: -6.000000 -> param: 0.200000 \r\n"), -1) << ev.toStdString();
    EXPECT_NE(ev.indexOf("Creating EV: 0.000000 -> param: 0.500000 \r\n"), -1);
    EXPECT_NE(ev.indexOf("Creating EV: 6.000000 -> param: 0.800000 \r\n"), -1);

    request.count = syn::CountAt(4);
    request.target = {dir + "/elf", "tif"};
    result = syn::Write(fake.host, request, source.data(), 8, 4);
    ASSERT_EQ(result.written.size(), 11);
    EXPECT_EQ(result.written.last(), dir + "/elf_11.tif");
}

// An existing derived name is asked about once; "Nein" writes nothing. No
// room for the working buffer writes nothing either (not n unchanged
// copies).
TEST(SyntheticSeriesWrite, ExistingNameAndNoMemoryWriteNothing)
{
    const QString dir = testenv::makeTempDir("synthetic-refuse");
    {
        // The inner block closes the file before Write runs, so "old" is on disk when the names
        // are checked.
        QFile f(dir + "/sea_03.tiff");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    std::vector<std::uint16_t> source(size_t(4 * 2 * 3), 30000);
    SFakeHost fake;
    fake.overwrite = false;
    syn::SRequest request;
    request.count = 5;
    request.gamma = true;
    request.target = {dir + "/sea", "tiff"};
    syn::SResult result = syn::Write(fake.host, request, source.data(), 4, 2);
    EXPECT_EQ(result.outcome, syn::EOutcome::Declined);
    // Five images cover _01 to _05, but only the name that exists is put in the question. One
    // entry in the list means it was asked once.
    EXPECT_EQ(fake.asked, QStringList{dir + "/sea_03.tiff"});
    EXPECT_TRUE(fake.saved.empty());
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{"sea_03.tiff"});
    EXPECT_EQ(apptest::readText(dir + "/sea_03.tiff"), "old");

    // Overwriting is allowed now, so a refusal can only come from memory. The image needs 4 * 2
    // pixels * 6 bytes = 48 bytes, and 47 are reported as free.
    fake.overwrite = true;
    fake.host.availableMemory = [] { return std::uint64_t(4 * 2 * 6 - 1); };
    result = syn::Write(fake.host, request, source.data(), 4, 2);
    EXPECT_EQ(result.outcome, syn::EOutcome::NoMemory);
    EXPECT_TRUE(result.written.isEmpty());
    EXPECT_TRUE(fake.saved.empty());
}

namespace test_SyntheticSeries_local {

// The three questions and the file dialog answer from a script; message
// boxes go to a list and answer yes.
class SeriesWindow : public HDRMainWindow
{
public:
    SeriesWindow() : HDRMainWindow(-1, QString(), QStringLiteral("test system")) {}
    std::vector<int> m_aAnswers;
    QString m_sTarget, m_sFilterAsked;
    QStringList m_lTexts;
    bool m_bYes = true;

protected:
    int askSyntheticSeriesQuestion(int question, const QString &, const QStringList &buttons) override
    {
        // Question 0 offers five image counts, question 1 four ranges and question 2 two methods.
        // The answer is the index of the chosen button.
        EXPECT_EQ(buttons.size(), question == 0 ? 5 : question == 1 ? 4 : 2);
        // A question beyond the end of the script gets -1, which cancels the operation. A shorter
        // m_aAnswers is thus the way to cancel at a chosen question.
        return size_t(question) < m_aAnswers.size() ? m_aAnswers[size_t(question)] : -1;
    }
    QString askSyntheticSeriesTarget(const QString &, const QString &, const QString &, QString *filter) override
    {
        // Records the preset filter and leaves it unchanged, so a target without an extension
        // takes the one of that filter.
        m_sFilterAsked = *filter;
        return m_sTarget;
    }
    bool runMessageBox(QMessageBox::Icon, const QString &, const QString &text, const QString &, const QString &,
                       bool) override
    {
        m_lTexts << text;
        return m_bYes;
    }
};

class SyntheticSeriesWindowTest : public apptest::WindowSuite<>
{
protected:
    void SetUp() override
    {
        m_pWorld = std::make_unique<apptest::ScopedWindowWorld>("synthetic",
                                                                QStringList{"varnookpp_v3_000_neutral.ini"});
        // Records each start as one list, program first and arguments after it, and reports
        // success without launching anything.
        platform::setProcessStarter([this](const QString &program, const QStringList &arguments) {
            m_lStarts.append(QStringList{program} + arguments);
            return true;
        });
    }
    void TearDown() override
    {
        // The window goes first, while its world and the process starter still exist. The starter
        // captures this fixture and must be cleared before the fixture is destroyed.
        w.reset();
        platform::setProcessStarter({});
        apptest::answerSaveQuestionsWithNo();
        m_pWorld.reset();
    }
    std::unique_ptr<apptest::ScopedWindowWorld> m_pWorld;
    std::unique_ptr<SeriesWindow> w;
    QList<QStringList> m_lStarts;
};

// Returns the mean sample of a 16-bit RGB TIFF, or -1 if it cannot be loaded. In that case *bits
// is left alone, so the caller's 0 makes its check for 48 fail. Row and channel order do not
// matter for a mean.
double tiffMean(const QString &file, int *bits)
{
    FIBITMAP *b = FreeImage_Load(FIF_TIFF, file.toLocal8Bit().constData());
    if (!b)
        return -1;
    *bits = int(FreeImage_GetBPP(b));
    double sum = 0;
    const unsigned width = FreeImage_GetWidth(b), height = FreeImage_GetHeight(b);
    for (unsigned y = 0; y < height; ++y) {
        const auto *row = reinterpret_cast<const std::uint16_t *>(FreeImage_GetScanLine(b, int(y)));
        for (unsigned x = 0; x < width * 3; ++x)
            sum += row[x];
    }
    FreeImage_Unload(b);
    return sum / double(width * height * 3);
}

} // namespace test_SyntheticSeries_local

// Disabled without a photograph; with one, the menu entry writes three
// 16-bit TIFFs darkest first (a name without extension takes the filter's)
// and hands exactly those to one start of the external editor.
TEST_F(SyntheticSeriesWindowTest, MenuEntryWritesThreeTiffsDarkestFirst)
{
    w = std::make_unique<SeriesWindow>();
    EXPECT_FALSE(w->createExposureSeriesAct->isEnabled());
    EXPECT_FALSE(HDRMainWindow::IsUnavailable(w->createExposureSeriesAct));

    const QString photo = m_pWorld->filesFolder() + "/photo.tiff";
    {
        FIBITMAP *b = FreeImage_AllocateT(FIT_RGB16, 64, 48);
        for (int y = 0; y < 48; ++y) {
            auto *row = reinterpret_cast<std::uint16_t *>(FreeImage_GetScanLine(b, y));
            // Samples lie between 8000 and 47999, away from black and white, so a gamma curve can
            // move the mean in both directions. The largest sum, 59148, wraps to 19148 and is
            // stored as 27148.
            for (int x = 0; x < 64 * 3; ++x)
                row[x] = std::uint16_t(8000 + (x * 211 + y * 401) % 40000);
        }
        ASSERT_TRUE(FreeImage_Save(FIF_TIFF, b, photo.toLocal8Bit().constData()));
        FreeImage_Unload(b);
    }
    w->loadImage(photo);
    ASSERT_TRUE(w->m_pExposureSeries && w->m_pExposureSeries->GetCount() == 1);
    EXPECT_TRUE(w->createExposureSeriesAct->isEnabled());

    const QString tool = m_pWorld->filesFolder() + "/editor";
    {
        QFile f(tool);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    // The path and the checkbox must use the same index, here 0. The script itself is never run,
    // since the process starter only records the call.
    w->m_pOptionsWindow->m_pExternalLineEdit[0]->setText(tool);
    w->m_pOptionsWindow->SetExternalCheckboxByIndex(0);
    const QString folder = m_pWorld->filesFolder() + "/out";
    QDir().mkpath(folder);
    w->m_aAnswers = {0, 3, 1}; // three images, (-6 .. +6), gamma
    w->m_sTarget = folder + "/sea";
    // Read before the trigger, so the test checks for a rise of one and does not depend on the
    // counter starting at zero.
    const int exported = w->m_pHDRStatistic->Value(QStringLiteral("m_iExposureSeriesExported"));
    w->createExposureSeriesAct->trigger();

    EXPECT_EQ(w->m_sFilterAsked, "TIFF 16-Bit (*.tiff)");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"sea_01.tiff", "sea_02.tiff", "sea_03.tiff"}));
    double means[3];
    for (int k = 0; k < 3; ++k) {
        int bits = 0;
        // Pads the number to two digits in base 10, so k = 0 reads sea_01.tiff. The expected 48
        // bits are three channels of 16.
        means[k] = tiffMean(folder + QString("/sea_%1.tiff").arg(k + 1, 2, 10, QChar('0')), &bits);
        EXPECT_EQ(bits, 48) << "image " << k + 1;
    }
    EXPECT_LT(means[0], means[1]);
    EXPECT_LT(means[1], means[2]);
    ASSERT_EQ(m_lStarts.size(), 1) << w->m_lTexts.join("\n").toStdString();
    // mid(1) drops the program, leaving the three files in series order as the arguments of a
    // single start.
    EXPECT_EQ(m_lStarts[0].mid(1), QStringList({folder + "/sea_01.tiff", folder + "/sea_02.tiff",
                                                folder + "/sea_03.tiff"}));
    EXPECT_EQ(w->m_pHDRStatistic->Value(QStringLiteral("m_iExposureSeriesExported")), exported + 1);

    // Cancelling the second question ends the operation without an effect.
    w->m_aAnswers = {0};
    // The target is a usable name, so if the cancel were ignored, new files would appear and the
    // count would exceed 3.
    w->m_sTarget = folder + "/other";
    w->createExposureSeriesAct->trigger();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3);
    EXPECT_EQ(m_lStarts.size(), 1);
}
