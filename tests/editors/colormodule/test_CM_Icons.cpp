// The buttons of the colour adjustment window show the theme's icons: every
// icon name the window asks for is drawn, in each state of its buttons.
#include "editors/colormodule/CM_ColorControls.h"
#include "editors/colormodule/CM_ColorLayer.h"
#include "editors/colormodule/CM_Host.h"
#include "editors/colormodule/ColorModule.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QIcon>
#include <QSet>

namespace test_cm_icons_local {

using namespace ColorModule;

class NoSource : public IColorModuleHost
{
public:
    Helper::SImageMetric GetSourceImage() const override { return {}; }
};

TEST(CMIcons, EveryButtonShowsItsThemeIcon)
{
    const QString savedTheme = QIcon::themeName();
    QIcon::setThemeName(QStringLiteral("silk"));
    NoSource host;
    CColorModule w(nullptr, &host, false);
    CColorControls *list = w.ColorControls();
    list->OnAddLayer();
    list->OnAddLayer(); // the second one is open, the first closed

    QSet<QString> shown;
    auto collect = [&] {
        for (QAbstractButton *b : w.findChildren<QAbstractButton *>()) {
            const QString name = b->icon().name();
            if (name.isEmpty())
                continue;
            shown.insert(name);
            EXPECT_FALSE(b->icon().pixmap(16, 16).isNull()) << name.toStdString();
        }
    };
    w.Update(0);
    collect();
    // The other state of every two-state button (the open layer refreshes
    // its tools).
    CColorLayer *open = list->Layer(list->OpenLayer());
    ASSERT_NE(open, nullptr);
    open->Data().SetShowModifiedMask(true);
    open->Data().SetShowSrcBaseCtrls(!open->Data().m_bShowSrcBaseCtrls);
    SDisplaySettings display = w.Display();
    display.m_bRealtimeUpdate = !display.m_bRealtimeUpdate;
    w.SetDisplay(display);
    w.Update(0);
    collect();

    for (const char *name :
         {"CM_NewLayer", "CM_OpenLayer", "CM_CloseLayer", "CM_PickFromImage", "CM_PickColor", "CM_DeleteLayer",
          "CM_LayerMoveUp", "CM_LayerMoveDown", "CM_Invert", "CM_Copy", "CM_Paste", "CM_ShowMask",
          "CM_ShowMask_disabled", "CM_SaveMask", "CM_SourceShowValues_on", "CM_SourceShowValues_off",
          "CM_DestParamCopy", "CM_Reset", "CM_PickMaskColor", "CM_Realtime_on", "CM_Realtime_off", "Farbfilter_weiss",
          "Farbfilter_rot", "Farbfilter_orange", "Farbfilter_gelb", "Farbfilter_grun", "Farbfilter_cyan",
          "Farbfilter_blau", "Farbfilter_violett"})
        EXPECT_TRUE(shown.contains(QLatin1String(name))) << name;
    // The arrow between source and destination is a label's picture.
    EXPECT_TRUE(QIcon::hasThemeIcon(QStringLiteral("CM_Arrow")));
    QIcon::setThemeName(savedTheme);
}

} // namespace test_cm_icons_local
