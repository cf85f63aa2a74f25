/*
 * Supplies the save formats for the two batch modes and remembers the chosen one of each in a
 * small settings file. A nonzero hdrMode picks the fusion list and key, zero the post-processing
 * ones. Only the list index is stored, so reordering a list or inserting an entry changes what
 * existing files mean. Reading and writing both pass through ClampIndex.
 */
#include "tools/batch/BatchFormats.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

#include "platform/IniFile.h"
#include "platform/Paths.h"

namespace BatchFormats {

namespace {

const char kFileName[] = "batchsaveformat.ini";

// A stored index far outside any list is damage, not a choice; the rule
// keeps such a file as "<name>.damaged" before it is rewritten.
platform::SIniRules Rules()
{
    platform::SIniRules rules;
    // An index just past its list, such as 9, is within these limits and is merely clamped on
    // reading.
    rules.wholeNumbers.push_back({QStringLiteral("saveformat_fusion"), -1000000, 1000000});
    rules.wholeNumbers.push_back({QStringLiteral("saveformat_pp"), -1000000, 1000000});
    return rules;
}

} // namespace

const QVector<SBatchFormat> &FormatList(int hdrMode)
{
    // The macro only marks the texts for translation; whoever shows them has to translate them in
    // the context "HDRBatchWindow".
    static const QVector<SBatchFormat> fusion = {
        {".hdr", QT_TRANSLATE_NOOP("HDRBatchWindow", "Radiance RGBE (*.hdr)")},
        {".exr", QT_TRANSLATE_NOOP("HDRBatchWindow", "Open EXR (*.exr)")},
        {".tif32", QT_TRANSLATE_NOOP("HDRBatchWindow", "TIFF 32-Bit (*.tif32)")},
        {".pfm", QT_TRANSLATE_NOOP("HDRBatchWindow", "Portable Floatmap 32-Bit (*.pfm)")},
    };
    static const QVector<SBatchFormat> postProcessing = {
        {".tif", QT_TRANSLATE_NOOP("HDRBatchWindow", "TIF 8-Bit (*.tif)")},
        {".jpg", QT_TRANSLATE_NOOP("HDRBatchWindow", "Jpeg 8-Bit (*.jpg)")},
        {".tiff", QT_TRANSLATE_NOOP("HDRBatchWindow", "TIFF 16-Bit (*.tiff)")},
        {".png", QT_TRANSLATE_NOOP("HDRBatchWindow", "PNG 16-Bit (*.png)")},
        {".jp2", QT_TRANSLATE_NOOP("HDRBatchWindow", "Jpeg 16-Bit (*.jp2)")},
    };
    return hdrMode != 0 ? fusion : postProcessing;
}

QString SettingsKey(int hdrMode)
{
    return hdrMode != 0 ? QStringLiteral("saveformat_fusion") : QStringLiteral("saveformat_pp");
}

int DefaultIndex(int hdrMode) { return hdrMode != 0 ? 0 : 1; }

int ClampIndex(int hdrMode, int index)
{
    // Into the list, so that a run always has an extension.
    return std::clamp(index, 0, int(FormatList(hdrMode).size()) - 1);
}

QString ExtensionOf(int hdrMode, int index)
{
    // Clamping keeps at() inside the list: for post-processing, index 9 becomes 4 and gives
    // ".jp2", and -1 becomes 0 and gives ".tif".
    return QString::fromLatin1(FormatList(hdrMode).at(ClampIndex(hdrMode, index)).extension);
}

QString SettingsPath() { return QDir(platform::userFolder()).filePath(QLatin1String(kFileName)); }

int SaveFormatFromSettings(int hdrMode)
{
    const QString path = SettingsPath();
    const QFileInfo info(path);
    if (!info.isFile())
        return DefaultIndex(hdrMode);
    // A damaged or oversized file is not parsed.
    bool whole = false;
    // Damage that doesn't set `whole` doesn't stop the read; the key is still looked up below.
    if (!platform::iniDamage(path, {}, &whole).isEmpty() && whole)
        return DefaultIndex(hdrMode);
    QSettings settings(path, QSettings::IniFormat);
    const QString key = SettingsKey(hdrMode);
    if (!settings.contains(key))
        return DefaultIndex(hdrMode);
    // A value that is no number reads as 0.
    return ClampIndex(hdrMode, settings.value(key).toInt());
}

bool SaveFormatToSettings(int hdrMode, int index, QString *error)
{
    // A negative index, such as the -1 of a combo box with no selection, is no choice: the stored
    // value stays and the call counts as success.
    if (index < 0)
        return true;
    const QString path = SettingsPath();
    // Comes before the write, and a failure gives up the save, because rewriting the file would
    // lose the damaged text.
    if (!platform::keepDamagedIniFile(path, Rules())) {
        if (error)
            *error = QStringLiteral("%1: the damaged file could not be kept").arg(path);
        return false;
    }
    const QString key = SettingsKey(hdrMode);
    return platform::writeIniFile(
        path, [&](QSettings &settings) { settings.setValue(key, ClampIndex(hdrMode, index)); }, true, error);
}

} // namespace BatchFormats
