#pragma once
// The rules of image stacking around the frame pipeline: the kinds, the
// order of the files, the averages, the master's default name and the
// remembered save format. Plain functions; the main window runs the
// dialogs.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace ImageStacking {

struct SKind
{
    const char *button;  // of the kind box (context CExposureSeries)
    const char *caption; // of the open dialog
    const char *master;  // word of the master's name
};
// Kinds 1 bias, 2 dark, 3 flat, 4 light; anything else gives kind 1.
const SKind &KindAt(int kind);

// Sorted as strings, at most 30000.
QStringList OrderedPaths(QStringList paths);

// The averages of the sums of n frames: integer division for RGB48, and
// sum / 65535 / n in single precision. False (nothing filled) for n < 1.
bool Average(const std::vector<std::uint32_t> &sums, int n, std::vector<std::uint16_t> &rgb48,
             std::vector<float> &floats);

// The first frame's path without its last "." and what follows, then
// "_plus_<n-1>", the part after the last "/" (or "\"), "_" and the
// kind's master word.
QString DefaultName(const QString &firstPath, int n, int kind);

// The save dialog's pre-selected filter of a stored index (empty above 9);
// the index a saved name stores (every ending of the table tested in
// order, the last match kept), or `previous` when none matches.
QString FilterOfIndex(int index);
int IndexOfSavedName(const QString &name, int previous);

} // namespace ImageStacking
