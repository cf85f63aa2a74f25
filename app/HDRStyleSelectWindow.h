#pragma once
// The colour-theme window, as far as the main window builds it at start.

#include <QDialog>

class HDRStyleSelectWindow : public QDialog
{
    Q_OBJECT
public:
    explicit HDRStyleSelectWindow(QWidget *parent) : QDialog(parent) {}
};
