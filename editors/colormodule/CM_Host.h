#pragma once
// What the colour module needs of the program that opens it: the picture it
// recolours, the current post-processing result (interleaved RGB48, owned
// by the host and only read). The owner hands one in; tests put a small
// fake with their own buffer in its place.

#include "gui/widgets/ImageBuffer.h"

namespace ColorModule {

class IColorModuleHost
{
public:
    virtual ~IColorModuleHost() = default;
    // Invalid (null buffer, 0 x 0) when there is no result.
    virtual Helper::SImageMetric GetSourceImage() const = 0;
};

} // namespace ColorModule
