#include "editors/selectivepainter/SePa_Project.h"

#include "editors/selectivepainter/SePa_Host.h"

bool CSePa_ProjectSection::Save(ISePa_Host &host, const QString &dataFolder) const
{
    (void)host;
    (void)dataFolder;
    return true;
}

bool CSePa_ProjectSection::Load(ISePa_Host &host, const QString &dataFolder)
{
    (void)host;
    (void)dataFolder;
    return true;
}
