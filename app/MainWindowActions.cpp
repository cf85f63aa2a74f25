// The main window's actions, its menu bar and the appearance submenus.

#include "app/FontFamilyFilter.h"
#include "app/HDRMainWindow.h"
#include "images/exposureseries.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "tools/HDROptionsWindow.h"

#include <QAction>
#include <QFontDatabase>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>

#include <algorithm>
#include <iterator>

namespace {
// Marks an action that MarkUnavailable has switched off with a fixed reason;
// ExplainDisabledActions skips such actions so that this reason is not replaced.
const char *const kUnavailableProperty = "notAvailableInThisVersion";

QIcon themeIcon(const char *name) { return QIcon::fromTheme(QLatin1String(name), QIcon()); }

QString toolTipHtml(const QString &text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}
// Returns the address of the member, not its value, so that createActions can store through it and
// SendResultImageToNoAct can read through it. Index 0 is No1 and 11 is No12; n is not checked
// here, so callers must keep it within 0 to 11.
QAction **sendToSlot(HDRMainWindow *w, int n)
{
    QAction **entries[12] = {&w->sendResultImageToNo1Act,  &w->sendResultImageToNo2Act,  &w->sendResultImageToNo3Act,
                           &w->sendResultImageToNo4Act,  &w->sendResultImageToNo5Act,  &w->sendResultImageToNo6Act,
                           &w->sendResultImageToNo7Act,  &w->sendResultImageToNo8Act,  &w->sendResultImageToNo9Act,
                           &w->sendResultImageToNo10Act, &w->sendResultImageToNo11Act, &w->sendResultImageToNo12Act};
    return entries[n];
}
} // namespace

// Gives null for n outside 0 to 11, which keeps sendToSlot's unchecked index in range. The
// const_cast only serves the shared table; nothing is written through it here.
QAction *HDRMainWindow::SendResultImageToNoAct(int n) const
{
    return n >= 0 && n < 12 ? *sendToSlot(const_cast<HDRMainWindow *>(this), n) : nullptr;
}

// Creates the actions and connects part of them; newProjectAct and postProcessingAct, for example,
// are not connected in this body. It must run before createMenus, which puts these pointers into
// the menus and connects their signals.
void HDRMainWindow::createActions()
{
    m_pLogoButton = new QPushButton(themeIcon("Hallorn"), QString(), this);
    m_pLogoButton->setCheckable(false);
    m_pLogoButton->setEnabled(true);
    m_pLogoButton->setFixedSize(68, 38);
    connect(m_pLogoButton, &QPushButton::clicked, this, &HDRMainWindow::hallornLogo);

    // The window is the parent and deletes the actions. The two flags set the start state only: an
    // entry made with enabled = false stays off until other code enables it.
    auto make = [this](const char *icon, const QString &text, bool enabled = true, bool checkable = false) {
        auto *action = new QAction(themeIcon(icon), text, this);
        action->setEnabled(enabled);
        if (checkable)
        {
            action->setCheckable(true);
            action->setChecked(false);
        }
        return action;
    };

    newProjectAct = make("newProject", tr("Startseite"));
    loadImageAct = make("loadImage", tr("varnook ostello Einzelbild laden..."));
    imageBrowserAct = make("batchbrowser", tr("Bilddaten-Browser..."));
    historyAct = make("History", tr("History anzeigen..."));
    saveResultImageAct = make("saveResultImage", tr("Ergebnisbild speichern..."), false);

    // The formatted sentence is passed as the action's text, not as its tool tip; Qt derives the
    // tool tip from the text while none is set.
    sendResultImageToOstelloAct =
        make("sendResultImageToOstello",
             toolTipHtml(tr("Überträgt das aktuelle Bild an die ausgewählte Anwendung der 'ostello'-Produktfamilie.")),
             false);
    sendResultImageToOstelloAct->setVisible(true);

    m_pSiblingComboBox = new GUI::CComboBox(nullptr, false);
    for (const QString &name : m_slSiblingDisplayNames)
        m_pSiblingComboBox->insertItem(m_pSiblingComboBox->count(), name);
    m_pSiblingComboBox->setToolTip(
        toolTipHtml(tr("Wählen Sie eine Anwendung der 'ostello'-Produktfamilie für die Übertragung.")));
    // adjustSize runs after the names are inserted, so the width that is then frozen takes them
    // into account; names added later would not widen the box.
    m_pSiblingComboBox->adjustSize();
    m_pSiblingComboBox->setFixedWidth(m_pSiblingComboBox->width());
    m_pSiblingComboBox->setMaxVisibleItems(30);
    // The stored choice is selected before the box reports changes, so that
    // restoring it does not write it back.
    LoadSelectedOstelloVersionFromIni();
    // Owned by the window although created without parent (the tool bar
    // takes it over when it shows it).
    connect(m_pSiblingComboBox, &QComboBox::currentIndexChanged, this, &HDRMainWindow::SelectedOstelloComboBoxChanged);
    // The box is the context object, so the connection vanishes if a parent deletes the box first,
    // and the lambda never sees a dangling pointer. A box with a parent is left to that parent.
    connect(this, &QObject::destroyed, m_pSiblingComboBox, [box = m_pSiblingComboBox]() {
        if (!box->parent())
            delete box;
    });

    sendResultImageToAct = make("sendResultImageTo_menu", tr("Ergebnisbild extern öffnen"), false);
    sendResultImageToAct->setVisible(true);
    m_pSendResultImageToMenu = new QMenu();
    // The menu has no parent and QAction::setMenu takes no ownership, so it has to be deleted when
    // the window goes.
    connect(this, &QObject::destroyed, m_pSendResultImageToMenu, &QObject::deleteLater);
    for (int n = 0; n < 12; ++n)
    {
        // The settings window holds the external programs' names; without
        // it the entries are numbered.
        const QString text = g_pOptionsWindow ? g_pOptionsWindow->m_sExternalName[n] : QString::number(n + 1);
        // These entries are created enabled; it is sendResultImageToAct, which carries the menu
        // and starts switched off, that keeps them out of reach.
        auto *entry = new QAction(themeIcon("sendResultImageTo_menu"), text, this);
        *sendToSlot(this, n) = entry;
        m_pSendResultImageToMenu->addAction(entry);
    }
    SetStylesheetSendResultImageToMenu();
    sendResultImageToAct->setMenu(m_pSendResultImageToMenu);

    createExposureSeriesAct = make("BelichtungsreiheErzeugen", tr("Belichtungsreihe erzeugen..."), false);
    // The cast picks the overload without parameters; among several overloads the plain member
    // address would be ambiguous.
    connect(createExposureSeriesAct, &QAction::triggered, this,
            static_cast<void (HDRMainWindow::*)()>(&HDRMainWindow::createExposureSeries));
    printResultImageAct = make("ErgebnisbildDrucken", tr("Ergebnisbild drucken..."), false);
    clipboardResultImageAct = make("Clipboard", tr("Ergebnisbild in die Zwischenablage..."), false);
    connect(printResultImageAct, &QAction::triggered, this, &HDRMainWindow::printResultImage);
    connect(clipboardResultImageAct, &QAction::triggered, this, &HDRMainWindow::clipboardResultImage);
    openProjectAct = make("openProject", tr("Projekt öffnen..."));
    saveProjectAct = make("saveProject", tr("Projekt speichern"), false);
    saveProjectAsAct = make("saveProjectAs", tr("Projekt speichern unter..."), false);
    exitAct = make("ProgramQuit", tr("Beenden"));
    connect(exitAct, &QAction::triggered, this, &HDRMainWindow::exit);

    rawModuleAct = make("RAWadjust", tr("Raw Adjust Window"), false);
    connect(rawModuleAct, &QAction::triggered, this, &HDRMainWindow::rawModule);
    postProcessingAct = make("postProcessing", tr("Tonemapping/Post-Processing"), false, true);

    showExifAct = make("showExifInfo", tr("Exif"), false, true);
    // triggered does not fire on setChecked, so code can bring the check mark in line with a
    // window's state without running the slot.
    connect(showExifAct, &QAction::triggered, this, &HDRMainWindow::showExifClicked);
    showHistogramMenuAct = make("histogramm", tr("Histogramm"), false, true);
    connect(showHistogramMenuAct, &QAction::triggered, this, &HDRMainWindow::showHistogramClicked);
    showFullscreenAct = make("HideInterface", tr("Interface ein/ausblenden"), false, true);
    connect(showFullscreenAct, &QAction::triggered, this, &HDRMainWindow::showFullscreenClicked);

    styleSheetFreeAct = make("StyleSheetFree", tr("StyleSheet free"), true, true);
    // Holding the members' addresses lets the loop assign them. i = 0 gives the icon "StyleSheet1"
    // and the text "StyleSheet 1", so the visible number is one above the style code used in
    // setStyleCodeMenuActTextIcon.
    QAction **styles[7] = {&styleSheet1Act, &styleSheet2Act, &styleSheet3Act, &styleSheet4Act,
                           &styleSheet5Act, &styleSheet6Act, &styleSheet7Act};
    for (int i = 0; i < 7; ++i)
    {
        const QByteArray icon = "StyleSheet" + QByteArray::number(i + 1);
        *styles[i] = make(icon.constData(), tr("StyleSheet %1").arg(i + 1), true, true);
    }
    fontSize1Act = make("FontSize1", tr("Fontsize 1"), true, true);
    fontSize2Act = make("FontSize2", tr("Fontsize 2"), true, true);
    fontSize3Act = make("FontSize3", tr("Fontsize 3"), true, true);
    // These eleven entries and the font entries of createMenus share one slot, which therefore has
    // to find out itself which entry was used. No action group joins them: a click toggles only
    // the entry's own mark, and the two setStyle methods below bring the others in line.
    for (QAction *a : {styleSheetFreeAct, styleSheet1Act, styleSheet2Act, styleSheet3Act, styleSheet4Act,
                       styleSheet5Act, styleSheet6Act, styleSheet7Act, fontSize1Act, fontSize2Act, fontSize3Act})
        connect(a, &QAction::triggered, this, &HDRMainWindow::styleSheetActClicked);

    frameColorAct = make("FrameColor", tr("Rahmenfarbe: Ambient"), false, true);
    frameColorAct->setChecked(true);
    // toggled rather than triggered, because the entry's text must also follow a setChecked from
    // code. The initial check comes before the connection and needs no call, as the text above
    // already fits it.
    connect(frameColorAct, &QAction::toggled, this, &HDRMainWindow::frameColorClicked);
    restoreDefaultWindowStateAct = make("ResetWindowPositions", tr("Fenster zurücksetzen"));
    connect(restoreDefaultWindowStateAct, &QAction::triggered, this, &HDRMainWindow::resetWindowState);

    batchProcessingAct = make("batch", tr("Stapelverarbeitung..."));
    connect(batchProcessingAct, &QAction::triggered, this, &HDRMainWindow::batchProcessing);
    rawDevelopmentAct = make("rawdevelopment", tr("RAW-Entwicklung varnook..."));
    connect(rawDevelopmentAct, &QAction::triggered, this, &HDRMainWindow::rawDevelopmentActionClicked);
    benchmarkAct = make("Benchmark", tr("Benchmark"));
    connect(benchmarkAct, &QAction::triggered, this, &HDRMainWindow::benchmark);
    propertiesAct = make("properties", tr("Einstellungen..."));
    connect(propertiesAct, &QAction::triggered, this, &HDRMainWindow::properties);
    resetInterfaceAct = make("GlobalReset_Interface", tr("Interface"));
    connect(resetInterfaceAct, &QAction::triggered, this, &HDRMainWindow::resetInterfaceSettings);
    setUndoAct = make("UndoSpeichern", tr("Undopunkt setzen"), false);
    timelineWindowAct = make("Timeline", tr("Timeline"), false, true);
    connect(timelineWindowAct, &QAction::triggered, this, &HDRMainWindow::OnTimelineWindowAct);

    homepageAct = make("Web", tr("Varnook Ostello Homepage"));
    connect(homepageAct, &QAction::triggered, this, &HDRMainWindow::homepage);
    shortcutWindowAct = make("ShortCutWindow", tr("Shortcut Window..."));
    connect(shortcutWindowAct, &QAction::triggered, this, &HDRMainWindow::shortcut);
    rawformatWindowAct = make("RawFormatWindow", tr("Rawformat Window..."));
    connect(rawformatWindowAct, &QAction::triggered, this, &HDRMainWindow::rawformat);
    updateCheckAct = make("UpdateCheck", tr("Updateprüfung"));
    connect(updateCheckAct, &QAction::triggered, this, &HDRMainWindow::updateCheckOnMenu);
    aboutAct = make("About", tr("Über Varnook Ostello..."));
    connect(aboutAct, &QAction::triggered, this, &HDRMainWindow::about);
    helpAct = make("help", tr("Handbuch..."));
    connect(helpAct, &QAction::triggered, this, &HDRMainWindow::help);

    addonImportAct = make("AddonImport", tr("Addon importieren"));
    addonRemoveAct = make("AddonRemove", tr("Addon entfernen"));
    addonInfoAct = make("AddonInfo", tr("Addon Informationen"));
    connect(addonImportAct, &QAction::triggered, this, &HDRMainWindow::importAddonClicked);
    connect(addonRemoveAct, &QAction::triggered, this, &HDRMainWindow::removeAddonClicked);
    connect(addonInfoAct, &QAction::triggered, this, &HDRMainWindow::infoAddonClicked);

    compareWindowAct = make("CompareWindow", tr("Compare Window"), true, true);
    connect(compareWindowAct, &QAction::triggered, this, &HDRMainWindow::OnCompareWindowAct);
    // A second histogram action with the same slot as showHistogramMenuAct. It is not in the menus
    // and has its own check mark and enabled state, which is why DisabledReason lists both.
    showHistogramAct = make("histogramm", tr("Histogramm"), false, true);
    connect(showHistogramAct, &QAction::triggered, this, &HDRMainWindow::showHistogramClicked);

    exampleProject1Act = make("Example1", tr("Beispiel laden"));
    exampleProject2Act = make("Example2", tr("Beispiel laden"));
    exampleProject3Act = make("Example3", tr("Beispiel laden"));
    getUndoAct = make("UndoLaden", tr("Undopunkt holen"), false);
    sequencePlayerAct = make("SequencePlayer", tr("Bildsequenz Player"), false);
    // The player stays off as created: no command of this version offers it.
    connect(sequencePlayerAct, &QAction::triggered, this, &HDRMainWindow::sequencePlayer);
    panoramaViewAct = make("panorama", tr("Panorama Viewer"));
    connect(panoramaViewAct, &QAction::triggered, this, &HDRMainWindow::panoramaView);
    resetCalcAct = make("GlobalReset_Calc", tr("Berechnungseinstellungen"));
    connect(resetCalcAct, &QAction::triggered, this, &HDRMainWindow::resetGfxCalcSettings);
    orderpageAct = make("Web", tr("Bestellen"));
    statisticAct = make("Statistic", tr("Statistik"));
    connect(statisticAct, &QAction::triggered, this, &HDRMainWindow::statistic);
    showInfoAct = make("help", tr("Informationsfenster"), false, true);
    connect(showInfoAct, &QAction::triggered, this, &HDRMainWindow::showInfoClicked);

    // Commands whose windows or work this version does not build yet stay
    // off, and say so, until their feature arrives.
    for (QAction *a : {orderpageAct})
        MarkUnavailable(a);
    connectSendTo();
}

// Gives the action a fixed reason as tool tip and status tip. In createActions this happens before
// createMenus connects enabledChanged, so disabling starts no explanation pass. The property does
// not itself keep the action off, so other code must not enable a marked action.
void HDRMainWindow::MarkUnavailable(QAction *action)
{
    if (!action)
        return;
    action->setEnabled(false);
    action->setToolTip(tr("Diese Funktion ist in dieser Version nicht verfügbar."));
    action->setStatusTip(action->toolTip());
    action->setProperty(kUnavailableProperty, true);
}

// Without the property QObject returns an invalid QVariant, which converts to false; a null action
// gives false as well.
bool HDRMainWindow::IsUnavailable(const QAction *action)
{
    return action && action->property(kUnavailableProperty).toBool();
}

namespace {

// The tips an entry had before a reason replaced them; a tool tip that was
// only the entry's own text is kept as none, so that it follows the text.
const char *const kOwnToolTipProperty = "ownToolTipBeforeReason";
// Both properties are set and cleared together. ExplainDisabledActions takes a valid tool tip
// property as the sign that the entry currently shows a reason, so no other code may set it.
const char *const kOwnStatusTipProperty = "ownStatusTipBeforeReason";

// Follows the way Qt derives a tool tip from an action's text, so that the two can be compared.
// "&&" is parked as \x01 while single "&" marks are removed: "&Save && Close..." becomes "Save &
// Close".
QString plainText(QString text)
{
    text.remove(QStringLiteral("..."));
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// Every entry of a menu and of its submenus, the submenus' own included.
void collectMenuActions(const QMenu *menu, QList<QAction *> &into)
{
    if (!menu)
        return;
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            continue;
        into << a;
        collectMenuActions(a->menu(), into);
    }
}

} // namespace

// The first matching reason wins, so the order matters: with the interface hidden, the Exif entry
// reports that even when no photo is loaded, and saveProjectAct mentions unsaved changes only once
// a photo exists. The enabled state is not looked at, so the answer makes sense only for a
// disabled action.
QString HDRMainWindow::DisabledReason(const QAction *action) const
{
    const QAction *const hiddenWithInterface[] = {postProcessingAct, showInfoAct, showExifAct,
                                                  showHistogramAct, showHistogramMenuAct,
                                                  restoreDefaultWindowStateAct};
    if (showFullscreenAct && showFullscreenAct->isChecked() &&
        std::find(std::begin(hiddenWithInterface), std::end(hiddenWithInterface), action) !=
            std::end(hiddenWithInterface))
        return tr("Nicht verfügbar, solange das Interface ausgeblendet ist.");
    if (!m_pExposureSeries || m_pExposureSeries->GetCount() == 0)
        return tr("Kein Foto geladen.");
    if (action == saveProjectAct)
        return tr("Keine ungespeicherten Änderungen.");
    if (action == getUndoAct)
        return tr("Es ist kein Undopunkt gesetzt.");
    return tr("Im Moment nicht verfügbar.");
}

// Puts the current reason on the disabled entries it reaches and gives enabled ones their own tips
// back. Setting tips emits QAction::changed, not enabledChanged, so the pass does not start itself
// again. An action found both in a menu and in the tool bar is simply handled twice: the saved
// property shows that its own tips are already kept.
void HDRMainWindow::ExplainDisabledActions()
{
    QList<QAction *> actions;
    for (QAction *top : menuBar()->actions())
        collectMenuActions(top->menu(), actions);
    if (m_pToolBar)
        for (QAction *a : m_pToolBar->actions())
            if (!a->isSeparator())
                actions << a;
    // The tool bar's entries of a photograph, also while the start set is
    // shown, and the entries only shortcuts reach.
    actions << sendResultImageToOstelloAct << showHistogramAct << compareWindowAct << getUndoAct << showInfoAct;
    for (QAction *a : std::as_const(actions)) {
        if (IsUnavailable(a))
            continue;
        // The test is for a valid value, not a filled one: the empty string stored for a derived
        // tool tip still counts as explained, while a removed property does not.
        const bool explained = a->property(kOwnToolTipProperty).isValid();
        if (a->isEnabled()) {
            if (!explained)
                continue;
            // An empty string set here makes Qt derive the tool tip from the entry's text again.
            a->setToolTip(a->property(kOwnToolTipProperty).toString());
            a->setStatusTip(a->property(kOwnStatusTipProperty).toString());
            // Setting an invalid QVariant removes the dynamic property, so the entry's tips are
            // saved afresh the next time it goes off.
            a->setProperty(kOwnToolTipProperty, QVariant());
            a->setProperty(kOwnStatusTipProperty, QVariant());
            continue;
        }
        // Saved only on the first pass after the entry went off; on later passes the tips already
        // hold a reason, which would overwrite the entry's own.
        if (!explained) {
            const QString own = a->toolTip();
            // frameColorAct, for example, starts with a tool tip equal to its text and stores an
            // empty string. If its text changes to the "Graukarte" wording while it is off, the
            // restored tip shows the new text.
            a->setProperty(kOwnToolTipProperty, own == plainText(a->text()) ? QString() : own);
            a->setProperty(kOwnStatusTipProperty, a->statusTip());
        }
        // Asked again on each pass, since the reason can change while the entry stays off:
        // saveProjectAct goes from "Kein Foto geladen." to "Keine ungespeicherten Änderungen."
        // once a photo is loaded.
        const QString reason = DisabledReason(a);
        a->setToolTip(reason);
        a->setStatusTip(reason);
    }
}

// Needs the actions and m_pSendResultImageToMenu from createActions. After building the menus it
// ties the explanation pass to three occasions: a menu about to open, an entry changing its
// enabled state, and one direct call at the end.
void HDRMainWindow::createMenus()
{
    m_pFileMenu = new QMenu(tr("Datei"), this);
    m_pFileMenu->addAction(newProjectAct);
    m_pFileMenu->addSeparator();
    m_pFileMenu->addAction(loadImageAct);
    m_pFileMenu->addAction(imageBrowserAct);
    m_pFileMenu->addAction(historyAct);
    m_pFileMenu->addSeparator();
    m_pFileMenu->addAction(saveResultImageAct);
    m_pFileMenu->addAction(sendResultImageToAct);
    m_pFileMenu->addAction(createExposureSeriesAct);
    m_pFileMenu->addSeparator();
    m_pFileMenu->addAction(printResultImageAct);
    m_pFileMenu->addSeparator();
    m_pFileMenu->addAction(clipboardResultImageAct);
    m_pFileMenu->addSeparator();
    m_pProjectMenu = m_pFileMenu->addMenu(themeIcon("menuProject"), tr("Projekte..."));
    m_pProjectMenu->addAction(openProjectAct);
    m_pProjectMenu->addAction(saveProjectAct);
    m_pProjectMenu->addAction(saveProjectAsAct);
    m_pFileMenu->addSeparator();
    m_pFileMenu->addAction(exitAct);

    m_pEditMenu = new QMenu(tr("Bearbeiten"), this);
    m_pEditMenu->addAction(rawModuleAct);
    m_pEditMenu->addAction(postProcessingAct);

    m_pViewMenu = new QMenu(tr("Ansicht"), this);
    m_pViewMenu->addAction(showExifAct);
    m_pViewMenu->addAction(showHistogramMenuAct);
    m_pViewMenu->addAction(showFullscreenAct);
    // Two separators in a row: QMenu collapses neither of them.
    m_pViewMenu->setSeparatorsCollapsible(false);
    m_pViewMenu->addSeparator();
    m_pViewMenu->addSeparator();
    m_pStyleMenu = m_pViewMenu->addMenu(themeIcon("StyleMenu"), tr("Styles..."));
    m_pStyleMenu->addAction(styleSheetFreeAct);
    for (QAction *a : {styleSheet1Act, styleSheet2Act, styleSheet3Act, styleSheet4Act, styleSheet5Act,
                       styleSheet6Act, styleSheet7Act})
        m_pStyleMenu->addAction(a);
    setStyleCodeMenuActTextIcon();

    m_pFontFamilyMenu = m_pViewMenu->addMenu(themeIcon("FontFamilyMenu"), tr("Font..."));
    // Slot 0 is reserved for the default font; the offered families follow from slot 1.
    m_pFontFamilyActs[0] = new QAction(themeIcon("FontFamilyMenu_Reset"), tr("Defaultfont"), this);
    connect(m_pFontFamilyActs[0], &QAction::triggered, this, &HDRMainWindow::styleSheetActClicked);
    m_sFontFamilyNames[0] = QString();
    m_pFontFamilyMenu->addAction(m_pFontFamilyActs[0]);
    m_pFontFamilyMenu->addSeparator();
    int slot = 1;
    for (const QString &family : OfferedFontFamilies(QFontDatabase::families(), 99))
    {
        auto *entry = new QAction(themeIcon("FontFamilyMenu_Entry"), family, this);
        connect(entry, &QAction::triggered, this, &HDRMainWindow::styleSheetActClicked);
        // The shared slot number links an entry with its family name. The loop checks no bound, so
        // both arrays need room for slot 0 and every family that OfferedFontFamilies returns.
        m_pFontFamilyActs[slot] = entry;
        m_sFontFamilyNames[slot] = family;
        m_pFontFamilyMenu->addAction(entry);
        ++slot;
    }

    m_pFontSizeMenu = m_pViewMenu->addMenu(themeIcon("FontMenu"), tr("Fontsize..."));
    m_pFontSizeMenu->addAction(fontSize1Act);
    m_pFontSizeMenu->addAction(fontSize2Act);
    m_pFontSizeMenu->addAction(fontSize3Act);
    setStyleFontSizeMenuActTextIcon();
    m_pViewMenu->addSeparator();
    m_pViewMenu->addAction(frameColorAct);
    m_pViewMenu->addSeparator();
    m_pViewMenu->addAction(restoreDefaultWindowStateAct);

    m_pExtrasMenu = new QMenu(tr("Extras"), this);
    m_pExtrasMenu->addAction(batchProcessingAct);
    m_pExtrasMenu->addAction(rawDevelopmentAct);
    m_pExtrasMenu->addSeparator();
    m_pExtrasMenu->addAction(benchmarkAct);
    m_pExtrasMenu->addSeparator();
    m_pExtrasMenu->addAction(propertiesAct);
    m_pResetMenu = m_pExtrasMenu->addMenu(themeIcon("GlobalReset"), tr("Zurücksetzen"));
    m_pResetMenu->addAction(resetInterfaceAct);
    m_pExtrasMenu->addSeparator();
    m_pExtrasMenu->addAction(setUndoAct);
    m_pExtrasMenu->addAction(timelineWindowAct);

    m_pInfoMenu = new QMenu(tr("Information"), this);
    m_pInfoMenu->addAction(helpAct);
    m_pInfoMenu->addAction(homepageAct);
    m_pInfoMenu->addAction(shortcutWindowAct);
    m_pInfoMenu->addAction(rawformatWindowAct);
    m_pInfoMenu->addSeparator();
    m_pInfoMenu->addAction(updateCheckAct);
    m_pInfoMenu->addAction(aboutAct);

    m_pAddonMenu = new QMenu(tr("Addons"), this);
    m_pAddonMenu->addAction(addonImportAct);
    m_pAddonMenu->addAction(addonRemoveAct);
    m_pAddonMenu->addAction(addonInfoAct);

    // This list, not the order of creation, sets the order in the bar. The menus have to be in the
    // bar before ExplainDisabledActions runs, as it finds them through menuBar().
    for (QMenu *menu : {m_pFileMenu, m_pEditMenu, m_pViewMenu, m_pExtrasMenu, m_pAddonMenu, m_pInfoMenu})
        menuBar()->addMenu(menu);
    // Entries that are not available say so when the mouse rests on them.
    for (QMenu *menu : {m_pFileMenu, m_pProjectMenu, m_pEditMenu, m_pViewMenu, m_pStyleMenu, m_pFontFamilyMenu,
                        m_pFontSizeMenu, m_pExtrasMenu, m_pResetMenu, m_pInfoMenu, m_pAddonMenu,
                        m_pSendResultImageToMenu})
    {
        // QMenu does not show its actions' tool tips by default.
        menu->setToolTipsVisible(true);
        // A reason can change while the enabled state stays the same, so it is worked out again
        // just before a menu appears.
        connect(menu, &QMenu::aboutToShow, this, &HDRMainWindow::ExplainDisabledActions);
    }
    // An entry that is switched off or on says why at once.
    QList<QAction *> entries;
    // Only entries present now get connected below; one added to a menu later needs its own
    // connection.
    for (QAction *top : menuBar()->actions())
        collectMenuActions(top->menu(), entries);
    // The tool bar's own entries besides the menus', and those only
    // shortcuts reach.
    entries << sendResultImageToOstelloAct << showHistogramAct << compareWindowAct << getUndoAct << showInfoAct;
    for (QAction *a : std::as_const(entries))
        connect(a, &QAction::enabledChanged, this, &HDRMainWindow::ExplainDisabledActions);
    // Entries created switched off changed state before the connections existed, so they get their
    // first reason through this call.
    ExplainDisabledActions();
}

// Marks the entry of m_iStyleCode and clears the other marks. Code 2, for example, checks
// styleSheet3Act and gives the menu the title "Styles... (StyleSheet 3)" with that sheet's icon. A
// code missing from the table clears every mark and leaves title and icon as they were.
void HDRMainWindow::setStyleCodeMenuActTextIcon()
{
    struct Entry
    {
        QAction *action;
        int code;
        const char *icon;
    };
    const Entry entries[] = {{styleSheetFreeAct, 99, "StyleSheetFree"}, {styleSheet1Act, 0, "StyleSheet1"},
                             {styleSheet2Act, 1, "StyleSheet2"},        {styleSheet3Act, 2, "StyleSheet3"},
                             {styleSheet4Act, 3, "StyleSheet4"},        {styleSheet5Act, 4, "StyleSheet5"},
                             {styleSheet6Act, 5, "StyleSheet6"},        {styleSheet7Act, 6, "StyleSheet7"}};
    for (const Entry &e : entries)
    {
        if (e.code == m_iStyleCode && m_pStyleMenu)
        {
            m_pStyleMenu->setTitle(tr("Styles...") + QStringLiteral(" (") + e.action->text()
                                   + QStringLiteral(")"));
            m_pStyleMenu->setIcon(themeIcon(e.icon));
        }
        // setChecked does not emit triggered, so styleSheetActClicked is not run from here.
        e.action->setChecked(e.code == m_iStyleCode);
    }
}

void HDRMainWindow::setStyleFontSizeMenuActTextIcon()
{
    QAction *entries[3] = {fontSize1Act, fontSize2Act, fontSize3Act};
    static const char *icons[3] = {"FontSize1", "FontSize2", "FontSize3"};
    // The range test protects the index into icons. A size outside 0 to 2 keeps the menu's old
    // icon and leaves all three entries unchecked.
    if (m_iStyleFontSize >= 0 && m_iStyleFontSize <= 2 && m_pFontSizeMenu)
        m_pFontSizeMenu->setIcon(themeIcon(icons[m_iStyleFontSize]));
    for (int i = 0; i < 3; ++i)
        entries[i]->setChecked(i == m_iStyleFontSize);
}

void HDRMainWindow::frameColorClicked(bool checked)
{
    frameColorAct->setText(checked ? tr("Rahmenfarbe: Ambient") : tr("Rahmenfarbe: Graukarte"));
}
