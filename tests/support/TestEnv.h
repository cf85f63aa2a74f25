#pragma once
// What every test process gets before its first test: a temporary HOME that
// is removed at exit and the offscreen Qt platform.

#include <QString>

namespace testenv {

// The temporary folder HOME points at.
QString homeFolder();

// A new empty folder inside the temporary home, for one test's files.
QString makeTempDir(const QString &name);

} // namespace testenv
