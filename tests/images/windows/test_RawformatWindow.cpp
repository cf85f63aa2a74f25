// The supported-camera window offscreen: its controls, the page for all
// makers and for one, closing, and the export to "rawformat.html" with the
// desktop's opener replaced.

#include "images/windows/RawformatWindow.h"

#include "gui/widgets/GUI_ComboBox.h"
#include "images/windows/CameraList.h"
#include "platform/Desktop.h"
#include "platform/Paths.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTranslator>

namespace {

// Catches what the window hands to the desktop and the export warnings,
// for the life of the object.
struct ScopedDesktop
{
    // Both lists are filled through the raw "this" the handlers capture, so the object must stay
    // at its address while they are installed.
    QList<QUrl> opened;
    QStringList warnings;
    ScopedDesktop()
    {
        // Returning true reports the URL as opened while only recording it, so no browser starts
        // during a test.
        platform::setUrlOpener([this](const QUrl &url) {
            opened << url;
            return true;
        });
        HDRRawformatWindow::SetWarningHandler([this](const QString &, const QString &text) { warnings << text; });
    }
    ~ScopedDesktop()
    {
        // The handlers go before the lists they append to; a later export would otherwise write
        // into a destroyed object.
        platform::setUrlOpener({});
        HDRRawformatWindow::SetWarningHandler({});
    }
};

// A file that can't be opened yields a marker instead of an empty array, so a missing export
// differs from an empty one in a failure message.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// ASSERT_TRUE needs a function returning void. A failure ends only this helper, and the calling
// test runs on. Existing content is truncated.
void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(RawformatWindow, ControlsAndFirstPage)
{
    HDRRawformatWindow w(nullptr);
    // The pixel sizes below are stated for this screen; if this check fails with them, the
    // environment changed and not just the layout.
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(800, 800));
    EXPECT_EQ(w.m_pTextBrowser->size(), QSize(560, 280));
    EXPECT_EQ(w.m_pBrowserButton->size(), QSize(156, 34));
    EXPECT_EQ(w.m_pConfirmButton->size(), QSize(156, 34));
    EXPECT_EQ(w.m_pProducerComboBox->width(), 200);
    EXPECT_EQ(w.m_pTextBrowser->contextMenuPolicy(), Qt::NoContextMenu);

    // "alle Hersteller", a separator nobody can choose, the 73 makers.
    GUI::CComboBox *combo = w.m_pProducerComboBox;
    // Makers start at row 2, so 73 of them fill rows 2 to 74. A wrong count stops the test before
    // the fixed rows below are read.
    ASSERT_EQ(combo->count(), 75);
    EXPECT_EQ(combo->itemText(0), "alle Hersteller");
    EXPECT_FALSE(combo->IsItemSelectable(1));
    EXPECT_EQ(combo->NumSelectableItems(), 74);
    EXPECT_EQ(combo->itemText(2), "AgfaPhoto");
    EXPECT_EQ(combo->itemText(9), "Canon");
    EXPECT_EQ(combo->itemText(74), "Xiaoyi");
    EXPECT_EQ(combo->maxVisibleItems(), 30);
    EXPECT_TRUE(w.GetText().isEmpty()); // no page before the first show

    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QString page = w.GetText();
    EXPECT_TRUE(page.startsWith("<center><p><font size=6><b>Rawformat Title (1097)</b>"));
    EXPECT_TRUE(page.contains("<u>AgfaPhoto (1)</u></font></p></center><center><font size=5><p>DC-833m</p>"));
    EXPECT_TRUE(page.endsWith("<u>Xiaoyi (1)</u></font></p></center><center><font size=5><p>YIAC3 (YI 4k)</p>"
                              "</font></center>"));
    // GetText returns the HTML, while toPlainText returns what the browser parsed from it, so this
    // proves the page reached the widget.
    const QString shown = w.m_pTextBrowser->toPlainText();
    EXPECT_TRUE(shown.startsWith("Rawformat Title (1097)\nVERSION_NAME VARNOOK VARNOOK VERSION_PRO - V3.31.03465\n"))
        << shown.left(200).toStdString();

    // Canon at index 9: the total stays, one section of 145.
    combo->setCurrentIndex(9);
    EXPECT_TRUE(w.GetText().contains("<i>Suchfilter: Canon</i>"));
    EXPECT_TRUE(w.GetText().contains("<u>Canon (145)</u>"));
    // Each maker's section has one underlined heading, so counting "<u>" counts the sections.
    EXPECT_EQ(w.GetText().count("<u>"), 1);
    EXPECT_TRUE(w.m_pTextBrowser->toPlainText().contains("Canon (145)"));

    // The separator set from code shows every maker instead of reading
    // the maker before the first.
    combo->setCurrentIndex(1);
    EXPECT_EQ(w.GetText().count("<u>"), 73);
    EXPECT_FALSE(w.GetText().contains("<i>"));

    // The chosen maker survives closing; the next show keeps the filter.
    combo->setCurrentIndex(9);
    // Row 9 was chosen again first because the separator had cleared the filter, leaving nothing
    // to survive the close.
    w.m_pConfirmButton->click();
    EXPECT_FALSE(w.isVisible());
    w.show();
    EXPECT_TRUE(w.GetText().contains("<i>Suchfilter: Canon</i>"));
    w.close();
}

TEST(RawformatWindow, CloseControlledEndsTheModalRun)
{
    HDRRawformatWindow w(nullptr);
    // The zero timer fires only once exec runs its event loop. Queued any later it would never be
    // reached, since exec blocks until the dialog ends.
    QTimer::singleShot(0, &w, [&w] { w.CloseControlled(); });
    EXPECT_EQ(w.exec(), QDialog::Rejected);
    EXPECT_FALSE(w.isVisible());
}

TEST(RawformatWindow, ExportWritesThePageAndOpensItOnce)
{
    // Declared before the window and so destroyed after it, which keeps the handlers in place for
    // the window's whole life.
    ScopedDesktop desktop;
    HDRRawformatWindow w(nullptr);
    w.show();
    const QString path = platform::userFolder() + "rawformat.html";
    ASSERT_EQ(HDRRawformatWindow::PagePath(), path);
    ASSERT_TRUE(platform::ensureUserFolder());
    // Old content shows that the export replaces the file: the exact comparison below would fail
    // if it appended or left the file alone.
    write(path, "old page");

    w.m_pBrowserButton->click();
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0], QUrl::fromLocalFile(path));
    EXPECT_TRUE(desktop.warnings.isEmpty());
    const QByteArray all = readAll(path);
    // The file is the font tag, the page as Latin-1 and one newline, with nothing else around
    // them.
    EXPECT_EQ(all, "<font face=Arial,Verdana>" + w.GetText().toLatin1() + "\n");
    EXPECT_TRUE(all.endsWith("<p>YIAC3 (YI 4k)</p></font></center>\n"));

    // With a filter the file holds the filtered page; no temporary file
    // stays beside it.
    w.m_pProducerComboBox->setCurrentIndex(9);
    w.m_pBrowserButton->click();
    // One more entry per click: two exports, two opened URLs.
    EXPECT_EQ(desktop.opened.size(), 2);
    const QByteArray canon = readAll(path);
    EXPECT_TRUE(canon.contains("<u>Canon (145)</u>"));
    EXPECT_FALSE(canon.contains("AgfaPhoto"));
    // Hidden and system entries are listed too, so a leftover whose name starts with "rawformat"
    // can't escape the check.
    EXPECT_EQ(QDir(platform::userFolder()).entryList({"rawformat*"}, QDir::Files | QDir::Hidden | QDir::System),
              QStringList{"rawformat.html"});
    w.close();
}

TEST(RawformatWindow, FailedExportKeepsTheOldFileWarnsAndOpensNothing)
{
    struct Case
    {
        const char *name;
        // Prepares the failure; returns the file whose content must stay.
        std::function<QString(const QString &dir)> prepare;
    };
    const Case cases[] = {
        {"link out of the user folder",
         [](const QString &dir) {
             // Writing through the link would change a file outside the user folder, so that
             // outside file is the one compared.
             const QString outside = dir + "/outside.html";
             write(outside, "outside file");
             QFile::link(outside, platform::userFolder() + "rawformat.html");
             return outside;
         }},
        {"folder in the way",
         [](const QString &) {
             // A directory holds the export's name, and the file inside keeps it from being
             // removed as an empty folder.
             const QString folder = platform::userFolder() + "rawformat.html";
             QDir().mkpath(folder);
             write(folder + "/kept", "kept");
             return folder + "/kept";
         }},
        {"user folder blocked by a file",
         [](const QString &dir) {
             write(dir + "/blocked", "blocked");
             // The user folder's path now runs through a regular file, so nothing can be created
             // below it. This replaces the override set by the loop.
             platform::setUserFolderOverride(dir + "/blocked/");
             return dir + "/blocked";
         }},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The counter gives each case its own folder, rawformat_fail_0 to rawformat_fail_2, so one
        // case's obstacle can't affect the next.
        const QString dir = testenv::makeTempDir(QString("rawformat_fail_%1").arg(n++));
        // Set before prepare runs, because the cases build their paths from userFolder().
        platform::setUserFolderOverride(dir + "/user/");
        QDir().mkpath(dir + "/user");
        const QString kept = c.prepare(dir);
        const QByteArray before = readAll(kept);

        // Created anew for each case, so the count of one warning below belongs to this export
        // alone.
        ScopedDesktop desktop;
        HDRRawformatWindow w(nullptr);
        w.show();
        testing::internal::CaptureStdout();
        w.browserClicked();
        const std::string log = testing::internal::GetCapturedStdout();
        w.close();
        // Reset ahead of the checks: the ASSERT below leaves the test on failure and would carry
        // the override into later tests.
        platform::setUserFolderOverride(QString());

        EXPECT_TRUE(desktop.opened.isEmpty());
        ASSERT_EQ(desktop.warnings.size(), 1);
        EXPECT_TRUE(desktop.warnings[0].contains("rawformat.html")) << desktop.warnings[0].toStdString();
        EXPECT_NE(log.find("cannot write"), std::string::npos) << log;
        EXPECT_EQ(readAll(kept), before);
    }
}

// The window with the German texts and a maker chosen, offscreen, to
// <build>/screenshots/ for review.
TEST(RawformatWindow, Screenshot)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(MP_BUILD_DIR) + "/translations/hdrostello_de_DE.qm"));
    // Installed before the window is built, so texts translated during construction are German
    // too.
    QCoreApplication::installTranslator(&german);
    {
        HDRRawformatWindow w(nullptr);
        // Chosen before the first show, so the picture has the filtered page.
        w.m_pProducerComboBox->setCurrentIndex(9);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Unterstützte Kameras"));
        const QImage shot = w.grab().toImage();
        const QString dir = QStringLiteral(MP_BUILD_DIR) + "/screenshots";
        ASSERT_TRUE(QDir().mkpath(dir));
        EXPECT_TRUE(shot.save(dir + "/rawformat_window.png"));
    }
    // The inner block has already destroyed the window, so the translator is removed with no
    // window left to retranslate.
    QCoreApplication::removeTranslator(&german);
}
