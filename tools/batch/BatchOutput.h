#pragma once
// Output files of the batch window that never replace a file: a name is
// reserved in this process only (no file is made for it, so a write that
// fails, in a folder that turned read-only say, leaves nothing under the
// name), the content is written to a temporary file beside it, synced and
// renamed to the name only when it is whole and only when no file has
// appeared there meanwhile (platform::CKeepExistingFiles).

#include <QString>

namespace BatchOutput {

// A box title as a plain file or folder name: separators and control
// characters become "_", a name of dots only ("." or "..", which lead out
// of the folder) becomes as many "_"; never empty.
QString PlainName(const QString &title);

// Reserves the name for this process: false (the reason in `error`) when
// a file or link stands there or the name is reserved already. Nothing is
// written to the disk.
bool Reserve(const QString &path, QString *error = nullptr);
// Frees a reserved name (after its file was written, or was not).
void Release(const QString &path);

// Copies source to a destination that must not exist: reserved, written
// through a temporary file, synced, renamed to it (never over a file),
// then read back and compared with the source. False (nothing left under
// the destination's name) with the reason in `error`.
bool CopyVerified(const QString &source, const QString &destination, QString *error = nullptr);
// True when both files hold the same bytes.
bool SameContent(const QString &a, const QString &b);

} // namespace BatchOutput
