#pragma once
// The panorama viewer, the history browser and the sequence player, as far
// as the main window builds them at start.

#include <QDialog>

class CShortcutHelper;

class HDRPanoramaView : public QDialog
{
    Q_OBJECT
public:
    explicit HDRPanoramaView(QWidget *parent) : QDialog(parent) {}
};

class HDRHistoryView : public QDialog
{
    Q_OBJECT
public:
    explicit HDRHistoryView(QWidget *parent) : QDialog(parent) {}
    void CreateShortcuts(CShortcutHelper *) {}
};

class CSequencePlayer : public QDialog
{
    Q_OBJECT
public:
    explicit CSequencePlayer(QWidget *parent) : QDialog(parent) {}
};
