// The motif, flag, cube, bubble and aging looks through the real main
// window, offscreen with a fresh home folder: the operator add-on package
// imported through Addons > "Addon importieren", the program restarted, a
// photograph opened. The looks are listed under their catalogue types,
// the flags (slots 360..391, drawn by the build) are marked needed and
// loaded at their drawn size, and a preset with "Flaggen" changes the
// saved result, which equals the flag kernel run alone on the same picture
// with the same record. With MP_PATTERNS_SHOTS naming a folder, each
// look's operator page and its result on the photograph are saved there
// as PNG files.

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

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTest>

#include <memory>
#include <vector>

namespace test_PatternsRoad_local {

using namespace apptest;

namespace {

const QString kLadyBird = QStringLiteral("/usr/share/backgrounds/mate/nature/LadyBird.jpg");

// The looks, the names of their test presets and their catalogue types.
const char *const kLooks[][3] = {
    {"MP_calcPixelFlags", "Muster Flaggen", "color"},
    {"MP_calcPixelMotiv", "Muster Fußball", "color"},
    {"MP_calcPixelHWMotiv", "Muster Halloween", "color"},
    {"MP_calcPixelCubify", "Muster Würfel", "artwork"},
    {"MP_calcPixelSoapBubbles", "Muster Seifenblasen", "artwork"},
    {"MP_calcPixelAirBubbles", "Muster Luftblasen", "artwork"},
    {"MP_calcPixelBubble", "Muster Bubble-Tea", "artwork"},
    {"MP_calcPixelAging", "Muster Alterung", "exposure"},
};

class PatternsRoad : public e2etest::AddonRoadSuite
{
protected:
    void SetUp() override
    {
        // Two starts of the window with the whole catalogue: its own CTest
        // entry.
        setUpRoad("MP_E2E_PATTERNS", "test_e2e_patterns", "patterns-road");
        if (IsSkipped() || HasFatalFailure())
            return;
        int stamp = 1700002000;
        for (const auto &look : kLooks) {
            QFile f(m_pWorld->dataFolder() + "/settings/varnookpp_v3_9" + QString::number(stamp % 100) + "_" +
                    QString(look[0]).mid(12).toLower() + ".ini");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            const QByteArray text = e2etest::presetFor(look[0], QString::fromUtf8(look[1]), stamp++);
            ASSERT_FALSE(text.isEmpty()) << look[0];
            f.write(text);
        }
        // The flags, motifs, cube sheet and bubbles as the build drew them.
        const QDir drawn(QStringLiteral(MP_BUILD_DIR) + "/textures");
        const QStringList pictures =
            drawn.entryList({"cd0_flag*", "cd0_motiv_*", "cd2_hwmotiv*", "2d_cubes*", "2d_bubble*"}, QDir::Files);
        ASSERT_EQ(pictures.size(), 32 + 10 + 18 + 1 + 6);
        for (const QString &f : pictures)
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

TEST_F(PatternsRoad, FlagsLoadAndAFlagPresetEqualsTheKernel)
{
    e2etest::YesAnswerer answers;
    start();
    ASSERT_NO_FATAL_FAILURE(importPackage(answers));

    // Restart: the looks are offered under their types, the flags needed.
    start();
    for (const auto &look : kLooks) {
        EXPECT_TRUE(w->m_pPostProcessingDockWidget->IsKernelInWidgetList(look[0])) << look[0];
        const MP_OperatorRow *row = MP_OperatorTableFind(look[0]);
        ASSERT_NE(row, nullptr);
        EXPECT_STREQ(row->type, look[2]) << look[0];
    }
    for (int slot = 360; slot <= 391; ++slot)
        EXPECT_TRUE(MP_UI_GetTextureNeeded(slot)) << slot;

    const QString photo = e2etest::smallPhoto(kLadyBird, m_pWorld->filesFolder(), e2etest::kRoadPixels);
    ASSERT_FALSE(photo.isEmpty());
    ASSERT_NO_FATAL_FAILURE(openPhoto(photo));
    const QString plain = m_pWorld->filesFolder() + "/plain.tif";
    w->saveResultImage(plain);
    ASSERT_TRUE(QFile::exists(plain));

    // The flags are loaded at their drawn size, as 8-bit pictures.
    for (int slot = 360; slot <= 391; ++slot) {
        EXPECT_NE(MP_UI_GetTexturePointer(slot), nullptr) << slot;
        EXPECT_EQ(MP_UI_GetTextureSizeX(slot), 1024) << slot;
        EXPECT_EQ(MP_UI_GetTextureSizeY(slot), 768) << slot;
        EXPECT_EQ(MP_UI_GetTextureItemsize(slot), 3) << slot;
    }

    // The flag preset, saved with every kernel run of the save recorded.
    ASSERT_TRUE(apply("Muster Flaggen"));
    std::vector<e2etest::SKernelRun> runs;
    CPostProcessing::Environment().executeKernel = e2etest::recordingKernel(runs, m_Previous);
    const QString flagged = m_pWorld->filesFolder() + "/flags.tif";
    w->saveResultImage(flagged);
    CPostProcessing::Environment().executeKernel = m_Previous;
    int fw = 0, fh = 0, qw = 0, qh = 0, bits = 0, plainBits = 0;
    const std::vector<std::uint16_t> saved = e2etest::readTiff(flagged, &fw, &fh, &bits);
    const std::vector<std::uint16_t> before = e2etest::readTiff(plain, &qw, &qh, &plainBits);
    ASSERT_FALSE(saved.empty());
    ASSERT_EQ(saved.size(), before.size());
    EXPECT_NE(saved, before) << "the flag preset changes the saved result";
    // The save's flag run, replayed on the kernel alone: the picture the
    // save hands on to its next kernel is the kernel's result, bit for bit.
    ASSERT_NO_FATAL_FAILURE(e2etest::expectSaveGoesOnFromKernel(runs, "MP_calcPixelFlags", fw, fh, "flag"));

    // Screenshots of the looks' pages and results, when asked for.
    const QString shots = qEnvironmentVariable("MP_PATTERNS_SHOTS");
    if (shots.isEmpty())
        return;
    QDir().mkpath(shots);
    HDRPostProcessingDockWidget *dock = w->m_pPostProcessingDockWidget;
    for (const auto &look : kLooks) {
        SCOPED_TRACE(look[0]);
        if (QString(look[0]) != "MP_calcPixelFlags") {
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

} // namespace test_PatternsRoad_local
