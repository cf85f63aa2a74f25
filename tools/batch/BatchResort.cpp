/*
 * Copies the files of the ticked series under numbered names and tells the caller about each box
 * as it goes. Run turns the mask into a pattern once; BaseName then fills that pattern with the
 * series and image number of each file, and BatchOutput::CopyVerified makes the copy. A file that
 * fails adds a line to the report and the run goes on with the next one. No state is kept between
 * calls.
 */
#include "tools/batch/BatchResort.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "tools/batch/BatchOutput.h"

namespace BatchResort {


// Only ASCII letters and digits pass the ranges, so an accented letter is refused, as are ".", "/"
// and "%".
bool IsMaskCharacter(QChar c)
{
    const ushort u = c.unicode();
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
        return true;
    return QStringLiteral("-+()_ #&$").contains(c);
}

QString FilterMask(const QString &mask)
{
    QString text = mask;
    // One replace changes every occurrence of the character at once; the length stays the same, so
    // the index remains valid.
    for (int i = 0; i < text.size(); ++i)
        if (!IsMaskCharacter(text.at(i)))
            text.replace(text.at(i), QLatin1Char('_'));
    return text;
}

QString DefaultMask() { return QStringLiteral("Name_###_##"); }

// Walks the mask once and turns each run of "#" into one field, so "Name_###_##" gives
// "Name_%03d_%02d". Missing fields are appended so that series and image number are both in the
// name: "IMG" gives "IMG_%03d_%02d", "IMG_####" gives "IMG_%04d_%02d".
QString PatternOfMask(const QString &mask, int *fields)
{
    // The pattern marks a field of width n as "%0<n>d" and a literal "%" as
    // "%%"; BaseName reads it back. It never goes to a printf function.
    QString pattern;
    int count = 0;
    for (int i = 0; i < mask.size();) {
        const QChar c = mask.at(i);
        if (c == QLatin1Char('#')) {
            int n = 0;
            while (i < mask.size() && mask.at(i) == QLatin1Char('#')) {
                ++n;
                ++i;
            }
            pattern += QStringLiteral("%0") + QString::number(n) + QLatin1Char('d');
            ++count;
            continue;
        }
        pattern += c == QLatin1Char('%') ? QStringLiteral("%%") : QString(c);
        ++i;
    }
    if (count == 0)
        pattern += QStringLiteral("_%03d_%02d");
    else if (count == 1)
        pattern += QStringLiteral("_%02d");
    // The count is that of the mask itself, without the appended fields: "IMG" reports 0.
    if (fields)
        *fields = count;
    return pattern;
}

QString BaseName(const QString &pattern, int series, int image)
{
    QString name;
    int field = 0;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c != QLatin1Char('%') || i + 1 >= pattern.size()) {
            name += c;
            continue;
        }
        if (pattern.at(i + 1) == QLatin1Char('%')) {
            name += QLatin1Char('%');
            ++i;
            continue;
        }
        // "%0<n>d"
        int j = i + 1;
        if (pattern.at(j) == QLatin1Char('0'))
            ++j;
        // The bound in the loop stops the width before it can overflow an int; the padding itself
        // is capped at 64 further down.
        int width = 0;
        while (j < pattern.size() && pattern.at(j).isDigit() && width < 100000)
            width = width * 10 + pattern.at(j++).digitValue();
        // Not a complete field: the "%" is kept as text and the characters after it are copied by
        // the next rounds.
        if (j >= pattern.size() || pattern.at(j) != QLatin1Char('d')) {
            name += c;
            continue;
        }
        const int value = field == 0 ? series : field == 1 ? image : 0;
        ++field;
        name += QStringLiteral("%1").arg(value, std::min(width, 64), 10, QLatin1Char('0'));
        // Stands on the "d" now; the loop's own step moves past it.
        i = j;
    }
    return name;
}

QString SubfolderName(const QString &title) { return BatchOutput::PlainName(title); }

SResortReport Run(const QVector<SResortItem> &items, int entryCount, const SResortOptions &options,
                  const std::function<void(quint32)> &removeBox, const std::function<void(float)> &progress)
{
    SResortReport report;
    const QString pattern = PatternOfMask(options.mask);
    // Cleaned so that the prefix test on each destination compares two paths of the same form; the
    // "/" added there keeps "/out" from matching "/outer".
    const QString target = QDir::cleanPath(options.targetFolder);
    const int N = std::max(entryCount, 0);
    // From the last slot (the top box) down, as the boxes are shown.
    for (int k = int(items.size()) - 1; k >= 0; --k) {
        const SResortItem &item = items.at(k);
        // A slot outside the array is passed over entirely: no copy, no removeBox, no progress.
        if (int(item.index) >= N)
            continue;
        if (item.checked) {
            QString folder = target + QLatin1Char('/');
            if (options.subfolder) {
                folder += SubfolderName(item.title) + QLatin1Char('/');
                // mkdir also returns false for a folder that is already there, so only a path that
                // is no folder afterwards is reported.
                if (!QDir().mkdir(folder) && !QFileInfo(folder).isDir())
                    report.failures.append(folder + QStringLiteral(": ") +
                                           QCoreApplication::translate("HDRBatchWindow", "Unterverzeichnis konnte nicht angelegt werden"));
            }
            // The top box gets number 1: with 5 slots, index 4 is series 1 and index 0 is series
            // 5.
            const int series = N - int(item.index);
            int image = 1;
            for (const QString &source : item.paths) {
                const QString fileName = QFileInfo(source).fileName();
                // The extension runs from the last dot, with the dot: "a.b.CR2" gives ".CR2", a
                // name without a dot gives none.
                const int dot = fileName.lastIndexOf(QLatin1Char('.'));
                const QString extension = dot >= 0 ? fileName.mid(dot) : QString();
                // The image number advances before the checks and the copy, so a failed file uses
                // up its number and the later ones keep theirs.
                const QString destination = folder + BaseName(pattern, series, image++) + extension;
                // The name must stay inside the target folder whatever the
                // mask and the title hold.
                if (!QDir::cleanPath(destination).startsWith(target + QLatin1Char('/'))) {
                    report.failures.append(fileName + QStringLiteral(": ") + QCoreApplication::translate("HDRBatchWindow", "Zielname liegt außerhalb des Zielordners"));
                    continue;
                }
                QString why;
                if (!BatchOutput::CopyVerified(source, destination, &why)) {
                    report.failures.append(fileName + QStringLiteral(": ") + why);
                    continue;
                }
                report.copied.append(destination);
                // Reached only after a successful copy. Canonical paths resolve links, so a source
                // that leads to the copy itself is not removed.
                if (options.deleteSources &&
                    QFileInfo(source).canonicalFilePath() != QFileInfo(destination).canonicalFilePath()) {
                    if (QFile::remove(source))
                        report.deleted.append(source);
                    else
                        report.failures.append(fileName + QStringLiteral(": ") +
                                               QCoreApplication::translate("HDRBatchWindow", "Originaldatei konnte nicht gelöscht werden"));
                }
            }
        }
        // Done for unticked boxes too, and for ticked ones whose copies failed.
        if (removeBox)
            removeBox(item.index);
        if (progress && N > 0)
            progress(1.0f - float(item.index) / float(N));
    }
    // Reports the end even when there were no items or the last ones were passed over.
    if (progress)
        progress(1.0f);
    return report;
}

} // namespace BatchResort
