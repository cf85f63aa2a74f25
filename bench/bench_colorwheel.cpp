// The colour module's wheel tint: the 412 x 412 ring darkened outside a soft
// selection, one selection intensity per ring pixel, as every update of an
// open layer with the colour-circle flag redraws it. Single-threaded on the
// GUI thread; the figure is milliseconds per tint.
#include "bench/BenchMachine.h"
#include "editors/colormodule/CM_ColorImage.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

namespace {

class Panel : public QWidget, public ColorModule::IColorWheelOwner
{
public:
    ColorModule::SLayerData layer;
    ColorModule::SLayerData &WheelLayerData() override { return layer; }
    const ColorModule::SLayerData &WheelLayerData() const override { return layer; }
    bool IsWheelPanelEnabled() const override { return true; }
    bool IsRealtimeUpdate() const override { return true; }
};

void BM_WheelTint(benchmark::State &state)
{
    Panel panel;
    panel.layer.SetActive(true);
    panel.layer.SetSrcSoftness(0.5f);
    ColorModule::CColorImage wheel(&panel, &panel);
    wheel.setFixedSize(412, 412);
    wheel.UpdateBackgroundImage();
    wheel.UpdateImage();
    for (auto _ : state) {
        wheel.DrawColorCircle(panel.layer.m_ParamData.m_fSrcVal);
        benchmark::DoNotOptimize(wheel.Image().constBits());
    }
}
BENCHMARK(BM_WheelTint)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
