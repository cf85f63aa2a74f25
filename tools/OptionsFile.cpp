/*
 * Keeps the program's settings in an INI file and in a shared in-memory copy. ReadFile first has a
 * damaged file kept, then Read overlays the stored keys on the values the caller passes in,
 * checking numbers against the limits from Ranges. Write stores the full set of keys and WriteFile
 * runs it through the platform's INI writer. Publish puts a snapshot in place for the rest of the
 * program and Current hands it out, falling back to defaults when none has been published. A key
 * added here has to appear in buildKeys, Read and Write alike, and a numeric one in Ranges too.
 */
#include "tools/OptionsFile.h"

#include "gui/windows/HDRDialogs.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace OptionsFile {

namespace {

// The position in this table is the index into SOptionsValues::paths, so reordering the entries
// would attach stored folders to the wrong rows.
const char *const kPathKeys[5] = {"paths/projects", "paths/series", "paths/single", "paths/results", "paths/presets"};
// Slots 0 to 3 have these endings on both the editor key and the editor name key; later slots are
// numbered instead.
const char *const kSlotSuffixes[4] = {"", "_cs6", "_lr4", "_ele11"};

// Runs parallel to kAutomaticsDefaults and to SOptionsValues::automatics: one index selects the
// key, the default and the value. The strings are part of the key names in the file, so their
// spelling must stay as it is or stored settings are no longer found.
const char *const kAutomaticsNames[16] = {
    "m_pAutoResetSharpenSettingsCheckBox", "m_pAutoResetSharpenProtectCheckBox", "m_pResetGrainEngineCheckBox",
    "m_pAutoSafeBoxCheckBox",               "m_pAutoInfoBoxCheckBox",             "m_pAutoUndoRAWCheckBox",
    "m_pAutoUndoHDRpaintCheckBox",          "m_pAutoUndoStencilCheckBox",         "m_pAutoUndoSelectivePaintCheckBox",
    "m_pAutoUndoColorModuleCheckBox",       "m_pAutoRawDevOnImportCheckBox",      "m_pAutoSaveImageCropWindowCheckBox",
    "m_pAutoPOIFullsizeCheckBox",           "m_pBatchRecsursiveCheckBox",         "m_pBatchAutoLoadCheckBox",
    "m_pBatchAutoAddExtensionCheckBox"};
const bool kAutomaticsDefaults[16] = {true,  true,  true, true,  true,  false, false, false,
                                      false, false, true, true,  false, false, false, true};

// The three image editors the program offers in slots 1 to 3 (desktop
// entry ids as Debian installs them); the other slots start empty.
const char *const kDefaultEditors[12] = {"", "gimp.desktop", "org.darktable.darktable.desktop",
                                         "org.kde.krita.desktop", "", "", "", "", "", "", "", ""};

// Collects the key names in a string list and turns them into plain C strings. The total is 5
// paths + 2 + 12 editors + 12 editor names + 20 single keys + 16 automatics = 67, which must match
// the array sizes and the loop limit below.
std::array<const char *, 67> buildKeys()
{
    // Static because the returned pointers point into these byte arrays and have to outlive the
    // call.
    static QByteArray storage[67];
    std::array<const char *, 67> keys{};
    QStringList list;
    for (const char *k : kPathKeys)
        list << QLatin1String(k);
    list << "external/useoriginalpath" << "external/saveformat";
    for (int i = 0; i < 12; ++i)
        list << EditorKey(i);
    for (int i = 0; i < 12; ++i)
        list << EditorNameKey(i);
    list << "external/index" << "external/exportprefix" << "external/exportsuffix" << "gamma/value" << "gamma/view"
         << "OpenCL/activated" << "compression/level" << "compression/multithreadcompression"
         << "compression/undosave" << "compression/undoamountindex" << "compression/undosafetymem"
         << "ToolTips/enabled" << "ProgressBar/m_pProgressBarComboBox" << "fileformat/m_pFFjpgQualitySlider"
         << "fileformat/m_pFFjpgProgressiveCheckBox" << "fileformat/m_pFFjpgOptimizeCheckBox"
         << "fileformat/m_pFFtifCompressionComboBox" << "fileformat/m_pFFpngCompressionComboBox"
         << "fileformat/m_pFFpngInterlaceCheckBox" << "automatics/m_pAutoFirstImageComboBox";
    for (int i = 0; i < 16; ++i)
        list << AutomaticsKey(i);
    // The limit is fixed and not taken from the list: a 68th name would be left out without
    // notice, and a shorter list would be read past its end.
    for (int i = 0; i < 67; ++i) {
        storage[i] = list.at(i).toLatin1();
        keys[i] = storage[i].constData();
    }
    return keys;
}

// Guards only the pointer below. The snapshot behind it is const, so a reader can go on using its
// copy of the pointer after the lock is released.
QMutex g_snapshotMutex;
std::shared_ptr<const SSnapshot> g_snapshot;

// Guards g_reporter, which is empty until SetWriteFailureReporter is called; while it is empty,
// ReportWriteFailure shows a message box itself.
QMutex g_reporterMutex;
std::function<void(const QString &, const QString &)> g_reporter;

// Gives 2 or 0, the numbers of Qt::Checked and Qt::Unchecked. Read gets them back through toBool,
// for which any number but 0 is true.
int checkState(bool checked) { return checked ? 2 : 0; }

// The range of a number key: the indexes of its combo box, or the minimum
// and maximum of its spin box or slider (a slider's position runs from 0
// to 1). A value outside it takes the key's default, and a file holding
// one is kept as damaged before it is rewritten.
struct SRange
{
    const char *key;
    double min, max;
    // True when the value must be an integer, so that text such as "2.5" is refused even if it
    // lies between min and max.
    bool whole;
};

// Built anew on each call because the upper limit of the undo free space depends on the volume in
// the context. Read and ReadFile both take their limits from here, so a value that Read rejects is
// also one the damage check is told about. With 931.5 GB the limit is 931; below 1 GB it is raised
// to 1 so that the range is never empty.
std::vector<SRange> Ranges(const SContext &context)
{
    std::vector<SRange> ranges = {
        {"external/saveformat", 0, 2, true},
        {"external/index", 0, 11, true},
        {"gamma/value", 0.1, 9.9, false},
        {"compression/level", 0, 1, false},
        {"compression/undoamountindex", 0, 5, true},
        {"ProgressBar/m_pProgressBarComboBox", 0, 3, true},
        {"fileformat/m_pFFjpgQualitySlider", 0, 1, false},
        {"fileformat/m_pFFtifCompressionComboBox", 0, 3, true},
        {"fileformat/m_pFFpngCompressionComboBox", 0, 3, true},
        {"automatics/m_pAutoFirstImageComboBox", 0, 1, true},
    };
    // The undo free space runs from 1 GB to the size of the volume; on a
    // volume of unknown size any number from 1 up will do.
    ranges.push_back({"compression/undosafetymem", 1.0,
                      context.diskTotalGB > 0.0 ? std::max(1.0, std::floor(context.diskTotalGB))
                                                : std::numeric_limits<double>::max(),
                      false});
    return ranges;
}

} // namespace

QString AutomaticsKey(int i) { return QStringLiteral("automatics/") + QLatin1String(kAutomaticsNames[i]); }

QString PathKey(int i) { return QLatin1String(kPathKeys[i]); }

// Slot 1 gives "external/editor_cs6", while slot 4 gives "external/editor5", because the numbered
// keys count from 1. The slot must not be negative, as it indexes the suffix table unchecked.
QString EditorKey(int slot)
{
    return slot < 4 ? QStringLiteral("external/editor") + QLatin1String(kSlotSuffixes[slot])
                    : QStringLiteral("external/editor%1").arg(slot + 1);
}

QString EditorNameKey(int slot)
{
    return slot < 4 ? QStringLiteral("external/editorname") + QLatin1String(kSlotSuffixes[slot])
                    : QStringLiteral("external/editorname%1").arg(slot + 1);
}

const std::array<const char *, 67> &Keys()
{
    // Filled once on the first call; initialisation of a local static is thread-safe, so buildKeys
    // never runs twice over its shared storage.
    static const std::array<const char *, 67> keys = buildKeys();
    return keys;
}

QString FilePath() { return platform::userFolder() + QStringLiteral("options.ini"); }

QString DefaultEditor(int slot) { return slot >= 0 && slot < 12 ? QLatin1String(kDefaultEditors[slot]) : QString(); }

// The names are translated at the moment of the call, so the result follows the translator
// installed then. Any slot outside 0 to 3 gets the placeholder.
QString DefaultEditorName(int slot)
{
    switch (slot) {
    case 0: return QCoreApplication::translate("HDROptionsWindow", "Bildbearbeiter");
    case 1: return QCoreApplication::translate("HDROptionsWindow", "Bildbearbeiter CS6");
    case 2: return QCoreApplication::translate("HDROptionsWindow", "Bildbearbeiter LR4");
    case 3: return QCoreApplication::translate("HDROptionsWindow", "Bildbearbeiter ELE11");
    default: return QStringLiteral("---");
    }
}

// A tenth of the volume, cut to whole gigabytes: 256 GB gives 25.
int UndoSafetyDefault(double diskTotalGB) { return int(diskTotalGB / 10.0); }

// Resets only the groups whose bits are set in the mask and leaves the other fields of v
// untouched, so single groups can be reset or all of them combined with |.
void ApplyDefaults(SOptionsValues &v, int groups, const SContext &context)
{
    if (groups & eDEF_PROGRAM) {
        for (QString &p : v.paths)
            p.clear();
        v.openCL = context.openCLEnabled;
        v.gammaValue = 2.2;
        v.gammaView = false;
        v.compressionLevel = 0.2f;
        v.multithreadCompression = true;
        v.undoSave = true;
        // An unknown volume size keeps the value in force.
        if (context.diskTotalGB > 0.0)
            v.undoSafetyMem = UndoSafetyDefault(context.diskTotalGB);
        v.undoAmountIndex = 5;
        v.toolTips = true;
        v.progressBarIndex = 3;
    }
    if (groups & eDEF_EXPORT) {
        v.saveFormat = 2;
        v.useOriginalPath = true;
        for (int i = 0; i < 12; ++i) {
            v.editor[i] = DefaultEditor(i);
            v.editorName[i] = DefaultEditorName(i);
        }
        v.externalIndex = 0;
        // Selects the first slot that has an editor. Slot 0 is empty in the default table, so with
        // the present entries the index becomes 1.
        for (int i = 0; i < 12; ++i) {
            if (!v.editor[i].isEmpty()) {
                v.externalIndex = i;
                break;
            }
        }
        v.exportPrefix.clear();
        v.exportSuffix = QStringLiteral("VARNOOK");
    }
    if (groups & eDEF_FILEFORMAT) {
        // The slider position is stored as a fraction from 0 to 1; 85/90 is about 0.944.
        v.jpgQuality = 85.0f / 90.0f;
        v.jpgOptimize = false;
        v.jpgProgressive = false;
        v.tifCompression = 3;
        v.pngCompression = 2;
        v.pngInterlace = false;
    }
    if (groups & eDEF_AUTOMATICS) {
        v.autoFirstImage = 1;
        for (int i = 0; i < 16; ++i)
            v.automatics[i] = kAutomaticsDefaults[i];
    }
}

// Works on top of what v already holds. For most keys a missing entry leaves the value in v alone,
// whereas a number that is present but unusable takes its default. The paths, editor slot 0, the
// editor index, the gamma view, OpenCL, the progress bar and the info box automatic differ: when
// missing, they get a fixed value whatever v held.
void Read(const QSettings &s, SOptionsValues &v, const SContext &context)
{
    auto has = [&s](const QString &key) { return s.contains(key); };
    const std::vector<SRange> ranges = Ranges(context);
    // A number key's value when it is a number within its range, else the
    // fallback.
    auto number = [&s, &ranges](const char *key, double fallback) {
        // The result of the search is used without a test for the end, so every key passed to this
        // lambda needs an entry in Ranges.
        const auto range = std::find_if(ranges.begin(), ranges.end(),
                                        [key](const SRange &r) { return std::strcmp(r.key, key) == 0; });
        const QString text = s.value(QLatin1String(key)).toString().trimmed();
        bool ok = false;
        // A whole number is parsed as an integer, so "1.5" fails here instead of being rounded.
        // For the save format, "7" parses but exceeds the maximum of 2 and yields the fallback.
        const double value = range->whole ? double(text.toLongLong(&ok)) : text.toDouble(&ok);
        return ok && value >= range->min && value <= range->max ? value : fallback;
    };
    // Starts as a copy of v and not as an empty object, because ApplyDefaults leaves the undo free
    // space alone when the volume size is unknown; the fallback is then the value the caller had.
    SOptionsValues defaults = v;
    ApplyDefaults(defaults, eDEF_PROGRAM | eDEF_EXPORT | eDEF_FILEFORMAT | eDEF_AUTOMATICS, context);
    // The default folders are read without a presence test: a missing key
    // empties its row.
    for (int i = 0; i < 5; ++i)
        v.paths[i] = s.value(PathKey(i), QString()).toString();
    if (has("external/useoriginalpath"))
        v.useOriginalPath = s.value("external/useoriginalpath").toBool();
    if (has("external/saveformat"))
        v.saveFormat = int(number("external/saveformat", defaults.saveFormat));
    // Without a stored index the choice goes to slot 0, not to the first filled slot as in
    // ApplyDefaults. An index outside 0 to 11, such as 12, also ends up as 0.
    v.externalIndex = 0;
    // Slot 0 is read like the folders, without a presence test, so a missing key empties it. Slots
    // 1 to 11 keep the value from v in that case.
    v.editor[0] = s.value(EditorKey(0), QString()).toString();
    for (int i = 1; i < 12; ++i)
        if (has(EditorKey(i)))
            v.editor[i] = s.value(EditorKey(i)).toString();
    for (int i = 0; i < 12; ++i)
        if (has(EditorNameKey(i)))
            v.editorName[i] = s.value(EditorNameKey(i)).toString();
    if (has("external/index"))
        v.externalIndex = int(number("external/index", 0));
    if (has("external/exportprefix"))
        v.exportPrefix = s.value("external/exportprefix").toString();
    if (has("external/exportsuffix"))
        v.exportSuffix = s.value("external/exportsuffix").toString();
    if (has("gamma/value"))
        v.gammaValue = float(number("gamma/value", defaults.gammaValue));
    v.gammaView = has("gamma/view") ? s.value("gamma/view").toBool() : false;
    // The stored choice counts only when the context has OpenCL enabled. A calcForceMode of 0
    // comes afterwards and overrides both, so the order of these two steps matters.
    v.openCL = context.openCLEnabled ? s.value("OpenCL/activated", false).toBool() : false;
    if (context.calcForceMode == 0)
        v.openCL = true;
    if (has("compression/level"))
        v.compressionLevel = float(number("compression/level", defaults.compressionLevel));
    if (has("compression/multithreadcompression"))
        v.multithreadCompression = s.value("compression/multithreadcompression").toBool();
    if (has("compression/undosave"))
        v.undoSave = s.value("compression/undosave").toBool();
    if (has("compression/undoamountindex"))
        v.undoAmountIndex = int(number("compression/undoamountindex", defaults.undoAmountIndex));
    if (has("compression/undosafetymem"))
        v.undoSafetyMem = number("compression/undosafetymem", defaults.undoSafetyMem);
    if (has("ToolTips/enabled"))
        v.toolTips = s.value("ToolTips/enabled").toBool();
    v.progressBarIndex = has("ProgressBar/m_pProgressBarComboBox")
                             ? int(number("ProgressBar/m_pProgressBarComboBox", defaults.progressBarIndex))
                             : 3;
    if (has("fileformat/m_pFFjpgQualitySlider"))
        v.jpgQuality = float(number("fileformat/m_pFFjpgQualitySlider", defaults.jpgQuality));
    if (has("fileformat/m_pFFjpgProgressiveCheckBox"))
        v.jpgProgressive = s.value("fileformat/m_pFFjpgProgressiveCheckBox").toBool();
    if (has("fileformat/m_pFFjpgOptimizeCheckBox"))
        v.jpgOptimize = s.value("fileformat/m_pFFjpgOptimizeCheckBox").toBool();
    if (has("fileformat/m_pFFtifCompressionComboBox"))
        v.tifCompression = int(number("fileformat/m_pFFtifCompressionComboBox", defaults.tifCompression));
    if (has("fileformat/m_pFFpngCompressionComboBox"))
        v.pngCompression = int(number("fileformat/m_pFFpngCompressionComboBox", defaults.pngCompression));
    if (has("fileformat/m_pFFpngInterlaceCheckBox"))
        v.pngInterlace = s.value("fileformat/m_pFFpngInterlaceCheckBox").toBool();
    if (has("automatics/m_pAutoFirstImageComboBox"))
        v.autoFirstImage = int(number("automatics/m_pAutoFirstImageComboBox", defaults.autoFirstImage));
    // A missing key leaves the automatic as it was in v, except for the info box, which is
    // switched on.
    for (int i = 0; i < 16; ++i) {
        if (has(AutomaticsKey(i)))
            v.automatics[i] = s.value(AutomaticsKey(i)).toBool();
        else if (i == eAUTO_INFO_BOX)
            v.automatics[i] = true;
    }
}

// Passes the limits of Ranges on to the damage check, split into whole and fractional numbers,
// before any value is read.
void ReadFile(const QString &path, SOptionsValues &values, const SContext &context)
{
    // The file is rewritten with every key right after it is read, so a
    // damaged file would silently become defaults: its text is kept first.
    platform::SIniRules rules;
    for (const SRange &r : Ranges(context)) {
        if (r.whole)
            rules.wholeNumbers.push_back({QLatin1String(r.key), qint64(r.min), qint64(r.max)});
        else
            rules.numbersWithin.push_back({QLatin1String(r.key), r.min, r.max});
    }
    platform::keepDamagedIniFile(path, rules);
    // With no file the caller's values stay as they are. Running Read on an absent file would
    // instead empty the folders and editor slot 0 and set the fixed values it uses for missing
    // keys.
    if (!QFileInfo::exists(path))
        return;
    const QSettings settings(path, QSettings::IniFormat);
    Read(settings, values, context);
}

void Write(QSettings &s, const SOptionsValues &v)
{
    // Removes everything first, so keys that the program does not know do not survive a rewrite.
    // The calls below then store all 67 keys, including empty strings.
    s.clear();
    for (int i = 0; i < 5; ++i)
        s.setValue(PathKey(i), v.paths[i]);
    s.setValue("external/useoriginalpath", v.useOriginalPath);
    s.setValue("external/saveformat", v.saveFormat);
    for (int i = 0; i < 12; ++i)
        s.setValue(EditorKey(i), v.editor[i]);
    for (int i = 0; i < 12; ++i)
        s.setValue(EditorNameKey(i), v.editorName[i]);
    s.setValue("external/index", v.externalIndex);
    s.setValue("external/exportprefix", v.exportPrefix);
    s.setValue("external/exportsuffix", v.exportSuffix);
    s.setValue("gamma/value", v.gammaValue);
    s.setValue("gamma/view", v.gammaView);
    s.setValue("OpenCL/activated", checkState(v.openCL));
    // The explicit QVariant wraps the value as it is; the slider quality below is handled the same
    // way.
    s.setValue("compression/level", QVariant(v.compressionLevel));
    s.setValue("compression/multithreadcompression", v.multithreadCompression);
    s.setValue("compression/undosave", v.undoSave);
    s.setValue("compression/undoamountindex", v.undoAmountIndex);
    s.setValue("compression/undosafetymem", v.undoSafetyMem);
    s.setValue("ToolTips/enabled", checkState(v.toolTips));
    s.setValue("ProgressBar/m_pProgressBarComboBox", v.progressBarIndex);
    s.setValue("fileformat/m_pFFjpgQualitySlider", QVariant(v.jpgQuality));
    s.setValue("fileformat/m_pFFjpgProgressiveCheckBox", v.jpgProgressive);
    s.setValue("fileformat/m_pFFjpgOptimizeCheckBox", v.jpgOptimize);
    s.setValue("fileformat/m_pFFtifCompressionComboBox", v.tifCompression);
    s.setValue("fileformat/m_pFFpngCompressionComboBox", v.pngCompression);
    s.setValue("fileformat/m_pFFpngInterlaceCheckBox", v.pngInterlace);
    s.setValue("automatics/m_pAutoFirstImageComboBox", v.autoFirstImage);
    for (int i = 0; i < 16; ++i)
        s.setValue(AutomaticsKey(i), v.automatics[i]);
}

// The lambda holds the values by reference, so it has to run before writeIniFile returns. The
// result and the error text come straight from that function; telling the user is left to
// ReportWriteFailure.
bool WriteFile(const QString &path, const SOptionsValues &values, QString *error)
{
    return platform::writeIniFile(path, [&values](QSettings &s) { Write(s, values); }, false, error);
}

// The copy is made before the lock is taken, so the lock covers only the exchange of pointers.
// Readers that fetched the previous snapshot keep it alive and unchanged until they let go of it.
void Publish(const SSnapshot &snapshot)
{
    auto next = std::make_shared<const SSnapshot>(snapshot);
    QMutexLocker lock(&g_snapshotMutex);
    g_snapshot = std::move(next);
}

// Never returns null. When nothing has been published, a snapshot of defaults for an empty context
// is created under the lock and stored, so later callers share the same one until Publish replaces
// it. Callers should fetch the pointer once and keep it while they need values that belong
// together.
std::shared_ptr<const SSnapshot> Current()
{
    QMutexLocker lock(&g_snapshotMutex);
    if (!g_snapshot) {
        SSnapshot defaults;
        ApplyDefaults(defaults.values, eDEF_PROGRAM | eDEF_EXPORT | eDEF_FILEFORMAT | eDEF_AUTOMATICS, SContext());
        g_snapshot = std::make_shared<const SSnapshot>(defaults);
    }
    return g_snapshot;
}

void ReportWriteFailure(const QString &path, const QString &reason)
{
    // Both texts go into one arg call, so a "%2" that happens to be in the path is not replaced by
    // the reason.
    std::printf("%s\n", QStringLiteral("ERROR: settings file not written: %1 (%2)")
                            .arg(path, reason)
                            .toLocal8Bit()
                            .constData());
    // Flushed at once so that the line is out before the reporter or the modal box below takes
    // over.
    std::fflush(stdout);
    // The reporter is copied under the lock and called after it is released. QMutex is not
    // recursive by default, so a reporter that called SetWriteFailureReporter would otherwise
    // block on itself.
    std::function<void(const QString &, const QString &)> reporter;
    {
        QMutexLocker lock(&g_reporterMutex);
        reporter = g_reporter;
    }
    if (reporter) {
        reporter(path, reason);
        return;
    }
    // Reached only without a reporter. As a widget, the box needs the GUI thread, and exec holds
    // the caller until it is closed. The path is escaped so that characters such as < or & are not
    // taken as markup; the reason appears only in the printed line.
    HDRMessageBox box(nullptr, QMessageBox::Warning, QCoreApplication::translate("HDROptionsWindow", "Warnung"),
                      QCoreApplication::translate("HDROptionsWindow",
                                                  "Die Einstellungsdatei %1 konnte nicht gespeichert werden.")
                          .arg(path.toHtmlEscaped()),
                      QString(), QCoreApplication::translate("HDROptionsWindow", "Ok"));
    box.exec();
}

// Replaces the previous reporter; passing an empty function brings the message box back. A call
// already under way in ReportWriteFailure finishes with the copy it took, so whatever the old
// reporter captured must still be valid then.
void SetWriteFailureReporter(std::function<void(const QString &, const QString &)> reporter)
{
    QMutexLocker lock(&g_reporterMutex);
    g_reporter = std::move(reporter);
}

} // namespace OptionsFile
