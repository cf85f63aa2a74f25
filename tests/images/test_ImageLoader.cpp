// The parallel loader: waves, queue order, check mode and failing files.

#include <gtest/gtest.h>

#include <QFile>

#include "ImageFixtures.h"
#include "images/imageloader.h"
#include "tests/support/TestEnv.h"

using namespace fixtures;

namespace {

// The width doubles as the file's identity: it gives the name, and tests read it back from a
// loaded bitmap to tell which file landed in which slot. Two calls with the same folder and width
// write the same path.
QString WritePng(const QString &dir, int w)
{
    FiBitmapPtr b = MakeBitmap24(w, 2, [](int, int, std::uint8_t c[3]) { c[0] = c[1] = c[2] = 10; });
    const QString path = dir + QString("/w%1.png").arg(w);
    EXPECT_TRUE(Save(FIF_PNG, b.get(), path));
    return path;
}

// The file exists and opens, but its content is no image despite the suffix, so it fails
// differently from a missing path. The local QFile closes on return, which flushes the text before
// a loader reads it.
QString WriteText(const QString &dir)
{
    QFile f(dir + "/text.jpg");
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("plain words");
    return f.fileName();
}

} // namespace

TEST(ImageLoader, WavesOfMaxThreadsResultsInQueueOrder)
{
    const QString dir = testenv::makeTempDir("waves");
    CImageLoader loader;
    loader.m_iMaxThreads = 2;
    for (int w = 1; w <= 5; ++w)
        loader.Enqueue(WritePng(dir, w), true);
    loader.Load();
    // Five files at two per wave: two full waves, then the one left over.
    EXPECT_EQ(loader.GetWaveSizes(), QVector<int>({2, 2, 1}));
    ASSERT_EQ(loader.ResultCount(), 5);
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(loader.GetBitmap(i), nullptr);
        // Slot i must hold the file of width i + 1, whichever thread of a wave finishes first.
        EXPECT_EQ(static_cast<int>(FreeImage_GetWidth(loader.GetBitmap(i))), i + 1);
        EXPECT_EQ(loader.GetLuminance(i), -1.0f);
    }
    EXPECT_FALSE(loader.HasNext());
    // Untaken bitmaps are freed by the loader (the leak checker watches).
    FiBitmapPtr taken = loader.TakeBitmap(2);
    // Taking hands ownership to the caller and empties the slot, so the bitmap is not freed twice.
    EXPECT_EQ(loader.GetBitmap(2), nullptr);
    EXPECT_EQ(static_cast<int>(FreeImage_GetWidth(taken.get())), 3);
}

TEST(ImageLoader, NoLimitStartsEveryFileInOneWave)
{
    const QString dir = testenv::makeTempDir("nolimit");
    CImageLoader loader;
    // Zero means no limit, not zero threads: all four files form a single wave.
    loader.m_iMaxThreads = 0;
    for (int w = 1; w <= 4; ++w)
        loader.Enqueue(WritePng(dir, w), true);
    loader.Load();
    EXPECT_EQ(loader.GetWaveSizes(), QVector<int>({4}));
    EXPECT_EQ(loader.ResultCount(), 4);
}

TEST(ImageLoader, FailingFileDoesNotStopTheOthers)
{
    const QString dir = testenv::makeTempDir("fail");
    for (bool load : {true, false}) {
        CImageLoader loader;
        // One file per wave puts the failures in waves two and three, so the last file also proves
        // that later waves still start.
        loader.m_iMaxThreads = 1;
        loader.Enqueue(WritePng(dir, 3), load);
        loader.Enqueue(WriteText(dir), load);
        loader.Enqueue(dir + "/missing.png", load);
        loader.Enqueue(WritePng(dir, 4), load);
        loader.Load();
        // A failed file keeps its slot as null, so result indices still match the queue.
        ASSERT_EQ(loader.ResultCount(), 4);
        EXPECT_NE(loader.GetBitmap(0), nullptr);
        EXPECT_EQ(loader.GetBitmap(1), nullptr);
        EXPECT_EQ(loader.GetBitmap(2), nullptr);
        EXPECT_NE(loader.GetBitmap(3), nullptr);
        // Errors are listed without gaps, unlike results: error 0 belongs to slot 1 and error 1 to
        // slot 2.
        ASSERT_EQ(loader.GetErrors().size(), 2);
        EXPECT_TRUE(loader.GetErrors()[0].startsWith("text.jpg: "));
        EXPECT_TRUE(loader.GetErrors()[1].startsWith("missing.png: "));
    }
}

TEST(ImageLoader, CheckModeGivesTheMarkerAndDecodesNothing)
{
    const QString dir = testenv::makeTempDir("check");
    CImageLoader loader;
    loader.Enqueue(WritePng(dir, 2), false);
    loader.Load();
    ASSERT_EQ(loader.ResultCount(), 1);
    // The marker is non-null, so a null test alone cannot tell a checked file from a decoded one.
    EXPECT_EQ(loader.GetBitmap(0), CImageLoader::CheckedMarker());
    EXPECT_EQ(loader.TakeBitmap(0), nullptr); // never a bitmap to free
}

TEST(ImageLoader, EmptyQueueAndLoadNext)
{
    CImageLoader empty;
    empty.Load();
    EXPECT_EQ(empty.ResultCount(), 0);
    empty.LoadNext(); // nothing pending: nothing collected
    EXPECT_EQ(empty.ResultCount(), 0);

    const QString dir = testenv::makeTempDir("next");
    CImageLoader loader;
    loader.Enqueue(WritePng(dir, 2), true);
    loader.Enqueue(WritePng(dir, 3), true);
    EXPECT_TRUE(loader.HasNext());
    // One call collects only the front file: width 2 arrives while width 3 stays pending.
    loader.LoadNext();
    ASSERT_EQ(loader.ResultCount(), 1);
    EXPECT_EQ(static_cast<int>(FreeImage_GetWidth(loader.GetBitmap(0))), 2);
    EXPECT_TRUE(loader.HasNext());
}
