/*
 * Runs a progress scope from construction to destruction. Init claims the single active slot,
 * obtains a window from the factory and starts a thread that waits out the delay and then signals
 * that the window be shown. Reports enter through static functions, which update the active
 * scope's categories and emit the weighted total as signals. Quit wakes the thread, waits for the
 * continue click if an error was reported to a scope with a window, and joins it. s_Mutex covers
 * the slot and categories, m_Mutex the two flags the thread waits on.
 */
#include "gui/base/HDRProgressThread.h"

#include "core/runtime/MP_progress.h"

#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "gui/base/AppServices.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QTimer>

#include <atomic>
#include <cmath>
#include <cstdio>

HDRProgressThread *HDRProgressThread::s_pInstance = nullptr;
// Recursive because OpenCategory holds it while calling AddCategory, which locks it again.
QRecursiveMutex HDRProgressThread::s_Mutex;

namespace {

// Indexed by category id; a heavier category moves the bar further for the same progress.
const float kCategoryWeights[39] = {
    1.0f, 1.0f, 1.0f, 0.5f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, // 0..9
    1.0f, 1.0f, 0.5f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, // 10..19
    1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, // 20..29
    1.0f, 1.0f, 0.5f, 1.5f, 4.0f, 0.25f, 0.25f, 1.0f, 1.0f,    // 30..38
};

std::atomic<ProgressWindowFactory> s_windowFactory{nullptr};

void registerMetaTypes()
{
    // The static initialiser runs once, on the first call. Signals queued between threads can only
    // carry argument types registered under the names used in their declarations.
    static const bool done = [] {
        qRegisterMetaType<SMessage>("SMessage");
        qRegisterMetaType<f32>("f32");
        return true;
    }();
    (void)done;
}

} // namespace

void HDRSetProgressWindowFactory(ProgressWindowFactory factory)
{
    s_windowFactory.store(factory);
}

bool HDRProgressThread::IsSettingNever()
{
    IOptionsServices *options = GUI::OptionsServices();
    // Without an options service, progress stays on.
    return options && options->GetProgressBarIndex() == 0;
}

HDRProgressThread *HDRProgressThread::GetInstance()
{
    QMutexLocker lock(&s_Mutex);
    return s_pInstance;
}

HDRProgressThread::HDRProgressThread(unsigned int expectedCategories, unsigned int delay)
{
    // Returning here leaves m_bActive false, so the destructor has nothing to end.
    if (IsSettingNever()) return;
    Init(expectedCategories, tr("Fortschritt"), delay);
}

HDRProgressThread::HDRProgressThread(unsigned int expectedCategories, const QString &title, unsigned int delay)
{
    if (IsSettingNever()) return;
    Init(expectedCategories, title, delay);
}

void HDRProgressThread::Init(unsigned int expectedCategories, const QString &title, unsigned int delay)
{
    if (IsSettingNever() || m_bActive) return;
    HDRInstallCoreProgressSink();
    {
        // Test and claim share one lock, so two threads cannot both become the active scope.
        QMutexLocker lock(&s_Mutex);
        if (s_pInstance) return; // another scope is active: this one stays inert
        s_pInstance = this;
        m_bActive = true;
        m_uiExpectedCategories = expectedCategories;
        m_bCategoriesLocked = false;
        m_uiDelay = delay;
    }
    {
        // Reset before start(), since run() reads these flags first and would return at once on a
        // stale m_bQuit.
        QMutexLocker lock(&m_Mutex);
        m_bQuit = false;
        m_bWaitForContinue = false;
    }

    // The option overrides the caller's delay: a negative index or 1 gives 500 ms, 2 gives 1000
    // ms, and higher ones keep the value passed in.
    if (IOptionsServices *options = GUI::OptionsServices()) {
        const int index = options->GetProgressBarIndex();
        if (index < 0 || index == 1)
            m_uiDelay = 500;
        else if (index == 2)
            m_uiDelay = 1000;
    }

    registerMetaTypes();
    // The factory gives no window to a scope started off the GUI thread: it
    // tracks its categories all the same.
    if (ProgressWindowFactory factory = s_windowFactory.load()) m_pWindow = factory(this, title);
    // With no delay the window is shown from the calling thread, and events are processed so that
    // it can appear before the work blocks the event loop.
    if (m_pWindow && m_uiDelay == 0) {
        emit showWindow();
        QTimer::singleShot(500, this, [this] { emit repaintWindow(); });
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Started last because run() uses the delay and the window pointer set above.
    start(QThread::InheritPriority);
}

HDRProgressThread::~HDRProgressThread()
{
    if (!m_bActive) return;
    // Must come before the slot is cleared and the window deleted: the continue prompt still needs
    // the active scope, and the thread reads m_pWindow until it is joined.
    Quit();
    {
        QMutexLocker lock(&s_Mutex);
        s_pInstance = nullptr;
    }
    if (m_pWindow) {
        const double t = MP_UI_GetActualTime();
        m_pWindow->HideWindow();
        if (MP_UI_GetShowExecuteKernelOutput()) {
            std::printf("ProgressBar->hide(): %g ms\n", MP_UI_CalcTimeDifference(t));
            std::fflush(stdout);
        }
        // The window belongs to this scope and goes with it; queued reports
        // still addressed to it are discarded with it.
        delete m_pWindow;
        m_pWindow = nullptr;
    }
}

void HDRProgressThread::OpenCategory(unsigned int id, bool lock)
{
    if (IsSettingNever()) return;
    QMutexLocker guard(&s_Mutex);
    HDRProgressThread *scope = s_pInstance;
    if (!scope || scope->m_bCategoriesLocked) return;
    scope->AddCategory(id);
    // Set after the add, so the locking call still opens its own category. The lock stops later
    // OpenCategory calls, not direct calls of AddCategory.
    scope->m_bCategoriesLocked = lock;
}

void HDRProgressThread::AddCategory(unsigned int id)
{
    QMutexLocker guard(&s_Mutex);
    for (const SCategory &c : m_vCategories) {
        // Opening a category twice keeps the progress it has already reached.
        if (c.id == id) return;
    }
    m_vCategories.push_back(SCategory{id, 0.0f});
}

std::optional<HDRProgressThread::SCategory> HDRProgressThread::GetCategory(unsigned int id)
{
    QMutexLocker guard(&s_Mutex);
    if (!s_pInstance) return std::nullopt;
    for (const SCategory &c : s_pInstance->m_vCategories) {
        if (c.id == id) return c;
    }
    return std::nullopt;
}

float HDRProgressThread::GetCategoryWeight(unsigned int id)
{
    return id < 39 ? kCategoryWeights[id] : 1.0f;
}

// The caller holds s_Mutex. With 3 expected categories, 34 (weight 4) at 0.5 and 3 (weight 0.5) at
// 1.0, the sum is 2.5 over a weight of 4.5 + 1 = 5.5, about 45 %.
float HDRProgressThread::OverallProgressLocked() const
{
    float sum = 0.0f;
    float wsum = 0.0f;
    for (const SCategory &c : m_vCategories) {
        const float w = GetCategoryWeight(c.id);
        sum += w * c.progress;
        wsum += w;
    }
    // Announced categories not yet opened count with weight 1 and progress 0.
    for (int i = int(m_vCategories.size()); i < int(m_uiExpectedCategories); ++i) wsum += 1.0f;
    // The lower bound avoids 0 / 0 when nothing is open or expected; the result is then 0.
    const float overall = sum / std::max(0.001f, wsum);
    return std::clamp(overall, 0.0f, 1.0f);
}

void HDRProgressThread::AddMessage(const SMessage &m)
{
    if (IsSettingNever()) return;
    {
        QMutexLocker guard(&s_Mutex);
        HDRProgressThread *scope = s_pInstance;
        if (!scope) return;
        SCategory *category = nullptr;
        for (SCategory &c : scope->m_vCategories) {
            if (c.id == m.category) {
                category = &c;
                break;
            }
        }
        // General messages (category 0: out of memory, a refused image, the
        // continue prompt) belong to no operation and are never opened; they
        // are shown in the log without moving the bar. Reports of any other
        // category that is not open are dropped.
        if (!category && m.category != 0) return;
        // Progress only rises, so a late or repeated lower report cannot pull the bar back.
        if (category && m.progress >= 0.0f && m.progress >= category->progress) category->progress = m.progress;
        const float overall = scope->OverallProgressLocked();
        scope->m_uiHighestLevel = std::max(scope->m_uiHighestLevel, unsigned(m.level));
        // Emitted under s_Mutex: the scope's destructor needs the same lock to clear the slot, so
        // the scope outlives the emission.
        emit scope->sendMessage(m, overall);
        emit scope->repaintWindow();
    }
    // Runs after the lock is released. On the GUI thread it lets queued reports and repaints
    // through during long work, while user input stays excluded.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void HDRProgressThread::AddMessage(unsigned int category, const QString &text, unsigned int level, float progress)
{
    SMessage m;
    m.category = category;
    m.text = text;
    m.level = level;
    m.progress = progress;
    AddMessage(m);
}

void HDRProgressThread::AddMessage(unsigned int category, const QString &text, unsigned int level)
{
    AddMessage(category, text, level, -1.0f);
}

void HDRProgressThread::AddMessage(unsigned int category, float progress)
{
    AddMessage(category, QString(), 0, progress);
}

void HDRProgressThread::SetTitle(const QString &text)
{
    if (IsSettingNever()) return;
    QMutexLocker guard(&s_Mutex);
    if (!s_pInstance) return;
    emit s_pInstance->updateWindowTitle(text);
    emit s_pInstance->repaintWindow();
}

void HDRProgressThread::run()
{
    // The setting is not consulted here: a started scope is always ended
    // completely, whatever the setting says meanwhile.
    QMutexLocker lock(&m_Mutex);
    // Quit may have run before this thread got the lock; its wake-up would then be missed, so the
    // flags are tested before waiting.
    if (m_bQuit && !m_bWaitForContinue) return;
    m_WaitCondition.wait(&m_Mutex, m_uiDelay);
    // Work that ends within the delay shows no window, unless a continue prompt is pending: then
    // the window must come up for the click.
    if (m_bQuit && !m_bWaitForContinue) return;
    // The loops below keep the thread alive until Quit, then until the continue click. The flags
    // decide; the 250 ms timeout merely rechecks them.
    if (m_pWindow) emit showWindow();
    while (!m_bQuit) m_WaitCondition.wait(&m_Mutex, 250);
    while (m_bWaitForContinue) m_WaitCondition.wait(&m_Mutex, 250);
}

void HDRProgressThread::Quit()
{
    // Only the first call acts, so the destructor may follow a ForcedQuit.
    if (!m_bActive || m_bQuitDone) return;
    m_bQuitDone = true;

    unsigned int highest = 0;
    {
        QMutexLocker guard(&s_Mutex);
        highest = m_uiHighestLevel;
    }
    if (m_pWindow) highest = std::max(highest, m_pWindow->GetHighestLevel());
    // Warnings (level 1) do not hold up the end, errors do; without a window nobody could click.
    const bool waitForContinue = m_pWindow && highest > 1;
    {
        // Both flags change under one lock, so run() cannot see the quit without the pending
        // continue and leave early.
        QMutexLocker lock(&m_Mutex);
        m_bQuit = true;
        m_bWaitForContinue = waitForContinue;
        m_WaitCondition.wakeAll();
    }
    if (waitForContinue) {
        // Outside the lock: the prompt is a report and processes events.
        m_pWindow->EnableContinueButton();
        // continueClicked clears the flag, run() returns and that ends this loop. The 50 ms wait
        // keeps it from spinning.
        while (isRunning()) {
            {
                QMutexLocker lock(&m_Mutex);
                if (m_bWaitForContinue) m_WaitCondition.wait(&m_Mutex, 50);
            }
            // User input is admitted here, unlike in AddMessage, because the click has to arrive.
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    }
    wait();
}

void HDRProgressThread::ForcedQuit()
{
    // Ends the active scope's thread early; its slot and window remain until its destructor.
    HDRProgressThread *scope = GetInstance();
    if (scope) scope->Quit();
}

void HDRProgressThread::continueClicked()
{
    QMutexLocker lock(&m_Mutex);
    m_bWaitForContinue = false;
    m_WaitCondition.wakeAll();
}

namespace {
void coreProgressSink(int category, float progress)
{
    // A negative id is dropped, as the cast would turn it into a huge category number.
    if (category >= 0)
        HDRProgressThread::AddMessage(unsigned(category), progress);
}
} // namespace

void HDRInstallCoreProgressSink()
{
    MP_SetProgressSink(coreProgressSink);
}
