#pragma once
// A stand-in for a full-size run in the background: a thread that holds the
// core as its yielding holder until the core is asked for (or the test lets
// it go), then gives it back. An entry called on the test thread while it
// holds the core must take the core before its core work: it asks the
// holder to yield and waits until the core is given back. What happens on
// either side goes into one list, in the order it happens:
//
//   testsupport::CYieldingCoreHolder holder;
//   ASSERT_TRUE(holder.Start());
//   entry();
//   EXPECT_EQ(holder.Finish(), testsupport::CYieldingCoreHolder::GaveWay());
//
// An entry that works in the core without taking it runs while the holder
// still holds the core, and the list reads "entry returned" first. The
// holder also owns the band task pool while it holds the core, as a run
// does: in debug builds, bands another thread queues meanwhile are counted
// by the pool, and the list then ends with "bands queued beside the
// holder", also for an entry that takes the core only after such work.

#include "core/runtime/MP_corelock.h"
#include "core/runtime/kernelthreads.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class CYieldingCoreHolder
{
public:
    CYieldingCoreHolder() = default;
    CYieldingCoreHolder(const CYieldingCoreHolder &) = delete;
    CYieldingCoreHolder &operator=(const CYieldingCoreHolder &) = delete;
    ~CYieldingCoreHolder()
    {
        if (m_Thread.joinable())
            Finish();
    }

    // Starts the holder; true once it holds the core.
    bool Start()
    {
        Current() = this;
        m_Thread = std::thread([this] { Hold(); });
        std::unique_lock<std::mutex> lock(m_Mutex);
        return m_Changed.wait_until(lock, Deadline(), [this] { return m_bHolding; });
    }

    // Notes that the entry has returned, lets the holder go and hands back
    // the list of what happened.
    std::vector<std::string> Finish()
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Events.emplace_back("entry returned");
            m_bLetGo = true;
        }
        m_Changed.notify_all();
        m_Thread.join();
        Current() = nullptr;
        if (CKernelThreads::OverlapReports() != m_iOverlaps)
            m_Events.emplace_back("bands queued beside the holder");
        return m_Events;
    }

    // The list of an entry that took the core before its core work.
    static std::vector<std::string> GaveWay() { return {"yield asked", "core given back", "entry returned"}; }

private:
    static CYieldingCoreHolder *&Current()
    {
        static CYieldingCoreHolder *current = nullptr;
        return current;
    }
    static void Yield()
    {
        CYieldingCoreHolder *h = Current();
        if (!h)
            return;
        {
            std::lock_guard<std::mutex> lock(h->m_Mutex);
            h->m_bYieldAsked = true;
            h->m_Events.emplace_back("yield asked");
        }
        h->m_Changed.notify_all();
    }
    void Hold()
    {
        std::unique_lock<std::recursive_mutex> core(MP_CoreMutex());
        MP_CoreYield().store(&Yield);
        // One band queued and not yet waited for makes this thread the
        // pool's owner until it waits below.
        m_iOverlaps = CKernelThreads::OverlapReports();
        CKernelThreads::AddFunction([] {});
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_bHolding = true;
        m_Changed.notify_all();
        m_Changed.wait_until(lock, Deadline(), [this] { return m_bYieldAsked || m_bLetGo; });
        lock.unlock();
        CKernelThreads::WaitTasks();
        lock.lock();
        m_Events.emplace_back("core given back");
        MP_CoreYield().store(nullptr);
    }

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_bHolding = false, m_bYieldAsked = false, m_bLetGo = false;
    int m_iOverlaps = 0;
    std::vector<std::string> m_Events;
    std::thread m_Thread;
};

// An entry of the table below: what it is, and its call.
struct SCoreEntry {
    const char *name;
    std::function<void()> run;
};

// Each entry, called while a holder holds the core, takes the core before
// its core work.
inline void ExpectEachEntryTakesTheCore(const std::vector<SCoreEntry> &entries)
{
    for (const SCoreEntry &e : entries) {
        SCOPED_TRACE(e.name);
        CYieldingCoreHolder holder;
        ASSERT_TRUE(holder.Start()) << "the background run took the core";
        e.run();
        EXPECT_EQ(holder.Finish(), CYieldingCoreHolder::GaveWay());
    }
}

} // namespace testsupport
