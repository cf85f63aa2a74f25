#include "core/analysis/MP_addreverse.h"

#include "core/runtime/kernelthreads.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

namespace {

struct AddValues {
    const std::uint8_t *source;
    std::uint8_t *target;
    int n;
    const std::uint16_t *pairSum;
    const std::uint8_t *pairCarry;
    const std::uint8_t *packedTable;
    std::uint8_t *carries;
};

inline int getPacked(const std::uint8_t *d, int i) { return (i & 1) ? (d[i >> 1] >> 4) : (d[i >> 1] & 15); }
inline void setPacked(std::uint8_t *d, int i, int v)
{
    std::uint8_t &b = d[i >> 1];
    b = (i & 1) ? std::uint8_t((b & 0x0F) | (v << 4)) : std::uint8_t((b & 0xF0) | v);
}

// Digits [start, end) of the byte form; returns the outgoing carry.
int addBytes(const AddValues &v, int start, int end)
{
    const std::uint8_t *d = v.source;
    const int n = v.n;
    int c = 0, i = start;
    for (; i + 1 < end; i += 2) {
        const int key = (d[i] + d[n - 1 - i]) + 256 * (d[i + 1] + d[n - 2 - i]) + c;
        const std::uint16_t e = v.pairSum[key];
        v.target[i] = std::uint8_t(e & 0xFF);
        v.target[i + 1] = std::uint8_t(e >> 8);
        c = v.pairCarry[key];
    }
    for (; i < end; ++i) {
        const int s = d[i] + d[n - 1 - i] + c;
        v.target[i] = std::uint8_t(s >= 10 ? s - 10 : s);
        c = s >= 10;
    }
    return c;
}

// Digits [start, end) of the packed form, start even; returns the carry.
int addPacked(const AddValues &v, int start, int end, bool useTable)
{
    const std::uint8_t *d = v.source;
    const int n = v.n;
    int c = 0, i = start;
    if (useTable && v.packedTable != nullptr) {
        for (; i + 1 < end; i += 2) {
            const int F = d[i >> 1];
            const int K = (getPacked(d, n - 1 - i) << 4) | getPacked(d, n - 2 - i);
            const std::uint8_t *e = v.packedTable + 2 * std::size_t(F + 256 * K + c);
            v.target[i >> 1] = e[0];
            c = e[1];
        }
    }
    for (; i < end; ++i) {
        const int s = getPacked(d, i) + getPacked(d, n - 1 - i) + c;
        setPacked(v.target, i, s >= 10 ? s - 10 : s);
        c = s >= 10;
    }
    return c;
}

// Adds each block's outgoing carry where the block ends, from the last
// block down; returns 1 when the number grew by a digit.
template <typename Get, typename Set>
int carryPass(int n, int blocks, const std::uint8_t *carries, const int *ends, Get get, Set set)
{
    int length = n;
    for (int j = blocks - 1; j >= 0; --j) {
        if (!carries[j])
            continue;
        int pos = ends[j];
        if (pos >= length) {
            set(pos, 1);
            ++length;
            continue;
        }
        int digit = get(pos) + 1;
        while (digit > 9) {
            set(pos, digit - 10);
            ++pos;
            if (pos >= length) {
                set(pos, 1);
                ++length;
                break;
            }
            digit = get(pos) + 1;
        }
        if (digit <= 9)
            set(pos, digit);
    }
    return length > n ? 1 : 0;
}

bool validBytes(const std::uint8_t *d, int n)
{
    for (int i = 0; i < n; ++i)
        if (d[i] > 9)
            return false;
    return true;
}

bool validPacked(const std::uint8_t *d, int n)
{
    for (int i = 0; i < n; ++i)
        if (getPacked(d, i) > 9)
            return false;
    return true;
}

// Queues the digits [0, n) in `blocks` blocks on the pool, block j ending at
// ends[j] with its carry cleared, and waits for them. `align16` puts every
// inner border on a multiple of 16 digits.
void runDigitBlocks(MP_TaskFunction task, AddValues &v, int blocks, int *ends, bool align16)
{
    const int n = v.n;
    int start = 0;
    for (int j = 0; j < blocks; ++j) {
        int end = n;
        if (j < blocks - 1) {
            int e = int(double(j + 1) * double(n) / double(blocks));
            if (align16)
                e &= ~15;
            end = std::min(n, e);
        }
        end = std::max(end, start);
        v.carries[j] = 0;
        ends[j] = end;
        if (end > start) {
            TaskFuncParams p;
            p.x_start = start;
            p.x_end = end;
            p.band_index = j;
            p.values = &v;
            C_AddTask(task, p);
        }
        start = end;
    }
    C_WaitTasks();
}

// Runs the packed step in `blocks` blocks whose borders are multiples of
// 16 digits, so that no target byte is shared by two blocks.
int packedInBlocks(const AddValues &base, int blocks)
{
    const int n = base.n;
    std::unique_ptr<std::uint8_t[]> carries(new (std::nothrow) std::uint8_t[std::size_t(blocks)]);
    std::unique_ptr<int[]> ends(new (std::nothrow) int[std::size_t(blocks)]);
    if (!carries || !ends)
        return -1;
    AddValues v = base;
    v.carries = carries.get();
    runDigitBlocks(MP_Task_AddReverse3Table_4Bit, v, blocks, ends.get(), true);
    return carryPass(
        n, blocks, carries.get(), ends.get(), [&](int i) { return getPacked(v.target, i); },
        [&](int i, int d) { setPacked(v.target, i, d); });
}

} // namespace

void MP_Task_AddReverse1(TaskFuncParams p)
{
    const AddValues &v = *static_cast<const AddValues *>(p.values);
    v.carries[p.band_index] = std::uint8_t(addBytes(v, p.x_start, p.x_end));
}

void MP_Task_AddReverse3Table_4Bit(TaskFuncParams p)
{
    const AddValues &v = *static_cast<const AddValues *>(p.values);
    v.carries[p.band_index] = std::uint8_t(addPacked(v, p.x_start, p.x_end, true));
}

int MP_MT_AddReverse(const std::uint8_t *source, std::uint8_t *target, int n, const std::uint16_t *pairSum,
                     const std::uint8_t *pairCarry)
{
    if (n <= 0 || source == nullptr || target == nullptr || pairSum == nullptr || pairCarry == nullptr ||
        !validBytes(source, n))
        return 0;
    AddValues v{source, target, n, pairSum, pairCarry, nullptr, nullptr};
    if (n <= 4096) {
        if (addBytes(v, 0, n)) {
            target[n] = 1;
            return 1;
        }
        return 0;
    }
    constexpr int kBlocks = 256;
    std::uint8_t carries[kBlocks];
    int ends[kBlocks];
    v.carries = carries;
    runDigitBlocks(MP_Task_AddReverse1, v, kBlocks, ends, false);
    return carryPass(
        n, kBlocks, carries, ends, [&](int i) { return int(target[i]); },
        [&](int i, int d) { target[i] = std::uint8_t(d); });
}

int MP_MT_AddReverse4Bit(const std::uint8_t *source, std::uint8_t *target, int n, const std::uint8_t *packedTable)
{
    if (n <= 0 || source == nullptr || target == nullptr || packedTable == nullptr || !validPacked(source, n))
        return 0;
    AddValues v{source, target, n, nullptr, nullptr, packedTable, nullptr};
    if (n <= 4096) {
        if (addPacked(v, 0, n, false)) {
            setPacked(target, n, 1);
            return 1;
        }
        return 0;
    }
    return std::max(0, packedInBlocks(v, 256));
}

int MP_MT_AddReverse4BitThreads(const std::uint8_t *source, std::uint8_t *target, int n,
                                const std::uint8_t *packedTable, int blocks)
{
    if (n <= 0 || source == nullptr || target == nullptr || packedTable == nullptr || !validPacked(source, n))
        return 0;
    blocks = std::max(1, blocks);
    AddValues v{source, target, n, nullptr, nullptr, packedTable, nullptr};
    if (std::int64_t(16) * blocks >= n) {
        if (addPacked(v, 0, n, true)) {
            setPacked(target, n, 1);
            return 1;
        }
        return 0;
    }
    return std::max(0, packedInBlocks(v, blocks));
}
