// The composite and texture pages of the mask panel: loading, flipping and
// removing the composite picture, the enabling of the page's controls, the
// slider rows and their reset positions, the defaults button, and the
// texture page driven directly (no texture mask is offered yet).

#include "editors/selectivepainter/SePa_MaskControls.h"

#include "SePa_MaskControlsHost.h"
#include "gui/widgets/GUI_PushButton.h"
#include "gui/widgets/GUI_Slider.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace sepa_mask_pages {

using MD = CSePa_MaskDescription;
using MC = CSePa_MaskControls;

const MD kComposite0(MD::eMT_COMPOSITE, MD::eST_COMPOSITE_1);
const MD kComposite1(MD::eMT_COMPOSITE, MD::eST_COMPOSITE_2);
const char *const kRealPhoto = "/usr/share/backgrounds/mate/nature/Garden.jpg";

std::vector<std::uint16_t> pixels(TSePa_ImageBuffer &b)
{
    return std::vector<std::uint16_t>(b.GetData(), b.GetData() + b.GetPixelCount() * 3);
}

std::vector<std::uint16_t> seededNoise(std::size_t n, unsigned seed)
{
    std::vector<std::uint16_t> v(n);
    for (auto &s : v) {
        seed = seed * 1103515245u + 12345u;
        s = std::uint16_t(seed >> 16);
    }
    return v;
}

// A picture of four flat quadrants (red, green, blue, white at top left,
// top right, bottom left, bottom right): small as a PNG at any size.
const QRgb kQuadrants[4] = {qRgb(200, 20, 10), qRgb(10, 180, 30), qRgb(20, 40, 220), qRgb(250, 250, 250)};
QString writeQuadrants(const QString &folder, int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            row[x] = kQuadrants[(y >= h / 2 ? 2 : 0) + (x >= w / 2 ? 1 : 0)];
    }
    const QString path = folder + QStringLiteral("/quadrants_%1x%2.png").arg(w).arg(h);
    return img.save(path, "PNG") ? path : QString();
}

void expectPixel(TSePa_ImageBuffer &b, int x, int y, QRgb c)
{
    const std::uint16_t *p = b.GetData() + (std::size_t(y) * std::size_t(b.GetWidth()) + std::size_t(x)) * 3;
    EXPECT_EQ(p[0], qRed(c) << 8) << x << "," << y;
    EXPECT_EQ(p[1], qGreen(c) << 8) << x << "," << y;
    EXPECT_EQ(p[2], qBlue(c) << 8) << x << "," << y;
}

// The mask panel wired as the editor window wires it, around a host whose
// photograph has the given size; the file dialog answers with `answer`.
class SePaMaskPages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GUI::SetOptionsServices(&options);
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override
    {
        panel.reset();
        host.reset();
        GUI::SetOptionsServices(nullptr);
    }
    void Make(int w = 64, int h = 48)
    {
        panel.reset();
        host = std::make_unique<SePa_FakeHost>(w, h);
        host->Open(63);
        panel = std::make_unique<MC>(host.get());
        QObject::connect(panel.get(), &MC::SigSelected, &host->MaskContainer(), &CSePa_MaskContainer::OnSelectMask);
        QObject::connect(panel.get(), &MC::SigUpdate, panel.get(), [this](quint32 f) { panel->Update(f); });
        QObject::connect(&host->MaskContainer(), &CSePa_MaskContainer::SigUpdate, panel.get(),
                         [this](quint32 f) { panel->Update(f); });
        SSePa_CompositeServices services;
        services.imageFileDialog = [this] {
            ++dialogCalls;
            return answer;
        };
        panel->SetCompositeServices(services);
        panel->Init(63);
        panel->show();
    }
    // The composite type with its first mask switched on.
    void MakeComposite(int w = 64, int h = 48)
    {
        Make(w, h);
        panel->OnTypeSelected(1);
        ASSERT_EQ(masks().GetSelectedMask(), kComposite0);
        masks().GetSelectedMaskBufferParam().bActive = true;
        panel->Update(0);
    }
    // The texture page, which the type row does not offer, chosen directly.
    // No texture mask can be selected (the type lists no sub-type), so the
    // page works on the selected composite mask's record, which carries the
    // texture settings too.
    void MakeTexture()
    {
        MakeComposite();
        panel->OnTypeSelected(2);
    }
    CSePa_MaskContainer &masks() { return host->MaskContainer(); }
    SSePa_MaskParam &param() { return masks().GetSelectedMaskParam(); }
    TSePa_ImageBuffer &slot(unsigned i) { return host->ImageContainer().AccessCompositeImageBuffer(i); }
    // A picture put straight into the slot, as a load leaves it.
    void fillSlot(unsigned i, const std::vector<std::uint16_t> &v)
    {
        std::copy(v.begin(), v.end(), slot(i).GetData());
        slot(i).m_pParam->bOccupied = true;
        param().strCOM_ImagePath = QStringLiteral("/pictures/loaded.png");
        panel->Update(eUPDATE_MASK_SELECTION);
    }

    sepa_test::FakeOptions options;
    QTemporaryDir folder;
    std::unique_ptr<SePa_FakeHost> host;
    std::unique_ptr<MC> panel;
    QString answer;
    int dialogCalls = 0;
};

// ---- Composite page ------------------------------------------------------------------

// Whatever the file's size, the picture fills the photo's size exactly (its
// aspect ratio is not kept) and the record keeps the file's own size. The
// first row is the full-size case; the others show the same on small files,
// larger and smaller than the photo, and of equal size.
TEST_F(SePaMaskPages, LoadedPictureFillsThePhotoSizeAndKeepsItsOwnSize)
{
    struct Case
    {
        int fileW, fileH, photoW, photoH;
    };
    for (const Case &c : {Case{4000, 3000, 3000, 2000}, Case{40, 30, 64, 48}, Case{400, 100, 64, 48},
                          Case{64, 48, 64, 48}}) {
        SCOPED_TRACE(testing::Message() << c.fileW << "x" << c.fileH << " on " << c.photoW << "x" << c.photoH);
        MakeComposite(c.photoW, c.photoH);
        answer = writeQuadrants(folder.path(), c.fileW, c.fileH);
        ASSERT_FALSE(answer.isEmpty());
        QSignalSpy updates(panel.get(), &MC::SigUpdate);
        panel->ImageThumbnail()->click();

        TSePa_ImageBuffer &b = slot(0);
        EXPECT_TRUE(b.IsOccupied());
        ASSERT_EQ(b.GetWidth(), c.photoW);
        ASSERT_EQ(b.GetHeight(), c.photoH);
        EXPECT_EQ(param().iCOM_OriginalWidth, c.fileW);
        EXPECT_EQ(param().iCOM_OriginalHeight, c.fileH);
        EXPECT_EQ(param().strCOM_ImagePath, answer);
        // Each quadrant lands in the same quadrant of the photo: the
        // picture is stretched over the whole buffer, last row included.
        const int qx = c.photoW / 4, qy = c.photoH / 4;
        expectPixel(b, qx, qy, kQuadrants[0]);
        expectPixel(b, c.photoW - 1 - qx, qy, kQuadrants[1]);
        expectPixel(b, qx, c.photoH - 1 - qy, kQuadrants[2]);
        expectPixel(b, c.photoW - 1 - qx, c.photoH - 1, kQuadrants[3]);
        ASSERT_EQ(updates.count(), 1);
        EXPECT_EQ(updates[0][0].toUInt(), 17u);
        // The thumbnail shows the picture and the page's controls open up.
        EXPECT_EQ(panel->ImageThumbnail()->ShownIcon(), CSePa_Thumbnail::eICON_IMAGE);
        EXPECT_TRUE(panel->TilingButton()->isEnabled());
        EXPECT_TRUE(panel->CompositeSlider(MC::eCOM_ZOOM)->IsEnabled());
    }
}

// A real photograph as the composite picture: its size is recorded, it is
// stretched into the slot, and a fully painted composite mask brings it into
// the result.
TEST_F(SePaMaskPages, RealPhotoAsCompositePictureReachesTheResult)
{
    MakeComposite(320, 200);
    answer = QString::fromLatin1(kRealPhoto);
    const QSize fileSize = QImageReader(answer).size();
    ASSERT_TRUE(fileSize.isValid());
    ASSERT_TRUE(panel->LoadImage());
    EXPECT_EQ(param().iCOM_OriginalWidth, fileSize.width());
    EXPECT_EQ(param().iCOM_OriginalHeight, fileSize.height());
    const std::vector<std::uint16_t> picture = pixels(slot(0));
    const auto [lo, hi] = std::minmax_element(picture.begin(), picture.end());
    EXPECT_GT(int(*hi) - int(*lo), 20000) << "a photograph, not a flat fill";

    TSePa_MaskBuffer &mask = masks().AccessSelectedMaskBuffer();
    std::fill_n(mask.GetData(), mask.GetPixelCount(), std::uint16_t(65535));
    masks().GetSelectedMaskBufferParam().bOccupied = true;
    host->Painter().CalcResult(SSePa_Brush());
    const Helper::SImageMetric result = host->Painter().GetDestImage();
    ASSERT_TRUE(result.IsValid());
    double toSource = 0, toPicture = 0;
    for (std::size_t i = 0; i < picture.size(); ++i) {
        toSource += std::abs(int(result.buffer[i]) - int(host->m_Source[i]));
        toPicture += std::abs(int(result.buffer[i]) - int(picture[i]));
    }
    EXPECT_LT(toPicture, toSource * 0.5) << "the result follows the composite picture";
}

// Nothing changes when the dialog is cancelled or no composite mask is
// selected; a file that cannot be read keeps the former picture, its size
// and its state, only the new path is kept.
TEST_F(SePaMaskPages, FailedOrCancelledLoadKeepsThePicture)
{
    MakeComposite();
    const std::vector<std::uint16_t> before = seededNoise(std::size_t(64) * 48 * 3, 7);
    fillSlot(0, before);
    param().iCOM_OriginalWidth = 640;
    param().iCOM_OriginalHeight = 480;
    QFile broken(folder.filePath(QStringLiteral("broken.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("\x89PNG\r\n\x1a\n not a picture");
    broken.close();

    struct Case
    {
        const char *name;
        QString answer;
        bool loaderFailsAfterReadingTheSize;
        QString pathAfter;
    };
    const QString old = param().strCOM_ImagePath;
    const Case cases[] = {
        {"cancelled", QString(), false, old},
        {"missing file", folder.filePath(QStringLiteral("missing.png")), false,
         folder.filePath(QStringLiteral("missing.png"))},
        {"broken file", broken.fileName(), false, broken.fileName()},
        {"size read, then failed", QStringLiteral("/pictures/other.png"), true, QStringLiteral("/pictures/other.png")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        param().strCOM_ImagePath = old;
        answer = c.answer;
        if (c.loaderFailsAfterReadingTheSize) {
            SSePa_CompositeServices services;
            services.imageFileDialog = [this] { return answer; };
            services.loadImageToRGB48Buffer = [](const QString &, int, int, unsigned short *, int *w, int *h) {
                *w = 4000;
                *h = 3000;
                return -1;
            };
            panel->SetCompositeServices(services);
        }
        QSignalSpy updates(panel.get(), &MC::SigUpdate);
        panel->ImageThumbnail()->click();
        EXPECT_EQ(updates.count(), 0);
        EXPECT_EQ(param().strCOM_ImagePath, c.pathAfter);
        EXPECT_EQ(param().iCOM_OriginalWidth, 640);
        EXPECT_EQ(param().iCOM_OriginalHeight, 480);
        EXPECT_TRUE(slot(0).IsOccupied());
        EXPECT_TRUE(pixels(slot(0)) == before);
    }

    // A Standard mask selected: the dialog is not even asked.
    const int calls = dialogCalls;
    masks().OnSelectMask(MD(MD::eMT_STANDARD, MD::eST_REDEYES));
    answer = QString::fromLatin1(kRealPhoto);
    EXPECT_FALSE(panel->LoadImage());
    EXPECT_EQ(dialogCalls, calls);

    // Without a file dialog of its own the page asks the mask container's.
    masks().OnSelectMask(kComposite0);
    panel->SetCompositeServices(SSePa_CompositeServices());
    SSePa_MaskServices maskServices;
    maskServices.imageFileDialog = [this] { return folder.filePath(QStringLiteral("asked by the masks.png")); };
    masks().SetServices(maskServices);
    EXPECT_FALSE(panel->LoadImage());
    EXPECT_EQ(param().strCOM_ImagePath, folder.filePath(QStringLiteral("asked by the masks.png")));
}

// Mirror and flip change only the selected mask's picture, twice in the
// same direction restores it exactly; each recalculates and emits 17.
TEST_F(SePaMaskPages, FlipTwiceRestoresThePictureExactly)
{
    const int W = 64, H = 48;
    for (bool mirror : {true, false}) {
        SCOPED_TRACE(mirror ? "flip horizontally" : "flip vertically");
        MakeComposite(W, H);
        const std::vector<std::uint16_t> picture = seededNoise(std::size_t(W) * H * 3, 11);
        const std::vector<std::uint16_t> other = seededNoise(std::size_t(W) * H * 3, 12);
        std::copy(other.begin(), other.end(), slot(1).GetData());
        slot(1).m_pParam->bOccupied = true;
        fillSlot(0, picture);
        GUI::CPushButton *button = mirror ? panel->FlipXButton() : panel->FlipYButton();
        ASSERT_TRUE(button->isEnabled());

        QSignalSpy updates(panel.get(), &MC::SigUpdate);
        button->click();
        const std::vector<std::uint16_t> once = pixels(slot(0));
        for (int y = 0; y < H; y += 7)
            for (int x = 0; x < W; x += 5) {
                const std::size_t from = (std::size_t(y) * W + x) * 3;
                const std::size_t to =
                    mirror ? (std::size_t(y) * W + (W - 1 - x)) * 3 : (std::size_t(H - 1 - y) * W + x) * 3;
                ASSERT_EQ(once[to], picture[from]) << x << "," << y;
                ASSERT_EQ(once[to + 2], picture[from + 2]) << x << "," << y;
            }
        button->click();
        EXPECT_TRUE(pixels(slot(0)) == picture);
        EXPECT_TRUE(pixels(slot(1)) == other) << "another mask's picture stays";
        EXPECT_TRUE(slot(0).IsOccupied());
        ASSERT_EQ(updates.count(), 2);
        EXPECT_EQ(updates[0][0].toUInt(), 17u);
        EXPECT_EQ(updates[1][0].toUInt(), 17u);
    }
}

// Flipping a mask whose slot holds no picture leaves the slot as it was,
// but the result is still recalculated and update 17 sent.
TEST_F(SePaMaskPages, FlipOfAnEmptySlotRecalculatesOnly)
{
    MakeComposite();
    param().strCOM_ImagePath = QStringLiteral("/pictures/unreadable.png");
    panel->Update(0);
    ASSERT_FALSE(slot(0).IsOccupied());
    const std::vector<std::uint16_t> before = pixels(slot(0));
    for (bool mirror : {true, false}) {
        // A mark in the result that only a recalculation removes.
        Helper::SImageMetric result = host->Painter().GetDestImage();
        ASSERT_TRUE(result.IsValid());
        result.buffer[0] = std::uint16_t(host->m_Source[0] ^ 0x5555);
        QSignalSpy updates(panel.get(), &MC::SigUpdate);
        (mirror ? panel->FlipXButton() : panel->FlipYButton())->click();
        EXPECT_TRUE(pixels(slot(0)) == before);
        EXPECT_FALSE(slot(0).IsOccupied());
        ASSERT_EQ(updates.count(), 1);
        EXPECT_EQ(updates[0][0].toUInt(), 17u);
        EXPECT_EQ(host->Painter().GetDestImage().buffer[0], host->m_Source[0]);
    }
}

// Without a picture only the thumbnail can be used; with one the buttons
// and sliders open up, "Aspect" only without the automatic aspect, and the
// defaults button once a value differs from its default.
TEST_F(SePaMaskPages, CompositeEnablingFollowsPictureAndAutoAspect)
{
    MakeComposite();
    auto others = [this] {
        std::vector<bool> v = {panel->TilingButton()->isEnabled(), panel->AutoAspectButton()->isEnabled(),
                               panel->FlipXButton()->isEnabled(), panel->FlipYButton()->isEnabled(),
                               panel->ImageDefaultsButton()->isEnabled()};
        for (int i = 0; i < MC::eNUM_COM_SLIDERS; ++i)
            v.push_back(panel->CompositeSlider(i)->IsEnabled());
        return v;
    };
    EXPECT_TRUE(panel->ImageThumbnail()->isEnabled());
    EXPECT_EQ(panel->ImageThumbnail()->ShownIcon(), CSePa_Thumbnail::eICON_CHECKERBOARD);
    for (bool e : others())
        EXPECT_FALSE(e);

    fillSlot(0, seededNoise(std::size_t(64) * 48 * 3, 3));
    EXPECT_EQ(panel->ImageThumbnail()->ShownIcon(), CSePa_Thumbnail::eICON_IMAGE);
    EXPECT_TRUE(panel->TilingButton()->isEnabled());
    EXPECT_TRUE(panel->CompositeSlider(MC::eCOM_ASPECT)->IsEnabled());
    EXPECT_FALSE(panel->ImageDefaultsButton()->isEnabled()) << "nothing differs from the defaults yet";

    // The automatic aspect: "Aspect" disabled at once, its value kept.
    panel->CompositeSlider(MC::eCOM_ASPECT)->SetValue(30, false);
    ASSERT_FLOAT_EQ(param().fCOM_AspectRel, 0.30f);
    EXPECT_TRUE(panel->ImageDefaultsButton()->isEnabled());
    panel->AutoAspectButton()->click();
    EXPECT_TRUE(param().bCOM_AutoAspect);
    EXPECT_FALSE(panel->CompositeSlider(MC::eCOM_ASPECT)->IsEnabled());
    EXPECT_EQ(panel->CompositeSlider(MC::eCOM_ASPECT)->GetValue(), 30);
    EXPECT_FLOAT_EQ(param().fCOM_AspectRel, 0.30f);
    for (int i = MC::eCOM_ZOOM; i < MC::eNUM_COM_SLIDERS; ++i)
        EXPECT_TRUE(panel->CompositeSlider(i)->IsEnabled()) << i;
    panel->AutoAspectButton()->click();
    EXPECT_TRUE(panel->CompositeSlider(MC::eCOM_ASPECT)->IsEnabled());

    // The tiling button writes its state.
    panel->TilingButton()->click();
    EXPECT_TRUE(param().bCOM_Tiling);

    // A switched-off mask shows the empty page.
    masks().GetSelectedMaskBufferParam().bActive = false;
    panel->Update(0);
    EXPECT_EQ(panel->TypeStack()->currentIndex(), 0);
}

// Each slider writes its own member, in steps of 0.01, and resets to 50.
TEST_F(SePaMaskPages, CompositeSlidersWriteTheirMembers)
{
    MakeComposite();
    fillSlot(0, seededNoise(std::size_t(64) * 48 * 3, 5));
    float SSePa_MaskParam::*const members[MC::eNUM_COM_SLIDERS] = {
        &SSePa_MaskParam::fCOM_AspectRel,    &SSePa_MaskParam::fCOM_ZoomRel,     &SSePa_MaskParam::fCOM_ScrollHRel,
        &SSePa_MaskParam::fCOM_ScrollVRel,   &SSePa_MaskParam::fCOM_LuminanceRel, &SSePa_MaskParam::fCOM_ContrastRel,
        &SSePa_MaskParam::fCOM_SaturationRel};
    for (int i = 0; i < MC::eNUM_COM_SLIDERS; ++i) {
        SCOPED_TRACE(i);
        GUI::CSlider *s = panel->CompositeSlider(i);
        EXPECT_EQ(s->GetSlider()->GetResetValue(), 50);
        const SSePa_MaskParam before = param();
        QSignalSpy updates(panel.get(), &MC::SigUpdate);
        s->SetValue(73, false);
        EXPECT_FLOAT_EQ(param().*members[i], 0.73f);
        for (int j = 0; j < MC::eNUM_COM_SLIDERS; ++j)
            if (j != i) {
                EXPECT_EQ(param().*members[j], before.*members[j]) << "slider " << j;
            }
        ASSERT_EQ(updates.count(), 1);
        EXPECT_EQ(updates[0][0].toUInt(), quint32(eUPDATE_RESULT));
    }
}

// The defaults button resets the seven values only: the path, tiling,
// automatic aspect and the picture's own size stay.
TEST_F(SePaMaskPages, DefaultsKeepPathTilingAndSizes)
{
    MakeComposite();
    fillSlot(0, seededNoise(std::size_t(64) * 48 * 3, 9));
    const QString path = param().strCOM_ImagePath;
    panel->TilingButton()->click();
    panel->AutoAspectButton()->click();
    param().iCOM_OriginalWidth = 4000;
    param().iCOM_OriginalHeight = 3000;
    for (int i = 0; i < MC::eNUM_COM_SLIDERS; ++i)
        panel->CompositeSlider(i)->SetValue(10 + 10 * i, false);
    ASSERT_TRUE(panel->ImageDefaultsButton()->isEnabled());

    panel->ImageDefaultsButton()->click();
    EXPECT_FALSE(param().AreParamModified(SSePa_MaskParam(SSePa_ParamBase::ePT_NONE, SSePa_ParamBase::kNoIndex)));
    EXPECT_EQ(param().strCOM_ImagePath, path);
    EXPECT_TRUE(param().bCOM_Tiling);
    EXPECT_TRUE(param().bCOM_AutoAspect);
    EXPECT_EQ(param().iCOM_OriginalWidth, 4000);
    EXPECT_EQ(param().iCOM_OriginalHeight, 3000);
    for (int i = 0; i < MC::eNUM_COM_SLIDERS; ++i)
        EXPECT_EQ(panel->CompositeSlider(i)->GetValue(), 50) << i;
    EXPECT_FALSE(panel->ImageDefaultsButton()->isEnabled());
}

// Removing the mask paints its picture with the checkerboard and the
// thumbnail goes back to its checkerboard.
TEST_F(SePaMaskPages, RemoveMaskPaintsTheCheckerboard)
{
    MakeComposite();
    fillSlot(0, seededNoise(std::size_t(64) * 48 * 3, 13));
    ASSERT_EQ(panel->ImageThumbnail()->ShownIcon(), CSePa_Thumbnail::eICON_IMAGE);
    panel->RemoveButton()->click();
    EXPECT_TRUE(pixels(slot(0)) == pixels(host->ImageContainer().AccessCheckerboardBuffer()));
    EXPECT_TRUE(param().strCOM_ImagePath.isEmpty());
    EXPECT_FALSE(panel->ImageIconParam().Metric.IsValid());
    EXPECT_EQ(panel->ImageThumbnail()->ShownIcon(), CSePa_Thumbnail::eICON_CHECKERBOARD);

    // Another mask's picture is not touched by a remove elsewhere.
    const std::vector<std::uint16_t> other = seededNoise(std::size_t(64) * 48 * 3, 14);
    std::copy(other.begin(), other.end(), slot(1).GetData());
    masks().OnSelectMask(MD(MD::eMT_STANDARD, MD::eST_REDEYES));
    panel->RemoveImage();
    EXPECT_TRUE(pixels(slot(1)) == other);
}

// ---- Texture page ----------------------------------------------------------------------

// No texture chosen (-1): checkerboard, the thumbnail alone enabled, and
// a click asks the selector with -1. A chosen slot enables the sliders and
// is what the next click asks with.
TEST_F(SePaMaskPages, TextureChoiceEnablesTheSliders)
{
    MakeTexture();
    ASSERT_EQ(panel->TypeStack()->currentIndex(), 3);
    ASSERT_EQ(panel->CurrentTypeIdx(), 2);
    EXPECT_EQ(param().iTXT_TextureIdx, -1);
    EXPECT_EQ(panel->TextureThumbnail()->ShownIcon(), CSePa_Thumbnail::eICON_CHECKERBOARD);
    EXPECT_TRUE(panel->TextureThumbnail()->isEnabled());
    for (int i = 0; i < MC::eNUM_TXT_SLIDERS; ++i)
        EXPECT_FALSE(panel->TextureSlider(i)->IsEnabled()) << i;
    EXPECT_FALSE(panel->TextureDefaultsButton()->isEnabled());
    QSignalSpy asks(panel.get(), &MC::SigSelectTexture);
    panel->TextureThumbnail()->click();
    ASSERT_EQ(asks.count(), 1);
    EXPECT_EQ(asks[0][0].toInt(), -1);

    QSignalSpy updates(panel.get(), &MC::SigUpdate);
    panel->TXT_OnSelect(805);
    EXPECT_EQ(param().iTXT_TextureIdx, 805);
    ASSERT_EQ(updates.count(), 1);
    EXPECT_EQ(updates[0][0].toUInt(), 17u);
    // The thumbnail follows texture records only.
    EXPECT_EQ(panel->TextureIconParam().iTextureIndex, -1);
    EXPECT_EQ(panel->TextureThumbnail()->ShownIcon(), CSePa_Thumbnail::eICON_CHECKERBOARD);
    for (int i = 0; i < MC::eNUM_TXT_SLIDERS; ++i)
        EXPECT_TRUE(panel->TextureSlider(i)->IsEnabled()) << i;
    EXPECT_FALSE(panel->TextureDefaultsButton()->isEnabled());
    panel->TextureThumbnail()->click();
    ASSERT_EQ(asks.count(), 2);
    EXPECT_EQ(asks[1][0].toInt(), 805);

    // Another mask selected: its own texture choice is shown.
    masks().GetBufferParam(kComposite1).bActive = true;
    masks().OnSelectMask(kComposite1);
    EXPECT_EQ(param().iTXT_TextureIdx, -1);
    EXPECT_FALSE(panel->TextureSlider(MC::eTXT_SCALE)->IsEnabled());
}

// Every slider writes its own member as position / 100 (steps of 0.01)
// and resets to 0, 20 or 50; the defaults button resets them all but keeps
// the chosen texture.
TEST_F(SePaMaskPages, TextureSlidersStepsResetsAndDefaults)
{
    MakeTexture();
    panel->TXT_OnSelect(812);
    struct Row
    {
        float SSePa_MaskParam::*member;
        int reset;
    };
    const Row rows[MC::eNUM_TXT_SLIDERS] = {
        {&SSePa_MaskParam::fTXT_ScaleRel, 0},          {&SSePa_MaskParam::fTXT_ScaleHRel, 50},
        {&SSePa_MaskParam::fTXT_ScaleVRel, 50},        {&SSePa_MaskParam::fTXT_OffsetHRel, 50},
        {&SSePa_MaskParam::fTXT_OffsetVRel, 50},       {&SSePa_MaskParam::fTXT_LuminanceRel, 50},
        {&SSePa_MaskParam::fTXT_ContrastRel, 50},      {&SSePa_MaskParam::fTXT_GammaRRel, 50},
        {&SSePa_MaskParam::fTXT_GammaGRel, 50},        {&SSePa_MaskParam::fTXT_GammaBRel, 50},
        {&SSePa_MaskParam::fTXT_ColorSourceRel, 50},   {&SSePa_MaskParam::fTXT_SpecularityRel, 0},
        {&SSePa_MaskParam::fTXT_ImageStructureRel, 20}, {&SSePa_MaskParam::fTXT_DistortHRel, 50},
        {&SSePa_MaskParam::fTXT_DistortVRel, 50},
    };
    for (int i = 0; i < MC::eNUM_TXT_SLIDERS; ++i) {
        SCOPED_TRACE(i);
        GUI::CSlider *s = panel->TextureSlider(i);
        EXPECT_EQ(s->GetSlider()->GetResetValue(), rows[i].reset);
        for (int position : {0, 1, 37, 99, 100}) {
            if (s->GetValue() == position) continue; // already there: no signal
            const SSePa_MaskParam before = param();
            QSignalSpy updates(panel.get(), &MC::SigUpdate);
            s->SetValue(position, false);
            const float v = param().*rows[i].member;
            EXPECT_FLOAT_EQ(v, float(position) / 100.0f);
            EXPECT_NEAR(v * 100.0f, std::round(v * 100.0f), 1e-4f);
            for (int j = 0; j < MC::eNUM_TXT_SLIDERS; ++j)
                if (j != i) {
                    EXPECT_EQ(param().*rows[j].member, before.*rows[j].member) << "slider " << j;
                }
            ASSERT_EQ(updates.count(), 1);
            EXPECT_EQ(updates[0][0].toUInt(), quint32(eUPDATE_RESULT));
        }
    }
    // Specularity in steps of 2.55 of its 1..256 range.
    panel->TextureSlider(MC::eTXT_SPECULARITY)->SetValue(2, false);
    const float specularity = SSePa_MaskParam::fTXT_SPECULARITY_MIN +
                              param().fTXT_SpecularityRel *
                                  (SSePa_MaskParam::fTXT_SPECULARITY_MAX - SSePa_MaskParam::fTXT_SPECULARITY_MIN);
    EXPECT_NEAR(specularity, 1.0f + 2 * 2.55f, 1e-4f);

    param().fTXT_PerspectiveHRel = 0.9f;
    param().iTXT_TextureQuality = 3;
    panel->Update(0);
    ASSERT_TRUE(panel->TextureDefaultsButton()->isEnabled());
    panel->TextureDefaultsButton()->click();
    EXPECT_FALSE(param().AreParamModified(SSePa_MaskParam(SSePa_ParamBase::ePT_NONE, SSePa_ParamBase::kNoIndex)));
    EXPECT_EQ(param().iTXT_TextureIdx, 812);
    for (int i = 0; i < MC::eNUM_TXT_SLIDERS; ++i)
        EXPECT_EQ(panel->TextureSlider(i)->GetValue(), rows[i].reset) << i;
    EXPECT_FALSE(panel->TextureDefaultsButton()->isEnabled());
}

// Every tooltip of both pages has its text in German and in English, and
// the slider titles are translated.
TEST_F(SePaMaskPages, PagesAreTranslated)
{
    struct Language
    {
        const char *file;
        const char *aspect, *luminanceMin, *imageStructure;
    };
    for (const Language &l : {Language{"hdrostello_de_DE.qm", "Seitenverhältnis", "dunkel", "Bildstruktur"},
                              Language{"hdrostello_en_GB.qm", "Aspect", "dark", "Image structure"}}) {
        SCOPED_TRACE(l.file);
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(MP_BUILD_DIR "/translations/") + QString::fromLatin1(l.file)));
        QCoreApplication::installTranslator(&translator);
        Make();
        std::vector<QWidget *> widgets = {panel->ImageThumbnail(),    panel->TilingButton(), panel->AutoAspectButton(),
                                          panel->FlipXButton(),       panel->FlipYButton(),
                                          panel->TextureThumbnail()};
        for (int i = 0; i < MC::eNUM_COM_SLIDERS; ++i)
            widgets.push_back(panel->CompositeSlider(i));
        for (int i = 0; i < MC::eNUM_TXT_SLIDERS; ++i)
            widgets.push_back(panel->TextureSlider(i));
        for (QWidget *w : widgets) {
            EXPECT_FALSE(w->toolTip().contains(QStringLiteral("tooltip "))) << w->toolTip().toStdString();
            EXPECT_TRUE(w->toolTip().startsWith(QStringLiteral("<H3><p>")));
        }
        EXPECT_EQ(panel->CompositeSlider(MC::eCOM_ASPECT)->GetTitleLabel()->text(), QString::fromUtf8(l.aspect));
        EXPECT_EQ(panel->CompositeSlider(MC::eCOM_LUMINANCE)->GetMinLabel()->text(),
                  QString::fromUtf8(l.luminanceMin));
        EXPECT_EQ(panel->TextureSlider(MC::eTXT_IMAGE_STRUCTURE)->GetTitleLabel()->text(),
                  QString::fromUtf8(l.imageStructure));
        panel.reset();
        QCoreApplication::removeTranslator(&translator);
    }
}

// The composite page with a real photograph loaded, and the texture page,
// for review: MP_SHOT_DIR names the folder.
TEST_F(SePaMaskPages, Screenshot)
{
    const QString dir = qEnvironmentVariable("MP_SHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "MP_SHOT_DIR not set";
    QIcon::setThemeName(QStringLiteral("silk"));
    MakeComposite(600, 400); // the icons are looked up when the buttons are made
    panel->setStyleSheet(QStringLiteral("QWidget { background: #2e2e2e; color: #d8d8d8; }"
                                        "QGroupBox { border: 1px solid #555; margin-top: 18px; padding-top: 6px; }"
                                        "QPushButton { background: #444; border: 1px solid #666; border-radius: 3px; }"
                                        "QPushButton:checked { background: #4f6f8f; }"
                                        "QPushButton:disabled { background: #363636; border-color: #444; }"));
    panel->TypeButton(1)->setChecked(true);
    answer = QString::fromLatin1(kRealPhoto);
    panel->ImageThumbnail()->click();
    panel->TilingButton()->click();
    panel->CompositeSlider(MC::eCOM_ZOOM)->SetValue(65, false);
    panel->CompositeSlider(MC::eCOM_SATURATION)->SetValue(70, false);
    panel->resize(350, 940);
    panel->widget()->adjustSize();
    EXPECT_TRUE(panel->grab().save(QDir(dir).filePath(QStringLiteral("mask_panel_composite_page.png"))));
    panel->OnTypeSelected(2);
    panel->TXT_OnSelect(805);
    panel->resize(350, 1250);
    panel->widget()->adjustSize();
    EXPECT_TRUE(panel->grab().save(QDir(dir).filePath(QStringLiteral("mask_panel_texture_page.png"))));
}

} // namespace sepa_mask_pages
