// The RAW development window through the real main window, offscreen:
// chosen from the Extras menu, a white balance for candle light confirmed,
// an image opened through the File menu develops differently from the
// plain load, and after a restart the settings file holds the choice while
// the white balance starts at "automatisch" again.

#include "tests/app/AppTestUtil.h"
#include "tests/e2e/E2eUtil.h"
#include "images/exposureseries.h"
#include "images/windows/RawWindows.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QSettings>

#include <array>
#include <memory>

using namespace apptest;

namespace test_RawDevelopmentRoad_local {

namespace {

// Answers the RAW development window as a user: "Weißabgleich" checked,
// "Kerzenschein" chosen, confirmed with the window's own button. Message
// boxes are answered with yes.
class RawWindowUser : public e2etest::DialogAnswerer
{
public:
    int m_iRawWindows = 0;

protected:
    void answerOther(QWidget *modal) override
    {
        if (auto *raw = qobject_cast<HDRRAWDevelopmentWindow *>(modal)) {
            ++m_iRawWindows;
            raw->m_pWhiteBalanceGroupBox->setChecked(true);
            QListWidget *list = raw->m_pWhiteBalanceListWidget;
            for (int row = 0; row < list->count(); ++row)
                if (list->item(row)->text() == QStringLiteral("Kerzenschein"))
                    list->setCurrentRow(row);
            QCoreApplication::processEvents();
            EXPECT_TRUE(raw->grab().save(e2etest::shotsFolder("e2e_screenshots") + "rawdev_window.png"));
            raw->m_pConfirmButton->click();
        } else {
            answerWithYes(modal, true);
        }
    }
};

// Mean red, green and blue of the loaded picture.
std::array<double, 3> LoadedMeans(const HDRMainWindow &w)
{
    std::array<double, 3> mean{0.0, 0.0, 0.0};
    if (!w.m_pExposureSeries || w.m_pExposureSeries->GetCount() < 1)
        return mean;
    const CExposure *e = w.m_pExposureSeries->GetExposure(0);
    const std::size_t n = static_cast<std::size_t>(e->m_iWidth) * e->m_iHeight;
    for (std::size_t i = 0; i < n; ++i)
        for (int c = 0; c < 3; ++c)
            mean[c] += e->m_pBuffer[i * 3 + c];
    for (double &m : mean)
        m /= static_cast<double>(n);
    return mean;
}

class RawDevelopmentRoad : public apptest::WindowSuite<>
{
protected:
    void SetUp() override
    {
        m_pWorld = std::make_unique<ScopedWindowWorld>("rawroad", QStringList{"varnookpp_v3_000_neutral.ini"},
                                                       QRect(0, 0, 1600, 1000));
        w = e2etest::shownWindow();
    }
    void TearDown() override
    {
        e2etest::closeWindow(w);
        m_pWorld.reset();
    }
    void openThroughTheWindow(const QString &file)
    {
        HDRMainWindow::SetOpenFilesDialog(
            [file](const QString &, const QString &, const QString &, QString *) { return QStringList{file}; });
        w->loadImageAct->trigger();
        HDRMainWindow::SetOpenFilesDialog({});
    }

    std::unique_ptr<ScopedWindowWorld> m_pWorld;
    std::unique_ptr<HDRMainWindow> w;
};

} // namespace

TEST_F(RawDevelopmentRoad, CandleLightFromTheExtrasMenuReachesTheNextLoadAndTheSettingsFile)
{
    RawWindowUser user;
    // A neutral grey card.
    const QString grey = m_pWorld->filesFolder() + "/grey.png";
    {
        FIBITMAP *b = FreeImage_Allocate(64, 48, 24);
        ASSERT_NE(b, nullptr);
        for (unsigned y = 0; y < 48; ++y) {
            BYTE *line = FreeImage_GetScanLine(b, y);
            for (unsigned x = 0; x < 64 * 3; ++x)
                line[x] = 128;
        }
        ASSERT_TRUE(FreeImage_Save(FIF_PNG, b, grey.toLocal8Bit().constData(), 0));
        FreeImage_Unload(b);
    }

    // The plain load.
    openThroughTheWindow(grey);
    ASSERT_TRUE(waitFor([&] { return w->m_pExposureSeries && w->m_pExposureSeries->GetCount() == 1; }))
        << user.m_lTexts.join(" | ").toStdString();
    const std::array<double, 3> plain = LoadedMeans(*w);
    EXPECT_NEAR(plain[0], plain[2], 1.0);
    ASSERT_TRUE(w->newProject());

    // Extras > "RAW-Entwicklung varnook...".
    QAction *entry = nullptr;
    for (QAction *a : w->m_pExtrasMenu->actions())
        if (a->text() == QStringLiteral("RAW-Entwicklung varnook..."))
            entry = a;
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isEnabled());
    entry->trigger();
    EXPECT_EQ(user.m_iRawWindows, 1);
    HDRRAWDevelopmentWindow *raw = w->m_pRAWDevelopmentWindow;
    EXPECT_TRUE(raw->m_bConfirmed);
    EXPECT_FALSE(raw->isVisible());
    EXPECT_EQ(GetRawImportOptions().whiteBalanceKelvin, 1500.0f);

    // File > "Einzelbild laden": the candle-light balance changes the grey.
    openThroughTheWindow(grey);
    ASSERT_TRUE(waitFor([&] { return w->m_pExposureSeries && w->m_pExposureSeries->GetCount() == 1; }))
        << user.m_lTexts.join(" | ").toStdString();
    const std::array<double, 3> balanced = LoadedMeans(*w);
    EXPECT_GT(std::abs(balanced[0] - balanced[2]), 0.05 * plain[1])
        << balanced[0] << " " << balanced[1] << " " << balanced[2];
    EXPECT_EQ(user.m_iRawWindows, 1); // "Fenster immer anzeigen" is off

    // A restart: the file holds the choice, the balance starts automatic.
    e2etest::closeWindow(w);
    const QString ini = HDRRAWDevelopmentWindow::SettingsPath("rawdev");
    {
        QSettings stored(ini, QSettings::IniFormat);
        EXPECT_EQ(stored.allKeys().size(), 52);
        EXPECT_TRUE(stored.value("m_pWhiteBalanceGroupBox").toBool());
    }
    w = e2etest::shownWindow();
    raw = w->m_pRAWDevelopmentWindow;
    EXPECT_TRUE(raw->m_pWhiteBalanceGroupBox->isChecked());
    EXPECT_EQ(raw->m_pWhiteBalanceListWidget->currentRow(), 0);
    EXPECT_EQ(raw->m_fWhiteBalanceTemperature, -1.0f);
    EXPECT_EQ(GetRawImportOptions().whiteBalanceKelvin, -1.0f);
    EXPECT_TRUE(GetRawImportOptions().whiteBalanceGroup);

    // The default again, for the tests that follow in this process.
    raw->ResetToDefaultValues();
}

} // namespace test_RawDevelopmentRoad_local
