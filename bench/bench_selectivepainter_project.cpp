// The selective painter's part of a project: saving and loading 14 painted
// 24-megapixel masks through the project section (settings file, records,
// folder handling, mask creation on load) beside the same 14 buffers written
// and read through the data-buffer IO alone, raw and compressed. Saves go
// into a fresh data folder each time, as the project writer hands one over;
// removing the files between rounds is not timed. The plain copy of the 14
// masks' bytes is the floor.

#include "BenchSelectivePainter.h"

#include "editors/selectivepainter/SePa_Project.h"
#include "gui/base/ImageBufferIO.h"

#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>

namespace {

using MD = CSePa_MaskDescription;

// Eleven Standard and three Colorfilter masks: every Standard slot offered
// and the first Colorfilter ones.
std::vector<MD> paintedMasks()
{
    std::vector<MD> v;
    for (unsigned s = 0; s < MD::sMaxSubTypes(MD::eMT_STANDARD); ++s)
        if (MD::sIsEnabled(MD::eMT_STANDARD, s)) v.emplace_back(MD::eMT_STANDARD, s);
    for (unsigned s = 0; v.size() < 14 && s < MD::sMaxSubTypes(MD::eMT_COLORFILTER); ++s)
        if (MD::sIsEnabled(MD::eMT_COLORFILTER, s)) v.emplace_back(MD::eMT_COLORFILTER, s);
    return v;
}

// A painted mask: a soft disc per mask at its own place, zero elsewhere,
// as brush strokes leave them.
void paint(TSePa_MaskBuffer &mask, int k)
{
    const int w = mask.GetWidth(), h = mask.GetHeight();
    const double cx = w * (0.2 + 0.05 * k), cy = h * (0.3 + 0.03 * k), r = h * 0.25;
    std::uint16_t *p = mask.GetData();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double d = std::hypot(x - cx, y - cy) / r;
            p[std::size_t(y) * w + x] = d >= 1.0 ? 0 : std::uint16_t(65535.0 * (1.0 - d * d));
        }
    mask.m_pParam->bOccupied = true;
    mask.m_pParam->bActive = true;
}

// The masks' buffers as one list for the data-buffer IO.
void listMasks(mpbench::BenchPainterHost &host, const std::vector<MD> &masks, const QString &folder,
               Helper::CImageBufferIOBase &io)
{
    io.ClrIOBuffer();
    for (std::size_t i = 0; i < masks.size(); ++i) {
        TSePa_MaskBuffer &b = host.MaskContainer().AccessMaskBuffer(masks[i]);
        io.AppendIOBuffer(folder + QStringLiteral("/mask%1.dat").arg(i), reinterpret_cast<unsigned char *>(b.GetData()),
                          b.GetWidth(), b.GetHeight(), 2);
    }
}

double timedMs(const std::function<void()> &f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void clearFolder(const QString &path) { QDir(path).removeRecursively(); }

// range(0): buffer compression off (0) or on (1).
void BM_SePaProjectSaveLoad(benchmark::State &state)
{
    const int previousCompression = MP_UI_GetBufferCompressionMode();
    MP_UI_SetBufferCompressionMode(int(state.range(0)));
    mpbench::BenchPainterHost host(MD(MD::eMT_STANDARD, 0u), 50, 1.0f, 0.0f, 0.5f, true);
    const std::vector<MD> masks = paintedMasks();
    for (std::size_t i = 0; i < masks.size(); ++i) paint(host.MaskContainer().AccessMaskBuffer(masks[i]), int(i));
    const std::size_t bytes = mpbench::kPixels * 2 * masks.size();
    std::vector<unsigned char> copySrc(bytes, 1), copyDst(bytes, 0);

    QTemporaryDir root;
    const QString peerFolder = root.path() + "/peer", ourData = root.path() + "/project";
    CSePa_ProjectSection section;
    section.SetReporter([](const QString &, const QString &text) {
        std::printf("load problem: %s\n", qPrintable(text));
    });
    Helper::CImageBufferIOBase io;
    std::vector<double> peerSave, peerLoad, ourSave, ourLoad, copy;
    const int reps = mpbench::compareRepetitions();
    for (auto _ : state) {
        for (int r = 0; r <= reps; ++r) {
            QDir().mkpath(peerFolder);
            QDir().mkpath(ourData);
            // Both take turns going first, so neither always writes while
            // the other's pages are still being written back.
            double ps = 0, pl = 0, os = 0, ol = 0;
            const auto peer = [&] {
                listMasks(host, masks, peerFolder, io);
                ps = timedMs([&] { io.tSaveIOBuffer(); });
                pl = timedMs([&] { io.tLoadIOBuffer(); });
            };
            const auto ours = [&] {
                os = timedMs([&] {
                    if (!section.Save(host, ourData)) state.SkipWithError("save failed");
                });
                ol = timedMs([&] {
                    if (!section.Load(host, ourData)) state.SkipWithError("load failed");
                });
            };
            if (r % 2) {
                peer();
                ours();
            } else {
                ours();
                peer();
            }
            const double cp = timedMs([&] {
                std::memcpy(copyDst.data(), copySrc.data(), bytes);
                benchmark::DoNotOptimize(copyDst.data());
            });
            clearFolder(peerFolder);
            clearFolder(ourData);
            if (r == 0) continue; // warm-up round
            peerSave.push_back(ps);
            peerLoad.push_back(pl);
            ourSave.push_back(os);
            ourLoad.push_back(ol);
            copy.push_back(cp);
        }
    }
    using mpbench::medianOf;
    const double p = medianOf(peerSave) + medianOf(peerLoad), o = medianOf(ourSave) + medianOf(ourLoad);
    state.counters["ms_peer_save"] = medianOf(peerSave);
    state.counters["ms_peer_load"] = medianOf(peerLoad);
    state.counters["ms_save"] = medianOf(ourSave);
    state.counters["ms_load"] = medianOf(ourLoad);
    state.counters["ms_copy"] = medianOf(copy);
    state.counters["save/peer"] = medianOf(ourSave) / medianOf(peerSave);
    state.counters["load/peer"] = medianOf(ourLoad) / medianOf(peerLoad);
    state.counters["total/peer"] = o / p;
    state.counters["total/copy"] = o / medianOf(copy);
    MP_UI_SetBufferCompressionMode(previousCompression);
}

} // namespace

BENCHMARK(BM_SePaProjectSaveLoad)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
