#pragma once
// The settings, batch, statistics and benchmark windows, as far as the main
// window builds them at start (the batch window lives in tools/batch/).

#include "tools/BenchmarkWindow.h"
#include "tools/HDROptionsWindow.h"
#include "tools/StatisticWindow.h"
#include "tools/batch/BatchWindow.h"
