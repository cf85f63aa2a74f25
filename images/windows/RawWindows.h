#pragma once
// The RAW development, RAW format and RAW adjustment windows, as far as the
// main window builds them at start, reads their settings and hands them the
// shortcuts file.

#include "images/windows/HDRRAWDevelopmentWindow.h"
#include "images/windows/RawformatWindow.h"

#include <QDialog>

class CShortcutHelper;

// The RAW adjustment window for the loaded series.
class CRawModule : public QDialog
{
    Q_OBJECT
public:
    explicit CRawModule(QWidget *parent) : QDialog(parent) {}
    void CreateShortcuts(CShortcutHelper *) {}
};
