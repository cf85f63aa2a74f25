#pragma once
// The batch window's rules that need no window: the height of its series
// area, the title of a series box, the progress of the preview run, the
// rich tooltips and the mirrored selector lists. The window and the tests
// share them.

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace BatchRules {

// Height of the series area when the window is built: 405 pixels on a
// primary screen at least 900 pixels wide, 120 below.
int InitialSeriesAreaHeight(int screenWidth);

// Height of the series area from the main window's width: the image
// browser (any mode but 0) w - 470, at least 265; batch processing 120 when
// small, else w - 590, at least 120.
int SeriesAreaHeight(int windowMode, bool small, int mainWindowWidth);

// The series area's height that lets the whole window fit the screen's
// available height: `wanted`, but no more than what the rest of the window
// (its other rows and its frame) leaves; at least `minimum` (or `wanted`
// when that is lower), so that a box stays in view on a very low screen. An
// unknown available height (0 or less) leaves `wanted` as it is.
int FittedSeriesAreaHeight(int wanted, int availableHeight, int restOfWindow, int minimum = 120);

// A series box's title from its first file name: the part before the last
// "." and, when addExtension, "_" and the part after it. A name without a
// dot is the title itself.
QString SeriesTitle(const QString &fileName, bool addExtension);

// The progress value after the preview of series `index` of `count`: the
// load's 80 % plus the previews' share, truncated as the bar shows it.
int PreviewProgress(int maximum, int index, int count);

// With this many series boxes or more no preview is computed.
constexpr int kMaxPreviewSeries = 250;

// The rich tooltip of every control: "<H3><p>" + text + "</p></H3><p></p>".
QString Tooltip(const QString &text);

// The status line after a run: finished or cancelled, how many files were
// written and into which folder ("Stapelverarbeitung beendet: 5 Dateien
// gespeichert in /home/anna/Ausgabe"), translated in "HDRBatchWindow".
QString RunEndText(int written, const QString &folder, bool cancelled);

// One entry of the sharpening selector, mirrored from the post-processing
// dock's sharpening preset box from its second entry on: an empty text is a
// separator.
struct SSharpenEntry {
    bool separator = false;
    QString text;
};
std::vector<SSharpenEntry> SharpenEntriesOf(const QStringList &dockEntries);

// One card of the presets dock as the post-processing preset selector sees
// it.
struct SPresetCard {
    QString title;
    bool loaded = true;       // its preset file loaded
    bool currentMark = false; // the dock's current-preset mark
};
// The selector's entries: (title, card index) of every card that loaded.
QList<QPair<QString, int>> PresetSelectorEntries(const std::vector<SPresetCard> &cards);
// The entry the reset selects: the count position (among the loaded cards)
// of the last loaded card that carries the mark, 0 when none does.
int PresetSelectorDefault(const std::vector<SPresetCard> &cards);

} // namespace BatchRules
