#pragma once
// One step of the reverse-and-add iteration on a long decimal number: the
// number plus the number with its digits reversed. Digits are stored least
// significant first, one per byte or packed two per byte (digit i in byte
// i / 2, low four bits when i is even, high four bits when odd). The target
// must hold n + 1 digits and be a different buffer from the source.
//
// The drivers return 1 when the sum has n + 1 digits, else 0. They return
// 0 and write nothing when n <= 0, a buffer is missing, or a digit of the
// source is above 9 (such a digit would index past the caller's tables).
// Large numbers are split into blocks on the band task pool; blocks write
// disjoint target bytes and their own carry slot, and the carries are
// added on the calling thread afterwards.

#include <cstdint>

struct TaskFuncParams;

// pairSum / pairCarry: for the key (a0 + b0) + 256 * (a1 + b1) + c (two
// neighbouring digits a0, a1, their mirrored digits b0, b1, incoming carry
// c) the two result digits (low byte the lower digit) and the outgoing
// carry; keys stay below 4628.
int MP_MT_AddReverse(const std::uint8_t *source, std::uint8_t *target, int n, const std::uint16_t *pairSum,
                     const std::uint8_t *pairCarry);

// packedTable: for the key F + 256 * K + c (F a source byte of two digits,
// K the byte of their mirrored digits, high digit mirrored to F's low one,
// c the incoming carry) two bytes: the result byte and the outgoing carry;
// 65537 keys.
int MP_MT_AddReverse4Bit(const std::uint8_t *source, std::uint8_t *target, int n, const std::uint8_t *packedTable);
// The same with the caller's block count (below 1 counts as 1); the calling
// thread does the step alone when 16 * blocks >= n. Returns 0 and writes
// nothing when the block arrays cannot be allocated.
int MP_MT_AddReverse4BitThreads(const std::uint8_t *source, std::uint8_t *target, int n,
                                const std::uint8_t *packedTable, int blocks);

// The task value block of the block tasks (TaskFuncParams::values). Each
// task computes target digits x_start .. x_end - 1 of one step and stores
// its outgoing carry in carries[band_index]. The byte tasks read pairSum
// and pairCarry, the packed tasks packedTable (only ...3Table_4Bit) and
// their own shifted-digit tables. Packed blocks start on an even digit
// and end on an even digit or at n, so that no two blocks share a byte.
struct MP_AddReverseValues {
    const std::uint8_t *source;
    std::uint8_t *target;
    int n;
    const std::uint16_t *pairSum;
    const std::uint8_t *pairCarry;
    const std::uint8_t *packedTable;
    std::uint8_t *carries;
};

// Block tasks. They all compute the same digits and differ only in how
// far each loop step is unrolled and how the mirrored digits are read.
// One digit per byte, through the pair tables:
void MP_Task_AddReverse0(TaskFuncParams p); // 8 digits per step
void MP_Task_AddReverse1(TaskFuncParams p); // 32 digits per step
void MP_Task_AddReverse2(TaskFuncParams p); // 32 digits, one walking pointer per side
void MP_Task_AddReverse3(TaskFuncParams p); // 8 digits, mirrored digits read as one 64-bit word
void MP_Task_AddReverse4(TaskFuncParams p); // 32 digits, keys first, lookups afterwards
// Two digits per byte, through the shifted-digit tables:
void MP_Task_AddReverse0_4Bit(TaskFuncParams p); // 1 digit per step
void MP_Task_AddReverse1_4Bit(TaskFuncParams p); // 1 target byte per step, mirrored digits one by one
void MP_Task_AddReverse2_4Bit(TaskFuncParams p); // 1 target byte, mirrored byte read whole when aligned
void MP_Task_AddReverse3_4Bit(TaskFuncParams p); // as ...2_4Bit, tables ordered by sum first
void MP_Task_AddReverse3Table_4Bit(TaskFuncParams p); // 4 target bytes per step through packedTable
