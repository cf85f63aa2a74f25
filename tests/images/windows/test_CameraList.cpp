// The supported-camera list and the page built from it: the rows as
// published, the makers in list order, the page for all makers and for
// one, the exported bytes and the size of the page view.

#include "images/windows/CameraList.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace {

// The order is part of the expectation, since the comparison below is between lists. It follows
// the published rows, not the alphabet: "ISG" stands before "Ikonoskop", and "PtGrey" comes after
// "STV680".
const QStringList kMakers = {
    "AgfaPhoto",   "Alcatel",    "Apple",    "ARRIRAW",   "AVT",        "Baumer",    "BlackMagic", "Canon",
    "Casio",       "CLAUSS",     "Contax",   "Creative",  "Digital",    "DJI",       "DXO",        "Epson",
    "Eyedeas",     "Foculus",    "FujiFilm", "Gione",     "GITUP",      "Google",    "Hasselblad", "HTC",
    "Huawei",      "Imacon",     "ISG",      "Ikonoskop", "Kinefinity", "Kodak",     "Konica",     "Leaf",
    "Lenovo",      "Leica",      "LG",       "Logitech",  "Mamiya",     "Matrix",    "Meizy",      "Micron",
    "Minolta",     "Motorola",   "Nikon",    "Nokia",     "Olympus",    "OmniVision", "OnePlus",   "Panasonic",
    "PARROT",      "Pentax",     "PhaseOne", "Photron",   "Pixelink",   "Polaroid",  "RaspberryPi", "Ricoh",
    "Rollei",      "RoverShot",  "Samsung",  "Sarnoff",   "Seitz",      "Sigma",     "Sinar",      "SMaL",
    "Sony",        "STV680",     "PtGrey",   "JaiPulnix", "SVS",        "Yi",        "YUNEEC",     "Xiaomi",
    "Xiaoyi"};

// Plain words without characters that HTML escapes, so the tests can compare whole stretches of
// the page literally.
camera_list::SPageTexts texts() { return {"Title", "Version", "Filter"}; }

// The search is literal and case-sensitive: "<p>" counts bare paragraph tags and nothing that
// carries attributes. The cast lets the result be compared with int sums.
int count(const QString &text, const QString &what) { return int(text.count(what)); }

} // namespace

TEST(CameraList, RowsAndMakersAreThePublishedList)
{
    const QStringList &rows = camera_list::rows();
    // A wrong size ends the test here, because first(), last() and rows[1] need a list that is
    // long enough.
    ASSERT_EQ(rows.size(), 1097);
    EXPECT_EQ(rows.first(), "AgfaPhoto DC-833m");
    EXPECT_EQ(rows[1], "Alcatel 5035D");
    EXPECT_EQ(rows.last(), "Xiaoyi YIAC3 (YI 4k)");

    const QStringList makers = camera_list::makerWords(rows);
    EXPECT_EQ(makers, kMakers);

    QMap<QString, int> perMaker;
    // The key is the text before the first blank, and a new key starts at 0. This grouping is
    // case-sensitive while makerWords() ignores case, so 73 here together with 73 names in kMakers
    // shows that no maker is spelled in two ways.
    for (const QString &row : rows) ++perMaker[row.section(' ', 0, 0)];
    EXPECT_EQ(perMaker.size(), 73);
    const QList<QPair<QString, int>> largest = {{"Canon", 145},   {"Panasonic", 101}, {"Nikon", 96}, {"Sony", 88},
                                                {"FujiFilm", 82}, {"Olympus", 70},    {"Casio", 50}};
    for (const auto &[maker, n] : largest) EXPECT_EQ(perMaker.value(maker), n) << maker.toStdString();
    // The other makers must stay below 50 rows, which makes the seven above the complete top of
    // the list. A new maker that reaches 50 has to be added there.
    for (auto it = perMaker.cbegin(); it != perMaker.cend(); ++it)
        if (!largest.contains({it.key(), it.value()})) {
            EXPECT_LT(it.value(), 50) << it.key().toStdString();
        }

    // The odd texts stand exactly as published, each one row.
    for (const char *odd : {"Panasonic DC-T93)", "Panasonic DMC-FZFZH1", "Panasonic DC-GXGF9", "Panasonic DMC-TZSZ40",
                            "Meizy MX4", "Sigma SD1 Merill", "Olympus C70Z,C7000Z",
                            "Canon EOS 300D / Digital Rebel / Kiss Digital", "Samsung Galaxy S9+ (SM-G965U/965F)",
                            "Canon EOS 1200D / Kiss X70 / EOS REBEL T5 / EOS Hi", "ARRIRAW format", "STV680 VGA",
                            "Digital Bolex D16", "Ricoh GXR MOUNT A16 24-85mm F3.5-5.5"})
        EXPECT_EQ(rows.count(QLatin1String(odd)), 1) << odd;
}

TEST(CameraList, RowsKeepTheShapeThePageReliesOn)
{
    const QStringList &rows = camera_list::rows();
    const QStringList makers = camera_list::makerWords(rows);
    // The range from ! to ~ is printable ASCII without the blank. At least two words are required,
    // so a row cannot lack a model, and leading, trailing or doubled blanks do not match.
    static const QRegularExpression shape("^[!-~]+ [!-~]+( [!-~]+)*$"); // ASCII, single blanks inside
    // A set drops duplicates, so equal sizes mean that no row occurs twice.
    EXPECT_EQ(QSet<QString>(rows.begin(), rows.end()).size(), rows.size());
    QString previous;
    // Makers whose block of rows has ended. The first change of maker also puts the empty start
    // value in, which no row can match because its first word is never empty.
    QSet<QString> finished;
    for (const QString &row : rows) {
        EXPECT_TRUE(shape.match(row).hasMatch()) << row.toStdString();
        const QString maker = row.section(' ', 0, 0);
        // A maker's rows stand together, and no row begins with the word of
        // another maker.
        if (maker != previous) {
            // A maker that comes back after another one would split its section on the page, where
            // each maker has one heading with one count.
            EXPECT_FALSE(finished.contains(maker)) << row.toStdString();
            finished.insert(previous);
            previous = maker;
        }
        for (const QString &other : makers) {
            if (other != maker) {
                // This is stricter than comparing first words: it also fails when one maker's name
                // is merely the beginning of another's, so a plain prefix test on a row cannot
                // pick the wrong maker.
                EXPECT_FALSE(row.startsWith(other)) << row.toStdString() << " / " << other.toStdString();
            }
        }
    }
}

TEST(CameraList, MakerWordsKeepFirstSpellingAndOrder)
{
    // Case is ignored when words are compared, and the first spelling wins: "ALPHA C" adds nothing
    // after "alpha B". The repeat need not be adjacent either, as "Zeta D" shows.
    EXPECT_EQ(camera_list::makerWords({"Zeta A", "alpha B", "ALPHA C", "Zeta D", "Mid E"}),
              QStringList({"Zeta", "alpha", "Mid"}));
    EXPECT_EQ(camera_list::modelText("Canon EOS 1200D / Kiss X70 / EOS REBEL T5 / EOS Hi"),
              "EOS 1200D / Kiss X70 / EOS REBEL T5 / EOS Hi");
    // Just the first word is cut off, even when the next one is the same. A row without a blank
    // has no model and gives an empty text.
    EXPECT_EQ(camera_list::modelText("Canon Canon X"), "Canon X");
    EXPECT_EQ(camera_list::modelText("lonely"), "");
}

TEST(CameraList, FullPageListsEveryMakerAndModel)
{
    const QStringList &rows = camera_list::rows();
    const QStringList makers = camera_list::makerWords(rows);
    // The index -1 selects no maker and therefore the full page.
    const QString page = camera_list::pageText(rows, makers, -1, texts());

    // The title carries the number of rows, the section heading the number of that maker's rows.
    // The model line leaves the maker out, as modelText() does.
    EXPECT_TRUE(page.startsWith("<center><p><font size=6><b>Title (1097)</b></font></p></center>"
                                "<center><p><font size=5>Version</font></p></center>"
                                "<br><center><p><font size=6><u>AgfaPhoto (1)</u></font></p></center>"
                                "<center><font size=5><p>DC-833m</p></font></center>"))
        << page.left(400).toStdString();
    EXPECT_TRUE(page.endsWith("<br><center><p><font size=6><u>Xiaoyi (1)</u></font></p></center>"
                              "<center><font size=5><p>YIAC3 (YI 4k)</p></font></center>"));
    EXPECT_EQ(count(page, "<u>"), 73);
    // Model lines: every <p> but those of the two headings and 73 sections.
    EXPECT_EQ(count(page, "<p>"), 1097 + 2 + 73);
    // Italics belong to the filter heading, which the full page does not have.
    EXPECT_FALSE(page.contains("<i>"));
    EXPECT_TRUE(page.contains("<u>ARRIRAW (1)</u></font></p></center><center><font size=5><p>format</p>"));
    EXPECT_TRUE(page.contains("<p>EOS 1200D / Kiss X70 / EOS REBEL T5 / EOS Hi</p>"));
    // Sections in maker order.
    qsizetype at = 0;
    for (const QString &maker : makers) {
        const qsizetype next = page.indexOf("<u>" + maker + " (", at);
        // Each search starts at the previous heading, so the hit must lie strictly behind it. A
        // missing maker gives -1 and a repeated one gives the same position, and both fail. The "
        // (" after the name keeps a longer name from matching.
        ASSERT_GT(next, at) << maker.toStdString();
        at = next;
    }
}

TEST(CameraList, FilteredPageShowsOneMakerUnderTheTotal)
{
    const QStringList &rows = camera_list::rows();
    const QStringList makers = camera_list::makerWords(rows);
    const int canon = int(makers.indexOf("Canon"));
    const QString page = camera_list::pageText(rows, makers, canon, texts());
    // The title keeps the total of 1097 although the page shows 145 rows; the filter heading
    // stands between the version and the section.
    EXPECT_TRUE(page.startsWith("<center><p><font size=6><b>Title (1097)</b></font></p></center>"
                                "<center><p><font size=5>Version</font></p></center>"
                                "<br><center><p><font size=6><i>Filter: Canon</i></font></p></center>"
                                "<br><center><p><font size=6><u>Canon (145)</u></font></p></center>"
                                "<center><font size=5><p>PowerShot 600</p>"));
    EXPECT_TRUE(page.endsWith("<p>EOS-1D X Mark II</p></font></center>"));
    EXPECT_EQ(count(page, "<u>"), 1);
    // 145 models, three headings (title, version, filter) and one section heading make 149.
    EXPECT_EQ(count(page, "<p>"), 145 + 3 + 1);

    // Indices that name no maker show them all.
    for (int none : {-2, int(makers.size())})
        EXPECT_EQ(camera_list::pageText(rows, makers, none, texts()), camera_list::pageText(rows, makers, -1, texts()));
}

TEST(CameraList, PageEscapesTextAndFileIsAsciiWithOneLineEnd)
{
    // The model "<b>&Co" would turn into markup if it went into the page unescaped. Both rows
    // share one maker, so index 0 shows them both.
    const QStringList rows = {"Acme <b>&Co", "Acme Zoom"};
    const camera_list::SPageTexts t = {"Kameras für RAW", "V <1>", "Suchfilter"};
    const QString page = camera_list::pageText(rows, camera_list::makerWords(rows), 0, t);
    EXPECT_TRUE(page.contains("<p>&lt;b&gt;&amp;Co</p><p>Zoom</p>")) << page.toStdString();
    EXPECT_TRUE(page.contains("<b>Kameras für RAW (2)</b>"));
    EXPECT_TRUE(page.contains("V &lt;1&gt;"));

    // The page text still holds the umlaut; replacing it by a reference is the work of
    // pageFileBytes(), which also adds the opening font tag and the final line end.
    const QByteArray file = camera_list::pageFileBytes(page);
    EXPECT_TRUE(file.startsWith("<font face=Arial,Verdana><center>"));
    EXPECT_TRUE(file.endsWith("</font></center>\n"));
    EXPECT_FALSE(file.endsWith("\n\n"));
    EXPECT_EQ(file.count('\n'), 1);
    // Outside ASCII as character references, whatever encoding the
    // browser assumes; a character beyond 16 bits is one reference.
    EXPECT_TRUE(file.contains("Kameras f&#252;r RAW"));
    // The cast is needed because char may be signed, and a byte from 0x80 up would then compare as
    // negative. The lowest value allowed is the line feed itself.
    for (char c : file) EXPECT_GE(static_cast<unsigned char>(c), 0x0a) << "control byte";
    for (char c : file) ASSERT_LT(static_cast<unsigned char>(c), 0x80);
    // This character takes two 16-bit units in a QString. Converting unit by unit would give two
    // references to surrogates instead of the single 128247.
    EXPECT_EQ(camera_list::pageFileBytes(QString::fromUtf8("\xF0\x9F\x93\xB7")),
              QByteArray("<font face=Arial,Verdana>&#128247;\n"));
}

TEST(CameraList, PageViewSizeFollowsTheScreen)
{
    // The expected height is half the width, rounded down: 1199 gives 599. In the first three
    // cases the width is 0.7 of the screen height, also rounded down: 768 gives 537.6 and so 537.
    struct Case { QSize screen, view; };
    const Case cases[] = {
        {{1920, 1080}, {756, 378}},
        {{800, 800}, {560, 280}},
        {{1024, 768}, {537, 268}},
        {{600, 2000}, {1199, 599}}, // portrait: three tries
        {{1, 2000}, {199, 99}},     // never low enough: the thirteenth try stands
        {{0, 0}, {0, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(camera_list::pageViewSize(c.screen), c.view) << c.screen.width() << "x" << c.screen.height();
}
