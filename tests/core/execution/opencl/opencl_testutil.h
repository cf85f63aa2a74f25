#pragma once
// Shared set-up of the OpenCL device tests: whether a CPU device is there,
// and the settings and kernel registry every device test starts and ends
// with.
#define CL_TARGET_OPENCL_VERSION 120
#include <CL/cl.h>

#include "core/execution/MP_dispatcher.h"
#include "core/execution/openclmanager.h"
#include "core/runtime/MP_settings.h"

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
