#pragma once
// What the RAW adjustment window's tests share: a fake series (a 640 x 480
// master, a 320 x 240 exposure, a synthetic one and a dark frame), a fake
// chain (a gain taken from the EV value, a hold the test releases, a record
// of every run), a fed screen, the options' safety prompts, and a way to run
// the modal window with a test body inside it.

#include <QApplication>
#include <QCoreApplication>
#include <QMutex>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "core/init/MP_init.h"
#include "core/runtime/MP_settings.h"
#include "gui/base/AppServices.h"
#include "images/windows/rawmodule/RawModule.h"
#include "images/windows/rawmodule/RawModuleControls.h"
#include "images/windows/rawmodule/RawModuleLabel.h"
#include "images/windows/rawmodule/RawModulePanels.h"
#include "images/windows/rawmodule/RawModuleProfileControls.h"
#include "tests/gui/GuiFakes.h"
#include "tests/images/SeriesFakes.h"
#include "tests/support/WaitFor.h"

namespace rawmodulefakes {

using E = SRawModuleData;

// ---- The fake chain -----------------------------------------------------------------

struct SChainLog {
    QMutex mutex;
    std::vector<SRawModuleData> records;
    std::vector<QSize> sizes;
    // While set, every run waits in the chain (until released or
    // cancelled): a run that lasts exactly as long as the test needs.
    std::atomic<bool> held{false};
    std::atomic<bool> cancelled{false};

    int Runs()
    {
        QMutexLocker lock(&mutex);
        return int(records.size());
    }
    void Clear()
    {
        QMutexLocker lock(&mutex);
        records.clear();
        sizes.clear();
    }
};

inline SChainLog &ChainLog()
{
    static SChainLog log;
    return log;
}

// Copies the source, multiplies every sample by 2 x EV (1 at the EV
// default), waits while the test holds the chain (giving up at a cancel
// request) and records the run.
inline void FakeChain(const SRawModuleCalcThreadParam &p)
{
    const std::size_t samples = p.Calc.Pixels() * 3;
    const float gain = 2.0f * p.Data.GetValue(E::eEXPOSE_EV);
    for (std::size_t i = 0; i < samples; ++i)
        p.Calc.pusBuffer[i] = static_cast<unsigned short>(std::min(65535.0f, p.Source.pusBuffer[i] * gain));
    SChainLog &log = ChainLog();
    const auto deadline = testsupport::Deadline();
    while (log.held && std::chrono::steady_clock::now() < deadline) {
        if (MP_UI_GetIsCalculatingCancelRequest()) {
            log.cancelled = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    QMutexLocker lock(&log.mutex);
    log.records.push_back(p.Data);
    log.sizes.push_back(p.Calc.size);
}

// ---- Screens ------------------------------------------------------------------------

inline QRect &FedScreen()
{
    static QRect screen(0, 0, 1920, 1080);
    return screen;
}
inline QRect FeedScreen() { return FedScreen(); }

// ---- Options --------------------------------------------------------------------------

struct SOptions : IOptionsServices {
    bool alwaysAsk = true;
    int GetProgressBarIndex() const override { return 0; }
    bool IsAutoSafeBoxChecked() const override { return alwaysAsk; }
};

// ---- The fixture ------------------------------------------------------------------------

class RawModuleTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { MP_UI_Init("", 3); }

    void SetUp() override
    {
        ChainLog().Clear();
        ChainLog().held = false;
        ChainLog().cancelled = false;
        CRawModuleCalcThread::SetChain(FakeChain);
        CRawModule::SetScreenGeometrySource(FeedScreen);
        GUI::SetOptionsServices(&options);
        FillSeries(series);
        g_pExposureSeries = &series;
        // Profiles in a home folder of the test's own; questions of the
        // profile bar are answered "Nein", name dialogs cancelled.
        CRawModuleProfile::sSetHomePath(profileHome.path());
        CRawModuleProfileControls::SDialogs answers;
        answers.ask = [](QWidget *, const QString &, const QString &) { return false; };
        answers.askName = [](QWidget *, const QString &, const QString &, QString &) { return false; };
        answers.inform = [](QWidget *, const QString &, const QString &) {};
        answers.warn = [](QWidget *, const QString &, const QString &) {};
        CRawModuleProfileControls::SetDialogs(answers);
    }
    void TearDown() override
    {
        CRawModuleLabel::StopCalcThread();
        dialog.reset();
        g_pExposureSeries = nullptr;
        GUI::SetOptionsServices(nullptr);
        CRawModuleProfileControls::SetDialogs({});
        CRawModuleProfile::sSetHomePath(QString());
        CRawModuleCalcThread::SetChain(nullptr);
        CRawModule::SetScreenGeometrySource(nullptr);
        FedScreen() = QRect(0, 0, 1920, 1080);
    }

    // A 640 x 480 master (preview 320 x 240), a 320 x 240 exposure, a
    // synthetic exposure and a dark frame.
    static void FillSeries(CExposureSeries &s, int w = 640, int h = 480)
    {
        CExposure *master = seriesfakes::MakeGreyExposure(w, h, w / 2, h / 2, 12000, 0.3f, "master.cr2");
        master->m_bMaster = true;
        CExposure *second = seriesfakes::MakeGreyExposure(w / 2, h / 2, w / 2, h / 2, 20000, 0.5f, "second.cr2");
        CExposure *synthetic = seriesfakes::MakeGreyExposure(w, h, w / 2, h / 2, 30000, 0.6f, "synthetic");
        synthetic->m_bSynthetic = true;
        CExposure *dark = seriesfakes::MakeGreyExposure(w, h, w / 2, h / 2, 100, 0.01f, "dark.cr2");
        dark->m_bDark = true;
        seriesfakes::Fill(s, {master, second, synthetic, dark});
    }

    CRawModule &Dialog()
    {
        if (!dialog)
            dialog = std::make_unique<CRawModule>(nullptr);
        return *dialog;
    }

    // Processes events until nothing calculates, no view waits for a
    // calculation and the input is free.
    bool WaitIdle()
    {
        return testsupport::waitFor([this] {
            return !CRawModuleLabel::RunningThread() && !(dialog && dialog->AreControlsDisabled()) && !AnyMarked();
        });
    }
    bool AnyMarked() const
    {
        if (!dialog)
            return false;
        if (dialog->Image()->NeedsCalc())
            return true;
        for (const CRawModuleExposureLabel *l : dialog->ExposureSeries()->Labels())
            if (l->NeedsCalc() && !l->visibleRegion().isEmpty())
                return true;
        return false;
    }
    // Shows the window modally, runs `body` inside it once the first
    // calculations are over, then closes the window from code.
    void RunOpen(const std::function<void()> &body)
    {
        CRawModule &d = Dialog();
        const auto inside = fakes::whenModal([this, &d, body](QWidget *) {
            WaitIdle();
            body();
            WaitIdle();
            d.CloseControlled();
        });
        d.Show();
    }

    SOptions options;
    QTemporaryDir profileHome;
    CExposureSeries series;
    std::unique_ptr<CRawModule> dialog;
};

} // namespace rawmodulefakes
