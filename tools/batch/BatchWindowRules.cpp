/*
 * Calculates sizes, progress, texts and selector lists for the batch window from the arguments
 * alone. No state is kept, so the functions can be called in any order; only the run's closing
 * text also depends on the installed translation. The two preset functions belong together: both
 * skip cards that did not load, so the default is a position in the list of entries.
 */
#include "tools/batch/BatchWindowRules.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

namespace BatchRules {

int InitialSeriesAreaHeight(int screenWidth) { return screenWidth >= 900 ? 405 : 120; }

int SeriesAreaHeight(int windowMode, bool small, int mainWindowWidth)
{
    // A width of 1000 gives 530 here and 410 in mode 0; a width of 700 falls to the lower limits,
    // 265 and 120.
    if (windowMode != 0)
        return std::max(mainWindowWidth - 470, 265);
    if (small)
        return 120;
    return std::max(mainWindowWidth - 590, 120);
}

int FittedSeriesAreaHeight(int wanted, int availableHeight, int restOfWindow, int minimum)
{
    if (availableHeight <= 0)
        return wanted;
    // With 405 wanted, 700 available and 500 for the rest, the result is 200; with 550 available
    // only 50 would remain, and the minimum of 120 wins.
    return std::max(std::min(wanted, availableHeight - restOfWindow), std::min(minimum, wanted));
}

QString SeriesTitle(const QString &fileName, bool addExtension)
{
    // The last dot counts: "a.b.tif" becomes "a.b", or "a.b_tif" with the extension.
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return fileName;
    const QString base = fileName.left(dot);
    if (!addExtension)
        return base;
    return base + QLatin1Char('_') + fileName.mid(dot + 1);
}

int PreviewProgress(int maximum, int index, int count)
{
    if (count <= 0)
        return maximum;
    const float m = float(maximum);
    // For a maximum of 100 and 4 boxes, index 0 gives 85 and index 3 gives 100.
    return int(m * 0.8f + m * 0.2f * float(index + 1) / float(count));
}

QString Tooltip(const QString &text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}

QString RunEndText(int written, const QString &folder, bool cancelled)
{
    const auto tr = [](const char *text) { return QCoreApplication::translate("HDRBatchWindow", text); };
    const QString how = cancelled ? tr(QT_TRANSLATE_NOOP("HDRBatchWindow", "Stapelverarbeitung abgebrochen"))
                                  : tr(QT_TRANSLATE_NOOP("HDRBatchWindow", "Stapelverarbeitung beendet"));
    const QString where = QDir::toNativeSeparators(folder);
    // Number and folder go in with one arg() call, so a "%1" in the folder's name is not replaced.
    QString what;
    if (written <= 0)
        what = tr(QT_TRANSLATE_NOOP("HDRBatchWindow", "keine Datei gespeichert"));
    else if (written == 1)
        what = tr(QT_TRANSLATE_NOOP("HDRBatchWindow", "1 Datei gespeichert in %1")).arg(where);
    else
        what = tr(QT_TRANSLATE_NOOP("HDRBatchWindow", "%1 Dateien gespeichert in %2")).arg(QString::number(written), where);
    return how + QStringLiteral(": ") + what;
}

std::vector<SSharpenEntry> SharpenEntriesOf(const QStringList &dockEntries)
{
    std::vector<SSharpenEntry> entries;
    // Entry n of the result is entry n + 1 of the dock.
    for (int i = 1; i < dockEntries.size(); ++i)
        entries.push_back({dockEntries[i].isEmpty(), dockEntries[i]});
    return entries;
}

QList<QPair<QString, int>> PresetSelectorEntries(const std::vector<SPresetCard> &cards)
{
    QList<QPair<QString, int>> entries;
    for (size_t i = 0; i < cards.size(); ++i)
        if (cards[i].loaded)
            entries.append({cards[i].title, int(i)});
    return entries;
}

int PresetSelectorDefault(const std::vector<SPresetCard> &cards)
{
    // If the second of three cards did not load and the third is marked, the result is 1, not 2.
    int position = 0, chosen = 0;
    for (const SPresetCard &card : cards) {
        if (!card.loaded)
            continue;
        if (card.currentMark)
            chosen = position;
        ++position;
    }
    return chosen;
}

} // namespace BatchRules
