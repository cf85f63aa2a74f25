#include "editors/colormodule/ColorModule.h"

#include "core/paint/MP_paint_services.h"
#include "editors/colormodule/CM_ColorControls.h"
#include "editors/colormodule/CM_ColorImage.h"
#include "editors/colormodule/CM_ColorLayer.h"
#include "editors/colormodule/CM_Host.h"
#include "editors/colormodule/CM_Image.h"
#include "editors/colormodule/CM_PageControls.h"
#include "gui/base/IProject.h"
#include "gui/widgets/GUI_PushButton.h"
#include "gui/widgets/HDRCollapsible.h"
#include "tests/support/TestEnv.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace test_colormodule_window_local {

using namespace ColorModule;

// A post-processing result of the host: patches of red, green and grey.
class FakeHost : public IColorModuleHost
{
public:
    FakeHost(int w, int h) : m_iW(w), m_iH(h), m_Buffer(std::size_t(w) * h * 3)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                unsigned short *p = &m_Buffer[(std::size_t(y) * w + x) * 3];
                const int patch = x * 3 / w;
                const unsigned short c[3][3] = {{60000, 3000, 2000}, {2000, 50000, 4000}, {30000, 30000, 30000}};
                for (int k = 0; k < 3; ++k)
                    p[k] = c[patch][k];
            }
    }
    Helper::SImageMetric GetSourceImage() const override
    {
        if (m_bNone)
            return {};
        return Helper::SImageMetric(const_cast<unsigned short *>(m_Buffer.data()), Helper::CSize(m_iW, m_iH));
    }
    const unsigned short *Pixel(int x, int y) const { return &m_Buffer[(std::size_t(y) * m_iW + x) * 3]; }
    bool m_bNone = false;

private:
    int m_iW, m_iH;
    std::vector<unsigned short> m_Buffer;
};

// Runs `step` on the event loop whenever the window is the modal one, until
// it returns true.
class WhileModal
{
public:
    WhileModal(QWidget *window, std::function<bool()> step)
    {
        QObject::connect(&m_Timer, &QTimer::timeout, [this, window, step] {
            if (QApplication::activeModalWidget() == window && step())
                m_Timer.stop();
        });
        m_Timer.start(5);
    }

private:
    QTimer m_Timer;
};

TEST(ColorModuleWindow, SizeIsNineTenthsOfTheScreen)
{
    struct {
        QSize screen, window;
    } cases[] = {{{1920, 1080}, {1728, 972}}, {{2560, 1440}, {2304, 1296}}, {{1366, 768}, {1229, 691}}};
    for (const auto &c : cases)
        EXPECT_EQ(CColorModule::WindowSizeFor(c.screen), c.window) << c.screen.width();
}

// With every section opened and several layers the window keeps its size
// (the sections scroll), its close button stays inside it, and closing the
// sections again changes nothing.
TEST(ColorModuleWindow, OpenSectionsKeepTheWindowsSizeAndItsCloseButton)
{
    MP_CM_CreateRGB2HSVtable();
    FakeHost host(90, 60);
    CColorModule w(nullptr, &host, false);
    ColorModule::CColorControls *list = w.ColorControls();
    for (int i = 0; i < 4; ++i)
        list->OnAddLayer();
    ASSERT_TRUE(w.Init());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QSize size = w.WindowSize();
    for (bool open : {true, false}) {
        SCOPED_TRACE(open ? "opened" : "closed");
        for (HDRCollapsible *section : w.findChildren<HDRCollapsible *>())
            section->Collapse(open);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(w.size(), size);
        QPushButton *close = w.PageControls()->CloseButton();
        EXPECT_TRUE(w.rect().contains(QRect(close->mapTo(&w, QPoint(0, 0)), close->size())));
    }
    w.Exit();
}

TEST(ColorModuleWindow, ShowWithoutSourceReportsAndReturnsFalse)
{
    FakeHost host(30, 20);
    host.m_bNone = true;
    CColorModule w(nullptr, &host, false);
    bool boxSeen = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            boxSeen = box != &w;
            box->reject();
        }
    });
    closer.start(5);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(w.Show());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(boxSeen);
    EXPECT_NE(out.find("CColorModule::CleanUp()\n"), std::string::npos);
    EXPECT_NE(out.find("CColorModule::Show() -> Return value: 0\n"), std::string::npos);
}

TEST(ColorModuleWindow, EscapeEndsThePickThenRejects)
{
    FakeHost host(30, 20);
    CColorModule w(nullptr, &host, false);
    TLayerList one;
    one.append(SLayerData());
    ASSERT_TRUE(w.SetLayers(one));
    int step = 0;
    bool stillOpenAfterFirst = false, closeIgnoredWhileLocked = false, pageDisabledWhileLocked = false;
    WhileModal driver(&w, [&] {
        if (!w.isActiveWindow()) {
            w.activateWindow();
            return false;
        }
        if (step == 0) {
            w.StartPickingColor(0, true);
            pageDisabledWhileLocked = !w.PageControls()->isEnabled();
            w.reject();
            closeIgnoredWhileLocked = w.isVisible();
            QTest::keyClick(&w, Qt::Key_Escape);
            stillOpenAfterFirst = w.isVisible() && !w.IsLocked() && !w.IsAbortEnabled();
            step = 1;
            return false;
        }
        QTest::keyClick(&w, Qt::Key_Escape);
        return true;
    });
    EXPECT_TRUE(w.Show());
    EXPECT_TRUE(pageDisabledWhileLocked);
    EXPECT_TRUE(closeIgnoredWhileLocked);
    EXPECT_TRUE(stillOpenAfterFirst);
    EXPECT_TRUE(w.PageControls()->isEnabled());
}

TEST(ColorModuleWindow, CloseButtonAcceptsCodeCloseReturnsFalse)
{
    FakeHost host(30, 20);
    CColorModule w(nullptr, &host, false);
    {
        WhileModal driver(&w, [&] {
            w.PageControls()->CloseButton()->click();
            return true;
        });
        EXPECT_TRUE(w.Show());
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    {
        WhileModal driver(&w, [&] {
            w.CloseControlled();
            return true;
        });
        EXPECT_FALSE(w.Show());
    }
    EXPECT_FALSE(w.GetDestImage().IsValid()); // released by Exit
}

// Red picked and sent to blue recolours the red patch only; the section
// saved and loaded into another window gives the same result.
TEST(ColorModuleWindow, RedToBlueAndBackFromTheProject)
{
    MP_CM_CreateRGB2HSVtable();
    FakeHost host(30, 20);
    auto run = [&](CColorModule &w) {
        EXPECT_TRUE(w.Init());
        EXPECT_TRUE(w.CalcImage(w.GetDataInternal(-1, false)));
        const Helper::SImageMetric d = w.GetDestImage();
        return std::vector<unsigned short>(d.buffer, d.buffer + 30 * 20 * 3);
    };
    CColorModule w(nullptr, &host, true);
    ASSERT_TRUE(w.IsProjectParticipant());
    SLayerData red;
    QColor picked;
    const unsigned short *r = host.Pixel(2, 2);
    picked.setRgbF(r[0] / 65535.0f, r[1] / 65535.0f, r[2] / 65535.0f);
    red.SetSrcColor(picked, QPointF(0.05, 0.1));
    red.SetActive(true);
    red.SetDstHue(2.0f / 3.0f + red.m_ParamData.m_fSrcHue);
    TLayerList layers;
    layers.append(red);
    ASSERT_TRUE(w.SetLayers(layers));
    const std::vector<unsigned short> out = run(w);
    const unsigned short *o = &out[(2 * 30 + 2) * 3];
    EXPECT_GT(o[2], 50000);
    EXPECT_LT(o[0], 5000);
    for (int x : {15, 25}) {
        const unsigned short *in = host.Pixel(x, 10), *res = &out[(10 * 30 + x) * 3];
        EXPECT_EQ(std::vector<unsigned short>(res, res + 3), std::vector<unsigned short>(in, in + 3)) << x;
    }

    // Through the project registry into a folder, and back into a new window.
    const QString data = testenv::makeTempDir("cm_window_project");
    QSettings project(data + "/project.ini", QSettings::IniFormat);
    IProject::Save(project, data);
    EXPECT_FALSE(IProject::SaveFailed());
    w.Exit();
    EXPECT_TRUE(QFileInfo::exists(data + "/ColorModule/ColorModule.ini"));
    CColorModule again(nullptr, &host, false);
    EXPECT_FALSE(again.IsProjectParticipant());
    again.LoadProject(project, data);
    ASSERT_EQ(again.Layers().size(), 1);
    EXPECT_EQ(run(again), out);
}

} // namespace test_colormodule_window_local

namespace test_colormodule_window_local {

// The window with one open, active layer and its tinted wheel, for review
// in <build>/screenshots/colormodule.png.
TEST(ColorModuleWindow, Screenshot)
{
    MP_CM_CreateRGB2HSVtable();
    FakeHost host(90, 60);
    CColorModule w(nullptr, &host, false);
    w.resize(w.WindowSize());
    ColorModule::CColorControls *list = w.ColorControls();
    list->OnAddLayer();
    ColorModule::CColorLayer *layer = list->Layer(0);
    layer->Data().SetActive(true);
    layer->Data().SetSrcColorParam(0.0f, 0.9f, 1.0f, -0.08f, 0.08f, -0.2f, 0.2f);
    layer->Data().SetDstHue(0.6f);
    ASSERT_TRUE(w.Init());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.Update(0xFB);
    const QImage wheel = layer->Wheel()->grab().toImage();
    const QColor inside = wheel.pixelColor(layer->Wheel()->ColorSelectionCenter().toPoint());
    EXPECT_GT(inside.saturationF(), 0.3); // coloured, not the grey of a disabled layer
    const QImage shot = w.grab().toImage();
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(shot.save(dir + "/colormodule.png"));
    // The mask view: the open layer's modified areas over the picture.
    layer->OnShowModifiedMask(true);
    EXPECT_FALSE(w.ImageView()->MaskImage().isNull());
    EXPECT_TRUE(w.grab().toImage().save(dir + "/colormodule_mask.png"));
    w.Exit();
}

} // namespace test_colormodule_window_local
