/*
 * Turns the XML list of film looks into display rows and number records, driven by one table that
 * gives each position its attribute name, range and neutral value. The reader takes each film
 * type's attributes in table order and passes every number through the sanitizer, which looks up
 * the same table. Positions index both the table and the records, so the table must keep the order
 * of EFilmTypeValue.
 */
#include "processing/FilmTypeFile.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Ranges follow the kernel parameter each number becomes: sliders are 0..1;
// the gradation curve stays inside 0..1 and rising for |e| <= 0.2; the
// denoise/sharpen and vignette numbers are signed (their sign picks the
// direction).
const SFilmTypeValueInfo kFilmTypeInfo[kFilmTypeValueCount] = {
    {"gradation", -0.2f, 0.2f, 0.0f},   {"brightness", 0.0f, 1.0f, 0.5f},   {"contrast", 0.0f, 1.0f, 0.5f},
    {"denoisesharp", -1.0f, 1.0f, 0.0f}, {"saturation", 0.0f, 1.0f, 0.5f},  {"temperature", 0.0f, 1.0f, 0.36f},
    {"grainstrength", 0.0f, 1.0f, 0.0f}, {"grainsize", 0.0f, 1.0f, 0.2f},   {"pal_red", 0.0f, 1.0f, 0.5f},
    {"pal_ora", 0.0f, 1.0f, 0.5f},       {"pal_yel", 0.0f, 1.0f, 0.5f},     {"pal_grn", 0.0f, 1.0f, 0.5f},
    {"pal_cya", 0.0f, 1.0f, 0.5f},       {"pal_blu", 0.0f, 1.0f, 0.5f},     {"pal_pur", 0.0f, 1.0f, 0.5f},
    {"pal_mag", 0.0f, 1.0f, 0.5f},       {"infrared", 0.0f, 1.0f, 0.0f},    {"colorize_i", 0.0f, 1.0f, 0.0f},
    {"colorize_r", 0.0f, 1.0f, 1.0f},    {"colorize_g", 0.0f, 1.0f, 1.0f},  {"colorize_b", 0.0f, 1.0f, 1.0f},
    {"aura", 0.0f, 1.0f, 0.0f},          {"vignette", -1.0f, 1.0f, 0.0f},   {"blackpoint", 0.0f, 1.0f, 0.0f},
    {"whitepoint", 0.0f, 1.0f, 1.0f},
};

} // namespace

const SFilmTypeValueInfo &FilmTypeValueInfo(int position)
{
    // A position outside the table is held at its ends: -1 gives the gradation entry, 25 the
    // whitepoint one.
    return kFilmTypeInfo[std::clamp(position, 0, kFilmTypeValueCount - 1)];
}

FilmTypeValues NeutralFilmTypeValues()
{
    FilmTypeValues v{};
    for (int i = 0; i < kFilmTypeValueCount; ++i)
        v[std::size_t(i)] = kFilmTypeInfo[i].neutral;
    return v;
}

float SanitizeFilmTypeValue(int position, float value)
{
    const SFilmTypeValueInfo &info = FilmTypeValueInfo(position);
    // NaN needs its own test, because it compares false with both bounds and clamp would return it
    // unchanged. Infinities end at a bound.
    if (std::isnan(value))
        return info.neutral;
    return std::clamp(value, info.minimum, info.maximum);
}

SFilmTypeFile ReadFilmTypeFile(const QString &path)
{
    SFilmTypeFile out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    out.found = true;
    QDomDocument doc;
    QString message;
    int line = 0, column = 0;
    if (!doc.setContent(&file, &message, &line, &column)) {
        // Reading goes on with whatever the reader built before the error.
        std::printf("ERROR in filmtypes.xml: %s at line %d column %d\n", message.toLocal8Bit().constData(), line,
                    column);
    }
    QByteArray names = "filmtypes: ";
    const QDomNodeList entries = doc.elementsByTagName(QStringLiteral("operator"));
    // The cap counts stored records, so separators add rows without using it up.
    for (int i = 0; i < entries.count() && out.values.size() < kMaxFilmTypes; ++i) {
        const QDomElement e = entries.at(i).toElement();
        if (e.attribute(QStringLiteral("visible")) != QLatin1String("1"))
            continue;
        bool ok = false;
        const int version = e.attribute(QStringLiteral("version")).toInt(&ok, 10);
        // Only a readable version above 300 drops an entry; with a missing or non-numeric one ok
        // is false and the entry stays.
        if (ok && version > 300)
            continue;
        SFilmTypeRow row;
        row.name = e.attribute(QStringLiteral("name"));
        names += row.name.toLocal8Bit() + ", ";
        // A name containing this exact spelling makes the row a separator: it keeps index -1 and
        // its numbers are not read.
        if (!row.name.contains(QLatin1String("Separator"), Qt::CaseSensitive)) {
            FilmTypeValues v{};
            for (int k = 0; k < kFilmTypeValueCount; ++k) {
                // A missing or unreadable number is 0, as the file format
                // says; it is then clamped like any other.
                const QString text = e.attribute(QLatin1String(kFilmTypeInfo[k].attribute)).trimmed();
                bool read = false;
                // For gradation, "0.7" is cut to 0.2 and "nan" gives the neutral 0. A missing
                // whitepoint becomes 0, not its neutral 1.
                float f = text.toFloat(&read);
                if (text.compare(QLatin1String("nan"), Qt::CaseInsensitive) == 0)
                    f = std::numeric_limits<float>::quiet_NaN();
                else if (!read)
                    f = 0.0f;
                v[std::size_t(k)] = SanitizeFilmTypeValue(k, f);
            }
            // Taken before the push, the size is the new record's position: film type, separator,
            // film type get 0, -1, 1.
            row.index = int(out.values.size());
            out.values.push_back(v);
        }
        out.rows.push_back(row);
    }
    std::printf("%s\n", names.constData());
    std::fflush(stdout);
    return out;
}

QString FilmTypeFilePath()
{
    QString dir = QCoreApplication::applicationDirPath();
    // Cutting at the last slash gives the parent folder: /opt/app/bin becomes /opt/app. Without a
    // slash the path stays whole.
    const int slash = dir.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        dir.truncate(slash);
    return dir + QStringLiteral("/settings/filmtypes_varnook.xml");
}
