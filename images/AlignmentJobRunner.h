#pragma once
// The program's runner of the alignment job kinds that are not built into
// the scheduler: one body per kind, looked up in a table, and the
// threshold-bitmap measures the series asks for.
//
// The table starts with the fusion-record kinds (fusion, weight-map
// normalisation, luminance map, depth map), the weight-map kinds (ghost-map
// blur, brush smooth, brush paint) and de-ghosting. Further kinds (the
// alignment searches, latitude optimisation, weight-map zoom) are added
// with SetJobBody by the code that implements them; the threshold-bitmap
// measures with SetThresholdMeasures. A kind without a body returns -2,
// as without any runner.
//
// Change the table and the measures on the GUI thread while no scheduler
// runs; Run reads them from the jobs' worker threads.

#include <array>
#include <cstdint>

#include "images/AlignmentScheduler.h"

class CAlignmentJobRunner final : public IAlignmentJobRunner
{
public:
    using FJobBody = int (*)(CAlignmentThread &job);

    // The four measures of the threshold bitmaps; all set or none.
    struct SThresholdMeasures {
        void (*convertToMTB)(int slot, const std::uint16_t *rgb, std::uint8_t *bitmap, int width, int height) = nullptr;
        void (*smoothMTB)(int slot, int radius, int width, int height, std::uint8_t *bitmap,
                          std::uint8_t *scratch) = nullptr;
        float (*calcMTBCongruence)(const std::uint8_t *a, const std::uint8_t *b, int width, int height) = nullptr;
        float (*calcImageCongruenceConstantSrc)(int slot, const std::uint8_t *smoothed, std::uint8_t *scratch1,
                                                std::uint8_t *scratch2, const std::uint16_t *rgb, int width,
                                                int height) = nullptr;
    };

    CAlignmentJobRunner();

    // The body of one kind (null: none, the job returns -2).
    void SetJobBody(int kind, FJobBody body);
    FJobBody JobBody(int kind) const;
    void SetThresholdMeasures(const SThresholdMeasures &measures);

    int Run(CAlignmentThread &job) override;
    void ConvertToMTB(int slot, const std::uint16_t *rgb, std::uint8_t *bitmap, int width, int height) override;
    void SmoothMTB(int slot, int radius, int width, int height, std::uint8_t *bitmap, std::uint8_t *scratch) override;
    float CalcMTBCongruence(const std::uint8_t *a, const std::uint8_t *b, int width, int height) override;
    float CalcImageCongruenceConstantSrc(int slot, const std::uint8_t *smoothed, std::uint8_t *scratch1,
                                         std::uint8_t *scratch2, const std::uint16_t *rgb, int width,
                                         int height) override;
    void ConvertToDeGhostMTB(bool local, const std::uint16_t *rgb, std::uint8_t *bitmap, int width,
                             int height) override;
    bool HasThresholdMeasures() const override;

    // The program's one runner; Install puts it in place unless another
    // runner is installed (a test's).
    static CAlignmentJobRunner &Production();
    static void InstallProduction();

private:
    std::array<FJobBody, eSaveJpeg + 1> m_aBodies{};
    SThresholdMeasures m_Measures;
};
