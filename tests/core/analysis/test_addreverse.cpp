/*
 * Checks the sum of a decimal number and its own digit reversal, held either one digit to a byte
 * or packed two to a byte, against a schoolbook sum. The lookup tables are built once and handed
 * to the drivers and, through MP_AddReverseValues, to the block tasks. checkAllForms compares the
 * three drivers with the reference, while runTask calls a single task by hand and settles the
 * carry between two blocks itself. Digits run least significant first throughout, and a driver
 * returns 1 when the sum has one digit more than the input.
 */
#include "core/analysis/MP_addreverse.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Digits = std::vector<std::uint8_t>;

struct Tables {
    // The largest key is 18 + 256 * 18 + 1 = 4627, hence 4628 entries. Slots no digit pair reaches
    // keep 0xFF bytes, which are no digits, so a lookup with a wrong key shows up in the sum.
    std::vector<std::uint16_t> pairSum = std::vector<std::uint16_t>(4628, 0xFFFF);
    std::vector<std::uint8_t> pairCarry = std::vector<std::uint8_t>(4628, 0xFF);
    // Two bytes for each key, the digits and then the carry. The largest key is 255 + 256 * 255 +
    // 1 = 65536, so there are 65537 keys.
    std::vector<std::uint8_t> packed = std::vector<std::uint8_t>(2 * 65537, 0xFF);
    Tables()
    {
        for (int s0 = 0; s0 <= 18; ++s0)
            for (int s1 = 0; s1 <= 18; ++s1)
                for (int c = 0; c <= 1; ++c) {
                    // s0 and s1 are sums of two neighbouring digit pairs, c the carry coming in.
                    // For s0 = 9, s1 = 4, c = 1: t0 = 10 gives digit 0 and carry 1, t1 = 5, so the
                    // entry is 0x0500 and the carry out 0. Keys with the same s0 + c coincide,
                    // which is harmless because the result depends only on that sum.
                    const int t0 = s0 + c, d0 = t0 % 10, c1 = t0 >= 10, t1 = s1 + c1;
                    pairSum[s0 + 256 * s1 + c] = std::uint16_t(d0 | ((t1 % 10) << 8));
                    pairCarry[s0 + 256 * s1 + c] = std::uint8_t(t1 >= 10);
                }
        for (int F = 0; F < 256; ++F)
            for (int K = 0; K < 256; ++K)
                for (int c = 0; c <= 1; ++c) {
                    // F comes from the number read forwards, K from its mirrored end, so the
                    // halves of K are taken in the opposite order. For F = 0x25, K = 0x71, c = 0:
                    // 5 + 7 = 12 leaves 2 and carries 1, 2 + 1 + 1 = 4, so the byte is 0x42 with
                    // carry 0.
                    const int a0 = F & 15, a1 = F >> 4, b0 = K >> 4, b1 = K & 15;
                    if (a0 > 9 || a1 > 9 || b0 > 9 || b1 > 9)
                        continue; // keys of non-digits overlap real ones (255 + 1 = 256 + 0)
                    const int t0 = a0 + b0 + c, c1 = t0 >= 10, t1 = a1 + b1 + c1;
                    const std::size_t key = std::size_t(F + 256 * K + c);
                    packed[2 * key] = std::uint8_t((t0 % 10) | ((t1 % 10) << 4));
                    packed[2 * key + 1] = std::uint8_t(t1 >= 10);
                }
    }
};
// Built on the first call and then shared read-only by the tests.
const Tables &tables()
{
    static Tables t;
    return t;
}

// Schoolbook reference, digits least significant first.
Digits reference(const Digits &d)
{
    const int n = int(d.size());
    Digits out;
    int c = 0;
    for (int i = 0; i < n; ++i) {
        const int s = d[i] + d[n - 1 - i] + c;
        out.push_back(std::uint8_t(s % 10));
        c = s >= 10;
    }
    // The sum of two n-digit numbers is below 2 * 10^n, so the extra digit can only be 1. The
    // output grows exactly in this case, which is how checkAllForms learns the expected return
    // value.
    if (c)
        out.push_back(1);
    return out;
}

// Digit i goes into byte i / 2, even positions in the low half: {9, 8} becomes 0x89. `bytes` must
// be at least half the digit count, rounded up; unused halves stay 0.
Digits pack(const Digits &d, std::size_t bytes)
{
    Digits p(bytes, 0);
    for (std::size_t i = 0; i < d.size(); ++i)
        p[i / 2] |= std::uint8_t(d[i] << ((i & 1) * 4));
    return p;
}

// `count` may include a half that was never written, so the result can hold values above 9;
// runTask relies on that.
Digits unpack(const Digits &p, int count)
{
    Digits d;
    for (int i = 0; i < count; ++i)
        d.push_back(std::uint8_t((p[std::size_t(i) / 2] >> ((i & 1) * 4)) & 15));
    return d;
}

// Runs all three forms on `d` and checks them against the reference.
void checkAllForms(const Digits &d, int blocks)
{
    const Tables &t = tables();
    const int n = int(d.size());
    const Digits want = reference(d);
    const int grew = int(want.size()) > n;

    // One place more than the input, for a possible final carry. The resize below cuts that place
    // off when the sum did not grow.
    Digits target(std::size_t(n) + 1, 0xEE);
    EXPECT_EQ(MP_MT_AddReverse(d.data(), target.data(), n, t.pairSum.data(), t.pairCarry.data()), grew) << n;
    target.resize(want.size());
    EXPECT_EQ(target, want) << n;

    const Digits src = pack(d, std::size_t(n + 1) / 2);
    for (int form = 0; form < 2; ++form) {
        // Room for n + 1 digits, rounded up to whole bytes: n = 2 and n = 3 both need 2.
        const std::size_t bytes = std::size_t(n + 2) / 2;
        Digits packed(bytes, 0xA0 | 0x0A); // both halves hold 10, never a digit
        const int r = form == 0 ? MP_MT_AddReverse4Bit(src.data(), packed.data(), n, t.packed.data())
                                : MP_MT_AddReverse4BitThreads(src.data(), packed.data(), n, t.packed.data(), blocks);
        EXPECT_EQ(r, grew) << n << " form " << form;
        const Digits got = unpack(packed, int(want.size()));
        EXPECT_EQ(got, want) << n << " form " << form;
        // Names the position, since a failed comparison of long vectors prints only their
        // beginning.
        for (std::size_t i = 0; i < want.size() && i < got.size(); ++i)
            if (got[i] != want[i]) {
                ADD_FAILURE() << "first difference at " << i << " of " << n;
                break;
            }
        if (!grew && (n & 1)) { // digit n's half (the high half of the last byte) is untouched
            EXPECT_EQ(packed[bytes - 1] >> 4, 0xA) << n;
        }
    }
}

TEST(AddReverse, WorkedExamples)
{
    checkAllForms({5, 5}, 4);       // 55 + 55 = 110
    checkAllForms({9, 8}, 4);       // 89 + 98 = 187
    checkAllForms({2, 1}, 4);       // 12 + 21 = 33
    checkAllForms({7}, 4);          // 7 + 7 = 14
    // Each pair gives 9 + 9 = 18, so every position carries: the lowest digit is 8, the others are
    // 9 and a 1 follows. A block that missed its incoming carry would show an 8 at its start.
    checkAllForms(Digits(5000, 9), 7);
    checkAllForms(Digits(4096, 9), 3);
    checkAllForms(Digits(4097, 9), 3);
}

TEST(AddReverse, RandomLongNumbersAgreeAcrossFormsAndThreads)
{
    const int saved = MP_UI_GetIdealThreadCount();
    std::mt19937 rng(3);
    for (int t : {1, 3, 8}) {
        MP_UI_SetIdealThreadCount(t);
        for (int n : {4095, 5001, 12345, 100000}) {
            Digits d(std::size_t(n), 0);
            for (auto &x : d)
                x = std::uint8_t(rng() % 10);
            // A run of nines in the middle carries across block borders.
            for (int i = n / 2 - 300; i < n / 2 + 300; ++i)
                d[std::size_t(i)] = 9;
            checkAllForms(d, 37);
        }
    }
    // The comparisons above do not end the test when they fail, so the thread count is put back
    // then too.
    MP_UI_SetIdealThreadCount(saved);
}

// Runs one block task over digits [0, n) split at `split` (0 for one block)
// and adds the first block's carry where it ends, as the drivers do.
Digits runTask(MP_TaskFunction task, bool packed, const Digits &d, int split)
{
    const Tables &t = tables();
    const int n = int(d.size());
    const Digits src = packed ? pack(d, std::size_t(n + 1) / 2) : d;
    Digits target(packed ? std::size_t(n + 2) / 2 : std::size_t(n) + 1, packed ? 0xAA : 0xEE);
    // Starts as a nonzero value, so a last block that never stores a zero carry appears to
    // overflow.
    std::uint8_t carries[2] = {0xFF, 0xFF};
    MP_AddReverseValues v{src.data(), target.data(), n, t.pairSum.data(), t.pairCarry.data(), t.packed.data(), carries};
    const int borders[3] = {0, split, n};
    // With split 0 only the second slot runs: borders[1] is 0, so it covers [0, n) and its carry
    // lands in carries[1], as the last block's does.
    for (int b = split > 0 ? 0 : 1; b < 2; ++b) {
        TaskFuncParams p;
        p.x_start = borders[b];
        p.x_end = borders[b + 1];
        p.band_index = b;
        p.values = &v;
        task(p);
    }
    Digits out = packed ? unpack(target, n + 1) : target;
    // The filler reads back as 10 or 0xEE. It must become 0 before the carry below ripples,
    // because a 0 at digit n is what stops the loop inside the vector.
    if (out[std::size_t(n)] > 9) // digit n untouched so far
        out[std::size_t(n)] = 0;
    if (split > 0 && carries[0]) { // schoolbook carry into the second block
        int i = split;
        // Nines turn to 0 until a smaller digit takes the one: 9, 9, 4 becomes 0, 0, 5.
        while (out[std::size_t(i)] == 9)
            out[std::size_t(i++)] = 0;
        out[std::size_t(i)] += 1;
    }
    if (carries[1])
        out[std::size_t(n)] = 1;
    // The reference has no leading zero place, so it is dropped before comparing.
    if (out[std::size_t(n)] == 0)
        out.pop_back();
    return out;
}

TEST(AddReverse, EveryBlockTaskAgreesWithTheDriversTasks)
{
    struct Case {
        const char *name;
        MP_TaskFunction task;
        bool packed;
    };
    const Case cases[] = {
        {"0", MP_Task_AddReverse0, false},           {"1", MP_Task_AddReverse1, false},
        {"2", MP_Task_AddReverse2, false},           {"3", MP_Task_AddReverse3, false},
        {"4", MP_Task_AddReverse4, false},           {"0_4Bit", MP_Task_AddReverse0_4Bit, true},
        {"1_4Bit", MP_Task_AddReverse1_4Bit, true},  {"2_4Bit", MP_Task_AddReverse2_4Bit, true},
        {"3_4Bit", MP_Task_AddReverse3_4Bit, true},  {"3Table_4Bit", MP_Task_AddReverse3Table_4Bit, true},
    };
    std::mt19937 rng(11);
    std::vector<Digits> numbers = {{5, 5}, {9, 8}, {2, 1}, {7}, Digits(5000, 9)};
    for (int n : {31, 32, 33, 100, 1001}) {
        Digits d(static_cast<std::size_t>(n), 0);
        for (auto &x : d)
            x = std::uint8_t(rng() % 10);
        numbers.push_back(d);
    }
    for (const Digits &d : numbers) {
        const Digits want = reference(d);
        const int n = int(d.size());
        for (const Case &c : cases) {
            const Digits byByte = runTask(MP_Task_AddReverse1, false, d, 0);
            const Digits byPacked = runTask(MP_Task_AddReverse3Table_4Bit, true, d, 0);
            // Tasks are compared within their own storage form. The byte form is tied to the
            // reference at the end of the loop, and the split runs are compared with it directly.
            EXPECT_EQ(runTask(c.task, c.packed, d, 0), c.packed ? byPacked : byByte) << c.name << " n=" << n;
            if (n > 64) { // two blocks, border on a multiple of 16 digits
                EXPECT_EQ(runTask(c.task, c.packed, d, (n / 2) & ~15), want) << c.name << " split n=" << n;
            }
        }
        EXPECT_EQ(runTask(MP_Task_AddReverse1, false, d, 0), want) << n;
    }
}

TEST(AddReverse, BadInputWritesNothing)
{
    const Tables &t = tables();
    Digits target(8, 0xEE);
    const Digits d = {1, 2, 3};
    // 0 is also the answer for a sum that did not grow, so the return value alone proves no
    // rejection; the untouched target at the end does.
    EXPECT_EQ(MP_MT_AddReverse(d.data(), target.data(), 0, t.pairSum.data(), t.pairCarry.data()), 0);
    EXPECT_EQ(MP_MT_AddReverse(d.data(), target.data(), -4, t.pairSum.data(), t.pairCarry.data()), 0);
    EXPECT_EQ(MP_MT_AddReverse(d.data(), target.data(), 3, nullptr, t.pairCarry.data()), 0);
    const Digits bad = {1, 200, 3}; // would index past the tables
    EXPECT_EQ(MP_MT_AddReverse(bad.data(), target.data(), 3, t.pairSum.data(), t.pairCarry.data()), 0);
    EXPECT_EQ(MP_MT_AddReverse4Bit(bad.data(), target.data(), 4, t.packed.data()), 0); // digit 3 is 12
    EXPECT_EQ(MP_MT_AddReverse4BitThreads(d.data(), target.data(), 0, t.packed.data(), 4), 0);
    EXPECT_EQ(target, Digits(8, 0xEE));
}

} // namespace
