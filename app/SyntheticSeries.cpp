/*
 * Produces a bracketed series from one picture. The small functions turn a button index or an
 * image number into counts, ranges, curve values and file names, and the writing loop at the end
 * uses them. That loop settles all names and the overwrite question first, then the memory, and
 * only then computes images. Each image is made afresh from the unchanged source into one reused
 * buffer and passed to the host's writer. A failed image is recorded and the loop goes on.
 */
#include "app/SyntheticSeries.h"

#include "platform/Machine.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <new>

namespace SyntheticSeries {

int CountAt(int button)
{
    static const int counts[] = {3, 5, 7, 9, 11};
    // An index outside the table takes the nearest end, so -1 gives 3 and 9 gives 11.
    return counts[std::clamp(button, 0, 4)];
}

const SRange &RangeAt(int button)
{
    static const SRange ranges[] = {
        {2.0f, 0.5f, 0.45f, 0.55f},
        {3.0f, 0.35f, 0.4f, 0.6f},
        {4.0f, 0.25f, 0.3f, 0.7f},
        {6.0f, 0.12f, 0.2f, 0.8f},
    };
    return ranges[std::clamp(button, 0, 3)];
}

namespace {
// A single image would divide by zero; it gets position 0 and so the start value of the range.
float Position(int i, int n) { return n > 1 ? float(i) / float(n - 1) : 0.0f; }
} // namespace

float GammaExponent(int i, int n, const SRange &range)
{
    // The root moves the middle images towards the bright end: for three images from 2.0 to 0.5, s
    // is 0, 0.707 and 1, which gives the powers 2.0, 0.939 and 0.5.
    const float s = std::sqrt(Position(i, n));
    return (1.0f - s) * range.gammaStart + s * range.gammaEnd;
}

float EvParameter(int i, int n, const SRange &range)
{
    return Position(i, n) * (range.evEnd - range.evStart) + range.evStart;
}

void FillGammaTable(float power, std::vector<std::int32_t> &table)
{
    table.resize(65536);
    for (int v = 0; v < 65536; ++v) {
        const float value = std::pow(float(v) * 1.5259022e-05f, power) * 65535.0f;
        table[size_t(v)] = std::clamp(std::int32_t(value), 0, 65535);
    }
}

SName SplitTarget(const QString &path, const QString &selectedFilter)
{
    const QString fileName = QFileInfo(path).fileName();
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) {
        // The dot is searched in the file name alone, so one in a folder name does not count:
        // "/a.b/pic.tif" has cut 12 - (7 - 3) = 8 and splits into "/a.b/pic" and "tif".
        const qsizetype cut = path.size() - (fileName.size() - dot);
        return {path.left(cut), path.mid(cut + 1)};
    }
    // Matches only a filter with a single pattern in the parentheses; "(*.tif *.tiff)" does not
    // match and falls back to "tiff".
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\(\\*\\.([^)\\s]+)\\)")).match(selectedFilter);
    return {path, m.hasMatch() ? m.captured(1) : QStringLiteral("tiff")};
}

QString FileName(const SName &name, int k)
{
    return QStringLiteral("%1_%2.%3").arg(name.base).arg(k, 2, 10, QLatin1Char('0')).arg(name.extension);
}

SResult Write(const SHost &host, const SRequest &request, const std::uint16_t *source, int width, int height)
{
    SResult result;
    if (!source || width <= 0 || height <= 0) {
        result.outcome = EOutcome::NoImage;
        return result;
    }
    const int n = std::clamp(request.count, 1, 11);
    QStringList names, existing;
    for (int k = 1; k <= n; ++k) {
        names << FileName(request.target, k);
        if (QFileInfo::exists(names.last()))
            existing << names.last();
    }
    if (!existing.isEmpty() && host.askOverwrite && !host.askOverwrite(existing)) {
        result.outcome = EOutcome::Declined;
        return result;
    }

    // The working buffer is checked against the memory a new allocation can
    // really get: the kernel overcommits, so a trial allocation proves nothing.
    const std::uint64_t samples = std::uint64_t(width) * std::uint64_t(height) * 3;
    // Six bytes per pixel, counted in 64 bits: 6000 x 4000 needs 144000000.
    const std::uint64_t bytes = samples * sizeof(std::uint16_t);
    std::uint64_t available = 0;
    if (host.availableMemory) {
        available = host.availableMemory();
    } else {
        const platform::MemoryFigures figures = platform::memoryFigures();
        // Without a usable figure the check below passes, and the allocation itself decides.
        available = figures.ok ? figures.availableBytes : bytes;
    }
    std::unique_ptr<std::uint16_t[]> working;
    if (bytes <= available)
        working.reset(new (std::nothrow) std::uint16_t[size_t(samples)]);
    if (!working) {
        result.outcome = EOutcome::NoMemory;
        return result;
    }

    const SRange &range = RangeAt(request.range);
    std::vector<std::int32_t> table;
    for (int i = 0; i < n; ++i) {
        const int k = i + 1;
        bool ready = true;
        if (request.gamma) {
            const float p = GammaExponent(i, n, range);
            std::printf("Creating Gamma: %f \r\n", double(p));
            std::fflush(stdout);
            FillGammaTable(p, table);
            for (std::uint64_t s = 0; s < samples; ++s)
                working[size_t(s)] = std::uint16_t(table[source[s]]);
        } else {
            const float q = EvParameter(i, n, range);
            std::printf("Creating EV: %f -> param: %f \r\n", double((q - 0.5f) * 2.0f * 10.0f), double(q));
            std::fflush(stdout);
            // A missing or failing operator must skip the save, because the buffer may still hold
            // the previous image.
            ready = host.exposure && host.exposure(q, source, working.get(), width, height) >= 0;
        }
        if (ready && host.save && host.save(names[i], working.get(), width, height))
            result.written << names[i];
        else
            result.failed << names[i];
        std::cout << "Exportiere " << names[i].toLocal8Bit().constData() << std::endl;
        if (host.progress)
            host.progress(names[i], k, n);
    }
    return result;
}

} // namespace SyntheticSeries
