#include "core/pixels/MP_display.h"
#include "core/runtime/MP_textures.h"
#include "core/runtime/kernelthreads.h"
#include "editors/SystemTextures.h"
#include "editors/TextureLoader.h"
#include "images/ImageFileAccess.h"
#include "images/RawImportOptions.h"
#include "tests/support/TestEnv.h"

#include <FreeImage.h>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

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

namespace {

// Everything the store holds for one slot.
struct SSlotState {
    bool filled;
    int width, height, type, itemSize;
    std::vector<std::uint8_t> bytes;
    bool operator==(const SSlotState &) const = default;
};

std::vector<SSlotState> storeState()
{
    std::vector<SSlotState> state;
    for (int i = 0; i < MP_MAX_TEXTURES; ++i) {
        const auto *p = static_cast<const std::uint8_t *>(MP_UI_GetTexturePointer(i));
        SSlotState s{p != nullptr, MP_UI_GetTextureSizeX(i), MP_UI_GetTextureSizeY(i), MP_UI_GetTextureTyp(i),
                     MP_UI_GetTextureItemsize(i), {}};
        if (p)
            s.bytes.assign(p, p + std::size_t(s.width) * std::size_t(s.height) * std::size_t(s.itemSize));
        state.push_back(std::move(s));
    }
    return state;
}

// A 16-bit RGB TIFF (deflate, as the program's textures) of a gradient.
void writeTiff16(const QString &path, int w, int h)
{
    FIBITMAP *bitmap = FreeImage_AllocateT(FIT_RGB16, w, h);
    ASSERT_NE(bitmap, nullptr);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<FIRGB16 *>(FreeImage_GetScanLine(bitmap, y));
        for (int x = 0; x < w; ++x)
            line[x] = {WORD(x * 1500 + y * 7), WORD(y * 2100 + 3), WORD((x ^ y) * 997)};
    }
    ASSERT_TRUE(FreeImage_Save(FIF_TIFF, bitmap, path.toLocal8Bit().constData(), TIFF_DEFLATE));
    FreeImage_Unload(bitmap);
}

} // namespace

// The rows loaded side by side leave the store as one LoadTexture per row
// in their order does, every slot bit for bit: images of the slot's size
// and of another size, raw dumps whole and short, missing and undecodable
// files, packed and unpacked slots, a slot two rows load (the later row
// stays), a slot that held a texture before, a slot not marked needed and
// an aperture slot that refuses its size. The progress grows, at most one
// report a slot read (exactly one on one thread), and ends where the
// one-by-one load ends it.
TEST_F(TextureLoaderTest, SideBySideLoadEqualsOneLoadPerRow)
{
    writeTiff16(folders.sProgram + "p_tiff16.tif", 40, 30);
    writeTiff16(folders.sAddon + "p_small16.tif", 13, 9);
    writeImage(folders.sUser + "p_tiff8.tif", FIF_TIFF, 20, 10, 200, 30, 90);
    writeImage(folders.sProgram + "p_jpeg.jpg", FIF_JPEG, 24, 24, 10, 250, 128);
    writeRaw(folders.sProgram + "p_raw.dat", 16 * 16, 0x4321);
    writeRaw(folders.sUser + "p_short.dat", 50, 0x1111);
    QFile broken(folders.sProgram + "p_broken.tif");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("II*\0 not a picture", 18);
    broken.close();

    using R = SSystemTexture;
    const std::vector<R> loadable = {
        {"p_tiff16.dat", 200, 40, 30, 0, false},  {"p_tiff16.dat", 201, 40, 30, 1, true},
        {"p_small16.dat", 202, 33, 17, 2, true},  {"p_tiff8.dat", 203, 20, 10, 3, false},
        {"p_jpeg.dat", 204, 24, 24, 1, true},     {"p_raw.dat", 205, 16, 16, 0, false},
        {"p_short.dat", 206, 16, 16, 0, true},    {"p_broken.dat", 207, 16, 16, 1, false},
        {"p_missing.dat", 208, 8, 8, 1, true},    {"p_raw.dat", 209, 16, 16, 0, false},
        {"p_jpeg.dat", 209, 24, 24, 2, true},     {"p_raw.dat", 210, 16, 16, 0, false},
        {"p_raw.dat", 5, 16, 16, 0, false},       {"p_tiff16.dat", 211, 40, 30, 0, false},
    };
    const std::vector<R> refused = {{"p_raw.dat", 68, 300, 300, 0, false}, {"p_raw.dat", 69, 16, 16, 0, true}};
    struct Case {
        const char *label;
        const std::vector<R> &rows;
        bool reachesOne;
    } cases[] = {{"loadable", loadable, true}, {"aperture refused", refused, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        struct Run {
            std::vector<SSlotState> state;
            std::vector<float> progress;
        };
        auto prepare = [&] {
            MP_UI_InitTexturesData();
            for (int i = 0; i < MP_MAX_TEXTURES; ++i)
                MP_textureTyp[i] = MP_textureItemsize[i] = 0;
            for (const R &row : c.rows) {
                if (row.iSlot != 5)
                    MP_UI_SetTextureNeeded(row.iSlot, 1);
            }
            // Slot 210 holds an older texture of another size.
            writeRaw(folders.sProgram + "p_old.dat", 4 * 4, 0x7777);
            LoadTexture(folders, "p_old.dat", 210, 4, 4, 6, 3, 0, 0);
        };
        prepare();
        Run oneByOne;
        for (const R &row : c.rows)
            LoadTexture(folders, QString::fromStdString(row.sName), row.iSlot, row.iWidth, row.iHeight, 6, row.iType,
                        0, row.bRGB888 ? 1 : 0, [&](float v) { oneByOne.progress.push_back(v); });
        oneByOne.state = storeState();
        ASSERT_FALSE(oneByOne.progress.empty());

        for (int threads : {4, 1}) {
            SCOPED_TRACE(threads);
            prepare();
            const int overlaps = CKernelThreads::OverlapReports();
            Run sideBySide;
            LoadTextures(folders, c.rows, threads, [&](float v) { sideBySide.progress.push_back(v); });
            sideBySide.state = storeState();
            EXPECT_EQ(CKernelThreads::OverlapReports(), overlaps);
            for (int i = 0; i < MP_MAX_TEXTURES; ++i) {
                EXPECT_TRUE(sideBySide.state[std::size_t(i)] == oneByOne.state[std::size_t(i)]) << "slot " << i;
            }
            // The slot two rows load is read once.
            std::set<int> read;
            for (const R &row : c.rows) {
                if (MP_UI_GetTextureNeeded(row.iSlot))
                    read.insert(row.iSlot);
            }
            ASSERT_FALSE(sideBySide.progress.empty());
            EXPECT_LE(sideBySide.progress.size(), read.size());
            if (threads == 1) {
                EXPECT_EQ(sideBySide.progress.size(), read.size());
            }
            EXPECT_TRUE(std::is_sorted(sideBySide.progress.begin(), sideBySide.progress.end()));
            EXPECT_FLOAT_EQ(sideBySide.progress.back(), oneByOne.progress.back());
            if (c.reachesOne) {
                EXPECT_FLOAT_EQ(sideBySide.progress.back(), 1.0f);
            }
        }
    }
    MP_UI_InitTexturesData();
}

namespace {

// An uncompressed TIFF of w x h written by hand, to reach the layouts a
// picture library's writer does not make: either byte order, strips of a
// few rows, 8 or 16 bits, an alpha channel, an orientation tag; `cut`
// bytes are left off the end of the pixels.
struct STiffSpec {
    bool bigEndian = false;
    int bits = 16;
    int samples = 3;
    int rowsPerStrip = 3;
    int orientation = 0; // 0: no tag
    int cut = 0;
};

void writeHandTiff(const QString &path, int w, int h, const STiffSpec &spec)
{
    QByteArray out;
    auto put16 = [&](std::uint32_t v) {
        const char b[2] = {char(v & 0xFF), char((v >> 8) & 0xFF)};
        spec.bigEndian ? (out.append(b[1]), out.append(b[0])) : (out.append(b[0]), out.append(b[1]));
    };
    auto put32 = [&](std::uint32_t v) {
        spec.bigEndian ? (put16(v >> 16), put16(v & 0xFFFF)) : (put16(v & 0xFFFF), put16(v >> 16));
    };
    const int strips = (h + spec.rowsPerStrip - 1) / spec.rowsPerStrip;
    const int rowBytes = w * spec.samples * spec.bits / 8;
    struct Entry {
        std::uint16_t tag, type;
        std::uint32_t count, value;
    };
    std::vector<Entry> entries = {{256, 4, 1, std::uint32_t(w)}, {257, 4, 1, std::uint32_t(h)},
                                  {258, 3, std::uint32_t(spec.samples), 0}, {259, 3, 1, 1},
                                  {262, 3, 1, 2}, {273, 4, std::uint32_t(strips), 0}};
    if (spec.orientation)
        entries.push_back({274, 3, 1, std::uint32_t(spec.orientation)});
    entries.push_back({277, 3, 1, std::uint32_t(spec.samples)});
    entries.push_back({278, 4, 1, std::uint32_t(spec.rowsPerStrip)});
    entries.push_back({279, 4, std::uint32_t(strips), 0});
    entries.push_back({284, 3, 1, 1});
    if (spec.samples == 4)
        entries.push_back({338, 3, 1, 2});
    const std::uint32_t ifdBytes = 2 + 12 * std::uint32_t(entries.size()) + 4;
    const std::uint32_t bitsAt = 8 + ifdBytes, offsetsAt = bitsAt + 8, countsAt = offsetsAt + 4 * strips;
    const std::uint32_t pixelsAt = countsAt + 4 * strips;
    out.append(spec.bigEndian ? "MM" : "II", 2);
    put16(42);
    put32(8);
    put16(std::uint32_t(entries.size()));
    for (Entry e : entries) {
        if (e.tag == 258 && spec.samples > 2)
            e.value = bitsAt;
        if (e.tag == 273)
            e.value = strips > 1 ? offsetsAt : pixelsAt;
        if (e.tag == 279)
            e.value = strips > 1 ? countsAt : std::uint32_t(rowBytes * h);
        put16(e.tag);
        put16(e.type);
        put32(e.count);
        if (e.type == 3 && e.count == 1)
            put16(e.value), put16(0);
        else
            put32(e.value);
    }
    put32(0);
    for (int i = 0; i < 4; ++i)
        put16(std::uint32_t(spec.bits));
    for (int s = 0; s < strips; ++s)
        put32(pixelsAt + std::uint32_t(s * spec.rowsPerStrip * rowBytes));
    for (int s = 0; s < strips; ++s)
        put32(std::uint32_t(std::min(spec.rowsPerStrip, h - s * spec.rowsPerStrip) * rowBytes));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < spec.samples; ++c) {
                const std::uint32_t v = std::uint32_t(x * 977 + y * 331 + c * 12345 + 17) & 0xFFFF;
                if (spec.bits == 16)
                    put16(v);
                else
                    out.append(char(v >> 4));
            }
    out.chop(spec.cut);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(out);
}

// What the slot must hold: the file as the image library's RGB48 loader
// decodes it (zeros when it cannot), packed by the store's RGB48 packing
// when the slot packs.
std::vector<std::uint8_t> libraryBytes(const QString &path, int w, int h, bool packed)
{
    std::vector<std::uint16_t> rgb(std::size_t(w) * std::size_t(h) * 3, 0);
    if (LoadImageToRGB48Buffer(path, w, h, rgb.data(), nullptr, nullptr, false) != 0)
        std::fill(rgb.begin(), rgb.end(), std::uint16_t(0));
    std::vector<std::uint8_t> bytes;
    if (packed) {
        bytes.resize(rgb.size());
        MP_UI_ConvertRGB48toRGB888(w, h, rgb.data(), bytes.data());
    } else {
        const auto *b = reinterpret_cast<const std::uint8_t *>(rgb.data());
        bytes.assign(b, b + rgb.size() * 2);
    }
    return bytes;
}

} // namespace

// A TIFF texture fills its slot with the bits the image library's RGB48
// loader decodes from it, whichever way the loader reads it, packed or
// not, one texture at a time or side by side: 16-bit RGB files as written
// by a picture library (deflate, LZW; one large enough to be written in
// row bands) and by hand (either byte order, short last strip, one strip),
// and the kinds the library may change or refuses: 8 bits, an alpha
// channel, an orientation that turns under the import option that turns,
// a cut strip, and a file smaller than its slot.
TEST_F(TextureLoaderTest, TiffTexturesHoldWhatTheImageLibraryDecodes)
{
    writeTiff16(folders.sProgram + "t_deflate.tif", 40, 30);
    writeTiff16(folders.sProgram + "t_large.tif", 1024, 701);
    {
        FIBITMAP *bitmap = FreeImage_AllocateT(FIT_RGB16, 21, 11);
        ASSERT_NE(bitmap, nullptr);
        for (int y = 0; y < 11; ++y) {
            auto *line = reinterpret_cast<FIRGB16 *>(FreeImage_GetScanLine(bitmap, y));
            for (int x = 0; x < 21; ++x)
                line[x] = {WORD(x * 3001 + y), WORD(y * 5003), WORD(x * y * 97)};
        }
        ASSERT_TRUE(FreeImage_Save(FIF_TIFF, bitmap, (folders.sProgram + "t_lzw.tif").toLocal8Bit().constData(),
                                   TIFF_LZW));
        FreeImage_Unload(bitmap);
    }
    struct File {
        const char *name;
        int w, h;
        STiffSpec spec;
    } files[] = {
        {"t_little", 7, 8, {}},
        {"t_big", 9, 5, {true, 16, 3, 64, 0, 0}},
        {"t_upright", 6, 4, {false, 16, 3, 2, 1, 0}},
        {"t_eight", 6, 4, {false, 8, 3, 2, 0, 0}},
        {"t_alpha", 6, 4, {false, 16, 4, 2, 0, 0}},
        {"t_turned", 6, 4, {false, 16, 3, 2, 6, 0}},
        {"t_cut", 6, 4, {false, 16, 3, 1, 0, 20}},
    };
    for (const File &f : files)
        writeHandTiff(folders.sUser + f.name + ".tif", f.w, f.h, f.spec);
    struct Case {
        const char *name;
        int w, h;
        bool autoRotate;
    } cases[] = {
        {"t_deflate", 40, 30, false}, {"t_lzw", 21, 11, false},  {"t_little", 7, 8, false},
        {"t_big", 9, 5, false},       {"t_upright", 6, 4, true}, {"t_eight", 6, 4, false},
        {"t_alpha", 6, 4, false},     {"t_turned", 6, 4, true},  {"t_cut", 6, 4, false},
        {"t_deflate", 44, 33, false}, {"t_large", 1024, 701, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.autoRotate ? " turning" : ""));
        SRawImportOptions options = GetRawImportOptions();
        options.autoRotate = c.autoRotate;
        const CThreadRawImportOptions asCase(options);
        const QString path = ChooseTextureFile(folders, QString(c.name) + ".dat");
        ASSERT_TRUE(path.endsWith(".tif"));
        for (bool packed : {false, true}) {
            SCOPED_TRACE(packed ? "packed" : "RGB48");
            const std::vector<std::uint8_t> expected = libraryBytes(path, c.w, c.h, packed);
            const SSystemTexture row{std::string(c.name) + ".dat", 200, c.w, c.h, 1, packed};
            for (int threads : {0, 1, 3}) {
                SCOPED_TRACE(threads);
                MP_UI_InitTexturesData();
                MP_UI_SetTextureNeeded(200, 1);
                if (threads == 0)
                    LoadTexture(folders, QString::fromStdString(row.sName), 200, c.w, c.h, 6, 1, 0, packed ? 1 : 0);
                else
                    LoadTextures(folders, {row, {row.sName, 201, c.w, c.h, 1, !packed}}, threads);
                ASSERT_EQ(MP_UI_GetTextureItemsize(200), packed ? 3 : 6);
                const auto *p = static_cast<const std::uint8_t *>(MP_UI_GetTexturePointer(200));
                ASSERT_NE(p, nullptr);
                EXPECT_TRUE(std::vector<std::uint8_t>(p, p + expected.size()) == expected);
            }
        }
    }
    MP_UI_InitTexturesData();
}

namespace {

// Files of every kind the loader reads, and rows reading them.
std::vector<SSystemTexture> writeAheadFiles(const STextureFolders &folders)
{
    writeTiff16(folders.sProgram + "a_tiff16.tif", 40, 30);
    writeTiff16(folders.sAddon + "a_small16.tif", 13, 9);
    writeTiff16(folders.sUser + "a_other.tif", 16, 16);
    QFile raw(folders.sProgram + "a_raw.dat");
    if (raw.open(QIODevice::WriteOnly))
        raw.write(QByteArray(16 * 16 * 6, char(0x5a)));
    raw.close();
    return {{"a_tiff16.dat", 300, 40, 30, 0, false}, {"a_tiff16.dat", 301, 40, 30, 1, true},
            {"a_small16.dat", 302, 33, 17, 2, true}, {"a_raw.dat", 303, 16, 16, 0, false},
            {"a_missing.dat", 304, 8, 8, 1, true},   {"a_other.dat", 305, 16, 16, 0, true},
            {"a_raw.dat", 306, 16, 16, 0, false},    {"a_other.dat", 306, 16, 16, 3, true}};
}

void markNeeded(const std::vector<SSystemTexture> &rows)
{
    MP_UI_InitTexturesData();
    for (const SSystemTexture &row : rows)
        MP_UI_SetTextureNeeded(row.iSlot, 1);
}

} // namespace

// A load that takes textures decoded ahead leaves the store as the same
// load without them, slot for slot and bit for bit, whatever changed in
// between: rows read ahead that the load does not read (their slot not
// needed any more, or read at another size), rows the load reads that were
// not read ahead (a slot marked needed since), and the import options that
// turn pictures. The progress ends where the load without them ends it.
TEST_F(TextureLoaderTest, LoadTakingTexturesDecodedAheadEqualsLoadWithout)
{
    const std::vector<SSystemTexture> rows = writeAheadFiles(folders);
    std::vector<SSystemTexture> fewer(rows.begin(), rows.begin() + 4);
    std::vector<SSystemTexture> resized = rows;
    resized[0].iWidth = 20; // slot 300 read at another size
    std::vector<SSystemTexture> more = rows;
    more.push_back({"a_raw.dat", 307, 16, 16, 0, false});
    struct Case {
        const char *label;
        const std::vector<SSystemTexture> &ahead;
        const std::vector<SSystemTexture> &marked; // slots needed at the load
        bool turnAhead;                            // ahead under "turn by orientation"
    } cases[] = {
        {"as foreseen", rows, rows, false},       {"slots marked since", fewer, rows, false},
        {"a row of another size", resized, rows, false}, {"a slot not needed any more", more, rows, false},
        {"other import options", rows, rows, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        for (int threads : {4, 1}) {
            SCOPED_TRACE(threads);
            markNeeded(c.marked);
            std::vector<float> plainProgress;
            LoadTextures(folders, rows, threads, [&](float v) { plainProgress.push_back(v); });
            const std::vector<SSlotState> plain = storeState();

            markNeeded(c.marked);
            std::unique_ptr<CTexturesAhead> ahead;
            {
                SRawImportOptions options = GetRawImportOptions();
                options.autoRotate = c.turnAhead ? !options.autoRotate : options.autoRotate;
                const CThreadRawImportOptions asAhead(options);
                ahead = std::make_unique<CTexturesAhead>(folders, c.ahead, threads);
            }
            std::vector<float> progress;
            ahead->Load(folders, rows, threads, [&](float v) { progress.push_back(v); });
            const std::vector<SSlotState> taken = storeState();
            for (int i = 0; i < MP_MAX_TEXTURES; ++i)
                EXPECT_TRUE(taken[std::size_t(i)] == plain[std::size_t(i)]) << "slot " << i;
            ASSERT_FALSE(progress.empty());
            EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
            EXPECT_FLOAT_EQ(progress.back(), plainProgress.back());
        }
    }
    MP_UI_InitTexturesData();
}

// The files are read when the textures are decoded ahead, not at the load:
// files changed after that reach the store only when the load cannot take
// what was decoded (other import options, or a second load).
TEST_F(TextureLoaderTest, TexturesDecodedAheadAreReadBeforeTheLoad)
{
    const std::vector<SSystemTexture> rows = writeAheadFiles(folders);
    markNeeded(rows);
    LoadTextures(folders, rows, 2);
    const std::vector<SSlotState> before = storeState();
    struct Case {
        const char *label;
        bool turnAtLoad;
        bool expectBefore;
    } cases[] = {{"same options", false, true}, {"other options at the load", true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        writeAheadFiles(folders);
        markNeeded(rows);
        CTexturesAhead ahead(folders, rows, 3);
        ahead.WaitUntilDecoded();
        // Other pixels in every file, and one file gone.
        writeTiff16(folders.sProgram + "a_tiff16.tif", 30, 40);
        writeTiff16(folders.sAddon + "a_small16.tif", 9, 13);
        ASSERT_TRUE(QFile::remove(folders.sProgram + "a_raw.dat"));
        SRawImportOptions options = GetRawImportOptions();
        options.autoRotate = c.turnAtLoad ? !options.autoRotate : options.autoRotate;
        const CThreadRawImportOptions atLoad(options);
        ahead.Load(folders, rows, 3);
        const std::vector<SSlotState> loaded = storeState();
        EXPECT_EQ(loaded == before, c.expectBefore);
        markNeeded(rows);
        LoadTextures(folders, rows, 1);
        const std::vector<SSlotState> now = storeState();
        EXPECT_EQ(loaded == now, !c.expectBefore);
        // Once only: a second load reads the files as they are.
        markNeeded(rows);
        ahead.Load(folders, rows, 3);
        EXPECT_TRUE(storeState() == now);
    }
    MP_UI_InitTexturesData();
}

// The rows foreseen for a load are those the table hands on with a needed
// slot, each family's fixed slots counted as marked, and foreseeing marks
// nothing.
TEST(SystemTextureTable, RowsToLoadAreThoseTheTableReadsAsMarked)
{
    struct Case {
        const char *label;
        STextureFamilies families;
        std::vector<int> marked;
    } cases[] = {{"none", {}, {18}},
                 {"2d+an", {true, false, false, true, false, false}, {18, 20, 200, 1}},
                 {"every family", {true, true, true, true, true, true}, {5, 360, 680, 790, 0}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        MP_UI_InitTexturesData();
        for (int s : c.marked)
            MP_UI_SetTextureNeeded(s, 1);
        const std::vector<SSystemTexture> foreseen = SystemTextureRowsToLoad(c.families);
        std::vector<int> needed;
        for (int s = 0; s < MP_MAX_TEXTURES; ++s)
            if (MP_UI_GetTextureNeeded(s))
                needed.push_back(s);
        EXPECT_EQ(needed, [&] { std::vector<int> m = c.marked; std::sort(m.begin(), m.end()); return m; }());
        std::vector<std::string> read;
        RunSystemTextureTable(c.families, [&](const SSystemTexture &row) {
            if (MP_UI_GetTextureNeeded(row.iSlot))
                read.push_back(row.sName + "@" + std::to_string(row.iSlot));
        });
        std::vector<std::string> names;
        for (const SSystemTexture &row : foreseen)
            names.push_back(row.sName + "@" + std::to_string(row.iSlot));
        EXPECT_EQ(names, read);
        // What a start reads ahead before any slot is marked holds every
        // row a load of these families can read, in the table's order.
        std::vector<std::string> all, family;
        for (const SSystemTexture &row : SystemTextureRowsOfFamilies(c.families))
            all.push_back(row.sName + "@" + std::to_string(row.iSlot));
        RunSystemTextureTable(c.families, [&](const SSystemTexture &row) {
            family.push_back(row.sName + "@" + std::to_string(row.iSlot));
        });
        EXPECT_EQ(all, family);
        auto next = all.begin();
        for (const std::string &name : names)
            next = std::find(next, all.end(), name);
        EXPECT_TRUE(names.empty() || next != all.end()) << "a row to load is not read ahead";
    }
    MP_UI_InitTexturesData();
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
