// The series analysis: the sampling step, the most detailed rectangle, the
// measures, the verdicts and their limits, the report's listing, what is
// switched off, the significance threshold; and the exposure dock's three
// slots on a window with scripted dialogs.

#include "app/HDRStatistic.h"
#include "app/SeriesAnalysis.h"
#include "images/exposure.h"
#include "platform/StdoutCapture.h"
#include "tests/app/AppTestUtil.h"
#include "tests/app/ModalWatcher.h"
#include "views/HDRExposureDockWidget.h"

#include <FreeImage.h>
#include <QScopeGuard>
#include <QTranslator>
#include <gtest/gtest.h>

#include <random>

namespace test_SeriesAnalysis_local {

namespace sa = SeriesAnalysis;

QString tx(const char *context, const char *key) { return QCoreApplication::translate(context, key); }

sa::SEntry entry(int index, double S, double L, bool active = true)
{
    sa::SEntry e;
    e.index = index;
    e.fileName = QString("IMG_%1.tif").arg(index + 1);
    e.sharpness = S;
    e.luminance = L;
    e.active = active;
    return e;
}

// A grey picture with seeded noise inside [x0, x1) x [y0, y1) only.
std::vector<std::uint16_t> texturedPicture(int W, int H, int x0, int x1, int y0, int y1)
{
    std::vector<std::uint16_t> rgb(size_t(W) * H * 3, 30000);
    std::mt19937 random(7);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint16_t v = std::uint16_t(12000 + random() % 36000);
            for (int c = 0; c < 3; ++c)
                rgb[(size_t(y) * W + x) * 3 + c] = v;
        }
    return rgb;
}

} // namespace test_SeriesAnalysis_local

using namespace test_SeriesAnalysis_local;

TEST(SeriesAnalysisRules, SamplingStepByPixelCount)
{
    const std::pair<std::int64_t, int> cases[] = {{999999, 1},  {1000000, 2},  {4999999, 2},
                                                   {5000000, 3}, {10000000, 4}, {20000000, 5}};
    for (const auto &[pixels, step] : cases)
        EXPECT_EQ(sa::SamplingStep(pixels), step) << pixels;
}

// A mask with detail only in block row 5, column 2 of 800 x 800 picks that
// block widened by a sixteenth; a flat mask keeps the whole picture.
TEST(SeriesAnalysisRules, MostDetailedRectangleAndSharpness)
{
    std::vector<std::uint16_t> mask(800 * 800, 0);
    for (int y = 500; y < 600; ++y)
        for (int x = 200; x < 300; ++x)
            mask[size_t(y) * 800 + x] = 40000;
    const sa::SRect r = sa::MostDetailedRectangle(mask.data(), 800, 800);
    EXPECT_EQ(std::make_tuple(r.x0, r.y0, r.x1, r.y1), std::make_tuple(150, 450, 350, 650));
    std::fill(mask.begin(), mask.end(), 0);
    const sa::SRect whole = sa::MostDetailedRectangle(mask.data(), 800, 800);
    EXPECT_EQ(std::make_tuple(whole.x0, whole.y0, whole.x1, whole.y1), std::make_tuple(0, 0, 800, 800));

    // A 3 x 3 box blur of the same texture scores below the sharp one, on
    // both measures.
    const int W = 96, H = 64;
    const std::vector<std::uint16_t> sharp = texturedPicture(W, H, 0, W, 0, H);
    std::vector<std::uint16_t> blurred(sharp.size());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        sum += sharp[(size_t(std::clamp(y + dy, 0, H - 1)) * W + std::clamp(x + dx, 0, W - 1)) * 3 + c];
                blurred[(size_t(y) * W + x) * 3 + c] = std::uint16_t(sum / 9);
            }
    const std::vector<std::uint16_t> full(size_t(W) * H, 65535);
    const sa::SRect all{0, W, 0, H};
    const double s = sa::DetailLumSharpness(sharp.data(), full.data(), W, H, all);
    const double b = sa::DetailLumSharpness(blurred.data(), full.data(), W, H, all);
    EXPECT_GT(s, 0.0);
    EXPECT_LT(b, s);
    EXPECT_EQ(sa::DetailLumSharpness(sharp.data(), full.data(), W, H, {0, W, 5, 5}), 0.0) << "empty rectangle";
    std::vector<std::uint16_t> edge(sharp.size(), 10000);
    for (size_t i = 0; i < edge.size() / 2; ++i)
        edge[i] = 50000;
    const double cs = sa::AverageWeightSharpness(sharp.data(), full.data(), W, H);
    const double ce = sa::AverageWeightSharpness(edge.data(), full.data(), W, H);
    EXPECT_GT(cs, 0.0);
    EXPECT_LE(cs, 65535.0);
    EXPECT_LT(ce, cs) << "one edge contributes less than texture everywhere";
}

// The limits are strict; the verdict words go to the log line.
TEST(SeriesAnalysisRules, LuminanceVerdicts)
{
    struct Case
    {
        double L;
        int verdict;
        const char *words;
    };
    const Case cases[] = {{0.0099, -2, " - sehr dunkel"}, {0.01, -1, " - dunkel"}, {0.02, 0, ""},
                          {0.9, 0, ""},                   {0.95, 1, " - hell"},    {0.951, 2, " - sehr hell"}};
    for (const Case &c : cases) {
        std::vector<sa::SEntry> entries{entry(0, 0.0, c.L)};
        QStringList log;
        const sa::SCounts counts = sa::Judge(entries, 0.25, 0.02, 0.9, [&](const QString &l) { log << l; });
        EXPECT_EQ(entries[0].lumVerdict, c.verdict) << c.L;
        EXPECT_EQ(counts.luminance, c.verdict ? 1 : 0) << c.L;
        EXPECT_EQ(log, QStringList{QString("001: IMG_1.tif%1 \r").arg(c.words)}) << c.L;
    }
}

// The middle image of three: P previous, S its own, Q next sharpness.
TEST(SeriesAnalysisRules, SharpnessVerdicts)
{
    struct Case
    {
        double P, S, Q;
        int verdict;
    };
    const Case cases[] = {
        {1.26, 1.0, 1.19, 2},  // both neighbours sharper by the full margins
        {1.25, 1.0, 1.19, 1},  // the previous one only by half the tolerance
        {1.0, 1.0, 1.0, 0},    // equal
        {2.0, 0.001, 2.0, 0},  // too little detail to judge
        {1.3, 1.0, 0.001, 2},  // a next image without detail is no neighbour
        {0.001, 1.0, 0.001, 0} // no neighbour at all
    };
    for (const Case &c : cases) {
        std::vector<sa::SEntry> entries{entry(0, c.P, 0.5), entry(1, c.S, 0.5), entry(2, c.Q, 0.5)};
        sa::Judge(entries, 0.25, 0.02, 0.9, {});
        EXPECT_EQ(entries[1].sharpVerdict, c.verdict) << c.P << " " << c.S << " " << c.Q;
    }
    // Inactive images are not judged, but still count as neighbours.
    std::vector<sa::SEntry> entries{entry(0, 1.26, 0.001, false), entry(1, 1.0, 0.5), entry(2, 1.19, 0.5)};
    const sa::SCounts counts = sa::Judge(entries, 0.25, 0.02, 0.9, {});
    EXPECT_EQ(entries[0].lumVerdict, 0);
    EXPECT_EQ(entries[1].sharpVerdict, 2);
    EXPECT_EQ(counts.active, 2);
}

// Nine flagged images list 1-4 and 6-9 with one gap; eight are all listed.
TEST(SeriesAnalysisRules, ReportListing)
{
    EXPECT_EQ(sa::ListedPositions(9), (std::vector<int>{0, 1, 2, 3, -1, 5, 6, 7, 8}));
    EXPECT_EQ(sa::ListedPositions(8), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    std::vector<sa::SEntry> entries;
    for (int i = 0; i < 9; ++i)
        entries.push_back(entry(i, 0.0, 0.001));
    const sa::SCounts counts = sa::Judge(entries, 0.25, 0.02, 0.9, {});
    EXPECT_EQ(counts.flagged, 9);
    const QString html = sa::ReportHtml(entries, counts);
    EXPECT_EQ(html.count("<br/>.<br/>.<br/>"), 1);
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(html.contains(QString(": %1 - IMG_%1.tif").arg(i)), i != 5) << i;

    std::vector<sa::SEntry> one{entry(0, 0.0, 0.001)};
    const sa::SCounts c1 = sa::Judge(one, 0.25, 0.02, 0.9, {});
    EXPECT_TRUE(sa::ReportHtml(one, c1).contains(
        QCoreApplication::translate("HDRMainWindow", "Belichtungsreihenanalyse: Nur 1 Bild aktiv")));
    EXPECT_FALSE(sa::ReportHtml(one, c1).contains("<br/>.<br/>.<br/>"));
}

// Deactivating every image keeps the one nearest the master; luminance
// only leaves the blurred one on.
TEST(SeriesAnalysisRules, DeactivationKeepsOneImage)
{
    for (int centre : {0, 2, 4}) {
        std::vector<sa::SEntry> entries;
        for (int i = 0; i < 5; ++i)
            entries.push_back(entry(i, 0.0, 0.001));
        sa::Judge(entries, 0.25, 0.02, 0.9, {});
        sa::Deactivate(entries, sa::EDeactivate::Both, centre);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(entries[size_t(i)].active, i == centre) << "centre " << centre << " image " << i;
    }
    std::vector<sa::SEntry> entries{entry(0, 1.3, 0.001), entry(1, 1.0, 0.5), entry(2, 1.3, 0.5)};
    sa::Judge(entries, 0.25, 0.02, 0.9, {});
    sa::Deactivate(entries, sa::EDeactivate::Luminance, 1);
    EXPECT_FALSE(entries[0].active);
    EXPECT_TRUE(entries[1].active);
    EXPECT_NEAR(sa::SignificanceThreshold(1), 655.35, 1e-9);
    EXPECT_NEAR(sa::SignificanceThreshold(2), 463.4, 0.05);
    EXPECT_NEAR(sa::SignificanceThreshold(0), 655.35, 1e-9);
}

namespace test_SeriesAnalysis_local {

struct SBox
{
    QString text, informative;
    QStringList actions;
};

class AnalysisWindow : public HDRMainWindow
{
public:
    AnalysisWindow() : HDRMainWindow(-1, QString(), QStringLiteral("test system")) {}
    QList<SBox> m_lBoxes;
    std::vector<int> m_aAnswers;
    QStringList m_lTexts;
    // The box as the program shows it.
    int realBox(const QString &text, const QString &informative, const QStringList &actions, const QString &reject,
                const QString &widths)
    {
        return HDRMainWindow::runAnalysisBox(QMessageBox::Information, text, informative, actions, reject, widths,
                                             true);
    }

protected:
    int runAnalysisBox(QMessageBox::Icon, const QString &text, const QString &informative,
                       const QStringList &actions, const QString &, const QString &, bool) override
    {
        m_lBoxes.append({text, informative, actions});
        const size_t n = size_t(m_lBoxes.size() - 1);
        return n < m_aAnswers.size() ? m_aAnswers[n] : -1;
    }
    bool runMessageBox(QMessageBox::Icon, const QString &, const QString &text, const QString &, const QString &,
                       bool) override
    {
        m_lTexts << text;
        return false;
    }
};

class SeriesAnalysisWindowTest : public apptest::WindowSuite<>
{
protected:
    void SetUp() override
    {
        m_pWorld = std::make_unique<apptest::ScopedWindowWorld>("analysis",
                                                                QStringList{"varnookpp_v3_000_neutral.ini"});
    }
    void TearDown() override
    {
        w.reset();
        apptest::answerSaveQuestionsWithNo();
        m_pWorld.reset();
    }
    // An 800 x 800 16-bit picture, dark grey with texture in block row 5,
    // column 2 only.
    void openPicture(std::uint16_t level)
    {
        w = std::make_unique<AnalysisWindow>();
        const QString photo = m_pWorld->filesFolder() + "/block.tiff";
        std::vector<std::uint16_t> rgb = texturedPicture(800, 800, 200, 300, 500, 600);
        FIBITMAP *b = FreeImage_AllocateT(FIT_RGB16, 800, 800);
        for (int y = 0; y < 800; ++y) {
            auto *row = reinterpret_cast<std::uint16_t *>(FreeImage_GetScanLine(b, 799 - y));
            for (int x = 0; x < 800 * 3; ++x) {
                const std::uint16_t v = rgb[size_t(y) * 2400 + x];
                row[x] = v == 30000 ? level : v;
            }
        }
        ASSERT_TRUE(FreeImage_Save(FIF_TIFF, b, photo.toLocal8Bit().constData()));
        FreeImage_Unload(b);
        w->loadImage(photo);
        ASSERT_TRUE(w->m_pExposureSeries && w->m_pExposureSeries->GetCount() == 1);
    }
    std::unique_ptr<apptest::ScopedWindowWorld> m_pWorld;
    std::unique_ptr<AnalysisWindow> w;
};

} // namespace test_SeriesAnalysis_local

// The dock's analysis slot: counted, the rectangle logged, one active image
// reported with the luminance button only; deactivating it keeps it on.
// The reset slot switches an inactive image on again.
TEST_F(SeriesAnalysisWindowTest, DockSlotsAnalyseAndReset)
{
    openPicture(0);
    const int before = w->m_pHDRStatistic->Value("m_iAnalyseExposureSeries");
    w->m_aAnswers = {0};
    const QString log = testenv::makeTempDir("analysis-log") + "/out.txt";
    {
        platform::StdoutCapture capture;
        ASSERT_TRUE(capture.start(log));
        QMetaObject::invokeMethod(w->m_pExposureSeriesDock, "analyseExposureSeries");
        capture.stop();
    }
    const QString out = apptest::readText(log);
    EXPECT_TRUE(out.contains("Most detailed rectangle: (150,450)-(350,650) \r\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("001: block.tiff - sehr dunkel \r")) << out.toStdString();
    EXPECT_TRUE(out.contains("luminance_count: 1 - sharpness_count: 0 \r\n"));
    EXPECT_EQ(w->m_pHDRStatistic->Value("m_iAnalyseExposureSeries"), before + 1);
    ASSERT_EQ(w->m_lBoxes.size(), 1);
    EXPECT_EQ(w->m_lBoxes[0].actions,
              QStringList{tx("CExposureSeries", "Belichtungsreihenanalyse; Belichtungsprobleme deaktivieren")});
    EXPECT_TRUE(w->m_lBoxes[0].informative.contains(tx("HDRMainWindow", "Belichtungsreihenanalyse: Nur 1 Bild aktiv")))
        << w->m_lBoxes[0].informative.toStdString();
    EXPECT_TRUE(w->m_pExposureSeries->GetExposure(0)->m_bActive) << "the last image stays on";

    w->m_pExposureSeries->GetExposure(0)->m_bActive = false;
    QMetaObject::invokeMethod(w->m_pExposureSeriesDock, "resetAnalyseExposureSeries");
    EXPECT_TRUE(w->m_pExposureSeries->GetExposure(0)->m_bActive);
}

// The significance test: "Abbrechen" changes nothing; an image whose
// content could not be measured is "not measured", never insignificant.
TEST_F(SeriesAnalysisWindowTest, SignificanceTestNeverRemovesAnUnmeasuredImage)
{
    openPicture(20000);
    QMetaObject::invokeMethod(w->m_pExposureSeriesDock, "removeUnused");
    ASSERT_EQ(w->m_lBoxes.size(), 1);
    EXPECT_EQ(w->m_lBoxes[0].actions, QStringList({tx("CExposureSeries", "Gewichtsbasiert"), tx("CExposureSeries", "Inhaltsbasiert")}));
    EXPECT_EQ(w->m_pExposureSeries->GetCount(), 1);

    CExposure *x = w->m_pExposureSeries->GetExposure(0);
    std::uint16_t *weights = x->m_pAWeightPrev, *weightsFull = x->m_pAWeight;
    x->m_pAWeightPrev = x->m_pAWeight = nullptr;
    w->m_lBoxes.clear();
    w->m_aAnswers = {1, 0, -1};
    const QString log = testenv::makeTempDir("significance-log") + "/out.txt";
    {
        platform::StdoutCapture capture;
        ASSERT_TRUE(capture.start(log));
        QMetaObject::invokeMethod(w->m_pExposureSeriesDock, "removeUnused");
        capture.stop();
    }
    x->m_pAWeightPrev = weights;
    x->m_pAWeight = weightsFull;
    EXPECT_TRUE(apptest::readText(log).contains("(not measured)")) << apptest::readText(log).toStdString();
    EXPECT_EQ(w->m_lBoxes.size(), 1) << "no removal question";
    EXPECT_EQ(w->m_lTexts, QStringList{tx("HDRMainWindow", "Es konnten keine ungenutzten Bilder gefunden werden.")});
    EXPECT_EQ(w->m_pExposureSeries->GetCount(), 1);
}

// The report box with both kinds of verdict, as the program shows it, to
// <build>/screenshots/series_analysis_report.png for review; its close
// button chooses nothing.
TEST_F(SeriesAnalysisWindowTest, ReportBoxWithBothVerdictsScreenshot)
{
    // In German, as the program shows it on a German system.
    QTranslator german;
    ASSERT_TRUE(german.load(apptest::buildDataFolder() + "translations/hdrostello_de_DE.qm"));
    QCoreApplication::installTranslator(&german);
    const auto removeTranslator = qScopeGuard([&] { QCoreApplication::removeTranslator(&german); });
    w = std::make_unique<AnalysisWindow>();
    std::vector<sa::SEntry> entries{entry(0, 1.26, 0.5), entry(1, 1.0, 0.5), entry(2, 1.19, 0.005),
                                    entry(3, 1.2, 0.96)};
    const sa::SCounts counts = sa::Judge(entries, 0.25, 0.02, 0.9, {});
    ASSERT_GT(counts.sharpness, 0);
    ASSERT_GT(counts.luminance, 0);
    const QString html = sa::ReportHtml(entries, counts);
    const QStringList actions{tx("CExposureSeries", "Belichtungsreihenanalyse: Unscharfe Bilder deaktivieren"),
                              tx("CExposureSeries", "Belichtungsreihenanalyse; Belichtungsprobleme deaktivieren"),
                              tx("CExposureSeries", "Belichtungsreihenanalyse: Alle entfernen")};
    apptest::ModalWatcher watcher;
    QString shown;
    bool saved = false;
    watcher.m_OnWindow = [&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            shown = box->informativeText();
            const QString dir = QStringLiteral(MP_BUILD_DIR) + "/screenshots/";
            QDir().mkpath(dir);
            saved = box->grab().save(dir + "series_analysis_report.png");
        }
    };
    // Closed with its reject button, as Escape would.
    watcher.m_Answer = [](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        for (QAbstractButton *b : box ? box->buttons() : QList<QAbstractButton *>())
            if (box->buttonRole(b) == QMessageBox::RejectRole) {
                QMetaObject::invokeMethod(b, "click", Qt::QueuedConnection);
                return true;
            }
        return false;
    };
    EXPECT_EQ(w->realBox(tx("CExposureSeries", "Belichtungsreihenanalyse: Window Caption"), html, actions,
                         tx("CExposureSeries", "Belichtungsreihenanalyse: Schließen"),
                         "min-width:200px; min-height: 30px;"),
              -1);
    EXPECT_TRUE(saved);
    EXPECT_EQ(shown, html);
}
