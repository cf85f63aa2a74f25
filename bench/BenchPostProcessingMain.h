#pragma once
// The main function the post-processing benchmarks share.

#include "core/init/MP_init.h"
#include "gui/widgets/HDRCursor.h"
#include "processing/PostProcessing.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QThread>

#include <functional>

namespace mpbench {

// The main function of the post-processing benchmarks: an offscreen
// application, the core started on every core, kernel output and progress
// silenced; `beforeRun` runs once the core is up.
inline int RunPostProcessingBenchmarks(int argc, char **argv, const std::function<void()> &beforeRun = {})
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MP_UI_Init("", QThread::idealThreadCount());
    MP_UI_SetShowExecuteKernelOutput(0);
    HDRCursor::Init();
    CPostProcessing::Environment().reportProgress = [](int, float, const QString &) {};
    if (beforeRun)
        beforeRun();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CPostProcessing::DeleteBuffer();
    MP_UI_Release();
    return 0;
}

} // namespace mpbench
