#pragma once
// What the colour module needs of the program that opens it: the picture it
// recolours, the current post-processing result (interleaved RGB48, owned
// by the host and only read), and the saving of a mask as a picture. The owner hands one in; tests put a small
// fake with their own buffer in its place.

#include "gui/widgets/ImageBuffer.h"

namespace ColorModule {

class IColorModuleHost
{
public:
    virtual ~IColorModuleHost() = default;
    // Invalid (null buffer, 0 x 0) when there is no result.
    virtual Helper::SImageMetric GetSourceImage() const = 0;
    // Asks for a file and saves a Grey16 mask as a grey picture; the buffer
    // is only read. False when the host offers no saving.
    virtual bool SaveGrey16BufferToImage(int width, int height, const unsigned short *grey)
    {
        (void)width;
        (void)height;
        (void)grey;
        return false;
    }
};

} // namespace ColorModule
