#include "views/HDRExifDockwidget.h"

#include "core/runtime/MP_settings.h"
#include "gui/widgets/HDRCollapsible.h"
#include "images/exposure.h"
#include "platform/Desktop.h"
#include "views/ViewHost.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

const char *const HDRExifDockwidget::pcMAP_BASE_URL = "https://www.openstreetmap.org/";

HDRExifDockwidget::HDRExifDockwidget(const QString &title, QWidget *parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    setMinimumSize(312, 312);
    setMaximumSize(16777215, 16777215);
    m_pMainLayout->setContentsMargins(1, 1, 1, 1);
    m_pMainLayout->setSpacing(1);
    m_pMainLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Each box is built inside the dock's content widget and each table
    // inside its box, where the layouts put them: a widget built elsewhere
    // and moved there has its style worked out again for every widget
    // below it.
    for (int i = 0; i < 8; ++i) {
        auto *box = new HDRCollapsible(m_pMainWidget);
        m_pMainLayout->addWidget(box);
        box->setStyleSheet("padding-top: 0px;");
        auto *text = new QTextBrowser(box);
        // The tables come from the image file: no links, no remote content.
        text->setOpenLinks(false);
        text->setOpenExternalLinks(false);
        box->AddWidget(text, true, true);
        text->setStyleSheet("padding-top: 6px;");
        text->setContextMenuPolicy(Qt::NoContextMenu);
        text->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
        text->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
        box->Collapse(i < 2);
        connect(box, &HDRCollapsible::collapse, this, &HDRExifDockwidget::resizeContent);
        m_apCategoryBoxes[i] = box;
        m_apCategoryTexts[i] = text;
    }

    auto *spacer = new QLabel(this);
    spacer->setFixedHeight(10);
    m_pMainLayout->addWidget(spacer);

    m_pGpsButton = new QPushButton(tr("GPS auf Google Maps öffnen"), this);
    m_pGpsButton->setToolTip("<H3><p>" + tr("tooltip GPS auf Google Maps öffnen") + "</p></H3><p></p>");
    m_pGpsButton->setFixedHeight(30);
    // As wide as its text and at the left: the tables above are wider than
    // the docked window, which would show only the middle of a full-width
    // button.
    m_pMainLayout->addWidget(m_pGpsButton, 0, Qt::AlignLeft);
    connect(m_pGpsButton, &QPushButton::clicked, this, &HDRExifDockwidget::gpsButtonClicked);

    ShowDefaultCategories();
}

void HDRExifDockwidget::ShowDefaultCategories()
{
    for (int i = 0; i < 8; ++i) {
        const bool blocked = m_apCategoryBoxes[i]->blockSignals(true);
        m_apCategoryBoxes[i]->Collapse(i < 2);
        m_apCategoryBoxes[i]->blockSignals(blocked);
    }
}

void HDRExifDockwidget::UpdateExif(CExposure *exposure)
{
    if (!exposure)
        return;
    setWindowTitle(m_sTitle + ": " + exposure->m_sFileName);
    m_Exif = exposure->GetExif();
    m_bHasExif = true;
    for (quint32 k = 1; k <= 8; ++k) {
        HDRCollapsible *box = m_apCategoryBoxes[k - 1];
        if (m_Exif.first.contains(k)) {
            // The title can hold the camera maker's name from the file; the
            // header label would read markup in it.
            box->SetHeader(m_Exif.first.value(k).toHtmlEscaped());
            m_apCategoryTexts[k - 1]->setHtml(m_Exif.second.value(k));
            box->show();
        } else {
            box->hide();
        }
    }
    resizeContent();
}

void HDRExifDockwidget::resizeContent()
{
    if (!m_bHasExif)
        return;
    int sum = 0, width = 0;
    for (quint32 k = 1; k <= 8; ++k) {
        HDRCollapsible *box = m_apCategoryBoxes[k - 1];
        if (box->isHidden())
            continue;
        const int rows = int(m_Exif.second.value(k).count(QLatin1String("<tr>"), Qt::CaseInsensitive));
        const int height = box->IsOpened() ? 17 * rows + 67 : 50;
        box->setFixedHeight(height);
        box->setFixedWidth(580);
        sum += height;
        width = std::max(width, box->width());
    }
    // The shown tables set the width, never less than the docked window's:
    // a photograph without the first category left its hidden box at the
    // default width, and the whole content was cut to it.
    m_pMainWidget->setFixedWidth(std::max(width + 20, minimumWidth() - 10));
    m_pMainWidget->setFixedHeight(sum + 50);
    setMaximumWidth(m_pMainWidget->width() + 20);
}

void HDRExifDockwidget::showEvent(QShowEvent *event)
{
    SViewSeries series;
    const bool hasGps = views::Host().GetCurrentSeries(series) && series.pMaster &&
                        !series.pMaster->GetGPSNSvalue().isEmpty();
    m_pGpsButton->setVisible(hasGps);
    HDRDockWidget::showEvent(event);
    resizeContent();
    if (isVisible()) {
        if (isFloating()) {
            setMinimumWidth(312);
            setMaximumWidth(m_pMainWidget->width() + 20);
        } else {
            setFixedWidth(312);
        }
    }
}

QUrl HDRExifDockwidget::MapUrl(const CExposure *exposure)
{
    if (!exposure)
        return QUrl();
    const QString lat = exposure->GetGPSNSvalue();
    const QString lon = exposure->GetGPSWEvalue();
    if (lat.isEmpty() || lon.isEmpty())
        return QUrl();
    const QString latSign = exposure->m_sGPSLatitudeRef == "S" ? "-" : "";
    const QString lonSign = exposure->m_sGPSLongitudeRef == "W" ? "-" : "";
    return QUrl(QString::fromLatin1(pcMAP_BASE_URL) + "#map=17/" + latSign + lat + "/" + lonSign + lon);
}

void HDRExifDockwidget::gpsButtonClicked()
{
    SViewSeries series;
    if (!views::Host().GetCurrentSeries(series) || !series.pMaster)
        return;
    // The button's visibility is decided when the dock is shown; the image
    // may have changed since. Without a position there is nothing to open.
    const QUrl url = MapUrl(series.pMaster);
    if (url.isEmpty())
        return;
    if (MP_UI_GetShowExecuteKernelOutput()) {
        std::printf("OpenURL: %s\n", url.toString().toUtf8().constData());
        std::fflush(stdout);
    }
    platform::openUrl(url);
}

void HDRExifDockwidget::closeEvent(QCloseEvent *event)
{
    emit closeClicked();
    HDRDockWidget::closeEvent(event);
}
