// Writing an image file whole or not at all: FreeImage's writers encode into
// our I/O callbacks over the program's safe file, which records every write
// that fails or comes up short.

#include "images/ImageFileSave.h"

#include "platform/SafeFile.h"

#include <cerrno>
#include <cstdio>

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

bool Finish(SImageSaveOutcome *outcome, EImageSaveFailure failure, int error, bool targetExisted)
{
    if (outcome) {
        outcome->failure = failure;
        outcome->cause = error ? qt_error_string(error) : QString();
        outcome->targetKept = targetExisted && failure != EImageSaveFailure::eNone;
    }
    return failure == EImageSaveFailure::eNone;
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
    const bool encoded = FreeImage_SaveToHandle(format, bitmap, &io, &file, flags) != FALSE;
    if (!encoded || file.failed()) {
        file.cancel();
        // A write error is the reason whatever the encoder said; an encoder
        // that refused without one did not like the picture.
        if (file.failed())
            return Finish(outcome, EImageSaveFailure::eWrite, file.error(), file.targetExisted());
        return Finish(outcome, EImageSaveFailure::eEncode, 0, file.targetExisted());
    }
    // An encoder that wrote nothing did not save the picture.
    if (file.size() == 0) {
        file.cancel();
        return Finish(outcome, EImageSaveFailure::eWrite, EIO, file.targetExisted());
    }
    if (!file.commit())
        return Finish(outcome, EImageSaveFailure::eWrite, file.error(), file.targetExisted());
    return Finish(outcome, EImageSaveFailure::eNone, 0, file.targetExisted());
}
