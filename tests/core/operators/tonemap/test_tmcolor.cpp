// The tone-mapping colour functions against their formulas and the two
// lookup tables.

#include "core/operators/tonemap/MP_tmcolor.h"
#include "core/execution/toolkit/MP_luts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Runs the tone-mapping colour functions on fixed colours and compares the results with a
// written-out formula, a table entry or one of the inputs. The two lookup tables are globals, so a
// test that goes through one first fills it with the parameters it needs, replacing what an
// earlier test left there. The comparison helper's default tolerance of 0 demands equal channels;
// calls pass a tolerance where rounding may differ.
void expectColour(MP_float3 a, MP_float3 b, float tol = 0.0f)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(TMColor, ToneCompressionFullStrengthReadsTheTableExactly)
{
    MP_Pre_calcPixelLItable(1.0f);
    const MP_float3 c{0.25f, 0.5f, 0.9f};
    // The index is the channel times 65535, cut to an integer: 0.25 gives 16383.75 and so entry
    // 16383. Rounding to nearest would read entry 16384 instead.
    const MP_float3 r = MP_calcTMtonecompressionfromtable(c, 1.0f, 1.0f);
    EXPECT_EQ(r.x, MP_litemp_table[int(0.25f * 65535.0f)]);
    EXPECT_EQ(r.y, MP_litemp_table[int(0.5f * 65535.0f)]);
    EXPECT_EQ(r.z, MP_litemp_table[int(0.9f * 65535.0f)]);
    MP_float3 p{};
    MP_calcTMtonecompressionfromtable_Pointer(&c, &p, 1.0f, 1.0f);
    expectColour(p, r);
}

TEST(TMColor, ToneCompressionBelowThresholdKeepsTheColour)
{
    MP_Pre_calcPixelLItable(0.0f);
    const MP_float3 c{0.3f, 0.6f, 0.1f};
    expectColour(MP_calcTMtonecompressionfromtable(c, 0.2f, 0.0f), c);
    // Starting at 9 shows whether the pointer form really writes all three channels.
    MP_float3 p{9, 9, 9};
    MP_calcTMtonecompressionfromtable_Pointer(&c, &p, 0.2f, 0.0f);
    expectColour(p, c);
}

TEST(TMColor, DampingAtBlackOrWhiteGivesTheFirstColour)
{
    const MP_float3 A{0.2f, 0.4f, 0.6f}, B{0.9f, 0.1f, 0.5f};
    for (float L : {0.0f, 1.0f})
        for (float d : {0.0f, 0.7f, 1.0f}) {
            expectColour(MP_calcTMdampdark(A, B, 0.3f, 0.59f, 0.11f, d, L), A, 1e-6f);
            MP_float3 b = B;
            // The pointer form takes the second colour from b and overwrites it with the result,
            // so b is set anew for every pair of L and d.
            MP_calcTMdampdark_Pointer(&A, &b, 0.3f, 0.59f, 0.11f, d, L);
            expectColour(b, A, 1e-6f);
        }
    // Mid-grey luminance: h = 0, q = 1 - a d.
    const float a = 0.3f * B.x + 0.59f * B.y + 0.11f * B.z, q = 1.0f - a * 0.7f;
    // With these numbers a = 0.384 and q = 0.7312, so x is 0.2688 * 0.2 + 0.7312 * 0.9, about
    // 0.712.
    const MP_float3 m = MP_calcTMdampdark(A, B, 0.3f, 0.59f, 0.11f, 0.7f, 0.5f);
    EXPECT_NEAR(m.x, (1 - q) * A.x + q * B.x, 1e-6f);
}

TEST(TMColor, EdgeProtectionAtDistanceZeroGivesTheSecondColour)
{
    MP_Pre_calcPixelEPtable(1.5f, 0.8f);
    const MP_float3 A{0.2f, 0.4f, 0.6f}, B{0.9f, 0.1f, 0.5f};
    expectColour(MP_calcTMedgeprotect_table(A, B, 0.0f, 0.7f), B);
    // The unused form without the table agrees with it inside 0..1.
    expectColour(MP_calcTMedgeprotect(A, B, 0.3f, 0.7f, 1.5f, 0.8f), MP_calcTMedgeprotect_table(A, B, 0.3f, 0.7f),
                 1e-4f);
}

TEST(TMColor, SamplesAtAndJustAboveOneReadTheLastEntry)
{
    MP_Pre_calcPixelLItable(1.0f);
    const float last = MP_litemp_table[65535];
    ASSERT_GT(last, 0.99f);
    // 1.00002 * 65535 is about 65536.3, so the index would be 65536, one past the end, if it were
    // not limited.
    for (float v : {1.0f, 1.00002f}) {
        const MP_float3 r = MP_calcTMtonecompressionfromtable({v, v, v}, 1.0f, 1.0f);
        EXPECT_EQ(r.x, last) << v;
    }
    MP_Pre_calcPixelEPtable(1.0f, 1.0f);
    const MP_float3 A{1, 1, 1}, B{0, 0, 0};
    // EP[65535] = 0 gives A; a wrapped index would read EP[0] = 1 and give B.
    expectColour(MP_calcTMedgeprotect_table(A, B, 1.00002f, 1.0f), A);
}

TEST(TMColor, UnusedFunctionsFollowTheirFormulas)
{
    const MP_float3 A{0.2f, 0.4f, 0.6f}, B{0.9f, 0.1f, 0.5f};
    expectColour(MP_calcTMtonecompression({0.5f, 0.5f, 0.5f}, 1.0f, 1.0f),
                 {0.25f, 0.25f, 0.25f}, 1e-6f);
    expectColour(MP_calcTMdarkcompression(A, B, 0.0f), A, 1e-6f);
    expectColour(MP_calcTMdarkcompression(A, B, 0.5f), B, 1e-6f);
    expectColour(MP_calcTMdampbrightness(A, B, 0.3f, 0.59f, 0.11f, 0.0f), B, 1e-6f);
    expectColour(MP_calcTMdetail(B, 0.2f, 0.0f, 0.5f), B, 1e-6f);
    const MP_float3 d = MP_calcTMdetail(B, 0.2f, 1.0f, 0.0f);
    EXPECT_NEAR(d.x, B.x * 1.26f, 1e-5f);
    // A black colour has no length: the fine-detail term stays finite.
    const MP_float3 z = MP_calcTMdetail({0, 0, 0}, 0.2f, 1.0f, 1.0f);
    // A division by the zero length would give NaN, which compares unequal to everything and would
    // fail here.
    EXPECT_EQ(z.x, 0.0f);
    expectColour(MP_calcTMdampdetdark(A, B, 0.3f, 0.59f, 0.11f, 0.5f, 0.1f, 0.0f, 0.0f, 1.0f), A, 1e-6f);
}

} // namespace
