// The previews of the series boxes, driven one per queued call by a small
// thread, and the window's operations on its list of boxes.

#include "tools/batch/BatchWindow.h"

#include "images/exposure.h"
#include "tools/batch/BatchExposureWidget.h"
#include "tools/batch/BatchScan.h"
#include "tools/batch/BatchSeriesModel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMutexLocker>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Names for the one-line status: the first three and how many more, so that
// a folder of many pictures does not widen the window.
QString statusNameList(QStringList names, const QString &separator)
{
    // In the folder's order, whichever loader finished first.
    names.sort(Qt::CaseInsensitive);
    // Five names give the first three and " … (+2)", while exactly three are still listed in full.
    constexpr int kShown = 3;
    if (names.size() <= kShown)
        return names.join(separator);
    return names.mid(0, kShown).join(separator) + QStringLiteral(" … (+%1)").arg(names.size() - kShown);
}

} // namespace

// Starts one pass over the boxes: the thread sends an index at a time and calculatePreview does
// the work in the window. iSeries1 and iSeries2 limit the pass to those two slots, and -1 for both
// means all boxes. During a load or a run the call returns at once, so a caller cannot count on
// previewsThreadFinished following.
void HDRBatchWindow::startPreviewCalculation(int iSeries1, int iSeries2, bool bHDR)
{
    // While a run works, the engine's result buffer is the run's: a
    // selector changed meanwhile computes no preview (the run keeps its
    // snapshot anyway).
    if (m_bLoading || IsRunning())
        return;
    setWindowSize(false);
    m_bPreviewHDR = bHDR;
    // Without boxes no thread starts and previewsThreadFinished never comes, so the done flag and
    // the start button are set here.
    if (m_arrBatchExposureWidgets.isEmpty()) {
        m_pStatusLabel->setText(NoPicturesText());
        m_pProgressBar->setValue(0);
        m_bPreviewsDone = true;
        m_pStartButton->setText(tr("Starten"));
        m_pStartButton->setEnabled(true);
        return;
    }
    // Has to run before the two series are stored, because it resets both to -1. It also ends an
    // earlier pass, so there is one thread at most, and clears m_bPreviewsDone until the new pass
    // is through.
    stopPreviewCalculation();
    m_iPreviewSeries1 = iSeries1;
    m_iPreviewSeries2 = iSeries2;
    m_pStatusLabel->setText(tr("Previews der gefundenen Bilder werden erzeugt..."));
    m_pPreviewsThread = new HDRBatchPreviewsThread(unsigned(m_arrBatchExposureWidgets.size()));
    // Both connections are made before the start, so that no signal of the thread is missed.
    connect(m_pPreviewsThread, &HDRBatchPreviewsThread::calculatePreview, this, &HDRBatchWindow::calculatePreview);
    connect(m_pPreviewsThread, &QThread::finished, this, &HDRBatchWindow::previewsThreadFinished);
    m_pPreviewsThread->start(QThread::IdlePriority);
}

QString HDRBatchWindow::ChooseFoldersText() const
{
    return m_iWindowMode == 0 ? tr("Bitte gültigen Quell & Zielordner wählen...")
                              : tr("Bitte einen Ordner mit Bildern wählen...");
}

// Gives the reason for an empty list. Equal counts of small files and failures mean that size
// alone was the problem: 4 of 4 gives the size text, 3 of 4 the general one naming all four
// failures.
QString HDRBatchWindow::NoPicturesText() const
{
    const QStringList &failures = m_pModel->LoadFailures();
    const QStringList &small = m_pModel->TooSmallFiles();
    if (failures.isEmpty())
        return tr("Der Quellordner enthält keine Bilddateien.");
    if (small.size() == failures.size())
        return tr("Die Bilder des Quellordners sind zu klein: jede Seite braucht mindestens %1 Pixel (%2).")
            .arg(BatchScan::kMinimumSide)
            .arg(statusNameList(small, QStringLiteral(", ")));
    return tr("Keine Bilddatei des Quellordners ist verwendbar: %1").arg(statusNameList(failures, QStringLiteral("; ")));
}

// An empty result tells previewsThreadFinished that there is nothing to append. Pictures that
// failed for another reason than their size are not mentioned.
QString HDRBatchWindow::LeftOutText() const
{
    const QStringList &small = m_pModel->TooSmallFiles();
    if (small.isEmpty())
        return QString();
    // The names go in last: a file name that contains "%1" is then no longer taken for a
    // placeholder.
    return tr("ausgelassen, da kleiner als %1 Pixel: %2")
        .arg(BatchScan::kMinimumSide)
        .arg(statusNameList(small, QStringLiteral(", ")));
}

// Blocks until the thread has ended. Without a thread it still clears m_bPreviewsDone, which makes
// startClicked wait for the next pass, and sets the two series back to "all".
void HDRBatchWindow::stopPreviewCalculation()
{
    m_bPreviewsDone = false;
    if (m_pPreviewsThread) {
        // Calls the thread queued already arrive after it is gone; they
        // find no thread and change nothing.
        disconnect(m_pPreviewsThread, nullptr, this, nullptr);
        if (m_pPreviewsThread->isRunning()) {
            // The flag asks the thread to end and wait() makes sure that it has: a QThread must
            // not be destroyed while it runs.
            m_pPreviewsThread->m_bAbort = true;
            m_pPreviewsThread->wait();
        }
        delete m_pPreviewsThread;
        m_pPreviewsThread = nullptr;
    }
    m_iPreviewSeries1 = -1;
    m_iPreviewSeries2 = -1;
}

void HDRBatchWindow::calculatePreview(quint32 index)
{
    const int count = m_arrBatchExposureWidgets.size();
    // The list can have changed since the thread was given its count, and a slot can be empty, so
    // index and pointer are both checked. Above the limit no box is computed.
    if (count <= BatchScan::kMaxPreviewSeries && int(index) < count) {
        HDRBatchExposureWidget *box = m_arrBatchExposureWidgets[int(index)];
        const bool all = m_iPreviewSeries1 == -1 && m_iPreviewSeries2 == -1;
        if (box && (all || int(index) == m_iPreviewSeries1 || int(index) == m_iPreviewSeries2))
            box->CalculatePreview(m_bPreviewHDR);
    }
    // Moves on for skipped boxes too, so a pass limited to one series still fills the bar to its
    // end.
    m_pProgressBar->setValue(BatchRules::PreviewProgress(m_pProgressBar->maximum(), int(index), count));
}

// Closes a pass and carries out a start that had to wait for it. The thread object stays until the
// next stopPreviewCalculation deletes it.
void HDRBatchWindow::previewsThreadFinished()
{
    m_pProgressBar->setValue(m_pProgressBar->maximum());
    m_iPreviewSeries1 = -1;
    m_iPreviewSeries2 = -1;
    QString status = m_iWindowMode == 0 ? tr("Bilder anpassen oder Berechnung starten")
                                        : tr("Bildersuche abgeschlossen");
    // The count above the list holds only the pictures shown: the ones
    // left out are named.
    const QString leftOut = LeftOutText();
    if (!leftOut.isEmpty())
        status += QStringLiteral(" - ") + leftOut;
    m_pStatusLabel->setText(status);
    // startClicked sets m_bStartRequested and tests m_bPreviewsDone under this same mutex.
    // startBatchProcess is therefore entered with the mutex held from both places.
    QMutexLocker lock(&m_pModel->Mutex());
    m_bPreviewsDone = true;
    if (m_bStartRequested)
        startBatchProcess();
}

// Also forgets the current exposure label, which may belong to a box that is about to go; the
// shared pointer must not outlive it.
void HDRBatchWindow::clearPreviewLabel()
{
    if (s_pPreviewLabel) {
        s_pPreviewLabel->clear();
        s_pPreviewLabel->setFixedSize(1, 1);
    }
    s_pCurrentExposureLabel = nullptr;
}

void HDRBatchWindow::clearBatchExposures()
{
    m_bCancelRequested = false;
    m_pModel->clearBatchExposures();
    // The model reports the clearing; the widgets go in any case.
    modelBoxesCleared();
}

// Empties the list and each pointer into it. A second call finds no boxes and only repeats the
// resets, so it does not matter that clearBatchExposures calls it after the model's own report.
void HDRBatchWindow::modelBoxesCleared()
{
    for (int i = m_arrBatchExposureWidgets.size() - 1; i >= 0; --i) {
        HDRBatchExposureWidget *box = m_arrBatchExposureWidgets[i];
        if (!box)
            continue;
        m_pSeriesLayout->removeWidget(box);
        delete box;
    }
    m_arrBatchExposureWidgets.clear();
    m_pSeriesGroupBox->setTitle(m_strSeriesGroupTitle);
    s_pCurrentlyCutBatchExposure = nullptr;
    s_pCurrentlyCutExposureLabel = nullptr;
    clearPreviewLabel();
}

// The slot number is the model's index, so widgets and model entries stay paired whatever the
// order in which boxes arrive.
void HDRBatchWindow::modelBoxAdded(int index)
{
    if (index < 0)
        return;
    // Fills the gap with empty slots: with 2 slots and index 4, slots 2, 3 and 4 are added. This
    // is why loops over the list test for null.
    while (m_arrBatchExposureWidgets.size() <= index)
        m_arrBatchExposureWidgets.append(nullptr);
    // A slot that is taken keeps its box, so contextCreateNewSeries can call this even if the
    // model has reported the same index.
    if (m_arrBatchExposureWidgets[index])
        return;
    auto *box = new HDRBatchExposureWidget(m_iWindowMode, m_pModel->Box(index));
    m_arrBatchExposureWidgets[index] = box;
    m_pSeriesLayout->addWidget(box);
    box->show();
    // Follows show(), because the title counts visible boxes.
    updateSeriesGroupTitle();
    if (m_arrBatchExposureWidgets.size() <= 10)
        m_pSeriesContainer->adjustSize();
    clearPreviewLabel();
}

HDRBatchExposureWidget *HDRBatchWindow::widgetAt(int index) const
{
    return index >= 0 && index < m_arrBatchExposureWidgets.size() ? m_arrBatchExposureWidgets[index] : nullptr;
}

void HDRBatchWindow::forgetCutBox(const HDRBatchExposureWidget *box)
{
    if (s_pCurrentlyCutBatchExposure == box) {
        s_pCurrentlyCutBatchExposure = nullptr;
        s_pCurrentlyCutExposureLabel = nullptr;
    }
}

void HDRBatchWindow::modelBoxChanged(int index)
{
    if (HDRBatchExposureWidget *box = widgetAt(index))
        box->RefreshExposureSeries(true);
}

// Hides the box but keeps it alive in its slot. The other indexes stay valid, and a box whose own
// menu signal led here is not deleted while it is still emitting.
void HDRBatchWindow::modelBoxRetired(int index)
{
    HDRBatchExposureWidget *box = widgetAt(index);
    if (!box)
        return;
    forgetCutBox(box);
    clearPreviewLabel();
    if (box->isCheckable()) {
        // The box is unchecked silently, so that nothing connected to its signals reacts as if the
        // user had clicked.
        const QSignalBlocker block(box);
        box->setChecked(false);
    }
    box->hide();
    updateSeriesGroupTitle();
}

// Deletes the box, unlike modelBoxRetired, but leaves its slot in place as null, so later boxes
// keep their indexes.
void HDRBatchWindow::modelBoxRemoved(int index)
{
    HDRBatchExposureWidget *box = widgetAt(index);
    if (!box)
        return;
    forgetCutBox(box);
    // Asked while the box still exists, since afterwards it could not say whether the label is one
    // of its own.
    if (s_pCurrentExposureLabel && box->FindExposureLabel(s_pCurrentExposureLabel))
        clearPreviewLabel();
    m_pSeriesLayout->removeWidget(box);
    delete box;
    m_arrBatchExposureWidgets[index] = nullptr;
    updateSeriesGroupTitle();
}

void HDRBatchWindow::refreshBatchExposures()
{
    for (HDRBatchExposureWidget *box : m_arrBatchExposureWidgets)
        if (box)
            box->RefreshExposureSeries(true);
}

// Retired boxes are hidden and do not count. Qt's isVisible() also needs visible parents, so the
// result is 0 as long as the window itself is not shown.
int HDRBatchWindow::getNumVisibleBatchExposures() const
{
    int n = 0;
    for (HDRBatchExposureWidget *box : m_arrBatchExposureWidgets)
        if (box && box->isVisible())
            ++n;
    return n;
}

void HDRBatchWindow::updateSeriesGroupTitle()
{
    const QSignalBlocker block(m_pSeriesGroupBox);
    m_pSeriesGroupBox->setTitle(m_strSeriesGroupTitle + QStringLiteral(": %1").arg(getNumVisibleBatchExposures()));
}

// Tells the model first and then retires the widget. An index without a box is ignored before the
// model hears of it.
void HDRBatchWindow::disableBatchExposure(quint32 index)
{
    if (!widgetAt(int(index)))
        return;
    m_pModel->disableBatchExposure(index);
    modelBoxRetired(int(index));
}

void HDRBatchWindow::removeBatchExposure(quint32 index)
{
    m_pModel->removeBatchExposure(index);
    modelBoxRemoved(int(index));
}

// Turns sender() into a slot number. The null test matters: without it, a call that has no sender
// would match the first empty slot and return its index.
int HDRBatchWindow::indexOfBatchExposure(const QObject *box) const
{
    for (int i = 0; i < m_arrBatchExposureWidgets.size(); ++i)
        if (box && m_arrBatchExposureWidgets[i] == box)
            return i;
    return -1;
}

// Called again for the same boxes after a load or a stop; the unique connections keep one click
// from running a slot twice.
void HDRBatchWindow::SetContextMenuEnabledAndConnect(HDRBatchExposureWidget *box)
{
    if (!box)
        return;
    connect(box, &HDRBatchExposureWidget::openSeriesAsProject, this, &HDRBatchWindow::contextMenuOpenSeriesAsProject,
            Qt::UniqueConnection);
    connect(box, &HDRBatchExposureWidget::removeSeries, this, &HDRBatchWindow::contextMenuRemoveSeries,
            Qt::UniqueConnection);
    box->SetContextMenuEnabled(true);
}

// Leaves the file paths of the series in m_vecSeriesToOpen and closes the window. If the sender is
// not in the list, the vector keeps its contents and the window closes all the same.
void HDRBatchWindow::contextMenuOpenSeriesAsProject()
{
    const int i = indexOfBatchExposure(sender());
    if (i >= 0) {
        HDRBatchExposureWidget *box = m_arrBatchExposureWidgets[i];
        box->RememberFilePaths();
        m_vecSeriesToOpen.clear();
        for (const SExposure &e : box->RememberedFiles()) {
            // Only the path is taken over; the other fields of the new entry keep their defaults.
            SExposure copy;
            copy.m_sFilePath = e.m_sFilePath;
            m_vecSeriesToOpen.push_back(std::move(copy));
        }
    }
    // Delayed, so that the signal handler returns to the box before the window closes.
    QTimer::singleShot(5, this, &QWidget::close);
}

void HDRBatchWindow::contextMenuRemoveSeries()
{
    const int i = indexOfBatchExposure(sender());
    if (i >= 0)
        disableBatchExposure(quint32(i));
}

void HDRBatchWindow::allActiveClicked()
{
    for (HDRBatchExposureWidget *box : m_arrBatchExposureWidgets)
        if (box && box->isEnabled() && box->isCheckable())
            box->setChecked(true);
}

void HDRBatchWindow::allInactiveClicked()
{
    for (HDRBatchExposureWidget *box : m_arrBatchExposureWidgets)
        if (box && box->isEnabled() && box->isCheckable())
            box->setChecked(false);
}

void HDRBatchWindow::onepicSeriesClicked()
{
    // Retiring leaves the slots in place, so the indexes stay right while the loop runs.
    for (int i = 0; i < m_arrBatchExposureWidgets.size(); ++i) {
        HDRBatchExposureWidget *box = m_arrBatchExposureWidgets[i];
        if (box && box->isEnabled() && box->GetNumExposures() == 1)
            disableBatchExposure(quint32(i));
    }
}

// Cutting moves nothing yet: the label is greyed out and remembered together with its box, and the
// image changes hands only in contextMenuPasteExposure.
void HDRBatchWindow::contextMenuCutExposure(HDRExposureLabel *label)
{
    const int i = indexOfBatchExposure(sender());
    if (i < 0 || !label || !m_arrBatchExposureWidgets[i]->FindExposureLabel(label))
        return;
    // Only one image can be cut at a time, so an earlier one becomes usable again.
    if (s_pCurrentlyCutExposureLabel)
        s_pCurrentlyCutExposureLabel->setEnabled(true);
    label->setEnabled(false);
    s_pCurrentlyCutBatchExposure = m_arrBatchExposureWidgets[i];
    s_pCurrentlyCutExposureLabel = label;
}

// Moves the cut image into the box whose menu was used. Whatever the outcome, the cut is forgotten
// afterwards, so one cut serves one paste; pasting into the same box or a full one just enables
// the label again.
void HDRBatchWindow::contextMenuPasteExposure()
{
    const int i = indexOfBatchExposure(sender());
    if (i < 0 || !s_pCurrentlyCutBatchExposure || !s_pCurrentlyCutExposureLabel)
        return;
    HDRBatchExposureWidget *target = m_arrBatchExposureWidgets[i];
    HDRBatchExposureWidget *cutBox = s_pCurrentlyCutBatchExposure;
    // A full target refuses the image: it then stays where it was cut.
    if (target != cutBox && target->GetNumExposures() < HDRBatchExposureWidget::kMaxImages) {
        s_pCurrentlyCutExposureLabel->setEnabled(true);
        // The image comes back to this method, which has to hand it to a box or delete it. A
        // refused AddExposureBatch leaves it here.
        CExposure *image = cutBox->RemoveExposureBatch(s_pCurrentlyCutExposureLabel, false);
        if (auto *batch = dynamic_cast<CExposureBatch *>(image)) {
            QString refusal;
            if (!target->AddExposureBatch(batch, &refusal)) {
                // A picture of another size than the target's goes back to
                // the box it was cut from; the window says why.
                if (!cutBox->AddExposureBatch(batch))
                    delete batch;
                cutBox->RefreshExposureSeries(true);
                if (!refusal.isEmpty()) {
                    addLogLine(refusal);
                    m_pStatusLabel->setText(refusal);
                }
                s_pCurrentlyCutBatchExposure = nullptr;
                s_pCurrentlyCutExposureLabel = nullptr;
                return;
            }
            target->RefreshExposureSeries(true);
            // The source box may have given away its last image and is then retired; its slot
            // number stays valid for the preview call below.
            const int a = indexOfBatchExposure(cutBox);
            if (cutBox->GetNumExposures() == 0 && a >= 0)
                disableBatchExposure(quint32(a));
            else
                cutBox->RefreshExposureSeries(true);
            startPreviewCalculation(a, i, true);
        } else {
            delete image;
        }
    } else {
        s_pCurrentlyCutExposureLabel->setEnabled(true);
    }
    s_pCurrentlyCutBatchExposure = nullptr;
    s_pCurrentlyCutExposureLabel = nullptr;
}

// Takes one image out of its box and makes it a series of its own, with a new entry in the model
// and a new box.
void HDRBatchWindow::contextCreateNewSeries(HDRExposureLabel *label)
{
    const int i = indexOfBatchExposure(sender());
    if (i < 0 || !label || !m_arrBatchExposureWidgets[i]->FindExposureLabel(label))
        return;
    HDRBatchExposureWidget *box = m_arrBatchExposureWidgets[i];
    label->setEnabled(true);
    // The image leaves its box, so a pending cut of it must not remain for a later paste.
    if (label == s_pCurrentlyCutExposureLabel) {
        s_pCurrentlyCutBatchExposure = nullptr;
        s_pCurrentlyCutExposureLabel = nullptr;
    }
    CExposure *image = box->RemoveExposureBatch(label, false);
    auto *batch = dynamic_cast<CExposureBatch *>(image);
    if (!batch) {
        delete image;
        return;
    }
    box->RefreshExposureSeries(true);
    const int index = m_pModel->addBatchExposureSeries(batch);
    modelBoxAdded(index);
    // Without a valid slot there is no box to connect or to compute a preview for.
    if (index < 0 || index >= m_arrBatchExposureWidgets.size())
        return;
    SetContextMenuEnabledAndConnect(m_arrBatchExposureWidgets[index]);
    m_pSeriesScrollArea->verticalScrollBar()->setValue(0);
    startPreviewCalculation(index, -1, true);
}

void HDRBatchWindow::contextMenuRemoveExposure(HDRExposureLabel *label)
{
    const int i = indexOfBatchExposure(sender());
    if (i < 0 || !label || !m_arrBatchExposureWidgets[i]->FindExposureLabel(label))
        return;
    HDRBatchExposureWidget *box = m_arrBatchExposureWidgets[i];
    if (box == s_pCurrentlyCutBatchExposure && label == s_pCurrentlyCutExposureLabel) {
        s_pCurrentlyCutBatchExposure = nullptr;
        s_pCurrentlyCutExposureLabel = nullptr;
    }
    box->RemoveExposureBatch(label, true);
    // A box that lost its last image is retired; otherwise only this box gets a new preview.
    if (box->GetNumExposures() == 0)
        disableBatchExposure(quint32(i));
    else {
        box->RefreshExposureSeries(true);
        startPreviewCalculation(i, -1, true);
    }
}
