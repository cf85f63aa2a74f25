#pragma once
// Helpers of the texture tests: user slots filled in the core's store and
// texture files in a temporary per-user folder.

#include "editors/textures/UserTextures.h"

#include "core/runtime/MP_textures.h"
#include "tests/support/TestEnv.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstring>

namespace textest {

// Slot as a loaded user texture (1024 x 1024 RGB888), every byte from f(i).
template <typename F> inline void fillSlot(int slot, F f)
{
    MP_UI_AllocTextureData(slot, usertextures::kSide, usertextures::kSide, 3, 1);
    auto *p = static_cast<std::uint8_t *>(MP_UI_GetTexturePointer(slot));
    for (qint64 i = 0; i < usertextures::kBlockBytes; ++i)
        p[i] = std::uint8_t(f(i));
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A per-user folder of its own (ends in "/").
inline QString userFolder(const char *name)
{
    const QString dir = testenv::makeTempDir(QString::fromLatin1(name)) + "/";
    QDir(dir + "textures").removeRecursively();
    return dir;
}

} // namespace textest
