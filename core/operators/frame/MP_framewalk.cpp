#include "core/operators/frame/MP_framewalk.h"

bool MP_frameRunOffsets(MP_TaskFunction task, TaskFuncParams tp, int extent)
{
    extent = MP_iclamp(extent, 0, MP_FRAME_RADIUS_MAX);
    const int rows = 2 * extent + 1;
    const int n = MP_imax(1, MP_idealThreadCount);
    bool complete = true;
    int first = 0;
    for (int i = 1; i <= n; ++i) {
        const int end = MP_imin(rows, int(float(i) * float(rows) / float(n)));
        if (end <= first)
            continue;
        tp.y_start = first - extent;
        tp.y_end = end - extent;
        if (MP_frameCancelled())
            complete = false;
        else
            C_AddTask(task, tp);
        first = end;
    }
    C_WaitTasks();
    return complete && !MP_frameCancelled();
}
