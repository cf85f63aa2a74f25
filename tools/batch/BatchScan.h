#pragma once
// The batch window's folder scan: the file-type groups and their
// extensions (50 in all), the match modes with their load-wave sizes, the collection of
// a folder's files (sub-folders on request, never through a symbolic link)
// in the order the series boxes are created, and the extension and name
// filter. Pure functions: no widget, no global.

#include <QString>
#include <QStringList>
#include <QVector>

namespace BatchScan {

// Extension groups of the file-type box; a mask combines them.
enum EExtensionGroup {
    eGroupJpeg = 1,
    eGroupTif = 2,
    eGroupHDR = 4,
    eGroupRAW = 8,
    eGroupPng = 16,
    eGroupOther = 32, // reached only through "alle Bilder"
    eGroupAll = 63,
};

// One entry of the file-type box ("Dateityp:"): caption (translated in the
// context "HDRBatchWindow") and the mask as item data.
struct SFileTypeItem {
    const char *caption;
    int mask;
};
// "alle Bilder" 63, "Kamera RAW" 8, "Jpeg" 1, "Tif" 2, "Png" 16,
// "HDR-Formate" 4, in this order.
const QVector<SFileTypeItem> &FileTypeItems();

// One entry of the match-mode box ("Zuordnung:"): "Automatische Zuordnung"
// 0, "Einzelbilder" 1, "2-Bilder Gruppierung" .. "9-Bilder Gruppierung" 2..9.
struct SMatchModeItem {
    QString caption; // source text, translated in the context "HDRBatchWindow"
    int data;
};
const QVector<SMatchModeItem> &MatchModeItems();
// The match mode the form reset selects ("Einzelbilder").
inline constexpr int kDefaultMatchMode = 1;

// The extensions of a mask, lower case with the dot, appended group by
// group in the order 1, 2, 16, 32, 4, 8 (50 for eGroupAll).
QStringList ExtensionsOfMask(int mask);

// Threads per load wave: the match mode's data, or idealThreads for the
// automatic mode 0 (at least 1 either way).
int LoadWaveSize(int matchMode, int idealThreads);

// True when a, lower-cased, compares greater than b, lower-cased (plain
// character codes): the scan's descending order.
bool caseInsensitiveGreaterThan(const QString &a, const QString &b);

// The full paths of the folder's files: with `recursive` every file below
// the folder, else the folder's own files; symbolic links to folders are
// never followed. Sorted with caseInsensitiveGreaterThan. A folder that is
// empty, relative or missing gives no path.
QStringList CollectPaths(const QString &folder, bool recursive);

// A path passes when it ends with one of the extensions (any case) and,
// with a filter text, its name part (from the last "/" inclusive) contains
// the text (any case): "/IMG" thus keeps names that begin with IMG.
bool AcceptPath(const QString &path, const QStringList &extensions, const QString &filterText);
QStringList FilterPaths(const QStringList &paths, int mask, const QString &filterText);

// A whole scan: collected, then filtered, in load order.
struct SScanResult {
    int found = 0;          // paths before the extension filter
    QStringList accepted;   // in load order
};
SScanResult Scan(const QString &folder, bool recursive, int mask, const QString &filterText);

// A scan of more paths than this shows the window in its large size and
// computes no previews (250 and up).
inline constexpr int kMaxPreviewSeries = 249;
// Pictures with a side under this many pixels are skipped by the load.
inline constexpr int kMinimumSide = 500;

} // namespace BatchScan
