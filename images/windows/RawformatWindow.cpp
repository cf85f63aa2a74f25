/*
 * Shows the supported cameras as an HTML page inside a dialog and can export that page for the
 * desktop's browser. The constructor loads the camera rows, derives the maker list from them and
 * fills the combo box in the same order, so a combo entry can be turned back into a maker index.
 * CreateText builds the page into m_sText when the window is shown and when the choice changes.
 * The export writes that same string, so the file holds the page as last displayed. A failure
 * anywhere on the export path comes back as a text, which ends up in Warn.
 */
#include "images/windows/RawformatWindow.h"

#include "gui/widgets/GUI_ComboBox.h"
#include "gui/windows/GuiMessages.h"
#include "images/windows/CameraList.h"
#include "platform/Desktop.h"
#include "platform/Paths.h"
#include "platform/SafeFile.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <cstdio>
#include <utility>

// Named, so the helpers never clash with those of the other windows of this
// folder in a batched build.
namespace rawformat_local {

const char *const kVersion = "V3.31.03465";
const char *const kPageFileName = "rawformat.html";

// Combo box entries before the first maker: "alle Hersteller" and a
// separator.
constexpr int kFirstMakerEntry = 2;

// One handler for the whole program, not one per window. While it is empty, Warn opens a message
// box.
std::function<void(const QString &, const QString &)> s_warningHandler;

// The markup makes Qt treat the tooltip as rich text. The text goes in unescaped, so a translation
// may carry tags of its own, and a literal "<" in it would be read as markup.
QString tooltip(const QString &text) { return "<H3><p>" + text + "</p></H3><p></p>"; }

} // namespace rawformat_local

HDRRawformatWindow::HDRRawformatWindow(QWidget *parent) : HDRInfoDialog(parent)
{
    setWindowTitle(tr("Rawformat Window Title"));

    // Without a screen (never on a desktop) the view takes the size it would
    // have on a common laptop screen rather than none.
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Taken once, at construction. A later change of the screen does not resize the view.
    const QSize view = camera_list::pageViewSize(screen ? screen->geometry().size() : QSize(1280, 800));
    m_iTextBrowserWidth = view.width();
    m_iTextBrowserHeight = view.height();

    // Has to come before the widgets, because the combo box below is filled from m_ProducerList.
    CreateData();

    auto *layout = new QVBoxLayout;
    m_pMainLayout->addLayout(layout);
    m_pMainLayout->setAlignment(layout, Qt::AlignHCenter | Qt::AlignTop);

    auto *producerRow = new QHBoxLayout;
    producerRow->setAlignment(Qt::AlignCenter);
    layout->addLayout(producerRow);
    m_pProducerLabel = new QLabel(tr("Hersteller:"), this);
    producerRow->addWidget(m_pProducerLabel);
    m_pProducerComboBox = new GUI::CComboBox(nullptr, false);
    m_pProducerComboBox->setFixedWidth(200);
    m_pProducerComboBox->setToolTip(rawformat_local::tooltip(tr("Tooltip Hersteller wählen")));
    producerRow->addWidget(m_pProducerComboBox);

    m_pProducerComboBox->addItem(tr("alle Hersteller"));
    // The separator counts as an entry of its own. With "alle Hersteller" at 0 and the separator
    // at 1, the first maker lands at 2, which is what kFirstMakerEntry relies on. Another fixed
    // entry here means changing that constant too.
    m_pProducerComboBox->insertSeparator(1);
    for (const QString &maker : std::as_const(m_ProducerList)) m_pProducerComboBox->addItem(maker);
    m_pProducerComboBox->setMaxVisibleItems(30);

    m_pTextBrowser = new _QTextBrowser(this);
    m_pTextBrowser->setReadOnly(true);
    m_pTextBrowser->setFixedSize(m_iTextBrowserWidth, m_iTextBrowserHeight);
    m_pTextBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    // The scroll bars are widgets with a context menu policy of their own, so the setting on the
    // text browser does not cover them.
    m_pTextBrowser->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pTextBrowser->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    layout->addWidget(m_pTextBrowser);

    auto *buttonRow = new QHBoxLayout;
    layout->addLayout(buttonRow);
    m_pBrowserButton = new QPushButton(tr("im Browser öffnen"), this);
    m_pBrowserButton->setFixedSize(156, 34);
    m_pBrowserButton->setToolTip(rawformat_local::tooltip(tr("Tooltip Rawformat im Browser öffnen")));
    buttonRow->addWidget(m_pBrowserButton, 0, Qt::AlignLeft | Qt::AlignBottom);
    m_pConfirmButton = new QPushButton(tr("Schließen"), this);
    m_pConfirmButton->setFixedSize(156, 34);
    m_pConfirmButton->setToolTip(rawformat_local::tooltip(tr("Rawformat Window verlassen")));
    buttonRow->addWidget(m_pConfirmButton, 0, Qt::AlignRight | Qt::AlignBottom);

    // Connected only now, so filling the combo box built no page.
    connect(m_pProducerComboBox, &QComboBox::currentIndexChanged, this, &HDRRawformatWindow::producerSelected);
    connect(m_pBrowserButton, &QPushButton::clicked, this, &HDRRawformatWindow::browserClicked);
    connect(m_pConfirmButton, &QPushButton::clicked, this, &HDRRawformatWindow::confirmClicked);
}

HDRRawformatWindow::~HDRRawformatWindow() = default;

// The rows are appended, so a second call would list each camera twice. The constructor makes the
// one call here.
void HDRRawformatWindow::CreateData()
{
    m_CameraList << camera_list::rows();
    m_ProducerList = camera_list::makerWords(m_CameraList);
}

void HDRRawformatWindow::CreateText()
{
    // Only maker entries filter; "alle Hersteller" and the separator (which
    // the user cannot choose, though code could) show every maker.
    const int entry = m_pProducerComboBox->currentIndex();
    // Entry 2 gives maker 0 and entry 5 gives maker 3. Entries 0 and 1, and the -1 of a combo box
    // without a current entry, give -1, which stands for no filter.
    const int maker = entry >= rawformat_local::kFirstMakerEntry ? entry - rawformat_local::kFirstMakerEntry : -1;

    camera_list::SPageTexts texts;
    texts.title = tr("Rawformat Title");
    // The placeholders are filled in a single pass, so a percent sign inside a translated name is
    // not taken for another placeholder. With %3 and %5 empty, the line reads as the two names
    // followed by " - V3.31.03465".
    texts.version = QString("%1 %2 -%3 %4%5")
                        .arg(QCoreApplication::translate("Program", "VERSION_NAME VARNOOK"),
                             QCoreApplication::translate("Program", "VARNOOK VERSION_PRO"), QString(),
                             rawformat_local::kVersion, QString());
    texts.filter = tr("Suchfilter");
    // Kept in the member rather than only passed to the view, because WritePage exports this
    // string and not what the text browser makes of it.
    m_sText = camera_list::pageText(m_CameraList, m_ProducerList, maker, texts);
    m_pTextBrowser->setHtml(m_sText);
}

void HDRRawformatWindow::showEvent(QShowEvent *event)
{
    // Filling the combo box in the constructor built no page, so the first one is made here,
    // before the window appears. Showing the window again rebuilds it for the maker still
    // selected.
    CreateText();
    QDialog::showEvent(event);
}

// The index is ignored because CreateText reads the current entry itself, which lets showEvent use
// the same path.
void HDRRawformatWindow::producerSelected(int) { CreateText(); }

// The name is joined on without a separator, so userFolder() has to end with one.
QString HDRRawformatWindow::PagePath() { return platform::userFolder() + rawformat_local::kPageFileName; }

QString HDRRawformatWindow::WritePage(const QString &path) const
{
    // The page is never written where a link leads out of the per-user
    // folder.
    const QString link = platform::linkLeavingUserFolder(path);
    if (!link.isEmpty()) return "the link " + link + " leads out of the user folder";
    platform::CSafeFile file(path);
    if (!file.open()) return file.errorString();
    file.write(camera_list::pageFileBytes(m_sText));
    if (!file.commit()) return file.errorString();
    return QString();
}

void HDRRawformatWindow::browserClicked()
{
    const QString path = PagePath();
    // The folder has to exist before a file can be created in it. If that fails, WritePage is not
    // called and the translated sentence becomes the reason; an empty reason means the page was
    // written.
    const QString why =
        platform::ensureUserFolder() ? WritePage(path) : tr("Der Benutzerordner kann nicht angelegt werden.");
    if (!why.isEmpty()) {
        // The old page stays and no browser opens on it.
        std::printf("HDRRawformatWindow: cannot write %s: %s\n", path.toLocal8Bit().constData(),
                    why.toLocal8Bit().constData());
        std::fflush(stdout);
        Warn(tr("Rawformat Window Title"),
             tr("Die Kameraliste konnte nicht geschrieben werden:") + "\n" + path + "\n" + why);
        return;
    }
    // Without an opener on the desktop the user is told where the page is.
    if (!platform::openLocalFile(path))
        Warn(tr("Rawformat Window Title"), GUI::AddressNotOpenedText(path));
}

void HDRRawformatWindow::confirmClicked() { close(); }

void HDRRawformatWindow::CloseControlled() { reject(); }

// Names QDialog directly, so a done() defined in a class between the two would be passed over.
void HDRRawformatWindow::done(int r) { QDialog::done(r); }

// The handler is kept beyond the life of a window, so whatever it captures must stay valid until
// it is replaced. Passing an empty function brings the message box back.
void HDRRawformatWindow::SetWarningHandler(std::function<void(const QString &, const QString &)> handler)
{
    rawformat_local::s_warningHandler = std::move(handler);
}

void HDRRawformatWindow::Warn(const QString &title, const QString &text)
{
    // With a handler set no box opens, so the call does not wait for a user.
    if (rawformat_local::s_warningHandler) {
        rawformat_local::s_warningHandler(title, text);
        return;
    }
    // The box lives on the stack, which works because exec() returns only once it has been closed.
    HDRMessageBox box(this, QMessageBox::Warning, title, text, QString(), tr("OK"));
    box.exec();
}
