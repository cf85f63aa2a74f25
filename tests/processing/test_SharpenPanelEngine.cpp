// The sharpening panel with the engine and the real kernels: what a user's
// gestures do to a picture, and the panel's screenshots.
#include "tests/processing/SharpenPanelUtil.h"

#include "core/operators/frame/MP_operatorframe.h"
#include "core/runtime/MP_settings.h"
#include "processing/KernelResultMemo.h"
#include "tests/support/Fixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QIcon>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <vector>

namespace test_SharpenPanelEngine_local {

using namespace sharpentest;

namespace {

using Buf = std::vector<std::uint16_t>;

// Smooth grey structure blurred by a horizontal line of `len` pixels.
Buf LineBlurred(int w, int h, int len)
{
    Buf sharp(std::size_t(w) * h * 3), out(sharp.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto v = std::uint16_t(32000 + 12000 * std::sin(x * 0.25) + 8000 * std::sin(y * 0.21 + x * 0.13) +
                                         6000 * std::sin(x * 0.6 + y * 0.1));
            for (int c = 0; c < 3; ++c)
                sharp[3 * (std::size_t(y) * w + x) + c] = v;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                int s = 0;
                for (int d = -len / 2; d <= len / 2; ++d)
                    s += sharp[3 * (std::size_t(y) * w + std::clamp(x + d, 0, w - 1)) + c];
                out[3 * (std::size_t(y) * w + x) + c] = std::uint16_t(s / len);
            }
    return out;
}

double GradientEnergy(const Buf &a, int w, int h)
{
    double e = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x + 1 < w; ++x) {
            const double d = double(a[3 * (std::size_t(y) * w + x + 1)]) - a[3 * (std::size_t(y) * w + x)];
            e += d * d;
        }
    return e;
}

// The panel drives the engine: every recalculation request runs the
// preset on the source into the result buffer.
class PanelEngineTest : public PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        CPostProcessing::Environment().reportProgress = [](int, float, const QString &) {};
        CPostProcessing::Environment().showCritical = [](const QString &, const QString &) {};
        MP_UI_SetShowExecuteKernelOutput(0);
        onRecalc = [this] {
            ++runs;
            ASSERT_TRUE(CPostProcessing::InitBuffer(source.data(), QSize(w, h), QSize(w, h), false));
            pp.Process(unsigned(w), unsigned(h), false);
            result.assign(CPostProcessing::GetBuffer(), CPostProcessing::GetBuffer() + source.size());
        };
    }
    void TearDown() override
    {
        CPostProcessing::DeleteBuffer();
        MP_UI_SetShowExecuteKernelOutput(1);
        PanelTest::TearDown();
    }
    int w = 160, h = 120;
    Buf source, result;
    int runs = 0;
};

} // namespace

TEST_F(PanelEngineTest, StartStateLeavesThePictureAsItIs)
{
    w = 64, h = 48;
    source = fixtures::gaussianNoiseRGB48(w, h, 30000.0, 4000.0, 7);
    // The preset reset applies the neutral de-blur preset and recalculates.
    dock->SharpenPresetComboBoxToIndex(0);
    dock->m_pSharpenCatResetButton->click();
    ASSERT_EQ(runs, 1);
    EXPECT_EQ(fixtures::maxAbsDiff(result, source), 0);
}

TEST_F(PanelEngineTest, DeBlurPresetRaisesGradientEnergyAndOneReleaseOneRun)
{
    source = LineBlurred(w, h, 9);
    dock->m_pSharpenPresetCat4Button->click(); // de-blur presets, entry 1
    ASSERT_EQ(runs, 1);
    EXPECT_EQ(fixtures::maxAbsDiff(result, source), 0);
    ChoosePreset(15);
    ASSERT_EQ(runs, 2);
    const double before = GradientEnergy(source, w, h), after = GradientEnergy(result, w, h);
    std::printf("gradient energy: blurred %.4g, preset 15 %.4g\n", before, after);
    // The gains of the de-blur levels add up to the preset's strength
    // (0.75 here), and its noise reduction smooths a little first.
    EXPECT_GT(after, 1.03 * before);
    // A drag ends in one release: one run.
    runs = 0;
    Release(dock->m_pSharpenCat2IntensitySlider, 95);
    EXPECT_EQ(runs, 1);
    EXPECT_FLOAT_EQ(pp.RunSettings().fCat2Intensity, 0.95f);
    EXPECT_EQ(pp.RunSettings().iSharpenCategory, 1);
}

// "Schärfe verbessern" whose working buffers cannot be had (the core's
// allocation limit): its steps leave the picture as it was and the result
// buffer is marked incomplete, so that no save takes it for the result.
// With memory the same run sharpens and the mark is gone.
TEST_F(PanelEngineTest, ASharpeningStepWithoutMemoryMarksTheResultIncomplete)
{
    source = LineBlurred(w, h, 5);
    QComboBox *box = dock->m_pSharpenPresetComboBox;
    for (QPushButton *category :
         {dock->m_pSharpenPresetCat1Button, dock->m_pSharpenPresetCat2Button, dock->m_pSharpenPresetCat3Button,
          dock->m_pSharpenPresetCat4Button, dock->m_pSharpenPresetCat5Button, dock->m_pSharpenPresetCat6Button,
          dock->m_pSharpenPresetCat7Button}) {
        if (box->findData(5) >= 0)
            break;
        if (category)
            category->click();
    }
    ASSERT_GE(box->findData(5), 0);
    // The remembered results of earlier runs would spare the kernels.
    CKernelResultMemo::Instance().Clear();
    MP_frameSetAllocLimit(1);
    runs = 0;
    ChoosePreset(5); // "Schärfe verbessern"
    MP_frameSetAllocLimit(0);
    ASSERT_EQ(runs, 1);
    EXPECT_TRUE(CPostProcessing::IsBufferIncomplete());

    const Buf unsharpened = result;

    onRecalc(); // the same run with memory
    EXPECT_FALSE(CPostProcessing::IsBufferIncomplete());
    EXPECT_GT(GradientEnergy(result, w, h), GradientEnergy(unsharpened, w, h));
}

// Screenshots of the panel in each method, <build>/screenshots/.
TEST_F(PanelTest, ScreenshotsOfEachMethod)
{
    QIcon::setThemeName(QStringLiteral("silk"));
    dock->setStyleSheet(QStringLiteral("QWidget { background: #3a3a3a; color: #e0e0e0; font-family: 'DejaVu Sans'; }"
                                       "QGroupBox { border: 1px solid #555; border-radius: 4px; margin-top: 14px; }"
                                       "QGroupBox::title { subcontrol-origin: margin; left: 8px; }"
                                       "QPushButton { background: #4a4a4a; border: 1px solid #666; }"
                                       "QPushButton:checked { background: #6f8f6f; }"));
    dock->resize(312, 1300);
    dock->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dock.get()));
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    ASSERT_TRUE(QDir().mkpath(dir));
    for (auto [preset, name] : {std::pair{6, "general_sharpness"}, {15, "deblur"}, {21, "portrait"}}) {
        ChoosePreset(preset);
        QCoreApplication::processEvents();
        const QImage shot = dock->m_pSharpenGroupBox->grab().toImage();
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(dir + QStringLiteral("/sharpen_panel_%1.png").arg(QLatin1String(name))));
    }
}

} // namespace test_SharpenPanelEngine_local
