// Renders a control panel built from the widget library offscreen, with the
// dark theme of the test fakes, to <build>/screenshots/widgets.png for review.

#include "gui/widgets/GUI_ButtonGroup.h"
#include "gui/widgets/GUI_CheckBox.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_PushButton.h"
#include "gui/widgets/GUI_Slider.h"
#include "gui/widgets/HDRCollapsible.h"
#include "tests/gui/GuiFakes.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QIcon>
#include <QTest>
#include <QVBoxLayout>

// The picture is not compared with a reference: the test checks that it can be taken and saved,
// and that folding hides a slider while the open box keeps its own visible.
TEST(WidgetsScreenshot, PanelWithCollapsibleSlidersButtonsAndCombo)
{
    fakes::FakeMainWindow main;
    fakes::FakeOptions options;
    fakes::FakeInfoDock dock;
    // Declared after the three fakes it points to, so it is destroyed before them.
    fakes::ScopedServices services(&main, &options, &dock);
    QIcon::setThemeName("silk");

    QWidget panel;
    // The QWidget#panel selector below matches by object name; without this name the panel would
    // miss its background.
    panel.setObjectName("panel");
    // The #STYLE_ codes are no colours Qt knows, so they have to be replaced before the text goes
    // to setStyleSheet.
    panel.setStyleSheet(GUI::ReplaceStyleSheetCodes(
        "QWidget#panel { background: #STYLE_BACKGROUND; }"
        "QWidget { color: #STYLE_TEXTCOLOR; font-family: 'DejaVu Sans'; }"
        "QGroupBox { background: #STYLE_BACKGROUND+1; border: 1px solid #STYLE_BORDERCOLOR; border-radius: 4px; }"
        "QPushButton { background: #STYLE_BACKGROUND+3; border: 1px solid #STYLE_BORDERCOLOR; border-radius: 3px;"
        " padding: 4px 10px; }"
        "QPushButton:checked { background: #STYLE_MAINCOLOR; }"
        "QComboBox, QSpinBox { background: #STYLE_BACKGROUND-2; border: 1px solid #STYLE_BORDERCOLOR;"
        " border-radius: 3px; padding: 2px 6px; }"
        "QSlider::groove:horizontal { height: 4px; background: #STYLE_BACKGROUND-2; border-radius: 2px; }"
        "QSlider::handle:horizontal { width: 12px; margin: -5px 0; border-radius: 6px; background: #STYLE_TEXTCOLOR-4; }"));
    panel.resize(340, 420);
    auto *layout = new QVBoxLayout(&panel);
    layout->setContentsMargins(10, 10, 10, 10);

    auto *box = new HDRCollapsible(&panel);
    box->SetHeader("Belichtung");
    layout->addWidget(box);

    // The range of -300 to 300 is labelled -3 to +3 EV, so 100 steps make one EV and the value 75
    // stands for 0.75 EV.
    auto *exposure = new GUI::CSlider(box, "Belichtung", "-3", "+3", "EV", -300, 300, 56);
    exposure->SetValue(75, true);
    box->AddWidget(exposure, true, true);
    auto *contrast = new GUI::CSlider(box, "Kontrast", "schwach", "stark");
    // 68 lies off the neutral value 50, so the picture holds a slider away from its neutral
    // position.
    contrast->SetNeutralValue(50);
    contrast->SetNeutralValueEnabled(true);
    contrast->SetValue(68, true);
    box->AddWidget(contrast, true, true);
    auto *saturation = new GUI::CSlider(box, "Sättigung", "0", "100");
    // Passes bare gradient stops from grey to red, not a complete style sheet rule.
    saturation->SetStyleSheet("stop:0 #808080, stop:1 #e04040");
    saturation->SetValue(40, true);
    box->AddWidget(saturation, true, true);
    box->AddVSpacer(6, true, true);

    auto *buttonRow = new QHBoxLayout;
    auto *group = new GUI::CButtonGroup(false, box);
    const char *names[] = {"Vorschau", "Original", "Maske"};
    for (int i = 0; i < 3; ++i) {
        auto *b = new GUI::CPushButton(names[i], box);
        // The QPushButton:checked rule of the sheet can apply only to a checkable button.
        b->setCheckable(true);
        // The loop index becomes the button's id, so id 0 further down selects "Vorschau".
        group->AddButton(b, i);
        buttonRow->addWidget(b);
    }
    group->SetEnabledButtonById(0, true);
    // The buttons already have the box as parent; the row layout merely arranges them.
    box->InsertLayout(buttonRow, true);

    auto *combo = new GUI::CComboBox(box);
    combo->addItems({"Bikubisch", "Bilinear", "Lanczos"});
    box->AddWidget(combo, true, true);
    auto *check = new GUI::CCheckBox(box);
    check->setText("Automatisch ausrichten");
    check->SetNeutralValueEnabled(true);
    check->SetValue(true, true);
    box->AddWidget(check, true, true);

    auto *folded = new HDRCollapsible(&panel);
    folded->SetHeader("Details");
    folded->SetModified(true);
    auto *hidden = new GUI::CSlider(folded, "Schärfe", "0", "100");
    folded->AddWidget(hidden, true, true);
    // Folded after its slider was added, so that the slider is hidden together with the content.
    folded->Collapse(false);
    layout->addWidget(folded);
    layout->addStretch();

    panel.show();
    // isVisible() is false for a child of a window that is not shown, so the checks at the end
    // need the panel on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    const QImage shot = panel.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    // mkpath also succeeds if the directory already exists, so repeated runs overwrite the
    // picture.
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(shot.save(dir + "/widgets.png"));
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_TRUE(exposure->isVisible());
}
