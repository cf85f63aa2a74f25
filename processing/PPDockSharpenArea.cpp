// The post-processing dock's sharpening panel "Bildschärfe": the builder of
// its controls, the value getters the engine reads and the slots that show
// the sliders which only matter while a method's intensity is above zero.
// The panel's logic (methods, categories, resets, presets, de-blur controls)
// lives in the other PPDockSharpen*.cpp files.
#include "processing/HDRPostProcessingDockWidget.h"

#include "core/runtime/MP_settings.h"
#include "gui/base/AppServices.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRSlider.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A name missing from the icon theme gives an empty icon, not an error; the button then appears
// without a picture.
QIcon themeIcon(const char *name) { return QIcon::fromTheme(QLatin1String(name)); }

// Groove gradients of the sliders.
const char *const kGrooveA =
    "stop:0 #3f3f3f, stop:0.05 #bfbfbf, stop:0.11 #4f4f4f, stop:0.18 #afafaf, stop:0.26 #5f5f5f, stop:0.35 #9f9f9f, "
    "stop:0.45 #6f6f6f, stop:0.56 #8f8f8f, stop:0.68 #777777, stop:0.82 #878787, stop:1 #7f7f7f";
const char *const kGrooveB =
    "stop:0 #3f3f3f, stop:0.18 #bfbfbf, stop:0.32 #3f3f3f, stop:0.44 #bfbfbf, stop:0.55 #3f3f3f, stop:0.65 #bfbfbf, "
    "stop:0.74 #3f3f3f, stop:0.82 #bfbfbf, stop:0.89 #3f3f3f, stop:0.95 #bfbfbf, stop:1 #3f3f3f";
// Runs from green over yellow to red; the quality sliders of the general sharpening and of the
// de-blur share it.
const char *const kGrooveC = "stop:0 #1f9f1f, stop:0.5 #9f9f1f, stop:1 #9f1f1f";
const char *const kGrooveD =
    "stop:0 #3f3f3f, stop:0.05 #bfbfbf, stop:0.11 #3f3f3f, stop:0.18 #bfbfbf, stop:0.26 #3f3f3f, stop:0.35 #bfbfbf, "
    "stop:0.45 #3f3f3f, stop:0.56 #bfbfbf, stop:0.68 #3f3f3f, stop:0.82 #bfbfbf, stop:1 #3f3f3f";
const char *const kGrooveE = "stop:0 #4f4f4f, stop:0.07 #afafaf, stop:0.17 #4f4f4f, stop:0.30 #afafaf, "
                             "stop:0.45 #4f4f4f, stop:0.62 #afafaf, stop:0.81 #4f4f4f, stop:1 #afafaf";
// Neighbouring stops 0.001 apart, such as 0.19 and 0.191, turn the gradient into hard edges. The
// result is flat bands in two greys that get narrower to the right: the first is 0.19 wide, the
// last about 0.04.
const char *const kGrooveF =
    "stop:0 #6f6f6f, stop:0.19 #6f6f6f, stop:0.191 #8f8f8f, stop:0.36 #8f8f8f, stop:0.361 #6f6f6f, "
    "stop:0.51 #6f6f6f, stop:0.511 #8f8f8f, stop:0.64 #8f8f8f, stop:0.641 #6f6f6f, stop:0.75 #6f6f6f, "
    "stop:0.751 #8f8f8f, stop:0.84 #8f8f8f, stop:0.841 #6f6f6f, stop:0.91 #6f6f6f, stop:0.911 #8f8f8f, "
    "stop:0.96 #8f8f8f, stop:0.961 #6f6f6f, stop:1.0 #6f6f6f";
// Plain and light up to the middle, striped in dark and medium grey after it, so that each half
// stands for one of the two positions of the gradient mode slider.
const char *const kGrooveG = "stop:0 #efefef, stop:0.49 #efefef, stop:0.51 #1f1f1f, stop:0.61 #1f1f1f, "
                             "stop:0.62 #7f7f7f, stop:0.74 #7f7f7f, stop:0.75 #1f1f1f, stop:0.87 #1f1f1f, "
                             "stop:0.88 #7f7f7f, stop:1 #7f7f7f";
const char *const kGrooveH = "stop:0.0 #7f7f7f, stop:0.2 #797979, stop:0.3 #8c8c8c, stop:0.4 #6a6a6a, "
                             "stop:0.5 #a0a0a0, stop:0.6 #565656, stop:0.7 #b4b4b4, stop:0.8 #424242, "
                             "stop:0.9 #c8c8c8, stop:1.0 #2e2e2e";
const char *const kGrooveI = "stop:0.0 #0f0f0f, stop:1.0 #efefef";
// Four quarters, each running through a reddish, a greenish and a bluish grey, with stronger tints
// from quarter to quarter: the red part goes from 8f over af and cf to ef. The jumps at
// 0.249/0.25, 0.499/0.5 and 0.749/0.75 separate them.
const char *const kGrooveJ =
    "stop:0 #8f7f7f, stop:0.125 #7f8f7f, stop:0.249 #7f7f8f, stop:0.25 #af7f7f, stop:0.375 #7faf7f, "
    "stop:0.499 #7f7faf, stop:0.5 #cf7f7f, stop:0.625 #7fcf7f, stop:0.749 #7f7fcf, stop:0.75 #ef7f7f, "
    "stop:0.875 #7fef7f, stop:1 #7f7fef";
// Ten flat bands whose grey swings around 7f by a growing amount: 77 and 87 are 8 away, 6f and 8f
// 16 away, up to 57, which is 40 away.
const char *const kGrooveK =
    "stop:0 #7f7f7f, stop:0.10 #7f7f7f, stop:0.101 #777777, stop:0.20 #777777, stop:0.201 #878787, "
    "stop:0.30 #878787, stop:0.301 #6f6f6f, stop:0.40 #6f6f6f, stop:0.401 #8f8f8f, stop:0.50 #8f8f8f, "
    "stop:0.501 #676767, stop:0.60 #676767, stop:0.601 #979797, stop:0.70 #979797, stop:0.701 #5f5f5f, "
    "stop:0.80 #5f5f5f, stop:0.801 #9f9f9f, stop:0.90 #9f9f9f, stop:0.901 #575757, stop:1.0 #575757";

} // namespace

// The key is translated here, at run time. Callers therefore wrap their literals in QT_TR_NOOP,
// which lets the translation tools find texts that never appear inside a tr() call.
QString HDRPostProcessingDockWidget::SharpenTooltip(const char *key) const
{
    return QStringLiteral("<H3><p>") + tr(key) + QStringLiteral("</p></H3><p></p>");
}

// The dock is just the first parent. Adding the button to a row of the panel moves it into the
// group box, whose layout is in place by then.
QPushButton *HDRPostProcessingDockWidget::SharpenButton(const QString &text, const QString &tooltip)
{
    auto *b = new QPushButton(text, this);
    b->setToolTip(tooltip);
    return b;
}

// Builds the controls from top to bottom; the order of the blocks is the order on screen. Each
// control's pointer goes into its member, and most starting values are set before the signal is
// connected, so that the build does not run slots on half a panel. The copy button's member is
// filled last and marks the panel as complete for FillSettings() and PublishSharpenSettings(). The
// closing resets and the first publishing need the whole panel, so a new control belongs above
// them.
void HDRPostProcessingDockWidget::InitializeSharpenArea()
{
    // 1. Operations that run during the build treat these as not built yet.
    m_pSharpenPresetComboBox = nullptr;
    m_pSharpenCatResetButton = nullptr;

    // 2. The group box in the dock's panel column.
    auto *panel = new QVBoxLayout;
    panel->setSpacing(8);
    m_pSharpenGroupBox = new QGroupBox(tr("Bildschärfe"), this);
    m_pSharpenGroupBox->setObjectName(QStringLiteral("InitializeSharpenArea"));
    m_pSharpenGroupBox->setMinimumWidth(285);
    m_pSharpenGroupBox->setMaximumWidth(285);
    m_pMainLayout->addWidget(m_pSharpenGroupBox);
    m_mPanels.insert(QStringLiteral("InitializeSharpenArea"), m_pSharpenGroupBox);
    // Installed while still empty, so that widgets added later become children of the group box at
    // once.
    m_pSharpenGroupBox->setLayout(panel);

    // Starts a new line of controls at the current end of the panel. The row is attached before it
    // is filled, which gives its widgets their parent immediately. A negative spacing, the
    // default, keeps the spacing of the style.
    auto row = [panel](int spacing = -1) {
        auto *r = new QHBoxLayout;
        if (spacing >= 0)
            r->setSpacing(spacing);
        panel->addLayout(r, 0);
        return r;
    };
    // The checked argument counts only together with checkable, since Qt ignores setChecked() on a
    // button that cannot be checked.
    auto flatButton = [](QPushButton *b, bool checkable, bool checked) {
        b->setCheckable(checkable);
        if (checkable)
            b->setChecked(checked);
        b->setFlat(true);
    };

    // 3. Preset categories, visual order 1, 4, 3, 2, 5, 6, 7.
    {
        QHBoxLayout *r = row();
        // Each entry holds the address of a dock member, so that one loop can create the buttons
        // and store each in its own pointer. The order of the entries is the order on screen, not
        // the numbering; to move a button, move its line.
        struct Cat {
            QPushButton **member;
            QIcon icon;
            const char *tip;
        } cats[] = {
            {&m_pSharpenPresetCat1Button, themeIcon("SharpenCat1"), QT_TR_NOOP("Tooltip SharpenCat1")},
            {&m_pSharpenPresetCat4Button, themeIcon("SharpenCat4"), QT_TR_NOOP("Tooltip SharpenCat4")},
            {&m_pSharpenPresetCat3Button, themeIcon("SharpenCat3"), QT_TR_NOOP("Tooltip SharpenCat3")},
            {&m_pSharpenPresetCat2Button, themeIcon("SharpenCat2"), QT_TR_NOOP("Tooltip SharpenCat2")},
            {&m_pSharpenPresetCat5Button, themeIcon("SharpenCat5"), QT_TR_NOOP("Tooltip SharpenCat5")},
            {&m_pSharpenPresetCat6Button, themeIcon("SharpenCat6"), QT_TR_NOOP("Tooltip SharpenCat6")},
            {&m_pSharpenPresetCat7Button, themeIcon("SharpenCat7"), QT_TR_NOOP("Tooltip SharpenCat7")},
        };
        for (const Cat &c : cats) {
            QPushButton *b = SharpenButton(QString(), SharpenTooltip(c.tip));
            r->addWidget(b, 0);
            b->setIcon(c.icon);
            b->setFixedSize(32, 24);
            // Comparing the member addresses picks the one button that starts checked, category 1,
            // wherever it stands in the table.
            flatButton(b, true, c.member == &m_pSharpenPresetCat1Button);
            *c.member = b;
            // The seven buttons share one slot. clicked() comes from the user's clicks and not
            // from setChecked(), so setting the starting state above would not have run it.
            connect(b, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::SharpenCatButtonClicked);
        }
    }

    // 4. The preset combobox; filling it with the connection in place runs
    // the handler for the user entry, which changes nothing.
    {
        auto *combo = new GUI::CComboBox(this, false);
        panel->addWidget(combo, 0);
        combo->setToolTip(SharpenTooltip(QT_TR_NOOP("Tooltip Sharpen Preset Combobox")));
        combo->setMaxVisibleItems(60);
        combo->setFixedSize(265, 32);
        // Stored before the connection and the filling, because the handler already runs while the
        // entries are added and may look at the member.
        m_pSharpenPresetComboBox = combo;
        connect(combo, &QComboBox::currentIndexChanged, this,
                &HDRPostProcessingDockWidget::SharpenPresetComboBoxChanged);
        SetSharpenPresetComboBoxByCategory();
        // Choosing the second entry must not reach the preset handler: at this point none of the
        // panel's sliders exist. The blocker ends with this block, and from then on a choice in
        // the box is handled normally.
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(1);
    }

    // 5. Automatic estimates and the preset reset.
    panel->addSpacing(6);
    {
        // The three automatic buttons are built here without a slot; ConnectSharpenAutoButtons()
        // is called at the end of the build, when the whole panel stands. Entry i of the tooltips
        // belongs to entry i of the members.
        QPushButton **autos[] = {&m_pSharpenCat1AutoButton, &m_pSharpenCat2AutoButton, &m_pSharpenCat3AutoButton};
        const char *tips[] = {QT_TR_NOOP("Tooltip SharpenCat1 Auto"), QT_TR_NOOP("Tooltip SharpenCat2 Auto"), QT_TR_NOOP("Tooltip SharpenCat3 Auto")};
        for (int i = 0; i < 3; ++i) {
            QPushButton *b = SharpenButton(QStringLiteral(" ") + tr("Automatisch einstellen"), SharpenTooltip(tips[i]));
            panel->addWidget(b, 0);
            b->setIcon(themeIcon("SharpenAutoDeBlur"));
            b->setFixedHeight(44);
            flatButton(b, false, false);
            *autos[i] = b;
        }
        QPushButton *reset =
            SharpenButton(QStringLiteral(" ") + tr("Zurücksetzen"), SharpenTooltip(QT_TR_NOOP("Tooltip SharpenCat Reset")));
        panel->addWidget(reset, 0);
        reset->setIcon(themeIcon("SharpenAutoReset"));
        reset->setFixedHeight(28);
        flatButton(reset, false, false);
        // An explicit hide() before the panel is first shown keeps the button hidden when the dock
        // appears, until something shows it on purpose.
        reset->hide();
        m_pSharpenCatResetButton = reset;
        connect(reset, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::SharpenCatResetButtonClicked);
    }
    panel->addSpacing(6);

    // 6. The method (hidden for the panel's life).
    m_pSharpenCategoryLabel = new QLabel(this);
    m_pSharpenCategoryLabel->setText(tr("Methode"));
    m_pSharpenCategoryLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    panel->addWidget(m_pSharpenCategoryLabel, 1);
    {
        QHBoxLayout *r = row();
        // Although hidden, these buttons hold the method: GetSharpenCategory() reads their checked
        // state. The table starts with button 2 checked, which reads as category 1. Removing the
        // buttons because nobody sees them would remove the setting.
        struct Typ {
            QPushButton **member;
            QIcon icon;
            const char *tip;
            bool checked;
        } typs[] = {
            {&m_pSharpenCategory1Button, themeIcon("SharpenTyp1"), QT_TR_NOOP("Tooltip SharpenTyp1 Allgemein"), false},
            {&m_pSharpenCategory2Button, themeIcon("SharpenTyp2"), QT_TR_NOOP("Tooltip SharpenTyp2 DeBlur"), true},
            {&m_pSharpenCategory3Button, themeIcon("SharpenTyp3"), QT_TR_NOOP("Tooltip SharpenTyp3 Portrait"), false},
        };
        for (const Typ &t : typs) {
            QPushButton *b = SharpenButton(QString(), SharpenTooltip(t.tip));
            r->addWidget(b, 0);
            b->setIcon(t.icon);
            b->setFixedSize(82, 40);
            flatButton(b, true, t.checked);
            b->hide();
            *t.member = b;
            connect(b, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::SharpenTypButtonClicked);
        }
    }
    // Hidden like its three buttons, so that no caption stands over an empty row.
    m_pSharpenCategoryLabel->hide();

    // 7. + 8. Colour space of the sharpening.
    {
        QHBoxLayout *r = row();
        m_pSharpenRGBLabel = new QLabel(this);
        m_pSharpenRGBLabel->setText(tr("Schärfen-Farbraum"));
        m_pSharpenRGBLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_pSharpenRGBLabel->setToolTip(SharpenTooltip(QT_TR_NOOP("Tooltip SchärfenFarbraum Label")));
        r->addWidget(m_pSharpenRGBLabel, 1);
    }
    // A negative spacing takes back part of the gap between the rows, so that the buttons sit
    // closer to their caption. The iteration buttons below do the same.
    panel->addSpacing(-4);
    {
        QHBoxLayout *r = row(19);
        // Listed in the order on screen: buttons 0 and 9 first, then the colours 1 to 8. The
        // numbering in the member names is restored for the button list further down.
        struct Rgb {
            QPushButton **member;
            QIcon icon;
            const char *tip;
        } rgbs[] = {
            {&m_pSharpenRGB0Button, themeIcon("DeNoiseRGB_Auto"), QT_TR_NOOP("Tooltip DeNoiseRGB Mittelwert")},
            {&m_pSharpenRGB9Button, themeIcon("DeNoiseRGB_Eye"), QT_TR_NOOP("Tooltip DeNoiseRGB Auge")},
            {&m_pSharpenRGB1Button, themeIcon("DeNoiseRGB_weiss"), QT_TR_NOOP("Tooltip DeNoiseRGB weiss")},
            {&m_pSharpenRGB2Button, themeIcon("DeNoiseRGB_rot"), QT_TR_NOOP("Tooltip DeNoiseRGB rot")},
            {&m_pSharpenRGB3Button, themeIcon("DeNoiseRGB_orange"), QT_TR_NOOP("Tooltip DeNoiseRGB orange")},
            {&m_pSharpenRGB4Button, themeIcon("DeNoiseRGB_gelb"), QT_TR_NOOP("Tooltip DeNoiseRGB gelb")},
            {&m_pSharpenRGB5Button, themeIcon("DeNoiseRGB_grun"), QT_TR_NOOP("Tooltip DeNoiseRGB grun")},
            {&m_pSharpenRGB6Button, themeIcon("DeNoiseRGB_cyan"), QT_TR_NOOP("Tooltip DeNoiseRGB cyan")},
            {&m_pSharpenRGB7Button, themeIcon("DeNoiseRGB_blau"), QT_TR_NOOP("Tooltip DeNoiseRGB blau")},
            {&m_pSharpenRGB8Button, themeIcon("DeNoiseRGB_violett"), QT_TR_NOOP("Tooltip DeNoiseRGB violett")},
        };
        for (int i = 0; i < 10; ++i) {
            const Rgb &c = rgbs[i];
            QPushButton *b = SharpenButton(QString(), SharpenTooltip(c.tip));
            r->addWidget(b, 0);
            b->setIcon(c.icon);
            b->setFixedSize(16, 16);
            // Button 9 starts checked, the second one on screen. ResetSharpenRGBButtons() runs
            // after the list is filled and has the last word on the state.
            flatButton(b, true, c.member == &m_pSharpenRGB9Button);
            *c.member = b;
            connect(b, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::SharpenRGBButtonClicked);
            // After the second button a wider gap sets the two general choices apart from the
            // eight colours.
            if (i == 1)
                r->addSpacing(10);
        }
        // Sorted by number, so that index i of m_pSharpenRGBButtonList is button i, unlike the
        // order on screen, where button 9 stands second. The list has to be filled before
        // ResetSharpenRGBButtons() is called.
        QPushButton *ordered[10] = {m_pSharpenRGB0Button, m_pSharpenRGB1Button, m_pSharpenRGB2Button,
                                    m_pSharpenRGB3Button, m_pSharpenRGB4Button, m_pSharpenRGB5Button,
                                    m_pSharpenRGB6Button, m_pSharpenRGB7Button, m_pSharpenRGB8Button,
                                    m_pSharpenRGB9Button};
        std::copy(ordered, ordered + 10, m_pSharpenRGBButtonList);
        ResetSharpenRGBButtons();
    }

    // Returns the widget so that the caller can keep it in a member, which allows a separator to
    // be shown or hidden together with its section.
    auto separator = [this, panel]() {
        auto *w = new QWidget(this);
        w->setFixedHeight(1);
        panel->addWidget(w, 0);
        return w;
    };
    auto label = [this](const QString &text) {
        auto *l = new QLabel(this);
        l->setText(text);
        return l;
    };

    // 9. Iterations.
    panel->addSpacing(6);
    m_pSharpenIterationSeparator = separator();
    {
        QHBoxLayout *r = row();
        m_pSharpenIterationLabel = label(tr("Schärfen Iterationen"));
        m_pSharpenIterationLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_pSharpenIterationLabel->setToolTip(SharpenTooltip(QT_TR_NOOP("Tooltip SchärfenIteration Label")));
        r->addWidget(m_pSharpenIterationLabel, 1);
    }
    panel->addSpacing(-4);
    {
        QHBoxLayout *r = row();
        m_pSharpenIterationButton1 = SharpenButton(tr("1x"), SharpenTooltip(QT_TR_NOOP("Tooltip Sharpen IterationMode 1x Button")));
        m_pSharpenIterationButton2 = SharpenButton(tr("2x"), SharpenTooltip(QT_TR_NOOP("Tooltip Sharpen IterationMode 2x Button")));
        for (QPushButton *b : {m_pSharpenIterationButton1, m_pSharpenIterationButton2}) {
            r->addWidget(b, 0);
            b->setFixedHeight(24);
            // Both start unchecked; ResetSharpenIterationButton() further down is called once they
            // exist. Until then GetSharpenIterations() gives 1, because it asks for the second
            // button alone.
            flatButton(b, true, false);
            connect(b, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::SharpenIterationButtonClicked);
        }
    }

    // 10. - 12. The protect-mask rows, built by their own code.
    panel->addSpacing(6);
    // The mask rows are appended to the panel as it stands now, so the place of this call decides
    // where they appear.
    InitializeSharpenProtectArea(panel);

    // 13. General sharpness.
    panel->addSpacing(6);
    m_pSharpenCat1Separator = separator();
    // Starts disabled, as the sliders it resets are built at their starting values. It stores the
    // pointer and also returns it: the caller puts the button into its row and then connects it
    // through the member.
    auto resetButton = [&](QPushButton **member, const QIcon &icon, const char *tip, bool flat) {
        QPushButton *b = SharpenButton(QString(), SharpenTooltip(tip));
        b->setIcon(icon);
        b->setFixedSize(28, 18);
        b->setCheckable(false);
        b->setEnabled(false);
        b->setFlat(flat);
        *member = b;
        return b;
    };
    {
        QHBoxLayout *r = row();
        r->addWidget(resetButton(&m_pSharpenCat1ResetButton, themeIcon("ResetSharpenValues"),
                                 QT_TR_NOOP("Tooltip SharpenCat1 Reset"), true),
                     0);
        connect(m_pSharpenCat1ResetButton, &QPushButton::clicked, this,
                &HDRPostProcessingDockWidget::SharpenCat1ResetButtonClicked);
        m_pSharpenCat1Label = label(tr("Allgemeine Bildschärfe"));
        r->addWidget(m_pSharpenCat1Label, 0);
    }
    {
        QHBoxLayout *r = row();
        m_pSharpenCat1TypLumButton = SharpenButton(tr("Helligkeit"), SharpenTooltip(QT_TR_NOOP("Tooltip SharpenCatTypLum")));
        m_pSharpenCat1TypRGBButton = SharpenButton(tr("Farbe"), SharpenTooltip(QT_TR_NOOP("Tooltip SharpenCatTypRGB")));
        for (QPushButton *b : {m_pSharpenCat1TypLumButton, m_pSharpenCat1TypRGBButton}) {
            r->addWidget(b, 0);
            b->setFixedHeight(20);
            // Brightness starts checked, which GetSharpenCat1Typ() reports as 0.
            flatButton(b, true, b == m_pSharpenCat1TypLumButton);
            connect(b, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::SharpenCat1TypButtonClicked);
        }
    }

    // A slider: appended, tooltip, groove, centre, key throttle, set to its
    // centre, then connected.
    struct SliderSpec {
        // Describes one slider for makeSlider(). The pointer to the member receives the finished
        // slider; the slot is connected separately by the caller, after the slider has its
        // starting value.
        HDRSlider **member;
        QString name, left, right, unit;
        int minimum, maximum;
        const char *groove;
        // CentreF is a fraction of the range, CentreInt a position on the scale. On a range of 0
        // to 200 the fraction 0.5 and the position 100 mean the same place.
        enum { CentreF, CentreInt } centreKind;
        float centre;
        const char *tip;
        void (HDRPostProcessingDockWidget::*slot)();
    };
    const QString minus = tr("-"), plus = tr("+"), pct = QStringLiteral("%");
    // Appends a slider to the end of the panel and returns it unconnected. The centre doubles as
    // the starting value, so it has to be set before SetToCenterValue(). Setting that value on a
    // connected slider would run a slot that may ask for sliders of its group not built yet.
    auto makeSlider = [&](const SliderSpec &s) {
        // Built in the group box the panel lays out: a slider built elsewhere
        // and moved there has its style worked out again for every part.
        auto *sl = new HDRSlider(m_pSharpenGroupBox, s.name, s.left, s.right, s.unit, s.minimum, s.maximum, 10, 1,
                                 false, QString(), false);
        panel->addWidget(sl, 0);
        sl->setToolTip(SharpenTooltip(s.tip));
        sl->SetStyleSheet(QLatin1String(s.groove));
        if (s.centreKind == SliderSpec::CentreInt)
            sl->SetCenterValueInt(int(s.centre));
        else
            sl->SetCenterValueF(s.centre);
        // Held keys are throttled to one step in 100 ms, so at most ten steps a second reach the
        // slots.
        sl->GetInnerSlider()->m_dKeyInterval = 100.0;
        sl->SetToCenterValue();
        *s.member = sl;
        return sl;
    };
    // Takes the slot as a member pointer, so that one table type can serve groups with different
    // slots; within a group the sliders share one slot.
    auto connectSlider = [this](HDRSlider *sl, void (HDRPostProcessingDockWidget::*slot)()) {
        connect(sl, &HDRSlider::valueUpdated, this, slot);
    };
    using D = HDRPostProcessingDockWidget;
    // Intensity and noise reduction start at 0, which means no effect chosen. The quality runs
    // from 1 to 10 and starts at 2: 1 + 0.112 * 9 is 2.008.
    const SliderSpec cat1[] = {
        {&m_pSharpenCat1IntensitySlider, tr("Schärfe"), minus, plus, pct, 0, 100, kGrooveB, SliderSpec::CentreF, 0.0f,
         QT_TR_NOOP("Tooltip Cat1 Schärfe Slider"), &D::SharpenCat1SliderChanged},
        {&m_pSharpenCat1QualitySlider, tr("Qualität"), tr("1"), tr("10"), QStringLiteral(" "), 1, 10, kGrooveC,
         SliderSpec::CentreF, 0.112f, QT_TR_NOOP("Tooltip Cat1 Qualität Slider"), &D::SharpenCat1SliderChanged},
        {&m_pSharpenCat1DeNoiseSlider, tr("Entrauschen"), minus, plus, pct, 0, 100, kGrooveD, SliderSpec::CentreF,
         0.0f, QT_TR_NOOP("Tooltip Cat1 DeNoise Slider"), &D::SharpenCat1SliderChanged},
    };
    for (const SliderSpec &s : cat1)
        connectSlider(makeSlider(s), s.slot);

    // 14. De-blur.
    {
        QHBoxLayout *r = row();
        r->addWidget(resetButton(&m_pSharpenCat2ResetButton, themeIcon("ResetSharpenValues"),
                                 QT_TR_NOOP("Tooltip SharpenCat2 Reset"), true),
                     0);
        connect(m_pSharpenCat2ResetButton, &QPushButton::clicked, this,
                &HDRPostProcessingDockWidget::SharpenCat2ResetButtonClicked);
        m_pSharpenCat2Label = label(tr("Verwacklung reduzieren"));
        r->addWidget(m_pSharpenCat2Label, 0);
    }
    {
        struct Prime {
            QPushButton **member;
            const char *text, *tip;
        } primes[] = {
            {&m_pSharpenCat2PrimeButton1, QT_TR_NOOP("Sharpen Prime 1"), QT_TR_NOOP("Tooltip Sharpen PrimeMode 1 Button")},
            {&m_pSharpenCat2PrimeButton2, QT_TR_NOOP("Sharpen Prime 2"), QT_TR_NOOP("Tooltip Sharpen PrimeMode 2 Button")},
            {&m_pSharpenCat2PrimeButton3, QT_TR_NOOP("Sharpen Prime 3"), QT_TR_NOOP("Tooltip Sharpen PrimeMode 3 Button")},
            {&m_pSharpenCat2PrimeButtonInf, QT_TR_NOOP("Sharpen Prime Inf"), QT_TR_NOOP("Tooltip Sharpen PrimeMode Inf Button")},
        };
        QHBoxLayout *r = row();
        for (const Prime &p : primes) {
            // The last of the four modes opens a row of its own; the first three share the row
            // above. The test goes by the member's address, so a mode inserted before it lands in
            // the first row.
            if (p.member == &m_pSharpenCat2PrimeButtonInf)
                r = row();
            QPushButton *b = SharpenButton(tr(p.text), SharpenTooltip(p.tip));
            r->addWidget(b, 0);
            b->setFixedHeight(24);
            // None is checked here; ResetSharpenPrimeButton() is called for that after the de-blur
            // block. With none checked, PublishSharpenSettings() would publish mode 0, the same as
            // for the first button.
            flatButton(b, true, false);
            *p.member = b;
            connect(b, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::SharpenCat2PrimeButtonClicked);
        }
    }
    // Intensity and noise reduction start at 0. Radius, quality and fineness run to 200 and start
    // in the middle, at 100 %. As the intensity starts at 0, SharpenCat2SliderEnabled() would hide
    // these three.
    const SliderSpec cat2[] = {
        {&m_pSharpenCat2IntensitySlider, tr("Korrektur"), minus, plus, pct, 0, 100, kGrooveB, SliderSpec::CentreF,
         0.0f, QT_TR_NOOP("Tooltip Cat2 Schärfe Slider"), &D::SharpenCat2SliderChanged},
        {&m_pSharpenCat2RadiusSlider, tr("Radius"), minus, plus, pct, 0, 200, kGrooveE, SliderSpec::CentreInt, 100.0f,
         QT_TR_NOOP("Tooltip Cat2 Radius Slider"), &D::SharpenCat2SliderChanged},
        {&m_pSharpenCat2QualitySlider, tr("Qualität"), minus, plus, pct, 0, 200, kGrooveC, SliderSpec::CentreF, 0.5f,
         QT_TR_NOOP("Tooltip Cat2 Quality Slider"), &D::SharpenCat2SliderChanged},
        {&m_pSharpenCat2FeinheitSlider, tr("Feinheit"), minus, plus, pct, 0, 200, kGrooveF, SliderSpec::CentreF, 0.5f,
         QT_TR_NOOP("Tooltip Cat2 Feinheit Slider"), &D::SharpenCat2SliderChanged},
        {&m_pSharpenCat2DeNoiseSlider, tr("Entrauschen"), minus, plus, pct, 0, 100, kGrooveD, SliderSpec::CentreF,
         0.0f, QT_TR_NOOP("Tooltip Cat2 DeNoise Slider"), &D::SharpenCat2SliderChanged},
    };
    for (const SliderSpec &s : cat2)
        connectSlider(makeSlider(s), s.slot);
    {
        QPushButton *b = SharpenButton(QString(), SharpenTooltip(QT_TR_NOOP("Tooltip HD Farbschutz Button")));
        panel->addWidget(b, 0);
        b->setIcon(themeIcon("SharpenRGBMode"));
        b->setFixedHeight(24);
        flatButton(b, true, false);
        // This button has no getter of its own: FillSettings() reads its checked state directly
        // into bCat2Ultimativ.
        m_pSharpenCat2RGBModeButton = b;
        connect(b, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::SharpenCat2RGBModeButtonClicked);
    }
    // A label serves as the gap because a widget kept in a member can be hidden with its section,
    // which a layout spacing cannot.
    m_pSharpenCat2SpacerLabel = new QLabel(this);
    m_pSharpenCat2SpacerLabel->setFixedHeight(8);
    panel->addWidget(m_pSharpenCat2SpacerLabel, 0);
    m_pSharpenCat2AnalysisLabel = label(tr("Verwacklungs-Analyse"));
    m_pSharpenCat2AnalysisLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_pSharpenCat2AnalysisLabel->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    panel->addWidget(m_pSharpenCat2AnalysisLabel, 0);

    // 15. The point-spread pictures, sized by the de-blur size at build time.
    {
        // A size n gives a square of 2n + 1 pixels, so there is one centre pixel: 10 gives 21, 50
        // gives 101, and larger sizes stay at 101. The labels are fixed to this side; a later
        // change of the de-blur size does not resize them.
        const int side = std::min(101, 2 * MP_UI_GetDeBlurSize() + 1);
        const QString frame = QStringLiteral("QLabel { border-style: solid; border-width: 1px; border-color: grey; }");
        QHBoxLayout *r = row();
        m_pSharpenCat2PSFsrcLabel = new QLabel(this);
        m_pSharpenCat2PSFsrcLabel->setFixedSize(side, side);
        // The picture is stretched to the label, so a point-spread picture of another size still
        // fills the square.
        m_pSharpenCat2PSFsrcLabel->setScaledContents(true);
        m_pSharpenCat2PSFsrcLabel->setStyleSheet(frame);
        m_pSharpenCat2PSFsrcLabel->setToolTip(SharpenTooltip(QT_TR_NOOP("Tooltip Cat2 PSFsrc Label")));
        r->addWidget(m_pSharpenCat2PSFsrcLabel, 0);
        m_pSharpenCat2ArrowLabel = new QLabel(this);
        m_pSharpenCat2ArrowLabel->setFixedSize(16, 16);
        m_pSharpenCat2ArrowLabel->setPixmap(themeIcon("PfeilRechts").pixmap(QSize(32, 16), QIcon::Normal, QIcon::Off));
        r->addWidget(m_pSharpenCat2ArrowLabel, 0);
        m_pSharpenCat2PSFdstLabel = new QLabel(this);
        m_pSharpenCat2PSFdstLabel->setFixedSize(side, side);
        m_pSharpenCat2PSFdstLabel->setScaledContents(true);
        m_pSharpenCat2PSFdstLabel->setStyleSheet(frame);
        m_pSharpenCat2PSFdstLabel->setToolTip(SharpenTooltip(QT_TR_NOOP("Tooltip Cat2 PSFdst Label")));
        r->addWidget(m_pSharpenCat2PSFdstLabel, 0);
    }
    {
        QPushButton *b =
            SharpenButton(QStringLiteral(" ") + tr("PSF Compare Button"), SharpenTooltip(QT_TR_NOOP("Tooltip PSF Compare Button")));
        panel->addWidget(b, 0);
        b->setIcon(themeIcon("PsfCompareWindow"));
        b->setFixedHeight(24);
        b->setCheckable(false);
        b->setFlat(false);
        m_pSharpenCat2CompareButton = b;
        connect(b, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::SharpenCat2CompareButtonClicked);
    }
    panel->addSpacing(8);

    // 16. Contour help and the gradient mode.
    {
        QHBoxLayout *r = row();
        QPushButton *b = SharpenButton(QString(), SharpenTooltip(QT_TR_NOOP("Tooltip Cat2 GradientModeHelp Button")));
        r->addWidget(b, 0);
        b->setIcon(themeIcon("SharpenGradientHint"));
        b->setFixedSize(26, 26);
        flatButton(b, false, false);
        m_pSharpenCat2GradientHelpButton = b;
        // Built by hand and not by makeSlider(), which would append it to the panel, while this
        // one shares a row with the help button. The range 0 to 1 leaves two positions, brightness
        // and gradient. The order is the same: centre, value, then the connection.
        auto *sl = new HDRSlider(m_pSharpenGroupBox, tr("Typ"), tr("Helligkeit"), tr("Gradient"), QString(), 0, 1,
                                 10, 1, false, QString(), false);
        r->addWidget(sl, 0);
        sl->setToolTip(SharpenTooltip(QT_TR_NOOP("Tooltip Cat2 GradientMode Slider")));
        sl->SetStyleSheet(QLatin1String(kGrooveG));
        sl->SetCenterValueF(0.0f);
        sl->GetInnerSlider()->m_dKeyInterval = 100.0;
        sl->SetToCenterValue();
        sl->SetMidAreaVisible(false);
        m_pSharpenCat2GradientSlider = sl;
        connect(sl, &HDRSlider::valueUpdated, this, &HDRPostProcessingDockWidget::SharpenCat2GradientSliderChanged);
    }

    // 17.
    ResetSharpenPrimeButton();
    // These resets stand here because their buttons exist by now; the loops above left the mode
    // and iteration buttons unchecked.
    ResetSharpenRGBModeButton();
    ResetSharpenIterationButton();

    // 18. Portrait.
    {
        QHBoxLayout *r = row();
        r->addWidget(resetButton(&m_pSharpenCat3ResetButton, themeIcon("ResetSharpenValues"),
                                 QT_TR_NOOP("Tooltip SharpenCat3 Reset"), true),
                     0);
        connect(m_pSharpenCat3ResetButton, &QPushButton::clicked, this,
                &HDRPostProcessingDockWidget::SharpenCat3ResetButtonClicked);
        m_pSharpenCat3Label = label(tr("Porträt optimieren"));
        r->addWidget(m_pSharpenCat3Label, 0);
    }
    // The same pattern as in the other two methods: intensity and noise reduction start at 0, the
    // fineness at 100 % of a range up to 200.
    const SliderSpec cat3[] = {
        {&m_pSharpenCat3IntensitySlider, tr("Schärfe"), minus, plus, pct, 0, 100, kGrooveB, SliderSpec::CentreF, 0.0f,
         QT_TR_NOOP("Tooltip Cat3 Schärfe Slider"), &D::SharpenCat3SliderChanged},
        {&m_pSharpenCat3FeinheitSlider, tr("Feinheit"), minus, plus, pct, 0, 200, kGrooveF, SliderSpec::CentreF, 0.5f,
         QT_TR_NOOP("Tooltip Cat3 Feinheit Slider"), &D::SharpenCat3SliderChanged},
        {&m_pSharpenCat3DeNoiseSlider, tr("Entrauschen"), minus, plus, pct, 0, 100, kGrooveD, SliderSpec::CentreF,
         0.0f, QT_TR_NOOP("Tooltip Cat3 DeNoise Slider"), &D::SharpenCat3SliderChanged},
    };
    for (const SliderSpec &s : cat3)
        connectSlider(makeSlider(s), s.slot);

    // 19. Photographic settings.
    panel->addSpacing(12);
    m_pSharpenGeneralSeparator = separator();
    {
        QHBoxLayout *r = row();
        r->addWidget(resetButton(&m_pSharpenGeneralResetButton, themeIcon("ResetSharpenFotographic"),
                                 QT_TR_NOOP("Tooltip SharpenGeneral Reset"), false),
                     0);
        connect(m_pSharpenGeneralResetButton, &QPushButton::clicked, this,
                &HDRPostProcessingDockWidget::SharpenGeneralResetButtonClicked);
        m_pSharpenGeneralLabel = label(tr("Fotografische Einstellungen"));
        r->addWidget(m_pSharpenGeneralLabel, 0);
    }
    // A centre of 0.5 means different percentages here: on -100 to 100 it is 0 %, on the colour
    // slider's -100 to 300 it is 100 %, since -100 + 0.5 * 400 = 100. Haze removal and brilliance
    // start at their lower end, 0 %.
    const SliderSpec general[] = {
        {&m_pSharpenGeneralFogSlider, tr("Dunst entfernen"), minus, plus, pct, 0, 100, kGrooveH, SliderSpec::CentreF,
         0.0f, QT_TR_NOOP("Tooltip Sharpen Dunst Slider"), &D::SharpenGeneralSliderChanged},
        {&m_pSharpenGeneralBrillanceSlider, tr("Brillance"), minus, plus, pct, 0, 100, kGrooveI, SliderSpec::CentreF,
         0.0f, QT_TR_NOOP("Tooltip Sharpen Brillance Slider"), &D::SharpenGeneralSliderChanged},
        {&m_pSharpenGeneralBrightnessSlider, tr("Helligkeit"), minus, plus, pct, -100, 100, kGrooveI,
         SliderSpec::CentreF, 0.5f, QT_TR_NOOP("Tooltip Sharpen Brightness Slider"), &D::SharpenGeneralSliderChanged},
        {&m_pSharpenGeneralColorSlider, tr("Farbe"), minus, plus, pct, -100, 300, kGrooveJ, SliderSpec::CentreF, 0.5f,
         QT_TR_NOOP("Tooltip Sharpen Color Slider"), &D::SharpenGeneralSliderChanged},
        {&m_pSharpenGeneralDetailSlider, tr("Struktur"), minus, plus, pct, -100, 100, kGrooveK, SliderSpec::CentreF,
         0.5f, QT_TR_NOOP("Tooltip Sharpen Struktur Slider"), &D::SharpenGeneralSliderChanged},
    };
    for (const SliderSpec &s : general) {
        HDRSlider *sl = makeSlider(s);
        connectSlider(sl, s.slot);
        // Extra space after the first slider sets the haze removal apart from the four tone and
        // colour sliders.
        if (s.member == &m_pSharpenGeneralFogSlider)
            panel->addSpacing(6);
    }

    // 20. Copy to the original.
    panel->addSpacing(12);
    m_pSharpenCopyToOriginalSeparator = separator();
    {
        QPushButton *b = SharpenButton(QStringLiteral("  ") + tr("copy2original"),
                                       SharpenTooltip(QT_TR_NOOP("Tooltip SharpenCopyToOriginalButton")));
        panel->addWidget(b, 0);
        b->setIcon(themeIcon("Copy2Original"));
        b->setFixedHeight(26);
        flatButton(b, false, false);
        // From this assignment on the panel counts as complete: FillSettings() and
        // PublishSharpenSettings() return early while the pointer is null. Assigning it earlier
        // would let them read sliders that do not exist yet.
        m_pSharpenCopyToOriginalButton = b;
        connect(b, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::copyToOriginalClicked);
    }

    // 21.
    SharpenSetVisibleCategoryElements();
    SharpenResetCat1SliderValues();
    SharpenResetCat2SliderValues();
    SharpenResetCat3SliderValues();
    SetSharpenAreaStyleSheets();
    ConnectSharpenAutoButtons();
    // Comes after the resets, so that the first published record holds the final starting values.
    // Without it a worker thread would calculate with whatever the record contained before the
    // panel was built.
    PublishSharpenSettings();
}

// ---- Getters --------------------------------------------------------------------

int HDRPostProcessingDockWidget::GetSharpenCategory() const
{
    // The result is one less than the button's number: button 3 gives 2, button 2 gives 1.
    // Anything else gives 0, so button 1 is not asked, and a state with no button checked reads as
    // the first method.
    if (m_pSharpenCategory3Button->isChecked())
        return 2;
    if (m_pSharpenCategory2Button->isChecked())
        return 1;
    return 0;
}

// Like the getters below, this reads a widget without a null check: it needs the finished panel
// and the GUI thread. Worker threads get these values through FillSettings().
int HDRPostProcessingDockWidget::GetSharpenCat1Typ() const { return m_pSharpenCat1TypRGBButton->isChecked() ? 1 : 0; }
int HDRPostProcessingDockWidget::GetSharpenIterations() const { return m_pSharpenIterationButton2->isChecked() ? 2 : 1; }
float HDRPostProcessingDockWidget::GetSharpenCat1IntensityValue() const { return m_pSharpenCat1IntensitySlider->GetValueF(); }
float HDRPostProcessingDockWidget::GetSharpenCat1QualityValue() const { return m_pSharpenCat1QualitySlider->GetValueF(); }
// The values are fractions of the slider's range, not the numbers on its scale. The quality slider
// before this one, for example, gives about 0.11 at position 2 of 1 to 10, not 2.
float HDRPostProcessingDockWidget::GetSharpenCat1DeNoiseValue() const { return m_pSharpenCat1DeNoiseSlider->GetValueF(); }
// The slider has two positions, so the value is 0 for brightness or 1 for gradient.
float HDRPostProcessingDockWidget::GetSharpenCat2GradientValue() const { return m_pSharpenCat2GradientSlider->GetValueF(); }
float HDRPostProcessingDockWidget::GetSharpenCat2IntensityValue() const { return m_pSharpenCat2IntensitySlider->GetValueF(); }
// A fraction of 0 to 200 %: the starting position of 100 % reads as 0.5.
float HDRPostProcessingDockWidget::GetSharpenCat2RadiusValue() const { return m_pSharpenCat2RadiusSlider->GetValueF(); }
float HDRPostProcessingDockWidget::GetSharpenCat2QualityValue() const { return m_pSharpenCat2QualitySlider->GetValueF(); }
float HDRPostProcessingDockWidget::GetSharpenCat2FeinheitValue() const { return m_pSharpenCat2FeinheitSlider->GetValueF(); }
float HDRPostProcessingDockWidget::GetSharpenCat2DeNoiseValue() const { return m_pSharpenCat2DeNoiseSlider->GetValueF(); }
float HDRPostProcessingDockWidget::GetSharpenCat3IntensityValue() const { return m_pSharpenCat3IntensitySlider->GetValueF(); }
float HDRPostProcessingDockWidget::GetSharpenCat3FeinheitValue() const { return m_pSharpenCat3FeinheitSlider->GetValueF(); }
float HDRPostProcessingDockWidget::GetSharpenCat3DeNoiseValue() const { return m_pSharpenCat3DeNoiseSlider->GetValueF(); }
float HDRPostProcessingDockWidget::GetSharpenGeneralFogValue() const { return m_pSharpenGeneralFogSlider->GetValueF(); }
float HDRPostProcessingDockWidget::GetSharpenGeneralBrillanceValue() const { return m_pSharpenGeneralBrillanceSlider->GetValueF(); }
// A fraction of -100 to 100 %: 0.5 is the 0 % position, and smaller values are negative settings.
float HDRPostProcessingDockWidget::GetSharpenGeneralBrightnessValue() const { return m_pSharpenGeneralBrightnessSlider->GetValueF(); }
// A fraction of -100 to 300 %: 0.25 is 0 %, 0.5 is 100 % and 1 is 300 %.
float HDRPostProcessingDockWidget::GetSharpenGeneralColorValue() const { return m_pSharpenGeneralColorSlider->GetValueF(); }
float HDRPostProcessingDockWidget::GetSharpenGeneralDetailValue() const { return m_pSharpenGeneralDetailSlider->GetValueF(); }

// ---- The engine's view of the panel ---------------------------------------------------

void HDRPostProcessingDockWidget::FillSettings(SPostProcessingSettings &s) const
{
    // The copy button is the builder's last control: until then the panel
    // is not complete and contributes nothing.
    if (!m_pSharpenCopyToOriginalButton)
        return;
    // Widgets may be used only in the thread they live in, so this branch has to come before the
    // getters are called. The dock's own thread goes on below and reads the live controls.
    if (QThread::currentThread() != thread()) {
        // A worker thread: the values the GUI thread published last.
        const std::lock_guard<std::mutex> lock(m_SharpenSettingsMutex);
        // A reference into the shared record, not a copy, so the lock has to be held until the
        // last field has been read; it is released by the return.
        const SPostProcessingSettings &p = m_SharpenPublished;
        // Copied field by field, so that what the caller has put into other members of s is kept.
        // A setting added to the live branch needs its line here too; otherwise a worker thread
        // keeps the caller's value for it.
        s.iSharpenCategory = p.iSharpenCategory;
        s.fCat1Intensity = p.fCat1Intensity;
        s.fCat1Quality = p.fCat1Quality;
        s.fCat1DeNoise = p.fCat1DeNoise;
        s.iCat1Typ = p.iCat1Typ;
        s.fCat2Gradient = p.fCat2Gradient;
        s.fCat2Intensity = p.fCat2Intensity;
        s.fCat2Radius = p.fCat2Radius;
        s.fCat2Quality = p.fCat2Quality;
        s.fCat2Feinheit = p.fCat2Feinheit;
        s.fCat2DeNoise = p.fCat2DeNoise;
        s.bCat2Ultimativ = p.bCat2Ultimativ;
        s.fCat3Intensity = p.fCat3Intensity;
        s.fCat3Feinheit = p.fCat3Feinheit;
        s.fCat3DeNoise = p.fCat3DeNoise;
        s.iSharpenIterations = p.iSharpenIterations;
        s.fGeneralBrillance = p.fGeneralBrillance;
        s.fGeneralFog = p.fGeneralFog;
        s.fGeneralBrightness = p.fGeneralBrightness;
        s.fGeneralColor = p.fGeneralColor;
        s.fGeneralDetail = p.fGeneralDetail;
        s.bLuminanceFromImage = p.bLuminanceFromImage;
        // The finishing panels of film types and grain.
        s.iFilmType = p.iFilmType;
        s.fFilmIntensity = p.fFilmIntensity;
        s.fFilmGrain = p.fFilmGrain;
        s.iFilmTypeCount = p.iFilmTypeCount;
        // The values are copied whole, whatever iFilmTypeCount says; both sides are members of the
        // same type, so their lengths agree.
        std::copy(std::begin(p.afFilmValues), std::end(p.afFilmValues), std::begin(s.afFilmValues));
        s.bAnalogGrain = p.bAnalogGrain;
        s.iAnalogGrainType = p.iAnalogGrainType;
        s.fAnalogGrainISO = p.fAnalogGrainISO;
        s.fAnalogGrainSize = p.fAnalogGrainSize;
        s.fAnalogGrainRandom = p.fAnalogGrainRandom;
        s.iAnalogGrainTone = p.iAnalogGrainTone;
        s.bFractalGrain = p.bFractalGrain;
        s.fFractalGrainISO = p.fFractalGrainISO;
        s.fFractalGrainRandom = p.fFractalGrainRandom;
        s.fFractalGrainIterations = p.fFractalGrainIterations;
        s.looks = p.looks;
        // Leaves before the widget reads below, which a worker thread must not reach.
        return;
    }
    // The GUI thread reads the controls directly and needs no lock, as it does not touch the
    // published record here. The values are those of this moment, even when they have not been
    // published yet.
    s.iSharpenCategory = GetSharpenCategory();
    s.fCat1Intensity = GetSharpenCat1IntensityValue();
    s.fCat1Quality = GetSharpenCat1QualityValue();
    s.fCat1DeNoise = GetSharpenCat1DeNoiseValue();
    s.iCat1Typ = GetSharpenCat1Typ();
    s.fCat2Gradient = GetSharpenCat2GradientValue();
    s.fCat2Intensity = GetSharpenCat2IntensityValue();
    s.fCat2Radius = GetSharpenCat2RadiusValue();
    s.fCat2Quality = GetSharpenCat2QualityValue();
    s.fCat2Feinheit = GetSharpenCat2FeinheitValue();
    s.fCat2DeNoise = GetSharpenCat2DeNoiseValue();
    s.bCat2Ultimativ = m_pSharpenCat2RGBModeButton->isChecked();
    s.fCat3Intensity = GetSharpenCat3IntensityValue();
    s.fCat3Feinheit = GetSharpenCat3FeinheitValue();
    s.fCat3DeNoise = GetSharpenCat3DeNoiseValue();
    s.iSharpenIterations = GetSharpenIterations();
    s.fGeneralBrillance = GetSharpenGeneralBrillanceValue();
    s.fGeneralFog = GetSharpenGeneralFogValue();
    s.fGeneralBrightness = GetSharpenGeneralBrightnessValue();
    s.fGeneralColor = GetSharpenGeneralColorValue();
    s.fGeneralDetail = GetSharpenGeneralDetailValue();
    // The first colour space button has a flag of its own in the settings; true means that it is
    // the one checked.
    s.bLuminanceFromImage = m_pSharpenRGB0Button->isChecked();
    // The other panels add their fields to the same record. They are called on the GUI thread
    // alone; a worker thread sees their film, grain and look values through the record that
    // PublishSharpenSettings() stores.
    FillSharpenProtectSettings(s);
    FillFilmTypeSettings(s);
    FillGrainSettings(s);
    FillLookSettings(s);
}

// Stores a snapshot of the controls for the worker threads. After a control changes, this has to
// run before a worker calculates, or FillSettings() hands that worker the older values. On another
// thread, or before the panel is complete, it does nothing, so the last record stays valid.
void HDRPostProcessingDockWidget::PublishSharpenSettings()
{
    if (!m_pSharpenCopyToOriginalButton || QThread::currentThread() != thread())
        return;
    SPostProcessingSettings s;
    // Collected into a local record before the lock is taken. The widget reads therefore do not
    // hold up a waiting worker, and the lock covers just the final assignments.
    FillSettings(s);
    int prime = 0;
    QPushButton *primes[] = {m_pSharpenCat2PrimeButton1, m_pSharpenCat2PrimeButton2, m_pSharpenCat2PrimeButton3,
                             m_pSharpenCat2PrimeButtonInf};
    // Gives the index of the checked mode button, 0 to 3: the third button gives 2, the fourth 3.
    // With none checked it stays 0, and if several were checked the last one would win.
    for (int i = 0; i < 4; ++i)
        if (primes[i] && primes[i]->isChecked())
            prime = i;
    const std::lock_guard<std::mutex> lock(m_SharpenSettingsMutex);
    // The record and the mode change under the same lock, so a reader holding the mutex gets two
    // values that belong together.
    m_SharpenPublished = s;
    m_iSharpenPublishedPrime = prime;
}

// Takes the picture and the estimate on the GUI thread only; called from another thread it does
// nothing, so a calculation has to pass its result to the GUI thread first. The estimate is stored
// even when the label has not been built.
void HDRPostProcessingDockWidget::SetSharpenPSFSource(const QPixmap &pixmap, float value)
{
    // The blur estimate of the calculated image, for the automatic buttons.
    if (QThread::currentThread() == thread())
        m_fSharpenBlurEstimate = value;
    if (m_pSharpenCat2PSFsrcLabel && QThread::currentThread() == thread())
        m_pSharpenCat2PSFsrcLabel->setPixmap(pixmap);
}

// The number is left unnamed because it is not used here; unlike the source picture, the result
// carries no estimate that the panel keeps. The same thread rule applies.
void HDRPostProcessingDockWidget::SetSharpenPSFDestination(const QPixmap &pixmap, float)
{
    if (m_pSharpenCat2PSFdstLabel && QThread::currentThread() == thread())
        m_pSharpenCat2PSFdstLabel->setPixmap(pixmap);
}

// ---- Dependent sliders ------------------------------------------------------------------

void HDRPostProcessingDockWidget::SharpenCat1SliderEnabled()
{
    // The intensity is a fraction of 0 to 100 %, so one step is 0.01. The limit of 0.001 therefore
    // hides the quality at 0 % and shows it from 1 % on, without comparing a float for equality
    // with zero.
    m_pSharpenCat1QualitySlider->setVisible(m_pSharpenCat1IntensitySlider->GetValueF() >= 0.001f);
}

// Shows or hides three sliders by the intensity alone; the selected method is not looked at. The
// noise reduction is left as it is, because it does not depend on the intensity here.
void HDRPostProcessingDockWidget::SharpenCat2SliderEnabled()
{
    const bool on = m_pSharpenCat2IntensitySlider->GetValueF() >= 0.001f;
    // Hiding does not change a value: the getters, and with them FillSettings(), still deliver the
    // radius, quality and fineness of hidden sliders, and a later rise of the intensity brings
    // them back as the user left them.
    m_pSharpenCat2RadiusSlider->setVisible(on);
    m_pSharpenCat2QualitySlider->setVisible(on);
    m_pSharpenCat2FeinheitSlider->setVisible(on);
}

void HDRPostProcessingDockWidget::SharpenCat3SliderEnabled()
{
    // The portrait method has one dependent slider. It uses the same limit as the other two
    // methods, so 0 % hides it and 1 % shows it.
    m_pSharpenCat3FeinheitSlider->setVisible(m_pSharpenCat3IntensitySlider->GetValueF() >= 0.001f);
}
