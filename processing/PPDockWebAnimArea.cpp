// The post-processing dock's web animation panel "Web-Animationen": a title,
// an author and a JPEG quality for an animated web export, which the main
// window performs. The panel is built hidden and stays hidden in both
// editing modes; its controls and slots work when invoked.
#include "processing/HDRPostProcessingDockWidget.h"

#include "gui/base/Helper.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "gui/widgets/HDRSlider.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString webAnimTooltip(const QString &text) { return "<H3><p>" + text + "</p></H3><p></p>"; }

constexpr float kWebAnimDefaultQuality = 0.778f; // position 80 of 10..100

} // namespace

// Builds the hidden panel. The save slots read the two line edits without null checks, so this has
// to run before them; WebAnimQuality copes without its slider.
void HDRPostProcessingDockWidget::InitializeWebAnimArea()
{
    auto *panel = new QVBoxLayout;
    m_pWebAnimGroupBox = new QGroupBox(tr("Web-Animationen"), this);
    m_pWebAnimGroupBox->setObjectName(QStringLiteral("InitializeWebAnimArea"));
    m_pWebAnimGroupBox->setMinimumWidth(285);
    m_pWebAnimGroupBox->setMaximumWidth(285);
    m_pMainLayout->addWidget(m_pWebAnimGroupBox);
    m_mPanels.insert(QStringLiteral("InitializeWebAnimArea"), m_pWebAnimGroupBox);
    m_pWebAnimGroupBox->setToolTip(webAnimTooltip(tr("tooltip Web-Animationen")));
    // Set before the rows are filled, so widgets added to the layout later become children of the
    // group box, even those created with the dock as parent, and are hidden along with it.
    m_pWebAnimGroupBox->setLayout(panel);

    // Adds one row of label and line edit. The edit comes in as a reference to the pointer, so the
    // lambda fills the member itself.
    auto textRow = [this, panel](const QString &label, GUI::CLineEdit *&edit, const QString &tip) {
        auto *row = new QHBoxLayout;
        panel->addLayout(row);
        auto *name = new QLabel(label, m_pWebAnimGroupBox);
        name->setFixedWidth(70);
        row->addWidget(name);
        edit = new GUI::CLineEdit(GUI::CLineEdit::eFLAGS_CLEARBUTTON, QString(), QString(), m_pWebAnimGroupBox);
        edit->setToolTip(webAnimTooltip(tip));
        edit->setFixedHeight(22);
        row->addWidget(edit);
    };
    textRow(tr("Titel:"), m_pWebAnimTitleEdit, tr("Tooltip WebAnim Title"));
    textRow(tr("Autor:"), m_pWebAnimAuthorEdit, tr("Tooltip WebAnim Autor"));

    m_pWebAnimQualitySlider = new HDRSlider(
        this, tr("Jpg-Qualität"), tr("gering"), tr("hoch"), QStringLiteral("%"), 10, 100, 10, 1, false,
        QStringLiteral("stop:0 #af3f3f, stop:0.25 #af3f3f, stop:0.35 #afaf3f, stop:0.65 #afaf3f, stop:0.75 #3faf3f, "
                       "stop:1 #3faf3f"),
        false);
    m_pWebAnimQualitySlider->setToolTip(webAnimTooltip(tr("tooltip Jpg-Qualität")));
    m_pWebAnimQualitySlider->SetValueF(kWebAnimDefaultQuality);
    // The centre value equals the start value, so both are position 80.
    m_pWebAnimQualitySlider->SetCenterValueF(kWebAnimDefaultQuality);
    panel->addWidget(m_pWebAnimQualitySlider);

    m_pWebAnimSaveButton = new QPushButton(QIcon::fromTheme(QStringLiteral("AnimWeb"), QIcon()),
                                           tr("Web-Animation speichern"), this);
    m_pWebAnimSaveButton->setToolTip(webAnimTooltip(tr("tooltip Web-Animation speichern")));
    m_pWebAnimSaveButton->setCheckable(false);
    m_pWebAnimSaveButton->setFixedHeight(40);
    panel->addWidget(m_pWebAnimSaveButton);
    connect(m_pWebAnimSaveButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::webAnimSaveButtonClicked);

    m_pWebAnimGroupBox->hide();
}

// Converts the slider's fraction back to its scale of 10 to 100. The default gives 0.778 * 90 + 10
// = 80.02, cut to 80; the ends give 10 and 100. Without a slider the default is used.
int HDRPostProcessingDockWidget::WebAnimQuality() const
{
    const float v = m_pWebAnimQualitySlider ? m_pWebAnimQualitySlider->GetValueF() : kWebAnimDefaultQuality;
    return int(Helper::MathClamp<float>(v * 90.0f + 10.0f, 1.0f, 100.0f));
}

// Exports with false as the first argument; the video slot below passes true. Both host callbacks
// are optional, and the usage key is reported even if no export is set.
void HDRPostProcessingDockWidget::webAnimSaveButtonClicked()
{
    if (Host().usageKey)
        Host().usageKey(QStringLiteral("0460_WebAnimAsHtml"));
    // Author comes before title here, the reverse of their order in the panel. Both are strings,
    // so a swap would compile unnoticed.
    if (Host().animExport)
        Host().animExport(false, WebAnimQuality(), m_pWebAnimAuthorEdit->text(), m_pWebAnimTitleEdit->text());
}

// Same path as webAnimSaveButtonClicked with the same quality, author and title; only the usage
// key and the leading true differ.
void HDRPostProcessingDockWidget::webAnimVideoSaveButtonClicked()
{
    if (Host().usageKey)
        Host().usageKey(QStringLiteral("0461_WebAnimAsMov"));
    if (Host().animExport)
        Host().animExport(true, WebAnimQuality(), m_pWebAnimAuthorEdit->text(), m_pWebAnimTitleEdit->text());
}
