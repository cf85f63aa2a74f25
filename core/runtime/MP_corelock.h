#pragma once
// The one core-wide lock. The core's globals, tables and scratch buffer are
// shared by every calculation; entries that worker threads (loaders, batch,
// RAW preview, alignment) can reach take this lock so that two calculations
// never overlap. It is recursive: an operator run may call other entries.

#include <mutex>

std::recursive_mutex &MP_CoreMutex();

class MP_CoreLock
{
public:
    MP_CoreLock() : m_lock(MP_CoreMutex()) {}
    MP_CoreLock(const MP_CoreLock &) = delete;
    MP_CoreLock &operator=(const MP_CoreLock &) = delete;

private:
    std::lock_guard<std::recursive_mutex> m_lock;
};
