#pragma once
// The settings, batch, statistics and benchmark windows, as far as the main
// window builds them at start.

#include "tools/HDROptionsWindow.h"

#include <QDialog>

class HDRBatchWindow : public QDialog
{
    Q_OBJECT
public:
    // The main window, the HDR operator dock and the presets dock.
    HDRBatchWindow(QWidget *parent, QWidget *operatorDock, QWidget *presetsDock);
};

class HDRStatisticWindow : public QDialog
{
    Q_OBJECT
public:
    explicit HDRStatisticWindow(QWidget *parent) : QDialog(parent) {}
};

class HDRBenchmarkWindow : public QDialog
{
    Q_OBJECT
public:
    explicit HDRBenchmarkWindow(QWidget *parent) : QDialog(parent) {}
};
