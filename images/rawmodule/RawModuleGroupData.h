#pragma once
// The layout of the RAW adjustment dialog: eleven groups, each an ordered
// list of entries (a control item, a headline or a separator). The controls
// panel walks the lists and builds one widget per entry; the group names
// label the group boxes and the category buttons.

#include <QObject>
#include <QString>
#include <QVarLengthArray>
#include <QVector>

class CRawModuleGroupData : public QObject
{
    Q_OBJECT

public:
    // The keys of the dialog's controls. A fixed underlying type, so that -1
    // ("no item") and any number handed in from outside are valid values.
    enum EItem : int {
        eITEM_WHITEBALANCE_TEMPERATURE,
        eITEM_WHITEBALANCE_RED,
        eITEM_WHITEBALANCE_GREEN,
        eITEM_WHITEBALANCE_BLUE,
        eITEM_WHITEBALANCE_COLORPICKER,
        eITEM_DENOISE_QUALITY,
        eITEM_DENOISE_NOISE,
        eITEM_DENOISE_COLOR,
        eITEM_DENOISE_COLORCLOUDS,
        eITEM_DENOISE_BANDING,
        eITEM_DENOISE_SMOOTH,
        eITEM_DENOISE_HOTPIXEL,
        eITEM_DENOISE_SHARPEN,
        eITEM_COLORBALANCE_CR,
        eITEM_COLORBALANCE_MG,
        eITEM_COLORBALANCE_YB,
        eITEM_COLORBALANCE_WHITE,
        eITEM_COLORBALANCE_WHITE_CR,
        eITEM_COLORBALANCE_WHITE_MG,
        eITEM_COLORBALANCE_WHITE_YB,
        eITEM_COLORBALANCE_BLACK,
        eITEM_COLORBALANCE_BLACK_CR,
        eITEM_COLORBALANCE_BLACK_MG,
        eITEM_COLORBALANCE_BLACK_YB,
        eITEM_EXPOSE_EV,
        eITEM_EXPOSE_EV_FINE,
        eITEM_EXPOSE_BRILLIANCE,
        eITEM_EXPOSE_GAMMA,
        eITEM_EXPOSE_DYN_BRIGHTNESS,
        eITEM_EXPOSE_CONTRAST,
        eITEM_EXPOSE_SHADOWS,
        eITEM_EXPOSE_LIGHTS,
        eITEM_EXPOSE_SOFTCONTRAST,
        eITEM_EXPOSE_BALANCE_SHADOWS,
        eITEM_EXPOSE_BALANCE_LIGHTS,
        eITEM_EXPOSE_BLACKPOINT,
        eITEM_EXPOSE_WHITEPOINT,
        eITEM_DETAIL_CLARITY,
        eITEM_DETAIL_CLARITY_SHADOWS,
        eITEM_DETAIL_CLARITY_MIDTONES,
        eITEM_DETAIL_CLARITY_LIGHTS,
        eITEM_DETAIL_MICRODETAIL,
        eITEM_DETAIL_MICRODETAIL_SHADOWS,
        eITEM_DETAIL_MICRODETAIL_MIDTONES,
        eITEM_DETAIL_MICRODETAIL_LIGHTS,
        eITEM_DETAIL_SOFTDETAIL,
        eITEM_COLOR_CA_GREEN,
        eITEM_COLOR_CA_BLUE,
        eITEM_COLOR_CA_RED,
        eITEM_COLOR_ABERRATION,
        eITEM_COLOR_DYNAMIC,
        eITEM_COLOR_INTENSITY,
        eITEM_COLOR_SHADOWS,
        eITEM_COLOR_LIGHTS,
        eITEM_COLOR_PASTELL,
        eITEM_COLOR_BLEACHBYPASS,
        eITEM_COLOR_GAMMA_RED,
        eITEM_COLOR_GAMMA_GREEN,
        eITEM_COLOR_GAMMA_BLUE,
        eITEM_COLOR_HUE,
        eITEM_PALETTE_RED,
        eITEM_PALETTE_ORANGE,
        eITEM_PALETTE_YELLOW,
        eITEM_PALETTE_GREEN,
        eITEM_PALETTE_CYAN,
        eITEM_PALETTE_BLUE,
        eITEM_PALETTE_PURPLE,
        eITEM_PALETTE_MAGENTA,
        eITEM_DISTORTION_GRID,
        eITEM_DISTORTION_VIGNETTE,
        eITEM_DISTORTION_LENS,
        eITEM_DISTORTION_ROTATE,
        eITEM_DISTORTION_ROTATEPICKER,
        eITEM_DISTORTION_VERTICAL,
        eITEM_DISTORTION_HORIZONTAL,
        eITEM_DISTORTION_ZOOM,
        eITEM_DISTORTION_TRAPEZV,
        eITEM_DISTORTION_TRAPEZH,
        eITEM_DISTORTION_STRETCHH,
        eITEM_DISTORTION_STRETCHV,
        eITEM_DISTORTION_ASPECT,
        eITEM_DISTORTION_SCROLLH,
        eITEM_DISTORTION_SCROLLV,
        eITEM_DISTORTION_AUTOFIT,
        eITEM_FX_FOG,
        eITEM_FX_HIGHLIGHTS,
        eITEM_FX_VEILINGGLARE,
        eITEM_FX_POLFILTER,
        eITEM_FX_GAUSS_BLUR,
        eITEM_FX_AURA,
        eITEM_FX_SEPIA,
        eITEM_FX_GRAIN,
        eITEM_FX_FRACTALGRAIN,
        eITEM_FX_ND_TOP,
        eITEM_FX_ND_BOTTOM,
        eITEM_FX_ND_LEFT,
        eITEM_FX_ND_RIGHT,
        eITEM_PANORAMA_MODE,
        eITEM_COLORFILTER_RED,
        eITEM_COLORFILTER_ORANGE,
        eITEM_COLORFILTER_YELLOW,
        eITEM_COLORFILTER_YELLOGREEN,
        eITEM_COLORFILTER_GREEN,
        eITEM_COLORFILTER_CYAN,
        eITEM_COLORFILTER_BLUE,
        eITEM_COLORFILTER_PURPLE,
        eITEM_COUNT,      // 106: the number of control items
        eITEM_SEPERATOR,  // 107: a separator entry
        eITEM_HEADLINE,   // 108: a headline entry
    };

    // One entry of a group's list. Control items set only eItem; separators
    // set iParam (height in pixels) and bParam (draw a dividing line);
    // headlines set strParam (the translated text).
    struct SItem {
        static const EItem ITEM_DEFAULT;         // -1: names nothing, builds nothing
        static const int I_PARAM_DEFAULT;        // -1
        static const bool B_PARAM_DEFAULT;       // false
        static const QString STR_PARAM_DEFAULT;  // empty

        SItem();
        explicit SItem(EItem item, int param = I_PARAM_DEFAULT, bool flag = B_PARAM_DEFAULT,
                       const QString &text = QString());

        EItem eItem;
        int iParam;
        bool bParam;
        QString strParam;
    };

    static constexpr int GROUP_COUNT = 11;

    explicit CRawModuleGroupData(QObject *parent = nullptr);
    ~CRawModuleGroupData() override;

    // Appends a copy of the entry to the group; an index outside 0..10 is
    // ignored.
    void AppendItem(int group, const SItem &item);

    // The translated name of group 0..10; "___UNKNOWN___" for any other index.
    static QString sGetGroupName(int group);

    // ---- Read access for the controls panel -------------------------------
    int GroupCount() const { return int(m_vGroups.size()); }
    // The group's entries; an empty list for an index outside the groups.
    const QVector<SItem> &Group(int group) const;
    int ItemCount(int group) const { return int(Group(group).size()); }
    // The entry at `index` of the group; a default entry (item -1) for any
    // index outside the group or the groups.
    SItem Item(int group, int index) const;

private:
    void InitGroups();

    QVarLengthArray<QVector<SItem> *, 256> m_vGroups;
};
