#pragma once
// The pieces of the presets dock's HTML gallery that do not need the dock:
// the page text and the 8-bit pictures of the preset browser.

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace presetgallery {

// The upper 8 bits of every 16-bit value.
void ConvertRGB48ToRGB8(const std::uint16_t *source, unsigned char *destination, std::size_t values);

// What the gallery page shows. `files` are the picture file names (the
// master image first), `captions` the names shown under them; both are
// written escaped, the links percent-encoded.
struct SPage {
    QString title;           // program name and edition
    QString galleryWord;     // "Gallery"
    QString category;        // the category shown in the heading
    QString imageFolderName; // "images/<category>/", relative to the page
    QString cameraWord;      // "Kamera"
    QString isoWord;         // "ISO"
    QString createdWord;     // "created with"
    QString camera;          // the master exposure's camera model
    int iso = 0;
    QString homepage;        // the maker's web page; empty: no link
    QString date;
    QStringList files;
    QStringList captions;
};

QString PageText(const SPage &page);

} // namespace presetgallery
