#pragma once
// The texture store: 1024 numbered slots of picture data that texture
// operators sample. The store holds memory and sizes only; it neither reads
// files nor interprets pixels. Slot memory is allocated with malloc; a block
// handed in through MP_UI_SetTextureData must come from malloc too.

#include <cstdint>

enum { MP_MAX_TEXTURES = 1024 };

extern void *MP_texturePointer[MP_MAX_TEXTURES];
extern std::int32_t MP_textureSizeX[MP_MAX_TEXTURES];
extern std::int32_t MP_textureSizeY[MP_MAX_TEXTURES];
extern std::int32_t MP_textureTyp[MP_MAX_TEXTURES];
extern std::int32_t MP_textureItemsize[MP_MAX_TEXTURES];
extern std::int32_t MP_textureNeeded[MP_MAX_TEXTURES];
extern std::int32_t MP_TextureOverrideIndexMode;

void MP_UI_SetTextureOverrideIndexMode(int mode);
int MP_UI_GetTextureOverrideIndexMode();

void MP_UI_InitTexturesData();
void MP_UI_SetTextureNeeded(int i, int flag);
int MP_UI_GetTextureNeeded(int i);
void MP_UI_AllocTextureData(int i, int width, int height, int itemSize, int type);
void MP_UI_SetTextureData(int i, int width, int height, void *data, int itemSize);
// Puts a block filled elsewhere (from malloc, width x height x itemSize
// bytes) into slot i as if MP_UI_AllocTextureData had allocated it there:
// the slot's previous block is freed, and a size the slot refuses, or a
// null block, leaves it empty (the block is freed).
void MP_UI_AdoptTextureData(int i, int width, int height, int itemSize, int type, void *data);
void *MP_UI_GetTexturePointer(int i);
int MP_UI_GetTextureSizeX(int i);
int MP_UI_GetTextureSizeY(int i);
int MP_UI_GetTextureTyp(int i);
int MP_UI_GetTextureItemsize(int i);
void MP_UI_FreeTextureData(int i);
void MP_UI_FreeTexturesData();
double MP_UI_GetTextureMemory();

// Lens apertures of the bokeh operators: slots 68..99 and 660..677. Their
// row bounds are prepared as bytes beside the mask, so an aperture is at
// most 255 texels wide and no taller than wide; the store refuses any
// other size for these slots (the slot stays empty).
bool MP_UI_IsApertureSlot(int i);
bool MP_UI_ApertureFits(int width, int height);
