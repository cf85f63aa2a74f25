/*
 * Runs the card of one exposure, with its picture, weight map, delete button and two sliders.
 * SetExposure fills or empties the controls and keeps the pointer; the click and slider slots then
 * send signals that carry this pointer and leave changes to the exposure to their receivers. The
 * series' count of active exposures decides whether one may be switched off or deleted. The main
 * window is looked up by class name and asked to drop earlier selections before the card records
 * its own.
 */
#include "views/HDRExposureGroupBox.h"

#include "gui/base/AppServices.h"
#include "gui/widgets/HDRExposureLabel.h"
#include "gui/widgets/HDRSlider.h"
#include "gui/windows/HDRDialogs.h"
#include "images/exposure.h"
#include "images/exposureseries.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Qt treats a tooltip with tags as rich text, which it breaks into lines.
QString Tip(const QString &text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}

// Shared by all cards; while it is null, deleteClicked shows its own message box.
void (*g_OnlyActiveNotice)(QWidget *) = nullptr;

// The main window, reached by its slot names: the widget library has no
// type for it.
QObject *MainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("HDRMainWindow"))
            return w;
    return nullptr;
}

} // namespace

void HDRExposureGroupBox::SetOnlyActiveNoticeHandler(void (*handler)(QWidget *card))
{
    g_OnlyActiveNotice = handler;
}

HDRExposureGroupBox::HDRExposureGroupBox(QWidget *parent) : QGroupBox(parent)
{
    // QGroupBox sends clicked for user input, not for setChecked, so SetExposure does not set off
    // an activation.
    connect(this, &QGroupBox::clicked, this, &HDRExposureGroupBox::activateClicked);
    setMaximumWidth(260);
    auto *layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->setContentsMargins(4, 5, 4, 5);
    layout->setSpacing(5);

    auto *images = new QHBoxLayout();
    images->setContentsMargins(0, 1, 0, 1);
    images->setSpacing(2);
    m_pImageLabel = new HDRExposureLabel(this);
    m_pImageLabel->setToolTip(Tip(tr("tooltip Belichtungsreihenbild")));
    // Both labels share one slot, which tells them apart by sender().
    connect(m_pImageLabel, &HDRExposureLabel::clicked, this, &HDRExposureGroupBox::labelClicked);
    m_pWeightmapLabel = new HDRExposureLabel(this);
    m_pWeightmapLabel->setToolTip(Tip(tr("tooltip Gewichtungsbild")));
    connect(m_pWeightmapLabel, &HDRExposureLabel::clicked, this, &HDRExposureGroupBox::labelClicked);
    images->addWidget(m_pImageLabel);
    images->addWidget(m_pWeightmapLabel);
    layout->addLayout(images);

    auto *row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    m_pMasterLabel = new QLabel(tr("Master"), this);
    m_pMasterLabel->hide();
    row->addWidget(m_pMasterLabel);
    m_pSyntheticBox = new QCheckBox(tr("Synthetisch"), this);
    m_pSyntheticBox->setToolTip(Tip(tr("tooltip Synthetisch checkbox")));
    connect(m_pSyntheticBox, &QCheckBox::clicked, this, &HDRExposureGroupBox::syntheticClicked);
    row->addWidget(m_pSyntheticBox);
    m_pDeleteButton = new QPushButton(this);
    m_pDeleteButton->setIcon(QIcon::fromTheme(QStringLiteral("ExposureDelete")));
    m_pDeleteButton->setMaximumSize(18, 18);
    m_pDeleteButton->setToolTip(Tip(tr("Bild entfernen")));
    connect(m_pDeleteButton, &QPushButton::clicked, this, &HDRExposureGroupBox::deleteClicked);
    row->addWidget(m_pDeleteButton, 0, Qt::AlignRight);
    layout->addLayout(row);

    m_pWeightSlider = new HDRSlider(this, tr("Globales Gewicht"), tr("schwach"), tr("stark"), QStringLiteral("%"), 0,
                                    100, 5, 1, false, QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"), false);
    m_pWeightSlider->setToolTip(Tip(tr("tooltip Global weight slider")));
    connect(m_pWeightSlider, &HDRSlider::valueUpdated, this, &HDRExposureGroupBox::sliderWeightValueChanged);
    m_pWeightSlider->SetCenterValueInt(50);
    layout->addWidget(m_pWeightSlider);
    m_pExposureValueSlider = new HDRSlider(this, tr("Belichtungswert"), tr("dunkel"), tr("hell"), QStringLiteral("%"),
                                           -100, 100, 10, 1, false, QStringLiteral("stop:0 #0f0f0f, stop:1 #efefef"),
                                           false);
    m_pExposureValueSlider->setToolTip(Tip(tr("tooltip EV slider")));
    m_pExposureValueSlider->SetCenterValueInt(0);
    connect(m_pExposureValueSlider, &HDRSlider::valueUpdated, this,
            &HDRExposureGroupBox::sliderSynExposureValueChanged);
    layout->addWidget(m_pExposureValueSlider);

    m_pFiller = new QWidget(this);
    m_pFiller->setFixedHeight(80);
    layout->addWidget(m_pFiller);

    m_pSyntheticBox->hide();
    setCheckable(false);
    setChecked(false);
    setEnabled(false);
}

// Null empties and hides the card. A refresh redraws the two pictures from the given exposure,
// changes nothing else and does nothing on null.
void HDRExposureGroupBox::SetExposure(CExposure *exposure, bool refreshOnly)
{
    auto draw = [this](CExposure *e) {
        m_pImageLabel->setPixmap(e->CreatePixmap(m_pImageLabel->width(), m_pImageLabel->height()));
        m_pWeightmapLabel->setPixmap(
            e->CreatePixmapFromWeightmap(m_pWeightmapLabel->width(), m_pWeightmapLabel->height()));
    };
    if (refreshOnly) {
        if (exposure)
            draw(exposure);
        return;
    }
    m_pSyntheticBox->setText(tr("Synthetisch"));
    m_pImageLabel->show();
    m_pWeightmapLabel->show();
    // Filling the controls must not look like user input. m_pExposure is still the old exposure
    // here, so a slider that reports its new value would otherwise send it for the wrong one.
    const QSignalBlocker block(this);
    if (exposure) {
        show();
        // This checks the box, so it has to come before setChecked, which in turn has no effect on
        // a box that is not checkable.
        setCheckable(true);
        setChecked(exposure->m_bActive);
        setEnabled(true);
        setTitle(exposure->m_sFileName);
        m_pSyntheticBox->setChecked(exposure->m_bSynthetic);
        const bool on = isChecked();
        m_pDeleteButton->setEnabled(on);
        m_pImageLabel->setEnabled(on);
        m_pWeightmapLabel->setEnabled(on);
        draw(exposure);
        m_pWeightSlider->SetEnabled(on);
        m_pExposureValueSlider->SetEnabled(on);
        m_pWeightSlider->SetValueF(exposure->m_fGlobalWeight);
        m_pExposureValueSlider->SetValueF(exposure->m_fExposureValue);
        m_pMasterLabel->setVisible(exposure->m_bMaster);
        m_pSyntheticBox->hide();
        // The master gets no delete button, so it cannot be removed from its card.
        m_pDeleteButton->setVisible(!exposure->m_bMaster);
    } else {
        hide();
        setCheckable(false);
        setChecked(false);
        setEnabled(false);
        setTitle(QString());
        m_pSyntheticBox->setChecked(false);
        m_pSyntheticBox->show();
        m_pDeleteButton->setEnabled(true);
        m_pDeleteButton->hide();
        m_pImageLabel->clear();
        m_pWeightmapLabel->clear();
        m_pMasterLabel->hide();
    }
    m_pWeightSlider->show();
    m_pExposureValueSlider->show();
    m_pFiller->hide();
    // A plain pointer: the card must get another exposure or null before this one is destroyed.
    m_pExposure = exposure;
}

void HDRExposureGroupBox::SetLabelHighlights(bool image, bool weightMap)
{
    m_pImageLabel->SetChecked(image);
    m_pWeightmapLabel->SetChecked(weightMap);
}

void HDRExposureGroupBox::MakeSyntheticClickable()
{
    // The first call empties the card; while the filler is shown, later calls leave the card as it
    // is.
    if (m_pFiller->isHidden())
        SetExposure(nullptr, false);
    // SetExposure hides the filler, so it has to be shown afterwards.
    m_pFiller->show();
}

int HDRExposureGroupBox::ActiveCount()
{
    return g_pExposureSeries ? g_pExposureSeries->GetNumActive() : 0;
}

void HDRExposureGroupBox::ClearSelectedStatesOfTheMainWindow()
{
    // Does nothing without a main window. The method is called by name, so a renamed one is
    // noticed only at run time.
    if (QObject *main = MainWindow())
        QMetaObject::invokeMethod(main, "ClearAllSelectedExposureDockStates");
}

void HDRExposureGroupBox::activateClicked(bool checked)
{
    // The last active exposure stays active: the box springs back.
    if (!checked && g_pExposureSeries && ActiveCount() == 1) {
        // Qt has already cleared the box when clicked arrives, so it is set again without signals.
        const QSignalBlocker block(this);
        setChecked(true);
        return;
    }
    emit activateExposure(m_pExposure, checked);
    m_pDeleteButton->setEnabled(checked);
    m_pWeightSlider->SetEnabled(checked);
    m_pExposureValueSlider->SetEnabled(checked);
}

void HDRExposureGroupBox::syntheticClicked()
{
    if (!m_pExposure)
        ClearSelectedStatesOfTheMainWindow();
    // For an empty card the signal carries null, which its receivers must accept.
    emit syntheticExposure(m_pExposure);
}

void HDRExposureGroupBox::deleteClicked()
{
    // With two active exposures one can go; with one, or without a series, the notice comes
    // instead.
    if (ActiveCount() > 1) {
        ClearSelectedStatesOfTheMainWindow();
        emit deleteExposure(m_pExposure);
        return;
    }
    if (g_OnlyActiveNotice) {
        g_OnlyActiveNotice(this);
        return;
    }
    HDRMessageBox box(this, QMessageBox::Information, tr("Löschen nicht möglich"),
                      tr("Dieses Bild kann nicht gelöscht werden, da es momentan das einzig aktive Bild ist."),
                      QString(), tr("Ok"));
    box.setStyleSheet(QStringLiteral("QPushButton {min-width:50px; min-height: 20px}"));
    // Set before exec, since changing the flags of a window that is already shown hides it.
    box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
    box.exec();
}

void HDRExposureGroupBox::labelClicked()
{
    if (!m_pExposure)
        return;
    if (sender() == m_pImageLabel) {
        ClearSelectedStatesOfTheMainWindow();
        // Set after the clearing, which could undo it, and before the signal, on which the dock
        // resets both highlights. A click on an unmarked picture selects it, one on a marked
        // picture deselects it.
        m_bSelected = !m_pImageLabel->IsChecked();
        emit displayExposureColour(m_pExposure);
    } else if (sender() == m_pWeightmapLabel) {
        ClearSelectedStatesOfTheMainWindow();
        m_bSelected = !m_pWeightmapLabel->IsChecked();
        emit displayExposureWeightmap(m_pExposure);
    }
}

void HDRExposureGroupBox::sliderWeightValueChanged()
{
    // The dock also calls this directly after a preset was chosen, so the sender is not checked as
    // it is for the other slider.
    if (m_pExposure)
        emit globalWeightChanged(m_pExposure, m_pWeightSlider->GetValueF());
}

void HDRExposureGroupBox::sliderSynExposureValueChanged()
{
    // A direct call has no sender and therefore sends nothing.
    if (m_pExposure && sender() == m_pExposureValueSlider)
        emit synExposureValueChanged(m_pExposure, m_pExposureValueSlider->GetValueF());
}

void HDRExposureGroupBox::showEvent(QShowEvent *event)
{
    // Done once, at the first show; m_bStyled keeps later shows from setting the styles and the
    // size again.
    if (!m_bStyled) {
        m_pMasterLabel->setStyleSheet(
            GUI::ReplaceStyleSheetCodes(QStringLiteral("font-weight: bold; color: #STYLE_TEXTCOLOR+2;")));
        m_pFiller->setStyleSheet(QStringLiteral("QWidget { background: transparent; }"));
        adjustSize();
        m_bStyled = true;
    }
    QGroupBox::showEvent(event);
}
