#pragma once
// The peak heap use of a stretch of code, counted by the sanitizer runtime's
// allocation hooks (the test build links that runtime). A build without it
// has no meter: Available() is false and a test skips that one check.
//
//   testsupport::AllocationMeter meter;
//   work();
//   EXPECT_LE(meter.PeakBytes(), limit);
//
// Every thread's allocations count, so the stretch should not run beside
// other work.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>

// The sanitizer runtime's allocator interface, declared weak: null without
// the runtime.
extern "C" {
__attribute__((weak)) int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void *,
                                                                                        std::size_t),
                                                                    void (*free_hook)(const volatile void *));
__attribute__((weak)) std::size_t __sanitizer_get_allocated_size(const volatile void *p);
}

namespace testsupport {

class AllocationMeter
{
public:
    AllocationMeter()
    {
        if (Install())
            Peak().store(Current().load());
        m_iStart = Current().load();
    }
    static bool Available() { return Install(); }
    // The most bytes held at once since the meter was made, beyond what was
    // held when it was made.
    std::int64_t PeakBytes() const { return std::max<std::int64_t>(0, Peak().load() - m_iStart); }

private:
    static std::atomic<std::int64_t> &Current()
    {
        static std::atomic<std::int64_t> bytes{0};
        return bytes;
    }
    static std::atomic<std::int64_t> &Peak()
    {
        static std::atomic<std::int64_t> bytes{0};
        return bytes;
    }
    static void OnMalloc(const volatile void *, std::size_t size)
    {
        const std::int64_t now = Current().fetch_add(std::int64_t(size)) + std::int64_t(size);
        std::int64_t peak = Peak().load();
        while (now > peak && !Peak().compare_exchange_weak(peak, now)) {
        }
    }
    static void OnFree(const volatile void *p)
    {
        if (p)
            Current().fetch_sub(std::int64_t(__sanitizer_get_allocated_size(p)));
    }
    // The hooks are installed once per process, on first use.
    static bool Install()
    {
        static const bool installed = __sanitizer_install_malloc_and_free_hooks && __sanitizer_get_allocated_size &&
                                      __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;
        return installed;
    }

    std::int64_t m_iStart = 0;
};

} // namespace testsupport
