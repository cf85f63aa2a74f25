#pragma once
// Folder-tree copy and removal for the project data folder and the undo
// points in the per-user folder. They run on the calling thread.
//
// None of them follows a symbolic link: a link inside a tree is removed or
// copied as the link itself, never the folder or file it points to, so a
// removal stays inside the tree it was given. A copied file is given a
// second name (a hard link, linkDurably) where the file system allows:
// nothing this program writes changes a file in place, so both names keep
// the content; otherwise its bytes are written through the program's file
// writer (CSafeFile), so a copy cut short by a full disk is a failure and
// never a short file under the target's name.

#include <QString>

namespace platform {

// Copies the content of the folder tree `source` into `destination`:
// sub-folders first (created with their missing parents, then copied
// recursively), then the files. An existing target file is replaced when
// `overwrite` is true and kept (an error) otherwise. Copying goes on after
// an error. False when the source is missing or anything failed.
bool copyDir(const QString &source, const QString &destination, bool overwrite);

// Deletes a folder tree. True when it is gone or never existed; false at
// the first entry that cannot be deleted (the rest stays).
bool removeDir(const QString &path);

// Deletes the files (and links) directly inside a folder and keeps its
// sub-folders with their content. True when all are gone or the folder does
// not exist; false at the first failed deletion.
bool removeAllFilesInDir(const QString &path);

} // namespace platform
