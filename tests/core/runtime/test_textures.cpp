#include "core/runtime/MP_textures.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class TextureStore : public ::testing::Test
{
protected:
    void SetUp() override { MP_UI_FreeTexturesData(); }
    void TearDown() override { MP_UI_FreeTexturesData(); }
};

TEST_F(TextureStore, GuardsOutOfRangeSlots)
{
    EXPECT_EQ(MP_UI_GetTextureSizeX(1024), -1);
    EXPECT_EQ(MP_UI_GetTextureSizeX(-1), -1);
    EXPECT_EQ(MP_UI_GetTexturePointer(5000), nullptr);
    EXPECT_EQ(MP_UI_GetTextureNeeded(-7), 0);
    EXPECT_EQ(MP_UI_GetTextureItemsize(2000), -1);
    // Setters and frees with bad slots do nothing (and do not write out of bounds).
    MP_UI_SetTextureNeeded(1024, 1);
    MP_UI_AllocTextureData(-1, 4, 4, 6, 0);
    MP_UI_FreeTextureData(4096);
    MP_UI_FreeTextureData(-3);
    void *block = std::malloc(16);
    MP_UI_SetTextureData(1024, 2, 2, block, 4);
    std::free(block); // not taken by the store
    EXPECT_EQ(MP_UI_GetTextureMemory(), 0.0);
}

TEST_F(TextureStore, AllocCountsAndFrees)
{
    MP_UI_AllocTextureData(3, 64, 64, 6, 0);
    ASSERT_NE(MP_UI_GetTexturePointer(3), nullptr);
    EXPECT_EQ(MP_UI_GetTextureMemory(), 24576.0);
    EXPECT_EQ(MP_UI_GetTextureSizeX(3), 64);
    MP_UI_AllocTextureData(3, 8, 8, 3, 2); // frees the old block first
    EXPECT_EQ(MP_UI_GetTextureMemory(), 192.0);
    EXPECT_EQ(MP_UI_GetTextureTyp(3), 2);
    MP_UI_FreeTextureData(3);
    EXPECT_EQ(MP_UI_GetTexturePointer(3), nullptr);
    EXPECT_EQ(MP_UI_GetTextureTyp(3), -1);
    EXPECT_EQ(MP_UI_GetTextureItemsize(3), 0);
    MP_UI_AllocTextureData(7, 2, 2, 6, 1);
    MP_UI_FreeTextureData(8); // empty slot: unchanged
    EXPECT_EQ(MP_UI_GetTextureTyp(8), MP_textureTyp[8]);
}

TEST_F(TextureStore, SetTextureDataReplacesAndOwnsTheBlock)
{
    MP_UI_AllocTextureData(5, 16, 16, 6, 1);
    // Convert to 3-byte RGB the way the application does: a new block replaces
    // the old one, which the store frees (LeakSanitizer checks it).
    void *rgb = std::malloc(16 * 16 * 3);
    MP_UI_SetTextureData(5, 16, 16, rgb, 3);
    EXPECT_EQ(MP_UI_GetTexturePointer(5), rgb);
    EXPECT_EQ(MP_UI_GetTextureItemsize(5), 3);
    EXPECT_EQ(MP_UI_GetTextureTyp(5), 1); // the type stays
    EXPECT_EQ(MP_UI_GetTextureMemory(), 768.0);
}

TEST_F(TextureStore, FreeAllKeepsItemSizesAndNeededFlags)
{
    MP_UI_SetTextureNeeded(9, 1);
    MP_UI_AllocTextureData(9, 4, 4, 6, 0);
    MP_UI_FreeTexturesData();
    EXPECT_EQ(MP_UI_GetTexturePointer(9), nullptr);
    EXPECT_EQ(MP_UI_GetTextureSizeX(9), -1);
    EXPECT_EQ(MP_UI_GetTextureItemsize(9), 6);
    EXPECT_EQ(MP_UI_GetTextureNeeded(9), 1);
    MP_UI_InitTexturesData();
    EXPECT_EQ(MP_UI_GetTextureNeeded(9), 0);
}

TEST_F(TextureStore, MemoryUses64BitProducts)
{
    // 40000 x 20000 x 6 bytes = 4.8 GB: a 32-bit product would wrap. The
    // store is handed a small block, only the recorded size matters here.
    void *block = std::malloc(8);
    MP_UI_SetTextureData(11, 40000, 20000, block, 6);
    EXPECT_EQ(MP_UI_GetTextureMemory(), 4800000000.0);
}

} // namespace

// A block filled elsewhere goes into the slot as if the store had
// allocated it there, and a size the slot refuses leaves it empty, as an
// allocation of that size does (LeakSanitizer checks every block is freed).
TEST_F(TextureStore, AdoptedBlockIsKeptAsAnAllocatedOne)
{
    MP_UI_AllocTextureData(5, 4, 4, 6, 0);
    void *rgb = std::malloc(16 * 16 * 3);
    MP_UI_AdoptTextureData(5, 16, 16, 3, 2, rgb);
    EXPECT_EQ(MP_UI_GetTexturePointer(5), rgb);
    EXPECT_EQ(MP_UI_GetTextureSizeX(5), 16);
    EXPECT_EQ(MP_UI_GetTextureSizeY(5), 16);
    EXPECT_EQ(MP_UI_GetTextureItemsize(5), 3);
    EXPECT_EQ(MP_UI_GetTextureTyp(5), 2);
    EXPECT_EQ(MP_UI_GetTextureMemory(), 768.0);

    struct Case {
        const char *label;
        int slot, width, height;
        bool block;
    } refused[] = {{"aperture wider than 255", 68, 300, 300, true},
                   {"no block", 5, 16, 16, false},
                   {"no size", 6, 0, 16, true},
                   {"slot outside the store", 1024, 4, 4, true}};
    for (const Case &c : refused) {
        SCOPED_TRACE(c.label);
        MP_UI_AllocTextureData(68, 64, 64, 6, 0);
        MP_UI_AllocTextureData(c.slot, 4, 4, 6, 1);
        MP_UI_AllocTextureData(6, 4, 4, 6, 1);
        MP_UI_AdoptTextureData(c.slot, c.width, c.height, 6, 1, c.block ? std::malloc(64) : nullptr);
        EXPECT_EQ(MP_UI_GetTexturePointer(c.slot), nullptr);
        EXPECT_EQ(MP_UI_GetTextureSizeX(c.slot), -1);
    }
}
