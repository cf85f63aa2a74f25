#pragma once
// The service fakes (ServiceFakes.h) and a helper that answers modal dialogs
// in the widget and window tests.

#include "tests/gui/ServiceFakes.h"

#include "tests/support/WaitFor.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace fakes {

// Calls fn with the first modal widget that comes up, from the event loop
// of whatever modal dialog is running. The answer stands while the returned
// timer lives (and gives up at the tests' ceiling): one that found no window
// cannot answer a later test's.
[[nodiscard]] inline std::unique_ptr<QTimer> whenModal(std::function<void(QWidget *)> fn)
{
    auto timer = std::make_unique<QTimer>();
    QTimer *poll = timer.get();
    const QDeadlineTimer deadline(testsupport::kWaitCeilingMs);
    QObject::connect(poll, &QTimer::timeout, [poll, deadline, fn]() {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal && !deadline.hasExpired()) return;
        poll->stop();
        if (modal) fn(modal);
    });
    poll->start(10);
    return timer;
}

} // namespace fakes
