#pragma once
// Handing the result image to another program: the name and folder a send
// writes to (the private export folder, beside the master image with prefix
// and suffix, or the host's export folder in filter mode), the checks of the
// host's folder and name at write time, and the file names of an exported
// exposure series. Plain functions, so that the rules run without the window.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace SendTo {

// The export format index of the settings (0 ".tif", 1 ".jpg", 2 ".tiff")
// as an extension; ".tiff" for any other index.
QString ExtensionForFormat(int index);

// The folder part of a path: backslashes become "/", and the path is cut
// after its last "/" (which stays). Empty when there is no "/".
QString FolderOfPath(QString path);

// The host's export folder and name, checked where they are used: the folder
// must exist (and name no ".."), the name must be a plain file name whose
// extension the image writer knows.
struct SHostExport
{
    bool ok = false;
    QString folder;    // ending in "/"
    QString name;      // without extension
    QString extension; // with its dot
    enum EError { eNONE, eNO_FOLDER, eBAD_FOLDER, eBAD_NAME } error = eNONE;
};
SHostExport CheckHostExport(const QString &exportPath, const QString &exportImage);

struct STargetInput
{
    QString mergedName;   // the series' merged name, at most 30 characters
    QString defaultName;  // used when the merged name is empty
    bool useOriginalPath = false;
    QString hostSourcePath; // the host's SourcePath; empty without host
    QString masterFile;     // the master exposure's path
    QString prefix, suffix;
    QString extension;      // with its dot
    bool filterMode = false;
    QString exportPath, exportImage; // the host's, in filter mode
    QString privateFolder;           // ending in "/"
    QDateTime now;
};

struct STarget
{
    bool ok = false;
    SHostExport::EError hostError = SHostExport::eNONE;
    bool privateFolder = false; // the file goes to the private export folder
    QString folder;             // ending in "/"
    QString path;               // what the writer is given
    QString writtenPath;        // the name the writer writes (".tif32" as ".tif")
};

// Where a send writes. Outside filter mode an existing file beside the
// master image is never overwritten: the local date and time go before the
// extension ("name_20240131_235958.tiff"). `exists` answers for a path.
STarget ChooseTarget(const STargetInput &input, const std::function<bool(const QString &)> &exists);

// The file names of an exported series of `count` exposures: base + "_" +
// the 1-based position (at least two digits) + extension. The extension is
// split from the file name only, never from a folder; a name without ".tif"
// or ".tiff" gets ".tif".
QStringList SeriesFileNames(const QString &chosen, int count);

// One exposure of a series export: its picture (RGB48) and its two weight
// planes, all of the export's width and height.
struct SSeriesExposure
{
    const std::uint16_t *image = nullptr;
    const std::uint16_t *automaticWeights = nullptr;
    const std::int16_t *manualWeights = nullptr;
};
struct SSeriesExport
{
    QStringList written; // native paths, in series order
    QStringList failed;
};
// Writes each exposure under its series name (`write` gets the name, the
// exposure and its 0-based index) and reports progress after each one. A
// failed file is listed and the export goes on with the next.
SSeriesExport ExportSeries(const QString &chosen, const std::vector<SSeriesExposure> &exposures,
                           const std::function<bool(const QString &, const SSeriesExposure &, int)> &write,
                           const std::function<void(const QString &name, int done, int count)> &progress = {});

} // namespace SendTo
