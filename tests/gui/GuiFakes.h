#pragma once
// The service fakes (ServiceFakes.h) and a helper that answers modal dialogs
// in the widget and window tests.

#include "tests/gui/ServiceFakes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace fakes {

// Calls fn with the first modal widget that comes up (within 5 s), from the
// event loop of whatever modal dialog is running.
inline void whenModal(std::function<void(QWidget *)> fn)
{
    auto *timer = new QTimer;
    auto *clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, fn]() {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal && clock->elapsed() < 5000) return;
        timer->stop();
        timer->deleteLater();
        delete clock;
        if (modal) fn(modal);
    });
    timer->start(10);
}

} // namespace fakes
