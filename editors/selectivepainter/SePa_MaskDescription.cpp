/*
 * Holds the tables that tie a mask type to its sub-types, and derives slot indices, type bits,
 * file stems and display names from them. The static lists are filled on first use: sList runs
 * sInitSubTypes, and sIsEnabled runs sInitEnable, which flattens the lists into s_veEnabled. An
 * instance is filled through Set, which asks sIsEnabled first. Naming goes from slot to sub-type
 * to translation key, and last to the translated text. The lists and their two flags are shared by
 * all instances and are not locked, so the first use must not run on two threads at once.
 */
#include "editors/selectivepainter/SePa_MaskDescription.h"

#include <QCoreApplication>

#include <cstdio>

using MD = CSePa_MaskDescription;

QVector<MD::ESubType> MD::s_veSubTypeStandard;
QVector<MD::ESubType> MD::s_veSubTypeComposite;
QVector<MD::ESubType> MD::s_veSubTypeTexture;
QVector<MD::ESubType> MD::s_veSubType3D;
QVector<MD::ESubType> MD::s_veSubTypeColorfilter;
QVector<MD::ESubType> MD::s_veSubTypeColorize;
// One flat list serves every type because the value ranges do not overlap: 0 to 13, 100 to 103,
// 300 and 400 to 407.
QVector<MD::ESubType> MD::s_veEnabled;
bool MD::s_bSubTypesInitialised = false;
bool MD::s_bEnableInitialised = false;

void MD::sAddSubTypes(QVector<ESubType> &destination, const QVector<ESubType> &source)
{
    for (ESubType s : source)
        destination.append(s);
}

void MD::sInitSubTypes()
{
    // Without this guard each lookup would rebuild the lists while callers may still hold a
    // pointer that sList gave them.
    if (s_bSubTypesInitialised) return;
    s_veSubTypeStandard.clear();
    s_veSubTypeComposite.clear();
    s_veSubTypeTexture.clear();
    s_veSubType3D.clear();
    s_veSubTypeColorfilter.clear();
    s_veSubTypeColorize.clear();
    // Standard slots 5, 6 and 7 exist but are not offered.
    sAddSubTypes(s_veSubTypeStandard,
                 {eST_ORIGINALBLEND, eST_EXPOSE_POS, eST_EXPOSE_NEG, eST_COLORIZE_POS, eST_COLORIZE_NEG, eST_DETAILS_POS,
                  eST_DETAILS_NEG, eST_CONTRAST_POS, eST_CONTRAST_NEG, eST_REDEYES, eST_BEAUTY});
    // For types other than Standard the position in the list is the slot index, so the order
    // matters: eST_COMPOSITE_3 stands at position 2 and is slot 2.
    sAddSubTypes(s_veSubTypeComposite, {eST_COMPOSITE_1, eST_COMPOSITE_2, eST_COMPOSITE_3, eST_COMPOSITE_4});
    sAddSubTypes(s_veSubTypeColorfilter,
                 {eST_COLORFILTER_RED, eST_COLORFILTER_ORANGE, eST_COLORFILTER_YELLOW, eST_COLORFILTER_YELLOW_GREEN,
                  eST_COLORFILTER_GREEN, eST_COLORFILTER_CYAN, eST_COLORFILTER_BLUE, eST_COLORFILTER_PURPLE});
    s_bSubTypesInitialised = true;
}

// Returns a pointer into static storage that the caller does not own. Texture, 3D and Colorize
// give an empty list; a value outside the six types gives null, which callers test for.
const QVector<MD::ESubType> *MD::sList(EType type)
{
    sInitSubTypes();
    switch (type) {
    case eMT_STANDARD: return &s_veSubTypeStandard;
    case eMT_COMPOSITE: return &s_veSubTypeComposite;
    case eMT_TEXTURE: return &s_veSubTypeTexture;
    case eMT_3D: return &s_veSubType3D;
    case eMT_COLORFILTER: return &s_veSubTypeColorfilter;
    case eMT_COLORIZE: return &s_veSubTypeColorize;
    default: return nullptr;
    }
}

void MD::sInitEnable()
{
    if (s_bEnableInitialised) return;
    sInitSubTypes();
    s_veEnabled.clear();
    for (int t = 0; t < kNumTypes; ++t) {
        const EType type = EType(t);
        // The dereference relies on sList having a case for every t from 0 to kNumTypes - 1; a new
        // type needs its case there.
        const QVector<ESubType> &list = *sList(type);
        // Caps the list at the slot count of the type: Standard takes min(14, 11) = 11 entries,
        // and an empty list adds none.
        const qsizetype n = std::min<qsizetype>(sMaxSubTypes(type), list.size());
        for (qsizetype i = 0; i < n; ++i)
            s_veEnabled.append(list[i]);
    }
    s_bEnableInitialised = true;
}

unsigned int MD::sMaxSubTypes(EType type)
{
    switch (type) {
    case eMT_STANDARD: return 14;
    case eMT_COMPOSITE: return 4;
    case eMT_TEXTURE: return 16;
    case eMT_3D: return 1;
    case eMT_COLORFILTER: return 8;
    case eMT_COLORIZE: return 5;
    default: return 0;
    }
}

MD::ESubType MD::sSubType(EType type, unsigned int index)
{
    const QVector<ESubType> *list = sList(type);
    if (!list) return eST_UNKNOWN;
    // A Standard slot equals the sub-type's value, because the list has gaps: its position 5 holds
    // eST_DETAILS_POS (8), while slot 5 is eST_HUESHIFT. Slots that are not offered are therefore
    // still resolved here.
    if (type == eMT_STANDARD) return index <= 13 ? ESubType(index) : eST_UNKNOWN;
    return index < unsigned(list->size()) ? (*list)[index] : eST_UNKNOWN;
}

unsigned int MD::sSubTypeIdx(EType type, ESubType subType)
{
    const QVector<ESubType> *list = sList(type);
    if (!list) return unsigned(-1);
    // Inverse of the Standard rule in sSubType; both must change together.
    if (type == eMT_STANDARD) return (subType >= 0 && subType <= 13) ? unsigned(subType) : unsigned(-1);
    const qsizetype i = list->indexOf(subType);
    return i < 0 ? unsigned(-1) : unsigned(i);
}

bool MD::sIsEnabled(EType type, ESubType subType)
{
    sInitEnable();
    // Looks up the sub-type alone and does not compare it with the type. A pair from two different
    // types is caught by IsValid, whose slot lookup then fails.
    const bool enabled = type >= 0 && type < kNumTypes && s_veEnabled.contains(subType);
    if (!enabled)
        std::printf("CSePa_MaskDescription::sIsEnabled() -> Mask not enabled: %d / %d\n", int(type), int(subType));
    return enabled;
}

unsigned int MD::sNumEnabled(EType type)
{
    unsigned int n = 0;
    // Standard tests 14 slots and counts 11, since slots 5, 6 and 7 are refused; each refused slot
    // also prints a line in sIsEnabled.
    for (unsigned int i = 0; i < sMaxSubTypes(type); ++i)
        if (sIsEnabled(type, i)) ++n;
    return n;
}

void MD::Set(EType type, ESubType subType)
{
    // Clearing first means that a refused pair does not leave the previous mask in place.
    Reset();
    if (!sIsEnabled(type, subType)) return;
    m_eType = type;
    m_eSubType = subType;
}

bool MD::IsValid() const
{
    // A sub-type that does not belong to the type has the slot unsigned(-1), the largest unsigned
    // value, so the comparison with the slot count fails.
    return m_eType != eMT_NONE && m_eSubType != eST_UNKNOWN && SubTypeIdx() < MaxSubTypes();
}

unsigned int MD::NumSubTypes() const
{
    // Counts offered sub-types, not slots: 11 for Standard, where MaxSubTypes gives 14.
    const QVector<ESubType> *list = (m_eType >= 0 && m_eType < kNumTypes) ? sList(m_eType) : nullptr;
    return list ? unsigned(list->size()) : 0;
}

// The bits do not follow the type order (Colorfilter is type 4 but bit 2), so they can't be
// computed by shifting. Each is a separate power of two, so types can be combined with OR.
unsigned int MD::sTypeBit(EType type)
{
    switch (type) {
    case eMT_STANDARD: return 1;
    case eMT_COMPOSITE: return 4;
    case eMT_TEXTURE: return 8;
    case eMT_3D: return 32;
    case eMT_COLORFILTER: return 2;
    case eMT_COLORIZE: return 16;
    default: return 0;
    }
}

QString MD::sGroupWord(EType type)
{
    switch (type) {
    case eMT_STANDARD: return QStringLiteral("Standard");
    case eMT_COMPOSITE: return QStringLiteral("Composite");
    case eMT_TEXTURE: return QStringLiteral("Texture");
    case eMT_3D: return QStringLiteral("3D");
    case eMT_COLORFILTER: return QStringLiteral("Colorfilter");
    case eMT_COLORIZE: return QStringLiteral("Colorize");
    default: return QString();
    }
}

QString MD::sBufferFileId(EType type)
{
    switch (type) {
    case eMT_STANDARD: return QString::fromLatin1(SePa_Id::kStandardMask);
    case eMT_COMPOSITE: return QString::fromLatin1(SePa_Id::kCompositeMask);
    case eMT_TEXTURE: return QString::fromLatin1(SePa_Id::kTextureMask);
    case eMT_3D: return QString::fromLatin1(SePa_Id::k3DMask);
    case eMT_COLORFILTER: return QString::fromLatin1(SePa_Id::kColorfilterMask);
    case eMT_COLORIZE: return QString::fromLatin1(SePa_Id::kColorizeMask);
    default: return QString();
    }
}

// ---- Display names -------------------------------------------------------------

namespace {

// Standard sub-types 0..13 in value order.
const char *const kStandardNameKeys[14] = {
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_originalblend"),
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_expose_pos"),
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_expose_neg"),
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_colorize_pos"),
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_colorize_neg"),
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_hueshift"),
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_sharpen"),
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_blur"),
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_details_pos"),
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_details_neg"),
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_contrast_pos"),
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_contrast_neg"),
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_redeyes"),
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_standard_beauty"),
};

// Colour filters 400..407.
const char *const kColorfilterNameKeys[8] = {
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_colorfilter_red"),
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_colorfilter_orange"),
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_colorfilter_yellow"),
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_colorfilter_yellow_green"),
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_colorfilter_green"),
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_colorfilter_cyan"),
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_colorfilter_blue"),
    QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_colorfilter_purple"),
};

const char kDepthMapKey[] = QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_3d_depth_map");
// The marker in these three keys is filled by SePa_SubTypeName with the slot number counted from
// 1.
const char kCompositeKey[] = QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_composite_%1");
const char kTextureKey[] = QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_texture_%1");
const char kColorizeKey[] = QT_TRANSLATE_NOOP("CSePa_MaskControls", "mask_colorize_%1");

} // namespace

// An index without a slot keeps the unknown name for Standard, Colorfilter and 3D, while the
// numbered types always get their key.
SSePa_SubTypeNameKey SePa_SubTypeNameKey(int typePosition, unsigned int index)
{
    SSePa_SubTypeNameKey r;
    if (typePosition < 0 || typePosition >= MD::kNumTypes) return r;
    const MD::EType type = MD::EType(typePosition);
    const MD::ESubType sub = MD::sSubType(type, index);
    switch (type) {
    case MD::eMT_STANDARD:
        if (sub >= 0 && sub <= 13) r.key = kStandardNameKeys[sub];
        break;
    case MD::eMT_COLORFILTER:
        if (sub >= MD::eST_COLORFILTER_RED && sub <= MD::eST_COLORFILTER_PURPLE)
            r.key = kColorfilterNameKeys[sub - MD::eST_COLORFILTER_RED];
        break;
    case MD::eMT_3D:
        if (sub == MD::eST_3D_DEPTH_MAP) r.key = kDepthMapKey;
        break;
    case MD::eMT_COMPOSITE:
    case MD::eMT_TEXTURE:
    case MD::eMT_COLORIZE:
        r.key = type == MD::eMT_COMPOSITE ? kCompositeKey : type == MD::eMT_TEXTURE ? kTextureKey : kColorizeKey;
        // unsigned(-1) + 1 wraps to 0: a type without listed sub-types is
        // numbered 0.
        r.number = int(MD::sSubTypeIdx(type, sub) + 1u);
        break;
    default: break;
    }
    return r;
}

QString SePa_SubTypeName(int typePosition, unsigned int index)
{
    const SSePa_SubTypeNameKey k = SePa_SubTypeNameKey(typePosition, index);
    // Compares addresses, not text. This works because the inline constant has a single address in
    // the whole program and the key's default points to it.
    if (k.key == kSePa_UnknownName) return QString::fromLatin1(kSePa_UnknownName);
    const QString text = QCoreApplication::translate(kSePa_NameContext, k.key);
    // The test includes 0, so a numbered key without a slot still has its marker replaced.
    return k.number >= 0 ? text.arg(k.number) : text;
}
