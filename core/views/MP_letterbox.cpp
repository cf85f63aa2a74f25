/*
 * Places an image centred in a view with its proportions kept, and paints the bars around it.
 * MP_letterbox yields the rectangle that MP_fillLetterboxBorder leaves untouched, with right and
 * bottom exclusive. The gamma table is separate, process-wide state that must be rebuilt when
 * MP_hdrgammavalue changes.
 */
#include "core/views/MP_letterbox.h"

#include <algorithm>
#include <cmath>

#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"

MP_LetterboxRect MP_letterbox(int viewW, int viewH, int imgW, int imgH)
{
    MP_LetterboxRect r;
    if (viewW <= 0 || viewH <= 0 || imgW <= 0 || imgH <= 0)
        return r;
    const float fitWf = float(viewH) * float(imgW) / float(imgH);
    // Capped before the conversion, since a very wide image could exceed the int range.
    const int fitW = fitWf < 2.0e9f ? int(fitWf) : 2000000000;
    if (fitW > viewW) {
        // A 1000 x 500 image in an 800 x 600 view gets height 400, from row 100 to 500.
        const int fitH = int(float(imgH) * float(viewW) / float(imgW));
        r.top = (viewH - fitH) / 2;
        r.bottom = r.top + fitH;
        r.left = 0;
        r.right = viewW;
    } else {
        r.left = (viewW - fitW) / 2;
        r.right = r.left + fitW;
        r.top = 0;
        r.bottom = viewH;
    }
    r.left = std::clamp(r.left, 0, viewW);
    r.right = std::clamp(r.right, 0, viewW);
    r.top = std::clamp(r.top, 0, viewH);
    r.bottom = std::clamp(r.bottom, 0, viewH);
    return r;
}

std::uint32_t MP_viewBackgroundARGB()
{
    return 0xFF000000u | (std::uint32_t(MP_UI_GetBackgroundColor()) & 0xFFFFFFu);
}

void MP_fillLetterboxBorder(std::uint32_t *target, int viewWidth, int viewHeight, const MP_LetterboxRect &box,
                            std::uint32_t colour)
{
    for (int y = 0; y < viewHeight; ++y) {
        std::uint32_t *row = target + std::int64_t(y) * viewWidth;
        if (y < box.top || y >= box.bottom) {
            std::fill_n(row, viewWidth, colour);
            continue;
        }
        std::fill_n(row, box.left, colour);
        std::fill(row + box.right, row + viewWidth, colour);
    }
}

void MP_buildDisplayGammaTable()
{
    const float gamma = MP_hdrgammavalue;
    // Set directly so that black stays 0 whatever the exponent; pow(0, 0) would give 1.
    MP_itemp_table[0] = 0;
    for (int k = 1; k < 65536; ++k)
        MP_itemp_table[k] = int(65535.0f * std::pow(float(k) / 65535.0f, gamma));
}
