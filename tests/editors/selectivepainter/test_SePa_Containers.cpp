/*
 * Exercises the containers that hold the selective painter's pictures and masks: creation, quarter
 * turns, mirror, flip, crop, the redrawn checkerboard and the notice sent when storage changes.
 * The transform and crop tests share one path: create storage, write samples through the raw
 * pointer, mark the buffer occupied, copy the samples out, run the operation and compare with the
 * copy. Marking matters because a buffer left unoccupied comes back zeroed. Where a mask container
 * runs beside the picture container, both get the same operation, so one-sample and three-sample
 * buffers are held to the same geometry.
 */
#include "core/paint/SSePa_Data.h"
#include "editors/selectivepainter/SePa_BufferContainer.h"
#include "editors/selectivepainter/SePa_ImageContainer.h"

#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using Desc = CSePa_ImageContainer::SSePa_BufferDesc;
using Task = SSePa_BufferContainerTypes::ETask;

// A mask container as the editor's will be: three standard masks, the last
// one never given storage.
class FakeMaskContainer : public CSePa_BufferContainer<TSePa_MaskBuffer>
{
public:
    FakeMaskContainer() : CSePa_BufferContainer<TSePa_MaskBuffer>(nullptr)
    {
        // All three mask objects exist from construction on, so Run() can dereference each one
        // even when Create() was never called.
        for (unsigned i = 0; i < 3; ++i)
            masks[i] = std::make_unique<TSePa_MaskBuffer>(SSePa_ParamBase::ePT_MASK_STANDARD, i);
    }
    void Create(const Helper::CSize &size)
    {
        // The created state is cleared before storage is touched and set again only after both
        // masks have theirs. If tCreateReset() throws in between, SetCreated() is not reached.
        ClearCreated();
        for (unsigned i = 0; i < 2; ++i) {
            masks[i]->tCreateReset(size, Helper::eCP_ON_FIRST_USE);
            CountBuffer(*masks[i]);
        }
        SetCreated(size);
    }
    TSePa_MaskBuffer &Mask(unsigned i) { return *masks[i]; }

protected:
    // Applies one task to all three masks with the same work buffer. The overrides below drop the
    // descriptor, so a buffer index in it has no effect on this container. Only a crop passes a
    // real rectangle. The third mask goes through as well, which makes the base class cope with a
    // buffer that has no storage.
    void Run(ETask task, const Helper::CRect &rect, TSePa_MaskBuffer &work)
    {
        for (auto &m : masks)
            tPerformTask(task, rect, work, *m);
    }
    void tPerformCrop(const SSePa_BufferDesc &, const Helper::CRect &rect, TSePa_MaskBuffer &work) override
    {
        Run(eT_CROP, rect, work);
    }
    void tPerformMirror(const SSePa_BufferDesc &, TSePa_MaskBuffer &work) override { Run(eT_MIRROR, EmptyRect(), work); }
    void tPerformFlip(const SSePa_BufferDesc &, TSePa_MaskBuffer &work) override { Run(eT_FLIP, EmptyRect(), work); }
    void tPerformRotateLeft(const SSePa_BufferDesc &, TSePa_MaskBuffer &work) override
    {
        Run(eT_ROTATE_LEFT, EmptyRect(), work);
    }
    void tPerformRotateRight(const SSePa_BufferDesc &, TSePa_MaskBuffer &work) override
    {
        Run(eT_ROTATE_RIGHT, EmptyRect(), work);
    }

private:
    std::array<std::unique_ptr<TSePa_MaskBuffer>, 3> masks;
};

// Crop rectangle with exclusive bottom and right.
Helper::CRect cropRect(int top, int left, int bottom, int right)
{
    QRect r;
    // QRect treats right and bottom as inclusive, while here they are stored as the first column
    // and row outside. For cropRect(10, 20, 110, 220) the crop is 200 x 100, although
    // QRect::width() would answer 201.
    r.setCoords(left, top, right, bottom);
    return Helper::CRect(r);
}

// Returns a copy rather than a view, so a snapshot taken before a transform stays comparable after
// the buffer has been resized or its storage replaced.
template <typename B> std::vector<std::uint16_t> samplesOf(B &b)
{
    const std::uint16_t *d = b.GetData();
    // A buffer without storage gives an empty vector. Two such buffers therefore compare equal,
    // and a test that needs real contents has to check the size or the pointer too.
    if (!d) return {};
    return std::vector<std::uint16_t>(d, d + b.GetPixelCount() * size_t(B::kSamples));
}

// Every sample distinct, no zero.
template <typename B> void fillPattern(B &b)
{
    // The buffer needs storage already. Values run from 1 to 65000 and then start again, so they
    // are all different in a 40 x 30 picture (3600 samples) but repeat in a 300 x 200 one (180000
    // samples). Leaving out zero keeps a moved sample apart from a cleared one.
    std::uint16_t *d = b.GetData();
    for (size_t i = 0; i < b.GetPixelCount() * size_t(B::kSamples); ++i)
        d[i] = std::uint16_t(i % 65000 + 1);
    // Writing through the raw pointer does not go through the container, so the flag is set by
    // hand. Without it the next crop or turn would treat the buffer as empty and zero it.
    b.m_pParam->bOccupied = true;
}

// Also true for a buffer without storage, since there is no sample to object. Callers check
// GetSize() first to rule that out.
template <typename B> bool allZero(B &b)
{
    for (std::uint16_t v : samplesOf(b))
        if (v) return false;
    return true;
}

// Pixel (x, y) of a buffer as its N samples.
template <typename B> std::vector<std::uint16_t> pixel(B &b, int x, int y)
{
    // Uses the buffer's present width, so after a turn x and y count in the new orientation. In a
    // 2 x 3 picture with three samples, pixel (1, 2) starts at (2 * 2 + 1) * 3 = 15. Nothing is
    // range checked; callers assert the size beforehand.
    const std::uint16_t *d = b.GetData() + (size_t(y) * size_t(b.GetWidth()) + size_t(x)) * size_t(B::kSamples);
    return std::vector<std::uint16_t>(d, d + B::kSamples);
}

// A real photograph at an odd size, as RGB48.
QImage photo(int w, int h)
{
    QImage img(QStringLiteral("/usr/share/backgrounds/mate/nature/LadyBird.jpg"));
    // A null image means the file could not be read on this machine. The caller asserts on it, so
    // the test fails there instead of comparing empty pictures.
    if (img.isNull()) return img;
    // The format is fixed last, whatever the scaling returns: loadPhoto() reads each scan line as
    // 32-bit pixels.
    return img.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
}

// The buffer must already be created at exactly the image's size. Rows are converted one at a time
// because the target is tightly packed while the source is addressed by scan line; at 97 pixels
// wide, row 1 starts at sample 291.
void loadPhoto(TSePa_ImageBuffer &b, const QImage &img)
{
    std::uint16_t *d = b.GetData();
    for (int y = 0; y < img.height(); ++y)
        Helper::ConvertRGB888toRGB48(QSize(img.width(), 1), d + size_t(y) * size_t(img.width()) * 3,
                                     reinterpret_cast<const unsigned int *>(img.constScanLine(y)));
    b.m_pParam->bOccupied = true;
}

TEST(SePaContainers, RotatingThreeByTwoMovesTheCorners)
{
    // Naive reference: rotated left, out(x', y') = in(W - 1 - y', x');
    // rotated right, out(x', y') = in(y', H - 1 - x').
    for (const Task task : {Task::eT_ROTATE_LEFT, Task::eT_ROTATE_RIGHT}) {
        SCOPED_TRACE(int(task));
        FakeMaskContainer masks;
        masks.Create(Helper::CSize(3, 2));
        fillPattern(masks.Mask(0));
        // Taken before the transform, because the reference formulas index the source in its old 3
        // x 2 layout.
        const std::vector<std::uint16_t> before = samplesOf(masks.Mask(0));
        CSePa_ImageContainer images(nullptr);
        images.tCreateImages(Helper::CSize(3, 2));
        fillPattern(images.AccessCompositeImageBuffer(0));
        const std::vector<std::uint16_t> beforeRgb = samplesOf(images.AccessCompositeImageBuffer(0));

        masks.tTransform(task, {});
        images.tTransform(task, {});

        TSePa_MaskBuffer &m = masks.Mask(0);
        TSePa_ImageBuffer &img = images.AccessCompositeImageBuffer(0);
        // Asserted rather than expected, since the loops below read 2 x 3 pixels unchecked and
        // would run outside a buffer of another size.
        ASSERT_EQ(m.GetSize(), QSize(2, 3));
        ASSERT_EQ(img.GetSize(), QSize(2, 3));
        EXPECT_EQ(masks.GetCreatedSize(), QSize(2, 3));
        EXPECT_EQ(images.GetCreatedSize(), QSize(2, 3));
        // Top-left: the former top-right (left) or bottom-left (right) pixel.
        const int corner = task == Task::eT_ROTATE_LEFT ? 2 : 3;
        // Source indices count row by row through 3 x 2 pixels: 2 is pixel (2, 0) and 3 is pixel
        // (0, 1).
        EXPECT_EQ(pixel(m, 0, 0)[0], before[size_t(corner)]);
        EXPECT_EQ(pixel(img, 0, 0), std::vector<std::uint16_t>(beforeRgb.begin() + corner * 3,
                                                               beforeRgb.begin() + corner * 3 + 3));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 2; ++x) {
                // Maps an output pixel back to its source. Output (1, 0) turned left reads source
                // (2, 1), index 5; turned right it reads source (0, 0), index 0.
                const int sx = task == Task::eT_ROTATE_LEFT ? 2 - y : y;
                const int sy = task == Task::eT_ROTATE_LEFT ? x : 1 - x;
                EXPECT_EQ(pixel(m, x, y)[0], before[size_t(sy * 3 + sx)]) << x << "," << y;
                for (int c = 0; c < 3; ++c)
                    EXPECT_EQ(pixel(img, x, y)[size_t(c)], beforeRgb[size_t((sy * 3 + sx) * 3 + c)]);
            }
    }
}

TEST(SePaContainers, InverseTransformsGiveBackThePhotograph)
{
    const QImage img = photo(97, 61);
    ASSERT_FALSE(img.isNull());
    // Each row multiplies out to no change at all. In the last one, mirror and flip together make
    // a half turn, which two quarter turns undo. With 97 x 61 the quarter turns pass through 61 x
    // 97, so a mix-up of width and height shows.
    const std::vector<std::vector<Task>> sequences = {
        {Task::eT_MIRROR, Task::eT_MIRROR},
        {Task::eT_FLIP, Task::eT_FLIP},
        {Task::eT_ROTATE_LEFT, Task::eT_ROTATE_RIGHT},
        {Task::eT_ROTATE_RIGHT, Task::eT_ROTATE_LEFT},
        {Task::eT_ROTATE_LEFT, Task::eT_ROTATE_LEFT, Task::eT_ROTATE_LEFT, Task::eT_ROTATE_LEFT},
        {Task::eT_MIRROR, Task::eT_FLIP, Task::eT_ROTATE_LEFT, Task::eT_ROTATE_LEFT},
    };
    for (size_t s = 0; s < sequences.size(); ++s) {
        SCOPED_TRACE(s);
        CSePa_ImageContainer images(nullptr);
        images.tCreateImages(Helper::CSize(97, 61));
        loadPhoto(images.AccessCompositeImageBuffer(1), img);
        const std::vector<std::uint16_t> before = samplesOf(images.AccessCompositeImageBuffer(1));
        FakeMaskContainer masks;
        masks.Create(Helper::CSize(97, 61));
        // The green channel as a mask.
        std::uint16_t *m = masks.Mask(1).GetData();
        // Three samples per pixel, so the 17751 samples give 5917 mask values, each taken from
        // offset 1 of its pixel.
        for (size_t i = 0; i < before.size() / 3; ++i)
            m[i] = before[i * 3 + 1];
        masks.Mask(1).m_pParam->bOccupied = true;
        const std::vector<std::uint16_t> maskBefore = samplesOf(masks.Mask(1));

        for (const Task t : sequences[s]) {
            images.tTransform(t, {});
            masks.tTransform(t, {});
        }
        // A single mirror or rotation changes the photograph; the sequence
        // brings it back.
        EXPECT_EQ(images.AccessCompositeImageBuffer(1).GetSize(), QSize(97, 61));
        EXPECT_EQ(samplesOf(images.AccessCompositeImageBuffer(1)), before);
        EXPECT_EQ(samplesOf(masks.Mask(1)), maskBefore);
    }
    CSePa_ImageContainer images(nullptr);
    images.tCreateImages(Helper::CSize(97, 61));
    loadPhoto(images.AccessCompositeImageBuffer(1), img);
    const std::vector<std::uint16_t> before = samplesOf(images.AccessCompositeImageBuffer(1));
    images.tTransform(Task::eT_MIRROR, {});
    // Guards the loop above: transforms that did nothing would pass every round trip, but not this
    // comparison.
    EXPECT_NE(samplesOf(images.AccessCompositeImageBuffer(1)), before);
}

TEST(SePaContainers, CropTakesTheRectangleAndEmptiesTheUnoccupied)
{
    CSePa_ImageContainer images(nullptr);
    images.tCreateImages(Helper::CSize(300, 200));
    fillPattern(images.AccessCompositeImageBuffer(0));
    // A nonzero fill without the occupied flag, so the zeros found after the crop can only come
    // from the crop itself.
    std::fill_n(images.AccessCompositeImageBuffer(1).GetData(), 300 * 200 * 3, 0x1234); // not occupied
    std::vector<std::vector<std::uint16_t>> source(1, samplesOf(images.AccessCompositeImageBuffer(0)));
    FakeMaskContainer masks;
    masks.Create(Helper::CSize(300, 200));
    fillPattern(masks.Mask(0));
    const std::vector<std::uint16_t> maskSource = samplesOf(masks.Mask(0));

    const Helper::CRect rect = cropRect(10, 20, 110, 220);
    // The check on its own must accept a rectangle that fits; a throw here would fail the test
    // before any crop.
    images.tCheckCropRect(rect);
    masks.tCheckCropRect(rect);
    images.tCrop({}, rect);
    masks.tCrop({}, rect);

    EXPECT_EQ(images.GetCreatedSize(), QSize(200, 100));
    EXPECT_EQ(masks.GetCreatedSize(), QSize(200, 100));
    TSePa_ImageBuffer &slot0 = images.AccessCompositeImageBuffer(0);
    ASSERT_EQ(slot0.GetSize(), QSize(200, 100));
    // First, inner and last positions in both directions. Output (199, 99) comes from source (219,
    // 109), the last pixel still inside the exclusive edges.
    for (int y : {0, 57, 99})
        for (int x : {0, 133, 199}) {
            const size_t s = (size_t(y + 10) * 300 + size_t(x + 20)) * 3;
            EXPECT_EQ(pixel(slot0, x, y), std::vector<std::uint16_t>(source[0].begin() + long(s),
                                                                      source[0].begin() + long(s) + 3));
            EXPECT_EQ(pixel(masks.Mask(0), x, y)[0], maskSource[size_t(y + 10) * 300 + size_t(x + 20)]);
        }
    // Unoccupied pictures and masks come back empty at the new size; the
    // checkerboard is drawn again; a mask without storage stays without.
    EXPECT_EQ(images.AccessCompositeImageBuffer(1).GetSize(), QSize(200, 100));
    EXPECT_TRUE(allZero(images.AccessCompositeImageBuffer(1)));
    EXPECT_FALSE(images.AccessCompositeImageBuffer(1).IsOccupied());
    EXPECT_EQ(images.AccessCheckerboardBuffer().GetSize(), QSize(200, 100));
    EXPECT_EQ(pixel(images.AccessCheckerboardBuffer(), 0, 0)[0], CSePa_ImageContainer::kCheckerDark);
    EXPECT_EQ(masks.Mask(1).GetSize(), QSize(200, 100));
    EXPECT_TRUE(allZero(masks.Mask(1)));
    EXPECT_EQ(masks.Mask(2).GetSize(), QSize(0, 0));
    // The pointer is checked besides the size, as the crop must not allocate for a mask that had
    // nothing.
    EXPECT_EQ(masks.Mask(2).GetRawData(), nullptr);
    // The work buffer holds storage only while a transform runs.
    EXPECT_EQ(images.WorkBuffer().GetCapacity(), 0u);
}

TEST(SePaContainers, BadCropRectangleThrowsBeforeAnythingChanges)
{
    // On 300 x 200, bottom and right exclusive. A rectangle reaching outside
    // would otherwise leave the occupied buffers untransformed but resized,
    // i.e. emptied.
    const struct
    {
        const char *what;
        int top, left, bottom, right;
    } rows[] = {
        {"bottom = top", 10, 20, 10, 220},  {"right = left", 10, 20, 110, 20},  {"below the image", 150, 20, 250, 220},
        {"right of the image", 10, 250, 110, 301}, {"above the image", -5, 20, 110, 220}, {"turned round", 110, 20, 10, 220},
    };
    // Every row gets fresh containers, so damage from one rectangle cannot hide or cause a failure
    // in the next.
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        CSePa_ImageContainer images(nullptr);
        images.tCreateImages(Helper::CSize(300, 200));
        fillPattern(images.AccessCompositeImageBuffer(2));
        const std::vector<std::uint16_t> picture = samplesOf(images.AccessCompositeImageBuffer(2));
        const std::vector<std::uint16_t> checker = samplesOf(images.AccessCheckerboardBuffer());
        FakeMaskContainer masks;
        masks.Create(Helper::CSize(300, 200));
        fillPattern(masks.Mask(0));
        const std::vector<std::uint16_t> mask = samplesOf(masks.Mask(0));

        const Helper::CRect rect = cropRect(r.top, r.left, r.bottom, r.right);
        // tCrop() is called without tCheckCropRect() before it, so the refusal has to come from
        // the crop itself. The nearest miss is right = 301 on a width of 300, one column too far.
        EXPECT_THROW(images.tCrop({}, rect), Helper::CExceptionInvalidParameter);
        EXPECT_THROW(masks.tCrop({}, rect), Helper::CExceptionInvalidParameter);

        EXPECT_EQ(images.GetCreatedSize(), QSize(300, 200));
        EXPECT_EQ(masks.GetCreatedSize(), QSize(300, 200));
        EXPECT_EQ(samplesOf(images.AccessCompositeImageBuffer(2)), picture);
        EXPECT_TRUE(images.AccessCompositeImageBuffer(2).IsOccupied());
        EXPECT_EQ(samplesOf(images.AccessCheckerboardBuffer()), checker);
        // Slot 2 is compared sample by sample above; the unoccupied slots have no contents to
        // lose, so their size is enough.
        for (unsigned i : {0u, 1u, 3u})
            EXPECT_EQ(images.AccessCompositeImageBuffer(i).GetSize(), QSize(300, 200));
        EXPECT_EQ(samplesOf(masks.Mask(0)), mask);
        EXPECT_EQ(masks.Mask(1).GetSize(), QSize(300, 200));
    }
    // A container that is not created ignores a crop.
    CSePa_ImageContainer idle(nullptr);
    // This rectangle is empty, which a created container refuses. Not throwing shows that the
    // created state is looked at before the rectangle.
    EXPECT_NO_THROW(idle.tCrop({}, cropRect(0, 0, 0, 0)));
    EXPECT_FALSE(idle.IsCreated());
}

TEST(SePaContainers, RotationOfALargeImageRedrawsTheCheckerboard)
{
    CSePa_ImageContainer images(nullptr);
    images.tCreateImages(Helper::CSize(3000, 2000));
    TSePa_ImageBuffer &slot = images.AccessCompositeImageBuffer(3);
    std::uint16_t *d = slot.GetData();
    // Row 0, column 2999. A left turn carries the top-right corner to (0, 0), where one marked
    // sample is enough to follow it.
    d[(size_t(2999)) * 3] = 777; // top-right corner, red
    slot.m_pParam->bOccupied = true;

    images.tTransform(Task::eT_ROTATE_LEFT, {});

    EXPECT_EQ(images.GetCreatedSize(), QSize(2000, 3000));
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(images.AccessCompositeImageBuffer(i).GetSize(), QSize(2000, 3000)) << i;
    EXPECT_EQ(pixel(images.AccessCompositeImageBuffer(3), 0, 0)[0], 777);
    TSePa_ImageBuffer &checker = images.AccessCheckerboardBuffer();
    ASSERT_EQ(checker.GetSize(), QSize(2000, 3000));
    // Squares of 3000 / 24 = 125 pixels, dark (0x58 x 257 = 22616) at the top left.
    EXPECT_EQ(CSePa_ImageContainer::kCheckerDark, 22616);
    // A square is dark when its column and row numbers add up to an even number. (1874, 2999) lies
    // in column 14, row 23, sum 37, so light; one pixel to the right begins column 15, sum 38, so
    // dark.
    const struct
    {
        int x, y;
        bool dark;
    } probes[] = {{0, 0, true},     {124, 124, true},  {125, 0, false},   {0, 125, false},
                  {125, 125, true}, {1999, 2999, true}, {1875, 2999, true}, {1874, 2999, false}};
    for (const auto &p : probes) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        const std::vector<std::uint16_t> v = pixel(checker, p.x, p.y);
        const std::uint16_t want = p.dark ? CSePa_ImageContainer::kCheckerDark : CSePa_ImageContainer::kCheckerLight;
        EXPECT_EQ(v, std::vector<std::uint16_t>(3, want));
    }
}

TEST(SePaContainers, ImagesKeptForTheSameSizeAndEmptiedForAnother)
{
    CSePa_ImageContainer images(nullptr);
    // Initialising needs pictures: before the first creation it throws instead of working on
    // nothing.
    EXPECT_THROW(images.tInit(), CSePa_ExceptionImagesNotAvailable);
    images.tCreateImages(Helper::CSize(40, 30));
    fillPattern(images.AccessCompositeImageBuffer(1));
    const std::vector<std::uint16_t> picture = samplesOf(images.AccessCompositeImageBuffer(1));
    EXPECT_EQ(images.GetBufferCount(), 5u);
    // Four pictures and the checkerboard, each 40 x 30 pixels of three 2-byte samples: 36000
    // bytes. The fallback buffer is not part of the count.
    EXPECT_EQ(images.GetBufferBytes(), 5u * 40u * 30u * 3u * 2u);
    images.tInit();
    EXPECT_TRUE(images.IsInitialised());
    images.Exit();
    EXPECT_FALSE(images.IsInitialised());

    images.tCreateImages(Helper::CSize(40, 30));
    EXPECT_TRUE(images.AccessCompositeImageBuffer(1).IsOccupied());
    EXPECT_EQ(samplesOf(images.AccessCompositeImageBuffer(1)), picture);

    // 30 x 40 has the same 1200 pixels as 40 x 30, so a comparison of pixel counts alone would
    // wrongly keep the old picture.
    images.tCreateImages(Helper::CSize(30, 40));
    EXPECT_FALSE(images.AccessCompositeImageBuffer(1).IsOccupied());
    EXPECT_EQ(images.AccessCompositeImageBuffer(1).GetSize(), QSize(30, 40));
    EXPECT_TRUE(allZero(images.AccessCompositeImageBuffer(1)));
    // 40 / 24 would give squares one pixel wide and make column 16 dark. Light here means that
    // small images get larger squares than that division yields.
    EXPECT_EQ(pixel(images.AccessCheckerboardBuffer(), 16, 0)[0], CSePa_ImageContainer::kCheckerLight);

    // One picture flipped alone: the others stay, the checkerboard is drawn again.
    fillPattern(images.AccessCompositeImageBuffer(0));
    fillPattern(images.AccessCompositeImageBuffer(2));
    const std::vector<std::uint16_t> zero = samplesOf(images.AccessCompositeImageBuffer(0));
    const std::vector<std::uint16_t> two = samplesOf(images.AccessCompositeImageBuffer(2));
    Desc only2;
    // A descriptor left at its defaults, as passed by {} elsewhere, addresses all pictures;
    // setting the index narrows the transform to one.
    only2.uiBufferIdx = 2;
    images.tTransform(Task::eT_FLIP, only2);
    EXPECT_EQ(samplesOf(images.AccessCompositeImageBuffer(0)), zero);
    // The flip swaps top and bottom, so the first source pixel lands at the start of the last row,
    // 39.
    EXPECT_EQ(pixel(images.AccessCompositeImageBuffer(2), 0, 39), std::vector<std::uint16_t>(two.begin(), two.begin() + 3));
    EXPECT_EQ(pixel(images.AccessCheckerboardBuffer(), 0, 0)[0], CSePa_ImageContainer::kCheckerDark);

    // The fallback: empty and reset on every access, also while created.
    TSePa_ImageBuffer &fallback = images.AccessCompositeImageBuffer(4);
    EXPECT_FALSE(fallback.IsValidBuffer());
    // Storage and flag are forced onto the fallback by hand to prove that the next access drops
    // both.
    fallback.tCreate(Helper::CSize(2, 2), Helper::eCP_ON_CREATE);
    fallback.m_pParam->bOccupied = true;
    TSePa_ImageBuffer &again = images.AccessCompositeImageBuffer(4);
    // Both references name the same object, so a caller still holding an earlier one sees its
    // contents vanish on the next access.
    EXPECT_EQ(&again, &fallback);
    EXPECT_FALSE(again.IsValidBuffer());
    EXPECT_FALSE(again.IsOccupied());

    images.DestroyImages();
    EXPECT_FALSE(images.IsCreated());
    EXPECT_EQ(images.GetCreatedSize(), QSize(0, 0));
    EXPECT_FALSE(images.AccessCheckerboardBuffer().IsValidBuffer());
    EXPECT_FALSE(images.AccessCompositeImageBuffer(0).IsValidBuffer());
    EXPECT_THROW(images.tCreateImages(Helper::CSize(0, 5)), Helper::CExceptionInvalidParameter);
    EXPECT_FALSE(images.IsCreated());
}

TEST(SePaContainers, BufferSizeTestComparesSizesOnly)
{
    // Create() is never called: the test measures the buffer against the size passed in, not
    // against the container's own.
    FakeMaskContainer masks;
    TSePa_MaskBuffer b(SSePa_ParamBase::ePT_NONE, SSePa_ParamBase::kNoIndex);
    b.tCreate(Helper::CSize(640, 480), Helper::eCP_ON_FIRST_USE);
    EXPECT_TRUE(masks.IsBufferValid(b, Helper::CSize(640, 480)));
    EXPECT_FALSE(masks.IsBufferValid(b, Helper::CSize(480, 640)));
    b.Destroy();
    EXPECT_FALSE(masks.IsBufferValid(b, Helper::CSize(640, 480)));
    // A destroyed buffer measures 0 x 0 and so matches an empty size. A true answer therefore does
    // not promise that there is storage to read.
    EXPECT_TRUE(masks.IsBufferValid(b, Helper::CSize(0, 0)));
}

TEST(SePaContainers, RecordIsRepointedWheneverStorageChanges)
{
    // The painting record borrows the pictures' storage. Whoever owns it
    // re-prepares it through the handler after every change of storage, so
    // it never points at freed memory, also when an operation throws.
    CSePa_ImageContainer images(nullptr);
    SSePa_Data data;
    int calls = 0;
    // Reads the container's state at the moment of the call, so the handler is only useful once
    // the new storage is in place or the created state has been cleared.
    auto prepare = [&] {
        ++calls;
        for (unsigned i = 0; i < 4; ++i)
            data.pCompositeImage[i] = images.IsCreated() ? images.AccessCompositeImageBuffer(i).GetRawData() : nullptr;
    };
    images.SetStorageChangedHandler(prepare);
    auto current = [&](unsigned i) {
        return images.IsCreated() ? images.AccessCompositeImageBuffer(i).GetRawData() : nullptr;
    };
    // Compares the pointers recorded by the last handler call with those the container gives now.
    // A change of storage without a call leaves the old pointers in the record and shows up here.
    auto check = [&](const char *step) {
        for (unsigned i = 0; i < 4; ++i)
            EXPECT_EQ(data.pCompositeImage[i], current(i)) << step << " slot " << i;
    };

    images.tCreateImages(Helper::CSize(40, 30));
    check("create");
    fillPattern(images.AccessCompositeImageBuffer(0));
    images.tTransform(Task::eT_ROTATE_RIGHT, {});
    check("rotate");
    // The turn made the pictures 30 x 40, and this rectangle cuts out 25 - 3 = 22 by 20 - 2 = 18
    // pixels. The creation below asks for that same size and so must keep the storage.
    images.tCrop({}, cropRect(2, 3, 20, 25));
    check("crop");
    const int before = calls;
    images.tCreateImages(Helper::CSize(22, 18));
    EXPECT_EQ(calls, before) << "nothing changed, nothing to re-prepare";
    images.tCreateImages(Helper::CSize(50, 50));
    check("new size");
    // check() also passes when both sides are null, so this makes sure that real storage was
    // recorded.
    EXPECT_NE(data.pCompositeImage[0], nullptr);
    EXPECT_THROW(images.tCreateImages(Helper::CSize(0, 0)), Helper::CExceptionInvalidParameter);
    check("failed creation");
    // The refused size also gives up the 50 x 50 pictures that existed before, and the record has
    // to be cleared although the call ended in an exception.
    EXPECT_EQ(data.pCompositeImage[0], nullptr);
    // Creates storage again so that DestroyImages() has something to release and the record
    // something to lose.
    images.tCreateImages(Helper::CSize(8, 8));
    images.DestroyImages();
    check("destroy");
}

} // namespace
