#pragma once
// The rule by which the presets dock shows a card, apart from the widgets:
// the checked category button keeps the cards of its category, and the
// search line then keeps those whose name or translated search tag holds
// its text; the tag list offers the presets' search tags and their words.

#include <QString>
#include <QStringList>

class CPostProcessing;

namespace presetsdock {

// True when the preset is filed under the category `key` (a preset file's
// "Category", as the category buttons carry it).
bool InCategory(const CPostProcessing &preset, const QString &key);
// True when the preset's shown name or its translated search tag holds
// `text`, whatever the case; an empty text is held by every preset.
bool MatchesSearch(const CPostProcessing &preset, const QString &text);
// The entries a preset's translated search tag adds to the tag list (where
// not there yet): the whole tag, then each of its words; none for an empty
// tag. Picking an entry puts it into the search line.
QStringList TagListEntries(const QString &translatedTag);

} // namespace presetsdock
