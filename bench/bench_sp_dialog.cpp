// Opening the selective painter's window on a 24-megapixel photograph:
// Init sizes the masks and composite pictures (kept at the same size),
// opens the painter with a copy of the source as its result and prepares
// the panels; Exit leaves the record for outside users. Beside it the plain
// copy of the buffers Init must write (the result and the two mask display
// pictures, in fresh memory as Init gets them); the goal is within 2 x that
// copy. The pool copy of one RGB48 buffer of touched memory is the usual
// floor beside both.
#include "bench/BenchCommon.h"
#include "bench/BenchPhoto.h"
#include "core/init/MP_init.h"
#include "editors/selectivepainter/SelectivePainter.h"
#include "gui/widgets/HDRCursor.h"

#include <QApplication>
#include <QThread>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace mpbench;

struct Rig
{
    std::vector<std::uint16_t> source = photo24RGB48();
    std::unique_ptr<CSelectivePainter> dialog;

    Rig()
    {
        CSelectivePainter::Services().screenSize = [] { return QSize(1920, 1080); };
        CSelectivePainter::Services().showError = [](const QString &) {};
        dialog = std::make_unique<CSelectivePainter>(nullptr);
        auto image = [this] { return Helper::SImageMetric(source.data(), Helper::CSize(kWidth, kHeight)); };
        dialog->SetImageProviders(image, image);
        // The first opening creates the masks; later ones keep them.
        dialog->Init(63);
        dialog->Exit();
    }
};

std::unique_ptr<Rig> g_rig;

std::vector<CompareJob> openJobs()
{
    if (!g_rig) g_rig = std::make_unique<Rig>();
    std::vector<CompareJob> jobs;
    // What Init must write, done plainly: the result as a copy of the source
    // and the two display pictures of the masks cleared, in memory fresh
    // from the system as Init gets it (the painter and the masks free their
    // buffers when the window closes).
    jobs.push_back({"plain copy of its buffers", true, [] {
                        const std::size_t n = std::size_t(kWidth) * std::size_t(kHeight);
                        std::unique_ptr<std::uint16_t[]> result(new std::uint16_t[n * 3]);
                        std::memcpy(result.get(), g_rig->source.data(), n * 3 * sizeof(std::uint16_t));
                        std::unique_ptr<std::uint32_t[]> display(new std::uint32_t[n]);
                        std::memset(display.get(), 0, n * sizeof(std::uint32_t));
                        std::unique_ptr<std::uint32_t[]> overlay(new std::uint32_t[n]);
                        std::memset(overlay.get(), 0, n * sizeof(std::uint32_t));
                        benchmark::DoNotOptimize(result.get());
                        benchmark::DoNotOptimize(display.get());
                        benchmark::DoNotOptimize(overlay.get());
                    }});
    jobs.push_back({"Init", false, [] { g_rig->dialog->Init(63); }});
    jobs.push_back({"Init and Exit", false, [] {
                        g_rig->dialog->Init(63);
                        g_rig->dialog->Exit();
                    }});
    return jobs;
}

[[maybe_unused]] auto *const opening = registerComparison("selective painter window opening", openJobs, kPixels);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MP_UI_Init("", QThread::idealThreadCount());
    HDRCursor::Init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_rig.reset();
    MP_UI_Release();
    return 0;
}
