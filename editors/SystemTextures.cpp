/*
 * Builds the fixed table that ties texture file names to slots, sizes, thumbnail kinds and
 * packing, and tells whether a family is switched on. Each add() line expands into one row per
 * file, and the table is built once, on first use. Row order matters: where two rows name one
 * slot, the loader keeps the later one, and the rows of a family stand together because
 * RunSystemTextureTable marks a family's fixed slots whenever the family changes.
 */
#include "editors/SystemTextures.h"

#include <cstdio>

namespace textures {

namespace {

// One family row: files prefix01..prefixNN (or prefix1..prefixN with one
// digit, or a single file without number) into consecutive slots.
void add(std::vector<SSystemTexture> &t, ETextureFamily family, const char *prefix, int first, int last, int slot,
         int w, int h, int type, bool rgb888, int digits = 2)
{
    // The slot counts from the first file number, not from the number itself: 2d_Fabric with files
    // 1 to 7 and slot 4 fills slots 4 to 10.
    for (int n = first; n <= last; ++n) {
        char name[64];
        if (digits == 0)
            std::snprintf(name, sizeof name, "%s.dat", prefix);
        else if (digits == 1)
            std::snprintf(name, sizeof name, "%s%d.dat", prefix, n);
        else
            std::snprintf(name, sizeof name, "%s%02d.dat", prefix, n);
        t.push_back({name, slot + (n - first), w, h, type, rgb888, family});
    }
}

std::vector<SSystemTexture> build()
{
    std::vector<SSystemTexture> t;
    // The sum of all rows below. It only saves reallocations, but keep it in step when rows are
    // added.
    t.reserve(583);
    const auto D = eFamily2d;
    add(t, D, "2d_structure", 1, 1, 2, 993, 993, 0, false, 0);
    add(t, D, "2d_cubes", 1, 1, 3, 512, 512, 0, false, 0);
    add(t, D, "2d_Fabric", 1, 7, 4, 512, 512, 0, true);
    add(t, D, "2d_crack", 1, 7, 11, 512, 512, 0, true);
    add(t, D, "2d_paper", 1, 7, 18, 512, 512, 0, true);
    add(t, D, "2d_metal", 1, 7, 25, 512, 512, 0, true);
    const int puzzle[7][2] = {{1024, 768}, {768, 1024}, {512, 512}, {1024, 1024}, {1024, 768}, {768, 1024}, {512, 512}};
    // The sizes differ from file to file, so each gets a call of its own with first equal to last.
    // For i = 2 that is 2d_puzzle3.dat in slot 35 at 512 x 512.
    for (int i = 0; i < 7; ++i)
        add(t, D, "2d_puzzle", i + 1, i + 1, 33 + i, puzzle[i][0], puzzle[i][1], 0, true, 1);
    // Slots 40 to 45 are repeated in fixedSlotOf in the texture loader, as are those of
    // 2d_structure, 2d_cubes, nat_snow, nat_moon and gr_grain; move them in both places.
    add(t, D, "2d_bubble", 1, 6, 40, 128, 128, 0, false, 1);
    add(t, D, "2d_linen", 1, 7, 46, 512, 512, 0, true);
    add(t, D, "2d_wave", 1, 4, 400, 1024, 1024, 0, true);
    add(t, D, "2d_pbrush", 1, 32, 440, 64, 64, 0, false);
    add(t, D, "2d_chalk", 1, 4, 510, 512, 512, 1, true);
    add(t, D, "2d_theme", 1, 4, 540, 384, 384, 1, false);
    add(t, D, "2d_Aquarell", 1, 16, 770, 128, 128, 0, false);
    add(t, D, "2d_harmonic", 1, 30, 950, 50, 50, 1, false);
    add(t, eFamilyCd0, "cd0_flag", 1, 32, 360, 1024, 768, 1, true);
    add(t, eFamilyCd0, "cd0_motiv_", 1, 10, 420, 1024, 768, 1, true);
    add(t, eFamilyCd2, "cd2_hwmotiv", 1, 18, 480, 1024, 1024, 1, true);
    const auto A = eFamilyAn;
    // Shares slots 18 to 24 with 2d_paper; with both families on, these later rows win.
    add(t, A, "an_paper", 1, 7, 18, 512, 512, 0, true);
    add(t, A, "an_lierr", 1, 10, 680, 1024, 1024, 1, true);
    add(t, A, "an_stone", 1, 28, 200, 512, 512, 0, true);
    add(t, A, "an_Staub", 1, 7, 61, 512, 512, 0, false);
    add(t, A, "an_Bokeh", 1, 32, 68, 64, 64, 0, false);
    add(t, A, "an_light", 1, 30, 110, 512, 512, 1, false);
    add(t, A, "an_tone", 1, 32, 140, 128, 128, 1, false);
    add(t, A, "an_vignette", 1, 21, 240, 320, 320, 1, true);
    add(t, A, "an_double", 1, 12, 280, 768, 768, 2, true);
    add(t, A, "an_frame", 1, 30, 300, 1024, 1024, 1, true);
    add(t, A, "an_obscura", 1, 6, 340, 1024, 1024, 3, true);
    // Takes slot 32, the gap between 2d_metal (25 to 31) and 2d_puzzle (33 to 39).
    add(t, eFamilyNat, "nat_snow", 1, 1, 32, 576, 640, 1, false, 0);
    add(t, eFamilyNat, "nat_moon", 1, 1, 1, 1000, 1000, 0, true, 0);
    add(t, eFamilyNat, "nat_fog", 1, 8, 520, 512, 512, 1, true);
    const auto L = eFamilyLi;
    add(t, L, "li_glow", 1, 24, 600, 1000, 1000, 1, true);
    add(t, L, "li_border", 1, 24, 630, 1000, 1000, 1, true);
    add(t, L, "li_bokeh", 1, 18, 660, 64, 64, 0, false);
    // Shares slots 680 to 689 with an_lierr, again with the later row winning.
    add(t, L, "li_lierr", 1, 10, 680, 1024, 1024, 1, true);
    add(t, L, "li_firework", 1, 18, 720, 512, 512, 1, true);
    add(t, L, "li_spot", 1, 24, 740, 600, 600, 1, true);
    add(t, L, "li_window", 1, 10, 790, 1000, 1000, 1, true);
    add(t, L, "li_laser", 1, 12, 930, 1000, 1000, 1, true);
    add(t, eFamilyGrain, "gr_grain", 1, 18, 900, 64, 64, 0, false);
    return t;
}

} // namespace

const std::vector<SSystemTexture> &SystemTextureTable()
{
    // A local static is initialised once even with several threads calling, and references to its
    // rows stay valid until the program ends.
    static const std::vector<SSystemTexture> table = build();
    return table;
}

bool STextureFamilies::On(ETextureFamily family) const
{
    switch (family) {
    case eFamily2d: return b2d;
    case eFamilyCd0: return bCd0;
    case eFamilyCd2: return bCd2;
    case eFamilyAn: return bAn;
    case eFamilyNat: return bNat;
    case eFamilyLi: return bLi;
    case eFamilyGrain: return true;
    }
    // Reached only by a value outside the enumerators above; a new family needs its own case or
    // its rows are never loaded.
    return false;
}

} // namespace textures
