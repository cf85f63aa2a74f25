#pragma once
// The rule by which the presets dock shows a card, apart from the widgets:
// the checked category button keeps the cards of its category, and the
// search line then keeps those whose name (in either language) or
// translated search tag holds its text; the tag list offers the parts of the
// presets' search tags.

#include <QString>
#include <QStringList>

class CPostProcessing;

namespace presetsdock {

// True when the preset is filed under the category `key` (a preset file's
// "Category", as the category buttons carry it).
bool InCategory(const CPostProcessing &preset, const QString &key);
// The name of one of the program's presets in the interface's other
// language (context "PPPresetOtherLanguage" of the translation); empty for
// a user's preset.
QString OtherLanguageName(const CPostProcessing &preset);
// True when the preset's shown name, its name in the other language or its
// translated search tag holds `text`, whatever the case; an empty text is
// held by every preset.
bool MatchesSearch(const CPostProcessing &preset, const QString &text);
// The entries a preset's translated search tag adds to the tag list (where
// not there yet): the parts of the tag between its commas, trimmed, in
// order (the category's word, the operator type's, the name); none for an
// empty tag. Picking an entry puts it into the search line.
QStringList TagListEntries(const QString &translatedTag);

} // namespace presetsdock
