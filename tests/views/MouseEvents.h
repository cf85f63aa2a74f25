/*
 * Builds synthetic mouse and wheel events on the stack and sends them synchronously, so the
 * widget's handler has finished by the time a helper returns. Moves, presses and releases share
 * one function and differ in the event type, the button and the held buttons they pass.
 */
#pragma once
// Mouse events delivered straight to a widget, with the button and button
// state the handler should see.

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointF>
#include <QWheelEvent>
#include <QWidget>

namespace viewfakes {

inline void mouse(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::NoButton,
                  Qt::MouseButtons buttons = Qt::NoButton)
{
    const QPointF local(pos);
    QMouseEvent e(type, local, w->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}
inline void move(QWidget *w, QPoint pos, Qt::MouseButtons buttons = Qt::NoButton)
{
    mouse(w, QEvent::MouseMove, pos, Qt::NoButton, buttons);
}
inline void press(QWidget *w, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    mouse(w, QEvent::MouseButtonPress, pos, button, button);
}
inline void release(QWidget *w, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    // Qt reports the buttons still held after the release, so the released one is no longer among
    // them.
    mouse(w, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}
// The delta goes in as the vertical angle, which Qt counts in eighths of a degree.
inline void wheel(QWidget *w, QPoint pos, int delta)
{
    const QPointF local(pos);
    QWheelEvent e(local, w->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace viewfakes
