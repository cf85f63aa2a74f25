// The OpenCL back end of OpenCLManager: device set-up, the memory limit,
// launches split into work groups and row bands, the stripe path and the
// whole-image path.

#define CL_TARGET_OPENCL_VERSION 120
#include <CL/cl.h>

#include "core/execution/openclmanager.h"

#include "core/execution/MP_dispatcher.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/runtime/MP_errors.h"
#include "core/runtime/MP_progress.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

// Separator line printed ahead of the log blocks of setMaxMemAllocSize and init.
const char *kUnderscores = "_____________________________________________________________";

// Guards g_sourceOverride. Writers and init hold it just long enough to copy the string, so a slow
// program build never runs under the lock.
std::mutex g_sourceMutex;
std::string g_sourceOverride;

// Mode 3 means the GPU; every other number maps to the CPU, even one that has no device slots.
// Rejecting such modes is therefore left to init and hasDevice, which accept only 2 and 3.
cl_device_type deviceTypeForMode(unsigned mode)
{
    return mode == 3 ? CL_DEVICE_TYPE_GPU : CL_DEVICE_TYPE_CPU;
}

// Finds the first device of the mode's type on the first platform.
bool firstDevice(unsigned mode, cl_device_id *device, cl_int *status)
{
    // Two entries bound what the driver may write; the counts it reports can be higher than two.
    // That does no harm here because only element 0 of either array is read, and only after the
    // count is known to be non-zero.
    cl_platform_id platforms[2];
    cl_uint numPlatforms = 0;
    *status = clGetPlatformIDs(2, platforms, &numPlatforms);
    if (*status != CL_SUCCESS || numPlatforms == 0)
        return false;
    cl_device_id devices[2];
    cl_uint numDevices = 0;
    *status = clGetDeviceIDs(platforms[0], deviceTypeForMode(mode), 2, devices, &numDevices);
    // A false return can come with a status of CL_SUCCESS, when the query worked but found
    // nothing. Callers must not take the status alone as the reason; deviceLimits turns that case
    // into CL_DEVICE_NOT_FOUND.
    if (*status != CL_SUCCESS || numDevices == 0)
        return false;
    *device = devices[0];
    return true;
}

// Releases on scope exit whatever OpenCL objects a run created.
struct RunObjects {
    // Must outlive the struct, because the destructor reports release errors through it. Each of
    // those checkErr calls also overwrites the manager's m_status.
    OpenCLManager *manager;
    cl_kernel kernel = nullptr;
    // Null entries are skipped on release, so a run may return after creating just some of its
    // buffers. runStripes fills all three; runWholeImage uses only entry 0, since its image
    // buffers are the manager's slots and must survive the run.
    cl_mem mems[3] = {nullptr, nullptr, nullptr};
    ~RunObjects()
    {
        if (kernel)
            manager->checkErr(clReleaseKernel(kernel), "clReleaseKernel");
        for (cl_mem m : mems)
            if (m)
                manager->checkErr(clReleaseMemObject(m), "clReleaseMemObject");
    }
};

} // namespace

// The forty-six kernels that stay out of the device program; creating one
// fails and the run falls back to the CPU.
static const char *const kDisabledKernels[] = {
    "TMfattal", "TMmeanlog", "TMmeanexp", "TMsigmoid", "TMmeandiff", "TMmeanlin", "TMgradlum",
    "TMconstgradlum", "TMlummeangrad", "RadialBlur", "DirSharpen", "DirBlur", "Rotate", "AddReflector",
    "Plastics", "WaxPaint", "LightTuner", "TiltShift", "Focus", "UHDLumSharpen", "U2HDLumSharpen",
    "HDSharpen", "Sharpen", "ImageBloom", "SkySmooth", "ColorSmooth", "DeNoiseFlatten", "DeNoiseColor",
    "ColorContrast", "LocalContour", "BalanceChroma", "LocalContrast", "VeilingGlare", "ImageSmooth",
    "ChannelSmooth", "ColorPencilPaint", "ComicPaint", "ColorIntensity", "LocalWhitebalance",
    "DeNoiseVariance", "DeNoiseLumIterHD", "DeNoiseHD", "Oilpaint", "ArtworkEnhance", "ColorEnhance", "Enhance",
};
// Ties the count given above to the list: adding or removing a kernel name stops the build until
// the number here is changed as well.
static_assert(sizeof(kDisabledKernels) / sizeof(kDisabledKernels[0]) == 46);

// Puts one #define per feature and per disabled kernel in front of the program text. For two names
// A and B and a text T the result is the define of B, then that of A, then T. The order has no
// effect on the program because the names are distinct, but every define must come before T to act
// on its conditionals.
std::string OpenCLManager::buildProgramSource(const std::string &programText)
{
    std::vector<std::string> names = {
        "FEATURE_FILTERLIST_LAYEREFFECT",      "FEATURE_FILTERLIST_LAYEREFFECT_EXT",
        "FEATURE_FILTERLIST_LAYEREFFECT_EXT2", "FEATURE_FILTERLIST_LAYEREFFECT_EXT_HSV",
        "FEATURE_FILTERLIST_LAYEREFFECT_EXT_HSL", "FEATURE_FILTERLIST_GEOMETRY",
    };
    for (const char *k : kDisabledKernels)
        names.push_back(std::string("CL_DISABLE_Pixel") + k);
    // Each line goes in front of the text built so far, so the text begins
    // with the last one.
    std::string text = programText;
    for (const std::string &n : names)
        text = "#define " + n + " \r\n" + text;
    return text;
}

// Only stores the text. A program that is already built stays as it is; the new source is used by
// the next init. Storing an empty string returns init to the built-in resource.
void OpenCLManager::setProgramSourceOverride(const std::string &source)
{
    std::lock_guard<std::mutex> lock(g_sourceMutex);
    g_sourceOverride = source;
}

// Records every status, successes included, so m_status holds the result of the last checked call
// and not the first error of a run. Returns true on success, which lets callers chain several
// calls with || and stop at the first one that fails.
bool OpenCLManager::checkErr(int status, const char *label)
{
    m_status = status;
    if (status == CL_SUCCESS)
        return true;
    std::printf("ERROR checkErr: %s (%d)\n", label, status);
    return false;
}

// Like checkErr, but a failed build also prints the compiler's log. With a null program or device
// there is no log to ask for, so only the status is printed.
bool OpenCLManager::checkBuildErr(int status, const char *label, void *device, _cl_program *program)
{
    m_status = status;
    if (status == CL_SUCCESS)
        return true;
    std::printf("ERROR checkBuildErr: %s (%d)\n", label, status);
    if (program && device) {
        // The log length is not known beforehand: the first query asks for the size alone, the
        // second fills a string of that size. If the first query fails, size stays 0 and an empty
        // line is printed.
        size_t size = 0;
        clGetProgramBuildInfo(program, static_cast<cl_device_id>(device), CL_PROGRAM_BUILD_LOG, 0, nullptr, &size);
        std::string log(size, '\0');
        if (size > 0)
            clGetProgramBuildInfo(program, static_cast<cl_device_id>(device), CL_PROGRAM_BUILD_LOG, size, log.data(),
                                  nullptr);
        std::printf("%s\n", log.c_str());
    }
    return false;
}

// Accepts a null pointer as well as a pointer to null; both count as an error and print a null
// address.
bool OpenCLManager::checkFuncPtr(void **pointer, const char *label)
{
    const bool ok = pointer && *pointer;
    std::printf("%scheckFuncPtr: %s %p\n", ok ? "SUCCESS " : "ERROR ", label, pointer ? *pointer : nullptr);
    return ok;
}

// A mode is usable only when context, queue and program are all there. init stores the three
// together and releaseDevice clears them together, so a partly filled set counts as no device.
bool OpenCLManager::hasDevice(unsigned mode) const
{
    if (mode == 2)
        return m_cpuContext && m_cpuQueue && m_cpuProgram;
    if (mode == 3)
        return m_gpuContext && m_gpuQueue && m_gpuProgram;
    return false;
}

// Finds out how large one buffer on the mode's device may be and stores it as that mode's limit.
// It has to run before init, which refuses a mode whose limit is not above 0.
int OpenCLManager::setMaxMemAllocSize(unsigned mode)
{
    std::printf("%s\nOpenCLManager::setMaxMemAllocSize\n", kUnderscores);
    // The limit is cleared first, so every early return below leaves 0 behind and init then
    // reports the device as unusable.
    MP_UI_SetMaxMemAllocSize(int(mode), 0.0);
    const cl_device_type type = deviceTypeForMode(mode);
    std::printf("Device Type: %d\n", int(type));

    std::printf("call clGetPlatformIDs(0, NULL, &num_platforms)\n");
    cl_uint numPlatforms = 0;
    cl_int status = clGetPlatformIDs(0, nullptr, &numPlatforms);
    std::printf("%d - num_platforms:%u\n", status, numPlatforms);
    if (!checkErr(status, "clGetPlatformIDs") || numPlatforms == 0)
        return -1;

    std::printf("call clGetPlatformIDs(num_entries, platforms, &num_platforms)\n");
    cl_platform_id platforms[2];
    // The count can come back larger than the two entries asked for. Only the first platform is
    // used, here as well as in init and firstDevice, so that all three look at the same one.
    status = clGetPlatformIDs(2, platforms, &numPlatforms);
    std::printf("%d\n", status);
    if (!checkErr(status, "clGetPlatformIDs"))
        return -1;
    std::printf("call clGetDeviceIDs(platforms[0], device_type, num_entries, devices, &num_devices)\n");
    cl_device_id devices[2];
    cl_uint numDevices = 0;
    status = clGetDeviceIDs(platforms[0], type, 2, devices, &numDevices);
    std::printf("%d\n", status);
    if (!checkErr(status, "clGetDeviceIDs") || numDevices == 0)
        return -1;

    cl_bool available = CL_FALSE, compilerAvailable = CL_FALSE;
    std::printf("call clGetDeviceInfo(devices[0], CL_DEVICE_AVAILABLE , sizeof(available), &available, NULL)\n");
    if (!checkErr(clGetDeviceInfo(devices[0], CL_DEVICE_AVAILABLE, sizeof available, &available, nullptr),
                  "clGetDeviceInfo:CL_DEVICE_AVAILABLE"))
        return -1;
    std::printf("call clGetDeviceInfo(devices[0], CL_DEVICE_COMPILER_AVAILABLE  , sizeof(compileravailable), "
                "&compileravailable, NULL)\n");
    if (!checkErr(clGetDeviceInfo(devices[0], CL_DEVICE_COMPILER_AVAILABLE, sizeof compilerAvailable,
                                  &compilerAvailable, nullptr),
                  "clGetDeviceInfo:CL_DEVICE_COMPILER_AVAILABLE "))
        return -1;
    // This returns 0, not -1, although the device cannot be used: the queries themselves worked.
    // The limit is still 0, so the caller learns from the limit, not from the return value, that
    // init will refuse the mode.
    if (!available || !compilerAvailable)
        return 0;

    cl_ulong maxAlloc = 131072;
    if (!checkErr(clGetDeviceInfo(devices[0], CL_DEVICE_MAX_MEM_ALLOC_SIZE, sizeof maxAlloc, &maxAlloc, nullptr),
                  "clGetDeviceInfo:CL_DEVICE_MAX_MEM_ALLOC_SIZE"))
        return -1;
    char version[512] = {0};
    // One byte less than the array is offered, so the zero fill keeps the last byte as a
    // terminator for the comparison below.
    if (!checkErr(clGetDeviceInfo(devices[0], CL_DEVICE_VERSION, sizeof version - 1, version, nullptr),
                  "clGetDeviceInfo:CL_DEVICE_VERSION"))
        return -1;
    // Compares the ten characters of the prefix only, since the standard lets vendor text follow
    // the version number. Such a device is refused with the limit still at 0.
    if (std::strncmp(version, "OpenCL 1.0", 10) == 0)
        return -1;
    // The stored limit stays 131072 bytes below what the device reports: 134217728 becomes
    // 134086656. A device that reports 131072 or less ends at 0 or below and is refused by init.
    MP_UI_SetMaxMemAllocSize(int(mode), double(maxAlloc) - 131072.0);
    return 0;
}

// Creates context, queue and program for the mode's device and stores them in the members only
// when all three exist and the program has built. Returns 0 in that case and -1 otherwise; a
// failed init leaves the members as they were.
int OpenCLManager::init(unsigned mode)
{
    const double start = MP_UI_GetActualTime();
    std::printf("%s\nOpenCLManager::init\n", kUnderscores);
    std::printf("Initializing OpenCL: %s\n", mode == 3 ? "GPU" : "CPU");
    const cl_device_type type = deviceTypeForMode(mode);
    int result = 0;

    cl_platform_id platforms[2];
    cl_uint numPlatforms = 0;
    std::printf("call clGetPlatformIDs(num_entries, platforms, &num_platforms)\n");
    cl_int status = clGetPlatformIDs(2, platforms, &numPlatforms);
    checkErr(status, "clGetPlatformIDs");
    cl_device_id devices[2] = {nullptr, nullptr};
    cl_uint numDevices = 0;
    // Starts as an error, so that a failed or empty platform query, which skips the device query,
    // still ends in the failure branch below.
    cl_int deviceStatus = CL_DEVICE_NOT_FOUND;
    if (status == CL_SUCCESS && numPlatforms > 0) {
        // Asks for the five platform strings from CL_PLATFORM_PROFILE on. A failure, such as a
        // string that does not fit into 512 bytes, is logged and does not stop the set-up.
        for (int i = 0; i < 5; ++i) {
            char value[512];
            std::printf("call clGetPlatformInfo(platforms[0], 0x0900+i, sizeof(param_value), param_value, "
                        "&param_value_size_ret)\n");
            checkErr(clGetPlatformInfo(platforms[0], cl_platform_info(0x0900 + i), sizeof value, value, nullptr),
                     "clGetPlatformInfo");
        }
        std::printf("call clGetDeviceIDs(platforms[0], device_type, num_entries, devices, &num_devices)\n");
        deviceStatus = clGetDeviceIDs(platforms[0], type, 2, devices, &numDevices);
    }

    // Written as a negated comparison, so a limit that is not a number is refused together with 0
    // and negative ones.
    if (deviceStatus != CL_SUCCESS || numDevices == 0 || !(MP_UI_GetMaxMemAllocSize(int(mode)) > 0.0)) {
        result = -1;
    } else if (mode != 2 && mode != 3) {
        result = -1; // only the CPU and GPU device modes have slots
    } else {
        checkErr(deviceStatus, "clGetDeviceIDs");
        // The device queries from here to the name serve the log. Their errors are reported by
        // checkErr but do not change the result; the work-group limits needed for launches are
        // read again later by deviceLimits.
        cl_device_id dev = devices[0];
        cl_uint computeUnits = 0, dims = 0;
        size_t groupSize = 0;
        cl_ulong maxAlloc = 0, globalMem = 0, constMem = 0, localMem = 0;
        std::printf("call clGetDeviceInfo(devices[0], CL_DEVICE_MAX_COMPUTE_UNITS, sizeof(max_compute_units), "
                    "&max_compute_units, NULL)\n");
        checkErr(clGetDeviceInfo(dev, CL_DEVICE_MAX_COMPUTE_UNITS, sizeof computeUnits, &computeUnits, nullptr),
                 "clGetDeviceInfo:CL_DEVICE_MAX_COMPUTE_UNITS");
        std::printf("Compute units: %u\n", computeUnits);
        std::printf("call clGetDeviceInfo(devices[0], CL_DEVICE_MAX_WORK_ITEM_DIMENSIONS, "
                    "sizeof(max_work_item_dimensions), &max_work_item_dimensions, NULL)\n");
        checkErr(clGetDeviceInfo(dev, CL_DEVICE_MAX_WORK_ITEM_DIMENSIONS, sizeof dims, &dims, nullptr),
                 "clGetDeviceInfo:CL_DEVICE_MAX_WORK_ITEM_DIMENSIONS");
        std::printf("Max. workitem dimensions: %u\n", dims);
        // At least one element, even when the dimension query failed and left dims at 0, so that
        // the next call has memory to write into and the log line has something to print.
        std::vector<size_t> itemSizes(std::max<cl_uint>(dims, 1), 0);
        std::printf("call clGetDeviceInfo(devices[0], CL_DEVICE_MAX_WORK_ITEM_SIZES, sizeof(max_work_item_sizes), "
                    "&max_work_item_sizes, NULL)\n");
        checkErr(clGetDeviceInfo(dev, CL_DEVICE_MAX_WORK_ITEM_SIZES, itemSizes.size() * sizeof(size_t),
                                 itemSizes.data(), nullptr),
                 "clGetDeviceInfo:CL_DEVICE_MAX_WORK_ITEM_SIZES");
        // Joins the sizes with slashes, for example 1024/1024/1024 for three dimensions.
        std::string sizes;
        for (size_t k = 0; k < itemSizes.size(); ++k) {
            if (k)
                sizes += '/';
            sizes += std::to_string(itemSizes[k]);
        }
        std::printf("Max. workitem sizes: %s\n", sizes.c_str());
        std::printf("call clGetDeviceInfo(devices[0], CL_DEVICE_MAX_WORK_GROUP_SIZE, sizeof(max_work_group_size), "
                    "&max_work_group_size, NULL)\n");
        checkErr(clGetDeviceInfo(dev, CL_DEVICE_MAX_WORK_GROUP_SIZE, sizeof groupSize, &groupSize, nullptr),
                 "clGetDeviceInfo:CL_DEVICE_MAX_WORK_GROUP_SIZE");
        std::printf("Max. workgroup size: %zu\n", groupSize);
        std::printf("call clGetDeviceInfo(devices[0], CL_DEVICE_MAX_MEM_ALLOC_SIZE, sizeof(max_mem_alloc_size), "
                    "&max_mem_alloc_size, NULL)\n");
        checkErr(clGetDeviceInfo(dev, CL_DEVICE_MAX_MEM_ALLOC_SIZE, sizeof maxAlloc, &maxAlloc, nullptr),
                 "clGetDeviceInfo:CL_DEVICE_MAX_MEM_ALLOC_SIZE");
        std::printf("Max. memory allocsize: %f MB\n", double(maxAlloc) / 1048576.0);
        std::printf("call clGetDeviceInfo(devices[0], CL_DEVICE_GLOBAL_MEM_SIZE, sizeof(global_mem_size), "
                    "&global_mem_size, NULL)\n");
        checkErr(clGetDeviceInfo(dev, CL_DEVICE_GLOBAL_MEM_SIZE, sizeof globalMem, &globalMem, nullptr),
                 "clGetDeviceInfo:CL_DEVICE_GLOBAL_MEM_SIZE");
        std::printf("call clGetDeviceInfo(devices[0], CL_DEVICE_MAX_CONSTANT_BUFFER_SIZE, "
                    "sizeof(max_constant_buffer_size), &max_constant_buffer_size, NULL)\n");
        checkErr(clGetDeviceInfo(dev, CL_DEVICE_MAX_CONSTANT_BUFFER_SIZE, sizeof constMem, &constMem, nullptr),
                 "clGetDeviceInfo:CL_DEVICE_MAX_CONSTANT_BUFFER_SIZE");
        std::printf("call clGetDeviceInfo(devices[0], CL_DEVICE_LOCAL_MEM_SIZE, sizeof(local_mem_size), "
                    "&local_mem_size, NULL)\n");
        checkErr(clGetDeviceInfo(dev, CL_DEVICE_LOCAL_MEM_SIZE, sizeof localMem, &localMem, nullptr),
                 "clGetDeviceInfo:CL_DEVICE_LOCAL_MEM_SIZE");
        char name[512] = {0};
        std::printf("call clGetDeviceInfo(devices[0], CL_DEVICE_NAME, sizeof(device_name), &device_name, NULL)\n");
        checkErr(clGetDeviceInfo(dev, CL_DEVICE_NAME, sizeof name - 1, name, nullptr), "clGetDeviceInfo:CL_DEVICE_NAME");
        std::printf("Device: %s\n", name);

        cl_context_properties props[] = {CL_CONTEXT_PLATFORM, cl_context_properties(platforms[0]), 0};
        std::printf("call clCreateContext(context_properties, 1, devices, NULL, NULL, &err)\n");
        cl_int err = CL_SUCCESS;
        // From here on each step is attempted only when the context exists. A failure leaves a
        // null handle behind and is sorted out in one place after the build, where whatever was
        // created is released.
        cl_context context = clCreateContext(props, 1, &dev, nullptr, nullptr, &err);
        checkErr(err, "clCreateContext");
        std::printf("call clCreateCommandQueue(%s_context, devices[0], command_queue_properties, &err)\n",
                    mode == 3 ? "gpu" : "cpu");
        cl_command_queue queue = context ? clCreateCommandQueue(context, dev, 0, &err) : nullptr;
        checkErr(err, "clCreateCommandQueue");

        // Works on a private copy, so a concurrent setProgramSourceOverride cannot change the text
        // while it is being compiled.
        std::string text;
        {
            std::lock_guard<std::mutex> lock(g_sourceMutex);
            text = g_sourceOverride;
        }
        if (text.empty()) {
            QFile f(QStringLiteral(":/kernels/MP_calc.cl"));
            if (f.open(QIODevice::ReadOnly))
                text = f.readAll().toStdString();
            else
                checkErr(-1, "MP_calc.cl");
        }
        text = buildProgramSource(text);
        std::printf("Creating program from source\n");
        std::printf("call clCreateProgramWithSource(cpu_context, 1, strings, lengths, &err)\n");
        const char *strings[] = {text.c_str()};
        const size_t lengths[] = {text.size() + 1};
        cl_program program = context ? clCreateProgramWithSource(context, 1, strings, lengths, &err) : nullptr;
        checkErr(err, "clCreateProgramWithSource");
        std::printf("%d ms - clCreateProgramWithSource\n", int(MP_UI_GetActualTime() - start));
        // Lets the device compiler merge a multiplication and an addition into one operation of
        // lower precision. Device results can therefore differ from CPU results in the last
        // digits, which matters when comparing the two.
        const char *options = "-cl-mad-enable";
        if (mode == 3)
            std::printf("call clBuildProgram(gpu_program, 1, devices, %s, NULL, NULL )\n", options);
        else
            std::printf("call clBuildProgram(cpu_program, 1, devices, %s, NULL, NULL )\n", options);
        // A missing program is given an error status of its own, so it takes the same failure path
        // as a build error. checkBuildErr then skips the log because the program is null.
        const cl_int buildStatus = program ? clBuildProgram(program, 1, &dev, options, nullptr, nullptr) : CL_INVALID_PROGRAM;
        if (!checkBuildErr(buildStatus, "clBuildProgram", dev, program))
            result = -1;

        // The handles are tested as well as the result: a queue that could not be created does not
        // stop the program from building, so result alone can still be 0 here.
        if (result == 0 && context && queue && program) {
            // Must come before the members are overwritten, or the old objects would lose their
            // last reference. It runs only once the new set is complete, and it also drops the
            // image slots, which belong to a context.
            releaseDevice(mode); // a second init replaces the first
            if (mode == 2) {
                m_cpuContext = context;
                m_cpuQueue = queue;
                m_cpuProgram = program;
            } else {
                m_gpuContext = context;
                m_gpuQueue = queue;
                m_gpuProgram = program;
            }
        } else {
            // A device whose program did not build is not kept: every run of
            // that mode then takes the CPU.
            result = -1;
            // These are the local objects of this attempt, not the members, so a device stored by
            // an earlier init is left alone.
            if (program)
                clReleaseProgram(program);
            if (queue)
                clReleaseCommandQueue(queue);
            if (context)
                clReleaseContext(context);
        }
    }
    std::printf("%d ms - OpenCL Init\n", int(MP_UI_GetActualTime() - start));
    return result;
}

// Finds the work group with the most items whose sides divide the launch size exactly, as OpenCL
// 1.2 demands. For 640 x 480, item sizes of 1024 and a group limit of 256, one row allows at most
// 160 items, two rows allow 128 each, which makes 256, so the answer is 128 x 2.
void OpenCLManager::chooseLocalSize(unsigned width, unsigned height, std::uint64_t itemSize0, std::uint64_t itemSize1,
                                   std::uint64_t groupMax, std::uint64_t *localX, std::uint64_t *localY)
{
    // Falls back to 1 x 1 when the loops find nothing, which includes a size or limit of 0.
    std::uint64_t bestX = 1, bestY = 1;
    for (std::uint64_t y = 1; y <= height && y <= itemSize1 && y <= groupMax; ++y) {
        if (height % y != 0)
            continue;
        for (std::uint64_t x = 1; x <= width && x <= itemSize0 && x * y <= groupMax; ++x) {
            if (width % x != 0)
                continue;
            // Strictly greater, so among equal areas the first one found wins, which is the one
            // with the fewest rows: 128 x 2 is kept over 64 x 4.
            if (x * y > bestX * bestY) {
                bestX = x;
                bestY = y;
            }
        }
    }
    *localX = bestX;
    *localY = bestY;
}

// Reads the launch limits of the device that belongs to the current calculation mode, asking the
// driver anew on each call. The outputs are written only when every query has succeeded, so a
// caller's preset values survive a failure.
bool OpenCLManager::deviceLimits(std::uint64_t *itemSize0, std::uint64_t *itemSize1, std::uint64_t *groupMax)
{
    const unsigned mode = unsigned(MP_UI_GetCalcMode());
    cl_device_id dev = nullptr;
    cl_int status = CL_SUCCESS;
    if (!firstDevice(mode, &dev, &status)) {
        checkErr(status == CL_SUCCESS ? CL_DEVICE_NOT_FOUND : status, "clGetDeviceIDs, platforms");
        return false;
    }
    cl_uint dims = 0;
    if (!checkErr(clGetDeviceInfo(dev, CL_DEVICE_MAX_WORK_ITEM_DIMENSIONS, sizeof dims, &dims, nullptr),
                  "max_work_item_dimensions"))
        return false;
    // At least two entries, preset to 1, because the second one is read below even for a device
    // that reports a single dimension.
    std::vector<size_t> sizes(std::max<cl_uint>(dims, 2), 1);
    if (!checkErr(clGetDeviceInfo(dev, CL_DEVICE_MAX_WORK_ITEM_SIZES, std::max<cl_uint>(dims, 1) * sizeof(size_t),
                                  sizes.data(), nullptr),
                  "max_work_item_sizes"))
        return false;
    size_t group = 0;
    if (!checkErr(clGetDeviceInfo(dev, CL_DEVICE_MAX_WORK_GROUP_SIZE, sizeof group, &group, nullptr),
                  "max_work_group_size"))
        return false;
    *itemSize0 = sizes[0];
    *itemSize1 = sizes[1];
    *groupMax = group;
    return true;
}

// Chooses the local size from the device's limits or, when they cannot be read, from assumed ones:
// 256 for the GPU mode, otherwise 1, which forces a 1 x 1 group.
void OpenCLManager::generateKernelLocalSize(unsigned width, unsigned height, std::uint64_t *localX,
                                            std::uint64_t *localY)
{
    std::uint64_t s0 = 1, s1 = 1, g = 0;
    if (!deviceLimits(&s0, &s1, &g)) {
        g = MP_UI_GetCalcMode() == 3 ? 256 : 1;
        s0 = s1 = g;
    }
    chooseLocalSize(width, height, s0, s1, g, localX, localY);
}

// Launches the whole area in one piece. True means only that the launch was queued; nothing here
// waits for it, so the caller has to finish the queue before using the output.
bool OpenCLManager::partitionNoneKernel(_cl_kernel *kernel, unsigned yOffset, unsigned width, unsigned height,
                                        _cl_command_queue *queue)
{
    std::uint64_t lx = 1, ly = 1;
    generateKernelLocalSize(width, height, &lx, &ly);
    const size_t offset[2] = {0, yOffset};
    const size_t global[2] = {width, height};
    const size_t local[2] = {size_t(lx), size_t(ly)};
    return checkErr(clEnqueueNDRangeKernel(queue, kernel, 2, offset, global, local, 0, nullptr, nullptr),
                    "clEnqueueNDRangeKernel");
}

// Launches the area as full-width bands. The launches are queued without waiting, and a failed one
// is logged while the following ones are still tried; the method gives its caller no result.
void OpenCLManager::partitionTileKernel(_cl_kernel *kernel, unsigned width, unsigned height, unsigned maxPixels,
                                        _cl_command_queue *queue)
{
    // Also keeps the division by width below from dividing by zero.
    if (width == 0 || height == 0)
        return;
    std::uint64_t lx = 1, ly = 1;
    generateKernelLocalSize(width, height, &lx, &ly);
    // Rows that fit into maxPixels. The search keeps the largest band that is a multiple of the
    // local height, divides the image height and stays below this limit. For 640 x 480 with 16384
    // pixels the limit is 25 rows; a local height of 2 then gives bands of 24 rows and 20
    // launches.
    const std::uint64_t limit = maxPixels / width;
    std::uint64_t band = 0;
    for (std::uint64_t b = ly; b < limit; b += ly)
        if (height % b == 0)
            band = b;
    // When no band fits, one local height is used even if it exceeds maxPixels, since a launch
    // cannot be lower than its work group. It divides the height too, so the last band is always a
    // full one.
    if (band == 0)
        band = ly;
    for (std::uint64_t row = 0; row < height; row += band) {
        const size_t offset[2] = {0, size_t(row)};
        const size_t global[2] = {width, size_t(std::min<std::uint64_t>(band, height - row))};
        const size_t local[2] = {size_t(lx), size_t(ly)};
        checkErr(clEnqueueNDRangeKernel(queue, kernel, 2, offset, global, local, 0, nullptr, nullptr),
                 "clEnqueueNDRangeKernel");
    }
}

// Launches the area in small pieces and waits for each, so that progress can be shown and a cancel
// request takes effect between pieces. yOffset moves the launches down in the device buffers
// without changing the number of rows. Returns 0, MP_ERR_CANCELLED, MP_ERR_OPENCL, or -6 when the
// device limits cannot be read.
int OpenCLManager::partitionLineKernel(_cl_kernel *kernel, unsigned yOffset, unsigned width, unsigned height,
                                       unsigned maxPixels, float progressStart, float progressDelta,
                                       _cl_command_queue *queue, int progressCategory)
{
    if (MP_UI_GetIsCalculatingCancelRequest())
        return MP_ERR_CANCELLED;
    if (width == 0 || height == 0)
        return 0;
    double lastMessage = MP_UI_GetActualTime();
    std::uint64_t s0 = 1, s1 = 1, groupMax = 1;
    if (!deviceLimits(&s0, &s1, &groupMax))
        return -6;
    // Local groups are one row high, so the group limit bounds their width. The image is cut into
    // a left block whose width is a multiple of L and a rest narrower than L. A width of 1000 with
    // limits of 1024 and 256 gives L = 256, W = 768 and a rest of 232 columns.
    const std::uint64_t G = std::min<std::uint64_t>(groupMax, 256);
    const std::uint64_t L = std::max<std::uint64_t>(1, std::min<std::uint64_t>({s0, G, width}));
    const std::uint64_t W = L * (width / L);
    const double total = double(width) * double(height);
    std::uint64_t done = 0;
    bool failed = false;

    // The pixel count runs on across both column blocks, so the value rises steadily from
    // progressStart to progressStart + progressDelta. Messages are posted at most every 100 ms and
    // not at all for a negative category, while the global progress value is set after each
    // launch.
    auto report = [&](std::uint64_t pixels) {
        done += pixels;
        const float value = progressStart + float(double(done) * progressDelta / total);
        if (progressCategory >= 0 && MP_UI_GetActualTime() - lastMessage >= 100.0) {
            MP_PostProgressMessage(progressCategory, value);
            lastMessage = MP_UI_GetActualTime();
        }
        MP_UI_SetGlobalCalculationProgress(value);
    };
    // Launches rows of one column block [x0, x0 + cols) with local width lw.
    // At least one row per launch, so very wide images still advance.
    auto launchColumns = [&](std::uint64_t x0, std::uint64_t cols, std::uint64_t lw) {
        // Rows per launch: 16384 pixels over 768 columns give 21. cols is never 0, because W is at
        // least L and the second block is launched only when columns are left over.
        const std::uint64_t R = std::max<std::uint64_t>(1, std::min<std::uint64_t>(height, maxPixels / cols));
        std::uint64_t r = 0;
        // Failure and cancellation are checked before each launch; together with the clFinish
        // below, at most one piece is still computed after a cancel request.
        for (; r + R <= height && !failed && !MP_UI_GetIsCalculatingCancelRequest(); r += R) {
            const size_t offset[2] = {size_t(x0), size_t(yOffset + r)};
            const size_t global[2] = {size_t(cols), size_t(R)};
            const size_t local[2] = {size_t(lw), 1};
            if (!checkErr(clEnqueueNDRangeKernel(queue, kernel, 2, offset, global, local, 0, nullptr, nullptr),
                          "clEnqueueNDRangeKernel")) {
                failed = true;
                break;
            }
            report(cols * R);
            if (!checkErr(clFinish(queue), "clFinish"))
                failed = true;
        }
        // The rows left over when the height is no multiple of R: for 50 rows in steps of 21 the
        // loop stops at 42 and this launch covers the last 8.
        if (r < height && !failed && !MP_UI_GetIsCalculatingCancelRequest()) {
            const size_t offset[2] = {size_t(x0), size_t(yOffset + r)};
            const size_t global[2] = {size_t(cols), size_t(height - r)};
            const size_t local[2] = {size_t(lw), 1};
            if (!checkErr(clEnqueueNDRangeKernel(queue, kernel, 2, offset, global, local, 0, nullptr, nullptr),
                          "clEnqueueNDRangeKernel"))
                failed = true;
            else {
                report(cols * (height - r));
                if (!checkErr(clFinish(queue), "clFinish"))
                    failed = true;
            }
        }
    };
    launchColumns(0, W, L);
    // The rest is narrower than one local group, so it forms a single group of its own width,
    // which is below L and therefore within the device limits.
    if (W < width && !failed)
        launchColumns(W, width - W, width - W);
    // Tested before the cancel request, so an error is reported as such even when the user
    // cancelled at the same time.
    if (failed)
        return MP_ERR_OPENCL;
    // The request is read once more, so one that arrives during the last launch also ends in
    // MP_ERR_CANCELLED, although all rows were computed.
    return MP_UI_GetIsCalculatingCancelRequest() ? MP_ERR_CANCELLED : 0;
}

// Cuts the image into stripes and adds up to K rows above and below each, for kernels that read
// neighbours. If the stripe height were 100, an image of 250 rows with K = 10 would upload rows
// 0-109, 90-209 and 190-249 and produce 100, 100 and 50 rows, with 0, 10 and 10 extra rows above.
// A height of 0 gives an empty plan.
std::vector<MP_CLStripe> OpenCLManager::stripePlan(int height, int K)
{
    std::vector<MP_CLStripe> plan;
    const int H = 2 * K + MP_KERNELSTRIPE_HEIGHT;
    for (int s = 0; s < height; s += MP_KERNELSTRIPE_HEIGHT) {
        MP_CLStripe st;
        st.start = s;
        const int t = s - K;
        st.firstRow = std::max(t, 0);
        st.uploadRows = t < 0 ? K + MP_KERNELSTRIPE_HEIGHT : H;
        if (s + MP_KERNELSTRIPE_HEIGHT + K > height)
            st.uploadRows = K + height - s; // the rows down to the bottom
        // Never read past the image (a first stripe of a short image).
        st.uploadRows = std::min(st.uploadRows, height - st.firstRow);
        st.outRows = std::min(MP_KERNELSTRIPE_HEIGHT, height - s);
        st.above = t < 0 ? 0 : K;
        plan.push_back(st);
    }
    return plan;
}

// Runs the kernel stripe by stripe with buffers of one stripe's size, collecting the rows in host
// scratch memory. The destination is written only after the last stripe, when the source is no
// longer needed. Returns -1 when memory is short, -6 when the set-up fails and MP_ERR_OPENCL when
// a stripe fails.
int OpenCLManager::runStripes(const char *name, unsigned width, unsigned height, const unsigned short *source,
                              unsigned short *destination, unsigned bytesPerPixelIn, unsigned bytesPerPixelOut,
                              MP_Params *params, int K, int progressCategory, float progressStart,
                              float progressDelta)
{
    const unsigned mode = unsigned(MP_UI_GetCalcMode());
    if (!hasDevice(mode))
        return -6;
    // Widened before multiplying, so that row and image sizes are not computed in 32 bits.
    const std::uint64_t rowIn = std::uint64_t(width) * bytesPerPixelIn;
    const std::uint64_t rowOut = std::uint64_t(width) * bytesPerPixelOut;
    auto *result = static_cast<unsigned char *>(MP_UpdateBuffer(rowOut * height));
    if (!result)
        return -1;
    cl_context context = mode == 3 ? m_gpuContext : m_cpuContext;
    cl_command_queue queue = mode == 3 ? m_gpuQueue : m_cpuQueue;
    cl_program program = mode == 3 ? m_gpuProgram : m_cpuProgram;

    // The most rows a stripe of the plan can upload. Stripes at the top and bottom need fewer, so
    // the buffers are created once and serve all of them.
    const std::uint64_t H = 2ull * std::uint64_t(K) + MP_KERNELSTRIPE_HEIGHT;
    RunObjects run{this};
    const cl_mem_flags flags[3] = {CL_MEM_READ_ONLY, CL_MEM_WRITE_ONLY, CL_MEM_READ_ONLY};
    const std::uint64_t sizes[3] = {rowIn * H, rowOut * H, sizeof(MP_Params)};
    for (int i = 0; i < 3; ++i) {
        cl_int err = CL_SUCCESS;
        // Running out of memory is reported as -1 and any other error as -6. The buffers created
        // so far are released by run's destructor.
        run.mems[i] = clCreateBuffer(context, flags[i], size_t(sizes[i]), nullptr, &err);
        if (!checkErr(err, "clCreateBuffer"))
            return err == CL_MEM_OBJECT_ALLOCATION_FAILURE || err == CL_OUT_OF_HOST_MEMORY || err == -4 ? -1 : -6;
    }
    cl_int err = CL_SUCCESS;
    // Fails for a name the program does not contain, which includes the kernels disabled in
    // buildProgramSource.
    run.kernel = clCreateKernel(program, name, &err);
    if (!checkErr(err, "clCreateKernel"))
        return -6;

    // Bounds each launch inside a stripe. A kernel size of 15 with multiplier and exponent at 1
    // gives 96 times the pack value, unless the kernel forces slow execution. It depends on the
    // kernel and its record, not on the stripe, so it is computed once.
    const unsigned maxPixels = unsigned(MP_UI_getMaxPixelPerKernel(name, params));
    bool failed = false, cancelled = false;
    for (const MP_CLStripe &st : stripePlan(int(height), K)) {
        // Tells the kernel which image row its input buffer begins with. It has to be set before
        // the record is uploaded below, and it changes the caller's own record until the loop is
        // over.
        params->y_offset = st.firstRow;
        // Both writes block, so the record can be changed for the next stripe as soon as they
        // return.
        if (!checkErr(clEnqueueWriteBuffer(queue, run.mems[0], CL_TRUE, 0, size_t(rowIn * st.uploadRows),
                                           reinterpret_cast<const unsigned char *>(source) + rowIn * st.firstRow, 0,
                                           nullptr, nullptr),
                      "clEnqueueWriteBuffer") ||
            !checkErr(clEnqueueWriteBuffer(queue, run.mems[2], CL_TRUE, 0, sizeof(MP_Params), params, 0, nullptr,
                                           nullptr),
                      "clEnqueueWriteBuffer")) {
            failed = true;
            break;
        }
        // The kernel's second argument is the number of uploaded rows, not the image height: the
        // kernel sees the stripe as its whole input.
        const cl_uint w = width, u = cl_uint(st.uploadRows);
        if (!checkErr(clSetKernelArg(run.kernel, 0, sizeof w, &w), "clSetKernelArg") ||
            !checkErr(clSetKernelArg(run.kernel, 1, sizeof u, &u), "clSetKernelArg") ||
            !checkErr(clSetKernelArg(run.kernel, 2, sizeof(cl_mem), &run.mems[0]), "clSetKernelArg") ||
            !checkErr(clSetKernelArg(run.kernel, 3, sizeof(cl_mem), &run.mems[1]), "clSetKernelArg") ||
            !checkErr(clSetKernelArg(run.kernel, 4, sizeof(cl_mem), &run.mems[2]), "clSetKernelArg")) {
            failed = true;
            break;
        }
        // Only the stripe's own rows are computed; the extra rows above and below are there to be
        // read. The category of -1 suppresses messages, since progress is reported per stripe
        // further down.
        const int launched =
            partitionLineKernel(run.kernel, unsigned(st.above), width, unsigned(st.outRows), maxPixels, 0, 0, queue, -1);
        if (launched == MP_ERR_CANCELLED || MP_UI_GetIsCalculatingCancelRequest()) {
            cancelled = true;
            break;
        }
        if (launched != 0) {
            failed = true;
            break;
        }
        // Skips the rows above the stripe in the device buffer and places the rest at the stripe's
        // position in the image. In the example at stripePlan, the second stripe reads device rows
        // 10-109 into image rows 100-199.
        if (!checkErr(clEnqueueReadBuffer(queue, run.mems[1], CL_TRUE, size_t(rowOut * st.above),
                                          size_t(rowOut * st.outRows), result + rowOut * st.start, 0, nullptr,
                                          nullptr),
                      "clEnqueueReadBuffer") ||
            !checkErr(clFlush(queue), "clFlush") || !checkErr(clFinish(queue), "clFinish")) {
            failed = true;
            break;
        }
        const float v = progressStart + float(double(st.start + MP_KERNELSTRIPE_HEIGHT) * progressDelta / height);
        if (progressCategory >= 0)
            MP_PostProgressMessage(progressCategory, v);
        MP_UI_SetGlobalCalculationProgress(v);
    }
    // Reset on every way out of the loop, because runWholeImage uploads the record as it stands
    // and an old offset would shift its image.
    params->y_offset = 0;
    if (failed)
        return MP_ERR_OPENCL;
    // A cancelled run leaves the destination as it was: rows of stripes that
    // never ran would be undefined.
    if (cancelled) {
        checkErr(clFinish(queue), "clFinish");
        return MP_ERR_CANCELLED;
    }
    std::memcpy(destination, result, size_t(rowOut * height));
    return 0;
}

// Drops a mode's program, queue and context. The slots go first, whichever device they belong to,
// so an image still waiting in a chain is lost; leaveDeviceChain has to be called before if it is
// needed.
void OpenCLManager::releaseDevice(unsigned mode)
{
    releaseSlots();
    _cl_program *&program = mode == 3 ? m_gpuProgram : m_cpuProgram;
    _cl_command_queue *&queue = mode == 3 ? m_gpuQueue : m_cpuQueue;
    _cl_context *&context = mode == 3 ? m_gpuContext : m_cpuContext;
    if (program)
        checkErr(clReleaseProgram(program), "clReleaseProgram");
    if (queue)
        checkErr(clReleaseCommandQueue(queue), "clReleaseCommandQueue");
    if (context)
        checkErr(clReleaseContext(context), mode == 3 ? "clReleaseContext2" : "clReleaseContext");
    // The names are references to the members, so this clears the slots of the mode itself.
    // hasDevice is false from here on, and a second call finds nothing to release.
    program = nullptr;
    queue = nullptr;
    context = nullptr;
}

// Tries to create the kernel and drops it again. The status does not go through checkErr, so
// asking for a missing kernel neither prints an error nor changes m_status.
bool OpenCLManager::deviceHasKernel(const char *name)
{
    const unsigned mode = unsigned(MP_UI_GetCalcMode());
    if (!hasDevice(mode) || !name)
        return false;
    cl_int err = CL_SUCCESS;
    cl_kernel k = clCreateKernel(mode == 3 ? m_gpuProgram : m_cpuProgram, name, &err);
    if (k)
        clReleaseKernel(k);
    return err == CL_SUCCESS && k;
}

// A single run outside any chain: the input is uploaded, the output read back, and the slots are
// released at the end. An image that a chain left on the device is not used as input.
int OpenCLManager::runOnDevice(const char *name, unsigned width, unsigned height, unsigned short *source,
                               unsigned short *destination, unsigned bytesPerPixelIn, unsigned bytesPerPixelOut,
                               MP_Params *params)
{
    return runWholeImage(name, width, height, source, destination, bytesPerPixelIn, bytesPerPixelOut, params, -1,
                         0.0f, 0.0f, true, true);
}

// Returns the chain to its initial state: no buffers, slot 0 as input, slot 1 as output and no
// image pending. A pending image is discarded without being read back.
void OpenCLManager::releaseSlots()
{
    for (int i = 0; i < 2; ++i) {
        if (m_slot[i])
            checkErr(clReleaseMemObject(m_slot[i]), "clReleaseMemObject");
        m_slot[i] = nullptr;
        m_slotBytes[i] = 0;
    }
    m_inputSlot = 0;
    m_outputSlot = 1;
    m_pendingBytes = 0;
    m_pendingMode = 0;
}

// Ends a chain, first copying its image to the host if the host's version is out of date. With
// nothing pending, or with a size that differs from bytes, nothing is copied and the result is
// still true; false means that a needed copy failed. The slots are released in every case.
bool OpenCLManager::leaveDeviceChain(void *hostImage, std::uint64_t bytes, bool hostIsCurrent)
{
    bool ok = true;
    if (m_pendingBytes != 0 && !hostIsCurrent && hostImage && m_pendingBytes == bytes && m_slot[m_inputSlot]) {
        // The queue is chosen by the mode that produced the image, not by the current one, because
        // a buffer can only be read through a queue of its own context.
        cl_command_queue queue = m_pendingMode == 3 ? m_gpuQueue : m_cpuQueue;
        ok = queue && checkErr(clEnqueueReadBuffer(queue, m_slot[m_inputSlot], CL_TRUE, 0, size_t(bytes), hostImage, 0,
                                                   nullptr, nullptr),
                               "clEnqueueReadBuffer");
    }
    releaseSlots();
    return ok;
}

// Runs the kernel over the full image with two device buffers that swap roles, so that consecutive
// steps need no trip through the host. In a chain of two, the first step uploads into slot 0 and
// leaves its result in slot 1; the second reads slot 1, writes slot 0 and downloads it. The flags
// say which ends of the chain this step covers.
int OpenCLManager::runWholeImage(const char *name, unsigned width, unsigned height, unsigned short *source,
                                 unsigned short *destination, unsigned bytesPerPixelIn, unsigned bytesPerPixelOut,
                                 MP_Params *params, int progressCategory, float progressStart, float progressDelta,
                                 bool uploadInput, bool downloadOutput)
{
    const unsigned mode = unsigned(MP_UI_GetCalcMode());
    if (!hasDevice(mode))
        return MP_ERR_OPENCL;
    cl_context context = mode == 3 ? m_gpuContext : m_cpuContext;
    cl_command_queue queue = mode == 3 ? m_gpuQueue : m_cpuQueue;
    cl_program program = mode == 3 ? m_gpuProgram : m_cpuProgram;
    const std::uint64_t inBytes = std::uint64_t(width) * height * bytesPerPixelIn;
    const std::uint64_t outBytes = std::uint64_t(width) * height * bytesPerPixelOut;

    // A chain's image waiting on the other device comes back to the host
    // first; its slots belong to that device's context.
    if (m_pendingBytes != 0 && m_pendingMode != mode && !leaveDeviceChain(source, inBytes, uploadInput))
        return MP_ERR_OPENCL;
    // The result of the previous run of a chain is still on the device only
    // when the chain left an image of this step's size there. An uploaded
    // source replaces it.
    const bool chained = !uploadInput && m_pendingBytes == inBytes && m_slot[m_inputSlot];
    // Forgets an image that this step does not continue from. failWith relies on this: with
    // nothing pending it releases the slots, otherwise it keeps the input for the CPU run.
    if (!chained)
        m_pendingBytes = 0;
    auto failWith = [&](int code) {
        // A chain's image stays in its slot, so that the CPU run taking over
        // reads it back (runCPU); without one the slots go.
        if (m_pendingBytes == 0)
            releaseSlots();
        return code;
    };

    // Sizes are listed by slot number, not by role: after one swap slot 1 is the input and slot 0
    // the output, so the two values change places.
    const std::uint64_t need[2] = {m_inputSlot == 0 ? inBytes : outBytes, m_inputSlot == 0 ? outBytes : inBytes};
    for (int i = 0; i < 2; ++i) {
        // Slots grow when the image grows; a smaller buffer is never reused.
        if (m_slot[i] && m_slotBytes[i] < need[i]) {
            // This slot holds the previous step's result, and releasing it would lose the image.
            if (i == m_inputSlot && chained)
                continue;
            checkErr(clReleaseMemObject(m_slot[i]), "clReleaseMemObject");
            m_slot[i] = nullptr;
            m_slotBytes[i] = 0;
        }
        if (!m_slot[i]) {
            cl_int err = CL_SUCCESS;
            // Readable and writable, because this step's output buffer becomes the next step's
            // input.
            m_slot[i] = clCreateBuffer(context, CL_MEM_READ_WRITE, size_t(need[i]), nullptr, &err);
            if (!checkErr(err, "clCreateBuffer")) {
                // Cleared so that releaseSlots does not try to release a buffer that was never
                // created. The size is recorded only after success for the same reason.
                m_slot[i] = nullptr;
                return failWith(err == -4 ? -1 : -6);
            }
            m_slotBytes[i] = need[i];
        }
    }
    RunObjects run{this};
    cl_int err = CL_SUCCESS;
    // The parameter record has its own buffer for this run; unlike the slots it is released when
    // run goes out of scope.
    run.mems[0] = clCreateBuffer(context, CL_MEM_READ_ONLY, sizeof(MP_Params), nullptr, &err);
    if (!checkErr(err, "clCreateBuffer"))
        return failWith(err == -4 ? -1 : -6);
    // An input that is not on the device is always uploaded, even when the
    // caller believed the chain kept it there.
    if ((uploadInput || !chained) &&
        !checkErr(clEnqueueWriteBuffer(queue, m_slot[m_inputSlot], CL_TRUE, 0, size_t(inBytes), source, 0, nullptr,
                                       nullptr),
                  "clEnqueueWriteBuffer"))
        return failWith(-6);
    if (!checkErr(clEnqueueWriteBuffer(queue, run.mems[0], CL_TRUE, 0, sizeof(MP_Params), params, 0, nullptr, nullptr),
                  "clEnqueueWriteBuffer"))
        return failWith(-6);
    run.kernel = clCreateKernel(program, name, &err);
    if (!checkErr(err, "clCreateKernel"))
        return failWith(-6);
    const cl_uint w = width, h = height;
    // The same argument order as in runStripes, but here the second one is the full image height.
    // Input and output are picked through the slot numbers, which is what makes the swap at the
    // end work.
    if (!checkErr(clSetKernelArg(run.kernel, 0, sizeof w, &w), "clSetKernelArg") ||
        !checkErr(clSetKernelArg(run.kernel, 1, sizeof h, &h), "clSetKernelArg") ||
        !checkErr(clSetKernelArg(run.kernel, 2, sizeof(cl_mem), &m_slot[m_inputSlot]), "clSetKernelArg") ||
        !checkErr(clSetKernelArg(run.kernel, 3, sizeof(cl_mem), &m_slot[m_outputSlot]), "clSetKernelArg") ||
        !checkErr(clSetKernelArg(run.kernel, 4, sizeof(cl_mem), &run.mems[0]), "clSetKernelArg"))
        return failWith(-6);
    // Covers the image from row 0 and passes the category on, so progress messages come from
    // inside the launches.
    const int launched = partitionLineKernel(run.kernel, 0, width, height,
                                             unsigned(MP_UI_getMaxPixelPerKernel(name, params)), progressStart,
                                             progressDelta, queue, progressCategory);
    if (launched == MP_ERR_CANCELLED || MP_UI_GetIsCalculatingCancelRequest()) {
        // Nothing of a cancelled run reaches the host, and the chain ends:
        // its later steps meet the cancel request too.
        checkErr(clFinish(queue), "clFinish");
        releaseSlots();
        return MP_ERR_CANCELLED;
    }
    if (launched != 0)
        return failWith(MP_ERR_OPENCL);
    // The first point at which the destination is touched, so failures and cancellations before it
    // leave the host image unchanged.
    if (downloadOutput &&
        !checkErr(clEnqueueReadBuffer(queue, m_slot[m_outputSlot], CL_TRUE, 0, size_t(outBytes), destination, 0,
                                      nullptr, nullptr),
                  "clEnqueueReadBuffer"))
        return failWith(MP_ERR_OPENCL);
    if (!checkErr(clFlush(queue), "clFlush") || !checkErr(clFinish(queue), "clFinish"))
        return failWith(MP_ERR_OPENCL);
    // With the result on the host the chain is over and both buffers are given back.
    if (downloadOutput) {
        releaseSlots();
    } else {
        // The result stays on the device for the chain's next step.
        m_inputSlot = 1 - m_inputSlot;
        m_outputSlot = 1 - m_outputSlot;
        // The next step compares this size with its own input size to decide whether it can
        // continue from here; the mode tells leaveDeviceChain which queue can read the image.
        m_pendingBytes = outBytes;
        m_pendingMode = mode;
    }
    return 0;
}
