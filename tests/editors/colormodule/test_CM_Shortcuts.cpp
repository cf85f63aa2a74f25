// The keys of the colour adjustment window as the shipped shortcuts file
// binds them: every name the window reads has a key, and each key, pressed
// in the shown window, does what its name says.
#include "editors/colormodule/CM_ColorControls.h"
#include "editors/colormodule/CM_ColorLayer.h"
#include "editors/colormodule/CM_Host.h"
#include "editors/colormodule/CM_Image.h"
#include "editors/colormodule/ColorModule.h"
#include "gui/widgets/ShortcutHelper.h"
#include "gui/windows/HDRDialogs.h"
#include "tests/editors/colormodule/CMTestUtil.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

namespace test_cm_shortcuts_local {

using namespace ColorModule;

const char *const kNames[] = {"zoomIn",          "zoomOut",         "zoom1To1",        "openLayer1",
                              "openLayer2",      "openLayer3",      "openLayer4",      "openLayer5",
                              "openLayer6",      "newLayer",        "deleteLayer",     "pickSourceColor",
                              "pickDestinationColor", "invertSelection", "copyToClipboard", "pasteFromClipboard",
                              "showMask",        "saveMask",        "resetLayer",      "moveLayerUp",
                              "moveLayerDown"};

QString shippedFile() { return QString(MP_TEST_DATA_DIR) + "/../../resources/settings/shortcuts.ini"; }

// A grey and red picture large enough to zoom in, and a mask saver that
// records what it was handed.
class Host : public IColorModuleHost
{
public:
    Host() : m_Buffer(std::size_t(kW) * kH * 3)
    {
        for (std::size_t i = 0; i < m_Buffer.size(); i += 3) {
            const bool red = (i / 3) % kW < kW / 2;
            m_Buffer[i] = red ? 60000 : 30000;
            m_Buffer[i + 1] = red ? 3000 : 30000;
            m_Buffer[i + 2] = red ? 2000 : 30000;
        }
    }
    Helper::SImageMetric GetSourceImage() const override
    {
        return Helper::SImageMetric(const_cast<unsigned short *>(m_Buffer.data()), Helper::CSize(kW, kH));
    }
    bool SaveGrey16BufferToImage(int width, int height, const unsigned short *) override
    {
        saved.push_back(QSize(width, height));
        return true;
    }
    static constexpr int kW = 600, kH = 400;
    std::vector<QSize> saved;

private:
    std::vector<unsigned short> m_Buffer;
};

using cmtest::YesAnswerer;

TEST(CMShortcuts, ShippedFileBindsEveryName)
{
    CShortcutHelper h(shippedFile());
    Host host;
    CColorModule w(nullptr, &host, false);
    w.CreateShortcuts(&h);
    for (const char *name : kNames)
        EXPECT_EQ(h.GetNumberOfShortcuts("ColorModule", name), 1) << name;
}

TEST(CMShortcuts, EachKeyFiresItsAction)
{
    CShortcutHelper h(shippedFile());
    Host host;
    CColorModule w(nullptr, &host, false);
    w.CreateShortcuts(&h);
    w.resize(w.WindowSize());
    ASSERT_TRUE(w.Init());
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    CColorControls *list = w.ColorControls();
    CImage *view = w.ImageView();
    YesAnswerer yes;

    auto press = [&](const char *name) {
        const QKeySequence key = h.GetShortcut("ColorModule", name, 0);
        ASSERT_FALSE(key.isEmpty()) << name;
        // A confirmation box takes the activation with it when it closes.
        if (!w.isActiveWindow()) {
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w)) << name;
        }
        QTest::keySequence(&w, key);
    };
    auto open = [&]() -> CColorLayer * { return list->Layer(list->OpenLayer()); };

    // Layers come, open and close by their keys.
    press("newLayer");
    press("newLayer");
    ASSERT_EQ(list->LayerCount(), 2);
    EXPECT_EQ(list->OpenLayer(), 1);
    press("openLayer1");
    EXPECT_EQ(list->OpenLayer(), 0);
    press("openLayer1");
    EXPECT_EQ(list->OpenLayer(), -1);
    for (int n = 3; n <= 6; ++n)
        press("newLayer");
    ASSERT_EQ(list->LayerCount(), 6);
    const char *openKeys[] = {"openLayer1", "openLayer2", "openLayer3", "openLayer4", "openLayer5", "openLayer6"};
    for (int n = 0; n < 6; ++n) {
        press(openKeys[n]);
        EXPECT_EQ(list->OpenLayer(), n) << openKeys[n];
    }

    // Picks on the open layer end with Escape.
    press("pickSourceColor");
    EXPECT_EQ(w.PickingSrcColorLayer(), 5);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(w.PickingSrcColorLayer(), -1);
    open()->Data().SetActive(true);
    open()->Data().SetSrcColorParam(0.0f, 0.9f, 1.0f, -0.08f, 0.08f, -0.2f, 0.2f);
    w.Update(0);
    press("pickDestinationColor");
    EXPECT_EQ(w.PickingDstColorLayer(), 5);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(w.PickingDstColorLayer(), -1);

    // Settings of the open active layer.
    press("invertSelection");
    EXPECT_TRUE(open()->Data().m_ParamData.m_bInverted);
    press("copyToClipboard");
    EXPECT_TRUE(list->HasCopyBuffer());
    press("invertSelection");
    EXPECT_FALSE(open()->Data().m_ParamData.m_bInverted);
    press("pasteFromClipboard");
    EXPECT_TRUE(open()->Data().m_ParamData.m_bInverted);
    press("resetLayer");
    EXPECT_FALSE(open()->Data().m_ParamData.m_bInverted);
    open()->Data().SetActive(true);
    open()->Data().SetSrcColorParam(0.0f, 0.9f, 1.0f, -0.08f, 0.08f, -0.2f, 0.2f);
    w.Update(0);
    press("showMask");
    EXPECT_TRUE(open()->Data().m_bShowModifiedMask);
    press("showMask");
    EXPECT_FALSE(open()->Data().m_bShowModifiedMask);
    press("saveMask");
    ASSERT_EQ(host.saved.size(), 1u);
    EXPECT_EQ(host.saved[0], QSize(Host::kW, Host::kH));

    // The open layer moves and goes.
    CColorLayer *moving = open();
    press("moveLayerUp");
    EXPECT_EQ(list->Layer(4), moving);
    press("moveLayerDown");
    EXPECT_EQ(list->Layer(5), moving);
    press("deleteLayer");
    EXPECT_EQ(list->LayerCount(), 5);
    EXPECT_EQ(yes.asked, 3); // paste, reset and delete ask first

    // The image view zooms.
    const float start = view->ZoomFactor();
    press("zoomIn");
    EXPECT_GT(view->ZoomFactor(), start);
    press("zoomOut");
    EXPECT_FLOAT_EQ(view->ZoomFactor(), start);
    press("zoomIn");
    press("zoomIn");
    press("zoom1To1");
    EXPECT_TRUE(view->Is1To1Zoom());
    w.Exit();
}

} // namespace test_cm_shortcuts_local
