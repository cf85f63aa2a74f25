#pragma once
// The colour module's section of a project: "ColorModule.ini" in the folder
// "ColorModule" of the project's data folder, holding the display settings
// and the layer list. The file is written through the platform's settings
// writer (a complete file replaces the old one or nothing happens); the
// folder's other files are removed only after that. Loading treats the
// file as outside input: counts and indices are bounded and every value
// passes its field's clamp.

#include "editors/colormodule/CM_LayerData.h"

#include <QString>

namespace ColorModule {

// The display group's settings (real-time update, the colours of the
// modified-area mask and of the pick mask).
struct SDisplaySettings
{
    static const char *const strSAVE_GROUP_NAME; // "DisplayControls"
    enum { eMM_COLORS = 8, ePM_COLORS = 2 };

    bool m_bRealtimeUpdate = true;
    int m_iMMColor = 0;
    int m_iPMColor = 0;

    bool operator==(const SDisplaySettings &o) const
    {
        return m_bRealtimeUpdate == o.m_bRealtimeUpdate && m_iMMColor == o.m_iMMColor && m_iPMColor == o.m_iPMColor;
    }
};

class CProjectSection
{
public:
    static const char *const STR_DIR_NAME;          // "ColorModule"
    static const char *const ID_FILE_VERSION_MAJOR; // "VersionMajor"
    static const char *const ID_FILE_VERSION_MINOR; // "VersionMinor"
    enum { eMAX_LAYERS = 6 };

    // folder + "/ColorModule.ini".
    static QString SettingsFilepath(const QString &folder);

    // Writes the section into dataFolder/ColorModule. False, with a reason
    // in error, when the folder could not be made or the file not written;
    // the old section then stays as it was.
    static bool Save(const QString &dataFolder, const SDisplaySettings &display, const TLayerList &layers,
                     QString *error = nullptr);

    // Reads the section of dataFolder: display and layers start from their
    // defaults (no layers) and are filled only from a section of major
    // version 1; at most six layers are read. True when such a section was
    // read.
    static bool Load(const QString &dataFolder, SDisplaySettings &display, TLayerList &layers);
};

} // namespace ColorModule
