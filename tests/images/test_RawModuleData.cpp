// The RAW development record: field order, clamps, names, the two
// equalities and the copy of the settings.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

#include "images/RawModuleData.h"

namespace {

using E = SRawModuleData;

// Counts bytes from the start of the record, so the field pointer must come from the same object
// d; pointers into two different records would give a meaningless distance.
std::ptrdiff_t ByteOffset(const SRawModuleData &d, const void *field)
{
    return static_cast<const char *>(field) - reinterpret_cast<const char *>(&d.Record());
}

// Field number (1-based 32-bit words) of every value in the block.
int FloatField(int value)
{
    // Value 0 lands on field 4, byte (4 - 1) * 4 = 12, behind three leading words. This run fills
    // fields 4 to 70.
    if (value <= 66) return 4 + value;
    // The highest values sit in the middle of the block: 93 to 100 take fields 71 to 78. They are
    // sorted out here so that the tests below only have to split 67 to 92.
    if (value >= 93) return 71 + (value - 93);
    if (value <= 79) return 79 + (value - 67);
    if (value <= 83) return 93 + (value - 80);
    // Values 84 and 85 go to fields 100 and 101, behind 86 to 88 at fields 97 to 99, so enumerator
    // order and memory order differ here.
    if (value <= 85) return 100 + (value - 84);
    if (value <= 88) return 97 + (value - 86);
    return 102 + (value - 89);
}

} // namespace

TEST(RawModuleData, EveryValueSitsAtItsFieldOfTheBlock)
{
    SRawModuleData d;
    // The landmarks of the permuted order, then every enumerator.
    EXPECT_EQ(ByteOffset(d, d.GetValuePtr(E::eWHITEBALANCE_TEMPERATURE)), 12);
    EXPECT_EQ(ByteOffset(d, d.GetValuePtr(E::eCOLORFILTER_RED)), (71 - 1) * 4);
    EXPECT_EQ(ByteOffset(d, d.GetValuePtr(E::eCOLORFILTER_PURPLE)), (78 - 1) * 4);
    EXPECT_EQ(ByteOffset(d, d.GetValuePtr(E::eDISTORTION_VIGNETTE)), (79 - 1) * 4);
    EXPECT_EQ(ByteOffset(d, d.GetValuePtr(E::eDISTORTION_SCROLLV)), (91 - 1) * 4);
    // This flag fills field 92, the gap FloatField leaves between value 79 at field 91 and value
    // 80 at field 93.
    EXPECT_EQ(ByteOffset(d, d.GetValuePtr(E::eDISTORTION_AUTOFIT)), (92 - 1) * 4);
    EXPECT_EQ(ByteOffset(d, d.GetValuePtr(E::eFX_SEPIA)), (97 - 1) * 4);
    EXPECT_EQ(ByteOffset(d, d.GetValuePtr(E::eFX_FRACTALGRAIN)), (99 - 1) * 4);
    EXPECT_EQ(ByteOffset(d, d.GetValuePtr(E::eFX_GAUSS_BLUR)), (100 - 1) * 4);
    EXPECT_EQ(ByteOffset(d, d.GetValuePtr(E::eFX_AURA)), (101 - 1) * 4);
    EXPECT_EQ(ByteOffset(d, d.GetValuePtr(E::ePANORAMA_MODE)), (106 - 1) * 4);
    for (int v = 0; v < SRawModuleData::FLOAT_COUNT; ++v)
        EXPECT_EQ(ByteOffset(d, d.GetValuePtr(E::EValueFloat(v))), (FloatField(v) - 1) * 4) << v;
    // 106 fields of 4 bytes, so the panorama flag at field 106 is the last word and no padding
    // follows.
    EXPECT_EQ(sizeof(MP_RAWADJUST_DATA), 424u);
}

TEST(RawModuleData, ConstructionClearsEverythingAndReservedWordsAreZero)
{
    SRawModuleData d;
    for (int v = 0; v < SRawModuleData::FLOAT_COUNT; ++v)
        EXPECT_EQ(d.GetValue(E::EValueFloat(v)), 0.0f);
    EXPECT_FALSE(d.GetValue(E::eDISTORTION_AUTOFIT));
    EXPECT_FALSE(d.GetValue(E::ePANORAMA_MODE));
    // The version starts at 1.0, the one part of the header that is not zero or empty.
    EXPECT_EQ(d.iVersionMajor, 1);
    EXPECT_EQ(d.iVersionMinor, 0);
    EXPECT_EQ(d.iType, 0);
    EXPECT_TRUE(d.strName.isEmpty());
    EXPECT_TRUE(d.strHash.isEmpty());
    for (std::uint32_t w : d.uiReserved)
        EXPECT_EQ(w, 0u);
}

TEST(RawModuleData, ValuesAreClampedAndUnknownNamesAreInert)
{
    SRawModuleData d;
    d.SetValue(E::eEXPOSE_EV, 1.7f);
    EXPECT_EQ(d.GetValue(E::eEXPOSE_EV), 1.0f);
    d.SetValue(E::eEXPOSE_EV, -0.3f);
    EXPECT_EQ(d.GetValue(E::eEXPOSE_EV), 0.0f);
    // Written directly: read clamped, and a NaN as the bottom of the range.
    *d.GetValuePtr(E::eEXPOSE_EV) = 3.0f;
    EXPECT_EQ(d.GetValue(E::eEXPOSE_EV), 1.0f);
    *d.GetValuePtr(E::eEXPOSE_EV) = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(d.GetValue(E::eEXPOSE_EV), 0.0f);

    // Snapshot for the byte comparison below. The exposure value still holds the NaN written just
    // above.
    const SRawModuleData before = d;
    // One index past the last value, 100, and one below the first, to cover both ends of the range
    // check.
    for (int bad : {101, -1}) {
        const auto e = E::EValueFloat(bad);
        EXPECT_EQ(d.GetValuePtr(e), nullptr);
        EXPECT_EQ(d.GetValue(e), 0.0f);
        d.SetValue(e, 0.7f);
        EXPECT_EQ(SRawModuleData::GetValueName(e), "___UNKNOWN___");
    }
    const auto badFlag = E::EValueBool(2);
    EXPECT_EQ(d.GetValuePtr(badFlag), nullptr);
    EXPECT_FALSE(d.GetValue(badFlag));
    d.SetValue(badFlag, true);
    EXPECT_EQ(SRawModuleData::GetValueName(badFlag), "___UNKNOWN___");
    // Compares bytes because a NaN never equals itself as a float. It shows that the writes
    // through unknown names touched no part of the record.
    EXPECT_EQ(std::memcmp(&before.Record(), &d.Record(), sizeof(MP_RAWADJUST_DATA)), 0);

    EXPECT_EQ(SRawModuleData::GetValueName(E::eCOLORFILTER_YELLOGREEN), "eCOLORFILTER_YELLOGREEN");
    EXPECT_EQ(SRawModuleData::GetValueName(E::eWHITEBALANCE_TEMPERATURE), "eWHITEBALANCE_TEMPERATURE");
    EXPECT_EQ(SRawModuleData::GetValueName(E::eDISTORTION_AUTOFIT), "eDISTORTION_AUTOFIT");
}

TEST(RawModuleData, SettingsAndHeaderEqualitiesAreSeparate)
{
    SRawModuleData a, b;
    a.SetValue(E::eDETAIL_CLARITY, 0.5f);
    // Near 0.5 a float moves in steps of about 6e-8, so the stored difference is about 1.01e-6 and
    // must still count as equal. The next case, about 2.03e-6, must not, which puts the limit
    // between the two.
    b.SetValue(E::eDETAIL_CLARITY, 0.5f + 1e-6f);
    EXPECT_TRUE(a.AreSettingsEqual(b));
    b.SetValue(E::eDETAIL_CLARITY, 0.5f + 2e-6f);
    EXPECT_FALSE(a.AreSettingsEqual(b));

    SRawModuleData c = a;
    c.strName = "Andere";
    // A name changes only the header equality, and the flag below only the settings equality, so
    // neither result implies the other.
    EXPECT_TRUE(a.AreSettingsEqual(c));
    EXPECT_FALSE(a == c);

    SRawModuleData f = a;
    f.SetValue(E::ePANORAMA_MODE, true);
    EXPECT_TRUE(a == f);
    EXPECT_FALSE(a.AreSettingsEqual(f));
}

TEST(RawModuleData, CopySettingsKeepsTheHeader)
{
    SRawModuleData src;
    src.strName = "Quelle";
    src.strHash = "abc";
    src.iType = 1;
    src.iVersionMinor = 3;
    src.SetValue(E::eFX_AURA, 0.4f);
    src.SetValue(E::eDISTORTION_AUTOFIT, true);
    // Set to a non-zero value to show on which side of the copy the reserved words fall.
    src.uiReserved[1] = 77;
    SRawModuleData dst;
    dst.strName = "Ziel";
    dst.CopySettings(src);
    EXPECT_EQ(dst.strName, "Ziel");
    // Still empty rather than "abc": hash, type and version stay with the target, just like the
    // name.
    EXPECT_TRUE(dst.strHash.isEmpty());
    EXPECT_EQ(dst.iType, 0);
    EXPECT_EQ(dst.iVersionMinor, 0);
    EXPECT_TRUE(dst.AreSettingsEqual(src));
    // The reserved words travel with the settings, not with the header.
    EXPECT_EQ(dst.uiReserved[1], 77u);
}
