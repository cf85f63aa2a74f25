#include "gui/windows/HDRShortcutWindow.h"

#include "gui/widgets/ShortcutHelper.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace {

const char *const kVersion = "V3.31.03465";

struct SCategory
{
    const char *name;
    QStringList names;
};

// The page's entries in page order.
const QList<SCategory> &pageEntries()
{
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
          "brushModeRaycast", "brushSizeMinusB", "brushSizePlusB", "brushOpacityMinus", "brushOpacityPlus",
          "brushEdgeDetectMinus", "brushEdgeDetectPlus", "brushSoftnessMinus", "brushSoftnessPlus", "undo",
          "toggleMaskOpacity"}},
        {"StencilPainter",
         {"zoomIn", "zoomOut", "moveLeft", "moveRight", "moveUp", "moveDown", "selectPrevious", "selectNext",
          "enableStencils", "newStencil", "deleteSelected", "sizePlus", "sizeMinus"}},
        {"CropWindow", {"moveLeft", "moveRight", "moveUp", "moveDown"}},
    };
    return entries;
}

} // namespace

HDRShortcutWindow::HDRShortcutWindow(QWidget *parent) : HDRInfoDialog(parent)
{
    setWindowTitle(tr("Shortcut Window Title"));

    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize text = TextSize(screen ? screen->geometry().size() : QSize(1280, 800));
    m_iTextWidth = text.width();
    m_iTextHeight = text.height();

    auto *layout = new QVBoxLayout;
    m_pMainLayout->addLayout(layout);
    m_pMainLayout->setAlignment(layout, Qt::AlignHCenter | Qt::AlignTop);

    m_pTextBrowser = new QTextBrowser(this);
    m_pTextBrowser->setReadOnly(true);
    m_pTextBrowser->setFixedSize(m_iTextWidth, m_iTextHeight);
    m_pTextBrowser->setContextMenuPolicy(Qt::NoContextMenu);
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

QSize HDRShortcutWindow::TextSize(const QSize &screen)
{
    int w = 0, h = 0;
    for (int i = 0; i < 13; ++i) {
        // 0.7, 0.65, ... taken afresh each step so no rounding piles up.
        const double f = (70 - 5 * i) / 100.0;
        w = int(std::trunc(f * screen.height()));
        h = int(std::trunc(f * screen.height() * 0.5));
        if (h < screen.width()) break;
    }
    return QSize(w, h);
}

void HDRShortcutWindow::CreateText(CShortcutHelper *registry)
{
    m_sText.clear();
    if (!registry) return;

    const QString header = QString("%1 %2 -%3 %4%5")
                               .arg(QCoreApplication::translate("Program", "VERSION_NAME VARNOOK"),
                                    QCoreApplication::translate("Program", "VARNOOK VERSION_PRO"), QString(),
                                    kVersion, QString());
    m_sText += "<center><p><font size=6><b>" + tr("Shortcut Title").toHtmlEscaped() + "</b></font></p></center>";
    m_sText += "<center><p><font size=5>" + header.toHtmlEscaped() + "</font></p></center>";

    for (const SCategory &category : pageEntries()) {
        const QString cat = QLatin1String(category.name);
        const QString heading = "Category [" + cat + "]";
        m_sText += "<br><center><p><font size=6><u>" + tr(heading.toUtf8().constData()).toHtmlEscaped() +
                   "</u></font></p></center>";
        for (const QString &name : category.names) {
            // The one description key that does not keep the name's case.
            const QString key = "[" + cat + "]" + (name == "newProjectAct" ? QString("newprojectact") : name);
            AddShortcutEntryToText(cat, name, tr(key.toUtf8().constData()), registry);
        }
    }
    m_sText += "<br>";
    m_pTextBrowser->setHtml(m_sText);
}

QString HDRShortcutWindow::ShortcutText(const QKeySequence &sequence) const
{
    QString s = sequence.toString(QKeySequence::PortableText);
    const Qt::CaseSensitivity ci = Qt::CaseInsensitive;
    for (const char *mod : {"Ctrl", "Shift", "Alt", "Cmd"})
        s.replace(QString(mod) + "+", QString(mod) + " ", ci);
    const char *const keys[][2] = {{"PgUp", "KEY_PgU"}, {"PgDown", "KEY_PgD"}, {"Up", "KEY_Up"},
                                   {"Down", "KEY_Down"}, {"Left", "KEY_Left"}, {"Right", "KEY_Right"}};
    for (const auto &k : keys) s.replace(k[0], k[1], ci);
    for (const auto &k : keys) s.replace(k[1], tr(k[1]), ci);
    const char *const words[][2] = {{"Shift", "KEY_Shift"}, {"Alt", "KEY_Alt"},     {"Ctrl", "KEY_Ctrl"},
                                    {"Del", "KEY_Del"},     {"Space", "KEY_Space"}, {"Enter", "KEY_Enter"},
                                    {"Home", "KEY_Home"},   {"End", "KEY_End"}};
    for (const auto &w : words) s.replace(w[0], tr(w[1]), ci);
    return s;
}

void HDRShortcutWindow::AddShortcutEntryToText(const QString &category, const QString &name,
                                               const QString &description, CShortcutHelper *registry)
{
    if (!registry) return;
    const int n = registry->GetNumberOfShortcuts(category, name);
    if (n == 0) return;
    // Key texts such as "<" or "&" and translated descriptions are text, not
    // markup.
    QString entry = "<center><p><font size=5>" + description.toHtmlEscaped() + "</font><br><font size=4><b>";
    for (int i = 0; i < n; ++i) {
        if (i > 0) entry += ", ";
        entry += ShortcutText(registry->GetShortcut(category, name, i)).toHtmlEscaped();
    }
    entry += "</b></font></p></center>";
    m_sText += entry;
}

QString HDRShortcutWindow::PagePath() { return platform::userFolder() + "shortcuts.html"; }

bool HDRShortcutWindow::WritePage(const QString &path) const
{
    // QSaveFile replaces the file a link points at; the page is never
    // written through a link out of the per-user folder.
    if (!platform::linkLeavingUserFolder(path).isEmpty()) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // The byte order mark tells the browser the page is UTF-8; without it
    // translated descriptions with umlauts would show garbled.
    file.write("\xEF\xBB\xBF<font face=Arial,Verdana>");
    file.write(m_sText.toUtf8());
    file.write("\n");
    return file.commit();
}

void HDRShortcutWindow::browserClicked()
{
    // A page that cannot be written opens no browser; the old page stays.
    if (!platform::ensureUserFolder()) return;
    const QString path = PagePath();
    if (!WritePage(path)) return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void HDRShortcutWindow::confirmClicked() { close(); }

void HDRShortcutWindow::CloseControlled() { reject(); }

void HDRShortcutWindow::showEvent(QShowEvent *event) { QDialog::showEvent(event); }

void HDRShortcutWindow::done(int r) { QDialog::done(r); }
