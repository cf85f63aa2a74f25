/*
 * Keeps one unowned host pointer and falls back to a do-nothing host.
 */
#include "views/ViewHost.h"

namespace {
IViewHost s_NullHost;
IViewHost *s_pHost = nullptr;
} // namespace

namespace views {

void SetHost(IViewHost *host) { s_pHost = host; }

IViewHost &Host() { return s_pHost ? *s_pHost : s_NullHost; }

} // namespace views
