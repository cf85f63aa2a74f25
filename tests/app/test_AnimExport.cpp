// The animation exports: output sizes, the wipe, captions, the 3-D operator
// calls, the movie's atoms (walked by a small reader) and the web page
// against its golden text; then both exports from the real main window over
// an opened photograph, with the failures that must write nothing.

#include "AppTestUtil.h"
#include "app/AnimExport.h"
#include "app/HDRStatistic.h"
#include "platform/Machine.h"
#include "core/execution/toolkit/MP_Params.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstring>
#include <memory>
#include <vector>

using namespace apptest;
using namespace animexport;

namespace {

// Expected values pin the fitting rules. Video fits into 800 x 600 and is centred there: 3000 x
// 4000 becomes 450 x 600, at x = (800 - 450) / 2 = 175. A requested video width of 1600 is still
// cut to 800. The web default fits into 1280 x 1024 and never enlarges the 1000 x 800 image.
TEST(AnimExportSizes, VideoAndWebRules)
{
    struct Case { int w, h, requested; bool video; QSize size; QPoint at; };
    const Case cases[] = {
        {4000, 3000, 0, true, {800, 600}, {0, 0}},
        {3000, 4000, 0, true, {450, 600}, {175, 0}},
        {4000, 2000, 1600, true, {800, 400}, {0, 100}},
        {4000, 2000, 400, true, {400, 200}, {200, 200}},
        {3000, 4000, 0, false, {768, 1024}, {}},
        {6000, 3000, 0, false, {1280, 640}, {}},
        {1000, 800, 0, false, {1000, 800}, {}},
        {1000, 800, 2000, false, {2000, 1600}, {}}, // a requested width has no upper limit
    };
    for (const Case &c : cases) {
        const QSize s = c.video ? VideoSize(c.w, c.h, c.requested) : WebSize(c.w, c.h, c.requested);
        EXPECT_EQ(s, c.size) << c.w << "x" << c.h << " " << c.requested << " " << c.video;
        // Only video has an offset, since its image sits inside a fixed 800 x 600 area; the web
        // cases leave `at` empty.
        if (c.video) {
            EXPECT_EQ(VideoOffset(s), c.at) << c.w << "x" << c.h;
        }
    }
    // Without the flag and with 0 the region is the whole image. Setting the flag, or passing 500,
    // insets it by 3 percent on every side: 30 of 1000 columns and 24 of 800 rows.
    EXPECT_EQ(ScaledRegion(1000, 800, false, 0), QRectF(0, 0, 1000, 800));
    EXPECT_EQ(ScaledRegion(1000, 800, true, 0), QRectF(QPointF(30, 24), QPointF(970, 776)));
    EXPECT_EQ(ScaledRegion(1000, 800, false, 500), QRectF(QPointF(30, 24), QPointF(970, 776)));
}

TEST(AnimExportFrames, WipeFromSeriesToResultAndBack)
{
    const int w = 10, h = 2;
    // The work buffer starts at 9, a value neither image holds, so a pixel that ComposeFrame
    // leaves unwritten fails the comparison instead of passing by chance.
    std::vector<std::uint16_t> result(w * h * 3, 1), series(w * h * 3, 2), work(w * h * 3, 9);
    // Per frame: the first column that shows the series image after the
    // result (frames 1-4), or the columns of each image.
    struct Case { int frame; const char *row; };
    // The edge moves a fifth of the width per frame: frame 1 shows 2 of 10 result columns, frame 4
    // shows 8. Frames 5 and 9 are the result alone, then the series image returns from the left,
    // with 8 columns at frame 13. Frame 0 is all series, so a repeated run closes without a jump.
    const Case cases[] = {
        {0, "SSSSSSSSSS"}, {1, "RRSSSSSSSS"}, {4, "RRRRRRRRSS"}, {5, "RRRRRRRRRR"},
        {9, "RRRRRRRRRR"}, {10, "SSRRRRRRRR"}, {13, "SSSSSSSSRR"},
    };
    for (const Case &c : cases) {
        ComposeFrame(c.frame, result.data(), series.data(), w, h, work.data());
        // Every pixel of both rows is compared, but only in the last of its three interleaved
        // channels.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                EXPECT_EQ(work[(y * w + x) * 3 + 2], c.row[x] == 'R' ? 1 : 2) << c.frame << " " << x;
    }
}

// The separator appears only when both parts have text, so a lone title or author never carries a
// stray " - ".
TEST(AnimExportFrames, Captions)
{
    EXPECT_EQ(Caption("A", "B"), "A - B");
    EXPECT_EQ(Caption("", "B"), "B");
    EXPECT_EQ(Caption("A", ""), "A");
    EXPECT_EQ(Caption("", ""), "");
}

TEST(AnimExportFrames, ThreeDOperatorCalls)
{
    auto base = std::make_unique<MP_Params>();
    auto record = std::make_unique<MP_Params>();
    std::memset(static_cast<void *>(base.get()), 0, sizeof(MP_Params));
    // A recognisable value in the base parameters; finding it in `record` afterwards shows that
    // Run3D carries the base settings over into the parameters it fills.
    base->lumr = 0.3f;
    std::vector<std::uint16_t> work(4 * 3, 1000);
    QStringList called;
    std::vector<float> seen;
    // Stands in for the real operators. It copies p[6][0] during the call, so each value is the
    // one that operator was given, whatever is set for the next one.
    const FRunOperator run = [&](const char *name, MP_Params &p) {
        called << name;
        seen.push_back(p.p[6][0]);
    };
    // A default S3D switches everything off: no operator runs, the count returned is 0 and the
    // pixels keep their 1000.
    EXPECT_EQ(Run3D(3, S3D{}, *base, *record, run, work.data(), 2, 2), 0);
    EXPECT_TRUE(called.isEmpty());
    EXPECT_EQ(work, std::vector<std::uint16_t>(12, 1000));

    // Ray tracing animated by bit 1, focal length, rotation with stereo:
    // three calls in this order; stereo mode 2 blanks green.
    EXPECT_EQ(Run3D(3, S3D{1, 8 | 1, 0x21, 2}, *base, *record, run, work.data(), 2, 2), 3);
    EXPECT_EQ(called, (QStringList{"MP_calcPixel3draytrace", "MP_calcPixel3dfocallength", "MP_calcPixel3drotation"}));
    // The animated value follows one sine period over 14 frames, moved into the range 0 to 1.
    // Frame 3 gives sin(77.1 degrees) = 0.975, so 0.975 * 0.5 + 0.5 = 0.987. Frame 14 would equal
    // frame 0, which makes the loop seamless.
    EXPECT_FLOAT_EQ(seen[0], std::sin(3.0f / 14.0f * 2.0f * 3.1415927f) * 0.5f + 0.5f);
    EXPECT_FLOAT_EQ(seen[2], 0.5f); // rotation row 6: 0x20 fixes 0.5
    EXPECT_FLOAT_EQ(record->p[5][0], 1.0f);
    EXPECT_FLOAT_EQ(record->lumr, 0.3f);
    // Blanking happens in the work buffer itself and shows up in no operator call; the third
    // channel must survive it.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(work[i * 3 + 1], 0);
        EXPECT_EQ(work[i * 3 + 2], 1000);
    }
    called.clear();
    // Stereo mode 1, unlike mode 2 above, goes through an operator of its own, and it runs even
    // with the other three settings at 0.
    Run3D(0, S3D{0, 0, 0, 1}, *base, *record, run, work.data(), 2, 2);
    EXPECT_EQ(called, QStringList{"MP_calcPixel3dstereo"});
}

// ---- A small reader of the movie's atoms ----------------------------------------

quint32 be32(const QByteArray &b, qsizetype at)
{
    // Reading through unsigned char keeps bytes of 0x80 and above from being sign-extended, and
    // widening to quint32 before the shift keeps the top byte out of a signed int's sign bit.
    // There is no bounds check: the caller must have four bytes left at `at`.
    const auto *p = reinterpret_cast<const unsigned char *>(b.constData() + at);
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

// The atoms below `path` ("moov/trak/mdia/mdhd"): offset of the atom found,
// or -1; container atoms are walked through their children.
qsizetype findAtom(const QByteArray &b, qsizetype begin, qsizetype end, QStringList path)
{
    // Takes the first name off its own copy of the list, so the caller's path stays intact. The
    // path must not be empty.
    const QString want = path.takeFirst();
    for (qsizetype at = begin; at + 8 <= end;) {
        const quint32 size = be32(b, at);
        // A size below 8 cannot cover the atom's own header, and a size of 0 would keep the loop
        // on the same spot for ever. An atom reaching past its parent ends the search as well.
        if (size < 8 || at + size > end)
            return -1;
        // Children are taken to start right after the 8-byte header, so only plain containers may
        // stand before the last name of a path. The first atom of a matching name decides; later
        // siblings of that name are not tried.
        if (QString::fromLatin1(b.mid(at + 4, 4)) == want)
            return path.isEmpty() ? at : findAtom(b, at + 8, at + size, path);
        at += size;
    }
    return -1;
}

TEST(AnimExportMovie, AtomsAndOneFramePerSecond)
{
    // Fourteen different sizes, so that a swapped or repeated table entry shows. They add up to
    // 10500, the payload given to MovieHead.
    const QVector<quint32> sizes = {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200, 1300, 1400};
    const QByteArray head = MovieHead(10500);
    const QByteArray moov = MovieAtom(sizes);
    ASSERT_EQ(head.size(), 36);
    ASSERT_EQ(moov.size(), 736);
    // The mdat size counts its own 8-byte header: 10500 + 8 = 10508. That header is the last 8 of
    // the 36 bytes.
    EXPECT_EQ(be32(head, 28), 10508u);
    EXPECT_EQ(head.mid(32, 4), "mdat");
    EXPECT_EQ(be32(moov, 0), 736u);
    // Every container's size is the sum of its children.
    struct Offset { const char *path; qsizetype at; quint32 size; };
    // The offsets chain: moov's header and mvhd end at 8 + 108 = 116, trak ends at 116 + 587 =
    // 703, and udta ends at 703 + 33 = 736, the size of moov. A change in the length of one atom
    // shifts every later offset and the sizes of its parents.
    const Offset offsets[] = {
        {"moov/mvhd", 8, 108},           {"moov/trak", 116, 587},
        {"moov/trak/tkhd", 124, 92},     {"moov/trak/edts/elst", 224, 28},
        {"moov/trak/mdia/mdhd", 260, 32}, {"moov/trak/mdia/minf/stbl/stsd", 453, 102},
        {"moov/trak/mdia/minf/stbl/stts", 555, 24}, {"moov/trak/mdia/minf/stbl/stsz", 607, 76},
        {"moov/trak/mdia/minf/stbl/stco", 683, 20}, {"moov/udta", 703, 33},
    };
    for (const Offset &o : offsets) {
        const qsizetype at = findAtom(moov, 0, moov.size(), QString::fromLatin1(o.path).split('/'));
        EXPECT_EQ(at, o.at) << o.path;
        if (at >= 0) {
            EXPECT_EQ(be32(moov, at), o.size) << o.path;
        }
    }
    // The table entries of stsz follow 20 bytes of size, type, version, common sample size and
    // count; with 14 entries of 4 bytes that makes the 76 expected above.
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(be32(moov, 607 + 20 + 4 * i), sizes[i]);
    // The chunk offset counts from the start of the file, so it holds only while the 36-byte head
    // is written first and the frames follow at once.
    EXPECT_EQ(be32(moov, 683 + 16), 36u);
    // Movie and media say the same 14 seconds: 14000 / 1000 and 14 x 15360 / 15360.
    EXPECT_EQ(be32(moov, 8 + 20), 1000u);
    EXPECT_EQ(be32(moov, 8 + 24), 14000u);
    EXPECT_EQ(be32(moov, 260 + 20), 15360u);
    EXPECT_EQ(be32(moov, 260 + 24), 215040u);
    // One stts entry covers all frames: 14 samples of 15360 ticks each, which at 15360 ticks per
    // second is one frame per second.
    EXPECT_EQ(be32(moov, 555 + 16), 14u);
    EXPECT_EQ(be32(moov, 555 + 20), 15360u);
}

// ---- The web page -------------------------------------------------------------------

SWebPage goldenPage()
{
    // These values, the fixed date and time included, must agree with tests/data/anim_web.html,
    // because the page is compared with it byte for byte.
    SWebPage p;
    p.programTitle = "Varnook Ostello Pro - V3.31.03465";
    p.title = "Berg";
    p.author = "Eva";
    p.date = "Wed Dec 16 2026";
    p.time = "12:34:56";
    p.createdWith = "Erstellt mit";
    p.homepage = "www.example.org";
    return p;
}

TEST(AnimExportPage, GoldenTextAndAStrictParser)
{
    QFile golden(QStringLiteral(MP_SOURCE_DIR) + "/tests/data/anim_web.html");
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QByteArray page = WebPage(goldenPage());
    EXPECT_EQ(page, golden.readAll());
    // The parser check is an extra: on a machine without xmllint the test ends here, having
    // compared the golden text only.
    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    if (xmllint.isEmpty())
        return;
    QTemporaryDir dir;
    QFile f(dir.path() + "/Web.html");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(page);
    // Closing flushes the buffered text, so the separate xmllint process reads the complete page.
    f.close();
    QProcess lint;
    lint.start(xmllint, {"--html", "--noout", f.fileName()});
    ASSERT_TRUE(lint.waitForFinished(60000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
}

TEST(AnimExportPage, TitleAndAuthorAreEscapedUtf8)
{
    SWebPage p = goldenPage();
    p.title = "<b>Grüße & \"Tschüs\"</b>";
    // Without an author the caption is the title alone, so the expected line below has no " - ".
    p.author = "";
    const QByteArray page = WebPage(p);
    EXPECT_TRUE(page.contains(
        QString(" <font size=\"6\" color=\"#cfcfcf\"> &lt;b&gt;Grüße &amp; &quot;Tschüs&quot;&lt;/b&gt;</br>\n")
            .toUtf8()));
    EXPECT_FALSE(page.contains("<b>"));
    // Bytes that are not valid UTF-8 would be decoded to replacement characters and come back
    // different, so an unchanged round trip proves the encoding.
    EXPECT_TRUE(QString::fromUtf8(page).toUtf8() == page);
    p.title.clear();
    // Title and author are both empty now, and the caption's font element must vanish with them.
    EXPECT_FALSE(WebPage(p).contains("size=\"6\""));
}

} // namespace

namespace {

// Runs the exports in a real window while every question to the user is answered by a hook. A test
// sets the save name or folder, calls CalcVideoAnim or CalcWebAnim, and then examines the files,
// the messages in m_lTexts and the paths in m_lOpened.
class AnimExportEndToEnd : public apptest::WindowSuite<>
{
protected:
    void SetUp() override
    {
        m_pWorld = std::make_unique<ScopedWindowWorld>("anim", QStringList{"varnookpp_v3_000_neutral.ini"});
        // Records what would be shown to the user and reports success, so no outside program is
        // started.
        platform::setUrlOpener([this](const QUrl &url) {
            m_lOpened << url.toLocalFile();
            return true;
        });
        HDRMainWindow::SAnimExportDialogs d;
        // The hook reads the member when it is called, so a test may set m_sSaveName or change it
        // between two exports after the window has been built.
        d.saveName = [this](const QString &, const QString &, const QString &) { return m_sSaveName; };
        d.folder = [this](const QString &, const QString &) { return m_sFolder; };
        d.crop = [](SCropData &) { return true; };
        // A fixed clock makes the web folder's name predictable: it ends in 20261216_123456.
        d.now = [] { return QDateTime(QDate(2026, 12, 16), QTime(12, 34, 56)); };
        HDRMainWindow::SetAnimExportDialogs(d);
        w = std::make_unique<AnsweringWindow>();
        w->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // The window goes first, while its hooks and its world still exist. The hooks capture this
        // fixture and must be taken out before it is destroyed.
        w.reset();
        HDRMainWindow::SetAnimExportDialogs({});
        platform::setUrlOpener({});
        m_pWorld.reset();
    }
    void openPhoto()
    {
        const QString photo = m_pWorld->filesFolder() + "/anim.jpg";
        // A synthetic picture with two gradients and a checkerboard of 20-pixel squares, so there
        // is detail in both directions. Its 4:3 shape matches the 800 x 600 of the movie.
        FIBITMAP *bitmap = FreeImage_Allocate(640, 480, 24);
        for (int y = 0; y < 480; ++y) {
            BYTE *row = FreeImage_GetScanLine(bitmap, y);
            for (int x = 0; x < 640; ++x) {
                row[3 * x] = BYTE(x * 255 / 640);
                row[3 * x + 1] = BYTE(y * 255 / 480);
                row[3 * x + 2] = BYTE(((x / 20 + y / 20) % 2) * 200);
            }
        }
        ASSERT_TRUE(FreeImage_Save(FIF_JPEG, bitmap, photo.toLocal8Bit().constData(), JPEG_QUALITYGOOD));
        FreeImage_Unload(bitmap);
        HDRMainWindow::SetOpenFilesDialog(
            [photo](const QString &, const QString &, const QString &, QString *) { return QStringList{photo}; });
        w->loadImageAct->trigger();
        HDRMainWindow::SetOpenFilesDialog({});
        // The trigger may return before the picture is ready, so this waits for both the exposure
        // series and a visible preview.
        ASSERT_TRUE(waitFor([this] {
            return w->m_pExposureSeries && !w->m_pImagePreview->PreviewLabel()->pixmap().isNull();
        }));
    }
    QStringList filesBelow(const QString &folder) const
    {
        // Hidden files are not listed, and the order is whatever the iterator yields; comparing
        // more than one file would need sorting first.
        QStringList all;
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            all << it.next();
        return all;
    }

    std::unique_ptr<ScopedWindowWorld> m_pWorld;
    std::unique_ptr<AnsweringWindow> w;
    QStringList m_lOpened;
    QString m_sSaveName, m_sFolder;
};

TEST_F(AnimExportEndToEnd, MovieOfFourteenJpegFrames)
{
    openPhoto();
    QTemporaryDir out;
    // The name has no extension; the export has to add ".mov".
    m_sSaveName = out.path() + "/clip";
    // A file of the user's under a frame's name stays as it is: the frames
    // are made in a private folder.
    QFile mine(platform::userFolder() + "0000.jpg");
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("mine");
    mine.close();
    // The counter is compared with its earlier value, so the test does not depend on where it
    // starts.
    const int before = w->m_pHDRStatistic->m_iVideoCreated;
    w->CalcVideoAnim(false, 1, 80, 0, 0, 0, 0, 0, "Eva", "Berg");
    const QString movie = out.path() + "/clip.mov";
    ASSERT_TRUE(QFile::exists(movie)) << w->m_lTexts.join("\n").toStdString();
    EXPECT_EQ(m_lOpened, QStringList{movie});
    EXPECT_EQ(w->m_pHDRStatistic->m_iVideoCreated, before + 1);
    // The movie must be alone in its folder: no frame or temporary file may be left beside it.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{"clip.mov"});
    ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
    EXPECT_EQ(mine.readAll(), "mine");
    mine.close();
    EXPECT_FALSE(QFile::exists(platform::userFolder() + "0001.jpg"));

    QFile f(movie);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    // The file is the 36-byte head, the JPEG frames and the 736-byte moov, in that order; whatever
    // exceeds 772 bytes is frame data.
    ASSERT_GT(b.size(), 36 + 736);
    EXPECT_EQ(b.left(36), MovieHead(quint32(b.size() - 36 - 736)));
    const qsizetype moov = b.size() - 736;
    EXPECT_EQ(be32(b, moov), 736u);
    EXPECT_EQ(b.mid(moov + 4, 4), "moov");
    EXPECT_EQ(be32(b, moov + 683 + 16), 36u); // the one chunk starts right after the head
    // Walks the frames by the sizes in the stsz table. Ending exactly at moov shows that the table
    // accounts for every payload byte, with no gap or overlap.
    qsizetype at = 36;
    for (int i = 0; i < 14; ++i) {
        const quint32 size = be32(b, moov + 607 + 20 + 4 * i);
        ASSERT_GT(size, 4u);
        // FF D8 is the marker that opens every JPEG stream, so a wrong size in the table shows at
        // the next frame.
        EXPECT_EQ(quint8(b[at]), 0xFF) << i;
        EXPECT_EQ(quint8(b[at + 1]), 0xD8) << i;
        // Each sample is a whole JPEG of 800 x 600.
        FIMEMORY *mem = FreeImage_OpenMemory(reinterpret_cast<BYTE *>(const_cast<char *>(b.constData() + at)), size);
        FIBITMAP *frame = FreeImage_LoadFromMemory(FIF_JPEG, mem, 0);
        ASSERT_NE(frame, nullptr) << i;
        EXPECT_EQ(FreeImage_GetWidth(frame), 800u);
        EXPECT_EQ(FreeImage_GetHeight(frame), 600u);
        FreeImage_Unload(frame);
        FreeImage_CloseMemory(mem);
        at += size;
    }
    EXPECT_EQ(at, moov);
}

TEST_F(AnimExportEndToEnd, WebPageWithItsImageSequence)
{
    openPhoto();
    QTemporaryDir out;
    m_sFolder = out.path();
    // The author is passed before the title, yet the caption puts the title first: "A & B - Eva",
    // with the ampersand escaped in the page.
    w->CalcWebAnim(false, 1, 80, 0, 0, 0, 0, 0, "Eva", "A & B");
    const QString folder = out.path() + "/" + QCoreApplication::translate("Program", "VERSION_NAME VARNOOK") +
                           "_html_20261216_123456";
    const QString page = folder + "/Web.html";
    ASSERT_TRUE(QFile::exists(page)) << w->m_lTexts.join("\n").toStdString();
    EXPECT_EQ(m_lOpened, QStringList{page});
    int rw = 0, rh = 0;
    ASSERT_NE(w->GetActualResultBuffer(rw, rh), nullptr);
    // The size check below holds only if the default limit does not shrink the result, so a wider
    // result stops the test here.
    ASSERT_LE(rw, 1280);
    for (int i = 0; i < 14; ++i) {
        const QString frame = folder + QString::asprintf("/ImageSequence/%04d.jpg", i);
        FIBITMAP *bitmap = FreeImage_Load(FIF_JPEG, frame.toLocal8Bit().constData(), 0);
        ASSERT_NE(bitmap, nullptr) << i;
        // The default size keeps a small image whole.
        EXPECT_EQ(FreeImage_GetWidth(bitmap), unsigned(rw));
        EXPECT_EQ(FreeImage_GetHeight(bitmap), unsigned(rh));
        FreeImage_Unload(bitmap);
    }
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("> A &amp; B - Eva</br>"));
}

TEST_F(AnimExportEndToEnd, WithoutAnImageNothingIsWrittenOrOpened)
{
    QTemporaryDir out;
    // Both targets are valid, so the missing image is the only reason left for writing nothing.
    // Each export reports it once, which makes two messages.
    m_sSaveName = out.path() + "/clip.MOV";
    m_sFolder = out.path();
    w->CalcVideoAnim(false, 1, 80, 0, 0, 0, 0, 0, "", "");
    w->CalcWebAnim(false, 1, 80, 0, 0, 0, 0, 0, "", "");
    EXPECT_EQ(w->m_lTexts.size(), 2);
    EXPECT_TRUE(filesBelow(out.path()).isEmpty());
    EXPECT_TRUE(m_lOpened.isEmpty());
}

TEST_F(AnimExportEndToEnd, AFrameThatCannotBeWrittenStopsTheExport)
{
    openPhoto();
    QTemporaryDir out;
    m_sFolder = out.path();
    // The frames' folder is a file: no frame can be written there.
    const QString folder = out.path() + "/" + QCoreApplication::translate("Program", "VERSION_NAME VARNOOK") +
                           "_html_20261216_123456";
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile blocker(folder + "/ImageSequence");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A failed export is no use of it: the usage counters stay.
    const int webBefore = w->m_pHDRStatistic->m_iWebAnimCreated;
    const int videoBefore = w->m_pHDRStatistic->m_iVideoCreated;
    w->CalcWebAnim(false, 1, 80, 0, 0, 0, 0, 0, "", "");
    EXPECT_FALSE(w->m_lTexts.isEmpty());
    EXPECT_FALSE(QFile::exists(folder + "/Web.html"));
    EXPECT_TRUE(m_lOpened.isEmpty());
    EXPECT_EQ(w->m_pHDRStatistic->m_iWebAnimCreated, webBefore);
    // A movie into a folder that does not exist cannot be written.
    w->m_lTexts.clear();
    m_sSaveName = out.path() + "/missing/clip";
    w->CalcVideoAnim(false, 1, 80, 0, 0, 0, 0, 0, "", "");
    EXPECT_EQ(w->m_lTexts.size(), 1);
    EXPECT_FALSE(QFile::exists(out.path() + "/missing/clip.mov"));
    EXPECT_EQ(w->m_pHDRStatistic->m_iVideoCreated, videoBefore);
    // A chosen name ending in ".MOV" is kept as it is.
    m_sSaveName = out.path() + "/clip.MOV";
    // The same window now succeeds after two failures, so neither left it unable to export, and
    // only this run raises the video counter.
    w->CalcVideoAnim(false, 1, 80, 0, 0, 0, 0, 0, "", "");
    EXPECT_TRUE(QFile::exists(out.path() + "/clip.MOV"));
    EXPECT_FALSE(QFile::exists(out.path() + "/clip.MOV.mov"));
    EXPECT_EQ(w->m_pHDRStatistic->m_iVideoCreated, videoBefore + 1);
}

} // namespace

namespace {

// A web width whose frames would not fit into the memory that is available
// is refused before anything is allocated or written.
TEST_F(AnimExportEndToEnd, AWebWidthBeyondTheMemoryIsRefused)
{
    openPhoto();
    QTemporaryDir out;
    m_sFolder = out.path();
    // The substitute memory report lies in the output folder itself, which is why it is the one
    // file expected there afterwards.
    QFile meminfo(out.path() + "/meminfo");
    ASSERT_TRUE(meminfo.open(QIODevice::WriteOnly));
    meminfo.write("MemTotal:        8000000 kB\nMemAvailable:     500000 kB\n");
    meminfo.close();
    platform::setMemInfoPath(meminfo.fileName().toStdString());
    // For a 4:3 picture a width of 100000 means 75000 rows, or 7.5 billion pixels. At three 16-bit
    // channels that is 45 GB for one frame, against the roughly 0.5 GB reported as available.
    w->CalcWebAnim(false, 1, 80, 100000, 0, 0, 0, 0, "", "");
    // Done before the ASSERT, which could leave the test early and let later tests read this
    // file's figures.
    platform::setMemInfoPath("");
    ASSERT_EQ(w->m_lTexts.size(), 1);
    EXPECT_EQ(filesBelow(out.path()), QStringList{meminfo.fileName()});
    EXPECT_TRUE(m_lOpened.isEmpty());
}

} // namespace
