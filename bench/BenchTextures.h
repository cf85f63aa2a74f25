#pragma once
// Every system texture in its slot, as the program holds them when a preset
// of any texture family runs: for benchmarks that run presets without the
// main window, which loads them with the first photo.
#include "core/runtime/MP_textures.h"
#include "editors/SystemTextures.h"
#include "editors/TextureLoader.h"
#include "platform/Paths.h"

namespace mpbench {

inline void loadSystemTextures()
{
    textures::STextureFamilies all;
    all.b2d = all.bCd0 = all.bCd2 = all.bAn = all.bNat = all.bLi = true;
    const textures::STextureFolders folders{QString(), QString(), platform::programDataFolder() + "textures/"};
    textures::RunSystemTextureTable(all, [&](const textures::SSystemTexture &t) {
        MP_UI_SetTextureNeeded(t.iSlot, 1);
        textures::LoadTexture(folders, QString::fromStdString(t.sName), t.iSlot, t.iWidth, t.iHeight, 6, t.iType, 0,
                              t.bRGB888 ? 1 : 0);
    });
}

} // namespace mpbench
