#include "editors/crop/CropSelection.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using Rect = Helper::SRangedRect<int>;

// The rectangle a canvas hands over: ranges equal to its coordinates.
Rect frameRect(int l, int t, int r, int b)
{
    Rect f;
    f.SetRange(Helper::SRange<int>(l, r), Helper::SRange<int>(t, b));
    f.Maximise();
    return f;
}

QMouseEvent mouse(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    return QMouseEvent(type, QPointF(p), QPointF(p), button, buttons, Qt::NoModifier);
}

// Hover, press, move to each point, release, as the canvas forwards them.
void drag(CCropSelection &s, QPoint from, std::initializer_list<QPoint> to)
{
    s.Update();
    auto hover = mouse(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    s.OnMouseMoveEvent(&hover);
    auto press = mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    s.OnMousePressEvent(&press);
    QPoint last = from;
    for (QPoint p : to) {
        auto move = mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
        s.OnMouseMoveEvent(&move);
        s.Update();
        last = p;
    }
    auto release = mouse(QEvent::MouseButtonRelease, last, Qt::LeftButton, Qt::NoButton);
    s.OnMouseReleaseEvent(&release);
}

struct Canvas
{
    SCropData data;
    CCropSelection sel{&data, 3};
    // Frame (6, 6)-(405, 305) as a 412 x 312 canvas with border 6 gives it.
    void frame() { sel.SetFrame(frameRect(6, 6, 406, 306)); }
};

} // namespace

TEST(CropCanvas, SizesFromHandleSize)
{
    Canvas c;
    EXPECT_EQ(c.sel.HandleSizeLarge(), 9);
    EXPECT_EQ(CCropHandle(&c.sel).HitDistance(), 9);
    EXPECT_EQ(c.sel.SizeMin(), 40);
    c.frame();
    EXPECT_EQ(QRect(c.sel.Frame()), QRect(QPoint(6, 6), QPoint(405, 305)));
    EXPECT_FLOAT_EQ(c.sel.RatioMin(), 40.0f / 300.0f);
    EXPECT_FLOAT_EQ(c.sel.RatioMax(), 10.0f);
    // Without a selection the whole image is meant.
    const Helper::SRangedRectRel rel = c.sel.GetRel();
    EXPECT_EQ(QRectF(rel.Left(), rel.Top(), rel.Right(), rel.Bottom()), QRectF(0, 0, 1, 1));
    EXPECT_FALSE(c.sel.HasSelection());
    // A second frame does not move the selection.
    c.sel.SetFrame(frameRect(0, 0, 100, 100));
    EXPECT_EQ(c.sel.Frame().Right(), 405);
}

TEST(CropCanvas, FreeDragStopsAtMinimumAndFrame)
{
    Canvas c;
    c.frame();
    // Left side handle (index 6) dragged far past the right edge.
    drag(c.sel, QPoint(6, 155), {QPoint(600, 155)});
    EXPECT_EQ(c.sel.Selection().Left(), 405 - 40);
    EXPECT_EQ(c.sel.Selection().Right(), 405);
    // And back beyond the frame's left.
    drag(c.sel, QPoint(365, 155), {QPoint(-50, 155)});
    EXPECT_EQ(c.sel.Selection().Left(), 6);
    // A corner moves two edges.
    drag(c.sel, QPoint(405, 305), {QPoint(305, 255)});
    EXPECT_EQ(QRect(c.sel.Selection()), QRect(QPoint(6, 6), QPoint(305, 255)));
    EXPECT_TRUE(c.sel.HasSelection());
}

TEST(CropCanvas, CentredDragMovesBothEdges)
{
    Canvas c;
    c.data.bCenterCrop = true;
    // An even span, so the centre is a whole pixel.
    c.sel.SetFrame(frameRect(6, 6, 407, 307));
    drag(c.sel, QPoint(6, 156), {QPoint(16, 156)});
    EXPECT_EQ(c.sel.Selection().Left(), 16);
    EXPECT_EQ(c.sel.Selection().Right(), 396);
    EXPECT_EQ(c.sel.Center(), QPoint(206, 156));
}

TEST(CropCanvas, LockedAspectHasNoCornersAndStaysInProportion)
{
    Canvas c;
    c.data.fAspectRatio = 1.0f;
    c.data.cAspectRatio.Set(CAspectRatio::eRATIO_MONITOR_00);
    c.frame();
    EXPECT_EQ(QRect(c.sel.Selection()), QRect(QPoint(56, 6), QPoint(355, 305)));
    EXPECT_TRUE(c.sel.HasSelection());
    c.sel.Update();
    for (unsigned i = 0; i < 4; ++i) EXPECT_FALSE(c.sel.Handle(i).IsEnabled()) << i;
    // Pressing a corner grabs the centre handle, not the corner.
    auto hover = mouse(QEvent::MouseMove, QPoint(56, 6), Qt::NoButton, Qt::NoButton);
    c.sel.OnMouseMoveEvent(&hover);
    auto press = mouse(QEvent::MouseButtonPress, QPoint(56, 6), Qt::LeftButton, Qt::LeftButton);
    c.sel.OnMousePressEvent(&press);
    EXPECT_EQ(c.sel.GetActiveHandle(), 8u);
    auto release = mouse(QEvent::MouseButtonRelease, QPoint(56, 6), Qt::LeftButton, Qt::NoButton);
    c.sel.OnMouseReleaseEvent(&release);
    // The right side pulled in: the height follows around the centre and
    // the width follows the height, so the square stays square.
    drag(c.sel, QPoint(355, 155), {QPoint(315, 155), QPoint(315, 155)});
    const Rect &s = c.sel.Selection();
    EXPECT_EQ(s.Width(), s.Height());
    EXPECT_EQ(s.Left(), 56);
    EXPECT_EQ((s.Top() + s.Bottom()) / 2, 155);
}

TEST(CropCanvas, MovesKeepTheSizeInsideTheFrame)
{
    Canvas c;
    c.frame();
    drag(c.sel, QPoint(405, 305), {QPoint(205, 205)});
    const int w = c.sel.Selection().Width(), h = c.sel.Selection().Height();
    for (int i = 0; i < 30; ++i) c.sel.OnMoveSelection(QPoint(10, 0));
    EXPECT_EQ(c.sel.Selection().Right(), 405);
    EXPECT_EQ(c.sel.Selection().Width(), w);
    c.sel.OnMoveSelection(QPoint(-1000, -1000));
    EXPECT_EQ(QRect(c.sel.Selection()), QRect(6, 6, w + 1, h + 1));
    // The relative rectangle goes round.
    const Helper::SRangedRectRel rel = c.sel.GetRel();
    Canvas d;
    d.frame();
    d.sel.SetRel(rel);
    EXPECT_EQ(QRect(d.sel.Selection()), QRect(c.sel.Selection()));
}

// ---- Guides ---------------------------------------------------------------------------

namespace {

struct GuideCanvas
{
    SCropData data;
    CCropSelection sel{&data, 3};
    QImage image{500, 400, QImage::Format_RGB32};
    GuideCanvas(int l, int t, int r, int b)
    {
        sel.SetFrame(frameRect(0, 0, 500, 400));
        Helper::SRangedRectRel rel;
        rel.Set(float(l) / 499.0f, float(t) / 399.0f, float(r) / 499.0f, float(b) / 399.0f);
        sel.SetRel(rel);
        EXPECT_EQ(QRect(sel.Selection()), QRect(QPoint(l, t), QPoint(r, b)));
    }
    void paint()
    {
        image.fill(Qt::black);
        QPainter p(&image);
        sel.DrawHelper(p);
    }
    // Pixels of the light guide colour (not the dark shadow).
    int lightInColumn(int x, int y0, int y1) const
    {
        int n = 0;
        for (int y = y0; y <= y1; ++y) n += qRed(image.pixel(x, y)) > 120;
        return n;
    }
    int lightInRow(int y, int x0, int x1) const
    {
        int n = 0;
        for (int x = x0; x <= x1; ++x) n += qRed(image.pixel(x, y)) > 120;
        return n;
    }
};

} // namespace

TEST(CropGuides, ThirdsLines)
{
    GuideCanvas g(100, 100, 400, 250);
    g.data.eHelper = SCropData::eHELPER_LINES;
    g.data.fHelperRatio = 0.33333334f;
    g.paint();
    for (int x : {200, 300}) EXPECT_GT(g.lightInColumn(x, 101, 249), 60) << x;
    for (int x : {199, 201, 299, 301, 150}) EXPECT_EQ(g.lightInColumn(x, 101, 149), 0) << x;
    for (int y : {150, 200}) EXPECT_GT(g.lightInRow(y, 101, 399), 100) << y;
    for (int y : {149, 151, 175}) EXPECT_EQ(g.lightInRow(y, 101, 199), 0) << y;
    // No ratio, no lines.
    g.data.fHelperRatio = -1.0f;
    g.paint();
    EXPECT_EQ(g.lightInColumn(200, 101, 249), 0);
}

TEST(CropGuides, CentreRingAndDiagonals)
{
    struct Case
    {
        int w, h;
        SCropData::EHelper helper;
        bool ring, diagonals;
    };
    const Case cases[] = {
        {100, 80, SCropData::eHELPER_NONE, true, false},
        {100, 80, SCropData::eHELPER_LINES, false, false},
        {120, 120, SCropData::eHELPER_NONE, true, true},
    };
    for (const Case &k : cases) {
        GuideCanvas g(100, 100, 100 + k.w, 100 + k.h);
        g.data.bCenterEnabled = true;
        g.data.eHelper = k.helper; // lines without a ratio draw nothing themselves
        g.paint();
        const QPoint c(100 + k.w / 2, 100 + k.h / 2);
        EXPECT_EQ(qRed(g.image.pixel(c.x() + 6, c.y())) > 200, k.ring) << k.w;
        // A point on the diagonal halfway between centre and corner.
        const QPoint d(c.x() - k.w / 4, c.y() - k.h / 4);
        int lit = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) lit += qRed(g.image.pixel(d + QPoint(dx, dy))) > 60;
        EXPECT_EQ(lit > 0, k.diagonals) << k.w;
    }
}

TEST(CropGuides, SpiralOrientationHysteresisAndStop)
{
    GuideCanvas g(0, 0, 300, 300);
    g.data.eHelper = SCropData::eHELPER_SPIRAL;
    g.data.fHelperRatio = 0.381966f;
    g.paint();
    EXPECT_EQ(g.sel.SpiralStart(), 0); // square starts as landscape
    struct Step
    {
        int w, h, kind;
    };
    const Step steps[] = {{300, 310, 0}, {300, 320, 1}, {300, 290, 1}, {309, 295, 1}, {320, 300, 0}};
    for (const Step &s : steps) {
        Helper::SRangedRectRel rel;
        rel.Set(0, 0, float(s.w) / 499.0f, float(s.h) / 399.0f);
        g.sel.SetRel(rel);
        g.paint();
        EXPECT_EQ(g.sel.SpiralStart(), s.kind) << s.w << "x" << s.h;
    }
    const int segments = g.sel.SpiralSegments();
    EXPECT_GT(segments, 4);
    EXPECT_LT(segments, 32);
    // Sides below 5 pixels draw nothing.
    GuideCanvas tiny(10, 10, 13, 100);
    tiny.data.eHelper = SCropData::eHELPER_SPIRAL;
    tiny.data.fHelperRatio = 0.381966f;
    tiny.paint();
    EXPECT_EQ(tiny.sel.SpiralSegments(), 0);
    // A huge rectangle stops after 32 segments.
    QPainter p(&g.image);
    g.sel.DrawSpiralSegment(0, p, QRect(0, 0, 60000000, 40000000), g.data, 0);
    p.end();
    EXPECT_EQ(g.sel.SpiralSegments() - segments, 32);
}
