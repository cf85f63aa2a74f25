// The program's entry: the start time, the environment Qt reads when it
// starts, the application object, then the whole life of the program in
// RunProgram.

#include "app/HDRApplication.h"
#include "app/ProgramInfo.h"
#include "app/Startup.h"
#include "core/runtime/MP_scratch.h"
#include "platform/Desktop.h"
#include "platform/HeapPages.h"

int main(int argc, char **argv)
{
    // Before anything else: the start touches its heap a page at a time.
    platform::restartWithLargeHeapPages(argv);
    const double startTime = MP_UI_GetActualTime();
    const QString programId = ProgramInfo::ProgramId();
    int result = 0;
    // The program stays one process: no session bus is launched beside it
    // that a terminate signal to the program would leave running.
    platform::keepSessionBusFromAutolaunching();
    {
        HDRApplication app(argc, argv, programId);
        result = RunProgram(app, app.arguments(), startTime, programId);
    }
    return result;
}
