// The geometric operators through the real main window, offscreen with a
// fresh home folder: the operator add-on package is imported through
// Addons > "Addon importieren"; after a restart the dock lists "Drehung"
// under the geometry filter; on a photograph, a preset with "Drehung" at
// its defaults is chosen and the page's "Winkel" moved to the right end,
// which turns the result half a turn. The page of "Drehung" is saved as a
// screenshot (into MP_GEOMETRY_SHOTS when set, else e2e_screenshots/ in the
// build folder).

#include "tests/app/AppTestUtil.h"
#include "tests/e2e/AddonRoadUtil.h"
#include "tests/e2e/E2eUtil.h"
#include "core/init/MP_init.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "gui/widgets/HDRSlider.h"
#include "gui/windows/HDRDialogs.h"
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
#include <QMenu>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>

#include <cstdlib>
#include <memory>

namespace test_GeometryRoad_local {

using namespace apptest;

namespace {

const QString kLadyBird = QStringLiteral("/usr/share/backgrounds/mate/nature/LadyBird.jpg");
const QString kRotate = QStringLiteral("MP_calcPixelRotate");

// A preset with "Drehung" at its defaults: "Winkel" and "Twist" in the
// middle, zoom 1:1, the centre in the middle, Normal at 100 %.
const char *kRotatePreset = R"([General]
TimeStamp=1700000910
DisplayName=Drehung Test
Category=natural
VersionMajor=3
VersionMinor=31
VersionBuild=3465
VersionFamily=11

[Operator_000000]
Kernel=MP_calcPixelRotate
eType=0
bActive=true
iprecalcSmooth=0
bReadBWPoint=false
bCalcBW=false
bCalcGradation=false
Parameter_0\eType=0
Parameter_0\pfValues\1\uiValue=500
Parameter_0\pfValues\size=1
Parameter_1\eType=0
Parameter_1\pfValues\1\uiValue=500
Parameter_1\pfValues\size=1
Parameter_2\eType=0
Parameter_2\pfValues\size=1
Parameter_3\eType=1
Parameter_3\pfValues\1\uiValue=500
Parameter_3\pfValues\2\uiValue=500
Parameter_3\pfValues\size=2
Parameter_4\eType=5
Parameter_4\pfValues\2\uiValue=100000
Parameter_4\pfValues\size=2
Parameter_5\eType=6
Parameter_5\pfValues\size=0
)";

// Mean absolute difference of two pictures of one size, per channel (0..255).
double meanDiff(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB888), y = b.convertToFormat(QImage::Format_RGB888);
    if (x.size() != y.size() || x.isNull())
        return 1e9;
    double sum = 0.0;
    for (int r = 0; r < x.height(); ++r) {
        const uchar *p = x.constScanLine(r), *q = y.constScanLine(r);
        for (int i = 0; i < x.width() * 3; ++i)
            sum += std::abs(int(p[i]) - int(q[i]));
    }
    return sum / (double(x.width()) * x.height() * 3);
}

class GeometryRoad : public e2etest::AddonRoadSuite
{
protected:
    void SetUp() override
    {
        // Two starts of the window with the whole catalogue: run as its own
        // CTest entry.
        setUpRoad("MP_E2E_GEOMETRY", "test_e2e_geometry", "geometry-road");
        if (IsSkipped() || HasFatalFailure())
            return;
        QFile preset(m_pWorld->dataFolder() + "/settings/varnookpp_v3_910_drehung.ini");
        ASSERT_TRUE(preset.open(QIODevice::WriteOnly));
        preset.write(kRotatePreset);
        preset.close();
        MP_UI_SetPreviewScalingFactor(0.25f);
        const QString shots = qEnvironmentVariable("MP_GEOMETRY_SHOTS");
        m_sShots = shots.isEmpty() ? e2etest::shotsFolder("e2e_screenshots") : shots + "/";
        QDir().mkpath(m_sShots);
    }
    void start()
    {
        w.reset();
        MP_UI_InitTexturesData();
        w = e2etest::shownWindow();
    }
    QListWidgetItem *listItem(const QString &kernel) const
    {
        QListWidget *list = w->m_pPostProcessingDockWidget->PostProcessListWidget();
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(Qt::UserRole).toUInt() == unsigned(qHash(kernel)))
                return list->item(i);
        return nullptr;
    }

    QString m_sShots;
};

} // namespace

TEST_F(GeometryRoad, RotationAtTheRightEndTurnsTheResultHalfATurn)
{
    e2etest::YesAnswerer answers;
    start();
    EXPECT_FALSE(w->m_pPostProcessingDockWidget->IsKernelInWidgetList(kRotate)) << "not offered before the import";

    // Addons > "Addon importieren" with the package, then a restart.
    ASSERT_NO_FATAL_FAILURE(importPackage(answers));
    start();
    HDRPostProcessingDockWidget *dock = w->m_pPostProcessingDockWidget;
    ASSERT_TRUE(dock->IsKernelInWidgetList(kRotate));
    QListWidgetItem *item = listItem(kRotate);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Drehung"));
    // Listed under the geometry filter: shown with it alone, hidden without.
    dock->m_pFilterNoneButton->click();
    if (!dock->m_pFilterGeometryButton->isChecked())
        dock->m_pFilterGeometryButton->click();
    EXPECT_FALSE(item->isHidden());
    dock->m_pFilterGeometryButton->click();
    EXPECT_TRUE(item->isHidden());
    dock->m_pFilterAllButton->click();

    // A photograph, through Datei > "Einzelbild laden".
    ASSERT_NO_FATAL_FAILURE(openPhoto(kLadyBird));
    if (!w->postProcessingAct->isChecked())
        w->postProcessingAct->trigger();
    ASSERT_TRUE(waitFor([&] { return dock->isVisible(); }));
    if (!dock->ModeExpertButton()->isChecked())
        dock->ModeExpertButton()->click();
    const QImage plain = shown().toImage();

    // The preset with "Drehung": the dock shows its page.
    HDRPresetsDockWidget *presets = w->m_pPresetsDockWidget;
    HDRPresetGroupBox *card = nullptr;
    for (int i = 0; i < presets->GetPresetCount(); ++i)
        if (presets->GetPresetGroupBox(unsigned(i))->GetPostProcessing()->GetStoredDisplayName() ==
            QStringLiteral("Drehung Test"))
            card = presets->GetPresetGroupBox(unsigned(i));
    ASSERT_NE(card, nullptr);
    QTest::mouseClick(card->GetLabel(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] {
        CPostProcessing *pp = dock->GetCurrentPostProcessing();
        return pp && pp->Operators().size() == 1 && pp->Operators()[0].sKernel == kRotate &&
               dock->OperatorListWidget()->count() == 1;
    }, 120000));
    const int row = 0;
    dock->selectOperator(row);
    QCoreApplication::processEvents();
    const int page = dock->FindOperatorListItemIdxByRow(unsigned(row));
    ASSERT_GE(page, 0);
    HDRSlider *angle = dock->ParameterSet(page).m_pSliders[0];
    ASSERT_NE(angle, nullptr);
    EXPECT_FLOAT_EQ(angle->GetValueF(), 0.5f);
    // "Winkel" to the right end, as a user drags it.
    angle->SetValueFloat(1.0f);
    emit angle->valueUpdated();
    ASSERT_TRUE(waitFor([&] { return shown().toImage() != plain; }, 120000));
    QCoreApplication::processEvents();
    const QImage turned = shown().toImage();

    // Half a turn: the result is the plain picture upside down and mirrored
    // (up to the zoom by 1/0.9995 and half a pixel), far from the plain one.
    const QImage halfTurn = plain.mirrored(true, true);
    const double toHalfTurn = meanDiff(turned, halfTurn), toPlain = meanDiff(turned, plain);
    RecordProperty("toHalfTurn", QString::number(toHalfTurn).toStdString());
    RecordProperty("toPlain", QString::number(toPlain).toStdString());
    EXPECT_LT(toHalfTurn, 6.0) << "turned against the plain picture turned by hand";
    EXPECT_GT(toPlain, 3.0 * toHalfTurn) << toPlain << " against " << toHalfTurn;

    // The page of "Drehung".
    QWidget *pageWidget = dock->Page(page);
    ASSERT_NE(pageWidget, nullptr);
    EXPECT_TRUE(pageWidget->isVisible());
    EXPECT_TRUE(pageWidget->grab().save(m_sShots + "geometry_rotate_page.png"));
    EXPECT_TRUE(turned.save(m_sShots + "geometry_rotate_result.png"));
}

} // namespace test_GeometryRoad_local
