#include "core/runtime/MP_progress.h"
#include "core/runtime/MP_settings.h"
#include "gui/base/HDRProgressThread.h"
#include "tests/gui/ServiceFakes.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

namespace {

// A window side that records what its scope asks of it.
struct FakeWindowLog
{
    HDRProgressThread *scope = nullptr;
    QString title;
    float lastOverall = -1.0f;
    int hides = 0;
    int continuePrompts = 0;
    bool continued = false; // the press came while the end waited
    bool deleted = false;
};
FakeWindowLog g_log;

class FakeWindow : public IProgressWindow
{
public:
    ~FakeWindow() override { g_log.deleted = true; }
    void HideWindow() override { ++g_log.hides; }
    unsigned int GetHighestLevel() const override { return 0; }
    void EnableContinueButton() override
    {
        ++g_log.continuePrompts;
        // The user presses continue from the event loop; the press is
        // dropped with the scope unless its end waits for it.
        HDRProgressThread *scope = g_log.scope;
        QTimer::singleShot(0, scope, [scope] {
            g_log.continued = true;
            scope->continueClicked();
        });
    }
};

IProgressWindow *fakeFactory(HDRProgressThread *scope, const QString &title)
{
    g_log.scope = scope;
    g_log.title = title;
    QObject::connect(scope, &HDRProgressThread::sendMessage, scope,
                     [](SMessage, f32 overall) { g_log.lastOverall = overall; }, Qt::DirectConnection);
    return new FakeWindow;
}

} // namespace

TEST(ProgressWeights, TableAndUnknownIds)
{
    struct { unsigned id; float w; } cases[] = {{0, 1.0f}, {3, 0.5f}, {12, 0.5f}, {32, 0.5f}, {33, 1.5f},
                                              {34, 4.0f}, {35, 0.25f}, {36, 0.25f}, {38, 1.0f}, {39, 1.0f}, {1000, 1.0f}};
    for (const auto &c : cases) EXPECT_EQ(HDRProgressThread::GetCategoryWeight(c.id), c.w) << c.id;
}

TEST(Progress, DelayFromTheOptions)
{
    fakes::FakeOptions options;
    fakes::ScopedServices services(nullptr, &options, nullptr);
    struct { int index; unsigned caller; unsigned want; } cases[] = {
        {1, 0, 500}, {2, 0, 1000}, {3, 0, 0}, {3, 1000, 1000}, {-1, 0, 500}, {1, 1000, 500}};
    for (const auto &c : cases) {
        options.progressIndex = c.index;
        HDRProgressThread scope(1, c.caller);
        EXPECT_EQ(scope.GetDelay(), c.want) << c.index << " " << c.caller;
    }
    GUI::SetOptionsServices(nullptr);
    {
        HDRProgressThread scope(1, 1000);
        EXPECT_EQ(scope.GetDelay(), 1000u);
    }
    GUI::SetOptionsServices(&options);

    // Never: the scope is off and every report is dropped.
    options.progressIndex = 0;
    MP_UI_ResetGlobalCalculationProgress();
    {
        HDRProgressThread scope(1, 0);
        EXPECT_EQ(HDRProgressThread::GetInstance(), nullptr);
        EXPECT_EQ(scope.GetWindow(), nullptr);
        C_AddMessage(1, 0.4f);
        EXPECT_FLOAT_EQ(MP_UI_GetGlobalCalculationProgress(), 0.4f);
    }
}

TEST(Progress, CoreEntryRaisesGlobalProgressOnly)
{
    MP_UI_ResetGlobalCalculationProgress();
    C_AddMessage(-1, 0.6f);
    EXPECT_FLOAT_EQ(MP_UI_GetGlobalCalculationProgress(), 0.6f);
    C_AddMessage(-1, 0.3f);
    EXPECT_FLOAT_EQ(MP_UI_GetGlobalCalculationProgress(), 0.6f);
    HDRProgressThread scope(1, 0);
    HDRProgressThread::OpenCategory(2, false);
    C_AddMessage(-1, 0.9f);
    EXPECT_FLOAT_EQ(HDRProgressThread::GetCategory(2)->progress, 0.0f);
    C_AddMessage(2, 0.7f);
    EXPECT_FLOAT_EQ(HDRProgressThread::GetCategory(2)->progress, 0.7f);
}

// Without a window side (no widgets in this program) a scope still tracks its
// categories, and an error does not make its end wait for a continue nobody
// can press.
TEST(Progress, WithoutAWindowSideScopesTrackReportsAndNeverWait)
{
    HDRSetProgressWindowFactory(nullptr);
    // A wait for continue runs the event loop: a call queued before the
    // end would run inside it.
    bool ranDuringTheEnd = false;
    {
        HDRProgressThread scope(1, 0);
        EXPECT_EQ(HDRProgressThread::GetInstance(), &scope);
        EXPECT_EQ(scope.GetWindow(), nullptr);
        HDRProgressThread::OpenCategory(1, false);
        HDRProgressThread::AddMessage(1, "Datei defekt", 2, 0.5f);
        EXPECT_FLOAT_EQ(HDRProgressThread::GetCategory(1)->progress, 0.5f);
        QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { ranDuringTheEnd = true; }, Qt::QueuedConnection);
    }
    EXPECT_FALSE(ranDuringTheEnd);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ranDuringTheEnd) << "the queued call itself runs";
    EXPECT_EQ(HDRProgressThread::GetInstance(), nullptr);
}

// An installed window side gets each scope with its title and the reports;
// after an error the end waits for its continue, then hides and frees it.
TEST(Progress, InstalledWindowSideServesTheScope)
{
    g_log = FakeWindowLog();
    HDRSetProgressWindowFactory(fakeFactory);
    {
        HDRProgressThread scope(1, "Laden", 1000);
        ASSERT_NE(scope.GetWindow(), nullptr);
        EXPECT_EQ(g_log.scope, &scope);
        EXPECT_EQ(g_log.title, QString("Laden"));
        HDRProgressThread::OpenCategory(1, false);
        HDRProgressThread::AddMessage(1, 0.25f);
        EXPECT_FLOAT_EQ(g_log.lastOverall, 0.25f);
        HDRProgressThread::AddMessage(1, "Datei defekt", 2);
    }
    HDRSetProgressWindowFactory(nullptr);
    EXPECT_EQ(g_log.continuePrompts, 1);
    EXPECT_TRUE(g_log.continued);
    EXPECT_EQ(g_log.hides, 1);
    EXPECT_TRUE(g_log.deleted);
}
