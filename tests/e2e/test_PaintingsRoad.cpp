// The painting looks through the real main window, offscreen with a fresh
// home folder: the operator add-on package imported through Addons >
// "Addon importieren", the program restarted, a photograph opened. The
// brush strokes find their brushes (slots 440..471 and 770..785, drawn by
// the build) marked needed and loaded, and their presets change the
// picture; a preset with the polygon cells changes the saved result, which
// equals the polygon kernel run alone on the same picture with the same
// record. With MP_PAINTINGS_SHOTS naming a folder, each of the eight looks'
// operator page and its result on the photograph are saved there as PNG
// files.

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

namespace test_PaintingsRoad_local {

using namespace apptest;

namespace {

const QString kLadyBird = QStringLiteral("/usr/share/backgrounds/mate/nature/LadyBird.jpg");

// The eight looks with the names of their test presets.
const char *const kLooks[][2] = {
    {"MP_calcPixelWaxPaint", "Malerei Wachs"},           {"MP_calcPixelPlastics", "Malerei Folie"},
    {"MP_calcPixelPaintbrush", "Malerei Pinselstriche"}, {"MP_calcPixelAquaPaintbrush", "Malerei Aquarell"},
    {"MP_calcPixelPainting", "Malerei Pinselzeichnung"}, {"MP_calcPixelOelbild", "Malerei Barock"},
    {"MP_calcPixelPolygonize", "Malerei Polygone"},      {"MP_calcPixelPointilize", "Malerei Abstrakt"},
};

class PaintingsRoad : public e2etest::AddonRoadSuite
{
protected:
    void SetUp() override
    {
        // Two starts of the window with the whole catalogue: its own CTest
        // entry.
        setUpRoad("MP_E2E_PAINTINGS", "test_e2e_paintings", "paintings-road");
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
        // The brushes and blots as the build drew them.
        const QDir drawn(QStringLiteral(MP_BUILD_DIR) + "/textures");
        const QStringList brushes = drawn.entryList({"2d_pbrush*", "2d_Aquarell*"}, QDir::Files);
        ASSERT_EQ(brushes.size(), 48);
        for (const QString &f : brushes)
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

TEST_F(PaintingsRoad, BrushesAreLoadedAndAPolygonPresetEqualsTheKernel)
{
    e2etest::YesAnswerer answers;
    start();
    ASSERT_NO_FATAL_FAILURE(importPackage(answers));

    // Restart: the eight looks are offered, the brushes needed.
    start();
    for (const auto &look : kLooks)
        EXPECT_TRUE(w->m_pPostProcessingDockWidget->IsKernelInWidgetList(look[0])) << look[0];
    for (int slot : {440, 471, 770, 785})
        EXPECT_TRUE(MP_UI_GetTextureNeeded(slot)) << slot;

    const QString photo = e2etest::smallPhoto(kLadyBird, m_pWorld->filesFolder(), e2etest::kRoadPixels);
    ASSERT_FALSE(photo.isEmpty());
    ASSERT_NO_FATAL_FAILURE(openPhoto(photo));
    const QString plain = m_pWorld->filesFolder() + "/plain.tif";
    w->saveResultImage(plain);
    ASSERT_TRUE(QFile::exists(plain));

    // The brush strokes: their brushes are loaded at their drawn size, with
    // a mask in green's high byte, and both run.
    for (int slot = 440; slot <= 785; slot = slot == 471 ? 770 : slot + 1) {
        const int side = slot < 770 ? 64 : 128;
        const auto *t = static_cast<const std::uint16_t *>(MP_UI_GetTexturePointer(slot));
        ASSERT_NE(t, nullptr) << slot;
        EXPECT_EQ(MP_UI_GetTextureSizeX(slot), side) << slot;
        EXPECT_EQ(MP_UI_GetTextureSizeY(slot), side) << slot;
        EXPECT_EQ(MP_UI_GetTextureItemsize(slot), 6) << slot;
        EXPECT_LE(t[1] >> 8, 3) << slot << ": the corner lies outside the stamp";
        const std::size_t centre = 3 * (std::size_t(side / 2) * std::size_t(side) + std::size_t(side / 2)) + 1;
        EXPECT_GT(t[centre] >> 8, 3) << slot << ": the centre paints";
    }
    ASSERT_TRUE(apply("Malerei Pinselstriche"));
    ASSERT_TRUE(apply("Malerei Aquarell"));

    // The polygon cells, saved with every kernel run of the save recorded.
    ASSERT_TRUE(apply("Malerei Polygone"));
    std::vector<e2etest::SKernelRun> runs;
    CPostProcessing::Environment().executeKernel = e2etest::recordingKernel(runs, m_Previous);
    const QString cells = m_pWorld->filesFolder() + "/polygons.tif";
    w->saveResultImage(cells);
    CPostProcessing::Environment().executeKernel = m_Previous;
    int pw = 0, ph = 0, qw = 0, qh = 0, bits = 0, plainBits = 0;
    const std::vector<std::uint16_t> saved = e2etest::readTiff(cells, &pw, &ph, &bits);
    const std::vector<std::uint16_t> before = e2etest::readTiff(plain, &qw, &qh, &plainBits);
    ASSERT_FALSE(saved.empty());
    ASSERT_EQ(saved.size(), before.size());
    EXPECT_NE(saved, before) << "the polygon preset changes the saved result";
    // The save's polygon run, replayed on the kernel alone: the picture the
    // save hands on to its next kernel is the kernel's result, bit for bit.
    ASSERT_NO_FATAL_FAILURE(e2etest::expectSaveGoesOnFromKernel(runs, "MP_calcPixelPolygonize", pw, ph, "polygon"));

    // Screenshots of the eight pages and results, when asked for.
    const QString shots = qEnvironmentVariable("MP_PAINTINGS_SHOTS");
    if (shots.isEmpty())
        return;
    QDir().mkpath(shots);
    HDRPostProcessingDockWidget *dock = w->m_pPostProcessingDockWidget;
    for (const auto &look : kLooks) {
        SCOPED_TRACE(look[0]);
        ASSERT_TRUE(apply(look[1]));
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

} // namespace test_PaintingsRoad_local
