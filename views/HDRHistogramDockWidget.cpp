/*
 * Lays out five check boxes in a row above a fixed-size picture label and reduces what the user
 * does there to argument-free signals. A toggle passes through checkBoxToggled and a press on the
 * label through labelClicked. No state is sent along, so a receiver reads the check boxes through
 * the public members and hands the finished picture back through SetPixmap.
 */
#include "views/HDRHistogramDockWidget.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

void _QLabel::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    emit clicked();
}

HDRHistogramDockWidget::HDRHistogramDockWidget(const QString &title, QWidget *parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    m_pMainLayout->setSizeConstraint(QLayout::SetFixedSize);
    auto *row = new QHBoxLayout;
    m_pMainLayout->addLayout(row);

    struct SBox
    {
        QCheckBox **box;
        const char *label;
        const char *tooltip;
        bool checked;
        const char *style;
    };
    // QT_TR_NOOP only marks the texts for translation; tr() in the loop looks them up.
    const SBox boxes[5] = {
        {&m_pLuminanceCheckBox, QT_TR_NOOP("Luminanz"), QT_TR_NOOP("tooltip Histogramm Luminanz"), true, nullptr},
        {&m_pRedCheckBox, QT_TR_NOOP("R"), QT_TR_NOOP("tooltip Histogramm Rotanteil"), true,
         "QCheckBox { color: red; }"},
        {&m_pGreenCheckBox, QT_TR_NOOP("G"), QT_TR_NOOP("tooltip Histogramm Grünanteil"), true,
         "QCheckBox { color: green; }"},
        {&m_pBlueCheckBox, QT_TR_NOOP("B"), QT_TR_NOOP("tooltip Histogramm Blauanteil"), true,
         "QCheckBox { color: blue; }"},
        {&m_pCumulativeCheckBox, QT_TR_NOOP("kumulativ"), QT_TR_NOOP("tooltip Histogramm kumulativ"), false, nullptr},
    };
    for (const SBox &b : boxes) {
        auto *box = new QCheckBox(tr(b.label), this);
        row->addWidget(box, 0);
        box->setToolTip("<H3><p>" + tr(b.tooltip) + "</p></H3><p></p>");
        box->setChecked(b.checked);
        if (b.style)
            box->setStyleSheet(QString::fromLatin1(b.style));
        // Connected after setChecked, so the initial states emit no updateHistogram while later
        // members are still null.
        connect(box, &QCheckBox::toggled, this, &HDRHistogramDockWidget::checkBoxToggled);
        *b.box = box;
    }

    m_pHistogramLabel = new _QLabel(this);
    m_pMainLayout->addWidget(m_pHistogramLabel, 0);
    m_pHistogramLabel->setFixedSize(270, 160);
    connect(m_pHistogramLabel, &_QLabel::clicked, this, &HDRHistogramDockWidget::labelClicked);

    // Must come before the height is read: contents 200 high give a dock fixed at 225.
    m_pMainWidget->adjustSize();
    setFixedHeight(m_pMainWidget->height() + 25);
}

HDRHistogramDockWidget::~HDRHistogramDockWidget() = default;

void HDRHistogramDockWidget::SetPixmap(const QPixmap &pixmap) { m_pHistogramLabel->setPixmap(pixmap); }

void HDRHistogramDockWidget::checkBoxToggled() { emit updateHistogram(); }

void HDRHistogramDockWidget::labelClicked() { emit showHistogram(); }

void HDRHistogramDockWidget::closeEvent(QCloseEvent *event)
{
    // Emitted before the base class handles the event, so directly connected receivers run first.
    emit closeClicked();
    QDockWidget::closeEvent(event);
}
