// The alignment-search kinds of the program's job runner on real
// photographs: the searches run in the scheduler's worker threads on the
// task list of their job, and the combined kinds run their searches in
// the order of their kind.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "core/operators/align/MP_align_mtb.h"
#include "core/operators/align/MP_align_search.h"
#include "core/operators/align/MP_align_settings.h"
#include "core/pixels/MP_interpol.h"
#include "core/runtime/MP_settings.h"
#include "images/AlignmentJobRunner.h"
#include "tests/support/PhotoFixture.h"

namespace test_alignmentsearchjobs_local {

constexpr int kJW = 400, kJH = 300;
using Image = std::vector<std::uint16_t>;

const Image &photo()
{
    static const Image p = mptest::photoRGB48(kJW, kJH, "/usr/share/backgrounds/mate/nature/Garden.jpg");
    return p;
}

// image(x + dx, y + dy) = src(x, y), edges repeated.
Image shifted(const Image &src, int dx, int dy)
{
    Image out(src.size());
    for (int y = 0; y < kJH; ++y)
        for (int x = 0; x < kJW; ++x)
            std::copy_n(&src[(std::size_t(std::clamp(y - dy, 0, kJH - 1)) * kJW + std::clamp(x - dx, 0, kJW - 1)) * 3],
                        3, &out[(std::size_t(y) * kJW + x) * 3]);
    return out;
}

Image shifted(int dx, int dy) { return shifted(photo(), dx, dy); }

// src turned by `degrees` about the centre, resampled bilinearly as the
// rotation search resamples.
Image turned(const Image &src, float degrees)
{
    const float a = -degrees / 180.0f * 3.14159265f, cx = kJW * 0.5f, cy = kJH * 0.5f;
    const float px[4] = {0, kJW, 0, kJW}, py[4] = {0, 0, kJH, kJH};
    float c[8];
    for (int k = 0; k < 4; ++k) {
        c[2 * k] = cx + std::cos(a) * (px[k] - cx) - std::sin(a) * (py[k] - cy);
        c[2 * k + 1] = cy + std::sin(a) * (px[k] - cx) + std::cos(a) * (py[k] - cy);
    }
    Image out = src;
    MP_calc_remapAlignmentRotate(1, kJW, kJH, 0, kJH, out.data(), c, src.data());
    return out;
}

struct Runner : ::testing::Test {
    std::vector<std::uint8_t> refMtb;
    float luminance[3] = {};
    void SetUp() override
    {
        ASSERT_FALSE(photo().empty());
        CAlignmentThread::SetJobRunner(&CAlignmentJobRunner::Production());
        MP_UI_SetAlignMTBSize(4);
        MP_UI_SetAlignQualityValues(1);
        MP_UI_CalcZoomTable(1);
        // The bitmaps follow the luminance weights, which an exposure series
        // sets from its master photo: every search here uses the default ones.
        MP_UI_GetLuminanzConvRGB(&luminance[0], &luminance[1], &luminance[2]);
        MP_UI_SetLuminanzConv(2);
        refMtb.resize(std::size_t(kJW) * kJH);
        std::vector<std::uint8_t> scratch(refMtb.size());
        MP_convertToMTB(-1, photo().data(), refMtb.data(), kJW, kJH, nullptr, nullptr, nullptr);
        MP_smoothMTB(-1, 2, kJW, kJH, refMtb.data(), scratch.data());
    }
    void TearDown() override
    {
        CAlignmentThread::SetJobRunner(nullptr);
        MP_UI_SetLuminanzConvRGB(luminance[0], luminance[1], luminance[2]);
    }
    CAlignmentThread *job(CAlignmentScheduler &s, EAlignmentType kind, Image &image)
    {
        CAlignmentThread *j = s.Enqueue(kind);
        j->m_pImage = j->m_pImage2 = image.data();
        j->m_iWidth = kJW;
        j->m_iHeight = kJH;
        j->m_fSearch1 = 1.0f;
        j->m_fSearch2 = 1.0f;
        j->m_fSearch4 = 0.9f;
        j->m_iSearch3 = 64;
        j->m_iSearch5 = 1;
        j->m_iLevel = 1;
        j->m_pReference = refMtb.data();
        return j;
    }
};

} // namespace test_alignmentsearchjobs_local
using namespace test_alignmentsearchjobs_local;

TEST_F(Runner, ShiftJobsFindHandHeldOffsetsSideBySide)
{
    // Five exposures in one batch, each on its own task list.
    const int shifts[5][2] = {{3, -2}, {-4, 5}, {2, 3}, {-1, -4}, {17, -11}};
    std::vector<Image> images;
    for (const auto &s : shifts)
        images.push_back(shifted(s[0], s[1]));
    CAlignmentScheduler scheduler(32);
    std::vector<CAlignmentThread *> jobs;
    for (Image &img : images)
        jobs.push_back(job(scheduler, eAlignScroll, img));
    ASSERT_TRUE(scheduler.Process());
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(jobs[std::size_t(i)]->m_iResult, 0);
        EXPECT_EQ(jobs[std::size_t(i)]->m_iLeft, -shifts[i][0]);
        EXPECT_EQ(jobs[std::size_t(i)]->m_iTop, -shifts[i][1]);
        EXPECT_EQ(jobs[std::size_t(i)]->m_iRight, kJW - shifts[i][0]);
        EXPECT_EQ(jobs[std::size_t(i)]->m_iBottom, kJH - shifts[i][1]);
    }
}

TEST_F(Runner, CombinedKindsRunTheirSearchesInOrder)
{
    // Kind 31 runs a second shift only when the first one found something,
    // then rotation and zoom, and ends with the zoom's result. A patch
    // painted into the photo: no search can do better (-5 everywhere). A
    // shifted copy: the first shift aligns it.
    Image patched = photo();
    for (int y = 40; y < 120; ++y)
        for (int x = 50; x < 250; ++x)
            std::fill_n(&patched[(std::size_t(y) * kJW + x) * 3], 3, std::uint16_t(65535));
    struct Case {
        Image image;
        std::size_t scrolls;
        int result;
    };
    std::vector<Case> cases = {{patched, 1, MP_ALIGN_NOT_BETTER}, {shifted(3, -2), 2, MP_ALIGN_ALREADY_EQUAL}};
    const int saved = MP_UI_GetShowExecuteKernelOutput();
    MP_UI_SetShowExecuteKernelOutput(1);
    for (Case &c : cases) {
        CAlignmentScheduler scheduler(1);
        CAlignmentThread *j = job(scheduler, eAlignScrollRotateZoom, c.image);
        testing::internal::CaptureStdout();
        ASSERT_TRUE(scheduler.Process());
        const std::string out = testing::internal::GetCapturedStdout();
        auto count = [&](const char *what) {
            std::size_t n = 0;
            for (std::size_t at = out.find(what); at != std::string::npos; at = out.find(what, at + 1))
                ++n;
            return n;
        };
        EXPECT_EQ(count("AlignScroll "), c.scrolls) << out;
        EXPECT_EQ(count("AlignRotate "), 1u) << out;
        EXPECT_EQ(count("AlignZoom   "), 1u) << out;
        EXPECT_LT(out.rfind("AlignScroll "), out.find("AlignRotate "));
        EXPECT_LT(out.find("AlignRotate "), out.find("AlignZoom   "));
        EXPECT_EQ(j->m_iResult, c.result) << out;
    }
    MP_UI_SetShowExecuteKernelOutput(saved);
}

TEST_F(Runner, LatitudeJobsAndTheThresholdMeasures)
{
    EXPECT_TRUE(CAlignmentJobRunner::Production().HasThresholdMeasures());
    // Current and target alike: nothing changes, result 0.
    Image image = photo(), preview = photo();
    CAlignmentScheduler scheduler(2);
    for (EAlignmentType kind : {eOptimizeByGamma, eOptimizeByExposureValue}) {
        CAlignmentThread *j = job(scheduler, kind, image);
        j->m_pPreview = j->m_pPreview2 = preview.data();
        j->m_iPreviewWidth = kJW;
        j->m_iPreviewHeight = kJH;
        j->m_fOptimize1 = j->m_fOptimize2 = 0.4f;
        j->m_iResult = 99;
    }
    ASSERT_TRUE(scheduler.Process());
    for (CAlignmentThread *j : scheduler.Threads())
        EXPECT_EQ(j->m_iResult, 0);
    EXPECT_EQ(image, photo());
    // The series' measures: an image against its own smoothed bitmap.
    std::vector<std::uint8_t> scratch1(refMtb.size()), scratch2(refMtb.size());
    EXPECT_EQ(CAlignmentJobRunner::Production().CalcImageCongruenceConstantSrc(-1, refMtb.data(), scratch1.data(),
                                                                               scratch2.data(), photo().data(), kJW, kJH),
              1.0f);
    EXPECT_EQ(CAlignmentJobRunner::Production().CalcMTBCongruence(refMtb.data(), refMtb.data(), kJW, kJH), 1.0f);
}

TEST_F(Runner, TurnedCopiesAreTurnedBack)
{
    // The photo turned by 1.8 degrees about its centre (kind 25): turned
    // back, close to the congruence of the untouched photo. Shifted by
    // (3, -2) and then turned (kind 31): the combined searches bring it well
    // above a copy that is only turned. Turned and then shifted, the order
    // kind 31 undoes (shift first, then the turn): about as close as the
    // turned copy brought back by kind 25.
    Image untouched = photo();
    Image turnedCopy = turned(photo(), 1.8f), movedCopy = turned(shifted(3, -2), 1.8f);
    Image turnedMovedCopy = shifted(turned(photo(), 1.8f), 3, -2);
    CAlignmentScheduler scheduler(1);
    CAlignmentThread *self = job(scheduler, eAlignScroll, untouched);
    CAlignmentThread *rotate = job(scheduler, eAlignRotate, turnedCopy);
    CAlignmentThread *combined = job(scheduler, eAlignScrollRotateZoom, movedCopy);
    CAlignmentThread *undone = job(scheduler, eAlignScrollRotateZoom, turnedMovedCopy);
    ASSERT_TRUE(scheduler.Process());
    EXPECT_EQ(rotate->m_iResult, 0);
    EXPECT_GT(rotate->m_fCongruenceAfter, rotate->m_fCongruenceBefore);
    EXPECT_NEAR(rotate->m_fCongruenceAfter, self->m_fCongruenceBefore, 0.02f);
    EXPECT_GT(combined->m_fCongruenceAfter, rotate->m_fCongruenceBefore + 0.05f);
    EXPECT_NEAR(undone->m_fCongruenceAfter, self->m_fCongruenceBefore, 0.02f);
    std::printf("untouched %f, turned %f -> %f (%d), shifted and turned %f -> %f (%d), turned and shifted to %f\n",
                double(self->m_fCongruenceBefore), double(rotate->m_fCongruenceBefore),
                double(rotate->m_fCongruenceAfter), rotate->m_iResult, double(combined->m_fCongruenceBefore),
                double(combined->m_fCongruenceAfter), combined->m_iResult, double(undone->m_fCongruenceAfter));
}

TEST_F(Runner, TurnedAndShiftedPhotosComeCloseToTheExactInverse)
{
    // Photos turned by 1.8 degrees about the centre and then shifted by
    // (3, -2), against each photo's own bitmap. The exact inverse (shifted
    // back, turned back with the same resampling) is the best congruence a
    // search can reach. Kind 31 reaches it where its shift search lands on
    // the applied shift. Elsewhere the turn moves the frame's parts by up to
    // 6 pixels, the best agreeing shift (the kind-1 shift of the table) is
    // another one, and only the rotation's centre can carry the offset that
    // remains; the centres lie on a grid a sixth of the width and of the
    // height apart, so kind 31 stays short of the inverse by about the
    // figure given.
    struct Case {
        const char *photo;
        int dx, dy; // the shift search's shift
        float shortfall;
    };
    const Case cases[] = {{"Garden", 3, -2, 0.01f},   {"RainDrops", 3, -2, 0.01f},   {"Aqua", 2, -1, 0.03f},
                          {"LadyBird", 4, 1, 0.04f}, {"GreenMeadow", 2, -3, 0.09f}};
    struct Run {
        Image copy, shiftOnly;
        std::vector<std::uint8_t> reference;
        CAlignmentThread *combined, *shift;
        float inverse;
    };
    std::vector<Run> runs(std::size(cases));
    std::vector<std::uint8_t> scratch(refMtb.size()), scratch2(refMtb.size());
    auto congruence = [&](const Run &r, const Image &image) {
        return CAlignmentJobRunner::Production().CalcImageCongruenceConstantSrc(
            -1, r.reference.data(), scratch.data(), scratch2.data(), image.data(), kJW, kJH);
    };
    CAlignmentScheduler scheduler(1);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        Run &r = runs[i];
        const std::string path = "/usr/share/backgrounds/mate/nature/" + std::string(cases[i].photo) + ".jpg";
        const Image untouched = mptest::photoRGB48(kJW, kJH, path.c_str());
        ASSERT_FALSE(untouched.empty()) << cases[i].photo;
        r.reference.resize(refMtb.size());
        MP_convertToMTB(-1, untouched.data(), r.reference.data(), kJW, kJH, nullptr, nullptr, nullptr);
        MP_smoothMTB(-1, 2, kJW, kJH, r.reference.data(), scratch.data());
        r.copy = r.shiftOnly = shifted(turned(untouched, 1.8f), 3, -2);
        r.inverse = congruence(r, turned(shifted(r.copy, -3, 2), -1.8f));
        r.combined = job(scheduler, eAlignScrollRotateZoom, r.copy);
        r.shift = job(scheduler, eAlignScroll, r.shiftOnly);
        r.combined->m_pReference = r.shift->m_pReference = r.reference.data();
    }
    ASSERT_TRUE(scheduler.Process());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Run &r = runs[i];
        SCOPED_TRACE(cases[i].photo);
        EXPECT_EQ(r.shift->m_iResult, 0);
        EXPECT_EQ(std::vector<int>({r.shift->m_iLeft, r.shift->m_iTop}),
                  std::vector<int>({-cases[i].dx, -cases[i].dy}));
        const float reached = congruence(r, r.copy);
        EXPECT_GE(reached, r.inverse - cases[i].shortfall) << "exact inverse " << r.inverse;
        std::printf("%-12s exact inverse %f, kind 31 %f\n", cases[i].photo, double(r.inverse), double(reached));
    }
}
