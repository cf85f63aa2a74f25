/*
 * Loads one preset, renders it on the current picture as a thumbnail, and turns clicks into
 * dialogs, file operations and signals. Renders share the static picture buffers of
 * CPostProcessing: InitBuffer fills them, Process runs the preset on them and CreatePixmap draws
 * from them, so these steps must keep their order with no other render between them.
 * UpdatePostProcessingInternal makes the quick render under a time budget, and ShowRender then
 * shows it or holds it back. UpdateFullSizeCard makes the slower card from the photograph, which
 * replaces a render held back. The label's picture is kept together with the key of its
 * photograph, so a look made from another photograph can be recognised.
 */
#include "processing/HDRPresetGroupBox.h"

#include "core/execution/toolkit/MP_kernelcatalogue.h"
#include "core/pixels/MP_zoom.h"
#include "gui/base/AppServices.h"
#include "gui/widgets/HDRExposureLabel.h"
#include "gui/windows/HDRDialogs.h"
#include "images/exposure.h"
#include "images/exposureseries.h"
#include "processing/HDRPresetsDockWidget.h"
#include "processing/PostProcessing.h"
#include "processing/FullSizeRun.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_settings.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

const char *const kButtonSheet = "QPushButton{min-width:80px; min-height: 25px}";

// The text goes into rich text unescaped, so callers must pass plain words or valid markup.
QString Tip(const QString &text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}

} // namespace

// Builds the card and its preset. Only an editable card gets the save, rename and delete buttons;
// on other cards these pointers stay null, so every use of them must test first.
HDRPresetGroupBox::HDRPresetGroupBox(QWidget *parent, bool editable) : QGroupBox(parent), m_bEditable(editable)
{
    m_pPostProcessing = new CPostProcessing();

    auto *layout = new QHBoxLayout(this);
    // The layout holds the card at its size hint, so a parent layout cannot stretch it around the
    // fixed thumbnail.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(8);
    m_pLabel = new HDRExposureLabel(this);
    m_pLabel->SetFixedSize(254, 170);
    m_pLabel->m_bStaysChecked = true;
    m_pLabel->m_iBorderWidth = 3;
    layout->addWidget(m_pLabel);
    connect(m_pLabel, &HDRExposureLabel::clicked, this, qOverload<>(&HDRPresetGroupBox::labelClicked));

    // The buttons are the card's operations; the column is not installed, the
    // card shows only its title and thumbnail.
    m_pButtonColumn = new QVBoxLayout();
    m_pButtonColumn->setAlignment(Qt::AlignTop);
    m_pButtonColumn->setSpacing(15);
    m_pCopyButton = CreateButton("PresetCopy", tr("Duplizieren"));
    connect(m_pCopyButton, &QPushButton::clicked, this, &HDRPresetGroupBox::copyClicked);
    m_pReloadButton = CreateButton("PresetToDefault", tr("Zurücksetzen"));
    connect(m_pReloadButton, &QPushButton::clicked, this, &HDRPresetGroupBox::reloadButtonClicked);
    if (editable) {
        m_pSaveButton = CreateButton("PresetSave", tr("Einstellungen speichern"));
        connect(m_pSaveButton, &QPushButton::clicked, this, &HDRPresetGroupBox::saveClicked);
        m_pRenameButton = CreateButton("PresetEdit", tr("Umbenennen"));
        connect(m_pRenameButton, &QPushButton::clicked, this, &HDRPresetGroupBox::renameClicked);
        m_pDeleteButton = CreateButton("PresetDelete", tr("Löschen"));
        connect(m_pDeleteButton, &QPushButton::clicked, this, &HDRPresetGroupBox::deleteClicked);
    }
    // The label must exist by now, because HideAllButtons also sets its style.
    HideAllButtons();
    m_pReloadButton->hide();
    m_pCopyButton->hide();
    setStyleSheet(QStringLiteral("QGroupBox {  padding-top: 10px;  padding-bottom: -7px; }QGroupBox::title { "
                                 "subcontrol-origin: margin; left: 9px; }"));
    adjustSize();
}

HDRPresetGroupBox::~HDRPresetGroupBox()
{
    // The column was never installed on a widget, so no parent deletes it. Deleting a layout
    // leaves its widgets alone; the buttons are children of the card and go with it.
    delete m_pButtonColumn;
    delete m_pPostProcessing;
}

// The card is made the parent here, since adding a button to a column that is not installed gives
// the button no parent.
QPushButton *HDRPresetGroupBox::CreateButton(const char *icon, const QString &tip)
{
    auto *button = new QPushButton(this);
    button->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
    button->setMaximumSize(18, 18);
    button->setToolTip(Tip(tip));
    m_pButtonColumn->addWidget(button);
    return button;
}

void HDRPresetGroupBox::SetSettingsPath(const QString &path)
{
    // The marker may stand anywhere in the path, and the comparison is case sensitive.
    m_bUserPreset = path.contains(QLatin1String("_vu_"));
    if (m_pRenameButton)
        m_pRenameButton->hide();
    // Reset and save start disabled because the settings read below are those of the file, so
    // there is no change yet to undo or store.
    m_pReloadButton->setEnabled(false);
    if (m_pSaveButton) {
        m_pSaveButton->setEnabled(false);
        m_pSaveButton->hide();
    }
    if (m_pDeleteButton)
        m_pDeleteButton->hide();
    if (m_pMoveButton1)
        m_pMoveButton1->hide();
    if (m_pMoveButton2)
        m_pMoveButton2->hide();
    // The path must be set before reading, and the title is taken last because the name comes from
    // the preset just read. A failed read is only noted in m_bLoadFailed; the card stays usable
    // and still gets a title.
    m_pPostProcessing->SetSettingsPath(path);
    m_bLoadFailed = !m_pPostProcessing->FromSettings();
    setTitle(m_pPostProcessing->GetDisplayNameWithCategory());
}

namespace {

// Picks the series to render from. A callback in the environment takes precedence, and when it
// returns null there is no fallback to the program's own series. The result may point at the
// caller's adapter, so it must not outlive that local object.
IPostProcessingSeries *CurrentSeries(CPostProcessingSeriesOf<CExposureSeries> &programSeries)
{
    const auto &current = CPostProcessing::Environment().currentSeries;
    IPostProcessingSeries *series = current ? current() : (g_pExposureSeries ? &programSeries : nullptr);
    // Series without a preview picture are refused here, so callers may use the preview size and
    // buffer without testing them again.
    if (!series || !series->GetPreviewBuffer() || series->GetPreviewWidth() <= 0 || series->GetPreviewHeight() <= 0)
        return nullptr;
    return series;
}

} // namespace

QSize HDRPresetGroupBox::ThumbnailSize() const
{
    CPostProcessingSeriesOf<CExposureSeries> programSeries(g_pExposureSeries);
    const IPostProcessingSeries *series = CurrentSeries(programSeries);
    if (!series)
        return QSize();
    int w = m_pLabel->width(), h = m_pLabel->height();
    // The width and height go in as the label's box and come back changed in place to the fitted
    // size.
    IExposure::GetScaledSize(w, h, unsigned(series->GetPreviewWidth()), unsigned(series->GetPreviewHeight()));
    return w > 0 && h > 0 ? QSize(w, h) : QSize();
}

bool HDRPresetGroupBox::NeedsFinerSource() const { return m_pPostProcessing->DrawsFromFinerDetail(); }

double HDRPresetGroupBox::DetailArea() const
{
    CPostProcessingSeriesOf<CExposureSeries> programSeries(g_pExposureSeries);
    const IPostProcessingSeries *series = CurrentSeries(programSeries);
    if (!series)
        return 0.0;
    // A photograph of 6000 by 4000 gives 24,000,000. With no photograph held and a preview of 1200
    // by 800, the result is 960,000.
    if (series->GetBuffer() && series->GetWidth() > 0 && series->GetHeight() > 0)
        return double(series->GetWidth()) * double(series->GetHeight());
    return double(series->GetPreviewWidth()) * double(series->GetPreviewHeight());
}

const unsigned short *HDRPresetGroupBox::FullSizePicture(QSize *size)
{
    CPostProcessingSeriesOf<CExposureSeries> programSeries(g_pExposureSeries);
    const IPostProcessingSeries *series = CurrentSeries(programSeries);
    const unsigned short *photo = series ? series->GetFullSizeSource() : nullptr;
    const bool full = photo && series->GetWidth() > 0 && series->GetHeight() > 0;
    // The size and the returned pointer are chosen by the same test and must stay a pair:
    // UpdateFullSizeCard copies width times height times three values from the pointer, and a
    // mixed pair would read past the end of the preview picture.
    if (size)
        *size = !series ? QSize()
                : full  ? QSize(series->GetWidth(), series->GetHeight())
                        : QSize(series->GetPreviewWidth(), series->GetPreviewHeight());
    return !series ? nullptr : (full ? photo : series->GetPreviewBuffer());
}

SPostProcessingSettings HDRPresetGroupBox::RunSettings() const
{
    SPostProcessingSettings settings = m_pPostProcessing->RunSettings();
    // The panel fills in last, so its current values win over those the preset supplied. Without a
    // panel the preset's own values stand.
    if (const IPostProcessingPanel *panel = CPostProcessing::Environment().pPanel)
        panel->FillSettings(settings);
    return settings;
}

bool HDRPresetGroupBox::ShowFullSizeCard(const unsigned short *picture, const QSize &size)
{
    const QSize full = ThumbnailSize();
    // Source and target size are equal, so the finished picture enters the shared buffer unscaled.
    // Process is not called: the look is already in the picture, and running the preset again
    // would apply it twice.
    if (!picture || size.isEmpty() || !full.isValid() ||
        !CPostProcessing::InitBuffer(const_cast<unsigned short *>(picture), size, size, true))
        return false;
    QPixmap pixmap = m_pPostProcessing->CreatePixmap(false, true);
    if (pixmap.isNull())
        return false;
    // The picture may have been made for another card size, for instance when the current series
    // changed during a background run.
    if (pixmap.size() != full)
        pixmap = pixmap.scaled(full, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    SetShown(pixmap);
    // The held render is dropped, otherwise a later ShowHeldBackRender would put the rougher
    // picture over this one.
    m_HeldBack = QPixmap();
    m_dShownArea = double(size.width()) * double(size.height());
    m_bFullSizeDone = true;
    return true;
}

bool HDRPresetGroupBox::UpdateFullSizeCard()
{
    QSize full;
    const unsigned short *photo = FullSizePicture(&full);
    const QSize card = ThumbnailSize();
    // A source smaller than the card in either direction is refused, since this way only makes
    // pictures smaller.
    if (!photo || !card.isValid() || full.width() < card.width() || full.height() < card.height())
        return false;
    // The run gets its own copy, because it takes a writable picture and the series' pixels must
    // stay as they are. At 6000 by 4000 the copy holds 72,000,000 values, or 144,000,000 bytes.
    std::vector<unsigned short> picture(photo, photo + std::size_t(full.width()) * std::size_t(full.height()) * 3u);
    std::vector<unsigned short> small(std::size_t(card.width()) * std::size_t(card.height()) * 3u);
    // The run also uses a copy of the preset, detached from any series, so the card's own preset
    // keeps its state.
    CPostProcessing preset(*m_pPostProcessing);
    preset.SetAccordingExposureSeries(nullptr);
    bool whole = false;
    {
        // The lock covers the run together with reading and clearing the cancel request, and is
        // released before the card is shown.
        MP_CoreLock core;
        whole = CFullSizeRun::Render(preset, RunSettings(), picture.data(), full, small.data(), card);
        // A cancel request makes even a completed run count as unfinished. It is cleared here so
        // that the next calculation does not stop on it.
        if (MP_UI_GetIsCalculatingCancelRequest() != 0) {
            whole = false;
            MP_UI_SetIsCalculatingCancelRequest(0);
        }
    }
    return whole && ShowFullSizeCard(small.data(), card);
}

// Chooses a render size, runs the preset there and hands the picture to ShowRender. An ordinary
// look runs straight at the shown size; a look needing finer detail runs on a larger picture that
// is then reduced. Each render's area and time are recorded, and these costs decide how large a
// later render may be.
bool HDRPresetGroupBox::UpdatePostProcessingInternal(const QSize &box, double renderArea)
{
    CPostProcessingSeriesOf<CExposureSeries> programSeries(g_pExposureSeries);
    IPostProcessingSeries *series = CurrentSeries(programSeries);
    if (!series)
        return false;
    const QSize previewSize(series->GetPreviewWidth(), series->GetPreviewHeight());
    // The picture shown: the box fitted to the preview picture, as the
    // result buffer is.
    int sw = box.isEmpty() ? m_pLabel->width() : box.width();
    int sh = box.isEmpty() ? m_pLabel->height() : box.height();
    IExposure::GetScaledSize(sw, sh, unsigned(previewSize.width()), unsigned(previewSize.height()));
    const QSize full = ThumbnailSize();
    if (sw <= 0 || sh <= 0 || !full.isValid())
        return false;
    // A look drawn from finer detail than the shown pixel runs on a larger
    // picture: by default at the card's area (a smaller box shows it made
    // small); the card made from the photograph follows in the background
    // (UpdateFullSizeCard).
    QSize renderBox;
    const bool finer = NeedsFinerSource();
    const QSize photo = series->GetBuffer() ? QSize(series->GetWidth(), series->GetHeight()) : previewSize;
    const QSize shownBox(sw, sh);
    // The first render of such a look (smaller than the card) takes from the
    // photograph as many of the full-size pixels under each shown pixel as
    // the card's budget holds: its strokes and thresholds are computed at the
    // render's pixel, and the card's area holds too few of them on a large
    // photograph to show the look its card will show.
    const bool firstOfFiner = finer && (sw < full.width() || sh < full.height());
    const double planMs = HDRPresetsDockWidget::kThumbnailBudgetMs * presetthumbs::kPlanShare;
    // Returns a box that fits the time budget, but only if it has at least 1.5 times the area of
    // the box given; a smaller gain is not worth another size. Against 254 by 169 (42,926 pixels)
    // the limit is 64,389, so 300 by 200 is refused and 330 by 220 accepted. An invalid box to
    // compare with lets any valid one through.
    const auto larger = [&](const QSize &than, double budgetMs) {
        const QSize finerBox =
            presetthumbs::FinerSourceBox(photo, shownBox, presetthumbs::AreaWithinBudget(m_ThumbnailCost, budgetMs));
        const bool more = finerBox.isValid() && (!than.isValid() || double(finerBox.width()) * finerBox.height() >=
                                                                        1.5 * double(than.width()) * than.height());
        return more ? finerBox : QSize();
    };
    if (finer) {
        const double cardArea = double(full.width()) * double(full.height());
        // Capping at the available detail keeps a large requested area from exceeding the
        // photograph, while the maximum keeps the cap from falling below the card's own area.
        const double detail = std::max(cardArea, DetailArea());
        if (renderArea <= 0.0)
            renderArea = cardArea;
        const QSize candidate = presetthumbs::BoxOfArea(photo, std::min(renderArea, detail));
        // Only a box larger than the shown one in both directions counts. Otherwise renderBox
        // stays invalid and the plain render further down is used, even for a look that wants
        // finer detail.
        if (candidate.width() > sw && candidate.height() > sh)
            renderBox = candidate;
        // An area of zero means that no render has been timed yet, so there is no cost to plan
        // with; that case is handled after the first render.
        if (firstOfFiner && m_ThumbnailCost.area > 0.0)
            if (const QSize budgetBox = larger(renderBox, planMs); budgetBox.isValid())
                renderBox = budgetBox;
    }
    // The preset now points at an adapter local to this call. The function must not return before
    // the pointer is reset at its end, or the preset would keep a dangling one.
    m_pPostProcessing->SetAccordingExposureSeries(series);
    const double start = HDRPresetsDockWidget::ThumbnailClock();
    // One timed render from a picture of renderBox made small by area to the
    // shown box, recorded in the card's cost.
    const auto renderFiner = [&](const QSize &at) {
        const double begin = HDRPresetsDockWidget::ThumbnailClock();
        // From the preview picture when it holds the render, else from the
        // photograph.
        const bool fromPhoto =
            (at.width() > previewSize.width() || at.height() > previewSize.height()) && series->GetBuffer();
        bool done = fromPhoto ? CPostProcessing::InitBuffer(series->GetBuffer(),
                                                            QSize(series->GetWidth(), series->GetHeight()), at, true)
                              : CPostProcessing::InitBuffer(series->GetPreviewBuffer(), previewSize, at, true);
        if (!done)
            return false;
        // Process is given the size of the series' full picture, not that of the render.
        m_pPostProcessing->Process(unsigned(series->GetWidth()), unsigned(series->GetHeight()), true);
        const QSize rendered = CPostProcessing::GetPreviewBufferSize();
        m_dThumbnailArea = double(rendered.width()) * double(rendered.height());
        // Made small by area: every rendered pixel counts by the part of it
        // under the shown pixel, so strokes and speckle finer than the shown
        // pixel read as the tone they make.
        std::vector<std::uint16_t> small(std::size_t(sw) * std::size_t(sh) * 3);
        // Zero from the zoom means success. The reduced picture is then put back into the shared
        // buffer, because CreatePixmap below draws from there and would otherwise take the large
        // render.
        done = MP_MT_zoomWholePicture(CPostProcessing::GetPreviewBuffer(), small.data(), sw, sh, rendered.width(),
                                      rendered.height()) == 0 &&
               CPostProcessing::InitBuffer(small.data(), shownBox, shownBox, true);
        // The time includes filling the buffer and the reduction, and it is recorded even if the
        // reduction failed, since the render itself was done.
        presetthumbs::Record(m_ThumbnailCost, m_dThumbnailArea,
                             std::max(0.0, HDRPresetsDockWidget::ThumbnailClock() - begin));
        return done;
    };
    bool ok = false;
    if (renderBox.isValid()) {
        // This must be read before rendering, because renderFiner fills in the cost and would make
        // every card look known.
        const bool costKnown = m_ThumbnailCost.area > 0.0;
        ok = renderFiner(renderBox);
        // A card of unknown cost learns it from the render at the card's
        // area; the rest of the budget then makes the first render again
        // from the larger picture it holds.
        if (ok && firstOfFiner && !costKnown) {
            // If the plan allows 100 ms and the first render took 30, the second may be planned
            // for 70. It is made only when larger finds a box with enough gain over the first.
            const double left = planMs - (HDRPresetsDockWidget::ThumbnailClock() - start);
            if (const QSize budgetBox = larger(renderBox, left); budgetBox.isValid())
                ok = renderFiner(budgetBox);
        }
    } else {
        // The box is passed as asked for, not as fitted above; InitBuffer does its own fitting,
        // and the size is read back from the buffer afterwards.
        ok = CPostProcessing::InitBuffer(series->GetPreviewBuffer(), previewSize, box.isEmpty() ? m_pLabel->size() : box,
                                         true);
        if (ok) {
            m_pPostProcessing->Process(unsigned(series->GetWidth()), unsigned(series->GetHeight()), true);
            const QSize rendered = CPostProcessing::GetPreviewBufferSize();
            m_dThumbnailArea = double(rendered.width()) * double(rendered.height());
            presetthumbs::Record(m_ThumbnailCost, m_dThumbnailArea,
                                 std::max(0.0, HDRPresetsDockWidget::ThumbnailClock() - start));
        }
    }
    if (ok) {
        // After a finer render the buffer holds the reduced picture, so this area is smaller than
        // m_dThumbnailArea; after a plain render the two are equal.
        const QSize shown = CPostProcessing::GetPreviewBufferSize();
        m_dShownArea = double(shown.width()) * double(shown.height());
        // The time the interface thread was held, every render of the call.
        m_dLastRenderMs = std::max(0.0, HDRPresetsDockWidget::ThumbnailClock() - start);
        QPixmap pixmap = m_pPostProcessing->CreatePixmap(false, true);
        // A render at a smaller box, say 127 by 85, is enlarged here so that the card always shows
        // a picture of the full thumbnail size.
        if (!pixmap.isNull() && pixmap.size() != full)
            pixmap = pixmap.scaled(full, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!pixmap.isNull())
            ShowRender(pixmap);
    }
    // The adapter lives only for this render.
    m_pPostProcessing->SetAccordingExposureSeries(nullptr);
    return ok;
}

// Must be called after the preset has run, since the answer depends on what that render lacked.
void HDRPresetGroupBox::ShowRender(const QPixmap &pixmap)
{
    // A render that took a figure from itself, or of a look no smaller
    // render stands in for, shows another look than the one saved: it waits
    // for the card made from the photograph.
    if (m_pPostProcessing->LacksRenderFigures() || m_pPostProcessing->HasNoSmallStandIn()) {
        m_HeldBack = pixmap;
        // What the card showed of another photograph is no look of this
        // one: the card stays empty until its card made from the photograph
        // comes.
        if (m_uiShownPhoto != CurrentPhotoKey()) {
            m_pLabel->clear();
            m_uiShownPhoto = 0;
        }
        return;
    }
    m_HeldBack = QPixmap();
    SetShown(pixmap);
}

// Does nothing when no render is held. It leaves m_bFullSizeDone alone, because the picture shown
// is still not one made from the photograph.
void HDRPresetGroupBox::ShowHeldBackRender()
{
    if (m_HeldBack.isNull())
        return;
    SetShown(m_HeldBack);
    m_HeldBack = QPixmap();
}

// Inside the card, pictures reach the label only through here, so picture and photograph key
// cannot drift apart. Setting the pixmap directly would make ShowRender misjudge whose look is on
// the card.
void HDRPresetGroupBox::SetShown(const QPixmap &pixmap)
{
    m_pLabel->setPixmap(pixmap);
    m_uiShownPhoto = CurrentPhotoKey();
}

// The key follows the picture a full-size run would start from. Without a loaded image it is
// formed from a null pointer and an invalid size.
std::uint64_t HDRPresetGroupBox::CurrentPhotoKey()
{
    QSize size;
    const unsigned short *photo = FullSizePicture(&size);
    return CPostProcessing::PictureKey(photo, size.width(), size.height());
}

// Draws whatever the shared buffer holds now, without running the preset, scaling or holding back.
// The caller must make sure the buffer still contains this preset's result.
void HDRPresetGroupBox::UpdateLabelPixmap()
{
    const QPixmap pixmap = m_pPostProcessing->CreatePixmap(false, true);
    if (!pixmap.isNull())
        SetShown(pixmap);
}

// The held render goes too, or it could reappear on the emptied card.
void HDRPresetGroupBox::ClearLabel()
{
    m_pLabel->clear();
    m_HeldBack = QPixmap();
    m_uiShownPhoto = 0;
}

void HDRPresetGroupBox::SetLabelHighlight(bool on)
{
    m_pLabel->SetChecked(on);
}

bool HDRPresetGroupBox::IsLabelHighlighted() const
{
    return m_pLabel->IsChecked();
}

void HDRPresetGroupBox::SetReloadButtonEnabledState(bool on)
{
    m_pReloadButton->setEnabled(on);
}

bool HDRPresetGroupBox::IsReloadButtonEnabled() const
{
    return m_pReloadButton->isEnabled();
}

void HDRPresetGroupBox::UpdateMoveButtons(bool first, bool second)
{
    if (m_pMoveButton1)
        m_pMoveButton1->setEnabled(first);
    if (m_pMoveButton2)
        m_pMoveButton2->setEnabled(second);
}

void HDRPresetGroupBox::HideAllButtons()
{
    for (QPushButton *b : {m_pMoveButton1, m_pMoveButton2, m_pRenameButton, m_pReloadButton, m_pCopyButton,
                           m_pDeleteButton, m_pSaveButton})
        if (b)
            b->hide();
    m_pLabel->UpdateStyle(false);
}

// Without an options service the answer is no, and reset and delete go ahead without a question.
bool HDRPresetGroupBox::SafetyPromptsOn() const
{
    IOptionsServices *options = GUI::OptionsServices();
    return options && options->IsAutoSafeBoxChecked();
}

void HDRPresetGroupBox::CountUsage(const char *counter)
{
    if (IPostProcessingHost *host = CPostProcessing::Environment().pHost)
        host->HandleStatistic(QString::fromLatin1(counter), 1);
}

QString HDRPresetGroupBox::ResetQuestionText() const
{
    return tr("Soll die Voreinstellung \"%1\" wirklich zurückgesetzt werden?")
        .arg(m_pPostProcessing->GetDisplayName().toHtmlEscaped());
}

QString HDRPresetGroupBox::DeleteQuestionText() const
{
    return tr("Soll die Voreinstellung \"%1\" wirklich gelöscht werden?")
        .arg(m_pPostProcessing->GetDisplayName().toHtmlEscaped());
}

// Slot and signal share a name: the slot without an argument passes the click on as the signal
// that names this card.
void HDRPresetGroupBox::labelClicked()
{
    emit labelClicked(this);
}

void HDRPresetGroupBox::reloadButtonClicked()
{
    reloadClicked(true, true);
}

// Reads the preset from its file again, dropping changes made since. With ask false the question
// is skipped whatever the option says; answering no leaves everything as it was.
void HDRPresetGroupBox::reloadClicked(bool reloaded, bool ask)
{
    if (ask && SafetyPromptsOn()) {
        HDRMessageBox box(nullptr, QMessageBox::Question, tr("Voreinstellung zurücksetzen"), ResetQuestionText(),
                          tr("Ja"), tr("Nein"));
        box.setStyleSheet(QString::fromLatin1(kButtonSheet));
        box.exec();
        if (!box.YesClicked())
            return;
    }
    m_bLoadFailed = !m_pPostProcessing->FromSettings();
    // Set after reading and before the signal, so a receiver sees the fresh settings together with
    // the flag.
    m_pPostProcessing->m_bReloaded = reloaded;
    m_pReloadButton->setEnabled(false);
    if (m_pSaveButton)
        m_pSaveButton->setEnabled(false);
    emit labelClicked(this);
    // Highlighted after the signal, so the card ends up marked even if a directly connected slot
    // cleared the highlights.
    m_pLabel->SetChecked(true);
}

// Once stored, the settings match the file, so reset and save have nothing left to do and are
// disabled.
void HDRPresetGroupBox::saveClicked()
{
    m_pPostProcessing->ToSettings(false);
    m_pReloadButton->setEnabled(false);
    if (m_pSaveButton)
        m_pSaveButton->setEnabled(false);
}

void HDRPresetGroupBox::renameClicked()
{
    HDRInputDialog dialog(nullptr, tr("Voreinstellung umbenennen"), tr("Vergeben sie einen neuen Namen:"),
                          m_pPostProcessing->GetDisplayName(), tr("OK"), tr("Abbrechen"));
    dialog.setStyleSheet(QString::fromLatin1(kButtonSheet));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Counted only after the dialog was accepted, so a cancelled rename leaves no trace.
    CountUsage("m_iPresetRenamed");
    m_pPostProcessing->SetDisplayName(dialog.textValue());
    m_pPostProcessing->ToSettings(false);
    setTitle(m_pPostProcessing->GetDisplayNameWithCategory());
    saveClicked();
}

// Only asks for a name, proposing for example "Soft (Kopie)" for a preset called "Soft" in the
// untranslated text. The copy itself is left to the receiver of the signal.
void HDRPresetGroupBox::copyClicked()
{
    HDRInputDialog dialog(nullptr, tr("Voreinstellung kopieren"), tr("Vergeben sie einen Namen:"),
                          m_pPostProcessing->GetDisplayName() + QStringLiteral(" (") + tr("Kopie") +
                              QStringLiteral(")"),
                          tr("OK"), tr("Abbrechen"));
    dialog.setStyleSheet(QString::fromLatin1(kButtonSheet));
    if (dialog.exec() != QDialog::Accepted)
        return;
    CountUsage("m_iPresetCreated");
    emit copyPresetClicked(this, dialog.textValue());
}

void HDRPresetGroupBox::deleteClicked()
{
    if (SafetyPromptsOn()) {
        HDRMessageBox box(nullptr, QMessageBox::Question, tr("Voreinstellung löschen"), DeleteQuestionText(),
                          tr("Ja"), tr("Nein"));
        box.setStyleSheet(QString::fromLatin1(kButtonSheet));
        box.exec();
        if (!box.YesClicked())
            return;
    }
    CountUsage("m_iPresetDeleted");
    // Keep this as the last statement: a receiver may remove the card, and no member should be
    // touched after that.
    emit deletePresetClicked(this);
}

// Both directions raise the same counter, and it counts the request, before the receiver decides
// whether anything moves.
void HDRPresetGroupBox::moveUpClicked()
{
    CountUsage("m_iPresetResorted");
    emit movePresetUpClicked(this);
}

void HDRPresetGroupBox::moveDownClicked()
{
    CountUsage("m_iPresetResorted");
    emit movePresetDownClicked(this);
}
