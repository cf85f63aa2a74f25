// The names of the film types of the program's film-type file, so that the
// translation tools find them; the panel shows each name translated.
#include <QtGlobal>

namespace {
[[maybe_unused]] const char *const kFilmTypeNames[] = {
    QT_TRANSLATE_NOOP("FilmTypes", "Neutral"),
    QT_TRANSLATE_NOOP("FilmTypes", "Warmer Diafilm"),
    QT_TRANSLATE_NOOP("FilmTypes", "Kühler Diafilm"),
    QT_TRANSLATE_NOOP("FilmTypes", "Farbnegativ Porträt"),
    QT_TRANSLATE_NOOP("FilmTypes", "Kräftige Farben"),
    QT_TRANSLATE_NOOP("FilmTypes", "Verblasstes Farbfoto"),
    QT_TRANSLATE_NOOP("FilmTypes", "Kreuzentwickelt"),
    QT_TRANSLATE_NOOP("FilmTypes", "Abendsonne"),
    QT_TRANSLATE_NOOP("FilmTypes", "Schwarzweiß klassisch"),
    QT_TRANSLATE_NOOP("FilmTypes", "Schwarzweiß hart"),
    QT_TRANSLATE_NOOP("FilmTypes", "Sepia"),
    QT_TRANSLATE_NOOP("FilmTypes", "Infrarot"),
    QT_TRANSLATE_NOOP("FilmTypes", "Traumhaft weich"),
};
} // namespace
