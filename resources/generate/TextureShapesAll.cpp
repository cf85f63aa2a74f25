// Which drawing each system texture slot gets: the one place that maps a
// slot to its drawing, used by the texture generator and the tests.

#include "resources/generate/TextureShapes.h"

namespace textures {

namespace {

using Draw = std::vector<std::uint16_t> (*)(int, int, int);

// Walks the table from the top and returns the drawing of the first row whose test accepts the
// slot, so row order would decide between overlapping ranges.
Draw drawingOf(int slot)
{
    struct Kind {
        bool (*is)(int);
        Draw draw;
    };
    // A new kind of texture needs a row here, or its slots count as undrawn. Both motif ranges
    // share DrawMotif, which receives the slot as well.
    static const Kind kinds[] = {
        {IsApertureSlot, DrawAperture},
        {IsSchemeSlot, DrawScheme},
        {IsChalkSlot, DrawChalk},
        {IsBrushSlot, DrawBrush},
        {IsWatercolourSlot, DrawWatercolour},
        {IsMoonSlot, DrawMoon},
        {IsSnowSlot, DrawSnowAtlas},
        {IsFogSlot, DrawFog},
        {IsThemeSheetSlot, DrawThemeSheet},
        {IsStructureLightSlot, DrawStructureLight},
        {IsStructureToneSlot, DrawStructureTone},
        {IsStructureDoubleSlot, DrawStructureDouble},
        {IsGlassSlot, DrawGlass},
        {IsReliefSlot, DrawRelief},
        {IsFrameTextureSlot, DrawFrameTexture},
        {IsDustSheetSlot, DrawDustSheet},
        {IsLightTextureSlot, DrawLightTexture},
        {IsFlagSlot, DrawFlag},
        {IsFootballMotifSlot, DrawMotif},
        {IsHalloweenMotifSlot, DrawMotif},
        {IsCubeSheetSlot, DrawCubeSheet},
        {IsBubbleSlot, DrawBubble},
    };
    for (const Kind &k : kinds)
        if (k.is(slot))
            return k.draw;
    return nullptr;
}

} // namespace

bool IsDrawnSlot(int slot)
{
    // Looks at the slot alone: a drawn slot can still give an empty picture, as slot 2 does when w
    // or h is below 1.
    return drawingOf(slot) != nullptr;
}

std::vector<std::uint16_t> DrawSystemTexture(int slot, int w, int h)
{
    const Draw draw = drawingOf(slot);
    // The null check keeps an uncovered slot from calling through a null pointer.
    return draw ? draw(slot, w, h) : std::vector<std::uint16_t>();
}

} // namespace textures
