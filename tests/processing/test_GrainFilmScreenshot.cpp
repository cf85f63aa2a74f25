// Renders the grain panel (both grains on), the film types panel (shown for
// the picture; the program keeps it hidden) and the film-type browser over
// the program's film types applied to a photograph, to
// <build>/screenshots/ for review.
#include "OperatorPagesUtil.h"

#include "tests/support/FastPathCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QIcon>
#include <QTest>
#include <QTimer>

using namespace pagestest;

namespace {

// Both tests drive real widgets and save what they grab as PNG files. The first clicks controls on
// a dock and grabs two of its group boxes; the second clicks the browser button, whose modal run
// is replaced by an exec() that takes the picture and comes back by itself. The host hooks, the
// clock and the engine's environment and buffer are static, so they are filled before the click
// that uses them, and the second test clears the engine's part and the clock at its end.
QString GrainShotFolder()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    return dir;
}

const QString kGrainShotStyle =
    QStringLiteral("QWidget { background: #3a3a3a; color: #e0e0e0; font-family: 'DejaVu Sans'; }"
                   "QGroupBox { border: 1px solid #555; border-radius: 4px; margin-top: 14px; }"
                   "QGroupBox::title { subcontrol-origin: margin; left: 8px; }"
                   "QPushButton { background: #4a4a4a; border: 1px solid #666; }"
                   "QPushButton:checked { background: #6a6a6a; border: 1px solid #aaa; }");

// The variant browser whose modal run shows it, lets its tiles grow in and
// takes the picture.
class ShootingBrowser : public HDRAlgorithmBrowser
{
public:
    ShootingBrowser() : HDRAlgorithmBrowser(nullptr) {}
    // A real modal run would wait for a user. This one returns Rejected on its own, so the dock's
    // click handler carries on and the test can read the recorded fields.
    int exec() override
    {
        show();
        exposed = QTest::qWaitForWindowExposed(this);
        // With the timer stopped, its ticks add no steps to the 60 counted ones below.
        RefreshTimer()->stop();
        for (int i = 0; i < 60; ++i)
            calcView();
        // The pointer position is written directly, so no real mouse is needed. The calcView()
        // after it takes the position in before the grab.
        ViewScrollArea()->m_CurrentMousePos = TileRect(2).center();
        calcView();
        tiles = ImageAmount();
        saved = grab().save(GrainShotFolder() + QStringLiteral("/film_type_browser.png"));
        hide();
        m_iResultIndex = -1;
        return QDialog::Rejected;
    }
    // These start as failures, so a click that never reaches exec() fails the test.
    bool exposed = false, saved = false;
    int tiles = 0;
};

} // namespace

TEST_F(Pages, ScreenshotsOfTheGrainAndFilmTypePanels)
{
    QIcon::setThemeName(QStringLiteral("silk"));
    HDRPostProcessingDockWidget::Host().filmTypeFile =
        QStringLiteral(MP_SOURCE_DIR) + QStringLiteral("/resources/settings/filmtypes_varnook.xml");
    auto dock = makeDock();
    CPostProcessing pp;
    dock->SetCurrentPostProcessing(&pp);
    dock->m_pGrainAnalogButton->click();
    dock->m_pGrainAnalogFormButton3->click();
    dock->m_pGrainFraktalButton->click();
    dock->setStyleSheet(kGrainShotStyle);
    dock->resize(312, 1300);
    dock->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dock.get()));
    EXPECT_TRUE(dock->m_pGrainGroupBox->isVisible());
    EXPECT_TRUE(dock->m_pGrainGroupBox->grab().save(GrainShotFolder() + QStringLiteral("/grain_panel.png")));

    // The film types panel, shown for the picture only, with a film type.
    dock->m_pFilmTypComboBox->setCurrentIndex(2);
    dock->m_pFilmTypGroupBox->show();
    // The group box has only just been shown; pending layout and paint events have to run before
    // it is grabbed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dock->m_pFilmTypGroupBox->grab().save(GrainShotFolder() + QStringLiteral("/film_types_panel.png")));
    dock->m_pFilmTypGroupBox->hide();
}

// The browser over the program's film types, each tile rendered by the
// real film-type stage from a photograph.
TEST_F(Pages, ScreenshotOfTheFilmTypeBrowser)
{
    QIcon::setThemeName(QStringLiteral("silk"));
    // A constant time keeps the machine's speed out of the picture.
    HDRAlgorithmBrowser::Clock() = [] { return 0.0; };
    const fixtures::Buffer16 photo = mptest::photoRGB48(600, 400);
    ASSERT_FALSE(photo.empty());
    // The test keeps ownership and the hook lends a raw pointer, so the recorded fields can still
    // be read after the click.
    auto shooter = std::make_unique<ShootingBrowser>();
    HDRPostProcessingDockWidget::Host().algorithmBrowser = [&shooter]() -> HDRAlgorithmBrowser * {
        return shooter.get();
    };
    HDRPostProcessingDockWidget::Host().filmTypeFile =
        QStringLiteral(MP_SOURCE_DIR) + QStringLiteral("/resources/settings/filmtypes_varnook.xml");
    CPostProcessing pp;
    HDRPostProcessingDockWidget::Host().updateCurrentPostProcessing = [&pp, &photo] {
        // Source and target size are equal, so nothing is scaled. The cast is needed because the
        // parameter is not const.
        CPostProcessing::InitBuffer(const_cast<std::uint16_t *>(photo.data()), QSize(600, 400), QSize(600, 400),
                                    false);
        pp.Process(600, 400, false);
    };
    HDRPostProcessingDockWidget::Host().actualResultBuffer = [](int &w, int &h) -> const std::uint16_t * {
        w = CPostProcessing::GetBufferSize().width();
        h = CPostProcessing::GetBufferSize().height();
        return CPostProcessing::GetBuffer();
    };
    CPostProcessing::Environment().reportProgress = [](int, float, const QString &) {};
    auto dock = makeDock();
    dock->SetCurrentPostProcessing(&pp);
    testing::internal::CaptureStdout();
    dock->m_pFilmTypBrowserButton->click();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(shooter->exposed);
    EXPECT_TRUE(shooter->saved);
    EXPECT_EQ(shooter->tiles, dock->GetFilmTypCount());
    // The dock goes first, while the objects its hooks refer to still exist; then the static
    // engine state is cleared for later tests.
    dock.reset();
    CPostProcessing::Environment() = SPostProcessingEnvironment();
    CPostProcessing::DeleteBuffer();
    HDRAlgorithmBrowser::Clock() = nullptr;
}
