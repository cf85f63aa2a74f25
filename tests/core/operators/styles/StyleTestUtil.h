#pragma once
// The record the dock hands a photo style: the operator table's defaults,
// layer Normal at 100 %, no selection.

#include "tests/support/KernelRecords.h"

#include <string>

namespace styletest {

inline MP_Params dock(const char *name, int w, int h)
{
    const kernelrecords::ParamRow row{"defaults", true, 0.0f, 0, 100.0f, {}, false};
    return kernelrecords::makeKernelRecord(std::string("MP_calcPixel") + name, row, w, h);
}

} // namespace styletest
