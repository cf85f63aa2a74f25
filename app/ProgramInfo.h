#pragma once
// Identity and version of this program.

#include <QString>

namespace ProgramInfo {

inline constexpr int kVersionFamily = 11;  // product number in the family
inline constexpr int kVersionVersion = 3;  // generation within the product
inline constexpr int kVersionMajor = 3;
inline constexpr int kVersionMinor = 31;
inline constexpr int kVersionBuild = 3465;

// "VARNOOK_OSTELLO_3_3_FCDF957E".
inline QString ProgramId() { return QStringLiteral("VARNOOK_OSTELLO_%1_%2_FCDF957E").arg(3).arg(3); }

// "3.31.3465".
inline QString VersionText()
{
    return QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionBuild);
}

} // namespace ProgramInfo
