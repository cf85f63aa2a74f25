#pragma once
// The program's folders: the per-user folder that holds settings files and
// the program data folder that holds presets, textures, images and
// translations.

#include <QString>

namespace platform {

// Name of the per-user folder inside the home folder.
inline constexpr const char *kUserFolderName = "Varnook Ostello 3 Pro";

// "<home>/Varnook Ostello 3 Pro/" with a trailing slash. The home folder is
// taken from HOME each time, so tests that point HOME at a temporary folder
// never touch the real one.
QString userFolder();

// Creates the per-user folder when it is missing; false when that fails.
bool ensureUserFolder();

// Writers replace the file a symbolic link points at (QSaveFile and
// QSettings follow links), so a link planted in the per-user folder could
// make a settings write overwrite any file of the user. For a path inside
// the per-user folder this names the link that leads outside it (the file
// itself or a folder on the way, also a dangling or looping link); empty
// when the path lies outside the per-user folder or stays inside it. The
// per-user folder may itself be a link: inside means inside its target.
QString linkLeavingUserFolder(const QString &path);

// The parent of the executable's folder, with a trailing slash.
QString programDataFolder();

// Overrides for tests; an empty string restores the default.
void setUserFolderOverride(const QString &folder);
void setProgramDataFolderOverride(const QString &folder);

} // namespace platform
