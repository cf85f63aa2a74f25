// The crop record's settings form: a table of crop states written and read
// back through a settings file, and a damaged file that yields defaults.

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>

#include <cmath>

#include "images/CropData.h"
#include "tests/support/TestEnv.h"

namespace {

// Checks how SCropData and the CAspectRatio inside it pass through a QSettings INI file. Each
// entry of kStates changes a fresh record, which is saved, loaded into a second record that was
// made different on purpose, and compared by expectSameRecord. That comparison goes field by
// field, so a field missing from it would be lost unnoticed. A hand-written file then feeds broken
// values to Load, and the last test gives CAspectRatio a NaN directly, without a file.
void expectSameRecord(const SCropData &a, const SCropData &b)
{
    EXPECT_EQ(a.bIsCropUsed, b.bIsCropUsed);
    // Floats are compared without a tolerance, here and below: a value such as 0.05f or
    // 0.33333334f must come back from the file's text exactly.
    EXPECT_EQ(a.fRRectCropRel.Left(), b.fRRectCropRel.Left());
    EXPECT_EQ(a.fRRectCropRel.Top(), b.fRRectCropRel.Top());
    EXPECT_EQ(a.fRRectCropRel.Right(), b.fRRectCropRel.Right());
    EXPECT_EQ(a.fRRectCropRel.Bottom(), b.fRRectCropRel.Bottom());
    EXPECT_EQ(a.fAspectRatio, b.fAspectRatio);
    EXPECT_EQ(a.fHelperRatio, b.fHelperRatio);
    EXPECT_EQ(a.bCenterEnabled, b.bCenterEnabled);
    EXPECT_EQ(a.bCenterCrop, b.bCenterCrop);
    EXPECT_EQ(a.bFlipHelperX, b.bFlipHelperX);
    EXPECT_EQ(a.bFlipHelperY, b.bFlipHelperY);
    EXPECT_EQ(a.eHelper, b.eHelper);
    EXPECT_EQ(a.cAspectRatio.Choice(), b.cAspectRatio.Choice());
    EXPECT_EQ(a.cAspectRatio.GetValue(0), b.cAspectRatio.GetValue(0));
    EXPECT_EQ(a.cAspectRatio.GetValue(1), b.cAspectRatio.GetValue(1));
    EXPECT_EQ(a.cAspectRatio.FixedA(), b.cAspectRatio.FixedA());
    EXPECT_EQ(a.cAspectRatio.FixedB(), b.cAspectRatio.FixedB());
    EXPECT_EQ(a.bIsBottom, b.bIsBottom);
    EXPECT_EQ(a.bHasBackground, b.bHasBackground);
    EXPECT_EQ(a.bIsScaleUsed, b.bIsScaleUsed);
    EXPECT_EQ(a.fScaleSave, b.fScaleSave);
    EXPECT_EQ(a.iPresetIdx, b.iPresetIdx);
    EXPECT_EQ(a.iSizeUnscaled, b.iSizeUnscaled);
    EXPECT_EQ(a.iSizeSave, b.iSizeSave);
    EXPECT_EQ(a.iSizeUser, b.iSizeUser);
    EXPECT_EQ(a.eTextSize, b.eTextSize);
    EXPECT_EQ(a.strText, b.strText);
    EXPECT_EQ(a.strFontName, b.strFontName);
}

// make receives a default record and sets only what differs from it. It is a plain function
// pointer, so the lambdas in the table cannot capture anything.
struct SCropState
{
    const char *name;
    void (*make)(SCropData &);
};

const SCropState kStates[] = {
    {"fresh", [](SCropData &) {}},
    {"photo preset, thirds, caption at the top, halved",
     [](SCropData &d) {
         d.bIsCropUsed = true;
         d.fRRectCropRel.Set(0.1f, 0.2f, 0.9f, 0.8f);
         d.cAspectRatio.Set(CAspectRatio::eRATIO_FOTO_00);
         // Ratio() follows the choice made one line above, so the two lines must keep this order;
         // fAspectRatio is a separate field that is saved and compared on its own.
         d.fAspectRatio = d.cAspectRatio.Ratio();
         d.eHelper = SCropData::eHELPER_LINES;
         d.fHelperRatio = 0.33333334f;
         d.bCenterEnabled = true;
         d.strText = QString::fromUtf8("Gipfel über dem Tal");
         d.bIsBottom = false;
         d.bHasBackground = true;
         d.eTextSize = SCropData::eTXT_LARGE;
         d.strFontName = QStringLiteral("DejaVu Sans");
         d.bIsScaleUsed = true;
         d.fScaleSave = 0.5f;
         d.iPresetIdx = 3;
         d.iSizeUnscaled = QSize(4000, 3000);
         d.iSizeSave = QSize(2000, 1500);
         d.iSizeUser = QSize(1000, 750);
     }},
    {"image's own proportion, mirrored spiral, centred crop, text with INI syntax",
     [](SCropData &d) {
         d.bIsCropUsed = true;
         d.fRRectCropRel.Set(0.0f, 0.05f, 0.75f, 1.0f);
         // The sides have to be in place before Ratio() is read below, or fAspectRatio would not
         // match the 1.5 : 1 picture.
         d.cAspectRatio.SetFixedAB(1.5f, 1.0f);
         d.cAspectRatio.Set(CAspectRatio::eRATIO_FREE_AB_FIXED);
         d.fAspectRatio = d.cAspectRatio.Ratio();
         d.eHelper = SCropData::eHELPER_SPIRAL;
         d.fHelperRatio = 0.381966f;
         d.bFlipHelperX = true;
         d.bFlipHelperY = true;
         d.bCenterCrop = true;
         // These characters have a meaning in an INI file: unprotected, a semicolon could cut the
         // value short, a comma would split it into a list and the line break would end it.
         d.strText = QStringLiteral("a=b; \"c\", [d]\\e\nzweite Zeile");
         d.eTextSize = SCropData::eTXT_SMALL;
     }},
    {"last preset, golden lines, longest caption",
     [](SCropData &d) {
         d.cAspectRatio.Set(CAspectRatio::eRATIO_MONITOR_15);
         d.fAspectRatio = d.cAspectRatio.Ratio();
         d.eHelper = SCropData::eHELPER_LINES;
         d.fHelperRatio = 0.381966f;
         // 1000 characters but 2000 bytes in UTF-8, so a length limit that counted bytes would
         // reject this caption.
         d.strText = QString(1000, QChar(u'ö'));
         // Sides of 50000 and 32 must both pass the size check in Load, the same check that turns
         // down 0 x 0 in the next test.
         d.iSizeUnscaled = QSize(50000, 50000);
         d.iSizeSave = QSize(32, 32);
     }},
};

} // namespace

TEST(CropDataSettings, RoundTripKeepsEveryState)
{
    const QString folder = testenv::makeTempDir("cropsettings");
    for (const SCropState &state : kStates) {
        SCOPED_TRACE(state.name);
        SCropData saved;
        state.make(saved);
        // All states share one folder and the name's first eight characters make the file name,
        // such as "photo pr.ini". Two states with the same beginning would share a file, and keys
        // left by the first could hide one that Save forgot.
        const QString file = folder + "/" + QString::fromLatin1(state.name).left(8) + ".ini";
        {
            QSettings s(file, QSettings::IniFormat);
            saved.Save(s);
            // sync() writes the file now, so a failed write shows up in status() and not later as
            // a puzzling difference between the records.
            s.sync();
            ASSERT_EQ(s.status(), QSettings::NoError);
        }
        SCropData loaded;
        // The fresh state saves an empty caption, so Load must actively clear this text; leaving
        // the field alone would fail the comparison.
        loaded.strText = QStringLiteral("left over");
        // The opposite of the saved flag, so every state notices if Load skips it.
        loaded.bIsCropUsed = !saved.bIsCropUsed;
        QSettings s(file, QSettings::IniFormat);
        loaded.Load(s);
        expectSameRecord(loaded, saved);
    }
}

// A hand-edited or damaged file: every value out of its bounds or of the
// wrong kind gives the fresh record's value; nothing crashes and no NaN,
// negative scale or oversized caption reaches the crop window.
TEST(CropDataSettings, AbsurdValuesLoadDefaults)
{
    const QString file = testenv::makeTempDir("cropsettings") + "/absurd.ini";
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray ini = "[SCropData]\n"
                         "bIsCropUsed=vielleicht\n"
                         "fRRectCropRelLeft=nan\n"
                         "fRRectCropRelTop=-5\n"
                         "fRRectCropRelRight=abc\n"
                         "fRRectCropRelBottom=1e30\n"
                         "fAspectRatio=inf\n"
                         "bCenterEnabled=2\n"
                         "fHelperRatio=7\n"
                         "eHelper=eHELPER_SPIRALS\n"
                         "bIsBottom=false\n"
                         "fScaleSave=-2\n"
                         "iPresetIdx=2147483647\n"
                         "iSizeUnscaled=@Size(-5 70000000)\n"
                         "iSizeSave=@Size(0 0)\n"
                         "iSizeUser=Gurke\n"
                         "eTextSize=eTXT_HUGE\n"
                         "strFontName=\n"
                         "strText=";
        // Continues the strText= line, five times as long as the longest caption of the round
        // trip.
        ini += QByteArray(5000, 'x');
        // The choice itself is valid and only its two sides are broken, so Load has to keep the
        // one and replace the others.
        ini += "\n[SCropData/CAspectRatio]\n"
               "m_eRatio=eRATIO_FREE_AB_FIXED\n"
               "m_fFixedA=nan\n"
               "m_fFixedB=-3\n";
        // A short write would drop keys from the end, and the checks for defaults could then pass
        // without the broken values ever being read.
        ASSERT_EQ(f.write(ini), ini.size());
    }
    SCropData d;
    QSettings s(file, QSettings::IniFormat);
    d.Load(s);
    const SCropData fresh;
    // QVariant's own conversion would make true of any text other than empty, 0 or false.
    // "vielleicht" here and the 2 of bCenterEnabled therefore show that Load accepts only proper
    // flags.
    EXPECT_FALSE(d.bIsCropUsed);
    EXPECT_EQ(d.fRRectCropRel.Left(), 0.0f);
    EXPECT_EQ(d.fRRectCropRel.Top(), 0.0f);
    EXPECT_EQ(d.fRRectCropRel.Right(), 1.0f);
    EXPECT_EQ(d.fRRectCropRel.Bottom(), 1.0f);
    EXPECT_EQ(d.fAspectRatio, fresh.fAspectRatio);
    EXPECT_FALSE(d.bCenterEnabled);
    EXPECT_EQ(d.fHelperRatio, fresh.fHelperRatio);
    // The file's word is a valid name plus one letter, so comparing only the beginning would
    // wrongly select the spiral.
    EXPECT_EQ(d.eHelper, SCropData::eHELPER_NONE);
    EXPECT_FALSE(d.bIsBottom); // a well-formed value among the broken ones is kept
    EXPECT_EQ(d.fScaleSave, fresh.fScaleSave);
    // 2147483647 is a readable int, so only a range check can turn it down.
    EXPECT_EQ(d.iPresetIdx, fresh.iPresetIdx);
    // The text is in QSettings' own notation and parses as a QSize; it has to fail on its bounds,
    // unlike iSizeUser, which is no size at all.
    EXPECT_EQ(d.iSizeUnscaled, fresh.iSizeUnscaled);
    EXPECT_EQ(d.iSizeSave, fresh.iSizeSave);
    EXPECT_EQ(d.iSizeUser, fresh.iSizeUser);
    EXPECT_EQ(d.eTextSize, SCropData::eTXT_NORMAL);
    EXPECT_EQ(d.strFontName, fresh.strFontName);
    // An oversized caption is dropped as a whole, not cut down to the permitted length.
    EXPECT_TRUE(d.strText.isEmpty());
    // The image's own proportion from broken sides is 1 : 1, a real ratio.
    EXPECT_EQ(d.cAspectRatio.Choice(), CAspectRatio::eRATIO_FREE_AB_FIXED);
    EXPECT_EQ(d.cAspectRatio.FixedA(), 1.0f);
    EXPECT_EQ(d.cAspectRatio.FixedB(), 1.0f);
    EXPECT_EQ(d.cAspectRatio.Ratio(), 1.0f);
}

// A typed A or B that is not a number stands for the smallest value.
TEST(CropDataSettings, NotANumberTypedAsAOrBIsTheMinimum)
{
    CAspectRatio a;
    a.Set(CAspectRatio::eRATIO_FREE_AB);
    // Every ordered comparison with NaN is false, so a simple test against the lower and upper
    // limit would let it through.
    a.SetValue(0, std::nanf(""));
    EXPECT_EQ(a.GetValue(0), CAspectRatio::fASPECT_VALUE_MIN);
    a.SetFixedAB(std::nanf(""), 2.0f);
    a.Set(CAspectRatio::eRATIO_FREE_AB_FIXED);
    // Only a finite ratio is required here; the value that replaces the broken side is left open.
    EXPECT_TRUE(std::isfinite(a.Ratio()));
}
