#include "views/HDRHistoryView.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QVBoxLayout>

namespace {

constexpr int kThumbnail = 128;

// The thumbnail written beside an entry: "hist_N.ini" has "image_N.png".
QString ThumbnailOf(const QString &entryPath)
{
    const QFileInfo info(entryPath);
    QString name = info.completeBaseName();
    name.replace(QStringLiteral("hist_"), QStringLiteral("image_"));
    return info.path() + QLatin1Char('/') + name + QStringLiteral(".png");
}

// The name shown for an entry: the project's file name, or the first image's
// with the number of images of the series.
QString EntryTitle(const QString &entryPath)
{
    QSettings entry(entryPath, QSettings::IniFormat);
    if (entry.value(QStringLiteral("IsProject"), false).toBool())
        return QFileInfo(entry.value(QStringLiteral("ProjectPath")).toString()).fileName();
    const int images = entry.value(QStringLiteral("Images"), 0).toInt();
    const QString first = QFileInfo(entry.value(QStringLiteral("ImagePath_00000")).toString()).fileName();
    if (images <= 1)
        return first;
    return QCoreApplication::translate("HDRHistoryView", "%1 und %2 weitere").arg(first).arg(images - 1);
}

QListWidget *MakeList(QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setViewMode(QListView::IconMode);
    list->setIconSize(QSize(kThumbnail, kThumbnail));
    list->setResizeMode(QListView::Adjust);
    list->setMovement(QListView::Static);
    list->setSpacing(6);
    list->setWordWrap(true);
    list->setUniformItemSizes(true);
    return list;
}

} // namespace

HDRHistoryView::HDRHistoryView(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HDRHistoryView"));
    setWindowTitle(tr("History"));
    resize(900, 640);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Gespeicherte Projekte"), this));
    m_pProjects = MakeList(this);
    layout->addWidget(m_pProjects, 1);
    layout->addWidget(new QLabel(tr("Geöffnete Bilder"), this));
    m_pImages = MakeList(this);
    layout->addWidget(m_pImages, 1);
    auto *buttons = new QHBoxLayout;
    m_pClearButton = new QPushButton(tr("History löschen"), this);
    m_pClearButton->setToolTip(tr("Tooltip History löschen"));
    auto *closeButton = new QPushButton(tr("Schließen"), this);
    buttons->addWidget(m_pClearButton);
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);
    connect(m_pProjects, &QListWidget::itemDoubleClicked, this, &HDRHistoryView::entryDoubleClicked);
    connect(m_pImages, &QListWidget::itemDoubleClicked, this, &HDRHistoryView::entryDoubleClicked);
    connect(m_pClearButton, &QPushButton::clicked, this, &HDRHistoryView::clearClicked);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void HDRHistoryView::ResetPosition(bool projects)
{
    (projects ? m_bResetProjects : m_bResetImages) = true;
}

void HDRHistoryView::showEvent(QShowEvent *event)
{
    m_sChosenEntryPath.clear();
    Rebuild();
    QDialog::showEvent(event);
}

void HDRHistoryView::Rebuild()
{
    QStringList projects, images;
    if (m_Services.lists)
        m_Services.lists(&projects, &images);
    Fill(m_pProjects, projects, m_bResetProjects);
    Fill(m_pImages, images, m_bResetImages);
    m_pClearButton->setEnabled(!projects.isEmpty() || !images.isEmpty());
}

void HDRHistoryView::Fill(QListWidget *list, const QStringList &entries, bool &resetPosition)
{
    const int scroll = list->verticalScrollBar()->value();
    list->clear();
    // The lists come oldest first; the newest entry is shown first.
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        QString text = EntryTitle(*it);
        if (m_Services.timeDate)
            text += QLatin1Char('\n') + m_Services.timeDate(*it);
        QPixmap thumb(ThumbnailOf(*it));
        if (!thumb.isNull())
            thumb = thumb.scaled(kThumbnail, kThumbnail, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        auto *item = new QListWidgetItem(QIcon(thumb), text, list);
        item->setData(Qt::UserRole, *it);
        item->setToolTip(*it);
    }
    list->verticalScrollBar()->setValue(resetPosition ? 0 : scroll);
    resetPosition = false;
}

void HDRHistoryView::entryDoubleClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    m_sChosenEntryPath = item->data(Qt::UserRole).toString();
    accept();
}

void HDRHistoryView::clearClicked()
{
    const QString text = tr("Wollen Sie alle History Einträge endgültig löschen?");
    if (m_Services.confirm && !m_Services.confirm(text))
        return;
    if (m_Services.clearAll)
        m_Services.clearAll();
    m_bResetProjects = m_bResetImages = true;
    Rebuild();
}
