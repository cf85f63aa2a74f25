// The RAW adjustment window through the main window: a loaded photograph,
// "Raw Adjust Window" from the menu, the EV slider moved in the window (one
// preview calculation with the real chain), "Anwenden" develops the series
// once and brighter, "Schließen" applies nothing; the undo point and the
// usage counter around the window.

#include "AppTestUtil.h"
#include "ModalWatcher.h"
#include "app/HDRStatistic.h"
#include "images/exposureseries.h"
#include "images/windows/rawmodule/RawModule.h"
#include "images/windows/rawmodule/RawModuleControl.h"
#include "images/windows/rawmodule/RawModuleControls.h"
#include "images/windows/rawmodule/RawModuleLabel.h"
#include "images/windows/rawmodule/RawModulePanels.h"
#include "images/windows/rawmodule/RawModuleProfileControls.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "tools/HDROptionsWindow.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStringList>

#include <atomic>
#include <memory>
#include <vector>

using namespace apptest;

namespace test_RawModuleEndToEnd_local {

// Number of calculation chain runs, shared between the hooked chain and the tests. The fixture
// installs CountingChain in place of the default chain; a ModalWatcher callback then operates the
// RAW window while the main window's command is still waiting for it, and the test checks counter,
// preview pixels, progress titles and master buffer after the window has closed. It is atomic so
// that a chain running on the calculation thread can count while the test reads.
std::atomic<int> s_runs{0};

// Counts first and then runs the real chain, so previews still get real pixels and can be compared
// for brightness. A run that has only just started is already counted, so the counter is read
// after Idle().
void CountingChain(const SRawModuleCalcThreadParam &p)
{
    ++s_runs;
    CRawModuleCalcThread::RunDefaultChain(p);
}

// Averages all samples with the channels mixed. Sums of 16-bit integers stay exact in a double at
// image sizes, so an unchanged buffer gives the identical mean again, which the exact comparison
// after "Schließen" relies on. Zero samples give 0 instead of a division by zero.
double Mean(const std::uint16_t *p, std::size_t samples)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < samples; ++i)
        sum += p[i];
    return samples ? sum / double(samples) : 0.0;
}

// Waits until three conditions hold together: no running thread, controls enabled and no
// calculation still wanted. A finished thread alone is not enough, because a change made meanwhile
// can leave another calculation pending.
bool Idle(const CRawModule &d)
{
    return waitFor([&d] { return !CRawModuleLabel::RunningThread() && !d.AreControlsDisabled() &&
                                 !d.Image()->NeedsCalc(); },
                   60000);
}

class RawModuleEndToEnd : public WindowSuite<>
{
protected:
    void SetUp() override
    {
        // The world comes before the window, which is built inside it; TearDown releases them in
        // the opposite order.
        m_pWorld = std::make_unique<ScopedWindowWorld>("rawmodule", QStringList{"varnookpp_v3_000_neutral.ini"});
        w = std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("test system"));
        HDRMainWindow::SetProgressTitleObserver([this](const QString &t) { titles << t; });
        CRawModuleCalcThread::SetChain(CountingChain);
        // The counter is global and would otherwise carry the runs of an earlier test into this
        // one.
        s_runs = 0;
    }
    void TearDown() override
    {
        // Both hooks are static and outlive the fixture. The observer also captures this, so it is
        // removed before the titles list is destroyed.
        CRawModuleCalcThread::SetChain(nullptr);
        HDRMainWindow::SetProgressTitleObserver({});
        w.reset();
        m_pWorld.reset();
    }
    std::unique_ptr<ScopedWindowWorld> m_pWorld;
    std::unique_ptr<HDRMainWindow> w;
    QStringList titles;
};

TEST_F(RawModuleEndToEnd, EvSliderPreviewsOnceApplyDevelopsOnceCloseAppliesNothing)
{
    w->loadImage(QStringLiteral(MP_TEST_DATA_DIR) + "/photo_board.jpg");
    CExposureSeries *series = w->m_pExposureSeries;
    ASSERT_NE(series, nullptr);
    ASSERT_TRUE(w->rawModuleAct->isEnabled());
    CExposure *master = series->GetMaster();
    // Three samples per pixel; the cast comes first so that the whole product is computed as
    // size_t.
    const std::size_t full = std::size_t(series->m_iWidth) * series->m_iHeight * 3;
    const double before = Mean(master->m_pBuffer, full);
    w->m_pOptionsWindow->m_pAutoUndoRAWCheckBox->setChecked(true);
    const int undoBefore = w->m_iUndoLevel;
    // Without a statistic object this stays 0 and the later check is skipped.
    const int openedBefore = w->m_pHDRStatistic ? w->m_pHDRStatistic->Value("m_iRawWindowOpened") : 0;

    // The value -1 can match neither expected count, so a callback that never reaches the window
    // fails the checks.
    int runsAtOpen = -1, runsAfterMove = -1;
    double previewBefore = 0.0, previewAfter = 0.0;
    ModalWatcher watcher;
    // Set before the action is triggered, since the values it collects are read right after
    // trigger() returns. Returning false leaves a modal that is not the RAW window unanswered.
    watcher.m_Answer = [&](QWidget *modal) {
        auto *d = qobject_cast<CRawModule *>(modal);
        if (!d)
            return false;
        // The calculation made on opening has to finish first; otherwise its run could be counted
        // as the slider's.
        EXPECT_TRUE(Idle(*d));
        runsAtOpen = s_runs;
        previewBefore = qGray(d->Image()->pixmap().toImage().pixel(100, 100));
        auto *ev = dynamic_cast<CRawModuleSlider *>(
            d->Controls()->FindControlPrivate(CRawModuleGroupData::eITEM_EXPOSE_EV));
        // EXPECT with a null check, because a fatal ASSERT returns void and cannot be used in a
        // lambda returning bool.
        EXPECT_NE(ev, nullptr);
        if (ev)
            ev->SetValue(ev->GetValue() + 2, false);  // +2 EV
        EXPECT_TRUE(Idle(*d));
        runsAfterMove = s_runs;
        previewAfter = qGray(d->Image()->pixmap().toImage().pixel(100, 100));
        // Queued, so the callback returns before the click is handled and the window is not closed
        // underneath it.
        QMetaObject::invokeMethod(d->LowerControls()->ApplyButton(), "click", Qt::QueuedConnection);
        return true;
    };
    // Drops the titles collected while loading, so the count covers this command alone.
    titles.clear();
    w->rawModuleAct->trigger();
    EXPECT_TRUE(watcher.met("CRawModule"));
    EXPECT_EQ(runsAtOpen, 1);
    EXPECT_EQ(runsAfterMove, 2);
    EXPECT_GT(previewAfter, previewBefore);
    EXPECT_EQ(titles.count("RAW-Entwicklung"), 1) << titles.join(", ").toStdString();
    const double after = Mean(master->m_pBuffer, full);
    // A loose bound: +2 EV is a factor of four in linear light, while a mean of 1000 only has to
    // exceed 1200 here.
    EXPECT_GT(after, before * 1.2);
    EXPECT_EQ(w->m_iUndoLevel, undoBefore + 1);
    if (w->m_pHDRStatistic) {
        EXPECT_EQ(w->m_pHDRStatistic->Value("m_iRawWindowOpened"), openedBefore + 1);
    }

    // "Schließen" after a change applies nothing.
    watcher.clear();
    watcher.m_Answer = [&](QWidget *modal) {
        auto *d = qobject_cast<CRawModule *>(modal);
        if (!d)
            return false;
        EXPECT_TRUE(Idle(*d));
        // Writes the value into the data directly, without the slider, so Update() has to be
        // called for the window to take it up.
        d->Data().SetValue(SRawModuleData::eEXPOSE_EV, 0.9f);
        d->Update(7);
        EXPECT_TRUE(Idle(*d));
        QMetaObject::invokeMethod(d->LowerControls()->CloseButton(), "click", Qt::QueuedConnection);
        return true;
    };
    titles.clear();
    // With the option off, the level must stay at the one undo point that the earlier Apply added.
    w->m_pOptionsWindow->m_pAutoUndoRAWCheckBox->setChecked(false);
    w->rawModule();
    EXPECT_TRUE(watcher.met("CRawModule"));
    EXPECT_FALSE(titles.contains("RAW-Entwicklung"));
    EXPECT_DOUBLE_EQ(Mean(master->m_pBuffer, full), after);
    EXPECT_EQ(w->m_iUndoLevel, undoBefore + 1) << "no undo point with the option off";
}

// A user profile made in the window keeps the values Apply develops with;
// the next opening is the camera's own profile again.
TEST_F(RawModuleEndToEnd, NewUserProfileTemperatureApplyAndReopeningSelectsTheCameraProfile)
{
    w->loadImage(QStringLiteral(MP_TEST_DATA_DIR) + "/photo_board.jpg");
    CExposureSeries *series = w->m_pExposureSeries;
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(CRawModuleProfile::sHomePath(), QDir::homePath()) << "the main window hands over the home folder";
    // Read before the window opens; it is the expected selection on both openings and also the
    // base name of the .prf file.
    const QString camera = series->GetProfileName(true);
    CExposure *master = series->GetMaster();
    const std::size_t full = std::size_t(series->m_iWidth) * series->m_iHeight * 3;
    // A real copy, since Apply writes into the same master buffer and a pointer would compare the
    // result with itself.
    const std::vector<std::uint16_t> before(master->m_pBuffer, master->m_pBuffer + full);

    CRawModuleProfileControls::SDialogs answers;
    answers.ask = [](QWidget *, const QString &, const QString &) { return true; };
    // Accepts without touching the name argument, so the proposed name is kept and "Mein Profil"
    // is expected below.
    answers.askName = [](QWidget *, const QString &, const QString &, QString &) { return true; };
    CRawModuleProfileControls::SetDialogs(answers);

    QString openedWith, addedAs;
    bool stripHidden = false;
    float temperature = -1.0f;
    ModalWatcher watcher;
    watcher.m_Answer = [&](QWidget *modal) {
        auto *d = qobject_cast<CRawModule *>(modal);
        if (!d)
            return false;
        EXPECT_TRUE(Idle(*d));
        stripHidden = d->ExposureSeries()->isHidden();
        CRawModuleProfileControls *bar = d->ProfileControls();
        openedWith = bar->ComboBox()->currentText();
        // A direct click is handled before the next line, so the combo box can be read at once for
        // the added profile.
        bar->AddUserProfileButton()->click();
        addedAs = bar->ComboBox()->currentText();
        auto *slider = dynamic_cast<CRawModuleSlider *>(
            d->Controls()->FindControlPrivate(CRawModuleGroupData::eITEM_WHITEBALANCE_TEMPERATURE));
        EXPECT_NE(slider, nullptr);
        if (slider)
            slider->SetValue(slider->GetValue() + 1500, false);
        EXPECT_TRUE(Idle(*d));
        // Taken after the calculation has settled and before Apply, as the value the stored
        // profile must contain.
        temperature = d->Data().GetValue(SRawModuleData::eWHITEBALANCE_TEMPERATURE);
        QMetaObject::invokeMethod(d->LowerControls()->ApplyButton(), "click", Qt::QueuedConnection);
        return true;
    };
    w->rawModuleAct->trigger();
    EXPECT_TRUE(watcher.met("CRawModule"));
    EXPECT_TRUE(stripHidden);
    EXPECT_EQ(openedWith, camera);
    EXPECT_EQ(addedAs, "Mein Profil");
    EXPECT_TRUE(QFile::exists(CRawModuleProfile::sDirName() + "/" + camera + ".prf"));
    std::size_t changed = 0;
    // Each differing sample adds 1. Samples are compared singly because a temperature shift can
    // raise one channel and lower another, leaving the mean almost unchanged. With 900000 samples,
    // more than 90000 must differ.
    for (std::size_t i = 0; i < full; ++i)
        changed += master->m_pBuffer[i] != before[i];
    EXPECT_GT(changed, full / 10) << "the new temperature reached the result";

    // The profile kept the temperature (saved on Apply).
    const QList<CRawModuleProfile> loaded = CRawModuleProfile::sLoadAll(SRawModuleData());
    // Without this flag the loop would pass silently when no profile has the name.
    bool found = false;
    for (const CRawModuleProfile &p : loaded)
        if (p.GetName() == "Mein Profil") {
            found = true;
            EXPECT_FLOAT_EQ(p.m_Data.GetValue(SRawModuleData::eWHITEBALANCE_TEMPERATURE), temperature);
        }
    EXPECT_TRUE(found);

    // Reopening selects the camera profile.
    watcher.clear();
    QString reopenedWith;
    int reopenedType = -1;
    watcher.m_Answer = [&](QWidget *modal) {
        auto *d = qobject_cast<CRawModule *>(modal);
        if (!d)
            return false;
        EXPECT_TRUE(Idle(*d));
        reopenedWith = d->ProfileControls()->ComboBox()->currentText();
        reopenedType = d->ProfileControls()->CurrentProfile().m_Data.iType;
        QMetaObject::invokeMethod(d->LowerControls()->CloseButton(), "click", Qt::QueuedConnection);
        return true;
    };
    w->rawModule();
    EXPECT_TRUE(watcher.met("CRawModule"));
    EXPECT_EQ(reopenedWith, camera);
    EXPECT_EQ(reopenedType, CRawModuleProfile::TYPE_CAMERA);
    // The dialogs are static and must not leak into other tests. The checks since they were set
    // are non-fatal, so a failed one still reaches this reset.
    CRawModuleProfileControls::SetDialogs({});
}

} // namespace test_RawModuleEndToEnd_local
