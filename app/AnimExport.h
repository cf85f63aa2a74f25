#pragma once
// The rules of the 14-frame animation exports (a QuickTime movie of JPEG
// frames, and a web page with its image sequence): output sizes, the wipe
// from the series image to the result and back, the 3-D operator calls
// with their animated parameters, the movie's atoms and the page's text.
// Plain functions over buffers and bytes, so each rule can be checked on
// its own; the main window drives them (MainWindowAnimExport.cpp).

#include <QByteArray>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QVector>

#include <cstdint>
#include <functional>

struct MP_Params;

namespace animexport {

inline constexpr int kFrames = 14;
inline constexpr int kVideoWidth = 800;
inline constexpr int kVideoHeight = 600;
// One frame a second, as the web page's delay: the movie's time scales.
inline constexpr int kPageDelayMs = 1000;

// Picture size inside the 800 x 600 movie frame for an image of w x h and
// a requested width (0 or less: the default).
QSize VideoSize(int w, int h, int requested);
// Top-left corner of that picture, centred in the frame.
QPoint VideoOffset(const QSize &picture);
// Frame size of the web export.
QSize WebSize(int w, int h, int requested);
// The part of the image that is scaled: a 3 % margin cut on every side,
// except for a web export of the default size, which takes the whole image.
QRectF ScaledRegion(int w, int h, bool video, int requested);

// Which image fills each row of frame i: the first `split` pixels come from
// `left`, the rest from `right` (true: the result, false: the series image).
struct SWipe
{
    int split = 0;
    bool leftIsResult = false;
    bool rightIsResult = false;
};
SWipe Wipe(int frame, int w);
// Composes frame i into work (RGB48, w x h).
void ComposeFrame(int frame, const std::uint16_t *result, const std::uint16_t *series, int w, int h,
                  std::uint16_t *work);

// "title - author", or the one that is set, or empty.
QString Caption(const QString &title, const QString &author);

// The 3-D choices of an export (all 0: no operator runs).
struct S3D
{
    int focal = 0;    // bits 1, 2, 4 animate
    int light = 0;    // bit 8: ray tracing instead of lighting; bits 1, 2, 4 animate
    int rotation = 0; // (value & 0xF) runs it; bits 0x20, 0x40, 0x80 fix values
    int stereo = 0;   // 1..3 stereo; 2 and 3 blank green or blue
};
// Runs the 3-D operators of frame i on work through `run` (operator name and
// the parameter record, filled for this frame over the record `base`), then
// blanks the stereo channel. Returns how many operators were called.
using FRunOperator = std::function<void(const char *name, MP_Params &params)>;
int Run3D(int frame, const S3D &choices, const MP_Params &base, MP_Params &record, const FRunOperator &run,
          std::uint16_t *work, int w, int h);

// The movie's head (file-type atom and media-data header) for `payload`
// bytes of frames, and its movie atom for the frame sizes.
QByteArray MovieHead(quint32 payload);
QByteArray MovieAtom(const QVector<quint32> &frameSizes);

// The web page's parts; the page is UTF-8 throughout and title and author
// are escaped for HTML.
struct SWebPage
{
    QString programTitle;
    QString title;
    QString author;
    QString date; // as QDate::toString(Qt::TextDate)
    QString time; // as QTime::toString(Qt::TextDate)
    QString createdWith;
    QString homepage; // without "http://"
};
QByteArray WebPage(const SWebPage &page);

} // namespace animexport
