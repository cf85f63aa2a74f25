#pragma once
// Guards that put a setting a test changes back as it was.

#include "core/runtime/MP_settings.h"

// The luminance weights.
struct WeightsGuard {
    float r, g, b;
    WeightsGuard() { MP_UI_GetLuminanzConvRGB(&r, &g, &b); }
    ~WeightsGuard() { MP_UI_SetLuminanzConvRGB(r, g, b); }
};

// The thread count.
struct ThreadCountGuard {
    int saved = MP_UI_GetIdealThreadCount();
    ~ThreadCountGuard() { MP_UI_SetIdealThreadCount(saved); }
};
