#pragma once
// Result codes of the calculation core's drivers and operators. Every code
// other than 0 means the destination was left as it was.
enum {
    MP_OK = 0,
    MP_ERR_NOMEMORY = -1,       // a temporary buffer could not be had
    MP_ERR_NOBUFFER = -2,       // a needed buffer is missing
    MP_ERR_CANCELLED = -3,      // a cancel request stopped the run
    MP_ERR_UNKNOWN_KERNEL = -4, // no operator bears the kernel name
    MP_ERR_OPENCL = -6,         // an OpenCL call failed (the run falls back to the CPU)
    MP_ERR_BADSIZE = -99,       // a blur was asked for an image size below 1
};
