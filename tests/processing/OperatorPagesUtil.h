#pragma once
// Helpers of the operator-page tests: a dock whose main window is a fake
// that counts recalculations, and stack operators built from the operator
// table the way stacks keep them.

#include "processing/HDRPositionPicker.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/OperatorListWidgets.h"

#include "core/execution/toolkit/MP_operatortable.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRSlider.h"

#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QListWidgetItem>
#include <QPushButton>
#include <QStackedWidget>

#include <memory>
#include <string>

namespace pagestest {

// An operator of the stack with the parameter rows its catalogue entry
// gives, grouped as the stack keeps them: sliders at their defaults, the
// layer at (0, 100), every other row zero.
inline SOperator TableOperator(const char *kernel)
{
    SOperator op;
    op.sKernel = QString::fromLatin1(kernel);
    op.uiKernelHash = qHash(op.sKernel);
    const auto controls = MP_OperatorTableControls(MP_OperatorTableFind(kernel));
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
    for (int i = 0; i < int(op.lParameters.size()); ++i)
        if (op.lParameters[i].eType == type)
            return i;
    return -1;
}
inline int LayerRow(const SOperator &op) { return ParamRow(op, PP_PARAM_LAYERCOMBO); }

// The dock's main window as a fake: it counts recalculation requests and
// answers questions from a script.
class Pages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HDRPostProcessingDockWidget::Host() = SPostProcessingDockHost{};
        SPostProcessingDockHost &host = HDRPostProcessingDockWidget::Host();
        host.updateCurrentPostProcessing = [this] { ++recalcs; };
        host.confirmationsOn = [this] { return confirmations; };
        host.askYesNo = [this](const QString &title, const QString &) {
            questions << title;
            return answerYes;
        };
        host.usageKey = [this](const QString &key) { usageKeys << key; };
    }
    void TearDown() override { HDRPostProcessingDockWidget::Host() = SPostProcessingDockHost{}; }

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
    QStringList questions, usageKeys;
};

} // namespace pagestest
