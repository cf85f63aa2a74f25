#include "processing/PresetThumbnailBudget.h"

#include "core/execution/toolkit/MP_renderscale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace presetthumbs {

namespace {

// How many times larger the larger of two areas is.
double Ratio(double a, double b)
{
    return std::max(a, b) / std::max(1e-9, std::min(a, b));
}

// Two timed renders tell the fixed part only when their areas differ this
// much: closer ones leave the slope to the timing's spread.
constexpr double kFitRatio = 1.5;

// The timed render of the lowest time per pixel: the tightest bound on a
// larger render (a render's time grows at most with its area).
void Proportional(const SCost &cost, double *area, double *ms)
{
    *area = cost.area;
    *ms = cost.ms;
    if (cost.otherArea > 0.0 && cost.otherMs * cost.area < cost.ms * cost.otherArea) {
        *area = cost.otherArea;
        *ms = cost.otherMs;
    }
}

// The budget a card may take: twice its fixed part when that alone takes
// more than half the budget.
double Allowed(const SCost &cost, double budgetMs, bool *split, double *fixed, double *perPixel)
{
    *split = FixedAndPerPixel(cost, fixed, perPixel);
    return *split ? std::max(budgetMs, 2.0 * *fixed) : budgetMs;
}

// The largest area whose bound stays within `allowed`, unclamped.
double AreaWithin(const SCost &cost, double allowed, bool split, double fixed, double perPixel, double fullArea)
{
    if (split)
        return perPixel > 0.0 ? (allowed - fixed) / perPixel : fullArea;
    double area = 0.0, ms = 0.0;
    Proportional(cost, &area, &ms);
    // The bound is linear above the timed area; below it the time is taken
    // as falling with the area as well, which holds as long as the fixed
    // part is small.
    return ms > 0.0 ? area * allowed / ms : fullArea;
}

} // namespace

void Record(SCost &cost, double area, double ms)
{
    if (cost.area <= 0.0) {
        cost = {area, ms, 0.0, 0.0};
        return;
    }
    const bool keepLast = cost.otherArea <= 0.0 || Ratio(cost.area, area) >= Ratio(cost.otherArea, area);
    if (keepLast) {
        cost.otherArea = cost.area;
        cost.otherMs = cost.ms;
    }
    cost.area = area;
    cost.ms = ms;
}

bool FixedAndPerPixel(const SCost &cost, double *fixedMs, double *msPerPixel)
{
    if (cost.area <= 0.0 || cost.otherArea <= 0.0 || Ratio(cost.area, cost.otherArea) < kFitRatio)
        return false;
    const bool lastLarger = cost.area > cost.otherArea;
    const double loA = lastLarger ? cost.otherArea : cost.area, loMs = lastLarger ? cost.otherMs : cost.ms;
    const double hiA = lastLarger ? cost.area : cost.otherArea, hiMs = lastLarger ? cost.ms : cost.otherMs;
    // The larger took longer per pixel: its time was spread, not grown.
    if (hiMs * loA > loMs * hiA)
        return false;
    // A smaller render that took longer (the timing's spread) tells no
    // growth: the time is then taken as fixed, at the longer of the two.
    const double k = std::max(0.0, (hiMs - loMs) / (hiA - loA));
    *msPerPixel = k;
    *fixedMs = std::max(0.0, std::max(loMs - k * loA, hiMs - k * hiA));
    return true;
}

double PredictedMs(double area, const SCost &cost)
{
    if (cost.area <= 0.0)
        return 0.0;
    double fixed = 0.0, perPixel = 0.0;
    if (FixedAndPerPixel(cost, &fixed, &perPixel))
        return fixed + perPixel * area;
    double timedArea = 0.0, ms = 0.0;
    Proportional(cost, &timedArea, &ms);
    return ms * std::max(1.0, area / timedArea);
}

double NextArea(double fullArea, const SCost &cost, double budgetMs)
{
    if (fullArea <= 0.0)
        return 0.0;
    if (cost.area <= 0.0)
        return fullArea * kProbeShare;
    double fixed = 0.0, perPixel = 0.0;
    bool split = false;
    // A card whose fixed part alone takes more than half the budget may
    // take twice its fixed part: no smaller render could save more than
    // half of that, and the smaller picture would lose the look.
    const double allowed = Allowed(cost, budgetMs, &split, &fixed, &perPixel);
    if (PredictedMs(fullArea, cost) <= allowed)
        return fullArea;
    // The smallest share keeps the picture recognisable.
    return std::clamp(AreaWithin(cost, allowed, split, fixed, perPixel, fullArea), fullArea * kSmallestShare,
                      fullArea);
}

double AreaWithinBudget(const SCost &cost, double budgetMs)
{
    if (cost.area <= 0.0 || !(budgetMs > 0.0))
        return 0.0;
    double fixed = 0.0, perPixel = 0.0;
    const bool split = FixedAndPerPixel(cost, &fixed, &perPixel);
    if (split && fixed >= budgetMs)
        return 0.0;
    return std::max(0.0, AreaWithin(cost, budgetMs, split, fixed, perPixel, std::numeric_limits<double>::max()));
}

QSize BoxOfArea(const QSize &full, double area)
{
    if (full.width() <= 0 || full.height() <= 0)
        return QSize();
    const double fullArea = double(full.width()) * double(full.height());
    const double scale = std::sqrt(std::clamp(area / fullArea, 0.0, 1.0));
    return QSize(std::clamp(int(std::floor(full.width() * scale)), 1, full.width()),
                 std::clamp(int(std::floor(full.height() * scale)), 1, full.height()));
}

QSize FinerSourceBox(const QSize &photo, const QSize &shown, double budgetArea)
{
    if (photo.isEmpty() || shown.isEmpty() || !(budgetArea > 0.0))
        return QSize();
    const MP_RenderScale scale = MP_RenderScale::of(photo.width(), photo.height(), shown.width(), shown.height());
    const double points = std::min(budgetArea, double(std::numeric_limits<std::size_t>::max() / 2));
    const int k = scale.lattice(std::size_t(points), std::numeric_limits<int>::max());
    if (k <= 1)
        return QSize();
    return QSize(std::min(photo.width(), shown.width() * k), std::min(photo.height(), shown.height() * k));
}

bool WorthRefining(double renderedArea, double fullArea, const SCost &cost, double budgetMs)
{
    if (renderedArea >= fullArea)
        return false;
    return NextArea(fullArea, cost, budgetMs) > 1.5 * renderedArea;
}

double TimingArea(double renderedArea, double fullArea, const SCost &cost, double budgetMs)
{
    if (fullArea <= 0.0 || cost.area <= 0.0 || renderedArea >= fullArea ||
        WorthRefining(renderedArea, fullArea, cost, budgetMs))
        return 0.0;
    // A render this small takes no longer than the timed ones, whatever the
    // split; once one about as small was timed, the split stands on the
    // longest lever there is.
    const double smallest = fullArea * kSmallestShare;
    const double smallestTimed = cost.otherArea > 0.0 ? std::min(cost.area, cost.otherArea) : cost.area;
    return smallestTimed >= kFitRatio * smallest ? smallest : 0.0;
}

} // namespace presetthumbs
