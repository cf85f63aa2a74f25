#pragma once
// The core's small numeric toolkit: scalar and vector helpers in single
// precision, the pseudo-random generators, a sort for 16-bit values and the
// RGB <-> HSV/HSL conversions with the sky and skin likelihoods.

#include <cmath>
#include <cstdint>

#include "core/runtime/MP_settings.h"

struct MP_float3 {
    float x, y, z;
};

// ---- Scalars ---------------------------------------------------------------
inline float MP_min(float a, float b) { return a <= b ? a : b; }
inline float MP_max(float a, float b) { return b <= a ? a : b; }
inline int MP_imin(int a, int b) { return a < b ? a : b; }
inline int MP_imax(int a, int b) { return a > b ? a : b; }

// lo for x < lo, else the smaller of x and hi. NaN gives lo: values that
// reach the core from files must never turn into NaN results.
inline float MP_clamp(float x, float lo, float hi)
{
    if (!(x >= lo))
        return lo;
    return x <= hi ? x : hi;
}
inline int MP_iclamp(int x, int lo, int hi)
{
    if (x < lo)
        return lo;
    return x < hi ? x : hi;
}
inline float MP_sign(float x)
{
    if (x == 0.0f)
        return 0.0f;
    return x > 0.0f ? 1.0f : -1.0f;
}
inline float MP_fabs(float x) { return std::fabs(x); }
// Rounds half away from zero.
inline int MP_f2int(float x) { return x >= 0.0f ? int(x + 0.5f) : int(x - 0.5f); }
inline void MP_swapf(float *a, float *b)
{
    const float t = *a;
    *a = *b;
    *b = t;
}
inline float MP_sqrt(float x) { return std::sqrt(x); }
inline float MP_logb(float x, float base) { return std::log(x) / std::log(base); }
inline float MP_log2(float x) { return std::log(x) / std::log(2.0f); }
inline float MP_pow(float x, float y) { return std::pow(x, y); }
inline float MP_exp(float x) { return std::exp(x); }
inline float MP_log(float x) { return std::log(x); }
inline float MP_log10(float x) { return std::log10(x); }
inline float MP_floor(float x) { return std::floor(x); }
inline float MP_ceil(float x) { return std::ceil(x); }
inline float MP_sin(float x) { return std::sin(x); }
inline float MP_cos(float x) { return std::cos(x); }
inline float MP_tan(float x) { return std::tan(x); }
inline float MP_asin(float x) { return std::asin(x); }
inline float MP_acos(float x) { return std::acos(x); }
inline float MP_atan(float x) { return std::atan(x); }
inline float MP_sinh(float x) { return std::sinh(x); }
inline float MP_cosh(float x) { return std::cosh(x); }
inline float MP_tanh(float x) { return std::tanh(x); }

// ---- Vectors ---------------------------------------------------------------
inline float MP_dot(MP_float3 a, MP_float3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float MP_dotLum(MP_float3 c)
{
    return MP_LuminanzConv[0] * c.x + MP_LuminanzConv[1] * c.y + MP_LuminanzConv[2] * c.z;
}
inline float MP_length(MP_float3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
inline MP_float3 MP_normalize(MP_float3 v)
{
    const float len = MP_length(v);
    if (len > 0.0f)
        return {v.x / len, v.y / len, v.z / len};
    return {0.57735f, 0.57735f, 0.57735f};
}

// ---- Random numbers --------------------------------------------------------
// The linear congruential recurrence of the generators, on one 32-bit state.
inline std::uint32_t MP_randStep(std::uint32_t state) { return state * 214013u + 2531011u; }
inline int MP_randOutput(std::uint32_t state) { return int((state >> 16) & 0x7FFFu); }

// 0 .. 32767. Safe to call from band tasks: every call advances the state
// exactly once, though the order between threads follows the scheduling.
int MP_rand();
void MP_UI_SetNewRandomSeed();
// Stream i of the 1024 array generators; i in 0 .. 1023.
int MP_ArrayRand(int i);
// A repeatable hash of a pixel position mixed with the current state; it
// changes no state.
int MP_randXY(int x, int y);

// ---- Sorting ---------------------------------------------------------------
void MP_UI_quickSortInsertion_ushort_single(unsigned short *values, int first, int last);
void MP_UI_insertionSort_ushort_single(unsigned short *values, int first, int end);
void MP_UI_quickSort_ushort_single(unsigned short *values, int first, int last);
int MP_partition_ushort_single(unsigned short *values, int first, int last);

// ---- Colour spaces ---------------------------------------------------------
void MP_UI_RGBtoHSV(float *h, float *s, float *v, float r, float g, float b);
void MP_UI_RGBtoSV(float *s, float *v, float r, float g, float b);
void MP_UI_HSVtoRGB(float *r, float *g, float *b, float h, float s, float v);
void MP_UI_RGBtoHSL(float *h, float *s, float *l, float r, float g, float b);
float MP_hue2rgb(float p, float q, float t);
void MP_UI_HSLtoRGB(float *r, float *g, float *b, float h, float s, float l);
float MP_UI_HSVToSkyIntensity(float h, float s, float v, float tolerance);
float MP_UI_HSVToSkinIntensity(float h, float s, float v, float tolerance);
