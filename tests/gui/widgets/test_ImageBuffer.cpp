/*
 * Exercises the image buffers and their file input and output through plain calls, without
 * widgets. Buffers are created with a size and a clear policy, filled through the pointer from
 * GetData, and read back the same way. The I/O tests register path and buffer pairs, then call
 * tSetupIOBuffer before saving or loading. One buffer object is reused across sizes to show what a
 * smaller create keeps.
 */
#include "gui/base/ImageBufferIO.h"
#include "gui/widgets/ImageBuffer.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstring>

TEST(ImageMetric, EqualityAndValidity)
{
    unsigned short px[4] = {};
    // a and c share pointer and size and so compare equal; b differs only in height.
    Helper::SImageMetric a(px, Helper::CSize(2, 2)), b(px, Helper::CSize(2, 1)), c(px, Helper::CSize(2, 2));
    EXPECT_TRUE(a == c);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a.IsValid());
    EXPECT_FALSE(Helper::SImageMetric(nullptr, Helper::CSize(2, 2)).IsValid());
    EXPECT_FALSE(Helper::SImageMetric(px, Helper::CSize(0, 2)).IsValid());
    a.Reset();
    EXPECT_FALSE(a.IsValid());
}

TEST(ImageBuffer, ConvertAndCheckerboard)
{
    // The two pixels differ only in the top byte, which must not affect the result. Each 8-bit
    // channel is widened by 257: 0x80 is 128, giving 32896, 0x40 gives 16448 and 0x20 gives 8224.
    const unsigned int src[2] = {0x00804020u, 0xFF804020u};
    unsigned short dst[6] = {};
    Helper::ConvertRGB888toRGB48(QSize(2, 1), dst, src);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(dst[3 * i + 0], 32896);
        EXPECT_EQ(dst[3 * i + 1], 16448);
        EXPECT_EQ(dst[3 * i + 2], 8224);
    }
    Helper::ConvertRGB888toRGB48(QSize(2, 1), nullptr, src); // no crash

    Helper::CRGB48Buffer empty;
    EXPECT_FALSE(empty.SetCheckerboard());

    // 48 x 24: squares of 16 (48 / 24 = 2 raised to 16), dark at the top left.
    Helper::CRGB48Buffer buf;
    buf.tCreate(Helper::CSize(48, 24), Helper::eCP_ON_CREATE);
    ASSERT_TRUE(buf.SetCheckerboard());
    auto at = [&](int x, int y) { return buf.GetData()[(size_t(y) * 48 + x) * 3]; };
    EXPECT_EQ(at(0, 0), 0x58 * 257);
    EXPECT_EQ(at(15, 15), 0x58 * 257);
    EXPECT_EQ(at(16, 0), 0xA8 * 257);
    EXPECT_EQ(at(32, 0), 0x58 * 257);
    EXPECT_EQ(at(0, 16), 0xA8 * 257);
    EXPECT_EQ(at(47, 23), 0xA8 * 257); // column 2, row 1: odd sum
}

TEST(ImageBuffer, GrowOnlyAndClearPolicy)
{
    Helper::CMono16Buffer b;
    EXPECT_THROW(b.tCreate(Helper::CSize(0, 5), Helper::eCP_ON_CREATE), Helper::CExceptionInvalidParameter);
    b.tCreate(Helper::CSize(4, 4), Helper::eCP_ON_FIRST_USE);
    // With eCP_ON_FIRST_USE the clearing waits for GetData, so IsCleared must be asked before the
    // first access.
    EXPECT_FALSE(b.IsCleared());
    EXPECT_EQ(b.GetData()[15], 0);
    EXPECT_TRUE(b.IsCleared());
    b.GetData()[0] = 7;
    b.tCreate(Helper::CSize(2, 2), Helper::eCP_ON_CREATE); // fits: contents and capacity stay
    EXPECT_EQ(b.GetCapacity(), 16u);
    EXPECT_EQ(b.GetData()[0], 7);
    // Byte count follows the current size, 2 x 2 samples of 2 bytes, while the capacity still
    // counts the earlier 16 samples.
    EXPECT_EQ(b.GetByteCount(), 8u);
    b.Destroy();
    EXPECT_EQ(b.GetData(), nullptr);
    EXPECT_EQ(b.GetWidth(), 0);
}

TEST(ImageBufferIO, ListChecksAndRoundTrip)
{
    Helper::CImageBufferIOBase empty;
    EXPECT_THROW(empty.tSaveIOBuffer(), Helper::CExceptionIOFailure);
    EXPECT_THROW(empty.tLoadIOBuffer(), Helper::CExceptionIOFailure);

    struct Uneven : Helper::CImageBufferIOBase
    {
        Uneven()
        {
            for (int i = 0; i < 3; ++i) m_Names.append(QString("f%1").arg(i));
            for (int i = 0; i < 3; ++i) m_Pixels.append(nullptr);
            // One width is missing while the other lists have three entries, so the save must
            // refuse the uneven lists.
            for (int i = 0; i < 2; ++i) m_Widths.append(1);
            for (int i = 0; i < 3; ++i) m_Heights.append(1);
            for (int i = 0; i < 3; ++i) m_BytesPerPixel.append(2);
        }
    } uneven;
    EXPECT_THROW(uneven.tSaveIOBuffer(), Helper::CExceptionIOFailure);

    Helper::CImageBufferIO<Helper::CRGB48Buffer> io;
    EXPECT_THROW(io.tSetupIOBuffer(), Helper::CExceptionIOFailure);

    const QString dir = testenv::makeTempDir("iolist");
    Helper::CRGB48Buffer a, b;
    a.tCreate(Helper::CSize(33, 7), Helper::eCP_ON_CREATE);
    b.tCreate(Helper::CSize(1, 1), Helper::eCP_ON_CREATE);
    // The product is cut to 16 bits: sample 501 gives 65631 and is stored as 95. This puts varied
    // data in both bytes of a sample.
    for (size_t i = 0; i < 33 * 7 * 3; ++i) a.GetData()[i] = static_cast<unsigned short>(i * 131);
    b.GetData()[2] = 4242;
    io.AddIOParam(dir + "/a.dat", &a);
    io.AddIOParam(dir + "/b.dat", &b);
    io.tSetupIOBuffer();
    EXPECT_EQ(io.GetIOBufferCount(), 2);
    io.tSaveIOBuffer();

    // The targets get the same sizes as the sources before they are registered, so the loaded
    // bytes can be compared one to one.
    Helper::CRGB48Buffer a2, b2;
    a2.tCreate(Helper::CSize(33, 7), Helper::eCP_ON_CREATE);
    b2.tCreate(Helper::CSize(1, 1), Helper::eCP_ON_CREATE);
    Helper::CImageBufferIO<Helper::CRGB48Buffer> in;
    in.AddIOParam(dir + "/a.dat", &a2);
    in.AddIOParam(dir + "/b.dat", &b2);
    in.tSetupIOBuffer();
    in.tLoadIOBuffer();
    EXPECT_EQ(0, memcmp(a.GetData(), a2.GetData(), a.GetByteCount()));
    EXPECT_EQ(b2.GetData()[2], 4242);

    // A file of the list is gone: the load throws.
    QFile::remove(dir + "/b.dat");
    EXPECT_THROW(in.tLoadIOBuffer(), Helper::CExceptionIOFailure);
}
