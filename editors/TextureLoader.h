#pragma once
// Fills slots of the core's texture store from texture files, and runs the
// system texture table. A texture named "x.dat" may lie in three folders
// (add-on textures, user textures, program textures, searched in this
// order) as "x.tif", "x.jpg" or the raw dump "x.dat"; the first folder that
// holds any of them decides, and inside it TIFF beats JPEG beats raw.
//
// A needed slot always ends holding defined pixels: a file that is missing,
// unreadable or too short leaves the rest of the slot zero, so operators
// that sample it never read uninitialised memory.

#include "editors/SystemTextures.h"

#include <QString>

#include <functional>
#include <vector>

namespace textures {

struct STextureFolders {
    QString sAddon;   // per-user folder + "Addons/textures/"
    QString sUser;    // per-user folder + "textures/"
    QString sProgram; // program data folder + "textures/"
};

// The three folders of this installation and user.
STextureFolders DefaultFolders();

// The file a texture name is read from; empty when no folder holds one.
QString ChooseTextureFile(const STextureFolders &folders, const QString &name);

// Progress of a series of loads: slots holding data over slots marked
// needed (0..1). `report` receives it; without one nothing is reported.
using TextureProgress = std::function<void(float)>;
float TextureLoadProgress();

// Loads one texture into `slot` when the slot is marked needed; otherwise
// nothing happens. itemSize must be 6 (RGB48); toRGB888 non-zero packs the
// slot to 8 bits per channel afterwards. `flag` is accepted and not read.
void LoadTexture(const STextureFolders &folders, const QString &name, int slot, int width, int height, int itemSize,
                 int textureType, int flag, int toRGB888, const TextureProgress &report = {});

// Runs the system texture table: for each family switched on, marks its
// fixed slots needed and hands each of its rows to `load`, in table order;
// the grain block always runs, its slots always marked needed.
void RunSystemTextureTable(const STextureFamilies &families, const std::function<void(const SSystemTexture &)> &load);

// Loads `rows` (item size 6 each) with the result of one LoadTexture call
// per row in their order, slot for slot and bit for bit: rows whose slot is
// not marked needed are left out, and of two rows for one slot only the
// later is read. The files are independent, so up to `threads` threads
// decode them side by side (each runs its own row bands, off the task
// pool); the calling thread waits for them, puts the textures that have
// finished into their slots and reports the progress once for them, until
// all are in. With `threads` 1 or less the calling thread reads them one
// after another itself and reports after each.
// Besides the store's memory, each thread holds one texture's file picture
// and RGB48 block while it decodes. Call it where LoadTexture may be called.
void LoadTextures(const STextureFolders &folders, const std::vector<SSystemTexture> &rows, int threads,
                  const TextureProgress &report = {});

} // namespace textures
