#pragma once
// Large memory pages for the program's heap. Building the main window
// touches about 140 MB of fresh heap in many small steps; on a virtual
// machine every first touch of a 4 kB page is an expensive fault, and the
// start spent about a quarter of its time in them. The C library backs
// its heap with 2 MB pages when its tunable glibc.malloc.hugetlb is 1,
// which it reads only when a process starts, so the program runs itself
// again (same process, same arguments) with the tunable added.

#include <string>

namespace platform {

// What restartWithLargeHeapPages does, worked out from the environment
// and the kernel's large-page setting (the contents of
// /sys/kernel/mm/transparent_hugepage/enabled). Separate so that every
// case can be tested without starting a process.
struct HeapPagesPlan {
    bool restart = false;          // run the program again with `tunables`
    std::string tunables;          // GLIBC_TUNABLES for the new run
    std::string marker;            // the marker variable's value for the new run
    bool restore = false;          // this is the new run: put the environment back
    bool restoreTunablesSet = false; // ... with GLIBC_TUNABLES set to restoreTunables
    std::string restoreTunables;
};
HeapPagesPlan planHeapPages(const char *tunables, const char *marker, const std::string &largePageSetting);

// Called first in main. Runs the program again with large heap pages
// when the kernel offers them (setting "always" or "madvise") and the
// environment does not choose for itself; returns in the new run with
// the environment as the program was started with (so programs it starts
// inherit nothing of it), and returns at once when nothing is to be done
// or the new run cannot be started.
void restartWithLargeHeapPages(char **argv);

} // namespace platform
