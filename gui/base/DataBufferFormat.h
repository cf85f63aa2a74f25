#pragma once
// The format of the data buffer files the program writes and reads now:
// compressed while the core's buffer compression mode is on (an undo point
// switches it on while it is written and read), at the core's compression
// level.

#include "core/runtime/MP_settings.h"
#include "platform/DataBufferFiles.h"

namespace Helper {

inline platform::SDataBufferFormat CurrentDataBufferFormat()
{
    platform::SDataBufferFormat format;
    format.compressed = MP_UI_GetBufferCompressionMode() != 0;
    format.level = MP_UI_GetCompressionLevel();
    return format;
}

} // namespace Helper
