// The main window's stencil stage: while the core's stencil mode is on, the
// post-processing copies the stencils its painter holds into the result; the
// dock's project section reads and sets the same painter's stencils.
#include "AppTestUtil.h"
#include "core/runtime/MP_settings.h"
#include "editors/EditorWindows.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/PostProcessing.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace apptest;

namespace {

constexpr int kStencilW = 64, kStencilH = 48;

class StencilPainterHook : public WindowSuite<>
{
protected:
    // The two callbacks are replaced after the window is built, so nothing its construction puts
    // into the shared environment can override them. The series callback returns null and the
    // kernel callback returns 0 without touching its buffers.
    void SetUp() override
    {
        home = std::make_unique<ScopedWindowHome>("stencilhook");
        window = std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("test system"));
        CPostProcessing::Environment().currentSeries = []() -> IPostProcessingSeries * { return nullptr; };
        CPostProcessing::Environment().executeKernel = [](const char *, unsigned, unsigned, float *, float *,
                                                          unsigned, unsigned, MP_Params *, int, float, float, bool,
                                                          bool) { return 0; };
    }
    void TearDown() override
    {
        // The mode and the environment are global to the process, so both go back to a neutral
        // state for later tests. The window is destroyed before its home, the reverse of the order
        // in SetUp.
        MP_UI_SetPPStencilCopyMode(0);
        window.reset();
        CPostProcessing::Environment() = SPostProcessingEnvironment();
        CPostProcessing::DeleteBuffer();
        home.reset();
    }
    // One preview run over a picture dark on the left half and bright on
    // the right; the result.
    std::vector<std::uint16_t> run()
    {
        // The source stays alive in this scope until Process has returned. The result is copied
        // out, so a caller can keep it across later runs and DeleteBuffer.
        const fixtures::Buffer16 src = fixtures::stepEdgeRGB48(kStencilW, kStencilH, kStencilW / 2, 5000, 60000);
        EXPECT_TRUE(CPostProcessing::InitBuffer(const_cast<std::uint16_t *>(src.data()), QSize(kStencilW, kStencilH),
                                                QSize(kStencilW, kStencilH), true));
        CPostProcessing pp;
        pp.Process(kStencilW, kStencilH, true);
        const unsigned short *out = CPostProcessing::GetPreviewBuffer();
        return std::vector<std::uint16_t>(out, out + std::size_t(kStencilW) * kStencilH * 3);
    }
    std::unique_ptr<ScopedWindowHome> home;
    std::unique_ptr<HDRMainWindow> window;
};

TEST_F(StencilPainterHook, TheResultGetsThePaintersStencilsWhileTheModeIsOn)
{
    auto *painter = window->findChild<CStencilPainter *>();
    ASSERT_NE(painter, nullptr);
    ASSERT_NE(g_pHDRPostProcessingDockWidget, nullptr);
    EXPECT_EQ(g_pHDRPostProcessingDockWidget->StencilKeys(), static_cast<IStencilKeys *>(painter));
    SStencilData d;
    d.bFindBestMatch = false;
    d.fRadiusRel = 0.1f; // 4.8 pixels
    // On the 64 x 48 picture the target is (16, 24) and the source (48, 24). Each lies 16 pixels
    // from the step at x = 32, so a radius of 4.8 keeps both discs on one brightness.
    d.pntDstPosRel = QPointF(0.25, 0.5);
    d.pntSrcPosRel = QPointF(0.75, 0.5);
    painter->SetStencilData(0u, d);
    // Index of the first of three interleaved channels: (24 * 64 + 16) * 3 = 4656.
    const std::size_t centre = (std::size_t(kStencilH / 2) * kStencilW + kStencilW / 4) * 3;
    // Same row at x = 2, 14 pixels from the target's centre and so beyond the radius.
    const std::size_t outside = (std::size_t(kStencilH / 2) * kStencilW + 2) * 3;
    MP_UI_SetPPStencilCopyMode(0);
    std::vector<std::uint16_t> off = run();
    EXPECT_EQ(off[centre], 5000);
    MP_UI_SetPPStencilCopyMode(1);
    std::vector<std::uint16_t> on = run();
    EXPECT_EQ(on[centre + 1], 60000);
    EXPECT_EQ(on[outside], 5000);
    // Cleared painter: nothing is copied.
    painter->ClearStencils();
    // The mode is still 1 here, so the dark value comes from the empty painter alone.
    EXPECT_EQ(run()[centre], 5000);
}

} // namespace
