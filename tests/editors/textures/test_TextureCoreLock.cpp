// Making a texture blends and stencils its picture on the core's task pool
// while a full-size run in the background may hold the core: each step asks
// that run to yield and waits until it has given the core back before its
// core work.
#include "editors/textures/TextureCreate.h"
#include "editors/textures/UserTextures.h"
#include "tests/support/CoreHolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace test_texture_corelock_local {

using namespace usertextures;

TEST(TextureCoreLock, TheBlendsAndTheStencilsWaitForTheBackgroundRunToGiveWay)
{
    std::vector<std::uint16_t> a(std::size_t(kSide) * kSide * 3), b(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = std::uint16_t(i * 2654435761u >> 16);
    const SStencilOps ops = SStencilOps::Core();
    const float x[] = {0.3f}, y[] = {0.3f}, radius[] = {0.05f}, srcX[] = {0.6f}, srcY[] = {0.6f};
    testsupport::ExpectEachEntryTakesTheCore({
        {"the mirror blend", [&] { MirrorBlend(a.data()); }},
        {"the radial blend", [&] { RadialBlend(a.data()); }},
        {"the stencils' quality", [&] { ops.setQualityMode(0); }},
        {"the best-match search",
         [&] {
             float bx = -1.0f, by = -1.0f;
             ops.findBestMatch(1, 0, x, y, radius, kSide, kSide, 1.0f, a.data(), &bx, &by);
         }},
        {"the stencils' copy", [&] { ops.copyAll(1, x, y, radius, srcX, srcY, kSide, kSide, b.data(), a.data()); }},
        {"the levelling",
         [&] { EXPECT_EQ(LevelBrightness(a.data(), [](MP_Params *, std::uint16_t *) { return 0; }), 0); }},
    });
}

} // namespace test_texture_corelock_local
