// Cropping and turning the source images: the rectangle in pixels with its
// 500-pixel minimum, the order of the series and painter steps, the stop
// after a failed step, and the main window's crop of an opened photo.

#include "app/SourceCrop.h"
#include "images/CropData.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

namespace {

// Edges are fractions of the image's width and height. The default aspect of -1 leaves the
// proportions free, as the "free" case below shows.
SCropData rel(float l, float t, float r, float b, float aspect = -1.0f)
{
    SCropData d;
    d.fRRectCropRel.Set(l, t, r, b);
    d.fAspectRatio = aspect;
    return d;
}

// A series of small pixel grids that turns and crops, and a painter that
// records what it was asked to do.
struct Fake
{
    // Unequal sides make a turn visible in W and H, and twelve distinct values show where each
    // pixel went.
    int W = 4, H = 3;
    std::vector<int> pixels = std::vector<int>(12);
    QStringList calls;
    int warnings = 0;
    bool failResize = false;
    Fake()
    {
        for (int i = 0; i < 12; ++i) pixels[size_t(i)] = i;
    }
    // The lambdas hold this Fake's address, so it must outlive the steps it returns. Those that
    // log append to the same list, which is how the tests check the order across series and
    // painter.
    SourceCrop::SSteps steps()
    {
        SourceCrop::SSteps s;
        // The call is logged before the failure is returned, so a failed resize still appears in
        // the list.
        s.resizeSeries = [this](int l, int t, int r, int b) {
            calls << QStringLiteral("resize %1 %2 %3 %4").arg(l).arg(t).arg(r).arg(b);
            return failResize ? -1 : 0;
        };
        s.updateSynthetics = [this] { calls << "synthetics"; };
        s.rotateSeries = [this](bool right) {
            std::vector<int> out(pixels.size());
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    // The turned grid is H wide, hence the factor H in the target index. In the 4
                    // x 3 grid a right turn moves value 3 from column 3, row 0 to column 2, row 3,
                    // index 11; a left turn moves value 0 to index 9.
                    const int nx = right ? H - 1 - y : y, ny = right ? x : W - 1 - x;
                    out[size_t(ny * H + nx)] = pixels[size_t(y * W + x)];
                }
            pixels = out;
            // Swapped only after the loop, which reads the old grid with the old sides.
            std::swap(W, H);
            calls << (right ? "series right" : "series left");
            return 0;
        };
        s.cropPainter = [this](const Helper::CRect &r) {
            calls << QStringLiteral("painter crop t%1 l%2 b%3 r%4").arg(r.top()).arg(r.left()).arg(r.bottom()).arg(r.right());
            return true;
        };
        s.rotatePainter = [this](bool right) {
            calls << (right ? "painter right" : "painter left");
            return true;
        };
        s.warn = [this](const QString &, const QString &) { ++warnings; };
        return s;
    }
};

} // namespace

TEST(SourceCrop, RectangleInPixels)
{
    struct Case
    {
        const char *name;
        SCropData data;
        int W, H;
        int l, r, t, b, status;
    };
    // At 4000 x 3000 the free rectangle is 3200 x 2400. Aspect 1 narrows it to 2400 about the
    // centre at 2000, giving 800 to 3200; 1.0005 still counts as square. A width of 0.075 is 300
    // pixels, and widening it to 500 about its centre would start at -100, so it is shifted to 0.
    // In the last case 200 to 400 grows to 50 to 550, while the height stays 400 because the image
    // has no more.
    const Case cases[] = {
        {"free", rel(0.1f, 0.1f, 0.9f, 0.9f), 4000, 3000, 400, 3600, 300, 2700, 0},
        {"square", rel(0.1f, 0.1f, 0.9f, 0.9f, 1.0f), 4000, 3000, 800, 3200, 300, 2700, 0},
        {"nearly square", rel(0.1f, 0.1f, 0.9f, 0.9f, 1.0005f), 4000, 3000, 800, 3200, 300, 2700, 0},
        // 2405 wide: narrowed about the centre, not made square.
        {"not square", rel(0.1f, 0.1f, 0.9f, 0.9f, 1.002f), 4000, 3000, 798, 3203, 300, 2700, 0},
        {"too narrow at the left edge", rel(0.0f, 0.1f, 0.075f, 0.1f + 800.0f / 3000.0f), 4000, 3000, 0, 500, 300,
         1100, -9},
        {"whole odd width", rel(0.0f, 0.0f, 1.0f, 1.0f), 1001, 600, 0, 1001, 0, 600, 0},
        {"image side below the minimum", rel(0.2f, 0.0f, 0.4f, 1.0f), 1000, 400, 50, 550, 0, 400, -9},
    };
    for (const Case &c : cases) {
        // No case expects -1, so an output left unwritten fails the comparison.
        int l = -1, r = -1, t = -1, b = -1;
        EXPECT_EQ(SourceCrop::CalcRect(&c.data, true, c.W, c.H, &l, &r, &t, &b), c.status) << c.name;
        EXPECT_EQ(QRect(QPoint(l, t), QPoint(r, b)), QRect(QPoint(c.l, c.t), QPoint(c.r, c.b))) << c.name;
    }
    int l, r, t, b;
    // Even when it refuses, the function has to fill all four outputs, here with a 500-pixel
    // square at the origin.
    EXPECT_EQ(SourceCrop::CalcRect(nullptr, true, 4000, 3000, &l, &r, &t, &b), -2);
    EXPECT_EQ(QRect(QPoint(l, t), QPoint(r, b)), QRect(QPoint(0, 0), QPoint(500, 500)));
    const SCropData d = rel(0, 0, 1, 1);
    EXPECT_EQ(SourceCrop::CalcRect(&d, false, 4000, 3000, &l, &r, &t, &b), -2);
}

TEST(SourceCrop, SeriesThenPainterWithOneWarningForAWidenedRectangle)
{
    Fake f;
    const SCropData d = rel(0.0f, 0.1f, 0.075f, 0.1f + 800.0f / 3000.0f);
    // The -9 is passed on to the caller but does not stop the work: series, synthetics and painter
    // all still run with the widened rectangle.
    EXPECT_EQ(SourceCrop::CropSeriesAndPainter(f.steps(), &d, true, 4000, 3000), -9);
    EXPECT_EQ(f.warnings, 1);
    EXPECT_EQ(f.calls, QStringList({"resize 0 300 500 1100", "synthetics", "painter crop t300 l0 b1100 r500"}));
}

TEST(SourceCrop, FailedResizeLeavesThePainterAlone)
{
    Fake f;
    f.failResize = true;
    const SCropData d = rel(0.1f, 0.1f, 0.9f, 0.9f);
    EXPECT_EQ(SourceCrop::CropSeriesAndPainter(f.steps(), &d, true, 4000, 3000), -1);
    // The synthetics are skipped too, not just the painter.
    EXPECT_EQ(f.calls, QStringList({"resize 400 300 3600 2700"}));
    EXPECT_EQ(f.warnings, 1);
}

TEST(SourceCrop, RightThenLeftGivesTheSamePixels)
{
    Fake f;
    const std::vector<int> before = f.pixels;
    EXPECT_EQ(SourceCrop::RotateSeriesAndPainter(f.steps(), true, true), 0);
    EXPECT_EQ(f.W, 3);
    EXPECT_NE(f.pixels, before);
    EXPECT_EQ(SourceCrop::RotateSeriesAndPainter(f.steps(), false, true), 0);
    EXPECT_EQ(f.pixels, before);
    EXPECT_EQ(f.calls, QStringList({"series right", "painter right", "series left", "painter left"}));
    // A failed turn of the series stops before the painter.
    SourceCrop::SSteps s = f.steps();
    // Only this step is replaced; the others still log into f, so a painter call would show up in
    // the list.
    s.rotateSeries = [](bool) { return -1; };
    f.calls.clear();
    EXPECT_EQ(SourceCrop::RotateSeriesAndPainter(s, true, true), -1);
    EXPECT_TRUE(f.calls.isEmpty());
    // Without exposures only the painter turns.
    EXPECT_EQ(SourceCrop::RotateSeriesAndPainter(f.steps(), true, false), 0);
    EXPECT_EQ(f.calls, QStringList({"painter right"}));
}
