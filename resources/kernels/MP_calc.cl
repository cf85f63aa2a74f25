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
