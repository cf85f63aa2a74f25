#include "app/CGlobalState.h"

#include <QCoreApplication>
#include <QEvent>

CGlobalState *CGlobalState::s_pInstance = nullptr;

namespace {
bool isIntercepted(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}
} // namespace

void CGlobalState::Activate(IGlobalStateReceiver *receiver)
{
    if (CGlobalState *old = s_pInstance) {
        // A receiver may start a new pick from inside the running mode's
        // filter, so the old object can still be on the stack: take its
        // filter out now and delete it once control is back in the loop.
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeEventFilter(old);
        old->deleteLater();
        s_pInstance = nullptr;
    }
    CGlobalState *state = new CGlobalState;
    state->m_pReceiver = receiver;
    s_pInstance = state;
    if (receiver)
        receiver->eventActivate();
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(state);
}

void CGlobalState::Deactivate()
{
    CGlobalState *state = s_pInstance;
    if (!state)
        return;
    if (state->m_pReceiver)
        state->m_pReceiver->eventDeactivate();
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(state);
}

void CGlobalState::DeleteInstance()
{
    delete s_pInstance;
    s_pInstance = nullptr;
    // Objects replaced by Activate wait for the event loop; at shut-down it
    // no longer runs, so they are deleted here.
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool CGlobalState::eventFilter(QObject *watched, QEvent *event)
{
    if (!isIntercepted(event->type()) || !m_pReceiver)
        return false;
    const bool complete = m_pReceiver->eventFilter(watched, event);
    if (!complete)
        return true;
    // The receiver may have started another pick meanwhile; only this
    // object's own mode ends here.
    if (s_pInstance == this)
        Deactivate();
    return false;
}

