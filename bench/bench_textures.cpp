// User textures: the mirror and radial seam blends at 1024 x 1024 beside
// OpenCV's addWeighted on the same copies, and the load of a 64-texture
// database beside a plain read-and-widen loop over the same file.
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

#include <cstdint>
#include <vector>

namespace {

using namespace mpbench;
constexpr std::size_t kTexPixels = std::size_t(1024) * 1024;

struct Pictures {
    std::vector<std::uint16_t> a = makeRGB48(kTexPixels, 777), work = a, b = std::vector<std::uint16_t>(kTexPixels * 3);
};
Pictures &pictures()
{
    static Pictures p;
    return p;
}

void BM_TextureCopy(benchmark::State &state)
{
    Pictures &p = pictures();
    for (auto _ : state) {
        std::memcpy(p.b.data(), p.a.data(), p.a.size() * 2);
        benchmark::DoNotOptimize(p.b.data());
    }
    setMegapixels(state, kTexPixels);
}
BENCHMARK(BM_TextureCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MirrorBlend(benchmark::State &state)
{
    Pictures &p = pictures();
    // Blended in place again and again: the values drift, the work stays.
    for (auto _ : state) {
        usertextures::MirrorBlend(p.work.data(), p.b.data());
        benchmark::DoNotOptimize(p.work.data());
    }
    setMegapixels(state, kTexPixels);
}
BENCHMARK(BM_MirrorBlend)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RadialBlend(benchmark::State &state)
{
    Pictures &p = pictures();
    usertextures::RadialBlend(p.work.data(), p.b.data()); // the weight table, once
    for (auto _ : state) {
        usertextures::RadialBlend(p.work.data(), p.b.data());
        benchmark::DoNotOptimize(p.work.data());
    }
    setMegapixels(state, kTexPixels);
}
BENCHMARK(BM_RadialBlend)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef MP_BENCH_OPENCV
// One weighted sum of the picture and a second copy: the work of one pass.
void BM_OpenCVAddWeighted(benchmark::State &state)
{
    Pictures &p = pictures();
    cv::Mat a(1024, 1024, CV_16UC3, p.a.data());
    cv::Mat other(1024, 1024, CV_16UC3, p.work.data());
    cv::Mat out(1024, 1024, CV_16UC3, p.b.data());
    for (auto _ : state) {
        cv::addWeighted(a, 0.5, other, 0.5, 0.0, out);
        benchmark::DoNotOptimize(out.data);
    }
    setMegapixels(state, kTexPixels);
}
BENCHMARK(BM_OpenCVAddWeighted)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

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

void BM_DatabaseLoad(benchmark::State &state)
{
    Database &d = database();
    for (auto _ : state) {
        if (usertextures::LoadDatabase(d.path, d.user, {}) != 0)
            state.SkipWithError("load failed");
    }
    state.counters["MB/s"] = benchmark::Counter(201326660.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DatabaseLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: read each block, widen it and write the file in place, with no
// staging, no checks and no sync.
void BM_PlainReadAndWiden(benchmark::State &state)
{
    Database &d = database();
    std::vector<std::uint8_t> block(usertextures::kBlockBytes);
    std::vector<std::uint16_t> wide(usertextures::kBlockBytes);
    QDir().mkpath(d.user + "plain");
    for (auto _ : state) {
        QFile in(d.path);
        in.open(QIODevice::ReadOnly);
        in.read(68);
        for (int k = 0; k < 64; ++k) {
            in.read(reinterpret_cast<char *>(block.data()), usertextures::kBlockBytes);
            for (std::size_t i = 0; i < block.size(); ++i)
                wide[i] = std::uint16_t(block[i] * 257u);
            QFile out(d.user + "plain/" + usertextures::FileName(k));
            out.open(QIODevice::WriteOnly | QIODevice::Truncate);
            out.write(reinterpret_cast<const char *>(wide.data()), usertextures::kFileBytes);
        }
    }
    state.counters["MB/s"] = benchmark::Counter(201326660.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PlainReadAndWiden)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
BENCHMARK_MAIN();
