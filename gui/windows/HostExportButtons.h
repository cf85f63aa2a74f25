#pragma once
// The four host export buttons of a dock (Lightroom, Photoshop, Photoshop
// Elements, cancel), built, shown and styled alike in every dock that
// carries them; the dock keeps its own texts and slots.

#include <QString>

class QLayout;
class QPushButton;
class QWidget;

// Builds the four buttons hidden, with their icon, text, tooltip and
// height, into `layout` when one is given.
void BuildHostExportButtons(QWidget *parent, QLayout *layout, const QString (&texts)[4], const QString (&tips)[4],
                            QPushButton *(&buttons)[4]);
// Shows the calling host's button and, in filter mode, the cancel button.
void ShowHostExportButtons(QPushButton *const (&buttons)[4], const QString &application, const QString &mode);
// The theme's green export buttons and red cancel button.
void StyleHostExportButtons(QPushButton *const (&buttons)[4]);
