#pragma once
// Which installed font families the "Font..." menu offers: plain text faces
// of well-known families, without the display, symbol, narrow, light or
// italic cuts.

#include <QStringList>

// The offered families of `families`, in their order, at most `limit`.
QStringList OfferedFontFamilies(const QStringList &families, int limit = 99);
bool IsOfferedFontFamily(const QString &family);
