#include "tools/ToolWindows.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

std::function<int(HDRBatchWindow &)> &modalRunner()
{
    static std::function<int(HDRBatchWindow &)> runner;
    return runner;
}

// The picture kinds the browser lists, as name patterns.
const QStringList &pictureNamePatterns()
{
    static const QStringList patterns = {
        "*.jpg", "*.jpeg", "*.jp2", "*.jif", "*.tif", "*.tiff", "*.png", "*.bmp", "*.psd", "*.pcx", "*.tga",
        "*.exr", "*.hdr", "*.pfm", "*.jxr", "*.hdp", "*.wdp", "*.dng", "*.cr2", "*.crw", "*.raf", "*.fff",
        "*.3fr", "*.rwl", "*.kdc", "*.dcr", "*.iiq", "*.mrw", "*.nef", "*.nrw", "*.orf", "*.rw2", "*.raw",
        "*.pef", "*.x3f", "*.srw", "*.sr2", "*.srf", "*.arw", "*.pcd", "*.ppm"};
    return patterns;
}

} // namespace

HDRBatchWindow::HDRBatchWindow(QWidget *parent, QWidget *, QWidget *) : QDialog(parent)
{
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *folderRow = new QHBoxLayout;
    m_pFolderEdit = new QLineEdit(this);
    auto *chooseFolder = new QPushButton(QStringLiteral("..."), this);
    folderRow->addWidget(m_pFolderEdit);
    folderRow->addWidget(chooseFolder);
    layout->addLayout(folderRow);
    m_pList = new QListWidget(this);
    layout->addWidget(m_pList);
    auto *buttons = new QHBoxLayout;
    auto *open = new QPushButton(tr("Als Projekt öffnen"), this);
    auto *close = new QPushButton(tr("Schließen"), this);
    buttons->addStretch();
    buttons->addWidget(open);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(chooseFolder, &QPushButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(this, tr("Ordner wählen"), sourceFolder());
        if (!folder.isEmpty())
            setDragDropFolder(folder);
    });
    connect(m_pFolderEdit, &QLineEdit::editingFinished, this, &HDRBatchWindow::refreshList);
    connect(m_pList, &QListWidget::itemDoubleClicked, this, &HDRBatchWindow::openSelectedAsProject);
    connect(open, &QPushButton::clicked, this, &HDRBatchWindow::openSelectedAsProject);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    setWindowMode(0);
}

void HDRBatchWindow::setWindowMode(int mode)
{
    m_iWindowMode = mode;
    setWindowTitle(mode == 0 ? tr("Stapelverarbeitung") : tr("Bilddaten-Browser"));
}

void HDRBatchWindow::setDragDropFolder(const QString &folder)
{
    m_pFolderEdit->setText(folder);
    refreshList();
}

QString HDRBatchWindow::sourceFolder() const { return m_pFolderEdit->text(); }

void HDRBatchWindow::refreshList()
{
    m_pList->clear();
    const QString folder = sourceFolder();
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    const QStringList names =
        dir.entryList(pictureNamePatterns(), QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
        auto *item = new QListWidgetItem(name, m_pList);
        item->setData(Qt::UserRole, dir.absoluteFilePath(name));
    }
    if (m_pList->count() > 0)
        m_pList->setCurrentRow(0);
}

void HDRBatchWindow::openSelectedAsProject()
{
    const QListWidgetItem *item = m_pList->currentItem();
    if (!item)
        return;
    m_slChosenSeries = QStringList{item->data(Qt::UserRole).toString()};
    accept();
}

void HDRBatchWindow::SetModalRunner(std::function<int(HDRBatchWindow &)> runner) { modalRunner() = std::move(runner); }

int HDRBatchWindow::exec()
{
    m_slChosenSeries.clear();
    m_slChosenFiles.clear();
    refreshList();
    if (modalRunner())
        return modalRunner()(*this);
    return QDialog::exec();
}
