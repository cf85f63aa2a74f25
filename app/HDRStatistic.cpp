/*
 * Counts how often program functions are used, keeps the counts in an INI file and renders a part
 * of them as an HTML report. One table ties each key to a member and a merge rule, and loading,
 * saving, lookup and updating all loop over it. A single mutex guards the counters, the path, the
 * pending flag and the write clock: public methods take it, while the helpers ending in Locked
 * expect it to be held already. HandleValue changes a counter in memory and writes the file only
 * when the write interval has passed; Flush, also run by the destructor, writes what is still
 * pending.
 */
#include "app/HDRStatistic.h"

#include "platform/IniFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSettings>

#include <algorithm>
#include <climits>
#include <cstdint>

using ERule = HDRStatistic::ERule;

// The key serves both as the name callers pass to HandleValue and Value and as the key in the INI
// file, so changing one orphans the stored count and breaks callers that use the old name. A
// member without a row here is neither loaded, saved nor reachable by name. Sum adds each reported
// value to the counter; Maximum keeps the largest value reported so far. The order of the rows has
// no effect on loading, since the file is read by key.
const HDRStatistic::SCounter HDRStatistic::s_aCounters[] = {
    {"m_iProgramStarted", &HDRStatistic::m_iProgramStarted, ERule::Sum},
    {"m_iExposureSeriesLoaded", &HDRStatistic::m_iExposureSeriesLoaded, ERule::Sum},
    {"m_iSingleImagesLoaded", &HDRStatistic::m_iSingleImagesLoaded, ERule::Sum},
    {"m_iLIFImports", &HDRStatistic::m_iLIFImports, ERule::Sum},
    {"m_iLIFImagesLoaded", &HDRStatistic::m_iLIFImagesLoaded, ERule::Sum},
    {"m_iQWZImports", &HDRStatistic::m_iQWZImports, ERule::Sum},
    {"m_iQWZImagesLoaded", &HDRStatistic::m_iQWZImagesLoaded, ERule::Sum},
    {"m_iQWZLogFilesSaved", &HDRStatistic::m_iQWZLogFilesSaved, ERule::Sum},
    {"m_iQWZZoom100", &HDRStatistic::m_iQWZZoom100, ERule::Sum},
    {"m_iQWZZoom200", &HDRStatistic::m_iQWZZoom200, ERule::Sum},
    {"m_iQWZZoom300", &HDRStatistic::m_iQWZZoom300, ERule::Sum},
    {"m_iQWZZoom400", &HDRStatistic::m_iQWZZoom400, ERule::Sum},
    {"m_iQWZZoom500", &HDRStatistic::m_iQWZZoom500, ERule::Sum},
    {"m_iQWZZoom600", &HDRStatistic::m_iQWZZoom600, ERule::Sum},
    {"m_iQWZZoom700", &HDRStatistic::m_iQWZZoom700, ERule::Sum},
    {"m_iQWZZoom800", &HDRStatistic::m_iQWZZoom800, ERule::Sum},
    {"m_iQWZZoom900", &HDRStatistic::m_iQWZZoom900, ERule::Sum},
    {"m_iQWZZoom1000", &HDRStatistic::m_iQWZZoom1000, ERule::Sum},
    {"m_iQWZQuality1", &HDRStatistic::m_iQWZQuality1, ERule::Sum},
    {"m_iQWZQuality2", &HDRStatistic::m_iQWZQuality2, ERule::Sum},
    {"m_iQWZQuality3", &HDRStatistic::m_iQWZQuality3, ERule::Sum},
    {"m_iQWZQuality4", &HDRStatistic::m_iQWZQuality4, ERule::Sum},
    {"m_iQWZQuality5", &HDRStatistic::m_iQWZQuality5, ERule::Sum},
    {"m_iQWZQuality6", &HDRStatistic::m_iQWZQuality6, ERule::Sum},
    {"m_iQWZQuality7", &HDRStatistic::m_iQWZQuality7, ERule::Sum},
    {"m_iImagesSaved", &HDRStatistic::m_iImagesSaved, ERule::Sum},
    {"m_iProjectsLoaded", &HDRStatistic::m_iProjectsLoaded, ERule::Sum},
    {"m_iProjectsSaved", &HDRStatistic::m_iProjectsSaved, ERule::Sum},
    {"m_iUndoLoaded", &HDRStatistic::m_iUndoLoaded, ERule::Sum},
    {"m_iUndoSaved", &HDRStatistic::m_iUndoSaved, ERule::Sum},
    {"m_iImagesExported", &HDRStatistic::m_iImagesExported, ERule::Sum},
    {"m_iExposureSeriesExported", &HDRStatistic::m_iExposureSeriesExported, ERule::Sum},
    {"m_iPanoramaViewerOpened", &HDRStatistic::m_iPanoramaViewerOpened, ERule::Sum},
    {"m_iHDRPainterOpened", &HDRStatistic::m_iHDRPainterOpened, ERule::Sum},
    {"m_iImageBrowserOpened", &HDRStatistic::m_iImageBrowserOpened, ERule::Sum},
    {"m_iBatchProcessingOpened", &HDRStatistic::m_iBatchProcessingOpened, ERule::Sum},
    {"m_iDragDropLoadProject", &HDRStatistic::m_iDragDropLoadProject, ERule::Sum},
    {"m_iDragDropLoadImage", &HDRStatistic::m_iDragDropLoadImage, ERule::Sum},
    {"m_iDragDropLoadSeries", &HDRStatistic::m_iDragDropLoadSeries, ERule::Sum},
    {"m_iDragDropLoadFolder", &HDRStatistic::m_iDragDropLoadFolder, ERule::Sum},
    {"m_iImagesFromPlugin", &HDRStatistic::m_iImagesFromPlugin, ERule::Sum},
    {"m_iBenchmarkOpened", &HDRStatistic::m_iBenchmarkOpened, ERule::Sum},
    {"m_iHomepageOpened", &HDRStatistic::m_iHomepageOpened, ERule::Sum},
    {"m_iHelpOpened", &HDRStatistic::m_iHelpOpened, ERule::Sum},
    {"m_iAboutOpened", &HDRStatistic::m_iAboutOpened, ERule::Sum},
    {"m_iOptionsOpened", &HDRStatistic::m_iOptionsOpened, ERule::Sum},
    {"m_iWindowsResetted", &HDRStatistic::m_iWindowsResetted, ERule::Sum},
    {"m_iHMirrorClicked", &HDRStatistic::m_iHMirrorClicked, ERule::Sum},
    {"m_iVMirrorClicked", &HDRStatistic::m_iVMirrorClicked, ERule::Sum},
    {"m_iRotateLeftClicked", &HDRStatistic::m_iRotateLeftClicked, ERule::Sum},
    {"m_iRotateRightClicked", &HDRStatistic::m_iRotateRightClicked, ERule::Sum},
    {"m_iAlignScrollClicked", &HDRStatistic::m_iAlignScrollClicked, ERule::Sum},
    {"m_iAlignRotateClicked", &HDRStatistic::m_iAlignRotateClicked, ERule::Sum},
    {"m_iAlignZoomClicked", &HDRStatistic::m_iAlignZoomClicked, ERule::Sum},
    {"m_iAlignDetailClicked", &HDRStatistic::m_iAlignDetailClicked, ERule::Sum},
    {"m_iAlignMikroDetailClicked", &HDRStatistic::m_iAlignMikroDetailClicked, ERule::Sum},
    {"m_iPresetCombinerOpened", &HDRStatistic::m_iPresetCombinerOpened, ERule::Sum},
    {"m_iPresetGalleryCreated", &HDRStatistic::m_iPresetGalleryCreated, ERule::Sum},
    {"m_iPresetCreated", &HDRStatistic::m_iPresetCreated, ERule::Sum},
    {"m_iPresetDeleted", &HDRStatistic::m_iPresetDeleted, ERule::Sum},
    {"m_iPresetsImported", &HDRStatistic::m_iPresetsImported, ERule::Sum},
    {"m_iPresetsExported", &HDRStatistic::m_iPresetsExported, ERule::Sum},
    {"m_iAddonImported", &HDRStatistic::m_iAddonImported, ERule::Sum},
    {"m_iAddonDeleted", &HDRStatistic::m_iAddonDeleted, ERule::Sum},
    {"m_iExifViewed", &HDRStatistic::m_iExifViewed, ERule::Sum},
    {"m_iHistogramViewed", &HDRStatistic::m_iHistogramViewed, ERule::Sum},
    {"m_iCompareWindowViewed", &HDRStatistic::m_iCompareWindowViewed, ERule::Sum},
    {"m_iBorderPixelViewed", &HDRStatistic::m_iBorderPixelViewed, ERule::Sum},
    {"m_iLuminanceMapViewed", &HDRStatistic::m_iLuminanceMapViewed, ERule::Sum},
    {"m_iLargestImageLoaded", &HDRStatistic::m_iLargestImageLoaded, ERule::Maximum},
    {"m_iExposureSeriesImagesLoaded", &HDRStatistic::m_iExposureSeriesImagesLoaded, ERule::Sum},
    {"m_iSeriesHighestImageAmount", &HDRStatistic::m_iSeriesHighestImageAmount, ERule::Maximum},
    {"m_iAnimModeUsed", &HDRStatistic::m_iAnimModeUsed, ERule::Sum},
    {"m_iHDRDynamicHighUsed", &HDRStatistic::m_iHDRDynamicHighUsed, ERule::Sum},
    {"m_iHDRDynamicOptimalUsed", &HDRStatistic::m_iHDRDynamicOptimalUsed, ERule::Sum},
    {"m_iHDRDynamicCompressedUsed", &HDRStatistic::m_iHDRDynamicCompressedUsed, ERule::Sum},
    {"m_iHighestPPCalcTime", &HDRStatistic::m_iHighestPPCalcTime, ERule::Maximum},
    {"m_iPresetRenamed", &HDRStatistic::m_iPresetRenamed, ERule::Sum},
    {"m_iPresetResorted", &HDRStatistic::m_iPresetResorted, ERule::Sum},
    {"m_iRawDevMotiv0", &HDRStatistic::m_iRawDevMotiv0, ERule::Sum},
    {"m_iRawDevMotiv1", &HDRStatistic::m_iRawDevMotiv1, ERule::Sum},
    {"m_iRawDevMotiv2", &HDRStatistic::m_iRawDevMotiv2, ERule::Sum},
    {"m_iRawDevMotiv3", &HDRStatistic::m_iRawDevMotiv3, ERule::Sum},
    {"m_iRawDevMotiv4", &HDRStatistic::m_iRawDevMotiv4, ERule::Sum},
    {"m_iRawDevMotiv5", &HDRStatistic::m_iRawDevMotiv5, ERule::Sum},
    {"m_iRawDevMotiv6", &HDRStatistic::m_iRawDevMotiv6, ERule::Sum},
    {"m_iRawDevMotiv7", &HDRStatistic::m_iRawDevMotiv7, ERule::Sum},
    {"m_iRawDevMotiv8", &HDRStatistic::m_iRawDevMotiv8, ERule::Sum},
    {"m_iRawDevMotiv9", &HDRStatistic::m_iRawDevMotiv9, ERule::Sum},
    {"m_iWebAnimCreated", &HDRStatistic::m_iWebAnimCreated, ERule::Sum},
    {"m_iVideoCreated", &HDRStatistic::m_iVideoCreated, ERule::Sum},
    {"m_iVrmlCreated", &HDRStatistic::m_iVrmlCreated, ERule::Sum},
    {"m_iRawWindowOpened", &HDRStatistic::m_iRawWindowOpened, ERule::Sum},
    {"m_iStencilWindowOpened", &HDRStatistic::m_iStencilWindowOpened, ERule::Sum},
    {"m_iSelectivePaintWindowOpened", &HDRStatistic::m_iSelectivePaintWindowOpened, ERule::Sum},
    {"m_iColorModuleOpened", &HDRStatistic::m_iColorModuleOpened, ERule::Sum},
    {"m_iHistoryBrowserOpened", &HDRStatistic::m_iHistoryBrowserOpened, ERule::Sum},
    {"m_iOriginalImageCropOpened", &HDRStatistic::m_iOriginalImageCropOpened, ERule::Sum},
    {"m_iSequencePlayerOpened", &HDRStatistic::m_iSequencePlayerOpened, ERule::Sum},
    {"m_iAnalyseExposureSeries", &HDRStatistic::m_iAnalyseExposureSeries, ERule::Sum},
    {"m_iHDRstyleConfig", &HDRStatistic::m_iHDRstyleConfig, ERule::Sum},
    {"m_iHDRstyleSaved", &HDRStatistic::m_iHDRstyleSaved, ERule::Sum},
};
// Needs the complete array for sizeof, so it has to follow the table. A new row is then picked up
// by the loops without further changes.
const int HDRStatistic::s_iCounterCount = int(sizeof(s_aCounters) / sizeof(s_aCounters[0]));

namespace {

const char *const kFileName = "statistic.ini";

// Adds in 64 bits, because overflow of a signed int is undefined behaviour, and then limits the
// result to the int range. With a = 2147483647 and b = 5 the sum is 2147483652, which is above
// INT_MAX, so 2147483647 is returned; a full counter thus stays full instead of turning negative.
// The casts must come before the addition, or it would still be done in int.
int saturatingAdd(int a, int b)
{
    const std::int64_t sum = std::int64_t(a) + std::int64_t(b);
    if (sum > INT_MAX)
        return INT_MAX;
    if (sum < INT_MIN)
        return INT_MIN;
    return int(sum);
}

} // namespace

// Reads the stored counters and at once writes them back, so that the file lists the whole table
// even if it lacked some keys before.
HDRStatistic::HDRStatistic(QString path)
{
    // Takes and releases the mutex itself, so it has to run before the lock below; a plain QMutex
    // locked twice by the same thread deadlocks.
    SetIniPath(std::move(path));
    QMutexLocker lock(&m_Mutex);
    // Must come before the write, which would otherwise replace the stored counts with the
    // starting values of the members.
    fromSettingsLocked();
    toSettingsLocked();
}

// Saves the changes that HandleValue held back because the write interval had not yet passed.
HDRStatistic::~HDRStatistic() { Flush(); }

// Writes without regard to the interval, but only if a change is pending, so repeated calls do not
// touch the file again after a successful write.
void HDRStatistic::Flush()
{
    QMutexLocker lock(&m_Mutex);
    if (m_bDirty)
        toSettingsLocked();
}

// A negative interval becomes 0. With 0, the elapsed time is always enough and HandleValue writes
// on each call.
void HDRStatistic::SetWriteInterval(int milliseconds)
{
    QMutexLocker lock(&m_Mutex);
    m_iWriteIntervalMs = std::max(0, milliseconds);
}

// Only stores the path: nothing is loaded or written here, and the counters in memory stay as they
// are until the next load. The file name is appended without a separator, so a directory must be
// given with its trailing slash.
void HDRStatistic::SetIniPath(QString path)
{
    QMutexLocker lock(&m_Mutex);
    m_sIniPath = std::move(path);
}

// Loaded values replace those in memory and are not added to them. A counter whose key is absent
// from the file keeps its present value.
void HDRStatistic::FromSettings()
{
    QMutexLocker lock(&m_Mutex);
    fromSettingsLocked();
}

void HDRStatistic::ToSettings()
{
    QMutexLocker lock(&m_Mutex);
    toSettingsLocked();
}

// What n means depends on the rule of the counter. A Sum counter at 24 given 18 becomes 42; a
// Maximum counter at 24 given 18 stays at 24, and given 30 becomes 30. A name that is not in the
// table changes no counter. The mutex is held to the end, so the update and a possible write form
// one step for other threads.
void HDRStatistic::HandleValue(QString name, int n)
{
    QMutexLocker lock(&m_Mutex);
    for (int i = 0; i < s_iCounterCount; ++i) {
        const SCounter &c = s_aCounters[i];
        if (name != QLatin1String(c.key))
            continue;
        // A reference through the member pointer, so the assignments below change the counter of
        // this object and not a copy.
        int &value = this->*c.member;
        if (c.rule == ERule::Sum)
            value = saturatingAdd(value, n);
        else if (n > value)
            value = n;
    }
    m_bDirty = true;
    // The clock is invalid until the first write attempt, which lets that one through at once.
    // After that, with an interval of 5000 ms, changes made 1000 and 4000 ms after the last write
    // stay in memory, and one made at 6000 ms writes all of them together. No timer runs here: a
    // held-back change waits for the next HandleValue after the interval, or for Flush.
    if (!m_LastWrite.isValid() || m_LastWrite.elapsed() >= m_iWriteIntervalMs)
        toSettingsLocked();
}

// An unknown name gives 0, which callers cannot tell from a counter that stands at 0.
int HDRStatistic::Value(const QString &name) const
{
    QMutexLocker lock(&m_Mutex);
    for (int i = 0; i < s_iCounterCount; ++i)
        if (name == QLatin1String(s_aCounters[i].key))
            return this->*s_aCounters[i].member;
    return 0;
}

// The caller must hold the mutex. If there is no file, the counters keep the values they have,
// which on a first start are their initial ones.
void HDRStatistic::fromSettingsLocked()
{
    const QString file = m_sIniPath + QLatin1String(kFileName);
    if (!QFileInfo::exists(file))
        return;
    // The file is rewritten right after it is read, and a counter that is
    // not a whole number reads as 0: a damaged file's text is kept first.
    platform::SIniRules rules;
    // Each counter is declared as a whole number within the full int range, the same limits to
    // which the values are clamped further down.
    for (int i = 0; i < s_iCounterCount; ++i)
        rules.wholeNumbers.push_back({QLatin1String(s_aCounters[i].key), INT_MIN, INT_MAX});
    platform::keepDamagedIniFile(file, rules);
    // Tested again in case the file is no longer in place after the call above; the counters then
    // stay unchanged, as with a file that never existed.
    if (!QFileInfo::exists(file))
        return;
    QSettings settings(file, QSettings::IniFormat);
    for (int i = 0; i < s_iCounterCount; ++i) {
        const QString key = QLatin1String(s_aCounters[i].key);
        // A file written before a counter was added to the table lacks its key. Skipping it keeps
        // the member's present value instead of forcing it to 0.
        if (!settings.contains(key))
            continue;
        // Text reads as 0, a number beyond an int as its limit (as sums
        // saturate); QVariant would wrap it.
        bool ok = false;
        // Goes through text to a 64-bit number, so that values too large for an int can still be
        // recognised. The text 3000000000 parses and is clamped to 2147483647, while abc leaves ok
        // false and gives 0. Digits that exceed even 64 bits fail to parse and give 0 as well.
        const qint64 value = settings.value(key).toString().trimmed().toLongLong(&ok);
        this->*s_aCounters[i].member = ok ? int(std::clamp<qint64>(value, INT_MIN, INT_MAX)) : 0;
    }
}

// The caller must hold the mutex, since the counters are read and the pending flag and the clock
// are changed here.
void HDRStatistic::toSettingsLocked()
{
    // Every other key of the file stays, and the file is replaced only once
    // it is completely written, so an interrupted write leaves the previous
    // counters intact.
    const QString file = m_sIniPath + QLatin1String(kFileName);
    const bool written = platform::writeIniFile(
        file,
        [this](QSettings &settings) {
            // The title and the version entries are fixed values outside the counter table, so
            // loading never reads them back.
            settings.setValue(QStringLiteral("Title"),
                              QStringLiteral("This values are generated for support and debug purposes."));
            settings.setValue(QStringLiteral("VERSION_FAMILY"), QStringLiteral("Varnook ostello"));
            settings.setValue(QStringLiteral("VERSION"), 300);
            settings.setValue(QStringLiteral("VERSION_MAJOR"), 3);
            settings.setValue(QStringLiteral("VERSION_MINOR"), 31);
            settings.setValue(QStringLiteral("VERSION_BUILD"), 3465);
            // Writes the whole table, not just the counters that changed, as the pending flag does
            // not record which ones did.
            for (int i = 0; i < s_iCounterCount; ++i)
                settings.setValue(QLatin1String(s_aCounters[i].key), this->*s_aCounters[i].member);
        },
        true);
    // A failed write keeps the change pending for the next attempt.
    m_bDirty = !written;
    // Restarted after a failed write too, so HandleValue tries again only when another interval
    // has passed and not on each call while, say, the disk is full. Flush does not wait for the
    // clock.
    m_LastWrite.start();
}

// Builds the report from the counters in memory, so changes not yet written to the file are
// included. The result refers to m_sText, which the next call rebuilds; a caller that wants to
// keep the text must copy it.
const QString &HDRStatistic::CreateText()
{
    // One line per item of the report: a counter, a counter shown in
    // megapixels or seconds, a section heading or a blank line.
    enum class EKind { Counter, Megapixels, Seconds, Heading, Blank };
    // For Heading and Blank the member is null, and for Blank the label is null too. The switch
    // below must therefore not read a counter or translate a label for a kind that has none.
    struct SItem {
        EKind kind;
        const char *label;
        int HDRStatistic::*member;
    };
    // The rows appear in the report in this order, and they cover only some of the counters.
    // QT_TRANSLATE_NOOP merely marks the German text for the translation tools and leaves it as it
    // is; the lookup happens while the report is built. The table can therefore be static, and a
    // report made after a change of language uses the new one. The German text is also the lookup
    // key, so editing it cuts the link to existing translations.
    static const SItem kItems[] = {
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Programmstarts"), &HDRStatistic::m_iProgramStarted},
        {EKind::Blank, nullptr, nullptr},
        {EKind::Heading, QT_TRANSLATE_NOOP("Statistic", "Laden & Speichern"), nullptr},
        {EKind::Blank, nullptr, nullptr},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Einzelbilder eingeladen"), &HDRStatistic::m_iSingleImagesLoaded},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Ergebnisbilder gespeichert"), &HDRStatistic::m_iImagesSaved},
        {EKind::Blank, nullptr, nullptr},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Bestehende Projekte eingeladen"), &HDRStatistic::m_iProjectsLoaded},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Neue Projekte angelegt"), &HDRStatistic::m_iProjectsSaved},
        {EKind::Blank, nullptr, nullptr},
        {EKind::Megapixels, QT_TRANSLATE_NOOP("Statistic", "Größte geladene Bilddatei (in Megapixel)"),
         &HDRStatistic::m_iLargestImageLoaded},
        {EKind::Blank, nullptr, nullptr},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "An Externe Programme übertragene Bilddateien"),
         &HDRStatistic::m_iImagesExported},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Vom Plugin importierte Bilddateien"), &HDRStatistic::m_iImagesFromPlugin},
        {EKind::Blank, nullptr, nullptr},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Gesicherte Wiederherstellungspunkte"), &HDRStatistic::m_iUndoSaved},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Geladene Wiederherstellungspunkte"), &HDRStatistic::m_iUndoLoaded},
        {EKind::Blank, nullptr, nullptr},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Einzelbilder per Drag & Drop geladen"), &HDRStatistic::m_iDragDropLoadImage},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Projekte per Drag & Drop geladen"), &HDRStatistic::m_iDragDropLoadProject},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Ordner per Drag & Drop geladen"), &HDRStatistic::m_iDragDropLoadFolder},
        {EKind::Blank, nullptr, nullptr},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Addons importiert"), &HDRStatistic::m_iAddonImported},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Addons entfernt"), &HDRStatistic::m_iAddonDeleted},
        {EKind::Blank, nullptr, nullptr},
        {EKind::Blank, nullptr, nullptr},
        {EKind::Heading, QT_TRANSLATE_NOOP("Statistic", "Post-Processing & Voreinstellungen"), nullptr},
        {EKind::Blank, nullptr, nullptr},
        {EKind::Seconds, QT_TRANSLATE_NOOP("Statistic", "Aufwendigste Berechnung (in Sekunden)"),
         &HDRStatistic::m_iHighestPPCalcTime},
        {EKind::Blank, nullptr, nullptr},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Voreinstellungen erzeugt"), &HDRStatistic::m_iPresetCreated},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Voreinstellungen gelöscht"), &HDRStatistic::m_iPresetDeleted},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Voreinstellungen umbenannt"), &HDRStatistic::m_iPresetRenamed},
        {EKind::Blank, nullptr, nullptr},
        {EKind::Blank, nullptr, nullptr},
        {EKind::Blank, nullptr, nullptr},
        {EKind::Heading, QT_TRANSLATE_NOOP("Statistic", "Modulnutzung"), nullptr},
        {EKind::Blank, nullptr, nullptr},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Bilddaten-Browser geöffnet"), &HDRStatistic::m_iImageBrowserOpened},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Stapelverarbeitung geöffnet"), &HDRStatistic::m_iBatchProcessingOpened},
        {EKind::Blank, nullptr, nullptr},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "EXIF-Informationen geöffnet"), &HDRStatistic::m_iExifViewed},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Histogramm geöffnet"), &HDRStatistic::m_iHistogramViewed},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Vergleichsfenster geöffnet"), &HDRStatistic::m_iCompareWindowViewed},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "RAW-Entwicklung geöffnet"), &HDRStatistic::m_iRawWindowOpened},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Kratzer & Sensorfehlerkorrektur geöffnet"),
         &HDRStatistic::m_iStencilWindowOpened},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "lokale Anpassungen geöffnet"),
         &HDRStatistic::m_iSelectivePaintWindowOpened},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Verlaufs-Browser geöffnet"), &HDRStatistic::m_iHistoryBrowserOpened},
        {EKind::Blank, nullptr, nullptr},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Grenzpixelanzeige angesehen"), &HDRStatistic::m_iBorderPixelViewed},
        {EKind::Blank, nullptr, nullptr},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Einstellungen geöffnet"), &HDRStatistic::m_iOptionsOpened},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Benchmark geöffnet"), &HDRStatistic::m_iBenchmarkOpened},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Hilfe geöffnet"), &HDRStatistic::m_iHelpOpened},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Homepage aufgerufen"), &HDRStatistic::m_iHomepageOpened},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "About Fenster angezeigt"), &HDRStatistic::m_iAboutOpened},
        {EKind::Blank, nullptr, nullptr},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Fenster zurückgesetzt"), &HDRStatistic::m_iWindowsResetted},
        {EKind::Blank, nullptr, nullptr},
        {EKind::Blank, nullptr, nullptr},
        {EKind::Heading, QT_TRANSLATE_NOOP("Statistic", "Zusatzfunktionen"), nullptr},
        {EKind::Blank, nullptr, nullptr},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Eingangsbilddaten zugeschnitten"),
         &HDRStatistic::m_iOriginalImageCropOpened},
        {EKind::Blank, nullptr, nullptr},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Belichtungsreihe horizontal gespiegelt"),
         &HDRStatistic::m_iHMirrorClicked},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Belichtungsreihe vertikal gespiegelt"),
         &HDRStatistic::m_iVMirrorClicked},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Belichtungsreihe nach links rotiert"),
         &HDRStatistic::m_iRotateLeftClicked},
        {EKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Belichtungsreihe nach rechts rotiert"),
         &HDRStatistic::m_iRotateRightClicked},
    };
    // Adding or removing a row stops the build until this number is adjusted, so the length of the
    // report cannot change unnoticed.
    static_assert(sizeof(kItems) / sizeof(kItems[0]) == 68);

    // The context must be the same Statistic that the rows above are marked with, or their
    // translations would not be found. Without a match, translate returns the German source text.
    const auto tr = [](const char *key) { return QCoreApplication::translate("Statistic", key); };
    // Held until the text is finished: the figures then all come from the same moment, and two
    // threads cannot build m_sText at once.
    QMutexLocker lock(&m_Mutex);
    // Assigns where the later steps append, which drops the text of the previous call. The center
    // element opened here stays open until the last line of the report.
    m_sText = QStringLiteral("<center><font size=\"5\">");
    m_sText += QCoreApplication::translate("Program", "VERSION_NAME VARNOOK") + QLatin1Char(' ') +
               QCoreApplication::translate("Program", "VARNOOK VERSION_PRO") + QStringLiteral(" - V3.31.03465 - ") +
               tr("Statistik") + QStringLiteral("<br/><br/>");
    m_sText += QStringLiteral("</font><font size=\"4\">");
    for (const SItem &item : kItems) {
        switch (item.kind) {
        case EKind::Counter:
            // The arg call applies only to the short literal, not to the label joined before it,
            // so a percent sign in a translation is left alone.
            m_sText += tr(item.label) + QStringLiteral(": %1").arg(qint64(this->*item.member), 0, 10) +
                       QStringLiteral("<br/>");
            break;
        case EKind::Megapixels:
            // The counter holds single pixels, and the division turns them into megapixels:
            // 24000000 is shown as 24.00. The format pads to six characters, which HTML folds into
            // ordinary spacing.
            m_sText += tr(item.label) +
                       QString::asprintf(": %6.2f", double(float(this->*item.member) / 1000000.0f)) +
                       QStringLiteral("<br/>");
            break;
        case EKind::Seconds:
            // The counter is in milliseconds, so a stored 2500 is shown as 2.50.
            m_sText += tr(item.label) + QString::asprintf(": %.2f", double(float(this->*item.member) / 1000.0f)) +
                       QStringLiteral("<br/>");
            break;
        case EKind::Heading:
            m_sText += QStringLiteral("<b>") + tr(item.label) + QStringLiteral("</b><br/>");
            break;
        // Adds the line break alone; the label is null here and must not reach the translation.
        case EKind::Blank:
            m_sText += QStringLiteral("<br/>");
            break;
        }
    }
    // Closes the second font element and the center element; the first font element was already
    // closed after the title.
    m_sText += QStringLiteral("</font></center>");
    return m_sText;
}
