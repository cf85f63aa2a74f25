// The selective painter's window: its size from the screen, how its modal
// run ends, the central pages and what they switch off, and the masks
// through openings, turns, flips and crops, including the refusals that
// must leave the painted masks alone.
#include "editors/selectivepainter/SePa_CentralControls.h"
#include "editors/selectivepainter/SePa_Image.h"
#include "editors/selectivepainter/SePa_ImageContainer.h"
#include "editors/selectivepainter/SePa_MainControls.h"
#include "editors/selectivepainter/SePa_MaskControls.h"
#include "editors/selectivepainter/SePa_MaskDisplayControls.h"
#include "editors/selectivepainter/SePa_PageControls.h"
#include "editors/selectivepainter/SePa_PaintControls.h"
#include "editors/selectivepainter/SePa_Painter.h"
#include "editors/selectivepainter/SelectivePainter.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRCollapsible.h"
#include "platform/Machine.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "tests/support/PhotoFixture.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QPushButton>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace test_SePa_Dialog_local {

using MD = CSePa_MaskDescription;

const MD kContrast(MD::eMT_STANDARD, MD::eST_CONTRAST_POS);
const MD kOriginal(MD::eMT_STANDARD, MD::eST_ORIGINALBLEND);

class SePaDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QIcon::setThemeName(QStringLiteral("silk"));
        CSelectivePainter::Services() = SSePa_DialogServices{};
        CSelectivePainter::Services().screenSize = [] { return QSize(1920, 1080); };
        CSelectivePainter::Services().showError = [this](const QString &text) { errors << text; };
        CSelectivePainter::Services().fillLayerEffects = [this](GUI::CComboBox *box) {
            dock().FillLayerEffectComboBox(box);
        };
        SetImages(96, 64);
        dialog = std::make_unique<CSelectivePainter>(nullptr);
        dialog->SetImageProviders(
            [this] {
                return source.empty() ? Helper::SImageMetric()
                                      : Helper::SImageMetric(source.data(), Helper::CSize(width, height));
            },
            [this] {
                return hdr.empty() ? Helper::SImageMetric()
                                   : Helper::SImageMetric(hdr.data(), Helper::CSize(hdrWidth ? hdrWidth : width, height));
            });
    }
    void TearDown() override
    {
        dialog.reset();
        m_pDock.reset();
        CSelectivePainter::Services() = SSePa_DialogServices{};
        platform::setMemInfoPath(std::string());
    }
    HDRPostProcessingDockWidget &dock()
    {
        if (!m_pDock) HDRPostProcessingDockWidget::Host() = SPostProcessingDockHost{};
        if (!m_pDock) m_pDock = std::make_unique<HDRPostProcessingDockWidget>(QStringLiteral("Expertenmodus"), nullptr);
        return *m_pDock;
    }
    void SetImages(int w, int h)
    {
        width = w;
        height = h;
        source = mptest::photoRGB48(w, h);
        ASSERT_FALSE(source.empty());
        hdr = source;
        for (auto &v : hdr)
            v = std::uint16_t(v / 2);
    }

    // A mask with content that changes under every turn, flip and mirror,
    // switched on; and a composite picture likewise.
    void Paint(const MD &desc, unsigned seed)
    {
        TSePa_MaskBuffer &mask = dialog->MaskContainer().AccessMaskBuffer(desc);
        ASSERT_TRUE(mask.IsValidBuffer());
        std::uint16_t *d = mask.GetData();
        for (std::size_t i = 0; i < mask.GetPixelCount(); ++i)
            d[i] = std::uint16_t((i * 2654435761u + seed) >> 7);
        mask.m_pParam->bOccupied = true;
        mask.m_pParam->bActive = true;
    }
    void PaintComposite()
    {
        TSePa_ImageBuffer &picture = dialog->ImageContainer().AccessCompositeImageBuffer(0);
        ASSERT_TRUE(picture.IsValidBuffer());
        std::uint16_t *d = picture.GetData();
        for (std::size_t i = 0; i < picture.GetPixelCount() * 3; ++i)
            d[i] = std::uint16_t(i * 40503u);
        picture.m_pParam->bOccupied = true;
    }
    std::vector<std::uint16_t> Contents(const MD &desc)
    {
        const TSePa_MaskBuffer &mask = dialog->MaskContainer().AccessMaskBuffer(desc);
        if (!mask.IsValidBuffer()) return {};
        const std::uint16_t *d = const_cast<TSePa_MaskBuffer &>(mask).GetData();
        return std::vector<std::uint16_t>(d, d + mask.GetPixelCount());
    }
    std::vector<std::uint16_t> CompositeContents()
    {
        TSePa_ImageBuffer &picture = dialog->ImageContainer().AccessCompositeImageBuffer(0);
        if (!picture.IsValidBuffer()) return {};
        return std::vector<std::uint16_t>(picture.GetData(), picture.GetData() + picture.GetPixelCount() * 3);
    }
    // Opens the window, paints two masks and a composite picture, closes.
    void OpenAndPaint()
    {
        ASSERT_TRUE(dialog->Init(63));
        Paint(kContrast, 1);
        Paint(kOriginal, 7);
        PaintComposite();
        dialog->Exit();
    }
    // Runs the modal window; `during` acts on it once it is shown.
    bool RunModal(std::function<void()> during)
    {
        QTimer::singleShot(0, dialog.get(), [this, during] {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
            during();
            // Whatever the actions left open is closed by the program.
            if (dialog->isVisible()) dialog->CloseControlled();
        });
        return dialog->Show(63);
    }

    int width = 0, height = 0;
    int hdrWidth = 0; // 0: the result's width
    std::vector<std::uint16_t> source, hdr;
    QStringList errors;
    std::unique_ptr<CSelectivePainter> dialog;
    std::unique_ptr<HDRPostProcessingDockWidget> m_pDock;
};

TEST_F(SePaDialog, TakesNinetyPercentOfTheScreen)
{
    EXPECT_EQ(dialog->size(), QSize(1728, 972));
    EXPECT_EQ(dialog->minimumSize(), QSize(1728, 972));
    EXPECT_EQ(dialog->maximumSize(), QSize(1728, 972));
    EXPECT_EQ(dialog->DialogFixedWidth(), 1728);
    const struct {
        QSize screen, fixed;
    } cases[] = {{{1920, 1080}, {1728, 972}}, {{1366, 768}, {1229, 691}}, {{1, 1}, {0, 0}}, {{0, 0}, {0, 0}}};
    for (const auto &c : cases)
        EXPECT_EQ(CSelectivePainter::sFixedSize(c.screen), c.fixed) << c.screen.width();
    // The blend modes of the dock fill the mask panel's selector.
    EXPECT_EQ(dialog->MaskControls()->LayerFXSelector()->itemData(0).toInt(), 0);
    EXPECT_GT(dialog->MaskControls()->LayerFXSelector()->count(), 60);
}

TEST_F(SePaDialog, ShowTellsHowTheRunEnded)
{
    // The close button accepts.
    EXPECT_TRUE(RunModal([this] { dialog->PageControls()->CloseButton()->click(); }));
    // Escape on the image page rejects, which counts as a result too.
    EXPECT_TRUE(RunModal([this] {
        ASSERT_TRUE(dialog->CentralControls()->IsImageActive());
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
    }));
    // Closed by the program: no result.
    EXPECT_FALSE(RunModal([] {}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

    // Without a result picture the window does not open; it says why.
    source.clear();
    bool ran = false;
    QTimer::singleShot(0, dialog.get(), [&ran, this] {
        ran = dialog->isVisible();
        if (ran) dialog->CloseControlled();
    });
    EXPECT_FALSE(dialog->Show(63));
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
    EXPECT_EQ(errors.size(), 1);
}

TEST_F(SePaDialog, TheSelectorAndTheWheelBorrowTheCentralAreaUntilEscape)
{
    using Area = CSePa_CentralControls::EArea;
    const struct {
        Area area;
        std::function<void(CSePa_CentralControls *)> open;
    } cases[] = {
        {CSePa_CentralControls::eAREA_SELECTOR, [](CSePa_CentralControls *c) { c->OnOpenSelector(3); }},
        {CSePa_CentralControls::eAREA_COLORWHEEL,
         [](CSePa_CentralControls *c) { c->OnOpenColorWheel(2, QColor(Qt::red)); }},
    };
    for (const auto &c : cases) {
        bool stillOpen = false;
        EXPECT_TRUE(RunModal([&] {
            CSePa_CentralControls *central = dialog->CentralControls();
            // A tool is switched off when the page opens.
            dialog->PaintControls()->EditButton(CSePa_PaintControls::eEDIT_ADD)->click();
            ASSERT_TRUE(dialog->Painter().IsActive());
            c.open(central);
            EXPECT_EQ(central->CurrentArea(), c.area);
            EXPECT_FALSE(dialog->IsImageActive());
            EXPECT_FALSE(dialog->Painter().IsActive());
            EXPECT_FALSE(dialog->PageControls()->isEnabled());
            EXPECT_FALSE(dialog->MainControls()->isEnabled());
            EXPECT_FALSE(dialog->MaskControls()->isEnabled());
            EXPECT_TRUE(dialog->MaskDisplayControls()->isEnabled());
            EXPECT_TRUE(central->EscapeShortcut()->isEnabled());

            // Escape goes back to the image and leaves the window open; the
            // close request does nothing while the page shows.
            dialog->activateWindow();
            QApplication::setActiveWindow(dialog.get());
            c.open(central);
            dialog->reject();
            EXPECT_TRUE(dialog->isVisible());
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
            EXPECT_TRUE(central->IsImageActive());
            EXPECT_FALSE(central->EscapeShortcut()->isEnabled());
            stillOpen = dialog->isVisible();
            EXPECT_TRUE(dialog->PageControls()->isEnabled());
            EXPECT_TRUE(dialog->MainControls()->isEnabled());
            EXPECT_TRUE(dialog->MaskControls()->isEnabled());
            dialog->PageControls()->CloseButton()->click();
        })) << c.area;
        EXPECT_TRUE(stillOpen) << c.area;
    }
}

TEST_F(SePaDialog, FourTurnsTwoFlipsAndTwoMirrorsRestoreEveryMask)
{
    OpenAndPaint();
    const auto contrast = Contents(kContrast), original = Contents(kOriginal), composite = CompositeContents();
    ASSERT_EQ(contrast.size(), std::size_t(width) * height);

    ASSERT_TRUE(dialog->RotateRight());
    EXPECT_EQ(dialog->MaskContainer().GetCreatedSize(), Helper::CSize(height, width));
    EXPECT_EQ(dialog->ImageContainer().GetCreatedSize(), Helper::CSize(height, width));
    EXPECT_NE(Contents(kContrast), contrast);
    // The record follows the turned masks.
    EXPECT_EQ(dialog->GetData()->iMaskWidth, height);
    EXPECT_EQ(dialog->GetData()->pStandardMask[kContrast.SubTypeIdx()],
              dialog->MaskContainer().AccessMaskBuffer(kContrast).GetData());
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(dialog->RotateRight());
    EXPECT_EQ(Contents(kContrast), contrast);
    EXPECT_EQ(Contents(kOriginal), original);
    EXPECT_EQ(CompositeContents(), composite);

    ASSERT_TRUE(dialog->RotateLeft());
    ASSERT_TRUE(dialog->RotateRight());
    for (bool (CSelectivePainter::*op)() : {&CSelectivePainter::Flip, &CSelectivePainter::Mirror}) {
        ASSERT_TRUE((dialog.get()->*op)());
        EXPECT_NE(Contents(kContrast), contrast);
        ASSERT_TRUE((dialog.get()->*op)());
        EXPECT_EQ(Contents(kContrast), contrast);
        EXPECT_EQ(CompositeContents(), composite);
    }
    EXPECT_TRUE(dialog->Painter().Data().pStandardMask[kContrast.SubTypeIdx()] != nullptr);
}

TEST_F(SePaDialog, ReopeningAtTheSameSizeKeepsTheMasks)
{
    OpenAndPaint();
    const auto contrast = Contents(kContrast), composite = CompositeContents();
    ASSERT_TRUE(dialog->Init(63));
    EXPECT_EQ(Contents(kContrast), contrast);
    EXPECT_EQ(CompositeContents(), composite);
    dialog->Exit();
    // Between openings the post-processing sees the painted mask.
    EXPECT_NE(dialog->ExternalData().pStandardMask[kContrast.SubTypeIdx()], nullptr);
    dialog->Clear();
    EXPECT_FALSE(dialog->MaskContainer().IsCreated());
    EXPECT_EQ(dialog->ExternalData().pStandardMask[kContrast.SubTypeIdx()], nullptr);
}

// Refusals leave every mask as it was: wrong crop rectangles, a missing or
// mismatched picture, no mask type, a panel that fails part way through
// the opening, and too little memory for a turn.
TEST_F(SePaDialog, RefusalsKeepTheMasks)
{
    OpenAndPaint();
    const auto contrast = Contents(kContrast), composite = CompositeContents();
    auto unchanged = [&](const char *what) {
        EXPECT_TRUE(dialog->MaskContainer().IsCreated()) << what;
        EXPECT_EQ(dialog->MaskContainer().GetCreatedSize(), Helper::CSize(width, height)) << what;
        EXPECT_EQ(Contents(kContrast), contrast) << what;
        EXPECT_EQ(CompositeContents(), composite) << what;
        EXPECT_TRUE(dialog->MaskContainer().GetBufferParam(kContrast).bOccupied) << what;
    };

    const struct {
        const char *what;
        QRect rect; // right and bottom exclusive, as QRect(QPoint, QPoint) stores them
    } crops[] = {{"empty", QRect(QPoint(10, 10), QPoint(10, 20))},
                 {"inverted", QRect(QPoint(20, 20), QPoint(10, 10))},
                 {"outside", QRect(QPoint(0, 0), QPoint(width + 5, height))},
                 {"negative", QRect(QPoint(-1, 0), QPoint(10, 10))}};
    for (const auto &c : crops) {
        EXPECT_FALSE(dialog->Crop(Helper::CRect(c.rect))) << c.what;
        EXPECT_FALSE(dialog->LastError().isEmpty()) << c.what;
        unchanged(c.what);
    }

    errors.clear();
    std::vector<std::uint16_t> keep = source;
    source.clear();
    EXPECT_FALSE(dialog->Init(63));
    unchanged("no result");
    source = keep;
    hdrWidth = width / 2;
    EXPECT_FALSE(dialog->Init(63));
    hdrWidth = 0;
    unchanged("mismatched size");
    EXPECT_FALSE(dialog->Init(0));
    unchanged("no type");
    // Texture masks have no slot to offer: the mask panel refuses after
    // the containers and the painter are ready.
    EXPECT_FALSE(dialog->Init(8));
    dialog->Exit();
    unchanged("failure part way");
    EXPECT_EQ(errors.size(), 4) << errors.join('\n').toStdString();

    QTemporaryDir dir;
    QFile meminfo(dir.filePath(QStringLiteral("meminfo")));
    ASSERT_TRUE(meminfo.open(QIODevice::WriteOnly));
    meminfo.write("MemTotal: 8000000 kB\nMemAvailable: 4 kB\n");
    meminfo.close();
    platform::setMemInfoPath(meminfo.fileName().toStdString());
    EXPECT_FALSE(dialog->RotateRight());
    EXPECT_FALSE(dialog->LastError().isEmpty());
    unchanged("no memory");
    platform::setMemInfoPath(std::string());

    // A crop that fits works on both containers.
    ASSERT_TRUE(dialog->Crop(Helper::CRect(QRect(QPoint(8, 4), QPoint(40, 36)))));
    EXPECT_EQ(dialog->MaskContainer().GetCreatedSize(), Helper::CSize(32, 32));
    EXPECT_EQ(dialog->ImageContainer().GetCreatedSize(), Helper::CSize(32, 32));
    EXPECT_EQ(Contents(kContrast)[0], contrast[std::size_t(4) * width + 8]);
}

// The radar's box keeps its open state through the services, under its key.
TEST_F(SePaDialog, TheRadarBoxRemembersWhetherItIsOpen)
{
    QMap<QString, bool> store;
    CSelectivePainter::Services().collapsibleFromSettings = [&store](const QString &k) { return store.value(k, true); };
    CSelectivePainter::Services().collapsibleToSettings = [&store](const QString &k, bool open) { store[k] = open; };
    ASSERT_TRUE(dialog->Init(63));
    EXPECT_TRUE(dialog->MainControls()->Collapsible()->IsOpened());
    dialog->MainControls()->Collapsible()->Collapse(false);
    dialog->Exit();
    EXPECT_EQ(store.value(QStringLiteral("SelectivePainter/Radar"), true), false);
    ASSERT_TRUE(dialog->Init(63));
    EXPECT_FALSE(dialog->MainControls()->Collapsible()->IsOpened());
    dialog->Exit();
}

// A stroke with the mouse on the image view paints the selected mask and
// changes the result only around the stroke; the window is saved as a
// picture with the painted mask.
TEST_F(SePaDialog, AStrokePaintsTheSelectedMask)
{
    dialog.reset();
    SetImages(640, 427);
    dialog = std::make_unique<CSelectivePainter>(nullptr);
    dialog->SetImageProviders([this] { return Helper::SImageMetric(source.data(), Helper::CSize(width, height)); },
                              [this] { return Helper::SImageMetric(hdr.data(), Helper::CSize(width, height)); });
    // With MP_SP_SHOTS_DIR set the painted dialog is saved for a look by eye.
    const QString shots = QString::fromLocal8Bit(qgetenv("MP_SP_SHOTS_DIR"));
    EXPECT_TRUE(RunModal([&] {
        CSePa_Image *view = dialog->ImageView();
        dialog->PaintControls()->EditButton(CSePa_PaintControls::eEDIT_ADD)->click();
        const MD selected = dialog->MaskContainer().GetSelectedMask();
        ASSERT_TRUE(selected.IsValid());
        const QRect r = view->rect();
        const int y = r.height() / 2;
        QTest::mouseMove(view, QPoint(r.width() / 3, y));
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(r.width() / 3, y));
        for (int x = r.width() / 3; x <= r.width() * 2 / 3; x += 8)
            QTest::mouseMove(view, QPoint(x, y));
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(r.width() * 2 / 3, y));
        EXPECT_TRUE(dialog->MaskContainer().GetSelectedMaskBufferParam().bActive);
        EXPECT_EQ(dialog->MaskContainer().UndoCount(), 1);
        QTest::mouseMove(view, QPoint(r.width() / 2, y + 60));
        if (!shots.isEmpty() && QDir().mkpath(shots)) {
            EXPECT_TRUE(dialog->grab().save(shots + QStringLiteral("/selective_painter_dialog.png")));
        }
        dialog->PageControls()->CloseButton()->click();
    }));
    const SSePa_Data data = dialog->ExternalData();
    int painted = 0;
    for (int i = 0; i < SEPA_STANDARD_MASKS; ++i)
        painted += data.pStandardMask[i] != nullptr;
    EXPECT_EQ(painted, 1);
}

} // namespace test_SePa_Dialog_local
