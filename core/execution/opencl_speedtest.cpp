// The OpenCL kernel speed test: finds kernels that run faster on the CPU
// than on the OpenCL device and remembers the answer in "kernel.ini".

#include "core/execution/openclmanager.h"

#include "core/execution/toolkit/MP_kernelcatalogue.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/runtime/MP_math.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <QFile>
#include <QSettings>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

// Decides kernel by kernel whether the CPU or the OpenCL device is faster and keeps the verdicts
// in global ints, where 1 means CPU. compareKernelSpeeds first measures the buffer copy time, then
// passes test kernels to checkKernelSpeed, which times both sides and leaves the verdict to
// kernelSpeedDecision. kernelSpeedFromSettings and kernelSpeedToSettings carry the verdicts from
// and to the ini file through the shared kFlags table. When loading returns false, the comparison
// has to run and its results be saved before a later load can use them. forceCPU_MP_loaded is no
// verdict: it counts the loads.
int forceCPU_MP_loaded = 0;

namespace {

const char *kUnderscores = "_____________________________________________________________";

// Ties an ini key to the global it stands for. The pointer stays writable although the table is
// const, because loading writes through it.
struct Flag {
    const char *key;
    int *value;
};

// In the order in which "kernel.ini" stores them.
const Flag kFlags[] = {
    {"forceCPU_MP_loaded", &forceCPU_MP_loaded},
    {"forceCPU_MP_calcPixelReExposePicture", &forceCPU_MP_calcPixelReExposePicture},
    {"forceCPU_MP_calcPixelSyntheticExposePicture", &forceCPU_MP_calcPixelSyntheticExposePicture},
    {"forceCPU_MP_calcPixelColorIntensity", &forceCPU_MP_calcPixelColorIntensity},
    {"forceCPU_MP_calcPixelDeNoiseMedian", &forceCPU_MP_calcPixelDeNoiseMedian},
    {"forceCPU_MP_calcPixelSharpen", &forceCPU_MP_calcPixelSharpen},
    {"forceCPU_MP_calcPixelColorSpaceConversion", &forceCPU_MP_calcPixelColorSpaceConversion},
    {"forceCPU_MP_calcPixelDeNoiseLumHD", &forceCPU_MP_calcPixelDeNoiseLumHD},
    {"forceCPU_MP_calcPixelHDLumSharpen", &forceCPU_MP_calcPixelHDLumSharpen},
    {"forceCPU_MP_calcPixelHDRlumentropy", &forceCPU_MP_calcPixelHDRlumentropy},
    {"forceCPU_MP_calcPixelHDRlumrgb", &forceCPU_MP_calcPixelHDRlumrgb},
    {"forceCPU_MP_calcPixelHDRlinear", &forceCPU_MP_calcPixelHDRlinear},
    {"forceCPU_MP_calcPixelHDRloglinear", &forceCPU_MP_calcPixelHDRloglinear},
    {"forceCPU_MP_calcPixelHDRquadriclinear", &forceCPU_MP_calcPixelHDRquadriclinear},
    {"forceCPU_MP_calcPixelHDRsatlig", &forceCPU_MP_calcPixelHDRsatlig},
};
// kernelSpeedFromSettings picks entries by index, so adding or moving one means checking its loop
// too, not just this count.
static_assert(sizeof(kFlags) / sizeof(kFlags[0]) == 15);

// The file name is appended directly, so the folder has to end in a separator.
QString kernelIniPath() { return platform::userFolder() + QStringLiteral("kernel.ini"); }

// Writes six curve points with x in the even columns and y in the odd ones, the layout
// executeKernel passes to the spline setup. For k = 3, columns 6 and 7 both get 0.6.
void identityCurve(MP_Params &p, int row)
{
    for (int k = 0; k < 6; ++k) {
        p.p[row][2 * k] = 0.2f * float(k);
        p.p[row][2 * k + 1] = 0.2f * float(k);
    }
}

// Touches only the first value of row 0 and the curve in row 1; the other rows keep what an
// earlier test left there.
void refill(MP_Params &p, float v)
{
    p.p[0][0] = v;
    identityCurve(p, 1);
}

} // namespace

// Returns 1 if the CPU wins. The extra time is charged to the CPU, and the CPU total must be below
// about 98% of the device time, so a near tie goes to the device. With 5 ms CPU, 3 ms extra and 10
// ms device, q is 0.8 and the result is 1; with 8 ms CPU it is 1.1 and the result is 0.
int OpenCLManager::kernelSpeedDecision(double cpuMilliseconds, double clMilliseconds, double extraCpuMilliseconds)
{
    const double q = (cpuMilliseconds + extraCpuMilliseconds) / clMilliseconds;
    // A device time of 0 gives infinity, or NaN for 0 / 0; both count as a win for the device.
    if (std::isnan(q) || q >= double(0.98f))
        return 0;
    return 1;
}

// Both runs get the same arguments, and executeKernel works on a copy of params, so the second
// starts from the same record. The printed times leave out extraCpuMilliseconds: the GPU can be
// chosen although its printed time is the longer one.
int OpenCLManager::checkKernelSpeed(const char *name, int width, int height, float *source, float *destination,
                                    int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params, bool uploadInput,
                                    bool downloadOutput, double extraCpuMilliseconds)
{
    // A kernel without a device twin always runs on the CPU: timing it twice
    // would compare the CPU with itself.
    {
        // The force mode is set aside for the device query and put back before the early return
        // can happen.
        const int forced = MP_UI_GetCalcForceMode();
        MP_UI_SetCalcForceMode(0);
        MP_UI_SetCalcMode(3);
        if (!hasDevice(3))
            MP_UI_SetCalcMode(2);
        const bool onDevice = deviceHasKernel(name);
        MP_UI_SetCalcForceMode(forced);
        if (!onDevice) {
            std::printf("%s --> CPU: no device kernel\n", name);
            return 1;
        }
    }
    MP_UI_SetShowExecuteKernelOutput(0);
    MP_UI_SetCalcForceMode(1);
    double t = MP_UI_GetActualTime();
    executeKernel(name, unsigned(width), unsigned(height), source, destination, unsigned(bytesPerPixelIn),
                  unsigned(bytesPerPixelOut), params, -1, 0, 0, uploadInput, downloadOutput);
    const double tCPU = MP_UI_CalcTimeDifference(t);
    // Force mode 0 lets executeKernel choose a device again, provided its memory limit exceeds the
    // need.
    MP_UI_SetCalcForceMode(0);
    t = MP_UI_GetActualTime();
    executeKernel(name, unsigned(width), unsigned(height), source, destination, unsigned(bytesPerPixelIn),
                  unsigned(bytesPerPixelOut), params, -1, 0, 0, uploadInput, downloadOutput);
    const double tCL = MP_UI_CalcTimeDifference(t);
    const int cpuWins = kernelSpeedDecision(tCPU, tCL, extraCpuMilliseconds);
    if (cpuWins)
        std::printf("%s --> CPU: %f vs GPU: %f\n", name, tCPU, tCL);
    else
        std::printf("%s --> GPU: %f vs CPU: %f\n", name, tCL, tCPU);
    MP_UI_SetShowExecuteKernelOutput(1);
    return cpuWins;
}

void OpenCLManager::calcPixelPerKernelPack()
{
    std::printf("%s\nCalculating PixelPerKernelPack\n", kUnderscores);
    MP_UI_SetPixelPerKernelPack(8192);
    std::printf("MaxPixelPerKernelPack: %d\n%s\n", MP_UI_GetPixelPerKernelPack(), kUnderscores);
}

// Stores the verdicts in the globals only; kernelSpeedToSettings has to be called to keep them.
void OpenCLManager::compareKernelSpeeds()
{
    const double start = MP_UI_GetActualTime();
    std::printf("%s\nChecking kernel specific execution speeds\n", kUnderscores);
    const std::size_t samples = std::size_t(700) * 700 * 3;
    // If either allocation fails, the whole test is skipped and the flags keep their values.
    std::unique_ptr<unsigned short[]> a(new (std::nothrow) unsigned short[samples]);
    std::unique_ptr<unsigned short[]> b(new (std::nothrow) unsigned short[samples]);
    if (a && b) {
        for (std::size_t i = 0; i < samples; ++i)
            a[i] = static_cast<unsigned short>(std::rand() % 32767);
        // The samples are 16-bit, three per pixel, hence 6 bytes per pixel below. The float type
        // only suits the signature; executeKernel casts the pointers back.
        auto *src = reinterpret_cast<float *>(a.get());
        auto *dst = reinterpret_cast<float *>(b.get());
        auto params = std::make_unique<MP_Params>();
        std::memset(params.get(), 0, sizeof(MP_Params));
        MP_UI_GetLuminanzConvRGB(&params->lumr, &params->lumg, &params->lumb);
        params->lummin = 0.1f;
        params->lummax = 0.9f;
        params->previewscalingfactor = 1.0f;
        params->kernel_exponent = MP_UI_GetKernelExponent();
        params->loopstep = MP_UI_GetLoopstep();
        // The settings must have an effect: executeKernel returns at once for a kernel it finds
        // unnecessary, and the timing would then mean nothing.
        auto resetRows = [&] {
            std::memset(params->p, 0, sizeof params->p);
            params->p[0][0] = 0.4f;
            identityCurve(*params, 1);
            params->p[2][1] = 100.0f;
            params->p[4][1] = 100.0f;
        };
        resetRows();

        std::printf("Calulating GPU buffer copy time ...\n");
        // Not timed, so that the one-off costs of a first run stay out of tWith.
        executeKernel("MP_calcPixelColorIntensity", 700, 700, src, dst, 6, 6, params.get(), -1, 0, 0, true, true);
        MP_UI_SetCalcForceMode(0);
        refill(*params, 0.4f);
        double t = MP_UI_GetActualTime();
        executeKernel("MP_calcPixelColorIntensity", 700, 700, src, dst, 6, 6, params.get(), -1, 0, 0, true, true);
        const double tWith = MP_UI_CalcTimeDifference(t);
        refill(*params, 0.4f);
        // Uploads the input but leaves the result on the device, so the timed run after it can do
        // without either copy.
        executeKernel("MP_calcPixelColorIntensity", 700, 700, src, dst, 6, 6, params.get(), -1, 0, 0, true, false);
        refill(*params, 0.4f);
        t = MP_UI_GetActualTime();
        executeKernel("MP_calcPixelColorIntensity", 700, 700, src, dst, 6, 6, params.get(), -1, 0, 0, false, false);
        const double tWithout = MP_UI_CalcTimeDifference(t);
        const double tCopy = tWith - tWithout;
        std::printf("Time with Buffercopy: %f\nTime without Buffercopy: %f\nTime Buffercopy: %f\n", tWith, tWithout,
                    tCopy);

        // Runs without copies, as inside a device chain, and charges tCopy to the CPU side
        // instead.
        auto check = [&](const char *name) {
            return checkKernelSpeed(name, 700, 700, src, dst, 6, 6, params.get(), false, false, tCopy);
        };
        params->p[0][0] = 0.5f;
        params->p[1][0] = 0.5f;
        forceCPU_MP_calcPixelReExposePicture = check("MP_calcPixelReExposePicture");
        params->p[0][0] = 0.4f;
        forceCPU_MP_calcPixelSyntheticExposePicture = check("MP_calcPixelSyntheticExposePicture");
        // Also puts the curve's first x back to 0 after the 0.5 set for the re-expose test.
        refill(*params, 0.4f);
        forceCPU_MP_calcPixelColorIntensity = check("MP_calcPixelColorIntensity");
        refill(*params, 0.5f);
        forceCPU_MP_calcPixelDeNoiseMedian = check("MP_calcPixelDeNoiseMedian");
        refill(*params, 0.5f);
        forceCPU_MP_calcPixelSharpen = check("MP_calcPixelSharpen");
        for (int k = 0; k < 9; ++k)
            params->p[0][k] = 0.5f;
        forceCPU_MP_calcPixelColorSpaceConversion = check("MP_calcPixelColorSpaceConversion");

        params->p[0][0] = 0.5f;
        params->p[1][0] = 0.445f;
        // This kernel is tested with the curve in row 2, which overwrites the 100 there, and with
        // the 100 in row 3.
        identityCurve(*params, 2);
        std::memset(params->p[3], 0, sizeof params->p[3]);
        params->p[3][1] = 100.0f;
        std::memset(params->p[4], 0, sizeof params->p[4]);
        // The smaller image fits the same buffers: 500 * 500 * 6 is 1,500,000 of 2,940,000 bytes.
        const int r = checkKernelSpeed("MP_calcPixelDeNoiseLumHD", 500, 500, src, dst, 6, 6, params.get(), false,
                                       false, tCopy);
        forceCPU_MP_calcPixelDeNoiseLumHD = r;
        // Not timed itself; it shares the verdict of MP_calcPixelDeNoiseLumHD.
        forceCPU_MP_calcPixelHDLumSharpen = r;
    }
    std::printf("compareKernelSpeeds: %f ms\n", MP_UI_CalcTimeDifference(start));
}

// Returns false if there is no file or its results have expired; the verdict flags are then left
// untouched.
bool OpenCLManager::kernelSpeedFromSettings()
{
    const QString path = kernelIniPath();
    if (!QFile::exists(path))
        return false;
    QSettings ini(path, QSettings::IniFormat);
    // A stored 18 becomes 19 and is still accepted; a stored 19 becomes 20 and expires. The file
    // keeps its 19 then, so loading goes on failing until new results are saved.
    forceCPU_MP_loaded = int(ini.value(QStringLiteral("forceCPU_MP_loaded"), 0u).toUInt()) + 1;
    if (forceCPU_MP_loaded > 19) {
        // The stored results have served long enough: ask for a new test.
        forceCPU_MP_loaded = 0;
        return false;
    }
    // Entry 0 is the counter handled above; 1 to 8 are the flags compareKernelSpeeds sets.
    for (int i = 1; i <= 8; ++i)
        *kFlags[i].value = int(ini.value(QString::fromLatin1(kFlags[i].key), 0u).toUInt());
    const unsigned loaded = unsigned(forceCPU_MP_loaded);
    // Saves the raised counter; without this the results would never expire.
    platform::writeIniFile(
        path, [loaded](QSettings &out) { out.setValue(QStringLiteral("forceCPU_MP_loaded"), loaded); }, true);
    return true;
}

// Writes the counter along with the flags. After an expired load it is 0, so the new results start
// a fresh count.
void OpenCLManager::kernelSpeedToSettings()
{
    platform::ensureUserFolder();
    platform::writeIniFile(
        kernelIniPath(),
        [](QSettings &ini) {
            for (const Flag &f : kFlags)
                ini.setValue(QString::fromLatin1(f.key), unsigned(*f.value));
        },
        true);
}
