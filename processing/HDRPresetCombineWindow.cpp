/*
 * Builds a third preset out of two chosen ones and shows all three as cards. Each time the window
 * is shown it picks free file names and fills both lists from the dock; each selection then writes
 * the two inputs to scratch files, reads both into one object and writes that to the result file.
 * Confirming stores the final name and hands the result file to the dock, while any other end
 * deletes it. Flags record which files the window has written and whether the result is usable,
 * and cleanup relies on them.
 */
#include "processing/HDRPresetCombineWindow.h"

#include "gui/base/AppServices.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRExposureLabel.h"
#include "gui/windows/ScreenFit.h"
#include "processing/HDRPresetGroupBox.h"
#include "processing/HDRPresetsDockWidget.h"
#include "processing/PostProcessing.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The text goes in as markup without escaping, so callers pass text that is valid as rich text.
QString CombineTip(const QString &text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}

// A scratch file of the per-user folder under `base` + ".ini", or with a
// number when a file of that name exists that this window did not write.
QString CombineFreeScratchPath(const QString &folder, const QString &base)
{
    // With _tempA.ini already present the first try is _tempA_1.ini, then _tempA_2.ini, until a
    // name is free. The numbering ends at _999.
    QString path = folder + base + QStringLiteral(".ini");
    for (int n = 1; QFileInfo::exists(path) && n < 1000; ++n)
        path = folder + base + QStringLiteral("_%1.ini").arg(n);
    return path;
}

HDRPresetGroupBox *CombineCard(QWidget *parent, const QString &tip)
{
    auto *card = new HDRPresetGroupBox(parent, true);
    card->setToolTip(CombineTip(tip));
    card->HideAllButtons();
    // A display panel: a click neither highlights nor reaches anyone.
    card->GetLabel()->m_bHighlightable = false;
    card->GetLabel()->m_bIgnoreClicks = true;
    return card;
}

} // namespace

// Hands out a reference to one function object shared by all windows, so a caller can assign it.
// While it is set, confirmClicked() calls it with the proposed name instead of opening the input
// dialog; returning false counts as cancelling the question.
std::function<bool(const QString &, QString &)> &HDRPresetCombineWindow::NameQuestion()
{
    static std::function<bool(const QString &, QString &)> question;
    return question;
}

HDRPresetCombineWindow::HDRPresetCombineWindow(QWidget *parent, HDRPresetsDockWidget *dock)
    : HDRInfoDialog(parent), m_pPresetsDock(dock)
{
    setWindowIcon(QIcon::fromTheme(QStringLiteral("PresetCombine")));
    setWindowTitle(tr("Voreinstellungen kombinieren"));
    auto *column = new QVBoxLayout;
    column->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    m_pMainLayout->addLayout(column);

    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("combine_addition"));
    auto *pageLayout = new QVBoxLayout(page);
    // The page keeps the size its contents ask for, so a low screen leads to scrolling and not to
    // squeezed cards.
    pageLayout->setSizeConstraint(QLayout::SetFixedSize);
    pageLayout->setSpacing(20);
    page->setStyleSheet(GUI::ReplaceStyleSheetCodes(QStringLiteral(".QWidget { background: #STYLE_BACKGROUND+1; }")));
    // The page joins its tab before it is filled: a filled page moved into
    // the tab widget afterwards had each of its controls styled once more.
    // The tab scrolls on a screen lower than the window, so that the
    // buttons below it stay on the screen.
    m_pTabScrollArea = new QScrollArea(this);
    m_pTabScrollArea->setFrameShape(QFrame::NoFrame);
    m_pTabScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pTabScrollArea->setWidgetResizable(true);
    m_pTabWidget = new QTabWidget(m_pTabScrollArea);
    m_pTabScrollArea->setWidget(m_pTabWidget);
    m_pTabWidget->addTab(page, tr("Addieren"));

    auto *inputRow = new QHBoxLayout;
    pageLayout->addLayout(inputRow);
    // Both pointers come in by reference, so one call creates a list with its card below and
    // stores them in the members passed. Both lists report to the same slot, which reads both
    // selections itself.
    auto makeColumn = [this, page](GUI::CComboBox *&list, HDRPresetGroupBox *&card, const QString &listTip,
                                   const QString &cardTip) {
        auto *c = new QVBoxLayout;
        c->setContentsMargins(0, 0, 0, 0);
        list = new GUI::CComboBox(page);
        list->setToolTip(CombineTip(listTip));
        list->setMaxVisibleItems(15);
        connect(list, qOverload<int>(&QComboBox::currentIndexChanged), this, &HDRPresetCombineWindow::presetSelected);
        c->addWidget(list);
        card = CombineCard(page, cardTip);
        c->addWidget(card);
        return c;
    };
    inputRow->addLayout(makeColumn(m_pPresetAComboBox, m_pPresetA, tr("PostProcessing Preset A"),
                                   tr("tooltip Preset Groupbox A")));
    inputRow->addSpacing(10);
    auto *plus = new QLabel(page);
    plus->setPixmap(QIcon::fromTheme(QStringLiteral("PresetCombineAdd")).pixmap(32, 32, QIcon::Normal, QIcon::Off));
    plus->setAlignment(Qt::AlignCenter);
    plus->setScaledContents(false);
    inputRow->addWidget(plus);
    inputRow->addSpacing(10);
    inputRow->addLayout(makeColumn(m_pPresetBComboBox, m_pPresetB, tr("PostProcessing Preset B"),
                                   tr("tooltip Preset Groupbox B")));

    auto *resultRow = new QHBoxLayout;
    resultRow->setAlignment(Qt::AlignCenter);
    pageLayout->addLayout(resultRow);
    m_pResult = CombineCard(page, tr("tooltip Preset Groupbox Result"));
    m_pResult->GetLabel()->SetFixedSize(596, 320);
    resultRow->addWidget(m_pResult);

    m_pTabWidget->setObjectName(QStringLiteral("combine_presets_tab"));
    // Connected after addTab(), so the page becoming current during construction does not call
    // tabChanged().
    connect(m_pTabWidget, &QTabWidget::currentChanged, this, &HDRPresetCombineWindow::tabChanged);
    column->addWidget(m_pTabScrollArea);

    auto *buttons = new QHBoxLayout;
    column->addLayout(buttons);
    // The empty widget takes up the spare width, which pushes the two fixed-size buttons to the
    // right.
    buttons->addWidget(new QWidget(this));
    m_pCombineButton = new QPushButton(tr("Kombinieren"), this);
    m_pCombineButton->setFixedSize(106, 34);
    m_pCombineButton->setToolTip(CombineTip(tr("Kombinieren ausführen")));
    m_pCancelButton = new QPushButton(tr("Abbrechen"), this);
    m_pCancelButton->setFixedSize(106, 34);
    m_pCancelButton->setToolTip(CombineTip(tr("Kombinieren abbrechen")));
    // Without main window services the buttons simply keep their default style.
    if (IMainWindowServices *main = GUI::MainWindowServices()) {
        main->SetButtonStyleApply(m_pCombineButton);
        main->SetButtonStyleCancel(m_pCancelButton);
    }
    connect(m_pCombineButton, &QPushButton::clicked, this, &HDRPresetCombineWindow::confirmClicked);
    connect(m_pCancelButton, &QPushButton::clicked, this, &HDRPresetCombineWindow::cancelClicked);
    buttons->addWidget(m_pCombineButton);
    buttons->addWidget(m_pCancelButton);
    m_pCombineButton->setFocus();
    CreateInfoArea();
}

// Covers a window destroyed without passing through done(), which would otherwise leave its
// scratch files and unconfirmed result on disk.
HDRPresetCombineWindow::~HDRPresetCombineWindow()
{
    RemoveOwnFiles();
}

// Closing from outside takes the same route as cancelling, so the info text is restored and the
// files are removed.
void HDRPresetCombineWindow::CloseControlled()
{
    done(QDialog::Rejected);
}

void HDRPresetCombineWindow::showEvent(QShowEvent *event)
{
    // Must be read before tabChanged() below replaces the dock's text; done() puts this copy back.
    if (IInfoDockServices *dock = GUI::InfoDockServices())
        m_sSavedInfoText = dock->GetInfoHtml();
    // setCurrentIndex() emits a signal only when the index changes, so with tab 0 already current
    // the slot is called directly.
    if (m_pTabWidget->currentIndex() == 0)
        tabChanged(0);
    else
        m_pTabWidget->setCurrentIndex(0);
    // A new opening owns nothing yet; the names are free ones.
    RemoveOwnFiles();
    const QString folder = HDRPresetsDockWidget::UserFolder();
    // Without a dock the path stays empty, and presetSelected() then returns before writing
    // anything. The earlier cleanup has to come first, because it still needs the old paths.
    m_sResultPath = m_pPresetsDock ? m_pPresetsDock->createNewPresetFilePath() : QString();
    m_sTempA = CombineFreeScratchPath(folder, QStringLiteral("_tempA"));
    m_sTempB = CombineFreeScratchPath(folder, QStringLiteral("_tempB"));
    m_bConfirmed = false;

    // clear(), addItem() and setCurrentIndex() would each trigger presetSelected() on half-filled
    // lists, writing files and rendering every time. One explicit call after the filling replaces
    // them.
    m_pPresetAComboBox->blockSignals(true);
    m_pPresetBComboBox->blockSignals(true);
    m_pPresetAComboBox->clear();
    m_pPresetBComboBox->clear();
    int selected = 0;
    const int count = m_pPresetsDock ? m_pPresetsDock->GetPresetCount() : 0;
    for (int i = 0; i < count; ++i) {
        HDRPresetGroupBox *card = m_pPresetsDock->GetPresetGroupBox(unsigned(i));
        if (card->m_bLoadFailed)
            continue;
        // The dock index travels as item data because rows and cards drift apart once a failed
        // card is skipped. With cards 0, 1 and 2 and card 1 failed, card 2 sits in row 1 with data
        // 2.
        m_pPresetAComboBox->addItem(QIcon(), card->title(), i);
        m_pPresetBComboBox->addItem(QIcon(), card->title(), i);
        // The row just added is count() - 1, not i. List A starts on the highlighted preset, or on
        // row 0 if none is highlighted; list B stays on its first row.
        if (card->IsLabelHighlighted())
            selected = m_pPresetAComboBox->count() - 1;
    }
    m_pPresetAComboBox->setCurrentIndex(selected);
    m_pPresetAComboBox->blockSignals(false);
    m_pPresetBComboBox->blockSignals(false);
    presetSelected(-1);
    // The widths are taken from the cards after presetSelected() has given them their contents.
    m_pPresetAComboBox->setFixedWidth(m_pPresetA->width());
    m_pPresetBComboBox->setFixedWidth(m_pPresetB->width());
    GUI::FitScrollAreaHeight(this, m_pTabScrollArea, 200);
    HDRInfoDialog::showEvent(event);
}

void HDRPresetCombineWindow::tabChanged(int index)
{
    IInfoDockServices *dock = GUI::InfoDockServices();
    if (index == 0 && dock)
        dock->UpdateText(tr("HDRPresetCombineWindow Addition"));
    if (m_pInfoArea)
        m_pInfoArea->setHtml(dock ? dock->GetInfoHtml() : tr("HDRPresetCombineWindow Addition"));
}

// Recomputes everything from both lists, so the index is not needed and showEvent() can pass -1.
void HDRPresetCombineWindow::presetSelected(int index)
{
    (void)index;
    if (!m_pPresetsDock || m_pPresetsDock->GetPresetCount() == 0 || m_sResultPath.isEmpty())
        return;
    const int count = m_pPresetsDock->GetPresetCount();
    auto cardOf = [this, count](GUI::CComboBox *list) {
        // An empty list yields invalid data, which converts to 0. Clamping keeps the index inside
        // the dock: with 5 cards a stored 7 becomes 4. The check for zero cards above keeps the
        // upper bound from falling below 0.
        const int i = std::clamp(list->currentData().toInt(), 0, count - 1);
        return m_pPresetsDock->GetPresetGroupBox(unsigned(i));
    };
    CPostProcessing *a = cardOf(m_pPresetAComboBox)->GetPostProcessing();
    CPostProcessing *b = cardOf(m_pPresetBComboBox)->GetPostProcessing();
    QDir().mkpath(HDRPresetsDockWidget::UserFolder());
    // Set before the writes, so that even a partly written scratch file is removed later.
    m_bTempsWritten = true;
    m_bResultReady = false;
    bool ok = a->ToSettings(m_sTempA, false);
    // The call stands before "&& ok" so that B is written even when A failed; its card reads that
    // file below. The later steps have ok in front and are skipped after the first failure.
    ok = b->ToSettings(m_sTempB, false) && ok;
    m_pPresetA->SetSettingsPath(m_sTempA);
    m_pPresetA->HideAllButtons();
    m_pPresetA->UpdatePostProcessingInternal();
    m_pPresetA->ShowHeldBackRender();
    m_pPresetB->SetSettingsPath(m_sTempB);
    m_pPresetB->HideAllButtons();
    m_pPresetB->UpdatePostProcessingInternal();
    m_pPresetB->ShowHeldBackRender();

    CPostProcessing combined;
    ok = ok && combined.FromSettings(m_sTempA);
    // Read into the same object after A, so the order of the two lists matters to what the object
    // is given. Name, category and time are set after both reads, so the reads cannot replace
    // them.
    ok = ok && combined.FromSettings(m_sTempB);
    combined.SetDisplayName(a->GetDisplayName() + QStringLiteral(" + ") + b->GetDisplayName());
    combined.SetCategory(QStringLiteral("user"));
    combined.SetTimeStamp(std::uint32_t(QDateTime::currentSecsSinceEpoch()));
    // The result path was free when the dialog opened; it is this window's
    // own file from the first write on.
    m_bResultWritten = true;
    ok = ok && combined.ToSettings(m_sResultPath, false);
    m_pResult->SetSettingsPath(m_sResultPath);
    m_pResult->HideAllButtons();
    m_pResult->UpdatePostProcessingInternal();
    // The window makes no card from the photograph: a render that lacked a
    // figure of the full size is shown as it is.
    m_pResult->ShowHeldBackRender();
    // Success needs both the whole chain of writes and reads and a result card that could load the
    // file. confirmClicked() refuses to go on without it.
    m_bResultReady = ok && !m_pResult->m_bLoadFailed;
    if (!m_bResultReady)
        ReportWriteFailure();
}

void HDRPresetCombineWindow::ReportWriteFailure()
{
    const QString title = tr("Voreinstellungen kombinieren");
    // The message is HTML, so a path containing & or < has to be escaped to appear literally.
    const QString text = tr("Die kombinierte Voreinstellung konnte nicht geschrieben werden:") +
                         QStringLiteral("<br/>") + m_sResultPath.toHtmlEscaped();
    // A host that supplies its own message function replaces the modal box.
    if (HDRPresetsDockWidget::Host().showMessage) {
        HDRPresetsDockWidget::Host().showMessage(title, text);
        return;
    }
    HDRMessageBox box(this, QMessageBox::Warning, title, text, QString(), tr("OK"));
    box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
    box.exec();
}

void HDRPresetCombineWindow::confirmClicked()
{
    if (!m_bResultWritten)
        return;
    if (!m_bResultReady) {
        ReportWriteFailure();
        return; // the dialog stays open; cancelling removes the file
    }
    const QString proposal = m_pResult->GetPostProcessing()->GetDisplayName();
    QString name;
    if (NameQuestion()) {
        // Declining the name only leaves this function; the dialog stays open with the result
        // still unconfirmed.
        if (!NameQuestion()(proposal, name))
            return;
    } else {
        HDRInputDialog dialog(this, tr("Voreinstellungen kombinieren"), tr("Vergeben sie einen Namen:"), proposal,
                              tr("OK"), tr("Abbrechen"));
        dialog.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
        if (dialog.exec() != QDialog::Accepted)
            return;
        name = dialog.textValue();
    }
    m_pResult->GetPostProcessing()->SetDisplayName(name);
    if (!m_pResult->GetPostProcessing()->ToSettings(false)) {
        // The file keeps the combination as written before, under its
        // proposed name; the dialog stays open, cancelling removes it.
        ReportWriteFailure();
        return;
    }
    // Must be set before done(), whose cleanup deletes every result that is not confirmed.
    m_bConfirmed = true;
    const QString result = m_sResultPath;
    done(QDialog::Accepted);
    if (HDRPresetsDockWidget::Host().statisticValue)
        HDRPresetsDockWidget::Host().statisticValue(QStringLiteral("m_iPresetCreated"), 1);
    // Comes after done(), when the scratch files are gone and the result file has been kept.
    if (m_pPresetsDock)
        m_pPresetsDock->createNewPresetFromFilePath(result);
}

void HDRPresetCombineWindow::cancelClicked()
{
    done(QDialog::Rejected);
}

// Deletes only what the flags say this window wrote, then clears them, so repeated calls from
// done(), showEvent() and the destructor do nothing more. A confirmed result stays on disk, and
// clearing its flag gives up ownership: a later showEvent() cannot delete it.
void HDRPresetCombineWindow::RemoveOwnFiles()
{
    if (m_bTempsWritten) {
        QFile::remove(m_sTempA);
        QFile::remove(m_sTempB);
        m_bTempsWritten = false;
    }
    if (m_bResultWritten && !m_bConfirmed)
        QFile::remove(m_sResultPath);
    m_bResultWritten = false;
}

// Accepting, cancelling and CloseControlled() all pass through here, which makes it the one place
// for restoring the info text and cleaning up.
void HDRPresetCombineWindow::done(int r)
{
    if (IInfoDockServices *dock = GUI::InfoDockServices())
        dock->UpdateText(m_sSavedInfoText);
    RemoveOwnFiles();
    HDRInfoDialog::done(r);
}
