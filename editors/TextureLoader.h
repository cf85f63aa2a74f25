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
#include <memory>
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
// later is read. The files are independent, so `threads` threads decode
// them side by side (each runs its own row bands, off the task pool): the
// calling thread and threads - 1 of their own. The calling thread puts the
// textures that have finished into their slots and reports the progress
// once for them, and decodes the next row itself while none has finished,
// until all are in. With `threads` 1 or less the calling thread reads them
// one after another itself and reports after each.
// Besides the store's memory, each thread holds one texture's file picture
// and RGB48 block while it decodes. Call it where LoadTexture may be called.
void LoadTextures(const STextureFolders &folders, const std::vector<SSystemTexture> &rows, int threads,
                  const TextureProgress &report = {});

// The rows of the table RunSystemTextureTable would hand on for `families`
// with their slot marked needed, as the marks stand now and with each
// family's fixed slots counted as marked; nothing is marked.
std::vector<SSystemTexture> SystemTextureRowsToLoad(const STextureFamilies &families);
// Every row of the table for `families`, marked or not: all that a load of
// those families may read, known before any catalogue marks its slots.
std::vector<SSystemTexture> SystemTextureRowsOfFamilies(const STextureFamilies &families);

class CDecodeRun;

// Textures decoded before their load, for a load that is known to come
// soon (a photo named at start): threads - 1 threads of its own read `rows`
// (of two rows for one slot only the later) into blocks beside the store
// from the moment it is made, under the import options of the calling
// thread at that moment; one core stays with the calling thread, which
// goes on with its own work. The store is not touched until Load, whose
// calling thread decodes what is left beside them. Going, it stops taking
// rows and waits for those being decoded.
class CTexturesAhead
{
public:
    CTexturesAhead(const STextureFolders &folders, const std::vector<SSystemTexture> &rows, int threads);
    ~CTexturesAhead();
    CTexturesAhead(const CTexturesAhead &) = delete;
    CTexturesAhead &operator=(const CTexturesAhead &) = delete;

    // LoadTextures(folders, rows, threads, report), slot for slot and bit
    // for bit: a row read ahead from the same folders under options that
    // read files alike is taken as decoded (waiting for it when it is not
    // done yet), every other row is read now, and what was read ahead for
    // a row this load does not read is dropped. Once only: a second call
    // reads everything now.
    void Load(const STextureFolders &folders, const std::vector<SSystemTexture> &rows, int threads,
              const TextureProgress &report = {});
    // Waits until its own threads have decoded every row (nothing after
    // Load, or without threads of its own).
    void WaitUntilDecoded();

private:
    std::unique_ptr<CDecodeRun> m_pRun;
};

} // namespace textures
