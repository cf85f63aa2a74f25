#pragma once
// The one entry through which every pixel operator runs:
// OpenCLManager::executeKernel. It skips runs that would change nothing,
// completes the run fields of the parameter record, chooses the calculation
// path (the CPU dispatcher, or an OpenCL device in stripes or on the whole
// image) and prints one timing line per run. The OpenCL objects of both
// devices live here too; they stay empty unless the OpenCL back end is
// initialised.

#include <cstdint>
#include <string>
#include <vector>

struct MP_Params;
struct _cl_context;
struct _cl_command_queue;
struct _cl_program;
struct _cl_mem;
struct _cl_kernel;

// One stripe of the OpenCL stripe path: rows [start, start + outRows) of
// the image are computed from uploadRows rows read from row firstRow, the
// stripe's own rows beginning `above` rows into the uploaded block.
struct MP_CLStripe {
    int start;
    int firstRow;
    int uploadRows;
    int outRows;
    int above;
};

class OpenCLManager
{
public:
    static OpenCLManager *getInstance();
    static OpenCLManager *getInstancePtr();
    static void destroy();

    // Runs operator `name` on an RGB48 image (source and destination may be
    // the same buffer; they are typed as float pointers for the callers'
    // sake). Returns 0 for a skipped run, MP_ERR_CANCELLED when a cancel
    // request stopped or prevented the run, else the operator's result. The
    // record is read, never written: the run works on its own copy.
    int executeKernel(const char *name, unsigned width, unsigned height, float *source, float *destination,
                      unsigned bytesPerPixelIn, unsigned bytesPerPixelOut, MP_Params *params,
                      int progressCategory = -1, float progressStart = 0.0f, float progressDelta = 0.0f,
                      bool uploadInput = true, bool downloadOutput = true);

    static void SetGeometryToParams(MP_Params *params, int row, int set, float direction, float radiusX,
                                    float radiusY, float sharpness, float roundness, float intensity,
                                    float centerX, float centerY);
    static void setKernelSuperquadricTable(int K, MP_Params *params);
    static float getKernelMultiplier(const char *name);

    // ---- OpenCL back end --------------------------------------------------
    int init(unsigned mode);
    int setMaxMemAllocSize(unsigned mode);
    bool checkErr(int status, const char *label);
    bool checkBuildErr(int status, const char *label, void *device, _cl_program *program);
    bool checkFuncPtr(void **pointer, const char *label);
    void generateKernelLocalSize(unsigned width, unsigned height, std::uint64_t *localX, std::uint64_t *localY);
    bool partitionNoneKernel(_cl_kernel *kernel, unsigned yOffset, unsigned width, unsigned height,
                             _cl_command_queue *queue);
    void partitionTileKernel(_cl_kernel *kernel, unsigned width, unsigned height, unsigned maxPixels,
                             _cl_command_queue *queue);
    // Launches the rows in bands; 0, -6 when a query, launch or wait
    // failed, MP_ERR_CANCELLED when a cancel request came before or during
    // the launches (the output is then incomplete).
    int partitionLineKernel(_cl_kernel *kernel, unsigned yOffset, unsigned width, unsigned height,
                            unsigned maxPixels, float progressStart, float progressDelta,
                            _cl_command_queue *queue, int progressCategory);
    static bool LoadOpenCL_DLL() { return true; }
    void *getWriteEventList() { return nullptr; }
    int getWriteEventListSize() { return 0; }
    void *getKernelEventList() { return nullptr; }
    int getKernelEventListSize() { return 0; }

    // Rows of the stripe path for an image of `height` rows and kernel radius K.
    static std::vector<MP_CLStripe> stripePlan(int height, int K);
    // Work-group search of generateKernelLocalSize for given device limits.
    static void chooseLocalSize(unsigned width, unsigned height, std::uint64_t itemSize0, std::uint64_t itemSize1,
                                std::uint64_t groupMax, std::uint64_t *localX, std::uint64_t *localY);

    // Replaces the program source (the resource ":/kernels/MP_calc.cl") for
    // the next init; empty restores the resource. For tests.
    static void setProgramSourceOverride(const std::string &source);
    // The source init compiles: the define lines followed by the program.
    static std::string buildProgramSource(const std::string &programText);

    // ---- Kernel speed test --------------------------------------------------
    int checkKernelSpeed(const char *name, int width, int height, float *source, float *destination,
                         int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params, bool uploadInput,
                         bool downloadOutput, double extraCpuMilliseconds);
    // The decision of checkKernelSpeed from measured times: 1 when the CPU wins.
    static int kernelSpeedDecision(double cpuMilliseconds, double clMilliseconds, double extraCpuMilliseconds);
    void compareKernelSpeeds();
    bool kernelSpeedFromSettings();
    void kernelSpeedToSettings();
    void calcPixelPerKernelPack();

    // Runs a kernel of the device program on the whole image in the current
    // calculation mode, without falling back to the CPU; 0, -1, -3 or -6. For
    // tests that compare a device kernel with its CPU twin.
    int runOnDevice(const char *name, unsigned width, unsigned height, unsigned short *source,
                    unsigned short *destination, unsigned bytesPerPixelIn, unsigned bytesPerPixelOut,
                    MP_Params *params);

    // True when the device program of the current calculation mode holds a
    // kernel of that name.
    bool deviceHasKernel(const char *name);

    int lastStatus() const { return m_status; }
    bool hasDevice(unsigned mode) const;

    // Copied by the main window; never set here.
    std::string m_text;

private:
    OpenCLManager() = default;
    ~OpenCLManager();
    OpenCLManager(const OpenCLManager &) = delete;
    OpenCLManager &operator=(const OpenCLManager &) = delete;

    int executeKernelFull(const char *name, unsigned width, unsigned height, float *source, float *destination,
                          unsigned bytesPerPixelIn, unsigned bytesPerPixelOut, MP_Params *params,
                          int progressCategory, float progressStart, float progressDelta, bool uploadInput,
                          bool downloadOutput);
    int runCPU(const char *name, unsigned width, unsigned height, float *source, float *destination,
               unsigned bytesPerPixelIn, unsigned bytesPerPixelOut, MP_Params *params, int progressCategory,
               float progressStart, float progressDelta, bool uploadInput);
    void chooseCalcMode(const char *name, unsigned width, unsigned height, std::uint64_t need);
    int runStripes(const char *name, unsigned width, unsigned height, const unsigned short *source,
                   unsigned short *destination, unsigned bytesPerPixelIn, unsigned bytesPerPixelOut,
                   MP_Params *params, int K, int progressCategory, float progressStart, float progressDelta);
    int runWholeImage(const char *name, unsigned width, unsigned height, unsigned short *source,
                      unsigned short *destination, unsigned bytesPerPixelIn, unsigned bytesPerPixelOut,
                      MP_Params *params, int progressCategory, float progressStart, float progressDelta,
                      bool uploadInput, bool downloadOutput);
    void releaseSlots();
    // Ends a chain's stay on the device before a step that runs elsewhere:
    // unless the caller says the host image is current, the chain's image
    // (when it has this step's size) is read back into hostImage. The slots
    // are released either way, so the next device step uploads what the
    // host holds. False when the read-back failed.
    bool leaveDeviceChain(void *hostImage, std::uint64_t bytes, bool hostIsCurrent);
    void releaseDevice(unsigned mode);
    bool deviceLimits(std::uint64_t *itemSize0, std::uint64_t *itemSize1, std::uint64_t *groupMax);

    int m_status = 0;
    _cl_context *m_cpuContext = nullptr;
    _cl_command_queue *m_cpuQueue = nullptr;
    _cl_program *m_cpuProgram = nullptr;
    _cl_context *m_gpuContext = nullptr;
    _cl_command_queue *m_gpuQueue = nullptr;
    _cl_program *m_gpuProgram = nullptr;
    _cl_mem *m_slot[2] = {nullptr, nullptr};
    std::uint64_t m_slotBytes[2] = {0, 0};
    int m_inputSlot = 0;
    int m_outputSlot = 1;
    // Size and device mode of a chain's image that waits in the input slot
    // for the chain's next step (0: none).
    std::uint64_t m_pendingBytes = 0;
    unsigned m_pendingMode = 0;

    static OpenCLManager *m_pInstance;
};

// Speed-test flags: 1 keeps the kernel on the CPU even in an OpenCL mode.
// forceCPU_MP_loaded counts the loads of stored results.
extern int forceCPU_MP_loaded;
