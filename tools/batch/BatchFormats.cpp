#include "tools/batch/BatchFormats.h"

namespace BatchFormats {

const QVector<SBatchFormat> &FormatList(int)
{
    static const QVector<SBatchFormat> list;
    return list;
}
QString SettingsKey(int hdrMode) { return hdrMode ? QStringLiteral("saveformat_fusion") : QStringLiteral("saveformat_pp"); }
int DefaultIndex(int hdrMode) { return hdrMode ? 0 : 1; }
int ClampIndex(int hdrMode, int) { return DefaultIndex(hdrMode); }
QString ExtensionOf(int, int) { return {}; }
QString SettingsPath() { return {}; }
int SaveFormatFromSettings(int hdrMode) { return DefaultIndex(hdrMode); }
bool SaveFormatToSettings(int, int, QString *) { return false; }

} // namespace BatchFormats
