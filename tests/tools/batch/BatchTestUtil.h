#pragma once
// Shared helpers of the batch model's tests: real photographs (the natural
// photographs the setup installs, scaled down) written as JPEGs with an
// EXIF block, files of any content and the check sums of a folder's files.
// Waits go through the tests' shared helper (tests/support/WaitFor.h).

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSize>
#include <QString>
#include <QThread>

#include <FreeImage.h>

#include "tests/support/WaitFor.h"

#include <cstdint>
#include <functional>

#include <ostream>

// Readable QString values in the tests' failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace batchtest {

// The natural photographs the tests take their pictures from.
inline const char *const kPhotos[] = {
    "/usr/share/backgrounds/mate/nature/LadyBird.jpg",
    "/usr/share/backgrounds/mate/nature/Garden.jpg",
    "/usr/share/backgrounds/mate/nature/GreenMeadow.jpg",
    "/usr/share/backgrounds/mate/nature/Aqua.jpg",
};

inline bool PhotosInstalled()
{
    for (const char *path : kPhotos)
        if (!QFileInfo::exists(QString::fromLatin1(path)))
            return false;
    return true;
}

// FreeImage writes EXIF into a JPEG only from the raw block: "Exif\0\0", a
// little-endian TIFF header and IFD0 with Make "TestCam" and the orientation.
inline void AttachTestExif(FIBITMAP *bitmap, int orientation = 1)
{
    std::uint8_t exif[] = {
        'E', 'x', 'i', 'f', 0, 0,                     // marker
        'I', 'I', 42, 0, 8, 0, 0, 0,                  // TIFF header, IFD0 at 8
        2, 0,                                         // two entries
        0x0F, 0x01, 2, 0, 8, 0, 0, 0, 38, 0, 0, 0,    // Make, ASCII, 8 bytes at 38
        0x12, 0x01, 3, 0, 1, 0, 0, 0, 1, 0, 0, 0,     // Orientation (value at byte 36)
        0, 0, 0, 0,                                   // no next IFD
        'T', 'e', 's', 't', 'C', 'a', 'm', 0,
    };
    exif[36] = std::uint8_t(orientation);
    FITAG *tag = FreeImage_CreateTag();
    FreeImage_SetTagKey(tag, "ExifRaw");
    FreeImage_SetTagType(tag, FIDT_BYTE);
    FreeImage_SetTagCount(tag, sizeof(exif));
    FreeImage_SetTagLength(tag, sizeof(exif));
    FreeImage_SetTagValue(tag, exif);
    FreeImage_SetMetadata(FIMD_EXIF_RAW, bitmap, "ExifRaw", tag);
    FreeImage_DeleteTag(tag);
}

// Photograph `photo` scaled to w x h, written as a JPEG with the EXIF block.
inline bool WritePhotoJpeg(const QString &path, int photo, int w, int h, int orientation = 1)
{
    // The decoded photographs are kept for the process: decoding them
    // again for every file would cost more than the tests themselves.
    static FIBITMAP *decoded[4] = {};
    FIBITMAP *&src = decoded[photo % 4];
    if (!src) {
        const char *source = kPhotos[photo % 4];
        src = FreeImage_Load(FreeImage_GetFileType(source, 0), source, 0);
    }
    if (!src)
        return false;
    FIBITMAP *scaled = FreeImage_Rescale(src, w, h, FILTER_BILINEAR);
    if (!scaled)
        return false;
    AttachTestExif(scaled, orientation);
    const bool ok = FreeImage_Save(FIF_JPEG, scaled, QFile::encodeName(path).constData(), JPEG_QUALITYGOOD) != 0;
    FreeImage_Unload(scaled);
    return ok;
}

inline bool WriteText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// The "Make" of a file's EXIF block, empty without one.
inline QString ExifMake(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    FIBITMAP *bitmap = FreeImage_Load(FreeImage_GetFileType(name.constData(), 0), name.constData(), 0);
    if (!bitmap)
        return QString();
    FITAG *tag = nullptr;
    QString make;
    if (FreeImage_GetMetadata(FIMD_EXIF_MAIN, bitmap, "Make", &tag) && tag)
        make = QString::fromLatin1(static_cast<const char *>(FreeImage_GetTagValue(tag)));
    FreeImage_Unload(bitmap);
    return make;
}

// Width and height of an image file; 0 x 0 when it cannot be read.
inline QSize ImageSize(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    FIBITMAP *bitmap = FreeImage_Load(FreeImage_GetFileType(name.constData(), 0), name.constData(), 0);
    if (!bitmap)
        return QSize(0, 0);
    const QSize size(int(FreeImage_GetWidth(bitmap)), int(FreeImage_GetHeight(bitmap)));
    FreeImage_Unload(bitmap);
    return size;
}

// File name -> SHA-1 of every file in the folder.
inline QMap<QString, QByteArray> Checksums(const QString &folder)
{
    QMap<QString, QByteArray> sums;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &info : files) {
        QFile file(info.absoluteFilePath());
        if (file.open(QIODevice::ReadOnly))
            sums.insert(info.fileName(), QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1));
    }
    return sums;
}

} // namespace batchtest
