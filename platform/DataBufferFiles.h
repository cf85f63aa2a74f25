#pragma once
// Data buffer file sets: a raw buffer stored as part files "name", "name1",
// "name2", ... holding consecutive slices, each slice either unchanged or,
// in the compressed format, as qCompress output (a 4-byte big-endian count
// of the uncompressed bytes and a zlib stream). Which format a set has is
// not stored in it: the caller says it (the program's buffer compression
// setting), when it writes and when it reads.
//
// Every part is written through the program's file writer (CSafeFile): a
// temporary file in the same folder, renamed over the target only when
// every byte is on the disk, so a failed save (a full disk) is reported and
// leaves the previous file in place; a part that an earlier save holds
// byte for byte is given that file's content through the writer too
// (linkDurably). Reading checks that the parts exist
// and together hold exactly the buffer's byte count before it touches the
// destination, so a missing, short or foreign part is an error and never
// loads as garbage. Byte counts are 64-bit.

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

// How the parts of a set are stored.
struct SDataBufferFormat
{
    bool compressed = false;
    // The zlib level of compressed parts (-1: zlib's default).
    int level = -1;
};

// The largest part a save writes.
inline constexpr uint64_t kMaxDataBufferPart = 1879048191ull;

// Name of part j: the name itself for j = 0, else the name followed by j.
QString DataBufferPartName(const QString &name, int part);

// Writes n bytes as part files, split into at most `parts` slices (at least
// 1) written in parallel. Returns true on failure (a part could not be
// written), false on success; n = 0 writes nothing and succeeds.
bool SaveDataBuffer(const unsigned char *data, uint64_t n, const QString &name, int parts,
                    const SDataBufferFormat &format);

// Writes the bytes [offset, offset + length) of data into one part file.
// Returns true on failure.
bool SaveSingleDataBuffer(const unsigned char *data, uint64_t offset, uint64_t length, const QString &name,
                          const SDataBufferFormat &format);

// True when the part files of `name` say they hold exactly n bytes: the raw
// parts' file sizes, or the length fields of compressed parts, add up to n
// (the parts beyond the n-th byte are not looked at). Only the files' sizes
// and the compressed parts' first four bytes are read, so a caller can check
// sizes taken from elsewhere before it allocates anything.
bool DataBufferHolds(const QString &name, uint64_t n, bool compressed);

// Reads n bytes back from the parts, whatever part count wrote them. Returns
// true on failure: a part is missing or unreadable, the parts hold fewer or
// more bytes than n, or a compressed part does not decompress to exactly the
// length it names. A compressed part is inflated straight into the
// destination and never past the bytes it must give, so a part that would
// inflate to more is refused at once instead of being unpacked first. When
// the set is found incomplete the destination is untouched.
bool LoadDataBuffer(unsigned char *destination, uint64_t n, const QString &name, bool compressed);

// ---- Several sets at once, split into jobs ----------------------------------------

// Runs job(0) .. job(count - 1), side by side where the caller can, and
// returns when every one has ended. The jobs never wait for each other.
using DataBufferJobs = std::function<void(int count, const std::function<void(int)> &job)>;

// One buffer to save: its set's name, its byte count, and its bytes, given
// a slice at a time: bytes(offset, length, scratch) returns a pointer to the
// bytes [offset, offset + length), either into the buffer itself or into
// scratch (room for `length` bytes) after filling it, or null when it cannot
// give them. It is called from several jobs at once.
//
// earlier names the same set in an earlier save (its first part's path;
// empty: none). A part there that holds exactly the bytes the new part
// would hold, stored as the new one would be (raw, or compressed at the
// same zlib level class), is checked byte for byte against the source and
// then given the new part's name (linkDurably) instead of being
// compressed and written again; the parts that differ are written.
struct SDataBufferSource
{
    QString name;
    uint64_t size = 0;
    std::function<const unsigned char *(uint64_t offset, uint64_t length, unsigned char *scratch)> bytes;
    QString earlier;
};

// Writes every source as a set of at most `parts` part files, the same
// parts SaveDataBuffer writes. A compressed part is deflated in slices of
// `slice` bytes (0: the whole part at once), each a job of its own: the
// slices form one zlib stream, every slice after the first continuing
// with the window of the one before it, so the part reads as any other.
// A raw part is one job. The job that ends a part's last slice writes the
// part through the file writer, so a part is on the disk while later ones
// are still being compressed. Returns the number of sources that could not
// be written (0: all were); a source of 0 bytes writes nothing and
// succeeds.
int SaveDataBuffers(const std::vector<SDataBufferSource> &sources, int parts, const SDataBufferFormat &format,
                    uint64_t slice, const DataBufferJobs &run);

// One buffer to read: its set's name, its destination and byte count.
struct SDataBufferTarget
{
    QString name;
    unsigned char *destination = nullptr;
    uint64_t size = 0;
};

// Reads every target as LoadDataBuffer reads one, each part of each set a
// job of its own. The parts of every set are checked first; a set found
// incomplete is not read and its destination is untouched. Returns the
// number of targets that could not be read.
int LoadDataBuffers(const std::vector<SDataBufferTarget> &targets, bool compressed, const DataBufferJobs &run);

// The list forms behind the main window's parallel buffer writer and reader:
// buffer i has names[i], pixels[i] and widths[i] x heights[i] x
// bytesPerPixel[i] bytes; entries with a null pixel pointer are skipped.
// -2 for a null array, -3 for a negative size, else the number of failed
// buffers (0: success). The save splits each buffer into `parts` parts (at
// least 1); the load accepts any part count.
int MT_SaveDataBuffer(int count, const QString *names, unsigned char **pixels, const int *widths,
                      const int *heights, const int *bytesPerPixel, int parts, const SDataBufferFormat &format);
int MT_LoadDataBuffer(int count, const QString *names, unsigned char **pixels, const int *widths,
                      const int *heights, const int *bytesPerPixel, bool compressed);

} // namespace platform
