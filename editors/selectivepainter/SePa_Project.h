#pragma once
// The painter's part of a project: its own folder "SelectivePainter" in the
// project's data folder, with one INI file of every parameter record and
// one raw data file per occupied mask and composite picture.

#include <QString>

class ISePa_Host;

class CSePa_ProjectSection
{
public:
    // Writes the folder below dataFolder. A failure is reported through
    // IProject::ReportSaveFailure so the project writer keeps the previous
    // project; false in that case.
    bool Save(ISePa_Host &host, const QString &dataFolder) const;
    // Reads the folder below dataFolder into the host's containers and
    // records. Files that are missing or short are named in the log and
    // their slots left unoccupied; the other masks load.
    bool Load(ISePa_Host &host, const QString &dataFolder);
};
