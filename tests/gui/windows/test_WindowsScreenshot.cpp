// Renders the about and the welcome window offscreen, with the dark theme of
// the test fakes and sample translations, to <build>/screenshots/ for review.

#include "gui/windows/HDRAboutWindow.h"
#include "gui/windows/HDRWelcomeWindow.h"
#include "tests/gui/GuiFakes.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QTest>
#include <QTranslator>

namespace {

// Supplies fixed German texts for two contexts. Any other text gets a null QString, which makes Qt
// ask the next translator and finally fall back to the source text.
class SampleTranslator : public QTranslator
{
public:
    // The base class reports empty because no file was loaded, and installTranslator() would then
    // return false without announcing a language change.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        const QByteArray c(context), s(source);
        if (c == "Program" && s == "VERSION_NAME VARNOOK") return "Varnook Ostello";
        if (c == "Program" && s == "VARNOOK VERSION_PRO") return "3 Pro";
        if (c != "HDRAboutWindow") return QString();
        if (s == "About Groupbox Version") return "Version";
        if (s == "About Groupbox Credits") return "Mitwirkende";
        if (s == "About Groupbox License") return "Lizenzen";
        if (s == "VARNOOK About copyright text & links")
            return "</H4><p>&copy; Varnook Ostello. Alle Rechte vorbehalten.</p>"
                   "<p><a href=\"CODE_HOMEPAGEURL\">CODE_HOMEPAGEURL</a></p>";
        if (s == "About credits Liste")
            return "<p>Entwicklung, Gestaltung und Übersetzungen: das Varnook-Team.</p>"
                   "<p>Dank an alle, die Fehler gemeldet und Vorschläge gemacht haben.</p>";
        if (s == "About License Liste")
            return "<p>Qt 6 (LGPLv3), FreeImage (FreeImage Public License), PoCL (MIT).</p>";
        return QString();
    }
};

// The #STYLE_ names are codes and not colours Qt knows, so the sheet has to go through
// GUI::ReplaceStyleSheetCodes() before a widget gets it, as save() does.
const char *const kSheet = "QDialog { background: #STYLE_BACKGROUND; }"
                           "QWidget { color: #STYLE_TEXTCOLOR; font-family: 'DejaVu Sans'; }"
                           "QGroupBox { background: #STYLE_BACKGROUND+1; border: 1px solid #STYLE_BORDERCOLOR;"
                           " border-radius: 4px; margin-top: 14px; padding-top: 6px; }"
                           "QGroupBox::title { subcontrol-origin: margin; left: 8px; }"
                           "QTextBrowser { background: #STYLE_BACKGROUND-2; border: 1px solid #STYLE_BORDERCOLOR; }"
                           "QPushButton { background: #STYLE_BACKGROUND+3; border: 1px solid #STYLE_BORDERCOLOR;"
                           " border-radius: 3px; }";

// Returns void because the ASSERT_ macros need it. A failed ASSERT_ leaves only this function, so
// the calling test goes on to its next window.
void save(QWidget &w, const QString &name)
{
    w.setStyleSheet(GUI::ReplaceStyleSheetCodes(kSheet));
    w.show();
    // The sheet is set before the window is shown, and the picture is taken only once the window
    // is exposed, so layout and style are settled by then.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QImage shot = w.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // The folder lies beside the one that holds the test program, wherever the test is started
    // from. mkpath() also succeeds if it exists already, and a picture of the same name is
    // overwritten.
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(shot.save(dir + "/" + name));
}

} // namespace

TEST(WindowsScreenshot, AboutAndWelcome)
{
    // Declared before the services that point to it, so it is destroyed after them.
    fakes::FakeMainWindow main;
    main.homepage = "https://www.varnook.example/ostello";
    fakes::ScopedServices services(&main, nullptr, nullptr);
    QIcon::setThemeName("silk");
    SampleTranslator translator;
    QCoreApplication::installTranslator(&translator);
    {
        // The window is built while the translator is installed, since texts are looked up at that
        // time. The block destroys it before the translator is removed, so it never sees the
        // language change that the removal sends.
        HDRAboutWindow about(nullptr);
        save(about, "about.png");
    }
    QCoreApplication::removeTranslator(&translator);

    // This window gets its German text as an argument, so it comes out the same without the
    // translator.
    HDRWelcomeWindow welcome("<h2>Willkommen bei Varnook Ostello</h2>"
                             "<p>Öffnen Sie Bilder über <b>Datei &gt; Bilder laden</b> oder ziehen Sie sie in das "
                             "Fenster.</p><ul><li>RAW-Entwicklung</li><li>Belichtungsreihen ausrichten</li>"
                             "<li>Nachbearbeitung mit Vorlagen</li></ul>",
                             testenv::makeTempDir("welcome_shot"), true, nullptr);
    save(welcome, "welcome.png");
}
