/*
 * Builds the main window's title from a filled record and maps a running time to a fixed band
 * code; both results depend on the arguments alone.
 */
#include "app/WindowTitle.h"

QString WindowTitleFor(const SWindowTitleInput &in)
{
    QString document;
    // Filter mode outranks an open project, and a project path outranks the series.
    if (in.sPluginType == QLatin1String("FILTER"))
        document.clear();
    else if (!in.sProjectPath.isEmpty())
        document = QStringLiteral(" - ") + (in.bUnsaved ? QStringLiteral("*") : QString()) + in.sProjectPath;
    else if (in.bHasSeries)
    {
        if (!in.sMasterPath.isEmpty())
            document = QStringLiteral(" - ") + in.sMasterPath;
        // Independent of the master path: three images without a master give just " (+2)".
        if (in.iImageCount > 1)
            document += QStringLiteral(" (+%1)").arg(in.iImageCount - 1);
    }
    // One multi-argument fill: a "%" inside an argument is not expanded again.
    QString title = QStringLiteral("%1 %2 %3 %4- %5%6%7%8")
                        .arg(in.sProduct, in.sEdition, QStringLiteral("(") + in.sBits + QStringLiteral(")"),
                             QString(), QLatin1String(kWindowTitleVersion), QString(), in.sCaptionText, document);
    // Each pass halves a run of spaces, rounding up, so five passes bring up to 32 down to one.
    for (int i = 0; i < 5; ++i)
        title.replace(QStringLiteral("  "), QStringLiteral(" "));
    return title;
}

const char *DurationBandCode(unsigned d)
{
    // Bounds are exclusive and tested in ascending order: 59 stays here, 60 falls to the next
    // band.
    if (d < 60)
        return "0030_Duration001Min";
    if (d < 120)
        return "0031_Duration002Min";
    if (d < 300)
        return "0032_Duration005Min";
    if (d < 600)
        return "0033_Duration010Min";
    if (d < 1800)
        return "0034_Duration030Min";
    if (d < 3600)
        return "0035_Duration060Min";
    return "0036_DurationMoreMin";
}
