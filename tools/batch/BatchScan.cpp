#include "tools/batch/BatchScan.h"

namespace BatchScan {

const QVector<SFileTypeItem> &FileTypeItems()
{
    static const QVector<SFileTypeItem> items;
    return items;
}

const QVector<SMatchModeItem> &MatchModeItems()
{
    static const QVector<SMatchModeItem> items;
    return items;
}

QStringList ExtensionsOfMask(int) { return {}; }
int LoadWaveSize(int, int) { return 1; }
bool caseInsensitiveGreaterThan(const QString &a, const QString &b) { return a.toLower() > b.toLower(); }
QStringList CollectPaths(const QString &, bool) { return {}; }
bool AcceptPath(const QString &, const QStringList &, const QString &) { return false; }
QStringList FilterPaths(const QStringList &, int, const QString &) { return {}; }
SScanResult Scan(const QString &, bool, int, const QString &) { return {}; }

} // namespace BatchScan
