#include "platform/DataBufferFiles.h"

#include "platform/SafeFile.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include <zlib.h>

namespace platform {

namespace {

// Byte count of one buffer from the list form; false for a negative side.
bool bufferBytes(int w, int h, int bpp, uint64_t &bytes)
{
    if (w < 0 || h < 0 || bpp < 0) return false;
    bytes = uint64_t(w) * uint64_t(h) * uint64_t(bpp);
    return true;
}

// The uncompressed byte count of one part file, or -1 when it cannot be
// opened or, compressed, holds no valid header.
int64_t partPayloadSize(const QString &path, bool compressed)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    if (!compressed) return f.size();
    uchar header[4];
    if (f.read(reinterpret_cast<char *>(header), 4) != 4) return -1;
    return int64_t(qFromBigEndian<quint32>(header));
}

// The list form of saving and loading: checks every buffer's size first,
// then runs io(pixels, bytes, name) for each buffer present, one thread per
// buffer. Returns how many failed (io returned true), -2 for a missing list,
// -3 for a negative size.
template <typename PerBuffer>
int forEachBufferInParallel(int count, const QString *names, unsigned char **pixels, const int *widths,
                            const int *heights, const int *bytesPerPixel, PerBuffer io)
{
    if (!names || !pixels || !widths || !heights || !bytesPerPixel) return -2;
    for (int i = 0; i < count; ++i) {
        uint64_t bytes;
        if (!bufferBytes(widths[i], heights[i], bytesPerPixel[i], bytes)) return -3;
    }
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) {
        if (!pixels[i]) continue;
        threads.emplace_back([&, i]() {
            uint64_t bytes = 0;
            bufferBytes(widths[i], heights[i], bytesPerPixel[i], bytes);
            if (io(pixels[i], bytes, names[i])) ++failures;
        });
    }
    for (auto &t : threads) t.join();
    return failures.load();
}

} // namespace

QString DataBufferPartName(const QString &name, int part)
{
    return part > 0 ? name + QString::number(part) : name;
}

bool SaveSingleDataBuffer(const unsigned char *data, uint64_t offset, uint64_t length, const QString &name,
                          const SDataBufferFormat &format)
{
    if (!data || length > kMaxDataBufferPart) return true;
    CSafeFile file(name);
    if (!file.open()) return true;
    const char *slice = reinterpret_cast<const char *>(data + offset);
    if (format.compressed) {
        const QByteArray packed =
            qCompress(reinterpret_cast<const uchar *>(slice), qsizetype(length), format.level);
        if (packed.isEmpty()) return true; // out of memory; the temporary goes with the file
        file.write(packed);
    } else {
        file.write(slice, std::int64_t(length));
    }
    return !file.commit();
}

bool SaveDataBuffer(const unsigned char *data, uint64_t n, const QString &name, int parts,
                    const SDataBufferFormat &format)
{
    if (n == 0) return false;
    if (!data || name.isEmpty()) return true;
    const int k = std::max(1, parts);
    // Part size as (n + k - 1) / k, limited to the largest part.
    uint64_t s = uint64_t(std::floor((double(n) + double(k) - 1.0) / double(k)));
    s = std::clamp<uint64_t>(s, 1, kMaxDataBufferPart);
    const uint64_t p = (n + s - 1) / s;

    std::atomic<bool> failed{false};
    auto writePart = [&](uint64_t j) {
        const uint64_t offset = j * s;
        const uint64_t length = std::min(s, n - offset);
        if (SaveSingleDataBuffer(data, offset, length, DataBufferPartName(name, int(j)), format)) failed = true;
    };
    if (p == 1) {
        writePart(0);
    } else {
        std::vector<std::thread> threads;
        threads.reserve(size_t(p));
        for (uint64_t j = 0; j < p; ++j) threads.emplace_back(writePart, j);
        for (auto &t : threads) t.join();
    }
    return failed.load();
}

namespace {

// Input is read in slices of this size while a compressed part inflates.
constexpr qint64 kInflateSlice = 256 * 1024;

// Inflates the zlib stream that follows the length field of an open
// compressed part straight into out[0, expected). The stream must give
// exactly `expected` bytes and end with the file: output beyond that, or
// bytes after the end of the stream, are damage. Memory use is one input
// slice, whatever the stream claims or holds.
bool inflatePart(QFile &file, unsigned char *out, uint64_t expected)
{
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return false;
    struct End {
        z_stream &z;
        ~End() { inflateEnd(&z); }
    } end{zs};
    std::unique_ptr<unsigned char[]> in(new (std::nothrow) unsigned char[kInflateSlice]);
    if (!in) return false;

    uint64_t produced = 0;
    unsigned char beyond = 0; // one byte past the destination: any output there is too much
    int ret = Z_OK;
    while (ret != Z_STREAM_END) {
        if (zs.avail_in == 0) {
            const qint64 got = file.read(reinterpret_cast<char *>(in.get()), kInflateSlice);
            if (got <= 0) return false; // the stream ends before its end marker
            zs.next_in = in.get();
            zs.avail_in = uInt(got);
        }
        const uint64_t room = expected - produced;
        const uInt offered = room ? uInt(std::min<uint64_t>(room, 1u << 30)) : 1u;
        zs.next_out = room ? out + produced : &beyond;
        zs.avail_out = offered;
        ret = inflate(&zs, Z_NO_FLUSH);
        if (ret != Z_OK && ret != Z_STREAM_END && ret != Z_BUF_ERROR) return false;
        const uInt written = offered - zs.avail_out;
        if (!room && written) return false; // the part inflates to more than it must give
        if (ret == Z_BUF_ERROR && zs.avail_in != 0) return false; // no progress with input and room
        produced += written;
    }
    if (produced != expected || zs.avail_in != 0) return false;
    char after;
    return file.read(&after, 1) == 0; // nothing may follow the stream
}

// Walks the parts until they hold at least n bytes; their count, or -1 when
// a part is missing, unreadable or empty, or the parts hold more than n.
int partsHolding(const QString &name, uint64_t n, bool compressed)
{
    uint64_t total = 0;
    int partCount = 0;
    while (total < n) {
        const int64_t size = partPayloadSize(DataBufferPartName(name, partCount), compressed);
        if (size <= 0) return -1; // missing, unreadable or empty part
        total += uint64_t(size);
        ++partCount;
    }
    return total == n ? partCount : -1; // past n: the last part belongs to another buffer
}

} // namespace

bool DataBufferHolds(const QString &name, uint64_t n, bool compressed)
{
    if (n == 0) return true;
    return !name.isEmpty() && partsHolding(name, n, compressed) > 0;
}

bool LoadDataBuffer(unsigned char *destination, uint64_t n, const QString &name, bool compressed)
{
    if (n == 0) return false;
    if (!destination || name.isEmpty()) return true;

    // First pass: the parts must exist and add up to exactly n bytes.
    const int partCount = partsHolding(name, n, compressed);
    if (partCount <= 0) return true;

    uint64_t copied = 0;
    for (int j = 0; j < partCount; ++j) {
        QFile f(DataBufferPartName(name, j));
        if (!f.open(QIODevice::ReadOnly)) return true;
        if (!compressed) {
            // Straight into the destination: no temporary as large as the part.
            const qint64 size = f.size();
            if (size <= 0 || uint64_t(size) > n - copied) return true;
            if (f.read(reinterpret_cast<char *>(destination + copied), size) != size) return true;
            copied += uint64_t(size);
            continue;
        }
        // The length field again (the file may have changed since the first
        // pass); the part must inflate to exactly that many bytes.
        uchar header[4];
        if (f.read(reinterpret_cast<char *>(header), 4) != 4) return true;
        const uint64_t len = qFromBigEndian<quint32>(header);
        if (len == 0 || len > n - copied) return true;
        if (!inflatePart(f, destination + copied, len)) return true;
        copied += len;
    }
    return copied != n;
}

int MT_SaveDataBuffer(int count, const QString *names, unsigned char **pixels, const int *widths,
                      const int *heights, const int *bytesPerPixel, int parts, const SDataBufferFormat &format)
{
    return forEachBufferInParallel(count, names, pixels, widths, heights, bytesPerPixel,
                                   [parts, format](unsigned char *data, uint64_t bytes, const QString &name) {
                                       return SaveDataBuffer(data, bytes, name, parts, format);
                                   });
}

int MT_LoadDataBuffer(int count, const QString *names, unsigned char **pixels, const int *widths,
                      const int *heights, const int *bytesPerPixel, bool compressed)
{
    return forEachBufferInParallel(count, names, pixels, widths, heights, bytesPerPixel,
                                   [compressed](unsigned char *data, uint64_t bytes, const QString &name) {
                                       return LoadDataBuffer(data, bytes, name, compressed);
                                   });
}

} // namespace platform
