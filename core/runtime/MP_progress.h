#pragma once
// Progress reports of the calculation core. Operator kernels call
// C_AddMessage; the core stores the value as its global calculation progress
// and hands it to the progress sink that the application installs (the
// progress window). The core itself knows nothing of windows.

typedef void (*MP_ProgressSink)(int category, float value);

// Progress range of the running operator: the dispatcher stores them before
// each run, the operator reports values from _progressstart to
// _progressstart + _progressdelta under _category (-1: no messages). One
// operator runs at a time. Written as mp_progress::_category and so on,
// the only spelling there is.
namespace mp_progress {
extern int _category;
extern float _progressstart;
extern float _progressdelta;
} // namespace mp_progress

// Installs the sink (null removes it). Thread-safe.
void MP_SetProgressSink(MP_ProgressSink sink);

// The progress call of the operators: sets the global calculation progress
// to value, then posts it to the sink unless the category is negative.
void C_AddMessage(int category, float value);

// Posts a value to the sink only (the OpenCL launch code reports this way).
void MP_PostProgressMessage(int category, float value);
