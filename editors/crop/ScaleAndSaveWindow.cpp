/*
 * Lets the user pick the output size of a crop, either from a preset list or by typing a
 * percentage, a width or a height, and writes the choice straight into an SCropData record that
 * the caller owns. SetCropSize must supply the crop's pixel size first; a new size resets the
 * record and refills the list with the presets that fit. Each input slot turns its value into a
 * scale factor and a pixel size, stores both, then calls UpdateControls so that the boxes show
 * what was really stored. The record is the only shared state: closing with Save or Back just ends
 * the dialog with a different result code.
 */
#include "editors/crop/ScaleAndSaveWindow.h"

#include "editors/crop/CropText.h"
#include "editors/crop/CropWindow.h"
#include "gui/base/AppServices.h"
#include "gui/base/Helper.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_SpinBox.h"
#include "gui/widgets/GuiHelpers.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

// Translation keys for the list entries, parallel to pePRESET_ITEM: the same index must mean the
// same preset in both tables. The text, spelling included, is the lookup key and has to match the
// entry in kScaleTexts. The digits in a key are not parsed; the sizes come from SetUpPresetTypes.
const QString CScaleAndSaveWindow::pstrPRESET_ITEM_DESC[ePRESET_COUNT] = {
    QStringLiteral("ScalePresetNone"),
    QStringLiteral("ScalePresetUser"),
    QStringLiteral("ScalePreset_Area_2"),
    QStringLiteral("ScalePreset_Area_4"),
    QStringLiteral("ScalePreset_Area_9"),
    QStringLiteral("ScalePreset_Area_16"),
    QStringLiteral("ScalePreset_Area_25"),
    QStringLiteral("ScalePreset_Area_100"),
    QStringLiteral("ScalePresetWidth_Facebook_1200"),
    QStringLiteral("ScalePresteWidth_Facebook_820"),
    QStringLiteral("ScalePresetWidth_Flicker_2048"),
    QStringLiteral("ScalePresetWidth_Flicker_1600"),
    QStringLiteral("ScalePresetWidth_Instagram_1080"),
    QStringLiteral("ScalePresteWidth_Instagram_600"),
    QStringLiteral("ScalePresetWidth_LinkedIn1_1536"),
    QStringLiteral("ScalePresetWidth_LinkedIn_974"),
    QStringLiteral("ScalePresetWidth_LinkedIn_646"),
    QStringLiteral("ScalePresteWidth_LinkedIn_550"),
    QStringLiteral("ScalePresetWidth_Pinterest_1000"),
    QStringLiteral("ScalePresetWidth_Pinterest_600"),
    QStringLiteral("ScalePresetWidth_Twitter_600"),
    QStringLiteral("ScalePresteWidth_Twitter_1024"),
    QStringLiteral("ScalePresetWidth_Twitter_400"),
    QStringLiteral("ScalePresetWidth_Xing_1280"),
    QStringLiteral("ScalePresetWidth_Xing_984"),
    QStringLiteral("ScalePresteWidth_Youtube_2560"),
    QStringLiteral("ScalePresetWidth_Youtube_800"),
    QStringLiteral("ScalePresetWidth_Monitor_3840"),
    QStringLiteral("ScalePresetWidth_Monitor_2560"),
    QStringLiteral("ScalePresteWidth_Monitor_1920"),
    QStringLiteral("ScalePresetWidth_Monitor_1600"),
    QStringLiteral("ScalePresetWidth_Monitor_1280"),
    QStringLiteral("ScalePresetWidth_Monitor_1024"),
    QStringLiteral("ScalePresetWidth_Monitor_800"),
    QStringLiteral("ScalePresteWidth_Monitor_640"),
    QStringLiteral("ScalePresetHeight_Monitor_2160"),
    QStringLiteral("ScalePresetHeight_Monitor_1440"),
    QStringLiteral("ScalePresetHeight_Monitor_1200"),
    QStringLiteral("ScalePresetHeight_Monitor_1080"),
    QStringLiteral("ScalePresetHeight_Monitor_1024"),
    QStringLiteral("ScalePresetHeight_Monitor_768"),
    QStringLiteral("ScalePresetHeight_Monitor_600"),
    QStringLiteral("ScalePresetHeight_Monitor_480"),
    QStringLiteral("ScalePreset_Area2_50"),
    QStringLiteral("ScalePreset_Area2_20"),
    QStringLiteral("ScalePreset_Area2_10"),
    QStringLiteral("ScalePreset_Area2_5"),
    QStringLiteral("ScalePreset_Area2_2"),
    QStringLiteral("ScalePreset_Area2_1"),
};

// The order here is the order of the rows in the list. The first two entries have to stay in
// place, because SetUpPresets adds them without a size check and the typed-value slots select the
// user entry as row 1.
const CScaleAndSaveWindow::EScalePreset CScaleAndSaveWindow::pePRESET_ITEM[ePRESET_COUNT] = {
    eSCALE_PRESET_NONE, eSCALE_PRESET_USER,
    eSCALE_AREA_2, eSCALE_AREA_4, eSCALE_AREA_9, eSCALE_AREA_16, eSCALE_AREA_25, eSCALE_AREA_100,
    eSCALE_WIDTH_FACEBOOK_1200, eSCALE_WIDTH_FACEBOOK_820, eSCALE_WIDTH_FLICKR_2048, eSCALE_WIDTH_FLICKR_1600,
    eSCALE_WIDTH_INSTAGRAM_1080, eSCALE_WIDTH_INSTAGRAM_600, eSCALE_WIDTH_LINKEDIN_1536, eSCALE_WIDTH_LINKEDIN_974,
    eSCALE_WIDTH_LINKEDIN_646, eSCALE_WIDTH_LINKEDIN_550, eSCALE_WIDTH_PINTEREST_1000, eSCALE_WIDTH_PINTEREST_600,
    eSCALE_WIDTH_TWITTER_1500, eSCALE_WIDTH_TWITTER_1024, eSCALE_WIDTH_TWITTER_400, eSCALE_WIDTH_XING_1280,
    eSCALE_WIDTH_XING_984, eSCALE_WIDTH_YOUTUBE_2560, eSCALE_WIDTH_YOUTUBE_800, eSCALE_WIDTH_MONITOR_3840,
    eSCALE_WIDTH_MONITOR_2560, eSCALE_WIDTH_MONITOR_1920, eSCALE_WIDTH_MONITOR_1600, eSCALE_WIDTH_MONITOR_1280,
    eSCALE_WIDTH_MONITOR_1024, eSCALE_WIDTH_MONITOR_800, eSCALE_WIDTH_MONITOR_640,
    eSCALE_HEIGHT_MONITOR_2160, eSCALE_HEIGHT_MONITOR_1440, eSCALE_HEIGHT_MONITOR_1200, eSCALE_HEIGHT_MONITOR_1080,
    eSCALE_HEIGHT_MONITOR_1024, eSCALE_HEIGHT_MONITOR_768, eSCALE_HEIGHT_MONITOR_600, eSCALE_HEIGHT_MONITOR_480,
    eSCALE_AREA2_50MP, eSCALE_AREA2_20MP, eSCALE_AREA2_10MP, eSCALE_AREA2_5MP, eSCALE_AREA2_2MP, eSCALE_AREA2_1MP,
};

namespace {

// The heading markup makes Qt show the tooltip as rich text. The translation is inserted
// unescaped, so a translated text may carry markup of its own.
QString ssTooltip(const char *key)
{
    return QStringLiteral("<H3><p>") + CropTranslate("CScaleAndSaveWindow", QString::fromUtf8(key)) +
           QStringLiteral("</p></H3><p></p>");
}

QString ssText(const char *key)
{
    return CropTranslate("CScaleAndSaveWindow", QString::fromUtf8(key));
}

} // namespace

// Keys for the translation extractor; the window translates them at run time.
[[maybe_unused]] static const char *const kScaleTexts[] = {
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "Skalieren und Speichern"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "Crop Window Scale Parameter Headline"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "Crop Window Scale User Parameter Headline"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "Skalierung:"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "Auflösung:"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "Speichern"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "Zurück"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "tooltip Crop Window Scale Presets"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "tooltip Crop Window Scale Percent Value"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "tooltip Crop Window Scale Width Value"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "tooltip Crop Window Scale Height Value"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "tooltip Crop Window Scale Speichern"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "tooltip Crop Window Scale Abbrechen"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresetNone"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresetUser"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePreset_Area_2"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePreset_Area_4"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePreset_Area_9"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePreset_Area_16"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePreset_Area_25"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePreset_Area_100"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresetWidth_Facebook_1200"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresteWidth_Facebook_820"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresetWidth_Flicker_2048"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresetWidth_Flicker_1600"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresetWidth_Instagram_1080"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresteWidth_Instagram_600"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresetWidth_LinkedIn1_1536"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresetWidth_LinkedIn_974"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresetWidth_LinkedIn_646"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresteWidth_LinkedIn_550"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresetWidth_Pinterest_1000"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresetWidth_Pinterest_600"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresetWidth_Twitter_600"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresteWidth_Twitter_1024"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresetWidth_Twitter_400"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresetWidth_Xing_1280"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresetWidth_Xing_984"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresteWidth_Youtube_2560"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresetWidth_Youtube_800"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresetWidth_Monitor_3840"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresetWidth_Monitor_2560"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresteWidth_Monitor_1920"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresetWidth_Monitor_1600"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresetWidth_Monitor_1280"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresetWidth_Monitor_1024"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresetWidth_Monitor_800"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresteWidth_Monitor_640"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresetHeight_Monitor_2160"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresetHeight_Monitor_1440"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresetHeight_Monitor_1200"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresetHeight_Monitor_1080"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresetHeight_Monitor_1024"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresetHeight_Monitor_768"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresetHeight_Monitor_600"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePresetHeight_Monitor_480"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePreset_Area2_50"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePreset_Area2_20"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePreset_Area2_10"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePreset_Area2_5"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePreset_Area2_2"),
    QT_TRANSLATE_NOOP("CScaleAndSaveWindow", "ScalePreset_Area2_1"),
};

// The strip's buttons are translated in the frame's context first.
[[maybe_unused]] static const char *const kFrameTexts[] = {
    QT_TRANSLATE_NOOP("GUI::CGlobalSectionFrame", "Speichern"),
    QT_TRANSLATE_NOOP("GUI::CGlobalSectionFrame", "Zurück"),
    QT_TRANSLATE_NOOP("GUI::CGlobalSectionFrame", "tooltip Crop Window Scale Speichern"),
    QT_TRANSLATE_NOOP("GUI::CGlobalSectionFrame", "tooltip Crop Window Scale Abbrechen"),
};

// ---- Bottom strip ---------------------------------------------------------------

CScaleAndSaveWindow::CNestedBottomControls::CNestedBottomControls(CScaleAndSaveWindow *parent)
    : GUI::CGlobalSectionFrame(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetMaximumSize);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Looks a key up in two contexts. QCoreApplication::translate returns the source text when it
    // finds nothing, so an unchanged string is the sign to try the window's own context.
    auto twice = [](const char *key) {
        // A text the frame's context already translated is not looked up again.
        const QString first = QCoreApplication::translate("GUI::CGlobalSectionFrame", key);
        return first != QString::fromUtf8(key) ? first : CropTranslate("CScaleAndSaveWindow", first);
    };
    auto wrap = [&twice](const char *key) {
        return QStringLiteral("<H3><p>") + twice(key) + QStringLiteral("</p></H3><p></p>");
    };
    m_pSaveButton = new QPushButton(twice("Speichern"), this);
    m_pSaveButton->setToolTip(wrap("tooltip Crop Window Scale Speichern"));
    m_pSaveButton->setFixedSize(212, 34);
    m_pBackButton = new QPushButton(twice("Zurück"), this);
    m_pBackButton->setToolTip(wrap("tooltip Crop Window Scale Abbrechen"));
    m_pBackButton->setFixedSize(212, 34);
    // The services pointer can be null, in which case the buttons simply keep their default look.
    if (IMainWindowServices *s = GUI::MainWindowServices()) {
        s->SetButtonStyleApply(m_pSaveButton);
        s->SetButtonStyleCancel(m_pBackButton);
    }
    layout->addWidget(m_pSaveButton, 1, Qt::AlignLeft);
    layout->addWidget(m_pBackButton, 1, Qt::AlignRight);
    // The strip holds no result itself: both buttons call the window's slots, which close the
    // dialog.
    connect(m_pSaveButton, &QPushButton::clicked, parent, &CScaleAndSaveWindow::OnSave);
    connect(m_pBackButton, &QPushButton::clicked, parent, &CScaleAndSaveWindow::OnBack);
}

// Puts the focus on the save button, which takes it away from the spin boxes.
// CScaleAndSaveWindow::SetInputFocus wraps this call in a signal block and is the one to use from
// the slots.
void CScaleAndSaveWindow::CNestedBottomControls::SetInputFocus()
{
    m_pSaveButton->setFocus(Qt::OtherFocusReason);
}

void CScaleAndSaveWindow::CNestedBottomControls::showEvent(QShowEvent *event)
{
    std::printf("CScaleAndSaveWindow::CNestedBottomControls::showEvent()\n");
    // A button clicked to close the window can keep its under-mouse flag, since the window
    // disappears beneath the pointer. Clearing it before the strip is shown again keeps the button
    // from being drawn as hovered.
    m_pSaveButton->setAttribute(Qt::WA_UnderMouse, false);
    m_pBackButton->setAttribute(Qt::WA_UnderMouse, false);
    GUI::CGlobalSectionFrame::showEvent(event);
}

// ---- Window ---------------------------------------------------------------------

CScaleAndSaveWindow::CScaleAndSaveWindow(QWidget *parent, SCropData *data) : GUI::CDialog(parent), m_pData(data)
{
    // The presets are stored as QVariant item data in the combo box and read back by type in
    // OnPresetSelected.
    qRegisterMetaType<CScaleAndSaveWindow::EScalePreset>("CScaleAndSaveWindow::EScalePreset");
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::NonModal);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setWindowOpacity(1.0);
    setWindowTitle(ssText("Skalieren und Speichern"));

    auto *layout = new QVBoxLayout(this);
    // The layout ties the dialog to its size hint, so the user cannot resize it and it follows its
    // contents.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QString headStyle = QStringLiteral("font-size: 12px; font-weight: bold");
    auto *head1 = new QLabel(ssText("Crop Window Scale Parameter Headline"), this);
    head1->setStyleSheet(headStyle);
    m_pPresetComboBox = new GUI::CComboBox(this, false);
    m_pPresetComboBox->setToolTip(ssTooltip("tooltip Crop Window Scale Presets"));
    // The width hint is taken from the entries present at the first show, so the list should be
    // filled through SetCropSize before that.
    m_pPresetComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    m_pPresetComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pPresetComboBox->setMaxVisibleItems(30);
    auto *head2 = new QLabel(ssText("Crop Window Scale User Parameter Headline"), this);
    head2->setStyleSheet(headStyle);

    auto makeBox = [this](const char *tip, int lo, int hi) {
        auto *box = new GUI::CSpinBox(this);
        box->setToolTip(ssTooltip(tip));
        box->setRange(lo, hi);
        // A number typed below the range becomes the nearest bound instead of the previous value:
        // 5 in the width box turns into 32.
        box->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
        return box;
    };
    m_pScaleSpinBox = makeBox("tooltip Crop Window Scale Percent Value", 1, 100);
    // No crop size is known yet, so both minimums are 32.
    m_pWidthSpinBox = makeBox("tooltip Crop Window Scale Width Value", WidthMin(), 999999);
    // These ranges are set once and are not narrowed when a crop size arrives. The real limits are
    // applied in the slots: for a crop 10000 pixels wide the box accepts 50, and OnWidthFinished
    // raises it to 100.
    m_pHeightSpinBox = makeBox("tooltip Crop Window Scale Height Value", HeightMin(), 999999);

    auto *row = new QHBoxLayout();
    row->setSizeConstraint(QLayout::SetFixedSize);
    row->setSpacing(2);
    row->addWidget(new QLabel(ssText("Skalierung:"), this), 1, Qt::AlignLeft);
    row->addSpacing(15);
    row->addWidget(m_pScaleSpinBox, 0, Qt::AlignLeft);
    row->addWidget(new QLabel(QStringLiteral("%"), this), 0, Qt::AlignLeft);
    row->addSpacing(50);
    row->addWidget(new QLabel(ssText("Auflösung:"), this), 0, Qt::AlignRight);
    row->addSpacing(10);
    row->addWidget(m_pWidthSpinBox, 0, Qt::AlignRight);
    row->addWidget(new QLabel(QStringLiteral("x"), this), 0, Qt::AlignRight);
    row->addWidget(m_pHeightSpinBox, 0, Qt::AlignRight);

    layout->addSpacing(5);
    layout->addWidget(head1, 1, Qt::AlignLeft);
    layout->addWidget(m_pPresetComboBox, 0);
    layout->addSpacing(15);
    layout->addWidget(head2, 1, Qt::AlignLeft);
    layout->addLayout(row);
    layout->addSpacing(15);
    m_pSeparator = CCropWindow::CreateSperator(layout);
    layout->addSpacing(5);
    m_pBottomControls = new CNestedBottomControls(this);
    layout->addWidget(m_pBottomControls, 0);

    connect(m_pPresetComboBox, &QComboBox::currentIndexChanged, this, &CScaleAndSaveWindow::OnPresetSelected);
    // editingFinished fires on Enter and on loss of focus, not on each keystroke, so half-typed
    // numbers are not applied. It also fires when nothing was changed, which is why SetInputFocus
    // has to block it.
    connect(m_pScaleSpinBox, &QSpinBox::editingFinished, this, &CScaleAndSaveWindow::OnScaleFinished);
    connect(m_pWidthSpinBox, &QSpinBox::editingFinished, this, &CScaleAndSaveWindow::OnWidthFinished);
    connect(m_pHeightSpinBox, &QSpinBox::editingFinished, this, &CScaleAndSaveWindow::OnHeightFinished);
    // Must run exactly once, because it appends to the preset tables, and before the first
    // SetCropSize, because SetUpPresets looks the presets up there.
    SetUpPresetTypes();
}

void CScaleAndSaveWindow::Reset()
{
    std::printf("CScaleAndSaveWindow::Reset()\n");
    m_pData->ResetSaveScale(false);
}

// Call this before showing the window. The same size again returns at once, so the chosen scale
// survives reopening the window on an unchanged crop; any other size drops the choice and starts
// at the full crop size.
void CScaleAndSaveWindow::SetCropSize(const QSize &s)
{
    if (s == m_pData->iSizeUnscaled) return;
    // The reset comes before the two assignments so that the new sizes are what remains in the
    // record.
    Reset();
    m_pData->iSizeUnscaled = s;
    m_pData->iSizeSave = s;
    // Which presets fit depends on the crop size, so the list is rebuilt only after iSizeUnscaled
    // has been written.
    SetUpPresets();
}

// ---- Calculations -----------------------------------------------------------------

int CScaleAndSaveWindow::CalcSaveWidth(float f) const { return Helper::MathRound(f * float(m_pData->iSizeUnscaled.width())); }
int CScaleAndSaveWindow::CalcSaveHeight(float f) const { return Helper::MathRound(f * float(m_pData->iSizeUnscaled.height())); }
// The smallest width allowed is one percent of the crop but at least 32 pixels: 6000 gives 60,
// while 2000 gives 20 and so 32. HeightMin follows the same rule.
int CScaleAndSaveWindow::WidthMin() const { return std::max(32, CalcSaveWidth(0.01f)); }
int CScaleAndSaveWindow::HeightMin() const { return std::max(32, CalcSaveHeight(0.01f)); }
// The upper bound is exclusive, since a preset as wide as the crop would not scale anything. A
// crop of 32 pixels or less therefore gets no width preset.
bool CScaleAndSaveWindow::IsWidthAvailable(int w) const { return WidthMin() <= w && w < m_pData->iSizeUnscaled.width(); }
bool CScaleAndSaveWindow::IsHeightAvailable(int h) const { return HeightMin() <= h && h < m_pData->iSizeUnscaled.height(); }

// Both sides have to fit. A 3000 x 200 crop at 0.1 would be 300 x 20, and 20 is below the minimum
// of 32, so that factor is refused.
bool CScaleAndSaveWindow::IsScaleAvailable(float f) const
{
    // Written as a negated range test, so that a NaN factor is refused too.
    if (!(f >= 0.01f && f < 1.0f)) return false;
    return IsWidthAvailable(CalcSaveWidth(f)) && IsHeightAvailable(CalcSaveHeight(f));
}

// Factor that brings the crop to about n pixels. The root is needed because the factor applies to
// both sides: 6000 x 4000 is 24 million pixels, so 20 million gives sqrt(20 / 24) = 0.913 and
// about 5477 x 3651. A target above the crop's own count gives more than 1, which IsScaleAvailable
// refuses.
float CScaleAndSaveWindow::CalcMPScale(long long n) const
{
    // The factors are widened before multiplying, because the pixel count of a large panorama can
    // exceed 32 bits.
    const long long p = (long long)m_pData->iSizeUnscaled.width() * (long long)m_pData->iSizeUnscaled.height();
    // An empty crop yields 0, which avoids the division and is refused as a factor by
    // IsScaleAvailable.
    if (p <= 0) return 0.0f;
    return float(std::sqrt(double(n) / double(p)));
}

// Raises a factor until both sides reach their minimum, and never lowers it. For a 3000 x 200 crop
// the bounds are 32 / 3000 = 0.011 and 32 / 200 = 0.16, so 0.1 becomes 0.16 and the result 480 x
// 32. Callers must read fScaleSave back rather than go on with the factor they passed in.
float CScaleAndSaveWindow::AdjustScale(float f) const
{
    // Without a crop size both bounds stay at 1, so the factor cannot drop below full size.
    float bw = 1.0f, bh = 1.0f;
    const int w0 = m_pData->iSizeUnscaled.width(), h0 = m_pData->iSizeUnscaled.height();
    if (w0 > 0 && h0 > 0) {
        bw = float(WidthMin()) / float(w0);
        bh = float(HeightMin()) / float(h0);
    }
    return std::max(f, std::max(bw, bh));
}

// ---- Writing the record -------------------------------------------------------------

void CScaleAndSaveWindow::SetSaveScale(float f) { m_pData->fScaleSave = AdjustScale(f); }

// Decides by pixel size, not by factor: a factor slightly below 1 that rounds to the full size
// does not count as scaling. The size setters below call this, so the flag stays in step as long
// as iSizeSave is changed through them.
void CScaleAndSaveWindow::UpdateScaleUsed()
{
    m_pData->bIsScaleUsed = m_pData->iSizeSave.width() != m_pData->iSizeUnscaled.width() ||
                            m_pData->iSizeSave.height() != m_pData->iSizeUnscaled.height();
}

// When width and height are set one after the other, the flag is computed once on a mixed size;
// the second call settles it.
void CScaleAndSaveWindow::SetSaveWidth(int w)
{
    m_pData->iSizeSave.setWidth(w);
    UpdateScaleUsed();
}

void CScaleAndSaveWindow::SetSaveHeight(int h)
{
    m_pData->iSizeSave.setHeight(h);
    UpdateScaleUsed();
}

void CScaleAndSaveWindow::SetSaveSize(const QSize &s)
{
    m_pData->iSizeSave = s;
    UpdateScaleUsed();
}

// Remembers the typed size for the user entry of the list. Only the three typed-value slots call
// this, so picking a preset in between does not overwrite it.
void CScaleAndSaveWindow::StoreUserParam() { m_pData->iSizeUser = m_pData->iSizeSave; }

// Does nothing until a size has been typed. The restored size goes through SetParamOnSize, so only
// its longer side is taken over and the other is calculated again.
void CScaleAndSaveWindow::RestoreUserParam()
{
    if (m_pData->iSizeUser.width() > 0 && m_pData->iSizeUser.height() > 0) SetParamOnSize(m_pData->iSizeUser);
}

void CScaleAndSaveWindow::SetParamOnScale(float f)
{
    SetSaveScale(f);
    // The size is derived from the stored factor, which SetSaveScale may have raised, and not from
    // f. That keeps both sides at or above their minimum.
    SetSaveSize(CalcSaveSize(m_pData->fScaleSave));
}

// A preset keeps its own side exactly and derives the other from the
// unadjusted factor. On a very long crop that side would round to 0 pixels,
// which the saving code cannot scale to: it keeps that side's minimum.
void CScaleAndSaveWindow::SetParamOnWidth(int w)
{
    // The crop width must not be 0 here. Example: 1200 on a 6000 x 4000 crop gives 0.2 and a
    // height of 800.
    const float f = float(w) / float(m_pData->iSizeUnscaled.width());
    SetSaveScale(f);
    SetSaveWidth(w);
    const int h = CalcSaveHeight(f);
    // A 40000 x 40 crop with the 400 preset has the factor 0.01; the height of 0.4 rounds to 0, so
    // the minimum of 32 is stored instead.
    SetSaveHeight(h >= 1 ? h : HeightMin());
}

// Mirror of SetParamOnWidth: the height is kept exactly, the width is derived from the unadjusted
// factor, and a width that rounds to 0 is replaced by its minimum.
void CScaleAndSaveWindow::SetParamOnHeight(int h)
{
    const float f = float(h) / float(m_pData->iSizeUnscaled.height());
    SetSaveScale(f);
    const int w = CalcSaveWidth(f);
    SetSaveWidth(w >= 1 ? w : WidthMin());
    SetSaveHeight(h);
}

void CScaleAndSaveWindow::SetParamOnSize(const QSize &s)
{
    // The longer side leads because rounding it loses less of the aspect ratio. Equal sides go by
    // the width.
    if (s.width() < s.height())
        SetParamOnHeight(s.height());
    else
        SetParamOnWidth(s.width());
}

// ---- Presets ----------------------------------------------------------------------

void CScaleAndSaveWindow::SetUpPresetTypes()
{
    // The entries follow the enum order starting at eSCALE_WIDTH_FACEBOOK_1200. Several presets
    // share a width, such as 600 and 1280, which is why the tables are searched by preset and not
    // by size.
    static const int widths[] = {1200, 820, 2048, 1600, 1080, 600, 1536, 974, 646, 550, 1000, 600, 1500, 1024,
                                 400,  1280, 984, 2560, 800, 3840, 2560, 1920, 1600, 1280, 1024, 800, 640};
    static const int heights[] = {2160, 1440, 1200, 1080, 1024, 768, 600, 480};
    // Side factors for a fraction of the area, the root of one over n: half the area needs 0.7071
    // per side, a quarter 0.5, a hundredth 0.1.
    static const float areas[] = {0.70710677f, 0.5f, 0.33333334f, 0.25f, 0.2f, 0.1f};
    static const int counts[] = {50000000, 20000000, 10000000, 5000000, 2000000, 1000000};
    // The preset is computed as first value plus index, so the enum values of each group must be
    // consecutive and in table order. The loop limits are the table lengths and have to change
    // together with the tables.
    for (int i = 0; i < 27; ++i) m_vecWidthPresets.append(qMakePair(EScalePreset(eSCALE_WIDTH_FACEBOOK_1200 + i), widths[i]));
    for (int i = 0; i < 8; ++i) m_vecHeightPresets.append(qMakePair(EScalePreset(eSCALE_HEIGHT_MONITOR_2160 + i), heights[i]));
    for (int i = 0; i < 6; ++i) m_vecAreaPresets.append(qMakePair(EScalePreset(eSCALE_AREA_2 + i), areas[i]));
    for (int i = 0; i < 6; ++i) m_vecArea2Presets.append(qMakePair(EScalePreset(eSCALE_AREA2_50MP + i), counts[i]));
    // Enum values that start a new group in the list. They are plain numbers cast to the enum, so
    // renumbering the enum moves the separators.
    for (int k : {2, 4, 6, 8, 12, 14, 17, 19, 21, 29, 37, 43}) m_vecSeparatorPresets.append(EScalePreset(k));
}

// Linear search by preset. A null param turns it into a pure membership test; on a miss *param is
// left untouched, so callers have to initialise it.
template <typename T> static bool findPreset(const QVector<QPair<CScaleAndSaveWindow::EScalePreset, T>> &v,
                                             CScaleAndSaveWindow::EScalePreset k, T *param)
{
    for (const auto &e : v)
        if (e.first == k) {
            if (param) *param = e.second;
            return true;
        }
    return false;
}

// The template argument is spelled out because it cannot be deduced from nullptr.
bool CScaleAndSaveWindow::IsWidthPreset(EScalePreset k) const { return findPreset<int>(m_vecWidthPresets, k, nullptr); }
bool CScaleAndSaveWindow::IsHeightPreset(EScalePreset k) const { return findPreset<int>(m_vecHeightPresets, k, nullptr); }
bool CScaleAndSaveWindow::IsAreaPreset(EScalePreset k) const { return findPreset<float>(m_vecAreaPresets, k, nullptr); }
bool CScaleAndSaveWindow::IsArea2Preset(EScalePreset k) const { return findPreset<int>(m_vecArea2Presets, k, nullptr); }
// The four parameter getters return 0 for a preset that is not in their table, so check the kind
// first, as SetUpPresets and OnPresetSelected do.
int CScaleAndSaveWindow::WidthPresetParam(EScalePreset k) const { int v = 0; findPreset(m_vecWidthPresets, k, &v); return v; }
int CScaleAndSaveWindow::HeightPresetParam(EScalePreset k) const { int v = 0; findPreset(m_vecHeightPresets, k, &v); return v; }
float CScaleAndSaveWindow::AreaPresetParam(EScalePreset k) const { float v = 0.0f; findPreset(m_vecAreaPresets, k, &v); return v; }
int CScaleAndSaveWindow::Area2PresetParam(EScalePreset k) const { int v = 0; findPreset(m_vecArea2Presets, k, &v); return v; }

// A separator is only drawn once an entry is about to follow it. Groups without a fitting preset
// thus leave no double lines, and none is left at the end of the list.
void CScaleAndSaveWindow::InsertSeperator(bool &pending)
{
    if (!pending) return;
    m_pPresetComboBox->insertSeparator(m_pPresetComboBox->count());
    pending = false;
}

// Rebuilds the list for the current crop size. Because presets are left out and separators take up
// rows, a row number says nothing about the table index; the preset itself is attached to each row
// as item data.
void CScaleAndSaveWindow::SetUpPresets()
{
    // Clearing and refilling changes the current index. Unblocked, that would run OnPresetSelected
    // and overwrite the record in the middle of the rebuild.
    m_pPresetComboBox->blockSignals(true);
    m_pPresetComboBox->clear();
    bool pending = false;
    for (int i = 0; i < ePRESET_COUNT; ++i) {
        const EScalePreset k = pePRESET_ITEM[i];
        // The flag is set even if this preset turns out not to fit; the line then appears before
        // the next one that does.
        if (!pending && m_vecSeparatorPresets.contains(k)) pending = true;
        const QString entry = CropTranslate("CScaleAndSaveWindow", pstrPRESET_ITEM_DESC[i]);
        bool offered = false;
        if (k == eSCALE_PRESET_NONE || k == eSCALE_PRESET_USER) {
            m_pPresetComboBox->addItem(QIcon(), entry, QVariant::fromValue(k));
            // The first item added becomes the current one in a Qt combo box, so the record's row
            // is set to 0 to agree with it.
            if (k == eSCALE_PRESET_NONE) m_pData->iPresetIdx = 0;
            continue;
        }
        if (IsAreaPreset(k))
            offered = IsScaleAvailable(AreaPresetParam(k));
        else if (IsWidthPreset(k))
            offered = IsWidthAvailable(WidthPresetParam(k));
        else if (IsHeightPreset(k))
            offered = IsHeightAvailable(HeightPresetParam(k));
        else if (IsArea2Preset(k))
            offered = IsScaleAvailable(CalcMPScale(Area2PresetParam(k)));
        // Skipping before InsertSeperator keeps a pending separator waiting.
        if (!offered) continue;
        InsertSeperator(pending);
        m_pPresetComboBox->addItem(QIcon(), entry, QVariant::fromValue(k));
    }
    m_pPresetComboBox->blockSignals(false);
}

// ---- Slots --------------------------------------------------------------------------

void CScaleAndSaveWindow::OnSave()
{
    std::printf("CScaleAndSaveWindow::OnSave()\n");
    // The record already holds the chosen size, so saving only has to close the dialog with the
    // accepted result.
    accept();
}

void CScaleAndSaveWindow::OnBack()
{
    std::printf("CScaleAndSaveWindow::OnBack()\n");
    // The record is not rolled back here; the caller tells the two endings apart by the dialog's
    // result.
    reject();
}

void CScaleAndSaveWindow::OnScaleFinished()
{
    const int v = std::max(m_pScaleSpinBox->value(), 1);
    std::printf("CScaleAndSaveWindow::OnScaleFinished(): %d\n", v);
    // Row 1 is the user entry, which SetUpPresets adds right after the first one. A typed value
    // therefore switches the list away from any preset.
    m_pData->iPresetIdx = 1;
    // 100 percent copies the crop size directly, so no rounding can leave it a pixel off and mark
    // the record as scaled.
    if (v > 99) {
        SetSaveScale(1.0f);
        SetSaveSize(m_pData->iSizeUnscaled);
    } else {
        SetSaveScale(float(v) / 100.0f);
        // Both sides use the stored factor. For a 3000 x 200 crop, 5 percent is raised to 0.16,
        // giving 480 x 32, and the percent box then shows 16.
        SetSaveWidth(CalcSaveWidth(m_pData->fScaleSave));
        SetSaveHeight(CalcSaveHeight(m_pData->fScaleSave));
    }
    // Store first, then refresh the boxes with the corrected values, and move the focus last, when
    // the boxes already agree with the record.
    StoreUserParam();
    UpdateControls();
    SetInputFocus();
}

void CScaleAndSaveWindow::OnWidthFinished()
{
    const int w0 = m_pData->iSizeUnscaled.width();
    const int w = Helper::MathClamp(m_pWidthSpinBox->value(), WidthMin(), w0);
    std::printf("CScaleAndSaveWindow::OnWidthFinished(): %d\n", w);
    // Without a crop there is nothing to divide by, so the record stays as it is.
    if (w < 1 || w0 < 1) return;
    m_pData->iPresetIdx = 1;
    if (w < w0) {
        // The typed width is stored as it is, so that a trip through the factor cannot shift it by
        // a pixel.
        SetSaveWidth(w);
        const float f = float(w) / float(w0);
        SetSaveScale(f);
        // AdjustScale returns f itself when it has nothing to raise, so the exact comparison is
        // meant. If the factor was raised for the height's sake, the width must follow: 300 on a
        // 3000 x 200 crop gives 0.1, raised to 0.16, and so 480 x 32.
        if (m_pData->fScaleSave != f) SetSaveWidth(CalcSaveWidth(m_pData->fScaleSave));
        SetSaveHeight(CalcSaveHeight(m_pData->fScaleSave));
    } else {
        // The full width or more means no scaling, and the height is taken from the crop instead
        // of being calculated.
        SetSaveScale(1.0f);
        SetSaveSize(m_pData->iSizeUnscaled);
    }
    StoreUserParam();
    UpdateControls();
    SetInputFocus();
}

// Same steps as OnWidthFinished with the sides swapped. On a 100 x 5000 crop a typed 1000 gives
// 0.2, which the minimum width raises to 0.32, so 32 x 1600 is stored.
void CScaleAndSaveWindow::OnHeightFinished()
{
    const int h0 = m_pData->iSizeUnscaled.height();
    const int h = Helper::MathClamp(m_pHeightSpinBox->value(), HeightMin(), h0);
    std::printf("CScaleAndSaveWindow::OnHeightFinished(): %d\n", h);
    if (h < 1 || h0 < 1) return;
    m_pData->iPresetIdx = 1;
    if (h < h0) {
        SetSaveHeight(h);
        const float f = float(h) / float(h0);
        SetSaveScale(f);
        SetSaveWidth(CalcSaveWidth(m_pData->fScaleSave));
        if (m_pData->fScaleSave != f) SetSaveHeight(CalcSaveHeight(m_pData->fScaleSave));
    } else {
        SetSaveScale(1.0f);
        SetSaveSize(m_pData->iSizeUnscaled);
    }
    StoreUserParam();
    UpdateControls();
    SetInputFocus();
}

void CScaleAndSaveWindow::OnPresetSelected(int row)
{
    std::printf("CScaleAndSaveWindow::OnPresetSelected(): %d\n", row);
    // The combo box reports row -1 when it has no current entry.
    if (!Helper::MathIsIndexValid(row, m_pPresetComboBox->count())) return;
    // The record keeps the row, not the preset, so the value only holds until the list is rebuilt;
    // SetUpPresets sets it back to 0.
    m_pData->iPresetIdx = row;
    const QVariant v = m_pPresetComboBox->itemData(row, Qt::UserRole);
    // A row without a preset in its item data is treated like the first entry.
    const EScalePreset k = v.canConvert<EScalePreset>() && v.isValid() ? v.value<EScalePreset>() : eSCALE_PRESET_NONE;
    if (k == eSCALE_PRESET_NONE)
        m_pData->ResetSaveScale(true);
    else if (k == eSCALE_PRESET_USER)
        RestoreUserParam();
    else if (IsWidthPreset(k))
        SetParamOnWidth(WidthPresetParam(k));
    else if (IsHeightPreset(k))
        SetParamOnHeight(HeightPresetParam(k));
    else if (IsAreaPreset(k))
        SetParamOnScale(AreaPresetParam(k));
    else if (IsArea2Preset(k))
        SetParamOnScale(CalcMPScale(Area2PresetParam(k)));
    // The user size is not stored here, so the typed values can still be fetched back, and the
    // focus stays in the list so that it can be stepped through by keyboard.
    UpdateControls();
}

// Copies the record into the controls. The percentage is rounded for display only: 0.913 shows as
// 91 while fScaleSave keeps the exact factor, so the factor must not be read back from the box.
void CScaleAndSaveWindow::UpdateControls()
{
    m_pScaleSpinBox->SetValue(Helper::MathRound(100.0f * m_pData->fScaleSave), true);
    m_pWidthSpinBox->SetValue(m_pData->iSizeSave.width(), true);
    m_pHeightSpinBox->SetValue(m_pData->iSizeSave.height(), true);
    // A negative row leaves the list's selection alone.
    if (m_pData->iPresetIdx >= 0) m_pPresetComboBox->SetCurrentIndex(m_pData->iPresetIdx, true);
}

void CScaleAndSaveWindow::SetInputFocus()
{
    QWidget *const widgets[] = {m_pScaleSpinBox, m_pWidthSpinBox, m_pHeightSpinBox, m_pPresetComboBox};
    // A spin box that loses the focus emits editingFinished. Unblocked, this would run its slot
    // again, and the rounded percentage would replace an exact size: 5477 of 6000 pixels shows as
    // 91 percent and would become 5460.
    for (QWidget *w : widgets) w->blockSignals(true);
    m_pBottomControls->SetInputFocus();
    for (QWidget *w : widgets) w->blockSignals(false);
}

void CScaleAndSaveWindow::showEvent(QShowEvent *event)
{
    std::printf("CScaleAndSaveWindow::QShowEvent()\n");
    CCropWindow::UpdateSeperator(m_pSeparator);
    // Brings the controls up to date with the record, which may have changed while the window was
    // hidden, before the base class handles the event.
    UpdateControls();
    SetInputFocus();
    GUI::CDialog::showEvent(event);
}
