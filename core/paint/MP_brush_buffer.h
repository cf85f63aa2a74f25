#pragma once
// The selective painting engine's brush preview picture (ARGB8888,
// allocated with malloc by the brush generation; null until then). The core
// release frees it.

#include <cstdint>

extern std::uint32_t *MP_Brush_buffer;

// Frees the brush picture if there is one and sets the pointer to null.
void MP_BrushBufferFree();
