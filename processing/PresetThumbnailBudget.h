#pragma once
// How large the presets dock renders a card's thumbnail so that no single
// render holds the interface thread longer than the budget. A render's time
// is a fixed part (the stages every render runs, an operator's tables)
// plus a part that grows with its area. One timed render of area a that
// took t milliseconds bounds a render of area A >= a by t * A / a (as if
// the fixed part were nothing). A card whose cost is not known yet is
// first rendered small (a sixteenth of the area); the dock then renders it
// at the largest area the bound keeps within the budget, and at the full
// size whenever that fits. When that leaves no larger render, a render at
// the smallest share is timed as well: two timed renders of different
// areas tell the fixed part from the part that grows, and a card whose
// time is mostly fixed is then rendered at its full size, as a smaller
// render would save little.
//
// A render's time grows at most in proportion to its area, so a larger
// render that took longer per pixel than a smaller one was slowed by
// something else (the machine, a one-time cost): such a pair tells no
// fixed part, and the render of the lower time per pixel bounds the rest.
// Otherwise one slow timing would hold a card at its small first picture
// for the whole pass.
//
// A card whose look is drawn from detail finer than its pixel is rendered
// from a larger picture and made small: its first render at the card's
// area (shown at the first render's size), then the largest area up to
// the whole photograph that the bound keeps within the budget.

#include <QSize>

namespace presetthumbs {

// The timed renders of a card: the last one, and an earlier one at another
// area when there was one (its area 0: none). An area of 0: not known.
struct SCost {
    double area = 0.0;
    double ms = 0.0;
    double otherArea = 0.0;
    double otherMs = 0.0;
};

// The area of the first render of a card of unknown cost, as a share of
// the full area, and the smallest share ever rendered.
constexpr double kProbeShare = 1.0 / 16.0;
constexpr double kSmallestShare = 1.0 / 64.0;
// The share of the budget a render is planned for, so that the usual
// spread of a render's time stays inside it.
constexpr double kPlanShare = 0.8;

// Adds a timed render to the card's cost: it becomes the last one; of the
// two before it, the one whose area lies farther from its area is kept
// beside it, so that the two tell the fixed part as well as they can.
void Record(SCost &cost, double area, double ms);
// The fixed part (ms) and the milliseconds a pixel of the card's render
// takes, from two timed renders whose areas are at least half as large
// again apart; false with fewer.
bool FixedAndPerPixel(const SCost &cost, double *fixedMs, double *msPerPixel);
// The area (pixels) to render next for a thumbnail of fullArea pixels
// within budgetMs.
double NextArea(double fullArea, const SCost &cost, double budgetMs);
// The bound on the time of a render of `area` pixels; 0 for a card of
// unknown cost (its first render is the small one).
double PredictedMs(double area, const SCost &cost);
// The largest area (pixels) whose bound stays within budgetMs, uncut;
// 0 for a card of unknown cost.
double AreaWithinBudget(const SCost &cost, double budgetMs);
// A box of about `area` pixels with the shape of `full`, at least 1 x 1
// and at most `full`.
QSize BoxOfArea(const QSize &full, double area);
// The picture the first render of a look drawn from detail finer than its
// pixel is made from, for a first render of `shown` of a photograph of
// `photo`, within `budgetArea` pixels. Such a look is computed at its
// render's pixel, and the saved result computes it at the photograph's: a
// shown pixel takes from the photograph the full-size pixels under it, so
// the render samples it with a lattice of up to ceil(1 / scale) points a
// side (the render scale's lattice rule; the photograph itself at most),
// as many as the budget holds. The box is `shown` times the points a side,
// cut to the photograph; empty when the budget holds no more than one
// point a side.
QSize FinerSourceBox(const QSize &photo, const QSize &shown, double budgetArea);
// Whether a card rendered at renderedArea in this pass is to be rendered
// again larger: the next area is more than half as large again.
bool WorthRefining(double renderedArea, double fullArea, const SCost &cost, double budgetMs);
// The area of a render that is only timed, not shown, for a card rendered
// at renderedArea in this pass: the smallest share, when what the card's
// timed renders tell leaves no larger render and none of them was about
// that small (the two timed areas far apart tell the split best); 0
// otherwise.
double TimingArea(double renderedArea, double fullArea, const SCost &cost, double budgetMs);

} // namespace presetthumbs
