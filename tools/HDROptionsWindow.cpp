// The settings window's construction: the pages "Programm" and "Export",
// the never-shown calculation page, "Speicherformate" and "Automatiken",
// the tab widget, the button row and the closing sequence that loads and
// applies the options file.

#include "tools/HDROptionsWindow.h"

#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "gui/base/AppServices.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "gui/widgets/HDRSlider.h"
#include "platform/Paths.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

// Builds the settings dialog from small layout helpers that turn out uniform pages, groups, rows
// and input fields. The constructor makes the tab widget first, lets one builder per page fill it,
// then adds the button row. Most controls report an edit to anythingChanged, a few to slots of
// their own, and start values go in before a control is connected. Once everything exists, the
// window registers itself through this global pointer and through the options services, sets the
// defaults, reads the options file and applies it. The destructor undoes both registrations and
// frees what has no Qt parent.
HDROptionsWindow *g_pOptionsWindow = nullptr;

namespace {

// The language tables: display names (translator source texts) and codes.
const char *const LOCALE_NAMES[8] = {QT_TRANSLATE_NOOP("HDROptionsWindow", "Deutsch"),
                                     QT_TRANSLATE_NOOP("HDROptionsWindow", "English GB"),
                                     QT_TRANSLATE_NOOP("HDROptionsWindow", "English US"),
                                     QT_TRANSLATE_NOOP("HDROptionsWindow", "French"),
                                     QT_TRANSLATE_NOOP("HDROptionsWindow", "Italian"),
                                     QT_TRANSLATE_NOOP("HDROptionsWindow", "Espanol"),
                                     QT_TRANSLATE_NOOP("HDROptionsWindow", "Japanese"),
                                     QT_TRANSLATE_NOOP("HDROptionsWindow", "Russian")};
// Runs parallel to LOCALE_NAMES: the same index must mean the same language in both tables. Index
// 1, en_GB, also serves as the fallback when no locale is available, so a reordering has to keep
// that entry in place or change the fallback too.
const char *const LOCALES[8] = {"de_DE", "en_GB", "en_US", "fr_FR", "it_IT", "es_ES", "jp_JP", "ru_RU"};

// The leading tag makes Qt treat the tooltip as rich text, which it wraps over several lines;
// plain text would stay on one long line. The text goes in unescaped, so a "<" or "&" in a
// translation is read as markup.
QString richTip(const QString &text) { return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>"); }

// The empty QIcon is the fallback for a name the icon theme lacks: the button then stays without a
// picture, and no error is raised.
QIcon themeIcon(const char *name) { return QIcon::fromTheme(QLatin1String(name), QIcon()); }

// Returns a page without a parent. The caller has to hand it to the tab widget, which takes it
// over, or delete it itself.
QWidget *makePage(const char *objectName)
{
    auto *page = new QWidget(nullptr);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(1, 1, 1, 1);
    // The fixed-size constraint ties the page to the size hint of its layout. A hidden group takes
    // no part in that hint, so hiding or showing one changes the height of the page by itself.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(20);
    page->setFixedWidth(798);
    page->setObjectName(QLatin1String(objectName));
    return page;
}

// The unchecked cast holds only for pages from makePage, which installs a QVBoxLayout. A page with
// another kind of layout, or with none, must not be passed in.
QVBoxLayout *pageLayout(QWidget *page) { return static_cast<QVBoxLayout *>(page->layout()); }

// Appends the group below those already on the page, so the order of the calls is the order on
// screen. The group has no layout yet: the caller installs one, through groupLayout or by hand.
QGroupBox *makeGroup(QWidget *page, const QString &title)
{
    auto *group = new QGroupBox(title, page);
    group->setFixedWidth(798);
    pageLayout(page)->addWidget(group);
    return group;
}

// Vertical group layout with the margins of the program page's groups.
QVBoxLayout *groupLayout(QGroupBox *group, bool margins)
{
    // Creating the layout with the group as its parent installs it there. A widget takes just one
    // layout, so this may run once per group, and not for groups that install a horizontal layout
    // themselves. Without margins set here, the style's default margins stay.
    auto *layout = new QVBoxLayout(group);
    if (margins)
        layout->setContentsMargins(12, 1, 12, 1);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return layout;
}

// The new row is added to the outer layout before it is returned, so it already has an owner while
// the caller fills it. Widgets put into it come to lie below or beside what the outer layout holds
// so far.
QHBoxLayout *row(QBoxLayout *into)
{
    auto *r = new QHBoxLayout;
    r->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    into->addLayout(r);
    return r;
}

// The fixed width lines up the controls that follow in different rows. With an empty text the
// label is a plain spacer of that width, which several rows below make use of.
QLabel *caption(const QString &text, int width, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFixedWidth(width);
    return label;
}

// With NoContextMenu the field shows no menu of its own on a right click; Qt passes the event on
// to the parent widget instead.
GUI::CLineEdit *makeLineEdit(QWidget *parent)
{
    auto *edit = new GUI::CLineEdit(GUI::CLineEdit::eFLAGS_CLEARBUTTON, QString(), QString(), parent);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    return edit;
}

// Until the caller sets a range, the box has Qt's default of 0 to 99.99 with two decimals, and
// values outside the range are clamped. Callers therefore set decimals and range before they set a
// value. Acceleration makes the steps speed up while an arrow is held down.
QDoubleSpinBox *makeSpinBox(QWidget *parent)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAccelerated(true);
    return box;
}

// A preview label of the calculation page.
QLabel *previewLabel(int w, int h, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // The size includes the 2 pixel border from the style sheet, so a 101 x 101 label leaves 97 x
    // 97 for the picture and a 101 x 51 label 97 x 47. As scaling is off, a larger picture is cut,
    // not shrunk.
    label->setFixedSize(w, h);
    label->setAlignment(Qt::AlignCenter);
    label->setScaledContents(false);
    // arg replaces each of the three %1 marks, which gives rgb(46,46,46). The colour name in the
    // border part is no % mark, so arg leaves it for ReplaceStyleSheetCodes to resolve.
    label->setStyleSheet(GUI::ReplaceStyleSheetCodes(
        QStringLiteral("border-style: inset; border-width: 2px; border-color: #STYLE_BORDERCOLOR; "
                       "background: rgb(%1,%1,%1);")
            .arg(46)));
    return label;
}

// Inserting at count() appends, so the list order becomes the row order. The items carry no user
// data: whoever reads such a box has only the row index or the translated text to go by, unless
// data is added afterwards as for the blur mode.
void addItems(GUI::CComboBox *combo, const QStringList &texts)
{
    for (const QString &t : texts)
        combo->insertItem(combo->count(), QIcon(), t);
}

} // namespace

// The steps depend on each other: pages and buttons must exist before the defaults are set, the
// defaults before the file is looked for, and the file must be there before it is read.
HDROptionsWindow::HDROptionsWindow(QWidget *parent)
    : HDRInfoDialog(parent)
{
    setWindowIcon(themeIcon("properties"));
    setWindowTitle(tr("Einstellungen"));
    auto *mainColumn = new QVBoxLayout;
    mainColumn->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_pMainLayout->addLayout(mainColumn);

    // Every tab page joins the tab widget before it is filled: a filled page
    // moved into it afterwards had each of its controls styled once more.
    m_pTabScrollArea = new QScrollArea(this);
    m_pTabScrollArea->setFrameShape(QFrame::NoFrame);
    // The pages have a fixed width, so only vertical scrolling is offered. The tab widget is
    // resized with the scroll area, and a page taller than the window is reached through the
    // vertical bar.
    m_pTabScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pTabScrollArea->setWidgetResizable(true);
    m_pTabWidget = new QTabWidget(m_pTabScrollArea);
    m_pTabScrollArea->setWidget(m_pTabWidget);
    mainColumn->addWidget(m_pTabScrollArea);
    buildProgramPage();
    buildExportPage();
    // Adds no tab, so the tab indices skip this page: 0 is Programm, 1 Export, 2 Speicherformate
    // and 3 Automatiken. Moving the call around leaves those indices alone, but moving the other
    // builders changes them.
    buildCalcPage();
    buildFileFormatPage();
    buildAutomaticsPage();
    m_pTabWidget->setObjectName(QStringLiteral("options_programm_tab"));
    // Connected only after the pages are in. The first addTab moves the current index from -1 to
    // 0, and that change would otherwise run tabChanged while most of the pages are still unbuilt.
    connect(m_pTabWidget, &QTabWidget::currentChanged, this, &HDROptionsWindow::tabChanged);

    auto *buttons = new QHBoxLayout;
    mainColumn->addLayout(buttons);
    m_pDefaultButton = new QPushButton(this);
    m_pDefaultButton->setIcon(themeIcon("SetDefault"));
    m_pDefaultButton->setFixedSize(34, 34);
    m_pDefaultButton->setToolTip(richTip(tr("Einstellungen auf Standardwerte zurücksetzen")));
    buttons->addWidget(m_pDefaultButton, 0, Qt::AlignLeft | Qt::AlignBottom);
    m_pConfirmButton = new QPushButton(tr("OK"), this);
    m_pConfirmButton->setFixedSize(106, 34);
    m_pConfirmButton->setToolTip(richTip(tr("Einstellungen Bestätigen")));
    buttons->addWidget(m_pConfirmButton);
    m_pCancelButton = new QPushButton(tr("Abbrechen"), this);
    m_pCancelButton->setFixedSize(106, 34);
    m_pCancelButton->setToolTip(richTip(tr("Einstellungen Abbrechen")));
    buttons->addWidget(m_pCancelButton);
    m_pApplyButton = new QPushButton(tr("Übernehmen"), this);
    m_pApplyButton->setFixedSize(106, 34);
    m_pApplyButton->setToolTip(richTip(tr("Einstellungen Übernehmen")));
    buttons->addWidget(m_pApplyButton);
    // From here on the four buttons work through the same slots that the constructor calls below,
    // so a change to applyClicked affects both the button and the start of the window.
    connect(m_pDefaultButton, &QPushButton::clicked, this, &HDROptionsWindow::defaultClicked);
    connect(m_pConfirmButton, &QPushButton::clicked, this, &HDROptionsWindow::confirmClicked);
    connect(m_pCancelButton, &QPushButton::clicked, this, &HDROptionsWindow::cancelClicked);
    connect(m_pApplyButton, &QPushButton::clicked, this, &HDROptionsWindow::applyClicked);
    // Without a registered main window the two buttons simply keep their normal look; nothing
    // later in the constructor depends on this styling.
    if (IMainWindowServices *mw = GUI::MainWindowServices()) {
        mw->SetButtonStyleCancel(m_pCancelButton);
        mw->SetButtonStyleApply(m_pApplyButton);
    }

    // The closing sequence: reachable from here on, every control at its
    // default, the file created when missing, read and applied.
    g_pOptionsWindow = this;
    // Both registrations come before the calls below, so code that these reach can already find
    // the window. A second window would take over both places, which is why the destructor
    // compares before it clears them.
    GUI::SetOptionsServices(this);
    // Each of the five calls raises another one of the five flags, so together they cover each
    // flag once. They must run before the test for the file, because the apply that follows a
    // missing file works with what the controls hold at that moment.
    defaultClickedSelective(true, false, false, false, false);
    defaultClickedSelective(false, true, false, false, false);
    defaultClickedSelective(false, false, true, false, false);
    defaultClickedSelective(false, false, false, true, false);
    defaultClickedSelective(false, false, false, false, true);
    // Only a missing file is written here, and it then holds the defaults. With an existing file
    // this early apply must not run, since it would put the defaults in place of the saved options
    // before FromSettings has read them.
    if (!QFileInfo::exists(OptionsFile::FilePath()))
        applyClicked();
    FromSettings();
    applyClicked();
    // The window is not visible yet; Qt remembers the request and gives the button the focus once
    // the window becomes active. A key pressed right after opening thus does not land in a path
    // field.
    m_pConfirmButton->setFocus(Qt::OtherFocusReason);
    CreateInfoArea();
}

// Each registration is cleared only if it still names this window, so closing an older one does
// not cut off a newer one. The controls on the tab pages are children of the window and are
// deleted by Qt afterwards.
HDROptionsWindow::~HDROptionsWindow()
{
    if (GUI::OptionsServices() == this)
        GUI::SetOptionsServices(nullptr);
    if (g_pOptionsWindow == this)
        g_pOptionsWindow = nullptr;
    // delete[] accepts null, so the buffer needs no test, but the member has to be null or point
    // to an array made with new[].
    delete[] m_pColorCircleBuffer;
    // The calculation page belongs to no tab and so to no parent.
    delete m_pCalcPage;
}

// Each group is created, filled and only then connected, so the start values set here do not count
// as edits. Groups that end in hide() are still built in full: their members are valid pointers
// and can be read and written like those on view.
void HDROptionsWindow::buildProgramPage()
{
    m_pProgramPage = makePage("properties_program");
    // addTab makes the tab widget the owner of the page, which until now had no parent.
    m_pTabWidget->addTab(m_pProgramPage, tr("Programm"));
    QWidget *page = m_pProgramPage;

    // Default folders; the series and presets rows are hidden but work.
    m_pPathGroupBox = makeGroup(page, tr("Standardpfade"));
    auto *pathOuter = new QHBoxLayout(m_pPathGroupBox);
    pathOuter->setAlignment(Qt::AlignLeft);
    auto *pathRows = new QVBoxLayout;
    pathOuter->addLayout(pathRows);
    pathOuter->addSpacing(100);
    // The captions, the tips further down and the three widget arrays share one index per folder.
    // eSERIES and ePRESETS are used with that same index, so a new or moved folder has to change
    // in all these places together.
    const QString captions[5] = {tr("Projekte"), tr("Belichtungsreihen"), tr("Einzelbilder"), tr("Ergebnisbilder"),
                                 tr("Voreinstellungen")};
    for (int i = 0; i < 5; ++i) {
        auto *r = new QHBoxLayout;
        r->setSpacing(10);
        r->setContentsMargins(0, 0, 0, 0);
        pathRows->addLayout(r);
        pathRows->setSpacing(6);
        m_pPathLabel[i] = caption(captions[i], 194, m_pPathGroupBox);
        r->addWidget(m_pPathLabel[i]);
        m_pPathLineEdit[i] = makeLineEdit(m_pPathGroupBox);
        m_pPathLineEdit[i]->setFixedSize(400, 24);
        connect(m_pPathLineEdit[i], &QLineEdit::textChanged, this, &HDROptionsWindow::anythingChanged);
        r->addWidget(m_pPathLineEdit[i]);
        m_pPathSelectButton[i] = new QPushButton(QStringLiteral("..."), m_pPathGroupBox);
        m_pPathSelectButton[i]->setFixedSize(64, 24);
        m_pPathSelectButton[i]->setToolTip(richTip(tr("Pfad auswählen")));
        m_pPathSelectButton[i]->setFlat(true);
        // The five buttons share one slot, and clicked hands over only the check state, not a row
        // number. The slot has to work out by itself which button was pressed, for example by
        // comparing the sender with the array.
        connect(m_pPathSelectButton[i], &QPushButton::clicked, this, &HDROptionsWindow::selectPathClicked);
        r->addWidget(m_pPathSelectButton[i], 0, Qt::AlignRight | Qt::AlignVCenter);
        if (i == eSERIES || i == ePRESETS) {
            m_pPathLabel[i]->hide();
            m_pPathLineEdit[i]->hide();
            m_pPathSelectButton[i]->hide();
        }
    }
    // These are keys, not readable texts: the wording comes from the translation. Where a
    // translation lacks a key, tr returns the key itself, and the tooltip would read
    // PATH_PROJECTS.
    const QString pathTips[5] = {tr("PATH_PROJECTS"), tr("PATH_SERIES"), tr("PATH_SINGLE"), tr("PATH_RESULTS"),
                                 tr("PATH_PRESETS")};
    for (int i = 0; i < 5; ++i)
        m_pPathLineEdit[i]->setToolTip(richTip(pathTips[i]));

    // Gamma (hidden).
    QGroupBox *gamma = makeGroup(page, tr("Gamma Optionen"));
    QHBoxLayout *gr = row(groupLayout(gamma, true));
    gr->addWidget(caption(tr("HDR Gamma-Wert"), 157, gamma));
    m_pGammaSpinBox = makeSpinBox(gamma);
    m_pGammaSpinBox->setToolTip(richTip(tr("Tooltip HDR Gamma Wert")));
    m_pGammaSpinBox->setFixedSize(50, 24);
    m_pGammaSpinBox->setDecimals(1);
    // The lower end of 0.1 keeps a gamma of zero from being entered. With one decimal and steps of
    // 0.1, the box reaches each tenth up to 9.9.
    m_pGammaSpinBox->setRange(0.1, 9.9);
    m_pGammaSpinBox->setSingleStep(0.1);
    connect(m_pGammaSpinBox, &QDoubleSpinBox::valueChanged, this, &HDROptionsWindow::anythingChanged);
    gr->addWidget(m_pGammaSpinBox);
    gr->addSpacing(107);
    gr->addWidget(new QLabel(tr("Wird nur bei Fließkomma-Bildformaten genutzt."), gamma));
    m_pGammaViewCheckBox = new QCheckBox(tr("HDR-Gamma in der Bildanzeige"), gamma);
    m_pGammaViewCheckBox->setToolTip(richTip(tr("Tooltip HDR Gamma View")));
    m_pGammaViewCheckBox->setChecked(false);
    connect(m_pGammaViewCheckBox, &QCheckBox::toggled, this, &HDROptionsWindow::anythingChanged);
    gr->addWidget(m_pGammaViewCheckBox);
    // The check box is hidden by itself as well as with its group. Showing the group again would
    // therefore bring back the spin box but not this option.
    m_pGammaViewCheckBox->hide();
    gamma->hide();

    // Language: only the locales whose translation is installed.
    QGroupBox *language = makeGroup(page, tr("Sprache"));
    QHBoxLayout *lr = row(groupLayout(language, true));
    m_pLanguageLabel = caption(tr("Anzeigesprache"), 160, language);
    lr->addWidget(m_pLanguageLabel);
    m_pLanguageComboBox = new GUI::CComboBox(language, false);
    m_pLanguageComboBox->setFixedWidth(150);
    // The rows have no gaps for missing languages, so a row number is not a table index. With only
    // de_DE and fr_FR available, French is row 1 although its table index is 3. The locale code is
    // kept as item data for this reason, and a selection has to be looked up by it.
    for (int i = 0; i < 8; ++i) {
        if (LocaleAvailable(QLatin1String(LOCALES[i])))
            m_pLanguageComboBox->addItem(tr(LOCALE_NAMES[i]), QLatin1String(LOCALES[i]));
    }
    // Keeps the box from being empty: with no translation at all it still offers English GB, so
    // there is a current row with a valid code.
    if (m_pLanguageComboBox->count() == 0)
        m_pLanguageComboBox->addItem(tr(LOCALE_NAMES[1]), QLatin1String(LOCALES[1]));
    // Runs after the rows are in, because there is nothing to select before, and before the
    // connect, so that a selection made here is not reported as an edit.
    FromLocale();
    connect(m_pLanguageComboBox, &QComboBox::currentIndexChanged, this, &HDROptionsWindow::anythingChanged);
    lr->addWidget(m_pLanguageComboBox);
    lr->addSpacing(10);
    m_pLanguageRestartLabel = new QLabel(tr("Erfordert einen Neustart des Programms."), language);
    lr->addWidget(m_pLanguageRestartLabel);

    // GPU (hidden): the core runs on the CPU while its mode is forced.
    m_pOpenCLGroupBox = makeGroup(page, tr("GPU Beschleunigung"));
    QHBoxLayout *orow = row(groupLayout(m_pOpenCLGroupBox, true));
    m_pOpenCLCheckBox = new QCheckBox(tr("OpenCL verwenden"), m_pOpenCLGroupBox);
    m_pOpenCLCheckBox->setToolTip(richTip(tr("OpenCL aktivieren/deaktivieren")));
    connect(m_pOpenCLCheckBox, &QCheckBox::toggled, this, &HDROptionsWindow::anythingChanged);
    orow->addWidget(m_pOpenCLCheckBox);
    // Only mode 0 leaves the check box usable. With any other value it is greyed out and the title
    // becomes "GPU Beschleunigung (OpenCL nicht verfügbar)", in the interface language. The test
    // runs once, while the page is built; a later change of the mode is not followed here.
    m_pOpenCLCheckBox->setEnabled(CalcForceMode() == 0);
    if (!m_pOpenCLCheckBox->isEnabled())
        m_pOpenCLGroupBox->setTitle(tr("GPU Beschleunigung") + QStringLiteral(" (") + tr("OpenCL nicht verfügbar")
                                    + QStringLiteral(")"));
    m_pOpenCLGroupBox->hide();

    QGroupBox *tips = makeGroup(page, tr("Groupbox ToolTips"));
    auto *tipsLayout = new QHBoxLayout(tips);
    m_pToolTipsCheckBox = new QCheckBox(tr("ToolTips Aktivieren"), tips);
    m_pToolTipsCheckBox->setChecked(true);
    m_pToolTipsCheckBox->setToolTip(richTip(tr("ToolTips aktivieren/deaktivieren")));
    connect(m_pToolTipsCheckBox, &QCheckBox::toggled, this, &HDROptionsWindow::anythingChanged);
    tipsLayout->addWidget(m_pToolTipsCheckBox);
    tips->show();

    QGroupBox *progress = makeGroup(page, tr("Fortschrittsanzeige"));
    QHBoxLayout *pr = row(groupLayout(progress, true));
    m_pProgressBarLabel = caption(tr("Fortschrittsbalken:"), 160, progress);
    pr->addWidget(m_pProgressBarLabel);
    m_pProgressBarComboBox = new GUI::CComboBox(progress, false);
    m_pProgressBarComboBox->setToolTip(richTip(tr("tooltip ProgressBar ComboBox")));
    m_pProgressBarComboBox->setFixedWidth(250);
    addItems(m_pProgressBarComboBox, {tr("ProgressBar Nie"), tr("ProgressBar nach 1/2 Sekunden"),
                                      tr("ProgressBar nach 1 Sekunden"), tr("ProgressBar Immer")});
    // Row 3 is the entry "Immer". The rows run from never (0) over half a second (1) and one
    // second (2) to always (3), so an entry added in between would shift this index.
    m_pProgressBarComboBox->setCurrentIndex(3);
    connect(m_pProgressBarComboBox, &QComboBox::currentIndexChanged, this, &HDROptionsWindow::anythingChanged);
    pr->addWidget(m_pProgressBarComboBox);

    QGroupBox *projects = makeGroup(page, tr("Projekte"));
    QHBoxLayout *cr = row(groupLayout(projects, true));
    cr->addWidget(caption(tr("Kompression"), 157, projects));
    // After the captions and the unit come minimum, maximum and step, in the same order as in the
    // slider helper of the calculation page. The level thus runs from 0, labelled "aus", to 5,
    // labelled "hoch", in steps of 1.
    m_pCompressionLevelSlider =
        new HDRSlider(projects, tr("Stufe"), tr("aus"), tr("hoch"), QStringLiteral(" "), 0, 5, 1, 1, true,
                      QStringLiteral("stop:0 #2f2f2f, stop:0.5 #7f7f7f, stop:1 #dfdfdf"), false);
    m_pCompressionLevelSlider->SetCenterValueInt(2);
    m_pCompressionLevelSlider->setFixedWidth(220);
    m_pCompressionLevelSlider->setToolTip(richTip(tr("Tooltip Projektkompression")));
    // This slider and the undo check box below go to slots of their own and not to
    // anythingChanged. Whatever should happen on each edit has to be reached from those slots too.
    connect(m_pCompressionLevelSlider, &HDRSlider::valueUpdated, this, &HDROptionsWindow::CompressionLevelChanged);
    cr->addWidget(m_pCompressionLevelSlider);
    cr->addWidget(caption(QString(), 40, projects));
    m_pMultithreadCompressionCheckBox = new QCheckBox(tr("alle Prozessorkerne nutzen"), projects);
    m_pMultithreadCompressionCheckBox->setToolTip(richTip(tr("Tooltip MultithreadCompressionCheckBox")));
    // clicked fires when the user presses the box, but not on setChecked. Setting this box from
    // code is therefore silent, unlike the boxes connected through toggled, which also report
    // changes made by code.
    connect(m_pMultithreadCompressionCheckBox, &QCheckBox::clicked, this, &HDROptionsWindow::anythingChanged);
    cr->addWidget(m_pMultithreadCompressionCheckBox);
    cr->addSpacing(107);

    QGroupBox *undo = makeGroup(page, tr("Undo"));
    QVBoxLayout *ul = groupLayout(undo, true);
    QHBoxLayout *u1 = row(ul);
    u1->addWidget(caption(tr("Undo-Speicherung"), 157, undo));
    m_pUndoSaveCheckBox = new QCheckBox(tr("Undo Stufen in Projekten speichern"), undo);
    m_pUndoSaveCheckBox->setToolTip(richTip(tr("Tooltip Undo in Projekten speichern")));
    m_pUndoSaveCheckBox->setChecked(true);
    // Neither the setChecked above nor a later one runs UndoSaveChanged, as only a click does.
    // Code that sets the box and needs the effect of the slot has to call it itself.
    connect(m_pUndoSaveCheckBox, &QCheckBox::clicked, this, &HDROptionsWindow::UndoSaveChanged);
    u1->addWidget(m_pUndoSaveCheckBox);
    u1->addSpacing(107);
    QHBoxLayout *u2 = row(ul);
    // An empty caption as wide as the one above it, so that the second row starts under the check
    // box of the first.
    u2->addWidget(caption(QString(), 157, undo));
    u2->addWidget(caption(tr("maximale Undo-Stufen"), 152, undo));
    m_pUndoMaxAmount = new GUI::CComboBox(undo, false);
    m_pUndoMaxAmount->setFixedWidth(115);
    // The last entry, "beliebig", is no number, and the texts go through the translator. The
    // amount should thus be derived from the row, 0 to 5, and not from the text.
    addItems(m_pUndoMaxAmount, {tr("1"), tr("5"), tr("10"), tr("20"), tr("50"), tr("beliebig")});
    m_pUndoMaxAmount->setToolTip(richTip(tr("tooltip m_pUndoMaxAmount")));
    // The items come before the connect here too: inserting the first row into an empty box makes
    // it the current one, which would otherwise be reported as an edit.
    connect(m_pUndoMaxAmount, &QComboBox::currentIndexChanged, this, &HDROptionsWindow::anythingChanged);
    u2->addWidget(m_pUndoMaxAmount);
    u2->addWidget(caption(QString(), 20, undo));
    u2->addWidget(caption(tr("minimal freier Speicherplatz"), 197, undo));
    m_pUndoSafetyMemSpinBox = makeSpinBox(undo);
    m_pUndoSafetyMemSpinBox->setToolTip(richTip(tr("Tooltip UndoSafetySpeicherplatz")));
    m_pUndoSafetyMemSpinBox->setFixedSize(70, 24);
    m_pUndoSafetyMemSpinBox->setDecimals(0);
    m_pUndoSafetyMemSpinBox->setSingleStep(1);
    m_pUndoSafetyMemSpinBox->setSuffix(tr(" GB"));
    {
        // A tenth of the per-user folder's volume, in whole GB; a failed
        // query leaves 1 as the only value.
        double total = -1.0, free = -1.0;
        // Both values start at -1, so a query that leaves them alone can be told from a real size.
        // The encoded path is a temporary that lives until the call returns; its pointer must not
        // be kept beyond that.
        MP_UI_GetDiskSpaceInformationInGB(QFile::encodeName(platform::userFolder()).constData(), &total, &free);
        // The cast drops the fraction: 476.9 GB gives a maximum of 476. A failed query gives -1
        // and a volume of 0.5 GB gives 0; both are lifted to 1, so the range never ends below its
        // start.
        const int maximum = int(total);
        m_pUndoSafetyMemSpinBox->setRange(1, qMax(1, maximum));
        // Skipped after a failed query. The box then shows 1, because setRange has already pulled
        // its value into the range of 1 to 1. A default beyond the range would be clamped to it by
        // setValue.
        if (total > 0.0)
            m_pUndoSafetyMemSpinBox->setValue(OptionsFile::UndoSafetyDefault(total));
    }
    connect(m_pUndoSafetyMemSpinBox, &QDoubleSpinBox::valueChanged, this, &HDROptionsWindow::anythingChanged);
    u2->addWidget(m_pUndoSafetyMemSpinBox);

    QGroupBox *preview = makeGroup(page, tr("Groupbox Previewgröße"));
    QHBoxLayout *vr = row(groupLayout(preview, true));
    vr->addWidget(caption(tr("Previewgröße"), 157, preview));
    m_pPreviewFullSizeButton = new QPushButton(tr("1:1 Pixel"), preview);
    m_pPreviewFastButton = new QPushButton(tr("schnell"), preview);
    m_pPreviewFullSizeButton->setToolTip(richTip(tr("Tooltip 1:1 Pixel")));
    m_pPreviewFastButton->setToolTip(richTip(tr("Tooltip Schnell")));
    // Both buttons can be checked independently: no button group ties them together. A click flips
    // the state of the pressed button before the slot runs, so it is up to previewSizeClicked to
    // set the pair as a whole.
    for (QPushButton *b : {m_pPreviewFullSizeButton, m_pPreviewFastButton}) {
        b->setCheckable(true);
        b->setFixedSize(120, 18);
        connect(b, &QPushButton::clicked, this, &HDROptionsWindow::previewSizeClicked);
        vr->addWidget(b);
    }
    vr->addSpacing(30);
    vr->addWidget(new QLabel(preview));
    m_pPreviewSizeSpinBox = makeSpinBox(preview);
    m_pPreviewSizeSpinBox->setToolTip(richTip(tr("Tooltip HDR Preview Size")));
    m_pPreviewSizeSpinBox->setFixedSize(150, 24);
    m_pPreviewSizeSpinBox->setDecimals(2);
    m_pPreviewSizeSpinBox->setRange(0.3, 2.5);
    m_pPreviewSizeSpinBox->setSingleStep(0.1);
    m_pPreviewSizeSpinBox->setSuffix(QStringLiteral(" ") + tr("Megapixel"));
    connect(m_pPreviewSizeSpinBox, &QDoubleSpinBox::valueChanged, this, &HDROptionsWindow::anythingChanged);
    vr->addWidget(m_pPreviewSizeSpinBox);
    preview->hide();
}

void HDROptionsWindow::buildExportPage()
{
    // Uses the object name of the program page once more, so a style sheet rule for that name
    // applies to both pages. A search by name cannot tell them apart; use the member pointers.
    m_pExportPage = makePage("properties_program");
    m_pTabWidget->addTab(m_pExportPage, tr("Export"));
    QGroupBox *group = makeGroup(m_pExportPage, tr("Externe Programme"));
    auto *outer = new QHBoxLayout(group);
    outer->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *column = new QVBoxLayout;
    outer->addLayout(column);
    outer->addSpacing(100);

    QHBoxLayout *fr = row(column);
    m_pExportFormatLabel = caption(tr("Exportformat:"), 208, group);
    fr->addWidget(m_pExportFormatLabel);
    m_pExportFormatComboBox = new GUI::CComboBox(group, false);
    m_pExportFormatComboBox->setFixedWidth(155);
    // The item data holds the file extension, and it also carries the bit depth: ".tif" stands for
    // 8 bits and ".tiff" for 16. The two spellings must stay different, or the formats could no
    // longer be told apart by their data.
    m_pExportFormatComboBox->insertItem(0, QIcon(), tr("TIF 8-Bit (*.tif)"), QStringLiteral(".tif"));
    m_pExportFormatComboBox->insertItem(1, QIcon(), tr("Jpeg 8-Bit (*.jpg)"), QStringLiteral(".jpg"));
    m_pExportFormatComboBox->insertItem(2, QIcon(), tr("TIFF 16-Bit (*.tiff)"), QStringLiteral(".tiff"));
    m_pExportFormatComboBox->setCurrentIndex(2);
    m_pExportFormatComboBox->setToolTip(richTip(tr("tooltip Exportformat")));
    connect(m_pExportFormatComboBox, &QComboBox::currentIndexChanged, this, &HDROptionsWindow::anythingChanged);
    fr->addWidget(m_pExportFormatComboBox);
    fr->addSpacerItem(new QSpacerItem(1, 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
    m_pUseOriginalPathCheckBox = new QCheckBox(tr("Exportdateien im Originalpfad speichern"), group);
    m_pUseOriginalPathCheckBox->setToolTip(richTip(tr("Tooltip im Originalpfad speichern")));
    connect(m_pUseOriginalPathCheckBox, &QCheckBox::clicked, this, &HDROptionsWindow::anythingChanged);
    fr->addWidget(m_pUseOriginalPathCheckBox);
    column->addSpacing(10);

    QHBoxLayout *nr = row(column);
    m_pExportPrefixLabel = caption(tr("Datei-Prefix:"), 90, group);
    nr->addWidget(m_pExportPrefixLabel);
    m_pExportPrefixLineEdit = makeLineEdit(group);
    m_pExportPrefixLineEdit->setFixedSize(130, 24);
    m_pExportPrefixLineEdit->setToolTip(richTip(tr("Prefix eingeben")));
    // Set before the connect, so the preset prefix is not taken for an edit. The suffix field gets
    // no such text and starts empty.
    m_pExportPrefixLineEdit->setText(QStringLiteral("Export"));
    connect(m_pExportPrefixLineEdit, &QLineEdit::textChanged, this, &HDROptionsWindow::anythingChanged);
    nr->addWidget(m_pExportPrefixLineEdit);
    nr->addSpacing(20);
    m_pExportSuffixLabel = caption(tr("Datei-Suffix:"), 90, group);
    nr->addWidget(m_pExportSuffixLabel);
    m_pExportSuffixLineEdit = makeLineEdit(group);
    m_pExportSuffixLineEdit->setFixedSize(130, 24);
    m_pExportSuffixLineEdit->setToolTip(richTip(tr("Suffix eingeben")));
    connect(m_pExportSuffixLineEdit, &QLineEdit::textChanged, this, &HDROptionsWindow::anythingChanged);
    nr->addWidget(m_pExportSuffixLineEdit);
    nr->addSpacing(20);
    m_pExportFileNameLabel = caption(QString(), 230, group);
    m_pExportFileNameLabel->setToolTip(richTip(tr("Suffix Extend on FileExist")));
    nr->addWidget(m_pExportFileNameLabel);
    column->addSpacing(10);

    // The name is kept in its own array besides being the text of the check box, so a rename has
    // to update both. DefaultEditorName is asked for the indices 0 to 11 and must answer for each
    // of them.
    for (int i = 0; i < 12; ++i)
        m_sExternalName[i] = OptionsFile::DefaultEditorName(i);
    for (int i = 0; i < 12; ++i) {
        auto *r = new QHBoxLayout;
        r->setSpacing(10);
        r->setContentsMargins(0, 0, 0, 0);
        column->addLayout(r);
        column->setSpacing(0);
        m_pExternalCheckBox[i] = new QCheckBox(m_sExternalName[i], group);
        m_pExternalCheckBox[i]->setFixedWidth(234);
        m_pExternalCheckBox[i]->setChecked(false);
        // The twelve rows share their slots for the check box, the rename button and the file
        // button. The signals carry no row number, so each slot has to find its row from the
        // sender.
        connect(m_pExternalCheckBox[i], &QCheckBox::clicked, this, &HDROptionsWindow::selectExternalCheckboxClicked);
        r->addWidget(m_pExternalCheckBox[i]);
        m_pExternalRenameButton[i] = new QPushButton(group);
        m_pExternalRenameButton[i]->setFixedSize(24, 24);
        // Rows 1 to 3 have fixed names; row 0 and rows 4 to 11 can be renamed. Icon, enabled state
        // and tooltip all follow this one flag, so a change to the range of fixed rows needs to be
        // made only here.
        const bool fixedName = i >= 1 && i <= 3;
        m_pExternalRenameButton[i]->setIcon(fixedName ? themeIcon("RenameExternalEditorNo")
                                                      : themeIcon("RenameExternalEditor"));
        m_pExternalRenameButton[i]->setEnabled(!fixedName);
        m_pExternalRenameButton[i]->setToolTip(
            richTip(fixedName ? tr("tooltip Externe Anwendung kann nicht umbenannt werden")
                              : tr("tooltip Externe Anwendung umbenennen")));
        connect(m_pExternalRenameButton[i], &QPushButton::clicked, this,
                &HDROptionsWindow::selectRenameExternalClicked);
        r->addWidget(m_pExternalRenameButton[i], 0, Qt::AlignLeft);
        m_pExternalLineEdit[i] = makeLineEdit(group);
        m_pExternalLineEdit[i]->setFixedSize(342, 24);
        connect(m_pExternalLineEdit[i], &QLineEdit::textChanged, this, &HDROptionsWindow::anythingChanged);
        r->addWidget(m_pExternalLineEdit[i]);
        m_pExternalSelectButton[i] = new QPushButton(QStringLiteral("..."), group);
        m_pExternalSelectButton[i]->setFixedSize(64, 24);
        m_pExternalSelectButton[i]->setToolTip(richTip(tr("Programm auswählen")));
        connect(m_pExternalSelectButton[i], &QPushButton::clicked, this, &HDROptionsWindow::selectExternalClicked);
        r->addWidget(m_pExternalSelectButton[i], 0, Qt::AlignRight);
    }
    m_pExternalLineEdit[0]->setToolTip(richTip(tr("EXTERNAL_EDITOR")));
    group->show();
}

// The page is filled like the others although no tab shows it, so the members assigned here are
// valid pointers for the slots and for code that reads or sets them.
void HDROptionsWindow::buildCalcPage()
{
    m_pCalcPage = makePage("properties_calc");
    QWidget *page = m_pCalcPage;
    // Makes a slider with the settings common to this page. It is neither placed in a layout nor
    // connected: the caller does both afterwards, so setting the centre value in here reaches none
    // of the window's slots.
    auto slider = [page, this](const QString &name, const QString &left, const QString &right, const QString &unit,
                               int minimum, int maximum, int step, int centre, const char *stops,
                               const QString &tip) {
        auto *s = new HDRSlider(page, name, left, right, unit, minimum, maximum, step, 1, true,
                                QLatin1String(stops), false);
        s->SetCenterValueInt(centre);
        s->setFixedWidth(320);
        s->setToolTip(richTip(tip));
        // The lambda captures this without otherwise using it; the macro keeps the compiler from
        // warning about that.
        Q_UNUSED(this);
        return s;
    };

    QGroupBox *quality = makeGroup(page, tr("Qualität"));
    auto *ql = new QHBoxLayout(quality);
    ql->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ql->setSizeConstraint(QLayout::SetFixedSize);
    auto *qcol = new QVBoxLayout;
    ql->addLayout(qcol);
    ql->addSpacing(131);
    qcol->addWidget(new QLabel(tr("Warnung CalcOptions"), quality), 0, Qt::AlignLeft);
    auto *spacer = new QLabel(QStringLiteral(" "), quality);
    spacer->setFixedSize(10, 6);
    qcol->addWidget(spacer);
    QHBoxLayout *qr = row(qcol);
    auto *sliders = new QVBoxLayout;
    qr->addLayout(sliders);
    // Runs from 1 to 200 percent with 100 as the centre value, while the superquadric slider below
    // runs from 1 to 100 with 50. Both begin at 1, so zero lies outside their range.
    m_pQualitySlider = slider(tr("Berechnungsqualität"), tr("minimal"), tr("maximal"), tr("%"), 1, 200, 5, 100,
                              "stop:0 #3f3f3f, stop:1 #bfbfbf", tr("m_pQualitySlider"));
    m_pSuperquadricSlider = slider(tr("Superquadrik"), tr("klein"), tr("groß"), tr("%"), 1, 100, 5, 50,
                                   "stop:0 #3f3f3f, stop:1 #bfbfbf", tr("m_pSuperquadricSlider"));
    sliders->addWidget(m_pQualitySlider);
    sliders->addWidget(m_pSuperquadricSlider);
    qr->addSpacing(10);
    m_pQualityLabel = previewLabel(101, 101, quality);
    m_pQualityLabel->setToolTip(richTip(tr("m_pQualityLabel")));
    qr->addWidget(m_pQualityLabel);
    qr->addSpacing(10);
    auto *rates = new QVBoxLayout;
    rates->setSpacing(13);
    qr->addLayout(rates);
    auto *rateCaption = new QLabel(tr("Abtastrate"), quality);
    rateCaption->setFixedSize(160, 18);
    rates->addWidget(rateCaption, 0, Qt::AlignTop);
    const QString rateTexts[6] = {tr("niedrig"), tr("normal"), tr("hoch"), tr("ultra"), tr("extrem"), tr("ultimativ")};
    for (int i = 0; i < 6; ++i) {
        m_pSampleRateButton[i] = new QPushButton(rateTexts[i], quality);
        m_pSampleRateButton[i]->setCheckable(true);
        m_pSampleRateButton[i]->setFixedSize(181, 18);
        m_pSampleRateButton[i]->setToolTip(richTip(tr("Tooltip Abtastrate low")));
        connect(m_pSampleRateButton[i], &QPushButton::clicked, this, &HDROptionsWindow::sampleRateClicked);
        rates->addWidget(m_pSampleRateButton[i], 0, Qt::AlignLeft);
    }
    // The two highest rates, "extrem" and "ultimativ", are hidden but stay in the array and
    // connected. Code that walks over all six buttons therefore needs no special case.
    for (int i : {4, 5}) {
        m_pSampleRateButton[i]->setFlat(true);
        m_pSampleRateButton[i]->hide();
    }
    // The two sliders share one slot and are connected only after the preview label and the rate
    // buttons exist, so the slot cannot run while those members are still unset.
    connect(m_pQualitySlider, &HDRSlider::valueUpdated, this, &HDROptionsWindow::qualityChanged);
    connect(m_pSuperquadricSlider, &HDRSlider::valueUpdated, this, &HDROptionsWindow::qualityChanged);
    quality->setVisible(false);

    QGroupBox *hdr = makeGroup(page, tr("HDR Optionen"));
    QVBoxLayout *hl = groupLayout(hdr, false);
    QHBoxLayout *br = row(hl);
    m_pBlurModeLabel = caption(tr("Glättungsmodus"), 160, hdr);
    br->addWidget(m_pBlurModeLabel);
    m_pBlurModeComboBox = new GUI::CComboBox(hdr, false);
    m_pBlurModeComboBox->setFixedWidth(150);
    addItems(m_pBlurModeComboBox, {tr("Linear"), tr("Bilinear"), tr("Trilinear"), tr("Quadlinear")});
    // Gives each row its own index, 0 to 3, as item data, since addItems sets none. The loop bound
    // has to grow with the list above, or a new mode would have no data.
    for (int i = 0; i < 4; ++i)
        m_pBlurModeComboBox->setItemData(i, i);
    m_pBlurModeComboBox->setToolTip(richTip(tr("m_pBlurModeComboBox")));
    connect(m_pBlurModeComboBox, &QComboBox::currentIndexChanged, this, &HDROptionsWindow::anythingChanged);
    br->addWidget(m_pBlurModeComboBox);
    hl->addSpacing(5);
    // A plain widget one pixel high whose border is drawn by the style sheet: it serves as a
    // dividing line between the blur mode and the curve.
    auto *line = new QWidget(hdr);
    line->setFixedHeight(1);
    line->setStyleSheet(GUI::ReplaceStyleSheetCodes(QStringLiteral("border: 1px solid #STYLE_BORDERCOLOR+3;")));
    hl->addWidget(line);
    hl->addSpacing(5);
    QHBoxLayout *opr = row(hl);
    // The range is symmetrical, -100 to 100, with 0 in the middle as the centre value, so the slot
    // has to cope with negative values, unlike the slots of the other sliders on this page.
    m_pOptimizeSlider = slider(tr("Belichtungskurve"), tr("dunkel"), tr("hell"), tr("%"), -100, 100, 5, 0,
                               "stop:0 #0f0f0f, stop:1 #efefef", tr("m_pOptimizeSlider"));
    connect(m_pOptimizeSlider, &HDRSlider::valueUpdated, this, &HDROptionsWindow::optimizeChanged);
    opr->addWidget(m_pOptimizeSlider);
    opr->addSpacing(10);
    m_pOptimizeLabel = previewLabel(101, 51, hdr);
    m_pOptimizeLabel->setToolTip(richTip(tr("m_pOptimizeLabel")));
    opr->addWidget(m_pOptimizeLabel);
    hdr->hide();

    QGroupBox *tm = makeGroup(page, tr("Tonemapping Optionen"));
    QVBoxLayout *tl = groupLayout(tm, false);
    m_pTM3dRSlider = slider(tr("Iterationen"), tr("keine"), tr("maximal"), QStringLiteral(" "), 0, 20, 1, 0,
                            "stop:0 #1f1f1f, stop:1 #dfdfdf", tr("Tooltip Options m_pTM3dRSlider"));
    connect(m_pTM3dRSlider, &HDRSlider::valueUpdated, this, &HDROptionsWindow::TM3dChanged);
    tl->addWidget(m_pTM3dRSlider);
    tm->hide();

    QGroupBox *lum = makeGroup(page, tr("Luminanzkonvertierung"));
    QVBoxLayout *ll = groupLayout(lum, false);
    QHBoxLayout *lp = row(ll);
    m_pLuminancePresetsLabel = caption(tr("Voreinstellungen"), 160, lum);
    lp->addWidget(m_pLuminancePresetsLabel);
    m_pLuminancePresetsComboBox = new GUI::CComboBox(lum, false);
    m_pLuminancePresetsComboBox->setFixedWidth(150);
    // The item data is not the row number: row 0 carries -1, row 1 carries 1, row 2 (SDTV) carries
    // 3 and row 3 (HDTV) carries 2. A preset has to be read and selected through its data; going
    // by the row would swap SDTV and HDTV.
    m_pLuminancePresetsComboBox->insertItem(0, QIcon(), tr("Benutzer"), -1);
    m_pLuminancePresetsComboBox->insertItem(1, QIcon(), tr("Linear"), 1);
    m_pLuminancePresetsComboBox->insertItem(2, QIcon(), tr("SDTV"), 3);
    m_pLuminancePresetsComboBox->insertItem(3, QIcon(), tr("HDTV"), 2);
    m_pLuminancePresetsComboBox->setToolTip(richTip(tr("m_pLuminancePresetsComboBox")));
    // Must come after the inserts. The first one moves the current row from -1 to 0, and with the
    // slot already connected luminancePresetSelected would run before the three colour sliders
    // below are created.
    connect(m_pLuminancePresetsComboBox, &QComboBox::currentIndexChanged, this,
            &HDROptionsWindow::luminancePresetSelected);
    lp->addWidget(m_pLuminancePresetsComboBox);
    QHBoxLayout *lr = row(ll);
    auto *lumSliders = new QVBoxLayout;
    lr->addLayout(lumSliders);
    m_pLuminanceRSlider = slider(tr("Rot"), QString(), QString(), tr("%"), 0, 100, 5, 50,
                                 "stop:0 #080000, stop:1 #f80000", tr("m_pLuminanceRSlider"));
    m_pLuminanceGSlider = slider(tr("Grün"), QString(), QString(), tr("%"), 0, 100, 5, 50,
                                 "stop:0 #000800, stop:1 #00f800", tr("m_pLuminanceGSlider"));
    m_pLuminanceBSlider = slider(tr("Blau"), QString(), QString(), tr("%"), 0, 100, 5, 50,
                                 "stop:0 #000008, stop:1 #0000f8", tr("m_pLuminanceBSlider"));
    // The three sliders share one slot, which is called for a change of any of them. Each keeps
    // its own range of 0 to 100, and nothing here ties them to a common sum.
    for (HDRSlider *s : {m_pLuminanceRSlider, m_pLuminanceGSlider, m_pLuminanceBSlider}) {
        lumSliders->addWidget(s);
        connect(s, &HDRSlider::valueUpdated, this, &HDROptionsWindow::luminanceSliderUpdated);
    }
    lr->addSpacing(10);
    m_pLuminanceColorLabel = previewLabel(101, 101, lum);
    m_pLuminanceColorLabel->setToolTip(richTip(tr("m_pLuminanceColorLabel")));
    lr->addWidget(m_pLuminanceColorLabel);
    lr->addSpacing(10);
    m_pLuminanceArrowLabel = new QLabel(lum);
    m_pLuminanceArrowLabel->setFixedSize(34, 101);
    m_pLuminanceArrowLabel->setAlignment(Qt::AlignCenter);
    m_pLuminanceArrowLabel->setScaledContents(false);
    // QIcon may return a smaller picture than the 32 x 16 asked for, but not a larger one, so it
    // fits the 34 pixel label. If the theme lacks the icon, the label stays blank.
    m_pLuminanceArrowLabel->setPixmap(themeIcon("PfeilRechts").pixmap(QSize(32, 16), QIcon::Normal, QIcon::Off));
    lr->addWidget(m_pLuminanceArrowLabel);
    lr->addSpacing(10);
    m_pLuminanceGrayLabel = previewLabel(101, 101, lum);
    m_pLuminanceGrayLabel->setToolTip(richTip(tr("m_pLuminanceGrayLabel")));
    lr->addWidget(m_pLuminanceGrayLabel);
    lum->hide();

    // Takes the width from a group of the program page, so buildProgramPage must have run before.
    // The fixed width set in makeGroup already counts here, although nothing has been shown yet:
    // the value is 798.
    for (QGroupBox *g : {quality, hdr, lum})
        g->setFixedWidth(m_pPathGroupBox->width());
}

void HDROptionsWindow::buildFileFormatPage()
{
    m_pFileFormatPage = makePage("properties_fileformat");
    m_pTabWidget->addTab(m_pFileFormatPage, tr("Speicherformate"));
    QWidget *page = m_pFileFormatPage;
    // Makes a new spacer on each call. The layout owns and deletes its items, so a single spacer
    // must not be added in several places. Being expanding, the spacers share the free width of
    // the row evenly.
    auto expander = [] { return new QSpacerItem(10, 1, QSizePolicy::Expanding, QSizePolicy::Fixed); };

    QGroupBox *jpeg = makeGroup(page, tr("Jpeg"));
    QHBoxLayout *jr = row(groupLayout(jpeg, false));
    m_pFFjpgQualitySlider = new HDRSlider(jpeg, tr("Qualität"), tr("kleine Datei"), tr("hoch"), tr("%"), 10, 100, 1,
                                          1, true, QStringLiteral("stop:0 #bf3f3f, stop:1 #3fbf3f"), false);
    m_pFFjpgQualitySlider->SetCenterValueInt(95);
    m_pFFjpgQualitySlider->setFixedWidth(250);
    m_pFFjpgQualitySlider->setToolTip(richTip(tr("Tooltip jpg qualität")));
    connect(m_pFFjpgQualitySlider, &HDRSlider::valueUpdated, this, &HDROptionsWindow::anythingChanged);
    jr->addWidget(m_pFFjpgQualitySlider);
    jr->addSpacerItem(expander());
    m_pFFjpgOptimizeCheckBox = new QCheckBox(tr("Optimiertes Jpeg"), jpeg);
    m_pFFjpgOptimizeCheckBox->setToolTip(richTip(tr("Tooltip Jpeg optimize")));
    jr->addWidget(m_pFFjpgOptimizeCheckBox);
    jr->addSpacerItem(expander());
    m_pFFjpgProgressiveCheckBox = new QCheckBox(tr("Progressive Jpeg speichern"), jpeg);
    m_pFFjpgProgressiveCheckBox->setToolTip(richTip(tr("Tooltip Jpeg progressive")));
    jr->addWidget(m_pFFjpgProgressiveCheckBox);
    jr->addSpacerItem(expander());

    QGroupBox *tiff = makeGroup(page, tr("Tiff"));
    // The trailing underscore keeps this variable from hiding the translation function tr, which
    // the following lines call.
    QHBoxLayout *tr_ = row(groupLayout(tiff, false));
    m_pFFtifCompressionLabel = caption(tr("Kompression"), 120, tiff);
    tr_->addWidget(m_pFFtifCompressionLabel);
    m_pFFtifCompressionComboBox = new GUI::CComboBox(tiff, false);
    m_pFFtifCompressionComboBox->setFixedWidth(200);
    // The rows carry no item data, so their position is the only key: 0 is uncompressed, 1
    // Packbits, 2 Deflate and 3 LZW. These are not the compression codes of the TIFF format and
    // have to be translated before they are used as such.
    addItems(m_pFFtifCompressionComboBox, {tr("nicht komprimiert"), tr("Packbits"), tr("Deflate"), tr("LZW")});
    m_pFFtifCompressionComboBox->setToolTip(richTip(tr("Tooltip Fileformat Tif Compression Type")));
    tr_->addWidget(m_pFFtifCompressionComboBox);

    QGroupBox *png = makeGroup(page, tr("Png"));
    QHBoxLayout *pr = row(groupLayout(png, false));
    m_pFFpngCompressionLabel = caption(tr("Kompression"), 120, png);
    pr->addWidget(m_pFFpngCompressionLabel);
    m_pFFpngCompressionComboBox = new GUI::CComboBox(png, false);
    m_pFFpngCompressionComboBox->setFixedWidth(200);
    addItems(m_pFFpngCompressionComboBox, {tr("nicht komprimiert"), tr("png compress schnell"),
                                           tr("png compress normal"), tr("png compress maximal")});
    m_pFFpngCompressionComboBox->setToolTip(richTip(tr("Tooltip Fileformat Png Compression Type")));
    pr->addWidget(m_pFFpngCompressionComboBox);
    pr->addSpacerItem(expander());
    m_pFFpngInterlaceCheckBox = new QCheckBox(tr("Interlaced"), png);
    m_pFFpngInterlaceCheckBox->setToolTip(richTip(tr("Tooltip png interlace")));
    pr->addWidget(m_pFFpngInterlaceCheckBox);
    pr->addSpacerItem(expander());

    // Connected at the end, when all rows are inserted. As toggled also fires for setChecked,
    // loading values into these boxes calls anythingChanged whenever a state really changes.
    for (QCheckBox *b : {m_pFFjpgOptimizeCheckBox, m_pFFjpgProgressiveCheckBox, m_pFFpngInterlaceCheckBox})
        connect(b, &QCheckBox::toggled, this, &HDROptionsWindow::anythingChanged);
    for (GUI::CComboBox *c : {m_pFFtifCompressionComboBox, m_pFFpngCompressionComboBox})
        connect(c, &QComboBox::currentIndexChanged, this, &HDROptionsWindow::anythingChanged);
}

// No box gets a start state in here: all are unchecked until the constructor sets the defaults and
// reads the file.
void HDROptionsWindow::buildAutomaticsPage()
{
    m_pAutomaticsPage = makePage("properties_automatics");
    m_pTabWidget->addTab(m_pAutomaticsPage, tr("Automatiken"));
    QWidget *page = m_pAutomaticsPage;
    // Makes, connects and places a check box in one go. The group becomes its parent, and the
    // layout passed in has to belong to that same group. As the connection uses toggled, changes
    // made by code are reported as well as clicks.
    auto box = [this](QGroupBox *group, QBoxLayout *into, const QString &text, const QString &tip) {
        auto *b = new QCheckBox(text, group);
        b->setToolTip(richTip(tip));
        connect(b, &QCheckBox::toggled, this, &HDROptionsWindow::anythingChanged);
        into->addWidget(b);
        return b;
    };

    QGroupBox *first = makeGroup(page, tr("Primäre Anzeige"));
    QHBoxLayout *fr = row(groupLayout(first, false));
    m_pAutoFirstImageLabel = caption(tr("Erste Bildanzeige:"), 150, first);
    fr->addWidget(m_pAutoFirstImageLabel);
    m_pAutoFirstImageComboBox = new GUI::CComboBox(first, false);
    m_pAutoFirstImageComboBox->setFixedWidth(300);
    addItems(m_pAutoFirstImageComboBox, {tr("HDR-Bild"), tr("Tonemapping/Post-Processing")});
    m_pAutoFirstImageComboBox->setToolTip(richTip(tr("Tooltip AutoFirstImage ComboBox")));
    connect(m_pAutoFirstImageComboBox, &QComboBox::currentIndexChanged, this, &HDROptionsWindow::anythingChanged);
    fr->addWidget(m_pAutoFirstImageComboBox);
    // Only the group is hidden; the combo box in it lives on, with row 0, "HDR-Bild", current from
    // the first insert.
    first->hide();

    QGroupBox *sharpen = makeGroup(page, tr("Schärfen-Einstellungen"));
    QVBoxLayout *sl = groupLayout(sharpen, false);
    sl->setSpacing(20);
    m_pAutoResetSharpenSettingsCheckBox = box(sharpen, row(sl), tr("Schärfen Einstellungen automatisch zurücksetzen"),
                                              tr("tooltip Schärfen Einstellung automatisch zurücksetzen"));
    m_pAutoResetSharpenProtectCheckBox =
        box(sharpen, row(sl), tr("Schärfen Protect Einstellungen automatisch zurücksetzen"),
            tr("tooltip Schärfen Protect Einstellung automatisch zurücksetzen"));

    QGroupBox *pp = makeGroup(page, tr("Post-Processing Automatik Groupbox"));
    // The nested calls install the layout of the group and add a row to it before box runs, so the
    // check box finds a layout that is already in place. A second groupLayout for the same group
    // would not be installed.
    m_pResetGrainEngineCheckBox = box(pp, row(groupLayout(pp, false)),
                                      tr("Körnungs-Engine auf Standardwerte zurücksetzen"),
                                      tr("tooltip Körnungs-Engine zurücksetzen"));

    QGroupBox *safety = makeGroup(page, tr("Sicherheitsabfragen"));
    QVBoxLayout *safetyLayout = groupLayout(safety, false);
    safetyLayout->setSpacing(20);
    m_pAutoSafeBoxCheckBox = box(safety, safetyLayout, tr("Sicherheitsabfragen immer anzeigen"),
                                 tr("Tooltip Sicherheitsabfragen CheckBox"));
    m_pAutoInfoBoxCheckBox = box(safety, safetyLayout, tr("Informationsdialoge immer anzeigen"),
                                 tr("Tooltip Informationsdialoge CheckBox"));

    QGroupBox *undo = makeGroup(page, tr("automatische Undo-Punkte"));
    QVBoxLayout *ul = groupLayout(undo, false);
    row(ul);
    ul->setSpacing(20);
    m_pAutoUndoRAWCheckBox = box(undo, ul, tr("automatischen Undo-Punkt vor der RAW-Entwicklung"),
                                 tr("Tooltip AutoUndoRAW CheckBox"));
    m_pAutoUndoHDRpaintCheckBox = box(undo, ul, tr("automatischen Undo-Punkt vor dem HDR-Painter"),
                                      tr("Tooltip AutoUndoHDRpaint CheckBox"));
    m_pAutoUndoStencilCheckBox = box(undo, ul, tr("automatischen Undo-Punkt vor der Sensorfehlerkorrektur"),
                                     tr("Tooltip AutoUndoStencil CheckBox"));
    m_pAutoUndoSelectivePaintCheckBox = box(undo, ul, tr("automatischen Undo-Punkt vor dem selektiven Zeichnen"),
                                            tr("Tooltip AutoUndoSelectivePaint CheckBox"));
    m_pAutoUndoColorModuleCheckBox = box(undo, ul, tr("automatischen Undo-Punkt vor dem Farbmodul"),
                                         tr("Tooltip AutoUndoColorModule CheckBox"));
    // These two boxes are hidden one by one while the rest of their group stays visible. They keep
    // their state and their connection, so code can still set and read them.
    m_pAutoUndoHDRpaintCheckBox->hide();
    m_pAutoUndoColorModuleCheckBox->hide();

    QGroupBox *prep = makeGroup(page, tr("Bildvorbereitung"));
    m_pAutoRawDevOnImportCheckBox = box(prep, row(groupLayout(prep, false)), tr("Bildvorbereitung bei Import anzeigen"),
                                        tr("Tooltip BildvorbereitungImport CheckBox"));

    QGroupBox *save = makeGroup(page, tr("Bildspeicherung"));
    QVBoxLayout *saveLayout = groupLayout(save, false);
    saveLayout->setSpacing(20);
    m_pAutoSaveImageCropWindowCheckBox = box(save, saveLayout, tr("Beim Speichern CropWindow anzeigen"),
                                             tr("Tooltip AutoSaveImageCropWindowCheckBox CheckBox"));
    save->setVisible(true);

    QGroupBox *poi = makeGroup(page, tr("Point of Interest"));
    m_pAutoPOIFullsizeCheckBox = box(poi, row(groupLayout(poi, false)),
                                     tr("bei Aktivierung automatisch volle Auflösung aktivieren"),
                                     tr("Tooltip AutoPOIFullsize CheckBox"));
    poi->hide();

    QGroupBox *batch = makeGroup(page, tr("Bilddatenbrowser / Stapelverarbeitung"));
    QVBoxLayout *bl = groupLayout(batch, false);
    // Groups with several boxes stack them in one column with 20 pixels in between, while a group
    // with a single box uses just one row.
    bl->setSpacing(20);
    m_pBatchAutoLoadCheckBox =
        box(batch, bl, tr("den Bilddatenbrowser automatisch mit dem zuletzt genutzten Verzeichnis starten"),
            tr("Tooltip BatchAutoLoad CheckBox"));
    m_pBatchRecsursiveCheckBox =
        box(batch, bl, tr("im Bilddatenbrowser / Stapelverarbeitung 'Unterordner einbeziehen'' aktivieren"),
            tr("Tooltip BatchRecursive CheckBox"));
    m_pBatchAutoAddExtensionCheckBox = box(batch, bl, tr("automatisch die Datenextension hinzufügen"),
                                           tr("Tooltip AutoAddExtension CheckBox"));
}
