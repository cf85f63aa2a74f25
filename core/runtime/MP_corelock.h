#pragma once
// The one core-wide lock. The core's globals, tables and scratch buffer are
// shared by every calculation; entries that worker threads (loaders, batch,
// RAW preview, alignment) can reach take this lock so that two calculations
// never overlap. It is recursive: an operator run may call other entries.
//
// A calculation of the lowest rank (a result nobody waits for, computed in
// the background) may hold the lock as a yielding holder: it installs a
// yield function for the time it holds the lock. A thread that finds the
// lock taken calls that function before it waits, and the function makes
// the holder's run end soon (it sets the cancel request its kernels look
// at), so whoever asks for the core waits for a cancel, not for the whole
// background run.

#include <atomic>
#include <mutex>

std::recursive_mutex &MP_CoreMutex();

using MP_CoreYieldFunction = void (*)();

// The yield function of the yielding holder; null when there is none.
inline std::atomic<MP_CoreYieldFunction> &MP_CoreYield()
{
    static std::atomic<MP_CoreYieldFunction> yield{nullptr};
    return yield;
}

class MP_CoreLock
{
public:
    MP_CoreLock() : m_lock(MP_CoreMutex(), std::try_to_lock)
    {
        if (m_lock.owns_lock())
            return;
        if (const MP_CoreYieldFunction yield = MP_CoreYield().load())
            yield();
        m_lock.lock();
    }
    MP_CoreLock(const MP_CoreLock &) = delete;
    MP_CoreLock &operator=(const MP_CoreLock &) = delete;

private:
    std::unique_lock<std::recursive_mutex> m_lock;
};
