#pragma once
// The other programs of the photo-program family. Every family program
// writes one INI file about itself into the shared sibling folder at each
// start; reading them all tells which siblings are installed, for the
// send-to-sibling entry of the tool bar.

#include <QString>
#include <QStringList>

#include <ostream>

struct SSiblingList
{
    QStringList displayNames; // in list order
    QStringList applications; // their application identifiers, index for index
    QStringList executables;  // their programs (Path + "/" + Display_Name), index for index
};

// Reads every "*.ini" of `folder` (ending in "/"), in name order, and lists
// the programs ordered by family (rising), then generation (falling, 4..0),
// then file name. This program (family 11, generation 3) is left out, and
// so is a program whose executable (Path + "/" + Display_Name) is gone.
// Writes the list between two lines of underscores to `log`.
SSiblingList LoadSiblingList(const QString &folder, std::ostream &log);
