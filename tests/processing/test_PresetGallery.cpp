// The presets dock's preset browser and HTML gallery, offscreen, with the
// main window's pictures, browser and page opener replaced.

#include "gui/widgets/HDRCursor.h"
#include "platform/Desktop.h"
#include "processing/HDRAlgorithmBrowser.h"
#include "processing/PresetGallery.h"
#include "tests/processing/PresetsDockTestUtil.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestEnv.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QUrl>

#include <map>

using namespace pptest;

namespace {

// The variant browser without its modal loop: it answers with a scripted
// tile and keeps what it was shown.
class GalleryTestBrowser : public HDRAlgorithmBrowser
{
public:
    GalleryTestBrowser() : HDRAlgorithmBrowser(nullptr) {}
    int exec() override
    {
        ++runs;
        names = OperatorNames();
        reference = m_iReferenceIndex;
        firstPixel = ImagePixels(0) ? ImagePixels(0)[0] : -1;
        m_iResultIndex = answer;
        return answer >= 0 ? QDialog::Accepted : QDialog::Rejected;
    }
    int answer = -1;
    int runs = 0;
    int reference = -1;
    int firstPixel = -1;
    QStringList names;
};

QString GalleryTestRead(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class PresetGallery : public PresetsDockTest
{
protected:
    void SetUp() override
    {
        PresetsDockTest::SetUp();
        HDRCursor::Init();
        browserOwner = std::make_unique<GalleryTestBrowser>();
        picture.assign(std::size_t(kW) * kH * 3, 0);
        for (std::size_t i = 0; i < picture.size(); ++i)
            picture[i] = std::uint16_t((i * 97) % 65536);
        SPresetsDockHost &host = HDRPresetsDockWidget::Host();
        host = SPresetsDockHost{};
        host.showMessage = [this](const QString &title, const QString &) { messages << title; };
        host.askYesNo = [this](const QString &title, const QString &) {
            questions << title;
            return false;
        };
        host.confirmationsOn = [] { return true; };
        host.previewMode = [] { return true; };
        host.algorithmBrowser = [this] { return browserOwner.get(); };
        host.actualResultBuffer = [this](int &w, int &h) {
            w = kW;
            h = kH;
            return picture.data();
        };
        host.actualMasterBuffer = host.actualResultBuffer;
        host.processEvents = [] {};
        platform::setUrlOpener([this](const QUrl &url) {
            opened << url;
            return true;
        });
    }
    void TearDown() override
    {
        platform::setUrlOpener(nullptr);
        HDRPresetsDockWidget::Host() = SPresetsDockHost{};
        PresetsDockTest::TearDown();
    }
    HDRPresetGroupBox *LastChosen() const { return chosen.empty() ? nullptr : chosen.back(); }

    static constexpr int kW = 32, kH = 24;
    std::vector<std::uint16_t> picture;
    std::unique_ptr<GalleryTestBrowser> browserOwner;
    GalleryTestBrowser &browser() { return *browserOwner; }
    QStringList messages, questions;
    QList<QUrl> opened;
};

} // namespace

TEST_F(PresetGallery, BrowserOnAHiddenDockShowsAnEmptySelection)
{
    WritePreset(BuiltIn("varnookpp_v3_a.ini"), "A", "natural");
    auto dock = MakeDock();
    dock->presetBrowserButtonClicked();
    EXPECT_EQ(messages, QStringList({"Leere Auswahl"}));
    EXPECT_EQ(browser().runs, 0);
}

// The dock asks for the browser only once it is past the question; here it
// gets none, so that the hundred cards' pictures are not made (the
// pictures and the browser's run are the other tests').
TEST_F(PresetGallery, BrowserAsksAbove100Cards)
{
    int browsersAskedFor = 0;
    HDRPresetsDockWidget::Host().algorithmBrowser = [&browsersAskedFor]() -> HDRAlgorithmBrowser * {
        ++browsersAskedFor;
        return nullptr;
    };
    int written = 0;
    for (int n : {100, 101}) {
        for (; written < n; ++written)
            WritePreset(BuiltIn(QString::asprintf("varnookpp_v3_%03d.ini", written).toLatin1().constData()),
                        QString::number(written), "natural");
        questions.clear();
        browsersAskedFor = 0;
        auto dock = MakeDock();
        dock->show();
        dock->presetBrowserButtonClicked();
        EXPECT_EQ(questions.size(), n > 100 ? 1 : 0) << n;
        EXPECT_EQ(browsersAskedFor, n > 100 ? 0 : 1) << n;
    }
}

TEST_F(PresetGallery, ThirdTilePicksTheThirdVisibleCard)
{
    WritePreset(BuiltIn("varnookpp_v3_a.ini"), "A", "natural");
    WritePreset(BuiltIn("varnookpp_v3_b.ini"), "B", "natural");
    for (const char *n : {"U1", "U2", "U3", "U4"})
        WritePreset(HDRPresetsDockWidget::UserFolder() + "varnookpp_vu_00000" + QString(n[1]) + ".ini", n, "user");
    auto dock = MakeDock();
    dock->show();
    dock->SelectFilterButton(1); // the user presets only
    dock->GetPresetGroupBoxByTitle("U2")->SetLabelHighlight(true);
    chosen.clear();
    browser().answer = 2;
    dock->presetBrowserButtonClicked();
    EXPECT_EQ(browser().names, QStringList({"U1", "U2", "U3", "U4"}));
    EXPECT_EQ(browser().reference, 1);
    EXPECT_EQ(browser().firstPixel, int(picture[0] >> 8));
    EXPECT_EQ(LastChosen(), dock->GetPresetGroupBoxByTitle("U3"));
    EXPECT_TRUE(dock->GetPresetGroupBoxByTitle("U3")->IsLabelHighlighted());

    // Closed without a pick: the highlighted card before comes back; closed
    // by the program: nothing is restored.
    browser().answer = -1;
    dock->presetBrowserButtonClicked();
    EXPECT_EQ(LastChosen(), dock->GetPresetGroupBoxByTitle("U3"));
    browser().answer = -2;
    chosen.clear();
    dock->presetBrowserButtonClicked();
    EXPECT_EQ(LastChosen(), dock->GetPresetGroupBoxByTitle("U4")); // the last one applied
}

TEST_F(PresetGallery, FivePresetsGiveSixPicturesAndTwoTables)
{
    for (int i = 1; i <= 5; ++i)
        WritePreset(BuiltIn(QString::asprintf("varnookpp_v3_%d.ini", i).toLatin1().constData()),
                    QStringLiteral("P%1").arg(i), "natural");
    const QString target = testenv::makeTempDir("gallery5");
    HDRPresetsDockWidget::Host().existingDirectory = [&target](const QString &, const QString &) { return target; };
    auto dock = MakeDock();
    dock->show();
    dock->SelectFilterButton(0);
    for (int i = 0; i < dock->GetFilterButtonCount(); ++i)
        dock->GetFilterButton(i)->setChecked(false); // no filter on: "gallery"
    dock->galleryButtonClicked();
    const QStringList galleries = QDir(target).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(galleries.size(), 1);
    const QString gallery = target + "/" + galleries[0];
    const QStringList pictures = QDir(gallery + "/images/gallery").entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(pictures.size(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(pictures[i].startsWith(QString::asprintf("%03d_", i))) << pictures[i].toStdString();
    EXPECT_TRUE(pictures[5].endsWith("_P5.jpg"));
    ASSERT_TRUE(QFile::exists(gallery + "/gallery.html"));
    const QString page = GalleryTestRead(gallery + "/gallery.html");
    EXPECT_EQ(page.count("<table "), 2);
    EXPECT_EQ(page.count("<td "), 6);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(gallery + "/gallery.html"));
}

TEST_F(PresetGallery, NamesStayInsideTheFolderAndShowAsText)
{
    WritePreset(BuiltIn("varnookpp_v3_evil.ini"), "../<script>alert(1)</script>", "natural");
    WritePreset(BuiltIn("varnookpp_v3_fine.ini"), "Sommer & Sonne", "natural");
    const QString target = testenv::makeTempDir("galleryevil");
    HDRPresetsDockWidget::Host().existingDirectory = [&target](const QString &, const QString &) { return target; };
    HDRPresetsDockWidget::Host().cameraText = [] { return QStringLiteral("<b>Cam</b>"); };
    HDRPresetsDockWidget::Host().isoValue = [] { return 200; };
    auto dock = MakeDock();
    dock->show();
    dock->galleryButtonClicked();
    // Every file lies in the gallery's own picture folder.
    QStringList files;
    QDirIterator it(target, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next().mid(target.size() + 1);
    ASSERT_EQ(files.size(), 4) << files.join(" ").toStdString(); // master, two presets, the page
    const QString gallery = files[0].left(files[0].indexOf('/'));
    for (const QString &f : files)
        EXPECT_TRUE(f.startsWith(gallery + "/images/") || f.endsWith(".html")) << f.toStdString();
    const QStringList pages = QDir(target + "/" + gallery).entryList({"*.html"}, QDir::Files);
    ASSERT_EQ(pages.size(), 1);
    const QString page = GalleryTestRead(target + "/" + gallery + "/" + pages[0]);
    EXPECT_FALSE(page.contains("<script>"));
    EXPECT_FALSE(page.contains("<b>Cam"));
    EXPECT_TRUE(page.contains("../&lt;script&gt;alert(1)&lt;/script&gt;</a>"));
    EXPECT_TRUE(page.contains("Sommer &amp; Sonne</a>"));
    EXPECT_TRUE(page.contains("&lt;b&gt;Cam&lt;/b&gt; - ISO 200"));
    // Links are percent-encoded: no blank or ampersand in an address.
    EXPECT_TRUE(page.contains("Sommer%20%26%20Sonne.jpg\""));
}

// The gallery on a disk that cuts writes used to open a page over pictures
// that were never written, or a cut page. On a table of disk sizes (every
// picture cut, some written, every picture written but the page cut, room
// for all) it now opens a whole gallery or says so and opens nothing.
TEST_F(PresetGallery, AFullDiskGivesAWholeGalleryOrAMessage)
{
    // Flat pictures are small, so that a disk can take them but not the page.
    picture.assign(picture.size(), 20000);
    for (int i = 1; i <= 8; ++i)
        WritePreset(BuiltIn(QString::asprintf("varnookpp_v3_%d.ini", i).toLatin1().constData()),
                    QStringLiteral("Voreinstellung %1").arg(i), "natural");
    QString target;
    HDRPresetsDockWidget::Host().existingDirectory = [&target](const QString &, const QString &) { return target; };
    auto dock = MakeDock();
    dock->show();
    // Every file of the gallery in `target`, with its size.
    auto files = [&target] {
        std::map<QString, qint64> sizes;
        QDirIterator it(target, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            sizes[info.filePath()] = info.size();
        }
        return sizes;
    };
    auto run = [&](std::int64_t limit) {
        target = testenv::makeTempDir(QStringLiteral("gallery-disk-%1").arg(limit));
        messages.clear();
        opened.clear();
        testenv::CFileSizeLimit disk(limit);
        EXPECT_TRUE(disk.IsSet());
        dock->galleryButtonClicked();
    };
    run(std::int64_t(1) << 30);
    qint64 largestPicture = 0, page = 0;
    for (const auto &[path, size] : files()) {
        qint64 &largest = path.endsWith(".html") ? page : largestPicture;
        largest = std::max(largest, size);
    }
    ASSERT_GT(page, largestPicture);
    for (const qint64 limit : {qint64(300), largestPicture - 1, page - 1}) {
        SCOPED_TRACE(limit);
        run(limit);
        EXPECT_EQ(messages, QStringList{"Gallery"});
        EXPECT_TRUE(opened.isEmpty());
        for (const auto &[path, size] : files())
            EXPECT_FALSE(path.endsWith(".html")) << path.toStdString();
    }
    run(page);
    EXPECT_TRUE(messages.isEmpty());
    ASSERT_EQ(opened.size(), 1);
    const auto written = files();
    EXPECT_EQ(written.size(), 10u); // the master, eight presets, the page
    for (const auto &[path, size] : written) {
        if (path.endsWith(".jpg")) {
            EXPECT_EQ(QImage(path).size(), QSize(kW, kH)) << path.toStdString();
        }
    }
    const QString text = GalleryTestRead(opened[0].toLocalFile());
    EXPECT_TRUE(text.endsWith("</html>\n"));
    EXPECT_EQ(text.count("<td "), 9);
}

TEST(PresetGalleryPage, CameraLineOnlyWithAText)
{
    presetgallery::SPage page;
    page.files = {"000_a.jpg"};
    page.camera = "X";
    EXPECT_FALSE(presetgallery::PageText(page).contains("<p align=\"center\">: "));
    page.iso = 100;
    page.isoWord = "ISO";
    EXPECT_TRUE(presetgallery::PageText(page).contains(": ISO 100</p>"));
}
