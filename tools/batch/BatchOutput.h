#pragma once
// Output files of the batch window that never replace a file: a name is
// reserved by creating it exclusively (an empty placeholder that only this
// process made), the content is written to a temporary file beside it,
// synced and renamed over the placeholder; on failure the placeholder goes
// again, so no partial file stays under the name.

#include <QString>

namespace BatchOutput {

// A box title as a plain file or folder name: separators and control
// characters become "_", a name of dots only ("." or "..", which lead out
// of the folder) becomes as many "_"; never empty.
QString PlainName(const QString &title);

// Creates the file exclusively; false when it exists or cannot be made
// (the reason in `error`).
bool Reserve(const QString &path, QString *error = nullptr);
// Removes a reserved file when it is still empty.
void Release(const QString &path);

// Copies source to a destination that must not exist: reserved, written
// through a temporary file, synced, renamed, then read back and compared
// with the source. False (destination removed unless it existed before)
// with the reason in `error`.
bool CopyVerified(const QString &source, const QString &destination, QString *error = nullptr);
// True when both files hold the same bytes.
bool SameContent(const QString &a, const QString &b);

} // namespace BatchOutput
