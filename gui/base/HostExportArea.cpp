/*
 * Turns the host's name and the start mode into four independent flags; an unknown or empty string
 * leaves its flags false.
 */
#include "gui/base/HostExportArea.h"

SHostExportVisibility HostExportVisibility(const QString &application, const QString &mode)
{
    SHostExportVisibility v;
    v.lightroom = application == QLatin1String("Lightroom");
    v.photoshop = application == QLatin1String("Photoshop");
    v.photoshopElements = application == QLatin1String("Photoshop Elements");
    v.cancel = mode == QLatin1String("FILTER");
    return v;
}
