#pragma once
// The film-type file: a list of named film looks, 25 numbers each, read once
// when the post-processing dock is built. The file lies outside the program
// (anyone may edit it), so every number is clamped to the range its kernel
// step takes on reading, NaN reads as the value that leaves the step out,
// and the number of film types is capped.

#include <QString>
#include <QVector>

#include <array>

enum { kFilmTypeValueCount = 25, kMaxFilmTypes = 512 };

using FilmTypeValues = std::array<float, kFilmTypeValueCount>;

// Positions of the numbers in a film type's record (the file's attribute
// order).
enum EFilmTypeValue {
    FT_Gradation = 0, FT_Brightness, FT_Contrast, FT_DenoiseSharp, FT_Saturation, FT_Temperature,
    FT_GrainStrength, FT_GrainSize, FT_PalRed, FT_PalOrange, FT_PalYellow, FT_PalGreen, FT_PalCyan, FT_PalBlue,
    FT_PalPurple, FT_PalMagenta, FT_Infrared, FT_ColorizeI, FT_ColorizeR, FT_ColorizeG, FT_ColorizeB, FT_Aura,
    FT_Vignette, FT_BlackPoint, FT_WhitePoint
};

// One number of a film type: its attribute name, the range its step
// accepts and the value that leaves the step out.
struct SFilmTypeValueInfo {
    const char *attribute;
    float minimum;
    float maximum;
    float neutral;
};
const SFilmTypeValueInfo &FilmTypeValueInfo(int position);
// The record of a film type that changes nothing.
FilmTypeValues NeutralFilmTypeValues();
// A number as read from the file: NaN gives the neutral value, anything
// else is clamped to the range.
float SanitizeFilmTypeValue(int position, float value);

// One row of the film-type list: a film type with its index, or a
// separator (index -1).
struct SFilmTypeRow {
    QString name;
    int index = -1;
    bool separator() const { return index < 0; }
};

struct SFilmTypeFile {
    QVector<SFilmTypeRow> rows;     // in file order
    QVector<FilmTypeValues> values; // by film-type index
    bool found = false;             // the file could be opened
};

// Reads a film-type file. Prints "filmtypes: " with every used name, and
// the parse error line when the XML is malformed; a missing file gives an
// empty list without a message.
SFilmTypeFile ReadFilmTypeFile(const QString &path);
// "<parent of the application folder>/settings/filmtypes_varnook.xml".
QString FilmTypeFilePath();
