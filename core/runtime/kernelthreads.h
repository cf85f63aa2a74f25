#pragma once
// The band task pool: a fixed set of worker threads fed from one queue.
// A driver splits its rows into bands, queues one task
// per band and waits for all of them before it returns. While the cancel
// request is set nothing is queued; bands that were dropped keep their
// previous content, so drivers that must not leave a half-written result
// work into a temporary and copy only when nothing was dropped
// (MP_BandsComplete tells).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

struct MP_Params;

// The by-value argument of every band task.
struct TaskFuncParams {
    std::int32_t x_start = 0;
    std::int32_t x_end = 0;
    std::int32_t y_start = 0;
    std::int32_t y_end = 0;
    std::int32_t band_index = 0;
    std::int32_t band_count = 0;
    void *band_data1 = nullptr;
    void *band_data2 = nullptr;
    MP_Params *params = nullptr;
    void *values = nullptr; // the driver's task value block
};

typedef void (*MP_TaskFunction)(TaskFuncParams);

enum { MP_MAX_TASK_LISTS = 32 };
// The list the writers and readers of project data files queue on: the
// last one, as calculations and scheduler jobs take theirs from 0 up, so
// that a file wait does not take in a calculation's bands nor a
// calculation's wait the file work.
enum { MP_FILE_TASK_LIST = MP_MAX_TASK_LISTS - 1 };

void C_AddTask(MP_TaskFunction task, TaskFuncParams params);
void C_WaitTasks();
void C_AddTask_tidx(MP_TaskFunction task, TaskFuncParams params, int tidx);
void C_WaitTasks_tidx(int tidx);

class CKernelThreads
{
public:
    static void AddTask(MP_TaskFunction task, TaskFuncParams params);
    static void WaitTasks();
    // Waits until at most `left` queued tasks are still queued or running,
    // running queued ones on this thread meanwhile; WaitTasks() follows.
    static void WaitTasksDownTo(int left);
    static void AddTask_tidx(MP_TaskFunction task, TaskFuncParams params, int tidx);
    static void WaitTasks_tidx(int tidx);

    // Generic form used by the helpers below; follows the same rules.
    static void AddFunction(std::function<void()> fn, int tidx = 0);

    // Number of threads that run tasks at once: the workers and the thread
    // that waits, which takes queued tasks too (count - 1 workers).
    static void SetThreadCount(int count);
    static int ThreadCount();

    // How many times two calculations were seen using list 0 at once (only
    // counted in debug builds, where it is also reported on stderr).
    static int OverlapReports();
    static void ResetOverlapReports();
};

// True on a thread while it runs a queued task: a task must not queue and
// wait for tasks of its own list, which would wait for the task itself.
bool MP_OnBandTask();

// While an object of this class lives, every task the thread queues runs at
// once on the thread itself, in the order queued, and its waits return at
// once: the band drivers give the same results without the pool. For a
// thread that is one of several decoding files side by side: their bands
// would otherwise meet on list 0, which serves one calculation at a time.
// The cancel request is looked at as on the pool. Scopes nest; tasks queued
// before the scope opened are not waited for inside it.
class MP_BandsOnThisThread
{
public:
    MP_BandsOnThisThread();
    ~MP_BandsOnThisThread();
    MP_BandsOnThisThread(const MP_BandsOnThisThread &) = delete;
    MP_BandsOnThisThread &operator=(const MP_BandsOnThisThread &) = delete;
};

// Band count of most drivers: thread count x thread multiplier.
int MP_GetBandCount();

// End row of band b (1 .. n) of an area that starts at row y0 and has
// `rows` rows: y0 + (int)((float)b * (float)rows / (float)n), capped at the
// area's end. Computed in single precision as the band split rule says.
int MP_BandEnd(int y0, int rows, int b, int n);

// Splits rows [y0, y0 + rows) into n bands by the split rule, queues `task`
// for every non-empty band with a copy of `params` (y_start, y_end,
// band_index and band_count set) and waits. Returns the number of bands
// queued; fewer than the non-empty bands when a cancel dropped some.
int MP_RunBands(MP_TaskFunction task, TaskFuncParams params, int y0, int rows, int n);

// The same for a callable: fn(yStart, yEnd, bandIndex). Returns the number
// of bands that ran.
int MP_ForEachBand(int y0, int rows, int n, const std::function<void(int, int, int)> &fn);

// Queues every non-empty band whatever the cancel request says, and waits:
// for work that must never be left half done once started (blurs, masks,
// tables). Drivers that honour a cancel check it once before calling.
// The pool may run fewer threads than there are bands, in any order: a band
// never waits for a band that may not have started. Where one band needs
// another's work, whichever gets to it first does it and the other waits
// only for work already running (see the RGB48 box blur).
void MP_RunEveryBand(MP_TaskFunction task, TaskFuncParams params, int y0, int rows, int n);
void MP_ForEveryBand(int y0, int rows, int n, const std::function<void(int, int, int)> &fn);

// Copies `bytes` bytes from src to dst (distinct blocks) in one band per
// pool thread, every band whatever the cancel request says; blocks under a
// few megabytes are copied on the calling thread. A single thread cannot
// saturate the memory bus, and a 24-megapixel RGB48 image is 144 MB.
void MP_CopyInBands(void *dst, const void *src, std::size_t bytes);

// True when a run over `rows` rows in n bands queued every non-empty band,
// that is, when `queued` equals the number of non-empty bands.
bool MP_BandsComplete(int rows, int n, int queued);

// How many image buffers of width x height x bytesPerPixel may be processed
// side by side, 1 .. 32, from the memory the machine has available.
int MP_UI_getPossibleThreadsFromMemorySize(unsigned width, unsigned height, unsigned bytesPerPixel);

// A failure flag shared by the band tasks of one run: a task that cannot
// allocate sets it, the driver reads it after the wait and returns -1.
struct MP_BandFailure {
    std::atomic<int> failed{0};
    void set() { failed.store(1, std::memory_order_relaxed); }
    bool isSet() const { return failed.load(std::memory_order_relaxed) != 0; }
};
