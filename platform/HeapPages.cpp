#include "platform/HeapPages.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include <climits>

#include <unistd.h>

namespace platform {

namespace {

constexpr char kTunablesVariable[] = "GLIBC_TUNABLES";
// Present only in the run after the restart: "0" when GLIBC_TUNABLES was
// not set before, otherwise "1" followed by its old value.
constexpr char kMarkerVariable[] = "VARNOOK_HEAP_PAGES_RESTART";
constexpr char kHugeTlbName[] = "glibc.malloc.hugetlb";
constexpr char kHugeTlbOn[] = "glibc.malloc.hugetlb=1";

// GLIBC_TUNABLES as it was (set to `value`, or unset), the marker gone.
void putEnvironmentBack(bool tunablesSet, const std::string &value)
{
    if (tunablesSet)
        ::setenv(kTunablesVariable, value.c_str(), 1);
    else
        ::unsetenv(kTunablesVariable);
    ::unsetenv(kMarkerVariable);
}

// The path of the program's own file. Running "/proc/self/exe" itself
// would start the same file, but the kernel names a process after the
// last part of the path it was started from: the program would be "exe"
// to ps, top, pgrep and killall. Empty when the link cannot be read.
std::string ownExecutablePath()
{
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return std::string();
    return std::string(path, std::size_t(length));
}

std::string largePageSetting()
{
    std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

HeapPagesPlan planHeapPages(const char *tunables, const char *marker, const std::string &largePageSetting)
{
    HeapPagesPlan plan;
    if (marker) {
        plan.restore = true;
        plan.restoreTunablesSet = marker[0] == '1';
        if (plan.restoreTunablesSet)
            plan.restoreTunables = marker + 1;
        return plan;
    }
    // The user (or a launcher) chose the heap's pages already.
    if (tunables && std::strstr(tunables, kHugeTlbName))
        return plan;
    // The kernel gives large pages on request ("[madvise]") or always
    // ("[always]"); "[never]" or an unreadable setting: nothing to gain.
    if (largePageSetting.find("[madvise]") == std::string::npos &&
        largePageSetting.find("[always]") == std::string::npos)
        return plan;
    plan.restart = true;
    plan.tunables = tunables && *tunables ? std::string(tunables) + ":" + kHugeTlbOn : std::string(kHugeTlbOn);
    plan.marker = tunables ? std::string("1") + tunables : std::string("0");
    return plan;
}

void restartWithLargeHeapPages(char **argv)
{
    const char *tunables = std::getenv(kTunablesVariable);
    const char *marker = std::getenv(kMarkerVariable);
    // The run after the restart has no need of the kernel's setting.
    const HeapPagesPlan plan = planHeapPages(tunables, marker, marker ? std::string() : largePageSetting());
    if (plan.restore) {
        putEnvironmentBack(plan.restoreTunablesSet, plan.restoreTunables);
        return;
    }
    if (!plan.restart || !argv || !argv[0])
        return;
    const std::string old = tunables ? tunables : "";
    const bool hadTunables = tunables != nullptr;
    if (::setenv(kMarkerVariable, plan.marker.c_str(), 1) != 0 ||
        ::setenv(kTunablesVariable, plan.tunables.c_str(), 1) != 0) {
        putEnvironmentBack(hadTunables, old);
        return;
    }
    // The program's own path keeps its process name; the link itself still
    // starts the same file when that path is gone (the file was replaced or
    // removed while the program started).
    const std::string own = ownExecutablePath();
    if (!own.empty())
        ::execv(own.c_str(), argv);
    ::execv("/proc/self/exe", argv);
    // The new run could not be started: go on as this one, unchanged.
    putEnvironmentBack(hadTunables, old);
}

} // namespace platform
