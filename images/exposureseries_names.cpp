// Camera names, profile names, merged output file names and the import
// scaling of the series.

#include "images/exposureseries.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/runtime/MP_scratch.h"
#include "images/ImageServices.h"
#include "images/RawImportOptions.h"

namespace {

// The canonical maker names; the order matters (later matches overwrite).
const char *const kMakers[] = {"Canon",   "Fujifilm", "Leica",  "Nikon",         "Olympus", "Panasonic",
                               "Pentax",  "Ricoh",    "Samsung", "Sigma",        "Sony",    "Apple",
                               "Asus",    "BenQ",     "Casio",   "Epson",        "Hewlett Packard",
                               "HTC",     "JVC",      "Kodak",   "Konica",       "Kyocera", "LG Electronics",
                               "Maxell",  "Medion",   "Minolta", "Motorola",     "Sanyo",   "Sony Ericsson",
                               "Toshiba"};

// The characters a sanitised profile name may keep, the blank at the end included. GetProfileName
// turns others, such as a slash or a dot, into underscores.
const QString kProfileCharacters =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-+()_ ");

// Maps the import option's scale method to a FreeImage filter; an index outside 0 to 5 falls back
// to bilinear.
FREE_IMAGE_FILTER FilterOfIndex(int index)
{
    switch (index) {
    case 0:
        return FILTER_BOX;
    case 1:
        return FILTER_BILINEAR;
    case 2:
        return FILTER_BSPLINE;
    case 3:
        return FILTER_BICUBIC;
    case 4:
        return FILTER_CATMULLROM;
    case 5:
        return FILTER_LANCZOS3;
    default:
        return FILTER_BILINEAR;
    }
}

} // namespace

// Builds the name from exposures marked as master; without one the result is empty, which
// GetProfileName turns into "Unknown". Maker "NIKON CORPORATION" and model "NIKON D850" at ISO 100
// give "Nikon D850 - ISO 100" when withISO is set.
QString CExposureSeries::GetMakerAndCameraName(bool withISO) const
{
    QString result;
    for (const CExposure *e : m_vExposures) {
        if (!e->m_bMaster)
            continue;
        QString model = e->m_sCameraModel.trimmed();
        QString maker = e->m_sCameraMaker.trimmed();
        for (const char *n : kMakers)
            if (maker.contains(QLatin1String(n), Qt::CaseInsensitive))
                maker = QLatin1String(n);
        // A model that already names a maker makes the maker text redundant; clearing it avoids
        // "Canon Canon EOS 5D".
        for (const char *n : kMakers)
            if (model.contains(QLatin1String(n), Qt::CaseInsensitive))
                maker.clear();
        model = model.left(25);
        maker = maker.left(20);
        // Texts of one character or none are left out. The ISO value hangs on the model, so it is
        // not added without one.
        if (maker.length() > 1)
            result += maker + ' ';
        if (model.length() > 1) {
            result += model;
            if (withISO && e->m_iISOSpeedRatings > 0)
                result += QStringLiteral(" - ISO ") + QString::number(e->m_iISOSpeedRatings);
        }
        // Only the all-capitals spelling is replaced, which brings a maker inside the model text
        // to its canonical form.
        for (const char *n : kMakers) {
            const QString name = QLatin1String(n);
            result.replace(name.toUpper(), name, Qt::CaseSensitive);
        }
    }
    return result;
}

QString CExposureSeries::GetProfileName(bool sanitise) const
{
    QString name = GetMakerAndCameraName(true);
    if (name.isEmpty())
        return QStringLiteral("Unknown");
    if (sanitise) {
        // Each pass replaces all occurrences of the character by one of equal length, so the index
        // and the loop bound stay valid. c has to be a copy, since name changes while it is in
        // use.
        for (int i = 0; i < name.length(); ++i) {
            const QChar c = name.at(i);
            if (!kProfileCharacters.contains(c))
                name.replace(c, QLatin1Char('_'), Qt::CaseSensitive);
        }
        name = name.trimmed();
        // A name of nothing but replaced characters and blanks ("///"
        // becomes "___") names no camera; it is the unknown camera's
        // profile, never an empty or meaningless file name.
        const bool namesCamera = std::any_of(name.cbegin(), name.cend(), [](QChar c) {
            return c.unicode() < 128 && c.isLetterOrNumber();
        });
        if (!namesCamera)
            return QStringLiteral("Unknown");
    }
    return name;
}

// Names differing only in case count as equal. The descending form swaps the arguments instead of
// negating the result, so equal names still compare false, as std::sort requires.
bool CExposureSeries::caseInsensitiveLessThan(const QString &a, const QString &b) { return a.toLower() < b.toLower(); }
bool CExposureSeries::caseInsensitiveGreaterThan(const QString &a, const QString &b) { return b.toLower() < a.toLower(); }

// Joins the file names without extensions, keeping the first whole and cutting the shared
// beginning from the rest: IMG_1001, IMG_1002 and IMG_1003 give "IMG_1001_2_3". Synthetic
// exposures are passed over, and with no names left the result is empty.
QString CExposureSeries::GetMergedFilename(int maxLength, bool) const
{
    QStringList names;
    for (const CExposure *e : m_vExposures) {
        if (!e || e->m_bSynthetic)
            continue;
        const int dot = e->m_sFileName.lastIndexOf(QLatin1Char('.'));
        names.append(dot >= 0 ? e->m_sFileName.left(dot) : e->m_sFileName);
    }
    if (names.isEmpty())
        return QString();
    // With Lightroom the order is descending, so the last name leads: "IMG_1003_2_1".
    if (ImageServices::ImportApplication() == QLatin1String("Lightroom"))
        std::sort(names.begin(), names.end(), caseInsensitiveGreaterThan);
    else
        std::sort(names.begin(), names.end(), caseInsensitiveLessThan);
    int shortest = names.first().length();
    for (const QString &n : names)
        shortest = std::min(shortest, static_cast<int>(n.length()));
    int common = 0;
    if (names.size() == 1) {
        common = names.first().length();
    } else {
        // The prefix is compared with case, unlike the sorting: IMG_1 and img_2 share nothing. It
        // can be as long as the shortest name, so a repeated name is cut to nothing and leaves a
        // bare underscore.
        for (int k = 1; k <= shortest; ++k) {
            const QString prefix = names.first().left(k);
            bool all = true;
            for (const QString &n : names)
                all = all && n.startsWith(prefix, Qt::CaseSensitive);
            if (!all)
                break;
            common = k;
        }
    }
    for (int i = 1; i < names.size(); ++i)
        names[i] = names[i].mid(common);
    QString result = names.first();
    for (int i = 1; i < names.size(); ++i)
        result += QLatin1Char('_') + names[i];
    // The short form keeps the first, second and last name: five files from IMG_1001 give
    // "IMG_1001_2___5". maxLength only chooses the form, it does not cut the result.
    if (result.length() > maxLength) {
        result = names.first();
        if (names.size() >= 2)
            result += QLatin1Char('_') + names[1];
        if (names.size() >= 3)
            result += QStringLiteral("___") + names.last();
    }
    return result;
}

// Scales by whole percents in integer arithmetic: f = 0.5 makes 6000 x 4000 into 3000 x 2000. A
// factor of zero or less gives 0, which is raised to 1 before the minimum size is applied.
void CExposureSeries::CalcRescaleSize(unsigned W, unsigned H, float f, int width, int height, float &w, float &h)
{
    const std::uint64_t m = f > 0.0f ? static_cast<std::uint64_t>(f * 100.0f) : 0;
    w = static_cast<float>(m * W / 100);
    h = static_cast<float>(m * H / 100);
    const float kMinSide = 500.25f;
    float rw, rh;
    if (w < 1.0f) {
        w = 1.0f;
        rw = 0.0019990006f;
    } else {
        rw = w / kMinSide;
    }
    if (h < 1.0f) {
        h = 1.0f;
        rh = 0.0019990006f;
    } else {
        rh = h / kMinSide;
    }
    // Dividing both sides by the smaller ratio lifts the shorter side to 500.25 and keeps the
    // proportions: 400 x 300 becomes about 667 x 500.25.
    if (w < kMinSide || h < kMinSide) {
        const float r = std::min(rw, rh);
        w /= r;
        h /= r;
    }
    // Shrinks both sides by half a percent per round until the area fits: 30000 x 24000 is 720
    // million pixels and needs one round, giving about 712.8 million.
    while (static_cast<double>(w) * static_cast<double>(h) / 1000000.0 > 715.827881) {
        w *= 0.995f;
        h *= 0.995f;
    }
    // An explicit size replaces everything computed above, limits included, but only when both
    // sides are given.
    if (width > 0 && height > 0) {
        w = static_cast<float>(width);
        h = static_cast<float>(height);
    }
}

// Takes over the bitmap: after a successful rescale the source is unloaded, so the caller must go
// on with the returned pointer only. If nothing needs scaling or the rescale fails, the source
// itself comes back.
FIBITMAP *CExposureSeries::RescaleFreeImage(FIBITMAP *bitmap, float factor, int width, int height)
{
    const SRawImportOptions options = GetRawImportOptions();
    const float s =
        ImageServices::IsFilterPluginMode() ? 1.0f : static_cast<float>(options.scalePercent * 0.009999999776482582);
    const FREE_IMAGE_FILTER filter = FilterOfIndex(options.scaleMethod);
    // The percentage applies to the area, so each side gets its square root: 25 percent halves
    // both sides. A positive factor multiplies the side length directly.
    float f = std::sqrt(s);
    if (factor > 0.0f)
        f = std::sqrt(s) * factor;
    if (!bitmap)
        return nullptr;
    const unsigned W = FreeImage_GetWidth(bitmap);
    const unsigned H = FreeImage_GetHeight(bitmap);
    float w = 0.0f, h = 0.0f;
    CalcRescaleSize(W, H, f, width, height, w, h);
    // A difference below one pixel on both sides is no reason to resample. A 500 x 700 image at
    // full scale is computed as 500.25 x 700.35 and returned untouched.
    if (std::fabs(static_cast<float>(W) - w) < 1.0f && std::fabs(static_cast<float>(H) - h) < 1.0f)
        return bitmap;
    std::printf("ReScaling Image: %u,%u -> %d,%d\n", W, H, static_cast<int>(w), static_cast<int>(h));
    const double start = MP_UI_GetActualTime();
    FIBITMAP *scaled = FreeImage_Rescale(bitmap, static_cast<int>(w), static_cast<int>(h), filter);
    if (scaled) {
        std::printf("Clone Metadata\n");
        // The metadata must be copied while the source still exists, hence before the unload.
        FreeImage_CloneMetadata(scaled, bitmap);
        std::printf("Unload Source Image\n");
        FreeImage_Unload(bitmap);
        bitmap = scaled;
    }
    std::printf("ReScaling finsihed - %11.4f ms\n", MP_UI_CalcTimeDifference(start));
    return bitmap;
}
