/*
 * Picks font families by case-blind substring tests on their names: a name needs a wanted word and
 * no excluded one, and the list keeps the input's order and duplicates up to its limit.
 */
#include "app/FontFamilyFilter.h"

namespace {
bool containsAny(const QString &name, std::initializer_list<const char *> words)
{
    for (const char *w : words)
        if (name.contains(QLatin1String(w), Qt::CaseInsensitive))
            return true;
    return false;
}
} // namespace

bool IsOfferedFontFamily(const QString &family)
{
    const bool wanted = containsAny(family, {"arial", "calibri", "courier", "lucida", "verdana", "vrinda", "tahoma",
                                             "times", "bold", "regular", "sans"})
                        || containsAny(family, {"century gothic", "myriad pro", "trebuchet ms"});
    if (!wanted)
        return false;
    // An excluded word wins over a wanted one: "Arial Black" gets this far through "arial" and is
    // refused through "black".
    return !containsAny(family, {"book", "haettenschweiler", "marlett", "mistral", "webdings", "wingdings", "Mono",
                                 "ms outlook", "curlz", "light", "black", "semi", "italic", "outline", "serif",
                                 "hand", "script", "brush", "ultra", "extra", "symbol", "calligraphy", "adobe",
                                 "rosewood", "cond", "narrow"});
}

QStringList OfferedFontFamilies(const QStringList &families, int limit)
{
    QStringList offered;
    for (const QString &f : families)
    {
        // Tested before anything is added, so a limit of zero or less gives an empty list.
        if (offered.size() >= limit)
            break;
        if (IsOfferedFontFamily(f))
            offered << f;
    }
    return offered;
}
