#pragma once
// How large the presets dock renders a card's thumbnail so that no single
// render holds the interface thread longer than the budget. A render's time
// grows with its area at most in proportion (a fixed part only makes a
// small render relatively dearer), so a render of area a that took t
// milliseconds bounds a render of area A >= a by t * A / a. A card whose
// cost is not known yet is first rendered small (a sixteenth of the area);
// the dock then renders it at the largest area the bound keeps within the
// budget, and at the full size whenever that fits.

#include <QSize>

namespace presetthumbs {

// The last timed render of a card: its area in pixels and milliseconds.
// An area of 0: not known.
struct SCost {
    double area = 0.0;
    double ms = 0.0;
};

// The area of the first render of a card of unknown cost, as a share of
// the full area, and the smallest share ever rendered.
constexpr double kProbeShare = 1.0 / 16.0;
constexpr double kSmallestShare = 1.0 / 64.0;

// The area (pixels) to render next for a thumbnail of fullArea pixels
// within budgetMs.
double NextArea(double fullArea, const SCost &cost, double budgetMs);
// The bound on the time of a render of `area` pixels; 0 for a card of
// unknown cost (its first render is the small one).
double PredictedMs(double area, const SCost &cost);
// A box of about `area` pixels with the shape of `full`, at least 1 x 1
// and at most `full`.
QSize BoxOfArea(const QSize &full, double area);
// Whether a card rendered at renderedArea in this pass is to be rendered
// again larger: the next area is more than half as large again.
bool WorthRefining(double renderedArea, double fullArea, const SCost &cost, double budgetMs);

} // namespace presetthumbs
