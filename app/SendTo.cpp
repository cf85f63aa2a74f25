/*
 * Decides the folder and file name under which a result image is handed to another program, and
 * writes an exposure series file by file. ChooseTarget starts from the private folder and replaces
 * it either with the host's folder, once CheckHostExport has accepted it, or with the folder of
 * the source picture found by FolderOfPath. ExportSeries takes its names from SeriesFileNames and
 * leaves the actual writing to a callback. No state is kept between calls.
 */
#include "app/SendTo.h"

#include "app/HostListFile.h"
#include "images/ImageWriter.h"

#include <QDir>
#include <QFileInfo>

namespace SendTo {

QString ExtensionForFormat(int index)
{
    switch (index) {
    case 0: return QStringLiteral(".tif");
    case 1: return QStringLiteral(".jpg");
    default: return QStringLiteral(".tiff");
    }
}

// A bare file name gives an empty string, which ChooseTarget takes as having no source folder.
// "C:\a\b.tif" gives "C:/a/".
QString FolderOfPath(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash + 1);
}

SHostExport CheckHostExport(const QString &exportPath, const QString &exportImage)
{
    SHostExport h;
    if (exportPath.isEmpty()) {
        h.error = SHostExport::eNO_FOLDER;
        return h;
    }
    QString folder = exportPath;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // Checked again here: the folder may have gone since the list was read.
    if (folder.contains(QStringLiteral("..")) || !QFileInfo(folder).isDir()) {
        h.error = SHostExport::eBAD_FOLDER;
        return h;
    }
    const int dot = exportImage.lastIndexOf(QLatin1Char('.'));
    // A dot at position 0 is refused like a missing one, because ".tif" would leave an empty name
    // in front of the extension.
    if (!HostListFile::IsBareFileName(exportImage) || dot <= 0 ||
        ImageWriter::FormatOfName(exportImage) == ImageWriter::eUNKNOWN) {
        h.error = SHostExport::eBAD_NAME;
        return h;
    }
    h.ok = true;
    h.folder = folder;
    h.name = exportImage.left(dot);
    h.extension = exportImage.mid(dot);
    return h;
}

STarget ChooseTarget(const STargetInput &in, const std::function<bool(const QString &)> &exists)
{
    STarget t;
    QString name = in.mergedName.isEmpty() ? in.defaultName : in.mergedName;
    QString extension = in.extension;
    QString folder = in.privateFolder;
    t.privateFolder = true;
    if (in.filterMode) {
        // The host says where the result goes; prefix and suffix do not apply.
        const SHostExport host = CheckHostExport(in.exportPath, in.exportImage);
        if (!host.ok) {
            t.hostError = host.error;
            // The target goes back with ok false and both paths empty; there is no fallback to the
            // private folder.
            return t;
        }
        folder = host.folder;
        name = host.name;
        extension = host.extension;
        t.privateFolder = false;
    } else if (in.useOriginalPath) {
        const QString source = FolderOfPath(in.hostSourcePath.isEmpty() ? in.masterFile : in.hostSourcePath);
        // Without a source folder the private one stays, and prefix and suffix are then not
        // applied either.
        if (!source.isEmpty()) {
            folder = source;
            t.privateFolder = false;
            if (!in.prefix.isEmpty())
                name = in.prefix + QLatin1Char('_') + name;
            if (!in.suffix.isEmpty())
                name = name + QLatin1Char('_') + in.suffix;
        }
    }
    // The settings' prefix and suffix are the user's text: they name a file,
    // never a folder.
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    t.folder = folder;
    t.path = folder + name + extension;
    // The test for an existing file needs the name that ends up on disk, which can differ from the
    // path given to the writer.
    const QString check = ImageWriter::WrittenName(t.path);
    if (!in.filterMode && !t.privateFolder && exists && exists(check))
        t.path = folder + name + QLatin1Char('_') + in.now.toString(QStringLiteral("yyyyMMdd_HHmmss")) + extension;
    // Worked out again because the path may have gained the date and time since the check.
    t.writtenPath = ImageWriter::WrittenName(t.path);
    t.ok = true;
    return t;
}

QStringList SeriesFileNames(const QString &chosen, int count)
{
    const int slash = chosen.lastIndexOf(QLatin1Char('/'));
    const int dot = chosen.lastIndexOf(QLatin1Char('.'));
    QString base = chosen, extension = QStringLiteral("tif");
    // The dot must lie behind the first character of the file name, so "a.b/c" has no extension.
    // Another ending stays in the base: "x.png" becomes "x.png_01.tif".
    if (dot > slash + 1) {
        const QString found = chosen.mid(dot + 1);
        if (found.compare(QLatin1String("tif"), Qt::CaseInsensitive) == 0 ||
            found.compare(QLatin1String("tiff"), Qt::CaseInsensitive) == 0) {
            base = chosen.left(dot);
            extension = found;
        }
    }
    QStringList names;
    for (int e = 1; e <= count; ++e)
        names << QStringLiteral("%1_%2.%3").arg(base).arg(e, 2, 10, QLatin1Char('0')).arg(extension);
    return names;
}

SSeriesExport ExportSeries(const QString &chosen, const std::vector<SSeriesExposure> &exposures,
                           const std::function<bool(const QString &, const SSeriesExposure &, int)> &write,
                           const std::function<void(const QString &, int, int)> &progress)
{
    SSeriesExport result;
    const int count = int(exposures.size());
    const QStringList names = SeriesFileNames(chosen, count);
    for (int e = 0; e < count; ++e) {
        const SSeriesExposure &x = exposures[size_t(e)];
        // An exposure without a picture counts as failed and is never passed to the callback.
        const bool ok = x.image && write && write(names[e], x, e);
        if (ok)
            result.written << QDir::toNativeSeparators(QFileInfo(names[e]).absoluteFilePath());
        else
            result.failed << names[e];
        if (progress)
            progress(names[e], e + 1, count);
    }
    return result;
}

} // namespace SendTo
