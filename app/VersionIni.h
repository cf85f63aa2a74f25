#pragma once
// This program's entry in the folder shared by the product family
// ("~/Ostello Series/"): one INI file per installed family program, which
// the others read to offer it as a target for the result image.

#include <QString>

// "<home>/Ostello Series/".
QString SiblingFolder();

// Writes "Varnook Ostello 3 Pro.ini" in the sibling folder: the program's
// folder, its display name and identifier, and its version numbers. Keys
// already in the file that are not written here survive. False, with the
// reason in error when given, when the file could not be written; the old
// file then stays.
bool WriteVersionIni(QString *error = nullptr);
