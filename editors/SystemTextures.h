#pragma once
// The program's fixed system textures: which file goes into which slot of
// the core's texture store, at which size, drawn how and packed how. One
// table serves the loader, the build-time texture generator and the tests.
// Plain C++ without Qt, so the generator can use it as it stands.

#include <string>
#include <vector>

namespace textures {

// The texture families an add-on can declare; the grain always loads.
enum ETextureFamily { eFamily2d, eFamilyCd0, eFamilyCd2, eFamilyAn, eFamilyNat, eFamilyLi, eFamilyGrain };

struct SSystemTexture {
    std::string sName;   // raw file name, "gr_grain01.dat"
    int iSlot = 0;
    int iWidth = 0;
    int iHeight = 0;
    int iType = 0;       // thumbnail kind, 0..3
    bool bRGB888 = false;
    ETextureFamily eFamily = eFamilyGrain;
};

// Every row in the order the loader runs them (583 rows).
const std::vector<SSystemTexture> &SystemTextureTable();

// Which families the accepted add-ons declare.
struct STextureFamilies {
    bool b2d = false, bCd0 = false, bCd2 = false, bAn = false, bNat = false, bLi = false;
    bool On(ETextureFamily family) const;
};

} // namespace textures
