#pragma once
// The local pass of KernelSharpen pixel by pixel: every tap is a sum over
// its whole window, (2R + 1)^4 steps per pixel and channel. The tests check
// the operator's fast local pass against it, and the benchmark times it as
// the first form of the operator.

#include "core/execution/toolkit/MP_Params.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/operators/sharpen/MP_kernelsharpen_tasks.h"
#include "core/runtime/MP_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace mptest {

// Columns [x_start, x_end) of rows [y_start, y_end); with geometry on, only
// the pixels the geometry opens.
inline void localKernelSharpenReferenceTask(TaskFuncParams p)
{
    const auto *v = static_cast<const MP_KernelSharpenValues *>(p.values);
    const int w = v->width, h = v->height, R = v->radius, e = R;
    const bool gate = p.params && p.params->geometry_needed != 0;
    const float k2 = 1.5259022e-05f * 1.5259022e-05f;
    for (int y = p.y_start; y < p.y_end; ++y)
        for (int x = p.x_start; x < p.x_end; ++x) {
            if (gate && !(MP_calcGeometryMethodOpacity(x, y, w, h, v->geometryRow, p.params) > 0.0f))
                continue;
            const std::int64_t idx = std::int64_t(y) * w + x;
            const float t = MP_temp_table[v->mask[idx]];
            for (int c = 0; c < 3; ++c) {
                auto at = [&](int xx, int yy) -> int { return v->source[3 * (std::int64_t(yy) * w + xx) + c]; };
                float B = 0.0f, W = 0.0f;
                for (int dy = -R; dy <= R; ++dy)
                    for (int dx = -R; dx <= R; ++dx) {
                        const int px = x + dx, py = y + dy;
                        const int r0 = std::max({-e, -y, -py}), r1 = std::min({e, h - 1 - y, h - 1 - py});
                        const int c0 = std::max({-e, -x, -px}), c1 = std::min({e, w - 1 - x, w - 1 - px});
                        std::uint64_t S = 0;
                        std::int64_t count = 0;
                        if (r0 <= r1 && c0 <= c1) {
                            for (int kr = r0; kr <= r1; ++kr)
                                for (int kc = c0; kc <= c1; ++kc) {
                                    const std::int64_t d = at(px + kc, py + kr) - at(x + kc, y + kr);
                                    S += std::uint64_t(d * d);
                                }
                            count = std::int64_t(r1 - r0 + 1) * (c1 - c0 + 1);
                        }
                        const float tp = 1.0f - std::sqrt(float(S) * k2 / float(std::max<std::int64_t>(1, count)));
                        if (px >= 0 && px < w && py >= 0 && py < h) {
                            B += tp * float(at(px, py));
                            W += tp;
                        }
                    }
                const int X = at(x, y);
                const float out = float(X) * MP_KernelSharpen_FactorF(X, B, W, t, v->strength, v->artefacts);
                v->destination[3 * idx + c] = out > 65535.0f ? 65535 : std::uint16_t(out);
            }
        }
}

} // namespace mptest
