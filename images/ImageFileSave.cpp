// Writing an image file whole or not at all: FreeImage's writers encode into
// our I/O callbacks over the program's safe file, which records every write
// that fails or comes up short.

#include "images/ImageFileSave.h"

#include "platform/SafeFile.h"

#include <QtGlobal>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

// FreeImage's I/O callbacks over the temporary file. The file keeps the
// first error and takes every later write without storing it, so the
// encoder runs to its end as on a disk with room and the save reports the
// failure afterwards. Refusing the writes instead would send the encoders
// down their error paths, which FreeImage does not handle: when the TIFF
// writer's directory cannot be written, it writes the thumbnail through the
// main picture's row size and reads past the end of the thumbnail's rows.
unsigned ReadProc(void *buffer, unsigned size, unsigned count, fi_handle handle)
{
    if (size == 0)
        return 0;
    auto *file = static_cast<platform::CSafeFile *>(handle);
    const std::int64_t done = file->read(buffer, std::int64_t(size) * count);
    return unsigned(done / size);
}

unsigned WriteProc(void *buffer, unsigned size, unsigned count, fi_handle handle)
{
    static_cast<platform::CSafeFile *>(handle)->write(buffer, std::int64_t(size) * count);
    return count;
}

int SeekProc(fi_handle handle, long offset, int origin)
{
    auto *file = static_cast<platform::CSafeFile *>(handle);
    std::int64_t base = 0;
    if (origin == SEEK_CUR)
        base = file->pos();
    else if (origin == SEEK_END)
        base = file->size();
    else if (origin != SEEK_SET)
        return -1;
    return file->seek(base + std::int64_t(offset)) ? 0 : -1;
}

long TellProc(fi_handle handle)
{
    return long(static_cast<platform::CSafeFile *>(handle)->pos());
}

bool Finish(SImageSaveOutcome *outcome, EImageSaveFailure failure, int error, bool targetExisted,
            const QString &leftTemporary = QString())
{
    if (outcome) {
        outcome->failure = failure;
        outcome->cause = error ? qt_error_string(error) : QString();
        outcome->error = error;
        outcome->targetKept = targetExisted && failure != EImageSaveFailure::eNone;
        outcome->leftTemporary = leftTemporary;
    }
    return failure == EImageSaveFailure::eNone;
}

bool Finish(SImageSaveOutcome *outcome, EImageSaveFailure failure, const platform::CSafeFile &file)
{
    return Finish(outcome, failure, file.error(), file.targetExisted(), file.leftTemporary());
}

// A portable float map stores its rows from the bottom of the picture to
// the top. FreeImage's PFM writer stores them top first, so every other
// program shows its files upside down (and its reader makes the same
// mistake the other way round, see MP_FreeImage_Load). The format is a
// text header and the raw floats; FreeImage's bitmaps already keep the
// bottom row first, so the scan lines go out in their own order. The
// negative scale says the floats are little-endian, the positive one
// big-endian, as the machine stores them.
bool EncodePfm(FIBITMAP *bitmap, platform::CSafeFile &file)
{
    const FREE_IMAGE_TYPE type = FreeImage_GetImageType(bitmap);
    if ((type != FIT_RGBF && type != FIT_FLOAT) || !FreeImage_HasPixels(bitmap))
        return false;
    const unsigned width = FreeImage_GetWidth(bitmap);
    const unsigned height = FreeImage_GetHeight(bitmap);
    if (width == 0 || height == 0)
        return false;
    const char *scale = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "-1.000000" : "1.000000";
    const std::string header = std::string(type == FIT_RGBF ? "PF" : "Pf") + "\n" + std::to_string(width) + " " +
                               std::to_string(height) + "\n" + scale + "\n";
    file.write(header.data(), std::int64_t(header.size()));
    const std::int64_t rowBytes = std::int64_t(width) * (type == FIT_RGBF ? 3 : 1) * std::int64_t(sizeof(float));
    for (unsigned y = 0; y < height; ++y)
        file.write(FreeImage_GetScanLine(bitmap, int(y)), rowBytes);
    return true;
}

} // namespace

void MP_FreeImage_SetWriteFaultForTest(std::int64_t failBeyond, bool failSync)
{
    platform::setWriteFaultForTest(failBeyond, failSync);
}

bool MP_FreeImage_Save(FREE_IMAGE_FORMAT format, FIBITMAP *bitmap, const QString &path, int flags,
                       SImageSaveOutcome *outcome)
{
    if (!bitmap || path.isEmpty())
        return Finish(outcome, EImageSaveFailure::eCreate, 0, false);
    platform::CSafeFile file(path);
    if (!file.open())
        return Finish(outcome, EImageSaveFailure::eCreate, file.error(), file.targetExisted());

    FreeImageIO io{};
    io.read_proc = ReadProc;
    io.write_proc = WriteProc;
    io.seek_proc = SeekProc;
    io.tell_proc = TellProc;
    const bool encoded = format == FIF_PFM ? EncodePfm(bitmap, file)
                                           : FreeImage_SaveToHandle(format, bitmap, &io, &file, flags) != FALSE;
    if (!encoded || file.failed()) {
        file.cancel();
        // A write error is the reason whatever the encoder said; an encoder
        // that refused without one did not like the picture.
        if (file.failed())
            return Finish(outcome, EImageSaveFailure::eWrite, file);
        return Finish(outcome, EImageSaveFailure::eEncode, 0, file.targetExisted());
    }
    // An encoder that wrote nothing did not save the picture.
    if (file.size() == 0) {
        file.cancel();
        return Finish(outcome, EImageSaveFailure::eWrite, EIO, file.targetExisted(), file.leftTemporary());
    }
    if (!file.commit())
        return Finish(outcome, EImageSaveFailure::eWrite, file);
    return Finish(outcome, EImageSaveFailure::eNone, 0, file.targetExisted());
}
