#pragma once
// The RAW development, RAW format and RAW adjustment windows, as far as the
// main window builds them at start, reads their settings and hands them the
// shortcuts file.

#include "images/windows/RawformatWindow.h"

#include <QDialog>

#include <functional>

class CShortcutHelper;
class HDRSlider;
class QCheckBox;
class QGroupBox;

class HDRRAWDevelopmentWindow : public QDialog
{
    Q_OBJECT
public:
    explicit HDRRAWDevelopmentWindow(QWidget *parent);

    // Puts every group and option back to its default (all off).
    void ResetToDefaultValues();

    // Runs the window modally before a load: m_bConfirmed is false while it
    // is shown and true after its confirm button; the choices are then
    // published to the loaders' import options. Returns m_bConfirmed.
    bool RunBeforeLoad();
    // Replaces the modal run (tests): the function answers for the user.
    static void SetModalRunner(std::function<bool(HDRRAWDevelopmentWindow &)> runner);
    // The selected image-type preset 1..9; 0 when none is selected (the
    // window offers no presets yet).
    int getImageTypeIndex() const { return 0; }

    QCheckBox *m_pShowAgainCheckBox = nullptr;               // "Fenster immer anzeigen", off
    HDRSlider *m_pDeGhostSlider = nullptr;                   // de-ghosting strength 0..1
    bool m_bConfirmed = false;

    // The groups and options the main window reads; each is switchable and
    // off by default.
    QGroupBox *m_pAlignmentGroupBox = nullptr;               // "Ausrichtung"
    QCheckBox *m_pAlignmentDisplacementCheckBox = nullptr;   // "Verschiebung korrigieren"
    QCheckBox *m_pAlignmentDetailCheckBox = nullptr;         // "Bewegung/ Scherung/ Drehung korrigieren"
    QCheckBox *m_pAlignmentMicroDetailsCheckBox = nullptr;   // "Mikrodetails korrigieren"
    QGroupBox *m_pOptimizeGroupBox = nullptr;                // "Optimierung der Belichtung"
    QGroupBox *m_pDeGhostGroupBox = nullptr;                 // "Geisterbildkorrektur"
};

// The RAW adjustment window for the loaded series.
class CRawModule : public QDialog
{
    Q_OBJECT
public:
    explicit CRawModule(QWidget *parent) : QDialog(parent) {}
    void CreateShortcuts(CShortcutHelper *) {}
};
