/*
 * Keeps the starter in a function-local static, so it exists on first use whatever the
 * initialisation order, and forwards receivers to it.
 */
#include "gui/base/GlobalStateReceiver.h"

#include <utility>

namespace {
std::function<void(IGlobalStateReceiver *)> &starter()
{
    static std::function<void(IGlobalStateReceiver *)> s;
    return s;
}
} // namespace

void GUI::SetPickModeStarter(std::function<void(IGlobalStateReceiver *)> s) { starter() = std::move(s); }

void GUI::StartPickMode(IGlobalStateReceiver *receiver)
{
    if (starter())
        starter()(receiver);
}
