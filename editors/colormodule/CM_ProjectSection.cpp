// Saving and loading the colour module's project section.

#include "editors/colormodule/CM_ProjectSection.h"

#include "platform/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <climits>
#include <cstdio>

namespace ColorModule {

// Writes the display settings and the layer list into one settings file in the project's data
// folder and reads them back. Save caps the layer count, lets each layer write itself into its own
// numbered group and clears out other files only once the write has succeeded. Load first puts its
// outputs into their default state, then checks the major version and bounds each index and count
// before it builds the layers. Both sides rely on the same group names and keys.
const char *const SDisplaySettings::strSAVE_GROUP_NAME = "DisplayControls";
const char *const CProjectSection::STR_DIR_NAME = "ColorModule";
const char *const CProjectSection::ID_FILE_VERSION_MAJOR = "VersionMajor";
const char *const CProjectSection::ID_FILE_VERSION_MINOR = "VersionMinor";

namespace {

constexpr int kVersionMajor = 1;
constexpr int kVersionMinor = 0;

QString layerGroup(int index) { return QStringLiteral("Layer%1").arg(index); }

// A whole number of the file within lo .. hi, else `fallback`.
qint64 readWhole(const QSettings &ini, const QString &key, qint64 lo, qint64 hi, qint64 fallback)
{
    const QVariant v = ini.value(key);
    if (!v.isValid())
        return fallback;
    // Whole numbers only; one beyond 64 bits saturates and so stays out of
    // range instead of wrapping into it.
    static const QRegularExpression whole(QStringLiteral("^\\s*[+-]?[0-9]+\\s*$"));
    // Text such as "3.5" or "abc" gets the fallback here, before any conversion could turn it into
    // a number.
    if (!whole.match(v.toString()).hasMatch())
        return fallback;
    const qint64 n = platform::iniWholeNumber(v);
    return n < lo || n > hi ? fallback : n;
}

} // namespace

QString CProjectSection::SettingsFilepath(const QString &folder) { return folder + QStringLiteral("/ColorModule.ini"); }

bool CProjectSection::Save(const QString &dataFolder, const SDisplaySettings &display, const TLayerList &layers,
                           QString *error)
{
    std::printf("CColorModule::SaveProject() -> %s\n", qPrintable(dataFolder));
    const QString folder = dataFolder + QLatin1Char('/') + QLatin1String(STR_DIR_NAME);
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("Cannot create the folder %1").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    const QString path = SettingsFilepath(folder);
    const bool written = platform::writeIniFile(
        path,
        [&](QSettings &ini) {
            ini.setValue(QLatin1String(ID_FILE_VERSION_MAJOR), kVersionMajor);
            ini.setValue(QLatin1String(ID_FILE_VERSION_MINOR), kVersionMinor);
            std::printf("CColorModule::SaveProject() -> Saving data version  V%d.%d\n", kVersionMajor, kVersionMinor);
            ini.beginGroup(QLatin1String(SDisplaySettings::strSAVE_GROUP_NAME));
            ini.setValue(QStringLiteral("m_bRealtimeUpdate"), display.m_bRealtimeUpdate);
            ini.setValue(QStringLiteral("m_iMMColor"), display.m_iMMColor);
            ini.setValue(QStringLiteral("m_iPMColor"), display.m_iPMColor);
            ini.endGroup();
            std::printf("ColorModule::CColorControls::tSave()\n");
            // Six is the limit on both sides. The count is taken from the capped number, so it
            // matches the groups Layer0 to Layer5 at most.
            const int n = int(qMin<qsizetype>(layers.size(), eMAX_LAYERS));
            ini.setValue(QStringLiteral("Layer"), n);
            for (int i = 0; i < n; ++i) {
                ini.beginGroup(layerGroup(i));
                // SLayerData::tSave writes bare keys into the open group, so the group has to be
                // opened and closed around each layer.
                layers[i].tSave(ini);
                ini.endGroup();
            }
        },
        false, error);
    // Leaves before the clean-up below, so a failed write removes nothing from the folder.
    if (!written)
        return false;
    // Files of an older save go only now that the new section is complete.
    const QString keep = QFileInfo(path).fileName();
    // Hidden and system files are listed too, as the default filter could leave them behind.
    // Subfolders are not listed and stay.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QFileInfo &e : entries)
        if (e.fileName() != keep)
            QFile::remove(e.absoluteFilePath());
    return true;
}

bool CProjectSection::Load(const QString &dataFolder, SDisplaySettings &display, TLayerList &layers)
{
    std::printf("CColorModule::tLoadProject() -> %s\n", qPrintable(dataFolder));
    // Reset before the first possible return, so a caller that gets false holds defaults and an
    // empty list and nothing from an earlier project.
    display = SDisplaySettings();
    layers.clear();
    const QString folder = dataFolder + QLatin1Char('/') + QLatin1String(STR_DIR_NAME);
    const QString path = SettingsFilepath(folder);
    if (!QFileInfo(folder).isDir() || !QFileInfo(path).isFile())
        return false;
    const platform::CIniSnapshot snapshot(path);
    // Only a reference, so the snapshot has to stay in scope until the last value is read.
    const QSettings &ini = snapshot.settings();
    // The bounds are those of int, which makes the narrowing cast lossless. A missing or
    // unreadable version becomes -1 and so fails the check below.
    const int major = int(readWhole(ini, QLatin1String(ID_FILE_VERSION_MAJOR), INT_MIN, INT_MAX, -1));
    const int minor = int(readWhole(ini, QLatin1String(ID_FILE_VERSION_MINOR), INT_MIN, INT_MAX, -1));
    std::printf("CColorModule::tLoadProject() -> Found data version  V%d.%d\n", major, minor);
    // Only the major number decides: version 1.7 is read, 2.0 is not. A change that this reader
    // cannot cope with therefore needs a new major number.
    if (major != kVersionMajor)
        return false;

    const QString g = QLatin1String(SDisplaySettings::strSAVE_GROUP_NAME) + QLatin1Char('/');
    const QVariant realtime = ini.value(g + QStringLiteral("m_bRealtimeUpdate"));
    if (realtime.isValid()) {
        const QString s = realtime.toString().trimmed().toLower();
        // Any other text leaves the default, which is true.
        if (s == QLatin1String("true") || s == QLatin1String("1"))
            display.m_bRealtimeUpdate = true;
        else if (s == QLatin1String("false") || s == QLatin1String("0"))
            display.m_bRealtimeUpdate = false;
    }
    // A colour index outside the list reads as the first colour.
    display.m_iMMColor = int(readWhole(ini, g + QStringLiteral("m_iMMColor"), 0, SDisplaySettings::eMM_COLORS - 1, 0));
    display.m_iPMColor = int(readWhole(ini, g + QStringLiteral("m_iPMColor"), 0, SDisplaySettings::ePM_COLORS - 1, 0));

    std::printf("ColorModule::CColorControls::tLoad()\n");
    // A seventh layer is refused, so larger counts read six.
    const qint64 n = readWhole(ini, QStringLiteral("Layer"), LLONG_MIN, LLONG_MAX, 0);
    // A negative count runs no pass and 9 stops after six. The count decides, not the groups: with
    // a count of 3 and only Layer0 present, two more layers are added in their reset state.
    for (int i = 0; i < n && i < eMAX_LAYERS; ++i) {
        // Constructed anew in each pass because tLoad keeps the present value of a field that the
        // file lacks; a shared object would pass values on from the layer before.
        SLayerData layer;
        layer.tLoad(ini, layerGroup(i));
        layers.append(layer);
    }
    return true;
}

} // namespace ColorModule
