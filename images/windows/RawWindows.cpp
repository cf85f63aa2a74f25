#include "images/windows/RawWindows.h"

#include "gui/widgets/HDRSlider.h"
#include "images/RawImportOptions.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

std::function<bool(HDRRAWDevelopmentWindow &)> &modalRunner()
{
    static std::function<bool(HDRRAWDevelopmentWindow &)> runner;
    return runner;
}

} // namespace

HDRRAWDevelopmentWindow::HDRRAWDevelopmentWindow(QWidget *parent) : QDialog(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto group = [this, layout](const QString &title) {
        auto *box = new QGroupBox(title, this);
        box->setCheckable(true);
        box->setLayout(new QVBoxLayout);
        layout->addWidget(box);
        return box;
    };
    m_pAlignmentGroupBox = group(tr("Ausrichtung"));
    auto option = [this](const QString &text) {
        auto *box = new QCheckBox(text, m_pAlignmentGroupBox);
        m_pAlignmentGroupBox->layout()->addWidget(box);
        return box;
    };
    m_pAlignmentDisplacementCheckBox = option(tr("Verschiebung korrigieren"));
    m_pAlignmentDetailCheckBox = option(tr("Bewegung/ Scherung/ Drehung korrigieren"));
    m_pAlignmentMicroDetailsCheckBox = option(tr("Mikrodetails korrigieren"));
    m_pOptimizeGroupBox = group(tr("Optimierung der Belichtung"));
    m_pDeGhostGroupBox = group(tr("Geisterbildkorrektur"));
    m_pDeGhostSlider = new HDRSlider(m_pDeGhostGroupBox, tr("Intensität"), QString(), 0, 100);
    m_pDeGhostSlider->setToolTip(QStringLiteral("<H3><p>") + tr("RAW DeGhost Slider Intensität") +
                                 QStringLiteral("</p></H3><p></p>"));
    m_pDeGhostSlider->SetValueF(0.5f);
    m_pDeGhostGroupBox->layout()->addWidget(m_pDeGhostSlider);
    m_pShowAgainCheckBox = new QCheckBox(tr("Fenster immer anzeigen"), this);
    layout->addWidget(m_pShowAgainCheckBox);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *confirm = buttons->addButton(tr("Bestätigen"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(confirm, &QPushButton::clicked, this, [this] { m_bConfirmed = true; });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    ResetToDefaultValues();
}

void HDRRAWDevelopmentWindow::SetModalRunner(std::function<bool(HDRRAWDevelopmentWindow &)> runner)
{
    modalRunner() = std::move(runner);
}

bool HDRRAWDevelopmentWindow::RunBeforeLoad()
{
    m_bConfirmed = false;
    if (modalRunner())
        m_bConfirmed = modalRunner()(*this);
    else
        exec();
    if (m_bConfirmed) {
        // The loaders read a snapshot: what the user confirmed reaches every
        // image of this load unchanged.
        SRawImportOptions options = GetRawImportOptions();
        options.alignmentGroup = m_pAlignmentGroupBox->isChecked();
        options.alignDisplacement = m_pAlignmentDisplacementCheckBox->isChecked();
        options.alignDetail = m_pAlignmentDetailCheckBox->isChecked();
        options.alignMicroDetails = m_pAlignmentMicroDetailsCheckBox->isChecked();
        options.optimizeGroup = m_pOptimizeGroupBox->isChecked();
        SetRawImportOptions(options);
    }
    return m_bConfirmed;
}

void HDRRAWDevelopmentWindow::ResetToDefaultValues()
{
    for (QGroupBox *box : {m_pAlignmentGroupBox, m_pOptimizeGroupBox, m_pDeGhostGroupBox})
        box->setChecked(false);
    for (QCheckBox *box :
         {m_pAlignmentDisplacementCheckBox, m_pAlignmentDetailCheckBox, m_pAlignmentMicroDetailsCheckBox})
        box->setChecked(false);
}
