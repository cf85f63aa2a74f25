#pragma once
// Image file access on top of FreeImage: format detection by content and by
// name, loading with the format's flags, loading into caller buffers,
// turning a bitmap upright by its EXIF orientation, and preparing and
// saving bitmaps. Nothing here keeps state; every function may run on any
// thread (the buffer loaders with a progress report on the GUI thread).

#include <QString>

#include <cstdint>

#include "images/FiBitmap.h"
#include "images/ImageFileSave.h"

// Result codes of the buffer loaders.
enum {
    MP_LOADIMAGE_OK = 0,
    MP_LOADIMAGE_FAILED = -1,
    MP_LOADIMAGE_NOBUFFER = -2,
    MP_LOADIMAGE_BADSIZE = -7,
    MP_LOADIMAGE_EMPTYPATH = -8,
};

// FreeImage is handed paths as 8-bit text; a path with a character outside
// the safe set is opened through a copy in the temporary folder (JPEG files
// are read by the program itself and decoded from memory: no copy). The copy
// gets a name of its own (the file name with every unsafe character
// replaced by "_", prefixed by a number when that name is taken), so a stale
// or concurrent copy is never read in its place.
QString MP_FreeImage_DuplicateFileIfIllegalChars(const QString &path, bool *copied);
bool MP_FreeImage_RemoveFileIfIllegalChars(const QString &path, bool copied);
bool MP_FreeImage_IsSafePath(const QString &path);

FREE_IMAGE_FORMAT MP_FreeImage_GetFIFFromFilename(const QString &path);
FREE_IMAGE_FORMAT MP_FreeImage_GetFileType(const QString &path, int size);
// Loads through FreeImage and refuses a file whose decoder reported that
// the data ended early or could not be read: such a file decodes to a
// picture of full size with grey or garbage where the data is missing.
// `reason` (when given) receives the decoder's message of a refused or
// failed load. JPEG files are read into memory first and their EXIF blocks
// checked (images/JpegExif.h); a malformed block is left out, so that the
// pixels load without metadata, and a line in the log says so.
FiBitmapPtr MP_FreeImage_Load(FREE_IMAGE_FORMAT format, const QString &path, int flags, QString *reason = nullptr);
// True for a decoder message that means the picture is incomplete (data
// ended early, a read failed); warnings about harmless things are not.
bool MP_FreeImage_IsDamageMessage(const QString &message);
// FreeImage has one message handler for the process; the loader owns it so
// every load can collect its decoder's messages. `log` (may be null) also
// receives every message, e.g. for the start-up log.
void MP_FreeImage_SetMessageLog(FreeImage_OutputMessageFunction log);

// Format by content, else by name; FIF_UNKNOWN when neither is readable,
// and for a file named as camera RAW that the RAW decoder refuses.
FREE_IMAGE_FORMAT MP_FreeImage_GetReadableFormat(const QString &path);

// Loads a file with the format's flags (JPEG: accurate and EXIF-rotated,
// with the orientation tag then set to 1 since the picture is upright).
// With `luminance` and the camera-preview option on, a RAW file's embedded
// preview is measured first; -1 otherwise.
// `reason` (when given) receives the decoder's message when the load fails.
FiBitmapPtr LoadImageToFiBitmap(const QString &path, float *luminance);
FiBitmapPtr LoadImageToFiBitmap(const QString &path, float *luminance, bool matchCameraPreview,
                                QString *reason = nullptr);

int LoadImageToRGB48Buffer(const QString &path, int width, int height, std::uint16_t *buffer, int *loadedWidth,
                           int *loadedHeight, bool showProgress);
int LoadImageToGrey16Buffer(const QString &path, int width, int height, std::uint16_t *buffer);
void GetImageResolution(const QString &path, int *width, int *height);

// EXIF orientation 1..8 of a bitmap; 0 when it has none (or an invalid one).
int MP_FreeImage_GetExifOrientation(FIBITMAP *bitmap);
// Sets the orientation tag (FIMD_EXIF_MAIN "Orientation", a SHORT).
bool MP_FreeImage_SetExifOrientation(FIBITMAP *bitmap, int orientation);
// Turns the bitmap upright by its EXIF orientation (all eight, mirrored ones
// included) when `autoRotate` is on, and sets the tag to 1 afterwards, so a
// picture is never turned twice. The one-argument form reads the option
// from the RAW import options.
FiBitmapPtr RotateFreeImageByExifOrientation(FiBitmapPtr bitmap);
FiBitmapPtr RotateFreeImageByExifOrientation(FiBitmapPtr bitmap, bool autoRotate);

// Metadata before a save: all models, ICC profile, 300 dpi (or the given
// resolution when > 0) and the program tags.
void SaveImageFile_PrepareAllMetaData(FIBITMAP *source, FIBITMAP *target, int destinationDpi = 0);
void MP_FreeImage_CopyICCProfile(FIBITMAP *source, FIBITMAP *target);
void SetFreeImageDpi(FIBITMAP *bitmap, int dpi);
void add_tag(FREE_IMAGE_MDMODEL model, FIBITMAP *bitmap, const char *key, const char *value);
void add_tags(FIBITMAP *bitmap);
// 8-bit JPEG of an RGB48 buffer; only for paths ending in ".jpg" (any case).
// True when the file was written.
bool SaveJpgImageFileSimple(const QString &path, const std::uint16_t *buffer, int quality, int width, int height);
