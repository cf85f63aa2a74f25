/*
 * Shows the application's modal questions and notices and supplies two texts used with them.
 * SecurityQuery asks only if the caller wants it and the options do not suppress it, and returns
 * true when the work may go on. Information, Warning and Error share one helper and differ in the
 * icon, while ExceptionError goes straight to QMessageBox.
 */
#include "gui/windows/GuiMessages.h"

#include "gui/base/AppServices.h"
#include "gui/windows/HDRDialogs.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <cstdio>

namespace GUI {

bool SecurityQuery(QWidget *parent, const QString &title, const QString &text, const QString &yes,
                   const QString &no, bool ask, bool suppressible)
{
    // With nothing to ask, the answer counts as yes and the caller proceeds.
    if (!ask) return true;
    // Until the options window exists its check box is at its default,
    // checked: a question that may destroy work is asked, never answered
    // yes on the user's behalf.
    IOptionsServices *options = OptionsServices();
    const bool alwaysAsk = !options || options->IsAutoSafeBoxChecked();
    // A question that is not suppressible is shown whatever the options say.
    if (alwaysAsk || !suppressible) {
        HDRMessageBox box(parent, QMessageBox::Question, title, text, yes, no);
        box.exec();
        // Closing the box without pressing the yes button counts as no.
        return box.YesClicked();
    }
    std::printf("GUI::SecurityQuery() -> Security query suppressed.\n");
    std::fflush(stdout);
    return true;
}

// The empty yes text makes HDRMessageBox leave out its yes button, so the given caption lands on
// the single remaining button. With show false nothing appears.
static void oneButtonBox(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                         const QString &button, bool show)
{
    if (!show) return;
    HDRMessageBox box(parent, icon, title, text, QString(), button);
    box.exec();
}

// The unnamed last argument has no effect.
void Information(QWidget *parent, const QString &title, const QString &text, const QString &button, bool show, bool)
{
    oneButtonBox(parent, QMessageBox::Information, title, text, button, show);
}

void Warning(QWidget *parent, const QString &title, const QString &text, const QString &button, bool show, bool)
{
    oneButtonBox(parent, QMessageBox::Warning, title, text, button, show);
}

void Error(QWidget *parent, const QString &title, const QString &text, const QString &button, bool show)
{
    oneButtonBox(parent, QMessageBox::Critical, title, text, button, show);
}

void ExceptionError(const std::exception &e)
{
    QMessageBox::critical(nullptr, "Critical Error",
                          QString("A system error has occurred: %1.").arg(QString::fromLocal8Bit(e.what())),
                          QMessageBox::Ok);
}

// Translated at each call, so the result follows the translators installed at that moment.
QString ProgramName() { return QCoreApplication::translate("Program", "VERSION_NAME VARNOOK"); }

QString AddressNotOpenedText(const QString &address)
{
    // The address is appended after the translation, so the lookup text stays constant and
    // translators need no placeholder.
    return QCoreApplication::translate("GUI", "Die Adresse konnte nicht geöffnet werden: es wurde kein Programm zum "
                                              "Öffnen gefunden (xdg-open). Bitte öffnen Sie sie selbst:") +
           QStringLiteral("\n") + address;
}

} // namespace GUI
