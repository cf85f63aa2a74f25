// Panorama view, texture view and super-resolution compare.

#include "core/views/MP_panoramaview.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/pixels/MP_interpol.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "core/views/MP_letterbox.h"

namespace {

// Draws three kinds of ARGB picture in parallel bands of rows: a perspective look into a panorama,
// a texture thumbnail and a comparison of two images. Each public drawing function checks its
// arguments, gathers them in one record and hands it to the bands through TaskFuncParams::values;
// a task then writes just its own rows of the target. The panorama and texture records are
// file-level variables, so overlapping calls of the same drawing function would overwrite each
// other's parameters. The compare function passes the caller's record, or a local one with
// precomputed columns for nearest-pixel sampling.
struct Vec3 {
    float x, y, z;
};

// Read by all bands of one picture. tl, tr, bl and br are the already rotated rays through the
// view's corners, so position() has no rotation left to do.
struct PanoramaValues {
    int W = 0, H = 0, pitchPx = 0, Pw = 0, Ph = 0, block = 16;
    const unsigned short *pano = nullptr;
    std::uint32_t *target = nullptr;
    Vec3 tl{}, tr{}, bl{}, br{};
};
// Queued tasks hold a pointer to this record, so its values must stay unchanged until C_WaitTasks
// has returned.
PanoramaValues PanoramaTaskParamsV;

// Turns a ray by pitch, then by yaw, and flips y, because view rows count downwards while latitude
// grows upwards. With both angles 0 the ray (0, 0, 1) stays as it is, which position() maps to u =
// Pw / 4. A positive pitch looks down; a positive yaw moves u to the left.
Vec3 rotate(Vec3 d, float yaw, float pitch)
{
    const float ca = std::cos(yaw), sa = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch);
    return {ca * d.x + sp * sa * d.y - cp * sa * d.z, -cp * d.y - sp * d.z, sa * d.x - sp * ca * d.y + cp * ca * d.z};
}

// The view is a plane 2 / zoom wide and 1 / zoom high at distance 0.7 from the eye, whatever its
// size in pixels. Zoom 1 gives a horizontal angle of 2 * atan(1 / 0.7), about 110 degrees; zoom 2
// gives about 71.
void corners(float yaw, float pitch, float zoom, Vec3 &tl, Vec3 &tr, Vec3 &bl, Vec3 &br)
{
    const float iz = 1.0f / zoom;
    tl = rotate({-iz, -0.5f * iz, 0.7f}, yaw, pitch);
    tr = rotate({iz, -0.5f * iz, 0.7f}, yaw, pitch);
    bl = rotate({-iz, 0.5f * iz, 0.7f}, yaw, pitch);
    br = rotate({iz, 0.5f * iz, 0.7f}, yaw, pitch);
}

// Interpolates the ray down the left and right edges, then across, and converts it to longitude
// and latitude. c and r may lie beyond the view, where the interpolation simply continues; the
// corners of partial blocks depend on that.
inline void position(const PanoramaValues &v, float c, float r, float &u, float &vv)
{
    const float ky = r / float(v.H), kx = c / float(v.W);
    const Vec3 l{v.tl.x + ky * (v.bl.x - v.tl.x), v.tl.y + ky * (v.bl.y - v.tl.y), v.tl.z + ky * (v.bl.z - v.tl.z)};
    const Vec3 rt{v.tr.x + ky * (v.br.x - v.tr.x), v.tr.y + ky * (v.br.y - v.tr.y), v.tr.z + ky * (v.br.z - v.tr.z)};
    const Vec3 d{l.x + kx * (rt.x - l.x), l.y + kx * (rt.y - l.y), l.z + kx * (rt.z - l.z)};
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    const float lon = std::atan2(d.z, d.x);
    // Rounding can push the quotient slightly past 1, where asin returns NaN. Longitude needs no
    // division by len, since scaling x and z alike does not change the angle.
    const float lat = std::asin(std::clamp(d.y / len, -1.0f, 1.0f));
    // The factors are 1 / (2 pi) and 1 / pi, so u runs from 0 to Pw and vv from 0 to Ph, both ends
    // included. Longitude pi falls on u = 0 and latitude pi / 2 on the top row.
    u = float(v.Pw) * (0.5f - lon * 0.15915494f);
    vv = float(v.Ph) * (0.5f - lat * 0.31830987f);
}

inline std::uint32_t sampleWord(const unsigned short *p)
{
    return 0xFF000000u | (std::uint32_t(p[0] >> 8) << 16) | (std::uint32_t(p[1] >> 8) << 8) | std::uint32_t(p[2] >> 8);
}

// Band end k of n: a multiple of 32 rows, the last band ending at the view's
// last row.
int panoramaBandEnd(int H, int k, int n)
{
    if (k >= n)
        return H;
    // Multiples of 32 start each band on the block grid for both block sizes, 16 and 32, so the
    // blocks do not shift with the thread count. H = 1080 and n = 4 give 256, 512, 800 and 1080.
    const int e = std::min(H, int(float(k) * float(H) / float(n)));
    return e - e % 32;
}

} // namespace

// Shares corners() and position() with the renderer, so a change to either moves both alike. The
// view sizes must not be 0, because position() divides by them; u or v may be null when not
// wanted.
void MP_PanoramaViewPosition(int viewWidth, int viewHeight, int panoramaWidth, int panoramaHeight, float yaw,
                             float pitch, float zoom, float column, float row, float *u, float *v)
{
    PanoramaValues p;
    p.W = viewWidth;
    p.H = viewHeight;
    p.Pw = panoramaWidth;
    p.Ph = panoramaHeight;
    corners(yaw, pitch, zoom, p.tl, p.tr, p.bl, p.br);
    float uu, vv;
    position(p, column, row, uu, vv);
    if (u)
        *u = uu;
    if (v)
        *v = vv;
}

void MP_MT_CalcPanoramaView(int viewWidth, int viewHeight, int targetRowLength, int panoramaWidth,
                            int panoramaHeight, const unsigned short *panorama, float yaw, float pitch, float zoom,
                            std::uint32_t *target)
{
    // targetRowLength counts pixels, not bytes. It may exceed the view width, and the surplus at
    // the end of each row is not written.
    if (!panorama || !target || viewWidth <= 0 || viewHeight <= 0 || panoramaWidth <= 0 || panoramaHeight <= 0 ||
        targetRowLength < viewWidth)
        return;
    PanoramaValues &v = PanoramaTaskParamsV;
    v.W = viewWidth;
    v.H = viewHeight;
    v.pitchPx = targetRowLength;
    v.Pw = panoramaWidth;
    v.Ph = panoramaHeight;
    // Views from 1600 columns up use larger blocks and so need fewer exact positions per pixel. A
    // size that does not divide 32 would break the grid that panoramaBandEnd keeps.
    v.block = viewWidth > 1599 ? 32 : 16;
    v.pano = panorama;
    v.target = target;
    corners(yaw, pitch, zoom, v.tl, v.tr, v.bl, v.br);
    const int n = std::max(1, MP_idealThreadCount);
    int start = 0;
    for (int k = 1; k <= n; ++k) {
        // A cancel request stops further bands from being queued, and their rows keep what the
        // target held before. Bands already queued are still waited for below.
        if (MP_UI_GetIsCalculatingCancelRequest())
            break;
        const int end = panoramaBandEnd(viewHeight, k, n);
        // A band can round down to nothing: H = 100 and n = 8 give an end of 0 for k = 1 and 2.
        // start then stays put, and the next non-empty band takes those rows too.
        if (end > start) {
            TaskFuncParams p;
            p.y_start = start;
            p.y_end = end;
            p.band_index = k - 1;
            p.band_count = n;
            p.values = &v;
            C_AddTask(MP_task_CalcPanoramaView, p);
            start = end;
        }
    }
    C_WaitTasks();
}

void MP_task_CalcPanoramaView(TaskFuncParams params)
{
    const PanoramaValues &v = *static_cast<const PanoramaValues *>(params.values);
    const int s = v.block;
    const float fs = float(s);
    for (int r0 = params.y_start; r0 < params.y_end; r0 += s) {
        const int rows = std::min(s, params.y_end - r0);
        for (int c0 = 0; c0 < v.W; c0 += s) {
            const int cols = std::min(s, v.W - c0); // the last block of a row may be partial
            float u00, v00, u10, v10, u01, v01, u11, v11;
            // The corners lie a full block apart even when the block is cut off at an edge, so
            // dividing by fs gives the right step per pixel in partial blocks as well.
            position(v, float(c0), float(r0), u00, v00);
            position(v, float(c0 + s), float(r0), u10, v10);
            position(v, float(c0), float(r0 + s), u01, v01);
            position(v, float(c0 + s), float(r0 + s), u11, v11);
            const float umin = std::min({u00, u10, u01, u11}), umax = std::max({u00, u10, u01, u11});
            const float vmin = std::min({v00, v10, v01, v11}), vmax = std::max({v00, v10, v01, v11});
            // A block across the seam has corners near both 0 and Pw. With Pw = 8000, corners at
            // 7990 and 10 span 7980, above the limit of 4000; straight steps between them would
            // sweep through nearly the whole panorama. The limits on v exclude 5% of the height,
            // or 9 degrees, at each pole, where longitude turns too fast for straight steps.
            const bool fast = umax - umin < 0.5f * float(v.Pw) && vmin > 0.05f * float(v.Ph) &&
                        vmax < 0.95f * float(v.Ph);
            if (fast) {
                // Three corners fix the steps per column and per row; the fourth serves just the
                // test above.
                const float dui = (u10 - u00) / fs, dvi = (v10 - v00) / fs;
                const float duj = (u01 - u00) / fs, dvj = (v01 - v00) / fs;
                float uj = u00, vj = v00;
                for (int j = 0; j < rows; ++j, uj += duj, vj += dvj) {
                    std::uint32_t *out = v.target + std::int64_t(r0 + j) * v.pitchPx + c0;
                    float u = uj, vv = vj;
                    for (int i = 0; i < cols; ++i, u += dui, vv += dvi) {
                        // Never past the last column or row: u reaches Pw for
                        // the longitude -pi exactly.
                        const int x = std::clamp(int(u), 0, v.Pw - 1);
                        const int y = std::clamp(int(vv), 0, v.Ph - 1);
                        out[i] = sampleWord(v.pano + (std::int64_t(y) * v.Pw + x) * 3);
                    }
                }
            } else {
                for (int j = 0; j < rows; ++j) {
                    std::uint32_t *out = v.target + std::int64_t(r0 + j) * v.pitchPx + c0;
                    for (int i = 0; i < cols; ++i) {
                        float u, vv;
                        position(v, float(c0 + i), float(r0 + j), u, vv);
                        const MP_float3 t = MP_tex2D16intSeemless(v.Pw, v.Ph, v.pano, u, vv);
                        const int r = int(t.x * 65535.0f) >> 8, g = int(t.y * 65535.0f) >> 8,
                                  b = int(t.z * 65535.0f) >> 8;
                        out[i] = 0xFF000000u | std::uint32_t(r << 16) | std::uint32_t(g << 8) | std::uint32_t(b);
                    }
                }
            }
        }
    }
}

namespace {

// Parameters of one thumbnail. data is borrowed from the texture slot and has to stay valid until
// the bands are done.
struct TextureValues {
    std::uint32_t *target = nullptr;
    int viewWidth = 0;
    MP_LetterboxRect box;
    const void *data = nullptr;
    int tw = 0, th = 0, type = 0, itemSize = 0;
};
TextureValues TextureTaskParamsV;

} // namespace

int MP_UI_previewTextureView(int viewWidth, int viewHeight, std::uint32_t *target, int slot)
{
    if (!target || viewWidth <= 0 || viewHeight <= 0)
        return 0;
    const void *data = MP_UI_GetTexturePointer(slot);
    const int tw = MP_UI_GetTextureSizeX(slot), th = MP_UI_GetTextureSizeY(slot);
    if (!data || tw <= 0 || th <= 0)
        return 0;
    const MP_LetterboxRect box = MP_letterbox(viewWidth, viewHeight, tw, th);
    MP_fillLetterboxBorder(target, viewWidth, viewHeight, box, MP_viewBackgroundARGB());
    TextureValues &v = TextureTaskParamsV;
    v.target = target;
    v.viewWidth = viewWidth;
    v.box = box;
    v.data = data;
    v.tw = tw;
    v.th = th;
    v.type = MP_UI_GetTextureTyp(slot);
    v.itemSize = MP_UI_GetTextureItemsize(slot);
    TaskFuncParams p;
    p.values = &v;
    // With an empty box the picture is background alone, and the result is still 1.
    if (box.width() > 0 && box.height() > 0)
        MP_RunBands(MP_task_previewTextureView, p, box.top, box.height(), MP_idealThreadCount);
    return 1;
}

// The type picks how channels are shown: 0 as grey from one channel, 1 as colour with a key
// colour, 2 as colour with an offset, 3 as the mean of red and green. With another type the
// rectangle keeps its old content.
void MP_task_previewTextureView(TaskFuncParams params)
{
    const TextureValues &v = *static_cast<const TextureValues *>(params.values);
    if (v.type < 0 || v.type > 3)
        return;
    const MP_LetterboxRect &b = v.box;
    // An item size of 3 means one byte per channel; other sizes are read as 16-bit data. The
    // shifts below treat the results of both kinds of reader as being on the 16-bit scale.
    const bool eight = v.itemSize == 3;
    const auto *d8 = static_cast<const std::uint8_t *>(v.data);
    const auto *d16 = static_cast<const std::uint16_t *>(v.data);
    // The + 1 keeps the last sample inside the texture: with 200 columns and tw = 1000 it is read
    // at 199 / 201 * 1000, about 990.
    const float sx = float(v.tw) / float(b.width() + 1);
    for (int y = params.y_start; y < params.y_end; ++y) {
        const float ty = float(y - b.top) / float(b.height() + 1) * float(v.th);
        std::uint32_t *out = v.target + std::int64_t(y) * v.viewWidth;
        for (int x = b.left; x < b.right; ++x) {
            const float tx = float(x - b.left) * sx;
            int r = 0, g = 0, bl = 0;
            if (v.type == 0) {
                g = eight ? MP_tex2D8intBilinearGreenToInt(v.tw, v.th, d8, tx, ty)
                          : MP_tex2D16intBilinearGreenToInt(v.tw, v.th, d16, tx, ty);
                const int grey = std::clamp(g, 0, 65535) >> 8;
                r = g = bl = grey;
            } else {
                if (eight)
                    MP_tex2D8intToInt(v.tw, v.th, d8, &r, &g, &bl, tx, ty);
                else
                    MP_tex2D16intToInt(v.tw, v.th, d16, &r, &g, &bl, tx, ty);
                if (v.type == 1) {
                    // Magenta is a key colour here: red and blue with a top byte of 255 and green
                    // exactly 0. It becomes a checkerboard of 8-pixel squares, grey 47 and 79
                    // after the shift.
                    if (r > 65279 && g == 0 && bl > 65279)
                        r = g = bl = ((x & 8) == (y & 8)) ? 0x2F00 : 0x4F00;
                    r >>= 8, g >>= 8, bl >>= 8;
                } else if (v.type == 2) {
                    // Halves the scale and adds an offset, so 0 becomes 63 and 65535 becomes 191,
                    // with room left for values below 0.
                    r = (r + 32767) >> 9, g = (g + 32767) >> 9, bl = (bl + 32767) >> 9;
                } else {
                    r = g = bl = (r + g) >> 9;
                }
            }
            // The masks stop a channel outside 0..255 from spilling into its neighbours.
            out[x] = 0xFF000000u | (std::uint32_t(r & 255) << 16) | (std::uint32_t(g & 255) << 8) |
                     std::uint32_t(bl & 255);
        }
    }
}

namespace {

// Nearest-pixel composition: the sampled column of every output column and
// the image it comes from are the same on every row, so they are computed
// once per call instead of once per pixel.
struct SRCompareColumns {
    // Borrowed, like the two arrays below, from the calling function, so the bands must finish
    // before that function returns.
    const MP_SRCOMPARE_DATA *data = nullptr;
    const std::int64_t *offset = nullptr;   // element offset of the sampled pixel within its image row
    const std::uint8_t *fromResult = nullptr; // 1: the column shows the result image
};

// A coordinate still negative after safeCoord turns into a huge unsigned number and so ends at
// size - 1, whereas sourceIndex sends negative ones to 0.
std::int32_t resultIndex(float coord, int size)
{
    const std::uint64_t u = std::uint64_t(std::int64_t(mp_interpol::safeCoord(coord)));
    return std::int32_t(u >= std::uint64_t(size) ? std::uint64_t(size - 1) : u);
}

// NaN gives 0. The clamp to 1e9 comes before the cast because converting a float outside the range
// of int is undefined.
std::int32_t sourceIndex(float coord, int size)
{
    return std::clamp(coord == coord ? int(std::clamp(coord, -1.0e9f, 1.0e9f)) : 0, 0, size - 1);
}

void taskSRCompareNearest(TaskFuncParams params)
{
    const SRCompareColumns &c = *static_cast<const SRCompareColumns *>(params.values);
    const MP_SRCOMPARE_DATA &d = *c.data;
    for (int i = params.y_start; i < params.y_end; ++i) {
        const float y = d.fTop + float(i) * (d.fBottom - d.fTop) / float(d.iViewHeight);
        // The order matters: fromResult indexes this array, so 0 must be the source row and 1 the
        // result row.
        const unsigned short *rows[2] = {
            d.pSourceImage + std::int64_t(sourceIndex(float(d.iSourceHeight) * y, d.iSourceHeight)) * d.iSourceWidth * 3,
            d.pResultImage + std::int64_t(resultIndex(float(d.iResultHeight) * y, d.iResultHeight)) * d.iResultWidth * 3,
        };
        std::uint32_t *out = d.pViewBitmap + std::int64_t(i) * d.iViewWidth;
        for (int j = 0; j < d.iViewWidth; ++j) {
            const unsigned short *p = rows[c.fromResult[j]] + c.offset[j];
            out[j] = 0xFF000000u | (std::uint32_t(p[0] >> 8) << 16) | (std::uint32_t(p[1] >> 8) << 8) |
                     std::uint32_t(p[2] >> 8);
        }
    }
}

} // namespace

int MP_UI_CalcSRCompareViewBitmap(MP_SRCOMPARE_DATA *data)
{
    if (!data || !data->pSourceImage || !data->pResultImage || !data->pViewBitmap)
        return -2;
    if (data->iViewWidth <= 0 || data->iViewHeight <= 0 || data->iSourceWidth <= 0 || data->iSourceHeight <= 0 ||
        data->iResultWidth <= 0 || data->iResultHeight <= 0 || data->iDisplayMode < 0 || data->iDisplayMode > 3)
        return 0;
    TaskFuncParams p;
    // Any non-zero value takes the bilinear path, which works out every pixel on its own and needs
    // no column table.
    if (data->iInterpolation) {
        p.values = data;
        MP_RunBands(MP_task_CalcSRCompareViewBitmap, p, 0, data->iViewHeight, MP_idealThreadCount);
        return 0;
    }
    const MP_SRCOMPARE_DATA &d = *data;
    const float stepX = (d.fRight - d.fLeft) / float(d.iViewWidth);
    const bool sideBySide = d.iDisplayMode >= 2;
    const bool resultFirst = d.iDisplayMode == 0 || d.iDisplayMode == 2;
    std::vector<std::int64_t> offset(std::size_t(d.iViewWidth));
    std::vector<std::uint8_t> fromResult(std::size_t(d.iViewWidth));
    for (int j = 0; j < d.iViewWidth; ++j) {
        const bool below = j < d.iSeparator;
        // True when the column's side and the mode's order agree. In mode 1 the source comes
        // first, so a column left of the separator gives true == false and shows the source.
        const bool result = below == resultFirst;
        // Side by side, the second image starts again at fLeft: with the separator at 400, column
        // 450 samples like column 50. In modes 0 and 1 both images use the same x, so the picture
        // runs on across the divider.
        const float x = d.fLeft + float((sideBySide && !below) ? j - d.iSeparator : j) * stepX;
        fromResult[std::size_t(j)] = result ? 1 : 0;
        offset[std::size_t(j)] = 3 * std::int64_t(result ? resultIndex(float(d.iResultWidth) * x, d.iResultWidth)
                                                           : sourceIndex(float(d.iSourceWidth) * x, d.iSourceWidth));
    }
    SRCompareColumns columns;
    columns.data = data;
    columns.offset = offset.data();
    columns.fromResult = fromResult.data();
    p.values = &columns;
    MP_RunBands(taskSRCompareNearest, p, 0, data->iViewHeight, MP_idealThreadCount);
    return 0;
}

// Row and column positions follow the same formulas as the nearest-pixel path. Change both
// together, or the picture jumps when interpolation is switched.
void MP_task_CalcSRCompareViewBitmap(TaskFuncParams params)
{
    const MP_SRCOMPARE_DATA &d = *static_cast<const MP_SRCOMPARE_DATA *>(params.values);
    const float stepX = (d.fRight - d.fLeft) / float(d.iViewWidth);
    const bool sideBySide = d.iDisplayMode >= 2;
    const bool enlargedFirst = d.iDisplayMode == 0 || d.iDisplayMode == 2;
    for (int i = params.y_start; i < params.y_end; ++i) {
        const float y = d.fTop + float(i) * (d.fBottom - d.fTop) / float(d.iViewHeight);
        std::uint32_t *out = d.pViewBitmap + std::int64_t(i) * d.iViewWidth;
        for (int j = 0; j < d.iViewWidth; ++j) {
            const bool below = j < d.iSeparator;
            const bool enlarged = below == enlargedFirst;
            const float x = d.fLeft + float((sideBySide && !below) ? j - d.iSeparator : j) * stepX;
            int r, g, b;
            if (enlarged) {
                const float w = float(d.iResultWidth), h = float(d.iResultHeight);
                // Subtracting 0.5 moves from coordinates counted at pixel edges to ones counted at
                // pixel centres. The maximum keeps the first half pixel on the image: x = 0 would
                // otherwise give -0.5.
                if (d.iInterpolation)
                    MP_ui64_tex2D16intBilinearToInt(d.iResultWidth, d.iResultHeight, d.pResultImage, &r, &g, &b,
                                                    std::max(0.0f, w * x - 0.5f), std::max(0.0f, h * y - 0.5f));
                else
                    MP_ui64_tex2D16intToInt(d.iResultWidth, d.iResultHeight, d.pResultImage, &r, &g, &b, w * x, h * y);
            } else if (d.iInterpolation) {
                std::uint16_t R, G, B;
                MP_tex2D16intBilinearToUShort(d.iSourceWidth, d.iSourceHeight, d.pSourceImage, &R, &G, &B,
                                              std::max(0.0f, float(d.iSourceWidth) * x - 0.5f),
                                              std::max(0.0f, float(d.iSourceHeight) * y - 0.5f));
                r = R, g = G, b = B;
            } else {
                const float fx = float(d.iSourceWidth) * x, fy = float(d.iSourceHeight) * y;
                const int sx = std::clamp(fx == fx ? int(std::clamp(fx, -1.0e9f, 1.0e9f)) : 0, 0, d.iSourceWidth - 1);
                const int sy = std::clamp(fy == fy ? int(std::clamp(fy, -1.0e9f, 1.0e9f)) : 0, 0, d.iSourceHeight - 1);
                const unsigned short *p = d.pSourceImage + (std::int64_t(sy) * d.iSourceWidth + sx) * 3;
                r = p[0], g = p[1], b = p[2];
            }
            out[j] = 0xFF000000u | (std::uint32_t((std::clamp(r, 0, 65535) >> 8)) << 16) |
                     (std::uint32_t((std::clamp(g, 0, 65535) >> 8)) << 8) |
                     std::uint32_t(std::clamp(b, 0, 65535) >> 8);
        }
    }
}
