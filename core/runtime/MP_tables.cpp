// Storage of the core's lookup tables and reference pictures.

#include "core/runtime/MP_tables.h"

char MP_texturePath[MP_TEXTURE_PATH_SIZE];
float MP_exp_table[MP_LUT_TABLE_SIZE];
float MP_sqrt_table[MP_LUT_TABLE_SIZE];
float MP_qurt_table[MP_LUT_TABLE_SIZE];
float MP_log2_table[MP_LUT_TABLE_SIZE];
float MP_sin_table[MP_ANGLE_TABLE_SIZE];
float MP_cos_table[MP_ANGLE_TABLE_SIZE];
// A difference of two 16-bit values lies in -65535 .. 65535, so the index d + 65536 runs from 1 to
// 131071 and stays inside the table.
std::int16_t MP_brtemp_table[MP_BRTEMP_TABLE_SIZE];
unsigned short MP_pic_colorcicle[MP_COLORCIRCLE_SIZE * MP_COLORCIRCLE_SIZE * 3];
unsigned short MP_pic_mandelbrot[MP_MANDELBROT_SIZE * MP_MANDELBROT_SIZE * 3];
