// Readable buttons: the text of every button state meets 4.5 : 1 against
// its face, in every theme for the sheets of the application and of the
// main window's button family, and on the rendered sharpening panel in each
// of its methods and in both languages; no button text is cut off. The
// panel's screenshots, one per method and language and one sheet of every
// text button in every state, go to the build folder's screenshots/. The
// benchmark's running figure reads on its report in every theme.

#include "AppTestUtil.h"
#include "Readability.h"
#include "VisibleTexts.h"
#include "app/ButtonStyles.h"
#include "app/StyleSheetEngine.h"
#include "core/init/MP_init.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/PostProcessing.h"
#include "tools/BenchmarkWindow.h"
#include "views/ViewDocks.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTimer>

#include <algorithm>
#include <memory>

using namespace apptest;

namespace {

// Judges colours in two ways: from the text of a resolved style sheet, and from the pixels of
// rendered widgets. For the first, the rules of a sheet are parsed into text and face colours, and
// each pair below the minimum contrast becomes a message. The panel tests share a fixture that
// builds the test world, the language and the main window in that order, then grab and measure the
// live buttons. The benchmark test steers the report with its own clock and compares two frames.
// Failures are gathered in lists and checked at the end, so one run reports them together.
QString applicationSheet()
{
    QFile f(QStringLiteral(":/styles/style_flat.css"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The push-button rules of a resolved sheet, selector by selector, with the
// text colour a state inherits from the plain rule when it sets none.
struct SButtonRule {
    QString selector;
    // Colours are plain 0xRRGGBB numbers without alpha, the form in which ContrastRatio is given
    // them here.
    unsigned text = 0;
    // One entry for each hex colour in the background value, so a gradient contributes its stops
    // separately.
    QList<unsigned> faces;
};

// Walks the sheet from top to bottom and remembers the text colour of the plain QPushButton rule
// for the rules after it. The plain rule therefore has to stand before the state rules that rely
// on it; until one is met, the inherited colour is 0, black.
QList<SButtonRule> buttonRules(const QString &sheet)
{
    static const QRegularExpression rule(QStringLiteral("(?:^|\\n|\\})\\s*(QPushButton[^{,]*)\\{([^}]*)\\}"));
    // The lookbehind keeps the tail of a longer property from counting as the text colour: in
    // "background-color: #202020" the word color follows a hyphen and is passed over.
    static const QRegularExpression color(QStringLiteral("(?<![-\\w])color\\s*:\\s*#([0-9a-fA-F]{6})"));
    // Takes the whole value up to the semicolon, so that a gradient with several stops stays in
    // one capture for the hex search.
    static const QRegularExpression background(QStringLiteral("(?<![-\\w])background(?:-color)?\\s*:([^;]*)"));
    static const QRegularExpression hex(QStringLiteral("#([0-9a-fA-F]{6})\\b"));
    QList<SButtonRule> rules;
    unsigned plainText = 0;
    for (auto it = rule.globalMatch(sheet); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        SButtonRule r;
        r.selector = m.captured(1).trimmed();
        const QString body = m.captured(2);
        const QRegularExpressionMatch c = color.match(body);
        r.text = c.hasMatch() ? c.captured(1).toUInt(nullptr, 16) : plainText;
        // Only the bare selector sets the inherited colour; a colour given in QPushButton:hover
        // holds for that rule alone.
        if (r.selector == QLatin1String("QPushButton"))
            plainText = r.text;
        const QRegularExpressionMatch b = background.match(body);
        // A gradient from #6f8f6f to #5f7f5f yields two faces, 0x6f8f6f and 0x5f7f5f, and the text
        // has to read on both.
        if (b.hasMatch())
            for (auto h = hex.globalMatch(b.captured(1)); h.hasNext();)
                r.faces << h.next().captured(1).toUInt(nullptr, 16);
        // A rule without a hex face has nothing to measure against and is dropped. This comes
        // after the plain colour was stored, so a plain rule that sets only the text colour still
        // passes it on.
        if (!r.faces.isEmpty())
            rules << r;
    }
    return rules;
}

// Returns one message per failing pair of text and face, led by `what` to name the sheet. An empty
// sheet has no rules and gives an empty list, just like a readable one, which is why the callers
// first assert that the application sheet was loaded.
QStringList unreadable(const QString &sheet, const QString &what)
{
    QStringList bad;
    for (const SButtonRule &r : buttonRules(sheet))
        for (unsigned face : r.faces) {
            const double c = ButtonStyles::ContrastRatio(r.text, face);
            if (c < ButtonStyles::kMinimumContrast)
                bad << QStringLiteral("%1 %2: text %3 on %4 = %5")
                           .arg(what, r.selector)
                           .arg(r.text, 6, 16, QLatin1Char('0'))
                           .arg(face, 6, 16, QLatin1Char('0'))
                           .arg(c, 0, 'f', 2);
        }
    return bad;
}

} // namespace

TEST(ContrastRatio, FollowsTheWcagFormula)
{
    // The lightest against the darkest luminance: (1 + 0.05) / (0 + 0.05) = 21, the largest ratio
    // there is.
    EXPECT_NEAR(ButtonStyles::ContrastRatio(0x000000, 0xffffff), 21.0, 1e-9);
    // These two greys are one step apart and lie on either side of the 4.5 limit, so a small error
    // in the formula shows up here.
    EXPECT_NEAR(ButtonStyles::ContrastRatio(0x777777, 0xffffff), 4.48, 0.01);
    EXPECT_NEAR(ButtonStyles::ContrastRatio(0x767676, 0xffffff), 4.54, 0.01);
    EXPECT_DOUBLE_EQ(ButtonStyles::ContrastRatio(0x123456, 0x123456), 1.0);
    // A preferred colour that reads stays; one that does not gives way.
    EXPECT_EQ(ButtonStyles::ReadableTextColor(0xffffff, {0x202020}), 0xffffffu);
    // The chosen colour must read on both faces. Black reaches about 5.8 and 4.7 on these greens,
    // while white stays below 4.5 on each.
    EXPECT_EQ(ButtonStyles::ReadableTextColor(0xcfcfcf, {0x6f8f6f, 0x5f7f5f}), 0x000000u);
    EXPECT_EQ(ButtonStyles::ReadableTextColor(0x4e4e4e, {0x303030}), 0xffffffu);
}

TEST(ContrastRatio, OnlyBlocksWithTextAndFaceChange)
{
    // The button block fails because #cfcfcf is too light for its gradient. The same colour
    // appears in its border and in the label, where it must survive, and the menu block already
    // reads.
    const QString sheet = "QPushButton { color: #cfcfcf; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                          "stop:0 #6f8f6f, stop:1 #5f7f5f); border: 1px solid #cfcfcf; }\n"
                          "QLabel { color: #cfcfcf; }\nQMenu { color: #ffffff; background-color: #202020; }";
    const QString fixed = ButtonStyles::EnsureReadableText(sheet);
    EXPECT_TRUE(fixed.startsWith("QPushButton { color: #000000; background")) << fixed.toStdString();
    EXPECT_TRUE(fixed.contains("border: 1px solid #cfcfcf")) << fixed.toStdString();
    EXPECT_TRUE(fixed.contains("QLabel { color: #cfcfcf; }"));
    EXPECT_TRUE(fixed.contains("QMenu { color: #ffffff; background-color: #202020; }"));
    // Bare declarations without a selector or braces are handled too, as is a face written as
    // rgb(); this one is the same colour as #6f8f6f.
    EXPECT_EQ(ButtonStyles::EnsureReadableText("color: #cfcfcf; background-color: rgb(111, 143, 111);"),
              "color: #000000; background-color: rgb(111, 143, 111);");
}

// Every theme: the application sheet's buttons and every sheet of the
// button family read on every state, as the main window resolves them.
TEST(ButtonSheets, EveryStateOfEveryThemeReads)
{
    const QString application = applicationSheet();
    ASSERT_FALSE(application.isEmpty());
    const int toggle[12] = {111, 143, 111, 96, 122, 96, 122, 157, 122, 64, 76, 64};
    const int plainColour[3] = {200, 60, 60};
    QStringList bad;
    for (int code : {0, 1, 2, 3, 4, 5, 6, 99}) {
        for (int userColour : {0x5f5f5f, 0xe0e0e0, 0x808080}) {
            // The user colour matters for code 99 only, so the other codes run once, with the
            // first colour of the list. Changing that first colour means changing it here as well,
            // or those themes are skipped altogether.
            if (code != 99 && userColour != 0x5f5f5f)
                continue;
            SStyleState style;
            style.iStyleCode = code;
            style.iStyleColor = userColour;
            // The codes are replaced first, because contrast can be judged only once the sheet
            // holds real colours.
            const auto resolve = [&style](const QString &sheet) {
                return ButtonStyles::EnsureReadableText(StyleSheetEngine::ReplaceStyleSheetCodes(sheet, style));
            };
            const QString theme = QStringLiteral("theme %1/%2").arg(code).arg(userColour, 0, 16);
            bad << unreadable(resolve(application), theme + " application");
            bad << unreadable(resolve(ButtonStyles::Sheet(ButtonStyles::EStyle::Cancel)), theme + " cancel");
            bad << unreadable(resolve(ButtonStyles::Sheet(ButtonStyles::EStyle::Apply)), theme + " apply");
            bad << unreadable(resolve(ButtonStyles::Sheet(ButtonStyles::EStyle::RGB, plainColour)), theme + " rgb");
            bad << unreadable(resolve(ButtonStyles::Sheet(ButtonStyles::EStyle::SelectColor)), theme + " select");
            bad << unreadable(resolve(ButtonStyles::Sheet(ButtonStyles::EStyle::RGBChecked, toggle)),
                              theme + " toggle");
        }
    }
    EXPECT_TRUE(bad.isEmpty()) << bad.join("\n").toStdString();
}

namespace {

class SharpenPanelTest : public apptest::WindowSuite<::testing::TestWithParam<const char *>>
{
protected:
    void SetUp() override
    {
        m_pWorld = std::make_unique<ScopedWindowWorld>("sharpen-readable", QStringList{"varnookpp_v3_000_neutral.ini"},
                                                       QRect(0, 0, 1600, 1000));
        // The language needs the data folder of the world, and the window is built after both so
        // that its texts are created in the language under test.
        m_pLanguage = std::make_unique<texttest::ScopedLanguage>(QLatin1String(GetParam()), m_pWorld->dataFolder(),
                                                                 QStringLiteral(MP_BUILD_DIR));
        w = std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("test system"));
        w->resize(1600, 1000);
        w->show();
        w->m_pPostProcessingDockWidget->show();
        // Several rounds, because handling an event can post further ones, such as layout
        // requests; the geometry has to be settled before anything is grabbed or measured.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        m_sShots = QStringLiteral(MP_BUILD_DIR) + "/screenshots/";
        QDir().mkpath(m_sShots);
    }
    // Takes things down in the reverse order of SetUp, so the window is gone before the language
    // and the world it was built in.
    void TearDown() override
    {
        w.reset();
        m_pLanguage.reset();
        m_pWorld.reset();
    }
    // The first two letters of the locale, "en" for "en_GB", used in the screenshot names.
    QString language() const { return QString(QLatin1String(GetParam())).left(2); }

    std::unique_ptr<ScopedWindowWorld> m_pWorld;
    std::unique_ptr<texttest::ScopedLanguage> m_pLanguage;
    std::unique_ptr<HDRMainWindow> w;
    QString m_sShots;
};

} // namespace

TEST_P(SharpenPanelTest, EveryMethodEveryButtonStateReadsAndNoTextIsCut)
{
    HDRPostProcessingDockWidget *pp = w->m_pPostProcessingDockWidget;
    QGroupBox *panel = pp->m_pSharpenGroupBox;
    ASSERT_NE(panel, nullptr);
    QStringList bad, cut, noHover;
    QList<std::pair<QString, QImage>> sheet;
    const char *methods[] = {"general", "deblur", "portrait"};
    int m = 0;
    // The order of the buttons must match that of `methods`, since m only counts along to pick the
    // name for the file and the messages.
    for (QPushButton *method :
         {pp->m_pSharpenCategory1Button, pp->m_pSharpenCategory2Button, pp->m_pSharpenCategory3Button}) {
        method->click();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        const QString name = QStringLiteral("sharpen_%1_%2").arg(language(), QLatin1String(methods[m++]));
        EXPECT_TRUE(panel->grab().save(m_sShots + name + ".png"));
        for (QPushButton *b : panel->findChildren<QPushButton *>()) {
            // Visibility is asked relative to the panel, which leaves out buttons the current
            // method hides. Buttons without text have nothing to read and are left out too.
            if (!b->isVisibleTo(panel) || b->text().trimmed().isEmpty())
                continue;
            const QString label = name + " \"" + b->text().trimmed() + "\"";
            int needed = 0, room = 0;
            if (!readability::TextFits(b, &needed, &room))
                cut << QStringLiteral("%1 needs %2 px, has %3").arg(label).arg(needed).arg(room);
            const QList<readability::SStateMeasure> states = readability::MeasureStates(b);
            // If the first two states show the same face, the hover look was not rendered and its
            // contrast figure would only repeat the normal one. The size check guards the access
            // to the second entry.
            if (states.size() > 1 && states[0].measure.face == states[1].measure.face)
                noHover << label;
            for (const readability::SStateMeasure &s : states) {
                sheet.append({label + " " + s.state, s.measure.image});
                // A state in which no text pixel was found counts as a failure, whatever its
                // contrast value says. The masks below strip the alpha byte, leaving six hex
                // digits.
                if (s.measure.textPixels == 0 || s.measure.contrast < ButtonStyles::kMinimumContrast)
                    bad << QStringLiteral("%1 %2: text %3 on %4 = %5")
                               .arg(label, QLatin1String(s.state))
                               .arg(s.measure.text & 0xffffff, 6, 16, QLatin1Char('0'))
                               .arg(s.measure.face & 0xffffff, 6, 16, QLatin1Char('0'))
                               .arg(s.measure.contrast, 0, 'f', 2);
            }
        }
    }
    EXPECT_TRUE(bad.isEmpty()) << bad.join("\n").toStdString();
    EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
    EXPECT_TRUE(noHover.isEmpty()) << "the hover look was not drawn: " << noHover.join(", ").toStdString();

    // One sheet of every text button in every state, beside its name.
    ASSERT_FALSE(sheet.isEmpty());
    // The size is worked out first, as the image cannot grow while it is painted. Pictures of 100
    // x 30 and 80 x 24 give a sheet of 520 x 62: the widest plus 420 for the labels, and the
    // heights with a gap of 4 after each.
    int width = 0, height = 0;
    for (const auto &[label, image] : sheet) {
        width = std::max(width, image.width());
        height += image.height() + 4;
    }
    QImage states(width + 420, height, QImage::Format_RGB32);
    states.fill(Qt::white);
    QPainter painter(&states);
    int y = 0;
    for (const auto &[label, image] : sheet) {
        painter.drawImage(0, y, image);
        painter.setPen(Qt::black);
        painter.drawText(QRect(width + 8, y, 410, image.height()), Qt::AlignVCenter, label);
        y += image.height() + 4;
    }
    // The painter is ended by hand because it would otherwise still be active on the image when it
    // is saved.
    painter.end();
    EXPECT_TRUE(states.save(m_sShots + "sharpen_" + language() + "_button_states.png"));
}

// The EXIF dock's map button shows its whole text in both languages.
TEST_P(SharpenPanelTest, ExifDockMapButtonTextIsWhole)
{
    // A photograph with EXIF data, so that the dock lays out its tables.
    const QString photo = QStringLiteral("/usr/share/backgrounds/mate/nature/LadyBird.jpg");
    if (!QFileInfo::exists(photo))
        GTEST_SKIP() << "the setup script installs the photographs (mate-backgrounds)";
    w->loadImage(photo);
    // Loading may not be finished when loadImage returns; the assertion after the wait stops the
    // test if there is still no series.
    waitFor([&] { return w->m_pExposureSeries != nullptr; });
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    w->showExifAct->trigger();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QPushButton *gps = w->m_pExifDock->GpsButton();
    ASSERT_NE(gps, nullptr);
    // Shown for photographs with a position; the test photograph has none.
    gps->show();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    int needed = 0, room = 0;
    // The failure message lists the button's geometry and its parent, to tell a button that is too
    // narrow from one that its parent cuts off.
    EXPECT_TRUE(readability::TextFits(gps, &needed, &room))
        << gps->text().toStdString() << " needs " << needed << " px, has " << room << " (button " << gps->x() << "+"
        << gps->width() << ", in view " << readability::VisibleWidth(gps) << ", hint " << gps->sizeHint().width()
        << ", min " << gps->minimumWidth() << " max " << gps->maximumWidth() << ", parent " << gps->parentWidget()->width()
        << " " << gps->parentWidget()->metaObject()->className() << ")";
    EXPECT_TRUE(w->m_pExifDock->grab().save(m_sShots + "exif_dock_" + language() + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Locales, SharpenPanelTest, ::testing::Values("en_GB", "de_DE"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             // Test names must be unique within the suite. A third locale needs
                             // its own case here, since whatever does not start with "de" is named
                             // English.
                             return QString(QLatin1String(info.param)).startsWith("de") ? std::string("German")
                                                                                       : std::string("English");
                         });

// The running test's figure on the benchmark's report reads at 4.5 : 1 on
// the report's background in every theme of the menu (codes 0 to 6) and in
// user colours from dark to light, the window styled with the sheet the
// main window resolves for the theme. Measured on the rendered report: the
// pixels of the figure are those that change when its test stops running,
// its colour the most frequent among them, against the background of each
// of its rows.
TEST(BenchmarkReportColours, TheRunningFigureReadsInEveryTheme)
{
    const QString application = applicationSheet();
    ASSERT_FALSE(application.isEmpty());
    HDRBenchmarkWindow bench(nullptr);
    double now = 0.0;
    // Each reading moves the time on by 0.5, so two readings in a row never show the same time.
    // The test also sets `now` directly to jump to a chosen moment.
    bench.SetClock([&now] { return now += 0.5; });
    // Returns 0 at once without computing, so the state of the report depends on the test's clock
    // and not on real work.
    bench.SetKernelRunner([](const char *, unsigned, unsigned, float *, float *, unsigned, unsigned, MP_Params *, int,
                             float, float, bool, bool) { return 0; });
    QWidget *page = bench.m_pTextBrowser->viewport();
    // Takes the most frequent pixel of the row as its background. The row must have at least one
    // pixel, which holds here because only rows that differ between two frames are passed in.
    const auto backgroundOfRow = [](const QRgb *row, int width) {
        QHash<QRgb, int> counts;
        for (int x = 0; x < width; ++x)
            ++counts[row[x]];
        return std::max_element(counts.cbegin(), counts.cend()).key();
    };
    const struct {
        int code, colour; // the colour counts for the user colour (99) only
    } themes[] = {{0, 0},        {1, 0},        {2, 0},        {3, 0},        {4, 0},       {5, 0}, {6, 0},
                  {99, 0x202020}, {99, 0x808080}, {99, 0x9a9a9a}, {99, 0xe0e0e0}};
    // Within this test the name means this list and hides the helper function above.
    QStringList unreadable;
    for (const auto &t : themes) {
        const QString theme = QStringLiteral("theme %1 %2").arg(t.code).arg(t.colour, 6, 16, QLatin1Char('0'));
        SStyleState style;
        style.iStyleCode = t.code;
        style.iStyleColor = t.colour;
        bench.setStyleSheet(
            ButtonStyles::EnsureReadableText(StyleSheetEngine::ReplaceStyleSheetCodes(application, style)));
        bench.show();
        ASSERT_NE(bench.m_pTimer, nullptr);
        bench.m_pTimer->stop(); // frames only as the test calls them
        const double start = bench.Run().m_dStartTime;
        for (int k = 0; k < benchmark::kTests; ++k) {
            // The first frame is taken 100 after test k begins, the second 100 after the point
            // where the next one would begin. Between the two, test k stops running, so its figure
            // changes its look.
            now = start + k * benchmark::kTestLength + 100.0;
            bench.calcView();
            const QImage running = page->grab().toImage().convertToFormat(QImage::Format_RGB32);
            now = start + (k + 1) * benchmark::kTestLength + 100.0;
            bench.calcView();
            const QImage done = page->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // Both frames are read below with the same width and row count, so a differing size
            // has to stop the test here.
            ASSERT_EQ(running.size(), done.size());
            QHash<QRgb, int> figure;
            QHash<int, QRgb> rows; // the figure's rows and their backgrounds
            const int width = running.width();
            for (int y = 0; y < running.height(); ++y) {
                const auto *was = reinterpret_cast<const QRgb *>(running.constScanLine(y));
                const auto *after = reinterpret_cast<const QRgb *>(done.constScanLine(y));
                if (std::equal(was, was + width, after))
                    continue;
                const QRgb background = backgroundOfRow(was, width);
                for (int x = 0; x < width; ++x)
                    if (was[x] != after[x] && was[x] != background) {
                        ++figure[was[x]];
                        rows.insert(y, background);
                    }
            }
            // Without changed pixels there is nothing to measure, and the theme must not pass for
            // that reason, so it is reported as a failure.
            if (figure.isEmpty()) {
                unreadable << QStringLiteral("%1 test %2: its figure was not found").arg(theme).arg(k + 1);
                continue;
            }
            // Smoothed edges spread over many blended shades, while the solid strokes share one,
            // so the most frequent colour stands for the text.
            const QRgb colour = std::max_element(figure.cbegin(), figure.cend()).key();
            // Starts at the highest possible ratio, so that a lower one found in any row replaces
            // it. The figure has to read on the least favourable of its rows.
            double worst = 21.0;
            QRgb against = 0;
            for (const QRgb background : rows) {
                const double c = ButtonStyles::ContrastRatio(colour & 0xffffff, background & 0xffffff);
                if (c < worst) {
                    worst = c;
                    against = background;
                }
            }
            if (worst < ButtonStyles::kMinimumContrast)
                unreadable << QStringLiteral("%1 test %2: %3 on %4 = %5")
                                  .arg(theme)
                                  .arg(k + 1)
                                  .arg(colour & 0xffffff, 6, 16, QLatin1Char('0'))
                                  .arg(against & 0xffffff, 6, 16, QLatin1Char('0'))
                                  .arg(worst, 0, 'f', 2);
        }
        bench.hide();
    }
    EXPECT_TRUE(unreadable.isEmpty()) << unreadable.join('\n').toStdString();
}
