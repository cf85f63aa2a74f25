#include "images/ColorSpaces.h"

#include <algorithm>

namespace {
const float kRGBXYZ[3][9] = {
    // sRGB
    {0.4360747f, 0.3850649f, 0.1430804f, 0.2225045f, 0.7168786f, 0.0606169f, 0.0139322f, 0.0971045f, 0.7141733f},
    // Adobe RGB (1998)
    {0.6097559f, 0.2052401f, 0.1492240f, 0.3111242f, 0.6256560f, 0.0632197f, 0.0194811f, 0.0608902f, 0.7448387f},
    // ProPhoto RGB
    {0.7976749f, 0.1351917f, 0.0313534f, 0.2880402f, 0.7118741f, 0.0000857f, 0.0f, 0.0f, 0.8252100f},
};
const float kXYZsRGB[9] = {3.1338561f,  -1.6168667f, -0.4906146f, -0.9787684f, 1.9161415f,
                           0.0334540f, 0.0719453f,  -0.2289914f, 1.4052427f};
} // namespace

bool MP_GetColorSpaceRGBXYZ(int index, float *matrix)
{
    if (!matrix || index < 0 || index >= 3)
        return false;
    std::copy(kRGBXYZ[index], kRGBXYZ[index] + 9, matrix);
    return true;
}

bool MP_GetColorSpaceXYZRGB(int index, float *matrix)
{
    if (!matrix || index != 0)
        return false;
    std::copy(kXYZsRGB, kXYZsRGB + 9, matrix);
    return true;
}
