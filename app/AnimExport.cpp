/*
 * Works out the pictures of a looping animation and builds the bytes of its two containers, a
 * QuickTime movie of JPEG frames and a web page. The size functions settle the geometry; then each
 * frame comes either from a wipe between two finished pictures or from a set of 3D operators whose
 * parameters follow the frame number. In the movie file the head comes first, the JPEG frames
 * follow back to back, and the movie atom describes them by their sizes. Nothing here opens a file
 * or keeps state between calls: the parts agree only through shared constants such as kFrames.
 */
#include "app/AnimExport.h"

#include "core/execution/toolkit/MP_Params.h"

#include <QPoint>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace animexport {

// Scales the picture to the requested width, or to the full video width when none is requested,
// then shrinks it again if it is too high. The proportions stay the same apart from truncation to
// whole pixels, and the result never exceeds the video frame. A smaller requested width is kept,
// which leaves a border around the picture.
QSize VideoSize(int w, int h, int requested)
{
    // An empty picture has no proportions, and the divisions below need a width other than zero.
    if (w <= 0 || h <= 0)
        return QSize();
    int outW = 0, outH = 0;
    const float fw = float(w), fh = float(h);
    if (requested <= 0) {
        outW = kVideoWidth;
        outH = int(fh * float(kVideoWidth) / fw);
    } else {
        outH = int(fh * float(requested) / fw);
        outW = requested;
        if (requested > kVideoWidth) {
            outH = int(float(outH) * float(kVideoWidth) / float(requested));
            outW = kVideoWidth;
        }
    }
    // Height is limited last, since the steps above look only at the width and a portrait picture
    // can still be too high.
    if (outH > kVideoHeight) {
        outW = int(float(outW) * float(kVideoHeight) / float(outH));
        outH = kVideoHeight;
        if (outW > kVideoWidth)
            outW = kVideoWidth;
    }
    return QSize(outW, outH);
}

// Centres the picture in the video frame. With an odd remainder the right or bottom border is one
// pixel wider, because the division truncates.
QPoint VideoOffset(const QSize &picture)
{
    return QPoint((kVideoWidth - picture.width()) / 2, (kVideoHeight - picture.height()) / 2);
}

// A requested width wins, even when it enlarges the picture. Otherwise only the longer side is
// limited, to 1024 for portrait and 1280 for landscape or square: 4000 x 3000 becomes 1280 x 960,
// 3000 x 4000 becomes 768 x 1024, and a picture within the limits keeps its size.
QSize WebSize(int w, int h, int requested)
{
    if (w <= 0 || h <= 0)
        return QSize();
    if (requested > 0)
        return QSize(requested, int(float(h) * float(requested) / float(w)));
    if (w < h && h > 1024)
        return QSize(int(float(w) * 1024.0f / float(h)), 1024);
    if (w >= h && w > 1280)
        return QSize(1280, int(float(h) * 1280.0f / float(w)));
    return QSize(w, h);
}

// Cuts 3% off each side: 1000 x 500 gives the region from (30, 15) to (970, 485). Both sides
// shrink by the same factor, so a target size computed from the full w and h still has the right
// proportions. Only a web export without a requested width uses the whole picture.
QRectF ScaledRegion(int w, int h, bool video, int requested)
{
    if (!video && requested <= 0)
        return QRectF(0.0, 0.0, w, h);
    const float l = 0.03f * float(w), t = 0.03f * float(h), r = 0.97f * float(w), b = 0.97f * float(h);
    return QRectF(QPointF(l, t), QPointF(r, b));
}

// Moves the boundary in fifths of the width. With w = 1000, frames 1 to 4 split at 200, 400, 600
// and 800 with the result on the left, so it spreads from the left edge; frames 10 to 13 use the
// same splits with the series picture on the left, which covers the result again. Other frames
// leave the split at its default. The 64-bit product keeps the multiplication from overflowing.
SWipe Wipe(int frame, int w)
{
    SWipe s;
    if (frame >= 1 && frame <= 4) {
        s.split = int(std::int64_t(frame) * w / 5);
        s.leftIsResult = true;
        s.rightIsResult = false;
    } else if (frame >= 5 && frame <= 9) {
        s.rightIsResult = true;
    } else if (frame >= 10 && frame <= 13) {
        s.split = int(std::int64_t(frame - 9) * w / 5);
        s.leftIsResult = false;
        s.rightIsResult = true;
    }
    return s;
}

// Each row is joined from two copies: the pixels before the split come from one picture, the rest
// from the other. All three buffers hold w * h pixels of three 16-bit values, hence 3 elements or
// 6 bytes a pixel. The work buffer may not overlap the sources, because memcpy does not allow
// that.
void ComposeFrame(int frame, const std::uint16_t *result, const std::uint16_t *series, int w, int h,
                  std::uint16_t *work)
{
    const SWipe s = Wipe(frame, w);
    const std::uint16_t *left = s.leftIsResult ? result : series;
    const std::uint16_t *right = s.rightIsResult ? result : series;
    for (int y = 0; y < h; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(w) * 3;
        if (s.split > 0)
            std::memcpy(work + row, left + row, std::size_t(s.split) * 6);
        std::memcpy(work + row + std::size_t(s.split) * 3, right + row + std::size_t(s.split) * 3,
                    std::size_t(w - s.split) * 6);
    }
}

// The separator appears only when both parts exist; with one part missing the other stands alone,
// and with both missing the caption is empty.
QString Caption(const QString &title, const QString &author)
{
    if (!title.isEmpty() && !author.isEmpty())
        return title + QStringLiteral(" - ") + author;
    return title.isEmpty() ? author : title;
}

namespace {

constexpr float kPi = 3.1415927f;

void zeroRow(MP_Params &p, int row)
{
    for (float &v : p.p[row])
        v = 0.0f;
}

} // namespace

// Runs the chosen operators in a fixed order: light, focal length, then rotation or stereo. The
// parameters start from base only once, so rows that a later operator does not set still hold what
// an earlier one left there. Returns the number of operator runs, which is 0 when nothing is
// selected; clearing a channel at the end does not count.
int Run3D(int frame, const S3D &c, const MP_Params &base, MP_Params &p, const FRunOperator &run, std::uint16_t *work,
          int w, int h)
{
    int calls = 0;
    p = base;
    // One full turn is spread over kFrames, so frame kFrames would equal frame 0 and the loop
    // closes without a repeated picture. The negated angle makes the horizontal focal movement run
    // opposite to that of the light.
    const float theta = (float(frame) / float(kFrames)) * 2.0f * kPi, thetaN = -theta;
    const float step = float(frame) / float(kFrames);
    if (c.light != 0) {
        // Bit 8 chooses the ray-traced light instead of the plain one; bits 1, 2 and 4 each
        // animate one parameter, and a clear bit leaves it at a fixed value. The two operators
        // number their rows differently, so the blocks cannot share assignments.
        if (c.light & 8) {
            p.p[0][0] = 1.0f;
            p.p[1][0] = (c.light & 4) ? std::sin(theta - kPi / 2.0f) * 0.5f : 0.0f;
            p.p[2][0] = 0.5f;
            p.p[3][0] = 0.0f;
            p.p[4][0] = 0.3f;
            p.p[5][0] = 0.75f;
            p.p[6][0] = (c.light & 1) ? std::sin(theta) * 0.5f + 0.5f : 0.5f;
            p.p[6][1] = (c.light & 2) ? std::cos(theta) * 0.5f + 0.5f : 0.5f;
            p.p[7][2] = p.p[7][3] = p.p[7][4] = 1.0f;
            p.p[8][0] = 0.0f;
            p.p[8][1] = 100.0f;
            zeroRow(p, 9);
            run("MP_calcPixel3draytrace", p);
        } else {
            p.p[0][0] = 1.0f;
            p.p[1][0] = (c.light & 4) ? std::sin(theta - kPi / 2.0f) * 0.5f + 0.5f : 0.0f;
            p.p[2][0] = 0.5f;
            p.p[3][0] = (c.light & 1) ? std::sin(theta) * 0.75f + 0.75f : 0.5f;
            p.p[3][1] = (c.light & 2) ? std::cos(theta) * 0.75f + 0.75f : 0.5f;
            p.p[4][2] = p.p[4][3] = p.p[4][4] = 1.0f;
            p.p[5][0] = 0.0f;
            p.p[5][1] = 100.0f;
            zeroRow(p, 6);
            run("MP_calcPixel3dlight", p);
        }
        ++calls;
    }
    if (c.focal != 0) {
        // The quarter-turn phase starts this value at 1 in frame 0 and brings it to 0 halfway
        // through the loop.
        p.p[0][0] = (c.focal & 4) ? std::sin(theta + kPi / 2.0f) * 0.5f + 0.5f : 0.0f;
        p.p[1][0] = 1.0f;
        p.p[2][0] = (c.focal & 1) ? std::sin(thetaN) * 0.6f + 0.6f : 0.5f;
        p.p[2][1] = (c.focal & 2) ? std::cos(thetaN) * 0.6f + 0.6f : 0.5f;
        p.p[3][0] = 0.0f;
        p.p[3][1] = 100.0f;
        zeroRow(p, 4);
        run("MP_calcPixel3dfocallength", p);
        ++calls;
    }
    // Only the low four bits start the rotation; 0x20, 0x40 and 0x80 merely adjust it. The turning
    // values fall from 0.5 by frame / kFrames: with 14 frames, frame 7 gives 0.0. Stereo is passed
    // along as a parameter here, so the separate stereo operator runs only when there is no
    // rotation.
    if (c.rotation & 0xF) {
        p.p[0][0] = (c.rotation & 1) ? 0.5f - step : 0.5f;
        p.p[1][0] = (c.rotation & 2) ? 0.5f - step : 0.5f;
        p.p[2][0] = (c.rotation & 4) ? 0.5f - step : 0.5f;
        p.p[3][0] = (c.rotation & 8) ? std::sin(thetaN) * 0.3f + 0.5f : 0.1f;
        p.p[4][0] = 0.4f;
        p.p[5][0] = c.stereo != 0 ? 1.0f : 0.0f;
        p.p[6][0] = (c.rotation & 0x40) ? 1.0f : (c.rotation & 0x20) ? 0.5f : 0.0f;
        p.p[7][0] = (c.rotation & 0x80) ? 1.0f : 0.0f;
        p.p[8][0] = 0.0f;
        p.p[8][1] = 100.0f;
        zeroRow(p, 9);
        run("MP_calcPixel3drotation", p);
        ++calls;
    } else if (c.stereo != 0) {
        p.p[0][0] = 0.5f;
        p.p[1][0] = 1.0f;
        p.p[2][0] = 0.5f;
        p.p[3][0] = 0.25f;
        p.p[4][0] = 0.0f;
        p.p[4][1] = 100.0f;
        zeroRow(p, 5);
        run("MP_calcPixel3dstereo", p);
        ++calls;
    }
    // Modes 2 and 3 blank the second or third channel of each pixel. This has to follow the
    // operator runs, as an operator writing the buffer afterwards could fill the channel again.
    if (c.stereo == 2 || c.stereo == 3) {
        const int channel = c.stereo == 2 ? 1 : 2;
        const std::size_t n = std::size_t(w) * std::size_t(h);
        for (std::size_t i = 0; i < n; ++i)
            work[i * 3 + std::size_t(channel)] = 0;
    }
    return calls;
}

// ---- The movie ------------------------------------------------------------------

namespace {

// Appends big-endian fields, the byte order QuickTime requires, whatever the order of the machine.
class CAtomWriter
{
public:
    QByteArray bytes;
    void u32(quint32 v)
    {
        const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        bytes.append(b, 4);
    }
    void u16(quint32 v)
    {
        const char b[2] = {char(v >> 8), char(v)};
        bytes.append(b, 2);
    }
    void u8(quint32 v) { bytes.append(char(v)); }
    void code(const char *four) { bytes.append(four, 4); }
    void zeros(int n) { bytes.append(QByteArray(n, '\0')); }
    // Writes just the 8-byte header. The size is taken as given and counts the header, the fields
    // and all nested atoms, so adding a field means raising the size of every enclosing atom too.
    void atom(quint32 size, const char *four)
    {
        u32(size);
        code(four);
    }
    // The identity matrix: the first two columns are 16.16 fixed point, the last is 2.30, which is
    // why its 1.0 is 0x40000000.
    void matrix()
    {
        for (quint32 v : {0x10000u, 0u, 0u, 0u, 0x10000u, 0u, 0u, 0u, 0x40000000u})
            u32(v);
    }
};

// The movie, track and edit list count 1000 units a second; the media 15360
// units a second, one frame a second as the web page shows them.
constexpr quint32 kMovieScale = 1000;
constexpr quint32 kMovieDuration = quint32(kFrames) * kMovieScale;
constexpr quint32 kMediaScale = 15360;
// Multiplied before dividing, so the delay in milliseconds is not truncated to whole seconds.
constexpr quint32 kSampleDuration = kMediaScale * quint32(kPageDelayMs) / 1000;
constexpr quint32 kMediaDuration = quint32(kFrames) * kSampleDuration;

} // namespace

// Writes 36 bytes: 20 for the file type, 8 for the empty "wide" atom and 8 for the header of the
// data atom. The payload is the total of all frame bytes, which must follow directly.
QByteArray MovieHead(quint32 payload)
{
    CAtomWriter a;
    a.atom(20, "ftyp");
    a.code("qt  ");
    a.u32(512);
    a.code("qt  ");
    a.u32(8);
    a.code("wide");
    a.atom(payload + 8, "mdat");
    return a.bytes;
}

// The atom sizes are literals, so the layout is fixed: 736 is 8 + 108 + 587 + 33 for the header,
// movie header, track and user data. They hold only for 14 frames.
QByteArray MovieAtom(const QVector<quint32> &sizes)
{
    CAtomWriter a;
    a.atom(736, "moov");
    a.atom(108, "mvhd");
    a.u32(0);
    a.u32(0);
    a.u32(0);
    a.u32(kMovieScale);
    a.u32(kMovieDuration);
    a.u32(0x10000);
    a.u16(0x0100);
    a.zeros(10);
    a.matrix();
    for (int i = 0; i < 6; ++i)
        a.u32(0);
    a.u32(2);

    a.atom(587, "trak");
    a.atom(92, "tkhd");
    // Flags 1 and 2 together: the track is enabled and used in the movie.
    a.u32(3);
    a.u32(0);
    a.u32(0);
    a.u32(1);
    a.zeros(4);
    a.u32(kMovieDuration);
    a.zeros(8);
    a.u16(0);
    a.u16(0);
    a.u16(0);
    a.zeros(2);
    a.matrix();
    a.u32(quint32(kVideoWidth) << 16);
    a.u32(quint32(kVideoHeight) << 16);

    a.atom(36, "edts");
    a.atom(28, "elst");
    a.u32(0);
    a.u32(1);
    a.u32(kMovieDuration);
    a.u32(0);
    a.u32(0x10000);

    a.atom(451, "mdia");
    a.atom(32, "mdhd");
    a.u32(0);
    a.u32(0);
    a.u32(0);
    a.u32(kMediaScale);
    a.u32(kMediaDuration);
    a.u16(0);
    a.u16(0);
    a.atom(45, "hdlr");
    a.u32(0);
    a.code("mhlr");
    a.code("vide");
    a.u32(0);
    a.u32(0);
    a.u32(0);
    a.u8(12);
    a.bytes.append("VideoHandler", 12);

    a.atom(366, "minf");
    a.atom(20, "vmhd");
    a.u32(1);
    a.u16(0);
    a.u16(0);
    a.u16(0);
    a.u16(0);
    a.atom(44, "hdlr");
    a.u32(0);
    a.code("dhlr");
    a.code("url ");
    a.u32(0);
    a.u32(0);
    a.u32(0);
    a.u8(11);
    a.bytes.append("DataHandler", 11);
    a.atom(36, "dinf");
    a.atom(28, "dref");
    a.u32(0);
    a.u32(1);
    a.atom(12, "url ");
    // Flag 1 says that the media data lies in this same file, so no address follows.
    a.u32(1);

    a.atom(258, "stbl");
    a.atom(102, "stsd");
    a.u32(0);
    a.u32(1);
    a.atom(86, "jpeg");
    a.zeros(6);
    a.u16(1);
    a.u16(0);
    a.u16(0);
    a.code("FFMP");
    a.u32(512);
    a.u32(512);
    a.u16(kVideoWidth);
    a.u16(kVideoHeight);
    a.u32(0x480000);
    a.u32(0x480000);
    a.u32(0);
    a.u16(1);
    a.zeros(32);
    a.u16(24);
    a.u16(0xFFFF);
    a.atom(24, "stts");
    a.u32(0);
    a.u32(1);
    a.u32(kFrames);
    a.u32(kSampleDuration);
    // All frames form a single chunk, which is why one offset below is enough and the frames must
    // lie without gaps.
    a.atom(28, "stsc");
    a.u32(0);
    a.u32(1);
    a.u32(1);
    a.u32(kFrames);
    a.u32(1);
    // 76 bytes are 20 of header and fields plus 14 sizes of 4 bytes. The zero common size makes
    // readers use the table; missing sizes are written as 0 and surplus ones ignored, so the atom
    // keeps its length.
    a.atom(76, "stsz");
    a.u32(0);
    a.u32(0);
    a.u32(kFrames);
    for (int i = 0; i < kFrames; ++i)
        a.u32(i < sizes.size() ? sizes[i] : 0);
    a.atom(20, "stco");
    a.u32(0);
    a.u32(1);
    // The length of what MovieHead writes, where the first frame begins. Changing that head means
    // changing this offset.
    a.u32(36);

    a.atom(33, "udta");
    a.u32(25);
    a.bytes.append(char(0xA9));
    a.bytes.append("swr", 3);
    a.u16(13);
    // The language code packs three letters into 5 bits each: 21, 14 and 4 spell "und",
    // undetermined.
    a.u16(0x55C4);
    a.bytes.append("Lavf55.16.102", 13);
    return a.bytes;
}

// ---- The web page -----------------------------------------------------------------

QByteArray WebPage(const SWebPage &page)
{
    QString t;
    auto line = [&t](const QString &s) { t += s + QLatin1Char('\n'); };
    line(QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"));
    line(QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\">"));
    line(QStringLiteral("<head>"));
    line(QStringLiteral(" <title>") + page.programTitle.toHtmlEscaped() + QStringLiteral("</title>"));
    // The load event of each shown image starts the timer for the next, so a slow image delays the
    // sequence instead of being skipped. NextImage then receives an event object rather than an
    // index, and the isNaN test turns it into 0.
    const char *const script[] = {
        "<SCRIPT language=\"JavaScript\">;",
        nullptr, // the delay
        "var AnimationArr = new Array ();",
        "    AnimationArr[0] = new Array ();",
        nullptr, // the count
        "    AnimationArr[0][2] = 0;",
        "    AnimationArr[0][3] = null;",
        "function StartAnimation() {",
        "    for (var i = 0; i < AnimationArr.length; i++)",
        "        Next(i);",
        "}",
        "function ShowImage(idx) {",
        "    var ImageAnimator = window.document.getElementById(\"Animation\");",
        "    var CurrentImage = window.document.getElementById(\"FP\" + AnimationArr[0][2]);",
        "    ImageAnimator.onload = NextImage;",
        "    ImageAnimator.src = CurrentImage.src;",
        "}",
        "function Next(idx) {",
        "    AnimationArr[idx][2]++;",
        "    if (AnimationArr[idx][2] > AnimationArr[idx][1]-1)",
        "        AnimationArr[idx][2] = 0;",
        "    ShowImage(idx);",
        "}",
        "function NextImage(idx) {",
        "    if (isNaN(parseInt(idx)))",
        "        idx = 0;",
        "    AnimationArr[idx][3] = window.setTimeout('Next('+idx+')', DelayMs);",
        "}",
        "</SCRIPT>",
        "<style>",
        "    BR.clear {",
        "        height: 2px;",
        "        font-size: 2px;",
        "        clear: both;",
        "    }",
        "    #LoadAllImages {",
        "        display: none;",
        "    }",
        "    #ImageStart {",
        "        float: left;",
        "        margin: 0 0px;",
        "        padding: 3px;",
        "        border: 3px solid #808080;",
        "    }",
        "    #resolution {",
        "        float: left;",
        "        margin: 0 0px;",
        "        padding: 3px;",
        "        border: 3px solid #808080;",
        "        display: none;",
        "    }",
        "</style>",
        "</head>",
        "<body bgcolor=\"#272727\">",
        "<font face=Arial,Verdana>",
    };
    // Entries 1 and 4 are the null placeholders of the table; inserting a script line before them
    // means moving these indices as well.
    for (int i = 0; i < int(sizeof(script) / sizeof(script[0])); ++i) {
        if (i == 1)
            line(QStringLiteral("var DelayMs = %1;").arg(kPageDelayMs));
        else if (i == 4)
            line(QStringLiteral("    AnimationArr[0][1] = %1;").arg(kFrames));
        else
            line(QString::fromLatin1(script[i]));
    }
    // The parts are escaped before they are joined, so the emptiness tests in Caption work as they
    // do on plain text.
    const QString heading = Caption(page.title.toHtmlEscaped(), page.author.toHtmlEscaped());
    if (!heading.isEmpty())
        line(QStringLiteral(" <font size=\"6\" color=\"#cfcfcf\"> ") + heading + QStringLiteral("</br>"));
    for (const char *l : {"<div id=\"frame\">", " <br class=\"clear\" />", " <div id=\"content\">",
                          "  <br class=\"clear\"/>", "  <div id=\"images-container\">",
                          "    <div id='ImageStart'><img src=\"ImageSequence/0000.jpg\" id=\"Animation\" "
                          "align=\"left\" valign=\"top\" /></div>",
                          "    <div id='resolution'><img src=\"ImageSequence/0000.jpg\" /></div>",
                          "    <br class=\"clear\"/>", "  </div>", " <br class=\"clear\"/>", " </div>",
                          " <br class=\"clear\"/>", "</div>"})
        line(QString::fromLatin1(l));
    // The hidden images carry the ids FP0, FP1 and so on that ShowImage looks up, and their
    // four-digit file names must match the exported frames.
    QString preload = QStringLiteral("<div id=\"LoadAllImages\">");
    for (int k = 0; k < kFrames; ++k)
        preload += QString::asprintf(" <img src=\"ImageSequence/%04d.jpg\" id=\"FP%d\"/>", k, k);
    line(preload + QStringLiteral("</div>"));
    line(QStringLiteral(" <font size=\"4\" color=\"#cfcfcf\">") + page.date + QStringLiteral(", ") + page.time +
         QStringLiteral("</font></br></br>"));
    line(QStringLiteral(" <font size=\"5\" color=\"#cfcfcf\">") + page.createdWith.toHtmlEscaped() +
         QStringLiteral(" <a href=\"http://") + page.homepage.toHtmlEscaped() + QStringLiteral("\">") +
         page.programTitle.toHtmlEscaped() + QStringLiteral("</a></font></br>"));
    line(QStringLiteral("</font>"));
    line(QStringLiteral("</body>"));
    line(QStringLiteral("<SCRIPT language=\"JavaScript\">"));
    // The load event of the window waits for the hidden images too, so the animation starts once
    // the frames have been fetched.
    line(QStringLiteral("    window.onload = function() \t{"));
    line(QStringLiteral("        StartAnimation();"));
    line(QStringLiteral("    }"));
    line(QStringLiteral("</SCRIPT>"));
    line(QStringLiteral("</html>"));
    return t.toUtf8();
}

} // namespace animexport
