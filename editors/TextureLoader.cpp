#include "editors/TextureLoader.h"

#include "core/pixels/MP_display.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_textures.h"
#include "core/runtime/kernelthreads.h"
#include "images/ImageFileAccess.h"
#include "images/exposure.h"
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

bool isImagePath(const QString &path)
{
    return path.endsWith(QStringLiteral(".tif")) || path.endsWith(QStringLiteral(".jpg"));
}

// The image file at `path` as every picture load decodes it, turned by its
// orientation where the import options turn; null when it cannot be
// decoded or the decoder runs out of memory.
FiBitmapPtr decodeImage(const QString &path)
{
    try {
        return RotateFreeImageByExifOrientation(LoadImageToFiBitmap(path, nullptr));
    } catch (...) {
        return nullptr;
    }
}

// A picture of 16-bit RGB samples at the slot's size: the kind every system
// texture is, whose rows go into the slot's block as they stand.
bool isRGB16At(FIBITMAP *bitmap, int width, int height)
{
    return bitmap && FreeImage_HasPixels(bitmap) && FreeImage_GetImageType(bitmap) == FIT_RGB16 &&
           FreeImage_GetWidth(bitmap) == unsigned(width) && FreeImage_GetHeight(bitmap) == unsigned(height) &&
           std::size_t(FreeImage_GetPitch(bitmap)) >= std::size_t(width) * sizeof(FIRGB16);
}

// Slots of at least this many bytes of 16-bit samples are written in row
// bands on the task pool; smaller ones cost less than the hand-over. Where
// files are decoded side by side each decoding thread runs its own bands.
constexpr std::size_t kBandedBytes = std::size_t(4) << 20;

// Writes the rows of a picture that isRGB16At accepts into `data`, top row
// first: the FIRGB16 samples (red, green, blue) as they stand, or with
// `packed` their high bytes, as MP_UI_ConvertRGB48toRGB888 packs RGB48.
// The library keeps its rows bottom-up: row y of the picture is its
// scanline height - 1 - y. Every band runs whatever a cancel request says,
// so a texture is never left half written.
void writeRGB16Rows(FIBITMAP *bitmap, int width, int height, void *data, bool packed)
{
    const std::size_t rowSamples = std::size_t(width) * 3;
    auto *out = static_cast<std::uint8_t *>(data);
    const auto rows = [bitmap, height, rowSamples, out, packed](int y0, int y1, int) {
        // The row length in a local: a byte store may alias the closure's
        // copy, and reading it again for every byte keeps the loop from
        // being vectorised.
        const std::size_t n = rowSamples;
        for (int y = y0; y < y1; ++y) {
            const auto *src = reinterpret_cast<const std::uint16_t *>(FreeImage_GetScanLine(bitmap, height - 1 - y));
            if (packed) {
                std::uint8_t *d = out + std::size_t(y) * n;
                for (std::size_t i = 0; i < n; ++i)
                    d[i] = std::uint8_t(src[i] >> 8);
            } else {
                std::memcpy(out + std::size_t(y) * n * 2, src, n * 2);
            }
        }
    };
    if (blockBytes(width, height, 6) >= kBandedBytes && !MP_OnBandTask())
        MP_ForEveryBand(0, height, MP_GetBandCount(), rows);
    else
        rows(0, height, 0);
}

// Fills the RGB48 block of width x height from the image file at `path`,
// decoded as `bitmap` (may be null), as LoadImageToRGB48Buffer does; what
// cannot be decoded is zero. A picture of another size is rescaled there.
void fillRGB48(const QString &path, FIBITMAP *bitmap, int width, int height, std::uint16_t *data)
{
    bool ok = false;
    try {
        if (isRGB16At(bitmap, width, height)) {
            writeRGB16Rows(bitmap, width, height, data, false);
            ok = true;
        } else if (bitmap && CExposure::IsConvertible(bitmap)) {
            ok = FreeImage_GetWidth(bitmap) == unsigned(width) && FreeImage_GetHeight(bitmap) == unsigned(height)
                     ? CExposure::own_FreeImage_ConvertToRGB16(bitmap, data, true)
                     : LoadImageToRGB48Buffer(path, width, height, data, nullptr, nullptr, false) == 0;
        }
    } catch (...) {
        ok = false; // out of memory inside the library: undecodable
    }
    if (!ok)
        std::memset(data, 0, blockBytes(width, height, 6));
}

// Fills the block of width x height x itemSize bytes from the file at
// `path` (empty: none); what a missing, undecodable or short file does not
// give is zero.
void fillFromPath(const QString &path, void *data, int width, int height, int itemSize)
{
    const std::size_t bytes = blockBytes(width, height, itemSize);
    if (isImagePath(path)) {
        // The image path always writes RGB48, every pixel when it succeeds.
        if (itemSize == 6)
            fillRGB48(path, decodeImage(path).get(), width, height, static_cast<std::uint16_t *>(data));
        else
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

// A thread's RGB48 block for the rows it packs through RGB48, kept from row
// to row: its memory is touched once, where a fresh block for every row
// would come from the system zeroed each time.
struct SScratch {
    BlockPtr data;
    std::size_t bytes = 0;
};

// Fills `data` from the row's file (`bitmap`: its decode, for an image
// file), treating a failure inside the decoder (out of memory) as an
// undecodable file.
void fillRow(const QString &path, FIBITMAP *bitmap, const SSystemTexture &row, void *data, std::size_t bytes)
{
    try {
        if (isImagePath(path))
            fillRGB48(path, bitmap, row.iWidth, row.iHeight, static_cast<std::uint16_t *>(data));
        else
            fillFromPath(path, data, row.iWidth, row.iHeight, 6);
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
    const QString path = ChooseTextureFile(folders, QString::fromStdString(row.sName));
    const FiBitmapPtr bitmap = isImagePath(path) ? decodeImage(path) : nullptr;
    if (row.bRGB888 && isRGB16At(bitmap.get(), row.iWidth, row.iHeight)) {
        // The library's rows packed straight into the block the slot keeps.
        out.data.reset(std::malloc(blockBytes(row.iWidth, row.iHeight, 3)));
        if (out.data) {
            writeRGB16Rows(bitmap.get(), row.iWidth, row.iHeight, out.data.get(), true);
            out.itemSize = 3;
            return out;
        }
    }
    if (row.bRGB888) {
        if (scratch.bytes < bytes) {
            scratch.data.reset(std::malloc(bytes));
            scratch.bytes = scratch.data ? bytes : 0;
        }
        if (scratch.data) {
            fillRow(path, bitmap.get(), row, scratch.data.get(), bytes);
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
    fillRow(path, bitmap.get(), row, out.data.get(), bytes);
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
        const QString path = ChooseTextureFile(folders, name);
        const FiBitmapPtr bitmap = isImagePath(path) && itemSize == 6 ? decodeImage(path) : nullptr;
        if (toRGB888 && isRGB16At(bitmap.get(), width, height)) {
            // The library's rows packed straight into the slot's block.
            if (auto *packed = static_cast<std::uint8_t *>(std::malloc(blockBytes(width, height, 3)))) {
                writeRGB16Rows(bitmap.get(), width, height, packed, true);
                MP_UI_SetTextureData(slot, width, height, packed, 3);
                if (report)
                    report(TextureLoadProgress());
                return;
            }
        }
        if (isImagePath(path) && itemSize == 6)
            fillRGB48(path, bitmap.get(), width, height, static_cast<std::uint16_t *>(data));
        else
            fillFromPath(path, data, width, height, itemSize);
        if (toRGB888 && itemSize == 6) {
            // SetTextureData frees the RGB48 block and keeps width, height and type.
            if (std::uint8_t *packed = packToRGB888(data, width, height))
                MP_UI_SetTextureData(slot, width, height, packed, 3);
        }
    }
    if (report)
        report(TextureLoadProgress());
}

namespace {

// The rows of `rows` to read, in their order: of two rows for one slot only
// the later, and with `neededOnly` only rows whose slot is marked needed.
std::vector<const SSystemTexture *> rowsToRead(const std::vector<SSystemTexture> &rows, bool neededOnly)
{
    std::vector<const SSystemTexture *> jobs;
    std::vector<int> jobOfSlot(MP_MAX_TEXTURES, -1);
    for (const SSystemTexture &row : rows) {
        if (row.iSlot < 0 || row.iSlot >= MP_MAX_TEXTURES || (neededOnly && !MP_UI_GetTextureNeeded(row.iSlot)))
            continue;
        if (jobOfSlot[row.iSlot] >= 0)
            jobs[std::size_t(jobOfSlot[row.iSlot])] = nullptr;
        jobOfSlot[row.iSlot] = int(jobs.size());
        jobs.push_back(&row);
    }
    jobs.erase(std::remove(jobs.begin(), jobs.end(), nullptr), jobs.end());
    return jobs;
}

bool sameRow(const SSystemTexture &a, const SSystemTexture &b)
{
    return a.sName == b.sName && a.iSlot == b.iSlot && a.iWidth == b.iWidth && a.iHeight == b.iHeight &&
           a.iType == b.iType && a.bRGB888 == b.bRGB888;
}

bool sameFolders(const STextureFolders &a, const STextureFolders &b)
{
    return a.sAddon == b.sAddon && a.sUser == b.sUser && a.sProgram == b.sProgram;
}

// What of the import options reading a picture file looks at: the turn by
// the file's orientation and, for camera files, the match to the camera's
// preview. A texture decoded under options equal in these is the same.
bool sameFileDecoding(const SRawImportOptions &a, const SRawImportOptions &b)
{
    return a.autoRotate == b.autoRotate && a.matchCameraPreview == b.matchCameraPreview;
}

} // namespace

// Rows decoded on threads of their own into blocks beside the store. The
// workers take the rows in order; the owner takes the results as they
// finish, and while it waits for them it decodes the next row itself, so
// that `threads` workers and the owner keep as many cores busy. Nothing
// here touches the store.
class CDecodeRun
{
public:
    CDecodeRun(const STextureFolders &folders, std::vector<SSystemTexture> rows, int threads,
               const SRawImportOptions &options)
        : m_Folders(folders)
        , m_Rows(std::move(rows))
        , m_Options(options)
        , m_Results(m_Rows.size())
        , m_Finished(m_Rows.size())
        , m_Wanted(m_Rows.size())
    {
        for (std::atomic<bool> &w : m_Wanted)
            w.store(true, std::memory_order_relaxed);
        const int workers = int(std::min<std::size_t>(std::size_t(std::max(threads, 0)), m_Rows.size()));
        m_Pool.reserve(std::size_t(workers));
        for (int w = 0; w < workers; ++w) {
            try {
                m_Pool.emplace_back([this] { work(); });
            } catch (const std::system_error &) {
                break; // no more threads: those started and the owner take every row
            }
        }
    }
    ~CDecodeRun()
    {
        m_bStop = true;
        m_Pool.clear(); // joins: a worker ends after the row it decodes
    }
    CDecodeRun(const CDecodeRun &) = delete;
    CDecodeRun &operator=(const CDecodeRun &) = delete;

    const std::vector<SSystemTexture> &Rows() const { return m_Rows; }
    const STextureFolders &Folders() const { return m_Folders; }
    const SRawImportOptions &Options() const { return m_Options; }

    // A row that is not wanted any more is not decoded when no one has
    // taken it yet; it still counts as finished.
    void Unwant(std::size_t i) { m_Wanted[i].store(false, std::memory_order_relaxed); }

    // Returns once more than `seen` rows have finished, decoding rows on
    // the calling thread (the owner's) while none has; the finished rows'
    // indexes are FinishedIndex(seen) .. FinishedIndex(result - 1).
    std::size_t WaitFinished(std::size_t seen)
    {
        for (;;) {
            {
                const std::lock_guard<std::mutex> lock(m_Mutex);
                if (m_iFinishedCount > seen)
                    return m_iFinishedCount;
            }
            if (!decodeNext(m_OwnerScratch))
                break;
        }
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Ready.wait(lock, [&] { return m_iFinishedCount > seen; });
        return m_iFinishedCount;
    }
    // Waits until every row has finished, without decoding any itself.
    void WaitAll()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        if (m_Pool.empty())
            return; // the owner reads them when it takes them
        m_Ready.wait(lock, [&] { return m_iFinishedCount == m_Rows.size(); });
    }
    std::size_t FinishedIndex(std::size_t k) const { return m_Finished[k]; }
    bool Wanted(std::size_t i) const { return m_Wanted[i].load(std::memory_order_relaxed); }
    SDecoded Take(std::size_t i) { return std::move(m_Results[i]); }

private:
    // Takes the next row and decodes it, unless none is left; the result is
    // written before the count that publishes it is raised.
    bool decodeNext(SScratch &scratch)
    {
        const std::size_t i = m_Next++;
        if (i >= m_Rows.size())
            return false;
        {
            // The options these rows are read with; row bands on this thread.
            const CThreadRawImportOptions sameOptions(m_Options);
            const MP_BandsOnThisThread ownBands;
            if (Wanted(i))
                m_Results[i] = decodeRow(m_Folders, m_Rows[i], scratch);
        }
        {
            const std::lock_guard<std::mutex> lock(m_Mutex);
            m_Finished[m_iFinishedCount++] = i;
        }
        m_Ready.notify_all();
        return true;
    }

    void work()
    {
        SScratch scratch;
        while (!m_bStop && decodeNext(scratch)) {
        }
    }

    const STextureFolders m_Folders;
    const std::vector<SSystemTexture> m_Rows;
    const SRawImportOptions m_Options;
    std::vector<SDecoded> m_Results;
    // The rows in the order they finished; the first m_iFinishedCount are
    // written, each under the lock before the count is raised.
    std::vector<std::size_t> m_Finished;
    std::size_t m_iFinishedCount = 0;
    std::vector<std::atomic<bool>> m_Wanted;
    std::atomic<std::size_t> m_Next{0};
    std::atomic<bool> m_bStop{false};
    SScratch m_OwnerScratch;
    std::mutex m_Mutex;
    std::condition_variable m_Ready;
    // Declared last: its threads are joined before what they use goes.
    std::vector<std::jthread> m_Pool;
};

namespace {

std::vector<SSystemTexture> copies(const std::vector<const SSystemTexture *> &jobs)
{
    std::vector<SSystemTexture> rows;
    rows.reserve(jobs.size());
    for (const SSystemTexture *row : jobs)
        rows.push_back(*row);
    return rows;
}

// Puts the wanted rows of `run` into their slots as they finish. Every
// texture that finished meanwhile goes in, then one report: a report costs
// the progress window a repaint, which would hold the workers' textures up
// if each had its own.
void storeAsFinished(CDecodeRun &run, const TextureProgress &report)
{
    for (std::size_t stored = 0; stored < run.Rows().size();) {
        const std::size_t available = run.WaitFinished(stored);
        bool any = false;
        for (; stored < available; ++stored) {
            const std::size_t index = run.FinishedIndex(stored);
            if (!run.Wanted(index))
                continue;
            putIntoSlot(run.Rows()[index], run.Take(index));
            any = true;
        }
        if (any && report)
            report(TextureLoadProgress());
    }
}

} // namespace

void LoadTextures(const STextureFolders &folders, const std::vector<SSystemTexture> &rows, int threads,
                  const TextureProgress &report)
{
    // The rows that LoadTexture would read and whose texture stays: a later
    // row for the same slot replaces an earlier one.
    const std::vector<const SSystemTexture *> jobs = rowsToRead(rows, true);
    if (std::min<std::size_t>(std::size_t(std::max(threads, 1)), jobs.size()) <= 1) {
        SScratch scratch;
        for (const SSystemTexture *row : jobs) {
            putIntoSlot(*row, decodeRow(folders, *row, scratch));
            if (report)
                report(TextureLoadProgress());
        }
        return;
    }
    // The workers take the rows in table order. A finished texture is
    // already its slot's block, so those waiting here cost nothing beyond
    // the store's memory; nothing is allocated under the lock.
    CDecodeRun run(folders, copies(jobs), threads - 1, GetRawImportOptions());
    storeAsFinished(run, report);
}

CTexturesAhead::CTexturesAhead(const STextureFolders &folders, const std::vector<SSystemTexture> &rows, int threads)
    : m_pRun(std::make_unique<CDecodeRun>(folders, copies(rowsToRead(rows, false)), threads - 1,
                                          GetRawImportOptions()))
{
}

CTexturesAhead::~CTexturesAhead() = default;

void CTexturesAhead::WaitUntilDecoded()
{
    if (m_pRun)
        m_pRun->WaitAll();
}

void CTexturesAhead::Load(const STextureFolders &folders, const std::vector<SSystemTexture> &rows, int threads,
                          const TextureProgress &report)
{
    if (!m_pRun || !sameFolders(folders, m_pRun->Folders()) ||
        !sameFileDecoding(GetRawImportOptions(), m_pRun->Options())) {
        // Read from elsewhere or under other options: nothing decoded ahead
        // is what these rows give now.
        m_pRun.reset();
        LoadTextures(folders, rows, threads, report);
        return;
    }
    CDecodeRun &ahead = *m_pRun;
    // Each slot of the load whose row was decoded ahead is taken from there;
    // the others are read now, and what the load does not read is dropped.
    std::vector<int> aheadOfSlot(MP_MAX_TEXTURES, -1);
    for (std::size_t i = 0; i < ahead.Rows().size(); ++i)
        aheadOfSlot[std::size_t(ahead.Rows()[i].iSlot)] = int(i);
    std::vector<bool> taken(ahead.Rows().size(), false);
    std::vector<SSystemTexture> rest;
    for (const SSystemTexture *row : rowsToRead(rows, true)) {
        const int a = aheadOfSlot[std::size_t(row->iSlot)];
        if (a >= 0 && sameRow(*row, ahead.Rows()[std::size_t(a)]))
            taken[std::size_t(a)] = true;
        else
            rest.push_back(*row);
    }
    for (std::size_t i = 0; i < taken.size(); ++i)
        if (!taken[i])
            ahead.Unwant(i);
    if (!rest.empty()) {
        // Slots are distinct between the two sets, so the order between
        // them leaves the store the same.
        CDecodeRun now(folders, std::move(rest), threads - 1, GetRawImportOptions());
        storeAsFinished(now, report);
    }
    storeAsFinished(ahead, report);
    m_pRun.reset();
}

namespace {

// The slots each family marks needed itself before its block: operators
// read them at these fixed numbers, whatever the catalogue marked.
bool fixedSlotOf(ETextureFamily family, int slot)
{
    switch (family) {
    case eFamily2d:
        return slot == 2 || slot == 3 || (slot >= 40 && slot <= 45);
    case eFamilyNat:
        return slot == 32 || slot == 1;
    case eFamilyGrain:
        return slot >= 900 && slot <= 917;
    default:
        return false;
    }
}

} // namespace

std::vector<SSystemTexture> SystemTextureRowsToLoad(const STextureFamilies &families)
{
    std::vector<SSystemTexture> rows;
    for (const SSystemTexture &row : SystemTextureTable())
        if (families.On(row.eFamily) && (fixedSlotOf(row.eFamily, row.iSlot) || MP_UI_GetTextureNeeded(row.iSlot)))
            rows.push_back(row);
    return rows;
}

std::vector<SSystemTexture> SystemTextureRowsOfFamilies(const STextureFamilies &families)
{
    std::vector<SSystemTexture> rows;
    for (const SSystemTexture &row : SystemTextureTable())
        if (families.On(row.eFamily))
            rows.push_back(row);
    return rows;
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
            for (int s = 0; s < MP_MAX_TEXTURES; ++s)
                if (fixedSlotOf(current, s))
                    MP_UI_SetTextureNeeded(s, 1);
        }
        load(row);
    }
}

} // namespace textures
