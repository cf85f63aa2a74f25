#pragma once
// A bracketed series written from the picture that is shown: 3 to 11 files
// from dark to bright, by a power curve or by the core's exposure operator.
// The rules (counts, ranges, exponents, parameters, names) and the writing
// loop are plain functions; the main window supplies the dialogs, the
// operator run and the image writer.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace SyntheticSeries {

// The number of images of the count question's buttons 0..4.
int CountAt(int button);

// A range button: gamma from gammaStart (darkest) to gammaEnd (brightest),
// exposure parameter from evStart (darkest) to evEnd (brightest).
struct SRange
{
    float gammaStart, gammaEnd, evStart, evEnd;
};
// The range question's buttons 0..3: (-1 .. +1), (-2 .. +2), (-4 .. +4), (-6 .. +6).
const SRange &RangeAt(int button);

// The power of image i (0..n-1) of n: s = sqrt(i / (n - 1)), (1 - s) *
// gammaStart + s * gammaEnd; single precision.
float GammaExponent(int i, int n, const SRange &range);
// The exposure operator's parameter of image i of n: linear from evStart to
// evEnd; 0.5 is neutral, 0.05 one EV.
float EvParameter(int i, int n, const SRange &range);

// The 65536-entry table of a power: trunc((v * 65537 / 2^32)^p * 65535).
void FillGammaTable(float power, std::vector<std::int32_t> &table);

// The target's base (the chosen path without its last "." and what follows
// it) and extension. A file name without "." takes the extension of the
// selected filter ("TIFF 16-Bit (*.tiff)" gives "tiff").
struct SName
{
    QString base, extension;
};
SName SplitTarget(const QString &path, const QString &selectedFilter);
// "%1_%2.%3": the base, the number k (1..n) with two digits, the extension.
QString FileName(const SName &name, int k);

struct SRequest
{
    int count = 3;
    int range = 0;      // 0..3, see RangeAt
    bool gamma = false; // false: the exposure operator
    SName target;
};

struct SHost
{
    // Names of the series that exist already; asked once whether to
    // overwrite them. Empty: overwrite.
    std::function<bool(const QStringList &existing)> askOverwrite;
    // Runs the exposure operator with parameter q from source into
    // destination (RGB48, width x height); negative on failure.
    std::function<int(float q, const std::uint16_t *source, std::uint16_t *destination, int width, int height)>
        exposure;
    // Writes one image; true when the file was written (a failure has been
    // reported by the writer).
    std::function<bool(const QString &file, const std::uint16_t *image, int width, int height)> save;
    // After image k of n (1..n).
    std::function<void(const QString &file, int k, int n)> progress;
    // The bytes a new allocation can get; empty: the platform's figure.
    std::function<std::uint64_t()> availableMemory;
};

enum class EOutcome { Written, Declined, NoMemory, NoImage };

struct SResult
{
    EOutcome outcome = EOutcome::Written;
    QStringList written; // the files written, in order
    QStringList failed;
};

// Writes the series from the RGB48 source of width x height. Nothing is
// written when an existing name is declined, without a source, or when the
// working buffer (width * height * 6 bytes) does not fit the available
// memory.
SResult Write(const SHost &host, const SRequest &request, const std::uint16_t *source, int width, int height);

} // namespace SyntheticSeries
