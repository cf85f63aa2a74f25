// The crop record, the aspect ratios, the caption painter and the crop,
// caption and scale step of saving.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSettings>

#include <algorithm>

#include "images/CropData.h"
#include "images/CropOnSave.h"
#include "images/ImageWriter.h"
#include "tests/support/TestEnv.h"

namespace {

// Follows crop records from their defaults through the settings file to the pixels they produce.
// The helpers build 16-bit buffers of three samples per pixel, row after row; the saving tests
// hand one with a record to CropOnSave::Apply, which fills a vector and reports its size through
// two pointers. Expected samples come from the same integer blending written out by hand, and
// captions are judged by pixel value or by the rows they touch, not by glyph shape. Records and
// output vectors are reused between calls within a test, so later checks build on the earlier
// settings.
std::vector<std::uint16_t> Flat(int w, int h, std::uint16_t v)
{
    // Widening w first makes the whole product a std::size_t, so a large size cannot overflow int.
    return std::vector<std::uint16_t>(std::size_t(w) * h * 3, v);
}

// Gives each sample its own value: 7919 is odd, so the low 16 bits repeat only after 65536
// samples. The pictures here stay below that (100 x 40 has 12000), so a shifted row, column or
// channel shows up in a comparison.
std::vector<std::uint16_t> Gradient(int w, int h)
{
    std::vector<std::uint16_t> rgb(std::size_t(w) * h * 3);
    // The cast keeps the low 16 bits: sample 9 is 71271, stored as 5735.
    for (std::size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = std::uint16_t(i * 7919u);
    return rgb;
}

// Rows holding a white pixel in a caption drawn on black.
void TextRows(const QImage &img, int *first, int *last)
{
    *first = img.height();
    *last = -1;
    // The mask drops the alpha byte, which is 0xff in an RGB32 image and would make each pixel
    // count. Without a lit pixel, last stays -1, which callers use as the sign for no text.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) & 0x00ffffff) {
                *first = std::min(*first, y);
                *last = std::max(*last, y);
            }
}

} // namespace

// ---- Aspect ratios and the record --------------------------------------------

TEST(CropData, AspectRatioTableAndClamps)
{
    CAspectRatio a;
    // -1 stands for a free ratio, the same value a record carries in fAspectRatio when the crop is
    // not bound to a shape.
    EXPECT_EQ(a.Ratio(), -1.0f);
    EXPECT_EQ(a.GetValue(0), 1.0f);
    EXPECT_FALSE(a.InputAvailable());
    a.Set(CAspectRatio::eRATIO_FOTO_00);
    EXPECT_EQ(a.GetValue(0), 10.0f);
    EXPECT_EQ(a.GetValue(1), 7.0f);
    EXPECT_FLOAT_EQ(a.Ratio(), 10.0f / 7.0f);
    EXPECT_TRUE(a.InputAvailable());
    a.Set(CAspectRatio::eRATIO_MONITOR_15);
    EXPECT_FLOAT_EQ(a.Ratio(), 16.0f / 25.0f);
    a.Set(CAspectRatio::eRATIO_DIN_00);
    EXPECT_FLOAT_EQ(a.Ratio(), 29.7f / 21.0f);

    // Values are held between 1 and 999.99. The indexes are 0 and 1; reading index 2 gives -1 even
    // after a set.
    a.SetValue(0, 0.5f);
    EXPECT_EQ(a.GetValue(0), 1.0f);
    a.SetValue(1, 5000.0f);
    EXPECT_EQ(a.GetValue(1), 999.99f);
    a.SetValue(2, 3.0f);
    EXPECT_EQ(a.GetValue(2), -1.0f);

    // The fixed pair is stored as given and limited only when the choice copies it into the
    // values: FixedA() still says 2000 while GetValue(0) says 999.99.
    a.SetFixedAB(2000.0f, 1.0f);
    a.Set(CAspectRatio::eRATIO_FREE_AB_FIXED);
    EXPECT_EQ(a.GetValue(0), 999.99f);
    EXPECT_EQ(a.FixedA(), 2000.0f);
    EXPECT_FALSE(a.InputAvailable());

    a.Set(CAspectRatio::eRATIO_MONITOR_08);
    // A number that is not accepted leaves the earlier choice standing but makes the ratio free,
    // so Choice() and Ratio() have to be read separately.
    a.Set(CAspectRatio::ERatios(72));
    EXPECT_EQ(a.Choice(), CAspectRatio::eRATIO_MONITOR_08);
    EXPECT_EQ(a.Ratio(), -1.0f);

    // Names match by exact case; an unknown or empty one gives 0.
    EXPECT_EQ(a.FromString("eRATIO_MONITOR_15"), 71);
    EXPECT_EQ(a.FromString("eratio_monitor_15"), 0);
    EXPECT_EQ(a.FromString(""), 0);
    EXPECT_EQ(a.ToString(CAspectRatio::ERatios(3)), "eRATIO_FOTO_00");
    EXPECT_EQ(a.ToString(CAspectRatio::ERatios(99)), "eRATIO_FREE");
    // Because unknown names give 0, a name missing from the lookup fails here at each index except
    // 0.
    for (int i = 0; i < CAspectRatio::eRATIO_COUNT; ++i)
        EXPECT_EQ(a.FromString(a.ToString(CAspectRatio::ERatios(i))), i);
}

// Takes one record through its defaults, a scale reset and a settings file, then loads a second
// record from that file with one stored value out of range.
TEST(CropData, RecordResetTextsAndSettingsForm)
{
    SCropData d;
    EXPECT_FALSE(d.bIsCropUsed);
    EXPECT_EQ(d.fRRectCropRel.Right(), 1.0f);
    EXPECT_EQ(d.fAspectRatio, -1.0f);
    EXPECT_EQ(d.eHelper, SCropData::eHELPER_NONE);
    EXPECT_TRUE(d.bIsBottom);
    EXPECT_EQ(d.strFontName, "Arial");
    EXPECT_EQ(d.eTextSize, SCropData::eTXT_NORMAL);
    EXPECT_EQ(d.iSizeSave, QSize(-1, -1));

    d.iSizeUnscaled = QSize(4000, 3000);
    d.iSizeSave = QSize(2000, 1500);
    d.iSizeUser = QSize(10, 10);
    d.fScaleSave = 0.5f;
    d.bIsScaleUsed = true;
    // The reset takes the save size back to the unscaled 4000 x 3000 and the scale to 1. With true
    // as argument the user's 10 x 10 is kept.
    d.ResetSaveScale(true);
    EXPECT_EQ(d.iSizeSave, QSize(4000, 3000));
    EXPECT_EQ(d.iSizeUser, QSize(10, 10));
    EXPECT_EQ(d.fScaleSave, 1.0f);
    EXPECT_FALSE(d.bIsScaleUsed);

    EXPECT_EQ(d.HelperToString(SCropData::EHelper(7)), "eHELPER_NONE");
    EXPECT_EQ(d.TextSizeToString(SCropData::ETextSize(-1)), "eTXT_NORMAL");
    EXPECT_EQ(d.HelperFromString("ehelper_lines"), SCropData::eHELPER_NONE);
    EXPECT_EQ(d.HelperFromString("eHELPER_LINES"), SCropData::eHELPER_LINES);

    d.strText = "Gipfel";
    d.eTextSize = SCropData::eTXT_LARGE;
    d.fRRectCropRel.Set(0.1f, 0.2f, 0.9f, 0.8f);
    d.cAspectRatio.Set(5.0f, 2.0f, CAspectRatio::eRATIO_FREE_AB);
    const QString file = testenv::makeTempDir("cropdata") + "/c.ini";
    {
        // QSettings writes pending changes when destroyed, so this scope ends before the file is
        // loaded again.
        QSettings s(file, QSettings::IniFormat);
        d.Save(s);
        // Overwrites the saved 0.8 with a value outside the 0 to 1 range; Load has to bring it
        // back to 1.
        s.setValue("SCropData/fRRectCropRelBottom", 1.5f);
    }
    SCropData e;
    QSettings s(file, QSettings::IniFormat);
    e.Load(s);
    EXPECT_EQ(e.strText, "Gipfel");
    EXPECT_EQ(e.eTextSize, SCropData::eTXT_LARGE);
    EXPECT_FLOAT_EQ(e.fRRectCropRel.Left(), 0.1f);
    EXPECT_EQ(e.fRRectCropRel.Bottom(), 1.0f);
    EXPECT_EQ(e.cAspectRatio.GetValue(0), 1.0f); // typed A and B are not kept

    SCropResult r;
    EXPECT_TRUE(r.bIsRejected);
    EXPECT_TRUE(r.CropData.strText.isEmpty());
}

// ---- Caption drawing ------------------------------------------------------------

TEST(CropCaption, SizeAndMarginFollowTheRectangle)
{
    double pt = 0;
    int margin = 0;
    // The figures follow height 600: 600 / 30 = 20 points for normal, 600 / 40 = 15 for small, 600
    // / 20 = 30 for large, and a margin of 600 / 20 = 30.
    ASSERT_TRUE(CropCaption::Layout(900, 600, SCropData::eTXT_NORMAL, &pt, &margin));
    EXPECT_DOUBLE_EQ(pt, 20.0);
    EXPECT_EQ(margin, 30);
    CropCaption::Layout(900, 600, SCropData::eTXT_SMALL, &pt, &margin);
    EXPECT_DOUBLE_EQ(pt, 15.0);
    CropCaption::Layout(900, 600, SCropData::eTXT_LARGE, &pt, &margin);
    EXPECT_DOUBLE_EQ(pt, 30.0);
    // The point size has no floor at this scale, 10 / 40 = 0.25, whereas the margin of 10 / 20
    // comes out as 1 pixel, not 0.
    CropCaption::Layout(10, 10, SCropData::eTXT_SMALL, &pt, &margin);
    EXPECT_DOUBLE_EQ(pt, 0.25);
    EXPECT_EQ(margin, 1);
    EXPECT_FALSE(CropCaption::Layout(900, 600, SCropData::ETextSize(3), &pt, &margin));
    EXPECT_FALSE(CropCaption::Layout(0, 600, SCropData::eTXT_NORMAL, &pt, &margin));

    // Size class 3 draws nothing, not even the text.
    SCropData d;
    d.strText = "Gipfel";
    d.eTextSize = SCropData::ETextSize(3);
    QImage img(900, 600, QImage::Format_RGB32);
    img.fill(0xff000000u);
    {
        // The painter must end before the image is read, hence the scope.
        QPainter p(&img);
        CropCaption::DrawTextOnDevice(p, d);
    }
    int first = 0, last = 0;
    TextRows(img, &first, &last);
    EXPECT_EQ(last, -1);
}

// The caption keeps height / 20 from its edge: at height 1000 the bottom
// caption ends just above row 950, the top one starts just below row 50.
TEST(CropCaption, CaptionSitsFiftyPixelsFromTheEdgeAtHeight1000)
{
    SCropData d;
    // Capitals reach up and g and p hang below the baseline, so both the top and bottom edge of
    // the text get measured.
    d.strText = "Hg Gipfel";
    for (bool bottom : {true, false}) {
        SCOPED_TRACE(bottom);
        d.bIsBottom = bottom;
        QImage img(1500, 1000, QImage::Format_RGB32);
        img.fill(0xff000000u);
        {
            QPainter p(&img);
            CropCaption::DrawTextOnDevice(p, d);
        }
        int first = 0, last = 0;
        TextRows(img, &first, &last);
        ASSERT_GE(last, 0);
        // About one text height of slack, 33 rows: the bottom caption must end in rows 918 to 949,
        // the top one start in rows 50 to 82.
        const int pt = 1000 / 30;
        if (bottom) {
            EXPECT_LT(last, 950);
            EXPECT_GT(last, 950 - pt);
        } else {
            EXPECT_GE(first, 50);
            EXPECT_LT(first, 50 + pt);
        }
    }
}

// ---- The crop, caption and scale step ---------------------------------------------

// A full-rectangle record without caption or scale copies the image bit
// for bit, also through the writer.
TEST(CropOnSave, IdentityRecordCopiesBitForBit)
{
    const int w = 13, h = 9;
    const auto img = Gradient(w, h);
    SCropData d;
    std::vector<std::uint16_t> out;
    int ow = 0, oh = 0;
    ASSERT_TRUE(CropOnSave::Apply(img.data(), w, h, d, out, &ow, &oh));
    EXPECT_EQ(ow, w);
    EXPECT_EQ(oh, h);
    EXPECT_EQ(out, img);

    // iSizeSave equal to the cropped size: no resampling.
    d.iSizeSave = QSize(w, h);
    ASSERT_TRUE(CropOnSave::Apply(img.data(), w, h, d, out, &ow, &oh));
    EXPECT_EQ(out, img);

    const QString dir = testenv::makeTempDir("crop_identity");
    // The request holds plain pointers to the pixels, record and options, so all three must
    // outlive the save call.
    SImageWriteRequest r;
    r.fileName = dir + "/a.ppm";
    r.image = img.data();
    r.width = w;
    r.height = h;
    r.crop = &d;
    const SImageWriterOptions options;
    r.options = &options;
    ASSERT_TRUE(ImageWriter::SaveImageFile(r));
    FiBitmapPtr b(FreeImage_Load(FIF_PPMRAW, QFile::encodeName(r.fileName).constData(), 0));
    ASSERT_TRUE(b);
    for (int y = 0; y < h; ++y) {
        // FreeImage stores the bottom row first, so picture row y is scan line h - 1 - y. Lines
        // are also padded to four bytes (78 bytes of samples here), which is why each is fetched
        // by itself.
        const WORD *line = reinterpret_cast<const WORD *>(FreeImage_GetScanLine(b.get(), h - 1 - y));
        for (int i = 0; i < w * 3; ++i)
            ASSERT_EQ(line[i], img[std::size_t(y) * w * 3 + i]) << y << "," << i;
    }
}

TEST(CropOnSave, CropRectangleAndAspectRatio)
{
    SCropData d;
    d.fRRectCropRel.Set(0.25f, 0.5f, 0.75f, 1.0f);
    int l, r, t, b, cw, ch;
    CreateCropLRTBvaluesFromData(&d, 100, 40, &l, &r, &t, &b, &cw, &ch);
    EXPECT_EQ(l, 25);
    EXPECT_EQ(r, 75);
    EXPECT_EQ(t, 20);
    EXPECT_EQ(b, 40);
    // Ratio 1 shrinks the 50 x 20 rectangle to 20 x 20 around its centre column 50, which puts the
    // left edge at 40.
    d.fAspectRatio = 1.0f;
    CreateCropLRTBvaluesFromData(&d, 100, 40, &l, &r, &t, &b, &cw, &ch);
    EXPECT_EQ(cw, 20);
    EXPECT_EQ(ch, 20);
    EXPECT_EQ(l, 40);

    const int w = 100, h = 40;
    const auto img = Gradient(w, h);
    d.fAspectRatio = -1.0f;
    std::vector<std::uint16_t> out;
    int ow = 0, oh = 0;
    ASSERT_TRUE(CropOnSave::Apply(img.data(), w, h, d, out, &ow, &oh));
    ASSERT_EQ(ow, 50);
    ASSERT_EQ(oh, 20);
    // Right and bottom are exclusive: columns 25 to 74 and rows 20 to 39 are copied, so the last
    // sample is the third channel of pixel (74, 39).
    EXPECT_EQ(out[0], img[(20 * w + 25) * 3]);
    EXPECT_EQ(out.back(), img[(39 * w + 74) * 3 + 2]);

    // Scaled to the save size.
    d.iSizeSave = QSize(25, 10);
    ASSERT_TRUE(CropOnSave::Apply(img.data(), w, h, d, out, &ow, &oh));
    EXPECT_EQ(ow, 25);
    EXPECT_EQ(oh, 10);
    // The vector still held 3000 samples from the unscaled crop; it must shrink to 750.
    EXPECT_EQ(out.size(), std::size_t(25 * 10 * 3));
}

// White caption text on black comes out as (65535 * 180) >> 8 = 46079.
TEST(CropOnSave, CaptionOnBlackIs46079)
{
    const int w = 300, h = 200;
    const auto img = Flat(w, h, 0);
    SCropData d;
    d.strText = "Gipfel";
    std::vector<std::uint16_t> out;
    int ow = 0, oh = 0;
    ASSERT_TRUE(CropOnSave::Apply(img.data(), w, h, d, out, &ow, &oh));
    std::size_t text = 0;
    for (std::uint16_t v : out) {
        // Just two values may occur: a text pixel is fully covered or not at all, and darkening
        // black for the shadow leaves 0.
        ASSERT_TRUE(v == 0 || v == 46079) << v;
        text += v == 46079;
    }
    // This counts samples, three to a pixel, so it asks for more than ten text pixels.
    EXPECT_GT(text, 30u);
}

// With a background every text pixel was darkened by 240/256 four times
// before the text is laid over it; without, only the shadow (which leaves
// text pixels alone) acts.
TEST(CropOnSave, BackgroundDarkensFourTimesUnderTheText)
{
    const int w = 300, h = 200;
    const auto img = Flat(w, h, 10000);
    SCropData d;
    d.strText = "Gipfel";
    std::uint32_t v = 10000;
    // The shift truncates in each round, as integer pixels do: 10000, 9375, 8789, 8239, 7724.
    for (int i = 0; i < 4; ++i)
        v = (v * 240) >> 8;
    // The weights 180 and 76 add up to 256. Text over the backing gives 48372, text over the
    // untouched picture 49048.
    const std::uint16_t withBacking = std::uint16_t((65535u * 180 + v * 76) >> 8);
    const std::uint16_t without = std::uint16_t((65535u * 180 + 10000u * 76) >> 8);
    for (bool background : {false, true}) {
        SCOPED_TRACE(background);
        d.bHasBackground = background;
        std::vector<std::uint16_t> out;
        int ow = 0, oh = 0;
        ASSERT_TRUE(CropOnSave::Apply(img.data(), w, h, d, out, &ow, &oh));
        std::size_t text = 0;
        // Samples above 40000 can only be text, since the picture itself starts at 10000 and is
        // otherwise only darkened.
        for (std::uint16_t s : out)
            if (s > 40000) {
                ++text;
                ASSERT_EQ(s, background ? withBacking : without);
            }
        EXPECT_GT(text, 30u);
        // Far from the caption nothing changed.
        EXPECT_EQ(out[0], 10000);
    }
}

// A caption of blanks gives no text pixel: the picture stays as it was,
// backing included.
TEST(CropOnSave, BlankCaptionDrawsNothing)
{
    const int w = 60, h = 40;
    const auto img = Gradient(w, h);
    SCropData d;
    d.strText = "     ";
    d.bHasBackground = true;
    std::vector<std::uint16_t> out;
    int ow = 0, oh = 0;
    ASSERT_TRUE(CropOnSave::Apply(img.data(), w, h, d, out, &ow, &oh));
    EXPECT_EQ(out, img);
}

// A crop wider than 16383 pixels is rastered at a power-of-two fraction
// and sampled back: 20000 wide gives factor 2, and the caption still lands.
TEST(CropOnSave, WideCropRasteredAtFactorTwo)
{
    int rw = 0, rh = 0, f = 0;
    CropOnSave::RasterSize(20000, 600, &rw, &rh, &f);
    EXPECT_EQ(rw, 10000);
    EXPECT_EQ(rh, 300);
    EXPECT_EQ(f, 2);
    CropOnSave::RasterSize(16383, 3, &rw, &rh, &f);
    EXPECT_EQ(f, 1);
    // The factor doubles until the width fits: 70000 / 4 = 17500 is still too wide, 70000 / 8 =
    // 8750 is not. The height would fall to 0 and is kept at 1.
    CropOnSave::RasterSize(70000, 3, &rw, &rh, &f);
    EXPECT_EQ(f, 8);
    EXPECT_EQ(rh, 1);

    const int w = 20000, h = 60;
    const auto img = Flat(w, h, 0);
    SCropData d;
    d.strText = "Gipfel";
    d.eTextSize = SCropData::eTXT_LARGE;
    std::vector<std::uint16_t> out;
    int ow = 0, oh = 0;
    ASSERT_TRUE(CropOnSave::Apply(img.data(), w, h, d, out, &ow, &oh));
    // Sampling back does not mix neighbours, so enlarged text still carries the exact blended
    // value.
    const auto text = std::count(out.begin(), out.end(), std::uint16_t(46079));
    EXPECT_GT(text, 0);
    // The text sits around the middle column.
    std::size_t first = out.size();
    for (std::size_t i = 0; i < out.size(); ++i)
        if (out[i] == 46079) {
            first = i;
            break;
        }
    // Dividing by 3 turns the sample index into a pixel index, and the remainder is its column.
    // The scan runs by rows, so this is the first text pixel of the topmost text row, not
    // necessarily the leftmost; it may lie up to 199 columns left of the middle.
    const int x = int((first / 3) % w);
    EXPECT_GT(x, w / 2 - 200);
    EXPECT_LT(x, w / 2);
}
