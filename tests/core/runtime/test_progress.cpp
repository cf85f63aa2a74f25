/*
 * Checks that a progress message moves the global progress with or without a sink, while the
 * installed sink records only messages with a non-negative category.
 */
#include "core/runtime/MP_progress.h"
#include "core/runtime/MP_settings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::pair<int, float>> g_posted;
void recordSink(int category, float value) { g_posted.emplace_back(category, value); }

TEST(Progress, MessagesReachTheSinkAndTheGlobalProgress)
{
    g_posted.clear();
    MP_UI_ResetGlobalCalculationProgress();
    C_AddMessage(3, 0.25f); // no sink yet: only the global progress moves
    EXPECT_FLOAT_EQ(MP_UI_GetGlobalCalculationProgress(), 0.25f);
    MP_SetProgressSink(recordSink);
    C_AddMessage(3, 0.5f);
    C_AddMessage(-1, 0.75f); // negative category: not posted
    MP_PostProgressMessage(2, 0.1f);
    MP_SetProgressSink(nullptr);
    C_AddMessage(3, 0.9f);
    // The 0.25 and 0.9 messages fall outside the sink's installed span and 0.75 has category -1,
    // which leaves two.
    ASSERT_EQ(g_posted.size(), 2u);
    EXPECT_EQ(g_posted[0], std::make_pair(3, 0.5f));
    EXPECT_EQ(g_posted[1], std::make_pair(2, 0.1f));
    EXPECT_FLOAT_EQ(MP_UI_GetGlobalCalculationProgress(), 0.9f);
}

} // namespace
