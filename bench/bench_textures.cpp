// User textures: the mirror and radial seam blends at 1024 x 1024 beside
// OpenCV's addWeighted on the same copies, and the load of a 64-texture
// database beside loops that read and widen the same file and write the 64
// files, with and without syncing each.
#include "editors/textures/TextureCreate.h"
#include "editors/textures/TextureDatabase.h"
#include "editors/textures/UserTextures.h"
#include "bench/BenchCommon.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#endif

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace mpbench;
constexpr std::size_t kTexPixels = std::size_t(1024) * 1024;

// The blends beside addWeighted (one weighted sum of the picture and a
// second copy: the work of one pass) on the same copies, every job warm, on
// N and on 1 thread, medians of at least seven rounds
// (mpbench::registerComparison). The blends run in place again and again:
// the values drift, the work stays. The peer runs last in each round: its
// pool's threads keep spinning for a while after it returns, which slows
// whatever runs next on N threads.
#ifdef MP_BENCH_OPENCV
[[maybe_unused]] const bool peerThreads = addPeerThreadSetter([](int n) { cv::setNumThreads(n); });
#endif

[[maybe_unused]] auto *const blends = registerComparison(
    "seam blends, 1024 x 1024",
    [] {
        auto a = std::make_shared<std::vector<std::uint16_t>>(makeRGB48(kTexPixels, 777));
        auto other = std::make_shared<std::vector<std::uint16_t>>(makeRGB48(kTexPixels, 778));
        auto out = std::make_shared<std::vector<std::uint16_t>>(kTexPixels * 3);
        auto work = std::make_shared<std::vector<std::uint16_t>>(*a);
        std::vector<CompareJob> jobs;
        jobs.push_back({"MirrorBlend", false, [work] {
                            usertextures::MirrorBlend(work->data());
                            benchmark::DoNotOptimize(work->data());
                        }});
        jobs.push_back({"RadialBlend", false, [work] {
                            usertextures::RadialBlend(work->data());
                            benchmark::DoNotOptimize(work->data());
                        }});
#ifdef MP_BENCH_OPENCV
        jobs.push_back({"addWeighted 16UC3", true, [a, other, out] {
                            cv::Mat ma(1024, 1024, CV_16UC3, a->data());
                            cv::Mat mo(1024, 1024, CV_16UC3, other->data());
                            cv::Mat mout(1024, 1024, CV_16UC3, out->data());
                            cv::addWeighted(ma, 0.5, mo, 0.5, 0.0, mout);
                            benchmark::DoNotOptimize(mout.data);
                        }});
#endif
        return jobs;
    },
    kTexPixels);

// A database of 64 textures on disk, written once.
struct Database {
    QTemporaryDir dir;
    QString path, user;
    Database()
    {
        path = dir.path() + "/full.tdb";
        user = dir.path() + "/user/";
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        const std::int32_t count = 64;
        f.write(reinterpret_cast<const char *>(&count), 4);
        f.write(QByteArray(64, 1));
        const std::vector<std::uint16_t> block = makeRGB48(usertextures::kBlockBytes / 6, 99);
        for (int k = 0; k < 64; ++k)
            f.write(reinterpret_cast<const char *>(block.data()), usertextures::kBlockBytes);
    }
};
Database &database()
{
    static Database d;
    return d;
}

// Reads the database, widens each block and writes its file under
// folder; with `sync`, each file is synced before the next (plain write and
// fsync, no staging, no rename, no checks).
void readWidenWrite(const QString &path, const QString &folder, bool sync)
{
    std::vector<std::uint8_t> block(usertextures::kBlockBytes);
    std::vector<std::uint16_t> wide(usertextures::kBlockBytes);
    QFile in(path);
    in.open(QIODevice::ReadOnly);
    in.read(68);
    for (int k = 0; k < 64; ++k) {
        in.read(reinterpret_cast<char *>(block.data()), usertextures::kBlockBytes);
        for (std::size_t i = 0; i < block.size(); ++i)
            wide[i] = std::uint16_t(block[i] * 257u);
        const QByteArray name = QFile::encodeName(folder + usertextures::FileName(k));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            continue;
        const char *p = reinterpret_cast<const char *>(wide.data());
        for (qint64 done = 0; done < usertextures::kFileBytes;) {
            const ssize_t n = ::write(fd, p + done, std::size_t(usertextures::kFileBytes - done));
            if (n <= 0)
                break;
            done += n;
        }
        if (sync)
            ::fsync(fd);
        ::close(fd);
    }
}

// Our load (staging folder, every file synced before it replaces the old
// one) beside two loops over the same file: read, widen, write and fsync
// each file (the same disk work without the safety), and read, widen and
// write without syncing (the floor). "/peer" is over the syncing loop; the
// copy moves as many bytes as the 64 files hold.
[[maybe_unused]] auto *const databaseLoad = registerComparison(
    "database load, 64 textures",
    [] {
        Database &d = database();
        QDir().mkpath(d.user + "synced");
        QDir().mkpath(d.user + "plain");
        std::vector<CompareJob> jobs;
        jobs.push_back({"read, widen, write, fsync each", true,
                        [&d] { readWidenWrite(d.path, d.user + "synced/", true); }});
        jobs.push_back({"read, widen, write", true, [&d] { readWidenWrite(d.path, d.user + "plain/", false); }});
        jobs.push_back({"LoadDatabase", false, [&d] {
                            if (usertextures::LoadDatabase(d.path, d.user, {}) != 0)
                                std::fprintf(stderr, "LoadDatabase failed\n");
                        }});
        return jobs;
    },
    std::size_t(64) * kTexPixels);

} // namespace
BENCHMARK_MAIN();
