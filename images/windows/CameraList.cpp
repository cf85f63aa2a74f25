/*
 * Turns a compiled-in table of camera rows into an HTML page, the bytes of its export and the size
 * of its view. Each row is split at its first blank: makerWords collects the left parts, and
 * pageText gathers the right parts under them. pageText takes the maker list as an argument beside
 * the rows, so both should come from the same row list. The table is the one piece of lasting
 * state; the other functions work on their arguments alone.
 */
#include "images/windows/CameraList.h"

#include <QHash>
#include <QVector>

#include <iterator>

namespace camera_list {

const QStringList &rows()
{
    // The lambda runs on the first call, and later calls return a reference to the same list.
    static const QStringList list = [] {
        static const char *const kRows[] = {
#include "CameraRows.inc"
        };
        QStringList out;
        out.reserve(int(std::size(kRows)));
        // Latin-1 turns one byte into one character, so the row table has to be in that encoding
        // or plain ASCII.
        for (const char *row : kRows) out << QString::fromLatin1(row);
        return out;
    }();
    return list;
}

namespace {

QString makerWord(const QString &row)
{
    const qsizetype blank = row.indexOf(QLatin1Char(' '));
    return blank < 0 ? row : row.left(blank);
}

} // namespace

QStringList makerWords(const QStringList &rows)
{
    QStringList makers;
    for (const QString &row : rows) {
        const QString word = makerWord(row);
        if (!makers.contains(word, Qt::CaseInsensitive)) makers << word;
    }
    return makers;
}

QString modelText(const QString &row)
{
    const qsizetype blank = row.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : row.mid(blank + 1);
}

QString pageText(const QStringList &rows, const QStringList &makers, int maker, const SPageTexts &texts)
{
    const bool filtered = maker >= 0 && maker < makers.size();

    // The rows of each maker in list order, gathered in one pass.
    QHash<QString, int> indexOf;
    for (int i = 0; i < makers.size(); ++i) indexOf.insert(makers[i], i);
    QVector<QStringList> models(makers.size());
    for (const QString &row : rows) {
        const auto it = indexOf.constFind(makerWord(row));
        if (it != indexOf.cend()) models[*it] << modelText(row);
    }

    QString text;
    // An estimate that saves regrowth while appending; a longer page still fits.
    text.reserve(64 * rows.size() + 1024);
    text += QStringLiteral("<center><p><font size=6><b>") + texts.title.toHtmlEscaped() + QStringLiteral(" (") +
            QString::number(rows.size()) + QStringLiteral(")</b></font></p></center>");
    text += QStringLiteral("<center><p><font size=5>") + texts.version.toHtmlEscaped() +
            QStringLiteral("</font></p></center>");
    if (filtered)
        text += QStringLiteral("<br><center><p><font size=6><i>") + texts.filter.toHtmlEscaped() +
                QStringLiteral(": ") + makers[maker].toHtmlEscaped() + QStringLiteral("</i></font></p></center>");
    for (int i = 0; i < makers.size(); ++i) {
        if (filtered && i != maker) continue;
        text += QStringLiteral("<br><center><p><font size=6><u>") + makers[i].toHtmlEscaped() +
                QStringLiteral(" (") + QString::number(models[i].size()) +
                QStringLiteral(")</u></font></p></center><center><font size=5>");
        for (const QString &model : models[i])
            text += QStringLiteral("<p>") + model.toHtmlEscaped() + QStringLiteral("</p>");
        text += QStringLiteral("</font></center>");
    }
    return text;
}

QByteArray pageFileBytes(const QString &pageText)
{
    QByteArray out("<font face=Arial,Verdana>");
    // Counts one byte per character, which is exact for pure ASCII; references let the buffer grow
    // further.
    out.reserve(out.size() + pageText.size() + 1);
    // UCS-4 joins surrogate pairs, so a character beyond 16 bits yields one reference. U+00FC
    // becomes "&#252;".
    for (const char32_t c : pageText.toUcs4()) {
        if (c < 0x80)
            out += char(c);
        else
            out += "&#" + QByteArray::number(quint32(c)) + ';';
    }
    out += '\n';
    return out;
}

QSize pageViewSize(const QSize &screen)
{
    const float w = float(screen.width());
    const float h = float(screen.height());
    float f = 0.70f;
    int width = 0, height = 0;
    for (int attempt = 0; attempt < 13; ++attempt) {
        width = int(f * h);
        height = int(f * h * 0.5f);
        // A 1920 x 1080 screen stops at the first try with 756 x 378.
        if (float(height) < w) break;
        f -= 0.05f;
    }
    return QSize(width, height);
}

} // namespace camera_list
