// The disk side of the undo timeline: the space the undo points take, how
// many of the oldest must go to keep the chosen number of points and the
// chosen free space, deleting them, and deleting one point with the
// renumbering of the folders after it.
//
// The folders and the entries must agree: entry i is folder temp(i). A
// removal or rename that fails would break that, and a later load would
// restore the wrong point, so every step is checked; on a failure the
// entries are rebuilt from the folders that are really there.

#include "views/HDRTimelineDockWidget.h"

#include "gui/base/AppServices.h"
#include "gui/base/HDRProgressThread.h"
#include "gui/widgets/HDRExposureLabel.h"
#include "gui/windows/HDRDialogs.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGroupBox>

#include <algorithm>
#include <iostream>

namespace {

// Undo points are numbered 0 .. kMaxEntries - 1 (as the project files
// bound them).
constexpr int kMaxEntries = 50000;

constexpr double kBytesToGB = (1.0 / 1024.0) * (1.0 / 1048576.0);

} // namespace

double HDRTimelineDockWidget::GetUsedHDDMemoryInGB() const
{
    if (m_iLastIndex < 0)
        return -1.0 * kBytesToGB;
    // Starts at -1 byte, so that folders without files read as nothing.
    double total = -1.0;
    for (int i = 0; i <= m_iLastIndex; ++i) {
        const QString folder = QDir(UserFolder() + QString::asprintf("temp%d", i)).absolutePath();
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            const QFileInfo info = it.fileInfo();
            // A link is not followed: what it points to is not the point's.
            if (!info.isDir() && !info.isSymLink())
                total += double(info.size());
        }
    }
    return total * kBytesToGB;
}

int HDRTimelineDockWidget::GetAutoDeleteAmount(int maxSteps, double minFreeGB) const
{
    const double used = GetUsedHDDMemoryInGB();
    const double free = FreeDiskSpaceGB();
    // Without figures nothing is trimmed: a failed disk query must not
    // delete undo points.
    if (!(used > 0.0) || !(free > 0.0))
        return -1;
    const int e = m_iLastIndex;
    const bool shortOfSpace = free < minFreeGB;
    if (!shortOfSpace && e < maxSteps)
        return 0;
    // A single point is never deleted automatically.
    if (e <= 0)
        return 0;
    const int byCount = e >= maxSteps ? e - std::max(maxSteps, 1) + 1 : 0;
    int bySpace = 0;
    if (shortOfSpace) {
        // How many average points make up the missing space; at most all
        // but the newest.
        const double perEntry = used / double(e + 1);
        const double needed = (minFreeGB - free) / perEntry;
        bySpace = needed >= double(e) ? e : int(needed);
    }
    return std::min(std::max(byCount, bySpace), e);
}

void HDRTimelineDockWidget::AutoDeleteCheck(int maxSteps, double minFreeGB, int expectedDeletions)
{
    if (expectedDeletions <= 0)
        return;
    int deleted = 0;
    for (;;) {
        const double used = GetUsedHDDMemoryInGB();
        const double free = FreeDiskSpaceGB();
        if (!(used > 0.0 && free > 0.0))
            break;
        const int e = m_iLastIndex;
        if (free < minFreeGB) {
            if (!(e > 0))
                break;
        } else if (!(e >= maxSteps && e > 0)) {
            break;
        }
        // A deletion that failed has rebuilt the entries; going on could
        // meet the same folder again and again.
        if (!DeleteItem(0))
            break;
        ++deleted;
        HDRProgressThread::AddMessage(17, float(deleted) / float(expectedDeletions));
    }
    HDRProgressThread::AddMessage(17, 1.0f);
}

bool HDRTimelineDockWidget::DeleteItem(int index)
{
    if (index < 0 || index >= GetEntryAmount() || index > m_iLastIndex || !m_pHost)
        return false;
    const QString folder = UserFolder() + QString::asprintf("temp%d", index);
    if (!m_pHost->RemoveFolder(folder)) {
        recoverFromFolderFailure(folder);
        return false;
    }
    for (int f = index; f < m_iLastIndex; ++f) {
        const QString from = UserFolder() + QString::asprintf("temp%d", f + 1);
        const QString to = UserFolder() + QString::asprintf("temp%d", f);
        if (!m_pHost->RenameFolder(from, to)) {
            recoverFromFolderFailure(from + QStringLiteral(" -> ") + to);
            return false;
        }
    }
    removeEntryWidgets(index);
    m_pHost->SetUndoLevel(m_pHost->UndoLevel() - 1);
    --m_iLastIndex;
    SetTitle();
    m_pHost->SetTimelineVisibleByEntryAmount();
    SetAllTooltips();
    return true;
}

void HDRTimelineDockWidget::RebuildFromFolders()
{
    m_bKeepEntriesOnReset = false;
    removeAllEntryWidgets();
    m_iLastIndex = -1;
    int count = 0;
    while (count < kMaxEntries) {
        const QFileInfo info(UserFolder() + QString::asprintf("temp%d", count));
        if (!info.isDir() || info.isSymLink())
            break;
        ++count;
    }
    for (int i = 0; i < count; ++i) {
        const QString folder = EntryFolder(i);
        const std::vector<unsigned short> thumbnail = ReadThumbnail(folder);
        AddItem(thumbnail.data(), kThumbWidth, kThumbHeight, i, ReadNote(folder), i == count - 1);
    }
    m_iLastIndex = count - 1;
    if (m_pHost) {
        m_pHost->SetUndoLevel(count - 1);
        m_pHost->SetTimelineVisibleByEntryAmount();
    }
    SetTitle();
}

void HDRTimelineDockWidget::recoverFromFolderFailure(const QString &what)
{
    std::cout << "HDRTimelineDockWidget::DeleteItem() -> failed: " << what.toStdString()
              << " - the timeline is rebuilt from the undo folders" << std::endl;
    RebuildFromFolders();
    if (m_pHost)
        m_pHost->ShowWarning(tr("Ein Undo-Punkt konnte nicht gelöscht oder umbenannt werden:") + QLatin1Char('\n') +
                             what + QLatin1Char('\n') +
                             tr("Die Timeline zeigt jetzt die Undo-Punkte, die auf dem Datenträger liegen."));
}

bool HDRTimelineDockWidget::runDeleteQuestion()
{
    HDRMessageBox box(this, QMessageBox::Question, tr("Löschen eines Undo-Punktes"),
                      tr("Soll dieser Undo-Punkt wirklich gelöscht werden?"), tr("Ja"), tr("Nein"));
    box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
    box.exec();
    return box.YesClicked();
}

void HDRTimelineDockWidget::deleteButtonClicked()
{
    const int index = senderIndex(m_vecDeleteButtons);
    if (index < 0)
        return;
    const IOptionsServices *options = GUI::OptionsServices();
    if ((!options || options->IsAutoSafeBoxChecked()) && !runDeleteQuestion())
        return;
    DeleteItem(index);
}
