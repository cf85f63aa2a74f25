// The geometry painter through the main window: a photograph is opened,
// "Lokaler Kontrast" is put at the top of the current look, the
// "GeometryEdit" button of its page opens the painter, and a geometry is
// added, dragged by its centre and resized by a handle with the mouse.
// Every finished edit reaches the operator's parameter and recalculates
// exactly once (the moves in between do not), the painter's preview follows
// each recalculation, and the preview mode comes back as it was.
#include "AppTestUtil.h"
#include "app/COptions.h"
#include "core/init/MP_init.h"
#include "editors/EditorWindows.h"
#include "editors/geometry/GeometryHandles.h"
#include "editors/geometry/GeometryLabel.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/PostProcessing.h"
#include "tests/processing/OperatorPagesUtil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace apptest;

namespace test_GeometryPainterEndToEnd_local {

void send(QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &e);
}

class GeometryPainterEndToEnd : public apptest::WindowSuite<>
{
protected:
    void SetUp() override
    {
        // The program's full operator catalogue, which knows the operator.
        m_sSmallCatalogue = HDRPostProcessingDockWidget::Host().builtInCatalogue;
        HDRPostProcessingDockWidget::Host().builtInCatalogue.clear();
        world = std::make_unique<ScopedWindowWorld>("geometry", QStringList{"varnookpp_v3_010_klar.ini"});
        w = std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("test system"));
    }
    void TearDown() override
    {
        if (m_Recalculate)
            HDRPostProcessingDockWidget::Host().updateCurrentPostProcessing = m_Recalculate;
        w.reset();
        world.reset();
        HDRPostProcessingDockWidget::Host().builtInCatalogue = m_sSmallCatalogue;
    }
    std::unique_ptr<ScopedWindowWorld> world;
    std::unique_ptr<HDRMainWindow> w;
    std::function<void()> m_Recalculate;
    QString m_sSmallCatalogue;
};

TEST_F(GeometryPainterEndToEnd, EveryFinishedDragRecalculatesOnce)
{
    w->loadImage(QStringLiteral(MP_TEST_DATA_DIR) + "/photo_board.jpg");
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    // The current look gets "Lokaler Kontrast" with its catalogue rows.
    CPostProcessing *pp = w->m_pCurrentPostProcessing;
    ASSERT_NE(pp, nullptr);
    pp->Operators().prepend(pagestest::TableOperator("MP_calcPixelLocalContrast"));
    if (!w->postProcessingAct->isChecked())
        w->postProcessingAct->trigger();
    HDRPostProcessingDockWidget *dock = w->m_pPostProcessingDockWidget;
    dock->SetCurrentPostProcessing(pp);
    dock->selectOperator(0);
    QCoreApplication::processEvents();
    const auto &set = dock->ParameterSet(dock->FindOperatorListItemIdxByRow(0));
    ASSERT_GE(set.m_pGeometryEditButtons.size(), 1);
    QPushButton *edit = set.m_pGeometryEditButtons[0];
    ASSERT_TRUE(edit->isEnabled());
    int geometryRow = -1;
    for (int i = 0; i < pp->Operators()[0].lParameters.size() && geometryRow < 0; ++i)
        if (pp->Operators()[0].lParameters[i].eType == PP_PARAM_GEOMETRY)
            geometryRow = i;
    ASSERT_GE(geometryRow, 0);
    const auto shape = [&](int k) { return pp->Operators()[0].lParameters[geometryRow].pfValues[k]; };

    // Count the recalculations that calculate: the requests that find the
    // values changed.
    SPostProcessingDockHost &host = HDRPostProcessingDockWidget::Host();
    m_Recalculate = host.updateCurrentPostProcessing;
    int calculations = 0;
    host.updateCurrentPostProcessing = [&] {
        if (w->m_pCurrentPostProcessing && w->m_pCurrentPostProcessing->m_bValuesChanged)
            ++calculations;
        m_Recalculate();
    };

    CGeometryPainter *painter = w->m_pGeometryPainter;
    ASSERT_NE(painter, nullptr);
    const bool previewBefore = COptions::getInstance()->m_bPreviewMode;
    struct
    {
        int afterAdd = -1, duringDrag = -1, afterDrag = -1, afterResize = -1;
        float centreX = 0, radiusX = 0;
        qint64 before = 0, after = 0;
    } seen;
    bool shown = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, painter, [&] {
        if (!painter->isVisible())
            return;
        poll.stop();
        shown = QTest::qWaitForWindowExposed(painter);
        EXPECT_FALSE(painter->TitleLabel()->text().isEmpty());
        painter->Update();
        CGeometryLabel *canvas = painter->Canvas();
        painter->BottomControls()->Button(CGePaBottomControls::eADD_POSITIVE)->click();
        seen.afterAdd = calculations;
        CGeometry *g = canvas->Geometry(0);
        EXPECT_EQ(g->State(), CGeometry::eSELECTED);
        canvas->DeselectGeometries();
        seen.before = canvas->pixmap().cacheKey();
        // The centre, grabbed and dragged 40 pixels to the left.
        const QPoint c = g->GetCenter();
        send(canvas, QEvent::MouseMove, c, Qt::NoButton, Qt::NoButton);
        send(canvas, QEvent::MouseButtonPress, c, Qt::LeftButton, Qt::LeftButton);
        for (int dx = 5; dx <= 40; dx += 5)
            send(canvas, QEvent::MouseMove, c - QPoint(dx, 0), Qt::NoButton, Qt::LeftButton);
        seen.duringDrag = calculations;
        send(canvas, QEvent::MouseButtonRelease, c - QPoint(40, 0), Qt::LeftButton, Qt::NoButton);
        seen.afterDrag = calculations;
        seen.after = canvas->pixmap().cacheKey();
        seen.centreX = g->GetData().fCenterX;
        // The right handle, dragged 25 pixels outwards.
        canvas->Update();
        const QPoint h = g->SizeControl()->Handle(6)->GetPos();
        send(canvas, QEvent::MouseMove, h, Qt::NoButton, Qt::NoButton);
        send(canvas, QEvent::MouseButtonPress, h, Qt::LeftButton, Qt::LeftButton);
        for (int dx = 5; dx <= 25; dx += 5)
            send(canvas, QEvent::MouseMove, h + QPoint(dx, 0), Qt::NoButton, Qt::LeftButton);
        send(canvas, QEvent::MouseButtonRelease, h + QPoint(25, 0), Qt::LeftButton, Qt::NoButton);
        seen.afterResize = calculations;
        seen.radiusX = g->GetData().fRadiusX;
        // Pictures of the display modes "selected" and "all" in the program's
        // own style, when MP_GEOMETRY_SHOTS names a folder.
        const QString folder = qEnvironmentVariable("MP_GEOMETRY_SHOTS");
        if (!folder.isEmpty()) {
            canvas->AddGeometry(false);
            SGeometryData d = canvas->GetSelectedData();
            // A hole in the middle of the positive geometry.
            d.fCenterX = 0.5f;
            d.fCenterY = 0.55f;
            d.fRadiusX = 0.08f;
            d.fRadiusY = 0.12f;
            d.fSharpness = 0.8f;
            canvas->SetSelectedData(d);
            canvas->SelectGeometry(0);
            QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
            QCoreApplication::sendEvent(painter, &enter);
            for (int mode : {1, 2}) {
                painter->BottomControls()->Button(CGePaBottomControls::eSHOW_NONE + mode)->click();
                EXPECT_TRUE(painter->grab().save(QDir(folder).filePath(
                    QStringLiteral("geometry_painter_window_mode%1.png").arg(mode))));
            }
        }
        painter->BottomControls()->Button(CGePaBottomControls::eFINISH)->click();
    });
    poll.start();
    edit->click();
    poll.stop();
    ASSERT_TRUE(shown);
    EXPECT_FALSE(painter->isVisible());
    EXPECT_EQ(seen.afterAdd, 1);
    EXPECT_EQ(seen.duringDrag, 1) << "moves recalculate nothing";
    EXPECT_EQ(seen.afterDrag, 2);
    EXPECT_EQ(seen.afterResize, 3);
    EXPECT_EQ(calculations, 3);
    EXPECT_NE(seen.after, seen.before) << "the painter's preview follows the recalculation";
    // The operator's parameter holds the edited geometry.
    EXPECT_EQ(shape(0), 1.0f);
    EXPECT_LT(seen.centreX, 0.5f);
    EXPECT_FLOAT_EQ(shape(6), seen.centreX);
    EXPECT_GT(seen.radiusX, 0.25f);
    EXPECT_FLOAT_EQ(shape(1), seen.radiusX);
    EXPECT_EQ(shape(8), 0.0f);
    EXPECT_EQ(COptions::getInstance()->m_bPreviewMode, previewBefore);
}

} // namespace test_GeometryPainterEndToEnd_local
