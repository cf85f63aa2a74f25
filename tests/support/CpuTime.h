#pragma once
// The processor time the calling thread spends on a stretch of code. A
// check that some work stays small (a loop visits only the entries an index
// holds, a stop returns without spinning) reads it instead of the wall
// clock: on a busy machine other processes stretch the wall time of the
// same work many times over, the thread's own processor time hardly at all.
//
//   testsupport::ThreadCpuTimer cpu;
//   work();
//   EXPECT_LT(cpu.elapsedMs(), 1000);
//
// ProcessCpuClock is the processor time of the whole process as a clock of
// <chrono>: stretches of a run on one thread, taken wherever the run looks,
// come out as the work they hold, whatever else the machine does meanwhile.

#include <chrono>
#include <cstdint>
#include <ctime>

namespace testsupport {

// The processor time of one of the kernel's processor-time clocks, in
// nanoseconds.
inline std::int64_t cpuNanoseconds(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return std::int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

struct ProcessCpuClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<ProcessCpuClock>;
    static constexpr bool is_steady = true;
    static time_point now() noexcept { return time_point(duration(cpuNanoseconds(CLOCK_PROCESS_CPUTIME_ID))); }
};

class ThreadCpuTimer
{
public:
    ThreadCpuTimer() : m_iStart(Now()) {}
    void restart() { m_iStart = Now(); }
    std::int64_t elapsedMs() const { return (Now() - m_iStart) / 1000000; }

private:
    static std::int64_t Now() { return cpuNanoseconds(CLOCK_THREAD_CPUTIME_ID); }
    std::int64_t m_iStart;
};

} // namespace testsupport
