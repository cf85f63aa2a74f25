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

} // namespace GUI
