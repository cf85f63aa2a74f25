#pragma once
// Shared set-up of the OpenCL device tests: whether a CPU device is there,
// and the settings and kernel registry every device test starts and ends
// with.
#define CL_TARGET_OPENCL_VERSION 120
#include <CL/cl.h>

#include "core/execution/MP_dispatcher.h"
#include "core/execution/openclmanager.h"
#include "core/runtime/MP_settings.h"

#include <gtest/gtest.h>

#include <QFile>

#include <string>

namespace opencltest {

// True when an OpenCL platform offers a CPU device (PoCL in CI).
inline bool haveCpuDevice()
{
    cl_platform_id platform;
    cl_uint n = 0;
    if (clGetPlatformIDs(1, &platform, &n) != CL_SUCCESS || n == 0)
        return false;
    cl_device_id device;
    cl_uint nd = 0;
    return clGetDeviceIDs(platform, CL_DEVICE_TYPE_CPU, 1, &device, &nd) == CL_SUCCESS && nd > 0;
}

// Initial settings with 4 threads, a device memory limit of 1 GiB and an
// empty kernel registry.
inline void beginDeviceTest()
{
    MP_UI_ResetSettingsToInitial();
    MP_UI_InitSettings(4);
    MP_UI_SetMaxMemAllocSize(1, 1073741824.0);
    MP_ClearKernelRegistry();
}

// A test kernel under the name of a real operator that has no device twin
// in the program (the tests give it a CPU twin of the same arithmetic): it
// inverts the image and adds the image row (y_offset-aware), so that a
// stripe computed from the wrong rows shows.
inline const char *const kTestKernel = R"(
__kernel void MP_calcPixelChromaticAberration(const unsigned int width, const unsigned int height,
                                              __global const ushort *src, __global ushort *dst,
                                              __global const Params *params)
{
    const int x = get_global_id(0);
    const int y = get_global_id(1);
    if (x >= (int)width || y >= (int)height)
        return;
    // Busy work on request (record row 5), so that a run lasts long enough
    // for a progress report to come while it runs; it never shows in the
    // result.
    const uint spin = (uint)params->p[5][0];
    float acc = (float)x;
    for (uint k = 0; k < spin; ++k)
        acc = acc * 0.999f + 1.0f;
    const int row = y + params->y_offset + (acc < 0.0f ? 1 : 0);
    for (int c = 0; c < 3; ++c) {
        const size_t i = ((size_t)y * width + x) * 3 + c;
        dst[i] = (ushort)((65535 - src[i] + row) & 0xFFFF);
    }
}
)";

// The device program of every device test: the program resource with the
// test kernel appended. One program for all of them, so that the OpenCL
// driver's kernel cache serves every test process after the first.
inline std::string deviceProgram()
{
    QFile f(QStringLiteral(":/kernels/MP_calc.cl"));
    if (!f.open(QIODevice::ReadOnly))
        return std::string();
    return f.readAll().toStdString() + kTestKernel;
}

// Sets PoCL's CPU device up (mode 2) with deviceProgram(); the set-up's
// output goes to *log.
inline bool initCpuDevice(std::string *log)
{
    const std::string program = deviceProgram();
    if (program.empty())
        return false;
    OpenCLManager::setProgramSourceOverride(program);
    OpenCLManager *m = OpenCLManager::getInstance();
    testing::internal::CaptureStdout();
    const int limit = m->setMaxMemAllocSize(2);
    const int init = m->init(2);
    *log = testing::internal::GetCapturedStdout();
    return limit == 0 && init == 0;
}

// Drops the program override and the manager, empties the kernel registry
// and restores the initial settings.
inline void endDeviceTest()
{
    OpenCLManager::setProgramSourceOverride("");
    OpenCLManager::destroy();
    MP_ClearKernelRegistry();
    MP_UI_ResetSettingsToInitial();
}

} // namespace opencltest
