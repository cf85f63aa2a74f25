// The radial warps about a chosen point: "Verwirbeln" swirls the picture,
// "Airbag" inflates it like a lens bulge, "Magnet" pushes a ring of it
// inward or outward. Each also zooms about the point.
#include "core/operators/geometry/MP_geometryops.h"
#include "core/operators/geometry/MP_geometry_internal.h"
#include "core/runtime/MP_simd_rows.h"

namespace {

// ---- Twirl ---------------------------------------------------------------------
struct TwirlValues {
    // Scales half the shorter side into the radius of the swirl, so the twist covers a circle and
    // not an ellipse.
    float twirlSize = 0.5f;  // g = "Größe" + 0.001
    float twirlRate = 0.0f;  // T, radians per pixel, divided by the preview scale
    float twirlZoom = 1.0f;  // Z = 1 + "Zoom"
    // In pixels of the frame being rendered, unlike the fractions kept in AirbagValues.
    float centreX = 0.0f, centreY = 0.0f;
};

// Here y_start and y_end count table entries, not picture rows. Every entry depends on its own
// index alone, so the pieces can be filled in any order. Entry 65535 lands on a full turn, the
// same angle as entry 0.
void twirlSinePiece(TaskFuncParams tp)
{
    for (int i = tp.y_start; i < tp.y_end; ++i)
        MP_temp_table[i] = std::sin((float(i) * (1.0f / 65535.0f)) * 2.0f * MP_GEO_PI);
}

// Works backwards: for each output pixel it finds the source point by polar coordinates about the
// centre. The radius and twist of a block of columns come first, then the table indices, and the
// returned lambda turns both into x and y. The sine table must be filled before this runs.
template <bool FULL> void twirlRows(TaskFuncParams tp)
{
    const TwirlValues v = MP_frameValues<TwirlValues>();
    const TaskParamsV &b = MP_frameBlock;
    const float *T = MP_temp_table;
    // The swirl ends at this radius. A 1000 x 800 frame with twirlSize 0.5 gives 800 x 0.5 x 0.5 =
    // 200 pixels.
    const float R = MP_min(float(b.width), float(b.height)) * v.twirlSize * 0.5f;
    // Multiplies the source radius, so zoom 2 samples about half as far out and the picture
    // appears twice as large.
    const float iz = (1.0f / v.twirlZoom) * 0.9995f;
    const float rate = v.twirlRate, cx = v.centreX, cy = v.centreY;
    // Per row of a block of columns: the radius, the twist added to the
    // angle and the sine-table index of every column.
    MP_GeoRowScratch &row = MP_geoRowScratch(b.width);
    float *rad = row.radius.data(), *twist = row.add.data();
    int *index = row.index.data();
    MP_geoWarpBlocks<FULL>(tp, MP_GEO_TURN_BLOCK, [&](int y, int x0, int x1) {
        const int n = x1 - x0;
        const float dy = float(y) - cy;
        // The scale is 1 because the falloff below needs the distance in output pixels; the zoom
        // is applied only when the source point is formed.
        MP_geoRadiusRow(n, x0, cx, dy * dy, 1.0f, rad);
        for (int i = 0; i < n; ++i) {
            const float r = rad[i];
            float add = 0.0f;
            // Outside the circle the twist stays 0 and only the zoom acts. The strict test also
            // keeps a radius R of 0 from reaching the division.
            if (R > r) {
                const float q = 1.0f - r / R;
                // The squared falloff makes both the twist and its slope reach 0 at R, so no seam
                // shows at the edge. The twist peaks at r = R/3: with R = 300, r = 100 and rate
                // 0.005, q is 2/3 and the angle gains about 0.222 radians.
                add = rate * r * (q * q);
            }
            twist[i] = add;
        }
        // The quarter turn subtracted here matches the -sin, cos pair used below: -sin(phi - pi/2)
        // is cos(phi) and cos(phi - pi/2) is sin(phi), so a pixel without twist stays on its own
        // ray.
        MP_geoAngleIndices(n, x0, cx, dy, twist, -1.5707964f, MP_GEO_TURN_INDEX, index);
        return [=](int x, float *sx, float *sy) {
            // The scratch rows are filled from 0 for each block, hence x - x0. They are
            // overwritten by the next block, so this lambda is valid only for its own.
            const float r = rad[x - x0];
            const int k = index[x - x0];
            // Cosine is the sine a quarter table further on, wrapped by the mask: k = 60000 reads
            // entry 10848.
            const float s = T[k], c = T[(k + 16384) & 0xffff];
            *sx = -s * r * iz + cx;
            *sy = c * r * iz + cy;
        };
    });
}

// ---- Airbag --------------------------------------------------------------------
struct AirbagValues {
    // Above 1 it pulls source points with a normalised radius below 1 towards the centre, which
    // enlarges the middle.
    float airbagPower = 1.0f; // P = 1 + 0.5 "Verzerrung"
    float airbagZoom = 1.0f;  // Z
    // Fractions of width and height; airbagRows turns them into pixels.
    float posX = 0.5f, posY = 0.5f;
};

// Entry i stands for the normalised radius 2 i / 65535: (2 i / 65535)^P / Z.
void airbagPowerPiece(TaskFuncParams tp)
{
    // Reads the frame's values, so they must be set before the table is run.
    const AirbagValues v = MP_frameValues<AirbagValues>();
    for (int i = tp.y_start; i < tp.y_end; ++i)
        MP_temp_table[i] = std::pow(float(i + i) * (1.0f / 65535.0f), v.airbagPower) / v.airbagZoom;
}

// Source points of one row: the table index kept to the range where int()
// and MP_geoWrap16 agree (-1 and the point left out elsewhere, for the
// exact path).
MP_GEO_ROW_OPTIONS MP_SIMD_BODY void airbagRowBody(int n, float cx, float cy, float ny, float iW, float W, float H,
                                                   const float *__restrict T, float *__restrict sx,
                                                   float *__restrict sy, int *__restrict exact)
{
    for (int x = 0; x < n; ++x) {
        // Offsets are divided by width and height separately, so equal radii form an ellipse with
        // the proportions of the frame.
        const float nx = (float(x) - cx) * iW;
        const float r = __builtin_sqrtf(nx * nx + ny * ny);
        const float v = r * 32767.0f;
        // Converting a float beyond the int range is undefined, so such columns look up entry 0
        // and are flagged. A NaN fails both comparisons and is flagged too.
        const bool ok = v > -2.0e9f && v < 2.0e9f;
        const int k = int(ok ? v : 0.0f) & 0xffff;
        // Ratio of new to old radius. With P = 1.5, Z = 1 and r = 0.25 the table gives about
        // 0.125, so f is about 0.5 and the source lies half as far out. The small addend avoids
        // 0/0 at the centre, where the offset is 0 and the point stays put.
        const float f = T[k] / (r + 0.0001f);
        sx[x] = nx * f * W + cx;
        sy[x] = ny * f * H + cy;
        exact[x] = ok ? 0 : 1;
    }
}
constexpr auto airbagRow = &MP_GeoRowBuilds<&airbagRowBody>::call;

#if MP_HAVE_AVX2_ROWS
// The same eight columns at a time with the table read by a gather, which
// the compiler's vector loop leaves out; the same operations in the same
// order, lane by lane.
MP_AVX2_FN void airbagRowAvx2(int n, float cx, float cy, float ny, float iW, float W, float H,
                              const float *__restrict T, float *__restrict sx, float *__restrict sy,
                              int *__restrict exact)
{
    const __m256 vcx = _mm256_set1_ps(cx), vcy = _mm256_set1_ps(cy), viW = _mm256_set1_ps(iW);
    const __m256 vW = _mm256_set1_ps(W), vH = _mm256_set1_ps(H), vny = _mm256_set1_ps(ny);
    const __m256 ny2 = _mm256_set1_ps(ny * ny), k32767 = _mm256_set1_ps(32767.0f);
    const __m256 lo = _mm256_set1_ps(-2.0e9f), hi = _mm256_set1_ps(2.0e9f), tiny = _mm256_set1_ps(0.0001f);
    const __m256i low16 = _mm256_set1_epi32(0xffff), one = _mm256_set1_epi32(1);
    __m256i column = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    int x = 0;
    // The column numbers advance in step with x. With n = 20 this loop covers columns 0 to 15 and
    // the scalar tail 16 to 19.
    for (; x + 8 <= n; x += 8, column = _mm256_add_epi32(column, _mm256_set1_epi32(8))) {
        const __m256 nx = _mm256_mul_ps(_mm256_sub_ps(_mm256_cvtepi32_ps(column), vcx), viW);
        const __m256 r = _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(nx, nx), ny2));
        const __m256 v = _mm256_mul_ps(r, k32767);
        // Ordered comparisons are false for NaN, matching the scalar test.
        const __m256 ok = _mm256_and_ps(_mm256_cmp_ps(v, lo, _CMP_GT_OQ), _mm256_cmp_ps(v, hi, _CMP_LT_OQ));
        // Masking v with ok zeroes the rejected lanes before conversion, so every gathered index
        // stays within 0 to 65535.
        const __m256i k = _mm256_and_si256(_mm256_cvttps_epi32(_mm256_and_ps(v, ok)), low16);
        const __m256 f = _mm256_div_ps(_mm256_i32gather_ps(T, k, 4), _mm256_add_ps(r, tiny));
        _mm256_storeu_ps(sx + x, _mm256_add_ps(_mm256_mul_ps(_mm256_mul_ps(nx, f), vW), vcx));
        _mm256_storeu_ps(sy + x, _mm256_add_ps(_mm256_mul_ps(_mm256_mul_ps(vny, f), vH), vcy));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(exact + x),
                            _mm256_andnot_si256(_mm256_castps_si256(ok), one));
    }
    // Must keep the same arithmetic as the vector loop, or the last columns of a row could differ
    // from the rest.
    for (; x < n; ++x) {
        const float nx = (float(x) - cx) * iW;
        const float r = __builtin_sqrtf(nx * nx + ny * ny);
        const float v = r * 32767.0f;
        const bool ok = v > -2.0e9f && v < 2.0e9f;
        const float f = T[int(ok ? v : 0.0f) & 0xffff] / (r + 0.0001f);
        sx[x] = nx * f * W + cx;
        sy[x] = ny * f * H + cy;
        exact[x] = ok ? 0 : 1;
    }
}
#endif

// Fills a whole row of source points with the fast body, then repairs the flagged columns one by
// one. The returned lambda merely reads the finished row.
template <bool FULL> void airbagRows(TaskFuncParams tp)
{
    const AirbagValues v = MP_frameValues<AirbagValues>();
    const TaskParamsV &b = MP_frameBlock;
    const float W = float(b.width), H = float(b.height);
    const float cx = W * v.posX, cy = H * v.posY;
    const float iW = 1.0f / W, iH = 1.0f / H;
    const float *T = MP_temp_table;
    MP_GeoRowScratch &row = MP_geoRowScratch(b.width);
    float *px = row.sx.data(), *py = row.sy.data();
    int *exact = row.index.data();
    // Up to 2^24 every column number is exact as a float. Wider frames skip the row bodies.
    const bool vectors = b.width <= 16777216;
    MP_geoWarpRows<FULL>(tp, [&](int y) {
        const float ny = (float(y) - cy) * iH;
        if (vectors) {
#if MP_HAVE_AVX2_ROWS
            if (MP_UseAvx2Rows())
                airbagRowAvx2(b.width, cx, cy, ny, iW, W, H, T, px, py, exact);
            else
#endif
                airbagRow(b.width, cx, cy, ny, iW, W, H, T, px, py, exact);
        }
        // The order of the test matters: without a row body nothing has written exact for this
        // row, so it must not be read.
        for (int x = 0; x < b.width; ++x)
            if (!vectors || exact[x]) {
                const float nx = (float(x) - cx) * iW;
                const float r = std::sqrt(nx * nx + ny * ny);
                // A radius r reads entry r x 32767, where the table holds (about r)^P / Z; r = 0.5
                // gives entry 16383.
                const float f = T[MP_geoWrap16(r * 32767.0f)] / (r + 0.0001f);
                px[x] = nx * f * W + cx;
                py[x] = ny * f * H + cy;
            }
        return [=](int x, float *sx, float *sy) {
            *sx = px[x];
            *sy = py[x];
        };
    });
}

// ---- Magnet --------------------------------------------------------------------
struct MagnetValues {
    float magnetStrength = 0.0f; // S = (2 "Stärke" - 1) x 0.05
    // Multiplies the whole shorter side, not half of it as in the twirl.
    float magnetSize = 0.5f;     // G
    float magnetZoom = 1.0f;     // Z
    float centreX = 0.0f, centreY = 0.0f;
};

// Source points of one row, every branch of the rule computed and the
// taken one selected.
MP_GEO_ROW_OPTIONS MP_SIMD_BODY void magnetRowBody(int n, float fy, float cx, float cy, float R, float R2, float k,
                                                   float iR, float iZ, float *__restrict sx, float *__restrict sy)
{
    for (int x = 0; x < n; ++x) {
        const float fx = float(x);
        // Points from the pixel to the centre, so a positive weight moves the source inward and
        // the visible picture outward.
        float vx = cx - fx, vy = cy - fy;
        const float d2 = vx * vx + vy * vy;
        // R > 0 is needed besides the distance test, since at R = 0 the centre pixel would pass
        // with 0 >= 0 and pick up the NaN from d * iR.
        const bool inside = R2 >= d2 && R > 0.0f;
        const float d = __builtin_sqrtf(d2);
        const float id = 1.0f / d;
        // At the centre id is infinite; keeping the zero vector avoids 0 x infinity.
        vx = d > 0.0f ? vx * id : vx;
        vy = d > 0.0f ? vy * id : vy;
        const float t = __builtin_fabsf((d * iR - 0.5f) * 2.0f);
        const float t2 = t * t, t4 = t2 * t2;
        // The eighth power gives a broad ring: t is 0 at half the radius and 1 at the centre and
        // the rim, where the shift vanishes. With R = 400 and k = 20 the shift is 20 pixels at d =
        // 200, still about 19.9 at 300 and about 11.4 at 380.
        const float w = (1.0f - t4 * t4) * k;
        const float px = inside ? fx + vx * w : fx, py = inside ? fy + vy * w : fy;
        // The zoom follows the ring shift, so it applies outside the circle as well.
        sx[x] = (px - cx) * iZ + cx;
        sy[x] = (py - cy) * iZ + cy;
    }
}
constexpr auto magnetRow = &MP_GeoRowBuilds<&magnetRowBody>::call;

// Needs no table. The scalar branch repeats the rule of magnetRowBody with real branches, so a
// change to one must be made in both.
template <bool FULL> void magnetRows(TaskFuncParams tp)
{
    const MagnetValues v = MP_frameValues<MagnetValues>();
    const TaskParamsV &b = MP_frameBlock;
    const float R = MP_min(float(b.width), float(b.height)) * v.magnetSize;
    // k ties the largest shift to the radius, so the effect keeps its proportions at any frame
    // size. iR is infinite when R is 0, which the inside test keeps out of the result.
    const float R2 = R * R, k = R * v.magnetStrength, iR = 1.0f / R, iZ = 1.0f / v.magnetZoom;
    const float cx = v.centreX, cy = v.centreY;
    MP_GeoRowScratch &row = MP_geoRowScratch(b.width);
    float *px = row.sx.data(), *py = row.sy.data();
    const bool vectors = b.width <= 16777216;
    MP_geoWarpRows<FULL>(tp, [&](int y) {
        const float fy = float(y);
        if (vectors) {
            magnetRow(b.width, fy, cx, cy, R, R2, k, iR, iZ, px, py);
        } else {
            for (int x = 0; x < b.width; ++x) {
                const float fx = float(x);
                float vx = cx - fx, vy = cy - fy;
                const float d2 = vx * vx + vy * vy;
                float qx = fx, qy = fy;
                // A circle of radius 0 moves nothing (and divides by nothing).
                if (R2 >= d2 && R > 0.0f) {
                    const float d = std::sqrt(d2);
                    if (d > 0.0f) {
                        const float id = 1.0f / d;
                        vx = vx * id, vy = vy * id;
                    }
                    const float t = std::fabs((d * iR - 0.5f) * 2.0f);
                    const float t2 = t * t, t4 = t2 * t2;
                    const float w = (1.0f - t4 * t4) * k;
                    qx = fx + vx * w, qy = fy + vy * w;
                }
                px[x] = (qx - cx) * iZ + cx;
                py[x] = (qy - cy) * iZ + cy;
            }
        }
        return [=](int x, float *sx, float *sy) {
            *sx = px[x];
            *sy = py[x];
        };
    });
}

} // namespace

void MP_TaskPre1_calcPixelTwirl(TaskFuncParams tp) { twirlSinePiece(tp); }
void MP_TaskPre1_calcPixelAirbag(TaskFuncParams tp) { airbagPowerPiece(tp); }
// The two row tasks of each warp differ only in the FULL flag handed to the shared row driver.
void MP_Task_calcPixelTwirl(TaskFuncParams tp) { twirlRows<true>(tp); }
void MP_Task_calcPixelTwirlReduced(TaskFuncParams tp) { twirlRows<false>(tp); }
void MP_Task_calcPixelAirbag(TaskFuncParams tp) { airbagRows<true>(tp); }
void MP_Task_calcPixelAirbagReduced(TaskFuncParams tp) { airbagRows<false>(tp); }
void MP_Task_calcPixelMagnet(TaskFuncParams tp) { magnetRows<true>(tp); }
void MP_Task_calcPixelMagnetReduced(TaskFuncParams tp) { magnetRows<false>(tp); }

MP_GEOMETRY_ENTRY(Twirl)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const MP_RenderScale rs = MP_runRenderScale(params, width, height);
    return MP_geoEntry(
        width, height, source, destination, params, 4, 5,
        [&](TaskFuncParams tp) {
            TwirlValues v;
            v.twirlSize = MP_frameSlider(params, 0) + 0.001f;
            // Slider 0.5 means no twist, 0 gives +0.005 and 1 gives -0.005 before scaling.
            // Dividing by the scale offsets the shorter radii of a reduced preview: at scale 0.5,
            // 0.01 x 50 pixels equals 0.005 x 100 at full size.
            v.twirlRate = ((1.0f - MP_frameSlider(params, 1)) - 0.5f) * 0.01f / rs.scale;
            v.twirlZoom = 1.0f + MP_frameSlider(params, 2);
            v.centreX = float(width) * MP_frameSlider(params, 3, 0);
            v.centreY = float(height) * MP_frameSlider(params, 3, 1);
            MP_frameSetValues(v);
            // The sines are the same for every frame, but MP_temp_table is shared with the other
            // operators, which fill it differently, so it is filled anew here.
            return MP_frameRunTable(MP_TaskPre1_calcPixelTwirl, tp);
        },
        MP_Task_calcPixelTwirl, MP_Task_calcPixelTwirlReduced);
}

// Radii are normalised by the frame, so no render scale is needed.
MP_GEOMETRY_ENTRY(Airbag)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return MP_geoEntry(
        width, height, source, destination, params, 3, 4,
        [&](TaskFuncParams tp) {
            AirbagValues v;
            v.airbagPower = 1.0f + 0.5f * MP_frameSlider(params, 0);
            v.airbagZoom = 1.0f + MP_frameSlider(params, 1);
            v.posX = MP_frameSlider(params, 2, 0);
            v.posY = MP_frameSlider(params, 2, 1);
            // Must come before the table run, whose pieces read the power and zoom from these
            // values.
            MP_frameSetValues(v);
            return MP_frameRunTable(MP_TaskPre1_calcPixelAirbag, tp);
        },
        MP_Task_calcPixelAirbag, MP_Task_calcPixelAirbagReduced);
}

MP_GEOMETRY_ENTRY(Magnet)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return MP_geoEntry(
        width, height, source, destination, params, 4, 5,
        [&](TaskFuncParams) {
            MagnetValues v;
            // Slider 0.5 moves nothing; 0 and 1 give -0.05 and +0.05 of the radius.
            v.magnetStrength = (2.0f * MP_frameSlider(params, 0) - 1.0f) * 0.05f;
            v.magnetSize = MP_frameSlider(params, 1);
            v.magnetZoom = 1.0f + MP_frameSlider(params, 2);
            v.centreX = float(width) * MP_frameSlider(params, 3, 0);
            v.centreY = float(height) * MP_frameSlider(params, 3, 1);
            // No table follows, so the setup simply reports true.
            MP_frameSetValues(v);
            return true;
        },
        MP_Task_calcPixelMagnet, MP_Task_calcPixelMagnetReduced);
}
