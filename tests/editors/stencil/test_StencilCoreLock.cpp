// The stencil window's preview and its best-match search run on the core's
// task pool while a full-size run in the background may hold the core: each
// asks that run to yield and waits until it has given the core back before
// its core work.
#include "tests/editors/stencil/StencilTestUtil.h"
#include "tests/support/CoreHolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace test_stencil_corelock_local {

using stenciltest::Buffer16;

TEST(StencilCoreLock, ThePreviewAndTheSearchWaitForTheBackgroundRunToGiveWay)
{
    const int w = 240, h = 180;
    Buffer16 image = fixtures::noiseRGB48(w, h, 5);
    auto painter = stenciltest::makePainter();
    painter->SetStencilData(0u, stenciltest::stencil(0.3, 0.5, 0.05f, true, 0.7, 0.5));
    struct SEntry
    {
        const char *name;
        std::function<void()> run;
    };
    const SEntry entries[] = {
        {"the preview",
         [&] {
             painter->OnCreatePixmap();
             EXPECT_NE(painter->GetPixmap(0), nullptr);
         }},
        {"the best-match search", [&] { painter->Canvas()->FindBestMatch(0); }},
    };
    std::vector<std::vector<std::string>> lists;
    stenciltest::runShown(*painter, image, w, h, [&] {
        for (const SEntry &e : entries) {
            testsupport::CYieldingCoreHolder holder;
            if (!holder.Start())
                return;
            e.run();
            lists.push_back(holder.Finish());
        }
    });
    ASSERT_EQ(lists.size(), std::size(entries)) << "the background run took the core";
    for (std::size_t i = 0; i < lists.size(); ++i)
        EXPECT_EQ(lists[i], testsupport::CYieldingCoreHolder::GaveWay()) << entries[i].name;
}

} // namespace test_stencil_corelock_local
