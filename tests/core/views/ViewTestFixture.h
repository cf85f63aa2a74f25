#pragma once
// The settings every view test starts from: the initial settings with the
// given thread count and no diagnostic output; put back afterwards.

#include "core/runtime/MP_settings.h"

#include <gtest/gtest.h>

class ViewSettingsTest : public ::testing::Test
{
protected:
    explicit ViewSettingsTest(int threads) : m_threads(threads) {}
    void SetUp() override
    {
        MP_UI_ResetSettingsToInitial();
        MP_UI_InitSettings(m_threads);
        MP_UI_SetShowExecuteKernelOutput(0);
    }
    void TearDown() override { MP_UI_ResetSettingsToInitial(); }

private:
    int m_threads;
};
