// The main window's painter stage: full-size results run the painted local
// adjustments of the painting record the provider hands out; previews,
// batch runs and the switched-off mode do not. A failed chain is told to
// the user as a failed calculation.
#include "AppTestUtil.h"
#include "core/init/MP_init.h"
#include "core/paint/MP_sp_effects.h"
#include "core/paint/SSePa_Data.h"
#include "core/runtime/MP_settings.h"
#include "editors/EditorWindows.h"
#include "editors/selectivepainter/SePa_ImageContainer.h"
#include "editors/selectivepainter/SePa_MaskContainer.h"
#include "processing/PostProcessing.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstring>
#include <memory>
#include <vector>

using namespace apptest;

namespace {

constexpr int kW = 64, kH = 48;
// The painted rectangle of the contrast mask.
constexpr int kX0 = 10, kY0 = 8, kX1 = 30, kY1 = 20;

class SelectivePainterHook : public WindowSuite<>
{
protected:
    void SetUp() override
    {
        home = std::make_unique<ScopedWindowHome>("painterhook");
        window = std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("test system"));
        // Kernels that leave the result alone: only the painter changes it.
        CPostProcessing::Environment().currentSeries = []() -> IPostProcessingSeries * { return nullptr; };
        CPostProcessing::Environment().executeKernel = [](const char *, unsigned, unsigned, float *, float *,
                                                          unsigned, unsigned, MP_Params *, int, float, float, bool,
                                                          bool) { return 0; };
        for (int y = kY0; y < kY1; ++y)
            for (int x = kX0; x < kX1; ++x)
                mask[std::size_t(y) * kW + x] = 65535;
        record.SetMaskResolution(kW, kH);
        record.pStandardMask[10] = mask.data(); // contrast +
        record.iStandardActive[10] = 1;
        record.fStandardIntensity[10] = 1.0f;
        if (useRecord) HDRMainWindow::SetSelectivePainterDataProvider([this] { return record; });
    }
    void TearDown() override
    {
        HDRMainWindow::SetSelectivePainterDataProvider(nullptr);
        MP_UI_SetPPSelectiveCalcMode(0);
        MP_UI_SetIsBatchMode(0);
        window.reset();
        CPostProcessing::Environment() = SPostProcessingEnvironment();
        CPostProcessing::DeleteBuffer();
        home.reset();
    }
    // One run over a flat 40000 picture; the result.
    std::vector<std::uint16_t> run(bool preview)
    {
        const fixtures::Buffer16 src = fixtures::flatRGB48(kW, kH, 40000, 40000, 40000);
        EXPECT_TRUE(CPostProcessing::InitBuffer(const_cast<std::uint16_t *>(src.data()), QSize(kW, kH),
                                                QSize(kW, kH), preview));
        CPostProcessing pp;
        pp.Process(kW, kH, preview);
        const unsigned short *out = preview ? CPostProcessing::GetPreviewBuffer() : CPostProcessing::GetBuffer();
        return std::vector<std::uint16_t>(out, out + std::size_t(kW) * kH * 3);
    }
    std::unique_ptr<ScopedWindowHome> home;
    std::unique_ptr<HDRMainWindow> window;
    fixtures::Buffer16 mask = fixtures::flatGrey16(kW, kH, 0);
    SSePa_Data record;
    // False: the window's own provider (its painter's model) stays in place.
    bool useRecord = true;
};

class SelectivePainterModelHook : public SelectivePainterHook
{
protected:
    SelectivePainterModelHook() { useRecord = false; }
};

} // namespace

TEST_F(SelectivePainterHook, FullSizeResultsChangeOnlyWherePainted)
{
    ASSERT_TRUE(CPostProcessing::Environment().selectivePainter);
    SSePa_Data before = record;
    const fixtures::Buffer16 maskBefore = mask;

    MP_UI_SetPPSelectiveCalcMode(1);
    const std::vector<std::uint16_t> out = run(false);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool painted = x >= kX0 && x < kX1 && y >= kY0 && y < kY1;
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(out[(std::size_t(y) * kW + x) * 3 + c], painted ? 47232 : 40000) << x << "," << y;
        }
    // The provider's record and its mask are as they were.
    EXPECT_EQ(record.pSourceImage, nullptr);
    EXPECT_EQ(record.pDestImage, nullptr);
    EXPECT_EQ(record.pHDRImage, nullptr);
    EXPECT_EQ(record.iImageWidth, 0);
    EXPECT_EQ(record.iImageHeight, 0);
    EXPECT_EQ(record.iBrushX, before.iBrushX);
    EXPECT_EQ(0, std::memcmp(before.pStandardMask, record.pStandardMask, sizeof(record.pStandardMask)));
    EXPECT_EQ(maskBefore, mask);

    const std::vector<std::uint16_t> unchanged(std::size_t(kW) * kH * 3, 40000);
    EXPECT_EQ(run(true), unchanged); // preview
    MP_UI_SetIsBatchMode(1);
    EXPECT_EQ(run(false), unchanged); // batch
    MP_UI_SetIsBatchMode(0);
    MP_UI_SetPPSelectiveCalcMode(0);
    EXPECT_EQ(run(false), unchanged); // mode 0
}

// The chain runs out of memory during a full-size result: the result goes
// on without the painting, and the user sees the critical message of a
// failed calculation that says so. The next result is painted again.
TEST_F(SelectivePainterHook, AFailedChainIsToldAndTheResultIsNotTakenForPainted)
{
    MP_UI_SetPPSelectiveCalcMode(1);
    // The user reads every message box that comes up and closes it.
    QStringList shown;
    QTimer reader;
    reader.setInterval(10);
    QObject::connect(&reader, &QTimer::timeout, [&shown] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown << box->windowTitle() + " | " + box->text();
            box->done(QMessageBox::Ok);
        }
    });
    reader.start();
    MP_SP_FailAllocationForTest(1);
    const std::vector<std::uint16_t> failed = run(false);
    MP_SP_FailAllocationForTest(0);
    const std::vector<std::uint16_t> painted = run(false);
    reader.stop();

    EXPECT_EQ(failed, std::vector<std::uint16_t>(std::size_t(kW) * kH * 3, 40000)) << "no part of the painting";
    EXPECT_EQ(painted[(std::size_t(kY0) * kW + kX0) * 3], 47232) << "painted again once memory is there";
    ASSERT_EQ(shown.size(), 1) << "the user was not told";
    EXPECT_EQ(shown[0].toStdString(), "Kritischer Fehler | Für die lokalen Anpassungen steht nicht genug "
                                      "Arbeitsspeicher zur Verfügung; das Ergebnis wird ohne sie gezeigt.");
}

// The stage blends toward the unprocessed input it is given and works on
// the buffer in place; a reset record (no painter yet) changes nothing.
TEST_F(SelectivePainterHook, StageReadsTheUnprocessedInputAndAResetRecordChangesNothing)
{
    const fixtures::Buffer16 unprocessed = fixtures::noiseRGB48(kW, kH, 3);
    fixtures::Buffer16 buffer = fixtures::noiseRGB48(kW, kH, 4);
    const fixtures::Buffer16 original = buffer;
    HDRMainWindow::SetSelectivePainterDataProvider(nullptr);
    HDRMainWindow::ApplySelectivePainter(unprocessed.data(), buffer.data(), QSize(kW, kH));
    EXPECT_EQ(buffer, original);

    record.pStandardMask[10] = nullptr;
    record.pStandardMask[0] = mask.data(); // original blend, full weight 16383 / 16384
    record.iStandardActive[0] = 1;
    record.fStandardIntensity[0] = 1.0f;
    HDRMainWindow::SetSelectivePainterDataProvider([this] { return record; });
    HDRMainWindow::ApplySelectivePainter(unprocessed.data(), buffer.data(), QSize(kW, kH));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool painted = x >= kX0 && x < kX1 && y >= kY0 && y < kY1;
            const std::size_t i = (std::size_t(y) * kW + x) * 3;
            for (int c = 0; c < 3; ++c) {
                if (painted)
                    EXPECT_NEAR(buffer[i + c], unprocessed[i + c], 4) << x << "," << y;
                else
                    EXPECT_EQ(buffer[i + c], original[i + c]) << x << "," << y;
            }
        }
}

// The window hands the hook its painter's masks: a painted, switched-on
// contrast mask changes full-size results only where it is painted, and
// once the masks are destroyed nothing changes.
TEST_F(SelectivePainterModelHook, WindowAppliesThePaintersMasks)
{
    auto *painter = window->findChild<CSelectivePainter *>();
    ASSERT_NE(painter, nullptr);
    CSePa_MaskContainer &masks = painter->MaskContainer();
    CSePa_ImageContainer &images = painter->ImageContainer();
    masks.tCreateMasks(Helper::CSize(kW, kH));
    images.tCreateImages(Helper::CSize(kW, kH));
    const CSePa_MaskDescription contrast(CSePa_MaskDescription::eMT_STANDARD, CSePa_MaskDescription::eST_CONTRAST_POS);
    ASSERT_EQ(contrast.SubTypeIdx(), 10u);
    TSePa_MaskBuffer &buffer = masks.AccessMaskBuffer(contrast);
    ASSERT_TRUE(buffer.IsValidBuffer());
    std::memcpy(buffer.GetData(), mask.data(), mask.size() * sizeof(std::uint16_t));
    SSePa_MaskBufferParam &state = masks.GetBufferParam(contrast);
    state.bOccupied = true;
    state.fIntensityRel = 1.0f;
    MP_UI_SetPPSelectiveCalcMode(1);

    const std::vector<std::uint16_t> unchanged(std::size_t(kW) * kH * 3, 40000);
    EXPECT_EQ(run(false), unchanged); // painted but switched off

    state.bActive = true;
    const std::vector<std::uint16_t> out = run(false);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool painted = x >= kX0 && x < kX1 && y >= kY0 && y < kY1;
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(out[(std::size_t(y) * kW + x) * 3 + c], painted ? 47232 : 40000) << x << "," << y;
        }

    masks.DestroyMasks();
    images.DestroyImages();
    EXPECT_EQ(run(false), unchanged);
}
