#pragma once
// The painters and small editors, as far as the main window builds them at
// start and hands them the shortcuts file.

#include <QDialog>

class CShortcutHelper;

class CGeometryPainter : public QDialog
{
    Q_OBJECT
public:
    explicit CGeometryPainter(QWidget *parent) : QDialog(parent) {}
};

class CStencilPainter : public QDialog
{
    Q_OBJECT
public:
    explicit CStencilPainter(QWidget *parent) : QDialog(parent) {}
    void CreateShortcuts(CShortcutHelper *) {}
};

class CSelectivePainter : public QDialog
{
    Q_OBJECT
public:
    explicit CSelectivePainter(QWidget *parent) : QDialog(parent) {}
    void CreateShortcuts(CShortcutHelper *) {}
};

class CTextureSelector : public QDialog
{
    Q_OBJECT
public:
    explicit CTextureSelector(QWidget *parent) : QDialog(parent) {}
};

class CCropWindow : public QDialog
{
    Q_OBJECT
public:
    explicit CCropWindow(QWidget *parent) : QDialog(parent) {}
    void CreateShortcuts(CShortcutHelper *) {}
};
