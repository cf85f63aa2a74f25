// The sharpening panel's 48 built-in presets: each sets the photographic
// sliders, the method, the general-sharpness type and the eleven method
// sliders at once; the preset combobox lists those of the checked category.
#include "processing/HDRPostProcessingDockWidget.h"

#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRSlider.h"

#include <QIcon>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// Turns a choice in the sharpening preset combobox into slider and button states. The category
// decides which preset numbers are listed. Each entry carries its number as item data; the
// selection handler reads that number back, copies the table row into the widgets, publishes the
// settings and then asks for a new image. Number 0 is the user entry, which has no table row, so
// choosing it changes no slider. Row positions and preset numbers differ, because separators take
// up rows too. Names are stored untranslated and go through tr() when the list is filled.
const char *const kUserEntry = QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: Benutzer");

// Name, method, type (0 Lum, 1 RGB), fog, brillance, brightness, colour,
// detail, general sharpness (intensity, quality, denoise), de-blur
// (intensity, radius, quality, fineness, denoise), portrait (intensity,
// fineness, denoise).
const HDRPostProcessingDockWidget::SSharpenPreset kPresets[48] = {
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: Originalbild-Deblur"), 1, 0, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.112f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f, 0.0f}, // 1
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: Originalbild-Allg"), 0, 0, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.112f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f, 0.0f}, // 2
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: Originalbild-Portrait"), 2, 0, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.112f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f, 0.0f}, // 3
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: Schärfe leicht verbessern"), 0, 0, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.15f, 0.223f, 0.1f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f, 0.0f}, // 4
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: Schärfe verbessern"), 0, 0, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.25f, 0.223f, 0.12f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f, 0.0f}, // 5
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: Schärfe stark verbessern"), 0, 0, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.334f, 0.15f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f, 0.0f}, // 6
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: Schärfe sehr stark verbessern"), 0, 0, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.8f, 0.445f, 0.2f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f, 0.0f}, // 7
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: farbstarkes Bild schärfen"), 0, 1, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.4f, 0.223f, 0.16f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f, 0.0f}, // 8
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: leichten Dunst entfernen"), 1, 0, 0.25f, 0.1f, 0.55f, 0.5f, 0.5f, 0.0f, 0.112f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f, 0.0f}, // 9
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: deutlichen Dunst entfernen"), 1, 0, 0.4f, 0.15f, 0.585f, 0.475f, 0.5f, 0.0f, 0.112f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f, 0.0f}, // 10
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: starken Dunst entfernen"), 1, 0, 0.6f, 0.22f, 0.625f, 0.45f, 0.5f, 0.0f, 0.112f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f, 0.0f}, // 11
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: intensiven Dunst entfernen"), 1, 0, 0.85f, 0.3f, 0.67f, 0.425f, 0.5f, 0.0f, 0.112f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f, 0.0f}, // 12
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: geringe Verwacklung korrigieren"), 1, 0, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.112f, 0.0f, 0.6f, 0.35f, 0.5f, 0.5f, 0.22f, 0.0f, 0.5f, 0.0f}, // 13
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: feine Verwacklung korrigieren"), 1, 0, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.112f, 0.0f, 0.9f, 0.25f, 0.75f, 0.9f, 0.33f, 0.0f, 0.5f, 0.0f}, // 14
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: deutliche Verwacklung korrigieren"), 1, 0, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.112f, 0.0f, 0.75f, 0.55f, 0.65f, 0.5f, 0.35f, 0.0f, 0.5f, 0.0f}, // 15
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: starke Verwacklung korrigieren"), 1, 0, 0.0f, 0.0f, 0.5f, 0.5f, 0.55f, 0.0f, 0.112f, 0.0f, 0.9f, 0.75f, 0.75f, 0.5f, 0.42f, 0.0f, 0.5f, 0.0f}, // 16
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: intensive Verwacklung korrigieren"), 1, 0, 0.0f, 0.0f, 0.5f, 0.5f, 0.55f, 0.0f, 0.112f, 0.0f, 0.95f, 0.9f, 0.85f, 0.6f, 0.48f, 0.0f, 0.5f, 0.0f}, // 17
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: maximale Verwacklung korrigieren"), 1, 0, 0.0f, 0.0f, 0.5f, 0.5f, 0.6f, 0.0f, 0.112f, 0.0f, 1.0f, 1.0f, 1.0f, 0.8f, 0.5f, 0.0f, 0.5f, 0.0f}, // 18
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: Porträt - geringe Schärfe"), 2, 0, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.112f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.35f, 0.8f, 0.15f}, // 19
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: Porträt - feine Schärfe"), 2, 0, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.112f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.55f, 0.75f, 0.2f}, // 20
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: Porträt - deutliche Schärfe"), 2, 0, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.112f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.75f, 0.65f, 0.25f}, // 21
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: Porträt - hohe Schärfe"), 2, 0, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.112f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.9f, 0.55f, 0.3f}, // 22
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: Porträt - Soft-Look"), 2, 0, 0.0f, 0.2f, 0.55f, 0.5f, 0.1f, 0.0f, 0.112f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.3f, 0.5f, 0.45f}, // 23
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: Porträt - Schwarz-Weiß"), 2, 0, 0.0f, 0.2f, 0.5f, 0.0f, 0.6f, 0.0f, 0.112f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.55f, 0.6f, 0.275f}, // 24
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: Landschaft - leichte Schärfe"), 2, 0, 0.05f, 0.05f, 0.5f, 0.5f, 0.5f, 0.0f, 0.112f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.25f, 0.7f, 0.125f}, // 25
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: Landschaft - feine Schärfe"), 2, 0, 0.1f, 0.1f, 0.5f, 0.5f, 0.5f, 0.0f, 0.112f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.4f, 0.7f, 0.2f}, // 26
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: Landschaft - deutliche Schärfe"), 2, 0, 0.15f, 0.2f, 0.5f, 0.5f, 0.5f, 0.0f, 0.112f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.55f, 0.6f, 0.275f}, // 27
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: Landschaft - hohe Schärfe"), 2, 0, 0.2f, 0.3f, 0.5f, 0.5f, 0.5f, 0.0f, 0.112f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.65f, 0.5f, 0.325f}, // 28
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: Landschaft - Soft-Look"), 2, 0, 0.0f, 0.1f, 0.5f, 0.5f, 0.3f, 0.0f, 0.112f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.4f, 0.5f, 0.2f}, // 29
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: Landschaft - farbenfroh"), 2, 0, 0.2f, 0.2f, 0.6f, 0.55f, 0.6f, 0.0f, 0.112f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.45f, 0.6f, 0.3f}, // 30
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: Landschaft - blaue Stunde"), 2, 0, 0.35f, 0.4f, 0.6f, 0.525f, 0.45f, 0.0f, 0.112f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.35f, 0.5f, 0.2f}, // 31
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: Landschaft - HDR-Look"), 2, 0, 0.7f, 0.0f, 0.7f, 0.5f, 0.6f, 0.0f, 0.112f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.3f, 0.5f, 0.18f}, // 32
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: Foto - hohe Bildtiefe"), 0, 0, 0.2f, 0.6f, 0.4f, 0.5f, 0.55f, 0.15f, 0.112f, 0.25f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f, 0.0f}, // 33
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: Foto - leuchtend"), 0, 0, 0.25f, 0.65f, 0.7f, 0.5f, 0.4f, 0.1f, 0.112f, 0.2f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f, 0.0f}, // 34
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: Foto - farbenfroh"), 0, 1, 0.1f, 0.4f, 0.45f, 0.575f, 0.55f, 0.1f, 0.112f, 0.3f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f, 0.0f}, // 35
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: Foto - weich"), 0, 0, 0.15f, 0.5f, 0.5f, 0.5f, 0.05f, 0.1f, 0.112f, 0.4f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f, 0.0f}, // 36
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: Foto - bleach"), 0, 0, 0.2f, 0.5f, 0.65f, 0.15f, 0.4f, 0.15f, 0.112f, 0.4f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f, 0.0f}, // 37
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: Foto - Nachtaufnahme"), 2, 0, 0.5f, 0.7f, 0.75f, 0.5f, 0.4f, 0.0f, 0.112f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.4f, 0.5f, 0.3f}, // 38
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: Foto - Detail"), 0, 0, 0.5f, 0.65f, 0.625f, 0.4f, 0.75f, 0.1f, 0.112f, 0.6f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f, 0.0f}, // 39
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: Foto - dramatisch"), 2, 0, 0.6f, 0.3f, 0.5f, 0.25f, 0.7f, 0.0f, 0.112f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.2f, 0.25f, 0.65f}, // 40
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: leichter Dunst & Unschärfe"), 1, 0, 0.25f, 0.1f, 0.55f, 0.5f, 0.5f, 0.0f, 0.112f, 0.0f, 0.65f, 0.6f, 0.5f, 0.5f, 0.275f, 0.0f, 0.5f, 0.0f}, // 41
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: deutlicher Dunst & Unschärfe"), 1, 0, 0.4f, 0.15f, 0.585f, 0.475f, 0.5f, 0.0f, 0.112f, 0.0f, 0.75f, 0.7f, 0.55f, 0.5f, 0.35f, 0.0f, 0.5f, 0.0f}, // 42
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: starker Dunst & Unschärfe"), 1, 0, 0.6f, 0.22f, 0.625f, 0.45f, 0.5f, 0.0f, 0.112f, 0.0f, 0.85f, 0.8f, 0.6f, 0.5f, 0.45f, 0.0f, 0.5f, 0.0f}, // 43
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: intensiver Dunst & Unschärfe"), 1, 0, 0.85f, 0.3f, 0.67f, 0.425f, 0.5f, 0.0f, 0.112f, 0.0f, 0.95f, 0.9f, 0.65f, 0.5f, 0.5f, 0.0f, 0.5f, 0.0f}, // 44
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: leichte Bildschärfe & Brillanz"), 0, 0, 0.0f, 0.25f, 0.55f, 0.5f, 0.5f, 0.25f, 0.223f, 0.1f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f, 0.0f}, // 45
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: starke Bildschärfe & Brillanz"), 0, 0, 0.0f, 0.4f, 0.575f, 0.525f, 0.5f, 0.4f, 0.334f, 0.18f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f, 0.0f}, // 46
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: weiches Schwarz/Weiß"), 0, 0, 0.3f, 0.5f, 0.575f, 0.0f, 0.25f, 0.0f, 0.112f, 0.35f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f, 0.0f}, // 47
    {QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "ShPr: tiefes Schwarz/Weiß"), 0, 0, 0.5f, 0.8f, 0.45f, 0.0f, 0.7f, 0.15f, 0.112f, 0.25f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f, 0.0f}, // 48
};

} // namespace

// Looks up a preset by its number, which counts from 1: number 9 gives kPresets[8]. The user entry
// 0, the separator mark -1 and numbers above 48 give null, which SetSharpenPresetByIndex takes as
// nothing to apply. The pointer refers to the constant table, so the caller neither frees nor
// changes it.
const HDRPostProcessingDockWidget::SSharpenPreset *HDRPostProcessingDockWidget::SharpenPreset(int number)
{
    // The bound repeats the table's size. A longer table needs this test and the ranges in
    // SharpenPresetList extended with it, or the added rows cannot be reached.
    if (number < 1 || number > 48)
        return nullptr;
    return &kPresets[number - 1];
}

// Gives a category's combobox contents as preset numbers in row order, with 0 for the user entry
// and -1 for a separator. Element n becomes row n, so moving an element moves its row;
// SharpenSetPresetResetVisibility relies on the original-image preset standing at row 1. Category
// 2 gives 0, 1, -1, 9, 10, 11, 12, so row 4 holds preset 10.
QVector<int> HDRPostProcessingDockWidget::SharpenPresetList(int category)
{
    // Both ends are included: range(l, 4, 8) appends 4, 5, 6, 7 and 8.
    auto range = [](QVector<int> &l, int a, int b) {
        for (int i = a; i <= b; ++i)
            l << i;
    };
    // The braces make a list with one element, the 0 of the user entry. Round brackets would make
    // an empty list and move each later entry up one row.
    QVector<int> l{0};
    switch (category) {
    // The full list holds the user entry, preset 1 and presets 4 to 48 in six groups, which makes
    // 47 entries and six separators. Presets 1 to 3 differ only in their method, and this list
    // takes just the first of them.
    case 0:
        l << 1 << -1;
        range(l, 4, 8);
        l << -1;
        range(l, 9, 12);
        l << -1;
        range(l, 13, 18);
        l << -1;
        range(l, 19, 24);
        l << -1;
        range(l, 25, 32);
        l << -1;
        range(l, 33, 48);
        break;
    // Categories 1 to 5 open with the original-image preset whose method matches their group:
    // preset 2 has method 0 like presets 4 to 8, preset 1 has method 1 like 9 to 18, preset 3 has
    // method 2 like 19 to 32.
    case 1: l << 2 << -1; range(l, 4, 8); break;
    case 2: l << 1 << -1; range(l, 9, 12); break;
    case 3: l << 1 << -1; range(l, 13, 18); break;
    case 4: l << 3 << -1; range(l, 19, 24); break;
    case 5: l << 3 << -1; range(l, 25, 32); break;
    // This group mixes the methods: most rows use method 0, but 38 and 40 use 2 and 41 to 44 use
    // 1. Choosing an entry here can therefore check a different method button than the entry
    // before it.
    case 6: l << 2 << -1; range(l, 33, 48); break;
    // Leaves the user entry and a separator, so there is no preset to choose, and row 1 is the
    // separator.
    default: l << -1; break; // no category checked
    }
    return l;
}

// Rebuilds the list for the current category. It ends up on row 0, the user entry, because Qt
// makes the first item added to an empty combobox the current one and later additions leave that
// alone. The refill itself therefore applies no preset; a caller that wants another row shown
// selects it afterwards, for instance with SharpenPresetComboBoxToIndex.
void HDRPostProcessingDockWidget::SetSharpenPresetComboBoxByCategory()
{
    GUI::CComboBox *combo = m_pSharpenPresetComboBox;
    if (!combo)
        return;
    // The signals stay on: the emptied list and the first entry reach the
    // handler with preset number 0, which only updates the reset button.
    combo->clear();
    for (int n : SharpenPresetList(SharpenCurrentCategory())) {
        // Handled before the name lookup, since -1 would index the table at -2.
        if (n < 0) {
            combo->insertSeparator(combo->count());
            continue;
        }
        // The user entry needs its own name, because n - 1 would point before the start of the
        // table.
        const char *name = n == 0 ? kUserEntry : kPresets[n - 1].name;
        // The number is stored as item data, where the handlers read it. The row would not do,
        // since each separator shifts the rows after it.
        combo->addItem(QIcon(), tr(name), n);
    }
}

// Writes one table row into the panel and publishes the result. It neither moves the combobox nor
// asks for a new image itself; SharpenPresetComboBoxChanged does that afterwards. A number without
// a table row returns before anything is touched. The panel's sliders and buttons must exist
// before a valid number is passed, because they are used without a null test.
void HDRPostProcessingDockWidget::SetSharpenPresetByIndex(int number)
{
    const SSharpenPreset *p = SharpenPreset(number);
    if (!p)
        return;
    m_pSharpenGeneralFogSlider->SetValueF(p->fog);
    m_pSharpenGeneralBrillanceSlider->SetValueF(p->brillance);
    m_pSharpenGeneralBrightnessSlider->SetValueF(p->brightness);
    m_pSharpenGeneralColorSlider->SetValueF(p->color);
    m_pSharpenGeneralDetailSlider->SetValueF(p->detail);
    // The order of this array gives the method numbers their meaning: 0 checks the first button, 1
    // the second, 2 the third.
    QPushButton *methods[] = {m_pSharpenCategory1Button, m_pSharpenCategory2Button, m_pSharpenCategory3Button};
    for (int i = 0; i < 3; ++i) {
        // setChecked() emits toggled() when the state changes. The buttons change one after
        // another, so a listener could otherwise see two of them checked, or none, on the way.
        const QSignalBlocker block(methods[i]);
        methods[i]->setChecked(i == p->method);
    }
    {
        // Both buttons are set from the same value, so one ends up checked and the other not:
        // presets 8 and 35 have type 1 and check RGB, the rest check Lum.
        const QSignalBlocker a(m_pSharpenCat1TypLumButton), b(m_pSharpenCat1TypRGBButton);
        m_pSharpenCat1TypLumButton->setChecked(p->type == 0);
        m_pSharpenCat1TypRGBButton->setChecked(p->type == 1);
    }
    // The sliders of all three methods are written, whichever method the preset uses. The table
    // gives the unused methods zero intensity and zero denoise, so nothing of an earlier choice
    // stays behind: going from preset 13 to 19 takes the de-blur intensity from 0.6 to 0 and the
    // portrait intensity from 0 to 0.35.
    m_pSharpenCat1IntensitySlider->SetValueF(p->gInt);
    m_pSharpenCat1QualitySlider->SetValueF(p->gQual);
    m_pSharpenCat1DeNoiseSlider->SetValueF(p->gDeN);
    m_pSharpenCat2IntensitySlider->SetValueF(p->dInt);
    m_pSharpenCat2RadiusSlider->SetValueF(p->dRad);
    m_pSharpenCat2QualitySlider->SetValueF(p->dQual);
    m_pSharpenCat2FeinheitSlider->SetValueF(p->dFein);
    m_pSharpenCat2DeNoiseSlider->SetValueF(p->dDeN);
    m_pSharpenCat3IntensitySlider->SetValueF(p->pInt);
    m_pSharpenCat3FeinheitSlider->SetValueF(p->pFein);
    m_pSharpenCat3DeNoiseSlider->SetValueF(p->pDeN);
    // From here on the panel is brought in line with the new values. Run any earlier, these calls
    // would work on a mix of the old settings and the new preset.
    SharpenResetGeneralButtonEnable();
    SharpenResetCat1ButtonEnable();
    SharpenResetCat2ButtonEnable();
    SharpenResetCat3ButtonEnable();
    SharpenSetVisibleCategoryElements();
    SharpenCat1SliderEnabled();
    SharpenCat2SliderEnabled();
    SharpenCat3SliderEnabled();
    // Comes last so that the whole preset is in place when the settings go out.
    PublishSharpenSettings();
}

// Applies the entry the combobox shows at the moment, for example after
// SharpenPresetComboBoxToIndex has moved the selection without applying it. Unlike
// SharpenPresetComboBoxChanged, it makes no call of its own to recalculate the image or to update
// the reset button. On the user entry it does nothing.
void HDRPostProcessingDockWidget::SetSharpenPresetByComboBoxIndex()
{
    const QVariant data = m_pSharpenPresetComboBox->currentData();
    SetSharpenPresetByIndex(data.isValid() ? data.toInt() : 0);
}

// Ignores the row it is given and reads the preset number from the current item's data. The
// recalculation comes after the widgets are written, so that it finds the new values in place.
void HDRPostProcessingDockWidget::SharpenPresetComboBoxChanged(int)
{
    if (!m_pSharpenPresetComboBox)
        return;
    // Separators and an empty selection carry no number: 0, nothing applied.
    const QVariant data = m_pSharpenPresetComboBox->currentData();
    const int n = data.isValid() ? data.toInt() : 0;
    SharpenSetPresetResetVisibility();
    SetSharpenPresetByIndex(n);
    // Keeps a refill of the list from starting a calculation, since both of its signals arrive
    // here as 0. The user entry changes no slider, so it needs no new image either.
    if (n > 0)
        SharpenRecalcImage();
}

// Shows a row without applying its preset. The blocked signals keep the handler from running, so
// the sliders stay as they are and the visibility update has to be called here. The argument is a
// row, not a preset number: with category 1 listed, index 3 shows preset 4.
void HDRPostProcessingDockWidget::SharpenPresetComboBoxToIndex(int index)
{
    {
        const QSignalBlocker block(m_pSharpenPresetComboBox);
        m_pSharpenPresetComboBox->setCurrentIndex(index);
    }
    SharpenSetPresetResetVisibility();
}

// Hides the reset button on row 1, which in categories 0 to 6 is the original-image preset with
// its zero fog, brillance and intensities, and shows it on other rows, including -1 for an empty
// list. copyToOriginalClicked depends on this state: it clicks the button only when it is not
// hidden.
void HDRPostProcessingDockWidget::SharpenSetPresetResetVisibility()
{
    if (!m_pSharpenCatResetButton || !m_pSharpenPresetComboBox)
        return;
    m_pSharpenCatResetButton->setVisible(m_pSharpenPresetComboBox->currentIndex() != 1);
}
