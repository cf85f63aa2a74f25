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

#include <cstdint>
#include <ctime>

namespace testsupport {

class ThreadCpuTimer
{
public:
    ThreadCpuTimer() : m_iStart(Now()) {}
    void restart() { m_iStart = Now(); }
    std::int64_t elapsedMs() const { return (Now() - m_iStart) / 1000000; }

private:
    static std::int64_t Now()
    {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return std::int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
    }
    std::int64_t m_iStart;
};

} // namespace testsupport
