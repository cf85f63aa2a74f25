#pragma once
// Waiting in tests: on the event itself, never on a time assumed to be
// enough. The event loop runs until a condition holds; the ceiling only
// guards against an event that never comes. It lies far above what the
// slowest run takes on a busy two-core machine (whose idle-priority
// threads, the batch loaders, may get the processor only now and then),
// so reaching it means the event is missing, not that the machine is slow.
//
//   ASSERT_TRUE(testsupport::waitFor([&] { return log.finished > 0; }));
//
// Threads that wait without an event loop take their deadline from
// Deadline(): one deadline for all of them, so a missing event costs the
// ceiling once, not once per thread.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <chrono>
#include <functional>

namespace testsupport {

inline constexpr int kWaitCeilingMs = 120000;

// Runs the event loop until done() holds; false when the ceiling passes
// first. Between two looks the thread sleeps a moment, so that the threads
// the test waits for get the processor.
inline bool waitFor(const std::function<bool()> &done, int ceilingMs = kWaitCeilingMs)
{
    const QDeadlineTimer deadline(ceilingMs);
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return true;
}

// The ceiling as a point in time, for waits on plain threads.
inline std::chrono::steady_clock::time_point Deadline(int ceilingMs = kWaitCeilingMs)
{
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(ceilingMs);
}

} // namespace testsupport
