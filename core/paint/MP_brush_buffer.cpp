/*
 * Holds the global brush picture pointer; nulling it after release makes repeated frees harmless.
 */
#include "core/paint/MP_brush_buffer.h"

#include <cstdlib>

std::uint32_t *MP_Brush_buffer = nullptr;

void MP_BrushBufferFree()
{
    std::free(MP_Brush_buffer);
    MP_Brush_buffer = nullptr;
}
