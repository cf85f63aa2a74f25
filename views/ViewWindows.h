#pragma once
// The panorama viewer and the sequence player, as far as the main window
// builds them at start.

#include <QDialog>

#include "views/HDRHistoryView.h"
#include "views/SequencePlayer.h"

class CShortcutHelper;

class HDRPanoramaView : public QDialog
{
    Q_OBJECT
public:
    explicit HDRPanoramaView(QWidget *parent) : QDialog(parent) {}
};

