#pragma once
// Names of the selective painter's masks: a mask type and a sub-type. The
// tables say which slots each type has, which sub-types are offered
// (enabled), how a sub-type maps to its slot index and back, and which
// translation key names a slot.

#include <QMetaType>
#include <QString>
#include <QVector>

#include <cstdint>

// Stems and keys under which the editor stores its buffers and settings in
// the project's data folder.
namespace SePa_Id {
inline constexpr char kMaskResolution[] = "MaskResolution";
inline constexpr char kStandardMask[] = "StandardMask";
inline constexpr char kCompositeMask[] = "CompositeMask";
inline constexpr char kTextureMask[] = "TextureMask";
inline constexpr char k3DMask[] = "3DMask";
inline constexpr char kColorfilterMask[] = "ColorfilterMask";
inline constexpr char kColorizeMask[] = "ColorizeMask";
inline constexpr char kCompositeImageResolution[] = "CompositeImageResolution";
inline constexpr char kCompositeImage[] = "CompositeImage";
inline constexpr char kDirName[] = "SelectivePainter";
inline constexpr char kFileVersionMajor[] = "VersionMajor";
inline constexpr char kFileVersionMinor[] = "VersionMinor";
} // namespace SePa_Id

class CSePa_MaskDescription
{
public:
    enum EType : std::int32_t
    {
        eMT_NONE = -1,
        eMT_STANDARD = 0,
        eMT_COMPOSITE = 1,
        eMT_TEXTURE = 2,
        eMT_3D = 3,
        eMT_COLORFILTER = 4,
        eMT_COLORIZE = 5,
    };
    static constexpr int kNumTypes = 6;

    enum ESubType : std::int32_t
    {
        eST_UNKNOWN = -1,
        eST_ORIGINALBLEND = 0,
        eST_EXPOSE_POS = 1, // the darkening effect
        eST_EXPOSE_NEG = 2, // the brightening effect
        eST_COLORIZE_POS = 3,
        eST_COLORIZE_NEG = 4,
        eST_HUESHIFT = 5, // runs the original-colour effect
        eST_SHARPEN = 6,
        eST_BLUR = 7,
        eST_DETAILS_POS = 8,
        eST_DETAILS_NEG = 9,
        eST_CONTRAST_POS = 10,
        eST_CONTRAST_NEG = 11,
        eST_REDEYES = 12,
        eST_BEAUTY = 13,
        eST_COMPOSITE_1 = 100,
        eST_COMPOSITE_2 = 101,
        eST_COMPOSITE_3 = 102,
        eST_COMPOSITE_4 = 103,
        eST_3D_DEPTH_MAP = 300,
        eST_COLORFILTER_RED = 400,
        eST_COLORFILTER_ORANGE = 401,
        eST_COLORFILTER_YELLOW = 402,
        eST_COLORFILTER_YELLOW_GREEN = 403,
        eST_COLORFILTER_GREEN = 404,
        eST_COLORFILTER_CYAN = 405,
        eST_COLORFILTER_BLUE = 406,
        eST_COLORFILTER_PURPLE = 407,
    };

    EType m_eType = eMT_NONE;
    ESubType m_eSubType = eST_UNKNOWN;

    CSePa_MaskDescription() = default;
    CSePa_MaskDescription(EType type, unsigned int index) { Set(type, sSubType(type, index)); }
    CSePa_MaskDescription(EType type, ESubType subType) { Set(type, subType); }

    void Reset()
    {
        m_eType = eMT_NONE;
        m_eSubType = eST_UNKNOWN;
    }
    // Stores the pair only when it is enabled; otherwise the description
    // stays unset.
    void Set(EType type, ESubType subType);

    bool operator==(const CSePa_MaskDescription &o) const { return m_eType == o.m_eType && m_eSubType == o.m_eSubType; }
    bool operator!=(const CSePa_MaskDescription &o) const { return !(*this == o); }

    bool IsValid() const;
    unsigned int SubTypeIdx() const { return sSubTypeIdx(m_eType, m_eSubType); }
    unsigned int MaxSubTypes() const { return sMaxSubTypes(m_eType); }
    // Length of the type's list of offered sub-types.
    unsigned int NumSubTypes() const;

    // Slots of a type: 14, 4, 16, 1, 8, 5; 0 for anything else.
    static unsigned int sMaxSubTypes(EType type);
    // Sub-type of a slot; eST_UNKNOWN when the type has no such slot.
    static ESubType sSubType(EType type, unsigned int index);
    // Slot of a sub-type; unsigned(-1) when the type has none for it.
    static unsigned int sSubTypeIdx(EType type, ESubType subType);
    // True when the sub-type is offered. Prints a line whenever it is not.
    static bool sIsEnabled(EType type, ESubType subType);
    static bool sIsEnabled(EType type, unsigned int index) { return sIsEnabled(type, sSubType(type, index)); }
    static unsigned int sNumEnabled(EType type);

    // The bit naming the type in a set of mask types (and in the effect
    // chain's groups): 1, 4, 8, 32, 2, 16; 0 for anything else.
    static unsigned int sTypeBit(EType type);
    // Second word of the type's settings groups ("Standard", ...), and the
    // stem of its mask files ("StandardMask", ...); empty for anything else.
    static QString sGroupWord(EType type);
    static QString sBufferFileId(EType type);

    static void sInitSubTypes();
    static void sInitEnable();
    static void sAddSubTypes(QVector<ESubType> &destination, const QVector<ESubType> &source);

    static QVector<ESubType> s_veSubTypeStandard;
    static QVector<ESubType> s_veSubTypeComposite;
    static QVector<ESubType> s_veSubTypeTexture;
    static QVector<ESubType> s_veSubType3D;
    static QVector<ESubType> s_veSubTypeColorfilter;
    static QVector<ESubType> s_veSubTypeColorize;
    static QVector<ESubType> s_veEnabled;
    static bool s_bSubTypesInitialised;
    static bool s_bEnableInitialised;

private:
    static const QVector<ESubType> *sList(EType type);
};

Q_DECLARE_METATYPE(CSePa_MaskDescription)

// The text shown for a mask slot. The type position is the place of the
// type in the mask controls' type table (0 to 5, in type order).
inline constexpr char kSePa_UnknownName[] = "___UNKNOWN___";
inline constexpr char kSePa_NameContext[] = "CSePa_MaskControls";

struct SSePa_SubTypeNameKey
{
    const char *key = kSePa_UnknownName;
    int number = -1; // the %1 of a numbered key; -1 when the key has none
};
SSePa_SubTypeNameKey SePa_SubTypeNameKey(int typePosition, unsigned int index);
// The translated display name (context CSePa_MaskControls);
// "___UNKNOWN___" is shown as it is.
QString SePa_SubTypeName(int typePosition, unsigned int index);
