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

// Block tasks (block number in band_index; digits x_start .. x_end - 1).
void MP_Task_AddReverse1(TaskFuncParams p);
void MP_Task_AddReverse3Table_4Bit(TaskFuncParams p);
