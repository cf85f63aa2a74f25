/*
 * Checks how a picture becomes a seamless square texture, first by its building blocks and then as
 * a whole. The block tests run the half shifts, blends, stencil layout and levelling on seeded
 * noise or a photo and compare single pixels, slow reference forms or recorded calls. The whole
 * operation runs through CreateUserTexture with replaced surroundings: SCreateRun supplies the
 * answers, picture, levelling and stencils and counts what was called, while the texture file goes
 * to a temporary folder. The result code, the file and the counters then show how far a run came.
 * The last test uses the core's real stencils on a photo and compares the wrap seam before and
 * after.
 */
#include "editors/textures/TextureCreate.h"
#include "editors/textures/UserTextures.h"

#include "core/execution/toolkit/MP_Params.h"
#include "core/runtime/MP_settings.h"
#include "tests/editors/textures/TextureTestUtil.h"
#include "tests/support/PhotoFixture.h"

#include <gtest/gtest.h>

#include <FreeImage.h>

#include <cmath>
#include <random>

using namespace usertextures;

namespace {

// Samples in one picture, 1024 * 1024 * 3 = 3145728. Buffers here are sized in 16-bit samples, not
// in bytes.
constexpr size_t kValues = size_t(kSide) * kSide * 3;

// The generator's sequence is fixed by its seed, so a second call with the same seed gives the
// same picture and can stand in for a kept copy of the original.
std::vector<std::uint16_t> noise(unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<std::uint16_t> v(kValues);
    for (auto &x : v)
        x = std::uint16_t(rng());
    return v;
}

// Rows follow each other with the three channels interleaved. The cast makes the index size_t
// before the multiplication. Nothing is range checked, so callers wrap or mirror their coordinates
// first.
std::uint16_t at(const std::vector<std::uint16_t> &img, int x, int y, int c = 0)
{
    return img[(size_t(y) * kSide + x) * 3 + c];
}

// Mean |column 0 - column 1023| (the wrap seam) over the mean difference of
// neighbouring columns: near 1 for a picture without seam.
double seamRatio(const std::vector<std::uint16_t> &img)
{
    // Both sums run over all three channels, so that factor cancels in the quotient.
    double seam = 0, inner = 0;
    for (int y = 0; y < kSide; ++y)
        for (int c = 0; c < 3; ++c) {
            seam += std::abs(int(at(img, 0, y, c)) - int(at(img, kSide - 1, y, c)));
            for (int x = 1; x < kSide; ++x)
                inner += std::abs(int(at(img, x, y, c)) - int(at(img, x - 1, y, c)));
        }
    // The seam has one column pair per row, the inside has 1023 of them, hence the two divisors. A
    // picture whose columns are all equal would divide zero by zero, so it needs some horizontal
    // detail.
    return (seam / kSide) / (inner / (double(kSide) * (kSide - 1)));
}

// A shift reads from 512 further on, wrapped at 1024: target (100, 700) comes from x = 100 + 512 =
// 612 and y = 700 + 512 - 1024 = 188. Two shifts add up to 1024, which is why the second one gives
// the original back.
TEST(TextureCreateBlocks, HalfShiftsMoveThePictureByHalf)
{
    const auto a = noise(1);
    std::vector<std::uint16_t> b(kValues), c(kValues);
    HalfShift(a.data(), b.data());
    EXPECT_EQ(at(b, 512, 512), at(a, 0, 0));
    EXPECT_EQ(at(b, 0, 0, 2), at(a, 512, 512, 2));
    EXPECT_EQ(at(b, 100, 700, 1), at(a, 612, 188, 1));
    HalfShift(b.data(), c.data());
    EXPECT_EQ(c, a);
    VerticalHalfShift(a.data(), b.data());
    // Only y moves here, 600 + 512 - 1024 = 88, and x stays 5. The horizontal shift is checked
    // with the roles swapped.
    EXPECT_EQ(at(b, 5, 600), at(a, 5, 88));
    HorizontalHalfShift(a.data(), b.data());
    EXPECT_EQ(at(b, 600, 5), at(a, 88, 5));
}

TEST(TextureCreateBlocks, MirrorBlendJoinsTheEdges)
{
    auto a = noise(2);
    // The blend works in place, so the expected values need a copy taken before it.
    const auto original = a;
    MirrorBlend(a.data());
    // The first (horizontal) pass keeps column 512 (own weight 1): the
    // result there is the vertical pass alone over the original column.
    bool column512Kept = true;
    // The mirrored row is read from the original too: it lies in the same column 512, which the
    // first pass leaves alone in every row.
    for (int y = 0; y < kSide; ++y)
        column512Kept &= at(a, 512, y, 1) == BlendFixed(at(original, 512, y, 1), at(original, 512, kSide - 1 - y, 1),
                                                       FixedWeight(MirrorWeight(y)));
    EXPECT_TRUE(column512Kept) << "the first pass copies column 512";
    EXPECT_FLOAT_EQ(MirrorWeight(0), 0.5f);
    EXPECT_NEAR(MirrorWeight(1023), 0.522f, 0.001f);
    EXPECT_FLOAT_EQ(MirrorWeight(512), 1.0f);
    // Columns 0 and 1023 nearly equal: own weights 0.5 and 0.522.
    double edge = 0;
    for (int y = 0; y < kSide; ++y)
        edge += std::abs(int(at(a, 0, y)) - int(at(a, kSide - 1, y)));
    // Two independent noise values differ by 65535 / 3 = 21845 on average. With own weights of 0.5
    // and 0.522 only about 0.022 of that remains between the edge columns, near 480, well under
    // the bound of about 1092.
    EXPECT_LT(edge / kSide, 0.05 * 65535 / 3);
    // The result is the midpoint of the two values, so 8192 acts as a weight of one half.
    EXPECT_EQ(BlendFixed(1000, 3000, 8192), 2000);
}

TEST(TextureCreateBlocks, RadialBlendKeepsTheCentreAndShiftsTheCorners)
{
    auto a = noise(3);
    const auto original = a;
    std::vector<std::uint16_t> shifted(kValues);
    // The shifted copy is the other partner of the radial blend: at weight 0 a pixel is taken from
    // it alone, at weight 1 from the original alone. Corner (0, 0) therefore ends as the
    // original's (512, 512), and (1023, 1023) as its (511, 511).
    HalfShift(original.data(), shifted.data());
    RadialBlend(a.data());
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(at(a, 512, 512, c), at(original, 512, 512, c));
        for (auto [x, y] : {std::pair{0, 0}, {1023, 0}, {0, 1023}, {1023, 1023}})
            EXPECT_EQ(at(a, x, y, c), at(shifted, x, y, c)) << x << "," << y;
    }
    EXPECT_FLOAT_EQ(RadialWeight(512, 512), 1.0f);
    EXPECT_FLOAT_EQ(RadialWeight(0, 0), 0.0f);
}

// The blends written out pixel by pixel, as two whole passes: the fast
// forms must give the same values bit for bit.
std::vector<std::uint16_t> mirrorReference(const std::vector<std::uint16_t> &a)
{
    // The first pass goes to a buffer of its own because each pixel needs its partner unblended.
    // In place, column 1023 would read a column 0 that had already changed. The second pass must
    // read b, not a, so that the vertical blend builds on the horizontal one.
    std::vector<std::uint16_t> b(kValues), out(kValues);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            for (int c = 0; c < 3; ++c)
                b[(size_t(y) * kSide + x) * 3 + c] =
                    BlendFixed(at(a, x, y, c), at(a, kSide - 1 - x, y, c), FixedWeight(MirrorWeight(x)));
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            for (int c = 0; c < 3; ++c)
                out[(size_t(y) * kSide + x) * 3 + c] =
                    BlendFixed(at(b, x, y, c), at(b, x, kSide - 1 - y, c), FixedWeight(MirrorWeight(y)));
    return out;
}

std::vector<std::uint16_t> radialReference(const std::vector<std::uint16_t> &a)
{
    // The partner is always read from the untouched input, half a picture away in both directions
    // with wrap, for example (700, 100) with (188, 612).
    std::vector<std::uint16_t> out(kValues);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            for (int c = 0; c < 3; ++c)
                out[(size_t(y) * kSide + x) * 3 + c] = BlendFixed(
                    at(a, x, y, c), at(a, (x + 512) % kSide, (y + 512) % kSide, c), FixedWeight(RadialWeight(x, y)));
    return out;
}

TEST(TextureCreateBlocks, BlendsEqualTheirPixelByPixelFormOnAPhoto)
{
    const fixtures::Buffer16 photo =
        mptest::photoRGB48(kSide, kSide, "/usr/share/backgrounds/mate/nature/Aqua.jpg");
    ASSERT_FALSE(photo.empty());
    // The extremes set below lie 997 samples apart and end at 2999 * 997 = 2990003, below 3145728,
    // so none overwrites another. They are single samples, and they put the blend arithmetic at
    // both ends of its range.
    std::vector<std::uint16_t> original(photo.begin(), photo.end());
    // The extremes too: full white and black pixels.
    for (size_t i = 0; i < 3000; ++i)
        original[i * 997 % kValues] = (i % 2) ? 65535 : 0;
    auto mirror = original;
    MirrorBlend(mirror.data());
    EXPECT_TRUE(mirror == mirrorReference(original));
    auto radial = original;
    RadialBlend(radial.data());
    EXPECT_TRUE(radial == radialReference(original));
}

// The returned count is half of the entries filled: a size of 0.1 gives 7, and the last of the 14
// entries is index 13, at x = 1 - 0.08 = 0.92. The arrays must therefore hold twice the count, 50
// entries for the size 0.03.
TEST(TextureCreateBlocks, StencilCountsFollowTheStructureSize)
{
    struct {
        float s;
        int n;
    } const cases[] = {{0.03f, 25}, {0.05f, 15}, {0.06f, 12}, {0.1f, 7}};
    for (const auto &c : cases) {
        float x[kMaxStencils], y[kMaxStencils], r[kMaxStencils];
        EXPECT_EQ(ZigzagStencils(c.s, x, y, r), c.n) << c.s;
        // Zigzag around the seams: alternately left and right of x = 0.5,
        // on the seam at its ends and furthest from it in the middle.
        EXPECT_FLOAT_EQ(x[0], 0.5f);
        EXPECT_FLOAT_EQ(y[0], 0.8f * c.s);
        EXPECT_LT(x[4], 0.5f);
        EXPECT_GT(x[6], 0.5f);
        EXPECT_GT(y[5], 0.5f);
        EXPECT_FLOAT_EQ(r[2 * c.n - 1], c.s);
        EXPECT_NEAR(x[2 * c.n - 1], 1.0f - 0.8f * c.s, 1e-5f);
    }
}

// Records the stencil calls instead of searching.
struct SStencilRecorder {
    // One entry per search, holding the number of stencils passed to it, so the length is the
    // number of searches.
    std::vector<int> counts;
    int copies = 0;
    // The functions capture this recorder by pointer, so it must outlive the returned object.
    SStencilOps ops()
    {
        SStencilOps o;
        o.setQualityMode = [](int) {};
        o.findBestMatch = [this](int count, int, const float *, const float *, const float *, int, int, float,
                                 const std::uint16_t *, float *bx, float *by) {
            // Every search reports success and the same match. The copy below only counts and
            // leaves the target alone, so the caller can see the effect of the shifts by
            // themselves.
            counts.push_back(count);
            *bx = 0.2f, *by = 0.3f;
            return 0;
        };
        o.copyAll = [this](int, const float *, const float *, const float *, const float *, const float *, int, int,
                           std::uint16_t *, const std::uint16_t *) { ++copies; };
        return o;
    }
};

TEST(TextureCreateBlocks, CoarseStructuresRunFourteenAndTwoSearches)
{
    // Size 0.1 gives 7 stencils per seam, 14 together. The first 14 searches take all of them at
    // once and the last two take a single one each, 16 in all.
    auto a = noise(4);
    std::vector<std::uint16_t> b(kValues);
    SStencilRecorder rec;
    std::vector<float> progress;
    StencilSeams(a.data(), b.data(), 0.1f, rec.ops(), [&](float v) { progress.push_back(v); });
    ASSERT_EQ(rec.counts.size(), 16u);
    EXPECT_EQ(std::count(rec.counts.begin(), rec.counts.end(), 14), 14);
    EXPECT_EQ(rec.counts[14], 1);
    EXPECT_EQ(rec.counts[15], 1);
    EXPECT_EQ(rec.copies, 3);
    EXPECT_FLOAT_EQ(progress.back(), 0.8f);
    // Without copies the three shifts and their inverses give the picture back.
    EXPECT_EQ(a, noise(4));
}

TEST(TextureCreateBlocks, LevellingRunsFivePassesUnderPanoramaMode)
{
    auto a = noise(5);
    // With -1 no pass index matches and all passes run; with 2 the third pass fails.
    for (int failAt : {-1, 2}) {
        // Set to 0 before each run, so that a mode left at 1 by the levelling would show up in the
        // check after it.
        MP_UI_SetPanoramaMode(0);
        std::vector<float> smoothing;
        bool panorama = true;
        const int result = LevelBrightness(a.data(), [&](MP_Params *p, std::uint16_t *) {
            // Recorded before the result is chosen, so size - 1 is the index of the current pass.
            // For the failing run it reaches 2 on the third call, and three recorded values prove
            // that no pass follows a failure.
            smoothing.push_back(p->p[0][0]);
            panorama &= MP_UI_GetPanoramaMode() == 1;
            EXPECT_FLOAT_EQ(p->p[1][0], 0.46f);
            EXPECT_FLOAT_EQ(p->p[2][10], 1.0f);
            EXPECT_FLOAT_EQ(p->p[2][11], 1.0f);
            EXPECT_FLOAT_EQ(p->p[3][1], 100.0f);
            return int(smoothing.size()) - 1 == failAt ? -1 : 0;
        });
        EXPECT_TRUE(panorama);
        EXPECT_EQ(MP_UI_GetPanoramaMode(), 0) << "restored, failure at " << failAt;
        if (failAt < 0) {
            EXPECT_EQ(result, 0);
            const std::vector<float> expected{1.0f, 0.8f, 0.6f, 0.4f, 0.2f};
            ASSERT_EQ(smoothing.size(), expected.size());
            for (size_t i = 0; i < expected.size(); ++i)
                EXPECT_FLOAT_EQ(smoothing[i], expected[i]);
        } else {
            EXPECT_EQ(result, -1);
            EXPECT_EQ(smoothing.size(), 3u);
        }
    }
}

// ---- The whole operation ----

FiBitmapPtr gradientPicture(int w, int h)
{
    // Width and height must be at least 2, because the ramps divide by w - 1 and h - 1. FreeImage
    // counts scan lines from the bottom, so blue is 0 in the bottom row and 255 in the top one.
    // The returned pointer takes over the bitmap.
    FIBITMAP *bmp = FreeImage_Allocate(w, h, 24);
    for (int y = 0; y < h; ++y) {
        BYTE *line = FreeImage_GetScanLine(bmp, y);
        for (int x = 0; x < w; ++x) {
            line[x * 3 + FI_RGBA_RED] = BYTE(x * 255 / (w - 1));
            line[x * 3 + FI_RGBA_GREEN] = 100;
            line[x * 3 + FI_RGBA_BLUE] = BYTE(y * 255 / (h - 1));
        }
    }
    return FiBitmapPtr(bmp);
}

// The seams point back into this object, so it must stay in place while they are used. The rescale
// function and the write failure are taken over when seams() is called and must be set before
// that; the answers are read later, question by question.
struct SCreateRun {
    QString user = textest::userFolder("create");
    std::vector<int> answers; // per question, in order
    int asked = 0, loads = 0, reloads = 0;
    std::vector<float> progress;
    bool writeFails = false;
    std::function<FIBITMAP *(FIBITMAP *, int, int)> rescale;
    SStencilRecorder stencils;

    SCreateSeams seams(const QString &dialogAnswer = QString())
    {
        SCreateSeams s;
        s.sUserFolder = user;
        s.imageDialog = [dialogAnswer] { return dialogAnswer; };
        s.ask = [this](const SQuestion &) {
            // A question beyond the list still counts and is answered with -1.
            const int i = asked++;
            return i < int(answers.size()) ? answers[size_t(i)] : -1;
        };
        s.loadImage = [this](const QString &) {
            ++loads;
            return gradientPicture(2000, 500);
        };
        s.rescale = rescale;
        s.level = [](MP_Params *, std::uint16_t *) { return 0; };
        s.stencils = stencils.ops();
        s.progress = [this](float v) { progress.push_back(v); };
        s.reload = [this] { ++reloads; };
        // Replaced only for the failure case; otherwise the real writer runs and the tests read
        // its file from the folder.
        if (writeFails)
            s.write = [](const QString &, const void *, qint64) { return false; };
        return s;
    }
};

TEST(TextureCreate, RefusalsAndCancelsTouchNothing)
{
    // Slots run from 800 to 863, so 864 is the first one past the end. It is refused before any
    // question.
    SCreateRun slot;
    EXPECT_EQ(CreateUserTexture("pic.jpg", 864, slot.seams()), kErrSlot);
    EXPECT_EQ(slot.asked, 0);
    SCreateRun dialog;
    EXPECT_EQ(CreateUserTexture(QString(), 800, dialog.seams("")), kErrNoPath);
    EXPECT_EQ(dialog.asked, 0);
    // "Abbrechen" at each of the three questions.
    const std::vector<std::vector<int>> cancels = {{4}, {0, 3}, {2, 2}, {-1, 2}};
    for (const auto &answers : cancels) {
        SCreateRun run;
        run.answers = answers;
        textest::writeFile(FilePath(run.user, 5), "old");
        EXPECT_EQ(CreateUserTexture("pic.jpg", 805, run.seams()), kErrCancelled) << answers.size();
        // The picture is loaded only after the questions are answered, so a cancel costs no
        // loading.
        EXPECT_EQ(run.loads, 0);
        EXPECT_TRUE(run.progress.empty()) << "no progress window";
        EXPECT_EQ(textest::readFile(FilePath(run.user, 5)), "old");
    }
}

TEST(TextureCreate, APictureBecomesASquareTexture)
{
    SCreateRun run;
    run.answers = {3, 1}; // no edge matching, no levelling
    textest::writeFile(FilePath(run.user, 2), "old");
    ASSERT_EQ(CreateUserTexture("pic.jpg", 802, run.seams()), kOk);
    const QByteArray f = textest::readFile(FilePath(run.user, 2));
    ASSERT_EQ(f.size(), kFileBytes);
    const auto *v = reinterpret_cast<const std::uint16_t *>(f.constData());
    // 2000 x 500 stretched to the square: red grows along x, blue towards
    // the top row.
    EXPECT_LT(v[0], 2000);
    EXPECT_GT(v[(1023) * 3], 60000);
    // The file starts with the top row, the reverse of FreeImage's order, so blue is high at its
    // first pixel and low at the first pixel of row 1023.
    EXPECT_GT(v[2], 60000);
    EXPECT_LT(v[(size_t(1023) * kSide) * 3 + 2], 2000);
    // An 8-bit 100 widens to 100 * 257 = 25700; the margin leaves room for rounding in the
    // scaling.
    EXPECT_NEAR(v[512 * 3 + 1], 100 * 257, 300);
    EXPECT_EQ(run.reloads, 1);
    EXPECT_FLOAT_EQ(run.progress.back(), 1.0f);
    EXPECT_TRUE(QDir(Folder(run.user)).entryList(QDir::Files | QDir::Hidden).size() == 1) << "no temporary left";
}

TEST(TextureCreate, FailuresKeepTheOldTexture)
{
    // The three runs fail at different stages: writing, scaling and levelling. Each must leave the
    // old file, and a failed write must not trigger a reload.
    SCreateRun write;
    write.answers = {2, 1};
    write.writeFails = true;
    textest::writeFile(FilePath(write.user, 7), "old");
    EXPECT_EQ(CreateUserTexture("pic.jpg", 807, write.seams()), kErrFailed);
    EXPECT_EQ(textest::readFile(FilePath(write.user, 7)), "old");
    EXPECT_EQ(write.reloads, 0);

    SCreateRun scale;
    scale.answers = {1, 1};
    scale.rescale = [](FIBITMAP *, int, int) -> FIBITMAP * { return nullptr; };
    textest::writeFile(FilePath(scale.user, 7), "old");
    EXPECT_EQ(CreateUserTexture("pic.jpg", 807, scale.seams()), kErrMemory);
    EXPECT_EQ(textest::readFile(FilePath(scale.user, 7)), "old");
    // The progress reaches its end value on this failure as well.
    EXPECT_FLOAT_EQ(scale.progress.back(), 1.0f);

    SCreateRun level;
    // The 0 for the second question asks for the levelling, which the replaced function then
    // fails.
    level.answers = {2, 0};
    MP_UI_SetPanoramaMode(0);
    auto seams = level.seams();
    seams.level = [](MP_Params *, std::uint16_t *) { return -1; };
    textest::writeFile(FilePath(level.user, 7), "old");
    EXPECT_EQ(CreateUserTexture("pic.jpg", 807, seams), kErrFailed);
    EXPECT_EQ(MP_UI_GetPanoramaMode(), 0);
    EXPECT_EQ(textest::readFile(FilePath(level.user, 7)), "old");
}

TEST(TextureCreate, EveryModeLowersTheSeamOfAPhoto)
{
    // A photo is needed here: in noise, neighbouring columns differ as much as the edges do, so
    // its ratio is already near 1 and has nothing to lose.
    const fixtures::Buffer16 photo = mptest::photoRGB48(kSide, kSide);
    ASSERT_FALSE(photo.empty());
    std::vector<std::uint16_t> original(photo.begin(), photo.end());
    ASSERT_EQ(original.size(), kValues);
    const double before = seamRatio(original);
    std::vector<std::uint16_t> b(kValues);
    auto mirror = original;
    MirrorBlend(mirror.data());
    auto radial = original;
    RadialBlend(radial.data());
    auto stencil = original;
    StencilSeams(stencil.data(), b.data(), 0.1f, SStencilOps::Core(), {});
    for (const auto &[name, img] : {std::pair{"mirror", &mirror}, {"radial", &radial}, {"stencil", &stencil}})
        EXPECT_LT(seamRatio(*img), before) << name << " from " << before;
}

} // namespace
