#include "core/analysis/MP_addreverse.h"

#include "core/runtime/kernelthreads.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

using AddValues = MP_AddReverseValues;

inline int getPacked(const std::uint8_t *d, int i) { return (i & 1) ? (d[i >> 1] >> 4) : (d[i >> 1] & 15); }
inline void setPacked(std::uint8_t *d, int i, int v)
{
    std::uint8_t &b = d[i >> 1];
    b = (i & 1) ? std::uint8_t((b & 0x0F) | (v << 4)) : std::uint8_t((b & 0xF0) | v);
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

namespace {

// ---- one digit per byte ----------------------------------------------------

// Digits i and i + 1 through the pair tables (key from the digit sums).
inline int bytePair(const AddValues &v, int i, int sums, int c)
{
    const int key = sums + c;
    const std::uint16_t e = v.pairSum[key];
    v.target[i] = std::uint8_t(e & 0xFF);
    v.target[i + 1] = std::uint8_t(e >> 8);
    return v.pairCarry[key];
}

inline int pairSums(const std::uint8_t *d, int n, int i)
{
    return (d[i] + d[n - 1 - i]) + 256 * (d[i + 1] + d[n - 2 - i]);
}

// The digits left after the unrolled steps, one at a time.
inline int byteTail(const AddValues &v, int i, int end, int c)
{
    const std::uint8_t *d = v.source;
    for (; i < end; ++i) {
        const int s = d[i] + d[v.n - 1 - i] + c;
        v.target[i] = std::uint8_t(s >= 10 ? s - 10 : s);
        c = s >= 10;
    }
    return c;
}

// `Pairs` pair lookups per step.
template <int Pairs>
int byteUnrolled(const AddValues &v, int i, int end)
{
    const std::uint8_t *d = v.source;
    int c = 0;
    for (; i + 2 * Pairs <= end; i += 2 * Pairs)
        for (int k = 0; k < Pairs; ++k)
            c = bytePair(v, i + 2 * k, pairSums(d, v.n, i + 2 * k), c);
    return byteTail(v, i, end, c);
}

int byteWalkingPointers(const AddValues &v, int i, int end)
{
    const std::uint8_t *a = v.source + i;
    const std::uint8_t *b = v.source + (v.n - 1 - i);
    std::uint8_t *t = v.target + i;
    int c = 0;
    for (; i + 32 <= end; i += 32) {
        for (int k = 0; k < 16; ++k) {
            const int key = (a[0] + b[0]) + 256 * (a[1] + b[-1]) + c;
            const std::uint16_t e = v.pairSum[key];
            t[0] = std::uint8_t(e & 0xFF);
            t[1] = std::uint8_t(e >> 8);
            c = v.pairCarry[key];
            a += 2;
            b -= 2;
            t += 2;
        }
    }
    return byteTail(v, i, end, c);
}

int byteMirrorWord(const AddValues &v, int i, int end)
{
    static_assert(std::endian::native == std::endian::little, "mirrored words are read little-endian");
    const std::uint8_t *d = v.source;
    int c = 0;
    for (; i + 8 <= end; i += 8) {
        // Mirrors of positions i .. i + 7 are the bytes n - 1 - i down to
        // n - 8 - i: one word, whose byte 7 - j mirrors position i + j.
        std::uint64_t w;
        std::memcpy(&w, d + (v.n - 8 - i), 8);
        for (int j = 0; j < 8; j += 2) {
            const int b0 = int((w >> (8 * (7 - j))) & 0xFF);
            const int b1 = int((w >> (8 * (6 - j))) & 0xFF);
            c = bytePair(v, i + j, (d[i + j] + b0) + 256 * (d[i + j + 1] + b1), c);
        }
    }
    return byteTail(v, i, end, c);
}

int byteKeysFirst(const AddValues &v, int i, int end)
{
    const std::uint8_t *d = v.source;
    int c = 0;
    int sums[16];
    for (; i + 32 <= end; i += 32) {
        for (int k = 0; k < 16; ++k)
            sums[k] = pairSums(d, v.n, i + 2 * k);
        for (int k = 0; k < 16; ++k)
            c = bytePair(v, i + 2 * k, sums[k], c);
    }
    return byteTail(v, i, end, c);
}

// ---- two digits per byte ---------------------------------------------------

// Shifted-digit tables for every digit sum 0..19: the digit s mod 10 moved
// into the low (half 0) or high (half 1) four bits, the mask that keeps the
// byte's other half, and the carry. Indexed by half then sum, or by sum
// then half.
using HalfSum = std::array<std::array<std::uint32_t, 20>, 2>;
using SumHalf = std::array<std::array<std::uint32_t, 2>, 20>;

constexpr HalfSum makeHalfSum(int what)
{
    HalfSum t{};
    for (int h = 0; h < 2; ++h)
        for (int s = 0; s < 20; ++s)
            t[h][s] = what == 0 ? std::uint32_t((s % 10) << (4 * h)) : what == 1 ? (h ? 0x0Fu : 0xF0u) : (s >= 10);
    return t;
}
constexpr SumHalf makeSumHalf(int what)
{
    SumHalf t{};
    for (int s = 0; s < 20; ++s)
        for (int h = 0; h < 2; ++h)
            t[s][h] = what == 0 ? std::uint32_t((s % 10) << (4 * h)) : (s >= 10);
    return t;
}
constexpr HalfSum kDigitHS = makeHalfSum(0);
constexpr HalfSum kKeepHS = makeHalfSum(1);
constexpr HalfSum kCarryHS = makeHalfSum(2);
constexpr SumHalf kDigitSH = makeSumHalf(0);
constexpr SumHalf kCarrySH = makeSumHalf(1);

// One digit into its half of the target byte, the other half kept.
inline int packedDigitHS(const AddValues &v, int i, int c)
{
    const int s = getPacked(v.source, i) + getPacked(v.source, v.n - 1 - i) + c;
    const int h = i & 1;
    std::uint8_t &b = v.target[i >> 1];
    b = std::uint8_t((b & kKeepHS[h][s]) | kDigitHS[h][s]);
    return int(kCarryHS[h][s]);
}
inline int packedDigitSH(const AddValues &v, int i, int c)
{
    const int s = getPacked(v.source, i) + getPacked(v.source, v.n - 1 - i) + c;
    const int h = i & 1;
    std::uint8_t &b = v.target[i >> 1];
    b = std::uint8_t((b & (h ? 0x0F : 0xF0)) | kDigitSH[s][h]);
    return int(kCarrySH[s][h]);
}

int packedSingle(const AddValues &v, int i, int end)
{
    int c = 0;
    for (; i < end; ++i)
        c = packedDigitHS(v, i, c);
    return c;
}

// One whole target byte per step: digits i (even) and i + 1. `WholeMirror`
// reads the two mirrored digits as one byte when they share one (n even).
template <bool WholeMirror, bool SumFirst>
int packedBytes(const AddValues &v, int i, int end)
{
    const std::uint8_t *d = v.source;
    const int n = v.n;
    int c = 0;
    if (i < end && (i & 1))
        c = SumFirst ? packedDigitSH(v, i++, c) : packedDigitHS(v, i++, c);
    const bool whole = WholeMirror && (n & 1) == 0;
    for (; i + 1 < end; i += 2) {
        const int a = d[i >> 1];
        int m0, m1; // mirrors of digits i and i + 1
        if (whole) {
            const int k = d[(n - 2 - i) >> 1]; // low: digit n - 2 - i, high: n - 1 - i
            m0 = k >> 4;
            m1 = k & 15;
        } else {
            m0 = getPacked(d, n - 1 - i);
            m1 = getPacked(d, n - 2 - i);
        }
        const int s0 = (a & 15) + m0 + c;
        if constexpr (SumFirst) {
            c = int(kCarrySH[s0][0]);
            const int s1 = (a >> 4) + m1 + c;
            c = int(kCarrySH[s1][1]);
            v.target[i >> 1] = std::uint8_t(kDigitSH[s0][0] | kDigitSH[s1][1]);
        } else {
            c = int(kCarryHS[0][s0]);
            const int s1 = (a >> 4) + m1 + c;
            c = int(kCarryHS[1][s1]);
            v.target[i >> 1] = std::uint8_t(kDigitHS[0][s0] | kDigitHS[1][s1]);
        }
    }
    for (; i < end; ++i)
        c = SumFirst ? packedDigitSH(v, i, c) : packedDigitHS(v, i, c);
    return c;
}

// Four target bytes per step through the packed pair table.
int packedTableSteps(const AddValues &v, int i, int end)
{
    const std::uint8_t *d = v.source;
    const int n = v.n;
    int c = 0;
    if (i < end && (i & 1))
        c = packedDigitSH(v, i++, c);
    for (; i + 8 <= end; i += 8)
        for (int k = i; k < i + 8; k += 2) {
            const int F = d[k >> 1];
            const int K = (getPacked(d, n - 1 - k) << 4) | getPacked(d, n - 2 - k);
            const std::uint8_t *e = v.packedTable + 2 * std::size_t(F + 256 * K + c);
            v.target[k >> 1] = e[0];
            c = e[1];
        }
    for (; i < end; ++i)
        c = packedDigitSH(v, i, c);
    return c;
}

template <int (*Body)(const AddValues &, int, int)>
void runBlock(TaskFuncParams p)
{
    const AddValues &v = *static_cast<const AddValues *>(p.values);
    v.carries[p.band_index] = std::uint8_t(Body(v, p.x_start, p.x_end));
}

} // namespace

void MP_Task_AddReverse0(TaskFuncParams p) { runBlock<byteUnrolled<4>>(p); }
void MP_Task_AddReverse1(TaskFuncParams p) { runBlock<byteUnrolled<16>>(p); }
void MP_Task_AddReverse2(TaskFuncParams p) { runBlock<byteWalkingPointers>(p); }
void MP_Task_AddReverse3(TaskFuncParams p) { runBlock<byteMirrorWord>(p); }
void MP_Task_AddReverse4(TaskFuncParams p) { runBlock<byteKeysFirst>(p); }
void MP_Task_AddReverse0_4Bit(TaskFuncParams p) { runBlock<packedSingle>(p); }
void MP_Task_AddReverse1_4Bit(TaskFuncParams p) { runBlock<packedBytes<false, false>>(p); }
void MP_Task_AddReverse2_4Bit(TaskFuncParams p) { runBlock<packedBytes<true, false>>(p); }
void MP_Task_AddReverse3_4Bit(TaskFuncParams p) { runBlock<packedBytes<true, true>>(p); }
void MP_Task_AddReverse3Table_4Bit(TaskFuncParams p) { runBlock<packedTableSteps>(p); }

int MP_MT_AddReverse(const std::uint8_t *source, std::uint8_t *target, int n, const std::uint16_t *pairSum,
                     const std::uint8_t *pairCarry)
{
    if (n <= 0 || source == nullptr || target == nullptr || pairSum == nullptr || pairCarry == nullptr ||
        !validBytes(source, n))
        return 0;
    AddValues v{source, target, n, pairSum, pairCarry, nullptr, nullptr};
    if (n <= 4096) {
        if (byteUnrolled<4>(v, 0, n)) {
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
        if (packedSingle(v, 0, n)) {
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
        if (packedTableSteps(v, 0, n)) {
            setPacked(target, n, 1);
            return 1;
        }
        return 0;
    }
    return std::max(0, packedInBlocks(v, blocks));
}
