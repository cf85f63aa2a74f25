#pragma once
// The resort-only copy: instead of calculating, a run copies the files of
// every ticked series into the target folder under names built from a name
// mask ("Name_###_##" gives Name_001_01.CR2), optionally into one subfolder
// per series named after the box, optionally deleting the originals. A
// copy never replaces a file; a subfolder name is a plain name that stays
// inside the target; an original is deleted only after its copy was read
// back equal to it.

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace BatchResort {

// The characters a mask may hold: A-Z a-z 0-9 - + ( ) _ blank # & $.
bool IsMaskCharacter(QChar c);
// Every character outside the set replaced by "_" ("a/b.c%" gives "a_b_c_").
QString FilterMask(const QString &mask);
// "Name_###_##".
QString DefaultMask();

// The name pattern of a mask: each run of n "#" a zero-padded field of
// width n; none gives "_%03d_%02d" appended, one gives "_%02d" appended.
// `fields` receives the number of "#" runs of the mask.
QString PatternOfMask(const QString &mask, int *fields = nullptr);
// A base name from the pattern: the first field the series number, the
// second the image number, further ones 0; wider numbers written in full.
QString BaseName(const QString &pattern, int series, int image);

// A box title as a subfolder name: no separators, no "." or "..", no
// control characters; never empty.
QString SubfolderName(const QString &title);

struct SResortItem {
    quint32 index = 0;
    QString title;
    bool checked = false;
    QStringList paths;
};

struct SResortOptions {
    QString targetFolder;
    QString mask;
    bool deleteSources = false;
    bool subfolder = true;
};

struct SResortReport {
    QStringList copied;       // destination paths
    QStringList deleted;      // originals removed after a verified copy
    QStringList failures;     // log lines: name and reason
};

// The copy over the array of boxes (entryCount slots; items are the
// non-empty ones). Series number = entryCount - index. After each box,
// removeBox(index) and progress(1 - index / entryCount) are called (either
// may be empty).
SResortReport Run(const QVector<SResortItem> &items, int entryCount, const SResortOptions &options,
                  const std::function<void(quint32)> &removeBox = {},
                  const std::function<void(float)> &progress = {});

} // namespace BatchResort
