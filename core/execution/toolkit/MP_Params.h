#pragma once
// The parameter record every pixel operator reads. The OpenCL program
// declares the same record as `Params`, field for field with the same widths
// and natural alignment, and the host record is copied byte for byte into a
// device buffer; the static_asserts below pin the layout both sides share.

#include <cstddef>
#include <cstdint>

#define MP_MAX_PARAMETER 11
#define MP_MAX_PARAMETERSETS 256
#define MP_MAX_GEOMETRYSETS 32
#define MP_MAX_KERNEL_HEIGHT 500
#define MP_KERNELSTRIPE_HEIGHT 500
#define MP_SPLINE_SEGMENTS 7
#define MP_LX_SIZE (2 * MP_MAX_KERNEL_HEIGHT + 1)

struct MP_Params {
    std::int32_t loopstep;                 // sampling step: 1 maximal .. 4 low
    float lumr, lumg, lumb;                // luminance weights
    float lummin, lummax;                  // black and white point, 0..1
    float previewscalingfactor;            // buffer size relative to the full image
    float kernel_exponent;                 // superquadric kernel exponent
    float anim_count;
    float gpu_loopstep_mulitplier;
    float cpu_loopstep_mulitplier;
    float unit_kernel_multiplier;
    float tmedgeprotectexp;
    float tmedgeprotectmul;
    std::int32_t panoramamode;             // 1: the image wraps horizontally
    std::int32_t geometry_needed;
    std::int32_t geometry_addidx[MP_MAX_GEOMETRYSETS];
    std::int32_t geometry_addam;
    std::int32_t geometry_subidx[MP_MAX_GEOMETRYSETS];
    std::int32_t geometry_subam;
    std::int32_t width;
    std::int32_t height;
    std::int32_t y_offset;                 // image row of the buffer's first row
    float a[MP_SPLINE_SEGMENTS];           // spline coefficients per segment
    float b[MP_SPLINE_SEGMENTS];
    float c[MP_SPLINE_SEGMENTS];
    float d[MP_SPLINE_SEGMENTS];
    float xp[MP_SPLINE_SEGMENTS];          // start abscissa of each segment
    float p[MP_MAX_PARAMETER][MP_MAX_PARAMETERSETS]; // the parameter rows
    std::int16_t lx[MP_LX_SIZE];           // superquadric row half-widths, centred at 500
    std::int16_t lx_max;
    std::int32_t depthmapwidth;
    std::int32_t depthmapheight;
    // A reference to an attached depth map; nothing reads it. Eight bytes
    // aligned to 8: the device side declares it as char[8] with aligned(8)
    // so that both records have the same size.
    alignas(8) unsigned char depthmap[8];
};

static_assert(offsetof(MP_Params, loopstep) == 0);
static_assert(offsetof(MP_Params, lumr) == 4);
static_assert(offsetof(MP_Params, kernel_exponent) == 28);
static_assert(offsetof(MP_Params, tmedgeprotectmul) == 52);
static_assert(offsetof(MP_Params, panoramamode) == 56);
static_assert(offsetof(MP_Params, geometry_needed) == 60);
static_assert(offsetof(MP_Params, geometry_addidx) == 64);
static_assert(offsetof(MP_Params, geometry_addam) == 192);
static_assert(offsetof(MP_Params, geometry_subidx) == 196);
static_assert(offsetof(MP_Params, geometry_subam) == 324);
static_assert(offsetof(MP_Params, width) == 328);
static_assert(offsetof(MP_Params, height) == 332);
static_assert(offsetof(MP_Params, y_offset) == 336);
static_assert(offsetof(MP_Params, a) == 340);
static_assert(offsetof(MP_Params, xp) == 452);
static_assert(offsetof(MP_Params, p) == 480);
static_assert(offsetof(MP_Params, lx) == 11744);
static_assert(offsetof(MP_Params, lx_max) == 13746);
static_assert(offsetof(MP_Params, depthmapwidth) == 13748);
static_assert(offsetof(MP_Params, depthmapheight) == 13752);
static_assert(offsetof(MP_Params, depthmap) == 13760);
static_assert(sizeof(MP_Params) == 13768);
