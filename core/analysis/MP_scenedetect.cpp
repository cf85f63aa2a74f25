/*
 * Builds four class maps from an image by scene rules, and paints or blends through such maps. A
 * pixel becomes five structure values, readPixel scales them to 0 .. 1, a scene's eval scores
 * three classes as products of colour, luminance and detail memberships, and runScene or runSplit
 * marks the maps. MP_calcStructureDetection runs structure, classes and blur in that order inside
 * the shared scratch buffer and copies the maps out last. The band drivers hand their tasks a
 * value block through TaskFuncParams::values; it sits on the driver's stack, so it must outlive
 * the bands.
 */
#include "core/analysis/MP_scenedetect.h"

#include "core/pixels/MP_boxblur.h"
#include "core/execution/toolkit/MP_recordblur.h"
#include "core/runtime/MP_math.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/runtime/kernelthreads.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr float kInv16 = 1.5259022e-05f; // 1 / 65535
// Two directions of length 1 without negative parts are at most sqrt(2) apart, so this factor
// brings their distance into 0 .. 1.
constexpr float kInvSqrt2 = 0.70710677f;
// The largest signed 16-bit value: the maps are blurred as int16, so a higher mark would turn
// negative there.
constexpr std::uint16_t kFull = 32767;

// ---- Value blocks of the band tasks ------------------------------------------------

struct StructureValues {
    // Three values per pixel here, five per pixel in structure; both are indexed by absolute row,
    // so a band needs no offset of its own.
    const std::uint16_t *source;
    std::uint16_t *structure;
    int W, H;
};

struct SceneValues {
    const std::uint16_t *structure;
    // Must be zeroed before the scene tasks run, because those write just the marks and no zeros.
    std::int16_t *maps[4];
    int W, H;
    int panorama;
    // Shared by the blur tasks, which have no return value; the driver reads it after they have
    // run.
    MP_BandFailure *failure;
};

struct ShowValues {
    std::uint16_t *target;
    const std::int16_t *maps[4];
    float f[4];
    // Red, green and blue byte of each map's colour, in the channel order of the target.
    int bytes[4][3];
    int W;
};

struct BlendValues {
    const std::uint16_t *source;
    std::uint16_t *effect;
    const std::int16_t *maps[4];
    // Map weights in fixed point, 16384 standing for an amount of 1.
    std::int64_t k[4];
    int W;
};

bool usable(const void *buf, int W, int H) { return buf != nullptr && W > 0 && H > 0; }

// Widened before multiplying: 50000 x 50000 is 2.5e9, which a 32-bit int cannot hold.
std::size_t pixels(int W, int H) { return std::size_t(W) * std::size_t(H); }

// An amount from the caller: NaN and infinities count as 0, the rest is
// limited so that the integer weights cannot overflow.
float saneAmount(float a) { return std::isfinite(a) ? std::clamp(a, -16.0f, 16.0f) : 0.0f; }

// ---- Building blocks of the rules ----------------------------------------------------

struct Pixel {
    // All scaled to 0 .. 1. r, g, b are the colour direction, not the raw channels, so brightness
    // is divided out and reaches the rules through lum alone.
    float lum, det, r, g, b;
    float P; // centre membership of the luminance
};

inline Pixel readPixel(const std::uint16_t *s)
{
    Pixel px;
    px.lum = float(s[0]) * kInv16;
    px.det = float(s[1]) * kInv16;
    px.r = float(s[2]) * kInv16;
    px.g = float(s[3]) * kInv16;
    px.b = float(s[4]) * kInv16;
    // Same value as m(0.5f, lum), worked out once per pixel: 1 at mid luminance, 0.5 at 0.25 and
    // 0.75, 0 at black and white.
    px.P = 1.0f - 2.0f * std::fabs(0.5f - px.lum);
    return px;
}

// Membership 1 - |c - v| / w, never below 0: a value outside the width is
// simply not a member. (Left negative, two factors outside their ranges
// would multiply into a strong positive membership.)
inline float m(float c, float v, float w) { return std::max(0.0f, 1.0f - std::fabs(c - v) / w); }
// With the width 1 - c the membership reaches 0 exactly at v = 1. For c = 0.7 it is also 0 from
// 0.4 down; for c = 0.2 it is still 0.75 at v = 0. c must stay below 1, or the width is 0.
inline float m(float c, float v) { return m(c, v, 1.0f - c); }

struct Ref {
    float r, g, b;
    float c; // luminance centre
    float w; // luminance width (0: 1 - c)
};

// Takes the colour as bytes that already form a direction of length near 1, e.g. (109, 144, 180) /
// 255 = (0.43, 0.56, 0.71). A reference of another length would lower sim even for a perfect hue
// match.
constexpr Ref ref(int R, int G, int B, float c = 0.5f, float w = 0.0f)
{
    return Ref{float(R) / 255.0f, float(G) / 255.0f, float(B) / 255.0f, c, w};
}

// 1 for the same direction, falling with the distance. It drops slowly: pure blue against grey
// still gives about 0.35, which is why many rules subtract a floor and stretch the rest.
inline float sim(const Pixel &px, const Ref &q)
{
    return 1.0f - MP_length(MP_float3{px.r - q.r, px.g - q.g, px.b - q.b}) * kInvSqrt2;
}

// A width of 0 in the reference selects the default 1 - c, so a centre of 0.7 without a width
// counts from 0.4 up.
inline float lumM(const Pixel &px, const Ref &q) { return q.w > 0.0f ? m(q.c, px.lum, q.w) : m(q.c, px.lum); }

// Compares the three direction parts pairwise. Black passes as well, since its stored direction is
// grey.
inline bool nearGrey(const Pixel &px, float t)
{
    return std::fabs(px.r - px.g) < t && std::fabs(px.r - px.b) < t && std::fabs(px.g - px.b) < t;
}

const Ref kBlues[3] = {ref(109, 144, 180), ref(10, 121, 222), ref(2, 58, 241)};
const Ref kGreens[3] = {ref(144, 190, 55), ref(148, 174, 114), ref(154, 164, 122)};
// The centre 0.9 matters where lumM is used, as in skyAlways: the default width is then 0.1, so
// grey counts there above a luminance of 0.8. The kGreyWhite rules bring their own luminance
// terms.
const Ref kGrey = ref(147, 147, 147, 0.9f);
const Ref kBlueWhite = ref(139, 147, 156);
const Ref kGreyWhite[2] = {kGrey, kBlueWhite};
const Ref kRedBrowns[3] = {ref(188, 134, 107, 0.7f), ref(188, 134, 107, 0.6f), ref(245, 67, 34, 0.5f)};
const Ref kSand[3] = {ref(160, 149, 132, 0.7f, 0.3f), ref(190, 135, 105, 0.5f, 0.5f), ref(165, 160, 113, 0.8f, 0.2f)};
const Ref kBlossoms[4] = {ref(254, 23, 14, 0.5f), ref(207, 150, 2, 0.6f), ref(151, 83, 188, 0.5f),
                          ref(180, 160, 86, 0.5f)};
const Ref kForestGreens[5] = {ref(144, 190, 55, 0.5f), ref(144, 190, 55, 0.2f), ref(148, 174, 114, 0.5f),
                              ref(154, 164, 122, 0.5f), ref(180, 160, 86, 0.6f)};
const Ref kAutumn[3] = {ref(254, 23, 14, 0.5f), ref(207, 150, 2, 0.6f), ref(215, 116, 75, 0.4f)};
// Copies entries of the tables above, so it has to stay below them: objects of one file are
// initialised in order.
const Ref kSkyOrGrey[4] = {kBlues[0], kBlues[1], kBlues[2], kGrey};

// The largest product over the references, starting from 0.
template <std::size_t N, typename F>
inline float best(const Ref (&refs)[N], F product)
{
    // Starting at 0 also drops negative products, so rules may use stretched similarities such as
    // (sim - 0.5) * 2 without a clamp of their own.
    float v = 0.0f;
    for (const Ref &q : refs)
        v = std::max(v, product(q));
    return v;
}

// ---- Class values shared by several scenes -----------------------------------------

inline float skyLandscape(const Pixel &px)
{
    // Blue must be strictly the largest part; grey and black, with equal parts, leave here with 0.
    if (!(px.b > px.r && px.b > px.g))
        return 0.0f;
    // Detail is centred at 0.05 with the width 0.95, so smooth areas score high (0.95 at no
    // detail) and the score fades to 0 at full detail.
    return best(kBlues, [&](const Ref &q) { return sim(px, q) * m(0.5f, px.lum) * m(0.05f, px.det, 0.95f); });
}

inline float greenLandscape(const Pixel &px)
{
    // Red may exceed green by up to a quarter, which lets yellowish greens through.
    if (!(px.g > 0.8f * px.r && px.g > px.b))
        return 0.0f;
    return best(kGreens, [&](const Ref &q) {
        // Stretches similarity 0.5 .. 1 to 0 .. 1: 0.8 becomes 0.6, and anything below 0.5 turns
        // negative and is dropped by best.
        return (sim(px, q) - 0.5f) * 2.0f * m(0.5f, px.lum) * m(0.15f, px.det, 0.85f);
    });
}

inline float redBrown(const Pixel &px)
{
    if (!(px.r > px.g && px.r > px.b))
        return 0.0f;
    // The three references differ mainly in their luminance centres 0.7, 0.6 and 0.5, so best
    // picks the one that suits the pixel's brightness.
    return best(kRedBrowns, [&](const Ref &q) { return sim(px, q) * lumM(px, q) * m(0.15f, px.det, 0.85f); });
}

// Unlike skyLandscape this has no test on the channel order, so a pixel of any hue gets a score;
// it loses in runScene when another class scores higher.
inline float skyAlways(const Pixel &px)
{
    return best(kSkyOrGrey, [&](const Ref &q) { return sim(px, q) * lumM(px, q) * m(0.05f, px.det, 0.95f); });
}

// ---- The scenes ---------------------------------------------------------------------

struct Classes {
    // Scores for maps 0, 1 and 2 in this order; the order also settles ties in runScene.
    float a, b, c;
};

struct Landscape {
    static Classes eval(const Pixel &px)
    {
        float c = 0.0f;
        if (nearGrey(px, 0.1f))
            c = best(kGreyWhite, [&](const Ref &q) {
                // The second luminance term keeps bright greys in the class: at white P is 0 but
                // m(0.8, 1, 0.8) is 0.75. At black both are 0, so black ends up in map 3 here.
                return ((sim(px, q) - 0.25f) / 0.75f) * std::max(px.P, m(0.8f, px.lum, 0.8f)) *
                       m(0.1f, px.det, 0.9f);
            });
        return {greenLandscape(px), skyLandscape(px), c};
    }
};

struct Altstadt {
    static Classes eval(const Pixel &px)
    {
        float c = 0.0f;
        if (nearGrey(px, 0.1f)) {
            // Three overlapping luminance curves, the highest one counting: at white 0.89 from the
            // 0.9 centre, at mid luminance 1 from P. Detail lowers the score linearly from the
            // start.
            const float v = ((sim(px, kGrey) - 0.25f) / 0.75f) *
                            std::max(std::max(m(0.9f, px.lum, 0.9f), px.P), m(0.7f, px.lum, 0.7f)) * (1.0f - px.det);
            // A single product without best, so the negative case of a similarity below 0.25 is
            // cut off here.
            c = std::max(0.0f, v);
        }
        return {skyLandscape(px), redBrown(px), c};
    }
};

struct Beach {
    static Classes eval(const Pixel &px)
    {
        float a = 0.0f, b = 0.0f, c = 0.0f;
        // Red may lie slightly below green, so yellowish sand passes.
        if (px.r > 0.95f * px.g && px.r > px.b)
            a = best(kSand, [&](const Ref &q) {
                // Keeps close matches only: similarity 0.75 gives 0, 0.9 gives 0.6. Centre and
                // width are passed directly because each sand reference has its own width.
                return (sim(px, q) - 0.75f) * 4.0f * m(q.c, px.lum, q.w) * m(0.15f, px.det, 0.85f);
            });
        if (px.r < px.b && px.g < px.b)
            b = best(kBlues, [&](const Ref &q) { return sim(px, q) * px.P * m(0.05f, px.det, 0.95f); });
        // Greys with a blue tinge; an exactly neutral pixel fails px.r < px.b. A pixel can pass
        // this test and the blue one above, and the higher score then decides.
        if (nearGrey(px, 0.15f) && px.r < px.b)
            c = best(kGreyWhite, [&](const Ref &q) {
                return ((sim(px, q) - 0.25f) / 0.75f) * std::max(px.P, m(0.8f, px.lum, 0.8f)) *
                       std::max(m(0.3f, px.det, 0.7f), m(0.1f, px.det, 0.9f));
            });
        return {a, b, c};
    }
};

struct Blumen {
    static Classes eval(const Pixel &px)
    {
        float a = 0.0f, b = 0.0f, c = 0.0f;
        if (px.b > px.r && px.b > px.g)
            a = best(kBlues, [&](const Ref &q) { return sim(px, q) * px.P * m(0.05f, px.det, 0.95f); });
        // Excluding near-greys matters because the similarity is not stretched: grey would
        // otherwise score well against the muted references.
        if (!nearGrey(px, 0.1f))
            b = best(kBlossoms, [&](const Ref &q) { return sim(px, q) * lumM(px, q) * m(0.1f, px.det, 0.9f); });
        if (px.g > 0.8f * px.r && px.b < px.g)
            c = best(kGreens, [&](const Ref &q) { return sim(px, q) * px.P * (1.0f - px.det); });
        return {a, b, c};
    }
};

struct Wald {
    static Classes eval(const Pixel &px)
    {
        float a = 0.0f, b = 0.0f;
        if (px.g > 0.8f * px.r && px.g > px.b)
            a = best(kForestGreens, [&](const Ref &q) { return sim(px, q) * lumM(px, q) * (1.0f - px.det); });
        // No test on the channel order, so green pixels get a score here too; the comparison with
        // the first class sorts them out.
        if (!nearGrey(px, 0.1f))
            b = best(kAutumn, [&](const Ref &q) { return sim(px, q) * lumM(px, q) * m(0.1f, px.det, 0.9f); });
        return {a, b, skyAlways(px)};
    }
};

struct Wuste {
    static Classes eval(const Pixel &px) { return {redBrown(px), greenLandscape(px), skyAlways(px)}; }
};

struct Schneeberg {
    static Classes eval(const Pixel &px)
    {
        float a = 0.0f, b = 0.0f, c = 0.0f;
        if (nearGrey(px, 0.15f))
            a = best(kGreyWhite, [&](const Ref &q) {
                // The 0.3 centre keeps dark greys in: black scores about 0.57 for luminance times
                // 0.89 for detail, roughly 0.51, and goes to map 0, whereas Landscape puts it into
                // map 3.
                return std::max(0.0f, (sim(px, q) - 0.25f) / 0.75f) *
                       std::max(std::max(m(0.3f, px.lum, 0.7f), px.P), m(0.8f, px.lum, 0.8f)) *
                       m(0.1f, px.det, 0.9f);
            });
        // Blue must lead by a fifth, so bluish greys are left to the first class.
        if (px.b > 1.2f * px.r && px.b > 1.2f * px.g)
            b = best(kBlues, [&](const Ref &q) { return sim(px, q) * px.P * (1.0f - px.det); });
        if (px.g > 0.8f * px.r && px.g > px.b)
            c = best(kGreens, [&](const Ref &q) { return (sim(px, q) - 0.75f) * 4.0f * px.P * (1.0f - px.det); });
        return {a, b, c};
    }
};

struct Sharpness {
    static Classes eval(const Pixel &px)
    {
        // One divisor for all three scores leaves their order alone and affects just the 0.05
        // threshold, which dark pixels pass more easily. The 0.001 prevents a division by 0 at
        // black.
        const float l = px.lum + 0.001f;
        // The curves cross near detail 0.153 and 0.076: above the first the pixel goes to map 0,
        // between them to map 1, below the second to map 2.
        return {m(0.2f, px.det, 0.8f) / l, m(0.1f, px.det, 0.9f) / l, m(0.05f, px.det, 0.95f) / l};
    }
};

struct Luminance {
    static Classes eval(const Pixel &px)
    {
        const float v = px.lum + 0.001f;
        // The crossings lie near 0.556 and 0.297, so bright pixels go to map 0, middle ones to map
        // 1 and dark ones to map 2.
        return {m(0.75f, v, 0.75f), m(0.4f, v, 0.6f), m(0.15f, v, 0.85f)};
    }
};

struct Saturation {
    static Classes eval(const Pixel &px)
    {
        const float grey = 147.0f / 255.0f;
        // Distance of the colour direction from grey. Black has the grey direction and so counts
        // as unsaturated.
        const float s = MP_length(MP_float3{px.r - grey, px.g - grey, px.b - grey}) * kInvSqrt2;
        // The crossings lie near 0.184 and 0.091: strong colour goes to map 0, weak colour to map
        // 1, near grey to map 2.
        return {m(0.24f, s, 0.76f), m(0.12f, s, 0.88f), m(0.06f, s, 0.94f)};
    }
};

// Scenes 1 to 7: exactly one map per pixel, map 3 for what fits no class.
template <typename Scene>
void runScene(const TaskFuncParams &p)
{
    const SceneValues &v = *static_cast<const SceneValues *>(p.values);
    const std::size_t a = std::size_t(p.y_start) * std::size_t(v.W), e = std::size_t(p.y_end) * std::size_t(v.W);
    for (std::size_t i = a; i < e; ++i) {
        const Classes k = Scene::eval(readPixel(v.structure + i * 5));
        int map = 3;
        // The highest score wins if it reaches 0.05; on a tie the earlier map is taken, so (0.4,
        // 0.4, 0.1) marks map 0.
        if (k.a >= 0.05f && k.a >= k.b && k.a >= k.c)
            map = 0;
        else if (k.b >= 0.05f && k.b >= k.a && k.b >= k.c)
            map = 1;
        else if (k.c >= 0.05f && k.c >= k.a && k.c >= k.b)
            map = 2;
        v.maps[map][i] = kFull;
    }
}

// Scenes 8 to 10: each of maps 0 .. 2 tested on its own; map 3 untouched.
template <typename Scene>
void runSplit(const TaskFuncParams &p)
{
    const SceneValues &v = *static_cast<const SceneValues *>(p.values);
    const std::size_t a = std::size_t(p.y_start) * std::size_t(v.W), e = std::size_t(p.y_end) * std::size_t(v.W);
    for (std::size_t i = a; i < e; ++i) {
        const Classes k = Scene::eval(readPixel(v.structure + i * 5));
        // Separate tests instead of an else chain: a tie marks both maps, and a pixel with all
        // scores below 0.05 marks none.
        if (k.a >= 0.05f && k.a >= k.b && k.a >= k.c)
            v.maps[0][i] = kFull;
        if (k.b >= 0.05f && k.b >= k.a && k.b >= k.c)
            v.maps[1][i] = kFull;
        if (k.c >= 0.05f && k.c >= k.a && k.c >= k.b)
            v.maps[2][i] = kFull;
    }
}

// At most 4 x 65535 before the shift, so the sum fits an int and the result fits 16 bits.
inline int lumOf(const std::uint16_t *px) { return (int(px[0]) + 2 * int(px[1]) + int(px[2])) >> 2; }

} // namespace

// ---- Band tasks ---------------------------------------------------------------------

void MP_task_calcStructureBuffer(TaskFuncParams p)
{
    const StructureValues &v = *static_cast<const StructureValues *>(p.values);
    const int W = v.W, H = v.H;
    for (int y = p.y_start; y < p.y_end; ++y) {
        // Neighbours wrap around the image edges.
        const std::uint16_t *rows[3] = {v.source + std::size_t(y == 0 ? H - 1 : y - 1) * std::size_t(W) * 3,
                                        v.source + std::size_t(y) * std::size_t(W) * 3,
                                        v.source + std::size_t(y == H - 1 ? 0 : y + 1) * std::size_t(W) * 3};
        std::uint16_t *out = v.structure + std::size_t(y) * std::size_t(W) * 5;
        for (int x = 0; x < W; ++x, out += 5) {
            // With a width of 1 both neighbours are the pixel itself, so the index stays valid;
            // the rows behave alike for a height of 1.
            const std::size_t xs[3] = {std::size_t(x == 0 ? W - 1 : x - 1) * 3, std::size_t(x) * 3,
                                       std::size_t(x == W - 1 ? 0 : x + 1) * 3};
            const std::uint16_t *c = rows[1] + xs[1];
            const int L = lumOf(c);
            auto d = [&](int row, int col) { return std::abs(lumOf(rows[row] + xs[col]) - L); };
            // The direct neighbours count twice and the corners once, 12 weights in all.
            const int sum = 2 * (d(1, 0) + d(1, 2) + d(0, 1) + d(2, 1)) + d(0, 0) + d(0, 2) + d(2, 0) + d(2, 2);
            out[0] = std::uint16_t(L);
            // The factor is 1 / (12 x 65535), which makes the sum a mean in 0 .. 1. The root lifts
            // small differences: a mean of 655, about 1 % of the range, is stored as roughly 10 %
            // (6551).
            const float det = std::sqrt(float(sum) * 1.2715851e-06f) * 65535.0f;
            out[1] = std::uint16_t(std::min(det, 65535.0f));
            const float R = float(c[0]), G = float(c[1]), B = float(c[2]);
            const float q = R * R + G * G + B * B;
            // Black has no direction to divide by, hence the fixed grey direction in the other
            // branch.
            if (q > 0.0f) {
                const float len = std::sqrt(q);
                out[2] = std::uint16_t(std::min(R / len * 65535.0f, 65535.0f));
                out[3] = std::uint16_t(std::min(G / len * 65535.0f, 65535.0f));
                out[4] = std::uint16_t(std::min(B / len * 65535.0f, 65535.0f));
            } else {
                out[2] = out[3] = out[4] = 37836;
            }
        }
    }
}

void MP_task_calcStructureDetection_Landscape(TaskFuncParams p) { runScene<Landscape>(p); }
void MP_task_calcStructureDetection_Altstadt(TaskFuncParams p) { runScene<Altstadt>(p); }
void MP_task_calcStructureDetection_Beach(TaskFuncParams p) { runScene<Beach>(p); }
void MP_task_calcStructureDetection_Blumen(TaskFuncParams p) { runScene<Blumen>(p); }
void MP_task_calcStructureDetection_Wald(TaskFuncParams p) { runScene<Wald>(p); }
void MP_task_calcStructureDetection_Wuste(TaskFuncParams p) { runScene<Wuste>(p); }
void MP_task_calcStructureDetection_Schneeberg(TaskFuncParams p) { runScene<Schneeberg>(p); }
void MP_task_calcStructureDetection_Sharpness(TaskFuncParams p) { runSplit<Sharpness>(p); }
void MP_task_calcStructureDetection_Luminance(TaskFuncParams p) { runSplit<Luminance>(p); }
void MP_task_calcStructureDetection_Saturation(TaskFuncParams p) { runSplit<Saturation>(p); }

void MP_task_blurStructureDetection(TaskFuncParams p)
{
    const SceneValues &v = *static_cast<const SceneValues *>(p.values);
    // y_start is a map number here, not an image row; any other number would index outside maps.
    if (p.y_start < 1 || p.y_start > 4)
        return;
    std::int16_t *map = v.maps[p.y_start - 1];
    // Source and target are the same map, so each map must be handled by one task alone. Panorama
    // mode takes the variant for images whose edges join.
    const int r = v.panorama ? MP_BlurSignedShortBufferNoClip(v.W, v.H, map, map, 2, 2, p.params)
                             : MP_BlurSignedShortBuffer(v.W, v.H, map, map, 2, 2, p.params);
    if (r != 0 && v.failure != nullptr)
        v.failure->set();
}

void MP_task_showStructureDetection(TaskFuncParams p)
{
    const ShowValues &v = *static_cast<const ShowValues *>(p.values);
    const std::size_t a = std::size_t(p.y_start) * std::size_t(v.W), e = std::size_t(p.y_end) * std::size_t(v.W);
    for (std::size_t i = a; i < e; ++i) {
        std::int64_t ch[3] = {0, 0, 0};
        for (int k = 0; k < 4; ++k) {
            // Truncated per map before the colour is applied. At amount 1 a full map gives 32767 x
            // f = 257.004, so 257, and a colour byte of 255 then yields exactly 65535. Negative
            // amounts subtract colour until the final clamp.
            const std::int64_t w = std::int64_t(float(v.maps[k][i]) * v.f[k]);
            for (int c = 0; c < 3; ++c)
                ch[c] += std::int64_t(v.bytes[k][c]) * w;
        }
        std::uint16_t *t = v.target + i * 3;
        for (int c = 0; c < 3; ++c)
            t[c] = std::uint16_t(std::clamp<std::int64_t>(ch[c], 0, 65535));
    }
}

void MP_task_blendStructureDetection(TaskFuncParams p)
{
    const BlendValues &v = *static_cast<const BlendValues *>(p.values);
    const std::size_t a = std::size_t(p.y_start) * std::size_t(v.W), e = std::size_t(p.y_end) * std::size_t(v.W);
    for (std::size_t i = a; i < e; ++i) {
        std::int64_t s = 0;
        for (int k = 0; k < 4; ++k)
            s += v.k[k] * v.maps[k][i];
        // t = 0 gives the plain source. At amount 1 a full map gives 16383, almost the plain
        // effect; at amount 2 it gives 32767, which makes the source weight negative and pushes
        // the result past the effect. There is no lower limit, so negative amounts push it the
        // other way past the source.
        const std::int64_t t = std::min<std::int64_t>(s >> 15, 32767);
        const std::uint16_t *src = v.source + i * 3;
        std::uint16_t *eff = v.effect + i * 3;
        for (int c = 0; c < 3; ++c)
            eff[c] = std::uint16_t(
                std::clamp<std::int64_t>((std::int64_t(src[c]) * (16384 - t) + std::int64_t(eff[c]) * t) >> 14, 0, 65535));
    }
}

// ---- Drivers ------------------------------------------------------------------------

int MP_calcStructureBuffer(const std::uint16_t *source, int W, int H, std::uint16_t *structure)
{
    if (!usable(source, W, H) || structure == nullptr)
        return -2;
    if (MP_UI_GetIsCalculatingCancelRequest() != 0)
        return 0;
    // The bands write disjoint rows of structure and merely read source, so neighbouring rows need
    // no locking; the two buffers must not overlap.
    StructureValues v{source, structure, W, H};
    TaskFuncParams p;
    p.values = &v;
    MP_RunEveryBand(MP_task_calcStructureBuffer, p, 0, H, std::max(1, MP_GetBandCount()));
    return 0;
}

// Note the parameter order: strength stands between map0 and map1, and the unnamed pointer is
// ignored.
int MP_calcStructureDetection(int scene, const std::uint16_t *source, const std::uint16_t *, int W, int H,
                              std::uint16_t *map0, float strength, std::uint16_t *map1, std::uint16_t *map2,
                              std::uint16_t *map3)
{
    std::uint16_t *out[4] = {map0, map1, map2, map3};
    if (!usable(source, W, H) || !map0 || !map1 || !map2 || !map3)
        return -2;
    if (MP_UI_GetIsCalculatingCancelRequest() != 0)
        return 0;
    // The scratch buffer holds the structure buffer and the four maps while
    // they are made, so the caller's maps change only when all is done.
    const std::size_t n = pixels(W, H);
    for (const void *b : {static_cast<const void *>(source), static_cast<const void *>(map0),
                          static_cast<const void *>(map1), static_cast<const void *>(map2),
                          static_cast<const void *>(map3)})
        if (MP_InScratchBuffer(b, 1))
            return -1; // the scratch buffer cannot hold our work and the caller's data at once
    // 18 bytes per pixel: five structure values, then four maps of one value each, all 16 bits
    // wide. A 1000 x 1000 image needs 18 MB.
    auto *scratch = static_cast<std::uint16_t *>(MP_UpdateBuffer(std::uint64_t(n) * (5 + 4) * 2));
    if (scratch == nullptr) {
        MP_ClearBuffer();
        return -1;
    }
    std::uint16_t *structure = scratch;
    MP_BandFailure failure;
    SceneValues v{};
    v.structure = structure;
    for (int k = 0; k < 4; ++k) {
        v.maps[k] = reinterpret_cast<std::int16_t *>(scratch + n * (5 + k));
        // The scratch memory may hold earlier contents, and a number outside 1 .. 10 runs no scene
        // task, so these zeros are then the result.
        std::fill(v.maps[k], v.maps[k] + n, std::int16_t(0));
    }
    v.W = W;
    v.H = H;
    v.panorama = MP_panoramamode != 0;
    v.failure = &failure;

    StructureValues sv{source, structure, W, H};
    TaskFuncParams p;
    p.values = &sv;
    const int bands = std::max(1, MP_GetBandCount());
    // Has to finish before any scene task starts, as those read the structure rows.
    MP_RunEveryBand(MP_task_calcStructureBuffer, p, 0, H, bands);

    static const MP_TaskFunction sceneTasks[10] = {
        MP_task_calcStructureDetection_Landscape, MP_task_calcStructureDetection_Altstadt,
        MP_task_calcStructureDetection_Beach,     MP_task_calcStructureDetection_Blumen,
        MP_task_calcStructureDetection_Wald,      MP_task_calcStructureDetection_Wuste,
        MP_task_calcStructureDetection_Schneeberg, MP_task_calcStructureDetection_Sharpness,
        MP_task_calcStructureDetection_Luminance, MP_task_calcStructureDetection_Saturation,
    };
    p.values = &v;
    if (scene >= 1 && scene <= 10)
        MP_RunEveryBand(sceneTasks[scene - 1], p, 0, H, bands);

    // Blur size from the strength; a NaN or negative strength means no blur.
    const float s = std::isfinite(strength) && strength > 0.0f ? strength : 0.0f;
    // For 4000 x 3000 and strength 0.25: 0.25^1.5 = 0.125, halved 0.0625, times 1920 gives a size
    // of 120.
    const float K = float(std::max(W, H)) * 0.48f * (std::pow(s, 1.5f) * 0.5f);
    // Static, so one record serves all calls: it is cleared first each time, and two runs must not
    // overlap.
    static MP_Params record;
    std::memset(&record, 0, sizeof record);
    // Radii beyond the image change nothing more; a huge strength is capped.
    const float Kmax = float(std::max(W, H)) * 4.0f;
    // Written so that an infinite K, from a pow that overflowed, also ends at Kmax.
    record.p[0][0] = K < Kmax ? K : Kmax;
    record.p[1][0] = 2.0f;
    p.params = &record;
    // One task per map (rows 1 .. 4 stand for maps 0 .. 3).
    MP_RunEveryBand(MP_task_blurStructureDetection, p, 1, 4, 4);

    int result = 0;
    // One failed blur discards all four maps, since a mix of blurred and raw maps would be a
    // half-made result.
    if (failure.isSet())
        result = -1;
    else
        for (int k = 0; k < 4; ++k)
            std::memcpy(out[k], v.maps[k], n * 2);
    // Must come after the copy, because the maps lie in this buffer.
    MP_ClearBuffer();
    return result;
}

int MP_showStructureDetection(const std::uint16_t *, std::uint16_t *target, int W, int H, const std::uint16_t *map0,
                              const std::uint16_t *map1, float a0, float a1, float a2, float a3,
                              const std::uint16_t *map2, const std::uint16_t *map3, int c0, int c1, int c2, int c3)
{
    if (!usable(target, W, H) || !map0 || !map1 || !map2 || !map3)
        return -2;
    if (MP_UI_GetIsCalculatingCancelRequest() != 0)
        return 0;
    ShowValues v{};
    v.target = target;
    const std::uint16_t *maps[4] = {map0, map1, map2, map3};
    const float a[4] = {a0, a1, a2, a3};
    const int colours[4] = {c0, c1, c2, c3};
    for (int k = 0; k < 4; ++k) {
        // Map values run from 0 to 32767 and read the same signed or unsigned; anything larger
        // would count as negative.
        v.maps[k] = reinterpret_cast<const std::int16_t *>(maps[k]);
        // The small factor is 1 / (255 x 32767), so that a full map times a full colour byte
        // reaches the top of the 16-bit range.
        v.f[k] = saneAmount(a[k]) * 1.1968044e-07f * 65536.0f;
        v.bytes[k][0] = (colours[k] >> 16) & 255;
        v.bytes[k][1] = (colours[k] >> 8) & 255;
        v.bytes[k][2] = colours[k] & 255;
    }
    v.W = W;
    TaskFuncParams p;
    p.values = &v;
    MP_RunEveryBand(MP_task_showStructureDetection, p, 0, H, std::max(1, MP_GetBandCount()));
    return 0;
}

int MP_blendStructureDetection(const std::uint16_t *source, std::uint16_t *effect, int W, int H,
                               const std::uint16_t *map0, const std::uint16_t *map1, float a0, float a1, float a2,
                               float a3, const std::uint16_t *map2, const std::uint16_t *map3)
{
    if (!usable(source, W, H) || !effect || !map0 || !map1 || !map2 || !map3)
        return -2;
    if (MP_UI_GetIsCalculatingCancelRequest() != 0)
        return 0;
    BlendValues v{};
    v.source = source;
    v.effect = effect;
    const std::uint16_t *maps[4] = {map0, map1, map2, map3};
    const float a[4] = {a0, a1, a2, a3};
    for (int k = 0; k < 4; ++k) {
        v.maps[k] = reinterpret_cast<const std::int16_t *>(maps[k]);
        // Truncates towards 0, so an amount smaller than 1 / 16384 has no effect.
        v.k[k] = std::int64_t(saneAmount(a[k]) * 16384.0f);
    }
    v.W = W;
    TaskFuncParams p;
    p.values = &v;
    MP_RunEveryBand(MP_task_blendStructureDetection, p, 0, H, std::max(1, MP_GetBandCount()));
    return 0;
}

namespace {

// Walks target (three values per pixel) and structure (five) in step and leaves the choice of
// channels to fn. Without a usable buffer or size it returns with the target untouched.
template <typename Fn>
void showStructure(std::uint16_t *target, int W, int H, const std::uint16_t *structure, Fn fn)
{
    if (!usable(target, W, H) || structure == nullptr)
        return;
    const std::size_t n = pixels(W, H);
    for (std::size_t i = 0; i < n; ++i)
        fn(target + i * 3, structure + i * 5);
}

} // namespace

void MP_showStructureLuminance(const void *, std::uint16_t *target, int W, int H, const std::uint16_t *structure)
{
    showStructure(target, W, H, structure, [](std::uint16_t *t, const std::uint16_t *s) { t[0] = t[1] = t[2] = s[0]; });
}

void MP_showStructureDetail(const void *, std::uint16_t *target, int W, int H, const std::uint16_t *structure)
{
    showStructure(target, W, H, structure, [](std::uint16_t *t, const std::uint16_t *s) { t[0] = t[1] = t[2] = s[1]; });
}

void MP_showStructureChrominance(const void *, std::uint16_t *target, int W, int H, const std::uint16_t *structure)
{
    // Brightness is absent from these values, so dark and light pixels of one hue look alike and
    // black appears as mid grey.
    showStructure(target, W, H, structure, [](std::uint16_t *t, const std::uint16_t *s) {
        t[0] = s[2];
        t[1] = s[3];
        t[2] = s[4];
    });
}
