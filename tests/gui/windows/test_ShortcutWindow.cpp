#include "gui/widgets/ShortcutHelper.h"
#include "gui/windows/HDRShortcutWindow.h"
#include "platform/Desktop.h"
#include "platform/Paths.h"
#include "tests/gui/GuiTestUtil.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QTranslator>
#include <QUrl>

namespace {

QString writeIni(const QString &text)
{
    return guitest::writeTempFile("shortcutwindow", "shortcuts.ini", text);
}

// Looks a few shortcuts up the way the windows do, so the registry records
// them.
void record(CShortcutHelper &h)
{
    h.SetCategory("Menu");
    h.GetShortcut("newProjectAct", CShortcutHelper::eModifierNone);
    h.GetShortcut("saveProjectAsAct", CShortcutHelper::eModifierNone);
    h.GetShortcut("helpAct", CShortcutHelper::eModifierNone); // empty: never recorded
    h.GetShortcut("notListed", CShortcutHelper::eModifierNone);
    h.SetCategory("CropWindow");
    for (auto m : {CShortcutHelper::eModifierNone, CShortcutHelper::eModifierShift, CShortcutHelper::eModifierCtrl})
        h.GetShortcut("moveLeft", m);
    h.SetCategory("Other");
    h.GetShortcut("zoomIn", CShortcutHelper::eModifierNone);
    h.GetShortcut("zoomOut", CShortcutHelper::eModifierNone);
    h.SetCategory("HistoryViewer");
    h.GetShortcut("toStart", CShortcutHelper::eModifierNone);
    h.GetShortcut("nextPage", CShortcutHelper::eModifierNone);
}

const char *const kIni = "[Menu]\nnewProjectAct=Ctrl+N\nsaveProjectAsAct=Ctrl+Shift+S\nhelpAct=\nnotListed=F9\n"
                         "[CropWindow]\nmoveLeft=Qt::Key_Left\n"
                         "[Other]\nzoomIn=\"Ctrl+<\"\nzoomOut=\"Alt+&\"\n"
                         "[HistoryViewer]\ntoStart=Home\nnextPage=PgDown\n";

} // namespace

// Captures what the window hands to the desktop for opening.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls.append(url); }
};

TEST(ShortcutWindow, PageListsRecordedShortcutsInOrderAndEscaped)
{
    CShortcutHelper h(writeIni(kIni));
    record(h);
    HDRShortcutWindow w(nullptr);
    w.CreateText(&h);
    const QString text = w.GetText();

    EXPECT_TRUE(text.startsWith("<center><p><font size=6><b>Shortcut Title</b></font></p></center>"
                                "<center><p><font size=5>VERSION_NAME VARNOOK VARNOOK VERSION_PRO - V3.31.03465"
                                "</font></p></center>"))
        << text.toStdString();
    // Every heading, also of categories without entries, in page order.
    qsizetype last = -1;
    for (const char *c : {"Menu", "Other", "RawModule", "HistoryViewer", "SelectivePainter", "StencilPainter",
                          "CropWindow"}) {
        const qsizetype at = text.indexOf(QString("<br><center><p><font size=6><u>Category [%1]</u>").arg(c));
        ASSERT_GT(at, last) << c;
        last = at;
    }
    EXPECT_TRUE(text.endsWith("<br>"));

    const QString entry = "<center><p><font size=5>%1</font><br><font size=4><b>%2</b></font></p></center>";
    EXPECT_TRUE(text.contains(entry.arg("[Menu]newprojectact", "KEY_Ctrl N")));
    EXPECT_TRUE(text.contains(entry.arg("[Menu]saveProjectAsAct", "KEY_Ctrl KEY_Shift S")));
    // Three modifiers of one crop-window name in one entry.
    EXPECT_TRUE(text.contains(entry.arg("[CropWindow]moveLeft", "KEY_Left, KEY_Shift KEY_Left, KEY_Ctrl KEY_Left")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(entry.arg("[HistoryViewer]toStart", "KEY_Home")));
    EXPECT_TRUE(text.contains(entry.arg("[HistoryViewer]nextPage", "KEY_PgD")));
    // Key texts that are markup characters arrive as text.
    EXPECT_TRUE(text.contains(entry.arg("[Other]zoomIn", "KEY_Ctrl &lt;"))) << text.toStdString();
    EXPECT_TRUE(text.contains(entry.arg("[Other]zoomOut", "KEY_Alt &amp;")));
    EXPECT_FALSE(text.contains("Ctrl <"));
    // Never recorded, or recorded but not on the page.
    EXPECT_FALSE(text.contains("helpAct"));
    EXPECT_FALSE(text.contains("notListed"));
    EXPECT_LT(text.indexOf("[Menu]newprojectact"), text.indexOf("[Menu]saveProjectAsAct"));
    EXPECT_LT(text.indexOf("[HistoryViewer]nextPage"), text.indexOf("[HistoryViewer]toStart"));

    // Shown in the browser; a null registry empties the text only.
    auto *browser = w.findChild<QTextBrowser *>();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains("KEY_Ctrl <"));
    w.CreateText(nullptr);
    EXPECT_TRUE(w.GetText().isEmpty());
    EXPECT_TRUE(browser->toPlainText().contains("KEY_Ctrl <"));
}

// With a translation, every key of a chord is named on its own: the German
// name of Shift ("Umschalt") keeps its letters, where replacing names inside
// the text turned its "alt" into the name of Alt.
TEST(ShortcutWindow, TranslatedKeyNamesStayWhole)
{
    class Names : public QTranslator
    {
    public:
        QString translate(const char *context, const char *source, const char *, int) const override
        {
            if (QLatin1String(context) != QLatin1String("HDRShortcutWindow"))
                return QString();
            const QString s = QString::fromUtf8(source);
            if (s == "KEY_Shift") return QStringLiteral("Umschalt");
            if (s == "KEY_Ctrl") return QStringLiteral("Strg");
            if (s == "KEY_Alt") return QStringLiteral("Alt");
            if (s == "KEY_PgD") return QStringLiteral("Bild ab");
            if (s == "KEY_Del") return QStringLiteral("Entf");
            if (s.startsWith("[Menu]")) return QStringLiteral("Beschreibung");
            return QString();
        }
        bool isEmpty() const override { return false; }
    } names;
    QCoreApplication::installTranslator(&names);
    CShortcutHelper h(writeIni("[Menu]\nsaveProjectAsAct=Ctrl+Shift+S\nnewProjectAct=Ctrl+Alt+Shift+Del\n"
                               "[HistoryViewer]\nnextPage=PgDown\n"));
    h.SetCategory("Menu");
    h.GetShortcut("saveProjectAsAct", CShortcutHelper::eModifierNone);
    h.GetShortcut("newProjectAct", CShortcutHelper::eModifierNone);
    h.SetCategory("HistoryViewer");
    h.GetShortcut("nextPage", CShortcutHelper::eModifierNone);
    HDRShortcutWindow w(nullptr);
    w.CreateText(&h);
    QCoreApplication::removeTranslator(&names);
    const QString text = w.GetText();
    EXPECT_TRUE(text.contains("<b>Strg Umschalt S</b>")) << text.toStdString();
    EXPECT_TRUE(text.contains("<b>Strg Alt Umschalt Entf</b>")) << text.toStdString();
    EXPECT_TRUE(text.contains("<b>Bild ab</b>")) << text.toStdString();
    EXPECT_FALSE(text.contains(">[Menu]")) << text.toStdString();
    EXPECT_FALSE(text.contains("KEY_")) << text.toStdString();
}

TEST(ShortcutWindow, BrowserButtonWritesThePageAndOpensIt)
{
    CShortcutHelper h(writeIni(kIni));
    record(h);
    HDRShortcutWindow w(nullptr);
    w.CreateText(&h);
    UrlCatcher catcher;
    platform::setUrlOpener([&catcher](const QUrl &url) {
        catcher.open(url);
        return true;
    });

    const QString path = platform::userFolder() + "shortcuts.html";
    QFile::remove(path);
    w.browserClicked();
    w.browserClicked(); // a second click rewrites the same file
    platform::setUrlOpener({});

    ASSERT_EQ(catcher.urls.size(), 2);
    EXPECT_EQ(catcher.urls[0], QUrl::fromLocalFile(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes, "\xEF\xBB\xBF<font face=Arial,Verdana>" + w.GetText().toUtf8() + "\n");
    const QString page = QString::fromUtf8(bytes);
    EXPECT_TRUE(page.contains("KEY_Ctrl &lt;"));
    // No temporary file left beside it.
    EXPECT_EQ(QFileInfo(path).dir().entryList({"shortcuts.html*"}, QDir::Files | QDir::Hidden).size(), 1);
}

TEST(ShortcutWindow, UnwritablePageFailsAndOpensNothing)
{
    HDRShortcutWindow w(nullptr);
    const QString dir = testenv::makeTempDir("page_fail");
    EXPECT_FALSE(w.WritePage(dir + "/missing/shortcuts.html"));
    EXPECT_FALSE(w.WritePage(dir)); // a folder in the way

    // A page that a full disk cuts short fails; the old page stays.
    const QString page = dir + "/shortcuts.html";
    ASSERT_TRUE(w.WritePage(page));
    auto bytes = [&page] {
        QFile f(page);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray old = bytes();
    {
        testenv::CFileSizeLimit limit(10);
        ASSERT_TRUE(limit.IsSet());
        EXPECT_FALSE(w.WritePage(page));
    }
    EXPECT_EQ(bytes(), old);

    // The per-user folder blocked by a file: no page, no browser.
    UrlCatcher catcher;
    platform::setUrlOpener([&catcher](const QUrl &url) {
        catcher.open(url);
        return true;
    });
    const QString saved = platform::userFolder();
    const QString blocked = dir + "/blocked";
    {
        QFile f(blocked);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    platform::setUserFolderOverride(blocked + "/");
    w.browserClicked();
    platform::setUserFolderOverride(QString());
    platform::setUrlOpener({});
    EXPECT_TRUE(catcher.urls.isEmpty());
    EXPECT_EQ(platform::userFolder(), saved);
}

TEST(ShortcutWindow, TextAreaSizeFollowsTheScreen)
{
    struct
    {
        QSize screen, want;
    } table[] = {
        {{1920, 1080}, {756, 378}}, // landscape: 0.7 x height wide, half as tall
        {{1080, 1920}, {1344, 672}}, // portrait, still wider than the text is tall
        {{300, 1000}, {550, 275}},   // width 0.3 x height: shrinks to f = 0.55
        {{10, 1000}, {100, 50}},     // never fits: the thirteenth size (f = 0.1) stays
    };
    for (const auto &c : table) EXPECT_EQ(HDRShortcutWindow::TextSize(c.screen), c.want) << c.screen.width();
}

TEST(ShortcutWindow, CloseButtonAndCloseControlledHide)
{
    HDRShortcutWindow w(nullptr);
    w.show();
    EXPECT_TRUE(w.isVisible());
    w.confirmClicked();
    EXPECT_FALSE(w.isVisible());
    w.show();
    w.CloseControlled();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

#include "test_ShortcutWindow.moc"
