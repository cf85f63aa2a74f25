// Draws the program's system textures at build time, the same on every
// build, into the program data folder's textures/:
//   - the 18 film grains gr_grain01.dat .. gr_grain18.dat, 64 x 64 RGB48 raw
//     dumps (little-endian), the grain shape in the green channel and the
//     same value in red and blue, finer grain first;
//   - the lens apertures of the bokeh operators (slots 68..99, 660..677)
//     and the colour schemes (slots 950..979) as 16-bit TIFFs of the row's
//     size (resources/generate/TextureShapes.h tells what they show);
//   - the papers of the chalk drawing (slots 510..513), 16-bit TIFFs read
//     back as 8-bit RGB;
//   - the brush stamps (slots 440..471) and watercolour blots (slots
//     770..785) of the brush strokes, 16-bit TIFFs;
//   - the moon face (slot 1), a 16-bit TIFF read back as 8-bit RGB, and
//     the snow atlas (slot 32), a 16-bit TIFF;
//   - the theme sheets of the photo mosaic (slots 540..543), 16-bit TIFFs;
//   - the light and tone structures (slots 110..171) and the
//     double-exposure pictures (slots 280..291), 16-bit TIFFs;
//   - the relief textures (slots 4..31, 33..39, 46..52, 200..227,
//     400..403), 16-bit TIFFs read back as 8-bit RGB;
//   - the vignette masks, film frames and projection maps (slots 240..260,
//     300..329, 340..345), 16-bit TIFFs read back as 8-bit RGB;
//   - the dust sheets (slots 61..67), 16-bit TIFFs;
//   - the light textures (slots 600..653, 680..689, 720..763, 790..799,
//     930..941),
//     16-bit TIFFs read back as 8-bit RGB;
//   - the flags (slots 360..391) and motifs (420..429, 480..497), 16-bit
//     TIFFs read back as 8-bit RGB, the cube sheet (slot 3) and the
//     bubbles (slots 40..45), 16-bit TIFFs;
//   - the glass (slot 2), a 16-bit TIFF;
//   - for a row no drawing covers (none does today; a test checks it) a
//     flat mid-grey 16-bit TIFF of the row's size, so the slot still loads
//     at its real size and depth.
//
// A test build passes "ends" as a third argument: of the structure
// operators' ranges only the first and last slot are drawn, the others
// stay flat grey, which keeps the build step short.
//
//   DrawTextures <texture folder> <stamp file> [ends]

#include "editors/SystemTextures.h"
#include "resources/generate/TextureShapes.h"

#include <FreeImage.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <string>
#include <vector>

namespace {

// Small deterministic generator; the same numbers on every machine.
struct Rng {
    std::uint32_t s;
    explicit Rng(std::uint32_t seed) : s(seed ? seed : 1u) {}
    std::uint32_t next()
    {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    double unit() { return double(next() & 0xFFFFFF) / double(0x1000000); }
};

// Tileable grain: a sum of round blobs of radius r placed at random, wrapped
// at the edges, normalised to 0..65535 around the middle.
std::vector<std::uint16_t> grain(int index)
{
    const int n = 64;
    const double radius = 0.6 + 0.25 * index; // finer first
    const int blobs = int(n * n / (radius * radius * 2.0)) + 16;
    std::vector<double> field(n * n, 0.0);
    Rng rng(0x9E3779B9u + std::uint32_t(index) * 7919u);
    const int reach = int(std::ceil(radius * 2.5));
    for (int b = 0; b < blobs; ++b) {
        const double cx = rng.unit() * n, cy = rng.unit() * n;
        const double sign = (rng.next() & 1) ? 1.0 : -1.0;
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                const int x = int(std::floor(cx)) + dx, y = int(std::floor(cy)) + dy;
                const double ddx = x + 0.5 - cx, ddy = y + 0.5 - cy;
                const double w = std::exp(-(ddx * ddx + ddy * ddy) / (2.0 * radius * radius));
                field[((y % n + n) % n) * n + ((x % n + n) % n)] += sign * w;
            }
    }
    double lo = field[0], hi = field[0];
    for (double v : field) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    std::vector<std::uint16_t> px(std::size_t(n) * n * 3);
    for (int i = 0; i < n * n; ++i) {
        const double v = hi > lo ? (field[i] - lo) / (hi - lo) : 0.5;
        const auto g = std::uint16_t(std::lround(v * 65535.0));
        px[i * 3] = g;
        px[i * 3 + 1] = g;
        px[i * 3 + 2] = g;
    }
    return px;
}

bool writeRaw(const std::string &path, const std::vector<std::uint16_t> &px)
{
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    std::vector<unsigned char> bytes(px.size() * 2);
    for (std::size_t i = 0; i < px.size(); ++i) {
        bytes[i * 2] = static_cast<unsigned char>(px[i] & 0xFF);
        bytes[i * 2 + 1] = static_cast<unsigned char>(px[i] >> 8);
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// A 16-bit RGB TIFF of w x h RGB48 pixels (top row first); a flat mid-grey
// one when px is empty.
bool writeTiff(const std::string &path, int w, int h, const std::vector<std::uint16_t> &px)
{
    FIBITMAP *bitmap = FreeImage_AllocateT(FIT_RGB16, w, h);
    if (!bitmap)
        return false;
    for (int y = 0; y < h; ++y) {
        // FreeImage keeps the bottom row first.
        auto *row = reinterpret_cast<FIRGB16 *>(FreeImage_GetScanLine(bitmap, h - 1 - y));
        for (int x = 0; x < w; ++x) {
            if (px.empty()) {
                row[x] = FIRGB16{32768, 32768, 32768};
            } else {
                const std::uint16_t *p = &px[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3];
                row[x] = FIRGB16{p[0], p[1], p[2]};
            }
        }
    }
    const bool ok = FreeImage_Save(FIF_TIFF, bitmap, path.c_str(), TIFF_ADOBE_DEFLATE) != 0;
    FreeImage_Unload(bitmap);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3 && !(argc == 4 && std::string(argv[3]) == "ends")) {
        std::fprintf(stderr, "usage: DrawTextures <texture folder> <stamp file> [ends]\n");
        return 2;
    }
    const bool endsOnly = argc == 4;
    const std::filesystem::path folder(argv[1]);
    std::filesystem::create_directories(folder);
    FreeImage_Initialise(FALSE);
    std::atomic<int> failures{0};
    const auto &table = textures::SystemTextureTable();
    // Every file is independent; four writers keep the build step short.
    // Each takes the next file not yet taken, the largest first, so that no
    // writer is left with a run of large textures while the others idle.
    std::vector<std::size_t> order(table.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::int64_t(table[a].iWidth) * table[a].iHeight > std::int64_t(table[b].iWidth) * table[b].iHeight;
    });
    std::atomic<std::size_t> next{0};
    auto write = [&]() {
        for (std::size_t n = next++; n < order.size(); n = next++) {
            const textures::SSystemTexture &row = table[order[n]];
            bool ok;
            if (row.eFamily == textures::eFamilyGrain) {
                ok = writeRaw((folder / row.sName).string(), grain(row.iSlot - 900));
            } else {
                const std::string base = row.sName.substr(0, row.sName.size() - 4);
                std::vector<std::uint16_t> px;
                if (endsOnly && textures::IsStructureSlot(row.iSlot) && !textures::IsStructureRangeEnd(row.iSlot))
                    ; // flat grey
                else
                    px = textures::DrawSystemTexture(row.iSlot, row.iWidth, row.iHeight);
                // A structure texture the program reads as 8-bit RGB keeps only
                // the high byte of each sample: the low byte is cleared,
                // which changes nothing the program sees and lets the
                // deflate pack the file several times smaller.
                if (row.bRGB888 && textures::IsStructureSlot(row.iSlot))
                    for (std::uint16_t &v : px)
                        v &= 0xFF00;
                ok = writeTiff((folder / (base + ".tif")).string(), row.iWidth, row.iHeight, px);
            }
            if (!ok)
                ++failures;
        }
    };
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back(write);
    for (std::thread &t : writers)
        t.join();
    FreeImage_DeInitialise();
    if (failures.load()) {
        std::fprintf(stderr, "DrawTextures: %d files could not be written\n", failures.load());
        return 1;
    }
    std::FILE *stamp = std::fopen(argv[2], "wb");
    if (stamp)
        std::fclose(stamp);
    return stamp ? 0 : 1;
}
