// The operator execution front door: OpenCLManager::executeKernel.

#define CL_TARGET_OPENCL_VERSION 120
#include <CL/cl.h>

#include "core/execution/openclmanager.h"

#include "core/execution/MP_dispatcher.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_kernelcatalogue.h"
#include "core/execution/toolkit/MP_spline.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_errors.h"
#include "core/runtime/MP_math.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>

OpenCLManager *OpenCLManager::m_pInstance = nullptr;

namespace {
std::mutex g_instanceMutex;

const char *const kModeLabels[4] = {"none", "CPU", "OCL_CPU", "OCL_GPU"};
const char *const kPathLabels[2] = {"komplett", "zerlegt"};

// Kernel names are at most 255 characters: longer ones are no operator's.
bool copyName(char (&buffer)[256], const char *name)
{
    if (!name)
        return false;
    const size_t len = std::strlen(name);
    if (len > 255)
        return false;
    std::memcpy(buffer, name, len + 1);
    return true;
}
} // namespace

OpenCLManager *OpenCLManager::getInstance()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!m_pInstance)
        m_pInstance = new OpenCLManager;
    return m_pInstance;
}

OpenCLManager *OpenCLManager::getInstancePtr()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    return m_pInstance;
}

void OpenCLManager::destroy()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    delete m_pInstance;
    m_pInstance = nullptr;
}

OpenCLManager::~OpenCLManager()
{
    releaseDevice(2);
    releaseDevice(3);
}

void OpenCLManager::SetGeometryToParams(MP_Params *params, int row, int set, float direction, float radiusX,
                                        float radiusY, float sharpness, float roundness, float intensity,
                                        float centerX, float centerY)
{
    if (!params || row < 0 || row >= MP_MAX_PARAMETER || set < 0 || set >= MP_MAX_GEOMETRYSETS)
        return;
    float *p = &params->p[row][8 * set];
    p[0] = direction;
    p[1] = radiusX;
    p[2] = radiusY;
    p[3] = sharpness;
    p[4] = roundness;
    p[5] = intensity;
    p[6] = centerX;
    p[7] = centerY;
}

void OpenCLManager::setKernelSuperquadricTable(int K, MP_Params *params)
{
    std::memset(params->lx, 0, sizeof params->lx);
    if (K > MP_MAX_KERNEL_HEIGHT) {
        params->lx_max = MP_MAX_KERNEL_HEIGHT + 1;
        return;
    }
    if (K < 1)
        K = 1;
    const float e = params->kernel_exponent;
    int largest = 0;
    for (int i = 0; i <= K; ++i) {
        const float t = float(i) / float(K);
        float inner = 1.0f - std::pow(t, 2.0f / e);
        if (!(inner > 0.0f))
            inner = 0.0f;
        float wf = float(K) * std::pow(inner, e / 2.0f);
        if (!std::isfinite(wf))
            wf = 0.0f;
        int w = int(wf);
        if (w % 2 == 0)
            ++w;
        w = std::min(w, 2 * MP_MAX_KERNEL_HEIGHT + 1);
        params->lx[MP_MAX_KERNEL_HEIGHT + i] = std::int16_t(w);
        params->lx[MP_MAX_KERNEL_HEIGHT - i] = std::int16_t(w);
        largest = std::max(largest, w);
    }
    params->lx_max = std::int16_t(largest);
}

float OpenCLManager::getKernelMultiplier(const char *)
{
    return MP_UI_GetCalculationQuality();
}

void OpenCLManager::chooseCalcMode(const char *name, unsigned width, unsigned height, std::uint64_t need)
{
    MP_UI_SetCalcMode(1);
    const bool forcesCPU = MP_UI_checkKernelForcesCPU(name) != 0;
    if (double(width) * double(height) <= 715827881.0 && !forcesCPU) {
        if (MP_UI_GetMaxMemAllocSize(2) > double(need))
            MP_UI_SetCalcMode(2);
        if (MP_UI_GetMaxMemAllocSize(3) > double(need))
            MP_UI_SetCalcMode(3);
    }
    if (MP_UI_GetCalcForceMode() != 0 && !forcesCPU)
        MP_UI_SetCalcMode(MP_UI_GetCalcForceMode());
}

int OpenCLManager::runCPU(const char *name, unsigned width, unsigned height, float *source, float *destination,
                          unsigned bytesPerPixelIn, unsigned bytesPerPixelOut, MP_Params *params,
                          int progressCategory, float progressStart, float progressDelta, bool uploadInput)
{
    // A chain that ran on a device so far keeps its image there: the CPU
    // step works on it only after it is read back into the host source.
    if (!leaveDeviceChain(source, std::uint64_t(width) * height * bytesPerPixelIn, uploadInput))
        return MP_ERR_OPENCL;
    MP_UI_SetCalcMode(1);
    params->unit_kernel_multiplier = getKernelMultiplier(name);
    const int K = std::max(1, int(float(MP_UI_getKernelSize(name, params)) * params->unit_kernel_multiplier));
    setKernelSuperquadricTable(K, params);
    return MP_UI_executeKernel(name, int(width), int(height), reinterpret_cast<unsigned short *>(source),
                               reinterpret_cast<unsigned short *>(destination), int(bytesPerPixelIn),
                               int(bytesPerPixelOut), params, progressCategory, progressStart, progressDelta);
}

int OpenCLManager::executeKernelFull(const char *name, unsigned width, unsigned height, float *source,
                                     float *destination, unsigned bytesPerPixelIn, unsigned bytesPerPixelOut,
                                     MP_Params *params, int progressCategory, float progressStart,
                                     float progressDelta, bool uploadInput, bool downloadOutput)
{
    char fullName[256];
    if (!copyName(fullName, name))
        return runCPU(name, width, height, source, destination, bytesPerPixelIn, bytesPerPixelOut, params,
                      progressCategory, progressStart, progressDelta, uploadInput);
    chooseCalcMode(fullName, width, height,
                   std::uint64_t(width) * height * (std::uint64_t(bytesPerPixelIn) + bytesPerPixelOut));
    params->unit_kernel_multiplier = getKernelMultiplier(fullName);
    const int mode = MP_UI_GetCalcMode();
    if ((mode == 2 || mode == 3) && source && destination) {
        const int r = runWholeImage(fullName, width, height, reinterpret_cast<unsigned short *>(source),
                                    reinterpret_cast<unsigned short *>(destination), bytesPerPixelIn,
                                    bytesPerPixelOut, params, progressCategory, progressStart, progressDelta,
                                    uploadInput, downloadOutput);
        // A cancelled run is not repeated on the CPU: it ends here, with the
        // destination as it was.
        if (r == 0 || r == MP_ERR_CANCELLED)
            return r;
    }
    return runCPU(fullName, width, height, source, destination, bytesPerPixelIn, bytesPerPixelOut, params,
                  progressCategory, progressStart, progressDelta, uploadInput);
}

int OpenCLManager::executeKernel(const char *name, unsigned width, unsigned height, float *source, float *destination,
                                 unsigned bytesPerPixelIn, unsigned bytesPerPixelOut, MP_Params *params,
                                 int progressCategory, float progressStart, float progressDelta, bool uploadInput,
                                 bool downloadOutput)
{
    // Worker threads (loaders, batch, RAW preview) run operators too: one
    // run at a time, since every run shares the core's globals and tables.
    MP_CoreLock coreLock;

    // A cancelled run says so, whether the request came before the run or
    // during it: a caller must never take it for a finished one.
    if (MP_UI_GetIsCalculatingCancelRequest() != 0)
        return MP_ERR_CANCELLED;
    if (!params)
        return -2;
    MP_UI_SetTime();
    char kernelName[256];
    // Exact names only: a mistyped, shortened or empty name, or one of no
    // operator, is reported and never taken as a successful run.
    if (!copyName(kernelName, name) || !MP_UI_isKernelName(kernelName)) {
        std::printf("OpenCLManager::executeKernel: unknown kernel '%.255s'\n", name ? name : "");
        return MP_ERR_UNKNOWN_KERNEL;
    }
    // Everything below works on a copy of the record: the clamping, the
    // point-of-interest window in the geometry row and the run fields stay
    // out of the caller's record, which is the same after every run
    // (skipped, finished, failed or cancelled) as before it.
    MP_Params runRecord = *params;
    params = &runRecord;
    MP_MakeParamsSafe(kernelName, params);
    if (!MP_UI_isKernelExecutionNeeded(kernelName, params))
        return 0;

    // Geometry sets and the point-of-interest window.
    params->geometry_needed = 0;
    const int g = MP_UI_getKernelGeometryIndex(kernelName);
    if (g >= 0 && g < MP_MAX_PARAMETER) {
        int active = 0;
        float x = 0.5f, y = 0.5f, z = 0.1f;
        MP_UI_GetPOIData(&active, &x, &y, &z);
        if (MP_UI_GetPOIAllowMode() == 1 && active == 1) {
            const float d = 0.1f * (1.3f * z + 0.2f);
            const float r = 1.0f + d;
            if (!MP_UI_GetPanoramaMode()) {
                SetGeometryToParams(params, g, 31, 2, 1, 1, 1, 1, 1, x - r, y);
                SetGeometryToParams(params, g, 30, 2, 1, 1, 1, 1, 1, x + r, y);
            } else {
                const float u = x - d;
                if (u > 0.0f)
                    SetGeometryToParams(params, g, 31, 2, 0.5005f * u, 1, 1, 1, 1, 0.5f * u, y);
                const float v = x + d;
                if (v < 1.0f)
                    SetGeometryToParams(params, g, 30, 2, 0.5005f * (1.0f - v), 1, 1, 1, 1, 1.0f - 0.5f * (1.0f - v), y);
            }
            SetGeometryToParams(params, g, 29, 2, 1, 1, 1, 1, 1, x, y - r);
            SetGeometryToParams(params, g, 28, 2, 1, 1, 1, 1, 1, x, y + r);
        }
        for (int set = 0; set < MP_MAX_GEOMETRYSETS; ++set)
            if (params->p[g][8 * set] != 0.0f) // NaN counts as not 0
                params->geometry_needed = set + 1;
    }

    const int s = MP_UI_getKernelSplineIndex(kernelName);
    if (s >= 0 && s < MP_MAX_PARAMETER) {
        const float *row = params->p[s];
        MP_cubicSplineCoefficients(params, row[0], row[2], row[4], row[6], row[8], row[10], row[1], row[3], row[5],
                                   row[7], row[9], row[11]);
    }

    params->panoramamode = MP_UI_GetPanoramaMode();
    params->tmedgeprotectexp = MP_UI_GetTMEdgeProtectExponent();
    params->tmedgeprotectmul = MP_UI_GetTMEdgeProtectExponentSlider();
    params->width = int(width);
    params->height = int(height);
    params->y_offset = 0;

    float S = float(MP_UI_getKernelSize(kernelName, params));
    if (!(S >= 1.0f))
        S = 1.0f;
    const std::uint64_t stripeNeed =
        (std::uint64_t(bytesPerPixelIn) + bytesPerPixelOut) * width * (2ull * std::uint64_t(S) + 500ull);
    chooseCalcMode(kernelName, width, height, stripeNeed);

    params->unit_kernel_multiplier = getKernelMultiplier(kernelName);
    params->anim_count = MP_UI_GetAnimCount();
    const float M = MP_UI_getSpecificKernelMultiplier(kernelName) * MP_UI_GetKernelSampleRate() * 17.5f;
    params->gpu_loopstep_mulitplier = M;
    params->cpu_loopstep_mulitplier = M;
    int K = int(S * params->unit_kernel_multiplier);
    if (K < 1)
        K = 1;
    setKernelSuperquadricTable(K, params);

    int result = 0;
    int path = 0;
    const int mode = MP_UI_GetCalcMode();
    const double wholeBytes = double(width) * double(height) * double(bytesPerPixelIn + bytesPerPixelOut);
    if (int(height) < K + 500 || MP_UI_checkKernelNeedFullSize(kernelName) != 0 ||
        0.9 * MP_UI_GetMaxMemAllocSize(mode) > wholeBytes) {
        result = executeKernelFull(kernelName, width, height, source, destination, bytesPerPixelIn,
                                   bytesPerPixelOut, params, progressCategory, progressStart, progressDelta,
                                   uploadInput, downloadOutput);
    } else if ((mode == 2 || mode == 3) && source && destination) {
        // Context rows of a stripe: the catalogue's kernel size, not the
        // radius scaled by the calculation quality. Operators whose reach
        // does not follow that scale (the non-local means search windows)
        // would otherwise read past the rows a stripe holds near its seams;
        // the memory need checked above already counts 2S + 500 rows.
        const int context = std::max(K, int(S));
        // The stripes read the host source: a chain's image still on the
        // device comes back first.
        if (!leaveDeviceChain(source, std::uint64_t(width) * height * bytesPerPixelIn, uploadInput)) {
            result = MP_ERR_OPENCL;
        } else {
            result = runStripes(kernelName, width, height, reinterpret_cast<const unsigned short *>(source),
                                reinterpret_cast<unsigned short *>(destination), bytesPerPixelIn,
                                bytesPerPixelOut, params, context, progressCategory, progressStart, progressDelta);
            if (result == 0)
                path = 1;
            else if (result != MP_ERR_CANCELLED)
                result = runCPU(kernelName, width, height, source, destination, bytesPerPixelIn, bytesPerPixelOut,
                                params, progressCategory, progressStart, progressDelta, true);
        }
    } else {
        result = runCPU(kernelName, width, height, source, destination, bytesPerPixelIn, bytesPerPixelOut, params,
                        progressCategory, progressStart, progressDelta, uploadInput);
    }

    if (MP_UI_GetShowExecuteKernelOutput()) {
        const int m = MP_UI_GetCalcMode();
        std::printf("%11.4f ms %s/%s/%s(%d,%d),Err:%d\n", MP_UI_GetTimeDifference(), kernelName,
                    kModeLabels[(m >= 0 && m < 4) ? m : 0], kPathLabels[path], K, 500, result);
    }
    return result;
}
