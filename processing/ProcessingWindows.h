#pragma once
// The tone-mapping style chooser, as far as the main window builds it at
// start; the variant browser and the preset combiner have their own headers.

#include "processing/HDRAlgorithmBrowser.h"
#include "processing/HDRPresetCombineWindow.h"

#include <QDialog>

class CShortcutHelper;

class HDRTMStyleWindow : public QDialog
{
    Q_OBJECT
public:
    explicit HDRTMStyleWindow(QWidget *parent) : QDialog(parent) {}
};

