#pragma once
// The 64 user textures: slot 800 + k of the core's texture store and the
// file "sp_%03d.dat" of k in the per-user folder's "textures/". A file holds
// 1024 x 1024 RGB48 pixels, little-endian, without header; a loaded slot
// holds the high bytes as RGB888. The files are the lasting state, the
// slots a cache of them.

#include <QString>

#include <cstdint>
#include <functional>

namespace usertextures {

constexpr int kFirstSlot = 800;
constexpr int kCount = 64;
constexpr int kSide = 1024;
constexpr qint64 kFileBytes = qint64(kSide) * kSide * 6;  // 6,291,456
constexpr qint64 kBlockBytes = qint64(kSide) * kSide * 3; // 3,145,728

// Result codes of the main window's texture operations.
enum : int {
    kOk = 0,
    kErrFailed = -1,   // picture unreadable, file not opened or not written
    kErrMemory = -2,   // working memory not available
    kErrNoPath = -8,   // empty path or cancelled file dialog
    kErrSlot = -10,    // slot outside 800..863
    kErrCancelled = -11 // a question cancelled by the user
};

bool IsUserSlot(int slot);
// "sp_%03d.dat" of k (0..63).
QString FileName(int k);
// userFolder + "textures/" (userFolder ends in "/").
QString Folder(const QString &userFolder);
QString FilePath(const QString &userFolder, int k);
// The texture of a slot exists when its file exists; false outside 800..863
// without looking at the disk.
bool IsUserTexture(const QString &userFolder, int slot);

// Writes `bytes` of data to `path` through the platform's file writer: a
// temporary in the same folder, synced and renamed over the target only
// when every byte arrived; the folder is created when missing. False (the
// old file untouched, the reason in `error` when given) otherwise.
bool WriteFileReplacing(const QString &path, const void *data, qint64 bytes, QString *error = nullptr);

// Marks the 64 user slots needed and hands each, in ascending order, to the
// texture loader with its file name.
using SlotLoader = std::function<void(const QString &name, int slot)>;
void LoadSlots(const SlotLoader &load);
// Frees the data of the 64 user slots.
void FreeSlots();

// ---- Export of one texture as an image ----
struct SExportSeams {
    // The folder remembered under "lastDialogPath" and the settings'
    // results folder (empty when not set).
    QString sRemembered;
    QString sResultsFolder;
    // The per-user folder: a slot whose texture file is missing holds no
    // texture to save. Empty: the slot alone decides.
    QString sUserFolder;
    // Save-file dialog: caption, proposed path, filters, and the filter
    // shown first, which the dialog sets to the filter chosen; returns the
    // chosen path or empty when cancelled.
    std::function<QString(const QString &, const QString &, const QString &, QString *selectedFilter)> saveDialog;
    // Remembers the chosen file's folder under "lastDialogPath".
    std::function<void(const QString &path)> remember;
    // Writes an RGB48 image; true when the file was written.
    std::function<bool(const QString &path, std::uint16_t *rgb48, int width, int height)> write;
};

// The dialog's filter list and the filter shown first.
QString ExportFilters();
QString ExportSelectedFilter();
// Proposed file of a slot: folder + "/" + "Texture_%03d" of slot - 800.
QString ExportProposal(const QString &folder, int slot);
// The extension of a filter ("jpg" of "Jpeg 8-Bit (*.jpg)"); empty when it
// names none.
QString ExportSuffix(const QString &filter);
// The path with the filter's extension appended when its file name has no
// extension at all (no dot); the extension of the filter shown first when
// the filter names none. Names with any extension stay as they are.
QString WithExportSuffix(const QString &path, const QString &filter);

// Exports slot as an image file; asks for the path when it is empty (a
// name chosen there without an extension gets the chosen filter's). 0,
// -8 cancelled, -10 slot outside 800..863, -1 when the slot holds nothing
// or the writer failed (with a log line). Each 8-bit value v becomes v x 256.
int ExportTexture(QString path, int slot, const SExportSeams &seams, const QString &caption);

// ---- Filling the empty cells by interpolation ----
// The exponent of a generated cell, for the smallest anchor distance b and
// the cell's distance dk to its nearest other anchor (both 0..1).
float FillExponent(float b, float dk);
// The exponent of every cell generated for the presence table (0 for cells
// that are present and not generated).
void PlanFill(const bool present[kCount], float exponents[kCount]);
// Fills every cell k whose presence is 0 from the anchors (present cells and
// always the corner cells 0, 7, 56, 63) read from the slots, and writes its
// file. A slot without data reads as black. `progress` gets (k + 1) / 64
// x 0.8 after each cell. kErrMemory when the work buffers cannot be had;
// kErrFailed when a file could not be written (its path in `failedFile`,
// the reason in `error`): the run stops there, the cells filled before
// stay; kOk otherwise.
int FillEmptyCells(const QString &userFolder, const std::function<void(float)> &progress,
                   QString *failedFile = nullptr, QString *error = nullptr);

} // namespace usertextures
