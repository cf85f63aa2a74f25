/*
 * Puts one series box of the model on screen and carries the user's actions back to it. The widget
 * keeps no image list of its own: adding and removing go to the box first, then
 * RefreshExposureSeries redraws from the series, so thumbnail i stands for image i. Menu entries
 * on a series or an image leave as signals, while deactivating only clears the tick. For the
 * processed preview, CalculateHDR runs before CalculatePP, which reads the series' result buffer.
 * Hover state is shared between boxes through static members of HDRBatchWindow.
 */
#include "tools/batch/BatchExposureWidget.h"

#include "gui/base/AppServices.h"
#include "images/exposure.h"
#include "processing/HDRPresetGroupBox.h"
#include "processing/HDRPresetsDockWidget.h"
#include "processing/PostProcessing.h"
#include "processing/PostProcessingServices.h"
#include "tools/batch/BatchSeriesBox.h"
#include "tools/batch/BatchWindow.h"
#include "tools/batch/BatchWindowRules.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

// ---- Labels -----------------------------------------------------------------------------

void _HDRExposureLabel::paintEvent(QPaintEvent *)
{
    const QPixmap pm = pixmap();
    if (pm.isNull())
        return;
    // The picture is fitted into the label less two pixels each way, which leaves at least one
    // pixel free on every side. In a 44x34 label a 120x80 picture gets 42x32 to fit, becomes 42x28
    // and is drawn at (1, 3).
    const QPixmap scaled =
        pm.scaled(width() - 2, height() - 2, Qt::KeepAspectRatio, Qt::FastTransformation);
    QPainter p(this);
    p.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
}

void HDRPreviewLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit SigDoubleClicked();
    HDRExposureLabel::mouseDoubleClickEvent(event);
}

// ---- The box ------------------------------------------------------------------------------

HDRBatchExposureWidget::HDRBatchExposureWidget(int windowMode, CBatchSeriesBox *box)
    : QGroupBox(nullptr), m_pBox(box), m_iWindowMode(windowMode)
{
    setCheckable(windowMode == 0);
    if (windowMode == 0) {
        setChecked(!box || box->IsChecked());
        // Written directly because the toggled connection below doesn't exist yet; from then on
        // the connection keeps the two ticks equal.
        if (box)
            box->SetChecked(isChecked());
        // The run takes the tick from the box.
        connect(this, &QGroupBox::toggled, this, [this](bool on) {
            if (m_pBox)
                m_pBox->SetChecked(on);
        });
    }
    setToolTip(BatchRules::Tooltip(windowMode == 0 ? tr("gefundene Belichtungsreihe varnook")
                                                   : tr("gefundene Belichtungsreihe varnook Browser")));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(4, 2, 4, 4);
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    outer->addLayout(column);
    auto *row = new QHBoxLayout;
    row->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->setSpacing(-2);
    column->addLayout(row);
    for (int i = 0; i < kThumbnails; ++i) {
        auto *label = new _HDRExposureLabel(this);
        label->setScaledContents(true);
        label->setFixedSize(44, 34);
        label->setLineWidth(0);
        label->m_bHighlightable = false;
        row->addWidget(label);
        m_arrLabels.append(label);
        connect(label, &HDRExposureLabel::entered, this, &HDRBatchExposureWidget::labelEntered);
        connect(label, &HDRExposureLabel::left, this, &HDRBatchExposureWidget::labelLeft);
    }
    outer->addSpacing(81);
    m_pPreviewLabel = new HDRPreviewLabel(this);
    m_pPreviewLabel->setScaledContents(true);
    m_pPreviewLabel->setFixedSize(84, 68);
    m_pPreviewLabel->setStyleSheet(GUI::ReplaceStyleSheetCodes(QStringLiteral(
        "QLabel { border: 1px solid #STYLE_BORDERCOLOR; border-radius: STYLE_BORDERRADIUS; background: "
        "#STYLE_BACKGROUND; } QLabel:hover { border-color: #STYLE_MAINCOLOR+1; background: #STYLE_MAINCOLOR-2; }")));
    m_pPreviewLabel->m_bHighlightable = false;
    outer->addWidget(m_pPreviewLabel);
    connect(m_pPreviewLabel, &HDRExposureLabel::entered, this, &HDRBatchExposureWidget::labelEntered);
    connect(m_pPreviewLabel, &HDRExposureLabel::left, this, &HDRBatchExposureWidget::labelLeft);
    connect(m_pPreviewLabel, &HDRPreviewLabel::SigDoubleClicked, this, &HDRBatchExposureWidget::OnPreviewDoubleClicked);

    // The actions belong to this widget and not to a menu, so they survive the temporary QMenu of
    // each right click. They share one slot, which tells them apart by sender.
    const auto make = [this](const char *icon, const QString &text) {
        auto *a = new QAction(QIcon::fromTheme(QLatin1String(icon)), text, this);
        connect(a, &QAction::triggered, this, &HDRBatchExposureWidget::contextMenuClicked);
        return a;
    };
    m_pOpenAction = make("BatchSeriesLoad", tr("Als Projekt öffnen"));
    m_pDeactivateAction = make("BatchSeriesDeactivate", tr("Bild deaktivieren"));
    m_pRemoveSeriesAction = make("BatchSeriesDelete", tr("Bild entfernen"));
    m_pNewSeriesAction = make("BatchSeriesNew", tr("Bild in neue Reihe verschieben"));
    m_pCutAction = make("BatchImageCut", tr("Bild ausschneiden"));
    m_pPasteAction = make("BatchImagePaste", tr("Bild einfügen"));
    m_pRemoveImageAction = make("BatchImageDelete", tr("Bild entfernen"));

    // Has to come after the labels are built, because it indexes the thumbnails and may set the
    // preview label's picture. It also shows images the box already holds.
    RefreshExposureSeries(false);
}

HDRBatchExposureWidget::~HDRBatchExposureWidget()
{
    // Other boxes compare against this static pointer, so it must not keep a label that dies with
    // this widget. The labels are still alive here, as QWidget's destructor deletes the children
    // later. The lookup may count images through m_pBox, so a non-null box has to outlive the
    // widget.
    if (HDRBatchWindow::s_pCurrentExposureLabel && FindExposureLabel(HDRBatchWindow::s_pCurrentExposureLabel))
        HDRBatchWindow::s_pCurrentExposureLabel = nullptr;
}

CExposureSeries *HDRBatchExposureWidget::GetExposureSeries() const { return m_pBox ? m_pBox->Series() : nullptr; }

int HDRBatchExposureWidget::GetNumExposures() const { return m_pBox ? m_pBox->ImageCount() : 0; }

bool HDRBatchExposureWidget::AddExposureBatch(CExposureBatch *exposure, QString *refusal)
{
    // A missing box or image is refused before the model is asked, and then `refusal` stays
    // untouched.
    if (!m_pBox || !exposure || !m_pBox->AddExposureBatch(exposure, refusal))
        return false;
    RefreshExposureSeries(false);
    return true;
}

CExposure *HDRBatchExposureWidget::RemoveExposureBatch(HDRExposureLabel *label, bool deleteIt)
{
    // The label's position is the image's index in the series. The loop stops at the image count,
    // so an unused thumbnail yields null, and so does the preview label, which isn't in the array.
    const int n = GetNumExposures();
    for (int i = 0; i < n && i < m_arrLabels.size(); ++i) {
        if (m_arrLabels[i] != label)
            continue;
        CExposure *exposure = m_pBox->RemoveExposureBatch(i, deleteIt);
        RefreshExposureSeries(false);
        // Leaves at once, since n no longer matches the series after the removal.
        return exposure;
    }
    return nullptr;
}

void HDRBatchExposureWidget::RefreshExposureSeries(bool)
{
    // Thumbnails 1 and 2 are emptied first, so a series that shrank from three images to two
    // doesn't go on showing the third. Slot 1 stays visible even when empty; slot 2 is hidden
    // until the loop below fills it.
    for (int i = 1; i <= 2; ++i) {
        HDRExposureLabel *label = m_arrLabels[i];
        label->setStyleSheet(QString());
        label->setPixmap(QPixmap());
        label->setLineWidth(0);
        label->setVisible(i == 1);
    }
    const int n = std::min(GetNumExposures(), int(m_arrLabels.size()));
    const QString style = GUI::ReplaceStyleSheetCodes(
        QStringLiteral("QLabel { border: 2px solid #STYLE_BORDERCOLOR; border-radius: STYLE_BORDERRADIUS; "
                       "background: rgb(%1, %2, %3); } QLabel:hover { border-color: #STYLE_MAINCOLOR+1;  "
                       "background: #STYLE_MAINCOLOR-2; } QLabel:disabled { border-color: #STYLE_BORDERCOLOR+3; }")
            .arg(46)
            .arg(46)
            .arg(46));
    CExposureSeries *series = GetExposureSeries();
    for (int i = 0; i < n; ++i) {
        CExposure *exposure = series->GetExposure(i);
        HDRExposureLabel *label = m_arrLabels[i];
        label->setStyleSheet(style);
        label->setPixmap(exposure->CreatePixmap(exposure->m_iWidthPrev, exposure->m_iHeightPrev));
        label->setLineWidth(2);
        label->setVisible(true);
    }
    if (n > 0) {
        // Shows the last image unprocessed until CalculatePreview replaces it with the result. A
        // null pixmap leaves the earlier picture in place.
        CExposure *last = series->GetExposure(n - 1);
        const QPixmap pm = last->CreatePixmap(last->m_iWidthPrev, last->m_iHeightPrev);
        if (!pm.isNull())
            m_pPreviewLabel->setPixmap(pm);
        GenerateFileName();
    }
}

void HDRBatchExposureWidget::GenerateFileName()
{
    // Called only when the series has images, so m_pBox is not null here. A host without the
    // autoAddExtension callback counts as the option being off.
    const SBatchWindowHost &host = HDRBatchWindow::Host();
    m_pBox->GenerateTitle(host.autoAddExtension && host.autoAddExtension());
    setTitle(m_pBox->Title());
}

float HDRBatchExposureWidget::CalculateMatch(CExposureBatch *candidate)
{
    return m_pBox ? m_pBox->CalculateMatch(candidate) : 0.0f;
}

void HDRBatchExposureWidget::CalculatePreview(bool withHDR)
{
    if (GetNumExposures() < 1 || !isVisible())
        return;
    // Without this step CalculatePP works on the result the series already holds, which is enough
    // when only the preset has changed. If there is no result buffer, CalculatePP returns without
    // processing.
    if (withHDR)
        CalculateHDR();
    CalculatePP();
    CPostProcessing *preset = HDRBatchWindow::CurrentPPPreset();
    if (preset && CPostProcessing::GetBuffer())
        m_pPreviewLabel->setPixmap(preset->CreatePixmap(false, HDRBatchWindow::PreviewMode()));
}

void HDRBatchExposureWidget::CalculateHDR()
{
    CExposureSeries *series = GetExposureSeries();
    if (!series)
        return;
    // The settings have to be in the series before HDR() runs, or the merge would use the old
    // ones. Without a preset list the series keeps what it has.
    if (IBatchHDRPresetList *presets = HDRBatchWindow::Host().hdrPresets)
        presets->ApplyFusionSettings(*series);
    series->HDR(false, true);
}

void HDRBatchExposureWidget::CalculatePP()
{
    CPostProcessing *preset = HDRBatchWindow::CurrentPPPreset();
    CExposureSeries *series = GetExposureSeries();
    if (!preset || !series || series->GetCount() < 1)
        return;
    const bool preview = HDRBatchWindow::PreviewMode();
    const QSize size = series->GetResultSize(preview);
    std::uint16_t *source = preview ? series->GetResultBufferPreview() : series->GetResultBufferFull();
    if (!source || size.isEmpty())
        return;
    // The adapter lives for this run only; the preset forgets it afterwards,
    // so its protect masks come from this series and no other.
    CPostProcessingSeriesOf<CExposureSeries> adapter(series);
    IPostProcessingSeries *before = preset->GetAccordingExposureSeries();
    preset->SetAccordingExposureSeries(&adapter);
    // In preview mode the buffer is set up in the preview's size, yet Process still receives the
    // width and height of the full result; the last argument passes the mode on.
    if (CPostProcessing::InitBuffer(source, size, size, preview))
        preset->Process(unsigned(series->GetResultSize(false).width()), unsigned(series->GetResultSize(false).height()),
                        preview);
    // Also reached when InitBuffer fails. An early return added between the two setter calls would
    // leave the preset pointing at an adapter that is gone with this stack frame.
    preset->SetAccordingExposureSeries(before);
}

void HDRBatchExposureWidget::RememberFilePaths()
{
    if (m_pBox && m_pBox->Series())
        m_pBox->RememberFilePaths();
}

std::vector<SExposure> HDRBatchExposureWidget::RememberedFiles() const
{
    return m_pBox ? m_pBox->FilesToLoad() : std::vector<SExposure>();
}

void HDRBatchExposureWidget::DeleteExposureSeries()
{
    if (m_pBox)
        m_pBox->DeleteExposureSeries();
}

bool HDRBatchExposureWidget::ExposureLabelIsChecked(int i) const
{
    return i >= 0 && i < m_arrLabels.size() && m_arrLabels[i]->IsChecked();
}

HDRExposureLabel *HDRBatchExposureWidget::FindExposureLabel(HDRExposureLabel *label) const
{
    if (!label)
        return nullptr;
    if (label == m_pPreviewLabel)
        return label;
    // Only thumbnails that stand for an image are found, so the mouse over an empty slot has no
    // effect. The preview label was accepted above whatever the image count.
    const int n = std::min(GetNumExposures(), int(m_arrLabels.size()));
    for (int i = 0; i < n; ++i)
        if (m_arrLabels[i] == label)
            return label;
    return nullptr;
}

HDRExposureLabel *HDRBatchExposureWidget::OwnLabel(QObject *sender) const
{
    // A sender of another type casts to null, which the lookup answers with null.
    return FindExposureLabel(qobject_cast<HDRExposureLabel *>(sender));
}

// ---- Menu and hover -----------------------------------------------------------------------

QList<QAction *> HDRBatchExposureWidget::ContextMenuActions() const
{
    // With the menu enabled, batch mode offers open, deactivate and remove, and the browser only
    // open. With it disabled, batch mode keeps deactivate, and the browser gets an empty list, for
    // which no menu appears.
    QList<QAction *> actions;
    if (m_bContextMenuEnabled) {
        actions << m_pOpenAction;
        if (m_iWindowMode == 0)
            actions << m_pDeactivateAction << m_pRemoveSeriesAction;
    } else if (m_iWindowMode == 0) {
        actions << m_pDeactivateAction;
    }
    return actions;
}

void HDRBatchExposureWidget::contextMenuEvent(QContextMenuEvent *event)
{
    HDRBatchWindow::s_pCurrentExposureLabel = nullptr;
    // menu.exec runs its own event loop, in which labels still report the mouse entering and
    // leaving. The flag makes both hover slots ignore that; left set, it would switch the hover
    // preview off for all boxes.
    HDRBatchWindow::s_bContextMenuOpen = true;
    // A right click ticks the box, and through toggled the model's box too, before the menu opens.
    if (isCheckable())
        setChecked(true);
    QMenu menu(this);
    if (m_bContextMenuEnabled) {
        // Kept in a member because contextMenuClicked runs while the menu is open and passes it on
        // in its signals. It stays null when the click hits no image.
        m_pLabelUnderMouse = nullptr;
        const int n = std::min(GetNumExposures(), int(m_arrLabels.size()));
        for (int i = 0; i < n && !m_pLabelUnderMouse; ++i)
            if (m_arrLabels[i]->underMouse())
                m_pLabelUnderMouse = m_arrLabels[i];
    }
    const QList<QAction *> actions = ContextMenuActions();
    for (int i = 0; i < actions.size(); ++i) {
        menu.addAction(actions[i]);
        // The separator follows the open entry only if more entries come: three actions give open,
        // separator, deactivate, remove, while a single one gets no trailing line.
        if (i == 0 && m_bContextMenuEnabled && actions.size() > 1)
            menu.addSeparator();
    }
    if (!menu.isEmpty())
        menu.exec(event->globalPos());
    HDRBatchWindow::s_bContextMenuOpen = false;
    QGroupBox::contextMenuEvent(event);
}

void HDRBatchExposureWidget::contextMenuClicked()
{
    // Works only when called through a signal; on a direct call sender() is null, no action
    // matches and nothing happens.
    QObject *s = sender();
    if (s == m_pOpenAction)
        emit openSeriesAsProject();
    else if (s == m_pDeactivateAction) {
        // The toggled connection carries the cleared tick on to the model's box.
        if (isCheckable())
            setChecked(false);
    } else if (s == m_pRemoveSeriesAction)
        emit removeSeries();
    else if (s == m_pNewSeriesAction)
        emit createNewSeries(m_pLabelUnderMouse);
    else if (s == m_pCutAction)
        emit cutExposure(m_pLabelUnderMouse);
    else if (s == m_pPasteAction)
        emit pasteExposure();
    else if (s == m_pRemoveImageAction)
        emit removeExposure(m_pLabelUnderMouse);
}

void HDRBatchExposureWidget::labelEntered()
{
    if (!m_bContextMenuEnabled || HDRBatchWindow::s_bContextMenuOpen || !HDRBatchWindow::s_pPreviewLabel)
        return;
    HDRExposureLabel *label = OwnLabel(sender());
    // The label already shown is skipped, so entering it again doesn't set the same picture twice.
    if (!label || label->pixmap().isNull() || label == HDRBatchWindow::s_pCurrentExposureLabel)
        return;
    const QPixmap pm = label->pixmap();
    HDRBatchWindow::s_pPreviewLabel->setFixedSize(pm.size());
    HDRBatchWindow::s_pPreviewLabel->setPixmap(pm);
    // Remembered so that labelLeft can tell whether the picture on show is still this label's.
    HDRBatchWindow::s_pCurrentExposureLabel = label;
}

void HDRBatchExposureWidget::labelLeft()
{
    if (!m_bContextMenuEnabled || HDRBatchWindow::s_bContextMenuOpen || !HDRBatchWindow::s_pPreviewLabel)
        return;
    HDRExposureLabel *label = OwnLabel(sender());
    // If the mouse has already entered another label, the late leave of the old one must not wipe
    // the new picture.
    if (!label || label != HDRBatchWindow::s_pCurrentExposureLabel)
        return;
    HDRBatchWindow::s_pPreviewLabel->clear();
    // The fixed size set on entering would otherwise stay and leave an empty area of the picture's
    // size.
    HDRBatchWindow::s_pPreviewLabel->setFixedSize(1, 1);
    HDRBatchWindow::s_pCurrentExposureLabel = nullptr;
}

void HDRBatchExposureWidget::OnPreviewDoubleClicked()
{
    // Bound to the same switch as the menu's open entry, so both ways of opening a series are on
    // or off together.
    if (m_bContextMenuEnabled)
        emit openSeriesAsProject();
}
