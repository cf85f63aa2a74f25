// The dock's panel "Kratzer/Sensorverunreinigungen" with a fake painter:
// the on button and the core's stencil copy mode, the preview mode and the
// recalculations around a run of the stencil painter; and copy to original
// into a series of exposures made in memory.
#include "core/runtime/MP_settings.h"
#include "images/exposureseries.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/PostProcessing.h"
#include "tests/images/SeriesFakes.h"

#include <QGroupBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace test_StencilPainterPanel_local {

// The preview is half the full size in each direction, so one preview pixel stands for a 2 x 2
// block. With three values per pixel the full buffers hold 40 * 30 * 3 = 3600 values and the
// preview buffers 20 * 15 * 3 = 900.
constexpr int W = 40, H = 30, PW = 20, PH = 15;

CExposure *greyExposure(std::uint16_t level) { return seriesfakes::MakeGreyExposure(W, H, PW, PH, level, 0.5f); }

// Fixture that replaces the dock's host by lambdas recording their calls in `events`, so a test
// can check the order of preview switches, calculations and painter runs as one string list. The
// lambdas capture `this`, and the host is shared by the whole process, so it must not keep them
// after the test.
class StencilPainterPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both modes are process-wide and building the dock changes them, so they are kept here
        // and put back in TearDown.
        savedStencil = MP_UI_GetPPStencilCopyMode();
        savedSelective = MP_UI_GetPPSelectiveCalcMode();
        // Starting from 0 makes the value 1 after construction a proof that the dock itself
        // switched the copies on.
        MP_UI_SetPPStencilCopyMode(0);
        SPostProcessingDockHost &host = HDRPostProcessingDockWidget::Host();
        host = SPostProcessingDockHost{};
        host.updateCurrentPostProcessing = [this] { calc(); };
        host.previewMode = [this] { return preview; };
        // Flips the flag before recalculating, so one toggle leaves two events that agree, such as
        // "preview on" and then "calc preview".
        host.togglePreviewMode = [this] {
            preview = !preview;
            events << (preview ? "preview on" : "preview off");
            calc();
        };
        host.processEvents = [] {};
        // Both modes return the same pointer; only the reported size differs. The vector has the
        // full 3600 values, which also covers the 900 of the preview, and a test can compare the
        // painter's image with `picture.data()`.
        host.actualPPBuffer = [this](int &w, int &h) -> const std::uint16_t * {
            w = preview ? PW : W;
            h = preview ? PH : H;
            return picture.data();
        };
        // The copy mode has to be sampled inside the call, because it is back at 1 by the time the
        // click returns. The return value plays the user's choice to accept or cancel.
        host.showStencilPainter = [this](const std::uint16_t *image, int w, int h) {
            events << QStringLiteral("painter %1x%2").arg(w).arg(h);
            shownImage = image;
            stencilDuring = MP_UI_GetPPStencilCopyMode();
            return accept;
        };
        host.setUndo = [this] { ++undos; };
        host.autoUndoStencil = [this] { return autoUndo; };
        host.usageKey = [this](const QString &key) { usage << key; };
        host.clearSelectivePainter = [this] { events << "clear selective"; };
        host.clearStencilPainter = [this] { events << "clear stencils"; };
        host.updateHDRForced = [this] { events << "hdr"; };
        host.exposureSeries = [this] { return &series; };
        host.showNotice = [this](bool warning, const QString &title, const QString &) {
            notices << (warning ? "warning " : "info ") + title;
        };
        // The size comes from `resultSize` and not from the vector, so a test can report a wrong
        // size with the data unchanged. An empty vector gives a null buffer while a size is still
        // reported.
        host.actualResultBuffer = [this](int &w, int &h) -> const std::uint16_t * {
            w = resultSize.width();
            h = resultSize.height();
            return result.empty() ? nullptr : result.data();
        };
        picture.assign(std::size_t(W) * H * 3, 1000);
        // The host is filled before the dock is built, because the constructor already depends on
        // it: with an empty host the open button comes up disabled.
        dock = std::make_unique<HDRPostProcessingDockWidget>(QStringLiteral("Expertenmodus"), nullptr);
        dock->SetCurrentPostProcessing(&stack);
    }
    void TearDown() override
    {
        // The dock goes first, while the callbacks it may use are still in place; then the host
        // drops the lambdas that point into this fixture, and last the saved modes return.
        dock.reset();
        HDRPostProcessingDockWidget::Host() = SPostProcessingDockHost{};
        MP_UI_SetPPStencilCopyMode(savedStencil);
        MP_UI_SetPPSelectiveCalcMode(savedSelective);
    }
    void calc() { events << (preview ? "calc preview" : "calc full"); }
    QPushButton *onButton() const { return dock->m_pStencilActiveButton; }
    QPushButton *openButton() const { return dock->m_pStencilOpenButton; }

    // A series of a photograph (the master), a second one, an exposure made
    // from the master, a dark and a flat frame, all grey 1000; a stack of
    // two active operators; a result with a gradient.
    void fillSeries()
    {
        // The tests rely on this order: 0 and 1 are photographs, 2 is the synthetic exposure, 3
        // the dark and 4 the flat frame. "photo" matches none of the comparisons below, so its
        // three flags stay false.
        const char *kinds[] = {"photo", "photo", "synthetic", "dark", "flat"};
        for (const char *kind : kinds) {
            CExposure *e = greyExposure(1000);
            ASSERT_NE(e, nullptr);
            e->m_bSynthetic = QByteArray(kind) == "synthetic";
            e->m_bDark = QByteArray(kind) == "dark";
            e->m_bFlat = QByteArray(kind) == "flat";
            series.m_vExposures.append(e);
        }
        series.m_iWidth = W;
        series.m_iHeight = H;
        series.m_iWidthPrev = PW;
        series.m_iHeightPrev = PH;
        for (const char *kernel : {"MP_calcFirst", "MP_calcSecond"}) {
            SOperator op;
            op.sKernel = QLatin1String(kernel);
            op.uiKernelHash = qHash(op.sKernel);
            op.bActive = true;
            stack.Operators() << op;
        }
        // SetUp passed the stack while it was empty; it is passed again now that it has its
        // operators.
        dock->SetCurrentPostProcessing(&stack);
        resultSize = QSize(W, H);
        result.resize(std::size_t(W) * H * 3);
        // With 3600 values the largest is 3599 * 7 = 25193, so the modulo never wraps. Each value
        // is a multiple of 7 and 1000 is not, so a copied picture differs from the grey in every
        // value. The first 2 x 2 block has 0, 21, 840 and 861 in its first channel, about 430 on
        // average, so the preview changes too.
        for (std::size_t i = 0; i < result.size(); ++i)
            result[i] = std::uint16_t(i * 7 % 60000);
    }
    // Compares the full-size buffer only; `picture` must have 3600 values, and the parameter hides
    // the member of the same name.
    bool holds(const CExposure *e, const std::uint16_t *picture) const
    {
        return std::equal(picture, picture + std::size_t(W) * H * 3, e->m_pBuffer);
    }
    // Checks the full-size and the preview buffer against the level fillSeries used, so a change
    // to either one is noticed.
    bool allGrey(const CExposure *e) const
    {
        return std::all_of(e->m_pBuffer, e->m_pBuffer + std::size_t(W) * H * 3,
                           [](std::uint16_t v) { return v == 1000; }) &&
               std::all_of(e->m_pBufferPrev, e->m_pBufferPrev + std::size_t(PW) * PH * 3,
                           [](std::uint16_t v) { return v == 1000; });
    }

    int savedStencil = 1, savedSelective = 0;
    bool preview = false, accept = true, autoUndo = false;
    // -1 is no copy mode, so a painter that never ran cannot pass for one that ran with the copies
    // off.
    int stencilDuring = -1, undos = 0;
    const std::uint16_t *shownImage = nullptr;
    std::vector<std::uint16_t> picture, result;
    QSize resultSize;
    QStringList events, usage, notices;
    CPostProcessing stack;
    CExposureSeries series;
    // Declared last and so destroyed first, while the stack it was given still exists.
    std::unique_ptr<HDRPostProcessingDockWidget> dock;
};

TEST_F(StencilPainterPanel, BuiltCheckedWithBothModesOnAndTheOnButtonSwitchesTheCopies)
{
    EXPECT_EQ(MP_UI_GetPPStencilCopyMode(), 1);
    EXPECT_EQ(MP_UI_GetPPSelectiveCalcMode(), 1);
    ASSERT_NE(onButton(), nullptr);
    EXPECT_TRUE(onButton()->isChecked());
    EXPECT_TRUE(dock->m_pSelectivePainterActiveButton->isChecked());
    EXPECT_EQ(onButton()->size(), QSize(22, 22));
    EXPECT_EQ(dock->m_pStencilGroupBox->title(), QStringLiteral("Kratzer/Sensorverunreinigungen"));
    EXPECT_EQ(dock->m_pStencilGroupBox->maximumWidth(), 285);
    EXPECT_EQ(openButton()->text(), QStringLiteral("Korrekturfenster Öffnen"));
    EXPECT_TRUE(openButton()->isEnabled());
    EXPECT_EQ(dock->Panel(QStringLiteral("InitializeStencilPainter")), dock->m_pStencilGroupBox);
    EXPECT_TRUE(dock->PainterKeys()->StencilActive());
    // Building the dock sets the modes without asking for a recalculation or a preview switch.
    EXPECT_TRUE(events.isEmpty());

    onButton()->click();
    EXPECT_EQ(MP_UI_GetPPStencilCopyMode(), 0);
    EXPECT_FALSE(dock->PainterKeys()->StencilActive());
    EXPECT_EQ(events, QStringList({"calc full"}));
    EXPECT_TRUE(stack.m_bValuesChanged);
    onButton()->click();
    EXPECT_EQ(MP_UI_GetPPStencilCopyMode(), 1);
    EXPECT_EQ(events.size(), 2);
}

// The painter works on the preview-size result without the stencil copies;
// afterwards the copies are on and the preview mode is the one found.
TEST_F(StencilPainterPanel, ThePainterRunsOnThePreviewAndThePreviewModeComesBack)
{
    // From full size the preview is switched on and off again, and each switch recalculates,
    // whether the user accepts or not. From the preview there is no switch: one calculation comes
    // before the painter, and a second one only after accepting.
    const struct {
        bool preview, accept;
        QStringList events;
    } cases[] = {
        {false, true, {"preview on", "calc preview", "painter 20x15", "preview off", "calc full"}},
        {false, false, {"preview on", "calc preview", "painter 20x15", "preview off", "calc full"}},
        {true, true, {"calc preview", "painter 20x15", "calc preview"}},
        {true, false, {"calc preview", "painter 20x15"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("preview %1, accept %2").arg(c.preview).arg(c.accept).toStdString());
        onButton()->click(); // off: the copies stay off while the painter runs
        events.clear();
        // Cleared after the click above, which sets the changed flag itself.
        stack.m_bValuesChanged = stack.m_bPanelChanged = false;
        // Set directly and not through the host's toggle, so that no event is recorded.
        preview = c.preview;
        accept = c.accept;
        openButton()->click();
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(stencilDuring, 0);
        EXPECT_EQ(shownImage, picture.data());
        EXPECT_EQ(preview, c.preview);
        EXPECT_TRUE(onButton()->isChecked());
        EXPECT_EQ(MP_UI_GetPPStencilCopyMode(), 1);
        if (c.accept) {
            EXPECT_TRUE(stack.m_bPanelChanged);
        }
    }
    // One entry per opening, the two cancelled ones included.
    EXPECT_EQ(usage.count(QStringLiteral("0403_SensorCorrection")), 4);
    EXPECT_EQ(undos, 0);
    // `accept` is still false from the last case, so this shows that the undo step is taken for a
    // cancelled run as well.
    autoUndo = true;
    openButton()->click();
    EXPECT_EQ(undos, 1);
}

TEST_F(StencilPainterPanel, CopyToOriginalWritesThePhotographsAndSwitchesTheFinishingOff)
{
    fillSeries();
    dock->m_pGrainAnalogButton->click();
    dock->m_pGrainFraktalButton->click();
    ASSERT_TRUE(dock->m_pGrainAnalogButton->isChecked());
    ASSERT_TRUE(dock->m_pGrainFraktalButton->isChecked());
    events.clear();
    preview = true;

    // Both copy buttons run it.
    for (QPushButton *button : {dock->CopyToOriginalButton(), dock->m_pSharpenCopyToOriginalButton}) {
        ASSERT_NE(button, nullptr);
        // The counter runs on over both buttons, so each pass compares with its own start: one
        // undo step per copy, and none from the grain clicks.
        const int undosBefore = undos;
        for (QPushButton *b : {dock->m_pGrainAnalogButton, dock->m_pGrainFraktalButton})
            if (!b->isChecked()) b->click();
        // The copy with the first button leaves the operators and the grain off; both are switched
        // on again so that the second button has something to reset.
        for (SOperator &op : stack.Operators())
            op.bActive = true;
        dock->SetCurrentPostProcessing(&stack);
        events.clear();
        button->click();

        EXPECT_EQ(undos, undosBefore + 1);
        EXPECT_TRUE(holds(series.m_vExposures[0], result.data()));
        EXPECT_TRUE(holds(series.m_vExposures[1], result.data()));
        // The preview follows the new picture: its first pixel is the
        // average of the result's first 2 x 2 block.
        EXPECT_NE(series.m_vExposures[0]->m_pBufferPrev[0], 1000);
        for (int i : {2, 3, 4}) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(allGrey(series.m_vExposures[i]));
        }
        // The synthetic exposure keeps its pixels but is switched off, while the dark frame stays
        // active.
        EXPECT_FALSE(series.m_vExposures[2]->m_bActive);
        EXPECT_TRUE(series.m_vExposures[3]->m_bActive);
        for (const SOperator &op : stack.Operators())
            EXPECT_FALSE(op.bActive);
        EXPECT_FALSE(dock->m_pGrainAnalogButton->isChecked());
        EXPECT_FALSE(dock->m_pGrainFraktalButton->isChecked());
        EXPECT_TRUE(events.contains("clear selective"));
        EXPECT_TRUE(events.contains("clear stencils"));
        EXPECT_TRUE(events.contains("hdr"));
        // At full size for the copy, back in the preview after it.
        EXPECT_EQ(events.first(), QStringLiteral("preview off"));
        EXPECT_EQ(events.mid(events.size() - 2), QStringList({"preview on", "calc preview"}));
        EXPECT_TRUE(preview);
        EXPECT_TRUE(notices.isEmpty());
        // Back to grey, so that in the second pass exposure 0 can match the result only if the
        // second button wrote it.
        std::fill(series.m_vExposures[0]->m_pBuffer, series.m_vExposures[0]->m_pBuffer + W * H * 3, 1000);
    }
    EXPECT_EQ(usage.count(QStringLiteral("0117_CopyResultToSource")), 2);

    // An editor whose on button is off keeps its work.
    dock->m_pStencilActiveButton->click();
    dock->m_pSelectivePainterActiveButton->click();
    events.clear();
    dock->CopyToOriginalButton()->click();
    EXPECT_FALSE(events.contains("clear selective"));
    EXPECT_FALSE(events.contains("clear stencils"));
}

TEST_F(StencilPainterPanel, AResultOfAnotherSizeCopiesNothingAndSaysSo)
{
    fillSeries();
    dock->m_pGrainAnalogButton->click();
    // Not cleared again inside the loop, so the checks for missing events cover all sizes tried so
    // far.
    events.clear();
    // One column too few, one row too many, and the preview size in place of the full one.
    for (QSize size : {QSize(W - 1, H), QSize(W, H + 1), QSize(PW, PH)}) {
        SCOPED_TRACE(size.width() * 1000 + size.height());
        resultSize = size;
        notices.clear();
        dock->CopyToOriginalButton()->click();
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(allGrey(series.m_vExposures[i])) << i;
        EXPECT_TRUE(series.m_vExposures[2]->m_bActive);
        ASSERT_EQ(notices.size(), 1);
        EXPECT_TRUE(notices[0].startsWith("warning "));
        // The finishing work stays, since it did not reach the source.
        for (const SOperator &op : stack.Operators())
            EXPECT_TRUE(op.bActive);
        EXPECT_TRUE(dock->m_pGrainAnalogButton->isChecked());
        EXPECT_FALSE(events.contains("clear stencils"));
        EXPECT_FALSE(events.contains("hdr"));
    }
    // No result at all: nothing copied, but the finishing is reset.
    result.clear();
    notices.clear();
    // `resultSize` is still 20 x 15 here, yet no warning comes: a null buffer is treated
    // differently from a wrong size.
    dock->CopyToOriginalButton()->click();
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_TRUE(allGrey(series.m_vExposures[0]));
    EXPECT_FALSE(dock->m_pGrainAnalogButton->isChecked());
    EXPECT_TRUE(events.contains("hdr"));
}

TEST_F(StencilPainterPanel, TheCombinedPanelAndItsInformationButtons)
{
    // The constructor does not build the combined panel; it exists only after the call below.
    EXPECT_EQ(dock->m_pCombinedRAWSelectiveStencilCollapsible, nullptr);
    dock->InitializeCombinedRAWSelectiveStencilArea();
    ASSERT_NE(dock->m_pCombinedStencilInfoButton, nullptr);
    // Without a RAW window in this host its button says so.
    EXPECT_FALSE(dock->m_pCombinedRAWOpenButton->isEnabled());
    EXPECT_TRUE(dock->m_pCombinedStencilOpenButton->isEnabled());
    dock->m_pCombinedStencilInfoButton->click();
    dock->m_pCombinedRAWInfoButton->click();
    EXPECT_EQ(notices.size(), 2);
    events.clear();
    // This button leads to the same run as the panel's own: the painter gets the preview size
    // although the test starts at full size.
    dock->m_pCombinedStencilOpenButton->click();
    EXPECT_TRUE(events.contains("painter 20x15"));
    // Not from a button of the panel: nothing.
    dock->combinedRAWSelectiveStencilInfoButtonClicked();
    EXPECT_EQ(notices.size(), 2);
}

// A plain test without the fixture, whose SetUp would install a painter.
TEST(StencilPainterPanelAlone, WithoutAPainterTheOpenButtonIsDisabledWithAReason)
{
    HDRPostProcessingDockWidget::Host() = SPostProcessingDockHost{};
    HDRPostProcessingDockWidget dock(QStringLiteral("Expertenmodus"), nullptr);
    EXPECT_FALSE(dock.m_pStencilOpenButton->isEnabled());
    EXPECT_FALSE(dock.m_pStencilOpenButton->toolTip().isEmpty());
}

} // namespace test_StencilPainterPanel_local
