// Writes the short manual of one language as a PDF at build time:
//   mp_write_help_manual <manual text> <output pdf>
// The text is plain UTF-8: "# " starts a heading, "- " a list item, an
// empty line ends a paragraph.

#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <cstdio>

// Turns the text into HTML in one pass over its lines, then has QTextDocument lay it out and print
// it as an A4 PDF. Plain lines gather in `paragraph` and `inList` records an open list; a heading
// or an empty line ends both, a list item only the paragraph. Wrong arguments return 2, an
// unreadable input 1.
int main(int argc, char **argv)
{
    // Must exist before the QTextDocument, whose layout needs the fonts that the GUI application
    // sets up.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <manual text> <output pdf>\n", argv[0]);
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QStringList lines = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));

    QString html = QStringLiteral("<html><body style=\"font-family: sans-serif; font-size: 11pt;\">");
    QString paragraph;
    bool inList = false;
    // Does nothing while no text is pending, so several empty lines in a row add no empty
    // paragraphs.
    auto flush = [&] {
        if (!paragraph.isEmpty())
            html += QStringLiteral("<p>") + paragraph.toHtmlEscaped() + QStringLiteral("</p>");
        paragraph.clear();
    };
    auto closeList = [&] {
        if (inList)
            html += QStringLiteral("</ul>");
        inList = false;
    };
    for (const QString &raw : lines) {
        // Trimming comes first, so indented markers count too, while a bare "# " shrinks to "#"
        // and is taken as plain text.
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1String("# "))) {
            flush();
            closeList();
            html += QStringLiteral("<h2>") + line.mid(2).toHtmlEscaped() + QStringLiteral("</h2>");
        } else if (line.startsWith(QLatin1String("- "))) {
            flush();
            if (!inList)
                html += QStringLiteral("<ul>");
            inList = true;
            html += QStringLiteral("<li>") + line.mid(2).toHtmlEscaped() + QStringLiteral("</li>");
        } else if (line.isEmpty()) {
            flush();
            closeList();
        } else {
            // Joins wrapped lines with one space: "a" then "b" gives "a b".
            paragraph += (paragraph.isEmpty() ? QString() : QStringLiteral(" ")) + line;
        }
    }
    // The last paragraph or list may reach the end of the text without an empty line after it.
    flush();
    closeList();
    html += QStringLiteral("</body></html>");

    QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    pdf.setResolution(300);
    pdf.setTitle(QStringLiteral("Varnook Ostello 3 Pro"));
    pdf.setCreator(QStringLiteral("Varnook Ostello 3 Pro"));
    QTextDocument document;
    document.setHtml(html);
    document.print(&pdf);
    return 0;
}
