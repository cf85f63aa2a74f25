/*
 * Provides the stateless rules around stacking: which labels belong to a kind, how frame files are
 * ordered, how summed frames become 16-bit and float averages, and how the master gets its name
 * and save format. DefaultName takes its last word from KindAt; the two save-format functions
 * share one index into parallel tables.
 */
#include "app/ImageStacking.h"

#include <QCoreApplication>

#include <algorithm>

namespace ImageStacking {

const SKind &KindAt(int kind)
{
    static const SKind kinds[] = {
        {"Biasframes", "BIASframes auswählen", "Masterbias"},
        {"Darkframes", "DARKframes auswählen", "Masterdark"},
        {"Flatframes", "FLATframes auswählen", "Masterflat"},
        {"Lightframes", "LIGHTframes auswählen", "Masterlight"},
    };
    return kinds[(kind >= 1 && kind <= 4) ? kind - 1 : 0];
}

QStringList OrderedPaths(QStringList paths)
{
    paths.sort(Qt::CaseSensitive);
    // The cut comes after sorting, so the paths that sort first are kept.
    if (paths.size() > 30000)
        paths = paths.mid(0, 30000);
    return paths;
}

bool Average(const std::vector<std::uint32_t> &sums, int n, std::vector<std::uint16_t> &rgb48,
             std::vector<float> &floats)
{
    if (n < 1 || sums.empty())
        return false;
    rgb48.resize(sums.size());
    floats.resize(sums.size());
    const std::uint32_t count = std::uint32_t(n);
    for (std::size_t i = 0; i < sums.size(); ++i) {
        // A sum of 131071 over 2 frames gives 65535 here by integer division and slightly more
        // than 1.0 as float. The limit guards the narrowing to 16 bits.
        rgb48[i] = std::uint16_t(std::min<std::uint32_t>(sums[i] / count, 65535));
        floats[i] = float(sums[i]) / 65535.0f / float(n);
    }
    return true;
}

// "in\a.b.cr2" with n = 5 and kind 2 becomes "a.b_plus_4_" followed by the translated
// "Masterdark".
QString DefaultName(const QString &firstPath, int n, int kind)
{
    const qsizetype dot = firstPath.lastIndexOf(QLatin1Char('.'));
    QString name = dot < 0 ? firstPath : firstPath.left(dot);
    name += QString::asprintf("_plus_%d", n - 1);
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    return name + QStringLiteral("_") +
           QCoreApplication::translate("HDRMainWindow", KindAt(kind).master);
}

namespace {
const char *const kFilters[] = {"TIF 8-Bit (*.tif)",
                                "Jpeg 8-Bit (*.jpg)",
                                "TIFF 16-Bit (*.tiff)",
                                "Radiance RGBE (*.hdr)",
                                "Open EXR (*.exr)",
                                "TIFF 32-Bit (*.tif32 *.tif)",
                                "Portable Floatmap 32-Bit (*.pfm)",
                                "PNG 16-Bit (*.png)",
                                "Jpeg 16-Bit (*.jp2)",
                                "PPM 16-Bit (*.ppm)"};
// An index into this table is also an index into kFilters, so both must keep the same order and
// length.
const char *const kEndings[] = {".tif", ".jpg", ".tiff", ".hdr", ".exr", ".tif32", ".pfm", ".png", ".jp2", ".ppm"};
} // namespace

QString FilterOfIndex(int index) { return index >= 0 && index <= 9 ? QString::fromLatin1(kFilters[index]) : QString(); }

int IndexOfSavedName(const QString &name, int previous)
{
    const QString lower = name.toLower();
    int index = previous;
    for (int i = 0; i < 10; ++i)
        if (!lower.isEmpty() && lower.endsWith(QLatin1String(kEndings[i])))
            index = i;
    return index;
}

} // namespace ImageStacking
