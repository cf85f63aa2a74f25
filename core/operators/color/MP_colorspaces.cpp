// The colour-space tables and "ColorSpaceConversion": linear RGB of one
// colour space through CIE XYZ into another, with 10-bit fixed-point
// coefficients so that the loader's conversion costs a few integer
// multiplications per pixel.
#include "core/operators/color/MP_colorspaces.h"
#include "core/operators/color/MP_color.h"
#include "core/operators/color/MP_color_internal.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// Holds matrix pairs for 16 colour spaces, finds their table entries by name, and converts whole
// images with two matrices passed in the parameter record. The entry function turns those matrices
// into integers in g_coef, works out whether 32-bit sums suffice, and only then starts the row
// tasks, which read g_coef and write to a work image. The conversion takes its coefficients from
// the record and does not read the float tables itself.
const float ColorSpacesRGBXYZ[MP_COLORSPACE_COUNT][9] = {
    {0.4360747f, 0.3850649f, 0.1430804f, 0.2225045f, 0.7168786f, 0.0606169f, 0.0139322f, 0.0971045f, 0.7141733f},
    {0.6097559f, 0.2052401f, 0.149224f, 0.3111242f, 0.625656f, 0.0632197f, 0.0194811f, 0.0608902f, 0.7448387f},
    {0.7976749f, 0.1351917f, 0.0313534f, 0.2880402f, 0.7118741f, 0.0000857f, 0.0f, 0.0f, 0.82521f},
    {0.4755678f, 0.3396722f, 0.14898f, 0.2551812f, 0.6725693f, 0.0722496f, 0.0184697f, 0.1133771f, 0.6933632f},
    {0.6326696f, 0.2045558f, 0.1269946f, 0.2284569f, 0.7373523f, 0.0341908f, 0.0f, 0.0095142f, 0.8156958f},
    {0.6712537f, 0.1745834f, 0.1183829f, 0.3032726f, 0.6637861f, 0.0329413f, 0.0f, 0.040701f, 0.784509f},
    {0.4941816f, 0.3204834f, 0.149555f, 0.2521531f, 0.6844869f, 0.06336f, 0.0157886f, 0.0629304f, 0.7464909f},
    {0.486887f, 0.3062984f, 0.1710347f, 0.1746583f, 0.8247541f, 0.0005877f, -0.0012563f, 0.0169832f, 0.8094831f},
    {0.5093439f, 0.3209071f, 0.1339691f, 0.274884f, 0.6581315f, 0.0669845f, 0.0242545f, 0.1087821f, 0.6921735f},
    {0.6457711f, 0.1933511f, 0.1250978f, 0.2783496f, 0.6879702f, 0.0336802f, 0.0037113f, 0.0179861f, 0.8035125f},
    {0.6502043f, 0.1780774f, 0.1359384f, 0.3202499f, 0.6020711f, 0.0776791f, 0.0f, 0.067839f, 0.757371f},
    {0.5938914f, 0.2729801f, 0.0973485f, 0.2606286f, 0.7349465f, 0.0044249f, 0.0f, 0.0419969f, 0.7832131f},
    {0.6343706f, 0.1852204f, 0.144629f, 0.3109496f, 0.5915984f, 0.097452f, -0.0011817f, 0.0555518f, 0.7708399f},
    {0.4552773f, 0.36755f, 0.1413926f, 0.2323025f, 0.7077956f, 0.0599019f, 0.0145457f, 0.1049154f, 0.7057489f},
    {0.416329f, 0.3931464f, 0.1547446f, 0.2216999f, 0.7032549f, 0.0750452f, 0.0136576f, 0.0913604f, 0.720192f},
    {0.7161046f, 0.1009296f, 0.1471858f, 0.2581874f, 0.7249378f, 0.0168748f, 0.0f, 0.0517813f, 0.7734287f},
};

// Each entry pairs with the same index above, so changing one matrix means recomputing the other.
// A check for entry 0: its RGB-to-XYZ rows add up to (0.96422, 1, 0.82521), and this matrix takes
// that vector back to (1, 1, 1) within rounding.
const float ColorSpacesXYZRGB[MP_COLORSPACE_COUNT][9] = {
    // entry 0 as the reference gives it, the others the inverses of
    // their RGB-to-XYZ matrix
    {3.1338561f, -1.6168667f, -0.4906146f, -0.9787684f, 1.9161415f, 0.033454f, 0.0719453f, -0.2289914f, 1.4052427f},
    {1.9624275f, -0.6105344f, -0.3413403f, -0.9787683f, 1.9161416f, 0.0334540f, 0.0286870f, -0.1406752f, 1.3487654f},
    {1.3459434f, -0.2556075f, -0.0511118f, -0.5445988f, 1.5081673f, 0.0205351f, 0.0000000f, -0.0000000f, 1.2118128f},
    {2.8510690f, -1.3605256f, -0.4708280f, -1.0927679f, 2.0348869f, 0.0227598f, 0.1027405f, -0.2964984f, 1.4510658f},
    {1.7552601f, -0.4836786f, -0.2530002f, -0.5441338f, 1.5068789f, 0.0215530f, 0.0063467f, -0.0175761f, 1.2256958f},
    {1.6832270f, -0.4282363f, -0.2360185f, -0.7710229f, 1.7065571f, 0.0446900f, 0.0400013f, -0.0885376f, 1.2723641f},
    {2.6502851f, -1.2014484f, -0.4289933f, -0.9787681f, 1.9161414f, 0.0334538f, 0.0264571f, -0.1361227f, 1.3458542f},
    {2.3638080f, -0.8676030f, -0.4988162f, -0.5005941f, 1.3962369f, 0.1047562f, 0.0141712f, -0.0306400f, 1.2323843f},
    {2.6422872f, -1.2234269f, -0.3930145f, -1.1119762f, 2.0590182f, 0.0159615f, 0.0821698f, -0.2807254f, 1.4559876f},
    {1.7603903f, -0.4881198f, -0.2536127f, -0.7126288f, 1.6527432f, 0.0416715f, 0.0078208f, -0.0347410f, 1.2447743f},
    {1.7827617f, -0.4969848f, -0.2690101f, -0.9593624f, 1.9477962f, -0.0275808f, 0.0859317f, -0.1744674f, 1.3228273f},
    {2.0043818f, -0.7304843f, -0.2450051f, -0.7110285f, 1.6202125f, 0.0792227f, 0.0381263f, -0.0868779f, 1.2725437f},
    {1.8464878f, -0.5521297f, -0.2766457f, -0.9826629f, 2.0044755f, -0.0690398f, 0.0736478f, -0.1453021f, 1.3018376f},
    {2.9603946f, -1.4678518f, -0.4685105f, -0.9787685f, 1.9161415f, 0.0334540f, 0.0844874f, -0.2545974f, 1.4216175f},
    {3.3921935f, -1.8264022f, -0.5385521f, -1.0770992f, 2.0213972f, 0.0207988f, 0.0723071f, -0.2217900f, 1.3960932f},
    {1.4628067f, -0.1840623f, -0.2743606f, -0.5217934f, 1.4472381f, 0.0677228f, 0.0349342f, -0.0968931f, 1.2884099f},
};

namespace {

// The list of the RAW development options, in its order, with the table
// entry each name selects.
struct ListEntry {
    const char *name;
    int entry;
};
// List position and table entry differ from position 5 on: Wide Gamut stands there but selects
// entry 15. Each entry 0..15 appears once. The array size is fixed, so a dropped line would leave
// a null name at the end, which the strcmp below must not meet.
const ListEntry kList[MP_COLORSPACE_COUNT] = {
    {"Colorspace sRGB", 0},          {"Colorspace Adobe RGB", 1},     {"Colorspace ProPhoto RGB", 2},
    {"Colorspace Apple RGB", 3},     {"Colorspace Best RGB", 4},      {"Colorspace Wide Gamut RGB", 15},
    {"Colorspace Colormatch RGB", 8}, {"Colorspace NTSC RGB", 12},     {"Colorspace PAL/SECAM RGB", 13},
    {"Colorspace Beta RGB", 5},      {"Colorspace Bruce RGB", 6},     {"Colorspace CIE RGB", 7},
    {"Colorspace Don RGB 4", 9},     {"Colorspace ECI RGB", 10},      {"Colorspace Ekta Space PS5", 11},
    {"Colorspace SMPTE-C RGB", 14},
};

} // namespace


int MP_ColorSpaceEntryByName(const char *name)
{
    if (!name)
        return -1;
    for (const ListEntry &e : kList)
        if (std::strcmp(e.name, name) == 0)
            return e.entry;
    return -1;
}

// Takes a list position, not a table entry; to reach the matrices, the name has to go through
// MP_ColorSpaceEntryByName.
const char *MP_ColorSpaceListName(int index)
{
    return index >= 0 && index < MP_COLORSPACE_COUNT ? kList[index].name : nullptr;
}

// ---- ColorSpaceConversion ------------------------------------------------------------
// Coefficients trunc(1024 x m) of both matrices. Outside records are limited to |m| <= 16 so that no
// sum can leave 64 bits; the sums of the tables' own matrices stay well
// within 32 bits, so the results are those of 32-bit integer arithmetic.

namespace {
inline std::int64_t llabs64(std::int64_t v) { return v < 0 ? -v : v; }

// Filled by the entry function before the row tasks start and only read by them. a is the first
// matrix (record row 3), b the second (record row 4), both row by row.
struct Coefficients {
    std::int64_t a[9], b[9];
    bool fits32; // every sum stays within 32 bits
} g_coef;

template <class I> void convertRows(TaskFuncParams tp)
{
    I a[9], b[9];
    for (int i = 0; i < 9; ++i)
        a[i] = I(g_coef.a[i]), b[i] = I(g_coef.b[i]);
    const TaskParamsV &blk = MP_frameBlock;
    const std::size_t n = std::size_t(blk.width) * 3;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *sp = blk.source + std::size_t(y) * n;
        unsigned short *op = blk.output + std::size_t(y) * n;
        for (std::size_t i = 0; i < n; i += 3) {
            const I R = sp[i], G = sp[i + 1], B = sp[i + 2];
            // The coefficients carry a factor of 1024 and the shift takes out 256, so X, Y and Z
            // keep two extra bits: four times the 16-bit scale.
            const I X = (a[0] * R + a[1] * G + a[2] * B) >> 8;
            const I Y = (a[3] * R + a[4] * G + a[5] * B) >> 8;
            const I Z = (a[6] * R + a[7] * G + a[8] * B) >> 8;
            for (int c = 0; c < 3; ++c) {
                // The factor 4 left in X, Y and Z times 1024 makes 4096, which this shift removes.
                // White through both matrices of entry 0 gives (3209 x 252412 - 1655 x 261884 -
                // 502 x 216060) >> 12 = 65456 in red, a little under 65535 because the
                // coefficients are truncated.
                const I v = (b[3 * c] * X + b[3 * c + 1] * Y + b[3 * c + 2] * Z) >> 12;
                // Clamped before the cast, which would otherwise wrap: -1 would become 65535.
                op[i + std::size_t(c)] = (unsigned short)(v < 0 ? 0 : (v > 65535 ? 65535 : v));
            }
        }
    }
}
} // namespace

void MP_Task_calcPixelColorSpaceConversion(TaskFuncParams tp)
{
    if (g_coef.fits32)
        convertRows<std::int32_t>(tp);
    else
        convertRows<std::int64_t>(tp);
}

MP_COLOR_ENTRY(ColorSpaceConversion)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    MP_EntryPass pass;
    if (!MP_frameWorkImages(width, height, true, false, &pass.out, nullptr))
        return -1;
    MP_frameBegin(width, height, source, 0, 0);
    MP_frameBlock.output = pass.out;
    for (int i = 0; i < 9; ++i) {
        // The cast truncates towards zero: -0.4906146 becomes -502, not -503.
        g_coef.a[i] = std::int64_t(MP_frameSlider(params, 3, i, -16.0f, 16.0f) * 1024.0f);
        g_coef.b[i] = std::int64_t(MP_frameSlider(params, 4, i, -16.0f, 16.0f) * 1024.0f);
    }
    // The largest magnitude any sum can reach decides between 32-bit
    // arithmetic (every matrix of the tables) and 64-bit (outside records).
    std::int64_t xmax = 0, big = 0;
    for (int r = 0; r < 3; ++r) {
        // The sum of the absolute coefficients times 65535 bounds every partial sum of a row,
        // whatever the signs. The + 1 in xmax covers negative sums, which the shift rounds down,
        // away from zero.
        const std::int64_t s = llabs64(g_coef.a[3 * r]) + llabs64(g_coef.a[3 * r + 1]) +
                               llabs64(g_coef.a[3 * r + 2]);
        big = std::max(big, s * 65535);
        xmax = std::max(xmax, (s * 65535 >> 8) + 1);
    }
    // The second stage multiplies by X, Y and Z, so its bound needs the finished xmax of the loop
    // above. With 16 in every coefficient it reaches about 6.2e11, far inside 64 bits.
    for (int r = 0; r < 3; ++r)
        big = std::max(big, (llabs64(g_coef.b[3 * r]) + llabs64(g_coef.b[3 * r + 1]) +
                             llabs64(g_coef.b[3 * r + 2])) * xmax);
    // Entry 0 converted to itself: the largest row sums are 1023 and 5366, xmax is 261885, and big
    // = 5366 x 261885 = 1405274910, below 2147483648, so 32 bits are enough.
    g_coef.fits32 = big < (std::int64_t(1) << 31);
    const bool ok = MP_frameRunMain(MP_Task_calcPixelColorSpaceConversion, MP_frameTask(params), height, 0);
    return MP_entryFinish(&pass, ok, destination, width, height);
}
