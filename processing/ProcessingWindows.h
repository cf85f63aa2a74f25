#pragma once
// The preset combiner, the tone-mapping style chooser and the variant
// browser, as far as the main window builds them at start.

#include <QDialog>

class CShortcutHelper;

class HDRPresetCombineWindow : public QDialog
{
    Q_OBJECT
public:
    // The main window and the presets dock.
    HDRPresetCombineWindow(QWidget *parent, QWidget *) : QDialog(parent) {}
};

class HDRTMStyleWindow : public QDialog
{
    Q_OBJECT
public:
    explicit HDRTMStyleWindow(QWidget *parent) : QDialog(parent) {}
};

class HDRAlgorithmBrowser : public QDialog
{
    Q_OBJECT
public:
    explicit HDRAlgorithmBrowser(QWidget *parent) : QDialog(parent) {}
    void CreateShortcuts(CShortcutHelper *) {}
};
