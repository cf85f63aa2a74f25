#include "images/windows/RawWindows.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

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
    ResetToDefaultValues();
}

void HDRRAWDevelopmentWindow::ResetToDefaultValues()
{
    for (QGroupBox *box : {m_pAlignmentGroupBox, m_pOptimizeGroupBox, m_pDeGhostGroupBox})
        box->setChecked(false);
    for (QCheckBox *box :
         {m_pAlignmentDisplacementCheckBox, m_pAlignmentDetailCheckBox, m_pAlignmentMicroDetailsCheckBox})
        box->setChecked(false);
}
