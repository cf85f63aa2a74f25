#pragma once
// The float fusion of a series for the 32-bit image formats: the fusion
// record with the series' first active exposure (its image and both weight
// maps) at the series' size, fused into a FreeImage float bitmap.

#include "images/FiBitmap.h"
#include "images/ImageWriter.h"

class CExposureSeries;

// Fills the first `rows` rows of a FIT_RGBF bitmap of the series' size (the
// preview size when `preview`) with the fusion, normalised and raised to
// the core's HDR gamma. False, and nothing written, for a missing series or
// bitmap, a bitmap of another type or smaller size, or rows out of range.
// Without an active exposure of that size the fusion has no exposure and
// writes black.
bool FuseSeriesToFloatBitmap(const CExposureSeries *series, bool preview, float sigmoid, FIBITMAP *bitmap, int rows);

// The writer's view of it (empty fill without a series). The series must
// outlive the returned fill.
SSeriesFusion SeriesFusionOf(const CExposureSeries *series, bool preview, float sigmoid);
