// The post-processing dock's "Point of Interest" panel: a position on the
// image with a size, switched on or off. The panel keeps nothing of its own
// outside its widgets; every change hands the record (on, x, y, size) to the
// core, whose operator execution derives the geometry parameters of the
// operators from it while a result is calculated. The result saving can
// leave the point out of saved images (the remove-on-save button).
#include "processing/HDRPostProcessingDockWidget.h"

#include "core/runtime/MP_settings.h"
#include "gui/base/RichToolTip.h"
#include "gui/widgets/HDRSlider.h"
#include "processing/HDRPositionPicker.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

// Builds the dock's controls for one position on the image and carries their state to the core.
// The widgets are the state: UpdatePOIArea() reads them, shows or hides the picker and the size
// slider and sends the record, and the slots start the recalculation afterwards. ResetPOIArea()
// restores the defaults through the same update but leaves recalculating to its caller. For
// saving, IsPOIRemovedOnSave() has to be asked first; PreparePOIforSaveImage() and
// RecoverPOIforSaveImage() then work as a pair around the save. A null active button means that
// the panel is not built, and the update, reset and save methods then do nothing.
void HDRPostProcessingDockWidget::InitializePointOfInterestArea()
{
    auto *layout = new QVBoxLayout;
    m_pPOIGroupBox = new QGroupBox(tr("Point of Interest"), this);
    m_pPOIGroupBox->setObjectName(QStringLiteral("InitializePointOfInterestArea"));
    m_pPOIGroupBox->setFixedWidth(285);
    m_pMainLayout->addWidget(m_pPOIGroupBox);
    m_pPOIGroupBox->setToolTip(GUI::tip(tr("tooltip Point of Interest")));
    m_pPOIGroupBox->setLayout(layout);
    auto *row = new QHBoxLayout;
    layout->addLayout(row);

    m_pPOIResetButton = new QPushButton(this);
    m_pPOIResetButton->setObjectName(QStringLiteral("m_pPOIResetButton"));
    m_pPOIResetButton->setToolTip(GUI::tip(tr("Tooltip POIResetButton")));
    m_pPOIResetButton->setIcon(QIcon::fromTheme(QStringLiteral("POIReset")));
    m_pPOIResetButton->setFixedSize(18, 18);
    m_pPOIResetButton->setCheckable(false);
    m_pPOIResetButton->setEnabled(false);
    connect(m_pPOIResetButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::POIResetButtonClicked);
    row->addWidget(m_pPOIResetButton);

    m_pPOIActiveButton = new QPushButton(this);
    m_pPOIActiveButton->setObjectName(QStringLiteral("m_pPOIActiveButton"));
    m_pPOIActiveButton->setIcon(QIcon::fromTheme(QStringLiteral("PointOfInterest")));
    m_pPOIActiveButton->setText(QStringLiteral("  ") + tr("Point of Interest aktivieren"));
    m_pPOIActiveButton->setToolTip(GUI::tip(tr("tooltip Point of Interest aktivieren")));
    m_pPOIActiveButton->setCheckable(true);
    m_pPOIActiveButton->setFixedHeight(26);
    m_pPOIActiveButton->setChecked(false);
    connect(m_pPOIActiveButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::POIButtonClicked);
    row->addWidget(m_pPOIActiveButton);

    // Read by the result saving only.
    m_pPOIOnSaveActiveButton = new QPushButton(this);
    m_pPOIOnSaveActiveButton->setObjectName(QStringLiteral("m_pPOIOnSaveActiveButton"));
    m_pPOIOnSaveActiveButton->setToolTip(GUI::tip(tr("Tooltip POIOnSaveRemove Button")));
    m_pPOIOnSaveActiveButton->setIcon(QIcon::fromTheme(QStringLiteral("POIOnSaveRemove")));
    m_pPOIOnSaveActiveButton->setFixedSize(22, 22);
    m_pPOIOnSaveActiveButton->setCheckable(true);
    row->addWidget(m_pPOIOnSaveActiveButton);

    // Size 10 % to 200 %; its centre, position 100, is the default size.
    m_pPOISizeSlider = new HDRSlider(this, tr("Größe"), tr("-"), tr("+"), QStringLiteral("%"), 10, 200, true);
    m_pPOISizeSlider->setObjectName(QStringLiteral("m_pPOISizeSlider"));
    layout->addWidget(m_pPOISizeSlider);
    m_pPOISizeSlider->SetStyleSheet(QStringLiteral("stop:0.0 #3f3f3f, stop:1.0 #bfbfbf"));
    m_pPOISizeSlider->setToolTip(GUI::tip(tr("tooltip POISize Slider")));
    // The centre is a fraction of the range: 10 + 0.475 * 190 = 100.25, which is position 100.
    m_pPOISizeSlider->SetCenterValueF(0.475f);
    // Each keyboard step recalculates: accept one at most every 400 ms.
    m_pPOISizeSlider->GetInnerSlider()->m_dKeyInterval = 400.0;
    m_pPOISizeSlider->hide();
    // Set before the connection below, so that the starting value cannot run POISliderChanged()
    // while the position picker does not exist yet.
    m_pPOISizeSlider->SetToCenterValue();
    connect(m_pPOISizeSlider, &HDRSlider::valueUpdated, this, &HDRPostProcessingDockWidget::POISliderChanged);

    m_pPOIPositionPicker = new HDRPositionPicker(HDRPositionPicker::eModePosition, tr("Position"), nullptr,
                                                 HDRPositionPicker::eSplGradation);
    m_pPOIPositionPicker->setObjectName(QStringLiteral("m_pPOIPositionPicker"));
    m_pPOIPositionPicker->setFixedWidth(253);
    layout->addWidget(m_pPOIPositionPicker);
    m_pPOIPositionPicker->setToolTip(GUI::tip(tr("tooltip POI Position")));
    m_pPOIPositionPicker->show();
    m_pPOIPositionPicker->setEnabled(true);
    m_pPOIPositionPicker->SetPositionType(0);
    m_pPOIPositionPicker->SetDefaultValue(0.5f, 0.5f, 0u);
    m_pPOIPositionPicker->SetSpinBoxesVisible(false);
    m_pPOIPositionPicker->ResetToDefaultValues(true);
    connect(m_pPOIPositionPicker, &HDRPositionPicker::valueUpdated, this,
            &HDRPostProcessingDockWidget::POIPositionChanged);

    m_mPanels.insert(QStringLiteral("InitializePointOfInterestArea"), m_pPOIGroupBox);
    // Comes last because it touches the controls built above. Its UpdatePOIArea() also gives the
    // core a first record: off, centred, default size.
    ResetPOIArea();
}

void HDRPostProcessingDockWidget::UpdatePOIArea()
{
    if (!m_pPOIActiveButton)
        return;
    const bool on = m_pPOIActiveButton->isChecked();
    m_pPOIPositionPicker->setVisible(on);
    m_pPOISizeSlider->setVisible(on);
    float x = 0.5f, y = 0.5f;
    m_pPOIPositionPicker->GetPos(&x, &y, 0);
    const float size = m_pPOISizeSlider->GetValueF();
    // Sent for a point that is off as well, with its position and size. This hands over the record
    // and does not recalculate; that is left to the caller.
    MP_UI_SetPOIData(on ? 1 : 0, x, y, size);
    // Each value on its own, strictly more than 0.001 away.
    const bool changed = std::fabs(size - m_pPOISizeSlider->GetCenterValueF()) > 0.001f ||
                         std::fabs(x - 0.5f) > 0.001f || std::fabs(y - 0.5f) > 0.001f;
    // One step of the size slider, 1/190 or about 0.0053, is enough to enable the button. The on
    // state does not count: a point switched on at its default values leaves the button disabled.
    m_pPOIResetButton->setEnabled(changed);
}

void HDRPostProcessingDockWidget::ResetPOIArea()
{
    if (!m_pPOIActiveButton)
        return;
    // setChecked() does not emit clicked(), so POIButtonClicked() does not run and starts no
    // calculation from here.
    m_pPOIActiveButton->setChecked(false);
    m_pPOIPositionPicker->ResetToDefaultValues(true);
    m_pPOISizeSlider->SetToCenterValue();
    m_pPOIOnSaveActiveButton->setChecked(true);
    UpdatePOIArea();
}

// False for a point that is off, as there is nothing to leave out then. PreparePOIforSaveImage()
// unchecks the button read here, so the answer has to be taken before that call.
bool HDRPostProcessingDockWidget::IsPOIRemovedOnSave() const
{
    return m_pPOIActiveButton && m_pPOIActiveButton->isChecked() && m_pPOIOnSaveActiveButton->isChecked();
}

void HDRPostProcessingDockWidget::PreparePOIforSaveImage(bool recalculate)
{
    if (!m_pPOIActiveButton)
        return;
    // Position and size stay in their hidden widgets, which is how RecoverPOIforSaveImage() brings
    // the same point back.
    m_pPOIActiveButton->setChecked(false);
    UpdatePOIArea();
    if (recalculate)
        UpdatePostProcessing(true, true);
}

// Switches the point on without knowing whether it was on before. Call it only after
// PreparePOIforSaveImage() has turned off a point that was active.
void HDRPostProcessingDockWidget::RecoverPOIforSaveImage(bool recalculate)
{
    if (!m_pPOIActiveButton)
        return;
    m_pPOIActiveButton->setChecked(true);
    UpdatePOIArea();
    if (recalculate)
        UpdatePostProcessing(true, true);
}

void HDRPostProcessingDockWidget::POIButtonClicked()
{
    // The record goes out before the calculation starts, because the operators take their geometry
    // from it while the result is calculated.
    UpdatePOIArea();
    const SPostProcessingDockHost &host = Host();
    const bool on = m_pPOIActiveButton->isChecked();
    // Leaving the preview mode recalculates at full resolution by itself.
    if (on && host.autoPOIFullsize && host.autoPOIFullsize() && host.previewMode && host.previewMode() &&
        host.togglePreviewMode)
        host.togglePreviewMode();
    else
        UpdatePostProcessing(true, true);
    // Switching off ends here: the usage key and the move of the image belong to switching on.
    if (!on)
        return;
    if (host.usageKey)
        host.usageKey(QStringLiteral("0408_PointOfInterest"));
    float x = 0.5f, y = 0.5f;
    m_pPOIPositionPicker->GetPos(&x, &y, 0);
    if (host.moveImageToPosition)
        host.moveImageToPosition(x, y);
}

void HDRPostProcessingDockWidget::POISliderChanged()
{
    UpdatePOIArea();
    UpdatePostProcessing(true, true);
}

void HDRPostProcessingDockWidget::POIPositionChanged()
{
    UpdatePOIArea();
    UpdatePostProcessing(true, true);
    float x = 0.5f, y = 0.5f;
    m_pPOIPositionPicker->GetPos(&x, &y, 0);
    if (Host().moveImageToPosition)
        Host().moveImageToPosition(x, y);
}

void HDRPostProcessingDockWidget::POIResetButtonClicked()
{
    // Read before ResetPOIArea() unchecks the button. A point that was off is still off after the
    // reset, so no new result is requested for it.
    const bool wasOn = m_pPOIActiveButton->isChecked();
    ResetPOIArea();
    if (wasOn)
        UpdatePostProcessing(true, true);
}
