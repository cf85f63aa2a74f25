#include "editors/colormodule/CM_ColorControls.h"

#include "editors/colormodule/CM_ColorBaseControls.h"
#include "editors/colormodule/CM_ColorLayer.h"
#include "editors/colormodule/CM_Host.h"
#include "editors/colormodule/ColorModule.h"
#include "gui/widgets/GUI_CheckBox.h"
#include "gui/widgets/GUI_PushButton.h"
#include "gui/widgets/GUI_Slider.h"
#include "gui/windows/HDRDialogs.h"
#include "tests/editors/colormodule/CMTestUtil.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>

namespace test_cm_colorcontrols_local {

using namespace ColorModule;

class NoSource : public IColorModuleHost
{
public:
    Helper::SImageMetric GetSourceImage() const override { return {}; }
};

using cmtest::YesAnswerer;

std::vector<uint> flagsOf(const QSignalSpy &spy)
{
    std::vector<uint> f;
    for (const auto &args : spy)
        f.push_back(args.at(0).toUInt());
    return f;
}

TEST(CMColorControls, SixLayersAtMostAndOpening)
{
    NoSource host;
    CColorModule w(nullptr, &host, false);
    CColorControls *list = w.ColorControls();
    QSignalSpy spy(list, &CColorControls::SigUpdate);
    for (int i = 0; i < 5; ++i)
        list->OnAddLayer();
    w.Update(0);
    EXPECT_TRUE(list->AddButton()->isEnabled());
    list->OnAddLayer();
    w.Update(0);
    EXPECT_EQ(list->LayerCount(), 6);
    EXPECT_FALSE(list->AddButton()->isEnabled());
    EXPECT_FALSE(list->AddLayer()); // a seventh is refused
    EXPECT_EQ(list->OpenLayer(), 5); // adding opens the new layer
    EXPECT_EQ(list->Layer(5)->NumberLabel()->text(), QStringLiteral("6."));
    EXPECT_EQ(list->Layer(5)->GroupName(), QStringLiteral("Layer5"));

    // Opening layer 2 with layer 1 open: 0x23 from the closing, then 0x33.
    list->Layer(0)->Open();
    spy.clear();
    list->Layer(1)->Open();
    EXPECT_EQ(flagsOf(spy), (std::vector<uint>{0x23, 0x33}));
    EXPECT_EQ(list->OpenLayer(), 1);
    EXPECT_TRUE(list->Layer(1)->ParameterArea()->isVisibleTo(list->Layer(1)));
    EXPECT_FALSE(list->Layer(0)->ParameterArea()->isVisibleTo(list->Layer(0)));

    // Moving renumbers; the first cannot move up, nor the last down.
    const QPoint pointer = QCursor::pos();
    list->Layer(1)->Data().SetDstHue(0.5f);
    EXPECT_FALSE(list->MoveLayerUp(0));
    EXPECT_FALSE(list->MoveLayerDown(5));
    EXPECT_TRUE(list->MoveLayerUp(1));
    EXPECT_EQ(list->GetData(0).m_ParamData.m_fDstHue, 0.5f);
    EXPECT_EQ(list->Layer(0)->Index(), 0);
    EXPECT_TRUE(list->MoveLayerDown(0));
    EXPECT_EQ(QCursor::pos(), pointer); // the pointer is never moved
    EXPECT_TRUE(list->RemoveLayer(1));
    EXPECT_EQ(list->LayerCount(), 5);
    EXPECT_EQ(list->OpenLayer(), -1);
    EXPECT_EQ(list->GetData(7), SLayerData());
}

TEST(CMColorControls, SlidersWriteTheRecord)
{
    NoSource host;
    CColorModule w(nullptr, &host, false);
    CColorControls *list = w.ColorControls();
    list->OnAddLayer();
    CColorLayer *l = list->Layer(0);
    l->Data().SetActive(true);
    w.Update(0);
    l->SoftnessSlider()->SetValue(37, true);
    emit l->SoftnessSlider()->SigControlFinished();
    EXPECT_FLOAT_EQ(l->Data().m_ParamData.m_fSrcSoftness, 0.37f);
    l->SatContrastSlider()->SetValue(-40, true);
    emit l->SatContrastSlider()->SigControlFinished();
    EXPECT_FLOAT_EQ(l->Data().m_ParamData.m_fDstSatContrast, 0.3f);
    l->DstControls()->SetHueF(0.5f);
    emit l->DstControls()->HueSlider()->SigControlFinished();
    EXPECT_FLOAT_EQ(l->Data().m_ParamData.m_fDstHue, 0.5f);
    // The refresh shows the record; reset is offered once it differs.
    w.Update(0);
    EXPECT_EQ(l->SoftnessSlider()->GetValue(), 37);
    EXPECT_TRUE(l->ResetButton()->isEnabled());
    YesAnswerer yes;
    l->OnReset();
    EXPECT_EQ(yes.asked, 1);
    EXPECT_TRUE(l->Data().m_ParamData == SLayerData().m_ParamData);
    EXPECT_TRUE(l->Data().m_bActive); // flags stay
}

TEST(CMColorControls, PickedColoursAndTheCopyBuffer)
{
    NoSource host;
    CColorModule w(nullptr, &host, false);
    CColorControls *list = w.ColorControls();
    list->OnAddLayer();
    list->OnAddLayer();
    CColorLayer *l = list->Layer(0);
    QSignalSpy spy(list, &CColorControls::SigUpdate);
    // The first source pick of a fresh layer switches it on and sets the
    // destination to the same colour.
    l->OnPickSrcColor(true);
    EXPECT_TRUE(w.IsLocked());
    EXPECT_TRUE(w.IsAbortEnabled());
    list->OnSetSrcColor(QColor::fromHsvF(0.3, 0.8, 0.9), QPointF(0.2, 0.4));
    EXPECT_FALSE(w.IsLocked());
    EXPECT_FALSE(w.IsAbortEnabled());
    EXPECT_EQ(flagsOf(spy).back(), 0x73u);
    const SLayerData::SLayerParamData &p = l->Data().m_ParamData;
    EXPECT_TRUE(l->Data().m_bActive);
    EXPECT_NEAR(p.m_fSrcHue, 0.3f, 1e-3f);
    EXPECT_EQ(p.m_fDstHue, p.m_fSrcHue);
    EXPECT_EQ(p.m_fSrcHueReset, p.m_fSrcHue);
    EXPECT_FALSE(l->Data().m_bSrcFirstSet);
    EXPECT_FALSE(l->Data().m_bDstFirstSet);
    // A second pick changes only the source; the reset values keep the
    // colour before it.
    l->OnPickSrcColor(true);
    list->OnSetSrcColor(QColor::fromHsvF(0.6, 0.8, 0.9), QPointF(0.5, 0.5));
    EXPECT_NEAR(p.m_fSrcHue, 0.6f, 1e-3f);
    EXPECT_NEAR(p.m_fSrcHueReset, 0.3f, 1e-3f);
    EXPECT_NEAR(p.m_fDstHue, 0.3f, 1e-3f);
    // Copy into the list's buffer, paste into the other layer.
    l->OnCopy();
    YesAnswerer yes;
    list->Layer(1)->OnPaste();
    EXPECT_EQ(list->GetData(1), list->GetData(0));
    // Loading a project empties the buffer.
    list->Clear();
    EXPECT_FALSE(list->HasCopyBuffer());
    EXPECT_EQ(list->LayerCount(), 0);
}

} // namespace test_cm_colorcontrols_local
