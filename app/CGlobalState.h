#pragma once
// The application-wide pick mode: while it runs, the mouse button, key and
// drop events of every GUI-thread object go to one receiver instead of the
// widget they were meant for, until the receiver says the pick is complete.

#include "gui/base/GlobalStateReceiver.h"

#include <QObject>

class QEvent;

class CGlobalState : public QObject
{
    Q_OBJECT
public:
    // Starts the mode for `receiver`, replacing a running one (whose
    // receiver is not told).
    static void Activate(IGlobalStateReceiver *receiver);
    // Ends the mode and tells the receiver; the object stays until the next
    // Activate or DeleteInstance.
    static void Deactivate();
    // Deletes the object without telling the receiver.
    static void DeleteInstance();

    bool eventFilter(QObject *watched, QEvent *event) override;

    IGlobalStateReceiver *m_pReceiver = nullptr;

    static CGlobalState *s_pInstance;

private:
    CGlobalState() = default;
};
