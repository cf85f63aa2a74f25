#pragma once
// Process-wide lookup tables and reference pictures that operators read with
// a 16-bit index. The core initialisation fills them once (MP_UI_Init);
// afterwards they are read-only, so band tasks read them without locks.

#include <cstdint>

enum {
    MP_LUT_ENTRIES = 65536,
    // The 65536-entry tables carry 128 spare entries at the end (always 0).
    MP_LUT_TABLE_SIZE = 65664,
    MP_ANGLE_TABLE_SIZE = 16384,
    MP_BRTEMP_TABLE_SIZE = 131072,
    MP_TEXTURE_PATH_SIZE = 2048,
    MP_COLORCIRCLE_SIZE = 80,
    MP_MANDELBROT_SIZE = 250,
};

// The textures folder given at initialisation, zero-terminated.
extern char MP_texturePath[MP_TEXTURE_PATH_SIZE];

extern float MP_exp_table[MP_LUT_TABLE_SIZE];  // e^(-i / 65535)
extern float MP_sqrt_table[MP_LUT_TABLE_SIZE]; // sqrt(i / 65535)
extern float MP_qurt_table[MP_LUT_TABLE_SIZE]; // fourth root of i / 65535
extern float MP_log2_table[MP_LUT_TABLE_SIZE]; // log2(1 + i / 65535), 0.001 where not positive
extern float MP_sin_table[MP_ANGLE_TABLE_SIZE]; // sin(i * 2 pi / 16384)
extern float MP_cos_table[MP_ANGLE_TABLE_SIZE];
// A signed difference d of two 16-bit values clamped to -32767 .. 32767,
// looked up at d + 65536.
extern std::int16_t MP_brtemp_table[MP_BRTEMP_TABLE_SIZE];

// RGB48 reference pictures of the position box.
extern unsigned short MP_pic_colorcicle[MP_COLORCIRCLE_SIZE * MP_COLORCIRCLE_SIZE * 3];
extern unsigned short MP_pic_mandelbrot[MP_MANDELBROT_SIZE * MP_MANDELBROT_SIZE * 3];
