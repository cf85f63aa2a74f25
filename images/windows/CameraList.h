#pragma once
// The supported-camera list and the page the supported-camera window shows
// of it, as plain functions: the rows, the maker words, the page text for
// one maker or all of them, the bytes of the exported page and the size of
// the page view. No widgets, so they are tested and timed on their own.

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

namespace camera_list {

// The camera rows, each a maker word, one blank and a model text, in list
// order. Written at build time from resources/generate/CameraList.txt.
const QStringList &rows();

// The maker words (the text before a row's first blank) in order of their
// first row, each as spelt there. A word that differs from an earlier one
// only in case adds none.
QStringList makerWords(const QStringList &rows);

// The model text of a row: everything after its first blank; empty for a
// row without one.
QString modelText(const QString &row);

// The texts of the page that come from the translations.
struct SPageTexts
{
    QString title;   // the heading before the total number of rows
    QString version; // the version line
    QString filter;  // the caption of the filter line ("Suchfilter")
};

// The HTML page: the heading with the number of all rows, the version line
// and one section per maker in maker order, headed by the maker word and
// the number of its models, each model a paragraph. With a maker (an index
// into makers) a filter line naming it follows the version line and only
// its section is written; any other index writes all sections. A row falls
// under the maker whose word stands before its first blank. Texts are
// escaped, so a "<" in a model or a translation is shown as text.
QString pageText(const QStringList &rows, const QStringList &makers, int maker, const SPageTexts &texts);

// The exported file: "<font face=Arial,Verdana>", the page and one line
// end. The file carries no character-set declaration, so characters
// outside ASCII (umlauts of a translated heading) are written as numeric
// character references, which every browser shows the same whatever
// encoding it assumes.
QByteArray pageFileBytes(const QString &pageText);

// Fixed size of the page view on a screen of the given size: 0.7 x the
// screen height wide and half as tall; while that height is not below the
// screen width, the factor drops by 0.05, at most 13 tries (0.70 .. 0.10),
// the last try standing. Single-precision arithmetic, truncated.
QSize pageViewSize(const QSize &screen);

} // namespace camera_list
