// The version check and the welcome page: the version file read into the
// update notice (64-bit numbers, escaped texts, anchors only for web
// links), the downloader's guards against hostile servers, and the main
// window's slots with replies injected through a fake network, on time and
// late. Nothing is requested without a configured server address.

#include "AppTestUtil.h"
#include "FakeNetwork.h"
#include "ModalWatcher.h"
#include "Readability.h"
#include "app/FileDownloader.h"
#include "app/VersionCheck.h"
#include "app/VersionIni.h"
#include "core/runtime/MP_settings.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/windows/HDRWelcomeWindow.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <functional>

using namespace apptest;

namespace test_VersionCheck_local {

const QString P = QStringLiteral("Prog");

QString writeVersionFile(const QString &folder, const QString &body)
{
    const QString path = folder + "/versions.ini";
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(body.toUtf8());
    return path;
}

QString versionBody(const QString &prefix, int major, int minor, int build, const char *link = nullptr)
{
    QString body = QStringLiteral("%1_major=%2\n%1_minor=%3\n%1_build=%4\n").arg(prefix).arg(major).arg(minor).arg(build);
    if (link)
        body += prefix + "_mac_url=" + QString::fromUtf8(link) + "\n";
    return body;
}

QString notice(const VersionCheck::SOffer &offer) { return VersionCheck::UpdateNotice(P, offer, "Neu", "Klick"); }

// Runs the event loop until the downloader has finished.
bool waitFinished(FileDownloader &d) { return waitFor([&] { return d.Finished(); }); }

} // namespace test_VersionCheck_local

using namespace test_VersionCheck_local;

TEST(VersionCheck, OfferedVersionsAndTheNotice)
{
    const QString folder = testenv::makeTempDir("versions");
    struct Case
    {
        int major, minor, build;
        const char *link;
        const char *contains; // null: no notice
    };
    const Case cases[] = {
        {3, 31, 3465, "https://example.org/get", nullptr},
        {3, 31, 3466, "https://example.org/get", "Prog V3.31.03466"},
        {3, 5, 7, "https://example.org/get", nullptr}, // older: no notice
        {4, 0, 0, nullptr, "<a href=\"\"></a>"},
        {4, 0, 0, "https://example.org/get?a=1&b=2",
         "<a href=\"https://example.org/get?a=1&amp;b=2\">https://example.org/get?a=1&amp;b=2</a>"},
        // 43 * 100000000 does not fit 32 bits (it would wrap round to 5032704,
        // an older version); in 64 it is a newer version.
        {43, 0, 0, "https://example.org/get", "Prog V43.00.00000"},
        {-1, 0, 0, "https://example.org/get", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.major << "." << c.minor << "." << c.build);
        const auto offer = VersionCheck::ReadVersionFile(
            writeVersionFile(folder, versionBody(P, c.major, c.minor, c.build, c.link)), P, "de_DE");
        const QString html = notice(offer);
        if (!c.contains) {
            EXPECT_TRUE(html.isEmpty()) << html.toStdString();
            continue;
        }
        EXPECT_TRUE(html.contains(QString::fromUtf8(c.contains))) << html.toStdString();
        EXPECT_TRUE(html.startsWith("<center><p><font size=\"4\" color=\"#001f00\"><b>Neu</b><br/>"));
        EXPECT_TRUE(html.endsWith("</font><br/></p></center>"));
    }
    EXPECT_EQ(VersionCheck::VersionNumber(3, 31, 3465), VersionCheck::kOwnVersion);
    VersionCheck::SOffer offer;
    offer.major = 3;
    offer.minor = 5;
    offer.build = 7;
    EXPECT_EQ(VersionCheck::VersionLine(P, offer), "Prog V3.05.00007");
}

// Links that are no web address become text, never an anchor; the news is
// the locale's, the British one for every other locale.
TEST(VersionCheck, HostileTextsAndTheNewsOfTheLocale)
{
    for (const char *link : {"javascript:alert(1)", "file:///etc/passwd", "data:text/html,<b>x</b>"}) {
        const QString html = VersionCheck::LinkHtml(QString::fromUtf8(link));
        EXPECT_FALSE(html.contains("<a")) << link;
        EXPECT_FALSE(html.contains("<b>")) << link;
    }
    // A quote cannot leave the attribute: such an address is no valid link.
    EXPECT_EQ(VersionCheck::LinkHtml("https://x.example/\"onmouseover=y"), "https://x.example/&quot;onmouseover=y");

    const QString folder = testenv::makeTempDir("news");
    const QString file = writeVersionFile(folder, versionBody(P, 3, 31, 3466) +
                                                      "Prog_de_DE=Neuigkeit\nProg_fr_FR=Nouvelle\n"
                                                      "Prog_en_GB=\"News, with a comma\"\n");
    struct Case
    {
        const char *locale, *news;
    };
    for (const Case c : {Case{"de_DE", "Neuigkeit"}, Case{"fr_FR", "Nouvelle"}, Case{"en_GB", "News, with a comma"},
                         Case{"en_US", "News, with a comma"}, Case{"it_IT", "News, with a comma"}})
        EXPECT_EQ(VersionCheck::ReadVersionFile(file, P, c.locale).news, QString::fromUtf8(c.news)) << c.locale;

    // A file written by QSettings, blanks in its keys.
    const QString written = folder + "/written.ini";
    {
        QSettings out(written, QSettings::IniFormat);
        out.setValue("Varnook Ostello 3 Pro_minor", 31);
        out.setValue("Varnook Ostello 3 Pro_en_GB", "Neu, besser");
    }
    EXPECT_EQ(VersionCheck::ReadVersionFile(written, "Varnook Ostello 3 Pro", "en_GB").minor, 31);
    EXPECT_EQ(VersionCheck::ReadVersionFile(written, "Varnook Ostello 3 Pro", "en_GB").news, "Neu, besser");
    EXPECT_EQ(VersionCheck::DownloadedText(QByteArray("abc\0def", 7)), "abc");
    EXPECT_EQ(VersionCheck::DownloadedText(QByteArray("Grüße")), QString::fromUtf8("Grüße"));
    EXPECT_TRUE(VersionCheck::ReadVersionFile(folder + "/missing.ini", P, "de_DE").link.isEmpty());
}

TEST(VersionCheck, ServerAddressOfTheLinkFile)
{
    const QString folder = testenv::makeTempDir("server");
    struct Case
    {
        const char *value, *address;
    };
    for (const Case c : {Case{"", ""}, Case{"https://updates.example.org", "https://updates.example.org"},
                         Case{"https://updates.example.org:8443/", "https://updates.example.org:8443"},
                         Case{"http://updates.example.org", ""}, Case{"https://u:p@updates.example.org", ""},
                         Case{"https://updates.example.org/sub", ""}, Case{"file:///tmp", ""}}) {
        const QString link = folder + "/link.ini";
        QFile::remove(link);
        QSettings(link, QSettings::IniFormat).setValue("serveraddress", QString::fromUtf8(c.value));
        EXPECT_EQ(VersionCheck::ServerAddressFromLinkFile(link), QString::fromUtf8(c.address)) << c.value;
    }
    EXPECT_EQ(VersionCheck::VersionFileUrl("https://h"), "https://h/ostello/int/versions.ini");
    EXPECT_EQ(VersionCheck::WelcomePageUrl("https://h", "de_DE"), "https://h/ostello/int/welcome_varnook_de_DE.html");
}

// The downloader takes a sound reply and refuses what a hostile or broken
// server sends: other schemes, redirects elsewhere, error statuses, too many
// bytes, a transfer without end.
TEST(FileDownloaderTest, GuardsAgainstHostileReplies)
{
    ScopedFakeNetwork fake;
    FakeNetwork &net = fake.network;
    const QUrl url("https://updates.example.org/ostello/int/versions.ini");

    {
        FileDownloader d(url, nullptr);
        QSignalSpy spy(&d, &FileDownloader::downloaded);
        ASSERT_EQ(net.requests(), 1);
        net.replies.back()->deliver("abc");
        net.replies.back()->deliver("def");
        net.replies.back()->finish();
        EXPECT_TRUE(d.Succeeded());
        EXPECT_EQ(d.downloadedData(), "abcdef");
        EXPECT_EQ(spy.count(), 1);
    }
    {
        FileDownloader d(QUrl("http://updates.example.org/versions.ini"), nullptr);
        QSignalSpy spy(&d, &FileDownloader::downloaded);
        EXPECT_EQ(net.requests(), 1) << "plain http is never requested";
        ASSERT_TRUE(waitFinished(d));
        EXPECT_FALSE(d.Succeeded());
        EXPECT_EQ(spy.count(), 1);
    }
    {
        FileDownloader d(url, nullptr);
        FakeReply *reply = net.replies.back();
        reply->deliver("partial");
        reply->finish(404);
        EXPECT_FALSE(d.Succeeded());
        EXPECT_TRUE(d.downloadedData().isEmpty());
    }
    {
        // Same host over https is followed; another host or plain http is not.
        FileDownloader same(url, nullptr);
        net.replies.back()->redirect(QUrl("https://updates.example.org/moved.ini"));
        EXPECT_TRUE(net.replies.back()->m_bRedirectAllowed);
        EXPECT_FALSE(same.Finished());
        for (const char *to : {"https://evil.example.com/v.ini", "http://updates.example.org/v.ini"}) {
            FileDownloader d(url, nullptr);
            QPointer<FakeReply> reply = net.replies.back();
            reply->redirect(QUrl(to));
            ASSERT_TRUE(waitFinished(d)) << to;
            EXPECT_FALSE(d.Succeeded()) << to;
            if (reply) {
                EXPECT_FALSE(reply->m_bRedirectAllowed) << to;
            }
        }
    }
    {
        // 10 MB in 64 KB parts: refused at the cap, the transfer aborted.
        FileDownloader d(url, nullptr);
        QPointer<FakeReply> reply = net.replies.back();
        const QByteArray part(64 * 1024, 'x');
        int parts = 0;
        while (reply && !d.Finished() && parts < 160) {
            reply->deliver(part);
            ++parts;
        }
        EXPECT_TRUE(d.Finished());
        EXPECT_FALSE(d.Succeeded());
        EXPECT_LE(parts, 17) << "stopped at the 1 MB cap";
        EXPECT_TRUE(d.downloadedData().isEmpty());
    }
    {
        // A reply that never ends is cut off by the time limit.
        FileDownloader::SLimits limits;
        limits.timeoutMs = 200;
        // Started first, so the limit lies wholly inside what it measures.
        QElapsedTimer t;
        t.start();
        FileDownloader d(url, nullptr, std::make_unique<FakeAccess>(&net), limits);
        net.replies.back()->deliver("trickle");
        ASSERT_TRUE(waitFinished(d));
        EXPECT_FALSE(d.Succeeded());
        EXPECT_GE(t.elapsed(), 150);
        EXPECT_TRUE(d.FailureReason().contains("timed out"));
    }
}

namespace test_VersionCheck_local {

class VersionWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pHome = std::make_unique<ScopedWindowHome>("versioncheck");
        m_pFake = std::make_unique<ScopedFakeNetwork>();
    }
    void TearDown() override
    {
        m_pFake.reset();
        m_pHome.reset();
    }
    void configureServer(const QString &address)
    {
        QSettings(platform::programDataFolder() + "settings/link_varnook.ini", QSettings::IniFormat)
            .setValue("serveraddress", address);
    }
    std::unique_ptr<HDRMainWindow> makeWindow()
    {
        auto w = std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("test system"));
        // Time stands still unless a test moves it.
        w->m_Clock = [this, raw = w.get()] { return raw->m_dConstructionEnd + m_dElapsed; };
        return w;
    }
    QString userFile(const char *name) const { return platform::userFolder() + name; }
    // A new downloader of the window's version or welcome file, answered
    // with bytes (finished with a 200) and handed to its slot.
    void answerVersion(HDRMainWindow &w, const QByteArray &bytes, bool fail = false)
    {
        w.m_pVersionDownloader = new FileDownloader(QUrl("https://u.example/ostello/int/versions.ini"), &w);
        answer(bytes, fail);
        w.getDownloadedVersionText();
    }
    void answerWelcome(HDRMainWindow &w, const QByteArray &bytes)
    {
        w.m_pWelcomeDownloader = new FileDownloader(QUrl("https://u.example/ostello/int/welcome.html"), &w);
        answer(bytes, false);
        w.getDownloadedWelcomeText();
    }
    void answer(const QByteArray &bytes, bool fail)
    {
        FakeReply *reply = m_pFake->network.replies.back();
        reply->deliver(bytes);
        if (fail)
            reply->failWith(QNetworkReply::ConnectionRefusedError);
        else
            reply->finish();
    }

    double m_dElapsed = 100.0;
    std::unique_ptr<ScopedWindowHome> m_pHome;
    std::unique_ptr<ScopedFakeNetwork> m_pFake;
};

} // namespace test_VersionCheck_local

// Without a server address nothing is requested. "Updateprüfung" then
// answers from the version file kept from an earlier run: without one that
// offers a version of this program it says that no check could be made,
// never that the version in use is current.
TEST_F(VersionWindowTest, NoAddressNoRequest)
{
    ModalWatcher watcher;
    auto w = makeWindow();
    EXPECT_EQ(m_pFake->network.requests(), 0);
    EXPECT_EQ(w->m_pVersionDownloader, nullptr);
    EXPECT_TRUE(w->updateCheckAct->isEnabled());
    const QString prefix = HDRMainWindow::VersionKeyPrefix();
    const struct {
        const char *label;
        QString kept; // empty: no kept file
        const char *answer;
    } cases[] = {
        {"no kept file", QString(), "Die Updateprüfung konnte nicht durchgeführt werden."},
        {"another program's versions", versionBody("Other", 9, 0, 0),
         "Die Updateprüfung konnte nicht durchgeführt werden."},
        {"the version in use", versionBody(prefix, 3, 31, 3465), "Sie benutze die aktuelle Version"},
        {"a newer version", versionBody(prefix, 3, 31, 3466, "https://example.org/get"), "V3.31.03466"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        QFile::remove(userFile("versiondownload.ini"));
        if (!c.kept.isEmpty()) {
            QFile f(userFile("versiondownload.ini"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.kept.toUtf8());
        }
        watcher.m_lTexts.clear();
        w->updateCheckAct->trigger();
        ASSERT_EQ(watcher.m_lTexts.size(), 1);
        EXPECT_TRUE(watcher.m_lTexts[0].contains(QString::fromUtf8(c.answer))) << watcher.m_lTexts[0].toStdString();
        if (&c != &cases[2]) {
            EXPECT_FALSE(watcher.m_lTexts[0].contains("aktuelle Version"));
        }
    }
    EXPECT_EQ(m_pFake->network.requests(), 0);
}

// With an address both files are requested; a timely version file is kept
// (one line end added, nothing after a zero byte), its notice shown, its
// news escaped; a failed reply changes nothing; a late one keeps the file
// but is still read.
TEST_F(VersionWindowTest, VersionReplies)
{
    configureServer("https://u.example");
    ModalWatcher watcher;
    auto w = makeWindow();
    ASSERT_EQ(m_pFake->network.requests(), 2);
    EXPECT_TRUE(m_pFake->network.replyFor("/ostello/int/versions.ini"));
    EXPECT_TRUE(m_pFake->network.replyFor("/ostello/int/welcome_varnook_" + COptions::getInstance()->m_sLocale + ".html"));
    const QString prefix = HDRMainWindow::VersionKeyPrefix();
    const QString stored = userFile("versiondownload.ini");

    // The request the window made itself, answered.
    FakeReply *own = m_pFake->network.replyFor("/ostello/int/versions.ini");
    own->deliver(versionBody(prefix, 3, 31, 3465).toUtf8());
    own->finish();
    EXPECT_TRUE(watcher.m_lTexts.isEmpty()) << "the version in use, no notice";
    EXPECT_EQ(readText(stored), versionBody(prefix, 3, 31, 3465) + "\n");

    const QByteArray newer = (versionBody(prefix, 3, 31, 3466, "https://example.org/get") + prefix +
                              "_en_GB=<img src=x onerror=y>\n" + prefix + "_de_DE=<img src=x onerror=y>\n")
                                 .toUtf8();
    answerVersion(*w, newer + QByteArray("\0garbage", 8));
    EXPECT_EQ(readText(stored).toUtf8(), newer + "\n");
    ASSERT_EQ(watcher.m_lTexts.size(), 1);
    EXPECT_TRUE(watcher.m_lTexts[0].contains("V3.31.03466"));
    EXPECT_TRUE(watcher.m_lTexts[0].contains("<a href=\"https://example.org/get\">"));
    EXPECT_EQ(w->m_sNewsText, "&lt;img src=x onerror=y&gt;");
    w->updateCheckAct->trigger();
    ASSERT_EQ(watcher.m_lTexts.size(), 2);
    EXPECT_TRUE(watcher.m_lTexts[1].contains("V3.31.03466")) << "the menu shows the notice";

    // Failed and empty replies: no file change, nothing shown.
    answerVersion(*w, versionBody(prefix, 9, 0, 0).toUtf8(), true);
    answerVersion(*w, QByteArray());
    answerVersion(*w, QByteArray("\0", 1));
    EXPECT_EQ(readText(stored).toUtf8(), newer + "\n");
    EXPECT_EQ(watcher.m_lTexts.size(), 2);

    // Late: the file stays, the kept file is read again.
    m_dElapsed = 2500.0;
    answerVersion(*w, versionBody(prefix, 9, 0, 0).toUtf8());
    EXPECT_EQ(readText(stored).toUtf8(), newer + "\n");
    ASSERT_EQ(watcher.m_lTexts.size(), 3);
    EXPECT_TRUE(watcher.m_lTexts[2].contains("V3.31.03466"));
    EXPECT_FALSE(QFileInfo::exists(stored + ".tmp"));
}

// "Updateprüfung" that could not compare says why (no server set up, no
// network, no answer yet or at all, an answer that could not be used), in
// text that reads well on the box.
TEST_F(VersionWindowTest, AFailedUpdateCheckSaysWhyInReadableText)
{
    const QString prefix = HDRMainWindow::VersionKeyPrefix();
    const struct {
        const char *label;
        bool server;
        std::function<void(FakeReply &)> reply;
        const char *reason;
    } cases[] = {
        {"no server address", false, nullptr,
         "Es ist kein Update-Server eingerichtet: ohne ihn fragt das Programm nicht im Netzwerk nach."},
        {"no answer yet", true, [](FakeReply &) {}, "Der Update-Server hat noch nicht geantwortet."},
        {"no network", true, [](FakeReply &r) { r.failWith(QNetworkReply::HostNotFoundError); },
         "Keine Netzwerkverbindung zum Update-Server."},
        {"no answer", true, [](FakeReply &r) { r.failWith(QNetworkReply::TimeoutError); },
         "Der Update-Server hat nicht geantwortet."},
        {"an error status", true, [](FakeReply &r) { r.finish(404); },
         "Die Antwort des Update-Servers war unbrauchbar."},
        {"another program's versions", true,
         [](FakeReply &r) {
             r.deliver(versionBody("Other", 9, 0, 0).toUtf8());
             r.finish();
         },
         "Die Antwort des Update-Servers war unbrauchbar."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        QFile::remove(userFile("versiondownload.ini"));
        configureServer(c.server ? "https://u.example" : "");
        ModalWatcher watcher;
        auto w = makeWindow();
        if (c.server) {
            // This window's version request, its last.
            ASSERT_TRUE(m_pFake->network.urls.back().toString().endsWith("/ostello/int/versions.ini"));
            FakeReply *reply = m_pFake->network.replies.back();
            ASSERT_NE(reply, nullptr);
            c.reply(*reply);
        }
        double contrast = 0.0;
        watcher.m_OnWindow = [&](QWidget *window) {
            for (QLabel *label : window->findChildren<QLabel *>())
                if (label->text().contains(QString::fromUtf8(c.reason)))
                    contrast = readability::MeasureText(label, 0, window).contrast;
        };
        watcher.clear();
        w->updateCheckAct->trigger();
        ASSERT_EQ(watcher.m_lTexts.size(), 1);
        EXPECT_TRUE(watcher.m_lTexts[0].contains("Die Updateprüfung konnte nicht durchgeführt werden."))
            << watcher.m_lTexts[0].toStdString();
        EXPECT_TRUE(watcher.m_lTexts[0].contains(QString::fromUtf8(c.reason))) << watcher.m_lTexts[0].toStdString();
        EXPECT_GE(contrast, 4.5);
    }
}

// The welcome page's hash: written on every timely page while "Fenster
// immer anzeigen" is checked; without it an unchanged page and a late page
// are skipped.
TEST_F(VersionWindowTest, WelcomePageHash)
{
    configureServer("https://u.example");
    auto w = makeWindow();
    const QString file = userFile("welcome.ini");
    auto md5 = [](const char *text) {
        return QString::fromLatin1(QCryptographicHash::hash(QByteArray(text), QCryptographicHash::Md5).toHex());
    };
    ASSERT_TRUE(w->m_pWelcomeWindow->IsShowAlwaysChecked());
    answerWelcome(*w, "<p>eins</p>");
    EXPECT_EQ(iniValue(file, "Hash").toString(), md5("<p>eins</p>"));
    QSettings(file, QSettings::IniFormat).setValue("Hash", "marker");
    m_dElapsed = 2500.0;
    answerWelcome(*w, "<p>eins</p>");
    EXPECT_EQ(iniValue(file, "Hash").toString(), md5("<p>eins</p>")) << "show-always: every page counts";

    w->m_pWelcomeWindow->findChild<QCheckBox *>()->click();
    ASSERT_FALSE(w->m_pWelcomeWindow->IsShowAlwaysChecked());
    answerWelcome(*w, "<p>zwei</p>");
    EXPECT_EQ(iniValue(file, "Hash").toString(), md5("<p>eins</p>")) << "2.5 s late: ignored";
    m_dElapsed = 100.0;
    QSettings(file, QSettings::IniFormat).setValue("Hash", md5("<p>zwei</p>"));
    testing::internal::CaptureStdout();
    answerWelcome(*w, "<p>zwei</p>");
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Welcome Window skipped (hash identical)"),
              std::string::npos);
    answerWelcome(*w, "<p>drei</p>");
    EXPECT_EQ(iniValue(file, "Hash").toString(), md5("<p>drei</p>"));
    EXPECT_FALSE(iniValue(file, "ShowAlways").toBool()) << "the window's own key stays";
}

// The welcome window opens once, and never after a file came from outside.
TEST_F(VersionWindowTest, WelcomeWindowOnce)
{
    auto w = makeWindow();
    w->showWelcomeWindow();
    EXPECT_TRUE(w->m_pWelcomeWindow->isVisible());
    EXPECT_FALSE(w->m_pWelcomeWindow->isModal());
    w->m_pWelcomeWindow->hide();
    w->showWelcomeWindow();
    EXPECT_FALSE(w->m_pWelcomeWindow->isVisible());

    auto other = makeWindow();
    other->m_iWelcomeHandled = 1;
    other->ShowWelcomeWindowAtStart();
    EXPECT_FALSE(other->m_pWelcomeWindow->isVisible());
    other->m_iWelcomeHandled = 0;
    other->m_pWelcomeWindow->findChild<QCheckBox *>()->setChecked(false);
    other->ShowWelcomeWindowAtStart();
    EXPECT_FALSE(other->m_pWelcomeWindow->isVisible()) << "not asked for at every start";
}

// The offline start page in the core's background colour.
TEST_F(VersionWindowTest, StartPageTakesTheBackground)
{
    auto w = makeWindow();
    const int before = MP_UI_GetBackgroundColor();
    MP_UI_SetBackgroundColor(0x0A0B0C);
    w->setDefaultWelcomeTextWithBackground();
    MP_UI_SetBackgroundColor(before);
    EXPECT_TRUE(w->m_sStartPageText.startsWith("<html><body bgcolor=\"#0a0b0c\">")) << w->m_sStartPageText.toStdString();
    EXPECT_TRUE(w->m_sStartPageText.endsWith("<center> <p><img src=\"../images/varnookbackpro.png\" ></p></center>"));
}

// The sibling chosen last is selected at start before the box reports
// changes: a name no longer installed leaves the first item, and reading
// the choice writes no file.
TEST_F(VersionWindowTest, SelectedSiblingAtStart)
{
    const QString programs = testenv::makeTempDir("sibling-programs");
    const QString folder = SiblingFolder();
    QDir().mkpath(folder);
    for (const char *name : {"Alpha", "Beta"}) {
        QFile exe(programs + "/" + name);
        ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
        exe.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QSettings ini(folder + name + ".ini", QSettings::IniFormat);
        ini.setValue("Path", programs);
        ini.setValue("Display_Name", name);
        ini.setValue("Version_Family", 5);
        ini.setValue("Version_Version", 3);
    }
    const QString choice = userFile("selectedexternal.ini");
    struct Case
    {
        const char *stored;
        int index;
    };
    for (const Case c : {Case{"Gone", 0}, Case{"Beta", 1}, Case{"beta", 0}}) {
        QFile::remove(choice);
        QSettings(choice, QSettings::IniFormat).setValue("Selected", c.stored);
        const QString before = readText(choice);
        const QDateTime written = QFileInfo(choice).lastModified();
        auto w = makeWindow();
        ASSERT_EQ(w->m_pSiblingComboBox->count(), 2);
        EXPECT_EQ(w->m_pSiblingComboBox->currentIndex(), c.index) << c.stored;
        EXPECT_EQ(readText(choice), before) << c.stored;
        EXPECT_EQ(QFileInfo(choice).lastModified(), written) << c.stored;
    }
}
