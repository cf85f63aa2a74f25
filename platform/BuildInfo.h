#pragma once
// Constants of this build that the desktop integration also uses: the
// program's display name (the file name of its executable) and its
// identifier (the name of its desktop entry, by which launchers start it).
// Both are set once in the build files.

#include <QString>

namespace platform {

// "VarnookOstello": the executable's file name.
QString displayName();

// Reverse-domain identifier; "<identifier>.desktop" is the desktop entry.
QString applicationId();

} // namespace platform
