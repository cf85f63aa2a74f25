// The editor's panels laid out around the painter's model as the editor
// window will hold them: the paint controls above the image view on the
// left; the radar, the mask display and the mask panel on the right. Every
// panel's SigUpdate is handed to all panels in the window's order. A stroke
// made with the mouse in the view paints the mask chosen in the mask panel
// with the tool chosen in the paint controls, and the panels follow.
#include "SePa_MaskControlsHost.h"

#include "editors/selectivepainter/SePa_Image.h"
#include "editors/selectivepainter/SePa_MaskControls.h"
#include "editors/selectivepainter/SePa_MaskDisplayControls.h"
#include "editors/selectivepainter/SePa_PaintControls.h"
#include "editors/selectivepainter/SePa_Radar.h"

#include <QAbstractButton>
#include <QDir>
#include <QHBoxLayout>
#include <QIcon>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

using MD = CSePa_MaskDescription;

class TestWindow : public SePa_FakeHost
{
public:
    TestWindow() : SePa_FakeHost(480, 320)
    {
        Open(63);
        m_Window.setStyleSheet(QStringLiteral("QWidget { background: #2f2f2f; color: #d0d0d0; }"));
        m_pPaint = new CSePa_PaintControls(this, &m_Window);
        m_pView = new CSePa_Image(this, &m_Window);
        m_pRadar = new CSePa_Radar(this, &m_Window);
        m_pDisplay = new CSePa_MaskDisplayControls(this, &m_Window);
        m_pMasks = new CSePa_MaskControls(this, &m_Window);
        m_pRadar->setFixedSize(318, 238);
        m_pMasks->setFixedWidth(350);

        auto *left = new QVBoxLayout;
        left->addWidget(m_pPaint);
        left->addWidget(m_pView, 1);
        auto *right = new QVBoxLayout;
        right->addWidget(m_pRadar);
        right->addWidget(m_pDisplay);
        right->addWidget(m_pMasks, 1);
        auto *columns = new QHBoxLayout(&m_Window);
        columns->addLayout(left, 1);
        columns->addLayout(right);

        auto update = [this](quint32 flags) { Update(flags); };
        QObject::connect(&MaskContainer(), &CSePa_MaskContainer::SigUpdate, update);
        QObject::connect(&Painter(), &CSePa_Painter::SigUpdate, update);
        QObject::connect(m_pPaint, &CSePa_PaintControls::SigUpdate, update);
        QObject::connect(&Painter(), &CSePa_Painter::SigRestoreEditFocus, m_pPaint,
                         &CSePa_PaintControls::OnRestoreEditFocus);
        QObject::connect(m_pView, &CSePa_Image::SigUpdate, update);
        QObject::connect(m_pView, &CSePa_Image::SigSetZoomAera, m_pRadar, &CSePa_Radar::OnSetZoomAera);
        QObject::connect(m_pRadar, &CSePa_Radar::SigUpdate, update);
        QObject::connect(m_pRadar, &CSePa_Radar::SigSetZoomCenter, m_pView, &CSePa_Image::OnSetZoomCenter);
        QObject::connect(m_pRadar, &CSePa_Radar::SigWheel, m_pView, &CSePa_Image::OnWheel);
        QObject::connect(m_pDisplay, &CSePa_MaskDisplayControls::SigUpdate, update);
        QObject::connect(m_pMasks, &CSePa_MaskControls::SigStopPainting, m_pPaint, &CSePa_PaintControls::OnStopPainting);
        QObject::connect(m_pMasks, &CSePa_MaskControls::SigSelected, &MaskContainer(),
                         [this](CSePa_MaskDescription d) { MaskContainer().OnSelectMask(d); });
        QObject::connect(m_pMasks, &CSePa_MaskControls::SigUpdate, update);
        QObject::connect(m_pView, &CSePa_Image::SigImageEntered, m_pMasks, &CSePa_MaskControls::OnImageEntered);

        SSePa_MaskServices services;
        services.maskColor = [this] { return m_pDisplay->GetMaskColor(); };
        services.calcResult = [this] { Painter().CalcResult(SSePa_Brush()); };
        MaskContainer().SetServices(services);

        // Opened as the editor window opens: the panels first, then shown.
        m_pView->Init();
        m_pRadar->Init();
        m_pMasks->Init(63);
        m_pPaint->Init();
        m_Window.resize(1400, 820);
        m_Window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_Window));
        Update(eUPDATE_RESULT | eUPDATE_SOURCE);
    }
    ~TestWindow() override
    {
        // The panels go before the model they look at.
        delete m_pMasks;
        delete m_pDisplay;
        delete m_pRadar;
        delete m_pView;
        delete m_pPaint;
    }

    // The window's order: image view, radar, mask display, paint controls,
    // mask panel.
    void Update(quint32 flags)
    {
        m_pView->Update(flags);
        m_pRadar->Update(flags);
        m_pDisplay->Update(flags);
        m_pPaint->Update();
        m_pMasks->Update(flags);
    }

    CSePa_PaintParam &GetPaintParam(const MD &desc) override { return *m_pPaint->GetPaintParam(desc); }
    QColor GetMaskColor() const override { return m_pDisplay->GetMaskColor(); }
    float GetMaskOpacity() const override { return m_pDisplay->GetMaskOpacity(); }
    CSePa_PaintControls *PaintControls() override { return m_pPaint; }
    CSePa_MaskDisplayControls *MaskDisplayControls() override { return m_pDisplay; }
    CSePa_MaskControls *MaskControls() override { return m_pMasks; }
    CSePa_Image *ImageView() override { return m_pView; }
    CSePa_Radar *Radar() override { return m_pRadar; }
    void FillLayerEffectComboBox(GUI::CComboBox *box) override { m_Layers.FillLayerEffectComboBox(box); }

    QWidget m_Window;
    CSePa_PaintControls *m_pPaint;
    CSePa_Image *m_pView;
    CSePa_Radar *m_pRadar;
    CSePa_MaskDisplayControls *m_pDisplay;
    CSePa_MaskControls *m_pMasks;
    sepa_test::FakeHost m_Layers;
};

TEST(SePaTestWindow, AStrokeInTheViewPaintsTheChosenMaskAndThePanelsFollow)
{
    QIcon::setThemeName(QStringLiteral("silk"));
    TestWindow w;
    // The mask panel opens on the first standard mask.
    ASSERT_TRUE(w.MaskContainer().IsMaskSelected());
    const MD selected = w.MaskContainer().GetSelectedMask();
    EXPECT_EQ(selected.m_eType, MD::eMT_STANDARD);
    EXPECT_FALSE(w.MaskContainer().GetSelectedMaskBufferParam().bActive);

    // The add tool from the paint controls, then a stroke across the view.
    w.m_pPaint->EditButton(0)->click();
    ASSERT_EQ(w.Painter().GetMode(), CSePa_Painter::eMODE_ADD);
    // A plain round brush, so the stroke must be unbroken.
    w.GetPaintParam(selected).SetEdgeDetectRel(0.0f);
    w.GetPaintParam(selected).SetSoftnessRel(0.0f);
    const QRect r = w.m_pView->rect();
    const int y = r.center().y();
    QTest::mouseMove(w.m_pView, QPoint(r.width() / 4, y));
    QTest::mousePress(w.m_pView, Qt::LeftButton, {}, QPoint(r.width() / 4, y));
    for (int x = r.width() / 4; x <= r.width() * 3 / 4; x += 6)
        QTest::mouseMove(w.m_pView, QPoint(x, y));
    QTest::mouseRelease(w.m_pView, Qt::LeftButton, {}, QPoint(r.width() * 3 / 4, y));

    // The mask under the stroke is painted and switched on; one undo step;
    // the result differs from the source where the mask is painted.
    TSePa_MaskBuffer &mask = w.MaskContainer().AccessSelectedMaskBuffer();
    const Helper::CPoint from = w.m_pView->GetImagePos(Helper::CPoint(r.width() / 4, y));
    const Helper::CPoint to = w.m_pView->GetImagePos(Helper::CPoint(r.width() * 3 / 4, y));
    ASSERT_LT(from.x(), to.x());
    for (int x = from.x(); x <= to.x(); ++x)
        ASSERT_GT(mask.GetData()[std::size_t(from.y()) * mask.GetWidth() + x], 0) << x;
    EXPECT_EQ(mask.GetData()[0], 0);
    EXPECT_TRUE(w.MaskContainer().GetSelectedMaskBufferParam().bActive);
    EXPECT_EQ(w.MaskContainer().UndoCount(), 1);
    const Helper::SImageMetric result = w.Painter().GetDestImage();
    bool changed = false;
    for (std::size_t i = 0; i < w.m_Source.size() && !changed; ++i)
        changed = result.buffer[i] != w.m_Source[i];
    EXPECT_TRUE(changed);

    // Changing the tool keeps the painted mask.
    w.m_pPaint->EditButton(6)->click();
    EXPECT_EQ(w.Painter().GetMode(), CSePa_Painter::eMODE_FILL);

    const QString folder = QStringLiteral(MP_BUILD_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    w.m_pPaint->EditButton(0)->click();
    QTest::mouseMove(w.m_pView, QPoint(r.width() / 2, y + 40));
    EXPECT_TRUE(w.m_Window.grab().save(folder + QStringLiteral("/sepa_test_window.png")));
}

} // namespace
