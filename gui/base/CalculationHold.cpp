/*
 * Counts the engaged holds and tells observers only when the count leaves 0 or is about to return
 * to it, so nested holds stay silent.
 */
#include "gui/base/CalculationHold.h"

#include <QCoreApplication>
#include <QThread>

#include <utility>
#include <vector>

namespace {

// Only the GUI thread touches these.
int s_iDepth = 0;
// Incremented before use, so the first id is 1 and 0 is not handed out.
int s_iNextId = 0;
std::vector<std::pair<int, CCalculationHold::Observer>> &observers()
{
    // Built on first use, so observers can be added even during static initialisation.
    static std::vector<std::pair<int, CCalculationHold::Observer>> list;
    return list;
}

bool OnGuiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void Tell(bool holding)
{
    // A copy: an observer may add or remove observers.
    const auto list = observers();
    for (const auto &entry : list)
        if (entry.second)
            entry.second(holding);
}

} // namespace

CCalculationHold::CCalculationHold(bool engage)
    : m_bEngaged(engage && OnGuiThread())
{
    if (!m_bEngaged)
        return;
    if (++s_iDepth == 1)
        Tell(true);
}

CCalculationHold::~CCalculationHold()
{
    if (!m_bEngaged)
        return;
    // Counting down after the call means a hold opened by an observer here goes from 2 back to 1
    // without another round of notices.
    if (s_iDepth == 1)
        Tell(false);
    --s_iDepth;
}

bool CCalculationHold::IsHolding() { return s_iDepth > 0; }

int CCalculationHold::AddObserver(Observer observer)
{
    observers().emplace_back(++s_iNextId, std::move(observer));
    return s_iNextId;
}

void CCalculationHold::RemoveObserver(int id)
{
    auto &list = observers();
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->first == id) {
            list.erase(it);
            return;
        }
}
