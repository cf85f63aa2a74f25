#pragma once
// The writer of finished images: an interleaved 16-bit RGB image (with an
// optional float twin) is cropped, captioned and scaled on request, turned
// into the pixel layout of the format the file name's extension chooses
// (eleven of them), given the metadata, colour profile and resolution of
// its source file and written through FreeImage to a temporary file beside
// the target that replaces the target only when every write succeeded and
// the file was synced (images/ImageFileSave.h). Every writer
// returns whether the file was written; failures are posted to the progress
// window (category 4), printed on standard output and handed back as text
// so that callers can show them even when the progress window is off.

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

#include "images/FiBitmap.h"

struct SCropData;

// The settings window's file-format options as the writer reads them.
struct SImageWriterOptions
{
    int tifCompression = 3;             // none, Packbits, Deflate, LZW
    int pngCompression = 2;             // none, fast, normal, maximal
    bool pngInterlace = false;
    float jpgQuality = 85.0f / 90.0f;   // slider position 0..1 of 10..100
    bool jpgOptimize = false;
    bool jpgProgressive = false;
    bool previewGenerationMode = false; // ".pn8" then uncompressed, not interlaced
    int destinationDpi = 0;             // the master exposure's resolution; 0: 300 dpi
};

// The exposure series' HDR fusion as the float branch needs it: the size
// the series works at and a function that fills rows [0, rows) of a
// FIT_RGBF bitmap of that size. An empty fill means no series is loaded.
struct SSeriesFusion
{
    int width = 0;
    int height = 0;
    std::function<bool(FIBITMAP *bitmap, int rows)> fill;
};

struct SImageWriteRequest
{
    QString fileName;
    const std::uint16_t *image = nullptr;
    int quality = 100;
    bool hdrSource = false;
    const float *floatImage = nullptr;
    int width = 0;
    int height = 0;
    QString sourcePath;
    const SCropData *crop = nullptr;
    // Null: the options of the installed provider (the settings window).
    const SImageWriterOptions *options = nullptr;
    // Used only for a float format of the series' own result without a
    // float image; null: the installed provider.
    const SSeriesFusion *fusion = nullptr;
    // The caller tells the user of a failure itself (in a message box): the
    // writer then keeps it out of the progress window, so that it is told
    // once. It still goes to standard output and to `error`.
    bool callerTellsFailure = false;
};

namespace ImageWriter {

// The format an extension chooses, in the order the names are tested.
enum EFormat
{
    eUNKNOWN = -1,
    eTIF8, ePN8, eJPG, eTIFF16, ePNG16, eJP2, ePPM, eHDR, eEXR, eTIF32, ePFM,
};
EFormat FormatOfName(const QString &fileName);
// The name actually written: ".pn8" becomes ".png" and ".tif32" ".tif", as
// the suffix only (any case); every other name is unchanged.
QString WrittenName(const QString &fileName);
// The JPEG quality: the argument when it lies in 1..99, else the slider's.
int JpegQuality(int quality, float sliderPosition);

// Where the options and the series' fusion come from when a request names
// none; empty functions restore the defaults (default options, no series).
void SetOptionsProvider(std::function<SImageWriterOptions()> provider);
SImageWriterOptions CurrentOptions();
void SetFusionProvider(std::function<SSeriesFusion()> provider);

// Writes the image; true when the file is complete under its name. On
// failure `error` (when given) receives the message and the old file stays.
bool SaveImageFile(const SImageWriteRequest &request, QString *error = nullptr);

// Writing in two steps, for a caller that goes on calculating while a file
// is encoded: PrepareImageFile does the part that needs the core-wide lock
// (the crop and the conversion into a bitmap whose pixels live in store,
// which the caller keeps until the file is written and may reuse after),
// WritePreparedImageFile the rest on any thread without it (the metadata
// of the source file, the thumbnail, the encoding and the write). Together
// they write exactly the file SaveImageFile writes. Only the 8- and 16-bit
// formats (CanPrepareImageFile); the float ones are written at once.
struct SPreparedImageFile
{
    FiBitmapPtr bitmap;
    int format = -1;
    QString fileName;
    QString sourcePath;
    int quality = 100;
    SImageWriterOptions options;
};
bool CanPrepareImageFile(const QString &fileName);
bool PrepareImageFile(const SImageWriteRequest &request, std::vector<unsigned char> &store,
                      SPreparedImageFile &prepared, QString *error = nullptr);
bool WritePreparedImageFile(SPreparedImageFile &prepared, QString *error = nullptr);

// Writes an existing FIT_RGBF bitmap as it is (".hdr", ".exr", ".tif32" with
// LZW whatever the options say, ".pfm"), without metadata.
bool SaveImageFileFromFiBitmap(const QString &fileName, int width, int height, FIBITMAP *bitmap,
                               QString *error = nullptr);

// One exposure as a TIFF with its blending weight as alpha (".tif" 8 bits,
// ".tiff" 16 bits a channel, uncompressed); the first exposure opaque.
bool ExportExposureFile(const QString &fileName, const std::uint16_t *image, const std::uint16_t *automaticWeights,
                        const std::int16_t *manualWeights, int width, int height, int exposureIndex,
                        const QString &sourcePath, int destinationDpi = 0, QString *error = nullptr);
// The alpha of one pixel: automatic + manual weight clamped to 0..65535.
std::uint16_t ExposureAlpha(std::uint16_t automaticWeight, std::int16_t manualWeight);

} // namespace ImageWriter
