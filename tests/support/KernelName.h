// A kernel's full name from its own part ("Sharpen" -> "MP_calcPixelSharpen").
#pragma once

#include "core/execution/toolkit/MP_kernelcatalogue.h"

#include <string>

namespace mptest {

inline std::string K(const char *own)
{
    return std::string(MP_KERNEL_PREFIX) + own;
}

} // namespace mptest
