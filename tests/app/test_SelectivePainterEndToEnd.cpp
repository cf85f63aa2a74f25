// The selective painter through the main window: a photograph is opened,
// the finishing mode shows the panel "lokale Anpassungen", its button opens
// the painter, one stroke is painted with the mouse on the image view and
// the window is closed. The saved result then differs from the one before
// only around the stroke, and the mask comes back the same through a
// project saved, a new project and the project opened again, with the
// saved result bit for bit the same.
#include "AppTestUtil.h"
#include "core/init/MP_init.h"
#include "core/runtime/MP_settings.h"
#include "editors/EditorWindows.h"
#include "editors/selectivepainter/SePa_Image.h"
#include "editors/selectivepainter/SePa_MainControls.h"
#include "editors/selectivepainter/SePa_MaskControls.h"
#include "editors/selectivepainter/SePa_PageControls.h"
#include "editors/selectivepainter/SePa_PaintControls.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "processing/HDRPostProcessingDockWidget.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QFileInfo>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace apptest;

namespace test_SelectivePainterEndToEnd_local {

class SelectivePainterEndToEnd : public apptest::AnsweringWindowSuite
{
protected:
    QString worldTag() const override { return QStringLiteral("painter"); }
};

TEST_F(SelectivePainterEndToEnd, AStrokeChangesTheResultOnlyAroundIt)
{
    w->loadImage(QStringLiteral(MP_TEST_DATA_DIR) + "/photo_board.jpg");
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    w->postProcessingAct->trigger();
    HDRPostProcessingDockWidget *dock = w->m_pPostProcessingDockWidget;
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(dock->ModeFinishButton()->isChecked());
    ASSERT_NE(dock->m_pSelectivePainterGroupBox, nullptr);
    EXPECT_TRUE(dock->m_pSelectivePainterGroupBox->isVisibleTo(dock));
    EXPECT_EQ(dock->m_pSelectivePainterOpenButton->text(), QStringLiteral("Lokale Anpassungen öffnen"));
    EXPECT_TRUE(dock->m_pSelectivePainterOpenButton->isEnabled());
    EXPECT_EQ(MP_UI_GetPPSelectiveCalcMode(), 1);

    const QString plain = world->filesFolder() + "/plain.tif";
    const QString painted = world->filesFolder() + "/painted.tif";
    w->saveResultImage(plain);
    ASSERT_TRUE(QFile::exists(plain)) << w->m_lTexts.join(" | ").toStdString();

    CSelectivePainter *painter = w->m_pSelectivePainter;
    ASSERT_NE(painter, nullptr);
    QPoint from, to;
    QSize imageSize;
    CSePa_MaskDescription mask;
    const bool shown = clickAndWorkInWindow(dock->m_pSelectivePainterOpenButton, painter, [&] {
        // A darkening mask, painted with the plain round brush.
        GUI::CComboBox *subTypes = painter->MaskControls()->SubTypeSelector();
        const int darken = subTypes->findData(QVariant::fromValue(uint(CSePa_MaskDescription::eST_EXPOSE_POS)));
        EXPECT_GE(darken, 0);
        subTypes->setCurrentIndex(darken);
        mask = painter->MaskContainer().GetSelectedMask();
        EXPECT_EQ(mask.m_eSubType, CSePa_MaskDescription::eST_EXPOSE_POS);
        painter->GetPaintParam(mask).SetEdgeDetectRel(0.0f);
        painter->PaintControls()->EditButton(CSePa_PaintControls::eEDIT_ADD)->click();
        CSePa_Image *view = painter->ImageView();
        const QRect r = view->rect();
        const int y = r.height() / 2;
        QTest::mouseMove(view, QPoint(r.width() * 2 / 5, y));
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(r.width() * 2 / 5, y));
        for (int x = r.width() * 2 / 5; x <= r.width() * 3 / 5; x += 6)
            QTest::mouseMove(view, QPoint(x, y));
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(r.width() * 3 / 5, y));
        const Helper::CPoint a = view->GetImagePos(Helper::CPoint(r.width() * 2 / 5, y));
        const Helper::CPoint b = view->GetImagePos(Helper::CPoint(r.width() * 3 / 5, y));
        from = QPoint(a.x(), a.y());
        to = QPoint(b.x(), b.y());
        imageSize = QSize(painter->GetSourceImage().size.width(), painter->GetSourceImage().size.height());
        // The 1:1 button beside the zoom slider shows one screen pixel per
        // image pixel.
        EXPECT_FALSE(view->Is1To1Zoom());
        QPushButton *oneToOne = painter->MainControls()->ZoomOneToOneButton();
        QTest::mousePress(oneToOne, Qt::LeftButton);
        EXPECT_TRUE(view->Is1To1Zoom());
        QTest::mouseRelease(oneToOne, Qt::LeftButton);
        painter->PageControls()->CloseButton()->click();
    });
    ASSERT_TRUE(shown);
    EXPECT_FALSE(painter->isVisible());
    EXPECT_EQ(MP_UI_GetPPSelectiveCalcMode(), 1);
    ASSERT_LT(from.x(), to.x());

    w->saveResultImage(painted);
    ASSERT_TRUE(QFile::exists(painted)) << w->m_lTexts.join(" | ").toStdString();
    FIBITMAP *x = FreeImage_Load(FIF_TIFF, plain.toLocal8Bit().constData(), 0);
    FIBITMAP *p = FreeImage_Load(FIF_TIFF, painted.toLocal8Bit().constData(), 0);
    ASSERT_TRUE(x && p);
    const int width = int(FreeImage_GetWidth(x)), height = int(FreeImage_GetHeight(x));
    ASSERT_EQ(width, int(FreeImage_GetWidth(p)));
    ASSERT_EQ(height, int(FreeImage_GetHeight(p)));
    ASSERT_EQ(QSize(width, height), imageSize);
    const int bpp = int(FreeImage_GetBPP(x)) / 8;
    // The brush of the default settings is well within a quarter of the
    // longer side.
    const int reach = std::max(width, height) / 4;
    long changed = 0, outside = 0;
    for (int row = 0; row < height; ++row) {
        // FreeImage stores the bottom row first.
        const BYTE *a = FreeImage_GetScanLine(x, height - 1 - row);
        const BYTE *b = FreeImage_GetScanLine(p, height - 1 - row);
        for (int col = 0; col < width; ++col) {
            if (std::memcmp(a + col * bpp, b + col * bpp, std::size_t(bpp)) == 0) continue;
            ++changed;
            const bool near = col >= from.x() - reach && col <= to.x() + reach && std::abs(row - from.y()) <= reach;
            outside += near ? 0 : 1;
        }
    }
    FreeImage_Unload(x);
    FreeImage_Unload(p);
    EXPECT_GT(changed, 100);
    EXPECT_EQ(outside, 0);

    // The project keeps the painted mask: after a new project and opening
    // it again the mask is the same sample for sample.
    auto maskSamples = [&] {
        TSePa_MaskBuffer &buffer = painter->MaskContainer().AccessMaskBuffer(mask);
        const std::uint16_t *data = buffer.GetData();
        return std::vector<std::uint16_t>(data, data + std::size_t(buffer.GetWidth()) * buffer.GetHeight());
    };
    const std::vector<std::uint16_t> before = maskSamples();
    ASSERT_GT(std::count_if(before.begin(), before.end(), [](std::uint16_t v) { return v > 0; }), 100);
    const QString project = world->filesFolder() + "/painted.varnookProject";
    ASSERT_TRUE(w->SaveProjectFromFilePath(project)) << w->m_lTexts.join(" | ").toStdString();
    ASSERT_TRUE(QFile::exists(QFileInfo(project).absolutePath()));
    ASSERT_TRUE(w->newProject());
    EXPECT_FALSE(painter->MaskContainer().GetBufferParam(mask).bActive);
    w->openProject(project);
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    EXPECT_TRUE(painter->MaskContainer().GetBufferParam(mask).bActive);
    EXPECT_TRUE(maskSamples() == before);

    // The reopened project gives the painted result again, bit for bit.
    const QString reopened = world->filesFolder() + "/reopened.tif";
    w->saveResultImage(reopened);
    ASSERT_TRUE(QFile::exists(reopened)) << w->m_lTexts.join(" | ").toStdString();
    FIBITMAP *r = FreeImage_Load(FIF_TIFF, reopened.toLocal8Bit().constData(), 0);
    p = FreeImage_Load(FIF_TIFF, painted.toLocal8Bit().constData(), 0);
    ASSERT_TRUE(r && p);
    ASSERT_EQ(FreeImage_GetWidth(r), FreeImage_GetWidth(p));
    ASSERT_EQ(FreeImage_GetHeight(r), FreeImage_GetHeight(p));
    ASSERT_EQ(FreeImage_GetBPP(r), FreeImage_GetBPP(p));
    long differing = 0;
    for (int row = 0; row < height; ++row)
        differing += std::memcmp(FreeImage_GetScanLine(r, row), FreeImage_GetScanLine(p, row),
                                 std::size_t(width) * std::size_t(bpp)) != 0;
    FreeImage_Unload(r);
    FreeImage_Unload(p);
    EXPECT_EQ(differing, 0) << "rows of the reopened result differ from the painted one";
}

} // namespace test_SelectivePainterEndToEnd_local
