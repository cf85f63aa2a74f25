/*
 * Ties 64 cells to slots of the core's texture store and to files on disk, exports one slot as a
 * 16-bit image, and computes files for cells that have none. IsUserTexture goes by the file alone,
 * while export and fill take their pixels from the slots, so the slots must be loaded before
 * either runs. A fill writes files only and does not put its results into the slots. For the fill
 * the cells form an 8 x 8 grid, numbered row by row, and distances on that grid set how strongly
 * each source texture counts.
 */
#include "editors/textures/UserTextures.h"

#include "core/runtime/MP_textures.h"

#include "platform/SafeFile.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <new>
#include <vector>

namespace usertextures {

bool IsUserSlot(int slot)
{
    // One comparison covers both ends, because a slot below 800 wraps to a huge unsigned value:
    // 799 gives 4294967295 and fails, 863 gives 63 and passes.
    return unsigned(slot) - unsigned(kFirstSlot) < unsigned(kCount);
}

QString FileName(int k)
{
    return QString::asprintf("sp_%03d.dat", k);
}

QString Folder(const QString &userFolder)
{
    return userFolder + QStringLiteral("textures/");
}

QString FilePath(const QString &userFolder, int k)
{
    return Folder(userFolder) + FileName(k);
}

bool IsUserTexture(const QString &userFolder, int slot)
{
    if (!IsUserSlot(slot))
        return false;
    return QFileInfo::exists(FilePath(userFolder, slot - kFirstSlot));
}

bool WriteFileReplacing(const QString &path, const void *data, qint64 bytes, QString *error)
{
    // fromRawData wraps the caller's memory without copying it, so data must stay valid and
    // unchanged until the writer returns.
    return platform::writeFileSafely(path, QByteArray::fromRawData(static_cast<const char *>(data), bytes), error);
}

void LoadSlots(const SlotLoader &load)
{
    for (int slot = kFirstSlot; slot < kFirstSlot + kCount; ++slot) {
        // The mark is set even without a loader, so an empty load only flags the slots.
        MP_UI_SetTextureNeeded(slot, 1);
        if (load)
            load(FileName(slot - kFirstSlot), slot);
    }
}

void FreeSlots()
{
    for (int slot = kFirstSlot; slot < kFirstSlot + kCount; ++slot)
        MP_UI_FreeTextureData(slot);
}

// ---- Export -----------------------------------------------------------------

QString ExportFilters()
{
    return QStringLiteral("TIF 8-Bit (*.tif);;Jpeg 8-Bit (*.jpg);;TIFF 16-Bit (*.tiff);;PNG 16-Bit (*.png)");
}

QString ExportSelectedFilter()
{
    return QStringLiteral("Jpeg 8-Bit (*.jpg)");
}

QString ExportProposal(const QString &folder, int slot)
{
    return folder + QStringLiteral("/") + QString::asprintf("Texture_%03d", slot - kFirstSlot);
}

QString ExportSuffix(const QString &filter)
{
    // For "Jpeg 8-Bit (*.jpg)" open is 11 and close is 17, so the 3 characters from 14 on are
    // taken: "jpg".
    const qsizetype open = filter.lastIndexOf(QStringLiteral("(*."));
    const qsizetype close = filter.indexOf(QLatin1Char(')'), open);
    if (open < 0 || close < 0)
        return QString();
    const QString suffix = filter.mid(open + 3, close - open - 3).trimmed();
    // One plain extension only ("*.tif", not "*.tif *.tiff" or "*.*").
    for (const QChar c : suffix)
        if (!c.isLetterOrNumber())
            return QString();
    return suffix;
}

QString WithExportSuffix(const QString &path, const QString &filter)
{
    // Only the file name is searched for a dot, so a folder such as "my.images" does not pass for
    // an extension.
    if (path.isEmpty() || QFileInfo(path).fileName().contains(QLatin1Char('.')))
        return path;
    QString suffix = ExportSuffix(filter);
    if (suffix.isEmpty())
        suffix = ExportSuffix(ExportSelectedFilter());
    return path + QLatin1Char('.') + suffix;
}

int ExportTexture(QString path, int slot, const SExportSeams &seams, const QString &caption)
{
    if (!IsUserSlot(slot))
        return kErrSlot;
    // A path passed in is used as it stands: no dialog, no added suffix, nothing remembered.
    if (path.isEmpty()) {
        const QString start = seams.sResultsFolder.isEmpty() ? seams.sRemembered : seams.sResultsFolder;
        QString filter = ExportSelectedFilter();
        if (seams.saveDialog)
            path = seams.saveDialog(caption, ExportProposal(start, slot), ExportFilters(), &filter);
        // Without a saveDialog the path is still empty here, which ends the same way as a
        // cancelled dialog.
        if (path.isEmpty())
            return kErrNoPath;
        // A desktop name typed without an extension is meant with the
        // chosen filter's.
        path = WithExportSuffix(path, filter);
        if (seams.sResultsFolder.isEmpty() && seams.remember)
            seams.remember(path);
    }
    const int width = MP_UI_GetTextureSizeX(slot);
    const int height = MP_UI_GetTextureSizeY(slot);
    const auto *slotData = static_cast<const std::uint8_t *>(MP_UI_GetTexturePointer(slot));
    // A user slot is RGB888 once loaded; anything else is no texture to save.
    const bool missing = !seams.sUserFolder.isEmpty() && !IsUserTexture(seams.sUserFolder, slot);
    // The conversion below reads width x height x 3 bytes, so a slot with another item size must
    // not get past this test.
    if (missing || width <= 0 || height <= 0 || !slotData || MP_UI_GetTextureItemsize(slot) != 3) {
        std::cout << "SelectivePainterSaveUserTextureAsImage: slot " << slot << " holds no texture" << std::endl;
        return kErrFailed;
    }
    const size_t values = size_t(width) * size_t(height) * 3;
    // nothrow turns a failed allocation into a null pointer, which is reported as kErrMemory
    // instead of an exception.
    std::unique_ptr<std::uint16_t[]> wide(new (std::nothrow) std::uint16_t[values]);
    if (!wide) {
        std::cout << "SelectivePainterSaveUserTextureAsImage: no memory" << std::endl;
        return kErrMemory;
    }
    // v x 256, not v x 257: 255 becomes 65280, as the stored files expect.
    for (size_t i = 0; i < values; ++i)
        wide[i] = std::uint16_t(slotData[i] << 8);
    if (!seams.write || !seams.write(path, wide.get(), width, height)) {
        std::cout << "SelectivePainterSaveUserTextureAsImage: " << path.toStdString() << " not written"
                  << std::endl;
        return kErrFailed;
    }
    return kOk;
}

// ---- Bulk fill --------------------------------------------------------------

namespace {

bool isCorner(int k)
{
    return k == 0 || k == 7 || k == 56 || k == 63;
}

// Distance in units of the grid's side of 7 steps, cut off at 1. Neighbours are 1/7 apart and
// cells 0 and 7 exactly 1; cells 0 and 63 would be 1.41 apart and also give 1.
float cellDistance(int a, int b)
{
    const float dx = float(a % 8 - b % 8), dy = float(a / 8 - b / 8);
    return std::clamp(std::sqrt(dx * dx + dy * dy) / 7.0f, 0.0f, 1.0f);
}

// Holds at least the four corners, so the distance searches below find another anchor even when no
// cell is present.
std::vector<int> anchorsOf(const bool present[kCount])
{
    std::vector<int> anchors;
    for (int k = 0; k < kCount; ++k)
        if (present[k] || isCorner(k))
            anchors.push_back(k);
    return anchors;
}

// The start value 7 lies above anything cellDistance returns, so the first pair replaces it.
// Corners alone give 1, two present neighbours 1/7.
float smallestAnchorDistance(const std::vector<int> &anchors)
{
    float b = 7.0f;
    for (int a : anchors)
        for (int c : anchors)
            if (a != c)
                b = std::min(b, cellDistance(a, c));
    return b;
}

// An empty corner is an anchor itself; without skipping k its distance would be 0.
float nearestOtherAnchor(const std::vector<int> &anchors, int k)
{
    float dk = 7.0f;
    for (int a : anchors)
        if (a != k)
            dk = std::min(dk, cellDistance(a, k));
    return dk;
}

} // namespace

// With b = 1 the result is 1 whatever dk is. With b = 1/7, a cell at dk = 1/7 gets 1 + 7 x (1 -
// 1/7) = 7, and one at dk = 1 gets about 1.86, so cells close to an anchor follow it more sharply.
float FillExponent(float b, float dk)
{
    return 1.0f + 7.0f * (1.0f - (dk * (1.0f - b) + b * b));
}

// b is one value for the whole grid, while dk differs from cell to cell.
void PlanFill(const bool present[kCount], float exponents[kCount])
{
    const std::vector<int> anchors = anchorsOf(present);
    const float b = smallestAnchorDistance(anchors);
    for (int k = 0; k < kCount; ++k)
        exponents[k] = present[k] ? 0.0f : FillExponent(b, nearestOtherAnchor(anchors, k));
}

// Each empty cell becomes a weighted mean of all anchors, pixel by pixel, with the weight (1 -
// distance) raised to the cell's exponent.
int FillEmptyCells(const QString &userFolder, const std::function<void(float)> &progress, QString *failedFile,
                   QString *error)
{
    const size_t pixels = size_t(kSide) * kSide;
    // The buffers are allocated before any file is written, so kErrMemory leaves the files as they
    // were. They are reused for each generated cell, hence the clearing inside the loop.
    std::unique_ptr<std::uint16_t[]> out(new (std::nothrow) std::uint16_t[pixels * 3]);
    std::unique_ptr<float[]> colour(new (std::nothrow) float[pixels * 3]);
    std::unique_ptr<float[]> weight(new (std::nothrow) float[pixels]);
    if (!out || !colour || !weight)
        return kErrMemory;
    // Presence is recorded once before the loop, so files written during the run do not turn into
    // anchors for later cells.
    bool present[kCount];
    for (int k = 0; k < kCount; ++k)
        present[k] = IsUserTexture(userFolder, kFirstSlot + k);
    float exponents[kCount];
    PlanFill(present, exponents);
    const std::vector<int> anchors = anchorsOf(present);
    for (int k = 0; k < kCount; ++k) {
        if (!present[k]) {
            std::fill_n(colour.get(), pixels * 3, 0.0f);
            std::fill_n(weight.get(), pixels, 0.0f);
            for (int a : anchors) {
                // A higher exponent favours near anchors: distances 1/7 and 4/7 weigh 0.857 and
                // 0.429 with exponent 1, but 0.340 and 0.003 with 7. An anchor at distance 1
                // weighs nothing, and an empty corner weighs 1 in its own cell.
                const float w = std::pow(1.0f - cellDistance(a, k), exponents[k]);
                for (size_t i = 0; i < pixels; ++i)
                    weight[i] += w;
                const int slot = kFirstSlot + a;
                const auto *src = static_cast<const std::uint8_t *>(MP_UI_GetTexturePointer(slot));
                // An anchor without a loaded 1024 x 1024 RGB888 texture (an
                // empty corner) adds its weight as black.
                if (!src || MP_UI_GetTextureSizeX(slot) != kSide || MP_UI_GetTextureSizeY(slot) != kSide ||
                    MP_UI_GetTextureItemsize(slot) != 3)
                    continue;
                const float f = w / 255.0f;
                for (size_t i = 0; i < pixels * 3; ++i)
                    colour[i] += f * float(src[i]);
            }
            for (size_t i = 0; i < pixels; ++i) {
                const float sum = weight[i];
                for (int c = 0; c < 3; ++c) {
                    // Dividing by the weight sum gives the mean, scaled to 16 bits: values 200 and
                    // 100 with weights 0.75 and 0.25 give 175 / 255 x 65535, about 44975. The test
                    // avoids a division by zero.
                    const float v = sum > 0.0f ? colour[i * 3 + c] / sum * 65535.0f : 0.0f;
                    out[i * 3 + c] = std::uint16_t(std::clamp(v, 0.0f, 65535.0f));
                }
            }
            // A file that cannot be written (a full disk) ends the run:
            // the next ones would not fit either.
            QString why;
            // kFileBytes matches the buffer exactly: 1024 x 1024 pixels of three 2-byte values.
            if (!WriteFileReplacing(FilePath(userFolder, k), out.get(), kFileBytes, &why)) {
                std::cout << "SelectivePainterCreateAllTexturesFromUserTextures: "
                          << FilePath(userFolder, k).toStdString() << " not written - " << why.toStdString()
                          << std::endl;
                if (failedFile)
                    *failedFile = FilePath(userFolder, k);
                if (error)
                    *error = why;
                return kErrFailed;
            }
        }
        // Cells already present are reported too, so progress rises evenly up to 0.8.
        if (progress)
            progress(float(k + 1) / 64.0f * 0.8f);
    }
    return kOk;
}

} // namespace usertextures
