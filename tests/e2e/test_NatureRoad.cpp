// The sky and lens looks through the real main window, offscreen with a
// fresh home folder: the operator add-on package imported through Addons >
// "Addon importieren", the program restarted, a photograph opened. The
// eleven looks are offered under "artwork", the textures they read (the
// moon face of slot 1, the snow atlas of slot 32, the fog of slots
// 520..527, drawn by the build) are loaded at their sizes; the save's run of a moon preset at the page's defaults, replayed
// on the kernel alone, changes the picture only inside the moon's disc and
// glow, and the save goes on from that result. Screenshots of the snow and the lens
// flare on the photograph go to the build's e2e_screenshots folder (or the
// folder MP_NATURE_SHOTS names).

#include "tests/app/AppTestUtil.h"
#include "tests/e2e/AddonRoadUtil.h"
#include "tests/e2e/E2eUtil.h"
#include "core/execution/openclmanager.h"
#include "core/execution/toolkit/MP_operatortable.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/PostProcessing.h"
#include "resources/generate/AddonPackage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cmath>
#include <vector>

namespace test_NatureRoad_local {

using namespace apptest;

namespace {

const QString kLadyBird = QStringLiteral("/usr/share/backgrounds/mate/nature/LadyBird.jpg");

const char *const kNature[] = {"Moon",      "Stars",   "Regenbogen", "PolarLight", "Snow",      "Rain",
                               "Flash",     "TiltFog", "Reflection", "LensGlow",   "LensFlare"};

// The looks of the test presets, with their display names.
const char *const kLooks[][2] = {
    {"MP_calcPixelMoon", "Himmel Mond"},
    {"MP_calcPixelSnow", "Himmel Schnee"},
    {"MP_calcPixelLensFlare", "Himmel Linsenreflexion"},
};

class NatureRoad : public e2etest::AddonRoadSuite
{
protected:
    void SetUp() override
    {
        // Two starts of the window with the whole catalogue: its own CTest
        // entry.
        setUpRoad("MP_E2E_NATURE", "test_e2e_nature", "nature-road");
        if (IsSkipped() || HasFatalFailure())
            return;
        int stamp = 1700002000;
        for (const auto &look : kLooks) {
            QFile f(m_pWorld->dataFolder() + "/settings/varnookpp_v3_9" + QString::number(stamp % 100) + "_" +
                    QString(look[0]).mid(12).toLower() + ".ini");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            const QByteArray text = e2etest::presetFor(look[0], QString::fromUtf8(look[1]), stamp++);
            ASSERT_FALSE(text.isEmpty()) << look[0];
            f.write(text);
        }
        // The moon face, the snow atlas and the fogs as the build drew them.
        const QDir drawn(QStringLiteral(MP_BUILD_DIR) + "/textures");
        const QStringList natural = drawn.entryList({"nat_*"}, QDir::Files);
        ASSERT_EQ(natural.size(), 10);
        for (const QString &f : natural)
            ASSERT_TRUE(QFile::copy(drawn.filePath(f), m_pWorld->dataFolder() + "/textures/" + f));
        MP_UI_SetPreviewScalingFactor(0.25f);
    }
};

} // namespace

TEST_F(NatureRoad, LooksAreOfferedTexturesLoadedAndTheMoonStaysInItsGlow)
{
    e2etest::YesAnswerer answers;
    start();
    for (const char *k : kNature)
        EXPECT_FALSE(w->m_pPostProcessingDockWidget->IsKernelInWidgetList(QString("MP_calcPixel") + k))
            << k << " is not offered before the import";
    ASSERT_NO_FATAL_FAILURE(importPackage(answers));

    // Restart: the eleven looks are offered under "artwork", their
    // textures needed.
    start();
    for (const char *k : kNature) {
        const std::string kernel = std::string("MP_calcPixel") + k;
        EXPECT_TRUE(w->m_pPostProcessingDockWidget->IsKernelInWidgetList(QString::fromStdString(kernel))) << kernel;
        const MP_OperatorRow *row = MP_OperatorTableFind(kernel.c_str());
        ASSERT_NE(row, nullptr) << kernel;
        EXPECT_STREQ(row->type, "artwork") << kernel;
    }
    // The fog's texture slider marks its slots needed; the moon's and the
    // snow's fixed slots load with the same group (checked below).
    for (int slot : {520, 523, 527})
        EXPECT_TRUE(MP_UI_GetTextureNeeded(slot)) << slot;

    const QString photo = e2etest::smallPhoto(kLadyBird, m_pWorld->filesFolder(), e2etest::kRoadPixels);
    ASSERT_FALSE(photo.isEmpty());
    ASSERT_NO_FATAL_FAILURE(openPhoto(photo));
    // Loaded at the sizes the moon, the snow and the fog read.
    const struct {
        int slot, w, h, item;
    } loaded[] = {{1, 1000, 1000, 3}, {32, 576, 640, 6}, {520, 512, 512, 3}, {527, 512, 512, 3}};
    for (const auto &t : loaded) {
        EXPECT_NE(MP_UI_GetTexturePointer(t.slot), nullptr) << t.slot;
        EXPECT_EQ(MP_UI_GetTextureSizeX(t.slot), t.w) << t.slot;
        EXPECT_EQ(MP_UI_GetTextureSizeY(t.slot), t.h) << t.slot;
        EXPECT_EQ(MP_UI_GetTextureItemsize(t.slot), t.item) << t.slot;
    }
    // The moon at its page's defaults ("Größe" 0.2, "Leuchten" 0.2, at
    // (0.5, 0.2)): disc radius R = 1 + 0.1 x the shorter side, glow radius
    // 2.2 R. The save's moon run, replayed on the kernel alone, keeps every
    // pixel farther off and changes the disc; the save goes on from it.
    ASSERT_TRUE(apply("Himmel Mond"));
    std::vector<e2etest::SKernelRun> runs;
    const MP_ExecuteKernelFunction previous = CPostProcessing::Environment().executeKernel;
    CPostProcessing::Environment().executeKernel = e2etest::recordingKernel(runs, previous);
    const QString moon = m_pWorld->filesFolder() + "/moon.tif";
    w->saveResultImage(moon);
    CPostProcessing::Environment().executeKernel = previous;
    int pw = 0, ph = 0, bits = 0;
    ASSERT_FALSE(e2etest::readTiff(moon, &pw, &ph, &bits).empty());
    ASSERT_NO_FATAL_FAILURE(e2etest::expectSaveGoesOnFromKernel(runs, "MP_calcPixelMoon", pw, ph, "moon"));
    const e2etest::SKernelRun *run = nullptr;
    for (const e2etest::SKernelRun &r : runs)
        if (r.name == "MP_calcPixelMoon" && int(r.width) == pw && int(r.height) == ph)
            run = &r;
    ASSERT_NE(run, nullptr);
    std::vector<std::uint16_t> in = run->input, lit(in.size());
    MP_Params p = *run->params;
    ASSERT_EQ(OpenCLManager::getInstance()->executeKernel("MP_calcPixelMoon", run->width, run->height,
                                                          reinterpret_cast<float *>(in.data()),
                                                          reinterpret_cast<float *>(lit.data()), 6, 6, &p),
              0);
    const float R = 1.0f + 0.1f * float(std::min(pw, ph)), reach = 2.2f * R + 2.0f;
    const int cx = int(0.5f * float(pw)), cy = int(0.2f * float(ph));
    int changedInside = 0, changedOutside = 0;
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            const std::size_t i = 3 * (std::size_t(y) * std::size_t(pw) + std::size_t(x));
            const bool changed = lit[i] != in[i] || lit[i + 1] != in[i + 1] || lit[i + 2] != in[i + 2];
            const float d = std::hypot(float(x - cx), float(y - cy));
            if (changed && d > reach)
                ++changedOutside;
            if (changed && d < R - 1.0f)
                ++changedInside;
        }
    EXPECT_EQ(changedOutside, 0);
    EXPECT_GT(changedInside, int(R * R)); // most of the disc's pi R^2 pixels

    // Screenshots of the snow and the lens flare on the photograph.
    const QString env = qEnvironmentVariable("MP_NATURE_SHOTS");
    const QString shots = env.isEmpty() ? e2etest::shotsFolder("e2e_screenshots") : env + "/";
    QDir().mkpath(shots);
    ASSERT_TRUE(apply("Himmel Schnee"));
    EXPECT_TRUE(shown().save(shots + "nature_snow.png"));
    ASSERT_TRUE(apply("Himmel Linsenreflexion"));
    EXPECT_TRUE(shown().save(shots + "nature_lensflare.png"));
}

} // namespace test_NatureRoad_local
