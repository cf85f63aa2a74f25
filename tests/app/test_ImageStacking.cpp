// Image stacking: the default name, the averages, the order and limit of
// the files, the remembered save format as tables; and the main window's
// invokable slot end to end on four shifted light frames, the kind box
// cancelled, a run without a decodable frame, and beside a run in the
// background that holds the core.

#include "app/ImageStacking.h"
#include "core/runtime/MP_settings.h"
#include "images/exposure.h"
#include "platform/Paths.h"
#include "tests/app/AppTestUtil.h"
#include "tests/app/ModalWatcher.h"
#include "tests/support/CoreHolder.h"

#include <FreeImage.h>
#include <QScopeGuard>
#include <QTranslator>
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QSettings>

namespace test_ImageStacking_local {

namespace st = ImageStacking;

class StackWindow : public HDRMainWindow
{
public:
    StackWindow() : HDRMainWindow(-1, QString(), QStringLiteral("test system")) {}
    int m_iKind = 4;
    QStringList m_lFiles;
    QString m_sSaveAs, m_sAskedPath, m_sAskedFilter;
    int m_iSaveAsked = 0;
    QStringList m_lQuestions;
    // The program's own save dialog instead of m_sSaveAs.
    bool m_bRealSaveDialog = false;
    // The kind box as the program shows it.
    int realKindBox() { return HDRMainWindow::askStackKind(); }

protected:
    int askStackKind() override { return m_iKind; }
    QStringList askStackFiles(const QString &, const QString &) override { return m_lFiles; }
    QString askStackSaveName(const QString &caption, const QString &path, const QString &filter) override
    {
        ++m_iSaveAsked;
        m_sAskedPath = path;
        m_sAskedFilter = filter;
        return m_bRealSaveDialog ? HDRMainWindow::askStackSaveName(caption, path, filter) : m_sSaveAs;
    }
    bool runMessageBox(QMessageBox::Icon, const QString &, const QString &text, const QString &, const QString &,
                       bool) override
    {
        m_lQuestions << text;
        return true;
    }
};

// A 64 x 48 16-bit frame: a bright square on a textured ground, shifted by
// (dx, dy).
void writeFrame(const QString &path, int dx, int dy)
{
    FIBITMAP *b = FreeImage_AllocateT(FIT_RGB16, 64, 48);
    for (int y = 0; y < 48; ++y) {
        auto *row = reinterpret_cast<FIRGB16 *>(FreeImage_GetScanLine(b, 47 - y));
        for (int x = 0; x < 64; ++x) {
            const int sx = x - dx, sy = y - dy;
            const bool square = sx >= 20 && sx < 40 && sy >= 14 && sy < 34;
            const std::uint16_t v = std::uint16_t(square ? 50000 : 10000 + ((sx / 4 + sy / 4) % 3) * 6000);
            row[x].red = row[x].green = row[x].blue = v;
        }
    }
    ASSERT_TRUE(FreeImage_Save(FIF_TIFF, b, path.toLocal8Bit().constData()));
    FreeImage_Unload(b);
}

// The core's luminance weights when a yielding holder of the core was
// asked to give way, and that holder's own yield.
float s_afWeightsAtYield[3] = {-1.0f, -1.0f, -1.0f};
MP_CoreYieldFunction s_pHolderYield = nullptr;
void NoteWeightsAndYield()
{
    MP_UI_GetLuminanzConvRGB(&s_afWeightsAtYield[0], &s_afWeightsAtYield[1], &s_afWeightsAtYield[2]);
    s_pHolderYield();
}

} // namespace test_ImageStacking_local

using namespace test_ImageStacking_local;

TEST(ImageStackingRules, NamesAveragesOrderAndFormats)
{
    EXPECT_EQ(st::DefaultName("/photos/IMG_0001.CR2", 12, 4), "IMG_0001_plus_11_Masterlight");
    EXPECT_EQ(st::DefaultName("C:\\frames\\bias.tif", 1, 1), "bias_plus_0_Masterbias");
    EXPECT_EQ(st::DefaultName("/a.b/c", 2, 2), "a_plus_1_Masterdark");

    std::vector<std::uint16_t> rgb;
    std::vector<float> floats;
    ASSERT_TRUE(st::Average({3, 65535u * 2}, 2, rgb, floats));
    EXPECT_EQ(rgb, (std::vector<std::uint16_t>{1, 65535}));
    EXPECT_EQ(floats[0], 3.0f / 65535.0f / 2.0f);
    EXPECT_EQ(floats[1], 1.0f);
    EXPECT_FALSE(st::Average({3, 4}, 0, rgb, floats)) << "no frame: no division";

    EXPECT_EQ(st::OrderedPaths({"c", "a", "b"}), QStringList({"a", "b", "c"}));
    QStringList many;
    for (int i = 30000; i >= 0; --i)
        many << QString("f%1").arg(i, 5, 10, QChar('0'));
    const QStringList kept = st::OrderedPaths(many);
    ASSERT_EQ(kept.size(), 30000);
    EXPECT_EQ(kept.first(), "f00000");
    EXPECT_EQ(kept.last(), "f29999");

    struct Case
    {
        const char *name;
        int previous, index;
    };
    const Case cases[] = {{"Result.TIF", 7, 0},  {"Result.tif32", 7, 5}, {"x.tiff", 7, 2},
                          {"Result.bmp", 7, 7},  {"", 7, 7},             {"a.PPM", 0, 9}};
    for (const Case &c : cases)
        EXPECT_EQ(st::IndexOfSavedName(c.name, c.previous), c.index) << c.name;
    EXPECT_EQ(st::FilterOfIndex(2), "TIFF 16-Bit (*.tiff)");
    EXPECT_EQ(st::FilterOfIndex(12), "");
}

class ImageStackingWindowTest : public apptest::WindowSuite<>
{
protected:
    void SetUp() override
    {
        m_pWorld = std::make_unique<apptest::ScopedWindowWorld>("stacking",
                                                                QStringList{"varnookpp_v3_000_neutral.ini"});
        w = std::make_unique<StackWindow>();
        MP_UI_GetLuminanzConvRGB(&m_fR, &m_fG, &m_fB);
        m_iOutput = MP_UI_GetShowExecuteKernelOutput();
    }
    void TearDown() override
    {
        w.reset();
        apptest::answerSaveQuestionsWithNo();
        m_pWorld.reset();
    }
    void expectStateRestored()
    {
        float r = 0, g = 0, b = 0;
        MP_UI_GetLuminanzConvRGB(&r, &g, &b);
        EXPECT_EQ(std::make_tuple(r, g, b), std::make_tuple(m_fR, m_fG, m_fB));
        EXPECT_EQ(MP_UI_GetShowExecuteKernelOutput(), m_iOutput);
    }
    QString ini() const { return platform::userFolder() + "lastsaveformat.ini"; }
    std::unique_ptr<apptest::ScopedWindowWorld> m_pWorld;
    std::unique_ptr<StackWindow> w;
    float m_fR = 0, m_fG = 0, m_fB = 0;
    int m_iOutput = 0;
};

// Four shifted light frames chosen out of order: the master is named after
// the first in sorted order, saved as a 16-bit TIFF, the format
// remembered, the core state put back, and "Ja" opens the master.
TEST_F(ImageStackingWindowTest, FourLightFramesToAMasterThatOpens)
{
    const QString dir = m_pWorld->filesFolder();
    const int shifts[4][2] = {{0, 0}, {1, 0}, {0, 1}, {-1, -1}};
    for (int i = 0; i < 4; ++i)
        writeFrame(dir + QString("/IMG_%1.tif").arg(i + 1), shifts[i][0], shifts[i][1]);
    w->m_lFiles = {dir + "/IMG_3.tif", dir + "/IMG_1.tif", dir + "/IMG_4.tif", dir + "/IMG_2.tif"};
    QDir().mkpath(dir + "/out");
    w->m_sSaveAs = dir + "/out/master.tiff";
    QMetaObject::invokeMethod(w.get(), "loadAndStackImages");

    EXPECT_EQ(w->m_iSaveAsked, 1);
    EXPECT_TRUE(w->m_sAskedPath.endsWith("/IMG_1_plus_3_Masterlight")) << w->m_sAskedPath.toStdString();
    EXPECT_EQ(w->m_sAskedFilter, "TIFF 16-Bit (*.tiff)");
    ASSERT_TRUE(QFileInfo::exists(w->m_sSaveAs));
    FIBITMAP *b = FreeImage_Load(FIF_TIFF, w->m_sSaveAs.toLocal8Bit().constData());
    ASSERT_TRUE(b);
    EXPECT_EQ(FreeImage_GetBPP(b), 48u);
    EXPECT_EQ(FreeImage_GetWidth(b), 64u);
    FreeImage_Unload(b);
    EXPECT_EQ(QSettings(ini(), QSettings::IniFormat).value("lastSavedStackFormat").toUInt(), 2u);
    EXPECT_EQ(QSettings(ini(), QSettings::IniFormat).value("lastDialogPath").toString(), dir + "/out");
    expectStateRestored();
    ASSERT_EQ(w->m_lQuestions.size(), 1);
    ASSERT_TRUE(w->m_pExposureSeries && w->m_pExposureSeries->GetCount() == 1);
    EXPECT_EQ(w->m_pExposureSeries->GetExposure(0)->m_sFilePath, w->m_sSaveAs);
}

// A run in the background that holds the core (the preview's run of the
// photograph the reset closed) is asked to give way before the command sets
// the core's weights for the frames, and the frames are summed once it has.
TEST_F(ImageStackingWindowTest, TheBackgroundRunGivesWayBeforeTheCoresSettingsChange)
{
    const QString dir = m_pWorld->filesFolder();
    writeFrame(dir + "/IMG_1.tif", 0, 0);
    writeFrame(dir + "/IMG_2.tif", 1, 0);
    w->m_lFiles = {dir + "/IMG_1.tif", dir + "/IMG_2.tif"};
    ASSERT_NE(m_fG, 1.0f / 3.0f) << "the weights the stacking sets are in force already";
    testsupport::CYieldingCoreHolder holder;
    ASSERT_TRUE(holder.Start()) << "the background run took the core";
    s_pHolderYield = MP_CoreYield().load();
    ASSERT_NE(s_pHolderYield, nullptr);
    MP_CoreYield().store(&NoteWeightsAndYield);
    QMetaObject::invokeMethod(w.get(), "loadAndStackImages");
    EXPECT_EQ(holder.Finish(), testsupport::CYieldingCoreHolder::GaveWay());
    EXPECT_EQ(std::make_tuple(s_afWeightsAtYield[0], s_afWeightsAtYield[1], s_afWeightsAtYield[2]),
              std::make_tuple(m_fR, m_fG, m_fB));
    EXPECT_EQ(w->m_iSaveAsked, 1) << "the frames were summed";
    expectStateRestored();
}

// Escape on the kind box changes nothing; frames that cannot be decoded
// give no save dialog and no question, and the core state is put back.
TEST_F(ImageStackingWindowTest, CancelledKindAndNoDecodableFrame)
{
    const QString dir = m_pWorld->filesFolder();
    w->m_iKind = 0;
    w->m_lFiles = {dir + "/a.tif"};
    QMetaObject::invokeMethod(w.get(), "loadAndStackImages");
    EXPECT_FALSE(QFileInfo::exists(ini()));
    EXPECT_EQ(w->m_iSaveAsked, 0);

    QFile bad(dir + "/a.tif");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not an image");
    bad.close();
    w->m_iKind = 1;
    QMetaObject::invokeMethod(w.get(), "loadAndStackImages");
    EXPECT_EQ(w->m_iSaveAsked, 0);
    EXPECT_TRUE(w->m_lQuestions.isEmpty());
    expectStateRestored();
}

// The save dialog suggests the master's name without an ending: kept as it
// is, the master is written with the ending of the preselected type and
// opening it is offered. A name no writer knows is refused with a message
// and the dialog comes again, so the stacked master is not lost; cancelled
// then, nothing is written and opening it is not offered.
TEST_F(ImageStackingWindowTest, TheSuggestedNameTakesTheTypesEndingAndAWrongNameIsAskedAgain)
{
    const QString dir = m_pWorld->filesFolder();
    writeFrame(dir + "/IMG_1.tif", 0, 0);
    writeFrame(dir + "/IMG_2.tif", 1, 0);
    w->m_lFiles = {dir + "/IMG_1.tif", dir + "/IMG_2.tif"};
    w->m_bRealSaveDialog = true;
    const QString open = QStringLiteral("Wollen Sie das gestapelte Ergebnisbild einladen?");
    const struct {
        QStringList answers; // typed into the dialog in turn; empty: kept as offered; "-": cancelled
        const char *written; // empty: nothing
        int refused;
    } runs[] = {{{""}, "IMG_1_plus_1_Masterlight.tiff", 0}, {{"x.bmp", "-"}, "", 1}};
    for (const auto &run : runs) {
        SCOPED_TRACE(run.answers.join('|').toStdString());
        const QStringList before = QDir(dir).entryList(QDir::Files);
        w->m_iSaveAsked = 0;
        w->m_lQuestions.clear();
        QStringList answers = run.answers;
        apptest::ModalWatcher watcher;
        watcher.m_Answer = [&answers](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            if (!dialog || answers.isEmpty())
                return false;
            const QString answer = answers.takeFirst();
            auto *poll = new QTimer(dialog);
            QObject::connect(poll, &QTimer::timeout, dialog, [dialog, poll, answer] {
                auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                if (!name || name->text().isEmpty())
                    return;
                poll->stop();
                if (answer == "-")
                    return dialog->reject();
                if (!answer.isEmpty())
                    name->setText(answer);
                QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
            });
            poll->start(10);
            return true;
        };
        QMetaObject::invokeMethod(w.get(), "loadAndStackImages");
        EXPECT_EQ(w->m_iSaveAsked, run.answers.size());
        EXPECT_EQ(w->m_lQuestions.filter("x.bmp").size(), run.refused) << w->m_lQuestions.join('\n').toStdString();
        QStringList added = QDir(dir).entryList(QDir::Files);
        for (const QString &old : before)
            added.removeAll(old);
        EXPECT_EQ(added, *run.written ? QStringList{run.written} : QStringList{});
        EXPECT_EQ(w->m_lQuestions.contains(open), *run.written != 0);
        expectStateRestored();
    }
}

// The kind box as the program shows it, to
// <build>/screenshots/stacking_kind_box.png for review: the four kinds and
// "Abbrechen", which chooses none.
TEST_F(ImageStackingWindowTest, KindBoxScreenshot)
{
    // In German, as the program shows it on a German system.
    QTranslator german;
    ASSERT_TRUE(german.load(apptest::buildDataFolder() + "translations/hdrostello_de_DE.qm"));
    QCoreApplication::installTranslator(&german);
    const auto removeTranslator = qScopeGuard([&] { QCoreApplication::removeTranslator(&german); });
    apptest::ModalWatcher watcher;
    QStringList buttons;
    bool saved = false;
    watcher.m_OnWindow = [&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            for (QAbstractButton *b : box->buttons())
                buttons << b->text();
            const QString dir = QStringLiteral(MP_BUILD_DIR) + "/screenshots/";
            QDir().mkpath(dir);
            saved = box->grab().save(dir + "stacking_kind_box.png");
        }
    };
    // Closed with its reject button, as Escape would.
    watcher.m_Answer = [](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        for (QAbstractButton *b : box ? box->buttons() : QList<QAbstractButton *>())
            if (box->buttonRole(b) == QMessageBox::RejectRole) {
                QMetaObject::invokeMethod(b, "click", Qt::QueuedConnection);
                return true;
            }
        return false;
    };
    EXPECT_EQ(w->realKindBox(), 0);
    EXPECT_TRUE(saved);
    const auto kind = [](const char *key) { return QCoreApplication::translate("CExposureSeries", key); };
    buttons.sort();
    QStringList expected{kind("Biasframes"), kind("Darkframes"), kind("Flatframes"), kind("Lightframes"),
                         kind("Abbrechen")};
    expected.sort();
    EXPECT_EQ(buttons, expected);
}
