#pragma once
// Host list files (".lif"): the XML file with which a host application's
// plug-in hands over its images and says where it expects the result, and
// the image names a received message may carry.

#include <QString>
#include <QStringList>

namespace HostListFile {

struct SContent {
    // False when the file could not be opened or is not well-formed XML; a
    // list that cannot be read must change nothing.
    bool bReadable = false;
    QString sSourceApplication;
    int iImageCount = 1;
    QString sImportPath, sExportPath, sPluginType, sExportImage, sSourcePath;
    QStringList lImages;
    // Entries that were refused (names with separators or ".."), for the log.
    QStringList lRefused;
};

// Reads and parses the file. Image names and the export name are plain file
// names: a name with "/", "\" or ".." is refused; the export name must also
// end in a known image extension and the export folder must exist, else
// they are left empty, so that the result is never written elsewhere.
SContent Read(const QString &path);

// The 45 image extensions of received messages, in the order they are tried.
const QStringList &ImageExtensions();
// A plain file name: not empty, no separator, not "." or "..", no "..".
bool IsBareFileName(const QString &name);

} // namespace HostListFile
