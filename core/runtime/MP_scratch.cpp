/*
 * Keeps one process-wide block of scratch memory that only a larger request replaces, plus shared
 * tables, a stopwatch, disk and memory queries and nine counters. MP_UpdateBuffer hands out the
 * block and has its pages touched, with g_bufferTouched remembering whether that finished. The
 * block's pointer, size and flag change without a lock, so requests and clears must not run at the
 * same time. The stopwatch start and the counters are atomic.
 */
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_memory.h"

#include "core/runtime/MP_counters.h"
#include "platform/Machine.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

void *MP_buffer = nullptr;
std::uint64_t MP_buffer_size = 0;

namespace {
// False while a cancel request has left pages of the buffer fresh.
bool g_bufferTouched = true;

// Touches the buffer's pages (keeping its contents) once after it grew, and
// again after a cancel request stopped that.
void touchBuffer()
{
    if (MP_buffer_size >= MP_TOUCH_FROM_BYTES && !g_bufferTouched)
        g_bufferTouched = MP_TouchMemory(MP_buffer, std::size_t(MP_buffer_size));
}
} // namespace

void *MP_UpdateBuffer(std::uint64_t bytes)
{
    if (bytes <= MP_buffer_size) {
        // A request of 0 bytes just returns the current block, without finishing an interrupted
        // touch.
        if (bytes > 0)
            touchBuffer();
        return MP_buffer;
    }
    // The old block goes first, so the two never take up memory together; its contents are lost.
    // MP_AllocImageMemory must return memory that std::free accepts.
    std::free(MP_buffer);
    MP_buffer = nullptr;
    MP_buffer_size = 0;
    if (bytes == 0)
        return nullptr;
    if (bytes > std::uint64_t(SIZE_MAX))
        return nullptr;
    MP_buffer = MP_AllocImageMemory(std::size_t(bytes));
    // After a failed allocation the size stays 0, so the next request tries again.
    MP_buffer_size = MP_buffer ? bytes : 0;
    // Must be cleared before the call below, which does nothing while the flag is true.
    g_bufferTouched = false;
    touchBuffer();
    return MP_buffer;
}

bool MP_InScratchBuffer(const void *p, std::uint64_t bytes)
{
    if (MP_buffer == nullptr || p == nullptr)
        return false;
    const auto a = reinterpret_cast<std::uintptr_t>(p);
    const auto s = reinterpret_cast<std::uintptr_t>(MP_buffer);
    // Both ranges are half-open. With a buffer at 1000 of 100 bytes, a block at 1100 does not
    // overlap, while 20 bytes at 990 do.
    return a < s + MP_buffer_size && s < a + bytes;
}

void MP_ClearBuffer()
{
    std::free(MP_buffer);
    MP_buffer = nullptr;
    MP_buffer_size = 0;
}

float MP_temp_table[MP_TEMP_TABLE_SIZE];
float MP_temp2_table[MP_TEMP2_TABLE_SIZE];
float MP_temp3_table[MP_TEMP3_TABLE_SIZE];
float MP_temp4_table[MP_TEMP4_TABLE_SIZE];
float MP_temp5_table[MP_TEMP5_TABLE_SIZE];
std::int32_t MP_itemp_table[MP_ITEMP_TABLE_SIZE];
std::int32_t MP_itemp2_table[MP_ITEMP2_TABLE_SIZE];
float MP_litemp_table[MP_LITEMP_TABLE_SIZE];
float MP_eptemp_table[MP_EPTEMP_TABLE_SIZE];
std::int16_t MP_mwtemp_table[MP_MWTEMP_TABLE_SIZE];

namespace {
// Start of the current measurement. Atomic because loaders and alignment
// threads record and read it concurrently; overlapping measurements still
// share the one start, as intended.
std::atomic<double> g_time{0.0};
} // namespace

double MP_UI_GetActualTime() { return platform::monotonicMilliseconds(); }
double MP_UI_CalcTimeDifference(double start) { return MP_UI_GetActualTime() - start; }
void MP_UI_SetTime() { g_time.store(MP_UI_GetActualTime()); }
double MP_UI_GetTimeDifference() { return MP_UI_GetActualTime() - g_time.load(); }

void MP_UI_GetDiskSpaceInformationInGB(const char *path, double *total, double *free)
{
    const double gib = 1024.0 * 1024.0 * 1024.0;
    platform::DiskFigures d;
    if (path)
        d = platform::diskFigures(path);
    const double t = d.ok ? double(d.totalBytes) / gib : -1.0;
    const double f = d.ok ? double(d.freeBytes) / gib : -1.0;
    if (total)
        *total = t;
    if (free)
        *free = f;
}

void MP_UI_GetMemoryInformation(float *installed, float *usable)
{
    // The fallbacks are written first, so they stand when the query fails.
    if (installed)
        *installed = 4095.0f;
    if (usable)
        *usable = 2047.0f;
    const platform::MemoryFigures mem = platform::memoryFigures();
    if (!mem.ok || mem.installedBytes == 0)
        return;
    const float inst = float(double(mem.installedBytes) / 1048576.0);
    float factor = 0.5f;
    if (inst >= 65536.0f)
        factor = 0.92f;
    else if (inst >= 32768.0f)
        factor = 0.85f;
    else if (inst >= 16384.0f)
        factor = 0.75f;
    else if (inst >= 8192.0f)
        factor = 0.65f;
    // For example, 16384 MiB gives 16384 * 0.75 = 12288, and 1500 MiB gives 750, raised to 1024.
    float use = inst * factor;
    if (use < 1024.0f)
        use = 1024.0f;
    if (installed)
        *installed = inst;
    if (usable)
        *usable = use;
}

std::atomic<std::int64_t> c1{0}, c2{0}, c3{0}, c4{0}, c5{0}, c6{0}, c7{0}, c8{0}, c9{0};

void MP_C1C9_CLEAR()
{
    for (auto *c : {&c1, &c2, &c3, &c4, &c5, &c6, &c7, &c8, &c9})
        c->store(0);
}

void MP_C1C9_PRINT()
{
    const std::atomic<std::int64_t> *cs[] = {&c1, &c2, &c3, &c4, &c5, &c6, &c7, &c8, &c9};
    for (int i = 0; i < 9; ++i)
        std::printf("c%d:%lld\r\n", i + 1, static_cast<long long>(cs[i]->load()));
}
