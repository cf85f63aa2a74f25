// The stencil painter through the main window: a photograph with a dark
// dust spot planted in a calm part is opened, the finishing mode shows the
// panel "Kratzer/Sensorverunreinigungen", its button opens the correction
// window on the preview and one stencil is set on the spot with the mouse.
// The saved result then shows the spot like its surroundings; the stencils
// and the result come back the same through a saved and reopened project;
// and copy to original makes the result the master exposure's picture.
#include "AppTestUtil.h"
#include "core/runtime/MP_settings.h"
#include "editors/EditorWindows.h"
#include "editors/stencil/StencilLabel.h"
#include "editors/stencil/StencilRadar.h"
#include "gui/widgets/GUI_PushButton.h"
#include "images/exposureseries.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "views/HDRImagePreview.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstring>
#include <vector>

using namespace apptest;

namespace test_StencilPainterEndToEnd_local {

constexpr int kSpotDiameter = 9;

// A picture read back as grey values 0..1, top row first.
struct SGrey {
    int width = 0, height = 0;
    std::vector<double> v;
    double at(int x, int y) const { return v[std::size_t(y) * width + x]; }
    // The mean inside a disc of radius r0 and in the ring r1..r2 around it.
    double mean(QPoint c, double r0, double r1 = -1.0) const
    {
        double sum = 0.0;
        int n = 0;
        const int reach = int(std::ceil(std::max(r0, r1)));
        for (int y = c.y() - reach; y <= c.y() + reach; ++y)
            for (int x = c.x() - reach; x <= c.x() + reach; ++x) {
                const double d = std::hypot(x - c.x(), y - c.y());
                if (x < 0 || y < 0 || x >= width || y >= height) continue;
                if (r1 < 0.0 ? d <= r0 : (d >= r0 && d <= r1)) {
                    sum += at(x, y);
                    ++n;
                }
            }
        return n ? sum / n : 0.0;
    }
};

SGrey readGrey(const QString &path)
{
    SGrey g;
    FIBITMAP *b = FreeImage_Load(FreeImage_GetFileType(path.toLocal8Bit().constData(), 0),
                                 path.toLocal8Bit().constData(), 0);
    if (!b) return g;
    g.width = int(FreeImage_GetWidth(b));
    g.height = int(FreeImage_GetHeight(b));
    g.v.resize(std::size_t(g.width) * g.height);
    const bool wide = FreeImage_GetImageType(b) == FIT_RGB16;
    const int bytes = int(FreeImage_GetBPP(b)) / 8;
    for (int y = 0; y < g.height; ++y) {
        const BYTE *row = FreeImage_GetScanLine(b, g.height - 1 - y);
        for (int x = 0; x < g.width; ++x) {
            double s = 0.0;
            if (wide) {
                const auto *p = reinterpret_cast<const std::uint16_t *>(row) + 3 * x;
                s = (p[0] + p[1] + p[2]) / (3.0 * 65535.0);
            } else {
                const BYTE *p = row + bytes * x;
                s = (p[0] + p[1] + p[2]) / (3.0 * 255.0);
            }
            g.v[std::size_t(y) * g.width + x] = s;
        }
    }
    FreeImage_Unload(b);
    return g;
}

// The pixel bytes of a saved picture, for a comparison bit for bit.
std::vector<BYTE> pixelBytes(const QString &path)
{
    std::vector<BYTE> out;
    FIBITMAP *b = FreeImage_Load(FreeImage_GetFileType(path.toLocal8Bit().constData(), 0),
                                 path.toLocal8Bit().constData(), 0);
    if (!b) return out;
    const unsigned line = FreeImage_GetLine(b);
    for (unsigned y = 0; y < FreeImage_GetHeight(b); ++y) {
        const BYTE *row = FreeImage_GetScanLine(b, int(y));
        out.insert(out.end(), row, row + line);
    }
    FreeImage_Unload(b);
    return out;
}

// The test photograph with a dark spot of 9 pixels planted in its calmest
// part (the 33 x 33 block of least variation of mid-grey brightness).
// Returns the spot's centre relative to the picture's size (the program
// may scale the picture it opens), or (-1, -1).
QPointF plantSpot(const QString &from, const QString &to)
{
    FIBITMAP *loaded = FreeImage_Load(FIF_JPEG, from.toLocal8Bit().constData(), 0);
    if (!loaded) return QPointF(-1, -1);
    FIBITMAP *b = FreeImage_ConvertTo24Bits(loaded);
    FreeImage_Unload(loaded);
    const int w = int(FreeImage_GetWidth(b)), h = int(FreeImage_GetHeight(b));
    auto grey = [&](int x, int y) {
        const BYTE *p = FreeImage_GetScanLine(b, h - 1 - y) + 3 * x;
        return (p[0] + p[1] + p[2]) / 3.0;
    };
    QPoint best(-1, -1);
    double bestVariance = 1e30;
    for (int cy = 48; cy < h - 48; cy += 4)
        for (int cx = 48; cx < w - 48; cx += 4) {
            double sum = 0.0, sq = 0.0;
            for (int y = cy - 16; y <= cy + 16; ++y)
                for (int x = cx - 16; x <= cx + 16; ++x) {
                    const double v = grey(x, y);
                    sum += v;
                    sq += v * v;
                }
            const double n = 33.0 * 33.0, m = sum / n, variance = sq / n - m * m;
            if (m > 60.0 && m < 200.0 && variance < bestVariance) {
                bestVariance = variance;
                best = QPoint(cx, cy);
            }
        }
    const double r = kSpotDiameter / 2.0;
    for (int y = best.y() - 5; y <= best.y() + 5; ++y)
        for (int x = best.x() - 5; x <= best.x() + 5; ++x) {
            if (std::hypot(x - best.x(), y - best.y()) > r) continue;
            BYTE *p = FreeImage_GetScanLine(b, h - 1 - y) + 3 * x;
            for (int c = 0; c < 3; ++c)
                p[c] = BYTE(p[c] * 3 / 10);
        }
    const bool saved = FreeImage_Save(FIF_PNG, b, to.toLocal8Bit().constData(), 0);
    FreeImage_Unload(b);
    return saved ? QPointF((best.x() + 0.5) / w, (best.y() + 0.5) / h) : QPointF(-1, -1);
}

// The pixel of a picture at a relative position.
QPoint pixelAt(QPointF rel, int width, int height)
{
    return QPoint(int(rel.x() * width), int(rel.y() * height));
}

class StencilPainterEndToEnd : public apptest::AnsweringWindowSuite
{
protected:
    QString worldTag() const override { return QStringLiteral("stencil"); }
    // Saves the result as the user does; a missing result writes no file.
    bool saveResult(const QString &path)
    {
        w->saveResultImage(path);
        return QFile::exists(path);
    }
    // The photograph with its spot opened in the finishing mode; the spot's
    // relative centre, or (-1, -1).
    QPointF openDustyPhoto()
    {
        const QString photo = world->filesFolder() + "/dusty.png";
        const QPointF spot = plantSpot(QStringLiteral(MP_TEST_DATA_DIR) + "/photo_board.jpg", photo);
        if (spot.x() < 0) return spot;
        w->loadImage(photo);
        if (!w->m_pExposureSeries) return QPointF(-1, -1);
        w->postProcessingAct->trigger();
        return spot;
    }
};

TEST_F(StencilPainterEndToEnd, AStencilOnADustSpotHidesItAndComesBackWithTheProject)
{
    const QPointF spotRel = openDustyPhoto();
    ASSERT_GE(spotRel.x(), 0);
    HDRPostProcessingDockWidget *dock = w->m_pPostProcessingDockWidget;
    ASSERT_TRUE(dock->ModeFinishButton()->isChecked());
    ASSERT_NE(dock->m_pStencilGroupBox, nullptr);
    EXPECT_TRUE(dock->m_pStencilGroupBox->isVisibleTo(dock));
    EXPECT_TRUE(dock->m_pStencilOpenButton->isEnabled());
    EXPECT_EQ(MP_UI_GetPPStencilCopyMode(), 1);

    const QString plain = world->filesFolder() + "/plain.tif";
    ASSERT_TRUE(saveResult(plain)) << w->m_lTexts.join(" | ").toStdString();
    const SGrey before = readGrey(plain);
    ASSERT_GT(before.width, 0);
    const QPoint spot = pixelAt(spotRel, before.width, before.height);
    const double ringBefore = before.mean(spot, 7.0, 12.0);
    EXPECT_LT(before.mean(spot, 3.0), 0.7 * ringBefore);

    CStencilPainter *painter = w->m_pStencilPainter;
    ASSERT_NE(painter, nullptr);
    const bool previewBefore = COptions::getInstance()->m_bPreviewMode;
    bool previewWhileShown = false;
    QSize shownSize;
    const bool shown = clickAndWorkInWindow(dock->m_pStencilOpenButton, painter, [&] {
        previewWhileShown = COptions::getInstance()->m_bPreviewMode;
        shownSize = QSize(painter->Image().size.width(), painter->Image().size.height());
        CStencilLabel *canvas = painter->Canvas();
        EXPECT_TRUE(canvas->IsStencilEditEnabled());
        // New stencil, then a click on the spot.
        painter->NewStencilButton()->click();
        EXPECT_TRUE(painter->IsNewStencilMode());
        const QPoint at = canvas->GetImagePos(spotRel).toPoint();
        QTest::mouseMove(canvas, at);
        QTest::mouseClick(canvas, Qt::LeftButton, {}, at);
        EXPECT_EQ(painter->GetNumStencils(), 1u);
        painter->FinishButton()->click();
    });
    ASSERT_TRUE(shown);
    // The painter got the preview-size result.
    EXPECT_TRUE(previewWhileShown);
    EXPECT_EQ(shownSize, w->m_pExposureSeries->GetResultSize(true));
    EXPECT_EQ(COptions::getInstance()->m_bPreviewMode, previewBefore);
    ASSERT_EQ(painter->GetNumStencils(), 1u);
    EXPECT_EQ(MP_UI_GetPPStencilCopyMode(), 1);
    // The stencil sits on the spot and copies from elsewhere.
    const SStencilData stencil = painter->GetStencilData(0);
    EXPECT_NEAR(stencil.pntDstPosRel.x() * before.width, spot.x() + 0.5, 2.0);
    EXPECT_NEAR(stencil.pntDstPosRel.y() * before.height, spot.y() + 0.5, 2.0);
    EXPECT_GT(std::hypot((stencil.pntSrcPosRel.x() - stencil.pntDstPosRel.x()) * before.width,
                         (stencil.pntSrcPosRel.y() - stencil.pntDstPosRel.y()) * before.height),
              kSpotDiameter);

    const QString cleaned = world->filesFolder() + "/cleaned.tif";
    ASSERT_TRUE(saveResult(cleaned)) << w->m_lTexts.join(" | ").toStdString();
    const SGrey after = readGrey(cleaned);
    ASSERT_EQ(after.width, before.width);
    const double spotAfter = after.mean(spot, 3.0), ringAfter = after.mean(spot, 7.0, 12.0);
    EXPECT_NEAR(spotAfter, ringAfter, 0.02 * ringAfter) << "spot " << spotAfter << " ring " << ringAfter;

    // Project round trip: the same stencils and the same result bit for bit.
    const QString project = world->filesFolder() + "/dusty.varnookProject";
    ASSERT_TRUE(w->SaveProjectFromFilePath(project)) << w->m_lTexts.join(" | ").toStdString();
    ASSERT_TRUE(w->newProject());
    EXPECT_EQ(painter->GetNumStencils(), 0u);
    w->openProject(project);
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    ASSERT_EQ(painter->GetNumStencils(), 1u);
    const SStencilData reopened = painter->GetStencilData(0);
    EXPECT_EQ(reopened.pntDstPosRel, stencil.pntDstPosRel);
    EXPECT_EQ(reopened.pntSrcPosRel, stencil.pntSrcPosRel);
    EXPECT_EQ(reopened.fRadiusRel, stencil.fRadiusRel);
    EXPECT_EQ(reopened.fOpacity, stencil.fOpacity);
    EXPECT_EQ(reopened.bFindBestMatch, stencil.bFindBestMatch);
    const QString again = world->filesFolder() + "/again.tif";
    ASSERT_TRUE(saveResult(again)) << w->m_lTexts.join(" | ").toStdString();
    const std::vector<BYTE> a = pixelBytes(cleaned), b = pixelBytes(again);
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == b);
}

TEST_F(StencilPainterEndToEnd, CopyToOriginalMakesTheResultTheMasterPicture)
{
    const QPointF spotRel = openDustyPhoto();
    ASSERT_GE(spotRel.x(), 0);
    HDRPostProcessingDockWidget *dock = w->m_pPostProcessingDockWidget;
    // A stencil on the spot, so that the result differs from the source.
    SStencilData d;
    d.pntDstPosRel = spotRel;
    d.pntSrcPosRel = QPointF(d.pntDstPosRel.x() + 0.05, d.pntDstPosRel.y());
    d.fRadiusRel = 0.02f;
    d.bFindBestMatch = false;
    w->m_pStencilPainter->SetStencilData(0u, d);

    // Two more stencils for the screenshot of the correction window, opened
    // from the dock; they stay for the copy.
    for (unsigned i : {1u, 2u}) {
        SStencilData more = d;
        more.pntDstPosRel = QPointF(0.3 * i, 0.4 + 0.1 * i);
        more.pntSrcPosRel = QPointF(0.3 * i + 0.06, 0.4 + 0.1 * i);
        more.fRadiusRel = 0.02f + 0.01f * i;
        w->m_pStencilPainter->SetStencilData(i, more);
    }
    CStencilPainter *painter = w->m_pStencilPainter;
    bool shot = false;
    const bool shown = clickAndWorkInWindow(dock->m_pStencilOpenButton, painter, [&] {
        painter->Update(); // synchronous; grab() paints what it asked for
        QCoreApplication::processEvents();
        const QString shots = QStringLiteral(MP_BUILD_DIR) + "/screenshots/";
        QDir().mkpath(shots);
        shot = painter->grab().save(shots + "stencil_painter_dock.png");
        painter->FinishButton()->click();
    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(shot);
    ASSERT_EQ(painter->GetNumStencils(), 3u);

    // The full-size result as copy to original will take it.
    ASSERT_TRUE(COptions::getInstance()->m_bPreviewMode);
    w->m_pImagePreview->TogglePreviewMode();
    ASSERT_FALSE(COptions::getInstance()->m_bPreviewMode);
    int width = 0, height = 0;
    const std::uint16_t *r = w->GetActualResultBuffer(width, height);
    ASSERT_NE(r, nullptr);
    const std::vector<std::uint16_t> result(r, r + std::size_t(width) * height * 3);
    w->m_pImagePreview->TogglePreviewMode();

    CExposure *master = w->m_pExposureSeries->GetMaster();
    ASSERT_NE(master, nullptr);
    ASSERT_EQ(QSize(master->m_iWidth, master->m_iHeight), QSize(width, height));
    EXPECT_FALSE(std::equal(result.begin(), result.end(), master->m_pBuffer));
    const int undoBefore = w->m_iUndoLevel;

    dock->CopyToOriginalButton()->click();
    EXPECT_TRUE(w->m_lTexts.isEmpty()) << w->m_lTexts.join(" | ").toStdString();
    EXPECT_TRUE(std::equal(result.begin(), result.end(), master->m_pBuffer));
    EXPECT_EQ(w->m_iUndoLevel, undoBefore + 1);
    // The stencils are in the source now and were cleared.
    EXPECT_EQ(w->m_pStencilPainter->GetNumStencils(), 0u);
    EXPECT_TRUE(COptions::getInstance()->m_bPreviewMode);
}

} // namespace test_StencilPainterEndToEnd_local
