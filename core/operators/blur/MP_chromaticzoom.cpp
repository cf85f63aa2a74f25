// "Chromatische Korrektur": scales red, green and blue differently about a
// chosen centre to undo lateral chromatic aberration. A channel whose
// position falls off the image turns black.
#include "core/operators/blur/MP_blur_internal.h"

#include "core/pixels/MP_interpol.h"

namespace {

// Resamples red, green and blue at slightly different radii about a centre, so that each channel
// is stretched or shrunk by its own amount. The entry turns the sliders into coefficients, a
// common zoom and a centre, and stores them in g_zoom. The row tasks only read that shared state,
// so it must be complete before MP_entryRunMain starts them.
struct ZoomRun {
    float z = 1.0f;
    float cx = 0.0f, cy = 0.0f;
    float fr = 0.0f, fg = 0.0f, fb = 0.0f;
};
ZoomRun g_zoom;

// Coefficient of one diffraction slider: sign(p - 0.5) (p - 0.5)^2 x 0.1.
inline float coefficient(float p)
{
    // The square keeps small slider moves fine and the sign restores the direction: p = 1 gives
    // 0.025, p = 0 gives -0.025, and 0.5 leaves the channel unscaled.
    const float d = p - 0.5f;
    return MP_sign(d) * d * d * 2.0f * 0.05f;
}

inline float channelAt(const unsigned short *src, int width, int height, int ch, float dx, float dy, float rho,
                       float f)
{
    const ZoomRun &r = g_zoom;
    // The scale grows with the distance from the centre, so the shift is zero there and strongest
    // at the far corners.
    const float k = rho * f + 1.0f;
    const float X = dx * k * (1.0f / r.z) + r.cx;
    const float Y = k * dy * (1.0f / r.z) + r.cy;
    // Written as a negated test so that a NaN position also yields black.
    if (!(X >= 0.0f && X < float(width) && Y >= 0.0f && Y < float(height)))
        return 0.0f;
    switch (ch) {
    case 0: return MP_tex2D16intBilinearR(width, height, src, X, Y);
    case 1: return MP_tex2D16intBilinearG(width, height, src, X, Y);
    default: return MP_tex2D16intBilinearB(width, height, src, X, Y);
    }
}

template <bool FULL> void zoomPixels(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const int width = b.width, height = b.height;
    const ZoomRun &r = g_zoom;
    const float diag = sqrtf(float(width) * float(width) + float(height) * float(height));
    for (int y = tp.y_start; y < tp.y_end; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
            const MP_float3 c = MP_frameLoad(b.source + i);
            float o = 1.0f;
            if (!MP_entrySelected<FULL>(tp.params, x, y, b.output + i, c, &o))
                continue;
            const float dx = float(x) - r.cx, dy = float(y) - r.cy;
            // Dividing by the image diagonal makes the effect independent of resolution; with a
            // central centre, rho reaches about 0.5 at the corners.
            const float rho = sqrtf(dx * dx + dy * dy) / diag;
            const MP_float3 v{channelAt(b.source, width, height, 0, dx, dy, rho, r.fr),
                              channelAt(b.source, width, height, 1, dx, dy, rho, r.fg),
                              channelAt(b.source, width, height, 2, dx, dy, rho, r.fb)};
            MP_entryStore<FULL>(b.output + i, c, v, o);
        }
}

} // namespace

void MP_Task_calcPixelChromaticZoom(TaskFuncParams tp) { zoomPixels<true>(tp); }
void MP_Task_calcPixelChromaticZoomReduced(TaskFuncParams tp) { zoomPixels<false>(tp); }

MP_BLUR_ENTRY(ChromaticZoom)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float pg = MP_frameSlider(params, 0), pb = MP_frameSlider(params, 1), pr = MP_frameSlider(params, 2);
    g_zoom = ZoomRun{};
    g_zoom.fg = coefficient(pg);
    g_zoom.fb = coefficient(pb);
    g_zoom.fr = coefficient(pr);
    float w = 0.0f;
    // Only sliders above 0.5 sample outwards, past the border, so the strongest of them sets the
    // zoom. At p = 1, z is 1.015, and a corner at rho 0.5 has k = 1.0125, which stays inside.
    for (float p : {pg, pb, pr})
        if (p > 0.5f)
            w = fmaxf(w, (2.0f * fabsf(p - 0.5f)) * (2.0f * fabsf(p - 0.5f)));
    g_zoom.z = 1.0f + 0.015f * w;
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 5, 6, -1, false))
        return -1;
    g_zoom.cx = float(width) * blur::fraction(params, 4, 0);
    g_zoom.cy = float(height) * blur::fraction(params, 4, 1);
    const TaskFuncParams tp = MP_frameTask(params);
    const bool ok = MP_entryRunMain(MP_Task_calcPixelChromaticZoom, MP_Task_calcPixelChromaticZoomReduced, tp,
                                    height, 8);
    return MP_entryFinish(&pass, ok, destination, width, height);
}
