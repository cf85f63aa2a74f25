/*
 * Builds the content lists of the adjustment groups: for each group an ordered list of entries
 * that are control items, headlines or separators. The constructor creates the empty lists, lets
 * InitGroups fill them through AppendItem, and then reports the non-empty groups to
 * CRawModuleContentManagement. Readers use Group and Item, which answer an index out of range with
 * an empty list or a default entry instead of failing. The object owns the lists, and headline
 * texts are fixed at construction while group names are translated on each request.
 */
#include "images/rawmodule/RawModuleGroupData.h"

#include "gui/base/Helper.h"
#include "images/rawmodule/RawModuleContentManagement.h"

#include <QCoreApplication>

#include <cstdio>

// These four values must agree with the ones spelled out in the default constructor below; change
// both places together.
const CRawModuleGroupData::EItem CRawModuleGroupData::SItem::ITEM_DEFAULT = CRawModuleGroupData::EItem(-1);
const int CRawModuleGroupData::SItem::I_PARAM_DEFAULT = -1;
const bool CRawModuleGroupData::SItem::B_PARAM_DEFAULT = false;
const QString CRawModuleGroupData::SItem::STR_PARAM_DEFAULT = QString();

// The default entry is spelled out rather than copied from the static
// constants, so that an entry built during static initialisation elsewhere
// never reads a constant that is not constructed yet.
CRawModuleGroupData::SItem::SItem() : eItem(EItem(-1)), iParam(-1), bParam(false) {}

CRawModuleGroupData::SItem::SItem(EItem item, int param, bool flag, const QString &text)
    : eItem(item), iParam(param), bParam(flag), strParam(text)
{
}

namespace {

// Has to match the context written in the QT_TRANSLATE_NOOP calls of this file, since translations
// are looked up by context and source text together.
const char *const kGroupContext = "CRawModuleGroupData";

// Returns the source text itself when no translation is found. Qt reads the source as UTF-8, so
// literals with umlauts depend on being compiled as UTF-8.
QString GroupText(const char *source)
{
    return QCoreApplication::translate(kGroupContext, source);
}

} // namespace

CRawModuleGroupData::CRawModuleGroupData(QObject *parent) : QObject(parent)
{
    // The lists must exist before InitGroups runs, because AppendItem writes through the pointers
    // stored here.
    for (int i = 0; i < GROUP_COUNT; ++i)
        m_vGroups.append(new QVector<SItem>());
    InitGroups();
    // Only groups that received an entry are reported. The record is static and outlives this
    // object; building a second object adds no duplicates to it.
    for (int i = 0; i < GroupCount(); ++i)
        if (!m_vGroups[i]->isEmpty()) CRawModuleContentManagement::sSetGroupAvailable(i);
}

CRawModuleGroupData::~CRawModuleGroupData()
{
    std::puts("CRawModuleGroupData::~CRawModuleGroupData");
    std::fflush(stdout);
    // The vector holds plain pointers, so the lists are not freed by clearing it and are deleted
    // one by one first. References obtained from Group end here.
    for (QVector<SItem> *group : m_vGroups)
        delete group;
    m_vGroups.clear();
}

// An entry for a group out of range is dropped without a message, so a wrong group number in
// InitGroups shows up only as missing content.
void CRawModuleGroupData::AppendItem(int group, const SItem &item)
{
    if (Helper::MathIsIndexValid(group, GroupCount())) m_vGroups[group]->append(item);
}

// Translates at each call, so a name follows the translator installed now, unlike the headlines
// stored in the lists.
QString CRawModuleGroupData::sGetGroupName(int group)
{
    // The position is the group number used in InitGroups: 0 is Weißabgleich, 10 is Allgemein. A
    // new group needs a name at its position here as well as a block there; an array element
    // without an initialiser would be a null pointer.
    static const char *const names[GROUP_COUNT] = {
        QT_TRANSLATE_NOOP("CRawModuleGroupData", "Weißabgleich"),
        QT_TRANSLATE_NOOP("CRawModuleGroupData", "Entrauschen / Schärfen"),
        QT_TRANSLATE_NOOP("CRawModuleGroupData", "Farbbalance"),
        QT_TRANSLATE_NOOP("CRawModuleGroupData", "Belichtung"),
        QT_TRANSLATE_NOOP("CRawModuleGroupData", "Detail"),
        QT_TRANSLATE_NOOP("CRawModuleGroupData", "Farbfilter"),
        QT_TRANSLATE_NOOP("CRawModuleGroupData", "Farbe"),
        QT_TRANSLATE_NOOP("CRawModuleGroupData", "Palette"),
        QT_TRANSLATE_NOOP("CRawModuleGroupData", "Verzeichnung"),
        QT_TRANSLATE_NOOP("CRawModuleGroupData", "FX"),
        QT_TRANSLATE_NOOP("CRawModuleGroupData", "Allgemein"),
    };
    // The placeholder is returned as it stands, without a translation lookup.
    if (!Helper::MathIsIndexValid(group, GROUP_COUNT)) return QStringLiteral("___UNKNOWN___");
    return GroupText(names[group]);
}

const QVector<CRawModuleGroupData::SItem> &CRawModuleGroupData::Group(int group) const
{
    // Static, so that the reference returned for a bad group stays valid after the call.
    static const QVector<SItem> none;
    return Helper::MathIsIndexValid(group, GroupCount()) ? *m_vGroups[group] : none;
}

// Returns a copy. A bad group yields the empty list, in which no index is valid, so Item(99, 0)
// ends up as the default entry with item -1, just like a bad index in a good group.
CRawModuleGroupData::SItem CRawModuleGroupData::Item(int group, int index) const
{
    const QVector<SItem> &items = Group(group);
    return Helper::MathIsIndexValid(index, int(items.size())) ? items[index] : SItem();
}

void CRawModuleGroupData::InitGroups()
{
    // Entry builders: a control item, a headline (translated now, so it
    // follows the translator installed when the dialog is built) and a
    // separator of the given height, with or without a dividing line.
    int g = 0;
    // The three builders capture g by reference, so each assignment to g below redirects them to
    // another group. Setting g has to come before the entries of its block, or they land in the
    // previous group.
    auto item = [this, &g](EItem e) { AppendItem(g, SItem(e)); };
    auto headline = [this, &g](const char *text) {
        // The defaults are passed explicitly only to reach the text parameter. The caller marks
        // the literal, because the translation tools do not see it here.
        AppendItem(g, SItem(eITEM_HEADLINE, SItem::I_PARAM_DEFAULT, SItem::B_PARAM_DEFAULT, GroupText(text)));
    };
    // A separator reuses the general fields: separator(30, true) stores 30 in iParam and true in
    // bParam.
    auto separator = [this, &g](int height, bool line) { AppendItem(g, SItem(eITEM_SEPERATOR, height, line)); };

    // Call order is list order, and headlines and separators take an index too: here the headline
    // is 0, the temperature 1, the separator 2 with iParam 10, and the colour picker 3.
    g = 0;  // Weißabgleich
    headline(QT_TRANSLATE_NOOP("CRawModuleGroupData", "Chromatische Adaption"));
    item(eITEM_WHITEBALANCE_TEMPERATURE);
    separator(10, false);
    // One entry stands for the colour; the red, green and blue items of the spin box table are not
    // listed in any group.
    item(eITEM_WHITEBALANCE_COLORPICKER);

    // With three headlines and several separators in one list, eITEM_HEADLINE and eITEM_SEPERATOR
    // do not identify a single entry; only the position does. eITEM_DENOISE_NOISE is at index 4.
    g = 1;  // Entrauschen / Schärfen
    headline(QT_TRANSLATE_NOOP("CRawModuleGroupData", "Präzision"));
    item(eITEM_DENOISE_QUALITY);
    separator(30, true);
    headline(QT_TRANSLATE_NOOP("CRawModuleGroupData", "Bildrauschen"));
    item(eITEM_DENOISE_NOISE);
    separator(10, false);
    item(eITEM_DENOISE_COLOR);
    item(eITEM_DENOISE_COLORCLOUDS);
    item(eITEM_DENOISE_BANDING);
    item(eITEM_DENOISE_SMOOTH);
    item(eITEM_DENOISE_HOTPIXEL);
    separator(30, true);
    headline(QT_TRANSLATE_NOOP("CRawModuleGroupData", "Bildschärfe"));
    item(eITEM_DENOISE_SHARPEN);

    // 16 entries, 11 of them controls: three balance axes, then the white and the black block,
    // each with one general item before its three axes.
    g = 2;  // Farbbalance
    headline(QT_TRANSLATE_NOOP("CRawModuleGroupData", "Balance"));
    item(eITEM_COLORBALANCE_CR);
    item(eITEM_COLORBALANCE_MG);
    item(eITEM_COLORBALANCE_YB);
    separator(30, true);
    headline(QT_TRANSLATE_NOOP("CRawModuleGroupData", "Weißkorrektur"));
    item(eITEM_COLORBALANCE_WHITE);
    item(eITEM_COLORBALANCE_WHITE_CR);
    item(eITEM_COLORBALANCE_WHITE_MG);
    item(eITEM_COLORBALANCE_WHITE_YB);
    separator(30, true);
    headline(QT_TRANSLATE_NOOP("CRawModuleGroupData", "Schwarzkorrektur"));
    item(eITEM_COLORBALANCE_BLACK);
    item(eITEM_COLORBALANCE_BLACK_CR);
    item(eITEM_COLORBALANCE_BLACK_MG);
    item(eITEM_COLORBALANCE_BLACK_YB);

    g = 3;  // Belichtung
    headline(QT_TRANSLATE_NOOP("CRawModuleGroupData", "EV-Wert"));
    item(eITEM_EXPOSE_EV);
    item(eITEM_EXPOSE_EV_FINE);
    separator(30, true);
    headline(QT_TRANSLATE_NOOP("CRawModuleGroupData", "Helligkeit & Kontrast"));
    item(eITEM_EXPOSE_BRILLIANCE);
    item(eITEM_EXPOSE_GAMMA);
    item(eITEM_EXPOSE_DYN_BRIGHTNESS);
    item(eITEM_EXPOSE_CONTRAST);
    item(eITEM_EXPOSE_SOFTCONTRAST);
    separator(30, true);
    headline(QT_TRANSLATE_NOOP("CRawModuleGroupData", "Schatten & Licht"));
    item(eITEM_EXPOSE_SHADOWS);
    item(eITEM_EXPOSE_LIGHTS);
    item(eITEM_EXPOSE_BALANCE_SHADOWS);
    item(eITEM_EXPOSE_BALANCE_LIGHTS);
    item(eITEM_EXPOSE_BLACKPOINT);
    item(eITEM_EXPOSE_WHITEPOINT);

    // Both detail blocks have the same shape: the overall item, a gap without a line, then
    // shadows, midtones and lights.
    g = 4;  // Detail
    headline(QT_TRANSLATE_NOOP("CRawModuleGroupData", "Details"));
    item(eITEM_DETAIL_CLARITY);
    separator(10, false);
    item(eITEM_DETAIL_CLARITY_SHADOWS);
    item(eITEM_DETAIL_CLARITY_MIDTONES);
    item(eITEM_DETAIL_CLARITY_LIGHTS);
    separator(30, true);
    headline(QT_TRANSLATE_NOOP("CRawModuleGroupData", "Mikrodetails"));
    item(eITEM_DETAIL_MICRODETAIL);
    separator(10, false);
    item(eITEM_DETAIL_MICRODETAIL_SHADOWS);
    item(eITEM_DETAIL_MICRODETAIL_MIDTONES);
    item(eITEM_DETAIL_MICRODETAIL_LIGHTS);
    separator(30, true);
    headline(QT_TRANSLATE_NOOP("CRawModuleGroupData", "Weiche Details"));
    item(eITEM_DETAIL_SOFTDETAIL);

    // These entries make the group non-empty, so the constructor reports it as available even
    // though its items have no controls.
    g = 5;  // Farbfilter: items without controls
    item(eITEM_COLORFILTER_RED);
    item(eITEM_COLORFILTER_ORANGE);
    item(eITEM_COLORFILTER_YELLOW);
    item(eITEM_COLORFILTER_YELLOGREEN);
    item(eITEM_COLORFILTER_GREEN);
    item(eITEM_COLORFILTER_CYAN);
    item(eITEM_COLORFILTER_BLUE);
    item(eITEM_COLORFILTER_PURPLE);

    g = 6;  // Farbe
    headline(QT_TRANSLATE_NOOP("CRawModuleGroupData", "Farbfehlerkorrektur"));
    item(eITEM_COLOR_CA_GREEN);
    item(eITEM_COLOR_CA_BLUE);
    item(eITEM_COLOR_CA_RED);
    item(eITEM_COLOR_ABERRATION);
    separator(30, true);
    headline(QT_TRANSLATE_NOOP("CRawModuleGroupData", "Farbe"));
    item(eITEM_COLOR_DYNAMIC);
    item(eITEM_COLOR_INTENSITY);
    item(eITEM_COLOR_SHADOWS);
    item(eITEM_COLOR_LIGHTS);
    separator(30, true);
    headline(QT_TRANSLATE_NOOP("CRawModuleGroupData", "Farb FX"));
    item(eITEM_COLOR_PASTELL);
    item(eITEM_COLOR_BLEACHBYPASS);
    item(eITEM_COLOR_HUE);
    separator(30, true);
    headline(QT_TRANSLATE_NOOP("CRawModuleGroupData", "Farbkanäle"));
    item(eITEM_COLOR_GAMMA_RED);
    item(eITEM_COLOR_GAMMA_GREEN);
    item(eITEM_COLOR_GAMMA_BLUE);

    // The headline takes index 0, so the eight colours occupy 1 to 8.
    g = 7;  // Palette
    headline(QT_TRANSLATE_NOOP("CRawModuleGroupData", "Farbpalette"));
    item(eITEM_PALETTE_RED);
    item(eITEM_PALETTE_ORANGE);
    item(eITEM_PALETTE_YELLOW);
    item(eITEM_PALETTE_GREEN);
    item(eITEM_PALETTE_CYAN);
    item(eITEM_PALETTE_BLUE);
    item(eITEM_PALETTE_PURPLE);
    item(eITEM_PALETTE_MAGENTA);

    // This group opens with a control instead of a headline, so code walking the lists cannot
    // assume that index 0 is a headline.
    g = 8;  // Verzeichnung
    item(eITEM_DISTORTION_GRID);
    separator(15, true);
    headline(QT_TRANSLATE_NOOP("CRawModuleGroupData", "Objektiv-Verzeichnung"));
    item(eITEM_DISTORTION_LENS);
    item(eITEM_DISTORTION_VIGNETTE);
    separator(30, true);
    headline(QT_TRANSLATE_NOOP("CRawModuleGroupData", "Horizont & Perspektive"));
    item(eITEM_DISTORTION_ROTATEPICKER);
    item(eITEM_DISTORTION_VERTICAL);
    item(eITEM_DISTORTION_HORIZONTAL);
    item(eITEM_DISTORTION_ZOOM);
    separator(30, true);
    headline(QT_TRANSLATE_NOOP("CRawModuleGroupData", "Trapez-Korrektur"));
    item(eITEM_DISTORTION_TRAPEZV);
    item(eITEM_DISTORTION_TRAPEZH);
    item(eITEM_DISTORTION_STRETCHH);
    item(eITEM_DISTORTION_STRETCHV);
    separator(30, true);
    headline(QT_TRANSLATE_NOOP("CRawModuleGroupData", "Aspekt-Ratio"));
    item(eITEM_DISTORTION_ASPECT);
    item(eITEM_DISTORTION_SCROLLH);
    item(eITEM_DISTORTION_SCROLLV);
    // A gap without a line, since no headline and no new section follows, just the auto-fit item.
    separator(30, false);
    // The same item value marks a row of CRawModuleCheckBoxDescContainer, so FindItem there leads
    // from this entry to its description.
    item(eITEM_DISTORTION_AUTOFIT);

    g = 9;  // FX
    headline(QT_TRANSLATE_NOOP("CRawModuleGroupData", "Bildrettung"));
    item(eITEM_FX_FOG);
    item(eITEM_FX_HIGHLIGHTS);
    item(eITEM_FX_VEILINGGLARE);
    item(eITEM_FX_POLFILTER);
    separator(30, true);
    headline(QT_TRANSLATE_NOOP("CRawModuleGroupData", "Spezial-Effekte"));
    item(eITEM_FX_GAUSS_BLUR);
    item(eITEM_FX_AURA);
    item(eITEM_FX_SEPIA);
    item(eITEM_FX_GRAIN);
    item(eITEM_FX_FRACTALGRAIN);
    separator(30, true);
    headline(QT_TRANSLATE_NOOP("CRawModuleGroupData", "Verläufe"));
    item(eITEM_FX_ND_TOP);
    item(eITEM_FX_ND_BOTTOM);
    item(eITEM_FX_ND_LEFT);
    item(eITEM_FX_ND_RIGHT);

    // The single entry keeps this group from being empty and thus from being left out of the
    // available groups.
    g = 10;  // Allgemein
    item(eITEM_PANORAMA_MODE);
}
