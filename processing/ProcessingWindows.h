#pragma once
// The preset combiner and the tone-mapping style chooser, as far as the
// main window builds them at start; the variant browser has its own header.

#include "processing/HDRAlgorithmBrowser.h"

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

