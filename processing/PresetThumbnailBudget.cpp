#include "processing/PresetThumbnailBudget.h"

#include <algorithm>
#include <cmath>

namespace presetthumbs {

double PredictedMs(double area, const SCost &cost)
{
    if (cost.area <= 0.0)
        return 0.0;
    return cost.ms * std::max(1.0, area / cost.area);
}

double NextArea(double fullArea, const SCost &cost, double budgetMs)
{
    if (fullArea <= 0.0)
        return 0.0;
    if (cost.area <= 0.0)
        return fullArea * kProbeShare;
    if (PredictedMs(fullArea, cost) <= budgetMs)
        return fullArea;
    // The bound is linear above the timed area; below it the time is taken
    // as falling with the area as well, which holds as long as the fixed
    // part is small, and the smallest share keeps the picture recognisable.
    const double area = cost.ms > 0.0 ? cost.area * budgetMs / cost.ms : fullArea;
    return std::clamp(area, fullArea * kSmallestShare, fullArea);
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

bool WorthRefining(double renderedArea, double fullArea, const SCost &cost, double budgetMs)
{
    if (renderedArea >= fullArea)
        return false;
    return NextArea(fullArea, cost, budgetMs) > 1.5 * renderedArea;
}

} // namespace presetthumbs
