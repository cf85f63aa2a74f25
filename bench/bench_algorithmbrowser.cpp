// The variant browser and the layer-mode browser.
//
// One frame of the variant browser with 512 tiles on a 1920 x 1080 screen
// (its view is 1728 x 864), beside the floor: a plain loop of
// QPainter::drawImage of the same 512 pictures into the same rectangles on
// a canvas of the same size. A frame should stay within 1.2 x the floor and
// below the 16.66 ms frame period.
//
// The layer-mode browser's 66 renders of a three-operator look at the
// preview size of a 24-megapixel image (the stack run once per blend mode,
// each result turned into an 8-bit picture), beside 66 single
// recalculations of the same look.
#include "bench/BenchCommon.h"
#include "bench/BenchPostProcessingMain.h"
#include "core/init/MP_init.h"
#include "core/pixels/MP_zoom.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRCursor.h"
#include "processing/HDRAlgorithmBrowser.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/PostProcessing.h"

#include <QApplication>
#include <QPainter>
#include <QThread>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace mpbench;

constexpr int kTiles = 512;
// A preset browser's thumbnails are about this size.
constexpr int kTileW = 254, kTileH = 170;

struct Pictures {
    std::vector<std::vector<unsigned char>> pixels;
    Pictures()
    {
        const std::vector<std::uint16_t> source = makeRGB48(std::size_t(kTileW) * kTileH, 99, 16);
        for (int i = 0; i < kTiles; ++i) {
            std::vector<unsigned char> p(std::size_t(kTileW) * kTileH * 3);
            for (std::size_t k = 0; k < p.size(); ++k)
                p[k] = static_cast<unsigned char>((source[k] >> 8) + i);
            pixels.push_back(std::move(p));
        }
    }
};

Pictures &pictures()
{
    static Pictures p;
    return p;
}

// The browser opened on 512 pictures, every tile grown in, the view at rest.
struct OpenBrowser {
    std::unique_ptr<HDRAlgorithmBrowser> browser;
    explicit OpenBrowser(bool captions = true)
    {
        HDRAlgorithmBrowser::ScreenGeometry() = [] { return QRect(0, 0, 1920, 1080); };
        browser = std::make_unique<HDRAlgorithmBrowser>(nullptr);
        QStringList names;
        for (int i = 0; i < kTiles; ++i) {
            browser->SetImageBufferPointer(pictures().pixels[std::size_t(i)].data(), i, kTileW, kTileH);
            names << (captions ? QStringLiteral("Variante %1").arg(i + 1) : QString());
        }
        browser->SetImageAmount(kTiles);
        browser->SetOperatorNames(names);
        browser->show();
        browser->RefreshTimer()->stop();
        for (int i = 0; i < 200; ++i)
            browser->calcView();
    }
    ~OpenBrowser()
    {
        browser->CloseControlled();
        HDRAlgorithmBrowser::ScreenGeometry() = nullptr;
    }
};

void BM_VariantBrowserFrame512(benchmark::State &state)
{
    OpenBrowser open(state.range(0) != 0);
    HDRAlgorithmBrowser &b = *open.browser;
    for (auto _ : state)
        b.calcView();
    state.counters["period_ms"] = b.FramePeriod();
    state.counters["view_w"] = b.ViewWidth();
    state.counters["view_h"] = b.ViewHeight();
    state.counters["tile_w"] = b.TileRect(0).width();
    setMegapixels(state, std::size_t(b.ViewWidth()) * std::size_t(b.ViewHeight()));
}
// Argument 1: with captions, as the browser runs; 0: pictures only.
BENCHMARK(BM_VariantBrowserFrame512)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the same pictures drawn into the same rectangles on a canvas
// of the view's size, with nothing else.
void BM_PlainDrawImage512(benchmark::State &state)
{
    OpenBrowser open;
    HDRAlgorithmBrowser &b = *open.browser;
    std::vector<QRect> rects;
    for (int i = 0; i < kTiles; ++i)
        rects.push_back(b.TileRect(i));
    QImage canvas(b.ViewWidth(), b.ViewHeight(), QImage::Format_RGB32);
    canvas.fill(Qt::black);
    for (auto _ : state) {
        QPainter p(&canvas);
        for (int i = 0; i < kTiles; ++i)
            p.drawImage(rects[std::size_t(i)], QImage(pictures().pixels[std::size_t(i)].data(), kTileW, kTileH,
                                                      kTileW * 3, QImage::Format_RGB888));
        p.end();
        benchmark::DoNotOptimize(canvas.constBits());
    }
    setMegapixels(state, std::size_t(b.ViewWidth()) * std::size_t(b.ViewHeight()));
}
BENCHMARK(BM_PlainDrawImage512)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- Layer-mode browser ---------------------------------------------------------

// A 24-megapixel picture at its preview size, and the look "Klar und
// frisch" (local contrast, vibrance, brightness and contrast) as a stack.
struct Look {
    std::vector<std::uint16_t> preview;
    QSize size;
    CPostProcessing pp;
    Look()
    {
        float pw = 0, ph = 0;
        MP_UI_calcPreviewResolution(&pw, &ph, nullptr, float(kWidth), float(kHeight), MP_UI_GetPreviewSize());
        size = QSize(int(pw), int(ph));
        preview = makeRGB48(std::size_t(size.width()) * std::size_t(size.height()), 4242, 17, 8000);
        auto param = [](int kind, std::initializer_list<float> values) {
            SParameter p;
            p.eType = kind;
            int k = 0;
            for (float v : values)
                p.pfValues[k++] = v;
            return p;
        };
        auto op = [](const char *kernel, std::initializer_list<SParameter> params) {
            SOperator o;
            o.sKernel = QLatin1String(kernel);
            o.uiKernelHash = qHash(o.sKernel);
            for (const SParameter &p : params)
                o.lParameters.append(p);
            return o;
        };
        const SParameter flat = param(PP_PARAM_SPLINE, {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1});
        const SParameter normal = param(PP_PARAM_LAYERCOMBO, {0.0f, 100.0f});
        const SParameter geo = param(PP_PARAM_GEOMETRY, {});
        pp.Operators() << op("MP_calcPixelLocalContrast",
                             {param(PP_PARAM_SLIDER, {0.3f}), param(PP_PARAM_SLIDER, {0.38f}), flat, normal, geo});
        pp.Operators() << op("MP_calcPixelColorVibrance", {param(PP_PARAM_SLIDER, {0.6f}), flat, normal, geo});
        pp.Operators() << op("MP_calcPixelBasicTools", {param(PP_PARAM_SLIDER, {0.5f}), param(PP_PARAM_SLIDER, {0.56f}),
                                                        param(PP_PARAM_SLIDER, {0.5f}), flat, normal, geo});
    }
    // One recalculation as the main window runs it in preview mode.
    void Recalculate()
    {
        CPostProcessing::InitBuffer(preview.data(), size, size, false);
        pp.Process(unsigned(kWidth), unsigned(kHeight), false);
    }
};

// The variant browser without its modal loop: closed at once.
class ClosedBrowser : public HDRAlgorithmBrowser
{
public:
    ClosedBrowser() : HDRAlgorithmBrowser(nullptr) {}
    int exec() override
    {
        shown = ImageAmount();
        m_iResultIndex = -1;
        return QDialog::Rejected;
    }
    int shown = 0;
};

void BM_LayerModeBrowser66Renders(benchmark::State &state)
{
    Look look;
    HDRAlgorithmBrowser::ScreenGeometry() = [] { return QRect(0, 0, 1920, 1080); };
    ClosedBrowser browser;
    SPostProcessingDockHost &host = HDRPostProcessingDockWidget::Host();
    host = SPostProcessingDockHost{};
    host.previewMode = [] { return true; };
    host.algorithmBrowser = [&browser]() -> HDRAlgorithmBrowser * { return &browser; };
    double renderMs = 0.0;
    int renders = 0;
    host.updateCurrentPostProcessing = [&look, &renderMs, &renders] {
        if (!look.pp.m_bValuesChanged)
            return;
        const double t = MP_UI_GetActualTime();
        look.Recalculate();
        renderMs += MP_UI_CalcTimeDifference(t);
        ++renders;
    };
    host.actualResultBuffer = [](int &w, int &h) -> const std::uint16_t * {
        w = CPostProcessing::GetBufferSize().width();
        h = CPostProcessing::GetBufferSize().height();
        return CPostProcessing::GetBuffer();
    };
    HDRPostProcessingDockWidget dock(QStringLiteral("Expertenmodus"), nullptr);
    dock.SetCurrentPostProcessing(&look.pp);
    look.Recalculate();
    for (auto _ : state) {
        look.pp.m_bValuesChanged = false;
        dock.layermodeTypBrowserButtonClicked();
    }
    state.counters["pictures"] = browser.shown;
    state.counters["renders"] = double(renders) / double(state.iterations());
    state.counters["render_ms"] = renderMs / double(state.iterations());
    state.counters["preview_w"] = look.size.width();
    state.counters["preview_h"] = look.size.height();
    host = SPostProcessingDockHost{};
    HDRAlgorithmBrowser::ScreenGeometry() = nullptr;
}
BENCHMARK(BM_LayerModeBrowser66Renders)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The same 66 blend modes on the first operator, each recalculated once.
void BM_SixtySixRecalculations(benchmark::State &state)
{
    Look look;
    HDRPostProcessingDockWidget::Host() = SPostProcessingDockHost{};
    HDRPostProcessingDockWidget dock(QStringLiteral("Expertenmodus"), nullptr);
    GUI::CComboBox modes(nullptr);
    dock.FillLayerEffectComboBox(&modes);
    std::vector<float> ids;
    for (int i = 0; i < modes.count(); ++i)
        if (!modes.itemText(i).isEmpty())
            ids.push_back(modes.itemData(i).toFloat());
    SParameter &layer = look.pp.Operators()[0].lParameters[3];
    for (auto _ : state)
        for (float id : ids) {
            layer.pfValues[0] = id;
            look.pp.m_bValuesChanged = true;
            look.Recalculate();
        }
    state.counters["modes"] = double(ids.size());
    state.counters["preview_w"] = look.size.width();
    state.counters["preview_h"] = look.size.height();
}
BENCHMARK(BM_SixtySixRecalculations)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char **argv) { return mpbench::RunPostProcessingBenchmarks(argc, argv); }
