#pragma once
// The core's scratch buffer and shared scratch tables, millisecond timing,
// disk and memory queries and the diagnostic counters.

#include <cstdint>

// ---- Scratch buffer ----------------------------------------------------------
// One process-wide block that grows on demand and is reused by later runs,
// so that operators needing an image-sized temporary do not pay for fresh
// memory on every call. The pointer is valid until the next request or
// clear; its contents are whatever the last user left. A grown buffer is
// handed out with its pages touched (MP_TouchMemory), so that no pass of
// the calculation meets fresh memory; where a cancel request stopped that,
// the next request touches it again.
extern void *MP_buffer;
extern std::uint64_t MP_buffer_size;
void *MP_UpdateBuffer(std::uint64_t bytes);
void MP_ClearBuffer();
// True when [p, p + bytes) overlaps the scratch buffer: such a block may
// move or be overwritten by the next request.
bool MP_InScratchBuffer(const void *p, std::uint64_t bytes);

// ---- Shared scratch tables -----------------------------------------------------
// Filled by whichever calculation runs for its own use; no two users run at
// the same time.
enum {
    MP_TEMP_TABLE_SIZE = 131200,
    MP_TEMP2_TABLE_SIZE = 65664,
    MP_TEMP3_TABLE_SIZE = 65664,
    MP_TEMP4_TABLE_SIZE = 131200,
    MP_TEMP5_TABLE_SIZE = 65664,
    MP_ITEMP_TABLE_SIZE = 524416,
    MP_ITEMP2_TABLE_SIZE = 65664,
    MP_LITEMP_TABLE_SIZE = 65664,
    MP_EPTEMP_TABLE_SIZE = 65664,
    MP_MWTEMP_TABLE_SIZE = 65664,
};
extern float MP_temp_table[MP_TEMP_TABLE_SIZE];
extern float MP_temp2_table[MP_TEMP2_TABLE_SIZE];
extern float MP_temp3_table[MP_TEMP3_TABLE_SIZE];
extern float MP_temp4_table[MP_TEMP4_TABLE_SIZE];
extern float MP_temp5_table[MP_TEMP5_TABLE_SIZE];
extern std::int32_t MP_itemp_table[MP_ITEMP_TABLE_SIZE];
extern std::int32_t MP_itemp2_table[MP_ITEMP2_TABLE_SIZE];
extern float MP_litemp_table[MP_LITEMP_TABLE_SIZE];
extern float MP_eptemp_table[MP_EPTEMP_TABLE_SIZE];
extern std::int16_t MP_mwtemp_table[MP_MWTEMP_TABLE_SIZE];

// ---- Timing ------------------------------------------------------------------
// Milliseconds on a monotonic clock; only differences are meaningful.
double MP_UI_GetActualTime();
double MP_UI_CalcTimeDifference(double start);
void MP_UI_SetTime();
double MP_UI_GetTimeDifference();

// ---- Machine queries ---------------------------------------------------------
// Size and free space, in GiB, of the file system holding path; -1 and -1
// when it cannot be queried.
void MP_UI_GetDiskSpaceInformationInGB(const char *path, double *total, double *free);
// Installed and usable memory in MiB; 4095 and 2047 when unknown.
void MP_UI_GetMemoryInformation(float *installed, float *usable);

// ---- Diagnostic counters -------------------------------------------------------
void MP_C1C9_CLEAR();
void MP_C1C9_PRINT();
