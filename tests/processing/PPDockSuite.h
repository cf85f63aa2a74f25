#pragma once
// A suite fixture that builds one post-processing dock (expert mode) with
// its own operator stack for all tests of the suite, and leaves the dock's
// host hooks empty before and after.

#include "processing/HDRPostProcessingDockWidget.h"

#include <gtest/gtest.h>

namespace pptest {

class DockSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        HDRPostProcessingDockWidget::Host() = SPostProcessingDockHost{};
        dock = new HDRPostProcessingDockWidget(QStringLiteral("Expertenmodus"), nullptr);
        stack = new CPostProcessing;
        dock->SetCurrentPostProcessing(stack);
    }
    static void TearDownTestSuite()
    {
        delete dock;
        dock = nullptr;
        delete stack;
        stack = nullptr;
        HDRPostProcessingDockWidget::Host() = SPostProcessingDockHost{};
    }

    static inline HDRPostProcessingDockWidget *dock = nullptr;
    static inline CPostProcessing *stack = nullptr;
};

} // namespace pptest
