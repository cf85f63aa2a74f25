// The registry of project participants: slots in construction order, a
// ninth participant left out for good, save and load in slot order.

#include "gui/base/IProject.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <memory>
#include <vector>

namespace {

// Logs its id on save and the negated id on load, so one vector shows both the order and the
// direction of the calls. The log is borrowed and must outlive the recorder.
struct Recorder : IProject {
    explicit Recorder(std::vector<int> *log, int id) : m_pLog(log), m_iId(id) {}
    void SaveProject(QSettings &, const QString &) const override { m_pLog->push_back(m_iId); }
    void LoadProject(QSettings &, const QString &) override { m_pLog->push_back(-m_iId); }
    std::vector<int> *m_pLog;
    int m_iId;
};

} // namespace

TEST(ProjectRegistry, NinthIsLeftOutAndNeverTakesAFreedSlot)
{
    std::vector<int> log;
    std::vector<std::unique_ptr<Recorder>> all;
    // Ids run from 1 while slots run from 0: id 3 sits in slot 2, and all[8] is the ninth
    // participant, which finds no slot.
    for (int i = 1; i <= 9; ++i)
        all.push_back(std::make_unique<Recorder>(&log, i));
    EXPECT_TRUE(all[7]->IsRegistered());
    EXPECT_FALSE(all[8]->IsRegistered());

    all[2].reset(); // slot 2 becomes free
    EXPECT_EQ(IProject::s_ppPtr[2], nullptr);
    EXPECT_FALSE(all[8]->IsRegistered());
    // A participant constructed now takes the gap, although the ninth has been waiting longer.
    auto later = std::make_unique<Recorder>(&log, 10);
    EXPECT_EQ(IProject::s_ppPtr[2], later.get());

    QSettings settings(QSettings::IniFormat, QSettings::UserScope, "unused", "unused");
    IProject::Save(settings, QString());
    // Id 10 appears third because the order follows the slots, not the age of the objects. Id 9 is
    // absent.
    EXPECT_EQ(log, (std::vector<int>{1, 2, 10, 4, 5, 6, 7, 8}));
    log.clear();
    IProject::Load(settings, QString());
    EXPECT_EQ(log, (std::vector<int>{-1, -2, -10, -4, -5, -6, -7, -8}));
    EXPECT_FALSE(IProject::s_bSaving);
    EXPECT_FALSE(IProject::s_bLoading);
    // Each destructor has to clear its own slot, or the static table would carry dangling pointers
    // into the next test.
    all.clear();
    later.reset();
    for (IProject *slot : IProject::s_ppPtr)
        EXPECT_EQ(slot, nullptr);
}

TEST(ProjectRegistry, AReportedFailureLastsUntilTheNextSave)
{
    struct Failing : IProject {
        void SaveProject(QSettings &, const QString &) const override { ReportSaveFailure("CMap0000.dat"); }
        void LoadProject(QSettings &, const QString &) override {}
    };
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, "unused", "unused");
    {
        // The inner scope destroys the participant before the second save. If it were still
        // registered, it would report its failure again and the cleared state could not be seen.
        Failing failing;
        IProject::Save(settings, QString());
        EXPECT_TRUE(IProject::SaveFailed());
        EXPECT_EQ(IProject::SaveFailure(), "CMap0000.dat");
    }
    IProject::Save(settings, QString());
    EXPECT_FALSE(IProject::SaveFailed());
}
