// Opening the selective painter's window on a 24-megapixel photograph:
// Init sizes the masks and composite pictures (kept at the same size),
// opens the painter with a copy of the source as its result and prepares
// the panels; Exit leaves the record for outside users. Beside it the plain
// copy of the 24-megapixel RGB48 buffer Init must make; the goal is within
// 2 x that copy.
#include "bench/BenchCommon.h"
#include "bench/BenchPhoto.h"
#include "core/init/MP_init.h"
#include "editors/selectivepainter/SelectivePainter.h"
#include "gui/widgets/HDRCursor.h"

#include <QApplication>
#include <QThread>

#include <cstdint>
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
