/*
 * Exercises the mask container from opening to closing and checks what happens to the 16-bit
 * samples, their flags and the display picture. A container needs tCreateMasks for storage and is
 * normally given tInit next; OnSelectMask then picks the mask that the calls on the selected mask
 * work on. Strokes are imitated by writing samples through the raw pointer, so helpers set the
 * flags beside them by hand. The later tests run undo, clipboard, mask operations and file
 * services over the same selected buffer, and one crops masks and pictures together.
 */
#include "editors/selectivepainter/SePa_ImageContainer.h"
#include "editors/selectivepainter/SePa_MaskContainer.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using MD = CSePa_MaskDescription;
using MC = CSePa_MaskContainer;

// The n-th enabled slot of a type.
MD enabledMask(MD::EType type, unsigned n)
{
    // Disabled slots do not use up n, because n-- is reached only when sIsEnabled holds. With
    // slots 0 and 2 enabled and n = 1, slot 0 takes n to 0 and slot 2 is returned.
    for (unsigned i = 0; i < MD::sMaxSubTypes(type); ++i)
        if (MD::sIsEnabled(type, i) && n-- == 0) return MD(type, i);
    return MD();
}

// Takes top before left, while setCoords wants left first. The crops leave out the right and
// bottom edge: mcCrop(1, 2, 4, 7) yields 7 - 2 = 5 by 4 - 1 = 3, although QRect itself would call
// the same corners 6 by 4.
Helper::CRect mcCrop(int top, int left, int bottom, int right)
{
    QRect r;
    r.setCoords(left, top, right, bottom);
    return Helper::CRect(r);
}

// Returns a copy, so samples from before a crop or reopening can be compared after the buffer has
// changed. A buffer without data gives an empty vector.
std::vector<std::uint16_t> mcSamples(TSePa_MaskBuffer &b)
{
    const std::uint16_t *d = b.GetData();
    if (!d) return {};
    return std::vector<std::uint16_t>(d, d + b.GetPixelCount());
}

// A "stroke" written straight into the samples: value v everywhere.
void paint(TSePa_MaskBuffer &b, std::uint16_t v)
{
    // Writing through the pointer goes past the container, so neither flag changes by itself.
    // Without bOccupied the mask counts as unused, and without bActive it is not displayed.
    std::fill_n(b.GetData(), b.GetPixelCount(), v);
    b.m_pParam->bOccupied = true;
    b.m_pParam->bActive = true;
}

// Every sample distinct and non-zero.
void paintPattern(TSePa_MaskBuffer &b)
{
    std::uint16_t *d = b.GetData();
    for (size_t i = 0; i < b.GetPixelCount(); ++i)
        d[i] = std::uint16_t(1000 + i);
    b.m_pParam->bOccupied = true;
    b.m_pParam->bActive = true;
}

// A display without pixels would also count as all zero, since all_of holds for an empty range.
bool displayAllZero(const MC &c)
{
    const Helper::CARGB32Buffer &d = c.MaskDisplayBuffer();
    const std::uint32_t *p = d.GetData();
    return std::all_of(p, p + d.GetPixelCount(), [](std::uint32_t v) { return v == 0; });
}

// Rows lie one after another: at width 20, pixel (3, 2) is element 2 * 20 + 3 = 43. The
// coordinates are not checked, so callers must stay inside the display.
std::uint32_t displayAt(const MC &c, int x, int y)
{
    return c.MaskDisplayBuffer().GetData()[size_t(y) * size_t(c.MaskDisplayBuffer().GetWidth()) + size_t(x)];
}

SSePa_Brush brushAt(int x, int y, int size)
{
    SSePa_Brush b;
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(0);
    b.Set(QPoint(x, y), QPoint(x, y), size, float(size) / 1024.0f, img);
    return b;
}

// Gives each test an open container of 8 by 6, hence the 48 samples in the comparisons, and two
// enabled standard masks. SetUp selects neither, so a test calls OnSelectMask before it uses the
// selected mask.
class SePaMaskContainer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        masks.tCreateMasks(Helper::CSize(8, 6));
        masks.tInit();
    }
    MC masks{nullptr};
    const MD A = enabledMask(MD::eMT_STANDARD, 0);
    const MD B = enabledMask(MD::eMT_STANDARD, 1);
};

} // namespace

// A painted mask survives a crop or a rotation, closing the editor and
// opening it again at the transformed size: the undo pool follows the
// transform, so the size test of the next opening passes.
TEST_F(SePaMaskContainer, PaintTransformExitReopenKeepsTheMask)
{
    struct Row
    {
        const char *name;
        bool crop;
        SSePa_BufferContainerTypes::ETask task;
        Helper::CSize size;
    };
    const Row rows[] = {{"crop", true, MC::eT_CROP, Helper::CSize(5, 3)},
                        {"rotate left", false, MC::eT_ROTATE_LEFT, Helper::CSize(6, 8)},
                        {"rotate right", false, MC::eT_ROTATE_RIGHT, Helper::CSize(6, 8)}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        MC c(nullptr);
        c.tCreateMasks(Helper::CSize(8, 6));
        c.tInit();
        c.OnSelectMask(A);
        // The undo point is stored before the samples change, as for a real stroke, so the
        // transform meets a pool that is in use.
        ASSERT_TRUE(c.CopySelectedMaskToUndo(true));
        paintPattern(c.AccessSelectedMaskBuffer());
        if (row.crop)
            c.tCrop({}, mcCrop(1, 2, 4, 7));
        else
            c.tTransform(row.task, {});
        const std::vector<std::uint16_t> transformed = mcSamples(c.AccessMaskBuffer(A));
        ASSERT_EQ(c.GetCreatedSize(), row.size);
        for (int i = 0; i < MC::kPoolSize; ++i)
            EXPECT_EQ(c.PoolBuffer(i).GetSize(), row.size) << "pool " << i;
        EXPECT_EQ(c.ClipboardBuffer().GetSize(), row.size);
        c.Exit();
        c.tCreateMasks(row.size);
        c.tInit();
        EXPECT_TRUE(c.GetBufferParam(A).bOccupied);
        EXPECT_EQ(mcSamples(c.AccessMaskBuffer(A)), transformed);
        // Undo works at the new size.
        c.OnSelectMask(A);
        EXPECT_TRUE(c.CopySelectedMaskToUndo(true));
    }
}

// Opens the container again twice: at 8 by 6, where samples and the active flag stay, and at 9 by
// 6, where a single extra column is enough to give zeroed samples and cleared flags.
TEST_F(SePaMaskContainer, ReopenKeepsMasksAtTheSameSizeAndEmptiesThemAtAnother)
{
    masks.OnSelectMask(A);
    paintPattern(masks.AccessSelectedMaskBuffer());
    const std::vector<std::uint16_t> painted = mcSamples(masks.AccessMaskBuffer(A));
    masks.Exit();
    masks.tCreateMasks(Helper::CSize(8, 6));
    masks.tInit();
    EXPECT_EQ(mcSamples(masks.AccessMaskBuffer(A)), painted);
    EXPECT_TRUE(masks.GetBufferParam(A).bActive);

    masks.Exit();
    masks.tCreateMasks(Helper::CSize(9, 6));
    masks.tInit();
    TSePa_MaskBuffer &a = masks.AccessMaskBuffer(A);
    EXPECT_EQ(a.GetSize(), Helper::CSize(9, 6));
    EXPECT_FALSE(a.m_pParam->bOccupied);
    EXPECT_FALSE(a.m_pParam->bActive);
    EXPECT_TRUE(std::all_of(a.GetData(), a.GetData() + a.GetPixelCount(), [](std::uint16_t v) { return v == 0; }));
}

// Without storage (disabled sub-type or a description naming nothing) the
// caller gets an empty object and a freshly reset record.
TEST_F(SePaMaskContainer, FallbacksAreEmptyAndFresh)
{
    EXPECT_FALSE(masks.AccessMaskBuffer(MD()).IsValidBuffer());
    // Writing 5 into this record must leave no trace: the next GetParam(MD()) has to hand out a
    // reset one with 0. SetParam likewise drops its values here, while the composite slot below
    // keeps them.
    SSePa_MaskParam &p = masks.GetParam(MD());
    p.iCOM_OriginalWidth = 5;
    EXPECT_EQ(masks.GetParam(MD()).iCOM_OriginalWidth, 0);
    SSePa_MaskParam other(SSePa_ParamBase::ePT_TYPE_STANDARD, 0);
    other.iCOM_OriginalWidth = 9;
    masks.SetParam(MD(), other);
    EXPECT_EQ(masks.GetParam(MD()).iCOM_OriginalWidth, 0);
    const MD composite = enabledMask(MD::eMT_COMPOSITE, 0);
    masks.SetParam(composite, other);
    EXPECT_EQ(masks.GetParam(composite).iCOM_OriginalWidth, 9);
}

// For size 10 the region reaches 7 pixels up and left and 6 down and right: around (10, 10) it
// runs from 10 - 7 = 3 to 10 + 6 = 16, both corners included. At (0, 0) the negative part is cut
// off, and a dab wholly outside gives an empty rectangle.
TEST(SePaMaskContainerDisplay, DabRefreshesItsSquareWithMargin)
{
    EXPECT_EQ(MC::DabRegion(10, QPoint(0, 0), 20, 20), QRect(QPoint(0, 0), QPoint(6, 6)));
    EXPECT_EQ(MC::DabRegion(10, QPoint(10, 10), 20, 20), QRect(QPoint(3, 3), QPoint(16, 16)));
    EXPECT_TRUE(MC::DabRegion(4, QPoint(40, 40), 20, 20).isEmpty());

    MC c(nullptr);
    c.tCreateMasks(Helper::CSize(20, 20));
    c.tInit();
    const MD a = enabledMask(MD::eMT_STANDARD, 0);
    c.OnSelectMask(a);
    ASSERT_TRUE(c.UtilizeSelectedMask(SSePa_Brush())); // active, full display of an empty mask
    ASSERT_FALSE(c.GetSelectedMaskImage().isNull());
    // All 20 * 20 = 400 samples are set without a refresh, so the display still shows the empty
    // mask. Only the square redrawn by the next dab can turn non-zero, which makes its extent
    // visible.
    std::fill_n(c.AccessSelectedMaskBuffer().GetData(), 400, 65535);
    ASSERT_TRUE(c.UtilizeSelectedMask(brushAt(0, 0, 10)));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(displayAt(c, x, y) != 0, x <= 6 && y <= 6) << x << "/" << y;
    // The display is drawn in the mask colour, alpha following the mask.
    EXPECT_EQ(c.GetSelectedMaskImage().pixel(0, 0), qRgba(254, 254, 0, 255));
}

// B carries samples but is switched off, so selecting it must replace A's picture with zeros. The
// assertion in between proves that there was something to wipe. After Exit the image is null, not
// merely transparent.
TEST_F(SePaMaskContainer, InactiveSelectedMaskDisplaysNothing)
{
    paint(masks.AccessMaskBuffer(A), 40000);
    paint(masks.AccessMaskBuffer(B), 40000);
    masks.GetBufferParam(B).bActive = false;
    masks.OnSelectMask(A);
    ASSERT_FALSE(displayAllZero(masks));
    masks.OnSelectMask(B);
    EXPECT_TRUE(displayAllZero(masks));
    const QImage shown = masks.GetSelectedMaskImage();
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            EXPECT_EQ(shown.pixel(x, y), 0u);
    masks.Exit();
    EXPECT_TRUE(masks.GetSelectedMaskImage().isNull());
}

// The samples are written without touching a flag, and the opaque pixel is checked first, so the
// zero afterwards is known to come from ClearOverlayMask.
TEST_F(SePaMaskContainer, OverlayClearedOnlyWhenOccupied)
{
    TSePa_MaskBuffer &o = masks.AccessOverlayMaskBuffer();
    std::fill_n(o.GetData(), o.GetPixelCount(), 65535);
    masks.UtilizeOverlayMask();
    ASSERT_FALSE(masks.GetOverlayMaskImage().isNull());
    EXPECT_EQ(qAlpha(masks.GetOverlayMaskImage().pixel(3, 3)), 255);
    masks.ClearOverlayMask();
    EXPECT_FALSE(o.IsOccupied());
    EXPECT_EQ(masks.GetOverlayMaskImage().pixel(3, 3), 0u);
}

// A quarter turn exchanges the sides, so the original size 300 by 200 becomes 200 by 300, while
// the mirror at the end leaves it alone.
TEST_F(SePaMaskContainer, RotationSwapsOriginalSizesAndEmptiesTheClipboard)
{
    const MD composite = enabledMask(MD::eMT_COMPOSITE, 0);
    masks.GetParam(composite).iCOM_OriginalWidth = 300;
    masks.GetParam(composite).iCOM_OriginalHeight = 200;
    masks.OnSelectMask(A);
    paint(masks.AccessSelectedMaskBuffer(), 500);
    masks.CopySelectedMaskToClipboard();
    ASSERT_TRUE(masks.IsClipboardAvailable());
    masks.tTransform(MC::eT_ROTATE_LEFT, {});
    EXPECT_EQ(masks.GetParam(composite).iCOM_OriginalWidth, 200);
    EXPECT_EQ(masks.GetParam(composite).iCOM_OriginalHeight, 300);
    EXPECT_FALSE(masks.IsClipboardAvailable());
    EXPECT_FALSE(masks.CopyClipboardToSelectedMask(MC::eCM_SOLID));
    masks.tTransform(MC::eT_MIRROR, {});
    EXPECT_EQ(masks.GetParam(composite).iCOM_OriginalWidth, 200);
}

// A rectangle that one container refuses changes neither: here the masks
// would accept it, the smaller pictures not.
TEST(SePaMaskContainerCrop, BadRectangleChangesNeitherContainer)
{
    MC masks(nullptr);
    masks.tCreateMasks(Helper::CSize(10, 10));
    const MD a = enabledMask(MD::eMT_STANDARD, 0);
    paintPattern(masks.AccessMaskBuffer(a));
    const std::vector<std::uint16_t> before = mcSamples(masks.AccessMaskBuffer(a));
    CSePa_ImageContainer images(nullptr);
    images.tCreateImages(Helper::CSize(8, 6));
    // The first rectangle fits the 10 by 10 masks but reaches past the 8 by 6 pictures. The second
    // has top equal to bottom and so no height. The third ends at 11, below the masks' height of
    // 10 as well.
    const Helper::CRect rects[] = {mcCrop(1, 1, 9, 9), mcCrop(3, 0, 3, 5), mcCrop(0, 0, 11, 4)};
    for (const Helper::CRect &r : rects) {
        EXPECT_THROW(SePa_tCropContainers(masks, images, r), Helper::CExceptionInvalidParameter);
        EXPECT_EQ(masks.GetCreatedSize(), Helper::CSize(10, 10));
        EXPECT_EQ(images.GetCreatedSize(), Helper::CSize(8, 6));
        EXPECT_EQ(mcSamples(masks.AccessMaskBuffer(a)), before);
        EXPECT_TRUE(masks.GetBufferParam(a).bOccupied);
    }
    images.tCreateImages(Helper::CSize(10, 10));
    SePa_tCropContainers(masks, images, mcCrop(2, 1, 6, 9));
    EXPECT_EQ(masks.GetCreatedSize(), Helper::CSize(8, 4));
    EXPECT_EQ(images.GetCreatedSize(), Helper::CSize(8, 4));
}

// Whoever keeps pointers into the masks hears of every change of storage.
TEST(SePaMaskContainerStorage, HandlerRunsWheneverStorageChanges)
{
    MC masks(nullptr);
    int calls = 0;
    masks.SetStorageChangedHandler([&calls] { ++calls; });
    masks.tCreateMasks(Helper::CSize(4, 4));
    EXPECT_EQ(calls, 1);
    masks.tCreateMasks(Helper::CSize(4, 4)); // kept: nothing freed
    EXPECT_EQ(calls, 1);
    masks.tCreateMasks(Helper::CSize(5, 4));
    EXPECT_EQ(calls, 2);
    masks.tTransform(MC::eT_ROTATE_RIGHT, {});
    EXPECT_EQ(calls, 3);
    masks.DestroyMasks();
    EXPECT_EQ(calls, 4);
    // A width of 0 is refused, yet the count still rises to 5: the handler has run before the
    // exception leaves tCreateMasks.
    EXPECT_THROW(masks.tCreateMasks(Helper::CSize(0, 4)), Helper::CExceptionInvalidParameter);
    EXPECT_EQ(calls, 5);
}

// ---- undo, clipboard, operations, files

TEST_F(SePaMaskContainer, FourUndosAndFourRedosOverFiveStrokes)
{
    masks.OnSelectMask(A);
    TSePa_MaskBuffer &m = masks.AccessSelectedMaskBuffer();
    // State k: every sample k (state 0: unpainted).
    for (std::uint16_t k = 1; k <= 5; ++k) {
        ASSERT_TRUE(masks.CopySelectedMaskToUndo(true));
        paint(m, k);
    }
    // Five points were stored, for states 0 to 4, but only 4, 3, 2 and 1 come back. State 0, the
    // oldest, has been pushed out, so a fifth undo is refused.
    for (std::uint16_t expected = 4; expected >= 1; --expected) {
        ASSERT_TRUE(masks.IsUndoRedoAvailable(MC::eUR_UNDO));
        ASSERT_TRUE(masks.CopyUndoRedoToSelectedMask(MC::eUR_UNDO));
        EXPECT_EQ(mcSamples(m), std::vector<std::uint16_t>(48, expected));
    }
    EXPECT_FALSE(masks.IsUndoRedoAvailable(MC::eUR_UNDO));
    EXPECT_FALSE(masks.CopyUndoRedoToSelectedMask(MC::eUR_UNDO));
    // The mask stands at state 1, so the first redo gives 2. The last gives 5, which the stroke
    // loop never stored: undoing has to keep the state it leaves.
    for (std::uint16_t expected = 2; expected <= 5; ++expected) {
        ASSERT_TRUE(masks.CopyUndoRedoToSelectedMask(MC::eUR_REDO));
        EXPECT_EQ(mcSamples(m), std::vector<std::uint16_t>(48, expected));
    }
    EXPECT_FALSE(masks.IsUndoRedoAvailable(MC::eUR_REDO));
    EXPECT_TRUE(masks.IsUndoRedoAvailable(MC::eUR_UNDO));
}

// The undo leaves state 2 waiting for a redo. Storing a point for a new stroke must drop it, since
// state 2 does not follow from the new samples.
TEST_F(SePaMaskContainer, StrokeAfterUndoClearsRedo)
{
    masks.OnSelectMask(A);
    TSePa_MaskBuffer &m = masks.AccessSelectedMaskBuffer();
    masks.CopySelectedMaskToUndo(true);
    paint(m, 1);
    masks.CopySelectedMaskToUndo(true);
    paint(m, 2);
    ASSERT_TRUE(masks.CopyUndoRedoToSelectedMask(MC::eUR_UNDO));
    ASSERT_TRUE(masks.IsUndoRedoAvailable(MC::eUR_REDO));
    masks.CopySelectedMaskToUndo(true);
    paint(m, 3);
    EXPECT_FALSE(masks.IsUndoRedoAvailable(MC::eUR_REDO));
}

// The history serves one mask at a time. A's point goes when B stores its own, so the undo gives
// B's 3, and going back to A finds nothing to undo or redo.
TEST_F(SePaMaskContainer, PaintingAnotherMaskEmptiesTheHistory)
{
    masks.OnSelectMask(A);
    masks.CopySelectedMaskToUndo(true);
    paint(masks.AccessSelectedMaskBuffer(), 7);
    masks.OnSelectMask(B);
    paint(masks.AccessSelectedMaskBuffer(), 3);
    masks.CopySelectedMaskToUndo(true);
    paint(masks.AccessSelectedMaskBuffer(), 9);
    ASSERT_TRUE(masks.CopyUndoRedoToSelectedMask(MC::eUR_UNDO));
    EXPECT_EQ(mcSamples(masks.AccessSelectedMaskBuffer()), std::vector<std::uint16_t>(48, 3));
    masks.OnSelectMask(A);
    EXPECT_FALSE(masks.IsUndoRedoAvailable(MC::eUR_UNDO));
    EXPECT_FALSE(masks.IsUndoRedoAvailable(MC::eUR_REDO));
}

// Both flags are cleared by hand after the stroke to show what the undo touches: bOccupied is set
// again, even though the restored samples are all 0, while bActive stays off.
TEST_F(SePaMaskContainer, UndoRestoresSamplesButNotTheActiveFlag)
{
    masks.OnSelectMask(A);
    TSePa_MaskBuffer &m = masks.AccessSelectedMaskBuffer();
    masks.CopySelectedMaskToUndo(true); // all zero
    paint(m, 100);
    m.m_pParam->bActive = false;
    m.m_pParam->bOccupied = false;
    ASSERT_TRUE(masks.CopyUndoRedoToSelectedMask(MC::eUR_UNDO));
    EXPECT_EQ(mcSamples(m), std::vector<std::uint16_t>(48, 0));
    EXPECT_FALSE(m.m_pParam->bActive);
    EXPECT_TRUE(m.m_pParam->bOccupied);
}

TEST_F(SePaMaskContainer, PasteModes)
{
    struct Row
    {
        // A plain int, since the last two rows pass 7 and -1, which are no paste modes and act
        // like eCM_SOLID.
        int mode;
        std::uint16_t clip, mask, expected;
    };
    const Row rows[] = {{MC::eCM_SOLID, 100, 300, 100},         {MC::eCM_MAX, 100, 300, 300},
                        {MC::eCM_MIN, 100, 300, 100},           {MC::eCM_MAX_SUB_MIN, 100, 300, 200},
                        {MC::eCM_MAX_SUB_MIN, 1234, 1234, 0},  {7, 100, 300, 100},
                        {-1, 500, 20, 500}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.mode);
        masks.OnSelectMask(A);
        paint(masks.AccessSelectedMaskBuffer(), row.clip);
        masks.CopySelectedMaskToClipboard();
        masks.OnSelectMask(B);
        TSePa_MaskBuffer &b = masks.AccessSelectedMaskBuffer();
        std::fill_n(b.GetData(), b.GetPixelCount(), row.mask);
        // The flags are cleared after the samples are written, so the paste itself must set both.
        // The eCM_MAX row still expects 300, so the mask's samples count here even with bOccupied
        // off.
        b.m_pParam->bOccupied = b.m_pParam->bActive = false;
        ASSERT_TRUE(masks.CopyClipboardToSelectedMask(row.mode));
        EXPECT_EQ(mcSamples(b), std::vector<std::uint16_t>(48, row.expected));
        EXPECT_TRUE(b.m_pParam->bOccupied);
        EXPECT_TRUE(b.m_pParam->bActive);
    }
}

TEST_F(SePaMaskContainer, MaskOperations)
{
    masks.OnSelectMask(A);
    TSePa_MaskBuffer &m = masks.AccessSelectedMaskBuffer();
    // An unused mask counts as all zero.
    ASSERT_TRUE(masks.InvertSelectedMask());
    EXPECT_EQ(mcSamples(m), std::vector<std::uint16_t>(48, 65535));
    paintPattern(m);
    const std::vector<std::uint16_t> pattern = mcSamples(m);
    ASSERT_TRUE(masks.InvertSelectedMask());
    EXPECT_NE(mcSamples(m), pattern);
    ASSERT_TRUE(masks.InvertSelectedMask());
    EXPECT_EQ(mcSamples(m), pattern);
    EXPECT_TRUE(m.m_pParam->bOccupied);

    EXPECT_FALSE(masks.PerformOnSelectedMask(3, false));
    EXPECT_EQ(mcSamples(m), pattern);
    paint(m, 0);
    // One full sample at column 3 of row 3, index 27. Dilating must spread it to its right
    // neighbour at index 28, which was 0.
    m.GetData()[3 * 8 + 3] = 65535;
    ASSERT_TRUE(masks.PerformOnSelectedMask(MC::eMO_DILATE, false));
    EXPECT_GT(m.GetData()[3 * 8 + 4], 0);
    ASSERT_TRUE(masks.ClearSelectedMask());
    EXPECT_EQ(mcSamples(m), std::vector<std::uint16_t>(48, 0));
    EXPECT_FALSE(m.m_pParam->bOccupied);

    masks.OnSelectMask(MD());
    EXPECT_FALSE(masks.InvertSelectedMask());
    EXPECT_FALSE(masks.ClearSelectedMask());
}

TEST_F(SePaMaskContainer, LoadAndSaveThroughTheServices)
{
    QString answer;
    int loaderResult = 0;
    int loads = 0;
    std::vector<std::uint16_t> saved;
    SSePa_MaskServices s;
    // The lambdas capture by reference, so changing answer and loaderResult later alters what the
    // installed services do.
    s.imageFileDialog = [&answer] { return answer; };
    s.loadImageToGrey16Buffer = [&](const QString &, int w, int h, unsigned short *out) {
        ++loads;
        // A loader that writes before it fails.
        std::fill_n(out, size_t(w) * size_t(h), 4321);
        return loaderResult;
    };
    s.saveGrey16BufferToImage = [&saved](int w, int h, unsigned short *d) { saved.assign(d, d + w * h); };
    masks.SetServices(s);
    masks.OnSelectMask(A);
    TSePa_MaskBuffer &m = masks.AccessSelectedMaskBuffer();
    paint(m, 77);
    m.m_pParam->bActive = false;

    testing::internal::CaptureStdout();
    EXPECT_FALSE(masks.LoadToSelectedMask()); // cancelled
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("LoadToSelectedMask"), std::string::npos);
    EXPECT_EQ(loads, 0);

    answer = QStringLiteral("/nowhere/mask.tif");
    loaderResult = -1;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(masks.LoadToSelectedMask());
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Resolution: 8/6    Result: MP_OUTOFMEMORY"),
              std::string::npos);
    // The loader has already written 4321 when it reports -1, yet the mask still holds 77: its
    // output must not reach the mask before the result is known.
    EXPECT_EQ(mcSamples(m), std::vector<std::uint16_t>(48, 77));
    EXPECT_FALSE(m.m_pParam->bActive);

    loaderResult = 0;
    EXPECT_TRUE(masks.LoadToSelectedMask());
    EXPECT_EQ(mcSamples(m), std::vector<std::uint16_t>(48, 4321));
    EXPECT_TRUE(m.m_pParam->bActive);

    masks.SaveSelectedMask();
    EXPECT_EQ(saved, std::vector<std::uint16_t>(48, 4321));
    // A mask never painted is saved as zeros.
    masks.OnSelectMask(B);
    masks.SaveSelectedMask();
    // saved still held 4321 from the save before, so the zeros show that B was really written.
    EXPECT_EQ(saved, std::vector<std::uint16_t>(48, 0));
}
