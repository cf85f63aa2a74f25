#pragma once
// Add-on packages: a descriptor (".otaddon", an INI file) beside folders with
// an operator catalogue, presets and textures. Importing copies them into
// the per-user folder's "Addons/" tree and writes an index file listing
// every installed file, by its path relative to the per-user folder, with
// its size; each start cleans up files no index lists and then loads the
// installed add-ons, rejecting those made for another program or whose
// files changed since they were installed. An index entry that places a
// file outside "Addons/" keeps nothing and removes nothing.
//
// The functions here work on a given per-user folder (ending in "/") and
// touch nothing else; the main window wraps them with its dialogs.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <ostream>
#include <vector>

struct sAddon
{
    bool valid = false;
    QString name;
    bool textures_2d = false, textures_3d = false, textures_an = false, textures_li = false,
         textures_nat = false, textures_cd0 = false, textures_cd2 = false;
    QString ppxml, settings, textures, xml, presets;
    int32_t addonversion = -1;
    // 64-bit: a larger number in the file must not wrap round into this
    // family or an old version.
    int64_t family = -1, majorversion = -1, minorversion = -1, buildversion = -1;
    int32_t hash = 0;
    // 0 none, 1 not compatible (family or program version), 2 an installed
    // file changed (wrong size).
    int32_t status = 0;

    void reset() { *this = sAddon(); }
};

namespace addons {

constexpr int kSlots = 128;
// This program's number in the family of photo programs.
constexpr int32_t kFamily = 11;
// The version code of this program (V3.31.03465).
constexpr int64_t kProgramVersionCode = 33103465;
// The authenticity number that packages made for this program carry in
// their "hash" key ("VO31" in ASCII).
constexpr int32_t kAuthenticityNumber = 0x564F3331;

// major x 10000000 + minor x 100000 + build, formed in 128 bits and
// saturated to 64: the three numbers come from a package file, and a code
// that wrapped round would let a package pass as an old version.
int64_t versionCode(const sAddon &addon);

// Resets the record and fills it from the descriptor's group "Addon"; a
// missing file or key leaves the defaults. Does not judge validity.
void loadToStructure(const QString &path, sAddon *addon);

// The index file of a descriptor: its path up to the last "." + ".ini".
QString indexPathFor(const QString &descriptorPath);

// Rebuilds the 128 records (the table is resized to them) from userFolder + "Addons/", logging to `log`.
void loadAll(const QString &userFolder, std::vector<sAddon> &table, std::ostream &log);

// Deletes the preset and texture files of "Addons/" that no index lists
// (a listed texture x.dat also keeps x.jpg and x.tif), then the add-on
// folders left without files.
void cleanupFiles(const QString &userFolder, std::ostream &log);

enum class EImport
{
    Nothing,       // empty path
    NotCompatible, // another family or a foreign authenticity number
    TooOld,        // the add-on needs a newer program
    Faulty,        // a folder or file name of the package is not a plain name
    Incomplete,    // a file could not be copied; what was copied is indexed
    Imported,
};
struct ImportResult
{
    EImport outcome = EImport::Nothing;
    QString fileName;      // the descriptor's file name
    QString neededVersion; // "major.minor.build" of the version the package needs
    // Incomplete: errno of the first file that could not be written (0:
    // none known), and the temporaries the writer could not remove.
    int error = 0;
    QStringList leftTemporaries;
};

// Installs the package whose descriptor is `path` into userFolder.
ImportResult import(const QString &userFolder, QString path);

// Removes what the index of the installed descriptor `fileName` marks for
// removal, then the index. Only files inside the "Addons/" tree are
// deleted. False when the index is missing or lists nothing.
bool removeFiles(const QString &userFolder, const QString &fileName);

// The installed descriptors' file names, sorted by name.
QStringList installedDescriptors(const QString &userFolder);

// Where the import dialog starts: the folder of the first package (by
// name) that the program brings in the "addons/" folder of its data folder
// `programDataFolder`, else that "addons/" folder; empty when there is none.
QString programPackagesFolder(const QString &programDataFolder);

} // namespace addons
