#pragma once
// A calculation that runs on the GUI thread (a full-size result before it
// is saved, printed or shown) keeps the event loop waiting; what the user
// clicks or types meanwhile is queued by the window system, and the
// progress reports let only painting through. Without a hold that input
// would be carried out once the calculation ends: a toolbar click made
// during a long save would open its window afterwards. A hold marks the
// time of such a calculation. The application swallows the user's input
// while one lives and drops the input still queued when the last one ends;
// the main window shows its toolbars disabled meanwhile.

#include <functional>

class CCalculationHold
{
public:
    // Holds the input back while the object lives. Only on the GUI thread
    // and when `engage` is set: a calculation on a batch or worker thread
    // does not keep the event loop waiting.
    explicit CCalculationHold(bool engage = true);
    ~CCalculationHold();
    CCalculationHold(const CCalculationHold &) = delete;
    CCalculationHold &operator=(const CCalculationHold &) = delete;

    // True while a hold lives.
    static bool IsHolding();

    // Observers are told when the first hold begins (true) and when the
    // last one ends (false), on the GUI thread, in the order they were
    // added. At the end IsHolding() is still true while they are told, so
    // that input they let through then is still held back. Returns an id
    // for RemoveObserver.
    using Observer = std::function<void(bool holding)>;
    static int AddObserver(Observer observer);
    static void RemoveObserver(int id);

private:
    bool m_bEngaged = false;
};
