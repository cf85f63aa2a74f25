#pragma once
// All-or-nothing band run for drivers whose target must never be left
// half-written: the cancel request is looked at once, before the first band.
// When it is set nothing is queued and the call returns false; otherwise
// every non-empty band of rows [y0, y0 + rows) over MP_idealThreadCount
// bands is queued and waited for.

#include "core/runtime/kernelthreads.h"
#include "core/runtime/MP_settings.h"

inline bool MP_RunAllBands(MP_TaskFunction task, TaskFuncParams params, int y0, int rows)
{
    if (MP_UI_GetIsCalculatingCancelRequest() != 0)
        return false;
    MP_RunEveryBand(task, params, y0, rows, MP_idealThreadCount > 0 ? MP_idealThreadCount : 1);
    return true;
}
