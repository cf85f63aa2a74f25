// The film-type file, the film types panel (built hidden) and its browser.
#include "OperatorPagesUtil.h"

#include "processing/FilmTypeFile.h"
#include "processing/HDRPresetsDockWidget.h"
#include "tests/support/AllocationMeter.h"

#include <QGroupBox>
#include <QIcon>
#include <QTemporaryDir>

#include <cmath>

using namespace pagestest;

namespace {

QString FilmXmlFile(const QTemporaryDir &dir, const QString &name, const QByteArray &text)
{
    // A name used twice overwrites the earlier file, as the table of cases does with f.xml. The
    // file is closed when the function returns, so its text is on disk before anyone reads it, and
    // it lives as long as the directory object.
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return path;
}

// The second argument replaces the visible attribute and is not added to it, so an empty string
// makes an entry without that attribute.
QByteArray FilmXmlEntry(const char *name, const char *extra = "visible=\"1\"")
{
    return QByteArray("<operator ") + extra + " name=\"" + name + "\" brightness=\"0.6\"/>\n";
}

// The rows as "name:index" or "-" for a separator.
QStringList FilmRowList(const SFilmTypeFile &f)
{
    QStringList out;
    for (const SFilmTypeRow &r : f.rows)
        out << (r.separator() ? QStringLiteral("-") : r.name + QLatin1Char(':') + QString::number(r.index));
    return out;
}

} // namespace

TEST(FilmTypeFile, EntriesRowsAndLimits)
{
    QTemporaryDir dir;
    QByteArray many = "<filmtypes>\n";
    // Names run from t0 to t513, two types over the limit of 512, and a separator follows them.
    for (int i = 0; i < 514; ++i)
        many += FilmXmlEntry(QByteArray("t" + QByteArray::number(i)).constData());
    many += FilmXmlEntry("Separator end") + "</filmtypes>\n";
    // Together the cases show which entries are kept. Only visible="1" counts, so "true", a
    // leading space or a missing attribute drops the entry. Version 301 drops it too, while 300
    // and an unreadable version keep it. The depth of nesting makes no difference.
    const struct {
        const char *what;
        QByteArray xml;
        // A separator has a row but takes no index, and dropped entries leave no gap: of A to F
        // only A and F are visible, and they get 0 and 1.
        QStringList rows;
        // Null means that the printed line is not compared for this case.
        const char *output;
    } cases[] = {
        {"separator first", "<a>" + FilmXmlEntry("Separator 0") + FilmXmlEntry("Neutral") + FilmXmlEntry("Warm") + "</a>",
         {"-", "Neutral:0", "Warm:1"}, "filmtypes: Separator 0, Neutral, Warm, \n"},
        {"case-sensitive separator", "<a>" + FilmXmlEntry("Neutral") + FilmXmlEntry("Separator 1") + FilmXmlEntry("separator") + "</a>",
         {"Neutral:0", "-", "separator:1"}, nullptr},
        {"visible exactly 1",
         "<a>" + FilmXmlEntry("A") + FilmXmlEntry("B", "visible=\" true\"") + FilmXmlEntry("C", "visible=\" 1\"") +
             FilmXmlEntry("D", "visible=\"true\"") + FilmXmlEntry("E", "") + FilmXmlEntry("F") + "</a>",
         {"A:0", "F:1"}, "filmtypes: A, F, \n"},
        {"version", "<a>" + FilmXmlEntry("A") + FilmXmlEntry("B", "visible=\"1\" version=\"301\"") +
                        FilmXmlEntry("C", "visible=\"1\" version=\"300\"") + FilmXmlEntry("D", "visible=\"1\" version=\"x\"") + "</a>",
         {"A:0", "C:1", "D:2"}, nullptr},
        {"nested anywhere below the root", "<a><b>" + FilmXmlEntry("A") + "</b><c><d>" + FilmXmlEntry("B") + "</d></c></a>",
         {"A:0", "B:1"}, nullptr},
    };
    for (const auto &c : cases) {
        testing::internal::CaptureStdout();
        const SFilmTypeFile f = ReadFilmTypeFile(FilmXmlFile(dir, QStringLiteral("f.xml"), c.xml));
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(FilmRowList(f), c.rows) << c.what;
        if (c.output) {
            EXPECT_EQ(out, c.output) << c.what;
        }
    }

    // The 513th film type and everything after it are ignored, separators too.
    testing::internal::CaptureStdout();
    const SFilmTypeFile big = ReadFilmTypeFile(FilmXmlFile(dir, QStringLiteral("big.xml"), many));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(big.values.size(), 512);
    // The separator behind the last type would have made this 513.
    EXPECT_EQ(big.rows.size(), 512);
    // The names count from 0, so the 512th type is t511.
    EXPECT_EQ(big.rows.last().name, QStringLiteral("t511"));

    // A missing file: no rows, no message.
    testing::internal::CaptureStdout();
    const SFilmTypeFile none = ReadFilmTypeFile(dir.filePath(QStringLiteral("missing.xml")));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // A missing file is told apart from an empty one by this flag alone, as neither has rows.
    EXPECT_FALSE(none.found);
    EXPECT_TRUE(none.rows.isEmpty());

    // Malformed XML: the error line, and what the reader built before it.
    testing::internal::CaptureStdout();
    const SFilmTypeFile broken =
        ReadFilmTypeFile(FilmXmlFile(dir, QStringLiteral("broken.xml"), "<a>\n" + FilmXmlEntry("A") + "<operator name=\n</a>"));
    const std::string out = testing::internal::GetCapturedStdout();
    // A search backwards from position 0 can match only at the start, so this asks whether the
    // output begins with the text.
    EXPECT_EQ(out.rfind("ERROR in filmtypes.xml: ", 0), 0u) << out;
    EXPECT_NE(out.find(" at line 4 column "), std::string::npos) << out;
    // The flag says that the file was there, not that it could be read to its end.
    EXPECT_TRUE(broken.found);
}

// The numbers are outside input: each is clamped to its step's range, NaN
// reads as the value that leaves the step out, a missing one as 0.
TEST(FilmTypeFile, NumbersAreClampedAndNaNIsNeutral)
{
    QTemporaryDir dir;
    // The attributes mix numbers above and below their ranges, NaN in two spellings, infinity, a
    // word that is no number and one valid value.
    const QByteArray xml = "<a><operator visible=\"1\" name=\"X\" gradation=\"5\" brightness=\"-3\" contrast=\"nan\" "
                           "denoisesharp=\"-7\" saturation=\"1e30\" temperature=\"NaN\" pal_red=\"0.9\" "
                           "pal_ora=\"abc\" vignette=\"-2\" whitepoint=\"nan\" grainstrength=\"inf\"/></a>";
    testing::internal::CaptureStdout();
    const SFilmTypeFile f = ReadFilmTypeFile(FilmXmlFile(dir, QStringLiteral("x.xml"), xml));
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(f.values.size(), 1);
    const FilmTypeValues &v = f.values[0];
    // A finite number outside its range moves to the nearer end: 5 becomes 0.2 here, -3 becomes 0
    // for the brightness, -7 becomes -1 and 1e30 becomes 1.
    EXPECT_FLOAT_EQ(v[FT_Gradation], 0.2f);
    EXPECT_FLOAT_EQ(v[FT_Brightness], 0.0f);
    // NaN does not turn into one common number but into the neutral value of its own field: 0.5
    // for the contrast, 0.36 for the temperature and 1 for the white point.
    EXPECT_FLOAT_EQ(v[FT_Contrast], 0.5f);
    EXPECT_FLOAT_EQ(v[FT_DenoiseSharp], -1.0f);
    EXPECT_FLOAT_EQ(v[FT_Saturation], 1.0f);
    EXPECT_FLOAT_EQ(v[FT_Temperature], 0.36f);
    EXPECT_FLOAT_EQ(v[FT_PalRed], 0.9f);
    EXPECT_FLOAT_EQ(v[FT_PalOrange], 0.0f); // unreadable: 0
    EXPECT_FLOAT_EQ(v[FT_PalYellow], 0.0f); // missing: 0
    EXPECT_FLOAT_EQ(v[FT_Vignette], -1.0f);
    EXPECT_FLOAT_EQ(v[FT_WhitePoint], 1.0f);
    // For infinity only the range is checked, not which value within it is chosen.
    EXPECT_TRUE(v[FT_GrainStrength] >= 0.0f && v[FT_GrainStrength] <= 1.0f);
    // Comparisons with NaN are false, so this loop also shows that no field still holds one.
    for (int k = 0; k < kFilmTypeValueCount; ++k) {
        const SFilmTypeValueInfo &info = FilmTypeValueInfo(k);
        EXPECT_TRUE(v[std::size_t(k)] >= info.minimum && v[std::size_t(k)] <= info.maximum) << info.attribute;
    }
}

// The program's own film-type file: a neutral first type, separators,
// every number within range and used by some type.
TEST(FilmTypeFile, ShippedFile)
{
    testing::internal::CaptureStdout();
    const SFilmTypeFile f =
        ReadFilmTypeFile(QStringLiteral(MP_SOURCE_DIR) + QStringLiteral("/resources/settings/filmtypes_varnook.xml"));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("ERROR"), std::string::npos) << out;
    ASSERT_GE(f.values.size(), 10);
    EXPECT_LE(f.values.size(), 20);
    // The panel falls back to index 0 when a separator or nothing is selected, so the first type
    // must change nothing.
    EXPECT_EQ(f.values[0], NeutralFilmTypeValues());
    int separators = 0;
    for (const SFilmTypeRow &r : f.rows)
        separators += r.separator() ? 1 : 0;
    EXPECT_GE(separators, 2);
    const FilmTypeValues neutral = NeutralFilmTypeValues();
    // For every field at least one type has to differ from neutral by more than 0.001; a field
    // that no type uses fails with its attribute name.
    for (int k = 0; k < kFilmTypeValueCount; ++k) {
        bool used = false;
        for (const FilmTypeValues &v : f.values)
            used = used || std::fabs(v[std::size_t(k)] - neutral[std::size_t(k)]) > 0.001f;
        EXPECT_TRUE(used) << FilmTypeValueInfo(k).attribute;
    }
}

// ---- The panel -------------------------------------------------------------------------------

namespace {

// Builds a dock on a small film-type file and replaces the rendering by a callback that writes the
// chosen type into the result. The file gives nine rows: a separator, Neutral, Film 1 to 5,
// another separator and Film 6. The types have the indices 0 to 6, so row 3 is type 2 and row 8 is
// type 6. The tests read the selected type back from the dock, the post-processing object, the
// result buffer and the count of recalculations.
class FilmPanel : public Pages
{
protected:
    void SetUp() override
    {
        Pages::SetUp();
        QIcon::setThemeName(QStringLiteral("silk"));
        // Saved before the next line sets the mode that the tests start from.
        savedMode = MP_UI_GetFilmTypeAfterPPMode();
        MP_UI_SetFilmTypeAfterPPMode(1);
        QByteArray xml = "<filmtypes>\n<operator visible=\"1\" name=\"Separator top\"/>\n"
                         "<operator visible=\"1\" name=\"Neutral\" brightness=\"0.5\" contrast=\"0.5\" "
                         "saturation=\"0.5\" temperature=\"0.36\" whitepoint=\"1\"/>\n";
        // Film 1 to 5 get the grain strengths 0.1 to 0.5, so the graining slider tells which type
        // was chosen.
        for (int i = 1; i <= 5; ++i)
            xml += "<operator visible=\"1\" name=\"Film " + QByteArray::number(i) + "\" grainstrength=\"0." +
                   QByteArray::number(i) + "\" aura=\"0.3\"/>\n";
        xml += "<operator visible=\"1\" name=\"Separator mid\"/>\n<operator visible=\"1\" name=\"Film 6\"/>\n"
               "</filmtypes>\n";
        // The dock builds its list from this file, so the name has to be set before makeDock.
        HDRPostProcessingDockWidget::Host().filmTypeFile = FilmXmlFile(dir, QStringLiteral("films.xml"), xml);
        browser = std::make_unique<ScriptedBrowser>();
        resultW = 40;
        resultH = 30;
        result.assign(std::size_t(resultW) * resultH * 3, 0);
        // A render puts the film type into the high byte of every value.
        HDRPostProcessingDockWidget::Host().updateCurrentPostProcessing = [this] {
            ++recalcs;
            // Type 3 gives 3 * 256 + 77 = 845, and 845 >> 8 is 3 again. A tile keeps just the high
            // byte, so its first byte is the type it was rendered with.
            std::fill(result.begin(), result.end(), std::uint16_t(dock->GetFilmTypIndex() * 256 + 77));
        };
        dock = makeDock();
        dock->SetCurrentPostProcessing(&pp);
    }
    void TearDown() override
    {
        // The dock holds a pointer to pp, and members are destroyed in reverse order, which would
        // end pp first. Resetting the dock here keeps that pointer valid for as long as the dock
        // lives.
        dock.reset();
        MP_UI_SetFilmTypeAfterPPMode(savedMode);
        Pages::TearDown();
    }
    QTemporaryDir dir;
    std::unique_ptr<HDRPostProcessingDockWidget> dock;
    CPostProcessing pp;
    int savedMode = 1;
};

} // namespace

TEST_F(FilmPanel, BuiltHiddenAndTheNeutralTypeDisablesTheReset)
{
    // The check is on isHidden because the widgets' own flag matters; isVisible is false for every
    // child of a window that is not shown.
    EXPECT_TRUE(dock->m_pFilmTypGroupBox->isHidden());
    EXPECT_TRUE(dock->m_pFilmTypBrowserButton->isHidden());
    EXPECT_TRUE(dock->m_pFilmTypPostButton->isHidden());
    EXPECT_TRUE(dock->m_pFilmTypIntensitySlider->isHidden());
    EXPECT_TRUE(dock->m_pFilmTypGrainingSlider->isHidden());
    EXPECT_FALSE(dock->m_pFilmTypResetButton->isHidden());
    // Both editing modes keep it hidden.
    dock->ModeExpertButton()->click();
    EXPECT_TRUE(dock->m_pFilmTypGroupBox->isHidden());
    dock->ModeFinishButton()->click();
    EXPECT_TRUE(dock->m_pFilmTypGroupBox->isHidden());

    GUI::CComboBox *box = dock->m_pFilmTypComboBox;
    // Seven types and two separators.
    ASSERT_EQ(box->count(), 9);
    EXPECT_EQ(box->currentIndex(), 0); // the separator, index 0
    // A separator row has no type of its own and reads as the neutral type, which leaves the reset
    // nothing to do.
    EXPECT_EQ(dock->GetFilmTypIndex(), 0);
    EXPECT_FALSE(dock->m_pFilmTypResetButton->isEnabled());
    EXPECT_FLOAT_EQ(dock->m_pFilmTypGrainingSlider->GetValueF(), 0.2f);
    EXPECT_TRUE(dock->m_pFilmTypPostButton->isChecked());
    EXPECT_FALSE(dock->m_pFilmTypPreButton->isChecked());

    // Row 3 is type 2 because the separator in row 0 takes no index.
    box->setCurrentIndex(3); // Film 2
    EXPECT_EQ(dock->GetFilmTypIndex(), 2);
    EXPECT_TRUE(dock->m_pFilmTypResetButton->isEnabled());
    // Film 2's own graining equals the value the slider started with, so only the choice of Film 4
    // below shows that the slider follows the type.
    EXPECT_FLOAT_EQ(dock->m_pFilmTypGrainingSlider->GetValueF(), 0.2f);
    EXPECT_EQ(pp.GetFilmTyp(), 2);
    // Building the dock and attaching the object rendered nothing; the one recalculation belongs
    // to the choice.
    EXPECT_EQ(recalcs, 1);
    EXPECT_TRUE(usageKeys.contains(QStringLiteral("0411_FotofilmChanged")));
    box->setCurrentIndex(5); // Film 4: its graining
    EXPECT_FLOAT_EQ(dock->m_pFilmTypGrainingSlider->GetValueF(), 0.4f);

    // The settings a run takes carry the type's record.
    SPostProcessingSettings s;
    dock->FillSettings(s);
    EXPECT_EQ(s.iFilmType, 4);
    // The count leaves out the separators, so it is the limit for the type index and not for the
    // combo box row.
    EXPECT_EQ(s.iFilmTypeCount, 7);
    EXPECT_FLOAT_EQ(s.afFilmValues[FT_Aura], 0.3f);
    EXPECT_FLOAT_EQ(s.fFilmGrain, 0.4f);
    EXPECT_FLOAT_EQ(s.fFilmIntensity, 1.0f);

    dock->m_pFilmTypResetButton->click(); // row 0 again: index 0
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_FALSE(dock->m_pFilmTypResetButton->isEnabled());
    // Row 1 and row 0 both read as type 0, and the reset button follows the type, not the row.
    box->setCurrentIndex(1); // the neutral type itself
    EXPECT_FALSE(dock->m_pFilmTypResetButton->isEnabled());

    // Before/after: with the neutral type nothing is recalculated.
    const int before = recalcs;
    dock->m_pFilmTypPreButton->click();
    EXPECT_EQ(MP_UI_GetFilmTypeAfterPPMode(), 0);
    EXPECT_FALSE(dock->m_pFilmTypPostButton->isChecked());
    // The neutral type changes nothing in either place, so moving it needs no new render.
    EXPECT_EQ(recalcs, before);
    box->setCurrentIndex(2);
    // Read after the choice of Film 1, whose own recalculation must not count towards the
    // button's.
    const int chosen = recalcs;
    dock->m_pFilmTypPostButton->click();
    EXPECT_EQ(MP_UI_GetFilmTypeAfterPPMode(), 1);
    EXPECT_EQ(recalcs, chosen + 1);
}

TEST(FilmPanelFile, MissingFileGivesAnEmptyListAndIndexZero)
{
    // The host is shared by all docks, so it is cleared first to drop callbacks that an earlier
    // test may have set, and again at the end.
    HDRPostProcessingDockWidget::Host() = SPostProcessingDockHost{};
    HDRPostProcessingDockWidget::Host().builtInCatalogue = QStringLiteral("/nonexistent/PPOperators.xml");
    HDRPostProcessingDockWidget::Host().filmTypeFile = QStringLiteral("/nonexistent/filmtypes_varnook.xml");
    testing::internal::CaptureStdout();
    auto dock = std::make_unique<HDRPostProcessingDockWidget>(QStringLiteral("Expertenmodus"), nullptr);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(dock->m_pFilmTypComboBox->count(), 0);
    // An empty Qt combo box has the current index -1, which must not reach the settings as a type.
    EXPECT_EQ(dock->GetFilmTypIndex(), 0);
    SPostProcessingSettings s;
    dock->FillSettings(s);
    EXPECT_EQ(s.iFilmType, 0);
    EXPECT_EQ(s.iFilmTypeCount, 0);
    // The dock goes before the host is cleared, so it never lives with a host other than the one
    // it was built with.
    dock.reset();
    HDRPostProcessingDockWidget::Host() = SPostProcessingDockHost{};
}

TEST_F(FilmPanel, BrowserLeftWithoutAChoiceRestoresTheTypeWithOneRecalculation)
{
    dock->m_pFilmTypComboBox->setCurrentIndex(4); // Film 3
    preview = false;
    // Read after Film 3 was chosen, so only the browser's work is counted from here.
    const int before = recalcs;
    testing::internal::CaptureStdout();
    dock->m_pFilmTypBrowserButton->click();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Create Images: "), std::string::npos);
    ASSERT_EQ(browser->runs, 1);
    // One tile per film type, separators skipped, each from its own render.
    ASSERT_EQ(browser->names.size(), 7);
    EXPECT_EQ(browser->names[0], QStringLiteral("Neutral"));
    EXPECT_EQ(browser->names[6], QStringLiteral("Film 6"));
    // The browser is told the type that was selected when it opened, as an index among the types.
    EXPECT_EQ(browser->reference, 3);
    for (int m = 0; m < 7; ++m) {
        ASSERT_FALSE(browser->shown[std::size_t(m)].empty()) << m;
        // Each tile must carry its own type in its first byte; tiles that shared one buffer would
        // all show the last type rendered.
        EXPECT_EQ(browser->shown[std::size_t(m)][0], m) << m;
    }
    EXPECT_TRUE(usageKeys.contains(QStringLiteral("0410_FotofilmBrowser")));
    // Film 3 again, one recalculation after the renders (the preview
    // toggle back does it), preview mode as before, no tile kept.
    EXPECT_EQ(dock->GetFilmTypIndex(), 3);
    EXPECT_EQ(pp.GetFilmTyp(), 3);
    // One counted recalculation for each of the seven types and none for the restore, unlike the
    // run below that starts in preview mode.
    EXPECT_EQ(recalcs, before + 7);
    // One switch into preview mode and one back out of it.
    EXPECT_EQ(previewToggles, 2);
    EXPECT_FALSE(preview);
    EXPECT_EQ(browser->ImagePixels(0), nullptr);

    // In preview mode already: the restore is one recalculation of its own.
    preview = true;
    const int second = recalcs;
    testing::internal::CaptureStdout();
    dock->m_pFilmTypBrowserButton->click();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(dock->GetFilmTypIndex(), 3);
    EXPECT_EQ(recalcs, second + 7 + 1);
    // The last tile rendered was Film 6, so a high byte of 3 shows that the picture itself was
    // restored and not just the selection.
    EXPECT_EQ(result[0] >> 8, 3);

    // A pick selects that type.
    browser->onRun = [this] { browser->m_iResultIndex = 5; };
    testing::internal::CaptureStdout();
    dock->m_pFilmTypBrowserButton->click();
    testing::internal::GetCapturedStdout();
    // The result index counts types, not rows: 5 is Film 5, which stands in row 6 of the combo
    // box.
    EXPECT_EQ(dock->GetFilmTypIndex(), 5);
    EXPECT_EQ(result[0] >> 8, 5);
}

// The browser keeps one reduced tile per film type, never a full picture:
// 64 types of a 1200 x 800 result would hold 184 MB as full copies.
TEST_F(FilmPanel, BrowserTilesAreReducedCopies)
{
    // The list is read when a dock is built, so the one from the set-up has to go before a new
    // file can take effect.
    dock.reset();
    QByteArray xml = "<filmtypes>\n";
    for (int i = 0; i < 64; ++i)
        xml += FilmXmlEntry(QByteArray("Film " + QByteArray::number(i)).constData());
    xml += "</filmtypes>\n";
    HDRPostProcessingDockWidget::Host().filmTypeFile = FilmXmlFile(dir, QStringLiteral("many.xml"), xml);
    dock = makeDock();
    dock->SetCurrentPostProcessing(&pp);
    resultW = 1200;
    resultH = 800;
    result.assign(std::size_t(resultW) * resultH * 3, 0);
    const QSize tile = HDRPostProcessingDockWidget::FilmBrowserTileSize(64, QSize(resultW, resultH));
    EXPECT_LT(tile.width(), 600);
    // Whole pixels cannot hold the ratio 1200:800 exactly, hence the small tolerance.
    EXPECT_NEAR(double(tile.width()) / tile.height(), 1.5, 0.02);
    // A picture that already fits is not enlarged.
    EXPECT_EQ(HDRPostProcessingDockWidget::FilmBrowserTileSize(2, QSize(100, 80)), QSize(100, 80));
    // However many types there are, the tile width does not fall below 160 pixels.
    EXPECT_GE(HDRPostProcessingDockWidget::FilmBrowserTileSize(512, QSize(6000, 4000)).width(), 160);

    const std::int64_t tiles = std::int64_t(64) * tile.width() * tile.height() * 3;
    // Created after the picture buffer, which alone takes 1200 * 800 * 3 * 2 = 5,760,000 bytes and
    // would break the 4 MiB allowance below.
    testsupport::AllocationMeter meter;
    testing::internal::CaptureStdout();
    dock->m_pFilmTypBrowserButton->click();
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(browser->shown.size(), 64u);
    EXPECT_EQ(browser->ImagePixels(0), nullptr); // released
    // These are copies the test browser took while it was open, so they remain after the tiles
    // were released.
    EXPECT_EQ(browser->shown[0].size(), std::size_t(tile.width()) * tile.height() * 3);
    EXPECT_EQ(browser->shown[63].size(), std::size_t(tile.width()) * tile.height() * 3);
    // The tiles and the test browser's copy of them, and little else.
    if (testsupport::AllocationMeter::Available()) {
        // Twice the tiles covers the browser's set and the test's copy of it; the margin is 4 MiB.
        // Full copies would go far beyond that.
        EXPECT_LT(meter.PeakBytes(), 2 * tiles + (4 << 20));
    }
    // All tiles together stay below a quarter of full copies at one byte per value: 184,320,000 /
    // 4 = 46,080,000 bytes.
    EXPECT_LT(tiles, std::int64_t(64) * 1200 * 800 * 3 / 4);
}

TEST(FilmBrowserDownscale, AveragesAreas)
{
    // 4 x 2 picture to 2 x 1: each tile pixel the mean of a 2 x 2 block.
    const std::uint16_t src[4 * 2 * 3] = {
        0x1000, 0x2000, 0xff00, 0x3000, 0x2000, 0xff00, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
        0x1000, 0x2000, 0xff00, 0x3000, 0x2000, 0xff00, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff};
    unsigned char tile[2 * 3] = {};
    HDRPostProcessingDockWidget::FilmBrowserDownscale(src, 4, 2, tile, 2, 1);
    // Red in the left block is 0x1000 and 0x3000 in both lines, mean 0x2000, high byte 0x20. A
    // downscale that picked one pixel would give 0x10 or 0x30.
    EXPECT_EQ(tile[0], 0x20);
    EXPECT_EQ(tile[1], 0x20);
    EXPECT_EQ(tile[2], 0xff);
    // The right block is 0 in the upper line and 0xffff in the lower, so this needs averaging
    // across lines. The mean is 32767.5 and the fraction is dropped: 0x7fff gives 0x7f, where
    // rounding up would give 0x80.
    EXPECT_EQ(tile[3], 0x7f);
}
