#include "tools/batch/BatchRun.h"

int SBatchRunSnapshot::CheckedCount() const
{
    int n = 0;
    for (const SBatchRunItem &item : items)
        n += item.checked ? 1 : 0;
    return n;
}

SBatchResult CBatchCalculator::Calculate(const SBatchRunSnapshot &, const SBatchRunItem &, bool)
{
    SBatchResult result;
    result.error = QStringLiteral("not built yet");
    return result;
}

namespace BatchRun {
QString ProgressText(int, int, double) { return {}; }
bool ReserveOutputName(const QString &, const QString &, const QString &, QString *, QString *) { return false; }
void ReleaseOutputName(const QString &) {}
QString TargetFolderProblem(const QString &) { return {}; }
QString PlainFileName(const QString &title) { return title; }
} // namespace BatchRun

HDRBatchProcessThread::HDRBatchProcessThread(SBatchRunSnapshot snapshot, IBatchCalculator *calculator,
                                             QObject *parent)
    : QThread(parent), m_Snapshot(std::move(snapshot)), m_pCalculator(calculator)
{
}
HDRBatchProcessThread::~HDRBatchProcessThread()
{
    RequestCancel();
    wait();
}
bool HDRBatchProcessThread::RequestCancel() { return !m_bCancelRequested.exchange(true); }
QStringList HDRBatchProcessThread::SavedFiles() const
{
    QMutexLocker lock(&m_ResultMutex);
    return m_slSaved;
}
void HDRBatchProcessThread::run() {}
bool HDRBatchProcessThread::ProcessItem(const SBatchRunItem &) { return false; }
void HDRBatchProcessThread::Report(const QString &, int) {}
