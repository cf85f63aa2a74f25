/*
 * Checks how shortcut texts from an ini file become key sequences, first with small temporary
 * files and then with the shipped settings. A category must be set before names can be looked up,
 * and each read with a modifier is remembered under its name, so later counts depend on the reads
 * made earlier. The last two tests walk the shipped file with QSettings to get the names and ask
 * the helper for their sequences, looking for empty entries and for keys bound twice in one
 * window.
 */
#include "gui/widgets/ShortcutHelper.h"
#include "tests/gui/GuiTestUtil.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSettings>
#include <QShortcut>
#include <QWidget>

namespace {

QString writeIni(const QString &text)
{
    // Returns the path of the written file, which the helper's constructor takes.
    return guitest::writeTempFile("shortcuts", "shortcuts.ini", text);
}

} // namespace

TEST(ShortcutHelper, ThreeValueFormsAndModifiers)
{
    // The values cover a standard key, a single Qt key and plain text, then an unknown key, an
    // unknown standard key and an empty value. The last three must give an empty sequence.
    CShortcutHelper h(writeIni("[Menu]\nopen=QKeySequence::Open\nleft=Qt::Key_Left\ntext=S\nbad=Qt::Key_Nope\n"
                               "badStd=QKeySequence::Nothing\nempty=\n"));
    h.SetCategory("Menu");
    const QKeySequence open(QKeySequence::Open);
    EXPECT_EQ(h.GetShortcut("open", CShortcutHelper::eModifierNone), open);
    // A standard key already carries its own modifiers, so asking with Ctrl leaves it unchanged.
    EXPECT_EQ(h.GetShortcut("open", CShortcutHelper::eModifierCtrl), open);
    // Order matters here: the three reads of left are stored as plain, Shift and Ctrl, and the
    // index checks below rely on that.
    struct
    {
        const char *name;
        CShortcutHelper::EModifier mod;
        QKeySequence want;
    } table[] = {
        {"left", CShortcutHelper::eModifierNone, QKeySequence(Qt::Key_Left)},
        {"left", CShortcutHelper::eModifierShift, QKeySequence(Qt::SHIFT | Qt::Key_Left)},
        {"left", CShortcutHelper::eModifierCtrl, QKeySequence(Qt::CTRL | Qt::Key_Left)},
        {"text", CShortcutHelper::eModifierNone, QKeySequence(Qt::Key_S)},
        {"text", CShortcutHelper::eModifierCtrl, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"bad", CShortcutHelper::eModifierShift, QKeySequence()}, // never a bare modifier
        {"badStd", CShortcutHelper::eModifierNone, QKeySequence()},
        {"empty", CShortcutHelper::eModifierNone, QKeySequence()},
        {"missing", CShortcutHelper::eModifierNone, QKeySequence()},
    };
    for (const auto &c : table) EXPECT_EQ(h.GetShortcut(c.name, c.mod), c.want) << c.name << " " << c.mod;

    // Three sequences under one name; a repeated read adds no duplicate.
    EXPECT_EQ(h.GetNumberOfShortcuts("Menu", "left"), 3);
    EXPECT_EQ(h.GetShortcut("Menu", "left", 1), QKeySequence(Qt::SHIFT | Qt::Key_Left));
    // Valid indexes are 0 to 2; one past the end gives an empty sequence instead of an error.
    EXPECT_EQ(h.GetShortcut("Menu", "left", 3), QKeySequence());
    // Reads that gave an empty sequence leave nothing in the list, so bad and empty count 0
    // although both were read above.
    EXPECT_EQ(h.GetNumberOfShortcuts("Menu", "bad"), 0);
    EXPECT_EQ(h.GetNumberOfShortcuts("Menu", "empty"), 0);
    EXPECT_EQ(h.GetNumberOfShortcuts("Menu", "open"), 1);

    QWidget w;
    QShortcut *s = h.CreateShortcut(&w, "left", CShortcutHelper::eModifierNone);
    ASSERT_NE(s, nullptr);
    // The widget is the parent, so it owns the shortcut and deletes it.
    EXPECT_EQ(s->parent(), &w);
    EXPECT_EQ(s->context(), Qt::WindowShortcut);
    // A name without a sequence yields no shortcut object, so callers must handle a null result.
    EXPECT_EQ(h.CreateShortcut(&w, "empty", CShortcutHelper::eModifierNone), nullptr);
}

TEST(ShortcutHelper, CategoryRequiredAndCaseSensitive)
{
    // The groups differ only in case, and so do the names in them. Reading open from Menu must not
    // fall back to Open or to the other group.
    CShortcutHelper h(writeIni("[menu]\nopen=Ctrl+O\n[Menu]\nOpen=Ctrl+P\n"));
    EXPECT_TRUE(h.GetShortcut("open", CShortcutHelper::eModifierNone).isEmpty()); // no category yet
    h.SetCategory("Menu");
    EXPECT_TRUE(h.GetShortcut("open", CShortcutHelper::eModifierNone).isEmpty());
    EXPECT_EQ(h.GetShortcut("Open", CShortcutHelper::eModifierNone), QKeySequence("Ctrl+P"));
    EXPECT_EQ(h.FindCategory("menu"), nullptr);

    // A file that cannot be found behaves like an empty one: lookups give empty sequences.
    CShortcutHelper none("/nonexistent/shortcuts.ini");
    none.SetCategory("Menu");
    EXPECT_TRUE(none.GetShortcut("Open", CShortcutHelper::eModifierNone).isEmpty());
}

// Every name the program reads has a sequence in the shipped file (except the
// homepage action, which has none on purpose).
TEST(ShortcutHelper, ShippedFileAssignsEveryNamedShortcut)
{
    CShortcutHelper h(QString(MP_TEST_DATA_DIR) + "/../../resources/settings/shortcuts.ini");
    // QSettings reads the same file independently and supplies the names to be checked.
    QSettings ini(QString(MP_TEST_DATA_DIR) + "/../../resources/settings/shortcuts.ini", QSettings::IniFormat);
    const QStringList groups = ini.childGroups();
    for (const char *g : {"Menu", "Other", "StencilPainter", "HistoryViewer", "RawModule", "SelectivePainter",
                          "HDRAlgorithmBrowser", "CropWindow", "SRCompareWindow", "GeometryPainter", "ColorModule"}) {
        EXPECT_TRUE(groups.contains(g)) << g;
        h.SetCategory(g);
        // childKeys lists only the open group. Each beginGroup needs its endGroup, or the next
        // category would be looked up nested inside this one.
        ini.beginGroup(g);
        for (const QString &name : ini.childKeys()) {
            if (QString(g) == "Menu" && name == "homepageAct") continue;
            EXPECT_FALSE(h.GetShortcut(name, CShortcutHelper::eModifierNone).isEmpty()) << g << "/" << name.toStdString();
        }
        ini.endGroup();
    }
    // The loop above already read moveLeft without a modifier, so that read is repeated here and
    // the total must still be 3.
    h.SetCategory("CropWindow");
    for (auto mod : {CShortcutHelper::eModifierNone, CShortcutHelper::eModifierShift, CShortcutHelper::eModifierCtrl})
        h.GetShortcut("moveLeft", mod);
    EXPECT_EQ(h.GetNumberOfShortcuts("CropWindow", "moveLeft"), 3);
}

// One key, one action per window: no sequence of the shipped file is bound to
// two names that the same window reads. The main window reads three
// categories; every other category belongs to a window of its own. Names read
// with Shift and Ctrl as well are checked with each of their sequences.
TEST(ShortcutHelper, ShippedFileBindsEachKeyOnceInEveryWindow)
{
    const QString path = QString(MP_TEST_DATA_DIR) + "/../../resources/settings/shortcuts.ini";
    using M = CShortcutHelper::EModifier;
    const QVector<M> once = {CShortcutHelper::eModifierNone};
    const QVector<M> twice = {CShortcutHelper::eModifierNone, CShortcutHelper::eModifierShift};
    const QVector<M> thrice = {CShortcutHelper::eModifierNone, CShortcutHelper::eModifierShift,
                               CShortcutHelper::eModifierCtrl};
    const QStringList arrows = {"moveLeft", "moveRight", "moveUp", "moveDown"};
    // Gives the modifiers to try for a name. In CropWindow, moveLeft is read three ways, so its
    // Shift and Ctrl forms are also reserved in that window; a name outside these cases is read
    // plain only.
    auto modifiersOf = [&](const QString &category, const QString &name) {
        if (category == "SelectivePainter" && name == "toggleMaskOpacity") return twice;
        if ((category == "StencilPainter" || category == "CropWindow" || category == "GeometryPainter") &&
            arrows.contains(name))
            return thrice;
        return once;
    };

    QSettings ini(path, QSettings::IniFormat);
    // A file that failed to parse could list no groups, and the loops below would then pass
    // without checking anything.
    ASSERT_EQ(ini.status(), QSettings::NoError);
    QMap<QString, QStringList> windows; // window -> its categories
    for (const QString &category : ini.childGroups()) {
        const bool mainWindow = category == "Menu" || category == "PaintToolBar" || category == "Other";
        // The three main window categories share one entry and are checked against each other. Any
        // other category becomes a window under its own name, so the same key may appear in two of
        // them.
        windows[mainWindow ? QString("main window") : category].append(category);
    }
    ASSERT_TRUE(windows.contains("main window"));

    for (auto w = windows.cbegin(); w != windows.cend(); ++w) {
        // A fresh helper and owner map for each window keep sequences of one window from clashing
        // with those of another.
        CShortcutHelper helper(path);
        QMap<QKeySequence, QString> owner; // sequence -> "category/name"
        for (const QString &category : w.value()) {
            helper.SetCategory(category);
            ini.beginGroup(category);
            for (const QString &name : ini.childKeys()) {
                for (M mod : modifiersOf(category, name)) {
                    const QKeySequence seq = helper.GetShortcut(name, mod);
                    if (seq.isEmpty()) continue;
                    const QString who = category + "/" + name;
                    auto it = owner.constFind(seq);
                    // A name may meet its own sequence again, since a standard key ignores the
                    // added modifier. Only a different owner is a conflict, and the first owner
                    // then stays in the map.
                    if (it != owner.cend() && it.value() != who)
                        ADD_FAILURE() << w.key().toStdString() << ": " << seq.toString().toStdString()
                                      << " is bound to " << it.value().toStdString() << " and "
                                      << who.toStdString();
                    else
                        owner.insert(seq, who);
                }
            }
            ini.endGroup();
        }
    }
}
