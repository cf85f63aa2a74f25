/*
 * Checks the static tables and the small value type that describe a mask by type and sub-type. The
 * same numbers run through the tests: a type with a slot index leads to a sub-type, a sub-type
 * leads back to its index, and both lead to a name key and a displayed name. Having a slot, being
 * offered and having a name are separate properties, so the tables mix slots that have one without
 * the other. The tests share no fixture, but an installed translator acts on the whole
 * application, so the language test has to take its own out again.
 */
#include "editors/selectivepainter/SePa_MaskDescription.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QVariant>

#include <gtest/gtest.h>

using MD = CSePa_MaskDescription;

namespace {

// The answer of sSubTypeIdx for a sub-type without a slot in the given type. It is the largest
// unsigned value, so it cannot be mistaken for a real index.
constexpr unsigned kNone = unsigned(-1);

TEST(SePaMaskDescription, EnabledCountsPerType)
{
    // The types -1 and 6 lie just outside the range 0 to 5 and must count as empty. Types 2, 3 and
    // 5 have slots but none that is offered, which is why the slot count is kept apart from the
    // other two.
    const struct
    {
        int type;
        unsigned enabled;
        unsigned listed;
        unsigned slotCount;
    } rows[] = {{0, 11, 11, 14}, {1, 4, 4, 4}, {2, 0, 0, 16}, {3, 0, 0, 1}, {4, 8, 8, 8},
                {5, 0, 0, 5},    {-1, 0, 0, 0}, {6, 0, 0, 0}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.type);
        EXPECT_EQ(MD::sNumEnabled(MD::EType(r.type)), r.enabled);
        EXPECT_EQ(MD::sMaxSubTypes(MD::EType(r.type)), r.slotCount);
        MD d;
        // Only the type is set here and the sub-type stays unset, so NumSubTypes has to work from
        // the type alone.
        d.m_eType = MD::EType(r.type);
        EXPECT_EQ(d.NumSubTypes(), r.listed);
    }
    // Every offered sub-type: 0-4, 8-13, 100-103, 400-407.
    MD::sInitEnable();
    // 11 standard, 4 composite and 8 colour filter sub-types make 23.
    EXPECT_EQ(MD::s_veEnabled.size(), 23);
}

TEST(SePaMaskDescription, ConstructionAndIndexMapping)
{
    // Standard slot 6 exists (sub-type 6) but is not offered: unset.
    EXPECT_EQ(MD::sSubType(MD::eMT_STANDARD, 6u), MD::eST_SHARPEN);
    // The unsigned literal selects the constructor that takes a slot index; an ESubType argument,
    // as used further down, selects the one that takes the sub-type. A slot that is not offered
    // leaves the whole description unset, type included.
    const MD sharpen(MD::eMT_STANDARD, 6u);
    EXPECT_EQ(sharpen.m_eType, MD::eMT_NONE);
    EXPECT_EQ(sharpen.m_eSubType, MD::eST_UNKNOWN);
    EXPECT_FALSE(sharpen.IsValid());

    const MD composite3(MD::eMT_COMPOSITE, 2u);
    EXPECT_EQ(composite3.m_eType, MD::eMT_COMPOSITE);
    EXPECT_EQ(composite3.m_eSubType, MD::eST_COMPOSITE_3);
    EXPECT_EQ(composite3.SubTypeIdx(), 2u);
    EXPECT_TRUE(composite3.IsValid());

    // An index is found only if the sub-type belongs to the given type: 403 is slot 3 of type 4,
    // while 104 is one past the composites 100-103 and 5 belongs to the standard type. Sub-type 7
    // is not offered and still has index 7, so an index alone does not mean that the mask can be
    // used.
    const struct
    {
        int type;
        int subType;
        unsigned idx;
    } idx[] = {{1, 104, kNone}, {1, 5, kNone}, {0, 7, 7u}, {0, 14, kNone}, {0, -1, kNone},
               {4, 403, 3u},    {3, 300, kNone}, {-1, 0, kNone}, {6, 100, kNone}};
    for (const auto &r : idx) {
        SCOPED_TRACE(testing::Message() << r.type << "/" << r.subType);
        EXPECT_EQ(MD::sSubTypeIdx(MD::EType(r.type), MD::ESubType(r.subType)), r.idx);
    }
    EXPECT_EQ(MD::sSubType(MD::eMT_COMPOSITE, 4u), MD::eST_UNKNOWN);
    EXPECT_EQ(MD::sSubType(MD::eMT_STANDARD, 14u), MD::eST_UNKNOWN);
    EXPECT_EQ(MD::sSubType(MD::eMT_COLORFILTER, 7u), MD::eST_COLORFILTER_PURPLE);
    // The texture type counts 16 slots, yet slot 0 maps to no sub-type. A slot count above zero is
    // therefore no promise of a usable sub-type.
    EXPECT_EQ(MD::sSubType(MD::eMT_TEXTURE, 0u), MD::eST_UNKNOWN);

    // The 3-D depth map has no listed slot: neither enabled nor valid.
    const MD depth(MD::eMT_3D, MD::eST_3D_DEPTH_MAP);
    EXPECT_FALSE(depth.IsValid());
    EXPECT_FALSE(MD::sIsEnabled(MD::eMT_3D, MD::eST_3D_DEPTH_MAP));

    // Equality: both members; two unset descriptions are equal.
    EXPECT_EQ(MD(), sharpen);
    EXPECT_NE(composite3, MD(MD::eMT_COMPOSITE, 1u));
    // Both constructors must lead to the same value: slot 2 of the composites and the sub-type
    // eST_COMPOSITE_3.
    EXPECT_EQ(composite3, MD(MD::eMT_COMPOSITE, MD::eST_COMPOSITE_3));

    // It travels in a QVariant.
    EXPECT_EQ(QVariant::fromValue(composite3).value<MD>(), composite3);
}

TEST(SePaMaskDescription, TypeBitsAndIdentifiers)
{
    // The bit is not 1 shifted by the type: type 1 has bit 4 and type 4 has bit 2. Code that needs
    // a bit has to ask sTypeBit. No type gives no bit and empty identifiers.
    const struct
    {
        int type;
        unsigned bit;
        const char *group;
        const char *file;
    } rows[] = {{0, 1, "Standard", "StandardMask"},   {1, 4, "Composite", "CompositeMask"},
                {2, 8, "Texture", "TextureMask"},     {3, 32, "3D", "3DMask"},
                {4, 2, "Colorfilter", "ColorfilterMask"}, {5, 16, "Colorize", "ColorizeMask"},
                {-1, 0, "", ""}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.type);
        EXPECT_EQ(MD::sTypeBit(MD::EType(r.type)), r.bit);
        EXPECT_EQ(MD::sGroupWord(MD::EType(r.type)), QString::fromLatin1(r.group));
        EXPECT_EQ(MD::sBufferFileId(MD::EType(r.type)), QString::fromLatin1(r.file));
    }
}

TEST(SePaMaskDescription, DisplayNameKeys)
{
    // The number is the value for %1 in the key, or -1 if the key has no placeholder. Composites
    // count from one, so index 3 gives 4, while texture and colorize give 0 for the indices tried
    // here. Positions and indices out of range fall back to the unknown key instead of failing.
    const struct
    {
        int position;
        unsigned index;
        const char *key;
        int number;
    } rows[] = {
        {1, 3, "mask_composite_%1", 4},
        {1, 0, "mask_composite_%1", 1},
        {2, 0, "mask_texture_%1", 0},
        {2, 15, "mask_texture_%1", 0},
        {5, 2, "mask_colorize_%1", 0},
        {0, 1, "mask_standard_expose_pos", -1},
        {0, 2, "mask_standard_expose_neg", -1},
        {0, 7, "mask_standard_blur", -1},
        {0, 14, "___UNKNOWN___", -1},
        {4, 3, "mask_colorfilter_yellow_green", -1},
        {4, 8, "___UNKNOWN___", -1},
        {3, 0, "___UNKNOWN___", -1},
        {6, 0, "___UNKNOWN___", -1},
        {-1, 0, "___UNKNOWN___", -1},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << r.position << "/" << r.index);
        const SSePa_SubTypeNameKey k = SePa_SubTypeNameKey(r.position, r.index);
        EXPECT_STREQ(k.key, r.key);
        EXPECT_EQ(k.number, r.number);
    }
    // Without a translation the key itself is shown, the number filled in.
    EXPECT_EQ(SePa_SubTypeName(1, 3), QStringLiteral("mask_composite_4"));
    EXPECT_EQ(SePa_SubTypeName(2, 9), QStringLiteral("mask_texture_0"));
    EXPECT_EQ(SePa_SubTypeName(6, 0), QStringLiteral("___UNKNOWN___"));
}

TEST(SePaMaskDescription, NamesSayWhatTheEffectDoes)
{
    // Slot 1 runs the darkening effect and slot 2 the brightening one,
    // whatever their keys suggest.
    const struct
    {
        const char *file;
        const char *darken, *brighten, *composite4, *texture0;
    } languages[] = {
        {"hdrostello_de_DE.qm", "Abdunkeln", "Aufhellen", "Bildmontage 4", "Textur 0"},
        {"hdrostello_en_GB.qm", "Darken", "Brighten", "Composite 4", "Texture 0"},
    };
    for (const auto &l : languages) {
        SCOPED_TRACE(l.file);
        QTranslator translator;
        // The assertion ends the test before anything is installed, so a translation file that
        // cannot be loaded leaves no translator behind.
        ASSERT_TRUE(translator.load(QStringLiteral(MP_BUILD_DIR "/translations/") + QString::fromLatin1(l.file)));
        QCoreApplication::installTranslator(&translator);
        EXPECT_EQ(SePa_SubTypeName(0, 1), QString::fromUtf8(l.darken));
        EXPECT_EQ(SePa_SubTypeName(0, 2), QString::fromUtf8(l.brighten));
        EXPECT_EQ(SePa_SubTypeName(1, 3), QString::fromUtf8(l.composite4));
        EXPECT_EQ(SePa_SubTypeName(2, 5), QString::fromUtf8(l.texture0));
        EXPECT_EQ(SePa_SubTypeName(3, 0), QStringLiteral("___UNKNOWN___"));
        // Every offered slot has a name of its own.
        for (int type : {0, 1, 4})
            for (unsigned i = 0; i < MD::sMaxSubTypes(MD::EType(type)); ++i)
                if (MD::sIsEnabled(MD::EType(type), i)) {
                    const QString name = SePa_SubTypeName(type, i);
                    // A key without a translation is returned as it is, so the prefix mask_ gives
                    // away a slot that the language file lacks.
                    EXPECT_FALSE(name.startsWith(QStringLiteral("mask_"))) << type << "/" << i;
                }
        // The next language, and tests that expect raw keys such as mask_composite_4, must not see
        // these texts.
        QCoreApplication::removeTranslator(&translator);
    }
}

} // namespace
