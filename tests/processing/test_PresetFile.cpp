// The preset record and its INI file.

#include "processing/PostProcessing.h"
#include "tests/processing/PPTestUtil.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>

#include <cmath>
#include <limits>

using namespace pptest;

namespace {

// Fixture for the preset file tests: each test gets a temporary directory named after itself, and
// path() turns a bare file name into a full path inside it. CPostProcessing::Environment() is
// state shared by the whole process, so it is set to its defaults both before and after a test.
// Without that, the isKnownKernel or uiLocale function one test installs would still answer in the
// next one.
class PresetFileTest : public ::testing::Test
{
protected:
    // current_test_info() is null while no test runs, so the directory name can be taken here but
    // not in a static initialiser.
    void SetUp() override
    {
        CPostProcessing::Environment() = SPostProcessingEnvironment();
        dir = testenv::makeTempDir(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    // Also runs after a failed ASSERT, so a test that stops halfway still leaves the default
    // environment behind.
    void TearDown() override { CPostProcessing::Environment() = SPostProcessingEnvironment(); }
    QString path(const char *name) const { return dir + "/" + name; }
    QString dir;
};

// One operator section with a slider of 0.5 and a geometry parameter.
QByteArray Section(int number, const char *kernel)
{
    // The values use the stored form, whole thousandths: uiValue=500 reads back as 0.5. Array
    // entries count from 1, while operator and parameter groups count from 0. The number is padded
    // to six digits, so 3 gives [Operator_000003]. The last group, type 6 with no values, is the
    // geometry parameter; a section that has it gets none appended on loading.
    return QString::asprintf("[Operator_%06d]\nKernel=%s\nbActive=true\n"
                             "Parameter_0\\eType=0\nParameter_0\\pfValues\\1\\uiValue=500\nParameter_0\\pfValues\\size=1\n"
                             "Parameter_1\\eType=6\nParameter_1\\pfValues\\size=0\n",
                             number, kernel)
        .toLatin1();
}

// Each operator holds a slider at index 0 and a geometry parameter at index 1. Tests rely on this
// shape: inserting at 1 puts a parameter between the two, and the count of three is what a failed
// or appending load is measured against.
CPostProcessing ThreeOperatorPreset()
{
    CPostProcessing p;
    p.SetDisplayName("Weich");
    p.SetCategory("portrait");
    for (const char *k : {"MP_calcPixelSharpen", "MP_calcPixelVignette", "MP_calcPixelLocalContrast"})
        p.Operators().append(Op(k, {Param(PP_PARAM_SLIDER, {0.25f}), Param(PP_PARAM_GEOMETRY, {})}));
    return p;
}

} // namespace

// Sets values on one record, writes it, reads the file into a second, fresh record and compares.
// Since b starts empty, what it holds afterwards came from the file. The changes go to the middle
// operator, so a mix-up of sections would show as a wrong kernel or flag.
TEST_F(PresetFileTest, RoundTripKeepsTheStackAndTheMetadata)
{
    CPostProcessing a = ThreeOperatorPreset();
    a.SetSearchTag("Portrait");
    a.SetTimeStamp(1234567);
    // A reference into the list, so the changes below reach the operator that is saved; it stays
    // valid while no operator is added or removed.
    SOperator &op = a.Operators()[1];
    op.bActive = false;
    op.iprecalcSmooth = 2;
    op.bReadBWPoint = true;
    op.bCalcBW = true;
    op.eType = 17;
    // The two inserts go in front of the geometry parameter and give the order slider, spline,
    // layer combo, geometry. That is why the reader's side expects four parameters with the
    // geometry at index 3.
    op.lParameters.insert(1, Param(PP_PARAM_SPLINE, {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 1.0f}));
    op.lParameters.insert(2, Param(PP_PARAM_LAYERCOMBO, {37.0f, 55.5f}));
    a.SetSettingsPath(path("a.ini"));
    // With false the category and the time stamp are written as they stand in the record, here
    // "portrait" and 1234567.
    ASSERT_TRUE(a.ToSettings(false));

    CPostProcessing b;
    b.SetSettingsPath(path("a.ini"));
    ASSERT_TRUE(b.FromSettings());
    EXPECT_EQ(b.GetStoredDisplayName(), "Weich");
    EXPECT_EQ(b.GetCategory(), "portrait");
    EXPECT_EQ(b.GetSearchTag(), "Portrait");
    EXPECT_EQ(b.GetTimeStamp(), 1234567u);
    ASSERT_EQ(b.Operators().size(), 3);
    const SOperator &r = b.Operators()[1];
    EXPECT_EQ(r.sKernel, "MP_calcPixelVignette");
    // qHash with its default seed gives the same result for the same text throughout a run, so the
    // loaded hash can be compared with one made here. The cast brings the result to the 32 bits
    // compared.
    EXPECT_EQ(r.uiKernelHash, std::uint32_t(qHash(QString("MP_calcPixelVignette"))));
    EXPECT_FALSE(r.bActive);
    EXPECT_EQ(r.iprecalcSmooth, 2);
    EXPECT_TRUE(r.bReadBWPoint);
    EXPECT_TRUE(r.bCalcBW);
    EXPECT_EQ(r.eType, 17);
    ASSERT_EQ(r.lParameters.size(), 4);
    EXPECT_EQ(r.lParameters[1].eType, PP_PARAM_SPLINE);
    // Index 9 of the twelve spline values: 0.9 is stored as 900 and divided back. The comparison
    // allows for float rounding in that step.
    EXPECT_FLOAT_EQ(r.lParameters[1].pfValues[9], 0.9f);
    EXPECT_FLOAT_EQ(r.lParameters[2].pfValues[0], 37.0f);
    EXPECT_FLOAT_EQ(r.lParameters[2].pfValues[1], 55.5f);
    EXPECT_EQ(r.lParameters[3].eType, PP_PARAM_GEOMETRY);
    // The file's general keys.
    const QByteArray text = ReadText(path("a.ini"));
    // The line end is part of the search, so a longer number such as 31 would not pass for 3.
    EXPECT_TRUE(text.contains("VersionMajor=3\n"));
    EXPECT_TRUE(text.contains("VersionMinor=31\n"));
    EXPECT_TRUE(text.contains("VersionBuild=3465\n"));
    EXPECT_TRUE(text.contains("VersionFamily=11\n"));
    // Numbering starts at 0, so the third operator has number 2.
    EXPECT_TRUE(text.contains("[Operator_000002]"));
}

// Sections 0, 1 and 3 exist. Reading goes up by number and ends at the missing 2, so the local
// contrast operator is left out although its section is intact. The load still succeeds, unlike
// one that meets a gap in an operator's parameters.
TEST_F(PresetFileTest, OperatorsAfterAGapAreNotRead)
{
    WriteText(path("gap.ini"), "[General]\nDisplayName=G\n" + Section(0, "MP_calcPixelSharpen") +
                                   Section(1, "MP_calcPixelVignette") + Section(3, "MP_calcPixelLocalContrast"));
    CPostProcessing p;
    p.SetSettingsPath(path("gap.ini"));
    EXPECT_TRUE(p.FromSettings());
    ASSERT_EQ(p.Operators().size(), 2);
    EXPECT_EQ(p.Operators()[1].sKernel, "MP_calcPixelVignette");
    EXPECT_FLOAT_EQ(p.Operators()[0].lParameters[0].pfValues[0], 0.5f);
}

// The size in the file is a claim, not an order: a slider takes one value even where the file says
// 3, and the parameter of type 2 takes twelve where it says 20. Surplus values are ignored without
// failing the load, and the slots behind the limit stay 0.
TEST_F(PresetFileTest, ValueCountsAreCappedByTheParameterKind)
{
    // The size lines come before the values here and after them in Section(); the order of keys
    // inside a section does not matter.
    QByteArray text = "[Operator_000000]\nKernel=MP_calcPixelLocalContrast\nbActive=true\n"
                      "Parameter_0\\eType=0\nParameter_0\\pfValues\\size=3\n"
                      "Parameter_1\\eType=2\nParameter_1\\pfValues\\size=20\n"
                      "Parameter_2\\eType=6\nParameter_2\\pfValues\\size=0\n";
    // Entry k holds 100 * k thousandths, so a value tells which entry it came from: entry 12 is
    // 1200, which reads as 1.2 at index 11.
    for (int k = 1; k <= 3; ++k)
        text += QString::asprintf("Parameter_0\\pfValues\\%d\\uiValue=%d\n", k, 100 * k).toLatin1();
    for (int k = 1; k <= 20; ++k)
        text += QString::asprintf("Parameter_1\\pfValues\\%d\\uiValue=%d\n", k, 100 * k).toLatin1();
    WriteText(path("cap.ini"), text);
    CPostProcessing p;
    p.SetSettingsPath(path("cap.ini"));
    ASSERT_TRUE(p.FromSettings());
    ASSERT_EQ(p.Operators().size(), 1);
    const SOperator &op = p.Operators()[0];
    ASSERT_EQ(op.lParameters.size(), 3);
    EXPECT_FLOAT_EQ(op.lParameters[1].pfValues[11], 1.2f);
    // Entry 13 holds 1300; a 1.3 here would mean the limit of twelve was passed.
    EXPECT_EQ(op.lParameters[1].pfValues[12], 0.0f);
    EXPECT_FLOAT_EQ(op.lParameters[0].pfValues[0], 0.1f);
    EXPECT_EQ(op.lParameters[0].pfValues[1], 0.0f);
}

// Shows what the storage in thousandths loses: 0.0004 becomes 0 and 0.1234 becomes 123, which
// reads back as 0.123. A value that becomes 0 still counts towards the size, whereas a slider
// without values is written with size 0.
TEST_F(PresetFileTest, ValueEncodingAndSizes)
{
    CPostProcessing a;
    a.Operators().append(Op("MP_calcPixelSharpen",
                            {Param(PP_PARAM_SLIDER, {}), Param(PP_PARAM_POSITION, {0.0004f, 0.1234f}),
                             Param(PP_PARAM_GEOMETRY, {})}));
    a.SetSettingsPath(path("enc.ini"));
    ASSERT_TRUE(a.ToSettings(false));
    const QByteArray text = ReadText(path("enc.ini"));
    EXPECT_TRUE(text.contains("Parameter_0\\pfValues\\size=0")) << text.constData();
    EXPECT_TRUE(text.contains("Parameter_1\\pfValues\\size=2"));
    EXPECT_TRUE(text.contains("Parameter_1\\pfValues\\1\\uiValue=0"));
    EXPECT_TRUE(text.contains("Parameter_1\\pfValues\\2\\uiValue=123"));

    CPostProcessing b;
    b.SetSettingsPath(path("enc.ini"));
    ASSERT_TRUE(b.FromSettings());
    const SOperator &op = b.Operators()[0];
    // With size 0 nothing is read into the array, so its 256 slots must come out as zeros and not
    // as leftover memory.
    for (int k = 0; k < 256; ++k)
        EXPECT_EQ(op.lParameters[0].pfValues[k], 0.0f);
    EXPECT_EQ(op.lParameters[1].pfValues[0], 0.0f);
    EXPECT_FLOAT_EQ(op.lParameters[1].pfValues[1], 0.123f);
}

// Negative and NaN values used to wrap around 32 bits (or be undefined);
// they are now stored as 0, and huge values as the largest number.
TEST_F(PresetFileTest, EncodingClampsOutOfRangeValues)
{
    // The upper limit is 4294967295, the largest 32-bit number: 1.0e7 times 1000 is 10000000000
    // and exceeds it, as infinity does.
    struct Case {
        float value;
        std::uint32_t stored;
    } cases[] = {
        {0.5f, 500u},
        {1.0f, 1000u},
        {37.0f, 37000u},
        {-0.5f, 0u},
        {std::numeric_limits<float>::quiet_NaN(), 0u},
        {1.0e7f, 4294967295u},
        {std::numeric_limits<float>::infinity(), 4294967295u},
    };
    // EncodeValue is static, so the table needs no file. The second half sends two of the bad
    // values through a saved preset to show that the writer uses the same encoding.
    for (const Case &c : cases)
        EXPECT_EQ(CPostProcessing::EncodeValue(c.value), c.stored) << c.value;

    CPostProcessing a;
    a.Operators().append(Op("MP_calcPixelSharpen",
                            {Param(PP_PARAM_POSITION, {-0.5f, std::numeric_limits<float>::quiet_NaN()}),
                             Param(PP_PARAM_GEOMETRY, {})}));
    a.SetSettingsPath(path("neg.ini"));
    ASSERT_TRUE(a.ToSettings(false));
    const QByteArray text = ReadText(path("neg.ini"));
    // Both values count although they were clamped; leaving one out would shift the values after
    // it.
    EXPECT_TRUE(text.contains("Parameter_0\\pfValues\\size=2"));
    EXPECT_TRUE(text.contains("Parameter_0\\pfValues\\1\\uiValue=0\n"));
    EXPECT_TRUE(text.contains("Parameter_0\\pfValues\\2\\uiValue=0\n"));
}

// The first operator has a slider alone and gets its geometry parameter at index 1; the second has
// no parameters and gets it at index 0. A missing geometry parameter is filled in and does not
// count as damage, so the load succeeds.
TEST_F(PresetFileTest, MissingGeometryParameterIsAppended)
{
    WriteText(path("nogeo.ini"), "[Operator_000000]\nKernel=MP_calcPixelSharpen\nbActive=true\n"
                                 "Parameter_0\\eType=0\nParameter_0\\pfValues\\1\\uiValue=250\nParameter_0\\pfValues\\size=1\n"
                                 "[Operator_000001]\nKernel=MP_calcPixelVignette\nbActive=true\n");
    CPostProcessing p;
    p.SetSettingsPath(path("nogeo.ini"));
    ASSERT_TRUE(p.FromSettings());
    ASSERT_EQ(p.Operators().size(), 2);
    ASSERT_EQ(p.Operators()[0].lParameters.size(), 2);
    EXPECT_EQ(p.Operators()[0].lParameters[1].eType, PP_PARAM_GEOMETRY);
    ASSERT_EQ(p.Operators()[1].lParameters.size(), 1);
    EXPECT_EQ(p.Operators()[1].lParameters[0].eType, PP_PARAM_GEOMETRY);
    // Saving to a given path writes a copy and leaves the record's own path alone, as the last
    // check confirms. The copy holds the appended parameter as an ordinary group.
    ASSERT_TRUE(p.ToSettings(path("back.ini"), false));
    EXPECT_TRUE(ReadText(path("back.ini")).contains("Parameter_1\\eType=6"));
    EXPECT_EQ(p.GetSettingsPath(), path("nogeo.ini"));
}

// FromSettings with a path adds that file's operators behind the ones already held: three plus two
// make five, and index 4 is the second added one. Name, category, time stamp and path stay those
// of the record that takes them in.
TEST_F(PresetFileTest, AppendingKeepsTheFirstPresetsMetadata)
{
    CPostProcessing two;
    for (const char *k : {"MP_calcPixelErode", "MP_calcPixelDilate"})
        two.Operators().append(Op(k, {Param(PP_PARAM_GEOMETRY, {})}));
    two.SetDisplayName("Zwei");
    two.SetCategory("other");
    ASSERT_TRUE(two.ToSettings(path("two.ini"), false));

    CPostProcessing three = ThreeOperatorPreset();
    three.SetSettingsPath(path("three.ini"));
    three.SetTimeStamp(77);
    EXPECT_TRUE(three.FromSettings(path("two.ini")));
    ASSERT_EQ(three.Operators().size(), 5);
    EXPECT_EQ(three.Operators()[4].sKernel, "MP_calcPixelDilate");
    EXPECT_EQ(three.GetStoredDisplayName(), "Weich");
    EXPECT_EQ(three.GetCategory(), "portrait");
    EXPECT_EQ(three.GetTimeStamp(), 77u);
    EXPECT_EQ(three.GetSettingsPath(), path("three.ini"));
}

// Saving with true changes what goes into the file, not the record: the file gets category "user"
// and the current time, while p keeps "portrait" and 5.
TEST_F(PresetFileTest, SavingAsUserWritesCategoryAndTime)
{
    CPostProcessing p = ThreeOperatorPreset();
    p.SetTimeStamp(5);
    p.SetSettingsPath(path("u.ini"));
    // The clock is read before the save and again after the load, so the stored second must lie
    // between the two however slowly the test runs.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    ASSERT_TRUE(p.ToSettings(true));
    EXPECT_EQ(p.GetCategory(), "portrait");
    EXPECT_EQ(p.GetTimeStamp(), 5u);
    CPostProcessing r;
    r.SetSettingsPath(path("u.ini"));
    ASSERT_TRUE(r.FromSettings());
    EXPECT_EQ(r.GetCategory(), "user");
    EXPECT_GE(qint64(r.GetTimeStamp()), before);
    EXPECT_LE(qint64(r.GetTimeStamp()), QDateTime::currentSecsSinceEpoch());

    // A user preset keeps its stored time.
    r.SetTimeStamp(99);
    // r was loaded with category "user", so the same call now writes 99 and not the current time.
    // The category already in the record decides between the two.
    ASSERT_TRUE(r.ToSettings(true));
    CPostProcessing again;
    again.SetSettingsPath(path("u.ini"));
    ASSERT_TRUE(again.FromSettings());
    EXPECT_EQ(again.GetTimeStamp(), 99u);
    EXPECT_EQ(again.GetCategory(), "user");
}

TEST_F(PresetFileTest, LayerIconIndex)
{
    struct Case {
        float mode;
        unsigned icon;
    } cases[] = {{0.0f, 0}, {37.0f, 2}, {38.0f, 3}, {39.0f, 4}, {12.0f, 1}, {38.9f, 3}};
    for (const Case &c : cases) {
        CPostProcessing p;
        p.Operators().append(Op("MP_calcPixelSharpen", {Param(PP_PARAM_LAYERCOMBO, {c.mode, 100.0f}),
                                                        Param(PP_PARAM_GEOMETRY, {})}));
        EXPECT_EQ(p.GetLayerIconIndex(0), c.icon) << c.mode;
    }
    // Operators without a layer combo, with or without other parameters, give 0xFFFF, and so does
    // an index before the first or behind the last operator.
    CPostProcessing p;
    p.Operators().append(Op("MP_calcPixelSharpen", {Param(PP_PARAM_SLIDER, {0.5f})}));
    p.Operators().append(Op("MP_calcPixelSharpen", {}));
    p.Operators().append(Op("MP_calcPixelSharpen", {Param(PP_PARAM_LAYERCOMBO, {0.0f}),
                                                    Param(PP_PARAM_LAYERCOMBO, {39.0f})}));
    EXPECT_EQ(p.GetLayerIconIndex(0), 0xFFFFu);
    EXPECT_EQ(p.GetLayerIconIndex(1), 0xFFFFu);
    EXPECT_EQ(p.GetLayerIconIndex(2), 4u); // the last layer combo counts
    EXPECT_EQ(p.GetLayerIconIndex(-1), 0xFFFFu);
    EXPECT_EQ(p.GetLayerIconIndex(3), 0xFFFFu);
}

// The suffix is one hexadecimal digit, so index 10 is "a" and 15 is "f". From 16 on there is no
// such digit and the name is empty; a writer must skip such a parameter, because an empty group
// would mean the operator's own keys.
TEST_F(PresetFileTest, GroupNames)
{
    EXPECT_EQ(CPostProcessing::GetGroupNameByIndex(0), "Parameter_0");
    EXPECT_EQ(CPostProcessing::GetGroupNameByIndex(9), "Parameter_9");
    EXPECT_EQ(CPostProcessing::GetGroupNameByIndex(10), "Parameter_a");
    EXPECT_EQ(CPostProcessing::GetGroupNameByIndex(15), "Parameter_f");
    EXPECT_EQ(CPostProcessing::GetGroupNameByIndex(16), "");
}

// The German case needs no category, as the stored text is already the one to show. In English the
// category "user" is what keeps the stored text, and it adds nothing to the name.
TEST_F(PresetFileTest, DisplayNameIsStoredTextForGermanOrUserPresets)
{
    CPostProcessing p;
    p.SetDisplayName("Klarer Himmel");
    CPostProcessing::Environment().uiLocale = [] { return QStringLiteral("de_DE"); };
    EXPECT_EQ(p.GetDisplayName(), "Klarer Himmel");
    CPostProcessing::Environment().uiLocale = [] { return QStringLiteral("en_US"); };
    p.SetCategory("user");
    EXPECT_EQ(p.GetDisplayNameWithCategory(), "Klarer Himmel");
}

// An operator whose kernel the dock does not know is dropped with a line
// and makes the load fail; the others stay.
TEST_F(PresetFileTest, UnknownKernelIsDropped)
{
    WriteText(path("miss.ini"), Section(0, "MP_calcPixelSharpen") + Section(1, "MP_calcPixelNoSuchThing") +
                                    Section(2, "MP_calcPixelVignette"));
    // Stands in for the dock's list of kernels and knows all names but one. The unknown operator
    // is in the middle, so the load must go on behind it, unlike at a missing section.
    CPostProcessing::Environment().isKnownKernel = [](const QString &k) { return k != "MP_calcPixelNoSuchThing"; };
    CPostProcessing p;
    p.SetSettingsPath(path("miss.ini"));
    // The line goes to standard output. The capture is ended right after the load, before the
    // first check that can leave the test.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(p.FromSettings());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(" - Missing Effect: MP_calcPixelNoSuchThing\n"), std::string::npos) << out;
    ASSERT_EQ(p.Operators().size(), 2);
    EXPECT_EQ(p.Operators()[1].sKernel, "MP_calcPixelVignette");
}

// A foreign section sorting before the operators used to drop the whole
// stack.
TEST_F(PresetFileTest, ForeignSectionsDoNotDropTheStack)
{
    // Both foreign names sort before "Operator_", so they come first when the groups are listed by
    // name. They are passed over and the load still succeeds.
    WriteText(path("foreign.ini"), "[AddonInfo]\nName=x\n[Notes]\nText=y\n" + Section(0, "MP_calcPixelSharpen") +
                                       Section(1, "MP_calcPixelVignette"));
    CPostProcessing p;
    p.SetSettingsPath(path("foreign.ini"));
    EXPECT_TRUE(p.FromSettings());
    EXPECT_EQ(p.Operators().size(), 2);
}

// A missing or unreadable file used to read as an empty, successful
// preset; now the load fails and the preset keeps what it holds.
TEST_F(PresetFileTest, UnreadableFileFailsAndChangesNothing)
{
    // A directory with the preset's name exists but cannot be read as a file, so it covers a
    // different failure from the absent one.
    QDir(dir).mkdir("folder.ini");
    for (const char *name : {"absent.ini", "folder.ini"}) {
        CPostProcessing p = ThreeOperatorPreset();
        p.SetSettingsPath(path(name));
        EXPECT_FALSE(p.FromSettings()) << name;
        EXPECT_EQ(p.Operators().size(), 3) << name;
        EXPECT_EQ(p.GetStoredDisplayName(), "Weich") << name;
    }
}

// Parameter groups with a gap used to be cut at the gap, after which the
// appended geometry parameter took the missing slot's row.
TEST_F(PresetFileTest, ParametersOutOfOrderAreRefused)
{
    // Groups 0 and 2 exist and 1 is missing. The whole operator is left out, since its later
    // parameters would otherwise move to the wrong places. The next operator is still read and
    // ends up at index 0.
    WriteText(path("order.ini"), "[Operator_000000]\nKernel=MP_calcPixelLocalContrast\nbActive=true\n"
                                 "Parameter_0\\eType=0\nParameter_0\\pfValues\\1\\uiValue=500\nParameter_0\\pfValues\\size=1\n"
                                 "Parameter_2\\eType=6\nParameter_2\\pfValues\\size=0\n" +
                                     Section(1, "MP_calcPixelVignette"));
    CPostProcessing p;
    p.SetSettingsPath(path("order.ini"));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(p.FromSettings());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Parameters out of order: MP_calcPixelLocalContrast"), std::string::npos) << out;
    ASSERT_EQ(p.Operators().size(), 1);
    EXPECT_EQ(p.Operators()[0].sKernel, "MP_calcPixelVignette");
}

// Parameters beyond the sixteen named groups used to be written into the
// operator's own keys (an empty group name), overwriting its "eType".
TEST_F(PresetFileTest, ParametersBeyondTheNamedGroupsDoNotOverwriteTheOperator)
{
    CPostProcessing p;
    // Starts without parameters, so the loop below sets the count: sixteen sliders and, at index
    // 16, a layer combo whose group name would be empty. Its type differs from 7, which makes an
    // overwritten eType visible.
    SOperator op = Op("MP_calcPixelSharpen", {});
    op.eType = 7;
    for (int k = 0; k < 17; ++k)
        op.lParameters.append(Param(k == 16 ? PP_PARAM_LAYERCOMBO : PP_PARAM_SLIDER, {0.5f}));
    p.Operators().append(op);
    p.SetSettingsPath(path("many.ini"));
    ASSERT_TRUE(p.ToSettings(false));
    CPostProcessing r;
    r.SetSettingsPath(path("many.ini"));
    ASSERT_TRUE(r.FromSettings());
    ASSERT_EQ(r.Operators().size(), 1);
    EXPECT_EQ(r.Operators()[0].eType, 7);
    EXPECT_EQ(r.Operators()[0].lParameters.size(), 17); // 16 read + the geometry parameter
}

TEST_F(PresetFileTest, FailedWriteIsReportedAndKeepsTheOldFile)
{
    CPostProcessing p = ThreeOperatorPreset();
    const QString target = path("keep.ini");
    // keep.ini is a file, so a path that treats it as a directory cannot be created. The failed
    // save must return false and leave these bytes as they are.
    WriteText(target, "[General]\nDisplayName=Alt\n");
    // A path below a plain file cannot be written.
    EXPECT_FALSE(p.ToSettings(path("keep.ini/x.ini"), false));
    EXPECT_EQ(ReadText(target), QByteArray("[General]\nDisplayName=Alt\n"));
}

// A write that the disk cut short used to report success and leave the cut
// file in place of the old one (a 9.5 kB preset read back as one without
// operators).
TEST_F(PresetFileTest, AWriteTheDiskCutsShortFailsAndKeepsTheOldFile)
{
    const QString target = path("big.ini");
    CPostProcessing old = ThreeOperatorPreset();
    ASSERT_TRUE(old.ToSettings(target, false));
    const QByteArray before = ReadText(target);
    CPostProcessing big;
    big.SetDisplayName("Gross");
    // Three parameters per operator, one of them with twelve values, make a file larger than each
    // of the limits tried below.
    for (int i = 0; i < 16; ++i)
        big.Operators().append(Op("MP_calcPixelVignette", {Param(PP_PARAM_SLIDER, {0.25f}),
                                                           Param(PP_PARAM_SPLINE, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f,
                                                                                   0.7f, 0.8f, 0.9f, 0.95f, 1, 1}),
                                                           Param(PP_PARAM_GEOMETRY, {})}));
    for (const std::int64_t limit : {1024, 4096, 9000}) {
        {
            // The block ends the limit before the files are read back and before the next round.
            testenv::CFileSizeLimit disk(limit);
            ASSERT_TRUE(disk.IsSet());
            EXPECT_FALSE(big.ToSettings(target, false)) << limit;
        }
        EXPECT_EQ(ReadText(target), before) << limit;
        // Hidden files are listed as well, so a temporary file left behind by the failed save
        // would be found.
        EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"big.ini"}) << limit;
    }
    // The same save without a limit succeeds, so the failures above came from the disk and not
    // from the preset. At this size a write error may not show until the buffer is flushed, so the
    // writer has to check that step too.
    ASSERT_TRUE(big.ToSettings(target, false));
    // Under the 16 kB a buffered writer keeps before its first write.
    EXPECT_GT(ReadText(target).size(), 9000);
    EXPECT_LT(ReadText(target).size(), 16000);
    CPostProcessing back;
    back.SetSettingsPath(target);
    ASSERT_TRUE(back.FromSettings());
    EXPECT_EQ(back.Operators().size(), 16);
}
