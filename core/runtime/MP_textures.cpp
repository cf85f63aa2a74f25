/*
 * Keeps numbered texture slots as parallel arrays, one index addressing a slot's pointer, sizes,
 * type and item size. A slot owns its malloc block: allocating and adopting both empty the slot,
 * check the size and then record the new block, while MP_UI_SetTextureData swaps the pointer in
 * directly. A null pointer marks an empty slot. Nothing here locks, so callers must keep changes
 * to a slot apart from its use.
 */
#include "core/runtime/MP_textures.h"

#include <cstdlib>

void *MP_texturePointer[MP_MAX_TEXTURES] = {};
std::int32_t MP_textureSizeX[MP_MAX_TEXTURES];
std::int32_t MP_textureSizeY[MP_MAX_TEXTURES];
std::int32_t MP_textureTyp[MP_MAX_TEXTURES] = {};
std::int32_t MP_textureItemsize[MP_MAX_TEXTURES] = {};
std::int32_t MP_textureNeeded[MP_MAX_TEXTURES] = {};
std::int32_t MP_TextureOverrideIndexMode = -1;

namespace {
bool inRange(int i) { return i >= 0 && i < MP_MAX_TEXTURES; }

// Empty slots report width and height -1 from program start on.
struct SizeInit {
    SizeInit()
    {
        for (int i = 0; i < MP_MAX_TEXTURES; ++i)
            MP_textureSizeX[i] = MP_textureSizeY[i] = -1;
    }
} g_sizeInit;

std::uint64_t slotBytes(int i)
{
    // The sizes are tested before the casts below, because the -1 of an empty slot would turn into
    // a huge unsigned number.
    if (!MP_texturePointer[i] || MP_textureSizeX[i] <= 0 || MP_textureSizeY[i] <= 0 || MP_textureItemsize[i] <= 0)
        return 0;
    // Widened before multiplying: 40000 x 40000 texels of 6 bytes are 9.6e9 bytes, too many for 32
    // bits.
    return std::uint64_t(MP_textureSizeX[i]) * std::uint64_t(MP_textureSizeY[i]) *
           std::uint64_t(MP_textureItemsize[i]);
}
} // namespace

void MP_UI_SetTextureOverrideIndexMode(int mode) { MP_TextureOverrideIndexMode = mode; }
int MP_UI_GetTextureOverrideIndexMode() { return MP_TextureOverrideIndexMode; }

void MP_UI_InitTexturesData()
{
    // Blocks still held (an Init without a Release before it) are freed
    // rather than dropped, so a second start does not leak them.
    for (int i = 0; i < MP_MAX_TEXTURES; ++i) {
        // Empty slots hold null, which free ignores.
        std::free(MP_texturePointer[i]);
        MP_texturePointer[i] = nullptr;
        MP_textureNeeded[i] = 0;
        MP_textureSizeX[i] = -1;
        MP_textureSizeY[i] = -1;
    }
}

void MP_UI_SetTextureNeeded(int i, int flag)
{
    if (inRange(i))
        MP_textureNeeded[i] = flag;
}

int MP_UI_GetTextureNeeded(int i) { return inRange(i) ? MP_textureNeeded[i] : 0; }

namespace {
// The sizes a slot takes; the bytes they need in *bytes.
bool slotTakes(int i, int width, int height, int itemSize, std::uint64_t *bytes)
{
    if (width <= 0 || height <= 0 || itemSize <= 0)
        return false;
    if (MP_UI_IsApertureSlot(i) && !MP_UI_ApertureFits(width, height))
        return false;
    *bytes = std::uint64_t(width) * std::uint64_t(height) * std::uint64_t(itemSize);
    // Where size_t has 32 bits, a larger count would be cut short by the cast before malloc.
    return *bytes <= std::uint64_t(SIZE_MAX);
}

void keep(int i, int width, int height, int itemSize, int type, void *data)
{
    MP_texturePointer[i] = data;
    MP_textureSizeX[i] = width;
    MP_textureSizeY[i] = height;
    MP_textureTyp[i] = type;
    MP_textureItemsize[i] = itemSize;
}
} // namespace

void MP_UI_AllocTextureData(int i, int width, int height, int itemSize, int type)
{
    if (!inRange(i))
        return;
    // Freed before the size check, so a refused size or a failed malloc leaves the slot empty
    // rather than holding the old picture.
    MP_UI_FreeTextureData(i);
    std::uint64_t bytes = 0;
    if (!slotTakes(i, width, height, itemSize, &bytes))
        return;
    // malloc does not clear the block; its contents are undefined until the caller fills them.
    void *p = std::malloc(std::size_t(bytes));
    if (!p)
        return;
    keep(i, width, height, itemSize, type, p);
}

void MP_UI_AdoptTextureData(int i, int width, int height, int itemSize, int type, void *data)
{
    // Ownership of data passes here on every path, so the caller must not free it afterwards, even
    // when the slot refuses it.
    if (!inRange(i)) {
        std::free(data);
        return;
    }
    // data must not be the block this slot already holds, since that one is freed here.
    MP_UI_FreeTextureData(i);
    std::uint64_t bytes = 0;
    if (!data || !slotTakes(i, width, height, itemSize, &bytes)) {
        std::free(data);
        return;
    }
    keep(i, width, height, itemSize, type, data);
}

void MP_UI_SetTextureData(int i, int width, int height, void *data, int itemSize)
{
    if (!inRange(i))
        return;
    // The store owns its blocks: a block that is replaced by another is
    // freed here, so it can neither leak nor be freed twice.
    if (MP_texturePointer[i] && MP_texturePointer[i] != data)
        std::free(MP_texturePointer[i]);
    // If the refused block is the one the slot already held, the test above skipped it, so it is
    // freed just once, here.
    if (data && MP_UI_IsApertureSlot(i) && !MP_UI_ApertureFits(width, height)) {
        std::free(data);
        data = nullptr;
        width = height = itemSize = 0;
    }
    MP_texturePointer[i] = data;
    MP_textureSizeX[i] = width;
    MP_textureSizeY[i] = height;
    MP_textureItemsize[i] = itemSize;
}

bool MP_UI_IsApertureSlot(int i) { return (i >= 68 && i <= 99) || (i >= 660 && i <= 677); }

// Height needs no limit of its own, being at most the width: 255 x 255 fits, 100 x 120 does not.
bool MP_UI_ApertureFits(int width, int height) { return width >= 1 && height >= 1 && width <= 255 && height <= width; }

void *MP_UI_GetTexturePointer(int i) { return inRange(i) ? MP_texturePointer[i] : nullptr; }
int MP_UI_GetTextureSizeX(int i) { return inRange(i) ? MP_textureSizeX[i] : -1; }
int MP_UI_GetTextureSizeY(int i) { return inRange(i) ? MP_textureSizeY[i] : -1; }
int MP_UI_GetTextureTyp(int i) { return inRange(i) ? MP_textureTyp[i] : -1; }
int MP_UI_GetTextureItemsize(int i) { return inRange(i) ? MP_textureItemsize[i] : -1; }

void MP_UI_FreeTextureData(int i)
{
    // The needed flag is left alone when a slot is freed; MP_UI_InitTexturesData clears it.
    if (!inRange(i) || !MP_texturePointer[i])
        return;
    std::free(MP_texturePointer[i]);
    MP_texturePointer[i] = nullptr;
    MP_textureSizeX[i] = -1;
    MP_textureSizeY[i] = -1;
    MP_textureTyp[i] = -1;
    MP_textureItemsize[i] = 0;
}

void MP_UI_FreeTexturesData()
{
    for (int i = 0; i < MP_MAX_TEXTURES; ++i) {
        if (MP_texturePointer[i]) {
            std::free(MP_texturePointer[i]);
            MP_texturePointer[i] = nullptr;
        }
        MP_textureSizeX[i] = -1;
        MP_textureSizeY[i] = -1;
    }
}

double MP_UI_GetTextureMemory()
{
    double total = 0.0;
    // Empty slots add 0; a 256 x 256 picture with 6-byte items adds 393216.
    for (int i = 0; i < MP_MAX_TEXTURES; ++i)
        total += double(slotBytes(i));
    return total;
}
