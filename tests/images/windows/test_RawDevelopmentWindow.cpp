// The RAW development window: its construction, the colour-temperature
// controls, the option logic, the settings file "rawdev.ini", the mirror
// with the HDR operator dock, its lifecycle and the snapshot the loaders
// read while the window changes.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <unistd.h>

#include "core/runtime/MP_settings.h"
#include "core/views/MP_drawings.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRSlider.h"
#include "images/imageloader.h"
#include "images/windows/HDRRAWDevelopmentWindow.h"
#include "platform/Paths.h"
#include "tests/images/ImageFixtures.h"

namespace test_RawDevelopmentWindow_local {

namespace {

// Asking the window for the path keeps the tests on the very file it reads and writes, whatever
// folder the platform uses.
QString IniPath() { return HDRRAWDevelopmentWindow::SettingsPath(QStringLiteral("rawdev")); }

// Every test starts without a settings file and with the default snapshot,
// and leaves the runner and the snapshot as it found them.
class RawWindowTest : public ::testing::Test
{
protected:
    // The file has to be gone before a test builds its window, because the constructor reads it.
    // The folder is created so that QSettings has a place to write. The two core values are saved
    // because they are global and outlive any window.
    void SetUp() override
    {
        QFile::remove(IniPath());
        QDir().mkpath(platform::userFolder());
        SetRawImportOptions(SRawImportOptions());
        m_iMTB = MP_UI_GetAlignMTBSize();
        m_iPanorama = MP_UI_GetPainterPanoramaMode();
    }
    void TearDown() override
    {
        // An empty runner brings back the real modal run; a runner left in place would answer the
        // windows of later tests.
        HDRRAWDevelopmentWindow::SetModalRunner({});
        SetRawImportOptions(SRawImportOptions());
        MP_UI_SetAlignMTBSize(m_iMTB);
        MP_UI_SetPainterPanoramaMode(m_iPanorama);
        // A test that stops early may leave the folder read-only. The write permission has to come
        // back first, since removing a file needs it on the folder.
        QFile::setPermissions(platform::userFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::remove(IniPath());
    }
    // Both hold the core's values only after SetUp() has read them; the numbers here are mere
    // start values.
    int m_iMTB = 4;
    int m_iPanorama = 0;
};

// The QSettings object writes the file when it is destroyed, so the values are on disk once this
// returns and a window built afterwards finds them. Keys already in the file stay unless fill sets
// them again; a test that needs a bare file must remove the old one first.
void WriteIni(const std::function<void(QSettings &)> &fill)
{
    QSettings s(IniPath(), QSettings::IniFormat);
    fill(s);
}

// Answers the next modal message boxes with their only button and counts
// them.
struct SBoxAnswerer {
    // The timer's slot keeps a pointer to this object, so the object must stay where it was
    // created for as long as boxes may appear.
    int m_iBoxes = 0;
    QTimer m_Timer;
    SBoxAnswerer()
    {
        QObject::connect(&m_Timer, &QTimer::timeout, [this] {
            // A modal box runs its own event loop, in which the timer still fires. Without a modal
            // widget, or with one of another class, the cast gives null and the tick does nothing.
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                ++m_iBoxes;
                // The click ends the box's loop and lets the code that opened it go on. Without it
                // the test would hang.
                box->buttons().constLast()->click();
            }
        });
        m_Timer.start(5);
    }
};

// The strip as painted for a position (without a marker outside 0..1).
QImage Strip(float position)
{
    // The pixels of a new QImage are undefined, so comparing two strips relies on the paint
    // function filling the whole area. At 32 bits a pixel the rows have no padding, and the buffer
    // can be treated as 100 by 30 plain values.
    QImage image(100, 30, QImage::Format_ARGB32);
    MP_UI_paintColorTemperatur(reinterpret_cast<std::uint32_t *>(image.bits()), 100, 30, 100, 1000.0f, 16500.0f,
                               position);
    // The detour through a QPixmap gives this image the same conversions as the one read back from
    // the label; otherwise a difference in format alone could make equal strips compare unequal.
    return QPixmap::fromImage(image).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Reads what the label really holds, so a test sees the painted result and not merely the stored
// temperature. Comparing with Strip() covers the size too: the pixmap is 100 by 30 although the
// label is 270 wide.
QImage Shown(const HDRRAWDevelopmentWindow &w)
{
    return w.m_pWhiteBalanceColorLabel->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The event goes straight to the widget and is handled before this returns. As no hit test takes
// place, x may lie outside the widget, just as in a drag that leaves it with the button held. The
// height of 10 lies inside the strip.
void SendMouse(QWidget *widget, QEvent::Type type, int x)
{
    QMouseEvent event(type, QPointF(x, 10), widget->mapToGlobal(QPointF(x, 10)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

// ---- Construction --------------------------------------------------------------------------

// The window's title and the menu entry that opens it name the product as
// it is written, in German and in English ("varnook RAW development" was
// the English of both).
TEST_F(RawWindowTest, TitleAndMenuEntryNameTheProduct)
{
    // The entry ends in three dots and the title does not, so they are two separate translations
    // that have to agree in the product's name.
    const struct {
        const char *file, *title, *entry;
    } languages[] = {
        {"hdrostello_de_DE.qm", "Varnook Ostello RAW-Entwicklung", "Varnook Ostello RAW-Entwicklung..."},
        {"hdrostello_en_GB.qm", "Varnook Ostello RAW development", "Varnook Ostello RAW development..."},
    };
    for (const auto &l : languages) {
        SCOPED_TRACE(l.file);
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(MP_BUILD_DIR "/translations/") + QString::fromLatin1(l.file)));
        // The translator must be installed before the window is built, because the title is looked
        // up during construction. The inner block ends the window's life before the translator is
        // taken away again.
        QCoreApplication::installTranslator(&translator);
        {
            HDRRAWDevelopmentWindow w(nullptr);
            EXPECT_EQ(w.windowTitle(), QString::fromUtf8(l.title));
        }
        // The lookup key is the source text in the program, not the text shown. German has a
        // translation file as well, since its wording differs from that key.
        EXPECT_EQ(QCoreApplication::translate("HDRMainWindow", "RAW-Entwicklung varnook..."), QString::fromUtf8(l.entry));
        QCoreApplication::removeTranslator(&translator);
    }
}

TEST_F(RawWindowTest, ConstructionBuildsTheVisibleAndHiddenControls)
{
    HDRRAWDevelopmentWindow w(nullptr);
    // The constructor registers the window in the global pointer.
    EXPECT_EQ(g_pRAWDevelopment, &w);
    QListWidget *list = w.m_pWhiteBalanceListWidget;
    // Rows up to 14 are dereferenced below, so a shorter list has to end the test here.
    ASSERT_EQ(list->count(), 15);
    int visible = 0, lastVisible = -1;
    for (int row = 0; row < list->count(); ++row)
        if (!list->item(row)->isHidden()) {
            ++visible;
            lastVisible = row;
        }
    // Together with the text of the last visible row this places the hidden row at the end: the
    // visible ones are 0 to 13, and 14 serves temperatures that match no preset.
    EXPECT_EQ(visible, 14);
    EXPECT_EQ(list->item(lastVisible)->text(), QString::fromUtf8("nördliches Himmelslicht"));
    EXPECT_EQ(list->item(14)->text(), "###invisible###");
    // The automatic row stands for no temperature and therefore has no colour. The others are
    // tinted at alpha 64 of 255, about a quarter, which keeps their text readable.
    EXPECT_EQ(list->item(0)->background().style(), Qt::NoBrush);
    for (int row = 1; row < 15; ++row) {
        EXPECT_NE(list->item(row)->background().style(), Qt::NoBrush) << row;
        EXPECT_EQ(list->item(row)->background().color().alpha(), 64) << row;
    }
    // The temperature travels with the item as user data, so the window need not parse the row's
    // text.
    EXPECT_EQ(list->item(1)->data(Qt::UserRole).toInt(), 1500);

    EXPECT_EQ(w.m_pScaleSpinBox->minimum(), 10.0);
    EXPECT_EQ(w.m_pScaleSpinBox->maximum(), 900.0);
    EXPECT_EQ(w.m_pScaleSpinBox->singleStep(), 10.0);
    EXPECT_EQ(w.m_pScaleSpinBox->decimals(), 0);
    EXPECT_EQ(w.m_pScaleSpinBox->suffix(), " %");
    EXPECT_EQ(w.m_pScaleSpinBox->prefix(), " ");
    EXPECT_EQ(w.m_pWhiteBalanceColorLabel->size(), QSize(270, 30));
    EXPECT_EQ(w.m_pWhiteBalanceMinLabel->text(), "1000K");
    EXPECT_EQ(w.m_pWhiteBalanceMaxLabel->text(), "16500K");
    EXPECT_EQ(w.m_pColorspaceComboBox->count(), 16);

    // Centres of the hidden sliders.
    EXPECT_EQ(w.m_pDenoiseSlider->GetCenterValueInt(), 25);
    EXPECT_EQ(w.m_pAlignmentAccuracySlider->GetCenterValueInt(), 50);
    EXPECT_EQ(w.m_pAlignmentSearchRadiusSlider->GetCenterValueInt(), 50);
    EXPECT_EQ(w.m_pDeGhostBlendSlider->GetCenterValueInt(), 100);
    EXPECT_EQ(w.m_pDeGhostSlider->GetCenterValueInt(), 50);
    // The slider's range decides how a position becomes a fraction: 50 of 0..200 is a blend of
    // 0.25, while the strength slider starts at 1, so its position 80 is 79/99.
    EXPECT_EQ(w.m_pDeGhostBlendSlider->maximum(), 200);
    EXPECT_EQ(w.m_pDeGhostSlider->minimum(), 1);

    // "Qualität normal" alone in both quality groups.
    EXPECT_TRUE(w.m_pDenoiseQualityButton1->isChecked());
    EXPECT_FALSE(w.m_pDenoiseQualityButton2->isChecked() || w.m_pDenoiseQualityButton3->isChecked());
    EXPECT_EQ(w.m_pAlignmentQualityButton2->text(), QString::fromUtf8("Qualität normal"));
    // The second button stands for level 1, because GetAlignQualityByCheckdState() counts from 0.
    for (QPushButton *b : {w.m_pAlignmentQualityButton1, w.m_pAlignmentQualityButton2, w.m_pAlignmentQualityButton3,
                           w.m_pAlignmentQualityButton4, w.m_pAlignmentQualityButton5})
        EXPECT_EQ(b->isChecked(), b == w.m_pAlignmentQualityButton2);
    EXPECT_EQ(w.m_pDeGhostLocalComboBox->currentText(), "Menschen/Tiere");

    // Shown, the window keeps its layout's size and the hidden groups stay
    // hidden.
    w.show();
    // A child counts as visible only while its window is shown. Before this point the checks for
    // hidden controls would pass for any control at all.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(w.isVisible());
    // Equal limits mean that the user cannot resize the window.
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    for (QWidget *hidden : std::initializer_list<QWidget *>{
             w.m_pImageTypeGroupBox, w.m_pDenoiseGroupBox, w.m_pOptimizeGroupBox, w.m_pAlignmentGroupBox,
             w.m_pDeGhostGroupBox, w.m_pRAWNormalizeCheckBox, w.Typ1Button, w.m_pDeGhostSlider})
        EXPECT_FALSE(hidden->isVisible());
    for (QWidget *shown : std::initializer_list<QWidget *>{w.m_pScaleGroupBox, w.m_pColorspaceGroupBox,
                                                          w.m_pWhiteBalanceGroupBox, w.m_pRAWOptionsGroupBox,
                                                          w.m_pOrientationCheckBox, w.m_pConfirmButton})
        EXPECT_TRUE(shown->isVisible());
    w.reject();
}

// A fresh window publishes what its controls hold: the snapshot's
// defaults are the window's defaults.
TEST_F(RawWindowTest, TheDefaultsOfTheWindowAreTheDefaultsOfTheSnapshot)
{
    // A value that is not the default is published first. If the constructor published nothing,
    // the 300 percent would remain and the comparison below would fail.
    SRawImportOptions other;
    other.scalePercent = 300.0;
    SetRawImportOptions(other);
    HDRRAWDevelopmentWindow w(nullptr);
    EXPECT_TRUE(w.Snapshot() == SRawImportOptions());
    EXPECT_TRUE(GetRawImportOptions() == SRawImportOptions());
    // The comparison above would still pass if window and snapshot changed together, so some
    // defaults are pinned to their values as well.
    EXPECT_FALSE(GetRawImportOptions().autoRotate);
    EXPECT_EQ(GetRawImportOptions().whiteBalanceKelvin, -1.0f);
    EXPECT_EQ(MP_UI_GetAlignMTBSize(), 4);
}

// ---- Colour temperature ----------------------------------------------------------------

TEST_F(RawWindowTest, ColourTemperatureStatesFollowEachOther)
{
    HDRRAWDevelopmentWindow w(nullptr);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Automatic: -1, the field at its minimum in transparent text, no marker.
    EXPECT_EQ(w.m_fWhiteBalanceTemperature, -1.0f);
    EXPECT_EQ(w.m_pWhiteBalanceListWidget->currentRow(), 0);
    // A spin box always holds a number within its range. The automatic state therefore rests at
    // the minimum and hides it with transparent text, while the true value is the -1 in
    // m_fWhiteBalanceTemperature.
    EXPECT_EQ(w.m_pWhiteBalanceSpinBox->value(), 1000);
    EXPECT_TRUE(w.m_pWhiteBalanceSpinBox->styleSheet().contains("color: transparent"));
    EXPECT_EQ(Shown(w), Strip(-0.5f));

    // A preset: its temperature, the number shown, the marker at 500/15500.
    w.m_pWhiteBalanceListWidget->setCurrentRow(1);
    EXPECT_EQ(w.m_fWhiteBalanceTemperature, 1500.0f);
    EXPECT_EQ(w.m_pWhiteBalanceSpinBox->value(), 1500);
    EXPECT_FALSE(w.m_pWhiteBalanceSpinBox->styleSheet().contains("transparent"));
    // The marker's position is the share of the range: (1500 - 1000) / (16500 - 1000) = 500 /
    // 15500, about 0.03.
    EXPECT_EQ(Shown(w), Strip(500.0f / 15500.0f));
    // Guards the comparison itself: if the marker were not painted at all, both strips would be
    // equal and the check before would prove nothing.
    EXPECT_NE(Shown(w), Strip(-0.5f));

    // The strip (usable while the group is checked): edges, drags beyond
    // them clamped; the hidden custom row becomes current.
    w.m_pWhiteBalanceGroupBox->setChecked(true);
    QWidget *strip = w.m_pWhiteBalanceColorLabel;
    struct SCase {
        QEvent::Type type;
        int x;
        float kelvin;
    };
    // The label is 270 wide, so x = 135 is the middle: 1000 + 0.5 * 15500 = 8750. The positions
    // -40 and 400 lie outside and end at the limits of the range.
    const SCase cases[] = {{QEvent::MouseButtonPress, 0, 1000.0f},
                           {QEvent::MouseButtonPress, 270, 16500.0f},
                           {QEvent::MouseMove, -40, 1000.0f},
                           {QEvent::MouseMove, 400, 16500.0f},
                           {QEvent::MouseMove, 135, 8750.0f}};
    for (const SCase &c : cases) {
        // Going back to a preset before each event makes sure that row 14 is the result of this
        // event and not left over from the one before.
        w.m_pWhiteBalanceListWidget->setCurrentRow(9);
        SendMouse(strip, c.type, c.x);
        EXPECT_NEAR(w.m_fWhiteBalanceTemperature, c.kelvin, 0.5f) << c.x;
        // The cast cuts the fraction off, which is the rule the field follows too.
        EXPECT_EQ(w.m_pWhiteBalanceSpinBox->value(), static_cast<int>(w.m_fWhiteBalanceTemperature)) << c.x;
        EXPECT_EQ(w.m_pWhiteBalanceListWidget->currentRow(), 14) << c.x;
        EXPECT_TRUE(w.m_pWhiteBalanceListWidget->currentItem()->isHidden());
    }

    // A fraction is kept, the field shows the whole number.
    w.whiteBalanceSelected(5500.7f);
    EXPECT_NEAR(w.m_fWhiteBalanceTemperature, 5500.7f, 0.01f);
    EXPECT_EQ(w.m_pWhiteBalanceSpinBox->value(), 5500);

    // A typed number stays within the field's range and moves the strip.
    w.m_pWhiteBalanceListWidget->setCurrentRow(3);
    // The spin box itself limits 20000 to its maximum of 16500. Setting the value from code does
    // not finish an edit, so the signal that hands the number over is emitted by hand.
    w.m_pWhiteBalanceSpinBox->setValue(20000);
    EXPECT_TRUE(w.m_pWhiteBalanceSpinBox->styleSheet().contains("color: black"));
    emit w.m_pWhiteBalanceSpinBox->editingFinished();
    EXPECT_EQ(w.m_fWhiteBalanceTemperature, 16500.0f);
    EXPECT_EQ(w.m_pWhiteBalanceListWidget->currentRow(), 14);
    EXPECT_EQ(w.Snapshot().whiteBalanceKelvin, 16500.0f);
    w.reject();
}

// ---- Option logic -------------------------------------------------------------------------

TEST_F(RawWindowTest, ExclusiveButtonsAndDependentControls)
{
    HDRRAWDevelopmentWindow w(nullptr);
    // It has to exist before the first click, because the warning blocks inside click() until
    // somebody answers it.
    SBoxAnswerer answerer;

    // "Qualität ultra PLUS" warns once and stays alone at level 4; a click
    // on another quality asks nothing.
    w.m_pAlignmentQualityButton5->click();
    EXPECT_EQ(answerer.m_iBoxes, 1);
    for (QPushButton *b : {w.m_pAlignmentQualityButton1, w.m_pAlignmentQualityButton2, w.m_pAlignmentQualityButton3,
                           w.m_pAlignmentQualityButton4, w.m_pAlignmentQualityButton5})
        EXPECT_EQ(b->isChecked(), b == w.m_pAlignmentQualityButton5);
    EXPECT_EQ(w.GetAlignQualityByCheckdState(), 4);
    // A click on a checked button unchecks it at first, so the window has to check it again. That
    // must not count as choosing the quality anew, or the warning would come a second time.
    w.m_pAlignmentQualityButton5->click(); // unchecking it: no warning, it stays
    EXPECT_EQ(answerer.m_iBoxes, 1);
    EXPECT_TRUE(w.m_pAlignmentQualityButton5->isChecked());
    w.m_pAlignmentQualityButton3->click();
    EXPECT_EQ(answerer.m_iBoxes, 1);
    // The level is the button's number less one: the third button gives 2.
    EXPECT_EQ(w.GetAlignQualityByCheckdState(), 2);

    // The checked noise-reduction button cannot be unchecked.
    w.m_pDenoiseQualityButton1->click();
    EXPECT_TRUE(w.m_pDenoiseQualityButton1->isChecked());
    EXPECT_EQ(w.GetDenoiseQualityByCheckdState(), 0);
    w.m_pDenoiseQualityButton3->click();
    EXPECT_FALSE(w.m_pDenoiseQualityButton1->isChecked());
    EXPECT_EQ(w.GetDenoiseQualityByCheckdState(), 2);

    // Image type: one at most; a second click leaves none.
    w.Typ4Button->click();
    w.Typ9Button->click();
    EXPECT_EQ(w.getImageTypeIndex(), 9);
    EXPECT_FALSE(w.Typ4Button->isChecked());
    // Unlike the quality buttons, an image type may be switched off, and 0 is the index for none.
    w.Typ9Button->click();
    EXPECT_EQ(w.getImageTypeIndex(), 0);

    // The genetic algorithm needs one of the alignment kinds, also when
    // code sets them.
    w.m_pAlignmentDetailCheckBox->setChecked(true);
    EXPECT_TRUE(w.m_pAlignmentAlignGeneticCheckBox->isEnabled());
    w.m_pAlignmentDetailCheckBox->setChecked(false);
    EXPECT_FALSE(w.m_pAlignmentAlignGeneticCheckBox->isEnabled());
    w.m_pAlignmentZoomCheckBox->setChecked(true);
    EXPECT_TRUE(w.m_pAlignmentAlignGeneticCheckBox->isEnabled());

    // The local method needs the group and the local box.
    w.m_pDeGhostGroupBox->setChecked(false);
    // Called directly because checking the group from code emits no click. The combo box becomes
    // enabled further down once the group is checked, which shows that the local box is checked by
    // default.
    w.deGhostLocalClicked();
    EXPECT_FALSE(w.m_pDeGhostLocalComboBox->isEnabled());
    w.m_pDeGhostGroupBox->setChecked(true);
    w.deGhostLocalClicked();
    EXPECT_TRUE(w.m_pDeGhostLocalComboBox->isEnabled());
}

// The queries and value rules of the snapshot, one row each.
TEST_F(RawWindowTest, QueriesTable)
{
    // One window serves the whole table, and nothing is reset between the rows. Each row therefore
    // checks just the fields it has set, and a new row should do the same.
    HDRRAWDevelopmentWindow w(nullptr);
    struct SCase {
        const char *name;
        std::function<void()> set;
        std::function<bool()> holds;
    };
    // The numbers count the buttons from 1. Setting them from code emits no clicked(), which makes
    // states possible that a user cannot reach: no button checked, or several.
    auto setQuality = [&w](std::initializer_list<int> on) {
        QPushButton *b[5] = {w.m_pAlignmentQualityButton1, w.m_pAlignmentQualityButton2, w.m_pAlignmentQualityButton3,
                             w.m_pAlignmentQualityButton4, w.m_pAlignmentQualityButton5};
        for (QPushButton *x : b)
            x->setChecked(false);
        for (int i : on)
            b[i - 1]->setChecked(true);
    };
    // Without a checked button both qualities fall back to level 1, and of several the highest
    // counts: buttons 1, 3 and 4 give 3. Accuracy maps 1..100 onto 0.2..0.8, so 20 gives 0.6 * 19
    // / 99 + 0.2, about 0.315. The search radius is not squeezed that way: 75 stays 0.75 and 0 is
    // raised to 0.2.
    const SCase cases[] = {
        {"no alignment quality", [&] { setQuality({}); }, [&] { return w.Snapshot().alignQuality == 1; }},
        {"fast alignment", [&] { setQuality({1}); }, [&] { return w.Snapshot().alignQuality == 0; }},
        {"several qualities", [&] { setQuality({1, 3, 4}); }, [&] { return w.Snapshot().alignQuality == 3; }},
        {"no denoise quality",
         [&] {
             for (QPushButton *b : {w.m_pDenoiseQualityButton1, w.m_pDenoiseQualityButton2, w.m_pDenoiseQualityButton3})
                 b->setChecked(false);
         },
         [&] { return w.Snapshot().denoiseQuality == 1; }},
        {"MTB index 0", [&] { w.m_pAlignmentMTBsizeComboBox->setCurrentIndex(0); },
         [&] { return w.Snapshot().alignMTBLevels == 2; }},
        {"MTB index 1", [&] { w.m_pAlignmentMTBsizeComboBox->setCurrentIndex(1); },
         [&] { return w.Snapshot().alignMTBLevels == 4 && RawMTBLevelsOfIndex(9) == 4; }},
        {"MTB index 2", [&] { w.m_pAlignmentMTBsizeComboBox->setCurrentIndex(2); },
         [&] { return w.Snapshot().alignMTBLevels == 6; }},
        {"accuracy at its lowest", [&] { w.m_pAlignmentAccuracySlider->SetValueInt(1); },
         [&] { return std::fabs(w.Snapshot().alignAccuracy - 0.2f) < 1e-6f; }},
        {"search radius at 0", [&] { w.m_pAlignmentSearchRadiusSlider->SetValueInt(0); },
         [&] { return std::fabs(w.Snapshot().alignSearchRadius - 0.2f) < 1e-6f; }},
        {"search radius at 75", [&] { w.m_pAlignmentSearchRadiusSlider->SetValueInt(75); },
         [&] { return std::fabs(w.Snapshot().alignSearchRadius - 0.75f) < 1e-6f; }},
        {"accuracy at 20", [&] { w.m_pAlignmentAccuracySlider->SetValueInt(20); },
         [&] { return std::fabs(w.Snapshot().alignAccuracy - (0.6f * 19.0f / 99.0f + 0.2f)) < 1e-6f; }},
        {"orientation", [&] { w.m_pOrientationCheckBox->setChecked(true); },
         [&] { return w.Snapshot().autoRotate; }},
        {"de-ghosting strength and blend",
         [&] {
             // Position 100 is (100 - 1) / 99 = 1, and 50 of 200 is 0.25. Floats hold both values
             // exactly, so they are compared without a tolerance.
             w.m_pDeGhostSlider->SetValueInt(100);
             w.m_pDeGhostBlendSlider->SetValueInt(50);
         },
         [&] { return w.Snapshot().deGhostStrength == 1.0f && w.Snapshot().deGhostBlend == 0.25f; }},
        {"image type", [&] { w.Typ2Button->setChecked(true); }, [&] { return w.Snapshot().imageType == 2; }},
        {"interpolation", [&] { w.m_pAlignmentReduceArtifactsComboBox->setCurrentIndex(6); },
         [&] { return w.Snapshot().alignInterpolation == 6; }},
    };
    for (const SCase &c : cases) {
        c.set();
        EXPECT_TRUE(c.holds()) << c.name;
    }
}

// Around a received file message the six switchable groups are
// remembered, switched off for a plain load and recovered; the loaders see
// each state as it is published.
TEST_F(RawWindowTest, GroupStatesAreRememberedSwitchedOffAndRecovered)
{
    HDRRAWDevelopmentWindow w(nullptr);
    QGroupBox *groups[6] = {w.m_pColorspaceGroupBox, w.m_pWhiteBalanceGroupBox, w.m_pDenoiseGroupBox,
                            w.m_pOptimizeGroupBox, w.m_pAlignmentGroupBox, w.m_pDeGhostGroupBox};
    // Alternating states make a mix-up of two neighbouring groups visible, which six equal states
    // would hide.
    for (int i = 0; i < 6; ++i)
        groups[i]->setChecked(i % 2 == 0);
    // Remembering must come before switching off; in the reverse order six unchecked states would
    // be saved and recovered.
    w.rememberGroupboxStates();
    w.disableAllGroupboxStates();
    for (QGroupBox *g : groups)
        EXPECT_FALSE(g->isChecked());
    // Nothing here calls PublishOptions(): switching the groups off has to publish by itself, and
    // so does recovering them, or a load started in between would still use the old groups.
    const SRawImportOptions off = GetRawImportOptions();
    EXPECT_FALSE(off.colorspaceGroup || off.whiteBalanceGroup || off.denoiseGroup || off.optimizeGroup ||
                 off.alignmentGroup || off.deGhostGroup);
    w.recoverGroupboxStates();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(groups[i]->isChecked(), i % 2 == 0) << i;
    EXPECT_TRUE(GetRawImportOptions().colorspaceGroup);
    EXPECT_TRUE(GetRawImportOptions().denoiseGroup);
    EXPECT_FALSE(GetRawImportOptions().whiteBalanceGroup);
}

// ---- The HDR operator dock ---------------------------------------------------------------

namespace {
// Stands in for the dock: it keeps the last values it was given and counts the deliveries, so a
// test can tell one handover from several.
struct SFakeDock : IDeGhostMirror {
    SDeGhostValues m_Values;
    int m_iReceived = 0;
    SDeGhostValues GetDeGhostValues() const override { return m_Values; }
    void SetDeGhostValuesFromRAWDevelopment(const SDeGhostValues &values) override
    {
        m_Values = values;
        ++m_iReceived;
    }
};
} // namespace

TEST_F(RawWindowTest, DeGhostingMirrorsTheDockBothWays)
{
    HDRRAWDevelopmentWindow w(nullptr);
    SFakeDock dock;
    // From here on the window reads from the dock and writes to it through the interface alone, so
    // it needs no real dock.
    w.SetDeGhostMirror(&dock);
    // The values are filled by position: the group's state comes first, the third is the index of
    // the local method, then follow blend, strength and the panorama state.
    dock.m_Values = {true, true, 3, 0.75f, 0.25f, true};
    w.SetDeGhostValuesFromHDROperator();
    EXPECT_TRUE(w.m_pDeGhostGroupBox->isChecked());
    EXPECT_EQ(w.m_pDeGhostLocalComboBox->currentIndex(), 3);
    EXPECT_TRUE(w.m_pDeGhostLocalComboBox->isEnabled());
    EXPECT_NEAR(w.m_pDeGhostBlendSlider->GetValueF(), 0.75f, 1e-6f);
    // The slider has 99 steps between 1 and 100, so 0.25 cannot be met exactly. The nearest
    // position, 26, gives 25/99 = 0.2525. The tolerance is just over half a step: position 25 with
    // 24/99 = 0.2424 would already fail.
    EXPECT_NEAR(w.m_pDeGhostSlider->GetValueF(), 0.25f, 0.006f);
    EXPECT_TRUE(w.m_pDeGhostPanoramaCheckBox->isChecked());
    // The loaders see the dock's values at once.
    EXPECT_NEAR(GetRawImportOptions().deGhostBlend, 0.75f, 1e-6f);
    EXPECT_EQ(GetRawImportOptions().deGhostLocalMethod, 3);

    // The local method is still wanted in these values, yet its combo box is disabled, because the
    // group comes first.
    dock.m_Values.group = false;
    w.SetDeGhostValuesFromHDROperator();
    EXPECT_FALSE(w.m_pDeGhostLocalComboBox->isEnabled());

    // Confirm, close and reset hand the window's values over.
    w.m_pDeGhostSlider->SetValueInt(80);
    w.confirmClicked();
    // At least one delivery is asked for, not exactly one, as confirming may hand the values over
    // more than once on its way to closing. What counts is that the last delivery equals the
    // window's values.
    EXPECT_GE(dock.m_iReceived, 1);
    EXPECT_EQ(dock.m_Values, w.GetDeGhostValues());
    // Counting from here separates the reset's own delivery from those of the confirmation.
    const int before = dock.m_iReceived;
    w.ResetToDefaultValues();
    EXPECT_EQ(dock.m_iReceived, before + 1);
    EXPECT_FALSE(dock.m_Values.group);
    EXPECT_EQ(dock.m_Values.localMethod, 2);
    EXPECT_NEAR(dock.m_Values.blend, 0.5f, 1e-6f);

    // The panorama box follows the core when shown and sets it on confirm.
    MP_UI_SetPainterPanoramaMode(1);
    HDRRAWDevelopmentWindow::SetModalRunner([](HDRRAWDevelopmentWindow &raw) {
        EXPECT_TRUE(raw.m_pDeGhostPanoramaCheckBox->isChecked());
        // Changing the box inside the runner plays the user's part. Returning true confirms, and
        // only after that may the core's mode become 0.
        raw.m_pDeGhostPanoramaCheckBox->setChecked(false);
        return true;
    });
    EXPECT_TRUE(w.RunBeforeLoad());
    EXPECT_EQ(MP_UI_GetPainterPanoramaMode(), 0);
}

// ---- Lifecycle -----------------------------------------------------------------------------

TEST_F(RawWindowTest, ClosingStoresTheSettingsAndOnlyConfirmConfirms)
{
    HDRRAWDevelopmentWindow w(nullptr);
    // Counts over the whole test, so the sums below also show that no run closes the window twice.
    int closed = 0;
    QObject::connect(&w, &HDRRAWDevelopmentWindow::closed, [&closed] { ++closed; });

    // Left without confirming (as with Escape): not confirmed, the
    // settings stored, closed() emitted.
    HDRRAWDevelopmentWindow::SetModalRunner([](HDRRAWDevelopmentWindow &raw) {
        raw.m_pScaleSpinBox->setValue(250.0);
        // The runner's result replaces that of the dialog: false is leaving without confirmation.
        return false;
    });
    EXPECT_FALSE(w.RunBeforeLoad());
    EXPECT_FALSE(w.m_bConfirmed);
    EXPECT_EQ(closed, 1);
    ASSERT_TRUE(QFile::exists(IniPath()));
    // A new QSettings object reads the value under the control's member name. The 250 percent are
    // stored although the run was not confirmed: confirming decides about the load, not about
    // keeping the settings.
    EXPECT_EQ(QSettings(IniPath(), QSettings::IniFormat).value("m_pScaleSpinBox").toDouble(), 250.0);

    // Confirmed: the snapshot the loaders read equals the controls.
    HDRRAWDevelopmentWindow::SetModalRunner([](HDRRAWDevelopmentWindow &raw) {
        EXPECT_FALSE(raw.m_bConfirmed);
        raw.m_pWhiteBalanceGroupBox->setChecked(true);
        raw.m_pWhiteBalanceListWidget->setCurrentRow(1);
        raw.m_pOrientationCheckBox->setChecked(true);
        raw.m_pColorspaceComboBox->setCurrentIndex(5);
        return true;
    });
    EXPECT_TRUE(w.RunBeforeLoad());
    EXPECT_EQ(closed, 2);
    // GetRawImportOptions() gives the state the loaders would start with. It is compared with the
    // controls first, then field by field, so that two equal but unchanged snapshots cannot pass.
    const SRawImportOptions published = GetRawImportOptions();
    EXPECT_TRUE(published == w.Snapshot());
    EXPECT_TRUE(published.whiteBalanceGroup);
    EXPECT_EQ(published.whiteBalanceKelvin, 1500.0f);
    EXPECT_TRUE(published.autoRotate);
    EXPECT_EQ(published.colorspaceIndex, 5);

    // The real modal run: the confirm button, then Escape.
    HDRRAWDevelopmentWindow::SetModalRunner({});
    // RunBeforeLoad() blocks until the window closes, so the click has to be queued first. It is
    // delivered by the dialog's own event loop.
    QTimer::singleShot(0, &w, [&w] { w.m_pConfirmButton->click(); });
    EXPECT_TRUE(w.RunBeforeLoad());
    EXPECT_FALSE(w.isVisible());
    QTimer::singleShot(0, &w, [&w] { QTest::keyClick(&w, Qt::Key_Escape); });
    EXPECT_FALSE(w.RunBeforeLoad());
    // Two runs with a runner and two real ones, with one signal each.
    EXPECT_EQ(closed, 4);
}

// ---- Settings file ---------------------------------------------------------------------------

TEST_F(RawWindowTest, SettingsFileRoundTripPartialFilesAndReset)
{
    {
        HDRRAWDevelopmentWindow w(nullptr);
        // Building a window reads the settings but writes none; the file first appears when the
        // window closes.
        EXPECT_FALSE(QFile::exists(IniPath()));
        w.m_pWhiteBalanceListWidget->setCurrentRow(1);
        w.m_pAlignmentMTBsizeComboBox->setCurrentIndex(2);
        w.m_pDeGhostSlider->SetValueInt(80);
        // Closing through done() stores the file and also passes the MTB choice to the core, where
        // index 2 means 6.
        w.done(QDialog::Rejected);
        EXPECT_EQ(MP_UI_GetAlignMTBSize(), 6);
    }
    QSettings stored(IniPath(), QSettings::IniFormat);
    // Pins the number of stored settings. A control that is added to the file or dropped from it
    // has to change this number too.
    EXPECT_EQ(stored.allKeys().size(), 52);
    EXPECT_EQ(stored.value("m_pAlignmentMTBsizeComboBox").toInt(), 2);
    // Sliders are stored as fractions, not as positions: (80 - 1) / 99. A changed slider range
    // would therefore give old files another position.
    EXPECT_NEAR(stored.value("m_pDeGhostSlider").toFloat(), 79.0f / 99.0f, 1e-6f);
    {
        // The next run reads the file, but starts at "automatisch".
        HDRRAWDevelopmentWindow w(nullptr);
        EXPECT_EQ(w.m_pAlignmentMTBsizeComboBox->currentIndex(), 2);
        // The fraction has to lead back to exactly the position it came from, or the setting would
        // drift a little with every run.
        EXPECT_EQ(w.m_pDeGhostSlider->GetValueInt(), 80);
        EXPECT_EQ(w.m_pWhiteBalanceListWidget->currentRow(), 0);
        EXPECT_EQ(w.m_fWhiteBalanceTemperature, -1.0f);
    }

    // A file with the scale only keeps every other default.
    QFile::remove(IniPath());
    WriteIni([](QSettings &s) { s.setValue("m_pScaleSpinBox", 50.0); });
    {
        HDRRAWDevelopmentWindow w(nullptr);
        // Starts from the default snapshot and changes one field. A key that is missing from the
        // file must leave its control at the default, not at zero or unchecked.
        SRawImportOptions expected;
        expected.scalePercent = 50.0;
        EXPECT_TRUE(w.Snapshot() == expected);
    }

    // Both higher noise-reduction buttons stored: both stay, level 2.
    WriteIni([](QSettings &s) {
        s.setValue("m_pDenoiseQualityButton2", true);
        s.setValue("m_pDenoiseQualityButton3", true);
    });
    {
        HDRRAWDevelopmentWindow w(nullptr);
        // Loading sets the buttons without a click, so neither switches the other off. The query
        // then takes the higher level.
        EXPECT_TRUE(w.m_pDenoiseQualityButton2->isChecked() && w.m_pDenoiseQualityButton3->isChecked());
        EXPECT_EQ(w.GetDenoiseQualityByCheckdState(), 2);

        // A reset writes the defaults at once.
        w.ResetToDefaultValues();
        QSettings after(IniPath(), QSettings::IniFormat);
        // The file still holds the scale of 50 written above, so 100 can only come from the reset.
        // The window is still open here: the reset does not wait for it to close.
        EXPECT_EQ(after.value("m_pScaleSpinBox").toDouble(), 100.0);
        EXPECT_FALSE(after.value("m_pDenoiseQualityButton3").toBool());
        EXPECT_TRUE(after.value("m_pDenoiseQualityButton1").toBool());
        EXPECT_TRUE(GetRawImportOptions() == SRawImportOptions());
    }
}

// Values a file may hold that no control has: every index stays within
// its list, and nothing out of range reaches the snapshot.
TEST_F(RawWindowTest, StoredIndicesOutOfRangeAreClamped)
{
    // One value lies beyond the end of each list and one below its start. The second round
    // overwrites the same keys, so nothing remains of the first.
    for (int bad : {99, -5}) {
        WriteIni([bad](QSettings &s) {
            for (const char *key : {"m_pColorspaceComboBox", "m_pScaleComboBox", "m_pAlignmentMTBsizeComboBox",
                                    "m_pAlignmentReduceArtifactsComboBox", "m_pDeGhostLocalComboBox"})
                s.setValue(key, bad);
            // Gives 9900 and -500 percent, both outside the range of 10 to 900.
            s.setValue("m_pScaleSpinBox", bad * 100.0);
            // Sliders are stored as fractions, so 99 and -5 are far outside 0..1.
            s.setValue("m_pDenoiseSlider", QVariant::fromValue(float(bad)));
            s.setValue("m_pColorspaceGroupBox", true);
        });
        HDRRAWDevelopmentWindow w(nullptr);
        for (GUI::CComboBox *c : {w.m_pColorspaceComboBox, w.m_pScaleComboBox, w.m_pAlignmentMTBsizeComboBox,
                                  w.m_pAlignmentReduceArtifactsComboBox, w.m_pDeGhostLocalComboBox}) {
            EXPECT_GE(c->currentIndex(), 0) << bad;
            EXPECT_LT(c->currentIndex(), c->count()) << bad;
        }
        const SRawImportOptions o = GetRawImportOptions();
        // A snapshot that is already within its limits does not change when it is sanitised again,
        // so this one comparison covers its fields together.
        EXPECT_TRUE(o == o.Sanitized()) << bad;
        // An unknown MTB index falls back to 4, the value of index 1, and not to the nearest
        // entry: limiting 99 to the last index would give 6.
        EXPECT_EQ(o.alignMTBLevels, 4) << bad;
        EXPECT_EQ(MP_UI_GetAlignMTBSize(), 4) << bad;
        EXPECT_GE(o.scalePercent, 10.0);
        EXPECT_LE(o.scalePercent, 900.0);
        EXPECT_GE(o.denoiseStrength, 0.0f);
        EXPECT_LE(o.denoiseStrength, 1.0f);
    }
    // A snapshot published by anyone is sanitised the same way.
    SRawImportOptions raw;
    raw.colorspaceIndex = -1;
    raw.scaleMethod = 17;
    raw.alignInterpolation = -3;
    // NaN compares false with any limit, so a plain range check would let it through. It has to
    // end as -1, the automatic state.
    raw.whiteBalanceKelvin = std::nanf("");
    SetRawImportOptions(raw);
    EXPECT_EQ(GetRawImportOptions().colorspaceIndex, 0);
    EXPECT_EQ(GetRawImportOptions().scaleMethod, 5);
    EXPECT_EQ(GetRawImportOptions().alignInterpolation, 0);
    EXPECT_EQ(GetRawImportOptions().whiteBalanceKelvin, -1.0f);
}

// A write that fails leaves the old file and says so: in a read-only
// folder (where permissions hold; the superuser writes anyway) and where
// a folder stands in the file's place.
TEST_F(RawWindowTest, AFailedWriteIsLoggedAndKeepsTheOldFile)
{
    WriteIni([](QSettings &s) { s.setValue("m_pScaleSpinBox", 70.0); });
    HDRRAWDevelopmentWindow w(nullptr);
    EXPECT_EQ(w.m_pScaleSpinBox->value(), 70.0);
    // The window now differs from the file, so a write that went through unnoticed would show up
    // as 500 in place of 70.
    w.m_pScaleSpinBox->setValue(500.0);
    // Captures just the output of this one write. Each capture must be ended by
    // GetCapturedStderr() before the next begins. The message has to name the file, so that a user
    // can tell which one was not saved.
    auto failedWrite = [&w](const QString &base) {
        testing::internal::CaptureStderr();
        const bool written = w.ToSettings(base);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(written) << base.toStdString();
        EXPECT_NE(log.find((base + ".ini").toStdString()), std::string::npos) << log;
        EXPECT_NE(log.find("ERROR"), std::string::npos) << log;
    };
    if (::geteuid() != 0) {
        // Only the folder loses its write permission; the file in it keeps its own.
        ASSERT_TRUE(QFile::setPermissions(platform::userFolder(), QFile::ReadOwner | QFile::ExeOwner));
        failedWrite("rawdev");
        // Given back at once, because the folder for the next case has to be created in the same
        // place.
        QFile::setPermissions(platform::userFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(QSettings(IniPath(), QSettings::IniFormat).value("m_pScaleSpinBox").toDouble(), 70.0);
    }
    const QString blocked = HDRRAWDevelopmentWindow::SettingsPath("blocked");
    // The folder bears the name the settings file would have. It is not empty, so a writer cannot
    // simply remove it to make room, and the inner folder shows afterwards whether it was touched.
    ASSERT_TRUE(QDir().mkpath(blocked + "/inside"));
    failedWrite("blocked");
    EXPECT_TRUE(QFileInfo(blocked + "/inside").isDir());
    // TearDown() removes just the usual settings file, so this folder has to go here.
    QDir(blocked).removeRecursively();
}

// ---- Threads -------------------------------------------------------------------------------

// A loader reads only the snapshot taken when its job was queued: it
// turns the picture upright as queued while the GUI toggles the box and
// publishes again and again.
TEST_F(RawWindowTest, ALoaderKeepsItsSnapshotWhileTheWindowChanges)
{
    const QString path = QDir(platform::userFolder()).filePath("oriented.jpg");
    // Orientation 6 means that the picture is stored turned by a quarter. Upright it is 64 wide,
    // as stored it is 32, so the width alone tells whether a loader turned it.
    ASSERT_TRUE(fixtures::WriteOrientedJpeg(path, 6, 64, 32));
    HDRRAWDevelopmentWindow w(nullptr);
    for (bool queuedUpright : {true, false}) {
        w.m_pOrientationCheckBox->setChecked(queuedUpright);
        // Published before the loaders are created, as they must pick up this state and none of
        // the later ones.
        w.PublishOptions();
        // Threads cannot be copied or moved, so the vector holds pointers to them. They must have
        // ended before the vector is destroyed at the end of the round.
        std::vector<std::unique_ptr<CLoadThread>> loaders;
        for (int i = 0; i < 4; ++i)
            loaders.push_back(std::make_unique<CLoadThread>(path, true));
        for (auto &l : loaders)
            l->start();
        // The body runs at least once, so the options change at least once after the start. It
        // goes on until no loader is left running, which spreads the changes over the whole load.
        bool running = true;
        while (running) {
            w.m_pOrientationCheckBox->toggle();
            w.PublishOptions();
            running = false;
            for (auto &l : loaders)
                running = running || !l->isFinished();
        }
        for (auto &l : loaders) {
            // Joining the thread makes sure that its results are complete before they are read
            // here.
            l->wait();
            ASSERT_NE(l->m_pBitmap, nullptr);
            // The loader's own copy is checked as well as the picture: the first shows that the
            // snapshot was kept, the width that it was also used.
            EXPECT_EQ(l->m_Options.autoRotate, queuedUpright);
            EXPECT_EQ(FreeImage_GetWidth(l->m_pBitmap.get()), queuedUpright ? 64u : 32u) << queuedUpright;
        }
    }
    QFile::remove(path);
}

} // namespace test_RawDevelopmentWindow_local
