/*
 * Tests the shared scratch buffer, the elapsed-time helpers, the memory and disk figures and the
 * global counters. Much of this is process-wide state, so the tests clear or reset what they
 * touched before they end. Memory and disk results are made predictable by pointing the platform
 * layer at a written meminfo file and at an injected disk query.
 */
#include "core/runtime/MP_counters.h"
#include "core/runtime/MP_scratch.h"
#include "platform/Machine.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

TEST(ScratchBuffer, GrowsAndIsReused)
{
    MP_ClearBuffer();
    EXPECT_EQ(MP_UpdateBuffer(0), nullptr);
    EXPECT_EQ(MP_buffer_size, 0u);
    void *a = MP_UpdateBuffer(100);
    ASSERT_NE(a, nullptr);
    // The smaller request gets the same block, and the recorded size stays 100: it is the
    // capacity, not the last request.
    EXPECT_EQ(MP_UpdateBuffer(50), a);
    EXPECT_EQ(MP_buffer_size, 100u);
    void *b = MP_UpdateBuffer(200);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(MP_buffer_size, 200u);
    static_cast<unsigned char *>(b)[199] = 1; // the whole block is usable
    MP_ClearBuffer();
    EXPECT_EQ(MP_buffer, nullptr);
    EXPECT_EQ(MP_buffer_size, 0u);
}

TEST(ScratchBuffer, FailedAllocationLeavesNoCapacity)
{
    MP_ClearBuffer();
    ASSERT_NE(MP_UpdateBuffer(64), nullptr);
    // Far beyond any address space: the allocation fails.
    EXPECT_EQ(MP_UpdateBuffer(std::uint64_t(1) << 62), nullptr);
    // If the size still read 64 here, the request for 16 bytes below would seem to fit a block
    // that is gone.
    EXPECT_EQ(MP_buffer_size, 0u);
    EXPECT_NE(MP_UpdateBuffer(16), nullptr); // the next request tries again
    MP_ClearBuffer();
}

TEST(Timing, Differences)
{
    EXPECT_NEAR(MP_UI_CalcTimeDifference(MP_UI_GetActualTime()), 0.0, 50.0);
    MP_UI_SetTime();
    const double d = MP_UI_GetTimeDifference();
    EXPECT_GE(d, 0.0);
    EXPECT_LT(d, 1000.0);
}

class MemoryInformation : public ::testing::Test
{
protected:
    void TearDown() override { platform::setMemInfoPath(""); }
    // Returns void because ASSERT_TRUE needs that.
    void useMemTotalKiB(unsigned long long kib)
    {
        const QString dir = testenv::makeTempDir("mem");
        QFile f(dir + "/meminfo");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("MemTotal: " + QByteArray::number(kib) + " kB\nMemAvailable: 1000 kB\n");
        // Closing flushes the buffered text, so the platform layer finds a complete file.
        f.close();
        platform::setMemInfoPath((dir + "/meminfo").toStdString());
    }
};

TEST_F(MemoryInformation, FactorsByInstalledSize)
{
    // The usable share depends on the installed size: 1 at 1024 MiB, 0.5 at 4096, 0.65 at 8192,
    // 0.75 at 16384, 0.85 at 32768 and 0.92 at 65536.
    struct Case {
        unsigned long long mib;
        float usable;
    } cases[] = {{16384, 12288}, {1024, 1024}, {4096, 2048}, {8192, 5324.8f},
                 {32768, 27852.8f}, {65536, 60293.12f}};
    for (const Case &c : cases) {
        useMemTotalKiB(c.mib * 1024);
        float installed = 0, usable = 0;
        MP_UI_GetMemoryInformation(&installed, &usable);
        EXPECT_FLOAT_EQ(installed, float(c.mib)) << c.mib;
        EXPECT_NEAR(usable, c.usable, 0.01) << c.mib;
    }
}

TEST_F(MemoryInformation, FallbackWhenUnknown)
{
    platform::setMemInfoPath("/nonexistent/meminfo");
    float installed = 0, usable = 0;
    MP_UI_GetMemoryInformation(&installed, &usable);
    EXPECT_EQ(installed, 4095.0f);
    EXPECT_EQ(usable, 2047.0f);
    MP_UI_GetMemoryInformation(nullptr, nullptr);
}

TEST(DiskInformation, MissingPathAndInjectedFigures)
{
    double total = 0, free = 0;
    MP_UI_GetDiskSpaceInformationInGB("/no/such/folder/anywhere", &total, &free);
    EXPECT_EQ(total, -1.0);
    EXPECT_EQ(free, -1.0);

    platform::setDiskQuery([](const std::string &) {
        platform::DiskFigures d;
        d.ok = true;
        d.totalBytes = std::uint64_t(500) << 30;
        // 3 << 29 bytes is 1.5 times 2^30, so the result shows that a GB is 2^30 bytes here and
        // that the fraction survives.
        d.freeBytes = std::uint64_t(3) << 29;
        return d;
    });
    MP_UI_GetDiskSpaceInformationInGB("/anything", &total, &free);
    EXPECT_DOUBLE_EQ(total, 500.0);
    EXPECT_DOUBLE_EQ(free, 1.5);
    platform::setDiskQuery(nullptr);

    // Real figures vary by machine, so only their order is checked.
    MP_UI_GetDiskSpaceInformationInGB(testenv::homeFolder().toLocal8Bit().constData(), &total, &free);
    EXPECT_GT(total, 0.0);
    EXPECT_GE(free, 0.0);
    EXPECT_LE(free, total);
}

TEST(Counters, ClearAndPrint)
{
    // The addition expects c2 to be zero on entry, as the printed value must be exactly 5.
    c2 += 5;
    c9 = -3;
    testing::internal::CaptureStdout();
    MP_C1C9_PRINT();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("c2:5\r\n"), std::string::npos);
    EXPECT_NE(out.find("c9:-3\r\n"), std::string::npos);
    MP_C1C9_CLEAR();
    EXPECT_EQ(c2.load(), 0);
    EXPECT_EQ(c9.load(), 0);
}

} // namespace
