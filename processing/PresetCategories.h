#pragma once
// The presets dock's categories, in the order of their filter buttons after
// "Alle" and "Benutzer": the key a preset file gives under "Category" and
// the word of the category's button, translated in the dock's context
// "HDRPresetsDockWidget". The buttons stay hidden; the operator add-on
// package puts the same word into its presets' search tags, so that the
// dock's tag list and search line find the presets of a category.
// Header only: the package's generator reads it without the widgets.

#include <QtGlobal>

#include <cstring>

namespace presetcategories {

struct SCategory {
    const char *key;
    const char *word;
};

inline constexpr SCategory kCategories[] = {
    {"natural", QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Natürlich")},
    {"surreal", QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Surreal")},
    {"landscape", QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Landschaft")},
    {"architecture", QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Architektur")},
    {"portrait", QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Portrait")},
    {"artistic", QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Künstlerisch")},
};

// The untranslated word of the category `key`; null for a key that names
// no category.
inline const char *wordOf(const char *key)
{
    for (const SCategory &c : kCategories)
        if (key && std::strcmp(c.key, key) == 0)
            return c.word;
    return nullptr;
}

} // namespace presetcategories
