#include "core/runtime/MP_textures.h"
#include "editors/SystemTextures.h"
#include "editors/TextureLoader.h"
#include "tests/support/TestEnv.h"

#include <FreeImage.h>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>

using namespace textures;

namespace {

class TextureLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MP_UI_InitTexturesData();
        const QString root = testenv::makeTempDir("textures");
        folders = {root + "/addon/", root + "/user/", root + "/program/"};
        for (const QString &f : {folders.sAddon, folders.sUser, folders.sProgram})
            QDir().mkpath(f);
    }
    void TearDown() override { MP_UI_InitTexturesData(); }

    // A raw RGB48 dump whose every channel holds `value`, `pixels` pixels long.
    static void writeRaw(const QString &path, int pixels, std::uint16_t value)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray bytes(pixels * 6, 0);
        for (int i = 0; i < pixels * 3; ++i) {
            bytes[i * 2] = char(value & 0xFF);
            bytes[i * 2 + 1] = char(value >> 8);
        }
        f.write(bytes);
    }
    // An image file of w x h in one colour (8 bits per channel).
    static void writeImage(const QString &path, FREE_IMAGE_FORMAT format, int w, int h, int r, int g, int b)
    {
        FIBITMAP *bitmap = FreeImage_Allocate(w, h, 24);
        ASSERT_NE(bitmap, nullptr);
        RGBQUAD c{BYTE(b), BYTE(g), BYTE(r), 0};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                FreeImage_SetPixelColor(bitmap, x, y, &c);
        ASSERT_TRUE(FreeImage_Save(format, bitmap, path.toLocal8Bit().constData(), 0));
        FreeImage_Unload(bitmap);
    }
    static std::uint16_t channel(int slot, std::size_t index)
    {
        return static_cast<const std::uint16_t *>(MP_UI_GetTexturePointer(slot))[index];
    }

    STextureFolders folders;
};

} // namespace

TEST_F(TextureLoaderTest, FolderDecidesBeforeKindAndTiffBeatsRawInOneFolder)
{
    // User folder holds both: the TIFF wins.
    writeRaw(folders.sUser + "t_a.dat", 16, 1000);
    writeImage(folders.sUser + "t_a.tif", FIF_TIFF, 4, 4, 255, 255, 255);
    EXPECT_EQ(ChooseTextureFile(folders, "t_a.dat"), folders.sUser + "t_a.tif");
    // Add-on raw beats a program TIFF.
    writeRaw(folders.sAddon + "t_b.dat", 16, 1000);
    writeImage(folders.sProgram + "t_b.tif", FIF_TIFF, 4, 4, 255, 255, 255);
    EXPECT_EQ(ChooseTextureFile(folders, "t_b.dat"), folders.sAddon + "t_b.dat");
    // A name without ".dat" is its own raw candidate.
    writeRaw(folders.sProgram + "plain", 16, 7);
    EXPECT_EQ(ChooseTextureFile(folders, "plain"), folders.sProgram + "plain");
    EXPECT_TRUE(ChooseTextureFile(folders, "none.dat").isEmpty());
    // Names are plain file names: a path never leaves the texture folders.
    writeRaw(folders.sUser + "../outside.dat", 16, 7);
    for (const char *name : {"../outside.dat", "sub/x.dat", "..\\outside.dat", ""})
        EXPECT_TRUE(ChooseTextureFile(folders, name).isEmpty()) << name;

    MP_UI_SetTextureNeeded(10, 1);
    MP_UI_SetTextureNeeded(11, 1);
    LoadTexture(folders, "t_a.dat", 10, 4, 4, 6, 0, 0, 0);
    LoadTexture(folders, "t_b.dat", 11, 4, 4, 6, 0, 0, 0);
    EXPECT_GE(channel(10, 0), 65280);
    EXPECT_EQ(channel(11, 5), 1000);
}

TEST_F(TextureLoaderTest, SmallJpegIsResizedToTheSlot)
{
    writeImage(folders.sProgram + "j.jpg", FIF_JPEG, 256, 256, 200, 100, 50);
    MP_UI_SetTextureNeeded(20, 1);
    LoadTexture(folders, "j.dat", 20, 512, 512, 6, 1, 0, 0);
    ASSERT_NE(MP_UI_GetTexturePointer(20), nullptr);
    EXPECT_EQ(MP_UI_GetTextureSizeX(20), 512);
    EXPECT_EQ(MP_UI_GetTextureSizeY(20), 512);
    EXPECT_EQ(MP_UI_GetTextureTyp(20), 1);
    const std::size_t last = (std::size_t(512) * 512 - 1) * 3;
    for (std::size_t at : {std::size_t(0), last}) {
        EXPECT_NEAR(channel(20, at) >> 8, 200, 3);
        EXPECT_NEAR(channel(20, at + 1) >> 8, 100, 3);
        EXPECT_NEAR(channel(20, at + 2) >> 8, 50, 3);
    }
}

TEST_F(TextureLoaderTest, SlotNotNeededIsLeftAloneWithoutProgress)
{
    writeRaw(folders.sProgram + "n.dat", 16, 500);
    int reports = 0;
    LoadTexture(folders, "n.dat", 30, 4, 4, 6, 0, 0, 0, [&](float) { ++reports; });
    EXPECT_EQ(MP_UI_GetTexturePointer(30), nullptr);
    EXPECT_EQ(reports, 0);
    LoadTexture(folders, "n.dat", 5000, 4, 4, 6, 0, 0, 0, [&](float) { ++reports; });
    EXPECT_EQ(reports, 0);
}

// A slot whose file is missing, undecodable or short holds zeros where the
// file gave nothing: never the previous contents of the memory.
TEST_F(TextureLoaderTest, MissingBrokenOrShortFilesLeaveZeros)
{
    const int w = 64, h = 64;
    const std::size_t values = std::size_t(w) * h * 3;
    QFile broken(folders.sUser + "broken.tif");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a tiff at all");
    broken.close();
    writeRaw(folders.sUser + "short.dat", 100, 4321);

    struct Case {
        const char *name;
        int filled; // leading values that come from the file
    } cases[] = {{"missing.dat", 0}, {"broken.dat", 0}, {"short.dat", 300}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The slot first holds a full texture, so stale memory would show.
        writeRaw(folders.sProgram + "full.dat", w * h, 0xABCD);
        MP_UI_SetTextureNeeded(40, 1);
        LoadTexture(folders, "full.dat", 40, w, h, 6, 0, 0, 0);
        ASSERT_EQ(channel(40, values - 1), 0xABCD);
        QFile::remove(folders.sProgram + "full.dat");

        int reports = 0;
        float last = -1.0f;
        LoadTexture(folders, c.name, 40, w, h, 6, 2, 0, 0, [&](float v) {
            ++reports;
            last = v;
        });
        ASSERT_NE(MP_UI_GetTexturePointer(40), nullptr);
        EXPECT_EQ(MP_UI_GetTextureSizeX(40), w);
        EXPECT_EQ(MP_UI_GetTextureItemsize(40), 6);
        EXPECT_EQ(MP_UI_GetTextureTyp(40), 2);
        EXPECT_EQ(reports, 1);
        EXPECT_FLOAT_EQ(last, 1.0f);
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < values; ++i)
            wrong += channel(40, i) != (int(i) < c.filled ? 4321 : 0);
        EXPECT_EQ(wrong, 0u);
    }
}

TEST_F(TextureLoaderTest, PackingToRGB888HalvesTheSlot)
{
    writeRaw(folders.sProgram + "p.dat", 8 * 4, 0x1234);
    MP_UI_SetTextureNeeded(50, 1);
    LoadTexture(folders, "p.dat", 50, 8, 4, 6, 3, 1, 1);
    EXPECT_EQ(MP_UI_GetTextureItemsize(50), 3);
    EXPECT_EQ(MP_UI_GetTextureTyp(50), 3);
    EXPECT_DOUBLE_EQ(MP_UI_GetTextureMemory(), 8.0 * 4 * 3);
    EXPECT_EQ(static_cast<const std::uint8_t *>(MP_UI_GetTexturePointer(50))[95], 0x12);
}

TEST(SystemTextureTable, BlocksSlotsAndMemoryAsDeclared)
{
    const auto &table = SystemTextureTable();
    ASSERT_EQ(table.size(), 583u);
    std::map<ETextureFamily, int> blocks;
    std::map<int, const SSystemTexture *> lastInSlot;
    int packed = 0;
    for (const SSystemTexture &row : table) {
        ++blocks[row.eFamily];
        packed += row.bRGB888;
        lastInSlot[row.iSlot] = &row;
    }
    EXPECT_EQ(blocks[eFamily2d], 140);
    EXPECT_EQ(blocks[eFamilyCd0], 42);
    EXPECT_EQ(blocks[eFamilyCd2], 18);
    EXPECT_EQ(blocks[eFamilyAn], 215);
    EXPECT_EQ(blocks[eFamilyNat], 10);
    EXPECT_EQ(blocks[eFamilyLi], 140);
    EXPECT_EQ(blocks[eFamilyGrain], 18);
    EXPECT_EQ(lastInSlot.size(), 566u);
    EXPECT_EQ(packed, 355);
    std::uint64_t rgb48 = 0, rgb888 = 0;
    for (const auto &[slot, row] : lastInSlot)
        (row->bRGB888 ? rgb888 : rgb48) += std::uint64_t(row->iWidth) * row->iHeight * (row->bRGB888 ? 3 : 6);
    EXPECT_EQ(rgb48, 79651926u);
    EXPECT_EQ(rgb888, 666898752u);
    // Blocks run in one piece, in the family order.
    for (std::size_t i = 1; i < table.size(); ++i)
        EXPECT_LE(table[i - 1].eFamily, table[i].eFamily) << table[i].sName;
}

// The full list of loads against the golden list kept beside the tests.
TEST(SystemTextureTable, EqualsTheGoldenList)
{
    QFile golden(QStringLiteral(MP_TEST_DATA_DIR) + "/system_textures.txt");
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(golden.readAll()).split('\n', Qt::SkipEmptyParts);
    const auto &table = SystemTextureTable();
    ASSERT_EQ(lines.size(), int(table.size()));
    for (std::size_t i = 0; i < table.size(); ++i) {
        const SSystemTexture &r = table[i];
        EXPECT_EQ(lines[int(i)], QString("%1 %2 %3 %4 %5 %6")
                                     .arg(QString::fromStdString(r.sName))
                                     .arg(r.iSlot)
                                     .arg(r.iWidth)
                                     .arg(r.iHeight)
                                     .arg(r.iType)
                                     .arg(r.bRGB888 ? 1 : 0));
    }
}

TEST(SystemTextureTable, FamiliesChooseBlocksAndForcedSlots)
{
    struct Case {
        const char *label;
        STextureFamilies families;
        int rows;
    } cases[] = {{"none", {}, 18}, {"2d+an", {true, false, false, true, false, false}, 140 + 215 + 18}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        MP_UI_InitTexturesData();
        std::vector<std::string> names;
        std::map<int, std::string> slotHolds;
        RunSystemTextureTable(c.families, [&](const SSystemTexture &row) {
            names.push_back(row.sName);
            if (MP_UI_GetTextureNeeded(row.iSlot))
                slotHolds[row.iSlot] = row.sName;
        });
        EXPECT_EQ(int(names.size()), c.rows);
        for (int s = 900; s <= 917; ++s)
            EXPECT_TRUE(MP_UI_GetTextureNeeded(s));
        if (c.families.b2d) {
            for (int s : {2, 3, 40, 45})
                EXPECT_TRUE(MP_UI_GetTextureNeeded(s)) << s;
            EXPECT_FALSE(MP_UI_GetTextureNeeded(4));
            EXPECT_EQ(slotHolds[2], "2d_structure.dat");
        } else {
            EXPECT_EQ(names.front(), "gr_grain01.dat");
            EXPECT_FALSE(MP_UI_GetTextureNeeded(2));
        }
        MP_UI_SetTextureNeeded(18, 1);
    }
    // With both paper families, the later block's file ends in slot 18.
    std::map<int, std::string> last;
    RunSystemTextureTable({true, false, false, true, false, false},
                          [&](const SSystemTexture &row) { last[row.iSlot] = row.sName; });
    EXPECT_EQ(last[18], "an_paper01.dat");
    EXPECT_EQ(last[24], "an_paper07.dat");
    MP_UI_InitTexturesData();
}
