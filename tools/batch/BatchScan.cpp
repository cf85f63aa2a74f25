/*
 * Turns a folder and a type mask into the sorted list of files that the batch window loads. Scan
 * runs the whole chain: CollectPaths lists and sorts the files, then FilterPaths expands the mask
 * once and tests every path with AcceptPath, so the accepted list keeps the sorted order. The
 * tables are static locals built on first use, and no call leaves behind state that changes a
 * later result.
 */
#include "tools/batch/BatchScan.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

namespace BatchScan {

const QVector<SFileTypeItem> &FileTypeItems()
{
    // QT_TRANSLATE_NOOP only marks a caption for extraction and leaves the German source text in
    // place, so whoever shows it has to translate it.
    static const QVector<SFileTypeItem> items = {
        {QT_TRANSLATE_NOOP("HDRBatchWindow", "alle Bilder"), eGroupAll},
        {QT_TRANSLATE_NOOP("HDRBatchWindow", "Kamera RAW"), eGroupRAW},
        {QT_TRANSLATE_NOOP("HDRBatchWindow", "Jpeg"), eGroupJpeg},
        {QT_TRANSLATE_NOOP("HDRBatchWindow", "Tif"), eGroupTif},
        {QT_TRANSLATE_NOOP("HDRBatchWindow", "Png"), eGroupPng},
        {QT_TRANSLATE_NOOP("HDRBatchWindow", "HDR-Formate"), eGroupHDR},
    };
    return items;
}

const QVector<SMatchModeItem> &MatchModeItems()
{
    static const QVector<SMatchModeItem> items = [] {
        QVector<SMatchModeItem> list;
        list.append({QStringLiteral("Automatische Zuordnung"), 0});
        list.append({QStringLiteral("Einzelbilder"), 1});
        // The same n goes into caption and data: "4-Bilder Gruppierung" carries 4, which
        // LoadWaveSize returns unchanged as the wave size.
        for (int n = 2; n <= 9; ++n)
            list.append({QStringLiteral("%1-Bilder Gruppierung").arg(n), n});
        return list;
    }();
    return items;
}

QStringList ExtensionsOfMask(int mask)
{
    // The groups in the order their extensions are appended.
    static const struct {
        int bit;
        const char *extensions;
    } kGroups[] = {
        {eGroupJpeg, ".jpg .jpeg .jif .jxr .hdp .wdp"},
        {eGroupTif, ".tif .tiff .tif32"},
        {eGroupPng, ".png"},
        {eGroupOther, ".jp2 .bmp .psd .pcx .tga .pcd .ppm .koa .iff .lbm .pict .pct .pic .sgi"},
        {eGroupHDR, ".exr .hdr .pfm"},
        {eGroupRAW, ".dng .cr2 .crw .raf .fff .3fr .iiq .kdc .dcr .mrw .nef .nrw .nrf .orf .rw2 .raw .rwl .pef "
                    ".x3f .srw .sr2 .srf .arw"},
    };
    // The table's order decides the result, not the bit values: mask 5 gives the six Jpeg
    // extensions, then the three HDR ones. Mask 0 gives an empty list, with which AcceptPath
    // rejects every path.
    QStringList list;
    for (const auto &group : kGroups)
        if (mask & group.bit)
            list += QString::fromLatin1(group.extensions).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return list;
}

int LoadWaveSize(int matchMode, int idealThreads)
{
    const int size = matchMode == 0 ? idealThreads : matchMode;
    return std::max(1, size);
}

// Digits compare as characters, so "IMG_9" sorts before "IMG_10". Paths differing only in case
// count as equal, and std::sort leaves their mutual order open.
bool caseInsensitiveGreaterThan(const QString &a, const QString &b) { return a.toLower() > b.toLower(); }

QStringList CollectPaths(const QString &folder, bool recursive)
{
    QStringList paths;
    if (folder.isEmpty() || QDir::isRelativePath(folder) || !QFileInfo(folder).isDir())
        return paths;
    if (recursive) {
        // QDirIterator does not descend through symbolic links unless told
        // to (FollowSymlinks); a link to a folder is skipped as a folder.
        QDirIterator it(QFileInfo(folder).absoluteFilePath(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            const QFileInfo info = it.fileInfo();
            // The iterator's filter lets folders through as entries too; only files may reach the
            // list.
            if (info.isDir())
                continue;
            paths.append(info.absoluteFilePath());
        }
    } else {
        const QDir dir(folder);
        const QStringList names = dir.entryList(QStringList() << QStringLiteral("*.*"), QDir::Files, QDir::Name);
        for (const QString &name : names)
            paths.append(folder + QLatin1Char('/') + name);
    }
    // Replaces the order of either branch. Whole paths are compared, so in a recursive scan the
    // folder names weigh before the file names.
    std::sort(paths.begin(), paths.end(), caseInsensitiveGreaterThan);
    return paths;
}

bool AcceptPath(const QString &path, const QStringList &extensions, const QString &filterText)
{
    bool known = false;
    for (const QString &extension : extensions)
        if (path.endsWith(extension, Qt::CaseInsensitive)) {
            known = true;
            break;
        }
    if (!known)
        return false;
    if (filterText.isEmpty())
        return true;
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    // The slash stays in the name so that a filter text can anchor to its start: "/IMG" matches
    // ".../IMG_1.jpg" but not ".../my_IMG.jpg".
    const QString name = slash >= 0 ? path.mid(slash) : path;
    return name.contains(filterText, Qt::CaseInsensitive);
}

QStringList FilterPaths(const QStringList &paths, int mask, const QString &filterText)
{
    const QStringList extensions = ExtensionsOfMask(mask);
    QStringList accepted;
    for (const QString &path : paths)
        if (AcceptPath(path, extensions, filterText))
            accepted.append(path);
    return accepted;
}

SScanResult Scan(const QString &folder, bool recursive, int mask, const QString &filterText)
{
    SScanResult result;
    const QStringList paths = CollectPaths(folder, recursive);
    result.found = int(paths.size());
    result.accepted = FilterPaths(paths, mask, filterText);
    return result;
}

} // namespace BatchScan
