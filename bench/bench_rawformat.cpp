// The supported-camera window's page: built for all 1097 cameras as the
// window builds it at every opening and every change of the maker filter.
//
// BM_CameraPageText is the page text alone, BM_CameraPageTextOneMaker the
// page narrowed to the largest maker (Canon), BM_RawformatWindowCreateText
// the window's whole rebuild: the text and its layout in the page view.
// The floor, BM_JoinCameraRows, wraps every row in a paragraph and joins
// them: the least string work any page of the list needs.
#include "images/windows/CameraList.h"
#include "images/windows/RawformatWindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

camera_list::SPageTexts texts() { return {"Rawformat Title", "Varnook Ostello 3 Pro - V3.31.03465", "Suchfilter"}; }

void BM_JoinCameraRows(benchmark::State &state)
{
    const QStringList &rows = camera_list::rows();
    for (auto _ : state) {
        QString text;
        for (const QString &row : rows) text += QStringLiteral("<p>") + row + QStringLiteral("</p>");
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_JoinCameraRows)->Unit(benchmark::kMicrosecond);

void BM_CameraPageText(benchmark::State &state)
{
    const QStringList &rows = camera_list::rows();
    const QStringList makers = camera_list::makerWords(rows);
    for (auto _ : state) {
        QString text = camera_list::pageText(rows, makers, -1, texts());
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_CameraPageText)->Unit(benchmark::kMicrosecond);

void BM_CameraPageTextOneMaker(benchmark::State &state)
{
    const QStringList &rows = camera_list::rows();
    const QStringList makers = camera_list::makerWords(rows);
    const int canon = int(makers.indexOf("Canon"));
    for (auto _ : state) {
        QString text = camera_list::pageText(rows, makers, canon, texts());
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_CameraPageTextOneMaker)->Unit(benchmark::kMicrosecond);

void BM_RawformatWindowCreateText(benchmark::State &state)
{
    HDRRawformatWindow window(nullptr);
    for (auto _ : state) window.CreateText();
}
BENCHMARK(BM_RawformatWindowCreateText)->Unit(benchmark::kMillisecond);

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
