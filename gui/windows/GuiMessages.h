#pragma once
// The standard message boxes of the application (safety question,
// information, warning, error, exception), built on HDRMessageBox. GUI
// thread, modal.

#include <QString>

#include <exception>

class QWidget;

namespace GUI {

bool SecurityQuery(QWidget *parent, const QString &title, const QString &text, const QString &yes,
                   const QString &no, bool ask, bool suppressible);
void Information(QWidget *parent, const QString &title, const QString &text, const QString &button, bool show,
                 bool = false);
void Warning(QWidget *parent, const QString &title, const QString &text, const QString &button, bool show,
             bool = false);
void Error(QWidget *parent, const QString &title, const QString &text, const QString &button, bool show);
void ExceptionError(const std::exception &e);

// The program's name, "Varnook Ostello" (the translation of
// "VERSION_NAME VARNOOK" in the context "Program"): the title of a question
// box that has no title of its own, whose heading stands in its text.
// Without a title the window system showed the executable's name.
QString ProgramName();

// The message for an address (a web page, a manual, a page the program
// wrote) that could not be handed to the desktop's opener, with the address
// so that the user can open it himself.
QString AddressNotOpenedText(const QString &address);

} // namespace GUI
