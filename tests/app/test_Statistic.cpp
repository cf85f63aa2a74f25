/*
 * Checks the counter store behind statistic.ini and the HTML report made from it. Most store tests
 * give HDRStatistic a fresh folder, feed it through HandleValue and compare the value in memory
 * with the one read back from the file, so both ends of the path are covered. The write interval
 * decides when the two agree, so a test that reads the file after an event sets the interval to 0,
 * calls Flush or lets the store go first. The report tests set the counter members directly and
 * read the text, either from CreateText or from the statistics window of a main window.
 */
#include "AppTestUtil.h"
#include "app/HDRStatistic.h"
#include "tools/ToolWindows.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSet>
#include <QTextBrowser>
#include <QTranslator>

#include <climits>
#include <thread>

#include <sys/stat.h>

namespace {

// The name is appended as it is, so the folder has to end with a slash. freshFolder adds one, and
// the folder from platform::userFolder() is used the same way.
QString statFile(const QString &folder) { return folder + "statistic.ini"; }

// Each test passes its own tag, so that no store starts with counters another test left behind.
QString freshFolder(const QString &tag) { return testenv::makeTempDir("stat-" + tag) + "/"; }

// The set drops duplicates, so 102 entries in the table and 102 keys in the set together prove
// that no key occurs twice. Two counters sharing a key would overwrite each other in the file.
TEST(Statistic, CounterTableNamesEveryMemberOnce)
{
    // Asserted rather than expected, as the loop and the totals below are only meaningful for a
    // table of this length.
    ASSERT_EQ(HDRStatistic::s_iCounterCount, 102);
    QSet<QString> keys;
    int maxima = 0;
    for (int i = 0; i < HDRStatistic::s_iCounterCount; ++i) {
        keys.insert(QLatin1String(HDRStatistic::s_aCounters[i].key));
        // The comparison yields 0 or 1, so the sum is the number of counters that keep their
        // largest value.
        maxima += HDRStatistic::s_aCounters[i].rule == HDRStatistic::ERule::Maximum;
    }
    EXPECT_EQ(keys.size(), 102);
    EXPECT_EQ(maxima, 3);
    EXPECT_EQ(QLatin1String(HDRStatistic::s_aCounters[0].key), QLatin1String("m_iProgramStarted"));
}

// A first start: the main window builds the store on the per-user folder
// and counts the start.
TEST(Statistic, FirstStartWritesHeaderAndZeros)
{
    apptest::ScopedHome home("stat-first");
    {
        // The window lives only inside this block, so the file is read after its teardown and not
        // while a count may still wait for the write interval.
        apptest::WatchedMainWindow window;
    }
    const QString file = statFile(platform::userFolder());
    ASSERT_TRUE(QFileInfo::exists(file));
    QSettings s(file, QSettings::IniFormat);
    EXPECT_EQ(s.value("Title").toString(), "This values are generated for support and debug purposes.");
    EXPECT_EQ(s.value("VERSION_FAMILY").toString(), "Varnook ostello");
    EXPECT_EQ(s.value("VERSION").toInt(), 300);
    EXPECT_EQ(s.value("VERSION_MAJOR").toInt(), 3);
    EXPECT_EQ(s.value("VERSION_MINOR").toInt(), 31);
    EXPECT_EQ(s.value("VERSION_BUILD").toInt(), 3465);
    // Six header entries, the ones checked above, plus one entry for each counter. A stray key
    // would raise the sum even if every expected key is there.
    EXPECT_EQ(s.allKeys().size(), 6 + 102);
    for (int i = 0; i < HDRStatistic::s_iCounterCount; ++i) {
        const QString key = QLatin1String(HDRStatistic::s_aCounters[i].key);
        ASSERT_TRUE(s.contains(key)) << key.toStdString();
        EXPECT_EQ(s.value(key).toInt(), key == "m_iProgramStarted" ? 1 : 0) << key.toStdString();
    }
}

TEST(Statistic, MissingKeysAreAddedAndExtraKeysKept)
{
    const QString folder = freshFolder("keys");
    {
        // The block ends the QSettings object, whose destructor writes the file, before the store
        // is built and reads it.
        QSettings s(statFile(folder), QSettings::IniFormat);
        s.setValue("m_iHelpOpened", 4);
        // Text that is no number has to load as 0, and must not stop the other counters from
        // loading.
        s.setValue("m_iLargestImageLoaded", "not a number");
        s.setValue("Title", "edited by hand");
        s.setValue("SomethingElse", "kept");
    }
    HDRStatistic stat(folder);
    EXPECT_EQ(stat.m_iHelpOpened, 4);
    EXPECT_EQ(stat.m_iLargestImageLoaded, 0);
    QSettings s(statFile(folder), QSettings::IniFormat);
    // The extra one is SomethingElse. Title and the two counters set by hand are already among the
    // 6 and the 102, so they add nothing.
    EXPECT_EQ(s.allKeys().size(), 6 + 102 + 1);
    EXPECT_EQ(s.value("SomethingElse").toString(), "kept");
    // Header entries belong to the store: an edited title is replaced when the store is built,
    // while the unknown key and the valid counter survive.
    EXPECT_EQ(s.value("Title").toString(), "This values are generated for support and debug purposes.");
    EXPECT_EQ(s.value("m_iHelpOpened").toInt(), 4);
    EXPECT_EQ(s.value("m_iAboutOpened").toInt(), 0);
}

// Sums add (also negative amounts), maxima keep the larger value; an
// unknown name changes nothing but the file is still rewritten.
TEST(Statistic, SumAndMaximumRules)
{
    const QString folder = freshFolder("rules");
    HDRStatistic stat(folder);
    stat.SetWriteInterval(0); // every event reaches the file
    // The steps build on each other, as the store is never reset. The sum goes 1, 2, 1. The
    // maximum stays 0 at -5, because 0 is larger, then takes 120, ignores 80 and rises to 300.
    const struct {
        const char *key;
        int n;
        int expected;
    } steps[] = {
        {"m_iHelpOpened", 1, 1},           {"m_iHelpOpened", 1, 2},
        {"m_iHelpOpened", -1, 1},          {"m_iHighestPPCalcTime", -5, 0},
        {"m_iHighestPPCalcTime", 120, 120}, {"m_iHighestPPCalcTime", 120, 120},
        {"m_iHighestPPCalcTime", 80, 120},  {"m_iHighestPPCalcTime", 300, 300},
        {"m_iLargestImageLoaded", 24000000, 24000000},
    };
    for (const auto &s : steps) {
        stat.HandleValue(QLatin1String(s.key), s.n);
        // Memory is checked first and the file next, so a failure tells a wrong rule from a
        // missing write.
        EXPECT_EQ(stat.Value(QLatin1String(s.key)), s.expected) << s.key << " " << s.n;
        EXPECT_EQ(apptest::iniValue(statFile(folder), QLatin1String(s.key)).toInt(), s.expected) << s.key;
    }
    // VERSION is spoilt on purpose. The unknown name changes no counter, so the return to 300 is
    // the only sign that the file was written again. The temporary QSettings object writes its
    // change at the end of this statement.
    QSettings(statFile(folder), QSettings::IniFormat).setValue("VERSION", 1);
    stat.HandleValue("m_iNoSuchCounter", 5);
    EXPECT_EQ(apptest::iniValue(statFile(folder), "VERSION").toInt(), 300);
    // Still 1, the result of +1, +1 and -1 above: the amount 5 went to no counter.
    EXPECT_EQ(apptest::iniValue(statFile(folder), "m_iHelpOpened").toInt(), 1);
}

TEST(Statistic, SumsSaturateInsteadOfWrapping)
{
    const QString folder = freshFolder("saturate");
    {
        // Both counters start at the ends of the int range, so a single step in the outward
        // direction would overflow, which is undefined for signed integers in C++.
        QSettings s(statFile(folder), QSettings::IniFormat);
        s.setValue("m_iImagesSaved", INT_MAX);
        s.setValue("m_iUndoSaved", INT_MIN);
    }
    HDRStatistic stat(folder);
    stat.SetWriteInterval(0);
    stat.HandleValue("m_iImagesSaved", 1);
    stat.HandleValue("m_iUndoSaved", -1);
    // INT_MAX + 1 stays INT_MAX and INT_MIN - 1 stays INT_MIN. A wrapped sum would turn the
    // largest count into a negative one.
    EXPECT_EQ(stat.m_iImagesSaved, INT_MAX);
    EXPECT_EQ(stat.m_iUndoSaved, INT_MIN);
    EXPECT_EQ(apptest::iniValue(statFile(folder), "m_iImagesSaved").toInt(), INT_MAX);
}

// The file is replaced by a completely written new one, never rewritten in
// place, so an interrupted write cannot leave half a file.
TEST(Statistic, FileIsReplacedNotRewrittenInPlace)
{
    const QString folder = freshFolder("atomic");
    HDRStatistic stat(folder);
    stat.SetWriteInterval(0);
    // The local variable stat hides the system's type and function of the same name, hence the
    // struct keyword here and the leading :: in the calls.
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(statFile(folder)).constData(), &before), 0);
    stat.HandleValue("m_iHelpOpened", 1);
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(statFile(folder)).constData(), &after), 0);
    // A new file written while the old one still exists has another inode number. Rewriting in
    // place would keep the number.
    EXPECT_NE(before.st_ino, after.st_ino);
    // The replacement must also leave no temporary file behind in the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"statistic.ini"});
}

// Events closer together than the write interval reach the file with the
// next event after it, with Flush or when the store is destroyed.
TEST(Statistic, QuickEventsAreWrittenLater)
{
    const QString folder = freshFolder("interval");
    {
        HDRStatistic stat(folder);
        stat.SetWriteInterval(100000);
        // The event counts in memory at once, but the large interval holds it back, so the file
        // still shows the constructor's 0 until Flush.
        stat.HandleValue("m_iHelpOpened", 1); // just after the constructor's write
        EXPECT_EQ(apptest::iniValue(statFile(folder), "m_iHelpOpened").toInt(), 0);
        stat.Flush();
        EXPECT_EQ(apptest::iniValue(statFile(folder), "m_iHelpOpened").toInt(), 1);
        stat.HandleValue("m_iHelpOpened", 1);
        stat.SetWriteInterval(0);
        // A different counter triggers the write, yet the held back second help event arrives with
        // it: a write stores the whole table, not just the counter that changed.
        stat.HandleValue("m_iAboutOpened", 1);
        EXPECT_EQ(apptest::iniValue(statFile(folder), "m_iHelpOpened").toInt(), 2);
        stat.SetWriteInterval(100000);
        // Held back again, so the 3 read after the block can only come from the destructor.
        stat.HandleValue("m_iHelpOpened", 1);
    }
    EXPECT_EQ(apptest::iniValue(statFile(folder), "m_iHelpOpened").toInt(), 3);
}

// The GUI thread and the batch thread count at the same time.
TEST(Statistic, ConcurrentCallsGiveExactTotals)
{
    const QString folder = freshFolder("threads");
    HDRStatistic stat(folder);
    constexpr int kCalls = 10000;
    // Both threads raise the same counter, so an unguarded read, add and write would lose steps
    // and end below 20000. They use the store by reference and are joined before it is read or
    // destroyed.
    std::thread a([&] {
        for (int i = 0; i < kCalls; ++i)
            stat.HandleValue("m_iUndoSaved", 1);
    });
    std::thread b([&] {
        for (int i = 0; i < kCalls; ++i)
            stat.HandleValue("m_iUndoSaved", 1);
    });
    a.join();
    b.join();
    EXPECT_EQ(stat.Value("m_iUndoSaved"), 2 * kCalls);
    // The last events may still be waiting for the write interval, so the file is compared only
    // after a flush.
    stat.Flush();
    EXPECT_EQ(apptest::iniValue(statFile(folder), "m_iUndoSaved").toInt(), 2 * kCalls);
}

} // namespace

namespace statistic_report {

// The report of every counter at its own number: each label, its order and
// its counter are checked at once.
TEST(StatisticReport, GoldenTextOfAllItems)
{
    HDRStatistic store(freshFolder("report"));
    int n = 1;
    // Counters get 1 to 102 in table order through their member pointers. As the numbers differ,
    // two swapped labels or counters change the text. Writing the members directly bypasses
    // HandleValue and its rules.
    for (int i = 0; i < HDRStatistic::s_iCounterCount; ++i)
        store.*HDRStatistic::s_aCounters[i].member = n++;
    // These two are shown scaled with two decimals: 24000000 pixels become 24.00 and 1234 becomes
    // 1.23 seconds, the rest being cut by the rounding.
    store.m_iLargestImageLoaded = 24000000;
    store.m_iHighestPPCalcTime = 1234;
    // Reads the number from the store, so the expected text names the counter behind each label
    // instead of repeating its position in the table.
    const auto v = [&store](int HDRStatistic::*m) { return QString::number(store.*m); };
    const QString expected =
        "<center><font size=\"5\">VERSION_NAME VARNOOK VARNOOK VERSION_PRO - V3.31.03465 - Statistik<br/><br/>"
        "</font><font size=\"4\">"
        "Programmstarts: " + v(&HDRStatistic::m_iProgramStarted) + "<br/><br/>"
        "<b>Laden & Speichern</b><br/><br/>"
        "Einzelbilder eingeladen: " + v(&HDRStatistic::m_iSingleImagesLoaded) + "<br/>"
        "Ergebnisbilder gespeichert: " + v(&HDRStatistic::m_iImagesSaved) + "<br/><br/>"
        "Bestehende Projekte eingeladen: " + v(&HDRStatistic::m_iProjectsLoaded) + "<br/>"
        "Neue Projekte angelegt: " + v(&HDRStatistic::m_iProjectsSaved) + "<br/><br/>"
        "Größte geladene Bilddatei (in Megapixel):  24.00<br/><br/>"
        "An Externe Programme übertragene Bilddateien: " + v(&HDRStatistic::m_iImagesExported) + "<br/>"
        "Vom Plugin importierte Bilddateien: " + v(&HDRStatistic::m_iImagesFromPlugin) + "<br/><br/>"
        "Gesicherte Wiederherstellungspunkte: " + v(&HDRStatistic::m_iUndoSaved) + "<br/>"
        "Geladene Wiederherstellungspunkte: " + v(&HDRStatistic::m_iUndoLoaded) + "<br/><br/>"
        "Einzelbilder per Drag & Drop geladen: " + v(&HDRStatistic::m_iDragDropLoadImage) + "<br/>"
        "Projekte per Drag & Drop geladen: " + v(&HDRStatistic::m_iDragDropLoadProject) + "<br/>"
        "Ordner per Drag & Drop geladen: " + v(&HDRStatistic::m_iDragDropLoadFolder) + "<br/><br/>"
        "Addons importiert: " + v(&HDRStatistic::m_iAddonImported) + "<br/>"
        "Addons entfernt: " + v(&HDRStatistic::m_iAddonDeleted) + "<br/><br/><br/>"
        "<b>Post-Processing & Voreinstellungen</b><br/><br/>"
        "Aufwendigste Berechnung (in Sekunden): 1.23<br/><br/>"
        "Voreinstellungen erzeugt: " + v(&HDRStatistic::m_iPresetCreated) + "<br/>"
        "Voreinstellungen gelöscht: " + v(&HDRStatistic::m_iPresetDeleted) + "<br/>"
        "Voreinstellungen umbenannt: " + v(&HDRStatistic::m_iPresetRenamed) + "<br/><br/><br/><br/>"
        "<b>Modulnutzung</b><br/><br/>"
        "Bilddaten-Browser geöffnet: " + v(&HDRStatistic::m_iImageBrowserOpened) + "<br/>"
        "Stapelverarbeitung geöffnet: " + v(&HDRStatistic::m_iBatchProcessingOpened) + "<br/><br/>"
        "EXIF-Informationen geöffnet: " + v(&HDRStatistic::m_iExifViewed) + "<br/>"
        "Histogramm geöffnet: " + v(&HDRStatistic::m_iHistogramViewed) + "<br/>"
        "Vergleichsfenster geöffnet: " + v(&HDRStatistic::m_iCompareWindowViewed) + "<br/>"
        "RAW-Entwicklung geöffnet: " + v(&HDRStatistic::m_iRawWindowOpened) + "<br/>"
        "Kratzer & Sensorfehlerkorrektur geöffnet: " + v(&HDRStatistic::m_iStencilWindowOpened) + "<br/>"
        "lokale Anpassungen geöffnet: " + v(&HDRStatistic::m_iSelectivePaintWindowOpened) + "<br/>"
        "Verlaufs-Browser geöffnet: " + v(&HDRStatistic::m_iHistoryBrowserOpened) + "<br/><br/>"
        "Grenzpixelanzeige angesehen: " + v(&HDRStatistic::m_iBorderPixelViewed) + "<br/><br/>"
        "Einstellungen geöffnet: " + v(&HDRStatistic::m_iOptionsOpened) + "<br/>"
        "Benchmark geöffnet: " + v(&HDRStatistic::m_iBenchmarkOpened) + "<br/>"
        "Hilfe geöffnet: " + v(&HDRStatistic::m_iHelpOpened) + "<br/>"
        "Homepage aufgerufen: " + v(&HDRStatistic::m_iHomepageOpened) + "<br/>"
        "About Fenster angezeigt: " + v(&HDRStatistic::m_iAboutOpened) + "<br/><br/>"
        "Fenster zurückgesetzt: " + v(&HDRStatistic::m_iWindowsResetted) + "<br/><br/><br/>"
        "<b>Zusatzfunktionen</b><br/><br/>"
        "Eingangsbilddaten zugeschnitten: " + v(&HDRStatistic::m_iOriginalImageCropOpened) + "<br/><br/>"
        "Belichtungsreihe horizontal gespiegelt: " + v(&HDRStatistic::m_iHMirrorClicked) + "<br/>"
        "Belichtungsreihe vertikal gespiegelt: " + v(&HDRStatistic::m_iVMirrorClicked) + "<br/>"
        "Belichtungsreihe nach links rotiert: " + v(&HDRStatistic::m_iRotateLeftClicked) + "<br/>"
        "Belichtungsreihe nach rechts rotiert: " + v(&HDRStatistic::m_iRotateRightClicked) + "<br/>"
        "</font></center>";
    EXPECT_EQ(store.CreateText(), expected);
    // The text is returned and also kept in m_sText, and both have to match.
    EXPECT_EQ(store.m_sText, expected);
}

TEST(StatisticReport, ZerosAndValueLines)
{
    HDRStatistic store(freshFolder("zeros"));
    QString text = store.CreateText();
    // The report has 38 plain counters. The two scaled lines end in 0.00 and do not match, which
    // gives the 40 value lines counted below. The program starts are 0 too, since building a store
    // alone does not count a start.
    EXPECT_EQ(text.count(": 0<br/>"), 38);
    // The megapixel value is padded to six characters after the label's space, so 0.00 follows
    // three spaces where 24.00 follows two. The seconds are not padded.
    EXPECT_TRUE(text.contains("(in Megapixel):   0.00<br/>"));
    EXPECT_TRUE(text.contains("(in Sekunden): 0.00<br/>"));
    // No counter outside the report's table shows.
    EXPECT_EQ(text.count(": "), 40);
    // Built anew every time: a new value shows at once.
    store.m_iBenchmarkOpened = -3;
    EXPECT_TRUE(store.CreateText().contains("Benchmark geöffnet: -3<br/>"));
}

// The statistics window builds its report at every show; without a counter
// store it shows an empty report.
TEST(StatisticReport, WindowShowsTheCountersAndNothingWithoutAStore)
{
    apptest::ScopedHome home("stat-window");
    apptest::WatchedMainWindow window;
    window.m_pHDRStatistic->m_iHelpOpened = 5;
    window.m_pStatisticWindow->show();
    EXPECT_TRUE(window.m_pStatisticWindow->m_pTextBrowser->toPlainText().contains("Hilfe geöffnet: 5"));
    // Hiding first matters: show() on a window that is already visible sends no new show event,
    // and the report would not be rebuilt.
    window.m_pStatisticWindow->hide();
    HDRStatistic *store = window.m_pHDRStatistic;
    window.m_pHDRStatistic = nullptr;
    window.m_pStatisticWindow->show();
    EXPECT_TRUE(window.m_pStatisticWindow->m_pTextBrowser->toPlainText().isEmpty());
    window.m_pStatisticWindow->hide();
    // Put back before the main window is destroyed, so that its teardown finds the same store as
    // before.
    window.m_pHDRStatistic = store;
}

// The statistics window with the German texts, as the program shows it.
TEST(StatisticReport, Screenshot)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(MP_BUILD_DIR) + "/translations/hdrostello_de_DE.qm"));
    // Installed before the main window is built, so that texts set during construction are
    // translated as well.
    QCoreApplication::installTranslator(&german);
    {
        // The block destroys the window before the translator is removed, so the language change
        // does not reach it.
        apptest::ScopedHome home("stat-screen");
        apptest::WatchedMainWindow window;
        window.m_pHDRStatistic->m_iLargestImageLoaded = 24000000;
        window.m_pHDRStatistic->m_iHighestPPCalcTime = 1234;
        window.m_pHDRStatistic->m_iBenchmarkOpened = 2;
        window.m_pStatisticWindow->show();
        EXPECT_TRUE(window.m_pStatisticWindow->m_pTextBrowser->toPlainText().contains("Benchmark geöffnet: 2"));
        const QString path = QStringLiteral(MP_BUILD_DIR) + "/statistic_window.png";
        // The grab renders the widget itself, and save returns false if the picture cannot be
        // written, which fails the test.
        EXPECT_TRUE(window.m_pStatisticWindow->grab().save(path)) << path.toStdString();
        window.m_pStatisticWindow->hide();
    }
    // A translator acts on the whole application, so leaving it installed would change the texts
    // other tests in this process compare.
    QCoreApplication::removeTranslator(&german);
}

} // namespace statistic_report
