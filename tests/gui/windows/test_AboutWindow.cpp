/*
 * Builds the about window and reads back its title, texts, sizes and link, first with no
 * translator installed and then with one that supplies an HTML text containing a home-page code.
 * The main window fake delivers the address that replaces this code. The last test covers the ways
 * to close the window: the OK button, and CloseControlled both during a modal run and while
 * hidden.
 */
#include "gui/windows/HDRAboutWindow.h"
#include "tests/gui/GuiFakes.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTranslator>

namespace {

// Answers the about window's keys with an HTML text holding the home-page
// code, as a translation would.
class AboutTranslator : public QTranslator
{
public:
    // No translation file is loaded, so the base class would report itself as empty.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // Context and key both have to match, and QByteArray compares their characters rather than
        // the pointers.
        if (QByteArray(context) == "HDRAboutWindow" && QByteArray(source) == "VARNOOK About copyright text & links")
            return "<p>&copy; Varnook</p><a href=\"CODE_HOMEPAGEURL\">CODE_HOMEPAGEURL</a>";
        if (QByteArray(context) == "Program" && QByteArray(source) == "VERSION_NAME VARNOOK") return "Varnook Ostello";
        // A null string means "no translation here", so Qt goes on to other translators and
        // finally to the key itself.
        return QString();
    }
};

} // namespace

TEST(AboutWindow, TextsWithoutTranslationAreTheKeys)
{
    HDRAboutWindow w(nullptr);
    EXPECT_EQ(w.windowTitle(), "Über Varnook Ostello");
    // The indexes below rely on the order of the children in the window's object tree: version,
    // credits, license.
    const auto boxes = w.findChildren<QGroupBox *>();
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[0]->title(), "About Groupbox Version");
    EXPECT_EQ(boxes[1]->title(), "About Groupbox Credits");
    EXPECT_EQ(boxes[2]->title(), "About Groupbox License");
    const auto browsers = w.findChildren<QTextBrowser *>();
    ASSERT_EQ(browsers.size(), 3);
    EXPECT_EQ(browsers[0]->toPlainText().toStdString(),
              "VERSION_NAME VARNOOK VARNOOK VERSION_PRO - V3.31.03465 - VARNOOK About copyright text & links");
    EXPECT_EQ(browsers[1]->toPlainText(), "About credits Liste");
    EXPECT_EQ(browsers[2]->toPlainText(), "About License Liste");
    EXPECT_EQ(browsers[0]->height(), 110);
    EXPECT_EQ(browsers[1]->height(), 150);
    EXPECT_TRUE(browsers[0]->openExternalLinks());
    EXPECT_EQ(boxes[0]->width(), 700);
    auto *ok = w.findChild<QPushButton *>();
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(ok->toolTip(), "<H3><p>About verlassen</p></H3><p></p>");
    EXPECT_EQ(ok->size(), QSize(106, 34));
}

TEST(AboutWindow, HomepageGoesIntoTheCopyrightTextEscaped)
{
    fakes::FakeMainWindow main;
    // The address contains &, < and > on purpose: inserted unescaped, they would be read as markup
    // and alter the text or the link.
    main.homepage = "https://example.org/?a=1&b=<2>";
    fakes::ScopedServices services(&main, nullptr, nullptr);
    AboutTranslator translator;
    QCoreApplication::installTranslator(&translator);
    HDRAboutWindow w(nullptr);
    // Removed right after construction, so the window must have fetched its texts in the
    // constructor, and later tests see the keys again.
    QCoreApplication::removeTranslator(&translator);

    // value(0) gives a null pointer for an empty list, where an index access would be out of
    // range.
    auto *first = w.findChildren<QTextBrowser *>().value(0);
    ASSERT_NE(first, nullptr);
    const QString text = first->toPlainText();
    EXPECT_TRUE(text.startsWith("Varnook Ostello VARNOOK VERSION_PRO - V3.31.03465 - ")) << text.toStdString();
    EXPECT_TRUE(text.contains("© Varnook"));
    EXPECT_TRUE(text.endsWith("https://example.org/?a=1&b=<2>")) << text.toStdString();
    EXPECT_FALSE(text.contains("CODE_HOMEPAGEURL"));
    // The same address in two forms: the plain text above shows & and <2>, while the HTML source
    // carries &amp; and &lt;2&gt;.
    EXPECT_TRUE(first->toHtml().contains("href=\"https://example.org/?a=1&amp;b=&lt;2&gt;\""))
        << first->toHtml().toStdString();
}

TEST(AboutWindow, OkClosesAndCloseControlledRejects)
{
    HDRAboutWindow w(nullptr);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.findChild<QPushButton *>(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());

    // Has to be prepared before exec(), which does not return until the dialog is closed.
    const auto answer =
        fakes::whenModal([](QWidget *modal) { static_cast<HDRAboutWindow *>(modal)->CloseControlled(); });
    EXPECT_EQ(w.exec(), QDialog::Rejected);
    // Not shown: nothing happens.
    w.CloseControlled();
    EXPECT_FALSE(w.isVisible());
}
