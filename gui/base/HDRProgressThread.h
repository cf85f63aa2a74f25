#pragma once
// Progress reporting. A long operation constructs an HDRProgressThread on its
// own stack; while it lives, reports from any thread (the static AddMessage
// overloads, and C_AddMessage for the calculation core) are combined into one
// weighted percentage and a colour-coded log. The window that shows them
// comes up only when the work outlasts the delay chosen in the options; when
// an error was logged the end of the scope waits for the user's continue. At
// most one scope is active at a time.
//
// This part needs Qt Core only. The window lives in the windows library
// (HDRProgressWindow), which installs a factory here with
// HDRSetProgressWindowFactory; without one, scopes track their categories
// and reports but show nothing and never wait.

#include <QMetaType>
#include <QMutex>
#include <QRecursiveMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <deque>
#include <optional>

typedef float f32;

// One report. level: 0 information, 1 warning, 2 error. A negative progress
// means the report carries no progress (text-only reports use -1).
struct SMessage
{
    quint32 category = 0;
    QString text;
    quint32 level = 0;
    float progress = -1.0f;
};
Q_DECLARE_METATYPE(SMessage)

class HDRProgressThread;

// The window side of a scope as the scope sees it. Deleting it closes the
// window.
class IProgressWindow
{
public:
    virtual ~IProgressWindow() = default;
    virtual void HideWindow() = 0;
    // Highest report level the window has shown.
    virtual unsigned int GetHighestLevel() const = 0;
    // Puts the continue prompt in the log and shows the continue button,
    // whose click must reach the scope's continueClicked().
    virtual void EnableContinueButton() = 0;
};

// Builds the window of a new scope with the given title, connected to the
// scope's signals; returns null where no window can be made (no widget
// application, or not its GUI thread).
using ProgressWindowFactory = IProgressWindow *(*)(HDRProgressThread *scope, const QString &title);
// Installs the factory for all later scopes; null removes it.
void HDRSetProgressWindowFactory(ProgressWindowFactory factory);

class HDRProgressThread : public QThread
{
    Q_OBJECT
public:
    struct SCategory
    {
        quint32 id = 0;
        float progress = 0.0f;
    };

    HDRProgressThread(unsigned int expectedCategories, unsigned int delay);
    HDRProgressThread(unsigned int expectedCategories, const QString &title, unsigned int delay);
    ~HDRProgressThread() override;

    void Init(unsigned int expectedCategories, const QString &title, unsigned int delay);

    // Categories of the active scope; ignored once locked.
    static void OpenCategory(unsigned int id, bool lock);
    void AddCategory(unsigned int id);
    // A snapshot of the category in the active scope; empty when the
    // category is not open or no scope is active.
    static std::optional<SCategory> GetCategory(unsigned int id);
    static float GetCategoryWeight(unsigned int id);

    static void AddMessage(const SMessage &message);
    static void AddMessage(unsigned int category, const QString &text, unsigned int level, float progress);
    static void AddMessage(unsigned int category, const QString &text, unsigned int level);
    static void AddMessage(unsigned int category, float progress);
    static void SetTitle(const QString &text);

    void Quit();
    static void ForcedQuit();

    // The active scope, or null.
    static HDRProgressThread *GetInstance();
    // The scope's window; null when the scope is off or has no window.
    IProgressWindow *GetWindow() const { return m_pWindow; }
    unsigned int GetDelay() const { return m_uiDelay; }

signals:
    void showWindow();
    void repaintWindow();
    void sendMessage(SMessage message, f32 overallProgress);
    void updateWindowTitle(QString Title);

public slots:
    void continueClicked();

protected:
    void run() override;

private:
    static bool IsSettingNever();
    float OverallProgressLocked() const;

    // Opening order. A deque keeps entries in place while others are added.
    std::deque<SCategory> m_vCategories;
    quint32 m_uiExpectedCategories = 0;
    bool m_bCategoriesLocked = false;
    QMutex m_Mutex;
    bool m_bQuit = false;
    bool m_bWaitForContinue = false;
    unsigned int m_uiDelay = 0;
    QWaitCondition m_WaitCondition;
    IProgressWindow *m_pWindow = nullptr;
    // Highest level sent to the window; reports from other threads may not
    // have reached the window yet when the scope ends.
    unsigned int m_uiHighestLevel = 0;
    // True once this object became the active scope.
    bool m_bActive = false;
    bool m_bQuitDone = false;

    // The active scope. s_Mutex guards it and the active scope's categories,
    // which reporting threads read and change concurrently.
    static HDRProgressThread *s_pInstance;
    static QRecursiveMutex s_Mutex;
};

// The calculation core reports through C_AddMessage (core/runtime/MP_progress.h);
// the first scope installs this library's sink there, which hands each
// report to HDRProgressThread::AddMessage.
void HDRInstallCoreProgressSink();
