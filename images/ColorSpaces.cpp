/*
 * Copies 3 x 3 matrices out of the core's tables into a caller-owned array of nine floats; when
 * either function returns false, that array has not been touched.
 */
#include "images/ColorSpaces.h"

#include "core/operators/color/MP_colorspaces.h"

#include <algorithm>

bool MP_GetColorSpaceRGBXYZ(int index, float *matrix)
{
    if (!matrix)
        return false;
    const int entry = MP_ColorSpaceEntryByName(MP_ColorSpaceListName(index));
    if (entry < 0)
        return false;
    std::copy(ColorSpacesRGBXYZ[entry], ColorSpacesRGBXYZ[entry] + 9, matrix);
    return true;
}

bool MP_GetColorSpaceXYZRGB(int index, float *matrix)
{
    if (!matrix || index != 0)
        return false;
    std::copy(ColorSpacesXYZRGB[0], ColorSpacesXYZRGB[0] + 9, matrix);
    return true;
}
