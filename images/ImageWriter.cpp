#include "images/ImageWriter.h"

#include <QFile>
#include <QMutex>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "core/freeimage/MP_freeimage.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "gui/base/HDRProgressThread.h"
#include "images/CropData.h"
#include "images/CropOnSave.h"
#include "images/ImageFileAccess.h"
#include "platform/SafeFile.h"

namespace ImageWriter {

namespace {

constexpr unsigned kCategory = 4;

QMutex g_ProviderMutex;
std::function<SImageWriterOptions()> g_OptionsProvider;
std::function<SSeriesFusion()> g_FusionProvider;

QString Tr(const char *text)
{
    return QCoreApplication::translate("HDRMainWindow", text);
}

// Information and progress go to the progress window; failures also to
// standard output and to the caller.
void Post(const QString &text, unsigned level, float progress)
{
    HDRProgressThread::AddMessage(kCategory, text, level, progress);
}

// Set while a write runs whose caller tells its failure to the user.
thread_local bool t_CallerTellsFailure = false;

bool Fail(const QString &text, float progress, QString *error)
{
    if (t_CallerTellsFailure) {
        if (progress >= 0.0f)
            HDRProgressThread::AddMessage(kCategory, progress);
    } else if (progress >= 0.0f) {
        HDRProgressThread::AddMessage(kCategory, text, 2, progress);
    } else {
        HDRProgressThread::AddMessage(kCategory, text, 2);
    }
    std::printf("%s\n", text.toLocal8Bit().constData());
    std::fflush(stdout);
    if (error)
        *error = text;
    return false;
}

QString FileError(const QString &fileName)
{
    return Tr(QT_TRANSLATE_NOOP("HDRMainWindow", "Dateifehler:")) + " " + fileName + " " + Tr(QT_TRANSLATE_NOOP("HDRMainWindow", "konnte nicht erstellt werden"));
}

QString MemoryError()
{
    return Tr(QT_TRANSLATE_NOOP("HDRMainWindow", "Nicht genug Arbeitsspeicher zum Speichern verfügbar."));
}

// Frees the core's scratch buffer so its memory is available for the
// bitmaps; under the core-wide lock, since a calculation on another thread
// may be using it.
void ClearCoreScratch()
{
    MP_CoreLock lock;
    MP_ClearBuffer();
}

bool EndsWith(const QString &lower, const char *suffix)
{
    return lower.endsWith(QLatin1String(suffix));
}

int TifFlags(int index)
{
    switch (index) {
    case 0: return TIFF_NONE;
    case 1: return TIFF_PACKBITS;
    case 2: return TIFF_DEFLATE;
    case 3: return TIFF_LZW;
    default: return 0;
    }
}

int PngFlags(const SImageWriterOptions &o)
{
    int flags = 0;
    switch (o.pngCompression) {
    case 0: flags = PNG_Z_NO_COMPRESSION; break;
    case 1: flags = PNG_Z_BEST_SPEED; break;
    case 2: flags = PNG_Z_DEFAULT_COMPRESSION; break;
    case 3: flags = PNG_Z_BEST_COMPRESSION; break;
    default: flags = 0; break;
    }
    if (o.pngInterlace)
        flags |= PNG_INTERLACED;
    return flags;
}

// The file whose metadata travels into the new file; null when it is
// missing, unknown or unreadable (no error: the file is then written
// without it).
FiBitmapPtr LoadMetadataSource(const QString &path)
{
    if (path.isEmpty() || !QFile::exists(path))
        return nullptr;
    FREE_IMAGE_FORMAT format = MP_FreeImage_GetFileType(path, 0);
    if (format == FIF_UNKNOWN)
        format = MP_FreeImage_GetFIFFromFilename(path);
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format))
        return nullptr;
    FiBitmapPtr source = MP_FreeImage_Load(format, path, format == FIF_RAW ? RAW_PREVIEW : 0);
    if (source && MP_UI_GetShowExecuteKernelOutput())
        std::printf("Load Master to CloneMetaData: %s\n", path.toLocal8Bit().constData());
    return source;
}

void ReportRows(int row, int height)
{
    const int step = height / 20 + 1;
    if (row % step == 0)
        HDRProgressThread::AddMessage(kCategory, float(row) / float(height) * 0.5f);
}

// The source's metadata, profile, resolution and the program tags.
// FreeImage's TIFF writer stores the IPTC block cut to a quarter of its
// length, and its reader then reads past the end of what it loaded: a TIFF
// with IPTC tags cannot be read back safely. TIFF files therefore go
// without them (EXIF, profile and resolution still travel); this runs
// before the thumbnail is made, which takes the bitmap's metadata along.
void PrepareMetadata(FIBITMAP *source, FIBITMAP *bitmap, int destinationDpi, bool tiff)
{
    SaveImageFile_PrepareAllMetaData(source, bitmap, destinationDpi);
    if (tiff)
        FreeImage_SetMetadata(FIMD_IPTC, bitmap, nullptr, nullptr);
}

void AttachThumbnail(FIBITMAP *bitmap)
{
    FIBITMAP *thumb = FreeImage_MakeThumbnail(bitmap, 100, TRUE);
    if (thumb) {
        FreeImage_SetThumbnail(bitmap, thumb);
        FreeImage_Unload(thumb);
    }
}

// The message of a failed save under the name the user asked for. A write
// that failed says so, and whether an older file of the name is still there
// as it was; the system's reason follows. A full disk is guessed only when
// the system's error may mean one: a refused permission or a read-only
// file system speaks for itself. A temporary that could not be removed is
// named, so that the user can remove it.
QString SaveError(const QString &requested, const SImageSaveOutcome &outcome)
{
    QString text;
    if (outcome.failure == EImageSaveFailure::eWrite) {
        text = Tr(QT_TRANSLATE_NOOP("HDRMainWindow", "Dateifehler:")) + " " + requested + " " +
               (platform::isDiskFullError(outcome.error)
                    ? Tr(QT_TRANSLATE_NOOP("HDRMainWindow", "konnte nicht vollständig geschrieben werden (Datenträger voll?)."))
                    : Tr(QT_TRANSLATE_NOOP("HDRMainWindow", "konnte nicht geschrieben werden.")));
        if (outcome.targetKept)
            text += " " + Tr(QT_TRANSLATE_NOOP("HDRMainWindow", "Die bisher gespeicherte Datei bleibt unverändert."));
    } else {
        text = FileError(requested);
    }
    if (!outcome.cause.isEmpty())
        text += "\n" + outcome.cause;
    if (!outcome.leftTemporary.isEmpty())
        text += "\n" + platform::leftTemporaryText(outcome.leftTemporary);
    return text;
}

bool Save(FREE_IMAGE_FORMAT format, FIBITMAP *bitmap, const QString &requested, const QString &target, int flags,
          QString *error)
{
    SImageSaveOutcome outcome;
    if (!MP_FreeImage_Save(format, bitmap, target, flags, &outcome))
        return Fail(SaveError(requested, outcome), -1.0f, error);
    return true;
}

bool Write(FREE_IMAGE_FORMAT format, FIBITMAP *bitmap, const QString &requested, const QString &target, int flags,
           QString *error)
{
    if (!Save(format, bitmap, requested, target, flags, error))
        return false;
    Post(Tr(QT_TRANSLATE_NOOP("HDRMainWindow", "Speichern erfolgreich")), 0, 1.0f);
    return true;
}

} // namespace

EFormat FormatOfName(const QString &fileName)
{
    const QString n = fileName.toLower();
    if (EndsWith(n, ".tif")) return eTIF8;
    if (EndsWith(n, ".pn8")) return ePN8;
    if (EndsWith(n, ".jpg")) return eJPG;
    if (EndsWith(n, ".tiff")) return eTIFF16;
    if (EndsWith(n, ".png")) return ePNG16;
    if (EndsWith(n, ".jp2")) return eJP2;
    if (EndsWith(n, ".ppm")) return ePPM;
    if (EndsWith(n, ".hdr")) return eHDR;
    if (EndsWith(n, ".exr")) return eEXR;
    if (EndsWith(n, ".tif32")) return eTIF32;
    if (EndsWith(n, ".pfm")) return ePFM;
    return eUNKNOWN;
}

QString WrittenName(const QString &fileName)
{
    const QString n = fileName.toLower();
    if (EndsWith(n, ".pn8"))
        return fileName.left(fileName.size() - 4) + ".png";
    if (EndsWith(n, ".tif32"))
        return fileName.left(fileName.size() - 6) + ".tif";
    return fileName;
}

int JpegQuality(int quality, float sliderPosition)
{
    if (quality >= 1 && quality <= 99)
        return quality;
    float v = sliderPosition * 90.0f + 10.0f;
    if (!(v >= 1.0f))
        v = 1.0f;
    v = std::min(v, 100.0f);
    return std::clamp(int(v), 1, 100);
}

void SetOptionsProvider(std::function<SImageWriterOptions()> provider)
{
    QMutexLocker lock(&g_ProviderMutex);
    g_OptionsProvider = std::move(provider);
}

SImageWriterOptions CurrentOptions()
{
    std::function<SImageWriterOptions()> provider;
    {
        QMutexLocker lock(&g_ProviderMutex);
        provider = g_OptionsProvider;
    }
    return provider ? provider() : SImageWriterOptions();
}

void SetFusionProvider(std::function<SSeriesFusion()> provider)
{
    QMutexLocker lock(&g_ProviderMutex);
    g_FusionProvider = std::move(provider);
}

namespace {

SSeriesFusion CurrentFusion()
{
    std::function<SSeriesFusion()> provider;
    {
        QMutexLocker lock(&g_ProviderMutex);
        provider = g_FusionProvider;
    }
    return provider ? provider() : SSeriesFusion();
}

// A bitmap whose pixels live in the core's scratch buffer: memory that
// earlier calculations have already touched, where a fresh bitmap of 24
// megapixels costs more in first-touch page faults than the whole JPEG
// encoding. Runs under the core-wide lock (the writer holds it); falls back
// to a FreeImage allocation when the scratch buffer cannot grow or when the
// image to write lies in it.
FiBitmapPtr AllocateBitmap(FREE_IMAGE_TYPE type, int w, int h, int bpp, const void *image)
{
    const std::size_t pitch = ((std::size_t(w) * bpp + 31) / 32) * 4;
    const std::uint64_t bytes = std::uint64_t(pitch) * std::uint64_t(h);
    const auto *scratch = static_cast<const unsigned char *>(MP_buffer);
    const auto *p = static_cast<const unsigned char *>(image);
    const bool imageInScratch = scratch && p >= scratch && p < scratch + MP_buffer_size;
    if (!imageInScratch && pitch <= 0x7fffffffu) {
        if (auto *bits = static_cast<BYTE *>(MP_UpdateBuffer(bytes))) {
            const bool rgb = type == FIT_BITMAP;
            FIBITMAP *b = FreeImage_ConvertFromRawBitsEx(FALSE, bits, type, w, h, int(pitch), unsigned(bpp),
                                                         rgb ? FI_RGBA_RED_MASK : 0, rgb ? FI_RGBA_GREEN_MASK : 0,
                                                         rgb ? FI_RGBA_BLUE_MASK : 0, FALSE);
            if (b)
                return FiBitmapPtr(b);
        }
    }
    return FiBitmapPtr(FreeImage_AllocateT(type, w, h, bpp));
}

// A bitmap whose pixels live in store (grown as needed and reused from
// file to file): memory of the caller's own that stays valid once the
// core-wide lock is released, without the first touch of fresh memory.
FiBitmapPtr AllocateInStore(FREE_IMAGE_TYPE type, int w, int h, int bpp, std::vector<unsigned char> &store)
{
    const std::size_t pitch = ((std::size_t(w) * bpp + 31) / 32) * 4;
    if (pitch > 0x7fffffffu)
        return nullptr;
    try {
        if (store.size() < pitch * std::size_t(h))
            store.resize(pitch * std::size_t(h));
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
    const bool rgb = type == FIT_BITMAP;
    return FiBitmapPtr(FreeImage_ConvertFromRawBitsEx(FALSE, store.data(), type, w, h, int(pitch), unsigned(bpp),
                                                      rgb ? FI_RGBA_RED_MASK : 0, rgb ? FI_RGBA_GREEN_MASK : 0,
                                                      rgb ? FI_RGBA_BLUE_MASK : 0, FALSE));
}

// The 8- and 16-bit branches: the image row y goes to bitmap row h - 1 - y;
// the pixels in store when one is given, else in the core's scratch buffer.
FiBitmapPtr Convert8(const std::uint16_t *image, int w, int h, std::vector<unsigned char> *store = nullptr)
{
    FiBitmapPtr bitmap =
        store ? AllocateInStore(FIT_BITMAP, w, h, 24, *store) : AllocateBitmap(FIT_BITMAP, w, h, 24, image);
    if (!bitmap)
        return nullptr;
    for (int r = 0; r < h; ++r) {
        ReportRows(r, h);
        BYTE *line = FreeImage_GetScanLine(bitmap.get(), r);
        const std::uint16_t *row = image + std::size_t(h - 1 - r) * w * 3;
        for (int x = 0; x < w; ++x) {
            line[x * 3 + FI_RGBA_RED] = BYTE(row[x * 3] >> 8);
            line[x * 3 + FI_RGBA_GREEN] = BYTE(row[x * 3 + 1] >> 8);
            line[x * 3 + FI_RGBA_BLUE] = BYTE(row[x * 3 + 2] >> 8);
        }
    }
    return bitmap;
}

FiBitmapPtr Convert16(const std::uint16_t *image, int w, int h, std::vector<unsigned char> *store = nullptr)
{
    FiBitmapPtr bitmap =
        store ? AllocateInStore(FIT_RGB16, w, h, 48, *store) : AllocateBitmap(FIT_RGB16, w, h, 48, image);
    if (!bitmap)
        return nullptr;
    for (int r = 0; r < h; ++r) {
        ReportRows(r, h);
        FIRGB16 *line = reinterpret_cast<FIRGB16 *>(FreeImage_GetScanLine(bitmap.get(), r));
        const std::uint16_t *row = image + std::size_t(h - 1 - r) * w * 3;
        for (int x = 0; x < w; ++x) {
            line[x].red = row[x * 3];
            line[x].green = row[x * 3 + 1];
            line[x].blue = row[x * 3 + 2];
        }
    }
    return bitmap;
}

} // namespace

namespace {

// The integer formats: the 8- and 16-bit ones.
bool IsIntegerFormat(EFormat format)
{
    switch (format) {
    case eTIF8:
    case ePN8:
    case eJPG:
    case eTIFF16:
    case ePNG16:
    case eJP2:
    case ePPM: return true;
    default: return false;
    }
}

// What every write does before it converts: the format, the crop and the
// options. The image to write is `image` (the request's, or `cropped`).
struct SWriteStart
{
    EFormat format = eUNKNOWN;
    const std::uint16_t *image = nullptr;
    int width = 0;
    int height = 0;
    std::vector<std::uint16_t> cropped;
    SImageWriterOptions options;
};

// Under the core-wide lock.
bool StartWrite(const SImageWriteRequest &request, SWriteStart &start, QString *error)
{
    const QString &fileName = request.fileName;
    start.format = FormatOfName(fileName);
    if (start.format == eUNKNOWN)
        return Fail(Tr(QT_TRANSLATE_NOOP("HDRMainWindow", "Dateiformat wird nicht unterstützt:")) + " " + fileName, -1.0f, error);
    if (!request.image || request.width < 1 || request.height < 1)
        return Fail(FileError(fileName), -1.0f, error);

    start.options = request.options ? *request.options : CurrentOptions();
    start.image = request.image;
    start.width = request.width;
    start.height = request.height;
    if (request.crop) {
        bool shortage = false;
        int w = 0, h = 0;
        if (CropOnSave::Apply(start.image, start.width, start.height, *request.crop, start.cropped, &w, &h,
                              &shortage)) {
            start.image = start.cropped.data();
            start.width = w;
            start.height = h;
        }
        if (shortage)
            Post(Tr(QT_TRANSLATE_NOOP("HDRMainWindow", "Nicht genug Arbeitsspeicher für den Bildbeschnitt verfügbar.")), 0, -1.0f);
    } else if (MP_UI_GetShowExecuteKernelOutput()) {
        std::printf("CropData=NULL\n");
    }
    return true;
}

// The integer formats' bitmap of the image (in the core's scratch buffer,
// or in store), with the message that says how it is written.
FiBitmapPtr IntegerBitmap(const SWriteStart &start, const QString &fileName, std::vector<unsigned char> *store)
{
    const EFormat format = start.format;
    const bool eight = format == eTIF8 || format == ePN8 || format == eJPG;
    FiBitmapPtr bitmap = eight ? Convert8(start.image, start.width, start.height, store)
                               : Convert16(start.image, start.width, start.height, store);
    if (!bitmap)
        return nullptr;
    const char *text = format == eTIF8     ? QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 8-Bit .tif gespeichert.")
                       : format == ePN8    ? QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 8-Bit .png gespeichert.")
                       : format == eJPG    ? QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 8-Bit .jpg gespeichert.")
                       : format == eTIFF16 ? QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 16-Bit .tiff gespeichert.")
                       : format == ePNG16  ? QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 16-Bit .png gespeichert.")
                       : format == eJP2    ? QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 16-Bit .jp2 gespeichert.")
                                           : QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 16-Bit .ppm gespeichert.");
    Post(fileName + " " + Tr(text), 0, 0.5f);
    return bitmap;
}

// Gives an integer format's bitmap its metadata (from source) and
// thumbnail and writes it.
bool FinishInteger(EFormat format, FIBITMAP *bitmap, FIBITMAP *source, const SImageWriterOptions &options,
                   int quality, const QString &fileName, QString *error)
{
    const QString target = WrittenName(fileName);
    switch (format) {
    case eTIF8:
    case ePN8:
    case eJPG: {
        PrepareMetadata(source, bitmap, options.destinationDpi, format == eTIF8);
        if (format != ePN8)
            AttachThumbnail(bitmap);
        if (format == eTIF8)
            return Write(FIF_TIFF, bitmap, fileName, target, TifFlags(options.tifCompression), error);
        if (format == ePN8)
            return Write(FIF_PNG, bitmap, fileName, target,
                         options.previewGenerationMode ? PNG_Z_NO_COMPRESSION : PngFlags(options), error);
        int flags = JpegQuality(quality, options.jpgQuality);
        if (options.jpgOptimize)
            flags |= JPEG_OPTIMIZE;
        if (options.jpgProgressive)
            flags |= JPEG_PROGRESSIVE;
        return Write(FIF_JPEG, bitmap, fileName, target, flags, error);
    }
    default: {
        PrepareMetadata(source, bitmap, options.destinationDpi, format == eTIFF16);
        if (format == eTIFF16) {
            AttachThumbnail(bitmap);
            return Write(FIF_TIFF, bitmap, fileName, target, TifFlags(options.tifCompression), error);
        }
        if (format == ePNG16)
            return Write(FIF_PNG, bitmap, fileName, target, PngFlags(options), error);
        if (format == eJP2)
            return Write(FIF_JP2, bitmap, fileName, target, 0, error);
        return Write(FIF_PPMRAW, bitmap, fileName, target, 0, error);
    }
    }
}

} // namespace

bool CanPrepareImageFile(const QString &fileName) { return IsIntegerFormat(FormatOfName(fileName)); }

bool PrepareImageFile(const SImageWriteRequest &request, std::vector<unsigned char> &store,
                      SPreparedImageFile &prepared, QString *error)
{
    prepared = SPreparedImageFile();
    // The crop step and the conversion use the core's tables, task pool
    // and scratch buffer: one calculation at a time.
    MP_CoreLock lock;
    SWriteStart start;
    if (!StartWrite(request, start, error))
        return false;
    if (!IsIntegerFormat(start.format))
        return Fail(FileError(request.fileName), -1.0f, error);
    prepared.bitmap = IntegerBitmap(start, request.fileName, &store);
    if (!prepared.bitmap)
        return Fail(MemoryError(), 1.0f, error);
    prepared.format = int(start.format);
    prepared.fileName = request.fileName;
    prepared.sourcePath = request.sourcePath;
    prepared.quality = request.quality;
    prepared.options = start.options;
    return true;
}

bool WritePreparedImageFile(SPreparedImageFile &prepared, QString *error)
{
    if (!prepared.bitmap)
        return Fail(FileError(prepared.fileName), -1.0f, error);
    // Read here, off the core-wide lock: the metadata of the source file
    // (a whole decode of it), which a PPM file does not carry.
    const EFormat format = EFormat(prepared.format);
    const FiBitmapPtr source = format == ePPM ? nullptr : LoadMetadataSource(prepared.sourcePath);
    const bool written = FinishInteger(format, prepared.bitmap.get(), source.get(), prepared.options,
                                       prepared.quality, prepared.fileName, error);
    prepared.bitmap.reset();
    return written;
}

bool SaveImageFile(const SImageWriteRequest &request, QString *error)
{
    const QString fileName = request.fileName;
    struct SCallerTells
    {
        bool before = t_CallerTellsFailure;
        explicit SCallerTells(bool tells) { t_CallerTellsFailure = tells; }
        ~SCallerTells() { t_CallerTellsFailure = before; }
    } tells(request.callerTellsFailure);
    // The crop step and the conversions use the core's tables, task pool
    // and scratch buffer (which holds the bitmap): one calculation at a time.
    MP_CoreLock lock;

    SWriteStart start;
    if (!StartWrite(request, start, error))
        return false;
    const EFormat format = start.format;
    const SImageWriterOptions &options = start.options;
    const std::uint16_t *image = start.image;
    const int width = start.width, height = start.height;

    FiBitmapPtr source;
    if (format != ePPM && format != ePFM && format != eEXR && format != eHDR)
        source = LoadMetadataSource(request.sourcePath);

    const QString target = WrittenName(fileName);
    if (IsIntegerFormat(format)) {
        FiBitmapPtr bitmap = IntegerBitmap(start, fileName, nullptr);
        if (!bitmap)
            return Fail(MemoryError(), 1.0f, error);
        return FinishInteger(format, bitmap.get(), source.get(), options, request.quality, fileName, error);
    }
    switch (format) {
    default: {
        // The fusion is a calculation of its own that may use the scratch
        // buffer: its bitmap gets memory of its own.
        const bool fused = !request.crop && request.hdrSource && !request.floatImage;
        FiBitmapPtr bitmap = fused ? FiBitmapPtr(FreeImage_AllocateT(FIT_RGBF, width, height))
                                   : AllocateBitmap(FIT_RGBF, width, height, 96, image);
        if (!bitmap)
            return Fail(MemoryError(), 1.0f, error);
        bool filled = false;
        if (!request.crop && request.hdrSource && request.floatImage) {
            std::printf("--> 32bit image from prepared buffer \r");
            filled = MP_own_FreeImage_torgbf_fromf32(width, height, bitmap.get(), request.floatImage) == 0;
        } else if (!request.crop && request.hdrSource) {
            const SSeriesFusion fusion = request.fusion ? *request.fusion : CurrentFusion();
            if (!fusion.fill)
                return Fail(Tr(QT_TRANSLATE_NOOP("HDRMainWindow", "Keine Belichtungsreihe geladen: das HDR-Bild kann nicht gespeichert werden.")), -1.0f,
                            error);
            if (fusion.width == width && fusion.height == height) {
                std::printf("--> 32bit image from HDR fusion \r");
                filled = fusion.fill(bitmap.get(), height);
            } else {
                // The series works at another size than the image handed in:
                // the fusion would write rows and columns the bitmap does not
                // have. The 16-bit image is the same picture at this size.
                std::printf("--> 32bit image from 16bit image (series size differs)\n");
                filled = MP_own_FreeImage_torgbf(width, height, bitmap.get(), image) == 0;
            }
        } else {
            std::printf("--> 32bit image from 16bit image\n");
            filled = MP_own_FreeImage_torgbf(width, height, bitmap.get(), image) == 0;
        }
        if (!filled)
            return Fail(FileError(fileName), -1.0f, error);
        const char *text = format == eHDR   ? QT_TRANSLATE_NOOP("HDRMainWindow", "wird als HDR .hdr gespeichert.")
                           : format == eEXR ? QT_TRANSLATE_NOOP("HDRMainWindow", "wird als OpenEXR .exr gespeichert.")
                           : format == eTIF32
                               ? QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 32-Bit .tif32 gespeichert.")
                               : QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 32-Bit .pfm gespeichert.");
        Post(fileName + " " + Tr(text), 0, 0.5f);
        if (format == eTIF32) {
            PrepareMetadata(source.get(), bitmap.get(), options.destinationDpi, true);
            return Write(FIF_TIFF, bitmap.get(), fileName, target, TifFlags(options.tifCompression), error);
        }
        if (format == eHDR)
            return Write(FIF_HDR, bitmap.get(), fileName, target, 0, error);
        if (format == eEXR)
            return Write(FIF_EXR, bitmap.get(), fileName, target, EXR_NONE, error);
        return Write(FIF_PFM, bitmap.get(), fileName, target, 0, error);
    }
    }
}

bool SaveImageFileFromFiBitmap(const QString &fileName, int width, int height, FIBITMAP *bitmap, QString *error)
{
    ClearCoreScratch();
    const EFormat format = FormatOfName(fileName);
    if (format != eHDR && format != eEXR && format != eTIF32 && format != ePFM)
        return Fail(Tr(QT_TRANSLATE_NOOP("HDRMainWindow", "Dateiformat wird nicht unterstützt:")) + " " + fileName, -1.0f, error);
    if (!bitmap)
        return Fail(MemoryError(), 1.0f, error);
    if (FreeImage_GetImageType(bitmap) != FIT_RGBF || int(FreeImage_GetWidth(bitmap)) != width ||
        int(FreeImage_GetHeight(bitmap)) != height)
        return Fail(FileError(fileName), -1.0f, error);
    std::printf("Saving %s\n", fileName.toLatin1().constData());
    const char *text = format == eHDR   ? QT_TRANSLATE_NOOP("HDRMainWindow", "wird als HDR .hdr gespeichert.")
                       : format == eEXR ? QT_TRANSLATE_NOOP("HDRMainWindow", "wird als OpenEXR .exr gespeichert.")
                       : format == eTIF32
                           ? QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 32-Bit .tif32 gespeichert.")
                           : QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 32-Bit .pfm gespeichert.");
    Post(fileName + " " + Tr(text), 0, 0.5f);
    const QString target = WrittenName(fileName);
    switch (format) {
    case eHDR: return Write(FIF_HDR, bitmap, fileName, target, 0, error);
    case eEXR: return Write(FIF_EXR, bitmap, fileName, target, EXR_NONE, error);
    case eTIF32: return Write(FIF_TIFF, bitmap, fileName, target, TIFF_LZW, error);
    default: return Write(FIF_PFM, bitmap, fileName, target, 0, error);
    }
}

std::uint16_t ExposureAlpha(std::uint16_t automaticWeight, std::int16_t manualWeight)
{
    return std::uint16_t(std::clamp(int(automaticWeight) + int(manualWeight), 0, 65535));
}

bool ExportExposureFile(const QString &fileName, const std::uint16_t *image, const std::uint16_t *automaticWeights,
                        const std::int16_t *manualWeights, int width, int height, int exposureIndex,
                        const QString &sourcePath, int destinationDpi, QString *error)
{
    ClearCoreScratch();
    const QString n = fileName.toLower();
    const bool eight = EndsWith(n, ".tif");
    const bool sixteen = EndsWith(n, ".tiff");
    if (!eight && !sixteen)
        return Fail(Tr(QT_TRANSLATE_NOOP("HDRMainWindow", "Dateiformat wird nicht unterstützt:")) + " " + fileName, -1.0f, error);
    const bool opaque = exposureIndex == 0;
    if (!image || width < 1 || height < 1 || (!opaque && (!automaticWeights || !manualWeights)))
        return Fail(FileError(fileName), -1.0f, error);
    FiBitmapPtr source = LoadMetadataSource(sourcePath);
    FiBitmapPtr bitmap(eight ? FreeImage_AllocateT(FIT_BITMAP, width, height, 32)
                             : FreeImage_AllocateT(FIT_RGBA16, width, height));
    if (!bitmap)
        return Fail(MemoryError(), -1.0f, error);
    for (int r = 0; r < height; ++r) {
        const std::size_t y = std::size_t(height - 1 - r);
        const std::uint16_t *row = image + y * width * 3;
        BYTE *line = FreeImage_GetScanLine(bitmap.get(), r);
        for (int x = 0; x < width; ++x) {
            const std::size_t i = y * width + x;
            const std::uint16_t alpha = opaque ? 65535 : ExposureAlpha(automaticWeights[i], manualWeights[i]);
            if (eight) {
                line[x * 4 + FI_RGBA_RED] = BYTE(row[x * 3] >> 8);
                line[x * 4 + FI_RGBA_GREEN] = BYTE(row[x * 3 + 1] >> 8);
                line[x * 4 + FI_RGBA_BLUE] = BYTE(row[x * 3 + 2] >> 8);
                line[x * 4 + FI_RGBA_ALPHA] = BYTE(alpha >> 8);
            } else {
                FIRGBA16 *p = reinterpret_cast<FIRGBA16 *>(line) + x;
                p->red = row[x * 3];
                p->green = row[x * 3 + 1];
                p->blue = row[x * 3 + 2];
                p->alpha = alpha;
            }
        }
    }
    PrepareMetadata(source.get(), bitmap.get(), destinationDpi, true);
    return Save(FIF_TIFF, bitmap.get(), fileName, fileName, TIFF_NONE, error);
}

} // namespace ImageWriter
