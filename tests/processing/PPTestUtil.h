#pragma once
// Helpers of the post-processing tests: a kernel runner that records every
// call, a fake dock panel and main window, and a fixture that puts the
// engine's environment back after each test.

#include "core/execution/toolkit/MP_Params.h"
#include "processing/PostProcessing.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <cstring>
#include "core/execution/toolkit/MP_renderscale.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pptest {

struct KernelCall {
    std::string name;
    unsigned width = 0, height = 0;
    bool sourceIsDestination = true;
    std::shared_ptr<MP_Params> block;
    int category = 0;
    float start = 0.0f, length = 0.0f;
    bool upload = false, download = false;
    int panorama = 0;
    MP_RenderScale scale; // what the kernel's run says of the full size
};

struct Recorder {
    std::vector<KernelCall> calls;
    // Runs after the call was recorded (to write pixels or set flags).
    std::function<void(const char *name, unsigned short *dst, MP_Params *block)> action;

    MP_ExecuteKernelFunction Function();
    std::vector<std::string> Names() const;
    int Count(const std::string &name) const;
};

struct FakePanel : IPostProcessingPanel {
    SPostProcessingSettings values;
    int primeCalls = 0;
    int pickerUpdates = 0;
    QPixmap psfSource, psfDestination;
    float psfSourceValue = -1.0f, psfDestinationValue = -1.0f;
    float percentiles[3] = {-1.0f, -1.0f, -1.0f};
    void FillSettings(SPostProcessingSettings &s) const override { s = values; }
    void SharpenCat2PrimeValuesByButton() override { ++primeCalls; }
    void SetSharpenPSFSource(const QPixmap &p, float v) override { psfSource = p; psfSourceValue = v; }
    void SetSharpenPSFDestination(const QPixmap &p, float v) override { psfDestination = p; psfDestinationValue = v; }
    void SetHistogramPercentiles(float a, float b, float c) override
    {
        percentiles[0] = a;
        percentiles[1] = b;
        percentiles[2] = c;
    }
    void UpdatePositionPicker() override { ++pickerUpdates; }
};

struct FakeHost : IPostProcessingHost {
    int runCounter = 0;
    bool refreshEnabled = false;
    bool refreshIgnore = false;
    int timelineUnselected = 0;
    std::vector<std::pair<QString, int>> statistics;
    int IncreaseRunCounter() override { return ++runCounter; }
    void UnselectTimeline() override { ++timelineUnselected; }
    void SetRefreshButtonEnabled(bool on) override { refreshEnabled = on; }
    void SetNextRefreshButtonEnabledIgnore(bool on) override { refreshIgnore = on; }
    void HandleStatistic(const QString &key, int n) override { statistics.emplace_back(key, n); }
};

// A parameter of a kind with its first values.
SParameter Param(int kind, std::initializer_list<float> values);
// An active operator of the kernel with the given parameters.
SOperator Op(const char *kernel, std::initializer_list<SParameter> params);

void WriteText(const QString &path, const QByteArray &text);
QByteArray ReadText(const QString &path);

// Restores the engine's environment, the result buffers and the core
// settings a run may touch.
class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Fills the selected result buffer with an image of that size.
    void MakeBuffer(int w, int h, bool preview, std::uint16_t value = 30000);
    SPostProcessingEnvironment &env() { return CPostProcessing::Environment(); }
    Recorder recorder;
};

} // namespace pptest
