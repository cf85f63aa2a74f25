// The drawing looks through the real main window, offscreen with a fresh
// home folder: the operator add-on package imported through Addons >
// "Addon importieren", the program restarted, a photograph opened. The
// chalk drawing finds its papers (slots 510..513, drawn by the build) marked
// needed and loaded, and its preset changes the picture; a preset with the
// pencil drawing changes the saved result, which equals the pencil kernel
// run alone on the same picture with the same record. With MP_DRAWINGS_SHOTS
// naming a folder, each of the seven looks' operator page and its result
// on the photograph are saved there as PNG files.

#include "tests/app/AppTestUtil.h"
#include "tests/e2e/AddonRoadUtil.h"
#include "tests/e2e/E2eUtil.h"
#include "core/execution/openclmanager.h"
#include "core/execution/toolkit/MP_operatortable.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/HDRPresetGroupBox.h"
#include "processing/HDRPresetsDockWidget.h"
#include "processing/OperatorListWidgets.h"
#include "processing/PostProcessing.h"
#include "resources/generate/AddonPackage.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"

#include <gtest/gtest.h>

#include <FreeImage.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <memory>
#include <vector>

namespace test_DrawingsRoad_local {

using namespace apptest;

namespace {

const QString kLadyBird = QStringLiteral("/usr/share/backgrounds/mate/nature/LadyBird.jpg");

// The seven looks with the names of their test presets.
const char *const kLooks[][2] = {
    {"MP_calcPixelPencilPaint", "Zeichnung Bleistift"},   {"MP_calcPixelColorPencilPaint", "Zeichnung Buntstift"},
    {"MP_calcPixelComicPaint", "Zeichnung Comic"},        {"MP_calcPixelChalkPaint", "Zeichnung Kreide"},
    {"MP_calcPixelHatching", "Zeichnung Schraffur"},      {"MP_calcPixelLightPaint", "Zeichnung Licht"},
    {"MP_calcPixelOilpaint", "Zeichnung Gemälde"},
};

class DrawingsRoad : public e2etest::AddonRoadSuite
{
protected:
    void SetUp() override
    {
        // Two starts of the window with the whole catalogue: its own CTest
        // entry.
        setUpRoad("MP_E2E_DRAWINGS", "test_e2e_drawings", "drawings-road");
        if (IsSkipped() || HasFatalFailure())
            return;
        int stamp = 1700001000;
        for (const auto &look : kLooks) {
            QFile f(m_pWorld->dataFolder() + "/settings/varnookpp_v3_9" + QString::number(stamp % 100) + "_" +
                    QString(look[0]).mid(12).toLower() + ".ini");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            const QByteArray text = e2etest::presetFor(look[0], QString::fromUtf8(look[1]), stamp++);
            ASSERT_FALSE(text.isEmpty()) << look[0];
            f.write(text);
        }
        // The chalk papers as the build drew them.
        const QDir drawn(QStringLiteral(MP_BUILD_DIR) + "/textures");
        const QStringList papers = drawn.entryList({"2d_chalk*"}, QDir::Files);
        ASSERT_EQ(papers.size(), 4);
        for (const QString &f : papers)
            ASSERT_TRUE(QFile::copy(drawn.filePath(f), m_pWorld->dataFolder() + "/textures/" + f));
        MP_UI_SetPreviewScalingFactor(0.25f);
        m_Previous = CPostProcessing::Environment().executeKernel;
    }
    void TearDown() override
    {
        CPostProcessing::Environment().executeKernel = m_Previous;
        AddonRoadSuite::TearDown();
    }

    MP_ExecuteKernelFunction m_Previous;
};

} // namespace

TEST_F(DrawingsRoad, ChalkFindsItsPaperAndAPencilPresetEqualsTheKernel)
{
    e2etest::YesAnswerer answers;
    start();
    ASSERT_NO_FATAL_FAILURE(importPackage(answers));

    // Restart: the seven looks are offered, the chalk papers needed.
    start();
    for (const auto &look : kLooks)
        EXPECT_TRUE(w->m_pPostProcessingDockWidget->IsKernelInWidgetList(look[0])) << look[0];
    for (int slot = 510; slot <= 513; ++slot)
        EXPECT_TRUE(MP_UI_GetTextureNeeded(slot)) << slot;

    const QString photo = e2etest::smallPhoto(kLadyBird, m_pWorld->filesFolder(), e2etest::kRoadPixels);
    ASSERT_FALSE(photo.isEmpty());
    ASSERT_NO_FATAL_FAILURE(openPhoto(photo));
    const QString plain = m_pWorld->filesFolder() + "/plain.tif";
    w->saveResultImage(plain);
    ASSERT_TRUE(QFile::exists(plain));

    // The chalk drawing: its papers are loaded at their drawn size, and it
    // runs.
    for (int slot = 510; slot <= 513; ++slot) {
        EXPECT_NE(MP_UI_GetTexturePointer(slot), nullptr) << slot;
        EXPECT_EQ(MP_UI_GetTextureSizeX(slot), 512) << slot;
        EXPECT_EQ(MP_UI_GetTextureSizeY(slot), 512) << slot;
    }
    ASSERT_TRUE(apply("Zeichnung Kreide"));

    // The pencil drawing, saved with every kernel run of the save recorded.
    ASSERT_TRUE(apply("Zeichnung Bleistift"));
    std::vector<e2etest::SKernelRun> runs;
    CPostProcessing::Environment().executeKernel = e2etest::recordingKernel(runs, m_Previous);
    const QString pencil = m_pWorld->filesFolder() + "/pencil.tif";
    w->saveResultImage(pencil);
    CPostProcessing::Environment().executeKernel = m_Previous;
    int pw = 0, ph = 0, qw = 0, qh = 0, bits = 0, plainBits = 0;
    const std::vector<std::uint16_t> saved = e2etest::readTiff(pencil, &pw, &ph, &bits);
    const std::vector<std::uint16_t> before = e2etest::readTiff(plain, &qw, &qh, &plainBits);
    ASSERT_FALSE(saved.empty());
    ASSERT_EQ(saved.size(), before.size());
    EXPECT_NE(saved, before) << "the pencil preset changes the saved result";
    // The save's pencil run, replayed on the kernel alone: the picture the
    // save hands on to its next kernel (the general corrections every saved
    // result gets) is the kernel's result, bit for bit.
    ASSERT_NO_FATAL_FAILURE(e2etest::expectSaveGoesOnFromKernel(runs, "MP_calcPixelPencilPaint", pw, ph, "pencil"));

    // Screenshots of the seven pages and results, when asked for.
    const QString shots = qEnvironmentVariable("MP_DRAWINGS_SHOTS");
    if (shots.isEmpty())
        return;
    QDir().mkpath(shots);
    HDRPostProcessingDockWidget *dock = w->m_pPostProcessingDockWidget;
    for (const auto &look : kLooks) {
        SCOPED_TRACE(look[0]);
        if (QString(look[0]) != "MP_calcPixelPencilPaint") {
            ASSERT_TRUE(apply(look[1]));
        }
        const QString base = shots + "/" + QString(look[0]).mid(12);
        EXPECT_TRUE(shown().save(base + "_result.png"));
        if (!w->postProcessingAct->isChecked())
            w->postProcessingAct->trigger();
        ASSERT_TRUE(waitFor([&] { return dock->isVisible(); }));
        ASSERT_GE(dock->OperatorListWidget()->count(), 1);
        if (!dock->ModeExpertButton()->isChecked())
            dock->ModeExpertButton()->click();
        dock->selectOperator(0);
        QCoreApplication::processEvents();
        const int page = dock->FindOperatorListItemIdxByRow(0);
        ASSERT_GE(page, 0);
        QWidget *pageWidget = dock->Page(page);
        ASSERT_NE(pageWidget, nullptr);
        pageWidget->adjustSize();
        EXPECT_TRUE(pageWidget->grab().save(base + "_page.png"));
    }
}

} // namespace test_DrawingsRoad_local
