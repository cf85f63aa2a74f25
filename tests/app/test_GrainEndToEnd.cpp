// The grain panel through the main window: reached from "Tonemapping/
// Post-Processing" in the finishing mode, and natural grain changes the
// saved result.
#include "AppTestUtil.h"
#include "core/init/MP_init.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "gui/widgets/HDRSlider.h"
#include "processing/PostProcessing.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

using namespace apptest;

namespace {

// The mean absolute difference of two 8-bit images of one size, per sample.
double GrainMeanDifference(const QString &a, const QString &b)
{
    FIBITMAP *x = FreeImage_Load(FIF_TIFF, a.toLocal8Bit().constData(), 0);
    FIBITMAP *y = FreeImage_Load(FIF_TIFF, b.toLocal8Bit().constData(), 0);
    double diff = -1.0;
    if (x && y && FreeImage_GetWidth(x) == FreeImage_GetWidth(y) && FreeImage_GetHeight(x) == FreeImage_GetHeight(y)) {
        const unsigned pitch = FreeImage_GetLine(x), h = FreeImage_GetHeight(x);
        double sum = 0.0;
        for (unsigned r = 0; r < h; ++r) {
            const BYTE *p = FreeImage_GetScanLine(x, int(r));
            const BYTE *q = FreeImage_GetScanLine(y, int(r));
            for (unsigned i = 0; i < pitch; ++i)
                sum += std::abs(int(p[i]) - int(q[i]));
        }
        diff = sum / double(pitch) / double(h);
    }
    if (x)
        FreeImage_Unload(x);
    if (y)
        FreeImage_Unload(y);
    return diff;
}

class GrainEndToEnd : public apptest::AnsweringWindowSuite
{
protected:
    QString worldTag() const override { return QStringLiteral("grain"); }
    void prepareWorld() override
    {
        // The grain forms are the program's grain textures, built beside bin/.
        const QDir built(buildDataFolder() + "textures");
        for (const QString &name : built.entryList({QStringLiteral("gr_grain*.dat")}, QDir::Files))
            QFile::copy(built.filePath(name), world->dataFolder() + "/textures/" + name);
    }
};

} // namespace

TEST_F(GrainEndToEnd, NaturalGrainChangesTheSavedResult)
{
    // The command is in the Bearbeiten menu and on the tool bar once the
    // program has an image.
    EXPECT_TRUE(w->m_pEditMenu->actions().contains(w->postProcessingAct));
    ASSERT_TRUE(QFile::exists(world->dataFolder() + "/textures/gr_grain01.dat"));
    w->loadImage(QStringLiteral(MP_TEST_DATA_DIR) + "/photo_board.jpg");
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    EXPECT_TRUE(w->m_pToolBar->actions().contains(w->postProcessingAct));
    w->postProcessingAct->trigger();
    HDRPostProcessingDockWidget *dock = w->m_pPostProcessingDockWidget;
    ASSERT_NE(dock, nullptr);
    EXPECT_TRUE(dock->ModeFinishButton()->isChecked());
    EXPECT_TRUE(dock->m_pGrainGroupBox->isVisibleTo(dock));
    EXPECT_EQ(dock->m_pGrainGroupBox->title(), QStringLiteral("Filmkorn"));
    EXPECT_FALSE(dock->m_pFilmTypGroupBox->isVisibleTo(dock));

    const QString plain = world->filesFolder() + "/plain.tif";
    const QString grained = world->filesFolder() + "/grained.tif";
    w->saveResultImage(plain);
    dock->m_pGrainAnalogButton->click();
    {
        // The user drags the ISO handle up and lets it go.
        QSlider *inner = dock->m_pGrainAnalogISOSlider->GetInnerSlider();
        inner->setSliderDown(true);
        inner->setValue(3200);
        inner->setSliderDown(false);
    }
    w->saveResultImage(grained);
    ASSERT_TRUE(QFile::exists(plain)) << w->m_lTexts.join(" | ").toStdString();
    ASSERT_TRUE(QFile::exists(grained)) << w->m_lTexts.join(" | ").toStdString();
    const double diff = GrainMeanDifference(plain, grained);
    EXPECT_GT(diff, 1.0);

    // Switched off again, the result is the plain one.
    dock->m_pGrainAnalogButton->click();
    const QString again = world->filesFolder() + "/again.tif";
    w->saveResultImage(again);
    EXPECT_EQ(GrainMeanDifference(plain, again), 0.0);
}
