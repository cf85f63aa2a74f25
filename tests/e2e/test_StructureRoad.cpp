// The structure operators through the real main window, offscreen with a
// fresh home folder: the operator add-on package imported through Addons >
// "Addon importieren", the program restarted, a photograph opened. The
// stone, film frame and spot are offered (the stone under "exposure", the
// other two under "artwork") and their textures, as the build drew them,
// are marked needed and loaded; a preset with "Struktur (Stein)" changes
// the saved result, which the save hands on exactly as the stone kernel
// gives it alone. The page and the result of the stone, the film frame and
// the spot are saved as PNG files (into MP_STRUCTURE_SHOTS when set, else
// e2e_screenshots/ in the build folder).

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
#include <QListWidget>
#include <QTest>

#include <memory>
#include <vector>

namespace test_StructureRoad_local {

using namespace apptest;

namespace {

const QString kLadyBird = QStringLiteral("/usr/share/backgrounds/mate/nature/LadyBird.jpg");

// The three operators, their presets' names, their type and their slots.
struct SLook {
    const char *kernel, *preset, *type;
    int first, last;
};
const SLook kLooks[] = {
    {"MP_calcPixelStructureStone", "Struktur Stein", "exposure", 200, 227},
    {"MP_calcPixelStructureFilmframe", "Struktur Filmrahmen", "artwork", 300, 329},
    {"MP_calcPixelStructureSpot", "Struktur Spot", "artwork", 740, 763},
};

class StructureRoad : public e2etest::AddonRoadSuite
{
protected:
    void SetUp() override
    {
        // Two starts of the window with the whole catalogue: its own CTest
        // entry.
        setUpRoad("MP_E2E_STRUCTURE", "test_e2e_structure", "structure-road");
        if (IsSkipped() || HasFatalFailure())
            return;
        int stamp = 1700002000;
        for (const SLook &look : kLooks) {
            QFile f(m_pWorld->dataFolder() + "/settings/varnookpp_v3_9" + QString::number(stamp % 100) + "_" +
                    QString(look.kernel).mid(12).toLower() + ".ini");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            const QByteArray text = e2etest::presetFor(look.kernel, QString::fromUtf8(look.preset), stamp++);
            ASSERT_FALSE(text.isEmpty()) << look.kernel;
            f.write(text);
        }
        // The stones, film frames and spots as the build drew them.
        const QDir drawn(QStringLiteral(MP_BUILD_DIR) + "/textures");
        const QStringList files = drawn.entryList({"an_stone*", "an_frame*", "li_spot*"}, QDir::Files);
        ASSERT_EQ(files.size(), 28 + 30 + 24);
        for (const QString &f : files)
            ASSERT_TRUE(QFile::copy(drawn.filePath(f), m_pWorld->dataFolder() + "/textures/" + f));
        MP_UI_SetPreviewScalingFactor(0.25f);
        m_Previous = CPostProcessing::Environment().executeKernel;
        const QString shots = qEnvironmentVariable("MP_STRUCTURE_SHOTS");
        m_sShots = shots.isEmpty() ? e2etest::shotsFolder("e2e_screenshots") : shots + "/";
        QDir().mkpath(m_sShots);
    }
    void TearDown() override
    {
        CPostProcessing::Environment().executeKernel = m_Previous;
        AddonRoadSuite::TearDown();
    }
    QListWidgetItem *listItem(const QString &kernel) const
    {
        QListWidget *list = w->m_pPostProcessingDockWidget->PostProcessListWidget();
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(Qt::UserRole).toUInt() == unsigned(qHash(kernel)))
                return list->item(i);
        return nullptr;
    }

    MP_ExecuteKernelFunction m_Previous;
    QString m_sShots;
};

} // namespace

TEST_F(StructureRoad, StoneChangesTheSavedResultAsItsKernelDoes)
{
    e2etest::YesAnswerer answers;
    start();
    EXPECT_FALSE(w->m_pPostProcessingDockWidget->IsKernelInWidgetList(kLooks[0].kernel)) << "offered before";
    ASSERT_NO_FATAL_FAILURE(importPackage(answers));

    // Restart: the three are offered under their types, their slots needed.
    start();
    HDRPostProcessingDockWidget *dock = w->m_pPostProcessingDockWidget;
    for (const SLook &look : kLooks) {
        SCOPED_TRACE(look.kernel);
        EXPECT_TRUE(dock->IsKernelInWidgetList(look.kernel));
        const MP_OperatorRow *row = MP_OperatorTableFind(look.kernel);
        ASSERT_NE(row, nullptr);
        EXPECT_STREQ(row->type, look.type);
        for (int slot = look.first; slot <= look.last; ++slot)
            EXPECT_TRUE(MP_UI_GetTextureNeeded(slot)) << slot;
    }
    // The stone under the exposure filter alone.
    QListWidgetItem *stone = listItem(kLooks[0].kernel);
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->text(), QStringLiteral("Struktur (Stein)"));

    const QString photo = e2etest::smallPhoto(kLadyBird, m_pWorld->filesFolder(), e2etest::kRoadPixels);
    ASSERT_FALSE(photo.isEmpty());
    ASSERT_NO_FATAL_FAILURE(openPhoto(photo));
    for (const SLook &look : kLooks)
        EXPECT_NE(MP_UI_GetTexturePointer(look.first), nullptr) << look.kernel;
    const QString plain = m_pWorld->filesFolder() + "/plain.tif";
    w->saveResultImage(plain);
    ASSERT_TRUE(QFile::exists(plain));

    // The stone, saved with every kernel run of the save recorded.
    ASSERT_TRUE(apply(kLooks[0].preset));
    std::vector<e2etest::SKernelRun> runs;
    CPostProcessing::Environment().executeKernel = e2etest::recordingKernel(runs, m_Previous);
    const QString saved = m_pWorld->filesFolder() + "/stone.tif";
    w->saveResultImage(saved);
    CPostProcessing::Environment().executeKernel = m_Previous;
    int sw = 0, sh = 0, pw = 0, ph = 0, bits = 0, plainBits = 0;
    const std::vector<std::uint16_t> after = e2etest::readTiff(saved, &sw, &sh, &bits);
    const std::vector<std::uint16_t> before = e2etest::readTiff(plain, &pw, &ph, &plainBits);
    ASSERT_FALSE(after.empty());
    ASSERT_EQ(after.size(), before.size());
    EXPECT_NE(after, before) << "the stone changes the saved result";
    ASSERT_NO_FATAL_FAILURE(
        e2etest::expectSaveGoesOnFromKernel(runs, "MP_calcPixelStructureStone", sw, sh, "stone"));

    // The pages and results of the three.
    for (const SLook &look : kLooks) {
        SCOPED_TRACE(look.kernel);
        if (&look != &kLooks[0]) {
            ASSERT_TRUE(apply(look.preset));
        }
        const QString base = m_sShots + "structure_" + QString(look.kernel).mid(12);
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

} // namespace test_StructureRoad_local
