/*
 * Shows HTML in a text browser inside the base dock's content widget and keeps the size of dock
 * and browser under its own control. UpdateText fills the view, and PreloadPictures can then load
 * the pictures of that text ahead of its layout. Two flags steer the rest: the fixed-size flag
 * sets the dock's outer limits, the title-screen flag the inner margins and the centred scroll
 * position. Both take effect again in showEvent, and resizeEvent refits the inner widgets to the
 * new size.
 */
#include "views/HDRInfoDockWidget.h"

#include "platform/Desktop.h"

#include <QCloseEvent>
#include <algorithm>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

// The constructor does not set this; the destructor clears it only when it points to the dock
// being destroyed.
HDRInfoDockWidget *g_pInfoDockWidget = nullptr;

namespace {
constexpr int kSideWidth = 312;
constexpr int kStripHeight = 193;
constexpr int kMinHeight = 200;
} // namespace

HDRInfoDockWidget::HDRInfoDockWidget(const QString &title, QWidget *parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
    setAllowedAreas(Qt::AllDockWidgetAreas);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);

    // Built in the content widget its layout puts it in: a view built
    // elsewhere and moved there has its style worked out again for every
    // part.
    m_pTextView = new QTextBrowser(m_pMainWidget);
    m_pTextView->setReadOnly(true);
    m_pTextView->setContextMenuPolicy(Qt::NoContextMenu);
    // Links leave the program through the desktop's URL opener, which takes
    // web addresses only; the view itself never follows a link.
    m_pTextView->setOpenLinks(false);
    m_pTextView->setOpenExternalLinks(false);
    connect(m_pTextView, &QTextBrowser::anchorClicked, this, &HDRInfoDockWidget::LinkClicked);
    m_pMainLayout->addWidget(m_pTextView);
}

HDRInfoDockWidget::~HDRInfoDockWidget()
{
    // Both global pointers are compared first, so that destroying one instance does not unregister
    // another that is still in use.
    if (GUI::InfoDockServices() == this)
        GUI::SetInfoDockServices(nullptr);
    if (g_pInfoDockWidget == this)
        g_pInfoDockWidget = nullptr;
}

// A tiny hint leaves the size to the minimum and maximum limits and the main window's layout.
QSize HDRInfoDockWidget::sizeHint() const { return QSize(1, 1); }

void HDRInfoDockWidget::UpdateText(const QString &html)
{
    m_sText = html;
    m_pTextView->setHtml(html);
}

// Walks the text fragments and asks the document for the picture behind each image format. A
// picture that does not load is not counted.
int HDRInfoDockWidget::PreloadPictures()
{
    QTextDocument *document = m_pTextView->document();
    int pictures = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            // Named as the document's picture handler asks for it.
            QString name = format.toImageFormat().name();
            // ":/a.png" becomes "qrc:/a.png"; under another name the layout would not find the
            // loaded picture.
            if (name.startsWith(QLatin1String(":/")))
                name.prepend(QLatin1String("qrc"));
            if (document->resource(QTextDocument::ImageResource, QUrl(name)).isValid())
                ++pictures;
        }
    m_iPreloadedPictures = pictures;
    return pictures;
}

// This is the document written out again by Qt, so it can differ from the string given to
// UpdateText, which Text() returns.
QString HDRInfoDockWidget::GetInfoHtml() const { return m_pTextView->toHtml(); }

void HDRInfoDockWidget::LinkClicked(const QUrl &url) { platform::openUrl(url); }

void HDRInfoDockWidget::EnableFixedSize(bool on)
{
    m_bFixedSize = on;
    if (on) {
        ApplyFixedSize();
        return;
    }
    // Both limits must be lifted, since a fixed width or height sets minimum and maximum alike.
    setMinimumSize(1, 1);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void HDRInfoDockWidget::ApplyFixedSize()
{
    // A hidden dock keeps its limits for now; showEvent calls this again.
    if (!m_bFixedSize || !isVisible())
        return;
    if (isFloating()) {
        setMinimumSize(kSideWidth, kMinHeight);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        return;
    }
    // Without a main window as parent the area is none, which takes the side column branch below.
    auto *window = qobject_cast<QMainWindow *>(parentWidget());
    const Qt::DockWidgetArea area = window ? window->dockWidgetArea(this) : Qt::NoDockWidgetArea;
    if (area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea) {
        // Frees the width, which an earlier stay at a side may have fixed at 312.
        setMinimumWidth(1);
        setMaximumWidth(QWIDGETSIZE_MAX);
        setFixedHeight(kStripHeight);
    } else {
        setFixedWidth(kSideWidth);
        setMinimumHeight(kMinHeight);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

void HDRInfoDockWidget::CentreTitleScreen()
{
    // The start screen shows the middle of its content without bars, in the
    // view as in the dock's own scroll area.
    for (QAbstractScrollArea *area : {static_cast<QAbstractScrollArea *>(m_pTextView),
                                      static_cast<QAbstractScrollArea *>(m_pScrollArea)}) {
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    QScrollBar *v = m_pTextView->verticalScrollBar();
    QScrollBar *h = m_pTextView->horizontalScrollBar();
    // Half the scroll range shows the middle: a maximum of 301 gives 150, and content that fits
    // gives 0.
    v->setValue(int(v->maximum() * 0.5));
    h->setValue(int(h->maximum() * 0.5));
    v->hide();
    h->hide();
}

void HDRInfoDockWidget::showEvent(QShowEvent *event)
{
    if (m_bTitleScreen)
        CentreTitleScreen();
    ApplyFixedSize();
    HDRDockWidget::showEvent(event);
}

void HDRInfoDockWidget::resizeEvent(QResizeEvent *event)
{
    const int w = event->size().width(), h = event->size().height();
    if (m_bTitleScreen) {
        // The lower bound of 1 keeps a very small dock from asking for a negative size. A 400 x
        // 300 event gives 390 x 290 here and 390 x 292 for the view.
        m_pMainWidget->setFixedSize(std::max(1, w - 10), std::max(1, h - 10));
        m_pTextView->setFixedSize(m_pMainWidget->width(), m_pMainWidget->height() + 2);
        // Comes after the resizing, because the scroll ranges depend on the view's size.
        CentreTitleScreen();
    } else {
        // A 400 x 300 event gives 390 x 270 here and 380 x 270 for the view.
        m_pMainWidget->setFixedSize(std::max(1, w - 10), std::max(1, h - 30));
        m_pTextView->setFixedSize(std::max(1, m_pMainWidget->width() - 10), m_pMainWidget->height());
    }
    HDRDockWidget::resizeEvent(event);
}

void HDRInfoDockWidget::paintEvent(QPaintEvent *event) { HDRDockWidget::paintEvent(event); }

void HDRInfoDockWidget::closeEvent(QCloseEvent *event)
{
    // Sent before the base class handles the event, and also when code calls close().
    emit closeClicked();
    HDRDockWidget::closeEvent(event);
}
