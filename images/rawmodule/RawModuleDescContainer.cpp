/*
 * Fills the spin box and check box tables with their fixed rows while the containers are being
 * constructed. Each row ties a control item to the record value it edits and carries its texts,
 * translated at that moment, so the translator has to be installed before a container is built.
 */
#include "images/rawmodule/RawModuleDescContainer.h"

#include <QCoreApplication>

namespace {

// The border colour of a white-balance spin box in front of its own style.
QString SpinBoxStyle(unsigned int rgb)
{
    // The colour's name as "#rrggbb" in lower case.
    const QString name = QLatin1Char('#') + QString::number(rgb & 0xffffffu, 16).rightJustified(6, QLatin1Char('0'));
    // Short values were padded on the left, so 0xff arrives here as #0000ff.
    return QStringLiteral("QSpinBox { border-style: solid; border-width: 2px; border-color: %1; }").arg(name);
}

} // namespace

CRawModuleSpinBoxDescContainer::CRawModuleSpinBoxDescContainer()
{
    struct SRow {
        CRawModuleGroupData::EItem eItem;
        SRawModuleData::EValueFloat eValue;
        unsigned int uiBorder;
    };
    // The rows differ only in item, value and border colour; the loop gives them the same numeric
    // settings and tooltip.
    static const SRow rows[] = {
        {CRawModuleGroupData::eITEM_WHITEBALANCE_RED, SRawModuleData::eWHITEBALANCE_RED, 0xbf2f2fu},
        {CRawModuleGroupData::eITEM_WHITEBALANCE_GREEN, SRawModuleData::eWHITEBALANCE_GREEN, 0x1f6f1fu},
        {CRawModuleGroupData::eITEM_WHITEBALANCE_BLUE, SRawModuleData::eWHITEBALANCE_BLUE, 0x3f3fdfu},
    };
    for (const SRow &row : rows) {
        // The macro only marks the literal for the translation tools and returns it unchanged. Its
        // context must equal the first argument of translate, or the lookup finds nothing.
        const QString tooltip = QCoreApplication::translate(
            "CRawModuleSpinBoxDescContainer",
            QT_TRANSLATE_NOOP("CRawModuleSpinBoxDescContainer", "tooltip Raw Adjust Window Weißabgleich Farbe"));
        Append(SRawModuleSpinBoxDesc(SRawModuleValueDescFloat(row.eItem, -1, row.eValue), 0, 255, 255,
                                     SpinBoxStyle(row.uiBorder), tooltip));
    }
}

CRawModuleCheckBoxDescContainer::CRawModuleCheckBoxDescContainer()
{
    // The literals are marked at the calls below because the translation tools cannot see through
    // the variable source.
    auto text = [](const char *source) { return QCoreApplication::translate("CRawModuleCheckBoxDescContainer", source); };
    Append(SRawModuleCheckBoxDesc(
        SRawModuleValueDescBool(CRawModuleGroupData::eITEM_DISTORTION_AUTOFIT, -1, SRawModuleData::eDISTORTION_AUTOFIT),
        true, 20, text(QT_TRANSLATE_NOOP("CRawModuleCheckBoxDescContainer", "Automatisch einpassen")),
        text(QT_TRANSLATE_NOOP("CRawModuleCheckBoxDescContainer", "tooltip Raw Adjust Window DistortionAutofit"))));
    // Append order fixes the row index: auto-fit is 0, panorama mode is 1.
    Append(SRawModuleCheckBoxDesc(
        SRawModuleValueDescBool(CRawModuleGroupData::eITEM_PANORAMA_MODE, -1, SRawModuleData::ePANORAMA_MODE), false,
        15, text(QT_TRANSLATE_NOOP("CRawModuleCheckBoxDescContainer", "360-Grad Panorama-Modus")),
        text(QT_TRANSLATE_NOOP("CRawModuleCheckBoxDescContainer", "tooltip Raw Adjust Window PanoramaMode"))));
}

CRawModuleValueContainer::CRawModuleValueContainer(QObject *parent) : QObject(parent) {}
