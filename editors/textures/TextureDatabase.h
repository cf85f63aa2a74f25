#pragma once
// Texture databases: one ".tdb" file holding a whole set of user textures.
// Layout, little-endian without padding: a signed 32-bit count (the writer
// always writes 64), count presence bytes (non-zero: stored), then one block
// of 1024 x 1024 RGB888 pixels (the in-memory form of a user slot) for each
// present entry in ascending order.

#include <QString>

#include <functional>

namespace usertextures {

constexpr int kDatabaseCount = 64;

// The path with ".tdb" appended unless it already ends so in any case.
QString WithDatabaseSuffix(const QString &path);

// Where the database dialogs start: the presets folder when a folder for
// single images is set, else the remembered folder. The chosen file's
// folder is remembered only when no folder for single images is set.
QString DatabaseStartFolder(const QString &remembered, const QString &singleImagesFolder,
                            const QString &presetsFolder);

// Writes the user textures whose file exists and whose slot holds a loaded
// 1024 x 1024 RGB888 texture, through the platform's file writer: the old
// file is replaced only by the complete, synced new one. -8 empty path; -1
// (with a log line, and the reason in `reason` when given) when the file
// could not be written, the old file then untouched; 0 otherwise.
// `progress` gets (k + 1) / 64 after each entry.
int SaveDatabase(const QString &path, const QString &userFolder, const std::function<void(float)> &progress,
                 QString *reason = nullptr);

// Reads a database and replaces the user texture files by its entries, each
// 8-bit value v widened to v x 257. The whole file is read and checked into a
// hidden staging folder in the textures folder first (count 0..64, every
// flag and block complete), each staged file written and synced through the
// platform's file writer. Then the list of the entries is written into the
// staging folder: from that moment on the load counts as done. The staged
// files are moved over their targets, the files of entries not stored are
// removed, and the staging folder goes. A load interrupted before the list
// leaves the old set; one interrupted after it is finished by
// FinishInterruptedLoads.
// -8 empty path; -1 (with a log line, and the reason in `reason` when given)
// for a file that cannot be opened or does not hold a complete database, or
// when the staging files cannot be written, leaving every user texture file
// as it was; 0 otherwise. The slots are not reloaded here. `progress` gets
// (k + 1) / count after each entry.
int LoadDatabase(const QString &path, const QString &userFolder, const std::function<void(float)> &progress,
                 QString *reason = nullptr);

// Brings the staging folders that killed loads left in the textures folder
// to an end, so that every user texture file is whole and of one set: a
// load that had written its list of entries is finished, any other is
// dropped with the old set untouched; the staging folder goes either way.
// A staging folder that a running load holds is left alone. Runs at the
// start of the program and of every load. False when a folder could not be
// finished or removed (it is tried again the next time).
bool FinishInterruptedLoads(const QString &userFolder);

} // namespace usertextures
