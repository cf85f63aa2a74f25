// Content availability and activation: the status lines after the
// controls panel's walk over the layout, by the smaller side of the image,
// and the behaviour of the sets themselves.

#include <gtest/gtest.h>

#include <QStringList>
#include <QVector>

#include <utility>

#include "images/exposure.h"
#include "images/rawmodule/RawModuleContentManagement.h"
#include "images/rawmodule/RawModuleDescContainer.h"
#include "images/rawmodule/RawModuleGroupData.h"

namespace test_RawModuleContent_local {

using G = CRawModuleGroupData;
using C = CRawModuleContentManagement;

// One built control as the panel keeps it: its descriptor and its group.
struct SControl {
    const SRawModuleValueDescBase *pDesc;
    int iGroup;
};

// What the controls panel does while it builds its controls from the
// layout and each time the dialog opens: sliders, spin boxes, check boxes
// and custom controls, each recorded as available when built (value first,
// then item); the inner controls of a custom control carry its group.
class CPanelWalk
{
public:
    CPanelWalk()
    {
        for (int g = 0; g < m_Layout.GroupCount(); ++g)
            for (const G::SItem &entry : m_Layout.Group(g))
                Build(entry.eItem, g);
    }

    void Activate(int smallerSide) const
    {
        C::sDeactivateContent();
        auto consider = [smallerSide](const SRawModuleValueDescBase &desc, int group) {
            if (C::sIsItemAvailable(desc.eItem) && C::sIsImageSizeUsable(desc.iMinImageSize, smallerSide)) {
                C::sSetItemActive(desc.eItem);
                C::sSetGroupActive(group);
                desc.SetValueActive();
            }
        };
        for (const QVector<SControl> *kind : {&m_vSliders, &m_vSpinBoxes, &m_vCheckBoxes})
            for (const SControl &control : *kind)
                consider(*control.pDesc, control.iGroup);
        for (const auto &[desc, group] : m_vCustom)
            consider(desc, group);
    }

private:
    void Build(G::EItem item, int group)
    {
        if (const SRawModuleSliderDesc *row = m_Tables.Sliders().FindItem(item)) {
            C::sSetValueAvailable(row->eValue);
            C::sSetItemAvailable(item);
            m_vSliders.append({row, group});
        } else if (const SRawModuleSpinBoxDesc *spin = m_Tables.SpinBoxes().FindItem(item)) {
            C::sSetValueAvailable(spin->eValue);
            C::sSetItemAvailable(item);
            m_vSpinBoxes.append({spin, group});
        } else if (const SRawModuleCheckBoxDesc *check = m_Tables.CheckBoxes().FindItem(item)) {
            C::sSetValueAvailable(check->eValue);
            C::sSetItemAvailable(item);
            m_vCheckBoxes.append({check, group});
        } else if (item == G::eITEM_WHITEBALANCE_COLORPICKER || item == G::eITEM_DISTORTION_GRID ||
                   item == G::eITEM_DISTORTION_ROTATEPICKER) {
            // The custom controls build their inner controls first.
            if (item == G::eITEM_WHITEBALANCE_COLORPICKER)
                for (G::EItem inner : {G::eITEM_WHITEBALANCE_RED, G::eITEM_WHITEBALANCE_GREEN, G::eITEM_WHITEBALANCE_BLUE})
                    Build(inner, group);
            if (item == G::eITEM_DISTORTION_ROTATEPICKER) Build(G::eITEM_DISTORTION_ROTATE, group);
            m_vCustom.append({SRawModuleValueDescBase(item, -1), group});
            C::sSetItemAvailable(item);
        }
        // Anything else (the colour filters) builds nothing.
    }

    G m_Layout;
    CRawModuleValueContainer m_Tables;
    QVector<SControl> m_vSliders, m_vSpinBoxes, m_vCheckBoxes;
    QVector<std::pair<SRawModuleValueDescBase, int>> m_vCustom;
};

const CPanelWalk &Panel()
{
    static const CPanelWalk *const panel = new CPanelWalk();
    return *panel;
}

QString Status(const char *const counts[8])
{
    const char *const names[8] = {"Available items: ",        "Active items: ",       "Available float-values: ",
                                  "Active float-values: ",    "Available bool-values: ", "Active bool-values: ",
                                  "Available groups: ",       "Active groups: "};
    QString text;
    for (int i = 0; i < 8; ++i)
        text += QStringLiteral("CRawModuleContentManagement() -> ") + QLatin1String(names[i]) +
                QLatin1String(counts[i]) + QLatin1Char('\n');
    return text;
}

} // namespace test_RawModuleContent_local

using namespace test_RawModuleContent_local;

TEST(RawModuleContent, StatusLinesBySmallerSide)
{
    struct Case {
        int smallerSide;
        const char *counts[8];
    };
    const Case cases[] = {
        {500, {"98/106", "98/98", "93/101", "93/93", "2/2", "2/2", "11/11", "10/11"}},
        {4000, {"98/106", "98/98", "93/101", "93/93", "2/2", "2/2", "11/11", "10/11"}},
        {499, {"98/106", "89/98", "93/101", "84/93", "2/2", "2/2", "11/11", "10/11"}},
        {250, {"98/106", "89/98", "93/101", "84/93", "2/2", "2/2", "11/11", "10/11"}},
        {249, {"98/106", "87/98", "93/101", "82/93", "2/2", "2/2", "11/11", "10/11"}},
        {50, {"98/106", "87/98", "93/101", "82/93", "2/2", "2/2", "11/11", "10/11"}},
        {30, {"98/106", "79/98", "93/101", "74/93", "2/2", "2/2", "11/11", "9/11"}},
        {9, {"98/106", "73/98", "93/101", "68/93", "2/2", "2/2", "11/11", "9/11"}},
        {-1, {"98/106", "73/98", "93/101", "68/93", "2/2", "2/2", "11/11", "9/11"}},  // no series
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.smallerSide);
        Panel().Activate(c.smallerSide);
        EXPECT_EQ(C::sContentStatus(), Status(c.counts));
    }

    // The written lines are the same text.
    Panel().Activate(500);
    testing::internal::CaptureStdout();
    C::sDBG_ContentStatus();
    EXPECT_EQ(QString::fromStdString(testing::internal::GetCapturedStdout()), C::sContentStatus());
}

TEST(RawModuleContent, WhatTheSizesSwitch)
{
    Panel().Activate(500);
    EXPECT_TRUE(C::sIsValueActive(SRawModuleData::eDETAIL_CLARITY));
    EXPECT_TRUE(C::sIsItemActive(G::eITEM_DETAIL_CLARITY));
    EXPECT_FALSE(C::sIsGroupActive(5));  // the colour filters have no control
    EXPECT_FALSE(C::sIsItemAvailable(G::eITEM_COLORFILTER_RED));
    EXPECT_FALSE(C::sIsValueAvailable(SRawModuleData::eCOLORFILTER_RED));
    // Items inside the custom controls count for their groups.
    EXPECT_TRUE(C::sIsItemActive(G::eITEM_WHITEBALANCE_GREEN));
    EXPECT_TRUE(C::sIsItemActive(G::eITEM_DISTORTION_ROTATE));
    EXPECT_TRUE(C::sIsItemActive(G::eITEM_DISTORTION_GRID));

    Panel().Activate(499);
    EXPECT_FALSE(C::sIsValueActive(SRawModuleData::eDETAIL_CLARITY));
    EXPECT_FALSE(C::sIsItemActive(G::eITEM_FX_POLFILTER));
    EXPECT_TRUE(C::sIsValueActive(SRawModuleData::eFX_FOG));
    EXPECT_TRUE(C::sIsGroupActive(4));  // the microdetails still apply

    Panel().Activate(30);
    EXPECT_FALSE(C::sIsGroupActive(4));
    EXPECT_FALSE(C::sIsGroupActive(5));
    EXPECT_TRUE(C::sIsValueActive(SRawModuleData::eCOLOR_ABERRATION));
    EXPECT_TRUE(C::sIsValueActive(SRawModuleData::eDISTORTION_AUTOFIT));

    // No series: nothing with a minimum size, everything without.
    Panel().Activate(C::sSmallerSide(nullptr));
    EXPECT_FALSE(C::sIsValueActive(SRawModuleData::eDENOISE_QUALITY));
    EXPECT_FALSE(C::sIsValueActive(SRawModuleData::eFX_HIGHLIGHTS));
    EXPECT_TRUE(C::sIsValueActive(SRawModuleData::eWHITEBALANCE_TEMPERATURE));
    EXPECT_TRUE(C::sIsValueActive(SRawModuleData::ePANORAMA_MODE));
}

TEST(RawModuleContent, SizeRule)
{
    EXPECT_EQ(C::sSmallerSide(nullptr), -1);
    IExposure series;  // no image loaded: sizes -1
    EXPECT_EQ(C::sSmallerSide(&series), -1);
    series.m_iWidth = 640;
    series.m_iHeight = 480;
    EXPECT_EQ(C::sSmallerSide(&series), 480);
    series.m_iWidth = 30;
    EXPECT_EQ(C::sSmallerSide(&series), 30);

    struct Case {
        int minSize, smallerSide;
        bool usable;
    };
    const Case cases[] = {{-1, -1, true}, {0, -1, true}, {10, -1, false}, {500, 500, true},
                          {500, 499, false}, {10, 10, true}, {10, 9, false}, {-1, 5, true}};
    for (const Case &c : cases)
        EXPECT_EQ(C::sIsImageSizeUsable(c.minSize, c.smallerSide), c.usable) << c.minSize << " " << c.smallerSide;
}

TEST(RawModuleContent, SetsDeduplicateAndDeactivationKeepsTheAvailableSets)
{
    Panel().Activate(500);
    const QString before = C::sContentStatus();
    // Recording what is already recorded adds nothing.
    C::sSetItemAvailable(G::eITEM_EXPOSE_EV);
    C::sSetItemActive(G::eITEM_EXPOSE_EV);
    C::sSetValueAvailable(SRawModuleData::eEXPOSE_EV);
    C::sSetValueActive(SRawModuleData::eEXPOSE_EV);
    C::sSetValueAvailable(SRawModuleData::ePANORAMA_MODE);
    C::sSetValueActive(SRawModuleData::ePANORAMA_MODE);
    C::sSetGroupAvailable(3);
    C::sSetGroupActive(3);
    Panel().Activate(500);  // a second opening records everything again
    EXPECT_EQ(C::sContentStatus(), before);

    const char *const cleared[8] = {"98/106", "0/98", "93/101", "0/93", "2/2", "0/2", "11/11", "0/11"};
    C::sDeactivateContent();
    EXPECT_EQ(C::sContentStatus(), Status(cleared));
    EXPECT_TRUE(C::sIsItemAvailable(G::eITEM_EXPOSE_EV));
    EXPECT_FALSE(C::sIsItemActive(G::eITEM_EXPOSE_EV));
    EXPECT_TRUE(C::sIsGroupAvailable(3));
    EXPECT_FALSE(C::sIsGroupActive(3));
    C::sDeactivateContent();  // on empty active sets: no change
    EXPECT_EQ(C::sContentStatus(), Status(cleared));
}
