// The operator add-on's cards in the running presets dock: a card found
// with the search line gets a thumbnail of (about) its full size, not only
// its small first render, as the dock's own timer renders it.

#include "AppTestUtil.h"
#include "app/Addons.h"
#include "core/execution/openclmanager.h"
#include "core/operators/nature/MP_natureops.h"
#include "core/runtime/MP_textures.h"
#include "editors/SystemTextures.h"
#include "editors/TextureLoader.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "gui/widgets/HDRExposureLabel.h"
#include "platform/Paths.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/HDRPresetGroupBox.h"
#include "processing/HDRPresetsDockWidget.h"
#include "processing/PostProcessing.h"
#include "processing/PresetThumbnailBudget.h"
#include "resources/generate/AddonPackage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>

namespace test_AddonPresetsDock_local {

class AddonPresetsDock : public apptest::WindowSuite<>
{
};

// Snow on a photograph: most of its render's time does not shrink with
// the render (the flake table, the flakes' cells made as small as the
// render), so a dock that rendered it larger only within the budget kept
// the small first render, a soft picture without flakes. Now the card
// takes up to twice that fixed part: in the program the full card. Under
// the sanitizers the drawing of the flakes grows with the render more
// than the rest, so the card's time is close to twice its fixed part and
// rises only a few percent from an eighth of the card to the whole:
// where in that range the dock stops is chance of the timing. What tells
// a dock that follows the fixed part from one that does not is the card
// rendered at more than twice its first render's area (flakes at more
// than 35 % of the card's scale instead of 25 %); the rule itself is
// checked with exact times in the presets' own tests. The renders are
// timed by the processor time of the process, so the split of the card's
// time does not follow the machine's load.
TEST_F(AddonPresetsDock, TheSnowCardFoundByNameIsRenderedLargerThanItsFirstRender)
{
    apptest::ScopedWindowWorld world("addon-snow-card", {"varnookpp_v3_000_neutral.ini"});
    const QString package = QStringLiteral(MP_BUILD_DIR) + "/addons/" + addonpackage::kFolder + "/";
    ASSERT_EQ(addons::import(platform::userFolder(), package + addonpackage::kDescriptor).outcome,
              addons::EImport::Imported);
    // The snow atlas alone, as the build draws it: the program's other
    // textures take most of a minute to load under the sanitizers.
    const auto loadAtlas = [] {
        for (const textures::SSystemTexture &t : textures::SystemTextureTable())
            if (t.iSlot == MP_SNOW_TEXTURE_SLOT) {
                MP_UI_SetTextureNeeded(t.iSlot, 1);
                textures::LoadTexture({QString(), QString(), QStringLiteral(MP_BUILD_DIR) + "/textures/"},
                                      QString::fromStdString(t.sName), t.iSlot, t.iWidth, t.iHeight, 6, t.iType, 0,
                                      t.bRGB888 ? 1 : 0);
            }
        return MP_UI_GetTexturePointer(MP_SNOW_TEXTURE_SLOT) != nullptr;
    };
    const QString photo = world.filesFolder() + "/picos.jpg";
    const QImage picos("/usr/share/backgrounds/picosdeeuropa_by_Aitzol_Berasategi.jpg");
    ASSERT_FALSE(picos.isNull()) << "the setup script installs the photographs";
    ASSERT_TRUE(picos.scaled(1152, 864, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(photo, "JPG", 90));

    // The program's whole catalogue, as a started program reads it.
    struct SWholeCatalogue {
        const QString small = HDRPostProcessingDockWidget::Host().builtInCatalogue;
        SWholeCatalogue() { HDRPostProcessingDockWidget::Host().builtInCatalogue.clear(); }
        ~SWholeCatalogue() { HDRPostProcessingDockWidget::Host().builtInCatalogue = small; }
    } whole;
    // The cards' time is a clock charged by the kernels each render runs on
    // the interface thread, not the process's processor time, which follows
    // the machine's speed and load: the snow kernel is charged as the snow
    // card's time is shaped under the sanitizers, a fixed part (its cells
    // made from the atlas) beside a small one that grows with the area
    // (flat from an eighth of the card to the whole), every other kernel a
    // millisecond. The dock's cost model alone then decides the card's size.
    struct SClock {
        std::atomic<std::int64_t> micros{0};
        SClock()
        {
            HDRPresetsDockWidget::SetThumbnailClock([this] { return double(micros.load()) / 1000.0; });
        }
        ~SClock() { HDRPresetsDockWidget::SetThumbnailClock(nullptr); }
    } clock;
    constexpr double kSnowFixedMs = 30.0, kSnowGrowingMs = 5.0; // growing: at the card's full area
    HDRPresetGroupBox *snow = nullptr;
    const std::thread::id ui = std::this_thread::get_id();
    const SPostProcessingEnvironment saved = CPostProcessing::Environment();
    CPostProcessing::Environment().executeKernel = [&](const char *name, unsigned width, unsigned height, float *src,
                                                       float *dst, unsigned bin, unsigned bout, MP_Params *block,
                                                       int category, float start, float length, bool up, bool down) {
        if (std::this_thread::get_id() == ui) {
            // The snow card's full area, as the dock sizes it now.
            const QSize card = snow ? snow->ThumbnailSize() : QSize();
            const double cardArea = double(card.width()) * double(card.height());
            const double area = double(width) * double(height);
            const double ms = std::strcmp(name, "MP_calcPixelSnow") == 0 && cardArea > 0.0
                                  ? kSnowFixedMs + kSnowGrowingMs * std::min(1.0, area / cardArea)
                                  : 1.0;
            clock.micros += std::int64_t(ms * 1000.0);
        }
        return OpenCLManager::getInstance()->executeKernel(name, width, height, src, dst, bin, bout, block, category,
                                                           start, length, up, down);
    };
    {
        apptest::AnsweringWindow w;
        w.resize(1600, 1000);
        w.show();
        HDRPresetsDockWidget *dock = w.m_pPresetsDockWidget;
        ASSERT_NE(dock, nullptr);
        for (int i = 0; i < dock->GetPresetCount() && !snow; ++i) {
            HDRPresetGroupBox *card = dock->GetPresetGroupBox(unsigned(i));
            const CPostProcessing *preset = card->GetPostProcessing();
            if (preset->Operators().size() == 1 && preset->Operators()[0].sKernel == "MP_calcPixelSnow")
                snow = card;
        }
        ASSERT_NE(snow, nullptr);
        ASSERT_NE(snow, dock->GetPresetGroupBox(0));

        ASSERT_TRUE(loadAtlas());
        w.m_bTexturesLoaded = true;
        w.loadImage(photo);
        ASSERT_NE(w.m_pExposureSeries, nullptr);
        ASSERT_FALSE(snow->IsLabelHighlighted());
        // The first screen ends, the cards made from the photograph too.
        ASSERT_TRUE(apptest::waitFor([&] { return dock->ThumbnailsInViewFinished() && !dock->IsFullSizeCardBusy(); }));
        // Found by its name, as a user looks for it.
        dock->GetSearchLineEdit()->setText(QStringLiteral("Schnee"));
        ASSERT_TRUE(apptest::waitFor([&] { return dock->IsCardInView(snow) && dock->ThumbnailsInViewDone(); }));
        const QSize full = snow->ThumbnailSize();
        ASSERT_FALSE(full.isEmpty());
        const presetthumbs::SCost &cost = snow->m_ThumbnailCost;
        const double fullArea = double(full.width()) * double(full.height());
        EXPECT_GT(snow->m_dThumbnailArea, 2.0 * presetthumbs::kProbeShare * fullArea)
            << "last render " << cost.area << " px in " << cost.ms << " ms, before it " << cost.otherArea
            << " px in " << cost.otherMs << " ms";
        EXPECT_EQ(snow->GetLabel()->pixmap().size(), full);
    }
    CPostProcessing::Environment() = saved;
}

} // namespace test_AddonPresetsDock_local
