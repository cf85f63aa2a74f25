// The presets dock with many cards, through the real main window: from
// opening a 24-megapixel photograph to the first screen of cards with their
// thumbnails, a category switch and a search text typed letter by letter
// up to the cards in view rendered again. Each figure comes with the
// longest single thumbnail render on the interface thread (the dock's own
// timing, budget 50 ms) and the longest time the event loop did not turn
// after the photograph was open.
//
// "addon" 0: the built-in presets alone. 1: the operator add-on package
// imported (its sample presets) and one preset per operator of the package
// at its page's defaults beside them, about 200 cards more, categories in
// turn, as the package's presets for every operator will be.
// MP_BENCH_CARD_TIMES=1 lists every card's last timed thumbnail render.
#include "app/Addons.h"
#include "app/HDRMainWindow.h"
#include "bench/BenchCommon.h"
#include "bench/BenchMainWindow.h"
#include "core/execution/MP_dispatcher.h"
#include "core/execution/toolkit/MP_operatortable.h"
#include "core/init/MP_init.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "platform/Paths.h"
#include "processing/HDRPresetGroupBox.h"
#include "processing/HDRPresetsDockWidget.h"
#include "resources/generate/AddonPackage.h"
#include "tests/support/DefaultsPreset.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"

#include <FreeImage.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace mpbench;

// A preset of one operator at the defaults of its page, found by its type;
// empty for a control kind a preset cannot hold.
QByteArray presetFor(const MP_OperatorRow &op, const char *category, int stamp)
{
    return defaultspreset::presetAtDefaults(op, QString::fromUtf8(op.name), category,
                                            QString::fromUtf8(op.type ? op.type : ""), stamp);
}

// Imports the package into the per-user folder and writes a preset for
// each of its operators beside its own; the number of presets written.
int installAddonWithPresets()
{
    const QString descriptor = platform::programDataFolder() + "addons/" + addonpackage::kFolder + "/" +
                               addonpackage::kDescriptor;
    if (addons::import(platform::userFolder(), descriptor).outcome != addons::EImport::Imported)
        return -1;
    // The package's file list decides which files of its folders stay at
    // the next start, so the presets per operator go where presets of the
    // user lie; the dock treats both alike.
    const QString settings = platform::userFolder();
    QDir().mkpath(settings);
    static const char *const categories[] = {"artistic", "landscape", "natural", "surreal", "architecture", "portrait"};
    int n = 0;
    for (const MP_OperatorRow &r : MP_OperatorTableRows()) {
        if (r.kind != MP_OperatorRow::Operator || r.version != addonpackage::kTableVersion || !r.kernel ||
            !MP_FindKernel(r.kernel))
            continue;
        const QByteArray text = presetFor(r, categories[n % 6], 1700100000 + n);
        if (text.isEmpty())
            continue;
        QFile f(settings + QString::asprintf("varnookpp_vu_%06d.ini", 900000 + n));
        if (f.open(QIODevice::WriteOnly) && f.write(text) == text.size())
            ++n;
    }
    return n;
}

// The longest time the event loop did not turn while `done` was false,
// and whether `done` came within two minutes.
struct Wait {
    double longestStallMs = 0.0;
    bool done = false;
};
Wait waitTurning(const std::function<bool()> &done)
{
    Wait w;
    QElapsedTimer total, turn;
    total.start();
    turn.start();
    while (!(w.done = done()) && total.elapsed() < 120000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        w.longestStallMs = std::max(w.longestStallMs, double(turn.nsecsElapsed()) / 1e6);
        turn.restart();
    }
    return w;
}

// The main window of one start: home folder fresh, the package and its
// presets installed when asked, textures loaded, shown at 1600 x 1000.
struct Start {
    QTemporaryDir home;
    QByteArray oldHome = qgetenv("HOME");
    std::unique_ptr<HDRMainWindow> window;
    int addonPresets = 0;
    explicit Start(bool addon)
    {
        qputenv("HOME", QFile::encodeName(home.path()));
        QDir().mkpath(platform::userFolder());
        if (addon)
            addonPresets = installAddonWithPresets();
        answerMainWindowQuestions();
        window = std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("bench"));
        window->LoadAllTexturesIfNeeded();
        window->resize(1600, 1000);
        window->show();
    }
    ~Start()
    {
        window.reset();
        qputenv("HOME", oldHome);
    }
    HDRPresetsDockWidget *dock() const { return window->m_pPresetsDockWidget; }
    QPixmap shown() const { return window->m_pImagePreview->PreviewLabel()->pixmap(); }
    bool cardsInViewDone() const { return window->m_pExposureSeries && dock()->ThumbnailsInViewDone(); }
};

void report(benchmark::State &state, Start &s, double stall, int done)
{
    HDRPresetsDockWidget *dock = s.dock();
    int inView = 0;
    for (int i = 0; i < dock->GetPresetCount(); ++i)
        inView += dock->IsCardInView(dock->GetPresetGroupBox(unsigned(i))) ? 1 : 0;
    state.counters["cards"] = dock->GetPresetCount();
    state.counters["cards in view"] = inView;
    state.counters["longest card render ms"] = dock->LongestThumbnailMs();
    state.counters["longest stall ms"] = stall;
    state.counters["done"] = done;
    if (qEnvironmentVariableIsSet("MP_BENCH_CARD_TIMES"))
        for (int i = 0; i < dock->GetPresetCount(); ++i) {
            const HDRPresetGroupBox *card = dock->GetPresetGroupBox(unsigned(i));
            if (card->m_ThumbnailCost.area > 0.0)
                std::fprintf(stderr, "card %3d %-40s %8.0f px %7.1f ms\n", i, qPrintable(card->title()),
                             card->m_ThumbnailCost.area, card->m_ThumbnailCost.ms);
        }
}

bool prepare(benchmark::State &state, Start &s)
{
    if (elephants24Jpeg().isEmpty()) {
        state.SkipWithError("the natural photographs are not installed");
        return false;
    }
    if (state.range(0) == 1 && s.addonPresets <= 0) {
        state.SkipWithError("the operator add-on package could not be installed");
        return false;
    }
    return true;
}

// From opening the photograph to the first screen of cards rendered.
void BM_OpenToFirstScreenOfCards(benchmark::State &state)
{
    Start s(state.range(0) == 1);
    if (!prepare(state, s))
        return;
    double stall = 0.0;
    int done = 0;
    for (auto _ : state) {
        s.dock()->ResetLongestThumbnailMs();
        const qint64 before = s.shown().cacheKey();
        s.window->loadImage(elephants24Jpeg(), true);
        const Wait w = waitTurning([&] { return s.shown().cacheKey() != before && s.cardsInViewDone(); });
        stall = std::max(stall, w.longestStallMs);
        done += w.done;
    }
    report(state, s, stall, done);
}
BENCHMARK(BM_OpenToFirstScreenOfCards)->ArgName("addon")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)
    ->UseRealTime()->Iterations(3);

// A category button clicked (the next one each time, "Alle" among them) to
// the cards in view rendered, with the photograph open.
void BM_CategorySwitch(benchmark::State &state)
{
    Start s(state.range(0) == 1);
    if (!prepare(state, s))
        return;
    s.window->loadImage(elephants24Jpeg(), true);
    waitTurning([&] { return s.cardsInViewDone(); });
    HDRPresetsDockWidget *dock = s.dock();
    s.dock()->ResetLongestThumbnailMs();
    double stall = 0.0;
    int done = 0, k = 0;
    for (auto _ : state) {
        int button = 0;
        for (int tries = 0; tries < dock->GetFilterButtonCount(); ++tries) {
            button = (k++) % dock->GetFilterButtonCount();
            if (dock->GetFilterButton(button)->isEnabled() && !dock->IsFilterButtonChecked(button))
                break;
        }
        dock->SelectFilterButton(button);
        const Wait w = waitTurning([&] { return s.cardsInViewDone(); });
        stall = std::max(stall, w.longestStallMs);
        done += w.done;
    }
    report(state, s, stall, done);
}
BENCHMARK(BM_CategorySwitch)->ArgName("addon")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Iterations(12);

// The search text "Fa" typed and cleared letter by letter (a text that
// several presets hold), each letter to the cards in view rendered.
void BM_SearchTyping(benchmark::State &state)
{
    Start s(state.range(0) == 1);
    if (!prepare(state, s))
        return;
    s.window->loadImage(elephants24Jpeg(), true);
    waitTurning([&] { return s.cardsInViewDone(); });
    GUI::CLineEdit *search = s.dock()->GetSearchLineEdit();
    const QStringList texts = {QStringLiteral("F"), QStringLiteral("Fa"), QStringLiteral("F"), QString()};
    s.dock()->ResetLongestThumbnailMs();
    double stall = 0.0;
    int done = 0, k = 0;
    for (auto _ : state) {
        search->setText(texts[k++ % texts.size()]);
        const Wait w = waitTurning([&] { return s.cardsInViewDone(); });
        stall = std::max(stall, w.longestStallMs);
        done += w.done;
    }
    report(state, s, stall, done);
}
BENCHMARK(BM_SearchTyping)->ArgName("addon")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Iterations(12);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    QDir().mkpath(platform::userFolder());
    MP_UI_Init("", QThread::idealThreadCount()); // as the program starts
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    MP_UI_Release();
    return 0;
}
