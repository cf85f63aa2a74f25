#pragma once
// The preset combiner: the user picks two presets A and B of the presets
// dock and saves their combination (A's operators followed by B's) as a new
// user preset. Three preset cards show A, B and the result on the current
// image.

#include "gui/windows/HDRDialogs.h"

#include <QString>

#include <functional>

class HDRPresetGroupBox;
class HDRPresetsDockWidget;
class QPushButton;
class QScrollArea;
class QTabWidget;
namespace GUI {
class CComboBox;
}

class HDRPresetCombineWindow : public HDRInfoDialog
{
    Q_OBJECT
public:
    HDRPresetCombineWindow(QWidget *parent, HDRPresetsDockWidget *dock);
    ~HDRPresetCombineWindow() override;

    // Closes the dialog as a cancel would.
    void CloseControlled();

    GUI::CComboBox *PresetListA() const { return m_pPresetAComboBox; }
    GUI::CComboBox *PresetListB() const { return m_pPresetBComboBox; }
    HDRPresetGroupBox *CardA() const { return m_pPresetA; }
    HDRPresetGroupBox *CardB() const { return m_pPresetB; }
    HDRPresetGroupBox *ResultCard() const { return m_pResult; }
    QPushButton *CombineButton() const { return m_pCombineButton; }
    QPushButton *CancelButton() const { return m_pCancelButton; }
    QString ResultPath() const { return m_sResultPath; }
    QString TempPathA() const { return m_sTempA; }
    QString TempPathB() const { return m_sTempB; }

    // The name question of the combine button; empty: an input dialog.
    // Returns false when the user cancelled, else the name in `name`.
    static std::function<bool(const QString &proposal, QString &name)> &NameQuestion();

public slots:
    void confirmClicked();
    void cancelClicked();
    void tabChanged(int index);
    void presetSelected(int index);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int r) override;

private:
    void RemoveOwnFiles();
    // Tells the user that the combination could not be written.
    void ReportWriteFailure();

    HDRPresetsDockWidget *m_pPresetsDock = nullptr;
    QPushButton *m_pCombineButton = nullptr;
    QPushButton *m_pCancelButton = nullptr;
    QTabWidget *m_pTabWidget = nullptr;
    QScrollArea *m_pTabScrollArea = nullptr;
    GUI::CComboBox *m_pPresetAComboBox = nullptr;
    GUI::CComboBox *m_pPresetBComboBox = nullptr;
    HDRPresetGroupBox *m_pPresetA = nullptr;
    HDRPresetGroupBox *m_pPresetB = nullptr;
    HDRPresetGroupBox *m_pResult = nullptr;
    QString m_sResultPath;
    QString m_sTempA;
    QString m_sTempB;
    // The files this opening wrote: only they are deleted again.
    bool m_bResultWritten = false;
    bool m_bTempsWritten = false;
    bool m_bConfirmed = false;
    // The result file holds the combination of the chosen presets whole.
    bool m_bResultReady = false;
    QString m_sSavedInfoText;
};
