// Image metadata of an exposure: the values the program computes with and
// one HTML table per metadata section for the EXIF dock.

#include "images/exposure.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "images/ImageFileAccess.h"

// Reads the metadata of an image file once and turns it into fields of the exposure, such as
// exposure time, ISO value, resolution and GPS position, and into one HTML table per metadata
// section, keyed by its FreeImage model number. GetExif loads on the first call and then returns
// the two stored maps. The data runs from LoadExif, which opens the file, through ParseExif, which
// picks the sections, to ParseMetadata, which walks the tags of one section. SetDateTime works on
// a bitmap it is given and does not need LoadExif first.
QPair<QMap<quint32, QString>, QMap<quint32, QString>> CExposure::GetExif()
{
    if (!m_bExifLoaded)
        LoadExif();
    return qMakePair(m_mapExifTitles, m_mapExifTables);
}

void CExposure::LoadExif()
{
    const double start = MP_UI_GetActualTime();
    const FREE_IMAGE_FORMAT format = MP_FreeImage_GetReadableFormat(m_sFilePath);
    // -1 marks a format whose metadata is not read here; such a file is not opened and the maps
    // stay as they are.
    int flags = -1;
    switch (format) {
    case FIF_JPEG:
    case FIF_PNG:
    case FIF_TIFF:
    case FIF_GIF:
        // Without pixels the load stops at the header and the metadata. A format that cannot do
        // this gets 0, an ordinary full load.
        flags = FreeImage_FIFSupportsNoPixels(format) ? FIF_LOAD_NOPIXELS : 0;
        break;
    case FIF_RAW:
        flags = RAW_PREVIEW;
        break;
    default:
        break;
    }
    if (flags >= 0) {
        FiBitmapPtr bitmap = MP_FreeImage_Load(format, m_sFilePath, flags);
        if (bitmap)
            ParseExif(bitmap.get());
    }
    // Set even when the format is not handled or the load failed, so that GetExif does not open
    // the same file again at each call. Reload sets it back to false.
    m_bExifLoaded = true;
    if (MP_UI_GetShowExecuteKernelOutput())
        std::printf("%11.4f ms LoadExif()\n", MP_UI_CalcTimeDifference(start));
}

void CExposure::ParseExif(FIBITMAP *bitmap)
{
    if (!bitmap)
        return;
    // 300 dpi holds when neither the bitmap nor a resolution tag says otherwise. The sections are
    // parsed after this, so ParseMetadata can still replace the value.
    SetSourceDPIValue(300);
    SetDestDPIValue(300);
    // Dots per metre to dots per inch: 11811 per metre are 118.11 per centimetre, times 2.54 gives
    // 299.9994, and the added 0.5 makes the cast yield 300 instead of 299.
    const int dpiX = static_cast<int>(static_cast<float>(FreeImage_GetDotsPerMeterX(bitmap)) / 100.0f * 2.54f + 0.5f);
    const int dpiY = static_cast<int>(static_cast<float>(FreeImage_GetDotsPerMeterY(bitmap)) / 100.0f * 2.54f + 0.5f);
    const int dpi = std::max(dpiX, dpiY);
    if (dpi > 0) {
        SetSourceDPIValue(dpi);
        SetDestDPIValue(dpi);
    }
    const struct {
        FREE_IMAGE_MDMODEL model;
        const char *title;
    } first[] = {{FIMD_COMMENTS, "Comments"},
                 {FIMD_EXIF_MAIN, "Exif - main info"},
                 {FIMD_EXIF_EXIF, "Exif - advanced info"},
                 {FIMD_EXIF_GPS, "Exif GPS"},
                 {FIMD_EXIF_INTEROP, "Exif interoperability"}};
    for (const auto &section : first)
        if (FreeImage_GetMetadataCount(section.model, bitmap) > 0)
            ParseMetadata(bitmap, section.title, section.model);
    FITAG *make = nullptr;
    // The maker note table is titled after the camera maker, so without a Make tag in the main
    // section no such table is made.
    if (FreeImage_GetMetadataCount(FIMD_EXIF_MAKERNOTE, bitmap) > 0 &&
        FreeImage_GetMetadata(FIMD_EXIF_MAIN, bitmap, "Make", &make) && make) {
        // The text is copied into the QByteArray because ParseMetadata calls FreeImage_TagToString
        // again, and the library returns its text in a buffer it reuses.
        const QByteArray title = QByteArray(FreeImage_TagToString(FIMD_EXIF_MAIN, make, nullptr)) + " Makernote";
        ParseMetadata(bitmap, title.constData(), FIMD_EXIF_MAKERNOTE);
    }
    if (FreeImage_GetMetadataCount(FIMD_IPTC, bitmap) > 0)
        ParseMetadata(bitmap, "IPTC/NAA", FIMD_IPTC);
    if (FreeImage_GetMetadataCount(FIMD_GEOTIFF, bitmap) > 0)
        ParseMetadata(bitmap, "GEOTIFF", FIMD_GEOTIFF);
}

namespace {

// The speeds a camera marks on its dial, as the denominators of 1/n s: the
// full stops with their half and third stops. A value the camera wrote as
// one of these is shown as it is; only other values are snapped to the
// nearest usual speed.
bool IsMarkedShutterSpeed(long long n)
{
    static const long long marked[] = {2,    3,    4,    5,    6,    8,    10,   13,   15,    20,    25,   30,
                                       40,   45,   50,   60,   80,   90,   100,  125,  160,   180,   200,  250,
                                       320,  350,  400,  500,  640,  750,  800,  1000, 1250,  1500,  1600, 2000,
                                       2500, 3000, 3200, 4000, 5000, 6000, 6400, 8000, 10000, 12800, 16000, 32000};
    for (long long m : marked)
        if (m == n)
            return true;
    return false;
}

// TIFF and EXIF resolution units; a file without the tag means inches.
constexpr int kResolutionUnitNone = 1;
constexpr int kResolutionUnitInch = 2;
constexpr int kResolutionUnitCentimetre = 3;

// A resolution tag's value, read from its rational where it has one (the
// tag's text of a fractional value such as 2835/100 reads as no number).
double ResolutionTagValue(FITAG *tag, const QString &text)
{
    // A rational is two 32-bit words, so 8 bytes must be there before v[1] is read. 2835/100 gives
    // 28.35, and a denominator of 0 gives 0 instead of a division by zero.
    if (FreeImage_GetTagType(tag) == FIDT_RATIONAL && FreeImage_GetTagCount(tag) >= 1 &&
        FreeImage_GetTagLength(tag) >= 8 && FreeImage_GetTagValue(tag)) {
        const auto *v = static_cast<const DWORD *>(FreeImage_GetTagValue(tag));
        return v[1] != 0 ? double(v[0]) / double(v[1]) : 0.0;
    }
    // Text that is no whole number gives 0 and a negative number is raised to 0. The result is
    // thus not below 0, which leaves -1 free in ParseMetadata to mean that no resolution tag was
    // seen.
    return std::max(0, text.section(' ', 0, 0).toInt());
}

int ResolutionUnitTagValue(FITAG *tag)
{
    if (FreeImage_GetTagType(tag) == FIDT_SHORT && FreeImage_GetTagCount(tag) >= 1 &&
        FreeImage_GetTagLength(tag) >= 2 && FreeImage_GetTagValue(tag))
        return *static_cast<const WORD *>(FreeImage_GetTagValue(tag));
    return kResolutionUnitInch;
}

// A duration in seconds with up to three significant digits: "0.3", "1.3".
QString SecondsText(double seconds) { return QString::number(seconds, 'g', 3); }

} // namespace

// Gives the text to show and, if seconds is not null, the time as a number. Snapping changes the
// text alone: seconds comes from the unrounded num and den, so calculations do not inherit the
// rounding.
QString CExposure::RoundedExposureTimeText(const QString &text, float *seconds)
{
    const int slash = text.indexOf('/');
    const int space = text.lastIndexOf(' ');
    const long long num = (slash >= 0 ? text.left(slash) : text).trimmed().toLongLong();
    // Without a "/" the number before the unit is read as den: "2 sec"
    // gives num 0 and den 2, that is 2 seconds.
    const long long den = text.mid(slash + 1, space > slash ? space - slash - 1 : -1).trimmed().toLongLong();
    const QString unit = space >= 0 ? text.mid(space + 1) : QString();
    QString shown = text;
    if (num > 0 && den > 0) {
        // Worked out in double and rounded: in float 1/125 came out as
        // 124.99999 and was cut to 124, which then snapped to 1/120.
        const double reciprocal = double(den) / double(num);
        // A speed is written as 1/n when the fraction reduces to it exactly, as 10/1250 does to
        // 1/125, or when the reciprocal is at least 10. 3/10 meets neither (10 % 3 is 1, the
        // reciprocal 3.33) and is shown as 0.3.
        if (num < den && (den % num == 0 || reciprocal >= 10.0)) {
            long long n = std::llround(reciprocal);
            if (!IsMarkedShutterSpeed(n)) {
                const struct {
                    int from, to, step, tolerance;
                } snaps[] = {{10, 100, 5, 2},
                             {100, 200, 10, 4},
                             {200, 500, 25, 12},
                             {500, 1000, 50, 24},
                             {1000, 10000, 500, 249}};
                // The rows run one after the other on the value already snapped. 48 becomes 50 in
                // the first row; 190 stays 190 in the second but becomes 200 in the third, whose
                // first step takes 188 to 212.
                for (const auto &s : snaps)
                    for (int v = s.from; v <= s.to; v += s.step)
                        if (n >= v - s.tolerance && n <= v + s.tolerance)
                            n = v;
            }
            shown = QString::asprintf("1/%lld ", n) + unit;
        } else if (num < den) {
            // Speeds such as 0.3 or 0.4 s are no whole fraction of a second:
            // shown as the camera marks them.
            shown = SecondsText(double(num) / double(den)) + " " + unit;
        } else if (num % den == 0) {
            shown = QString::asprintf("%lld ", num / den) + unit;
        } else {
            shown = SecondsText(double(num) / double(den)) + " " + unit;
        }
    }
    if (seconds) {
        if (num != 0 && den != 0)
            *seconds = static_cast<float>(double(num) / double(den));
        else if (num != 0)
            *seconds = 0.0f;
        else
            *seconds = static_cast<float>(den);
    }
    return shown;
}

// Walks one section once and does two jobs per tag: it fills the matching field and adds a table
// row. Fields are chosen by tag name whatever the section, so if two sections carry the same name,
// the one ParseExif handles later wins.
void CExposure::ParseMetadata(FIBITMAP *bitmap, const char *title, FREE_IMAGE_MDMODEL model)
{
    if (!bitmap)
        return;
    QString table = "<table border=\"0\" cellspacing=\"0\" cellpadding=\"2\">";
    double resolution = -1.0;
    int resolutionUnit = kResolutionUnitInch;
    FITAG *tag = nullptr;
    FIMETADATA *search = FreeImage_FindFirstMetadata(model, bitmap, &tag);
    if (search) {
        do {
            const char *raw = FreeImage_TagToString(model, tag, nullptr);
            QString value = QString::fromLocal8Bit(raw ? raw : "");
            const QString key = QString::fromLocal8Bit(FreeImage_GetTagKey(tag) ? FreeImage_GetTagKey(tag) : "");
            if (key == "ExposureTime") {
                // The camera's own text is kept before value is replaced by the rounded one, which
                // goes into the table.
                m_sExposureTimeString = value;
                value = RoundedExposureTimeText(value, &m_fExposureTime);
            } else if (key == "XResolution" || key == "YResolution") {
                resolution = ResolutionTagValue(tag, value);
            } else if (key == "ResolutionUnit") {
                resolutionUnit = ResolutionUnitTagValue(tag);
            } else if (key == "ISOSpeedRatings" || key == "Tag 0x8832") {
                m_iISOSpeedRatings = value.section(' ', 0, 0).toInt();
            } else if (key == "Make") {
                m_sCameraMaker = value;
            } else if (key == "DateTime") {
                m_sDateTimeString = value;
            } else if (key == "DateTimeOriginal") {
                m_sDateTimeOriginalString = value;
            } else if (key == "Model") {
                m_sCameraModel = value;
            } else if (key == "FNumber") {
                m_sFNumber = value;
            } else if (key == "FocalLength") {
                m_sFocalLength = value;
            } else if (key == "GPSLatitudeRef") {
                // Each GPS tag arrives by itself; SetGPSData takes the three empty arguments to
                // mean that those fields stay as they are.
                SetGPSData(value, "", "", "");
            } else if (key == "GPSLongitudeRef") {
                SetGPSData("", value, "", "");
            } else if (key == "GPSLatitude") {
                SetGPSData("", "", value, "");
            } else if (key == "GPSLongitude") {
                SetGPSData("", "", "", value);
            }
            // Tag texts come from the file: escaped before they enter HTML.
            const char *description = FreeImage_GetTagDescription(tag);
            if (description && *description) {
                table += QString("<TR><TD width=\"125\">%1</TD><TD width=\"200\">%2</TD><TD width=\"200\">%3</TD></TR>")
                             .arg(key.toHtmlEscaped(), value.toHtmlEscaped(),
                                  QString::fromLocal8Bit(description).toHtmlEscaped());
            } else {
                table += QString("<TR><TD width=\"125\">%1</TD><TD width=\"200\">%2</TD><TD width=\"200\">&nbsp;</TD></TR>")
                             .arg(key.toHtmlEscaped(), value.toHtmlEscaped());
            }
        } while (FreeImage_FindNextMetadata(search, &tag));
        FreeImage_FindCloseMetadata(search);
    }
    // The resolution tags come before their unit: the value is converted
    // once the whole section is read. Pixels per centimetre become dots per
    // inch; without an absolute unit the value is only an aspect ratio and
    // the resolution stays as it was.
    if (resolution >= 0.0 && resolutionUnit != kResolutionUnitNone) {
        // 118 pixels per centimetre times 2.54 is 299.72, rounded to 300 dpi. Values from a
        // million up become 0, which keeps the cast to int in range whatever the rational holds.
        const double perInch = resolutionUnit == kResolutionUnitCentimetre ? resolution * 2.54 : resolution;
        const int dpi = perInch < 1.0e6 ? int(std::lround(perInch)) : 0;
        SetSourceDPIValue(dpi);
        SetDestDPIValue(dpi);
    }
    table += "</table>";
    m_mapExifTitles[static_cast<quint32>(model)] = QString::fromLocal8Bit(title);
    m_mapExifTables[static_cast<quint32>(model)] = table;
}

void CExposure::SetGPSData(const QString &latitudeRef, const QString &longitudeRef, const QString &latitude,
                           const QString &longitude)
{
    if (!latitudeRef.isEmpty())
        m_sGPSLatitudeRef = latitudeRef == "n" ? QString("N") : latitudeRef == "s" ? QString("S") : latitudeRef;
    if (!longitudeRef.isEmpty())
        m_sGPSLongitudeRef = longitudeRef == "w" ? QString("W") : longitudeRef == "e" ? QString("E") : longitudeRef;
    if (!latitude.isEmpty())
        m_sGPSLatitude = latitude;
    if (!longitude.isEmpty())
        m_sGPSLongitude = longitude;
}

// Gives the seconds since the start of 1 January 1980, with no time zone applied, or -1 if the
// text is not six whole numbers in range. For 1980:03:01 00:00:00 the days are 31 + 28 + 1 = 60,
// which gives 5184000.
std::int64_t CExposure::DateTimeStampFromText(const QString &text)
{
    // "year:month:day hour:minute:second"
    QString t = text.trimmed();
    // With the blank turned into a colon, one split yields all six parts; a doubled blank makes a
    // seventh part and the text is refused.
    t.replace(' ', ':');
    const QStringList parts = t.split(':');
    if (parts.size() != 6)
        return -1;
    std::int64_t v[6];
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toLongLong(&ok);
        if (!ok)
            return -1;
    }
    const std::int64_t year = v[0], month = v[1], day = v[2], hour = v[3], minute = v[4], second = v[5];
    if (year < 1980 || year > 2054 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 60)
        return -1;
    static const int monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::int64_t days = (year - 1980) * 365;
    // One more day for each leap year before this one. y % 4 is enough because 2000, the one
    // century year from 1980 to 2054, is a leap year.
    for (std::int64_t y = 1980; y < year; ++y)
        if (y % 4 == 0)
            ++days;
    for (int m = 1; m < month; ++m)
        days += monthDays[m - 1];
    if (year % 4 == 0 && month > 2)
        ++days;
    return (days + day - 1) * 86400 + hour * 3600 + minute * 60 + second;
}

void CExposure::SetDateTime(FIBITMAP *bitmap)
{
    FITAG *tag = nullptr;
    if (!bitmap || !FreeImage_GetMetadata(FIMD_EXIF_MAIN, bitmap, "DateTime", &tag) || !tag) {
        m_iDateTimeStamp = -1;
        return;
    }
    const char *text = FreeImage_TagToString(FIMD_EXIF_MAIN, tag, nullptr);
    m_iDateTimeStamp = DateTimeStampFromText(QString::fromLocal8Bit(text ? text : ""));
}

// 48:30:36 gives 48 + 0.5 + 0.01, that is 48.51000000. Missing parts count as 0, since value()
// returns an empty string past the end of the list, so 48 alone works too.
QString CExposure::GPSDecimalDegrees(const QString &text)
{
    if (text.isEmpty())
        return QString("");
    // "degrees:minutes:seconds", the seconds with any number of decimals.
    const QStringList parts = text.trimmed().split(':');
    const double degrees = parts.value(0).trimmed().toDouble();
    const double minutes = parts.value(1).trimmed().toDouble();
    const double seconds = parts.value(2).trimmed().toDouble();
    const double value = degrees + minutes / 60.0 + seconds / 3600.0;
    return QString::asprintf("%.8f", value);
}

// No sign is derived for south or west here: the letters stay in m_sGPSLatitudeRef and
// m_sGPSLongitudeRef.
QString CExposure::GetGPSNSvalue() const { return GPSDecimalDegrees(m_sGPSLatitude); }
QString CExposure::GetGPSWEvalue() const { return GPSDecimalDegrees(m_sGPSLongitude); }
