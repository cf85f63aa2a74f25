#pragma once
// The pictures of the system textures that are drawn rather than loaded,
// the same on every build: the lens apertures of the two bokeh operators
// and the colour schemes of the colour-scheme operator. Plain C++, shared
// by the build-time texture generator and the tests.
//
// Apertures (slots 68..99 and 660..677): RGB48, the aperture's
// transmission in the green channel (0 outside, up to 65535 inside), red and
// blue equal to green. Discs, rings, 5- to 9-blade polygons, rounded
// polygons and a few shapes; the shape stays inside the picture so that a
// turned copy loses nothing.
//
// Chalk papers (slots 510..513): RGB48, a tileable paper grain in the
// green channel (red and blue equal to it), mostly bright with darker
// pits: a fine even grain, laid paper, a rough grain and fibres.
//
// Brush stamps (slots 440..471) and watercolour blots (slots 770..785):
// RGB48, the stamp's mask in the high byte of green (0..255; 3 or less
// does not paint, and everything outside the stamp is 0), red and blue
// equal to green. The brushes are strokes of 32 angles, widths and
// bristle patterns with tapered ends; the blots are irregular wet patches
// with a darker rim where the water dried and a granulated inside.
//
// Moon face (slot 1): RGB48, a grey moon surface filling the whole square
// (the moon operator maps the square onto its disc's bounding square):
// fine grain, darker maria and craters with darker floors and brighter
// rims, faintly warm.
//
// Snow atlas (slot 32): RGB48, 576 x 640, 9 x 10 tiles of 64 x 64. Tile
// columns 0..7 hold flake shapes, one tile row per size class 0..9, each
// filling the window b .. 63 - b (b = 3 x class) with a soft core; tile
// column 8 holds soft bright modulation tiles. Red and blue equal green.
//
// Fog (slots 520..527): RGB48, seamless in both directions (the left
// column continues the right one, the top row the bottom one), the fog's
// density in the green channel (red and blue equal to it): soft clouds
// of growing detail from slot 520 (broad, calm banks) to 527 (fine,
// broken wisps).
//
// Theme sheets (slots 540..543): RGB48, 6 x 6 small pictures of a theme
// (warm evenings, sea, woods, town lights), each a sky-to-ground gradient
// with a sun or moon disc and a band of hills or houses, so that the
// photo mosaic has blocks of many brightnesses and colours to choose from.
//
// Flags (slots 360..391): RGB48 read back as 8-bit RGB, 32 geometric
// flags of our own: bands across or down, crosses, saltires, discs,
// diagonal splits, hoist triangles and a star in a canton over stripes, in
// four colour sets.
//
// Motifs (slots 420..429 football, 480..497 Halloween): RGB48 read back as
// 8-bit RGB, white wherever the photograph is to stay (the motif operators
// multiply by them): balls with their patches, pitch strips and goal nets;
// pumpkins with glowing faces, bats, moons, webs and ghosts.
//
// Cube sheet (slot 3): RGB48, 512 x 512, 8 bands of 64 rows; band m - 1
// holds the cube of size m from its top left corner, a hexagon 4m + 2
// texels wide of a bright top face and a lit and a shaded side face
// (43690 keeps a colour), red 0 outside the cube.
//
// Bubbles (slots 40..45): RGB48, thin iridescent films, clear in the
// middle and bright at the rim with a highlight, black outside.
//
// Colour schemes (slots 950..979): RGB48, a smooth field of the scheme's
// two or three key colours across the picture with light grain, so that
// its channel quantiles and hue distribution describe the scheme.

#include <cstdint>
#include <vector>

namespace textures {

bool IsApertureSlot(int slot);
bool IsSchemeSlot(int slot);

// w x h RGB48 pixels, row-major; empty for a slot of another kind or an
// empty size.
std::vector<std::uint16_t> DrawAperture(int slot, int w, int h);
std::vector<std::uint16_t> DrawScheme(int slot, int w, int h);
bool IsChalkSlot(int slot);
std::vector<std::uint16_t> DrawChalk(int slot, int w, int h);
bool IsBrushSlot(int slot);
bool IsWatercolourSlot(int slot);
std::vector<std::uint16_t> DrawBrush(int slot, int w, int h);
std::vector<std::uint16_t> DrawWatercolour(int slot, int w, int h);
bool IsMoonSlot(int slot);
std::vector<std::uint16_t> DrawMoon(int slot, int w, int h);
bool IsSnowSlot(int slot);
std::vector<std::uint16_t> DrawSnowAtlas(int slot, int w, int h);
bool IsFogSlot(int slot);
std::vector<std::uint16_t> DrawFog(int slot, int w, int h);

bool IsThemeSheetSlot(int slot);
std::vector<std::uint16_t> DrawThemeSheet(int slot, int w, int h);

bool IsFlagSlot(int slot);
bool IsFootballMotifSlot(int slot);
bool IsHalloweenMotifSlot(int slot);
std::vector<std::uint16_t> DrawFlag(int slot, int w, int h);
std::vector<std::uint16_t> DrawMotif(int slot, int w, int h);

bool IsCubeSheetSlot(int slot);
std::vector<std::uint16_t> DrawCubeSheet(int slot, int w, int h);

bool IsBubbleSlot(int slot);
std::vector<std::uint16_t> DrawBubble(int slot, int w, int h);

// Structure textures (resources/generate/TextureShapesStructure.cpp), all
// RGB48. IsStructureSlot: a slot of any structure operator's "Typ" range;
// IsStructureRangeEnd: the first or last slot of such a range (what a test
// build draws, the others staying flat grey).
bool IsStructureSlot(int slot);
bool IsStructureRangeEnd(int slot);
//
// - light structures (slots 110..139): soft coloured beams fanning out
//   from beyond an edge over black, broken by faint haze;
// - tone structures (slots 140..171): smooth seamless fields between two
//   hues of the slot with light mottling;
// - double-exposure pictures (slots 280..291, loaded as 8-bit RGB): skies
//   over ridges of hills with clouds and trees.
bool IsStructureLightSlot(int slot);
bool IsStructureToneSlot(int slot);
bool IsStructureDoubleSlot(int slot);
std::vector<std::uint16_t> DrawStructureLight(int slot, int w, int h);
std::vector<std::uint16_t> DrawStructureTone(int slot, int w, int h);
std::vector<std::uint16_t> DrawStructureDouble(int slot, int w, int h);
// Glass (slot 2, 16-bit RGB), tiling seamlessly: hammered glass, a lens in
// every cell of a Voronoi pattern; red and blue the slopes across and down
// about 0.5 (within 0.1 .. 0.9), green the height.
bool IsGlassSlot(int slot);
std::vector<std::uint16_t> DrawGlass(int slot, int w, int h);
// Relief textures (slots 4..31, 33..39, 46..52, 200..227, 400..403, loaded
// as 8-bit RGB), tiling seamlessly: jigsaw pieces (33..39), waves
// (400..403) and hammered metal (25..31) as normal maps (red and blue the
// slopes about 0.5, green the shade); paper (18..24) a bright grain in green
// with a faint displacement field in red and blue; cracks (11..17), fabrics
// (4..10), linen (46..52) and stone (200..227) a shade in green about 0.55
// (cracks, fabrics, linen) or 0.45 (stone), red and blue 0.5.
bool IsReliefSlot(int slot);
std::vector<std::uint16_t> DrawRelief(int slot, int w, int h);
// Whole-picture textures (loaded as 8-bit RGB): vignette masks (slots
// 240..260, grey, bright in the middle and dark at a mottled rim), film
// frames (300..329, a bright window with rounded corners in a dark film
// border with sprocket holes) and projection maps (340..345, green rising
// towards the rim, red a soft leak of light from one side).
bool IsFrameTextureSlot(int slot);
std::vector<std::uint16_t> DrawFrameTexture(int slot, int w, int h);
// Dust sheets (slots 61..67, 16-bit RGB): 4 x 4 tiles, each holding one
// speck (a rough blot or a curled fibre) inside a clear margin, clear
// texels at 65535 and dust below 65000, the darker the denser.
bool IsDustSheetSlot(int slot);
std::vector<std::uint16_t> DrawDustSheet(int slot, int w, int h);
// Light textures over black (loaded as 8-bit RGB): glows with rays (slots
// 600..623), spots of light along the border (630..653), warm leaks from
// an edge (680..689), firework bursts (720..737), spot lights (740..763),
// window panes (790..799) and thin laser beams (930..941).
bool IsLightTextureSlot(int slot);
std::vector<std::uint16_t> DrawLightTexture(int slot, int w, int h);

// Every drawn slot (resources/generate/TextureShapesAll.cpp, which needs
// both shape files): IsDrawnSlot tells whether some drawing covers the slot,
// DrawSystemTexture draws it (empty for a slot no drawing covers, which the
// generator writes flat grey).
bool IsDrawnSlot(int slot);
std::vector<std::uint16_t> DrawSystemTexture(int slot, int w, int h);

} // namespace textures
