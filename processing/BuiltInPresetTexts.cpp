// The names and search tags of the built-in presets, so that the translation
// tools find them: the preset files store the German texts, which the
// program translates when it shows them.

#include <QtGlobal>

namespace {

[[maybe_unused]] const char *const kBuiltInPresetNames[] = {
    QT_TRANSLATE_NOOP("PPPreset", "Neutral"),
    QT_TRANSLATE_NOOP("PPPreset", "Klar und frisch"),
    QT_TRANSLATE_NOOP("PPPreset", "Sanfte Tiefe"),
    QT_TRANSLATE_NOOP("PPPreset", "Weite Landschaft"),
    QT_TRANSLATE_NOOP("PPPreset", "Goldene Stunde"),
    QT_TRANSLATE_NOOP("PPPreset", "Klare Linien"),
    QT_TRANSLATE_NOOP("PPPreset", "Kühler Beton"),
    QT_TRANSLATE_NOOP("PPPreset", "Weiches Portrait"),
    QT_TRANSLATE_NOOP("PPPreset", "Portrait Schwarzweiß"),
    QT_TRANSLATE_NOOP("PPPreset", "Traumwelt"),
    QT_TRANSLATE_NOOP("PPPreset", "Grunge"),
    QT_TRANSLATE_NOOP("PPPreset", "Vintage"),
    QT_TRANSLATE_NOOP("PPPreset", "Kontrast Schwarzweiß"),
};

[[maybe_unused]] const char *const kBuiltInPresetTags[] = {
    QT_TRANSLATE_NOOP("PPPresetCategory", "Natürlich, Neutral"),
    QT_TRANSLATE_NOOP("PPPresetCategory", "Natürlich, Klar"),
    QT_TRANSLATE_NOOP("PPPresetCategory", "Natürlich, Weich"),
    QT_TRANSLATE_NOOP("PPPresetCategory", "Landschaft, Klar"),
    QT_TRANSLATE_NOOP("PPPresetCategory", "Landschaft, Warm"),
    QT_TRANSLATE_NOOP("PPPresetCategory", "Architektur, Klar"),
    QT_TRANSLATE_NOOP("PPPresetCategory", "Architektur, Kühl"),
    QT_TRANSLATE_NOOP("PPPresetCategory", "Portrait, Weich"),
    QT_TRANSLATE_NOOP("PPPresetCategory", "Portrait, Schwarzweiß"),
    QT_TRANSLATE_NOOP("PPPresetCategory", "Surreal, Dramatisch"),
    QT_TRANSLATE_NOOP("PPPresetCategory", "Künstlerisch, Retro"),
    QT_TRANSLATE_NOOP("PPPresetCategory", "Künstlerisch, Schwarzweiß"),
};

} // namespace
