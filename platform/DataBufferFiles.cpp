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

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Byte count of one buffer from the list form; false for a negative side.
bool bufferBytes(int w, int h, int bpp, uint64_t &bytes)
{
    if (w < 0 || h < 0 || bpp < 0) return false;
    bytes = uint64_t(w) * uint64_t(h) * uint64_t(bpp);
    return true;
}

// How a set of n bytes is split into at most `parts` part files: every part
// `size` bytes, (n + k - 1) / k limited to the largest part, the last one
// shorter; `count` parts in all.
struct PartLayout
{
    uint64_t size = 0;
    uint64_t count = 0;
};

PartLayout partLayout(uint64_t n, int parts)
{
    const int k = std::max(1, parts);
    uint64_t s = uint64_t(std::floor((double(n) + double(k) - 1.0) / double(k)));
    s = std::clamp<uint64_t>(s, 1, kMaxDataBufferPart);
    return {s, (n + s - 1) / s};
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
    const PartLayout layout = partLayout(n, parts);
    const uint64_t s = layout.size, p = layout.count;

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

// Walks the parts until they hold at least n bytes and lists their payload
// sizes; false when a part is missing, unreadable or empty, or the parts
// hold more than n.
bool partSizes(const QString &name, uint64_t n, bool compressed, std::vector<uint64_t> &sizes)
{
    sizes.clear();
    uint64_t total = 0;
    while (total < n) {
        const int64_t size = partPayloadSize(DataBufferPartName(name, int(sizes.size())), compressed);
        if (size <= 0) return false; // missing, unreadable or empty part
        total += uint64_t(size);
        sizes.push_back(uint64_t(size));
    }
    return total == n; // past n: the last part belongs to another buffer
}

// Reads one part of `length` bytes into out: a raw part must be exactly
// that long; a compressed one must name that length again (the file may
// have changed since its size was checked) and inflate to exactly it.
bool readPart(const QString &path, unsigned char *out, uint64_t length, bool compressed)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    if (!compressed) {
        // Straight into the destination: no temporary as large as the part.
        if (f.size() != qint64(length)) return false;
        return f.read(reinterpret_cast<char *>(out), qint64(length)) == qint64(length);
    }
    uchar header[4];
    if (f.read(reinterpret_cast<char *>(header), 4) != 4) return false;
    if (uint64_t(qFromBigEndian<quint32>(header)) != length) return false;
    return inflatePart(f, out, length);
}

void runInOrder(int count, const std::function<void(int)> &job)
{
    for (int i = 0; i < count; ++i) job(i);
}

// ---- Saving in slices ------------------------------------------------------------

// Input handed to zlib per call, and the window a slice starts with.
constexpr uint64_t kFeed = 256 * 1024;
constexpr uint64_t kWindow = 32 * 1024;

// A growing block of output bytes, not cleared before use.
struct Bytes
{
    std::unique_ptr<unsigned char[]> data;
    size_t size = 0;
    size_t capacity = 0;

    bool reserveMore(size_t more)
    {
        if (capacity - size >= more) return true;
        const size_t wanted = std::max(size + more, capacity + capacity / 2);
        std::unique_ptr<unsigned char[]> grown(new (std::nothrow) unsigned char[wanted]);
        if (!grown) return false;
        if (size) std::memcpy(grown.get(), data.get(), size);
        data = std::move(grown);
        capacity = wanted;
        return true;
    }
};

// One slice of a compressed part, deflated.
struct Slice
{
    uint64_t start = 0; // in the source
    uint64_t length = 0;
    Bytes out;
    uLong adler = 1;
};

// One part file of a source being saved.
struct Part
{
    size_t source = 0;
    QString name;
    // The same part of an earlier save (empty: none).
    QString earlier;
    uint64_t start = 0;
    uint64_t length = 0;
    std::vector<Slice> slices;
    std::atomic<int> slicesLeft{0};
    std::atomic<bool> failed{false};
    // The earlier save's file took the part's name.
    bool reused = false;
};

// zlib's level from the format's, as qCompress takes it.
int zlibLevel(int level)
{
    return level < -1 || level > 9 ? Z_DEFAULT_COMPRESSION : level;
}

// Deflates slice i of a part: the first one as the start of a zlib stream
// (its header), the others as raw deflate data that continues it with the
// window of the bytes before; every slice but the last ends on a byte
// boundary (a sync flush), the last one ends the stream.
bool deflateSlice(const SDataBufferSource &source, Part &part, size_t i, int level)
{
    Slice &slice = part.slices[i];
    const bool first = i == 0, last = i + 1 == part.slices.size();
    z_stream zs{};
    if (deflateInit2(&zs, level, Z_DEFLATED, first ? MAX_WBITS : -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    struct End {
        z_stream &z;
        ~End() { deflateEnd(&z); }
    } end{zs};
    std::unique_ptr<unsigned char[]> scratch(new (std::nothrow) unsigned char[kFeed]);
    if (!scratch) return false;
    if (!first) {
        const uint64_t window = std::min(kWindow, slice.start - part.start);
        const unsigned char *before = source.bytes(slice.start - window, window, scratch.get());
        if (!before || deflateSetDictionary(&zs, before, uInt(window)) != Z_OK) return false;
    }
    // Room for the slice's whole stream at once (its worst case, unused
    // pages of which are never touched).
    if (!slice.out.reserveMore(size_t(deflateBound(&zs, uLong(slice.length))) + 64)) return false;
    uLong adler = adler32(0, nullptr, 0);
    uint64_t done = 0;
    for (;;) {
        const uint64_t length = std::min(kFeed, slice.length - done);
        const unsigned char *in = source.bytes(slice.start + done, length, scratch.get());
        if (!in) return false;
        adler = adler32_z(adler, in, size_t(length));
        done += length;
        const int flush = done < slice.length ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
        zs.next_in = const_cast<Bytef *>(in);
        zs.avail_in = uInt(length);
        int ret = Z_OK;
        do {
            if (slice.out.size == slice.out.capacity && !slice.out.reserveMore(64 * 1024)) return false;
            const uInt room = uInt(std::min<size_t>(slice.out.capacity - slice.out.size, 1u << 30));
            zs.next_out = slice.out.data.get() + slice.out.size;
            zs.avail_out = room;
            ret = deflate(&zs, flush);
            if (ret == Z_STREAM_ERROR) return false;
            slice.out.size += room - zs.avail_out;
        } while (zs.avail_out == 0);
        if (zs.avail_in != 0) return false;
        if (flush == Z_FINISH) {
            if (ret != Z_STREAM_END) return false;
            break;
        }
        if (flush == Z_SYNC_FLUSH) break;
    }
    slice.adler = adler;
    return true;
}

// Writes a compressed part from its slices: the length it gives, the
// slices' stream and, when the stream was made in several slices, the
// checksum of all its bytes (a single slice ended its stream itself).
bool writeCompressedPart(Part &part)
{
    CSafeFile file(part.name);
    if (!file.open()) return false;
    uchar head[4];
    qToBigEndian<quint32>(quint32(part.length), head);
    file.write(head, 4);
    uLong adler = part.slices.front().adler;
    for (size_t i = 0; i < part.slices.size(); ++i) {
        Slice &slice = part.slices[i];
        file.write(slice.out.data.get(), std::int64_t(slice.out.size));
        if (i > 0) adler = adler32_combine(adler, slice.adler, z_off_t(slice.length));
        slice.out = Bytes(); // the memory goes as soon as it is in the file
    }
    if (part.slices.size() > 1) {
        uchar tail[4];
        qToBigEndian<quint32>(quint32(adler), tail);
        file.write(tail, 4);
    }
    return file.commit();
}

bool writeRawPart(const SDataBufferSource &source, const Part &part)
{
    std::unique_ptr<unsigned char[]> scratch(new (std::nothrow) unsigned char[kFeed]);
    if (!scratch) return false;
    CSafeFile file(part.name);
    if (!file.open()) return false;
    for (uint64_t done = 0; done < part.length;) {
        const uint64_t length = std::min(kFeed, part.length - done);
        const unsigned char *in = source.bytes(part.start + done, length, scratch.get());
        if (!in) return false; // the temporary goes with the file
        file.write(in, std::int64_t(length));
        done += length;
    }
    return file.commit();
}

// The zlib header's level class (FLEVEL) that deflate writes for level.
int levelClass(int level)
{
    if (level == Z_DEFAULT_COMPRESSION) level = 6;
    return level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
}

// Reads exactly `bytes` bytes from fd; false at an error or the end.
bool readFully(int fd, unsigned char *out, size_t bytes)
{
    while (bytes > 0) {
        const ssize_t got = ::read(fd, out, bytes);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        out += got;
        bytes -= size_t(got);
    }
    return true;
}

// Whether the earlier part at path is a plain file holding exactly the part
// of the source as the new part would be stored: a raw part of the same
// bytes, or a compressed one (at the level class the format writes) that
// names the part's length and inflates to exactly its bytes, its checksum
// included, with nothing after the stream. Stops at the first difference.
// readFile receives the file that was read (device and inode).
bool holdsThePart(const QString &path, const SDataBufferSource &source, const Part &part,
                  const SDataBufferFormat &format, struct stat &readFile)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct Close {
        int fd;
        ~Close() { ::close(fd); }
    } close{fd};
    struct stat &st = readFile;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    std::unique_ptr<unsigned char[]> mine(new (std::nothrow) unsigned char[kFeed]);
    std::unique_ptr<unsigned char[]> theirs(new (std::nothrow) unsigned char[kFeed]);
    if (!mine || !theirs) return false;

    if (!format.compressed) {
        if (uint64_t(st.st_size) != part.length) return false;
        for (uint64_t done = 0; done < part.length;) {
            const uint64_t length = std::min(kFeed, part.length - done);
            const unsigned char *want = source.bytes(part.start + done, length, mine.get());
            if (!want || !readFully(fd, theirs.get(), size_t(length)) ||
                std::memcmp(want, theirs.get(), size_t(length)) != 0)
                return false;
            done += length;
        }
        return true;
    }

    unsigned char head[6];
    if (!readFully(fd, head, 6) || qFromBigEndian<quint32>(head) != part.length) return false;
    if (((head[5] >> 6) & 3) != levelClass(zlibLevel(format.level))) return false;
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return false;
    struct End {
        z_stream &z;
        ~End() { inflateEnd(&z); }
    } end{zs};
    std::unique_ptr<unsigned char[]> in(new (std::nothrow) unsigned char[kFeed]);
    if (!in) return false;
    in[0] = head[4];
    in[1] = head[5];
    zs.next_in = in.get();
    zs.avail_in = 2;
    uint64_t checked = 0;
    int ret = Z_OK;
    while (ret != Z_STREAM_END) {
        if (zs.avail_in == 0) {
            const ssize_t got = ::read(fd, in.get(), size_t(kFeed));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false; // the stream ends before its end marker
            zs.next_in = in.get();
            zs.avail_in = uInt(got);
        }
        const uint64_t room = std::min(kFeed, part.length - checked);
        unsigned char beyond = 0;
        zs.next_out = room ? theirs.get() : &beyond;
        zs.avail_out = room ? uInt(room) : 1u;
        ret = inflate(&zs, Z_NO_FLUSH);
        if (ret != Z_OK && ret != Z_STREAM_END && ret != Z_BUF_ERROR) return false;
        const uint64_t produced = (room ? room : 1u) - zs.avail_out;
        if (!room && produced) return false; // more bytes than the part holds
        if (ret == Z_BUF_ERROR && zs.avail_in != 0) return false;
        if (produced) {
            const unsigned char *want = source.bytes(part.start + checked, produced, mine.get());
            if (!want || std::memcmp(want, theirs.get(), size_t(produced)) != 0) return false;
            checked += produced;
        }
    }
    unsigned char after;
    return checked == part.length && zs.avail_in == 0 && ::read(fd, &after, 1) == 0;
}

} // namespace

bool DataBufferHolds(const QString &name, uint64_t n, bool compressed)
{
    if (n == 0) return true;
    std::vector<uint64_t> sizes;
    return !name.isEmpty() && partSizes(name, n, compressed, sizes);
}

bool LoadDataBuffer(unsigned char *destination, uint64_t n, const QString &name, bool compressed)
{
    return LoadDataBuffers({SDataBufferTarget{name, destination, n}}, compressed, runInOrder) != 0;
}

int SaveDataBuffers(const std::vector<SDataBufferSource> &sources, int parts, const SDataBufferFormat &format,
                    uint64_t slice, const DataBufferJobs &run)
{
    std::vector<std::atomic<bool>> failed(sources.size());
    std::vector<std::unique_ptr<Part>> partList;
    try {
        for (size_t i = 0; i < sources.size(); ++i) {
            const SDataBufferSource &source = sources[i];
            if (source.size == 0) continue;
            if (source.name.isEmpty() || !source.bytes) {
                failed[i] = true;
                continue;
            }
            const PartLayout layout = partLayout(source.size, parts);
            for (uint64_t j = 0; j < layout.count; ++j) {
                auto part = std::make_unique<Part>();
                part->source = i;
                part->name = DataBufferPartName(source.name, int(j));
                if (!source.earlier.isEmpty()) part->earlier = DataBufferPartName(source.earlier, int(j));
                part->start = j * layout.size;
                part->length = std::min(layout.size, source.size - part->start);
                partList.push_back(std::move(part));
            }
        }
    } catch (const std::bad_alloc &) {
        return int(sources.size());
    }

    // Parts that an earlier save holds already are checked, one job each,
    // and take the earlier file; only the others are written.
    std::vector<Part *> candidates;
    for (const auto &part : partList)
        if (!part->earlier.isEmpty()) candidates.push_back(part.get());
    run(int(candidates.size()), [&](int c) {
        Part &part = *candidates[size_t(c)];
        try {
            struct stat checked {};
            part.reused = holdsThePart(part.earlier, sources[part.source], part, format, checked) &&
                          linkDurably(part.earlier, part.name);
            // The link is made by name: should another file have taken the
            // earlier name since it was read (another program saving into
            // the folder, a sync tool), the part is not the file that was
            // checked, and it is written over like any other.
            struct stat linked {};
            if (part.reused)
                part.reused = ::lstat(QFile::encodeName(part.name).constData(), &linked) == 0 &&
                              linked.st_dev == checked.st_dev && linked.st_ino == checked.st_ino;
        } catch (...) {
            part.reused = false;
        }
    });

    // One job per slice of a compressed part, one per raw part.
    std::vector<std::pair<Part *, size_t>> jobs;
    try {
        for (const auto &part : partList) {
            if (part->reused) continue;
            if (!format.compressed) {
                jobs.emplace_back(part.get(), 0);
                continue;
            }
            const uint64_t step = slice == 0 ? part->length : slice;
            for (uint64_t at = 0; at < part->length; at += step) {
                Slice s;
                s.start = part->start + at;
                s.length = std::min(step, part->length - at);
                part->slices.push_back(std::move(s));
            }
            part->slicesLeft = int(part->slices.size());
            for (size_t k = 0; k < part->slices.size(); ++k) jobs.emplace_back(part.get(), k);
        }
    } catch (const std::bad_alloc &) {
        return int(sources.size());
    }

    const int level = zlibLevel(format.level);
    run(int(jobs.size()), [&](int j) {
        Part &part = *jobs[size_t(j)].first;
        const SDataBufferSource &source = sources[part.source];
        bool ok = false;
        try {
            if (!format.compressed) {
                ok = writeRawPart(source, part);
            } else {
                ok = !part.failed && deflateSlice(source, part, jobs[size_t(j)].second, level);
                if (!ok) part.failed = true;
                // The job that ends the part's last slice writes the part.
                if (part.slicesLeft.fetch_sub(1) == 1) ok = !part.failed && writeCompressedPart(part);
                else if (ok) return;
            }
        } catch (...) {
            ok = false;
        }
        if (!ok) failed[part.source] = true;
    });
    int count = 0;
    for (const auto &f : failed)
        if (f) ++count;
    return count;
}

int LoadDataBuffers(const std::vector<SDataBufferTarget> &targets, bool compressed, const DataBufferJobs &run)
{
    struct ReadJob
    {
        size_t target;
        QString path;
        uint64_t offset, length;
    };
    std::vector<std::atomic<bool>> failed(targets.size());
    std::vector<ReadJob> jobs;
    try {
        // First pass: the parts of every set must exist and add up to
        // exactly its size before any destination is touched.
        std::vector<uint64_t> sizes;
        for (size_t i = 0; i < targets.size(); ++i) {
            const SDataBufferTarget &t = targets[i];
            if (t.size == 0) continue;
            if (!t.destination || t.name.isEmpty() || !partSizes(t.name, t.size, compressed, sizes)) {
                failed[i] = true;
                continue;
            }
            uint64_t offset = 0;
            for (size_t j = 0; j < sizes.size(); ++j) {
                jobs.push_back(ReadJob{i, DataBufferPartName(t.name, int(j)), offset, sizes[j]});
                offset += sizes[j];
            }
        }
    } catch (const std::bad_alloc &) {
        return int(targets.size());
    }
    run(int(jobs.size()), [&](int j) {
        const ReadJob &job = jobs[size_t(j)];
        if (failed[job.target]) return; // another part of the set already failed
        bool ok = false;
        try {
            ok = readPart(job.path, targets[job.target].destination + job.offset, job.length, compressed);
        } catch (...) {
            ok = false;
        }
        if (!ok) failed[job.target] = true;
    });
    int count = 0;
    for (const auto &f : failed)
        if (f) ++count;
    return count;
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
