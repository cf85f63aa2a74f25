#pragma once
// The RAW development, RAW format and RAW adjustment windows, as far as the
// main window builds them at start, reads their settings and hands them the
// shortcuts file.

#include <QDialog>

class CShortcutHelper;
class QCheckBox;
class QGroupBox;

class HDRRAWDevelopmentWindow : public QDialog
{
    Q_OBJECT
public:
    explicit HDRRAWDevelopmentWindow(QWidget *parent);

    // Puts every group and option back to its default (all off).
    void ResetToDefaultValues();

    // The groups and options the main window reads; each is switchable and
    // off by default.
    QGroupBox *m_pAlignmentGroupBox = nullptr;               // "Ausrichtung"
    QCheckBox *m_pAlignmentDisplacementCheckBox = nullptr;   // "Verschiebung korrigieren"
    QCheckBox *m_pAlignmentDetailCheckBox = nullptr;         // "Bewegung/ Scherung/ Drehung korrigieren"
    QCheckBox *m_pAlignmentMicroDetailsCheckBox = nullptr;   // "Mikrodetails korrigieren"
    QGroupBox *m_pOptimizeGroupBox = nullptr;                // "Optimierung der Belichtung"
    QGroupBox *m_pDeGhostGroupBox = nullptr;                 // "Geisterbildkorrektur"
};

// The list of supported cameras.
class HDRRawformatWindow : public QDialog
{
    Q_OBJECT
public:
    explicit HDRRawformatWindow(QWidget *parent) : QDialog(parent) {}
};

// The RAW adjustment window for the loaded series.
class CRawModule : public QDialog
{
    Q_OBJECT
public:
    explicit CRawModule(QWidget *parent) : QDialog(parent) {}
    void CreateShortcuts(CShortcutHelper *) {}
};
