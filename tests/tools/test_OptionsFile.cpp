// The options file on its own: the 67 keys, the rules for missing keys,
// writing, defaults and the snapshot other threads read.

#include "tests/tools/ToolsTestUtil.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <thread>

using namespace toolstest;

namespace {

// Applies four groups of defaults in one call over a fresh value set. Tests that depend on the
// volume or the OpenCL state bring a context of their own.
SOptionsValues defaults()
{
    SOptionsValues v;
    OptionsFile::ApplyDefaults(v, OptionsFile::eDEF_PROGRAM | OptionsFile::eDEF_EXPORT | OptionsFile::eDEF_FILEFORMAT
                                      | OptionsFile::eDEF_AUTOMATICS,
                               OptionsFile::SContext());
    return v;
}

QString tempIni(const QString &tag) { return testenv::makeTempDir(tag) + "/options.ini"; }

} // namespace

TEST(OptionsFile, WritesExactlyTheSixtySevenKeysInTheirTypesAndDropsUnknownOnes)
{
    const QString path = tempIni("keys");
    {
        // The braces end this QSettings before WriteFile runs. Its destructor writes pending
        // changes to disk, so the foreign key really is in the old file, and its absence later
        // shows that the file is replaced, not merged.
        QSettings s(path, QSettings::IniFormat);
        s.setValue("foreign/key", 1);
    }
    ASSERT_TRUE(OptionsFile::WriteFile(path, defaults()));
    const QSettings s(path, QSettings::IniFormat);
    QSet<QString> expected;
    for (const char *k : OptionsFile::Keys())
        expected.insert(QLatin1String(k));
    const QStringList written = s.allKeys();
    // The set swallows duplicates, so 67 here also proves that no name occurs twice in Keys().
    // Comparing sets afterwards leaves the order of the keys open.
    EXPECT_EQ(expected.size(), 67);
    EXPECT_EQ(QSet<QString>(written.begin(), written.end()), expected);
    EXPECT_FALSE(s.contains("foreign/key"));

    // Check states and the serialised floats, as the file stores them.
    EXPECT_EQ(s.value("ToolTips/enabled").toString(), "2");
    EXPECT_EQ(s.value("OpenCL/activated").toString(), "0");
    EXPECT_FLOAT_EQ(s.value("compression/level").toFloat(), 0.2f);
    // The file holds a slider position as a fraction, not the quality shown to the user: 85/90 is
    // about 0.944, and the window's slider shows 95 for the same default.
    EXPECT_FLOAT_EQ(s.value("fileformat/m_pFFjpgQualitySlider").toFloat(), 85.0f / 90.0f);
    EXPECT_EQ(s.value("external/editor_cs6").toString(), "gimp.desktop");
    EXPECT_EQ(s.value("external/index").toInt(), 1);
    EXPECT_EQ(s.value("external/exportsuffix").toString(), "VARNOOK");
    EXPECT_EQ(s.value("external/editorname12").toString(), "---");
}

// Each case writes a complete file, edits one key, then reads into values preset so that the rule
// shows: 5 must turn into 0 for the missing index, while KEEP must survive for the missing suffix.
TEST(OptionsFile, MissingKeysFollowTheirRules)
{
    struct Case
    {
        const char *name;
        std::function<void(QSettings &)> edit; // applied to a complete file
        std::function<void(SOptionsValues &)> before; // the values before reading
        std::function<bool(const SOptionsValues &)> check;
    };
    // Absence is treated differently from key to key, so the table is the list of rules. The index
    // cases use 12 and -1 because the slots run from 0 to 11: both are the nearest values outside.
    const Case cases[] = {
        {"index missing selects slot 0", [](QSettings &s) { s.remove("external/index"); },
         [](SOptionsValues &v) { v.externalIndex = 5; }, [](const SOptionsValues &v) { return v.externalIndex == 0; }},
        {"index 12 selects slot 0", [](QSettings &s) { s.setValue("external/index", 12); }, {},
         [](const SOptionsValues &v) { return v.externalIndex == 0; }},
        {"index -1 selects slot 0", [](QSettings &s) { s.setValue("external/index", -1); }, {},
         [](const SOptionsValues &v) { return v.externalIndex == 0; }},
        {"gamma view missing unchecks", [](QSettings &s) { s.remove("gamma/view"); },
         [](SOptionsValues &v) { v.gammaView = true; }, [](const SOptionsValues &v) { return !v.gammaView; }},
        {"info box missing checks", [](QSettings &s) { s.remove("automatics/m_pAutoInfoBoxCheckBox"); },
         [](SOptionsValues &v) { v.automatics[OptionsFile::eAUTO_INFO_BOX] = false; },
         [](const SOptionsValues &v) { return v.automatics[OptionsFile::eAUTO_INFO_BOX]; }},
        {"progress missing selects 3", [](QSettings &s) { s.remove("ProgressBar/m_pProgressBarComboBox"); },
         [](SOptionsValues &v) { v.progressBarIndex = 0; }, [](const SOptionsValues &v) { return v.progressBarIndex == 3; }},
        {"editor of slot 0 missing empties it", [](QSettings &s) { s.remove("external/editor"); },
         [](SOptionsValues &v) { v.editor[0] = "x.desktop"; }, [](const SOptionsValues &v) { return v.editor[0].isEmpty(); }},
        {"editor of slot 1 missing keeps it", [](QSettings &s) { s.remove("external/editor_cs6"); },
         [](SOptionsValues &v) { v.editor[1] = "kept.desktop"; },
         [](const SOptionsValues &v) { return v.editor[1] == "kept.desktop"; }},
        {"path missing empties it", [](QSettings &s) { s.remove("paths/results"); },
         [](SOptionsValues &v) { v.paths[3] = "/old"; }, [](const SOptionsValues &v) { return v.paths[3].isEmpty(); }},
        {"suffix missing keeps it", [](QSettings &s) { s.remove("external/exportsuffix"); },
         [](SOptionsValues &v) { v.exportSuffix = "KEEP"; }, [](const SOptionsValues &v) { return v.exportSuffix == "KEEP"; }},
        {"any non-zero tool-tip state reads checked", [](QSettings &s) { s.setValue("ToolTips/enabled", 1); },
         [](SOptionsValues &v) { v.toolTips = false; }, [](const SOptionsValues &v) { return v.toolTips; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = tempIni("missing");
        SOptionsValues written = defaults();
        written.gammaView = false;
        ASSERT_TRUE(OptionsFile::WriteFile(path, written));
        {
            QSettings s(path, QSettings::IniFormat);
            c.edit(s);
        }
        SOptionsValues v = defaults();
        if (c.before)
            c.before(v);
        OptionsFile::ReadFile(path, v, OptionsFile::SContext());
        EXPECT_TRUE(c.check(v));
    }
}

TEST(OptionsFile, OpenCLFollowsTheBoxAndTheForcedMode)
{
    const QString path = tempIni("opencl");
    {
        QSettings s(path, QSettings::IniFormat);
        // 2 is the stored form of a checked box, so the first read would switch OpenCL on if the
        // file alone decided.
        s.setValue("OpenCL/activated", 2);
    }
    SOptionsValues v;
    OptionsFile::SContext disabled;
    disabled.openCLEnabled = false;
    disabled.calcForceMode = 1;
    OptionsFile::ReadFile(path, v, disabled);
    EXPECT_FALSE(v.openCL) << "ignored while the box is disabled";

    OptionsFile::SContext free;
    free.openCLEnabled = true;
    free.calcForceMode = 0;
    // The temporary QSettings is destroyed at the end of this statement, which puts the removal on
    // disk before the next read. With the key gone and v.openCL still false from the first read,
    // the checked result comes from the unforced mode.
    QSettings(path, QSettings::IniFormat).remove("OpenCL/activated");
    OptionsFile::ReadFile(path, v, free);
    EXPECT_TRUE(v.openCL) << "an unforced mode always ends checked";
}

TEST(OptionsFile, DefaultsOfTheUndoFreeSpaceFollowTheVolume)
{
    OptionsFile::SContext context;
    SOptionsValues v;
    // 7.0 is a marker that the rule for a known volume would not produce here, so an overwritten
    // value and a kept one are easy to tell apart.
    v.undoSafetyMem = 7.0;
    // A tenth of the volume without the fraction: 250.7 gives 25.07, stored as 25.0.
    context.diskTotalGB = 250.7;
    OptionsFile::ApplyDefaults(v, OptionsFile::eDEF_PROGRAM, context);
    EXPECT_EQ(v.undoSafetyMem, 25.0);
    context.diskTotalGB = -1.0;
    v.undoSafetyMem = 7.0;
    OptionsFile::ApplyDefaults(v, OptionsFile::eDEF_PROGRAM, context);
    EXPECT_EQ(v.undoSafetyMem, 7.0) << "an unknown volume keeps the value";
}

TEST(OptionsFile, CompressionLevelIsTheSliderPositionTimesFive)
{
    SOptionsValues v;
    // The stored value is a fraction of the slider's way: 0.2 times 5 is level 1, and the far end,
    // 1.0, is level 5.
    v.compressionLevel = 0.2f;
    EXPECT_EQ(v.CompressionLevel(), 1);
    v.compressionLevel = 1.0f;
    EXPECT_EQ(v.CompressionLevel(), 5);
}

TEST(OptionsFile, AFailedWriteIsReportedAndKeepsTheOldFile)
{
    const QString folder = testenv::makeTempDir("failed");
    // A folder where the file should be: no write can replace it.
    ASSERT_TRUE(QDir(folder).mkpath("options.ini/inside"));
    QString error;
    EXPECT_FALSE(OptionsFile::WriteFile(folder + "/options.ini", defaults(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(folder + "/options.ini/inside").isDir());
}

TEST(OptionsFile, SnapshotIsReadableFromOtherThreadsAndStaysIntactForHolders)
{
    OptionsFile::SSnapshot first;
    first.values.progressBarIndex = 1;
    OptionsFile::Publish(first);
    // Keeps hold of the first snapshot across all later calls of Publish. It must go on showing 1,
    // so Publish may replace the shared snapshot but must not change it in place.
    const auto held = OptionsFile::Current();

    int seen = -1;
    // Fetches the snapshot anew in each round while the main thread publishes. Only this thread
    // writes seen until join(), which makes the last value visible to the checks without a lock.
    std::thread reader([&seen] {
        for (int i = 0; i < 1000; ++i)
            seen = OptionsFile::Current()->values.progressBarIndex;
    });
    OptionsFile::SSnapshot second;
    second.values.progressBarIndex = 2;
    for (int i = 0; i < 100; ++i)
        OptionsFile::Publish(second);
    reader.join();
    // Which of the two the last round met depends on timing. Anything else would be a value that
    // nobody published.
    EXPECT_TRUE(seen == 1 || seen == 2);
    EXPECT_EQ(held->values.progressBarIndex, 1);
    EXPECT_EQ(OptionsFile::Current()->values.progressBarIndex, 2);
}
