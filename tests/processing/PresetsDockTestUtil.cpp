/*
 * Gives tests of the presets dock a controlled world: preset files written through CPostProcessing
 * itself, a picture computed from formulas, and folders emptied around each test. PresetsDockTest
 * builds on EngineTest, so its SetUp runs after the base's and its TearDown before it. The dock
 * class keeps its folder, handler and clock in static state, which therefore has to be put back by
 * hand. Docks from MakeDock report their signals into the fixture's two lists.
 */
#include "tests/processing/PresetsDockTestUtil.h"

#include "tests/support/TestEnv.h"

#include <QDir>

#include <cmath>

namespace pptest {

// Works in relative coordinates u and v from 0 to below 1, so the scene scales with the size. The
// random generator has a fixed seed, so equal sizes give equal pictures.
std::vector<std::uint16_t> LandscapeRGB48(int w, int h)
{
    std::vector<std::uint16_t> img(std::size_t(w) * h * 3);
    std::uint32_t seed = 12345;
    auto rnd = [&seed]() {
        // Unsigned overflow wraps modulo 2^32; the upper 24 bits then give a value from 0 to below
        // 1.
        seed = seed * 1664525u + 1013904223u;
        return double(seed >> 8) / double(1 << 24);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w, v = double(y) / h;
            double r, g, b;
            // The horizon stays between 0.42 and 0.68, so neither division for t can meet zero.
            const double hill = 0.55 + 0.08 * std::sin(u * 7.0) + 0.05 * std::sin(u * 17.0 + 1.0);
            if (v < hill) {
                // Sky: deep blue above, hazy towards the horizon, a sun.
                const double t = v / hill;
                r = 0.25 + 0.5 * t;
                g = 0.45 + 0.4 * t;
                b = 0.85 + 0.1 * t;
                const double d = std::hypot(u - 0.72, v - 0.22);
                const double sun = std::exp(-d * d * 180.0);
                r += 0.7 * sun;
                g += 0.6 * sun;
                b += 0.3 * sun;
            } else {
                // Hills with foliage texture, darker towards the bottom.
                const double t = (v - hill) / (1.0 - hill);
                // Adds at most 0.12 either way. The generator advances only for hill pixels, in
                // row order.
                const double tex = 0.12 * (rnd() - 0.5) + 0.06 * std::sin(x * 0.9) * std::sin(y * 1.3);
                r = 0.18 + 0.1 * t + tex;
                g = 0.42 - 0.2 * t + tex;
                b = 0.12 + tex * 0.5;
            }
            // A house: white wall, red roof.
            if (u > 0.2 && u < 0.32 && v > 0.62 && v < 0.78) {
                r = 0.85;
                g = 0.82;
                b = 0.75;
            }
            // A triangle with its tip at u = 0.26, widening by 1.2 per unit of v. At v = 0.62 the
            // half width would be 0.073, but the limits on u cut it to 0.07, a little wider than
            // the wall's 0.06.
            if (u > 0.19 && u < 0.33 && v > 0.56 && v <= 0.62 && std::abs(u - 0.26) < (v - 0.56) * 1.2 + 0.001) {
                r = 0.6;
                g = 0.15;
                b = 0.1;
            }
            const double c[3] = {r, g, b};
            // Clamped before the cast because the sun and the texture can push a channel out of
            // range; the cast truncates, so 0.5 becomes 32767.
            for (int k = 0; k < 3; ++k)
                img[3 * (std::size_t(y) * w + x) + k] = std::uint16_t(std::clamp(c[k], 0.0, 1.0) * 65535.0);
        }
    return img;
}

void WritePreset(const QString &path, const QString &name, const QString &category, const QString &tag,
                 unsigned stamp, float value)
{
    CPostProcessing p;
    p.SetDisplayName(name);
    p.SetCategory(category);
    p.SetSearchTag(tag);
    p.SetTimeStamp(stamp);
    p.Operators().append(Op("MP_calcPixelColorVibrance", {Param(PP_PARAM_SLIDER, {value}), Param(PP_PARAM_GEOMETRY, {})}));
    // The path needs a '/': the part before the last one is created as the folder, with any
    // missing parents.
    QDir().mkpath(path.left(path.lastIndexOf('/')));
    ASSERT_TRUE(p.ToSettings(path, false));
}

void PresetsDockTest::SetUp()
{
    // Must come first: the base replaces the whole environment and would wipe the currentSeries
    // hook set below.
    EngineTest::SetUp();
    builtIn = testenv::makeTempDir(
        QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_builtin");
    HDRPresetsDockWidget::SetBuiltInFolder(builtIn);
    QDir(HDRPresetsDockWidget::UserFolder()).removeRecursively();
    series.w = 96;
    series.h = 64;
    series.pixels = LandscapeRGB48(series.w, series.h);
    env().currentSeries = [this]() -> IPostProcessingSeries * { return &series; };
    // Thumbnails timed by a clock that stands still take no time: each card
    // in view gets its full thumbnail in the first tick, however busy the
    // machine is.
    HDRPresetsDockWidget::SetThumbnailClock([] { return 0.0; });
}

void PresetsDockTest::TearDown()
{
    HDRPresetsDockWidget::SetBuiltInFolder(QString());
    HDRPresetsDockWidget::SetNoPresetsHandler(nullptr);
    HDRPresetsDockWidget::SetThumbnailClock(nullptr);
    QDir(HDRPresetsDockWidget::UserFolder()).removeRecursively();
    // Last, as it drops the currentSeries hook, which points into this fixture.
    EngineTest::TearDown();
}

// The connections capture this fixture, so the dock must not outlive it. With a parent, the dock
// must be destroyed before the parent, which would otherwise delete it a second time.
std::unique_ptr<HDRPresetsDockWidget> PresetsDockTest::MakeDock(QWidget *parent)
{
    auto dock = std::make_unique<HDRPresetsDockWidget>("Presets", parent);
    QObject::connect(dock.get(),
                     qOverload<CPostProcessing *, HDRPresetGroupBox *, bool>(&HDRPresetsDockWidget::updatePostProcessing),
                     [this](CPostProcessing *, HDRPresetGroupBox *card, bool thumbnail) {
                         applied.push_back({card, thumbnail});
                     });
    QObject::connect(dock.get(),
                     qOverload<CPostProcessing *, HDRPresetGroupBox *>(&HDRPresetsDockWidget::updatePostProcessing),
                     [this](CPostProcessing *, HDRPresetGroupBox *card) { chosen.push_back(card); });
    return dock;
}

} // namespace pptest
