// The calculation core of the batch model's tests: initialised once for
// the process (tables, kernel registrations), released at the end.

#include <gtest/gtest.h>

#include "core/init/MP_init.h"
#include "core/runtime/MP_settings.h"

namespace test_BatchEnvironment_local {

class BatchCoreEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        MP_UI_Init("", 2);
        MP_UI_SetShowExecuteKernelOutput(0);
    }
    void TearDown() override { MP_UI_Release(); }
};

[[maybe_unused]] ::testing::Environment *const kBatchCore =
    ::testing::AddGlobalTestEnvironment(new BatchCoreEnvironment);

} // namespace test_BatchEnvironment_local
