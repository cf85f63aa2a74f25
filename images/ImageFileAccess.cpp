// Image file access on top of FreeImage.

#include "images/ImageFileAccess.h"
#include "core/runtime/MP_memory.h"

#include "core/runtime/MP_corelock.h"

#include <atomic>
#include <mutex>
#include <string>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <tiffio.h>

#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/analysis/MP_lumstats.h"
#include "gui/base/HDRProgressThread.h"
#include "images/JpegExif.h"
#include "images/RawImportOptions.h"
#include "images/exposure.h"

namespace {

const QString kSafeChars =
    QStringLiteral("/:.ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-+()_ ");

QByteArray EightBit(const QString &path) { return QFile::encodeName(path); }

QString Normalised(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

// The path to hand to FreeImage and whether it is a temporary copy.
struct SFreeImagePath {
    QString path;
    bool copied = false;
    explicit SFreeImagePath(const QString &original)
    {
        path = MP_FreeImage_DuplicateFileIfIllegalChars(Normalised(original), &copied);
    }
    ~SFreeImagePath() { MP_FreeImage_RemoveFileIfIllegalChars(path, copied); }
};

// FreeImage has one message handler for the whole process, and loads run
// on several threads at once: each load points this thread's collector at
// its own list, so a message is never taken for another file's.
thread_local std::vector<std::string> *t_pDecoderMessages = nullptr;

std::atomic<FreeImage_OutputMessageFunction> g_MessageLog{nullptr};

void CollectDecoderMessage(FREE_IMAGE_FORMAT format, const char *message) noexcept
{
    // Called from inside the decoders: nothing may be thrown through them.
    try {
        if (t_pDecoderMessages && message && t_pDecoderMessages->size() < 64)
            t_pDecoderMessages->emplace_back(message);
        if (const FreeImage_OutputMessageFunction log = g_MessageLog.load())
            log(format, message);
    } catch (...) {
    }
}

// libtiff writes its messages to standard error itself. FreeImage's TIFF
// reader asks libtiff for every tag of its EXIF table in the main
// directory, and libtiff answers each one it does not know there with an
// "unknown tag" error: about sixty lines a file, read or not, and when
// files are decoded side by side their writes queue on the one stream.
// Those are left out; every other message reads as libtiff writes it.
void TiffMessage(const char *module, const char *format, va_list args)
{
    if (module && std::strcmp(module, "TIFFFieldWithTag") == 0 && format &&
        std::strncmp(format, "Internal error, unknown tag", 27) == 0)
        return;
    if (module)
        std::fprintf(stderr, "%s: ", module);
    std::vfprintf(stderr, format, args);
    std::fprintf(stderr, ".\n");
}

void InstallDecoderMessageHandler()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        FreeImage_SetOutputMessage(CollectDecoderMessage);
        TIFFSetErrorHandler(TiffMessage);
    });
}

class CDecoderMessages
{
public:
    CDecoderMessages()
    {
        InstallDecoderMessageHandler();
        m_pPrevious = t_pDecoderMessages;
        t_pDecoderMessages = &m_Messages;
    }
    ~CDecoderMessages() { t_pDecoderMessages = m_pPrevious; }
    CDecoderMessages(const CDecoderMessages &) = delete;
    CDecoderMessages &operator=(const CDecoderMessages &) = delete;

    // The first message that says the picture is incomplete, else empty.
    QString Damage() const
    {
        for (const std::string &m : m_Messages) {
            const QString text = QString::fromLocal8Bit(m.c_str());
            if (MP_FreeImage_IsDamageMessage(text))
                return text;
        }
        return QString();
    }
    QString Last() const { return m_Messages.empty() ? QString() : QString::fromLocal8Bit(m_Messages.back().c_str()); }

private:
    std::vector<std::string> m_Messages;
    std::vector<std::string> *m_pPrevious = nullptr;
};

// A JPEG file is read whole and decoded from memory, so that the bytes
// whose EXIF blocks were checked are the bytes the decoder sees.
FiBitmapPtr LoadJpegFromMemory(const QString &path, int flags)
{
    QFile file(Normalised(path));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = file.readAll();
    file.close();
    if (bytes.isEmpty() || static_cast<quint64>(bytes.size()) > 0xFFFFFFFFull)
        return nullptr;
    const std::uint8_t *data = reinterpret_cast<const std::uint8_t *>(bytes.constData());
    std::size_t size = static_cast<std::size_t>(bytes.size());
    std::vector<std::uint8_t> stripped;
    std::string why;
    if (MP_StripUnsoundJpegExif(data, size, stripped, &why)) {
        std::printf("EXIF ignored: %s: %s - loaded without metadata\n", EightBit(path).constData(), why.c_str());
        data = stripped.data();
        size = stripped.size();
    }
    FIMEMORY *memory = FreeImage_OpenMemory(const_cast<BYTE *>(data), static_cast<DWORD>(size));
    if (!memory)
        return nullptr;
    FiBitmapPtr bitmap(FreeImage_LoadFromMemory(FIF_JPEG, memory, flags));
    FreeImage_CloseMemory(memory);
    return bitmap;
}

} // namespace

void MP_FreeImage_SetMessageLog(FreeImage_OutputMessageFunction log)
{
    g_MessageLog.store(log);
    InstallDecoderMessageHandler();
}

bool MP_FreeImage_IsDamageMessage(const QString &message)
{
    // libjpeg: "Premature end of JPEG file", "Corrupt JPEG data: premature
    // end of data segment"; FreeImage's TIFF reader on a strip it could not
    // read: "parsing error. Image may be incomplete"; PNG: "Read error".
    static const char *const kDamage[] = {"premature end", "unexpected end", "read error",
                                          "parsing error", "incomplete",     "truncated"};
    for (const char *d : kDamage)
        if (message.contains(QLatin1String(d), Qt::CaseInsensitive))
            return true;
    return false;
}

bool MP_FreeImage_IsSafePath(const QString &path)
{
    for (const QChar c : path)
        if (!kSafeChars.contains(c))
            return false;
    return true;
}

QString MP_FreeImage_DuplicateFileIfIllegalChars(const QString &path, bool *copied)
{
    const bool unsafe = !MP_FreeImage_IsSafePath(path);
    if (copied)
        *copied = unsafe;
    if (!unsafe)
        return path;
    const QString name = path.section(QLatin1Char('/'), -1, -1);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    auto sanitise = [](QString s) {
        for (QChar &c : s)
            if (!kSafeChars.contains(c))
                c = QLatin1Char('_');
        return s;
    };
    QString target = sanitise(folder + "/" + name);
    // QFile::copy never overwrites: a name already taken (a stale copy or a
    // simultaneous load of a file of the same name) gets a numbered variant.
    for (int i = 1; i < 1000; ++i) {
        std::printf("DUPLICATE: %s\n", EightBit(target).constData());
        if (QFile::copy(path, target))
            return target;
        if (!QFileInfo::exists(target))
            break; // the source cannot be read: FreeImage will fail on the path
        target = sanitise(folder + "/" + QString::number(i) + "_" + name);
    }
    if (copied)
        *copied = false; // nothing of ours to remove
    return target;
}

bool MP_FreeImage_RemoveFileIfIllegalChars(const QString &path, bool copied)
{
    if (!copied)
        return false;
    std::printf("REMOVE: %s\n", EightBit(path).constData());
    return QFile::remove(path);
}

FREE_IMAGE_FORMAT MP_FreeImage_GetFIFFromFilename(const QString &path)
{
    // Only the name is looked at, so no temporary copy is needed. FreeImage
    // splits its extension lists with strtok, which keeps one hidden state
    // per process: the loader threads must not ask at the same time.
    static std::mutex s_nameLookup;
    const QByteArray name = EightBit(Normalised(path));
    std::lock_guard<std::mutex> lock(s_nameLookup);
    return FreeImage_GetFIFFromFilename(name.constData());
}

FREE_IMAGE_FORMAT MP_FreeImage_GetFileType(const QString &path, int size)
{
    SFreeImagePath p(path);
    return FreeImage_GetFileType(EightBit(p.path).constData(), size);
}

FiBitmapPtr MP_FreeImage_Load(FREE_IMAGE_FORMAT format, const QString &path, int flags, QString *reason)
{
    if (format == FIF_UNKNOWN)
        return nullptr;
    CDecoderMessages messages;
    FiBitmapPtr bitmap;
    if (format == FIF_JPEG) {
        bitmap = LoadJpegFromMemory(path, flags);
    } else {
        SFreeImagePath p(path);
        bitmap.reset(FreeImage_Load(format, EightBit(p.path).constData(), flags));
        // FreeImage reads a portable float map's first stored row as the
        // top of the picture; the format stores the bottom row first (as
        // our writer and every other program do).
        if (format == FIF_PFM && bitmap && FreeImage_HasPixels(bitmap.get()))
            FreeImage_FlipVertical(bitmap.get());
    }
    const QString damage = messages.Damage();
    if (bitmap && damage.isEmpty())
        return bitmap;
    if (reason)
        *reason = damage.isEmpty() ? messages.Last() : damage;
    return nullptr;
}

FREE_IMAGE_FORMAT MP_FreeImage_GetReadableFormat(const QString &path)
{
    FREE_IMAGE_FORMAT format = MP_FreeImage_GetFileType(path, 0);
    const FREE_IMAGE_FORMAT byName = MP_FreeImage_GetFIFFromFilename(path);
    // FreeImage tells a camera RAW file from a TIFF by asking the RAW decoder
    // whether it can open it. A RAW file the decoder refuses (cut short,
    // under 22 photosites a side, an unknown variant) is reported as TIFF,
    // and the TIFF reader then hands back the undeveloped sensor mosaic or
    // the thumbnail as a grey picture. A file named as camera RAW whose
    // content passes only as TIFF is therefore not readable.
    if (format == FIF_TIFF && byName == FIF_RAW)
        return FIF_UNKNOWN;
    if (format == FIF_UNKNOWN)
        format = byName;
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format))
        return FIF_UNKNOWN;
    return format;
}

FiBitmapPtr LoadImageToFiBitmap(const QString &path, float *luminance)
{
    return LoadImageToFiBitmap(path, luminance, GetRawImportOptions().matchCameraPreview);
}

FiBitmapPtr LoadImageToFiBitmap(const QString &path, float *luminance, bool matchCameraPreview, QString *reason)
{
    float measured = -1.0f;
    FiBitmapPtr bitmap;
    const FREE_IMAGE_FORMAT format = MP_FreeImage_GetReadableFormat(path);
    if (format == FIF_JPEG) {
        // Loaded as stored: the orientation step turns it upright only
        // when the import options ask for it ("automatische Drehung").
        bitmap = MP_FreeImage_Load(format, path, JPEG_ACCURATE, reason);
    } else if (format == FIF_RAW) {
        if (matchCameraPreview && luminance) {
            FiBitmapPtr preview = MP_FreeImage_Load(format, path, RAW_PREVIEW);
            if (preview && CExposure::IsConvertible(preview.get())) {
                const int w = static_cast<int>(FreeImage_GetWidth(preview.get()));
                const int h = static_cast<int>(FreeImage_GetHeight(preview.get()));
                std::vector<std::uint16_t> buffer;
                try {
                    buffer.resize(static_cast<std::size_t>(w) * h * 3);
                } catch (const std::bad_alloc &) {
                    buffer.clear();
                }
                if (!buffer.empty() && CExposure::own_FreeImage_ConvertToRGB16(preview.get(), buffer.data(), false))
                    measured = MP_UI_GetAverageLuminance(buffer.data(), static_cast<float>(w), static_cast<float>(h));
            }
        }
        bitmap = MP_FreeImage_Load(format, path, 0, reason);
    } else if (format != FIF_UNKNOWN) {
        bitmap = MP_FreeImage_Load(format, path, 0, reason);
    }
    if (luminance)
        *luminance = measured;
    return bitmap;
}

namespace {

// Loads a file into an RGB48 buffer of width x height, rescaled when the
// file's size differs (or always, with forceRescale). `progress` reports
// when given.
template <class Report>
int LoadRGB48(const QString &path, int width, int height, std::uint16_t *buffer, int *loadedWidth,
              int *loadedHeight, bool forceRescale, Report &&report)
{
    FiBitmapPtr bitmap = RotateFreeImageByExifOrientation(LoadImageToFiBitmap(path, nullptr));
    report(0.7f);
    if (!bitmap || !CExposure::IsConvertible(bitmap.get())) {
        report(1.0f);
        return MP_LOADIMAGE_FAILED;
    }
    if (loadedWidth)
        *loadedWidth = static_cast<int>(FreeImage_GetWidth(bitmap.get()));
    if (loadedHeight)
        *loadedHeight = static_cast<int>(FreeImage_GetHeight(bitmap.get()));
    bool ok;
    if (!forceRescale && static_cast<int>(FreeImage_GetWidth(bitmap.get())) == width &&
        static_cast<int>(FreeImage_GetHeight(bitmap.get())) == height) {
        ok = CExposure::own_FreeImage_ConvertToRGB16(bitmap.get(), buffer, true);
    } else {
        FiBitmapPtr scaled(FreeImage_Rescale(bitmap.get(), width, height, FILTER_CATMULLROM));
        report(0.9f);
        ok = scaled && static_cast<int>(FreeImage_GetWidth(scaled.get())) == width &&
             static_cast<int>(FreeImage_GetHeight(scaled.get())) == height &&
             CExposure::own_FreeImage_ConvertToRGB16(scaled.get(), buffer, true);
    }
    report(0.99f);
    bitmap.reset();
    report(1.0f);
    return ok ? MP_LOADIMAGE_OK : MP_LOADIMAGE_FAILED;
}

int CheckBufferArguments(const QString &path, int width, int height, const void *buffer)
{
    if (!buffer)
        return MP_LOADIMAGE_NOBUFFER;
    if (width < 1 || height < 1)
        return MP_LOADIMAGE_BADSIZE;
    if (path.isEmpty())
        return MP_LOADIMAGE_EMPTYPATH;
    return MP_LOADIMAGE_OK;
}

QString LoadTitle() { return QCoreApplication::translate("ProgressWindowTitle", "Bild einladen"); }

} // namespace

int LoadImageToRGB48Buffer(const QString &path, int width, int height, std::uint16_t *buffer, int *loadedWidth,
                           int *loadedHeight, bool showProgress)
{
    const int check = CheckBufferArguments(path, width, height, buffer);
    if (check != MP_LOADIMAGE_OK)
        return check;
    if (!showProgress)
        return LoadRGB48(path, width, height, buffer, loadedWidth, loadedHeight, false, [](float) {});
    HDRProgressThread progress(1, 0);
    HDRProgressThread::OpenCategory(1, false);
    HDRProgressThread::SetTitle(LoadTitle());
    HDRProgressThread::AddMessage(1, 0.0f);
    return LoadRGB48(path, width, height, buffer, loadedWidth, loadedHeight, false,
                     [](float v) { HDRProgressThread::AddMessage(1, v); });
}

int LoadImageToGrey16Buffer(const QString &path, int width, int height, std::uint16_t *buffer)
{
    const int check = CheckBufferArguments(path, width, height, buffer);
    if (check != MP_LOADIMAGE_OK)
        return check;
    HDRProgressThread progress(1, 0);
    HDRProgressThread::OpenCategory(1, false);
    HDRProgressThread::SetTitle(LoadTitle());
    HDRProgressThread::AddMessage(1, 0.0f);
    const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::uint16_t *rgb = static_cast<std::uint16_t *>(MP_AllocImageMemory(n * 6));
    if (!rgb)
        return MP_LOADIMAGE_FAILED;
    const int result = LoadRGB48(path, width, height, rgb, nullptr, nullptr, true,
                                 [](float v) { HDRProgressThread::AddMessage(1, v); });
    if (result == MP_LOADIMAGE_OK) {
        for (std::size_t i = 0; i < n; ++i)
            buffer[i] = static_cast<std::uint16_t>(
                (static_cast<unsigned>(rgb[i * 3]) + rgb[i * 3 + 1] + rgb[i * 3 + 2]) / 3u);
        HDRProgressThread::AddMessage(1, 0.97f);
    }
    std::free(rgb);
    return result;
}

void GetImageResolution(const QString &path, int *width, int *height)
{
    if (path.isEmpty())
        return;
    FiBitmapPtr bitmap = RotateFreeImageByExifOrientation(LoadImageToFiBitmap(path, nullptr));
    HDRProgressThread::AddMessage(1, 0.7f);
    if (!bitmap)
        return;
    if (width)
        *width = static_cast<int>(FreeImage_GetWidth(bitmap.get()));
    if (height)
        *height = static_cast<int>(FreeImage_GetHeight(bitmap.get()));
}

int MP_FreeImage_GetExifOrientation(FIBITMAP *bitmap)
{
    FITAG *tag = nullptr;
    if (!bitmap || !FreeImage_GetMetadata(FIMD_EXIF_MAIN, bitmap, "Orientation", &tag) || !tag)
        return 0;
    const void *value = FreeImage_GetTagValue(tag);
    if (!value || FreeImage_GetTagCount(tag) < 1)
        return 0;
    int orientation = 0;
    switch (FreeImage_GetTagType(tag)) {
    case FIDT_SHORT:
    case FIDT_SSHORT:
        orientation = *static_cast<const WORD *>(value);
        break;
    case FIDT_LONG:
    case FIDT_SLONG:
        orientation = static_cast<int>(*static_cast<const DWORD *>(value));
        break;
    case FIDT_BYTE:
        orientation = *static_cast<const BYTE *>(value);
        break;
    default:
        return 0;
    }
    return orientation >= 1 && orientation <= 8 ? orientation : 0;
}

bool MP_FreeImage_SetExifOrientation(FIBITMAP *bitmap, int orientation)
{
    if (!bitmap || orientation < 1 || orientation > 8)
        return false;
    FITAG *tag = FreeImage_CreateTag();
    if (!tag)
        return false;
    const WORD value = static_cast<WORD>(orientation);
    const bool ok = FreeImage_SetTagKey(tag, "Orientation") && FreeImage_SetTagID(tag, 0x0112) &&
                    FreeImage_SetTagType(tag, FIDT_SHORT) && FreeImage_SetTagCount(tag, 1) &&
                    FreeImage_SetTagLength(tag, 2) && FreeImage_SetTagValue(tag, &value) &&
                    FreeImage_SetMetadata(FIMD_EXIF_MAIN, bitmap, "Orientation", tag);
    FreeImage_DeleteTag(tag);
    return ok;
}

FiBitmapPtr RotateFreeImageByExifOrientation(FiBitmapPtr bitmap)
{
    return RotateFreeImageByExifOrientation(std::move(bitmap), GetRawImportOptions().autoRotate);
}

FiBitmapPtr RotateFreeImageByExifOrientation(FiBitmapPtr bitmap, bool autoRotate)
{
    if (!autoRotate || !bitmap)
        return bitmap;
    const int orientation = MP_FreeImage_GetExifOrientation(bitmap.get());
    if (orientation <= 1)
        return bitmap;
    // Quarter and half turns make a new bitmap (FreeImage_Rotate turns
    // counter-clockwise for positive angles); flips work in place.
    double angle = 0.0;
    bool mirror = false, flip = false;
    switch (orientation) {
    case 2: mirror = true; break;
    case 3: angle = 180.0; break;
    case 4: flip = true; break;
    case 5: angle = -90.0; mirror = true; break;
    case 6: angle = -90.0; break;
    case 7: angle = 90.0; mirror = true; break;
    case 8: angle = 90.0; break;
    default: break;
    }
    FiBitmapPtr result;
    if (angle != 0.0) {
        result.reset(FreeImage_Rotate(bitmap.get(), angle, nullptr));
        if (!result)
            return bitmap; // rotation failed: the unrotated picture
        FreeImage_CloneMetadata(result.get(), bitmap.get());
    } else {
        result = std::move(bitmap);
    }
    if (mirror)
        FreeImage_FlipHorizontal(result.get());
    if (flip)
        FreeImage_FlipVertical(result.get());
    MP_FreeImage_SetExifOrientation(result.get(), 1);
    return result;
}

void SetFreeImageDpi(FIBITMAP *bitmap, int dpi)
{
    if (!bitmap)
        return;
    const unsigned dpm = static_cast<unsigned>(static_cast<float>(dpi) / 0.0254f);
    FreeImage_SetDotsPerMeterX(bitmap, dpm);
    FreeImage_SetDotsPerMeterY(bitmap, dpm);
}

void MP_FreeImage_CopyICCProfile(FIBITMAP *source, FIBITMAP *target)
{
    if (!source || !target)
        return;
    FIICCPROFILE *src = FreeImage_GetICCProfile(source);
    FreeImage_DestroyICCProfile(target);
    if (!src || !src->data || src->size == 0)
        return;
    FIICCPROFILE *dst = FreeImage_CreateICCProfile(target, src->data, static_cast<long>(src->size));
    if (dst)
        dst->flags = src->flags;
    if (MP_UI_GetShowExecuteKernelOutput())
        std::printf("ICC Profile cloned of size: %u\n", static_cast<unsigned>(src->size));
}

void add_tag(FREE_IMAGE_MDMODEL model, FIBITMAP *bitmap, const char *key, const char *value)
{
    if (!bitmap || !key || !value)
        return;
    FITAG *tag = FreeImage_CreateTag();
    if (!tag)
        return;
    const DWORD length = static_cast<DWORD>(std::strlen(value) + 1);
    FreeImage_SetTagKey(tag, key);
    FreeImage_SetTagLength(tag, length);
    FreeImage_SetTagCount(tag, length);
    FreeImage_SetTagType(tag, FIDT_ASCII);
    FreeImage_SetTagValue(tag, value);
    FreeImage_SetMetadata(model, bitmap, key, tag);
    FreeImage_DeleteTag(tag);
}

void add_tags(FIBITMAP *bitmap)
{
    const QString program =
        QString("%1").arg(QCoreApplication::translate("Program", "VERSION_NAME VARNOOK"));
    const QString version = QString("%1 %2")
                                .arg(QCoreApplication::translate("Program", "VARNOOK VERSION_PRO"),
                                     QCoreApplication::translate("Program", "V3.31.03465"));
    add_tag(FIMD_IPTC, bitmap, "OriginatingProgram", program.toLocal8Bit().constData());
    add_tag(FIMD_IPTC, bitmap, "ProgramVersion", version.toLocal8Bit().constData());
}

void SaveImageFile_PrepareAllMetaData(FIBITMAP *source, FIBITMAP *target, int destinationDpi)
{
    if (!source || !target)
        return;
    FreeImage_CloneMetadata(target, source);
    MP_FreeImage_CopyICCProfile(source, target);
    SetFreeImageDpi(target, 300);
    if (destinationDpi > 0)
        SetFreeImageDpi(target, destinationDpi);
    add_tags(target);
}

bool SaveJpgImageFileSimple(const QString &path, const std::uint16_t *buffer, int quality, int width, int height)
{
    {
        // A calculation on another thread may be using the scratch buffer.
        MP_CoreLock lock;
        MP_ClearBuffer();
    }
    if (!buffer || width < 1 || height < 1 || !path.toLower().endsWith(".jpg"))
        return false;
    FiBitmapPtr bitmap(FreeImage_AllocateT(FIT_BITMAP, width, height, 24));
    if (!bitmap)
        return false;
    for (int i = 0; i < height; ++i) {
        BYTE *line = FreeImage_GetScanLine(bitmap.get(), i);
        const std::uint16_t *row = buffer + static_cast<std::size_t>(height - 1 - i) * width * 3;
        for (int x = 0; x < width; ++x) {
            line[x * 3 + FI_RGBA_RED] = static_cast<BYTE>(row[x * 3] >> 8);
            line[x * 3 + FI_RGBA_GREEN] = static_cast<BYTE>(row[x * 3 + 1] >> 8);
            line[x * 3 + FI_RGBA_BLUE] = static_cast<BYTE>(row[x * 3 + 2] >> 8);
        }
    }
    return MP_FreeImage_Save(FIF_JPEG, bitmap.get(), path, quality);
}
