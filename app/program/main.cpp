// The program's entry: the start time, the application object, then the
// whole life of the program in RunProgram.

#include "app/HDRApplication.h"
#include "app/ProgramInfo.h"
#include "app/Startup.h"
#include "core/runtime/MP_scratch.h"

int main(int argc, char **argv)
{
    const double startTime = MP_UI_GetActualTime();
    const QString programId = ProgramInfo::ProgramId();
    int result = 0;
    {
        HDRApplication app(argc, argv, programId);
        result = RunProgram(app, app.arguments(), startTime, programId);
    }
    return result;
}
