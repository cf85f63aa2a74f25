#pragma once
// The settings, batch, statistics and benchmark windows, as far as the main
// window builds them at start (the batch window lives in tools/batch/).

#include "tools/HDROptionsWindow.h"
#include "tools/batch/BatchWindow.h"

#include <QDialog>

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
