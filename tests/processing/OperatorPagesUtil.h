/*
 * Runs a real post-processing dock against callbacks that note what the dock asks for and answer
 * with values chosen by the test. SetUp installs them in the one host that docks share, bound to
 * the fixture, and TearDown empties it so that nothing calls into a fixture that is gone. A test
 * makes a dock, fills a stack with operators, acts on the page and then reads the counters and
 * lists. The answers are plain fields read at the moment of the call, so they must be set before
 * the action that needs them and may change between two actions.
 */
#pragma once
// Helpers of the operator-page tests: a dock whose main window is a fake
// that counts recalculations, and stack operators built from the operator
// table the way stacks keep them.

#include "processing/HDRAlgorithmBrowser.h"
#include "processing/HDRPositionPicker.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/OperatorListWidgets.h"

#include "core/execution/toolkit/MP_operatortable.h"
#include "core/runtime/MP_settings.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRCursor.h"
#include "gui/widgets/HDRSlider.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QDoubleSpinBox>
#include <QListWidgetItem>
#include <QPushButton>
#include <QStackedWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pagestest {

// An operator of the stack with the parameter rows its catalogue entry
// gives, grouped as the stack keeps them: sliders at their defaults, the
// layer at (0, 100), every other row zero.
inline SOperator TableOperator(const char *kernel)
{
    SOperator op;
    op.sKernel = QString::fromLatin1(kernel);
    // The hash must come from the same string as the name; change both together.
    op.uiKernelHash = qHash(op.sKernel);
    const auto controls = MP_OperatorTableControls(MP_OperatorTableFind(kernel));
    // Going through the kinds outside and the controls inside groups the rows but keeps the
    // catalogue's order within a kind: slider, combo, slider becomes slider, slider, combo. A
    // control whose kind is not in this list gets no row.
    const std::pair<MP_OperatorRow::Kind, int> order[] = {
        {MP_OperatorRow::Slider, PP_PARAM_SLIDER}, {MP_OperatorRow::Position, PP_PARAM_POSITION},
        {MP_OperatorRow::Line, PP_PARAM_LINE},     {MP_OperatorRow::Spline, PP_PARAM_SPLINE},
        {MP_OperatorRow::Color, PP_PARAM_COLOR},   {MP_OperatorRow::Combo, PP_PARAM_LAYERCOMBO},
        {MP_OperatorRow::Geometry, PP_PARAM_GEOMETRY}};
    for (const auto &[kind, type] : order)
        for (const MP_OperatorRow &c : controls)
            if (c.kind == kind) {
                SParameter par;
                par.eType = type;
                if (type == PP_PARAM_SLIDER)
                    par.pfValues[0] = c.values[0];
                if (type == PP_PARAM_LAYERCOMBO)
                    par.pfValues[1] = 100.0f;
                op.lParameters.append(par);
            }
    return op;
}

// The index of the operator's first parameter of a kind, -1 without one.
inline int ParamRow(const SOperator &op, int type)
{
    // Check the result for -1 before using it as an index into the parameters.
    for (int i = 0; i < int(op.lParameters.size()); ++i)
        if (op.lParameters[i].eType == type)
            return i;
    return -1;
}
inline int LayerRow(const SOperator &op) { return ParamRow(op, PP_PARAM_LAYERCOMBO); }

// The variant browser without its modal loop: it keeps what it was shown
// and answers with a scripted result.
class ScriptedBrowser : public HDRAlgorithmBrowser
{
public:
    ScriptedBrowser() : HDRAlgorithmBrowser(nullptr) {}
    // Every run replaces the recorded images and names, while the run count goes on. An answer of
    // 0 or more is the chosen index and accepts; a negative one rejects.
    int exec() override
    {
        ++runs;
        shown.clear();
        for (int i = 0; i < ImageAmount(); ++i) {
            const unsigned char *p = ImagePixels(i);
            const QSize size = ImageSize(i);
            // The pixels are copied, three bytes each, so a 4 by 2 image gives 24 bytes and stays
            // readable after the browser changes its images. An image without pixels gets an empty
            // entry, which keeps the positions equal to the image indices.
            shown.push_back(p ? std::vector<unsigned char>(p, p + std::size_t(size.width()) * size.height() * 3)
                              : std::vector<unsigned char>());
        }
        names = OperatorNames();
        reference = m_iReferenceIndex;
        m_iResultIndex = answer;
        // The hook runs after the recording, so it can look at what was shown. The result index is
        // already set by then: a hook that changes the answer alters only the return value.
        if (onRun)
            onRun();
        return answer >= 0 ? QDialog::Accepted : QDialog::Rejected;
    }
    int answer = -1;
    int runs = 0;
    int reference = -1;
    std::vector<std::vector<unsigned char>> shown;
    QStringList names;
    std::function<void()> onRun;
};

// The dock's main window as a fake: it counts recalculation requests, keeps
// the preview flag and a clock, and answers questions from a script.
class Pages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Starting from an empty host drops callbacks an earlier test may have added.
        HDRPostProcessingDockWidget::Host() = SPostProcessingDockHost{};
        SPostProcessingDockHost &host = HDRPostProcessingDockWidget::Host();
        host.updateCurrentPostProcessing = [this] { ++recalcs; };
        host.confirmationsOn = [this] { return confirmations; };
        host.askYesNo = [this](const QString &title, const QString &) {
            questions << title;
            return answerYes;
        };
        host.usageKey = [this](const QString &key) { usageKeys << key; };
        host.previewMode = [this] { return preview; };
        host.togglePreviewMode = [this] {
            preview = !preview;
            ++previewToggles;
        };
        // Key and number are joined into one entry: key "x" with 3 is noted as "x3".
        host.statisticValue = [this](const QString &key, int n) { statistics << key + QString::number(n); };
        host.markProjectChanged = [this] { ++projectChanges; };
        host.setPreviewDisplayText = [this](const QString &text) { displayText = text; };
        // Time stands still until the test moves it, so behaviour that depends on time needs no
        // waiting.
        host.clock = [this] { return clockMs; };
        host.textureSelectorShow = [this](HDRSlider *slider) {
            textureAskedFor = slider;
            return textureAnswer;
        };
        host.geometryPainterShow = [this](HDRPositionPicker *picker, const QString &name) {
            painted = picker;
            paintedName = name;
            // The preview state is noted during the call, because the dock may switch it again
            // before the test can look.
            paintedWithPreview = preview;
            return painterAnswer;
        };
        // The sizes are filled in even when there is no buffer. The pointer leads into the
        // fixture's vector, so resizing that makes it invalid.
        host.actualResultBuffer = [this](int &w, int &h) -> const std::uint16_t * {
            w = resultW;
            h = resultH;
            return result.empty() ? nullptr : result.data();
        };
        // The fixture keeps ownership. The dock gets null until a test creates the browser.
        host.algorithmBrowser = [this]() -> HDRAlgorithmBrowser * { return browser.get(); };
        HDRCursor::Init();
        // A fixed screen size keeps window placement the same on every machine.
        HDRAlgorithmBrowser::ScreenGeometry() = [] { return QRect(0, 0, 1920, 1080); };
        MP_UI_SetKeyPressedMode(0);
        MP_UI_SetAnimMode(0);
    }
    void TearDown() override
    {
        HDRPostProcessingDockWidget::Host() = SPostProcessingDockHost{};
        HDRAlgorithmBrowser::ScreenGeometry() = nullptr;
        // SetUp does not touch this callback, so clearing it here is what keeps one set during a
        // test from reaching the next.
        CPostProcessing::Environment().pageControlCount = nullptr;
        MP_UI_SetKeyPressedMode(0);
        MP_UI_SetAnimMode(0);
    }

    // A catalogue operator "Textur" (MP_calcPixelTexTest) whose first slider
    // is a texture slider 0..100 at 0.5, with a layer pair and geometries;
    // the stack `pp` gets one checked row of it. Returns its page.
    int addTextureOperator(HDRPostProcessingDockWidget &dock, CPostProcessing &pp)
    {
        QDomDocument doc;
        EXPECT_TRUE(doc.setContent(QStringLiteral(
            "<operators><operator visible=\"1\" version=\"0\" name=\"Textur\" kernel=\"MP_calcPixelTexTest\" "
            "type=\"artwork\"><slider visible=\"1\" version=\"0\" hastexture=\"1\" name=\"Textur\" unit=\"%\" "
            "min=\"0\" max=\"100\" default=\"0.5\"/><slider visible=\"1\" version=\"0\" name=\"Stärke\" "
            "min=\"0\" max=\"100\" default=\"0.2\"/><combo visible=\"1\" version=\"0\"/>"
            "<geometry visible=\"1\" version=\"0\"/></operator></operators>")));
        // Keeps the dock's output out of the test log. GoogleTest allows one capture of stdout at
        // a time, so a caller must not have one open.
        testing::internal::CaptureStdout();
        dock.AddToStackedWidgetFromDoc(doc);
        testing::internal::GetCapturedStdout();
        SOperator op;
        op.sKernel = QStringLiteral("MP_calcPixelTexTest");
        op.uiKernelHash = qHash(op.sKernel);
        // The order follows the controls in the document above, since the values below are set by
        // index: two sliders, the layer pair, the geometry.
        for (int kind : {PP_PARAM_SLIDER, PP_PARAM_SLIDER, PP_PARAM_LAYERCOMBO, PP_PARAM_GEOMETRY}) {
            SParameter p;
            p.eType = kind;
            op.lParameters.append(p);
        }
        op.lParameters[0].pfValues[0] = 0.5f;
        op.lParameters[1].pfValues[0] = 0.2f;
        op.lParameters[2].pfValues[1] = 100.0f;
        pp.Operators() << op;
        // The document holds one operator, so its page is the last: with 12 pages it is 11.
        return dock.ParameterSetCount() - 1;
    }

    // The caller owns the dock and should let it go before the fixture is torn down, while the
    // host still answers.
    static std::unique_ptr<HDRPostProcessingDockWidget> makeDock()
    {
        testing::internal::CaptureStdout();
        auto dock = std::make_unique<HDRPostProcessingDockWidget>(QStringLiteral("Expertenmodus"), nullptr);
        testing::internal::GetCapturedStdout();
        return dock;
    }

    int recalcs = 0;
    bool confirmations = true;
    bool answerYes = true;
    QStringList questions, usageKeys, statistics;
    bool preview = true;
    int previewToggles = 0;
    int projectChanges = 0;
    QString displayText;
    double clockMs = 0.0;
    int textureAnswer = -1;
    HDRSlider *textureAskedFor = nullptr;
    bool painterAnswer = true;
    HDRPositionPicker *painted = nullptr;
    QString paintedName;
    bool paintedWithPreview = false;
    int resultW = 0, resultH = 0;
    std::vector<std::uint16_t> result;
    std::unique_ptr<ScriptedBrowser> browser;
};

} // namespace pagestest
