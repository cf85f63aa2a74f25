#pragma once
// The receiver of the application-wide pick mode, and the way widgets below
// the application start that mode: the application registers its starter
// when it builds the main window; until then starting does nothing.

#include <functional>

class QObject;
class QEvent;

class IGlobalStateReceiver
{
public:
    virtual ~IGlobalStateReceiver() = default;
    // The mode starts for this receiver.
    virtual void eventActivate() {}
    // The mode ends because this receiver completed it.
    virtual void eventDeactivate() {}
    // One intercepted event; true completes the pick (the event then goes
    // on to its target), false consumes it.
    virtual bool eventFilter(QObject *watched, QEvent *event) = 0;
};

namespace GUI {
// Registration of the pick-mode starter; an empty function clears it.
void SetPickModeStarter(std::function<void(IGlobalStateReceiver *)> starter);
// Starts the pick mode for `receiver` through the registered starter.
void StartPickMode(IGlobalStateReceiver *receiver);
} // namespace GUI
