// The presets dock's context menu: the operations of the card under the
// mouse (copy, delete, move) and the dock's own (import, export, preset
// browser, gallery, combiner).

#include "processing/HDRPresetsDockWidget.h"

#include "processing/HDRPresetGroupBox.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QIcon>
#include <QMenu>
#include <QPointer>

namespace {

// The menu owns the returned action, and the object name lets an entry be found whatever language
// its text is shown in.
QAction *PresetsMenuAction(QMenu *menu, const QIcon &icon, const QString &text, const char *name)
{
    QAction *action = menu->addAction(icon, text);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

// Builds a fresh menu under the given parent and leaves running and deleting it to the caller. The
// enabled states are worked out once here, so a menu kept for later would show old ones.
QMenu *HDRPresetsDockWidget::CreateContextMenu(HDRPresetGroupBox *card, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("presets_context_menu"));
    // QMenu shows no action tooltips by default; without this the reasons set below on the
    // disabled entries would not appear.
    menu->setToolTipsVisible(true);
    // With no card, or one that is not in the dock's list, the four card operations are left out.
    // The list test compares pointers only, so it comes before the card is first read.
    if (card && m_vecPresetGroupBoxes.contains(card)) {
        // Each handler below keeps its own copy of this guarded pointer. If the card is destroyed
        // before its entry is triggered, the pointer turns null and the handler does nothing.
        QPointer<HDRPresetGroupBox> target(card);
        QAction *copy = PresetsMenuAction(menu, QIcon::fromTheme(QStringLiteral("PresetCopy")),
                          tr("Duplizieren"), "preset_menu_copy");
        connect(copy, &QAction::triggered, this, [target] {
            if (target)
                target->copyClicked();
        });
        QAction *remove = PresetsMenuAction(menu, QIcon::fromTheme(QStringLiteral("PresetDelete")),
                          tr("Löschen"), "preset_menu_delete");
        remove->setEnabled(card->m_bEditable);
        if (!card->m_bEditable)
            remove->setToolTip(tr("Mitgelieferte Voreinstellungen können nicht gelöscht werden."));
        connect(remove, &QAction::triggered, this, [target] {
            if (target)
                target->deleteClicked();
        });
        QAction *up = PresetsMenuAction(menu, QIcon::fromTheme(QStringLiteral("PresetMoveUp")),
                          tr("Nach oben verschieben"), "preset_menu_up");
        // A negative answer from MoveNeighbour for this direction greys the entry; index 0 still
        // counts as a neighbour.
        up->setEnabled(MoveNeighbour(card, -1) >= 0);
        connect(up, &QAction::triggered, this, [target] {
            if (target)
                target->moveUpClicked();
        });
        QAction *down = PresetsMenuAction(menu, QIcon::fromTheme(QStringLiteral("PresetMoveDown")),
                          tr("Nach unten verschieben"), "preset_menu_down");
        down->setEnabled(MoveNeighbour(card, 1) >= 0);
        connect(down, &QAction::triggered, this, [target] {
            if (target)
                target->moveDownClicked();
        });
        menu->addSeparator();
    }
    QAction *import = PresetsMenuAction(menu, QIcon::fromTheme(QStringLiteral("PresetImport")),
                          tr("Presets importieren..."), "preset_menu_import");
    connect(import, &QAction::triggered, this, &HDRPresetsDockWidget::importButtonClicked);
    QAction *exportAction = PresetsMenuAction(menu, QIcon::fromTheme(QStringLiteral("PresetExport")),
                          tr("Preset exportieren..."), "preset_menu_export");
    // Export depends on the selected card, not on the one under the mouse, so it can be enabled on
    // empty space and disabled over a card.
    exportAction->setEnabled(GetSelectedPresetGroupBox() != nullptr);
    connect(exportAction, &QAction::triggered, this, &HDRPresetsDockWidget::exportButtonClicked);
    menu->addSeparator();
    QAction *browser = PresetsMenuAction(menu, QIcon::fromTheme(QStringLiteral("PresetBrowser")),
                          tr("Preset-Browser"), "preset_menu_browser");
    // The first test keeps an unset callback from being called; the second asks it whether there
    // is a browser.
    const bool hasBrowser = Host().algorithmBrowser && Host().algorithmBrowser();
    browser->setEnabled(hasBrowser);
    if (!hasBrowser)
        browser->setToolTip(tr("Der Varianten-Browser ist noch nicht verfügbar."));
    connect(browser, &QAction::triggered, this, &HDRPresetsDockWidget::presetBrowserButtonClicked);
    QAction *gallery = PresetsMenuAction(menu, QIcon::fromTheme(QStringLiteral("PresetGallery")),
                          tr("HTML-Galerie erstellen..."), "preset_menu_gallery");
    connect(gallery, &QAction::triggered, this, &HDRPresetsDockWidget::galleryButtonClicked);
    QAction *combine =
        PresetsMenuAction(menu, QIcon::fromTheme(QStringLiteral("PresetCombine")),
                          tr("Voreinstellungen kombinieren..."), "preset_menu_combine");
    connect(combine, &QAction::triggered, this, &HDRPresetsDockWidget::combineButtonClicked);
    return menu;
}

void HDRPresetsDockWidget::contextMenuEvent(QContextMenuEvent *event)
{
    HDRPresetGroupBox *card = nullptr;
    // childAt gives the innermost widget, such as a label inside a card, so the loop climbs the
    // parents until it meets a card. Reaching the dock or running out of parents leaves the card
    // null.
    for (QWidget *w = childAt(event->pos()); w && w != this; w = w->parentWidget())
        if (auto *c = qobject_cast<HDRPresetGroupBox *>(w)) {
            card = c;
            break;
        }
    QMenu *menu = CreateContextMenu(card, this);
    menu->exec(event->globalPos());
    // The menu is a child of the dock and would otherwise stay until the dock goes, one more for
    // each right click.
    delete menu;
    event->accept();
}
