// The texture effect of the painting chain and its relief maps: a repeating
// 8-bit RGB texture from the texture store laid over the painted area, its
// colours or brightness modulating the image, its relief catching a
// highlight that also follows the image's own (blurred) relief, and the
// image's brightness displacing it.

#include "core/paint/MP_sp_effects.h"

#include "core/execution/toolkit/MP_blend.h"
#include "core/pixels/MP_boxblur.h"
#include "core/pixels/MP_interpol.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "core/runtime/kernelthreads.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Prepares and runs one textured painting mask in bands of rows. MP_SP_CalcTextureRelief first
// fills the scratch buffer with blurred luminance and, behind it, a pair of relief codes per
// pixel. MP_SP_RunTexture then builds the highlight and gamma tables, derives a relief map from
// the texture itself, and blends the texture into the destination image in place. The tables are
// shared globals rebuilt for each mask, so masks have to run one after another. The last pass
// depends on the three earlier results, and a missing work buffer makes it return without touching
// the image.
int sptThreads() { return MP_idealThreadCount > 0 ? MP_idealThreadCount : 1; }

bool sptShowTimes() { return MP_UI_GetShowExecuteKernelOutput() != 0; }

void sptTimingLine(double start, const char *name)
{
    if (sptShowTimes())
        std::printf("%6.2f ms - %s \r\n", MP_UI_CalcTimeDifference(start), name);
}

// ---- Relief map of the luminance map -----------------------------------------------

struct SPGradientTask {
    const std::uint16_t *lum;
    // Receives two codes per pixel, horizontal at 2 * x and vertical at 2 * x + 1, so it needs
    // twice as many entries as the luminance plane.
    std::uint16_t *relief;
    int W, H;
    int x0, x1;
    float factor;
};

// The value stored for a gradient g: (int(g x factor) >> 4) with the bias
// 32768 added in unsigned 16-bit arithmetic (flat = 32768). The shift is
// arithmetic, so negative gradients round toward minus infinity.
inline std::uint16_t spReliefCode(int g, float factor)
{
    // With factor 1 the largest gradient is 3 * 65535 = 196605, which shifts to 12287, so codes
    // stay within 20480..45055 and the 16-bit sum cannot wrap. A gradient of 100 at factor 0.5
    // gives 50 >> 4 = 3 and is stored as 32771, while -1 at factor 1 gives -1 and is stored as
    // 32767.
    const int v = static_cast<int>(static_cast<float>(g) * factor) >> 4;
    return static_cast<std::uint16_t>(static_cast<unsigned>(v) + 32768u);
}

// Takes differences of three-pixel sums on opposite sides of each pixel: right column minus left
// column, lower row minus upper row. It reads only the luminance plane and writes only its own
// rows of the relief plane, so bands can run in any order.
void spGradientBand(TaskFuncParams p)
{
    const auto &v = *static_cast<const SPGradientTask *>(p.values);
    const std::size_t W = static_cast<std::size_t>(v.W);
    for (int y = p.y_start; y < p.y_end; ++y) {
        // Neighbours outside the image wrap around to the opposite edge.
        const std::uint16_t *up = v.lum + static_cast<std::size_t>(y == 0 ? v.H - 1 : y - 1) * W;
        const std::uint16_t *mid = v.lum + static_cast<std::size_t>(y) * W;
        const std::uint16_t *down = v.lum + static_cast<std::size_t>(y + 1 == v.H ? 0 : y + 1) * W;
        std::uint16_t *out = v.relief + static_cast<std::size_t>(y) * W * 2;
        // Only the columns of the window are written, but l and r may reach one column outside it
        // or wrap to the far edge. That luminance must already be blurred, which is what
        // spBlurSpans plans for.
        for (int x = v.x0; x < v.x1; ++x) {
            const int l = x == 0 ? v.W - 1 : x - 1;
            const int r = x + 1 == v.W ? 0 : x + 1;
            const int gx = (up[r] + mid[r] + down[r]) - (up[l] + mid[l] + down[l]);
            const int gy = (down[l] + down[x] + down[r]) - (up[l] + up[x] + up[r]);
            out[2 * x] = spReliefCode(gx, v.factor);
            out[2 * x + 1] = spReliefCode(gy, v.factor);
        }
    }
}

// ---- Regions of the relief pre-pass -------------------------------------------------

struct SPSpan {
    int a, b; // half-open
};

// The spans along one axis of size n whose blurred luminance must be exact
// for the relief of the window [w0, w1) grown by 1: the relief's own span
// grown by its neighbour, plus the wrapped neighbour at the far edge when
// the relief touches an edge. Each span grown by the blur's reach m and
// clipped; spans whose grown extents meet are merged, so the result is
// disjoint and no longer than n in total.
int spBlurSpans(int w0, int w1, int n, int m, SPSpan out[3])
{
    const int ra = std::max(0, w0 - 1), rb = std::min(n, w1 + 1);
    SPSpan need[3];
    int count = 0;
    need[count++] = {std::max(0, ra - 1), std::min(n, rb + 1)};
    if (ra == 0)
        need[count++] = {n - 1, n};
    if (rb == n)
        need[count++] = {0, 1};
    for (int i = 0; i < count; ++i) {
        // The sum is formed in 64 bits before clipping, so a large reach cannot overflow int.
        need[i].a = static_cast<int>(std::max<long long>(0, static_cast<long long>(need[i].a) - m));
        need[i].b = static_cast<int>(std::min<long long>(n, static_cast<long long>(need[i].b) + m));
    }
    std::sort(need, need + count, [](const SPSpan &l, const SPSpan &r) { return l.a < r.a; });
    int merged = 0;
    for (int i = 0; i < count; ++i) {
        // Spans that merely touch are joined as well. Keeping the larger end matters because a
        // later span may lie entirely inside the one before it.
        if (merged > 0 && need[i].a <= out[merged - 1].b)
            out[merged - 1].b = std::max(out[merged - 1].b, need[i].b);
        else
            out[merged++] = need[i];
    }
    return merged;
}

// Blurs the luminance of one region of the map (2 passes, total reach m).
// The whole image is blurred in place; a smaller region is packed into
// `spare` (room for the region), blurred there and put back.
bool spBlurRegion(std::uint16_t *map, std::uint16_t *spare, int W, int H, const SPSpan &xs, const SPSpan &ys, int m)
{
    const int gw = xs.b - xs.a, gh = ys.b - ys.a;
    // The shortcut applies only when the region is the full image, since the blur call takes a
    // width and height but no row stride. A narrower region has to be packed tightly first.
    if (gw == W && gh == H)
        return MP_MT_BlurUnsignedShortBufferKernelSize(m, 2, W, H, map, map, 2, 2) >= 0;
    const std::size_t rowBytes = static_cast<std::size_t>(gw) * sizeof(std::uint16_t);
    for (int y = 0; y < gh; ++y)
        std::memcpy(spare + static_cast<std::size_t>(y) * gw,
                    map + static_cast<std::size_t>(ys.a + y) * W + static_cast<std::size_t>(xs.a), rowBytes);
    // At a cut edge inside the image the blur lacks the real neighbours, so values within m of
    // that edge differ from a whole-image blur. They are copied back too, but the relief does not
    // read them.
    if (MP_MT_BlurUnsignedShortBufferKernelSize(m, 2, gw, gh, spare, spare, 2, 2) < 0)
        return false;
    for (int y = 0; y < gh; ++y)
        std::memcpy(map + static_cast<std::size_t>(ys.a + y) * W + static_cast<std::size_t>(xs.a),
                    spare + static_cast<std::size_t>(y) * gw, rowBytes);
    return true;
}

// ---- Lookup tables ---------------------------------------------------------------------

struct SPTableTask {
    // Exponent of the highlight curve; a larger value narrows the highlight around places where
    // the image and texture relief agree.
    float specularExponent;
    float gamma[3];
};

void spTableBand(TaskFuncParams p)
{
    const auto &v = *static_cast<const SPTableTask *>(p.values);
    for (int i = p.y_start; i < p.y_end; ++i) {
        const float n = static_cast<float>(i) / 65535.0f;
        // The offset moves the highlight factor to 0.5..1.5, so it can darken as well as brighten.
        // With exponent 2, an entry near n = 0.5 holds about 0.25 + 0.5 = 0.75, and the last entry
        // holds 1.5.
        MP_temp_table[i] = std::pow(n, v.specularExponent) + 0.5f;
        // One table per colour channel. A gamma below 1 lifts the midtones and one above 1 lowers
        // them; a gamma of 0 makes every entry 1, including entry 0.
        MP_temp2_table[i] = std::pow(n, v.gamma[0]);
        MP_temp3_table[i] = std::pow(n, v.gamma[1]);
        MP_temp4_table[i] = std::pow(n, v.gamma[2]);
    }
}

// ---- Relief of the texture ---------------------------------------------------------

struct SPUVTask {
    const std::uint8_t *texels;
    // Three bytes per texel: horizontal relief code, brightness, vertical relief code. The
    // brightness in the middle byte is the input for the two codes around it.
    std::uint8_t *work;
    int tw, th;
    // e is the window's reach in texels, limited to 4 by the nine row pointers in spUVReliefBand;
    // shift scales the window sums down to byte codes.
    int e, shift;
    int *temp; // two rows of tw + 2e ints per band
};

// Must finish for the whole texture before spUVReliefBand starts, because that pass reads rows
// belonging to other bands and wraps between the first and last row.
void spUVBrightnessBand(TaskFuncParams p)
{
    const auto &v = *static_cast<const SPUVTask *>(p.values);
    const std::size_t tw = static_cast<std::size_t>(v.tw);
    for (int y = p.y_start; y < p.y_end; ++y) {
        const std::uint8_t *t = v.texels + static_cast<std::size_t>(y) * tw * 3;
        std::uint8_t *o = v.work + static_cast<std::size_t>(y) * tw * 3;
        for (std::size_t x = 0; x < tw; ++x)
            o[3 * x + 1] = static_cast<std::uint8_t>((t[3 * x] + t[3 * x + 1] + t[3 * x + 2]) / 3);
    }
}

// The second modulo brings negative indices into range, even for a texture smaller than the
// window: i = -1 with n = 256 gives 255, and i = -3 with n = 2 gives 1.
inline int spWrap(long long i, int n) { return static_cast<int>(((i % n) + n) % n); }

// Flat is 128 and the codes span 1..255. A sum of 100 with shift 4 gives 6 and is stored as 134;
// steep edges are limited to 127 either way instead of wrapping around in the byte.
inline std::uint8_t spUVCode(int g, int shift) { return static_cast<std::uint8_t>(std::clamp(g >> shift, -127, 127) + 128); }

// The relief codes of a (2e + 1) x (2e + 1) window, all neighbours wrapped:
// gx sums the columns right of the centre minus those left of it over all
// rows; gy the rows below minus the rows above over all columns. Both are
// built from per-column sums, which gives the same integers as summing the
// window texel by texel.
void spUVReliefBand(TaskFuncParams p)
{
    const auto &v = *static_cast<const SPUVTask *>(p.values);
    const int tw = v.tw, e = v.e;
    const int ext = tw + 2 * e;
    // Each band works in its own slice, so the number of bands started must not exceed the number
    // temp was sized for.
    int *colSum = v.temp + static_cast<std::size_t>(p.band_index) * 2 * ext; // over all rows of the window
    int *colDiff = colSum + ext;                                               // rows below minus rows above
    const std::uint8_t *rows[9];
    for (int y = p.y_start; y < p.y_end; ++y) {
        // Points at the brightness byte of each wrapped row. The relief pass writes only the bytes
        // on either side of it, so rows finished by this or another band still supply unchanged
        // input.
        for (int j = -e; j <= e; ++j)
            rows[j + e] = v.work + static_cast<std::size_t>(spWrap(static_cast<long long>(y) + j, v.th)) * tw * 3 + 1;
        for (int i = 0; i < ext; ++i) {
            // Column i of the extended rows stands for texel i - e, wrapped. With e extra columns
            // on both sides, the loop below can use c - k and c + k without wrapping or leaving
            // the slice.
            const std::size_t x = static_cast<std::size_t>(spWrap(static_cast<long long>(i) - e, tw)) * 3;
            int sum = rows[e][x], diff = 0;
            for (int j = 1; j <= e; ++j) {
                sum += rows[e + j][x] + rows[e - j][x];
                diff += rows[e + j][x] - rows[e - j][x];
            }
            colSum[i] = sum;
            colDiff[i] = diff;
        }
        std::uint8_t *o = v.work + static_cast<std::size_t>(y) * tw * 3;
        for (int x = 0; x < tw; ++x) {
            const int c = x + e; // the centre column in the extended rows
            // The centre column counts toward gy, as it has rows above and below, but not toward
            // gx, since it lies neither left nor right of the centre.
            int gx = 0, gy = colDiff[c];
            for (int k = 1; k <= e; ++k) {
                gx += colSum[c + k] - colSum[c - k];
                gy += colDiff[c + k] + colDiff[c - k];
            }
            o[3 * x] = spUVCode(gx, v.shift);
            o[3 * x + 2] = spUVCode(gy, v.shift);
        }
    }
}

// ---- Texture pass -----------------------------------------------------------------------

struct SPSample {
    float du, dv;
};

struct SPTexturePassTask {
    const SSePa_Data *data;
    const std::uint16_t *mask;
    const int *columnMap;
    const int *rowMap;
    const std::uint16_t *lum;    // blurred luminance map
    const std::uint16_t *relief; // relief pairs behind it
    const std::uint8_t *texels;
    const std::uint8_t *uv;
    int tw, th;
    int x0, x1;
    // Offsets in image pixels around the pixel being drawn. The largest pattern has rows of 3, 5,
    // 5, 5 and 3 samples, exactly 21, so a denser pattern needs a larger array.
    SPSample samples[21];
    int sampleCount;
    float norm;
    // Texture coordinates are built as (pixel - half) * L - (luminance * d + o), separately per
    // axis.
    float Lx, Ly, ox, oy, dx, dy, halfW, halfH;
    float K, L2, sp, Ps, Is, cs;
    // Mask intensity in 14-bit fixed point, where 16384 means full strength.
    int k;
    int layerMode; // 0: plain pass
};

// Sample pattern of a quality: per sample row j = -e .. e its half width.
void spBuildSamples(int quality, SPTexturePassTask &v)
{
    static const int kRowWidths[5][5] = {{0}, {0, 1, 0}, {1, 1, 1}, {0, 1, 2, 1, 0}, {1, 2, 2, 2, 1}};
    static const int kReach[5] = {0, 1, 1, 2, 2};
    // An unknown quality falls back to a single sample at the pixel centre.
    if (quality < 1 || quality > 4)
        quality = 0;
    const int e = kReach[quality];
    const int centre = kRowWidths[quality][e];
    // Spreads the widest row evenly inside the pixel. Quality 1 has centre 1 and e 1, giving a
    // step of 0.5 * (1 - 1/3) = 1/3 and offsets -1/3, 0, 1/3. Quality 4 has centre 2 and e 2,
    // giving 0.2 and offsets from -0.4 to 0.4.
    const float t = 0.5f * (1.0f - 1.0f / static_cast<float>(2 * centre + 1)) / static_cast<float>(std::max(1, e));
    v.sampleCount = 0;
    for (int j = -e; j <= e; ++j)
        for (int i = -kRowWidths[quality][j + e]; i <= kRowWidths[quality][j + e]; ++i)
            v.samples[v.sampleCount++] = {static_cast<float>(i) * t, static_cast<float>(j) * t};
    // Averages the samples and scales to 0..1 in one multiplication, taking 65535 as full scale
    // for one sample. Even 21 such samples add up to 1376235, well inside int.
    v.norm = 1.0f / (static_cast<float>(v.sampleCount) * 65535.0f);
}

// Index into a 65536-entry table for a value of 0..1 (NaN: 0).
inline int spTableIndex(float v)
{
    // Written as a negated comparison so that NaN also lands here instead of reaching the integer
    // conversion.
    if (!(v > 0.0f))
        return 0;
    if (v > 1.0f)
        return 65535;
    return static_cast<int>(v * 65535.0f);
}

// Layer selects at compile time whether the textured colour passes through a layer method or is
// mixed in directly. Each pixel is read and written in place, while luminance and relief come from
// the scratch buffer, so pixels already changed do not influence later ones.
template <bool Layer>
void spTextureBand(TaskFuncParams p)
{
    const auto &v = *static_cast<const SPTexturePassTask *>(p.values);
    const SSePa_Data &d = *v.data;
    const std::size_t W = static_cast<std::size_t>(d.iImageWidth);
    const std::size_t MW = static_cast<std::size_t>(d.iMaskWidth);
    for (int y = p.y_start; y < p.y_end; ++y) {
        const std::uint16_t *maskRow = v.mask + static_cast<std::size_t>(v.rowMap[y]) * MW;
        const std::size_t row = static_cast<std::size_t>(y) * W;
        std::uint16_t *px = d.pDestImage + (row + static_cast<std::size_t>(v.x0)) * 3;
        const float fy = static_cast<float>(y);
        for (int x = v.x0; x < v.x1; ++x, px += 3) {
            // The mask has its own resolution, and the maps translate image coordinates into mask
            // coordinates. A zero mask leaves the pixel exactly as it was.
            const int m = maskRow[v.columnMap[x]];
            if (m == 0)
                continue;
            const std::size_t at = row + static_cast<std::size_t>(x);
            // At full strength the product is 65535 * 16384 = 1073725440, which still fits int.
            // With k = 8192 a full mask gives 32767, so s is about 0.5.
            const float s = static_cast<float>((m * v.k) >> 14) / 65535.0f;
            const float R = static_cast<float>(px[0]) / 65535.0f;
            const float G = static_cast<float>(px[1]) / 65535.0f;
            const float B = static_cast<float>(px[2]) / 65535.0f;
            const float lum = static_cast<float>(v.lum[at]);
            const float gxI = static_cast<float>(static_cast<int>(v.relief[2 * at]) - 32768);
            const float gyI = static_cast<float>(static_cast<int>(v.relief[2 * at + 1]) - 32768);

            int acc[5] = {0, 0, 0, 0, 0};
            const float fx = static_cast<float>(x);
            for (int n = 0; n < v.sampleCount; ++n) {
                // Coordinates are measured from the image centre, so scaling keeps the centre in
                // place. Brighter pixels are shifted further, by the blurred luminance rather than
                // the pixel's own value, which keeps noise from tearing the texture.
                const float tv = ((fy + v.samples[n].dv) - v.halfH) * v.Ly - (lum * v.dy + v.oy);
                const float tu = ((fx + v.samples[n].du) - v.halfW) * v.Lx - (lum * v.dx + v.ox);
                MP_tex2D8intBilinearSeemlessRGBUVaddToInt(v.tw, v.th, v.texels, v.uv, &acc[0], &acc[1], &acc[2],
                                                          &acc[3], &acc[4], tu, tv);
            }
            int idx[3];
            for (int c = 0; c < 3; ++c) {
                const float tc = static_cast<float>(acc[c]) * v.norm;
                // Contrast pivots around 0.5: with K = 2 a value of 0.6 becomes 0.8, and with K =
                // -0.75 it becomes 0.525. Results outside 0..1 are limited by spTableIndex.
                idx[c] = spTableIndex((tc - 0.5f) * v.K + tc);
            }
            const float gxT = static_cast<float>(acc[3]) * v.norm * 2.0f - 1.0f;
            const float gyT = static_cast<float>(acc[4]) * v.norm * 2.0f - 1.0f;

            const float f = (lum / 65535.0f * 1.5f + v.sp + std::max(R, std::max(G, B))) * v.L2;
            const float t[3] = {MP_temp2_table[idx[0]] * f, MP_temp3_table[idx[1]] * f, MP_temp4_table[idx[2]] * f};
            float S = R + G + B;
            // Avoids dividing by zero for black pixels; their share of the image colour stays zero
            // because q is later multiplied by R, G and B.
            if (!(S > 0.0f))
                S = 0.001f;
            // Scales the image's own colour so that its channel sum matches the texture's. With cs
            // = 0 the result keeps the image's hue and takes its brightness from the texture; with
            // cs = 1 only the texture's colours remain.
            const float q = (t[0] + t[1] + t[2]) / S * (1.0f - v.cs);

            const float ex = gxI * v.Is - gxT;
            const float ey = gyI * v.Is - gyT;
            // The highlight peaks where both reliefs cancel: a zero difference gives index 65535,
            // and a squared difference of 1 gives 32767. The comparison on the next line sends NaN
            // to entry 0.
            const float hq = 65535.0f / (ex * ex + ey * ey + 1.0f);
            const int hIndex = hq > 0.0f ? static_cast<std::uint16_t>(static_cast<int>(std::min(hq, 65535.0f))) : 0;
            // Ps blends between no highlight and the full table value. The mask strength s is
            // already included, so the sums below must not apply it to the textured part again.
            const float Sh = (v.Ps * MP_temp_table[hIndex] + (1.0f - v.Ps)) * s;

            const float C[3] = {R, G, B};
            if constexpr (Layer) {
                MP_float3 layer;
                // The layer method receives colours limited to 0..1, whereas the plain branch
                // limits only the final result. The highlight is applied after the layer method.
                layer.x = std::clamp(t[0] * v.cs + R * q, 0.0f, 1.0f);
                layer.y = std::clamp(t[1] * v.cs + G * q, 0.0f, 1.0f);
                layer.z = std::clamp(t[2] * v.cs + B * q, 0.0f, 1.0f);
                const MP_float3 X = MP_calcLayerMethod(v.layerMode, MP_float3{R, G, B}, layer);
                const float Xc[3] = {X.x, X.y, X.z};
                for (int c = 0; c < 3; ++c) {
                    const float out = C[c] * (1.0f - s) + Sh * Xc[c];
                    px[c] = !(out > 0.0f) ? 0 : out > 1.0f ? 65535 : static_cast<std::uint16_t>(out * 65535.0f);
                }
            } else {
                for (int c = 0; c < 3; ++c) {
                    const float out = C[c] * (1.0f - s) + (t[c] * v.cs + C[c] * q) * Sh;
                    px[c] = !(out > 0.0f) ? 0 : out > 1.0f ? 65535 : static_cast<std::uint16_t>(out * 65535.0f);
                }
            }
        }
    }
}

} // namespace

void MP_CalcGradientFromLuminanceMap(SSePa_Data *data, unsigned short *map, int x0, int y0, int x1, int y1,
                                     float factor, int margin)
{
    if (!data || !map || data->iImageWidth <= 0 || data->iImageHeight <= 0)
        return;
    // The codes are written for the window grown by the margin, so luminance must be valid one
    // pixel beyond that, wrapped at the image edges.
    const MP_SPWindow g = MP_SP_GrowWindow(*data, x0, y0, x1, y1, margin);
    if (g.x1 <= g.x0 || g.y1 <= g.y0)
        return;
    // The chain passes 0.001 .. 1; anything else would let the product
    // leave the int range.
    factor = std::isfinite(factor) ? std::clamp(factor, 0.0f, 1.0f) : 0.0f;
    const std::size_t plane = static_cast<std::size_t>(data->iImageWidth) * static_cast<std::size_t>(data->iImageHeight);
    // The relief begins directly after the luminance plane, so the buffer must hold three entries
    // per image pixel: one for luminance and two for relief.
    SPGradientTask values{map, map + plane, data->iImageWidth, data->iImageHeight, g.x0, g.x1, factor};
    TaskFuncParams params;
    params.values = &values;
    MP_RunEveryBand(spGradientBand, params, g.y0, g.y1 - g.y0, sptThreads());
}

// Returns false for missing buffers, an empty window or a failed blur; in the last case the relief
// has not been computed and the scratch contents must not be used.
bool MP_SP_CalcTextureRelief(SSePa_Data *data, unsigned short *scratch, int x0, int y0, int x1, int y1)
{
    if (!data || !scratch || !data->pDestImage || data->iImageWidth <= 0 || data->iImageHeight <= 0 ||
        data->iMaskWidth <= 0 || data->iMaskHeight <= 0)
        return false;
    const int W = data->iImageWidth, H = data->iImageHeight;
    x0 = std::clamp(x0, 0, W), x1 = std::clamp(x1, x0, W);
    y0 = std::clamp(y0, 0, H), y1 = std::clamp(y1, y0, H);
    if (x1 <= x0 || y1 <= y0)
        return false;
    // The blur reaches 2 % of the longer side: 1000 pixels give 20. Sides up to 49 give 0, and the
    // blur is then skipped.
    const int m = static_cast<int>(static_cast<float>(std::max(W, H)) * 0.02f);
    SPSpan xs[3], ys[3];
    const int nx = spBlurSpans(x0, x1, W, m, xs);
    const int ny = spBlurSpans(y0, y1, H, m, ys);

    double t = MP_UI_GetActualTime();
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
            MP_CalcSPLuminanceMap(data, scratch, xs[i].a, ys[j].a, xs[i].b, ys[j].b, 0);
    sptTimingLine(t, "MP_CalcSPLuminanceMap");

    // The regions are disjoint and each reaches m beyond what the relief
    // reads (or to the image edge, where the blur's edge rule is the same),
    // so what the relief reads is exactly the whole image's blur.
    t = MP_UI_GetActualTime();
    // The relief area doubles as packing space here. It has room for any region and holds nothing
    // needed yet, so all blurring must be done before the gradient is written.
    std::uint16_t *spare = scratch + static_cast<std::size_t>(W) * static_cast<std::size_t>(H);
    if (m > 0)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i)
                if (!spBlurRegion(scratch, spare, W, H, xs[i], ys[j], m))
                    return false;
    sptTimingLine(t, "MP_MT_BlurUnsignedShortBufferKernelSize");

    const float ratio = MP_UI_GetPreviewScalingFactorFromResolution(data->iMaskWidth, data->iMaskHeight, W, H);
    float factor = std::pow(ratio, 0.9f);
    // The lower limit keeps some relief at tiny ratios, and an unusable ratio falls back to
    // unscaled gradients.
    factor = std::isfinite(factor) ? std::clamp(factor, 0.001f, 1.0f) : 1.0f;
    t = MP_UI_GetActualTime();
    // The margin of 1 must agree with the growth assumed in spBlurSpans; a larger one would read
    // luminance that was not prepared.
    MP_CalcGradientFromLuminanceMap(data, scratch, x0, y0, x1, y1, factor, 1);
    sptTimingLine(t, "MP_CalcGradientFromLuminanceMap");
    return true;
}

bool MP_SP_TextureSlotUsable(int slot)
{
    // The passes step through texels three bytes at a time, so any other item size is refused.
    return slot >= 0 && slot < MP_MAX_TEXTURES && MP_UI_GetTexturePointer(slot) && MP_UI_GetTextureSizeX(slot) > 0 &&
           MP_UI_GetTextureSizeY(slot) > 0 && MP_UI_GetTextureItemsize(slot) == 3;
}

void MP_Pre_CalcSPEffects_Texture(SSePa_Data *data, int index)
{
    if (!data || index < 0 || index >= SEPA_TEXTURE_MASKS)
        return;
    // Limits are applied to a local copy, leaving the caller's settings unchanged.
    SSePa_Data d = *data;
    MP_SePa_ClampValues(d);
    // A setting of 0.5 is neutral with gamma 1.0; 0 gives 1.995 and 1 gives 0.005, so raising a
    // setting brightens its channel.
    const float g[3] = {(1.0f - d.fTXT_GammaR[index]) * 1.99f + 0.005f, (1.0f - d.fTXT_GammaG[index]) * 1.99f + 0.005f,
                        (1.0f - d.fTXT_GammaB[index]) * 1.99f + 0.005f};
    SPTableTask values;
    for (int c = 0; c < 3; ++c) {
        // Moving one channel away from neutral also lowers the gamma of the other two by half that
        // distance. With red at 1 and the others at 0.5, red gets 0.005 while green and blue get 1
        // - 0.5 * 0.995 = 0.5025.
        const float other = std::fabs(1.0f - g[(c + 1) % 3]) + std::fabs(1.0f - g[(c + 2) % 3]);
        values.gamma[c] = std::clamp(g[c] - 0.5f * other, 0.0f, 4.0f);
    }
    const float sm = std::pow((d.fTXT_Specularity[index] - 1.0f) / 255.0f, 1.5f);
    const double imagePixels = static_cast<double>(d.iImageWidth) * static_cast<double>(d.iImageHeight);
    const double maskPixels = static_cast<double>(d.iMaskWidth) * static_cast<double>(d.iMaskHeight);
    const float ratio = static_cast<float>(imagePixels / (maskPixels + 1.0));
    // With image and mask of about equal size, the exponent runs from 1.2 at specularity 1 to 52.2
    // at 256. A smaller image lowers it and so widens the highlight.
    values.specularExponent = 1.0f + (255.0f * sm + 1.0f) * ratio * 0.2f;
    TaskFuncParams params;
    params.values = &values;
    MP_RunEveryBand(spTableBand, params, 0, 65536, sptThreads());
}

// Returns a buffer obtained through MP_UpdateBuffer, which the code here does not free, or null
// when the index, the texture or the memory is unusable.
unsigned char *MPPreUV_CalcSPEffects_Texture(SSePa_Data *data, int index)
{
    if (!data || index < 0 || index >= SEPA_TEXTURE_MASKS)
        return nullptr;
    const int slot = data->iTXT_TextureIdx[index];
    if (!MP_SP_TextureSlotUsable(slot))
        return nullptr;
    const int tw = MP_UI_GetTextureSizeX(slot), th = MP_UI_GetTextureSizeY(slot);
    auto *work = static_cast<std::uint8_t *>(MP_UpdateBuffer(std::uint64_t(tw) * std::uint64_t(th) * 3));
    if (!work)
        return nullptr;
    SPUVTask values;
    values.texels = static_cast<const std::uint8_t *>(MP_UI_GetTexturePointer(slot));
    values.work = work;
    values.tw = tw;
    values.th = th;
    // Wide textures use a 9 x 9 window and others a 7 x 7 one; the stronger shift offsets the
    // larger sums of the bigger window.
    values.e = tw >= 500 ? 4 : 3;
    values.shift = tw >= 500 ? 5 : 4;
    const int n = sptThreads();
    std::vector<int> temp;
    try {
        temp.resize(static_cast<std::size_t>(n) * 2 * (static_cast<std::size_t>(tw) + 2 * values.e));
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
    values.temp = temp.data();
    TaskFuncParams params;
    params.values = &values;
    MP_RunEveryBand(spUVBrightnessBand, params, 0, th, n);
    MP_RunEveryBand(spUVReliefBand, params, 0, th, n);
    return work;
}

void MP_CalcSPEffects_Texture(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, int imageWidth,
                              int imageHeight, const int *columnMap, const int *rowMap, const unsigned short *scratch,
                              const unsigned char *workBuffer)
{
    // The image size must equal the one in data, because the relief offset and the row strides are
    // both computed from it.
    if (!data || index < 0 || index >= SEPA_TEXTURE_MASKS || !workBuffer || !scratch || !columnMap || !rowMap ||
        !data->pDestImage || !data->pTextureMask[index] || imageWidth != data->iImageWidth ||
        imageHeight != data->iImageHeight || imageWidth <= 0 || imageHeight <= 0)
        return;
    SSePa_Data d = *data;
    MP_SePa_ClampValues(d);
    const int slot = d.iTXT_TextureIdx[index];
    if (!MP_SP_TextureSlotUsable(slot))
        return;
    x0 = std::clamp(x0, 0, imageWidth), x1 = std::clamp(x1, x0, imageWidth);
    y0 = std::clamp(y0, 0, imageHeight), y1 = std::clamp(y1, y0, imageHeight);
    if (x1 <= x0 || y1 <= y0)
        return;

    SPTexturePassTask v;
    v.data = data;
    v.mask = d.pTextureMask[index];
    v.columnMap = columnMap;
    v.rowMap = rowMap;
    v.lum = scratch;
    v.relief = scratch + static_cast<std::size_t>(imageWidth) * static_cast<std::size_t>(imageHeight);
    v.texels = static_cast<const std::uint8_t *>(MP_UI_GetTexturePointer(slot));
    v.uv = workBuffer;
    v.tw = MP_UI_GetTextureSizeX(slot);
    v.th = MP_UI_GetTextureSizeY(slot);
    v.x0 = x0;
    v.x1 = x1;
    spBuildSamples(d.iTXT_TextureQuality[index], v);

    const float tw = static_cast<float>(v.tw), th = static_cast<float>(v.th);
    const float Mx = static_cast<float>(std::max(imageWidth, imageHeight));
    // Both branches meet at 1 for s = 0. Negative values shrink linearly to 0.1 at -1, while
    // positive ones grow quadratically: 0.5 gives 4 and 1 gives 9.
    auto stretch = [](float s) { return s < 0.0f ? (s + 1.0f) * 0.9f + 0.1f : (2.0f * s + 1.0f) * (2.0f * s + 1.0f); };
    const float scale = d.fTXT_Scale[index];
    const float A = std::pow(scale, 1.1f);
    // Both axes divide by the longer image side, so at scale 1 without stretch one repetition
    // covers a square of that side. A 512 texel wide texture over 2048 pixels advances 0.25 per
    // pixel, and a larger scale repeats it more often.
    v.Lx = tw / Mx * A * stretch(d.fTXT_ScaleH[index]);
    v.Ly = th / Mx * A * stretch(d.fTXT_ScaleV[index]);
    v.ox = tw * d.fTXT_OffsetH[index];
    v.oy = th * d.fTXT_OffsetV[index];
    // Dividing by 65535 here lets the band multiply by raw luminance; the shift grows with the
    // scale.
    v.dx = (tw / 65535.0f) * d.fTXT_DistortH[index] * (scale * 0.25f + 1.0f);
    v.dy = (th / 65535.0f) * d.fTXT_DistortV[index] * (scale * 0.25f + 1.0f);
    v.halfW = 0.5f * static_cast<float>(imageWidth);
    v.halfH = 0.5f * static_cast<float>(imageHeight);
    const float contrast = d.fTXT_Contrast[index];
    v.K = contrast >= 0.0f ? 2.0f * contrast : 0.75f * contrast;
    v.L2 = 2.0f * std::pow(0.5f * d.fTXT_Luminance[index], 1.5f);
    const float spec = d.fTXT_Specularity[index], structure = d.fTXT_ImageStructure[index];
    v.sp = spec / 2048.0f;
    // Taking the larger term keeps the image's relief visible at the lowest specularity. With
    // specularity 1 and structure 0 the result is 0 and the highlight vanishes; structure 0.5
    // guarantees at least 0.5.
    v.Ps = std::max(std::sqrt((spec - 1.0f) / 255.0f), std::sqrt(0.5f * structure));
    v.Is = structure * 1000.0f / 65535.0f;
    v.cs = d.fTXT_ColorSource[index];
    v.k = static_cast<int>(16384.0f * d.fTextureIntensity[index]);
    v.layerMode = d.iTextureLayerFX[index];

    TaskFuncParams params;
    params.values = &v;
    // The variant is chosen once here instead of per pixel. These bands use no per-band storage,
    // so their number may exceed the thread count.
    MP_RunBands(v.layerMode > 0 ? spTextureBand<true> : spTextureBand<false>, params, y0, y1 - y0,
                3 * sptThreads());
}

// Expects scratch to be filled already by MP_SP_CalcTextureRelief for a window covering this one.
// A failed relief map needs no check here, since the final pass rejects a null work buffer.
void MP_SP_RunTexture(SSePa_Data *data, int index, int x0, int y0, int x1, int y1, const int *columnMap,
                      const int *rowMap, const unsigned short *scratch)
{
    if (!data || index < 0 || index >= SEPA_TEXTURE_MASKS)
        return;
    double t = MP_UI_GetActualTime();
    MP_Pre_CalcSPEffects_Texture(data, index);
    sptTimingLine(t, "Phongtable");
    t = MP_UI_GetActualTime();
    const unsigned char *work = MPPreUV_CalcSPEffects_Texture(data, index);
    sptTimingLine(t, "Create UV-Map");
    t = MP_UI_GetActualTime();
    MP_CalcSPEffects_Texture(data, index, x0, y0, x1, y1, data->iImageWidth, data->iImageHeight, columnMap, rowMap,
                             scratch, work);
    if (sptShowTimes())
        std::printf("%6.2f ms - Texturemask: %d - Index:%d - Scale:%f - Phong:%f \r\n", MP_UI_CalcTimeDifference(t),
                    index, data->iTXT_TextureIdx[index], double(data->fTXT_Scale[index]),
                    double(data->fTXT_Specularity[index]));
}
