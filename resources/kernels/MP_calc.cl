/*
 * Device twins of the calculation core's operators. Every kernel takes the
 * same five arguments: the width and height of the buffers in pixels, the
 * source and destination RGB48 buffers (three 16-bit channels per pixel) and
 * the parameter record. The record below matches the host record field for
 * field with the same widths and natural alignment; the host copies it byte
 * for byte. The CPU operators are the reference: a twin computes the same
 * result within rounding.
 */

#define MP_MAX_PARAMETER 11
#define MP_MAX_PARAMETERSETS 256
#define MP_MAX_GEOMETRYSETS 32
#define MP_MAX_KERNEL_HEIGHT 500
#define MP_LX_SIZE (2 * MP_MAX_KERNEL_HEIGHT + 1)

typedef struct {
    int loopstep;
    float lumr, lumg, lumb;
    float lummin, lummax;
    float previewscalingfactor;
    float kernel_exponent;
    float anim_count;
    float gpu_loopstep_mulitplier;
    float cpu_loopstep_mulitplier;
    float unit_kernel_multiplier;
    float tmedgeprotectexp;
    float tmedgeprotectmul;
    int panoramamode;
    int geometry_needed;
    int geometry_addidx[MP_MAX_GEOMETRYSETS];
    int geometry_addam;
    int geometry_subidx[MP_MAX_GEOMETRYSETS];
    int geometry_subam;
    int width;
    int height;
    int y_offset;
    float a[7];
    float b[7];
    float c[7];
    float d[7];
    float xp[7];
    float p[MP_MAX_PARAMETER][MP_MAX_PARAMETERSETS];
    short lx[MP_LX_SIZE];
    short lx_max;
    int depthmapwidth;
    int depthmapheight;
    /* eight bytes aligned to 8, as on the host */
    char depthmap[8] __attribute__((aligned(8)));
} Params;

/* The host builds the calculation core without contracting a * b + c into
 * one rounding; the twins do the same, so that sums and weights round as
 * they do on the CPU. */
#pragma OPENCL FP_CONTRACT OFF

/* ==== Device helpers shared by the twins ===================================
 * Written once here and used by every kernel below. The layer blend modes and
 * the geometry sets are switched on by the FEATURE_FILTERLIST_* lines the host
 * puts in front of this text; without them a twin blends as "Normal" and
 * treats every pixel as selected. */

/* ---- Samples ------------------------------------------------------------ */

/* Work values are sample x 1/65535 in single precision, as on the host. */
#define MP_SAMPLE_C (1.0f / 65535.0f)

/* lo below lo (and for NaN, so that values from presets never turn into NaN
 * results), else the smaller of x and hi. */
inline float MP_clampf(float x, float lo, float hi)
{
    if (!(x >= lo))
        return lo;
    return x <= hi ? x : hi;
}

inline int MP_clampi(int x, int lo, int hi)
{
    if (x < lo)
        return lo;
    return x < hi ? x : hi;
}

inline float MP_minf(float a, float b) { return a <= b ? a : b; }
inline float MP_maxf(float a, float b) { return b <= a ? a : b; }

inline float3 MP_loadPixel(__global const ushort *px)
{
    return (float3)((float)px[0] * MP_SAMPLE_C, (float)px[1] * MP_SAMPLE_C, (float)px[2] * MP_SAMPLE_C);
}

/* 0 below 0 (and NaN), 65535 from 1 up, else value x 65535 truncated. */
inline ushort MP_f2s(float v)
{
    if (!(v > 0.0f))
        return 0;
    if (v >= 1.0f)
        return 65535;
    return (ushort)((int)(v * 65535.0f));
}

/* The same for raw sample values 0 .. 65535 held as floats. */
inline ushort MP_raw2s(float v)
{
    if (!(v > 0.0f))
        return 0;
    if (v >= 65535.0f)
        return 65535;
    return (ushort)((int)v);
}

inline void MP_storePixel(__global ushort *px, float3 v)
{
    px[0] = MP_f2s(v.x);
    px[1] = MP_f2s(v.y);
    px[2] = MP_f2s(v.z);
}

/* ---- Record values ----------------------------------------------------- */

/* p[row][elem] limited to lo .. hi; NaN gives lo. */
inline float MP_slider(__global const Params *p, int row, int elem, float lo, float hi)
{
    return MP_clampf(p->p[row][elem], lo, hi);
}

/* Highest layer mode number; numbers that name no mode blend as Normal, as
 * on the host. */
#define MP_LAYERMODE_MAX 68

inline int MP_layerMode(__global const Params *p, int row)
{
    const float v = MP_slider(p, row, 0, -1.0f, (float)MP_LAYERMODE_MAX + 1.0f);
    const int mode = (int)v;
    return (v < 0.0f || mode > MP_LAYERMODE_MAX) ? 0 : mode;
}

/* Opacity as a fraction; NaN counts as full opacity. */
inline float MP_layerOpacity(__global const Params *p, int row)
{
    const float v = p->p[row][1] * 0.01f;
    if (v != v)
        return 1.0f;
    return MP_clampf(v, 0.0f, 1.0f);
}

/* Luminance weights each in 0 .. 1, scaled down when they add up to more
 * than 1 so that a luminance never leaves 0 .. 1. */
inline float3 MP_lumWeights(__global const Params *p)
{
    float3 w = (float3)(MP_clampf(p->lumr, 0.0f, 1.0f), MP_clampf(p->lumg, 0.0f, 1.0f),
                        MP_clampf(p->lumb, 0.0f, 1.0f));
    const float sum = w.x + w.y + w.z;
    if (sum > 1.0f)
        w = (float3)(w.x / sum, w.y / sum, w.z / sum);
    return w;
}

/* ---- Rows of a stripe ----------------------------------------------------
 * On the stripe path the buffers hold rows y_offset .. y_offset + rows - 1 of
 * the image. Neighbourhoods clamp at the image's top and bottom, never at a
 * stripe's: the context rows above and below a stripe are real image rows. */

/* Rows of the whole image; a record not filled by the front door (height 0)
 * describes an image of exactly the buffer's rows. */
inline int MP_imageRows(__global const Params *p, uint rows)
{
    const int own = p->y_offset + (int)rows;
    return p->height > own ? p->height : own;
}

/* Buffer row of image row r: clamped to the image, then to the rows the
 * buffer holds, so that nothing outside the uploaded rows is ever read. */
inline int MP_bufferRow(int r, int imageRows, int yOffset, uint rows)
{
    r = MP_clampi(r, 0, imageRows - 1);
    return MP_clampi(r - yOffset, 0, (int)rows - 1);
}

/* ---- Tone curve ----------------------------------------------------------
 * The operator's six-point spline as the front door's coefficients: segment 0
 * is a guard before the curve, 1..5 its pieces, 6 the constant after the last
 * knot. Equals the host's 65536-entry table at entry i for x = i / 65535. */
inline float MP_toneCurve(__global const Params *p, float x)
{
    int k = 0;
    for (int i = 1; i < 7; ++i)
        if (x >= p->xp[i])
            k = i;
    const float t = x - p->xp[k];
    return MP_clampf(((p->d[k] * t + p->c[k]) * t + p->b[k]) * t + p->a[k], 0.0f, 1.0f);
}

/* The curve at table entry i (a 16-bit luminance). */
inline float MP_toneAt(__global const Params *p, int i)
{
    return MP_toneCurve(p, (float)i * MP_SAMPLE_C);
}

/* ---- Geometry sets -------------------------------------------------------
 * Soft-edged superellipses that confine an operator to parts of the image
 * (additive sets) or keep it out of them (subtractive sets). The host prepares
 * per-column and per-row tables; a work-item has no such tables and evaluates
 * the same fixed-point terms and fall-off curve for its own pixel, so the
 * weights agree with the host's to the rounding of pow. */
#ifdef FEATURE_FILTERLIST_GEOMETRY

#define MP_GEOMETRY_FIXED_ONE 268435456
#define MP_GEOMETRY_OUTSIDE 536870912
#define MP_GEOMETRY_LOW_CLIPPING 0.0025f

/* a^e in 2^28 fixed point for a <= 1, else "outside"; a power that leaves
 * 0 .. 1 (or a NaN) counts as outside. */
inline int MP_geometryTerm(float a, float e)
{
    if (a <= 1.0f) {
        const float f = pow(a, e) * 268435456.0f;
        if (f >= 0.0f && f <= 268435456.0f)
            return (int)f;
    }
    return MP_GEOMETRY_OUTSIDE;
}

/* Selection weight of image pixel (x, y) from the sets of parameter row
 * `row`: 0, or 0.0025 .. 1. */
float MP_geometryWeight(__global const Params *p, int row, int x, int y, int width, int height)
{
    if (p->geometry_needed == 0)
        return 1.0f;
    const float w = (float)width;
    const float h = (float)height;
    const float fx = (float)x;
    const float fy = (float)y;
    float add = -1.0f, sub = -1.0f;
    int additive = 0;
    for (int i = 0; i < MP_MAX_GEOMETRYSETS; ++i) {
        __global const float *g = &p->p[row][8 * i];
        const float direction = g[0];
        if (direction != 1.0f && direction != 2.0f)
            continue;
        if (direction == 1.0f)
            ++additive;
        /* The host's preparation of the set's values: 0.001 keeps radii,
         * power and exponent away from 0. */
        const float invrx = 1.0f / ((0.999f * g[1] + 0.001f) * w);
        const float invry = 1.0f / ((0.999f * g[2] + 0.001f) * h);
        const float q = (1.0f - g[3]) * 1.999f + 0.001f;
        const float t = 0.999f * g[4] + 0.001f;
        float e;
        if (t < 0.5f) {
            e = 2.0f * t + 1.0f;
        } else {
            const float u = 8.0f * (t - 0.5f);
            e = u * u + 2.0f;
        }
        const float cx = g[6] * w;
        const float cy = g[7] * h;
        const int ty = MP_geometryTerm(fabs((fy - cy) * invry), e);
        if (ty > MP_GEOMETRY_FIXED_ONE - 1)
            continue;
        float d = fabs(fx - cx);
        if (p->panoramamode != 0) {
            /* The left and right edge meet: the nearest of the three copies. */
            const float left = fabs(fx - w - cx);
            const float right = fabs(fx + w - cx);
            if (left < d)
                d = left;
            if (right < d)
                d = right;
        }
        const int tx = MP_geometryTerm(fabs(d * invrx), e);
        if (tx > MP_GEOMETRY_FIXED_ONE - 1)
            continue;
        const int sum = tx + ty;
        if (sum > MP_GEOMETRY_FIXED_ONE - 1)
            continue;
        /* The host's fall-off curve has 16384 entries indexed by sum >> 14. */
        const float inv = 1.0f / (0.08f * e + 0.92f);
        const float k = (float)(sum >> 14) * (1.0f / 16383.0f);
        const float v = pow(1.0f - pow(k, inv), q) * g[5];
        if (direction == 1.0f) {
            if (v > add) /* a NaN never wins */
                add = v;
        } else if (v > sub) {
            sub = v;
        }
    }
    if (add < 0.0f)
        add = additive > 0 ? 0.0f : 1.0f;
    if (sub >= 0.0f)
        add = add - sub;
    if (!(add >= MP_GEOMETRY_LOW_CLIPPING))
        return 0.0f;
    return add < 1.0f ? add : 1.0f;
}

#else

float MP_geometryWeight(__global const Params *p, int row, int x, int y, int width, int height)
{
    return 1.0f;
}

#endif

/* opacity x result + (1 - opacity) x source. */
inline float3 MP_geometryBlend(float3 s, float3 r, float opacity)
{
    const float inv = 1.0f - opacity;
    return (float3)(opacity * r.x + inv * s.x, opacity * r.y + inv * s.y, opacity * r.z + inv * s.z);
}

/* ---- Layer blend modes ---------------------------------------------------
 * How an operator's result e is laid over the pixel it replaces (source s),
 * per channel, as in an image editor. Numbers that name no mode act as
 * Normal. Groups: LAYEREFFECT the per-channel modes 1..31, _EXT the modes
 * 32..36 that mix by the source's tone, _EXT2 the channel and adding modes
 * 37..47, _EXT_HSV 50..58 and _EXT_HSL 60..68. */

inline float MP_greyOf(float3 c) { return 0.333f * (c.x + c.y + c.z); }

inline float3 MP_mix(float3 s, float3 e, float w)
{
    const float iw = 1.0f - w;
    return (float3)(w * e.x + iw * s.x, w * e.y + iw * s.y, w * e.z + iw * s.z);
}

#ifdef FEATURE_FILTERLIST_LAYEREFFECT

inline float MP_vividLight(float s, float e)
{
    if (s <= 0.5f)
        return 1.0f - (1.0f - e) / (2.0f * s + 0.001f);
    return e / (2.0f * (1.0f - s) + 0.001f);
}

/* One channel of the per-channel modes: a the source, b the result; qe the
 * grey of the whole result and dark whether it is below mid-grey (for the
 * modes that look at the result's tone). */
float MP_blendChannel(int mode, float a, float b, float qe, int dark)
{
    switch (mode) {
    case 1: return MP_maxf(a, b);
    case 2: return MP_minf(a, b);
    case 3: return a * b;
    case 4: return (a + b) * 0.5f;
    case 5: return sqrt(a * b * (a + b) * 0.5f);
    case 6: return (b - a) * 2.0f + a;
    case 7: return fabs(b - a);
    case 8: return 1.0f - fabs((1.0f - b) - a);
    case 9: return 1.0f - (1.0f - a) * (1.0f - b);
    case 10: return a + b - 2.0f * a * b;
    case 11: return b > a ? a * a / (b + 0.001f) : b * b / (a + 0.001f);
    case 12: {
        const float ep = MP_maxf(0.0f, b);
        if (a <= 0.5f)
            return ep + (2.0f * a - 1.0f) * (ep - ep * ep);
        return ep + (2.0f * a - 1.0f) * (sqrt(ep) - ep);
    }
    case 13: return a <= 0.5f ? 2.0f * a * b : 1.0f - 2.0f * (1.0f - a) * (1.0f - b);
    case 14: return b / (1.0f - a + 0.001f);
    case 15: return 1.0f - (1.0f - b) / (a + 0.001f);
    case 16: return a + b;
    case 17: return a + b - 1.0f;
    case 18: return 2.0f * a + b - 1.0f;
    case 19: return MP_vividLight(a, b);
    case 20: {
        const float lo = 2.0f * a - 1.0f;
        return b < lo ? lo : MP_minf(b, 2.0f * a);
    }
    case 21: return MP_vividLight(a, b) >= 0.5f ? 1.0f : 0.0f;
    case 22: return b * b / (1.0f - a + 0.001f);
    case 23: return a * a / (MP_maxf(0.0f, 1.0f - b) + 0.001f);
    case 24: return MP_minf(a, b) - MP_maxf(a, b) + 1.0f;
    case 25: return b / (a + 0.001f);
    case 26: return sqrt(a * a * a + b * b * b);
    case 27: return sqrt(0.5f * (a * a + b * b));
    case 28: return b - 0.5f * (qe - a);
    case 29: return b + 0.5f * (qe - a);
    case 30: return dark ? 2.0f * a * b : 1.0f - 2.0f * (1.0f - a) * (1.0f - b);
    case 31: return a + b * (1.0f - b);
    default: return b;
    }
}

#endif

#ifdef FEATURE_FILTERLIST_LAYEREFFECT_EXT
/* How far a colour is from its grey value. */
inline float MP_greyDistance(float3 c)
{
    const float q = MP_greyOf(c);
    return fabs(q - c.x) + fabs(q - c.y) + fabs(q - c.z);
}
#endif

#if defined(FEATURE_FILTERLIST_LAYEREFFECT_EXT_HSV) || defined(FEATURE_FILTERLIST_LAYEREFFECT_EXT_HSL)
/* Modes 50..58 (HSV) and 60..68 (HSL) share their mixing rules; k is the
 * mode minus 50 or 60. Returns (hue, saturation, value or lightness). */
float3 MP_mixHSx(int k, float3 e, float3 s)
{
    float3 r = s;
    switch (k) {
    case 0: r.x = e.x; break;
    case 1: r.y = e.y; break;
    case 2: r.x = e.x; r.y = e.y; break;
    case 3: r.z = e.z; break;
    case 4: r.y = sqrt(e.y * s.y); r.z = sqrt(e.z * s.z); break;
    case 5: r.z = MP_minf(e.z, s.z); break;
    case 6: r.z = MP_maxf(e.z, s.z); break;
    case 7: r.y = MP_minf(e.y, s.y); break;
    default: r.y = MP_maxf(e.y, s.y); break;
    }
    return r;
}
#endif

#ifdef FEATURE_FILTERLIST_LAYEREFFECT_EXT_HSV
float3 MP_rgbToHsv(float3 c)
{
    float r = c.x, g = c.y, b = c.z, k = 0.0f, t;
    if (g < b) {
        t = g; g = b; b = t;
        k = -1.0f;
    }
    if (r < g) {
        t = r; r = g; g = t;
        k = -1.0f / 3.0f - k;
    }
    const float chroma = r - (g < b ? g : b);
    return (float3)(fabs(k + (g - b) / (6.0f * chroma + 1e-20f)), chroma / (r + 1e-20f), r);
}

float3 MP_hsvToRgb(float3 c)
{
    float h = c.x;
    const float s = c.y, v = c.z;
    if (s == 0.0f)
        return (float3)(v, v, v);
    /* Hues outside 0 .. 1 wrap around the colour circle. */
    if (!(h >= 0.0f && h < 1.0f)) {
        h = h - floor(h);
        if (!(h >= 0.0f && h < 1.0f))
            h = 0.0f;
    }
    const float h6 = h * 6.0f;
    int i = (int)floor(h6);
    if (i > 5)
        i = 5;
    const float f = h6 - (float)i;
    const float pp = v * (1.0f - s);
    const float q = v * (1.0f - f * s);
    const float t = v * (1.0f - (1.0f - f) * s);
    switch (i) {
    case 0: return (float3)(v, t, pp);
    case 1: return (float3)(q, v, pp);
    case 2: return (float3)(pp, v, t);
    case 3: return (float3)(pp, q, v);
    case 4: return (float3)(t, pp, v);
    default: return (float3)(v, pp, q);
    }
}
#endif

#ifdef FEATURE_FILTERLIST_LAYEREFFECT_EXT_HSL
float3 MP_rgbToHsl(float3 c)
{
    const float r = c.x, g = c.y, b = c.z;
    const float mx = MP_maxf(MP_maxf(r, g), b);
    const float mn = MP_minf(MP_minf(r, g), b);
    const float l = (mx + mn) / 2.0f;
    if (mx == mn)
        return (float3)(0.0f, 0.0f, l);
    const float d = mx - mn;
    const float s = (l > 0.5f) ? d / (2.0f - mx - mn) : d / (mx + mn);
    float h;
    if (r == mx)
        h = ((g - b) / d + (g < b ? 6.0f : 0.0f)) / 6.0f;
    else if (g == mx)
        h = ((b - r) / d + 2.0f) / 6.0f;
    else
        h = ((r - g) / d + 4.0f) / 6.0f;
    return (float3)(h, s, l);
}

inline float MP_hueToRgb(float pp, float q, float t)
{
    if (t < 0.0f)
        t += 1.0f;
    if (t > 1.0f)
        t -= 1.0f;
    if (t < 1.0f / 6.0f)
        return pp + (q - pp) * 6.0f * t;
    if (t < 1.0f / 2.0f)
        return q;
    if (t < 2.0f / 3.0f)
        return pp + (q - pp) * (2.0f / 3.0f - t) * 6.0f;
    return pp;
}

float3 MP_hslToRgb(float3 c)
{
    const float h = c.x, s = c.y, l = c.z;
    if (s == 0.0f)
        return (float3)(l, l, l);
    const float q = l < 0.5f ? l * (1.0f + s) : l + s - l * s;
    const float pp = 2.0f * l - q;
    return (float3)(MP_hueToRgb(pp, q, h + 1.0f / 3.0f), MP_hueToRgb(pp, q, h), MP_hueToRgb(pp, q, h - 1.0f / 3.0f));
}
#endif

/* The blended colour, without opacity and without clamping. */
float3 MP_layerMethod(int mode, float3 s, float3 e)
{
#ifdef FEATURE_FILTERLIST_LAYEREFFECT
    if (mode >= 1 && mode <= 31) {
        const float qe = MP_greyOf(e);
        const int dark = 0.33333f * (e.x + e.y + e.z) < 0.5f;
        return (float3)(MP_blendChannel(mode, s.x, e.x, qe, dark), MP_blendChannel(mode, s.y, e.y, qe, dark),
                        MP_blendChannel(mode, s.z, e.z, qe, dark));
    }
#endif
#ifdef FEATURE_FILTERLIST_LAYEREFFECT_EXT
    switch (mode) {
    case 32: return MP_mix(s, e, 1.0f - MP_greyOf(s));
    case 33: return MP_mix(s, e, 1.0f - 2.0f * fabs(0.5f - MP_greyOf(s)));
    case 34: return MP_mix(s, e, MP_greyOf(s));
    case 35: {
        const float g = 1.0f - 0.333f * MP_greyDistance(s);
        const float g2 = g * g;
        return MP_mix(s, e, g2 * g2);
    }
    case 36: return MP_mix(s, e, sqrt(sqrt(0.333f * MP_greyDistance(s))));
    default: break;
    }
#endif
#ifdef FEATURE_FILTERLIST_LAYEREFFECT_EXT2
    switch (mode) {
    case 37: return (float3)(e.x, s.y, s.z);
    case 38: return (float3)(s.x, e.y, s.z);
    case 39: return (float3)(s.x, s.y, e.z);
    case 40: return (float3)(s.x, e.y, e.z);
    case 41: return (float3)(e.x, s.y, e.z);
    case 42: return (float3)(e.x, e.y, s.z);
    case 43: {
        const float w = 1.0f - MP_greyOf(s);
        return MP_mix(s, e, w * w);
    }
    case 44: {
        const float w = MP_greyOf(s);
        return MP_mix(s, e, w * w);
    }
    case 45: return (float3)(MP_minf(1.0f, s.x + e.x), MP_minf(1.0f, s.y + e.y), MP_minf(1.0f, s.z + e.z));
    case 46: {
        const float w = 1.0f - MP_greyOf(s);
        return (float3)(MP_minf(1.0f, s.x + e.x * w), MP_minf(1.0f, s.y + e.y * w), MP_minf(1.0f, s.z + e.z * w));
    }
    case 47:
        return (float3)(MP_minf(1.0f, e.x + fabs(e.x - s.x)), MP_minf(1.0f, e.y + fabs(e.y - s.y)),
                        MP_minf(1.0f, e.z + fabs(e.z - s.z)));
    default: break;
    }
#endif
#ifdef FEATURE_FILTERLIST_LAYEREFFECT_EXT_HSV
    if (mode >= 50 && mode <= 58)
        return MP_hsvToRgb(MP_mixHSx(mode - 50, MP_rgbToHsv(e), MP_rgbToHsv(s)));
#endif
#ifdef FEATURE_FILTERLIST_LAYEREFFECT_EXT_HSL
    if (mode >= 60 && mode <= 68)
        return MP_hslToRgb(MP_mixHSx(mode - 60, MP_rgbToHsl(e), MP_rgbToHsl(s)));
#endif
    return e; /* Normal, and every number that names no mode */
}

/* The layer step: blended colour mixed with the source by the opacity and
 * clamped to 0 .. 1 per channel (a NaN channel gives 0). */
float3 MP_layerMethodOpacity(int mode, float3 s, float3 e, float opacity)
{
    if (mode > 0)
        e = MP_layerMethod(mode, s, e);
    if (opacity < 1.0f) {
        const float o = opacity > 0.0f ? opacity : 0.0f;
        const float io = 1.0f - o;
        e = (float3)(e.x * o + s.x * io, e.y * o + s.y * io, e.z * o + s.z * io);
    }
    return (float3)(MP_clampf(e.x, 0.0f, 1.0f), MP_clampf(e.y, 0.0f, 1.0f), MP_clampf(e.z, 0.0f, 1.0f));
}

/* The last step of an operator's full path for a selected pixel (weight
 * w > 0): layer step, then the geometry blend with the source. */
inline float3 MP_layerAndGeometry(int mode, float opacity, float3 s, float3 e, float w)
{
    return MP_geometryBlend(s, MP_layerMethodOpacity(mode, s, e, opacity), w);
}

/* True when the layer step or the geometry weight can change a pixel: the
 * host's operators then take their full path. */
inline int MP_isFullPath(int mode, float opacity, __global const Params *p)
{
    return mode > 0 || opacity < 1.0f || p->geometry_needed != 0;
}

/* Writes the byte offsets of the record's fields as seen by the device, so
 * the host can check that both sides agree on the layout. dst receives
 * 16-bit pairs (low, high) per value. */
__kernel void MP_calcParamsLayout(const unsigned int width, const unsigned int height,
                                  __global const ushort *src, __global ushort *dst,
                                  __global const Params *params)
{
    if (get_global_id(0) != 0 || get_global_id(1) != 0)
        return;
    __global const char *base = (__global const char *)params;
    uint offsets[12];
    offsets[0] = (uint)((__global const char *)&params->lumr - base);
    offsets[1] = (uint)((__global const char *)&params->panoramamode - base);
    offsets[2] = (uint)((__global const char *)&params->geometry_addidx[0] - base);
    offsets[3] = (uint)((__global const char *)&params->geometry_subam - base);
    offsets[4] = (uint)((__global const char *)&params->y_offset - base);
    offsets[5] = (uint)((__global const char *)&params->a[0] - base);
    offsets[6] = (uint)((__global const char *)&params->p[0][0] - base);
    offsets[7] = (uint)((__global const char *)&params->lx[0] - base);
    offsets[8] = (uint)((__global const char *)&params->lx_max - base);
    offsets[9] = (uint)((__global const char *)&params->depthmapheight - base);
    offsets[10] = (uint)((__global const char *)&params->depthmap[0] - base);
    offsets[11] = (uint)sizeof(Params);
    for (int i = 0; i < 12; ++i) {
        dst[2 * i] = (ushort)(offsets[i] & 0xFFFF);
        dst[2 * i + 1] = (ushort)(offsets[i] >> 16);
    }
}

/* ==== Denoise (median) ======================================================
 * Every channel becomes a blend of the source and the median of its 3 x 3
 * neighbourhood, weighted by the tone curve at the pixel's luminance. Rows
 * clamp at the image's top and bottom; columns clamp, or wrap round in
 * panorama mode. Record rows: 0 strength, 1 tone curve, 2 layer mode and
 * opacity, 3 geometry sets. */
#ifndef CL_DISABLE_PixelDeNoiseMedian

/* Median of nine by a fixed exchange network: no data-dependent branches. */
inline ushort MP_median9(ushort v[9])
{
    const uchar net[19][2] = {{1, 2}, {4, 5}, {7, 8}, {0, 1}, {3, 4}, {6, 7}, {1, 2}, {4, 5}, {7, 8}, {0, 3},
                              {5, 8}, {4, 7}, {3, 6}, {1, 4}, {2, 5}, {4, 7}, {4, 2}, {6, 4}, {4, 2}};
    for (int i = 0; i < 19; ++i) {
        const ushort a = v[net[i][0]], b = v[net[i][1]];
        v[net[i][0]] = a < b ? a : b;
        v[net[i][1]] = a < b ? b : a;
    }
    return v[4];
}

__kernel void MP_calcPixelDeNoiseMedian(const unsigned int width, const unsigned int height,
                                        __global const ushort *src, __global ushort *dst,
                                        __global const Params *params)
{
    const int x = get_global_id(0);
    const int y = get_global_id(1);
    if (x >= (int)width || y >= (int)height)
        return;
    const int W = (int)width;
    const int imageRows = MP_imageRows(params, height);
    const int yImg = y + params->y_offset;
    const int wrap = params->panoramamode != 0;
    const size_t i = ((size_t)y * W + x) * 3;
    __global const ushort *sp = src + i;
    __global ushort *op = dst + i;

    const float s = MP_slider(params, 0, 0, 0.0f, 1.0f);
    const int mode = MP_layerMode(params, 2);
    const float opacity = MP_layerOpacity(params, 2);
    const int full = MP_isFullPath(mode, opacity, params);
    const float3 lf = MP_lumWeights(params);

    float a = 1.0f;
    if (full) {
        a = MP_geometryWeight(params, 3, x, yImg, W, imageRows);
        if (!(a > 0.0f)) {
            MP_storePixel(op, MP_loadPixel(sp));
            return;
        }
    }

    const int rows[3] = {MP_bufferRow(yImg - 1, imageRows, params->y_offset, height), y,
                         MP_bufferRow(yImg + 1, imageRows, params->y_offset, height)};
    const int cols[3] = {x > 0 ? x - 1 : (wrap ? W - 1 : 0), x, x + 1 < W ? x + 1 : (wrap ? 0 : W - 1)};
    float m[3];
    for (int ch = 0; ch < 3; ++ch) {
        ushort v[9];
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                v[3 * r + c] = src[((size_t)rows[r] * W + cols[c]) * 3 + ch];
        m[ch] = (float)MP_median9(v);
    }

    if (full) {
        /* The full path works on samples x 1/65535 and ends in the layer step. */
        const float k = MP_SAMPLE_C;
        const float3 c = MP_loadPixel(sp);
        float3 f = (float3)(m[0] * s * k + c.x * (1.0f - s), m[1] * s * k + c.y * (1.0f - s),
                            m[2] * s * k + c.z * (1.0f - s));
        const int li = MP_clampi((int)(65535.0f * (lf.x * c.x + lf.y * c.y + lf.z * c.z)), 0, 65535);
        const float w = MP_toneAt(params, li);
        if (w != 1.0f) {
            const float u = 1.0f - w;
            f = (float3)(c.x * u + f.x * w, c.y * u + f.y * w, c.z * u + f.z * w);
        }
        MP_storePixel(op, MP_layerAndGeometry(mode, opacity, c, f, a));
    } else {
        /* Nothing to blend: the host's reduced path on raw sample values. */
        const float v0 = sp[0], v1 = sp[1], v2 = sp[2];
        float f0 = m[0] * s + v0 * (1.0f - s);
        float f1 = m[1] * s + v1 * (1.0f - s);
        float f2 = m[2] * s + v2 * (1.0f - s);
        const int li = MP_clampi((int)(lf.x * v0 + lf.y * v1 + lf.z * v2), 0, 65535);
        const float w = MP_toneAt(params, li);
        if (w != 1.0f) {
            f0 = f0 * w + v0 * (1.0f - w);
            f1 = f1 * w + v1 * (1.0f - w);
            f2 = f2 * w + v2 * (1.0f - w);
        }
        op[0] = MP_raw2s(f0);
        op[1] = MP_raw2s(f1);
        op[2] = MP_raw2s(f2);
    }
}

#endif

/* ==== Luminance non-local means ==============================================
 * Each pixel compares the luminance patch around it with the patches around
 * the candidates of a diamond search window of radius L; a candidate's weight
 * falls with the patch distance as exp(-(d / 65535)^2 / h^2). Denoise moves
 * the pixel towards the weighted mean of the candidates' colours by its tone
 * weight t, c (1 - t) + m t; sharpen pushes it away, c + 1.2 t (c - m).
 * Patches are diamonds of 5 (K = 1), 13 (K = 2) or 21 points (K = 3, the
 * diamond of radius 3 without its tips).
 *
 * The CPU operator converts the image into a float working image first; each
 * of its values is a per-pixel conversion of the source, so a work-item
 * converts the samples it reads instead, with the same arithmetic. Pixels at
 * least L + K from every edge use the interior form (normalised patch
 * weights), all others the border form (window and patches cut to the image,
 * each distance renormalised to the points taken), as on the CPU, so that
 * both round alike. Record rows: 0 strength, 1 quality, 2 tone curve, 3 layer
 * mode and opacity, 4 geometry sets. */
#if !defined(CL_DISABLE_PixelDeNoiseLumHD) || !defined(CL_DISABLE_PixelDeNoiseLumUHD) || \
    !defined(CL_DISABLE_PixelDeNoiseLumU2HD) || !defined(CL_DISABLE_PixelHDLumSharpen)

#define MP_NLM_SHARPEN 0
#define MP_NLM_DENOISE 1

/* The rows a work-item may read: the image rows the buffer holds. */
typedef struct {
    __global const ushort *src;
    int width;
    int yOffset;
    int rowLo, rowHi; /* image rows, inclusive */
    float3 lw;
} MP_NlmView;

/* Luminance of image pixel (x, r) as the CPU's working image holds it. */
inline float MP_nlmLum(const MP_NlmView *v, int x, int r)
{
    __global const ushort *s = v->src + ((size_t)(r - v->yOffset) * v->width + x) * 3;
    const float R = (float)s[0] * MP_SAMPLE_C;
    const float G = (float)s[1] * MP_SAMPLE_C;
    const float B = (float)s[2] * MP_SAMPLE_C;
    return R * v->lw.x + G * v->lw.y + B * v->lw.z;
}

/* Patch shape: the diamond |di| + |dj| <= K, for K = 3 without its tips. */
inline int MP_nlmInShape(int K, int di, int dj)
{
    if (abs(di) + abs(dj) > K)
        return 0;
    return K != 3 || (abs(di) <= 2 && abs(dj) <= 2);
}

/* Weight of a scaled patch distance: the CPU's table entry int(d), computed
 * in place; an overshoot (or a NaN) takes the last entry. */
inline float MP_nlmWeight(float d, float inv)
{
    const float c = MP_SAMPLE_C;
    const float fi = (float)(d < 65535.0f ? (int)d : 65535);
    return exp(-((fi * (fi * c)) * c) * inv);
}

/* h from the strength slider and the preview scale. */
inline float MP_nlmFilterParameter(float s, float psf, float factor)
{
    s = MP_clampf(s, 0.0f, 1.0f);
    psf = (psf != psf) ? 1.0f : MP_clampf(psf, 0.0f, 1.0f);
    const float noisefaktor = s * s * psf;
    return (1.0f - pow(1.0f - psf, 0.5f)) * (noisefaktor * factor) + 0.000001f;
}

/* Quality index 0..9 of the quality slider. */
inline int MP_nlmQuality(__global const Params *p)
{
    return MP_clampi((int)(MP_slider(p, 1, 0, 0.0f, 1.0f) * 9.0f + 0.1f), 0, 9);
}

/* Sums (weights, R, G, B) over the candidates of image pixel (x, y). */
float4 MP_nlmSums(const MP_NlmView *v, int x, int y, int K, int L, float inv)
{
    float G[7][7]; /* exp(-(di^2 + dj^2)), indexed from -3 */
    for (int di = -K; di <= K; ++di)
        for (int dj = -K; dj <= K; ++dj)
            G[di + 3][dj + 3] = exp(-(float)(dj * dj + di * di) * 1.0f);
    const int W = v->width;
    float4 s = (float4)(0.0f);
    const int r = L + K;
    if (x - r >= 0 && x + r <= W - 1 && y - r >= v->rowLo && y + r <= v->rowHi) {
        /* Interior: the fixed patch with weights normalised once. */
        float S = 0.0f;
        for (int di = -K; di <= K; ++di)
            for (int dj = -K; dj <= K; ++dj)
                if (MP_nlmInShape(K, di, dj))
                    S += G[di + 3][dj + 3];
        const float norm = 65535.0f / S;
        int odi[21], odj[21];
        float wN[21], cen[21];
        int n = 0;
        for (int di = -K; di <= K; ++di)
            for (int dj = -K; dj <= K; ++dj)
                if (MP_nlmInShape(K, di, dj)) {
                    odi[n] = di;
                    odj[n] = dj;
                    wN[n] = G[di + 3][dj + 3] * norm;
                    cen[n] = MP_nlmLum(v, x + dj, y + di);
                    ++n;
                }
        for (int dy = -L; dy <= L; ++dy) {
            const int hw = L - abs(dy);
            for (int dx = -hw; dx <= hw; ++dx) {
                float d = 0.0f;
                for (int k = 0; k < n; ++k) {
                    const float t = MP_nlmLum(v, x + dx + odj[k], y + dy + odi[k]) - cen[k];
                    d = d + wN[k] * (t * t);
                }
                const float w = MP_nlmWeight(d, inv);
                const float3 q = MP_loadPixel(v->src + ((size_t)(y + dy - v->yOffset) * W + x + dx) * 3);
                s.x += w;
                s.y += w * q.x;
                s.z += w * q.y;
                s.w += w * q.z;
            }
        }
        return s;
    }
    /* Border: every patch point read lies in the rows and columns there are. */
    const int pt = max(v->rowLo, y - K) - y;
    const int pb = min(v->rowHi, y + K) - y;
    const int xl = (x - K < 0) ? -x : -K;
    const int xr = (x + K > W - 1) ? W - 1 - x : K;
    const int y0 = max(v->rowLo, y - L + pt) - pt;
    const int y1 = min(v->rowHi, y + L + pb) - pb;
    for (int yp = y0; yp <= y1; ++yp) {
        const int hw = L - abs(yp - y);
        const int lo = (x + xl - hw < 0) ? -(x + xl) : -hw;
        const int hi = (x + xr + hw > W - 1) ? W - 1 - (x + xr) : hw;
        for (int xp = x + lo; xp <= x + hi; ++xp) {
            float D = 0.0f, S = 0.0f;
            for (int di = pt; di <= pb; ++di) {
                if (K == 3 && (di == 3 || di == -3))
                    continue;
                const int hwp = K - abs(di);
                for (int dj = max(xl, -hwp); dj <= min(xr, hwp); ++dj) {
                    if (K == 3 && (dj > 2 || dj < -2))
                        continue;
                    const float g = G[di + 3][dj + 3];
                    const float t = MP_nlmLum(v, xp + dj, yp + di) - MP_nlmLum(v, x + dj, y + di);
                    D += g * (t * t);
                    S += g;
                }
            }
            const float w = MP_nlmWeight(D * (65535.0f / S), inv);
            const float3 q = MP_loadPixel(v->src + ((size_t)(yp - v->yOffset) * W + xp) * 3);
            s.x += w;
            s.y += w * q.x;
            s.z += w * q.y;
            s.w += w * q.z;
        }
    }
    return s;
}

/* One pixel of a luminance filter kernel. */
void MP_nlmPixel(uint width, uint height, __global const ushort *src, __global ushort *dst,
                 __global const Params *params, int mode, int K, int L)
{
    const int x = get_global_id(0);
    const int y = get_global_id(1);
    if (x >= (int)width || y >= (int)height)
        return;
    const int imageRows = MP_imageRows(params, height);
    MP_NlmView v;
    v.src = src;
    v.width = (int)width;
    v.yOffset = params->y_offset;
    /* A stripe's context rows are image rows; the filter never reads rows
     * the buffer does not hold, so a window reaching past the context is
     * cut as at the image's edge. */
    v.rowLo = max(0, params->y_offset);
    v.rowHi = min(imageRows, params->y_offset + (int)height) - 1;
    v.lw = MP_lumWeights(params);
    const int yImg = y + params->y_offset;
    const size_t i = ((size_t)y * width + x) * 3;
    const float3 cc = MP_loadPixel(src + i);

    const int layer = MP_layerMode(params, 3);
    const float opacity = MP_layerOpacity(params, 3);
    const int full = MP_isFullPath(layer, opacity, params);
    float sel = 1.0f;
    if (full) {
        sel = MP_geometryWeight(params, 4, x, yImg, (int)width, imageRows);
        if (!(sel > 0.0f)) {
            MP_storePixel(dst + i, cc);
            return;
        }
    }
    const float h = MP_nlmFilterParameter(MP_slider(params, 0, 0, 0.0f, 1.0f), params->previewscalingfactor, 0.09f);
    const float4 s = MP_nlmSums(&v, x, yImg, K, L, 1.0f / (h * h));
    const float Y = MP_nlmLum(&v, x, yImg);
    const float t = MP_toneAt(params, (int)(Y * 65535.0f) & 0xFFFF);
    float3 r;
    if (mode == MP_NLM_SHARPEN) {
        const float inv = 1.0f / s.x;
        const float3 m = (float3)(s.y * inv, s.z * inv, s.w * inv);
        const float3 e = (float3)(cc.x + cc.x - m.x, cc.y + cc.y - m.y, cc.z + cc.z - m.z);
        const float u = 1.0f - t;
        r = (float3)(cc.x * u + (e.x + (e.x - cc.x) * 0.2f) * t, cc.y * u + (e.y + (e.y - cc.y) * 0.2f) * t,
                     cc.z * u + (e.z + (e.z - cc.z) * 0.2f) * t);
    } else {
        const float f = t / s.x;
        const float u = 1.0f - t;
        r = (float3)(cc.x * u + s.y * f, cc.y * u + s.z * f, cc.z * u + s.w * f);
    }
    if (full)
        r = MP_layerAndGeometry(layer, opacity, cc, r, sel);
    MP_storePixel(dst + i, r);
}

#endif

#ifndef CL_DISABLE_PixelHDLumSharpen
__kernel void MP_calcPixelHDLumSharpen(const unsigned int width, const unsigned int height,
                                       __global const ushort *src, __global ushort *dst,
                                       __global const Params *params)
{
    const int q = MP_nlmQuality(params);
    MP_nlmPixel(width, height, src, dst, params, MP_NLM_SHARPEN, q < 2 ? 1 : 2, q + 1);
}
#endif

#ifndef CL_DISABLE_PixelDeNoiseLumHD
__kernel void MP_calcPixelDeNoiseLumHD(const unsigned int width, const unsigned int height,
                                       __global const ushort *src, __global ushort *dst,
                                       __global const Params *params)
{
    const int q = MP_nlmQuality(params);
    MP_nlmPixel(width, height, src, dst, params, MP_NLM_DENOISE, q < 2 ? 1 : 2, q + 1);
}
#endif

#ifndef CL_DISABLE_PixelDeNoiseLumUHD
__kernel void MP_calcPixelDeNoiseLumUHD(const unsigned int width, const unsigned int height,
                                        __global const ushort *src, __global ushort *dst,
                                        __global const Params *params)
{
    MP_nlmPixel(width, height, src, dst, params, MP_NLM_DENOISE, 2, MP_nlmQuality(params) + 11);
}
#endif

#ifndef CL_DISABLE_PixelDeNoiseLumU2HD
/* The search radius follows the quality slider in single steps, 1..50. */
__kernel void MP_calcPixelDeNoiseLumU2HD(const unsigned int width, const unsigned int height,
                                         __global const ushort *src, __global ushort *dst,
                                         __global const Params *params)
{
    const int L = MP_clampi((int)((1.0f + MP_slider(params, 1, 0, 0.0f, 1.0f) * 49.0f) + 0.001f), 1, 50);
    MP_nlmPixel(width, height, src, dst, params, MP_NLM_DENOISE, 2, L);
}
#endif
