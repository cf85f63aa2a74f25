#pragma once
// The painters and small editors, as far as the main window builds them at
// start and hands them the shortcuts file.

#include <QDialog>

class CShortcutHelper;
class HDRPositionPicker;
class HDRSlider;

// The editors below are not built yet: each reports so through IsAvailable,
// and the main window leaves the buttons that would open them disabled.
class CGeometryPainter : public QDialog
{
    Q_OBJECT
public:
    explicit CGeometryPainter(QWidget *parent) : QDialog(parent) {}
    static bool IsAvailable() { return false; }
    // Edits the geometries of a picker for the named operator; true when the
    // user confirmed. Until the painter is built nothing is edited.
    bool Show(HDRPositionPicker *, const QString &) { return false; }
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
    static bool IsAvailable() { return false; }
    // The slider value of the texture the user picks for a texture slider,
    // below 0 for none. Until the chooser is built nothing is picked.
    int Show(HDRSlider *) { return -1; }
};

class CCropWindow : public QDialog
{
    Q_OBJECT
public:
    explicit CCropWindow(QWidget *parent) : QDialog(parent) {}
    void CreateShortcuts(CShortcutHelper *) {}
};
