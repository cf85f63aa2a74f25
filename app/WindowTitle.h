#pragma once
// The main window's title: product, edition, build, and what is being
// worked on (the project with a mark for unsaved changes, or the image and
// the number of further images of the series).

#include <QString>

struct SWindowTitleInput
{
    QString sProduct;     // translated product name
    QString sEdition;     // translated edition
    QString sBits;        // translated "64-Bit"
    QString sCaptionText; // " - " + the link file's caption, or empty
    QString sPluginType;  // "FILTER" in filter-plug-in mode
    QString sProjectPath; // empty for an unsaved project
    bool bUnsaved = false;
    bool bHasSeries = false;
    QString sMasterPath; // empty when the series has no master
    int iImageCount = 0;
};

inline constexpr const char *kWindowTitleVersion = "V3.31.03465";

QString WindowTitleFor(const SWindowTitleInput &in);

// The running-time band handed to the online counter when the window closes.
const char *DurationBandCode(unsigned seconds);
