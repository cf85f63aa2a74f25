#pragma once
// Helpers of the presets dock tests: preset files written in code, a fake
// current series with a preview picture, and a fixture that points the dock
// at a temporary built-in folder and records what it asks of the main
// window.

#include "processing/HDRPresetGroupBox.h"
#include "processing/HDRPresetsDockWidget.h"
#include "processing/PostProcessing.h"
#include "tests/processing/PPTestUtil.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace pptest {

// A scene drawn in code with sky, sun, hills, foliage texture and a house.
std::vector<std::uint16_t> LandscapeRGB48(int w, int h);

struct FakeSeries : IPostProcessingSeries {
    int w = 0, h = 0;
    std::vector<std::uint16_t> pixels;
    int GetWidth() const override { return w; }
    int GetHeight() const override { return h; }
    int GetPreviewWidth() const override { return w; }
    int GetPreviewHeight() const override { return h; }
    unsigned short *GetBuffer() const override { return const_cast<std::uint16_t *>(pixels.data()); }
    unsigned short *GetPreviewBuffer() const override { return const_cast<std::uint16_t *>(pixels.data()); }
    void ProcessProtectMasks(unsigned short *, QSize, unsigned, unsigned, int, int, float) override {}
};

// Writes a preset of one colour-vibrance operator (slider `value`).
void WritePreset(const QString &path, const QString &name, const QString &category, const QString &tag = QString(),
                 unsigned stamp = 0, float value = 0.5f);

class PresetsDockTest : public EngineTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // A dock over the built-in folder (and the user folder as it is).
    std::unique_ptr<HDRPresetsDockWidget> MakeDock(QWidget *parent = nullptr);
    QString BuiltIn(const char *name) const { return builtIn + "/" + name; }
    QString User(const char *name) const { return HDRPresetsDockWidget::UserFolder() + name; }

    struct Applied {
        HDRPresetGroupBox *card;
        bool thumbnail;
    };
    std::vector<Applied> applied;     // three-argument signal
    std::vector<HDRPresetGroupBox *> chosen; // two-argument signal
    QString builtIn;
    FakeSeries series;
};

} // namespace pptest
