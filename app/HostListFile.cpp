/*
 * Parses a host's XML list into an SContent in one forward pass. Read stores each known element as
 * it meets it, so ImageCount and ImportPath have to precede the image entries that depend on them.
 * Image names go through IsBareFileName at once, while the export name and folder are checked
 * after the loop; entries that fail these checks end up in lRefused.
 */
#include "app/HostListFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocumentFragment>
#include <QTextStream>
#include <QXmlStreamReader>

#include <iostream>

namespace HostListFile {

// Entries are lower case and include the dot, because hasImageExtension compares them with the end
// of the lower-cased name: "A.JPG" matches ".jpg".
const QStringList &ImageExtensions()
{
    static const QStringList list = {
        ".ppm", ".pfm", ".jpg", ".jpe", ".jpeg", ".jif", ".tiff", ".tif", ".tif32", ".bmp", ".png", ".psd",
        ".pcx", ".tga", ".exr", ".hdr", ".cr2", ".crw", ".raf", ".fff", ".3fr", ".dng", ".kdc", ".dcr",
        ".mrw", ".nef", ".nrw", ".nrf", ".orf", ".rw2", ".raw", ".rwl", ".pef", ".srw", ".sr2", ".srf",
        ".arw", ".pcd", ".koa", ".iff", ".lbm", ".pict", ".pct", ".pic", ".sgi"};
    return list;
}

bool IsBareFileName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QStringLiteral("..")) && name != QLatin1String(".");
}

namespace {

bool hasImageExtension(const QString &name)
{
    const QString lower = name.toLower();
    for (const QString &extension : ImageExtensions())
        if (lower.endsWith(extension))
            return true;
    return false;
}

} // namespace

SContent Read(const QString &path)
{
    SContent c;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return c;
    QTextStream stream(&file);
    QXmlStreamReader xml(stream.readAll());
    // The XML reader resolves one level of escaping and the HTML step a second one, so an
    // ampersand escaped twice comes out as a plain one.
    const auto text = [&xml] { return QTextDocumentFragment::fromHtml(xml.readElementText()).toPlainText(); };
    while (!xml.atEnd() && !xml.hasError()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString();
        if (name == QLatin1String("SourceApplication"))
            c.sSourceApplication = text();
        else if (name == QLatin1String("ImageCount"))
            c.iImageCount = text().toInt();
        else if (name == QLatin1String("ImportPath"))
            c.sImportPath = text();
        else if (name == QLatin1String("ExportPath"))
            c.sExportPath = text();
        else if (name == QLatin1String("PluginType"))
            c.sPluginType = text();
        else if (name == QLatin1String("ExportImage"))
            c.sExportImage = text();
        else if (name == QLatin1String("SourcePath"))
            c.sSourcePath = text();
        else if (name.startsWith(QLatin1String("Image")) && name.size() == 9) {
            bool ok = false;
            const int i = name.mid(5).toInt(&ok);
            // iImageCount is 1 until ImageCount is read. With a count of 3, Image0000 to Image0002
            // pass. The comparison with the rebuilt name rejects spellings such as Image-000,
            // which parses as 0.
            if (ok && i >= 0 && i < c.iImageCount && name == QString::asprintf("Image%04d", i)) {
                const QString image = text();
                if (IsBareFileName(image))
                    c.lImages << c.sImportPath + QLatin1Char('/') + image;
                else
                    c.lRefused << image;
            }
        }
    }
    if (xml.hasError()) {
        // Fields read before the error stay filled, so callers must test bReadable first.
        std::cout << "Invalid token found" << std::endl;
        return c;
    }
    c.bReadable = true;
    if (!c.sExportImage.isEmpty() && (!IsBareFileName(c.sExportImage) || !hasImageExtension(c.sExportImage))) {
        c.lRefused << c.sExportImage;
        c.sExportImage.clear();
    }
    if (!c.sExportPath.isEmpty() && (!QFileInfo(c.sExportPath).isDir() || c.sExportPath.contains(QStringLiteral("..")))) {
        c.lRefused << c.sExportPath;
        c.sExportPath.clear();
    }
    return c;
}

} // namespace HostListFile
