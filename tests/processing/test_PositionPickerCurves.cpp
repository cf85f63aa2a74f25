// The spline picker's buttons: the two mirrors, the curve clipboard, and
// curve files, which are outside input and must load as a valid curve.
#include "processing/HDRPositionPicker.h"

#include "gui/widgets/GUI_ComboBox.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <string>

namespace {

// Drives spline pickers through their buttons and their settings functions, and checks the six
// curve points, the value signal and the messages to the user. The enumerators are the indexes
// handed to SplineButton, so their order must match the picker's buttons. The picker reaches
// folders, dialogs and messages through one static host, which the fixture points at a temporary
// folder and resets after each test. Curves travel between pickers as files in that folder.
enum { kCopy, kPaste, kHorMirror, kVerMirror, kSave, kLoad };

// Gives each test its own folder and an empty message list. Hooks for the file dialogs are left to
// the tests that need them.
class Curves : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        HDRPositionPicker::Host() = HDRPositionPicker::SHost{};
        // Ends in a slash; the copy button's spline.ini is later expected directly inside this
        // folder.
        HDRPositionPicker::Host().userDataPath = dir.path() + QLatin1Char('/');
        HDRPositionPicker::Host().showMessage = [this](const QString &, const QString &text) { messages << text; };
    }
    // The host outlives the fixture, while its hooks capture the fixture or locals of a test.
    // Without this reset a later test could call into destroyed objects.
    void TearDown() override { HDRPositionPicker::Host() = HDRPositionPicker::SHost{}; }

    static std::unique_ptr<HDRPositionPicker> picker(HDRPositionPicker::ESplineMode mode, unsigned preset)
    {
        auto p = std::make_unique<HDRPositionPicker>(HDRPositionPicker::eModeSpline, QStringLiteral("Kurve"), nullptr,
                                                     mode);
        p->SetSplineMode(mode, preset);
        return p;
    }
    // Takes exactly six points; the small tolerance absorbs float rounding from mirroring and from
    // text files.
    static void expectPoints(const HDRPositionPicker &p, const float (&pts)[6][2])
    {
        for (unsigned i = 0; i < 6; ++i) {
            float x, y;
            p.GetPos(&x, &y, i);
            EXPECT_NEAR(x, pts[i][0], 1e-6f) << "point " << i;
            EXPECT_NEAR(y, pts[i][1], 1e-6f) << "point " << i;
        }
    }
    // Returns the full path. The file is closed when f goes out of scope, so the text is on disk
    // before the caller uses the path. EXPECT is used because a fatal assertion cannot return from
    // a non-void function.
    QString write(const char *name, const QByteArray &text)
    {
        const QString path = dir.filePath(QLatin1String(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    }

    QTemporaryDir dir;
    QStringList messages;
};

TEST_F(Curves, MirrorsTurnPresetsIntoTheirCounterparts)
{
    auto g = picker(HDRPositionPicker::eSplGradation, 1); // linear
    // Attached after the preset was applied, so only the button's own signal is counted.
    QSignalSpy spy(g.get(), &HDRPositionPicker::valueUpdated);
    g->SplineButton(kVerMirror)->click();
    // The vertical mirror keeps x and turns y into 1 - y: (0.2, 0.2) becomes (0.2, 0.8).
    expectPoints(*g, {{0, 1}, {0.2f, 0.8f}, {0.4f, 0.6f}, {0.6f, 0.4f}, {0.8f, 0.2f}, {1, 0}});
    EXPECT_EQ(spy.count(), 1);
    // The combo box keeps showing the preset until the curve is matched.
    EXPECT_EQ(g->PresetComboBox(HDRPositionPicker::eSplGradation)->currentIndex(), 1);

    auto e = picker(HDRPositionPicker::eSplEffect, 2); // lights
    e->SplineButton(kHorMirror)->click();
    // The horizontal mirror turns x into 1 - x and reverses the point order. The result equals
    // effect preset 4, as the save test below expects it. A straight line could not tell the two
    // mirrors apart; this curve can.
    expectPoints(*e, {{0, 1}, {0.2f, 0.8f}, {0.4f, 0.2f}, {0.6f, 0.04f}, {0.8f, 0.02f}, {1, 0}});
}

TEST_F(Curves, CopyAndPasteCarryTheCurveExactly)
{
    auto a = picker(HDRPositionPicker::eSplGradation, 2); // over exposed: starts at (0, 0)
    // Six decimals, more than the two seen in the printed lines, so a paste that lost digits would
    // show.
    a->SetPos(0.45f, 0.123456f, 2);
    testing::internal::CaptureStdout();
    a->SplineButton(kCopy)->click();
    const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 6) << out.toStdString();
    EXPECT_EQ(lines[0].toStdString(), "x1: 0 - y1: 0");
    EXPECT_EQ(lines[1].toStdString(), "x2: 0.2 - y2: 0.27");
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("spline.ini"))));

    auto b = picker(HDRPositionPicker::eSplGradation, 1);
    QSignalSpy spy(b.get(), &HDRPositionPicker::valueUpdated);
    // The second picker shares no object with the first; the curve reaches it through the
    // spline.ini written by the copy.
    b->SplineButton(kPaste)->click();
    EXPECT_EQ(spy.count(), 1);
    for (unsigned i = 0; i < 6; ++i) {
        float ax, ay, bx, by;
        a->GetPos(&ax, &ay, i);
        b->GetPos(&bx, &by, i);
        // Exact comparison, no tolerance: writing and reading the text must give back the same
        // float.
        EXPECT_EQ(ax, bx) << i;
        EXPECT_EQ(ay, by) << i;
    }
    // The pasted curve matches no preset, so the box moves from 1 to the custom entry 0.
    EXPECT_EQ(b->PresetComboBox(HDRPositionPicker::eSplGradation)->currentIndex(), 0);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Curves, AFileWithOnePointMovesOnlyThatPoint)
{
    auto p = picker(HDRPositionPicker::eSplGradation, 1);
    // File keys count from 1, so x3 and y3 set index 2. The x4 without y4 is ignored and index 3
    // stays at (0.6, 0.6).
    const QString path = write("one.ini", "x3=0.5\ny3=0.3\nx4=0.7\n"); // point 3 lacks its y
    HDRPositionPicker::Host().splineLoadFileDialog = [path] { return path; };
    QSignalSpy spy(p.get(), &HDRPositionPicker::valueUpdated);
    p->SplineButton(kLoad)->click();
    EXPECT_EQ(spy.count(), 1);
    expectPoints(*p, {{0, 0}, {0.2f, 0.2f}, {0.5f, 0.3f}, {0.6f, 0.6f}, {0.8f, 0.8f}, {1, 1}});
    // A missing file changes no point but still announces a value.
    HDRPositionPicker::Host().splineLoadFileDialog = [this] { return dir.filePath(QStringLiteral("none.ini")); };
    p->SplineButton(kLoad)->click();
    EXPECT_EQ(spy.count(), 2);
    expectPoints(*p, {{0, 0}, {0.2f, 0.2f}, {0.5f, 0.3f}, {0.6f, 0.6f}, {0.8f, 0.8f}, {1, 1}});
}

// Curve files come from anywhere: whatever they hold, the curve that loads
// has its x rising inside 0..1 and every value inside 0..1.
TEST_F(Curves, HostileFilesLoadAsAValidCurve)
{
    // All cases start from the linear preset. Points keep 0.05 apart, so index 2 can reach at most
    // 1 - 3 * 0.05 = 0.85, leaving room for three more; "descending" and "outside" end there. In
    // "duplicates" x3 is pushed from 0.4 to 0.45. In "not a number" the unreadable x3 drops the
    // pair, so y3=0.9 is not taken either.
    const struct {
        const char *name;
        QByteArray text;
        float point2[2]; // what point 2 becomes
    } cases[] = {
        {"descending", "x1=1\ny1=0\nx2=0.8\ny2=0.2\nx3=0.6\ny3=0.4\nx4=0.4\ny4=0.6\nx5=0.2\ny5=0.8\nx6=0\ny6=1\n",
         {0.85f, 0.4f}},
        {"outside", "x3=1.7\ny3=-3\nx6=1.7\ny6=1.7\n", {0.85f, 0.0f}},
        {"not a number", "x3=abc\ny3=0.9\nx4=0.5\ny4=nan\n", {0.4f, 0.4f}},
        {"duplicates", "x2=0.4\ny2=0.1\nx3=0.4\ny3=0.5\n", {0.45f, 0.5f}},
    };
    for (const auto &c : cases) {
        auto p = picker(HDRPositionPicker::eSplGradation, 1);
        p->SplineFromSettings(write("case.ini", c.text));
        // Starting at -1 lets the first point pass the distance check even at x = 0.
        float px = 0, py = 0, prev = -1.0f;
        for (unsigned i = 0; i < 6; ++i) {
            float x, y;
            p->GetPos(&x, &y, i);
            EXPECT_GE(x, 0.0f) << c.name << " " << i;
            EXPECT_LE(x, 1.0f) << c.name << " " << i;
            EXPECT_GE(y, 0.0f) << c.name << " " << i;
            EXPECT_LE(y, 1.0f) << c.name << " " << i;
            EXPECT_GE(x - prev, 0.05f - 1e-6f) << c.name << " " << i;
            prev = x;
            if (i == 2)
                px = x, py = y;
        }
        EXPECT_NEAR(px, c.point2[0], 1e-6f) << c.name;
        EXPECT_NEAR(py, c.point2[1], 1e-6f) << c.name;
    }
}

TEST_F(Curves, SaveGoesThroughTheDialogAndAFailedWriteSaysSo)
{
    auto p = picker(HDRPositionPicker::eSplEffect, 4);
    int asked = 0;
    QString chosen;
    // Captures by reference, so changing chosen later changes the next answer. While it is empty
    // the dialog counts as cancelled.
    HDRPositionPicker::Host().splineSaveFileDialog = [&] {
        ++asked;
        return chosen;
    };
    p->SplineButton(kSave)->click(); // cancelled: nothing written
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    chosen = dir.filePath(QStringLiteral("mine.ini"));
    testing::internal::CaptureStdout();
    p->SplineButton(kSave)->click();
    testing::internal::GetCapturedStdout();
    // Starts from another preset, so the expected points can only come from the file.
    auto q = picker(HDRPositionPicker::eSplEffect, 1);
    q->SplineFromSettings(chosen);
    expectPoints(*q, {{0, 1}, {0.2f, 0.8f}, {0.4f, 0.2f}, {0.6f, 0.04f}, {0.8f, 0.02f}, {1, 0}});
    EXPECT_TRUE(messages.isEmpty());

    // A folder that cannot exist: the write fails and the user is told.
    write("plain", "x");
    chosen = dir.filePath(QStringLiteral("plain/curve.ini"));
    testing::internal::CaptureStdout();
    // The direct call reports failure through its result; the button reports it through the
    // message hook. Together they leave exactly one message.
    EXPECT_FALSE(p->SplineToSettings(chosen));
    p->SplineButton(kSave)->click();
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(chosen)) << messages[0].toStdString();
}

// A curve file that the disk cut short used to count as saved. The user is
// told now, and the file saved before stays as it was.
TEST_F(Curves, AWriteTheDiskCutsShortSaysSoAndKeepsTheOldFile)
{
    auto p = picker(HDRPositionPicker::eSplEffect, 4);
    const QString chosen = dir.filePath(QStringLiteral("mine.ini"));
    HDRPositionPicker::Host().splineSaveFileDialog = [&chosen] { return chosen; };
    testing::internal::CaptureStdout();
    p->SplineButton(kSave)->click();
    testing::internal::GetCapturedStdout();
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    ASSERT_TRUE(messages.isEmpty());
    // Changes the curve, so an overwritten file would differ from the bytes kept in before.
    p->SplineButton(kHorMirror)->click();
    {
        // Half the size of the good file makes the write fail partway. The block ends the limit's
        // life before the file is read again.
        testenv::CFileSizeLimit disk(before.size() / 2);
        ASSERT_TRUE(disk.IsSet());
        p->SplineButton(kSave)->click();
    }
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(chosen)) << messages[0].toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    // Hidden files are listed too, so a leftover partial or temporary file would be found.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"mine.ini"});
}

} // namespace
