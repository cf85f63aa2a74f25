/*
 * Lists the program's keyboard shortcuts in a dialog and can write the same list as an HTML page
 * for the browser. CreateText() walks a fixed table of categories and names, asks the registry for
 * the keys of each entry and collects the markup in m_sText. That string is the shared state: the
 * text browser shows it and WritePage() stores it. The constructor does not fill it, so
 * CreateText() has to run before the window is of use. The button for the browser writes the page
 * afresh, then opens it.
 */
#include "gui/windows/HDRShortcutWindow.h"

#include "gui/widgets/ShortcutHelper.h"
#include "gui/windows/GuiMessages.h"
#include "platform/Desktop.h"
#include "platform/Paths.h"
#include "platform/SafeFile.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace {

const char *const kVersion = "V3.31.03465";

// The category name serves twice: as the registry's lookup key and as part of the translation
// keys. Renaming one here without the registry and the key list below would lose its shortcuts or
// its translated texts.
struct SCategory
{
    const char *name;
    QStringList names;
};

// The page's entries in page order.
const QList<SCategory> &pageEntries()
{
    // Built on the first call, not at program start. The same name may stand in several categories
    // (zoomIn is in four), so a shortcut is identified by category and name together. A new entry
    // also needs its "[Category]name" line in kPageTranslationKeys, or translation tools do not
    // find the text.
    static const QList<SCategory> entries = {
        {"Menu",
         {"helpAct", "htmlhelpAct", "newProjectAct", "openProjectAct", "saveProjectAct", "saveProjectAsAct",
          "loadImageAct", "loadExposureLatitudeAct", "saveResultImageAct", "printResultImageAct",
          "clipboardResultImageAct", "sendResultImageToAct", "exportExposureSeriesAct", "createExposureSeriesAct",
          "setUndoAct", "getUndoAct", "timelineWindowAct", "exitAct", "rawModuleAct", "postProcessingAct",
          "rawDevelopmentAct", "restoreDefaultWindowStateAct", "propertiesAct", "batchProcessingAct", "homepageAct",
          "aboutAct", "showExifAct", "showHistogramMenuAct", "showFullscreenAct", "frameColorAct"}},
        {"Other", {"zoomIn", "zoomOut", "zoomFitToScreen", "zoomActualSize", "realtimeMode", "magnifierLock"}},
        {"RawModule", {"zoomIn", "zoomOut"}},
        {"HistoryViewer", {"previousPage", "nextPage", "toStart", "toEnd", "toPrev", "toNext"}},
        {"SelectivePainter",
         {"zoomIn", "zoomOut", "zoom1To1", "paintModeAdd", "paintModeAddClip", "paintModeSubtract",
          "paintModeSubtractClip", "paintModeSmooth", "paintModePick", "paintModeFill", "brushModeFill",
          "brushModeRaycast", "brushSizeMinusA", "brushSizePlusA", "brushSizeMinusB", "brushSizePlusB",
          "brushOpacityMinus", "brushOpacityPlus", "brushEdgeDetectMinus", "brushEdgeDetectPlus", "brushSoftnessMinus",
          "brushSoftnessPlus", "undo", "redo", "toggleMaskOpacity"}},
        {"StencilPainter",
         {"zoomIn", "zoomOut", "moveLeft", "moveRight", "moveUp", "moveDown", "selectPrevious", "selectNext",
          "enableStencils", "newStencil", "deleteSelected", "sizePlus", "sizeMinus"}},
        {"CropWindow", {"moveLeft", "moveRight", "moveUp", "moveDown"}},
    };
    return entries;
}

// The page's headings, descriptions and key names are composed from the
// category and shortcut names at run time; this list names every one of
// them for the translation tools.
[[maybe_unused]] const char *const kPageTranslationKeys[] = {
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "Category [Menu]"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]helpAct"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]htmlhelpAct"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]newprojectact"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]openProjectAct"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]saveProjectAct"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]saveProjectAsAct"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]loadImageAct"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]loadExposureLatitudeAct"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]saveResultImageAct"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]printResultImageAct"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]clipboardResultImageAct"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]sendResultImageToAct"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]exportExposureSeriesAct"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]createExposureSeriesAct"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]setUndoAct"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]getUndoAct"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]timelineWindowAct"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]exitAct"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]rawModuleAct"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]postProcessingAct"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]rawDevelopmentAct"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]restoreDefaultWindowStateAct"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]propertiesAct"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]batchProcessingAct"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]homepageAct"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]aboutAct"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]showExifAct"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]showHistogramMenuAct"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]showFullscreenAct"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Menu]frameColorAct"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "Category [Other]"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Other]zoomIn"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Other]zoomOut"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Other]zoomFitToScreen"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Other]zoomActualSize"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Other]realtimeMode"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[Other]magnifierLock"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "Category [RawModule]"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[RawModule]zoomIn"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[RawModule]zoomOut"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "Category [HistoryViewer]"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[HistoryViewer]previousPage"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[HistoryViewer]nextPage"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[HistoryViewer]toStart"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[HistoryViewer]toEnd"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[HistoryViewer]toPrev"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[HistoryViewer]toNext"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "Category [SelectivePainter]"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]zoomIn"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]zoomOut"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]zoom1To1"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]paintModeAdd"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]paintModeAddClip"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]paintModeSubtract"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]paintModeSubtractClip"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]paintModeSmooth"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]paintModePick"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]paintModeFill"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]brushModeFill"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]brushModeRaycast"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]brushSizeMinusA"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]brushSizePlusA"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]brushSizeMinusB"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]brushSizePlusB"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]brushOpacityMinus"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]brushOpacityPlus"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]brushEdgeDetectMinus"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]brushEdgeDetectPlus"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]brushSoftnessMinus"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]brushSoftnessPlus"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]undo"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]redo"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[SelectivePainter]toggleMaskOpacity"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "Category [StencilPainter]"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[StencilPainter]zoomIn"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[StencilPainter]zoomOut"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[StencilPainter]moveLeft"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[StencilPainter]moveRight"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[StencilPainter]moveUp"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[StencilPainter]moveDown"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[StencilPainter]selectPrevious"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[StencilPainter]selectNext"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[StencilPainter]enableStencils"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[StencilPainter]newStencil"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[StencilPainter]deleteSelected"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[StencilPainter]sizePlus"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[StencilPainter]sizeMinus"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "Category [CropWindow]"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[CropWindow]moveLeft"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[CropWindow]moveRight"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[CropWindow]moveUp"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "[CropWindow]moveDown"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_PgU"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_PgD"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_Up"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_Down"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_Left"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_Right"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_Shift"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_Alt"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_Ctrl"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_Del"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_Space"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_Enter"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_Home"),
    QT_TRANSLATE_NOOP("HDRShortcutWindow", "KEY_End"),
};

} // namespace

HDRShortcutWindow::HDRShortcutWindow(QWidget *parent) : HDRInfoDialog(parent)
{
    setWindowTitle(tr("Shortcut Window Title"));

    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen a size of 1280 x 800 is assumed, which leads to a text area of 560
    // x 280.
    const QSize text = TextSize(screen ? screen->geometry().size() : QSize(1280, 800));
    m_iTextWidth = text.width();
    m_iTextHeight = text.height();

    auto *layout = new QVBoxLayout;
    m_pMainLayout->addLayout(layout);
    m_pMainLayout->setAlignment(layout, Qt::AlignHCenter | Qt::AlignTop);

    m_pTextBrowser = new QTextBrowser(this);
    m_pTextBrowser->setReadOnly(true);
    // The size is fixed, so a page longer than the area scrolls inside it and the dialog does not
    // grow with the number of shortcuts.
    m_pTextBrowser->setFixedSize(m_iTextWidth, m_iTextHeight);
    m_pTextBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    // The scroll bars are widgets with context menus of their own, so the policy set on the
    // browser does not cover them.
    m_pTextBrowser->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pTextBrowser->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    layout->addWidget(m_pTextBrowser);

    auto *row = new QHBoxLayout;
    layout->addLayout(row);
    m_pBrowserButton = new QPushButton(tr("im Browser öffnen"), this);
    m_pBrowserButton->setFixedSize(156, 34);
    m_pBrowserButton->setToolTip("<H3><p>" + tr("Tooltip im Browser öffnen") + "</p></H3><p></p>");
    connect(m_pBrowserButton, &QPushButton::clicked, this, &HDRShortcutWindow::browserClicked);
    row->addWidget(m_pBrowserButton, 0, Qt::AlignLeft | Qt::AlignBottom);

    m_pCloseButton = new QPushButton(tr("Schließen"), this);
    m_pCloseButton->setFixedSize(156, 34);
    m_pCloseButton->setToolTip("<H3><p>" + tr("Shortcut Window verlassen") + "</p></H3><p></p>");
    connect(m_pCloseButton, &QPushButton::clicked, this, &HDRShortcutWindow::confirmClicked);
    row->addWidget(m_pCloseButton, 0, Qt::AlignRight | Qt::AlignBottom);
}

// Derives both sides from the screen height, the width being about twice the height. It tries 70
// percent first and goes down in steps of 5 to 10 percent, stopping as soon as the height of the
// text area is below the screen width. If no step meets that, the 10 percent size is returned.
QSize HDRShortcutWindow::TextSize(const QSize &screen)
{
    int w = 0, h = 0;
    for (int i = 0; i < 13; ++i) {
        // 0.7, 0.65, ... taken afresh each step so no rounding piles up.
        const double f = (70 - 5 * i) / 100.0;
        w = int(std::trunc(f * screen.height()));
        h = int(std::trunc(f * screen.height() * 0.5));
        // Ordinary screens stop at the first step: 1280 x 800 gives w = 560, h = 280. A screen
        // 1000 wide and 3000 high needs a second one: 70 percent gives h = 1050, which is too
        // much, then 65 percent gives w = 1950, h = 975.
        if (h < screen.width()) break;
    }
    return QSize(w, h);
}

// Rebuilds the whole page from the registry's present state, so it has to be called again after
// shortcuts change. Clearing first keeps a second call from appending a second list.
void HDRShortcutWindow::CreateText(CShortcutHelper *registry)
{
    m_sText.clear();
    // With no registry the stored text stays empty, while the text browser keeps what it showed
    // before.
    if (!registry) return;

    // All five places are filled by one arg() call, so a percent sign inside a translated name is
    // not taken for another placeholder. Places 3 and 5 are empty, and the line ends in "-
    // V3.31.03465".
    const QString header = QString("%1 %2 -%3 %4%5")
                               .arg(QCoreApplication::translate("Program", "VERSION_NAME VARNOOK"),
                                    QCoreApplication::translate("Program", "VARNOOK VERSION_PRO"), QString(),
                                    kVersion, QString());
    m_sText += "<center><p><font size=6><b>" + tr("Shortcut Title").toHtmlEscaped() + "</b></font></p></center>";
    m_sText += "<center><p><font size=5>" + header.toHtmlEscaped() + "</font></p></center>";

    for (const SCategory &category : pageEntries()) {
        const QString cat = QLatin1String(category.name);
        const QString heading = "Category [" + cat + "]";
        // The key is put together at run time and has to match an entry of kPageTranslationKeys
        // exactly; otherwise tr() returns the key itself and the page shows "Category [Menu]". The
        // temporary from toUtf8() lives to the end of the statement, so the pointer stays valid
        // during the call. The heading appears even if none of the category's entries has a
        // shortcut.
        m_sText += "<br><center><p><font size=6><u>" + tr(heading.toUtf8().constData()).toHtmlEscaped() +
                   "</u></font></p></center>";
        for (const QString &name : category.names) {
            // The one description key that does not keep the name's case.
            const QString key = "[" + cat + "]" + (name == "newProjectAct" ? QString("newprojectact") : name);
            // Only the description uses the altered key; the registry is still asked for the name
            // as it stands in the table, "newProjectAct".
            AddShortcutEntryToText(cat, name, tr(key.toUtf8().constData()), registry);
        }
    }
    m_sText += "<br>";
    // The browser gets the page in one piece once it is complete. m_sText is kept afterwards,
    // because WritePage() needs the same markup.
    m_pTextBrowser->setHtml(m_sText);
}

// Turns a key sequence into readable, translated text: keys of one chord are parted by spaces,
// chords by commas. "Ctrl+K, Ctrl+C" becomes the translated name of Ctrl, then K, a comma, and the
// same again with C. An empty sequence gives an empty string.
QString HDRShortcutWindow::ShortcutText(const QKeySequence &sequence) const
{
    // Every key of a chord is named on its own, through the table's
    // translation keys: a translated name ("Umschalt") is never taken for
    // part of another key's name ("Alt").
    static const char *const names[][2] = {
        {"PgUp", "KEY_PgU"},     {"PgDown", "KEY_PgD"}, {"Up", "KEY_Up"},       {"Down", "KEY_Down"},
        {"Left", "KEY_Left"},    {"Right", "KEY_Right"}, {"Shift", "KEY_Shift"}, {"Alt", "KEY_Alt"},
        {"Ctrl", "KEY_Ctrl"},    {"Del", "KEY_Del"},    {"Space", "KEY_Space"}, {"Enter", "KEY_Enter"},
        {"Home", "KEY_Home"},    {"End", "KEY_End"}};
    // Compares the complete key, ignoring case, so "Up" does not match within "PgUp". A key
    // outside the table, such as "F5" or "A", is returned unchanged.
    const auto name = [this](const QString &key) {
        for (const auto &n : names)
            if (key.compare(QLatin1String(n[0]), Qt::CaseInsensitive) == 0)
                return tr(n[1]);
        return key;
    };
    QStringList chords;
    for (int i = 0; i < sequence.count(); ++i) {
        // The portable form uses English names whatever the interface language is. The native form
        // may be translated, and then neither the prefixes below nor the table would match.
        QString chord = QKeySequence(sequence[i]).toString(QKeySequence::PortableText);
        QStringList keys;
        // Modifiers stand before the key, each followed by "+"; the key
        // itself may be "+".
        for (bool more = true; more;) {
            more = false;
            // One pass may miss a modifier whose place in the text differs from this list. With
            // "Alt+Shift+X" the first pass tests Shift too early and removes only Alt; the second
            // then removes Shift. The outer loop ends after a pass that removes nothing.
            for (const char *mod : {"Ctrl+", "Shift+", "Alt+", "Meta+", "Cmd+"}) {
                const QLatin1String prefix(mod);
                // The chord must be longer than the prefix, so something is left to name as the
                // key. "Ctrl++" loses "Ctrl+" and leaves "+", which matches no prefix and is kept
                // as the key.
                if (chord.size() > prefix.size() && chord.startsWith(prefix, Qt::CaseInsensitive)) {
                    // One character less than the prefix drops the "+", so "Ctrl" is looked up and
                    // not "Ctrl+".
                    keys << name(chord.left(prefix.size() - 1));
                    chord.remove(0, prefix.size());
                    more = true;
                }
            }
        }
        keys << name(chord);
        chords << keys.join(QLatin1Char(' '));
    }
    return chords.join(QStringLiteral(", "));
}

// Appends one centred entry to m_sText: the description, and below it in bold the shortcuts
// registered for that name. It relies on CreateText() having cleared the string and written the
// headings.
void HDRShortcutWindow::AddShortcutEntryToText(const QString &category, const QString &name,
                                               const QString &description, CShortcutHelper *registry)
{
    if (!registry) return;
    const int n = registry->GetNumberOfShortcuts(category, name);
    // A name without shortcuts is left out altogether, so the page shows no description with
    // nothing below it.
    if (n == 0) return;
    // Key texts such as "<" or "&" and translated descriptions are text, not
    // markup.
    QString entry = "<center><p><font size=5>" + description.toHtmlEscaped() + "</font><br><font size=4><b>";
    for (int i = 0; i < n; ++i) {
        // The separator goes before every shortcut but the first, so two alternatives are parted
        // by one comma and a single one has none.
        if (i > 0) entry += ", ";
        entry += ShortcutText(registry->GetShortcut(category, name, i)).toHtmlEscaped();
    }
    entry += "</b></font></p></center>";
    m_sText += entry;
}

// The file name is appended directly, so userFolder() has to end with a separator.
QString HDRShortcutWindow::PagePath() { return platform::userFolder() + "shortcuts.html"; }

// Writes the text last built by CreateText() and reports whether the page is in place. False means
// that the path was refused, the file could not be opened or the commit failed; browserClicked()
// opens nothing in these cases.
bool HDRShortcutWindow::WritePage(const QString &path) const
{
    // The page is never written where a link leads out of the per-user
    // folder.
    if (!platform::linkLeavingUserFolder(path).isEmpty()) return false;
    platform::CSafeFile file(path);
    if (!file.open()) return false;
    // The byte order mark tells the browser the page is UTF-8; without it
    // translated descriptions with umlauts would show garbled.
    file.write(QByteArray("\xEF\xBB\xBF<font face=Arial,Verdana>"));
    // The encoding has to agree with the byte order mark written just before it.
    file.write(m_sText.toUtf8());
    file.write(QByteArray("\n"));
    // Results of the single writes are not looked at here, so commit() alone decides what the
    // caller learns once the file is open.
    return file.commit();
}

// Runs three steps that depend on each other: make sure the folder exists, write the page into it,
// open it. The page is written on each click, so the browser does not show a list older than the
// one in the window.
void HDRShortcutWindow::browserClicked()
{
    // A page that cannot be written opens no browser; the old page stays.
    if (!platform::ensureUserFolder()) return;
    const QString path = PagePath();
    if (!WritePage(path)) return;
    // Without an opener on the desktop the user is told where the page is.
    if (!platform::openLocalFile(path))
        GUI::Warning(this, tr("Shortcut Window Title"), GUI::AddressNotOpenedText(path), tr("Ok"), true);
}

void HDRShortcutWindow::confirmClicked() { close(); }

// Meant for closing from code, and ends the dialog with the rejected result.
void HDRShortcutWindow::CloseControlled() { reject(); }

// This and done() call QDialog directly, so any handling that HDRInfoDialog has for these two
// functions is passed over.
void HDRShortcutWindow::showEvent(QShowEvent *event) { QDialog::showEvent(event); }

void HDRShortcutWindow::done(int r) { QDialog::done(r); }
