#pragma once
// Writing an image file whole or not at all.
//
// FreeImage's writers report success after their library's write errors
// (the TIFF, PNG, PPM and PFM writers return TRUE with a truncated file on
// a full disk), so no writer is handed a file name. Every writer encodes
// through FreeImage_SaveToHandle into our own I/O callbacks, which write to
// the file descriptor of a temporary file beside the target and record
// every failed or short write. Every writer of FreeImage 3.18 takes a
// handle (OpenEXR and JPEG 2000 included): the file-name entry of the
// library is itself only a handle over a stdio FILE, so the bytes written
// are the same. Portable float maps are the one exception: their rows are
// encoded here, bottom row first as the format has it, since FreeImage's
// writer stores them the wrong way up. The temporary replaces the target
// only when the encoder succeeded, no write failed, the size on disk is
// the size written and the file is synced; the folder is synced after the
// rename. On any failure the temporary is removed and an older file of the
// name stays as it was.

#include <QString>

#include <cstdint>

#include "images/FiBitmap.h"

// Why a save failed.
enum class EImageSaveFailure
{
    eNone,
    eCreate,  // the temporary could not be made
    eEncode,  // the encoder refused the picture without a write error
    eWrite,   // a write, the size check, the sync, the close or the rename failed
};

struct SImageSaveOutcome
{
    EImageSaveFailure failure = EImageSaveFailure::eNone;
    QString cause;           // the system's text of the first error, when there is one
    int error = 0;           // its errno
    bool targetKept = false; // on failure: a file of the name exists and is untouched
    QString leftTemporary;   // on failure: the temporary that could not be removed
};

// Written to a temporary file beside the target and renamed over it only
// when complete; false on failure (the old file stays), with the reason in
// `outcome` when given.
bool MP_FreeImage_Save(FREE_IMAGE_FORMAT format, FIBITMAP *bitmap, const QString &path, int flags,
                       SImageSaveOutcome *outcome = nullptr);

// Test hook for the whole process: every write past byte `failBeyond` of a
// file fails as on a full disk (the bytes before it are written, as a disk
// that fills up does), and with `failSync` the sync fails. -1 and false
// switch the faults off.
void MP_FreeImage_SetWriteFaultForTest(std::int64_t failBeyond, bool failSync = false);
