/*
 * Saves and loads the window's settings and layers as one INI file below a data folder, and feeds
 * the loader hand-written files. Save() must leave exactly that one file in its folder, and on
 * failure the previous one unchanged. Load() replaces whatever its output arguments held, even
 * when it returns false, and brings counts and values into range. The helpers go around the
 * section class to the raw text, so the tests can plant any input and compare bytes.
 */
#include "editors/colormodule/CM_ProjectSection.h"

#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace test_cm_projectsection_local {

using namespace ColorModule;

QString sectionFile(const QString &dataFolder) { return dataFolder + "/ColorModule/ColorModule.ini"; }

// The ASSERT leaves only this helper, not the calling test. The folder is made first because QFile
// does not create missing directories, and the text is flushed when f is destroyed on return.
void writeText(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// A file that cannot be opened reads as empty.
QByteArray readText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The layers depart from the reset state in different fields, so a value that is not stored comes
// back as its reset value and breaks the comparison.
TLayerList twoLayers()
{
    TLayerList layers;
    SLayerData a;
    a.SetSrcColor(QColor(40, 200, 60), QPointF(0.25, 0.75));
    a.SetActive(true);
    // This flag is true after a reset, so clearing it makes its storage visible.
    a.ClearSrcFirstSet();
    a.SetDstHue(0.6f);
    a.SetDstValContrast(0.8f);
    layers.append(a);
    SLayerData b;
    b.SetInverted(true);
    // 0.123 has no exact binary form, and softness is compared without tolerance, so the text in
    // the file must carry enough digits to restore the same float.
    b.SetSrcSoftness(0.123f);
    b.SetShowModifiedMask(true);
    layers.append(b);
    return layers;
}

// A stray file is planted in the section's folder first; saving must remove it.
TEST(CMProjectSection, RoundTripAndOneFileLeft)
{
    const QString data = testenv::makeTempDir("cm_roundtrip");
    writeText(data + "/ColorModule/stale.bin", "old");
    SDisplaySettings display;
    display.m_bRealtimeUpdate = false;
    display.m_iMMColor = 5;
    display.m_iPMColor = 1;
    const TLayerList layers = twoLayers();
    QString error;
    ASSERT_TRUE(CProjectSection::Save(data, display, layers, &error)) << error.toStdString();
    // The second save meets an existing section and must replace it.
    ASSERT_TRUE(CProjectSection::Save(data, display, layers, &error)) << error.toStdString();
    // Hidden files are listed too, so that a temporary file left behind would show.
    EXPECT_EQ(QDir(data + "/ColorModule").entryList(QDir::Files | QDir::Hidden), QStringList{"ColorModule.ini"});

    SDisplaySettings d2;
    TLayerList l2;
    // One layer is already in the list, so loading must replace the contents: two layers
    // afterwards, not three.
    l2.append(SLayerData());
    ASSERT_TRUE(CProjectSection::Load(data, d2, l2));
    EXPECT_TRUE(d2 == display);
    ASSERT_EQ(l2.size(), 2);
    EXPECT_TRUE(l2[0] == layers[0]);
    EXPECT_TRUE(l2[1] == layers[1]);
    // Every field of a layer under its own name (QSettings sorts the keys).
    const QByteArray text = readText(sectionFile(data));
    // Names that begin other names carry their equals sign, since m_fSrcHue alone would also be
    // found in m_fSrcHueMin. The line break put in front below ties each match to the start of a
    // key.
    const char *keys[] = {"m_bActive", "m_bSrcFirstSet", "m_bDstFirstSet", "m_bShowModifiedMask",
                          "m_bShowSrcBaseCtrls", "m_pntSrcImagePosRel", "m_pntDstImagePosRel", "m_bInverted",
                          "m_fSrcHue=", "m_fSrcHueMin", "m_fSrcHueMax", "m_fSrcHueReset", "m_fSrcSat=",
                          "m_fSrcSatMin", "m_fSrcSatMax", "m_fSrcSatReset", "m_fSrcVal=", "m_fSrcValReset",
                          "m_fSrcSoftness", "m_fDstHue=", "m_fDstHueReset", "m_fDstSat=", "m_fDstSatReset",
                          "m_fDstVal=", "m_fDstValReset", "m_fDstSatContrast", "m_fDstValContrast"};
    const qsizetype at = text.indexOf("[Layer0]"), end = text.indexOf("[Layer1]");
    ASSERT_GE(at, 0);
    const QByteArray group = text.mid(at, end - at);
    // One equals sign per key: with the 27 names found below, this rules out any additional key.
    EXPECT_EQ(group.count('='), 27);
    for (const char *k : keys)
        EXPECT_TRUE(group.contains(QByteArray("\n") + k)) << k;
}

TEST(CMProjectSection, OutsideInputIsBounded)
{
    // Only the major version decides: 1 loads with minor version 3 or with none. The layer count
    // is then held between 0 and 6, so 8 gives 6 and -4 gives 0. The 20-digit count does not fit
    // in 64 bits and still has to end at 6, while text that is no number counts as 0.
    struct {
        const char *name;
        QByteArray ini;
        bool loaded;
        int layers;
    } cases[] = {
        {"eight layers load six",
         "[General]\nVersionMajor=1\nVersionMinor=3\nLayer=8\n[Layer7]\nm_bActive=true\n", true, 6},
        {"another major version loads nothing", "[General]\nVersionMajor=2\nVersionMinor=0\nLayer=2\n", false, 0},
        {"no version loads nothing", "[General]\nLayer=2\n", false, 0},
        {"a negative count loads none", "[General]\nVersionMajor=1\nLayer=-4\n", true, 0},
        {"a huge count loads six", "[General]\nVersionMajor=1\nLayer=99999999999999999999\n", true, 6},
        {"garbage count loads none", "[General]\nVersionMajor=1\nLayer=lots\n", true, 0},
    };
    for (const auto &c : cases) {
        const QString data = testenv::makeTempDir("cm_bounded");
        writeText(sectionFile(data), c.ini);
        SDisplaySettings d;
        // A colour index and a layer are set beforehand, so the checks show that both are cleared
        // even when nothing is loaded.
        d.m_iMMColor = 3;
        TLayerList l;
        l.append(SLayerData());
        EXPECT_EQ(CProjectSection::Load(data, d, l), c.loaded) << c.name;
        EXPECT_EQ(l.size(), c.layers) << c.name;
        EXPECT_EQ(d.m_iMMColor, 0) << c.name;
    }
    // No section at all: empty and defaults.
    SDisplaySettings d;
    d.m_bRealtimeUpdate = false;
    TLayerList l;
    l.append(SLayerData());
    EXPECT_FALSE(CProjectSection::Load(testenv::makeTempDir("cm_none"), d, l));
    EXPECT_TRUE(d == SDisplaySettings());
    EXPECT_TRUE(l.isEmpty());
}

// Finite numbers outside a range move to its nearest end: 0.05 to 0.1, 7 to 1 and -3 to 0. NaN has
// no nearest end and gives the reset value, as does a missing key.
TEST(CMProjectSection, FieldValuesPassTheirClamps)
{
    const QString data = testenv::makeTempDir("cm_fields");
    writeText(sectionFile(data), "[General]\nVersionMajor=1\nVersionMinor=0\nLayer=1\n"
                                 "[DisplayControls]\nm_bRealtimeUpdate=false\nm_iMMColor=9\nm_iPMColor=2\n"
                                 "[Layer0]\nm_bActive=true\nm_fSrcHue=nan\nm_fSrcHueMin=nan\nm_fSrcSatMin=0.05\n"
                                 "m_fSrcSatMax=7\nm_fDstHue=-3\nm_fDstVal=0.25\nm_fSrcVal=inf\n"
                                 "m_pntSrcImagePosRel=@Variant(\\0\\0\\0\\x1a\\x7f\\xf8\\0\\0\\0\\0\\0\\0"
                                 "\\x7f\\xf8\\0\\0\\0\\0\\0\\0)\n");
    SDisplaySettings d;
    TLayerList l;
    ASSERT_TRUE(CProjectSection::Load(data, d, l));
    EXPECT_FALSE(d.m_bRealtimeUpdate);
    // 9 and 2 are outside the choices, and an index falls back to 0 rather than to the last valid
    // one; the round trip above keeps 5 and 1.
    EXPECT_EQ(d.m_iMMColor, 0);
    EXPECT_EQ(d.m_iPMColor, 0);
    ASSERT_EQ(l.size(), 1);
    // A fresh layer supplies the expected reset values.
    const SLayerData reset;
    const SLayerData::SLayerParamData &p = l[0].m_ParamData;
    EXPECT_TRUE(l[0].m_bActive);
    EXPECT_EQ(p.m_fSrcHue, reset.m_ParamData.m_fSrcHue);       // NaN: reset value
    EXPECT_EQ(p.m_fSrcHueMin, reset.m_ParamData.m_fSrcHueMin); // NaN: reset value
    EXPECT_FLOAT_EQ(p.m_fSrcSatMin, 0.1f);
    EXPECT_EQ(p.m_fSrcSatMax, 1.0f);
    EXPECT_EQ(p.m_fDstHue, 0.0f);
    EXPECT_EQ(p.m_fDstVal, 0.25f);
    EXPECT_EQ(p.m_fSrcVal, 1.0f);
    EXPECT_EQ(p.m_fSrcSoftness, 0.5f); // missing: reset value
    EXPECT_EQ(l[0].m_pntSrcImagePosRel, SLayerData::pntfIMAGE_POS_NONE);
}

// Two layers need more room than the one already saved, so a limit of half the old size stops the
// new file before it is complete.
TEST(CMProjectSection, FullDiskKeepsTheOldSection)
{
    const QString data = testenv::makeTempDir("cm_fulldisk");
    TLayerList one;
    one.append(SLayerData());
    ASSERT_TRUE(CProjectSection::Save(data, SDisplaySettings(), one));
    const QByteArray before = readText(sectionFile(data));
    const TLayerList layers = twoLayers();
    QString error;
    {
        testenv::CFileSizeLimit limit(before.size() / 2);
        // Without a working limit the save would succeed and the test would prove nothing.
        ASSERT_TRUE(limit.IsSet());
        EXPECT_FALSE(CProjectSection::Save(data, SDisplaySettings(), layers, &error));
    }
    EXPECT_FALSE(error.isEmpty());
    // Compared byte for byte, so the old section may not even be rewritten in another form.
    EXPECT_EQ(readText(sectionFile(data)), before);
    EXPECT_EQ(QDir(data + "/ColorModule").entryList(QDir::Files | QDir::Hidden), QStringList{"ColorModule.ini"});
}

} // namespace test_cm_projectsection_local
