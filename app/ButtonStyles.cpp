/*
 * Builds the style sheets of push buttons as text, and corrects text colours that would be hard to
 * read on their background. Sheet() picks a builder for the style, which fills a table of six
 * button states, and sheetOf() turns that table into one rule per state with the theme codes still
 * in it. EnsureReadableText() works on a resolved sheet: it cuts it into declaration blocks,
 * collects the background colours beside a text colour and lets ReadableTextColor() decide whether
 * that text colour may stay.
 */
#include "app/ButtonStyles.h"

#include "gui/base/ColourContrast.h"

#include <QList>
#include <QRegularExpression>

namespace ButtonStyles {

namespace {

// The zero padding keeps six digits, so 0xff becomes #0000ff; the patterns below match nothing
// shorter. Bits above the low 24 are masked off.
QString hex(unsigned rgb) { return QStringLiteral("#%1").arg(rgb & 0xffffff, 6, 16, QLatin1Char('0')); }

unsigned rgbOf(const int *c)
{
    // Channels out of range are pulled to the nearest end before they are shifted, so that one
    // cannot spill into its neighbour: 300, -5, 16 gives 0xff0010.
    const auto ch = [](int v) { return unsigned(std::clamp(v, 0, 255)); };
    return (ch(c[0]) << 16) | (ch(c[1]) << 8) | ch(c[2]);
}

// A face or a border: one colour, or a top-to-bottom gradient of two.
QString brush(const QString &top, const QString &bottom = QString())
{
    if (bottom.isEmpty() || bottom == top)
        return top;
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)").arg(top, bottom);
}

struct SState {
    const char *selector;
    QString face;
    QString border;
    const char *text;
};

QString sheetOf(const SState (&states)[6])
{
    QString sheet;
    for (const SState &s : states)
        sheet += QStringLiteral("%1 { color: %2; background: %3; border: 1px solid %4; "
                                "border-radius: STYLE_BORDERRADIUS-1; }\n")
                     .arg(QLatin1String(s.selector), QLatin1String(s.text), s.face, s.border);
    return sheet;
}

// The tables below use these by index, so the order is part of their meaning. It also settles
// ties: of equally specific rules the later one wins, so pressed beats hover, while hover:checked
// beats plain checked through its second pseudo-state although it comes first.
const char *const kSelectors[6] = {"QPushButton",          "QPushButton:disabled", "QPushButton:hover",
                                   "QPushButton:hover:checked", "QPushButton:checked",  "QPushButton:pressed"};
const char *const kText = "#STYLE_TEXTCOLOR+1";
const char *const kDisabledText = "#STYLE_TEXTCOLOR-4";

// Cancel and apply share every state but the normal face.
QString redOrGreen(const QString &top, const QString &bottom)
{
    const SState states[6] = {
        {kSelectors[0], brush(top, bottom), brush("#1f1f1f", "#3f3f3f"), kText},
        {kSelectors[1], brush("#STYLE_BACKGROUND+4", "#STYLE_BACKGROUND+5"),
         brush("#STYLE_BORDERCOLOR+1", "#STYLE_BORDERCOLOR+3"), kDisabledText},
        {kSelectors[2], brush("#STYLE_MAINCOLOR", "#STYLE_MAINCOLOR+1"), brush("#STYLE_MAINCOLOR+3"), kText},
        {kSelectors[3], brush("#STYLE_MAINCOLOR+1", "#STYLE_MAINCOLOR+3"), brush("#STYLE_MAINCOLOR+3"), kText},
        {kSelectors[4], brush("#STYLE_MAINCOLOR", "#STYLE_MAINCOLOR+1"), brush("#STYLE_MAINCOLOR"), kText},
        {kSelectors[5], brush("#STYLE_MAINCOLOR-2", "#STYLE_MAINCOLOR-1"),
         brush("#STYLE_BORDERCOLOR+1", "#STYLE_BORDERCOLOR+3"), kText},
    };
    return sheetOf(states);
}

// The plain colour and the select colour share every state but the normal face.
QString single(const QString &face)
{
    const SState states[6] = {
        {kSelectors[0], face, brush("#STYLE_BACKGROUND+5"), kText},
        {kSelectors[1], brush("#STYLE_BACKGROUND+6"), brush("#STYLE_BACKGROUND+6"), kDisabledText},
        {kSelectors[2], brush("#STYLE_MAINCOLOR+1"), brush("#STYLE_MAINCOLOR+1"), kText},
        {kSelectors[3], brush("#STYLE_MAINCOLOR+3"), brush("#STYLE_MAINCOLOR+1"), kText},
        {kSelectors[4], brush("#STYLE_MAINCOLOR+1"), brush("#STYLE_MAINCOLOR"), kText},
        {kSelectors[5], brush("#STYLE_MAINCOLOR-1"), brush("#STYLE_MAINCOLOR-1"), kText},
    };
    return sheetOf(states);
}

QString toggle(const int *c)
{
    const QString pressed = brush("#STYLE_MAINCOLOR-2", "#STYLE_MAINCOLOR-1");
    const QString disabled = brush("#STYLE_BACKGROUND+4", "#STYLE_BACKGROUND+5");
    // The caller's twelve ints are not in the order of the selectors: the checked face starts at
    // 0, hover at 3, hover and checked at 6, normal at 9. Pressed and disabled take theme colours
    // and ignore the array.
    const SState states[6] = {
        {kSelectors[0], hex(rgbOf(c + 9)), brush("#STYLE_BACKGROUND+3"), kText},
        {kSelectors[1], disabled, disabled, kDisabledText},
        {kSelectors[2], hex(rgbOf(c + 3)), brush("#STYLE_MAINCOLOR+1"), kText},
        {kSelectors[3], hex(rgbOf(c + 6)), brush("#STYLE_MAINCOLOR+1"), kText},
        {kSelectors[4], hex(rgbOf(c + 0)), brush("#STYLE_MAINCOLOR"), kText},
        {kSelectors[5], pressed, pressed, kText},
    };
    return sheetOf(states);
}

// "color:" as its own property, not the end of "background-color:" or
// "border-color:".
const QRegularExpression &textColorDeclaration()
{
    static const QRegularExpression re(QStringLiteral("(?<![-\\w])color\\s*:\\s*#([0-9a-fA-F]{6})\\b"));
    return re;
}

const QRegularExpression &backgroundDeclaration()
{
    // The value runs up to the next semicolon or brace, so a whole gradient with its stops is
    // captured. The lookbehind keeps out properties that merely end in "background".
    static const QRegularExpression re(QStringLiteral("(?<![-\\w])background(?:-color)?\\s*:([^;}]*)"));
    return re;
}

QList<unsigned> coloursIn(const QString &value)
{
    // The closing word boundary refuses longer runs such as eight digits, and a theme code like
    // #STYLE_MAINCOLOR+1 does not match at all.
    static const QRegularExpression hexColour(QStringLiteral("#([0-9a-fA-F]{6})\\b"));
    static const QRegularExpression rgbColour(QStringLiteral("\\brgb\\(\\s*(\\d+)\\s*,\\s*(\\d+)\\s*,\\s*(\\d+)\\s*\\)"));
    QList<unsigned> colours;
    for (auto it = hexColour.globalMatch(value); it.hasNext();)
        colours << it.next().captured(1).toUInt(nullptr, 16);
    for (auto it = rgbColour.globalMatch(value); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int c[3] = {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
        colours << rgbOf(c);
    }
    return colours;
}

QString readableBlock(QString block, double minimum)
{
    const QRegularExpressionMatch text = textColorDeclaration().match(block);
    if (!text.hasMatch())
        return block;
    QList<unsigned> faces;
    for (auto it = backgroundDeclaration().globalMatch(block); it.hasNext();)
        faces << coloursIn(it.next().captured(1));
    if (faces.isEmpty())
        return block;
    const unsigned preferred = text.captured(1).toUInt(nullptr, 16);
    const unsigned readable = ReadableTextColor(preferred, faces, minimum);
    // Group 1 holds the six digits without the #, and mid(1) drops the # of the new colour, so the
    // replacement has the same length and the rest of the block stays as it was.
    if (readable != preferred)
        block.replace(text.capturedStart(1), 6, hex(readable).mid(1));
    return block;
}

} // namespace

double RelativeLuminance(unsigned rgb) { return GUI::RelativeLuminance(rgb); }

double ContrastRatio(unsigned a, unsigned b) { return GUI::ContrastRatio(a, b); }

unsigned ReadableTextColor(unsigned preferred, const QList<unsigned> &faces, double minimum)
{
    if (faces.isEmpty() || GUI::WorstContrast(preferred, faces) >= minimum)
        return preferred;
    // If both read equally well, black is taken.
    return GUI::WorstContrast(0x000000, faces) >= GUI::WorstContrast(0xffffff, faces) ? 0x000000 : 0xffffff;
}

QString EnsureReadableText(QString sheet, double minimum)
{
    if (!sheet.contains(QLatin1Char('{')))
        return readableBlock(sheet, minimum);
    QString out;
    out.reserve(sheet.size());
    qsizetype from = 0;
    while (from < sheet.size()) {
        const qsizetype open = sheet.indexOf(QLatin1Char('{'), from);
        if (open < 0)
            break;
        const qsizetype close = sheet.indexOf(QLatin1Char('}'), open);
        // An opening brace without its partner ends the loop, and the remainder is copied
        // unchanged.
        if (close < 0)
            break;
        out += sheet.mid(from, open + 1 - from);
        out += readableBlock(sheet.mid(open + 1, close - open - 1), minimum);
        // The search goes on at the closing brace itself, which is copied with the next piece or
        // with the tail. For a{x}b{y} the pieces are a{ and x, then }b{ and y, then }.
        from = close;
    }
    out += sheet.mid(from);
    return out;
}

QString Sheet(EStyle style, const int *colours)
{
    // Twelve zeros replace a null pointer and cover the longest read, that of toggle(); RGB
    // without colours thus gives a #000000 face.
    static const int kBlack[12] = {};
    switch (style) {
    // The red face is a shade darker than a middle grey's brightness, so
    // that white text reads on all of it.
    case EStyle::Cancel: return redOrGreen("#8a6a6a", "#7a5a5a");
    case EStyle::Apply: return redOrGreen("#6f8f6f", "#5f7f5f");
    case EStyle::RGB: return single(hex(rgbOf(colours ? colours : kBlack)));
    case EStyle::SelectColor: return single("#STYLE_SELECTCOLOR");
    case EStyle::RGBChecked: return toggle(colours ? colours : kBlack);
    }
    return QString();
}

} // namespace ButtonStyles
