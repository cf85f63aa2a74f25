/*
 * Declares two strips that both work on the crop window passed to their constructors and keep a
 * plain pointer to it. The bottom strip reads the window's mode to decide what is shown and
 * enabled, while the caption strip edits the window's crop record and announces each edit with
 * SigUpdate. The window has to be usable when a strip is built, because its slots are connected
 * there.
 */
#pragma once
// The crop window's bottom strip (reset, scale-and-save and the mode's
// accept and cancel buttons) and its caption strip (text, background box,
// size and position of the caption drawn into the saved result).

#include "gui/widgets/GUI_HideCapsule.h"
#include "gui/widgets/GUI_SectionFrame.h"
#include "images/CropData.h"

#include <QWidget>

class CCropWindow;
class QPushButton;
namespace GUI {
class CLineEdit;
class CPushButton;
} // namespace GUI

class CCropBottomControls : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    explicit CCropBottomControls(CCropWindow *window);
    void SetControls();
    void EnableControls();

    QPushButton *ResetButton() const { return m_pResetButton; }
    QPushButton *ScaleAndSaveButton() const { return m_pScaleAndSaveButton; }
    // Looks the button up in the capsule by its stored index; the result can be null, and the code
    // that enables the buttons tests for that.
    QPushButton *SaveButton() const { return m_pAcceptCapsule->GetObject(m_iSaveIndex); }
    QPushButton *ApplyButton() const { return m_pAcceptCapsule->GetObject(m_iApplyIndex); }
    QPushButton *CancelButton() const { return m_pCancelCapsule->GetObject(m_iCancelIndex); }
    QPushButton *CancelSeriesButton() const { return m_pCancelCapsule->GetObject(m_iCancelSeriesIndex); }
    GUI::CPushButtonHideCapsule *AcceptCapsule() const { return m_pAcceptCapsule; }

private:
    // Indices handed out by the capsules when the constructor adds the buttons; they mean nothing
    // in the other capsule.
    int m_iSaveIndex = 0;
    int m_iApplyIndex = 0;
    int m_iCancelIndex = 0;
    int m_iCancelSeriesIndex = 0;
    GUI::CPushButtonHideCapsule *m_pAcceptCapsule = nullptr;
    GUI::CPushButtonHideCapsule *m_pCancelCapsule = nullptr;
    QPushButton *m_pScaleAndSaveButton = nullptr;
    QPushButton *m_pResetButton = nullptr;
    CCropWindow *m_pCropWindow;
};

class CCropSubtitleControls : public QWidget
{
    Q_OBJECT
public:
    explicit CCropSubtitleControls(CCropWindow *window);
    void SyncData(const SCropData &data);
    void Reset();
    void SetVisible(bool on) { setVisible(on); }

    GUI::CLineEdit *TextEdit() const { return m_pTextEdit; }
    GUI::CPushButton *BackgroundButton() const { return m_pBackgroundButton; }
    // Takes 0 to 2, unchecked, in the order of the text sizes.
    QPushButton *SizeButton(int i) const { return m_pSizeButtons[i]; }
    // Takes 0 for bottom or 1 for top, unchecked.
    QPushButton *PositionButton(int i) const { return m_pPositionButtons[i]; }

signals:
    // Emitted after the record has been changed.
    void SigUpdate(quint32 flags);

public slots:
    void OnSubTitleChanged(const QString &text);
    void OnBackgroundChanged(bool on);
    void OnSizeChanged(int id);
    void OnPositionChanged(int id);

private:
    CCropWindow *m_pCropWindow;
    GUI::CLineEdit *m_pTextEdit = nullptr;
    GUI::CPushButton *m_pBackgroundButton = nullptr;
    QPushButton *m_pPositionButtons[2] = {nullptr, nullptr};
    QPushButton *m_pSizeButtons[3] = {nullptr, nullptr, nullptr};
};
