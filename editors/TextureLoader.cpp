#include "editors/TextureLoader.h"

#include "core/pixels/MP_display.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_textures.h"
#include "core/runtime/kernelthreads.h"
#include "images/ImageFileAccess.h"
#include "images/RawImportOptions.h"
#include "platform/Paths.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace textures {

STextureFolders DefaultFolders()
{
    const QString user = platform::userFolder();
    return {user + "Addons/textures/", user + "textures/", platform::programDataFolder() + "textures/"};
}

QString ChooseTextureFile(const STextureFolders &folders, const QString &name)
{
    // Texture names are plain file names: nothing outside the three folders.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QStringLiteral("..")))
        return QString();
    QString base = name;
    base.remove(QStringLiteral(".dat"), Qt::CaseSensitive);
    for (const QString &folder : {folders.sAddon, folders.sUser, folders.sProgram}) {
        if (folder.isEmpty())
            continue;
        for (const QString &candidate : {folder + base + ".tif", folder + base + ".jpg", folder + name})
            if (QFileInfo(candidate).isFile())
                return candidate;
    }
    return QString();
}

float TextureLoadProgress()
{
    int needed = 0, loaded = 0;
    for (int i = 0; i < MP_MAX_TEXTURES; ++i) {
        needed += MP_UI_GetTextureNeeded(i) ? 1 : 0;
        loaded += MP_UI_GetTexturePointer(i) ? 1 : 0;
    }
    return float(loaded) / float(needed > 1 ? needed : 1);
}

namespace {

// Copies at most `bytes` of the raw file into data; what the file does not
// hold stays as it was (zero).
void readRaw(const QString &path, void *data, qint64 bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const qint64 got = file.read(static_cast<char *>(data), bytes);
    if (got < 0)
        std::memset(data, 0, std::size_t(bytes));
}

std::size_t blockBytes(int width, int height, int itemSize)
{
    return std::size_t(width > 0 ? width : 0) * std::size_t(height > 0 ? height : 0) *
           std::size_t(itemSize > 0 ? itemSize : 0);
}

// Fills the block of width x height x itemSize bytes from the texture's
// file; what a missing, undecodable or short file does not give is zero.
void fillFromFile(const STextureFolders &folders, const QString &name, void *data, int width, int height,
                  int itemSize)
{
    const std::size_t bytes = blockBytes(width, height, itemSize);
    const QString path = ChooseTextureFile(folders, name);
    if (path.endsWith(QStringLiteral(".tif")) || path.endsWith(QStringLiteral(".jpg"))) {
        // The image path always writes RGB48, every pixel when it succeeds.
        if (itemSize != 6 ||
            LoadImageToRGB48Buffer(path, width, height, static_cast<std::uint16_t *>(data), nullptr, nullptr,
                                   false) != 0)
            std::memset(data, 0, bytes);
    } else {
        std::memset(data, 0, bytes);
        if (!path.isEmpty())
            readRaw(path, data, qint64(bytes));
    }
}

// The RGB888 block (from malloc) of an RGB48 one; null when it cannot be
// allocated.
std::uint8_t *packToRGB888(const void *data, int width, int height)
{
    auto *packed = static_cast<std::uint8_t *>(std::malloc(std::size_t(width) * 3 * std::size_t(height)));
    if (packed)
        MP_UI_ConvertRGB48toRGB888(width, height, static_cast<const std::uint16_t *>(data), packed);
    return packed;
}

struct FreeBlock {
    void operator()(void *p) const { std::free(p); }
};
using BlockPtr = std::unique_ptr<void, FreeBlock>;

// One row decoded beside the store: the block LoadTexture would leave in
// the slot, and its item size; no block when it could not be allocated.
struct SDecoded {
    BlockPtr data;
    int itemSize = 6;
};

// A thread's RGB48 block for the rows it packs, kept from row to row: its
// memory is touched once, where a fresh block for every row would come
// from the system zeroed each time.
struct SScratch {
    BlockPtr data;
    std::size_t bytes = 0;
};

// Fills `data` from the row's file, treating a failure inside the decoder
// (out of memory) as an undecodable file.
void fillRow(const STextureFolders &folders, const SSystemTexture &row, void *data, std::size_t bytes)
{
    try {
        fillFromFile(folders, QString::fromStdString(row.sName), data, row.iWidth, row.iHeight, 6);
    } catch (...) {
        std::memset(data, 0, bytes);
    }
}

SDecoded decodeRow(const STextureFolders &folders, const SSystemTexture &row, SScratch &scratch)
{
    SDecoded out;
    const std::size_t bytes = blockBytes(row.iWidth, row.iHeight, 6);
    if (bytes == 0)
        return out;
    if (row.bRGB888) {
        if (scratch.bytes < bytes) {
            scratch.data.reset(std::malloc(bytes));
            scratch.bytes = scratch.data ? bytes : 0;
        }
        if (scratch.data) {
            fillRow(folders, row, scratch.data.get(), bytes);
            out.data.reset(packToRGB888(scratch.data.get(), row.iWidth, row.iHeight));
            if (out.data) {
                out.itemSize = 3;
            } else {
                // No memory for the packed block: the slot keeps RGB48.
                out.data = std::move(scratch.data);
                scratch.bytes = 0;
            }
            return out;
        }
    }
    out.data.reset(std::malloc(bytes));
    if (!out.data)
        return out;
    fillRow(folders, row, out.data.get(), bytes);
    if (row.bRGB888) {
        if (std::uint8_t *packed = packToRGB888(out.data.get(), row.iWidth, row.iHeight)) {
            out.data.reset(packed);
            out.itemSize = 3;
        }
    }
    return out;
}

void putIntoSlot(const SSystemTexture &row, SDecoded decoded)
{
    // Operators may sample a slot on the task pool; nothing else touches the
    // store while it is refilled.
    MP_CoreLock lock;
    MP_UI_AdoptTextureData(row.iSlot, row.iWidth, row.iHeight, decoded.itemSize, row.iType,
                           decoded.data.release());
}

} // namespace

void LoadTexture(const STextureFolders &folders, const QString &name, int slot, int width, int height, int itemSize,
                 int textureType, int flag, int toRGB888, const TextureProgress &report)
{
    Q_UNUSED(flag);
    if (slot < 0 || slot >= MP_MAX_TEXTURES || !MP_UI_GetTextureNeeded(slot))
        return;
    // Operators may sample a slot on the task pool; nothing else touches the
    // store while it is refilled.
    MP_CoreLock lock;
    MP_UI_AllocTextureData(slot, width, height, itemSize, textureType);
    if (void *data = MP_UI_GetTexturePointer(slot)) {
        fillFromFile(folders, name, data, width, height, itemSize);
        if (toRGB888 && itemSize == 6) {
            // SetTextureData frees the RGB48 block and keeps width, height and type.
            if (std::uint8_t *packed = packToRGB888(data, width, height))
                MP_UI_SetTextureData(slot, width, height, packed, 3);
        }
    }
    if (report)
        report(TextureLoadProgress());
}

void LoadTextures(const STextureFolders &folders, const std::vector<SSystemTexture> &rows, int threads,
                  const TextureProgress &report)
{
    // The rows that LoadTexture would read and whose texture stays: a later
    // row for the same slot replaces an earlier one.
    std::vector<const SSystemTexture *> jobs;
    std::vector<int> jobOfSlot(MP_MAX_TEXTURES, -1);
    for (const SSystemTexture &row : rows) {
        if (row.iSlot < 0 || row.iSlot >= MP_MAX_TEXTURES || !MP_UI_GetTextureNeeded(row.iSlot))
            continue;
        if (jobOfSlot[row.iSlot] >= 0)
            jobs[std::size_t(jobOfSlot[row.iSlot])] = nullptr;
        jobOfSlot[row.iSlot] = int(jobs.size());
        jobs.push_back(&row);
    }
    jobs.erase(std::remove(jobs.begin(), jobs.end(), nullptr), jobs.end());
    const auto finish = [&](const SSystemTexture &row, SDecoded decoded) {
        putIntoSlot(row, std::move(decoded));
        if (report)
            report(TextureLoadProgress());
    };

    const int workers = int(std::min<std::size_t>(std::size_t(std::max(threads, 1)), jobs.size()));
    if (workers <= 1) {
        SScratch scratch;
        for (const SSystemTexture *row : jobs)
            finish(*row, decodeRow(folders, *row, scratch));
        return;
    }

    // The workers take rows in table order. A finished texture is already
    // its slot's block, so those waiting here cost nothing beyond the
    // store's memory; nothing is allocated under the lock.
    const SRawImportOptions options = GetRawImportOptions();
    std::vector<SDecoded> results(jobs.size());
    // The jobs in the order they finished; the first `finishedCount` are
    // written, each under the lock before the count is raised.
    std::vector<std::size_t> finished(jobs.size());
    std::size_t finishedCount = 0;
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::condition_variable ready;
    // Declared last: its threads are joined before what they use goes.
    std::vector<std::jthread> pool;
    pool.reserve(std::size_t(workers));
    for (int w = 0; w < workers; ++w) {
        try {
            pool.emplace_back([&] {
                // The calling thread's import options; row bands on this thread.
                const CThreadRawImportOptions sameOptions(options);
                const MP_BandsOnThisThread ownBands;
                SScratch scratch;
                for (std::size_t i = next++; i < jobs.size(); i = next++) {
                    results[i] = decodeRow(folders, *jobs[i], scratch);
                    {
                        const std::lock_guard<std::mutex> lock(mutex);
                        finished[finishedCount++] = i;
                    }
                    ready.notify_one();
                }
            });
        } catch (const std::system_error &) {
            break; // no more threads: those started take every row
        }
    }
    if (pool.empty()) {
        SScratch scratch;
        for (const SSystemTexture *row : jobs)
            finish(*row, decodeRow(folders, *row, scratch));
        return;
    }
    // Every texture that finished meanwhile goes in, then one report: a
    // report costs the progress window a repaint, which would hold the
    // workers' textures up if each had its own.
    for (std::size_t stored = 0; stored < jobs.size();) {
        std::size_t available;
        {
            std::unique_lock<std::mutex> lock(mutex);
            ready.wait(lock, [&] { return finishedCount > stored; });
            available = finishedCount;
        }
        for (; stored < available; ++stored) {
            const std::size_t index = finished[stored];
            putIntoSlot(*jobs[index], std::move(results[index]));
        }
        if (report)
            report(TextureLoadProgress());
    }
}

void RunSystemTextureTable(const STextureFamilies &families, const std::function<void(const SSystemTexture &)> &load)
{
    ETextureFamily current = eFamilyGrain;
    bool first = true;
    for (const SSystemTexture &row : SystemTextureTable()) {
        if (!families.On(row.eFamily))
            continue;
        if (first || row.eFamily != current) {
            first = false;
            current = row.eFamily;
            // Slots the operators read at fixed numbers load whatever the
            // catalogue marked.
            if (current == eFamily2d) {
                MP_UI_SetTextureNeeded(2, 1);
                MP_UI_SetTextureNeeded(3, 1);
                for (int s = 40; s <= 45; ++s)
                    MP_UI_SetTextureNeeded(s, 1);
            } else if (current == eFamilyNat) {
                MP_UI_SetTextureNeeded(32, 1);
                MP_UI_SetTextureNeeded(1, 1);
            } else if (current == eFamilyGrain) {
                for (int s = 900; s <= 917; ++s)
                    MP_UI_SetTextureNeeded(s, 1);
            }
        }
        load(row);
    }
}

} // namespace textures
