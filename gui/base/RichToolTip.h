#pragma once
// The house form of a tool tip: the text as a heading line, which Qt shows
// as rich text, so that long tips wrap instead of running across the screen.

#include <QString>

namespace GUI {

inline QString tip(const QString &text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}

} // namespace GUI
