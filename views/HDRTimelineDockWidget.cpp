// The undo timeline dock: its entries, selection, loading, notes, tooltips,
// title and reset. The disk side (space used, trimming, deleting and
// renumbering) is in TimelineHousekeeping.cpp.

#include "views/HDRTimelineDockWidget.h"

#include "core/pixels/MP_display.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_scratch.h"
#include "gui/base/AppServices.h"
#include "gui/widgets/HDRExposureLabel.h"
#include "gui/windows/HDRDialogs.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <iostream>
#include <new>

namespace {

constexpr int kReserved = 100;

QString buttonTooltip(const QString &text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}

} // namespace

bool ITimelineHost::RenameFolder(const QString &from, const QString &to) { return QDir().rename(from, to); }

HDRTimelineDockWidget::HDRTimelineDockWidget(const QString &title, QWidget *parent, Qt::WindowFlags flags)
    : QDockWidget(title, parent, flags)
{
    setAllowedAreas(Qt::BottomDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    setContentsMargins(0, 0, 0, 0);
    setMinimumWidth(640);
    setFixedHeight(193);

    m_pEntryLayout = new QHBoxLayout;
    m_pEntryLayout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pEntryLayout->setContentsMargins(10, 20, 10, 0);
    m_pEntryWidget = new QWidget(this);
    m_pEntryWidget->setLayout(m_pEntryLayout);

    m_pScrollArea = new QScrollArea;
    m_pScrollArea->setWidget(m_pEntryWidget);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_pScrollArea->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pScrollArea->setWidgetResizable(true);
    setWidget(m_pScrollArea);
    // While an entry was just added the row follows its growth to the right
    // end; the user's own scrolling ends that.
    QScrollBar *bar = m_pScrollArea->horizontalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int maximum) {
        if (m_bScrollToNewest)
            bar->setValue(maximum);
    });
    connect(bar, &QScrollBar::actionTriggered, this, [this](int) { m_bScrollToNewest = false; });

    m_vecLabels.reserve(kReserved);
    m_vecNotes.reserve(kReserved);
    m_vecLoadButtons.reserve(kReserved);
    m_vecNoteButtons.reserve(kReserved);
    m_vecDeleteButtons.reserve(kReserved);
    m_vecGroupBoxes.reserve(kReserved);
    m_vecTooltips.reserve(kReserved);
    m_iLastIndex = -1;
    m_strTitle = title;
    SetTitle();
    m_bKeepEntriesOnReset = false;
}

HDRTimelineDockWidget::~HDRTimelineDockWidget() = default;

// ---- Folders and files ---------------------------------------------------------------

QString HDRTimelineDockWidget::UserFolder() { return platform::userFolder(); }

QString HDRTimelineDockWidget::EntryFolder(int n) { return UserFolder() + QString::asprintf("temp%d/", n); }

double HDRTimelineDockWidget::FreeDiskSpaceGB()
{
    double total = -1.0, free = -1.0;
    // The folder's name in the file system's own encoding: a home folder
    // such as "Jürgen" must reach the query as it is on disk.
    const QByteArray path = QFile::encodeName(UserFolder());
    MP_UI_GetDiskSpaceInformationInGB(path.constData(), &total, &free);
    return free;
}

std::vector<unsigned short> HDRTimelineDockWidget::ReadThumbnail(const QString &folder)
{
    // A short or missing file leaves the rest of the picture black.
    std::vector<unsigned short> pixels(std::size_t(kThumbWidth) * kThumbHeight * 3, 0);
    QFile file(folder + QStringLiteral("undo.dat"));
    if (file.open(QIODevice::ReadOnly))
        file.read(reinterpret_cast<char *>(pixels.data()), kThumbBytes);
    return pixels;
}

QString HDRTimelineDockWidget::ReadNote(const QString &folder)
{
    const QString path = folder + QStringLiteral("datetime.ini");
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > platform::kMaxSettingsFileBytes)
        return QString();
    return QSettings(path, QSettings::IniFormat).value(QStringLiteral("datetime")).toString();
}

QString HDRTimelineDockWidget::Caption(const QString &note)
{
    return note.size() > 27 ? note.left(24) + QStringLiteral("...") : note;
}

// ---- Entries ---------------------------------------------------------------------------

void HDRTimelineDockWidget::AddItem(const unsigned short *rgb48, int width, int height, int index, QString note,
                                    bool updateTitle)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(4);
    auto *box = new QGroupBox(this);
    box->setLayout(row);
    box->setTitle(Caption(note));
    m_pEntryLayout->addWidget(box);
    m_vecGroupBoxes.push_back(box);

    auto *label = new HDRExposureLabel(this);
    row->addWidget(label);
    label->SetFixedSize(kThumbWidth, kThumbHeight);
    label->SetChecked(false);
    label->m_iBorderWidth = 2;
    // The dock alone decides which thumbnail is checked.
    label->m_bStaysChecked = true;
    label->m_bIgnoreClicks = true;

    QString tooltip;
    std::vector<std::uint32_t> pixels;
    if (rgb48 && width > 0 && height > 0) {
        try {
            pixels.resize(std::size_t(width) * std::size_t(height));
        } catch (const std::bad_alloc &) {
            pixels.clear();
        }
    }
    if (!pixels.empty()) {
        {
            // The conversion runs by bands on the core's task pool: the core
            // is taken for it, so a full-size run in the background ends at
            // its next look first.
            MP_CoreLock core;
            MP_UI_ConvertRGB48toARGB8888(width, height, rgb48, pixels.data());
        }
        const QImage image(reinterpret_cast<const uchar *>(pixels.data()), width, height, 4 * width,
                           QImage::Format_ARGB32);
        label->setPixmap(QPixmap::fromImage(image));
        label->setScaledContents(true);
        tooltip = GetTooltipString(index, note);
        label->setToolTip(tooltip);
    }
    SetAllTooltips();
    m_vecLabels.push_back(label);
    m_vecNotes.push_back(note);
    m_vecTooltips.push_back(tooltip);

    auto *column = new QVBoxLayout;
    row->addLayout(column);
    struct SButton {
        const char *icon;
        QString tip;
        Qt::Alignment align;
        void (HDRTimelineDockWidget::*slot)();
        QVector<QPushButton *> *list;
    };
    const SButton buttons[3] = {
        {"TimelineLoad", tr("tooltip Timeline-Punkt einladen"), Qt::AlignHCenter | Qt::AlignTop,
         &HDRTimelineDockWidget::loadButtonClicked, &m_vecLoadButtons},
        {"TimelineEdit", tr("tooltip Timeline-Notiz editieren"), Qt::AlignHCenter | Qt::AlignVCenter,
         &HDRTimelineDockWidget::noteButtonClicked, &m_vecNoteButtons},
        {"TimelineDelete", tr("tooltip Timeline-Punkt löschen"), Qt::AlignHCenter | Qt::AlignBottom,
         &HDRTimelineDockWidget::deleteButtonClicked, &m_vecDeleteButtons},
    };
    for (const SButton &b : buttons) {
        auto *button = new QPushButton(this);
        button->setCheckable(false);
        button->setFixedSize(26, 26);
        button->setIcon(QIcon::fromTheme(QLatin1String(b.icon)));
        button->setToolTip(buttonTooltip(b.tip));
        column->addWidget(button, 0, b.align);
        connect(button, &QPushButton::clicked, this, b.slot);
        b.list->push_back(button);
    }
    // A single click is ignored by the label itself; the double click loads
    // the entry and hovering shows the picture.
    connect(label, &HDRExposureLabel::clicked, this, &HDRTimelineDockWidget::labelClicked);
    connect(label, &HDRExposureLabel::doubleClicked, this, &HDRTimelineDockWidget::labelDoubleClicked);
    connect(label, &HDRExposureLabel::entered, this, &HDRTimelineDockWidget::labelEntered);
    connect(label, &HDRExposureLabel::left, this, &HDRTimelineDockWidget::labelLeft);

    for (HDRExposureLabel *l : std::as_const(m_vecLabels))
        l->SetChecked(l == label);

    // The newest entry is scrolled into view once the row has its new size,
    // which it gets when the event loop next runs. Deferred rather than
    // running the event loop here: input handled in the middle of adding an
    // entry would see half-updated members.
    m_pEntryWidget->adjustSize();
    m_bScrollToNewest = true;
    QScrollBar *bar = m_pScrollArea->horizontalScrollBar();
    QTimer::singleShot(0, bar, [bar] { bar->setValue(bar->maximum()); });

    m_iLastIndex = index;
    if (updateTitle)
        SetTitle();
}

void HDRTimelineDockWidget::SetTitle()
{
    const int entries = GetEntryAmount();
    if (entries == 0) {
        setWindowTitle(m_strTitle);
        return;
    }
    QString title = m_strTitle + QString::asprintf(" - %d ", entries) +
                    (entries == 1 ? tr("Undo-Eintrag") : tr("Undo-Einträge"));
    const double used = GetUsedHDDMemoryInGB();
    if (used > 0.0)
        title += QString::asprintf(" - %.2f GB ", double(float(used)));
    const double free = FreeDiskSpaceGB();
    if (free >= 0.0)
        title += QString::asprintf("(%.2f GB ", double(float(free))) + tr("verfügbar") + QStringLiteral(")");
    setWindowTitle(title);
}

QString HDRTimelineDockWidget::GetTooltipString(int index, const QString &note) const
{
    QString path = EntryFolder(index) + QStringLiteral("undo.png");
    if (!QFileInfo::exists(path))
        path = EntryFolder(index) + QStringLiteral("undo.jpg");
    // Notes come from files, also from opened projects: they are shown as
    // text, never as markup. The address is quoted with the quote that
    // toHtmlEscaped escapes, so that no character of a path ends it.
    return QStringLiteral("<H3>") + note.toHtmlEscaped() + QStringLiteral("<br/></H3><img src = \"") +
           path.toHtmlEscaped() + QStringLiteral("\">");
}

void HDRTimelineDockWidget::SetAllTooltips()
{
    for (int i = 0; i < m_vecNotes.size() && i < m_vecTooltips.size(); ++i) {
        const QString tooltip = GetTooltipString(i, m_vecNotes[i]);
        if (i < m_vecLabels.size() && m_vecLabels[i])
            m_vecLabels[i]->setToolTip(tooltip);
        m_vecTooltips[i] = tooltip;
    }
}

void HDRTimelineDockWidget::removeEntryWidgets(int index)
{
    // The widgets may be the sender of the signal being handled (a delete
    // button), so they go once control is back in the event loop; the
    // group box takes its thumbnail and buttons with it.
    QGroupBox *box = m_vecGroupBoxes[index];
    for (QWidget *w : {static_cast<QWidget *>(m_vecLabels[index]), static_cast<QWidget *>(m_vecLoadButtons[index]),
                       static_cast<QWidget *>(m_vecNoteButtons[index]),
                       static_cast<QWidget *>(m_vecDeleteButtons[index])})
        if (w) {
            w->hide();
            w->deleteLater();
        }
    if (box) {
        m_pEntryLayout->removeWidget(box);
        box->hide();
        box->deleteLater();
    }
    m_vecLabels.remove(index);
    m_vecNotes.remove(index);
    m_vecLoadButtons.remove(index);
    m_vecNoteButtons.remove(index);
    m_vecDeleteButtons.remove(index);
    m_vecGroupBoxes.remove(index);
    m_vecTooltips.remove(index);
}

void HDRTimelineDockWidget::removeAllEntryWidgets()
{
    while (!m_vecGroupBoxes.isEmpty())
        removeEntryWidgets(int(m_vecGroupBoxes.size()) - 1);
    m_vecLabels.clear();
    m_vecNotes.clear();
    m_vecLoadButtons.clear();
    m_vecNoteButtons.clear();
    m_vecDeleteButtons.clear();
    m_vecTooltips.clear();
}

void HDRTimelineDockWidget::Reset()
{
    if (!m_bKeepEntriesOnReset)
        removeAllEntryWidgets();
    m_iLastIndex = -1;
    m_bKeepEntriesOnReset = false;
    SetTitle();
}

void HDRTimelineDockWidget::SetDefaultSizing(bool doIt)
{
    if (isFloating() && doIt)
        adjustSize();
}

// ---- Selection ---------------------------------------------------------------------------

void HDRTimelineDockWidget::SetAllUnselected()
{
    for (HDRExposureLabel *l : std::as_const(m_vecLabels))
        if (l)
            l->SetChecked(false);
}

void HDRTimelineDockWidget::SetSelectedByIndex(int index)
{
    if (index >= 0 && index < m_vecLabels.size() && m_vecLabels[index])
        m_vecLabels[index]->SetChecked(true);
}

int HDRTimelineDockWidget::SelectedIndex() const
{
    for (int i = 0; i < m_vecLabels.size(); ++i)
        if (m_vecLabels[i] && m_vecLabels[i]->IsChecked())
            return i;
    return -1;
}

void HDRTimelineDockWidget::labelClicked()
{
    const QObject *from = sender();
    for (HDRExposureLabel *l : std::as_const(m_vecLabels))
        if (l)
            l->SetChecked(l == from);
}

void HDRTimelineDockWidget::labelEntered()
{
    const int index = senderIndex(m_vecLabels);
    if (index < 0 || !m_pHost)
        return;
    // The picture is as large as the timeline image: centred on the main
    // window, where it covers least of what the user looks at.
    const QRect window = m_pHost->MainWindowGeometry();
    const QSize picture = m_pHost->TimelineImageSize();
    const QPoint at(window.x() + window.width() / 2 - picture.width() / 2,
                    window.y() + window.height() / 2 - picture.height() / 2);
    QToolTip::showText(at, m_vecTooltips[index], m_vecLabels[index]);
}

void HDRTimelineDockWidget::labelLeft() {}

// ---- Loading -------------------------------------------------------------------------------

void HDRTimelineDockWidget::loadEntry(int index)
{
    if (!m_pHost)
        return;
    // The work since the last undo point is kept as a new point before
    // another one replaces it: from the first change on (the counter is 2
    // right after a point was saved), for the button as for the double
    // click.
    if (m_pHost->ChangeCounter() > 2)
        m_pHost->SaveUndo();
    if (index < 0 || index >= GetEntryAmount())
        return;
    m_bKeepEntriesOnReset = true;
    m_pHost->RestoreTimeline(index);
    m_bKeepEntriesOnReset = false;
    SetAllUnselected();
    SetSelectedByIndex(index);
}

void HDRTimelineDockWidget::loadButtonClicked() { loadEntry(senderIndex(m_vecLoadButtons)); }

void HDRTimelineDockWidget::labelDoubleClicked()
{
    const int index = senderIndex(m_vecLabels);
    if (index >= 0)
        m_vecLabels[index]->SetChecked(true);
    loadEntry(index);
}

// ---- Notes -----------------------------------------------------------------------------------

bool HDRTimelineDockWidget::runNoteDialog(QString &text)
{
    HDRInputDialog dialog(this, tr("Notiz eintragen"), tr("Geben Sie eine Notiz ein:"), text, tr("OK"),
                          tr("Abbrechen"));
    dialog.setStyleSheet(QStringLiteral("QPushButton{min-width:80px; min-height: 25px}"));
    dialog.exec();
    if (dialog.result() != 1)
        return false;
    text = dialog.textValue();
    return true;
}

void HDRTimelineDockWidget::noteButtonClicked()
{
    const int index = senderIndex(m_vecNoteButtons);
    if (index < 0 || !m_vecGroupBoxes[index])
        return;
    QString text = m_vecNotes[index];
    if (!runNoteDialog(text))
        return;
    // The note is changed only when it reached its file: otherwise the
    // timeline would show a note that the next start or project forgets.
    const QString file = EntryFolder(index) + QStringLiteral("datetime.ini");
    QString error;
    if (!platform::writeIniFile(
            file, [&text](QSettings &s) { s.setValue(QStringLiteral("datetime"), text); }, true, &error)) {
        std::cout << "HDRTimelineDockWidget::noteButtonClicked() -> " << file.toStdString()
                  << " not written: " << error.toStdString() << std::endl;
        if (m_pHost)
            m_pHost->ShowWarning(tr("Die Notiz konnte nicht gespeichert werden:") + QLatin1Char(' ') + file);
        return;
    }
    m_vecGroupBoxes[index]->setTitle(Caption(text));
    m_vecNotes[index] = text;
    SetAllTooltips();
}

// ---- Events ------------------------------------------------------------------------------------

void HDRTimelineDockWidget::closeEvent(QCloseEvent *event)
{
    emit SigClosed();
    QDockWidget::closeEvent(event);
}

void HDRTimelineDockWidget::showEvent(QShowEvent *event) { QWidget::showEvent(event); }
