#pragma once
// The compare dock: one image in two states side by side, split by a
// divider the user drags, with four divider orientations, a side flip and
// a luminance marking steered by the two-handle bar below the picture.

#include <QDockWidget>
#include <QString>

class QButtonGroup;
class QPushButton;
class QVBoxLayout;
class CCompareLabel;
class CLuminanceLabel;

// Key of the compare window action in the window-state file.
extern const char *const pcCOMPARE_WINDOW_CHECKED_ID;

class CCompareDockWidget : public QDockWidget
{
    Q_OBJECT
public:
    explicit CCompareDockWidget(QWidget *parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CCompareDockWidget() override;

    void Reset();
    // Updates and returns true while visible; false and nothing while hidden.
    bool Refresh();
    void SetUpdateLocked(bool lock, bool refresh);
    void SetDefaultSizing(bool adjust);

    // State for the main window and tests.
    bool IsUpdateLocked() const { return m_bUpdateLocked; }
    bool IsFlipped() const { return m_bFlipped; }
    bool IsLuminanceEnabled() const { return m_bLuminanceEnabled; }
    unsigned int GetLuminanceMode() const { return m_iLuminanceMode; }
    CCompareLabel *CompareLabel() const { return m_pCompareLabel; }
    CLuminanceLabel *LuminanceLabel() const { return m_pLuminanceLabel; }
    QPushButton *OrientationButton(int i) const { return i >= 0 && i < 4 ? m_pOrientationButtons[i] : nullptr; }
    QPushButton *FlipButton() const { return m_pFlipButton; }
    QPushButton *LuminanceToggleButton() const { return m_pLuminanceToggleButton; }
    QPushButton *LuminanceModeButton() const { return m_pLuminanceModeButton; }

signals:
    void SigClosed();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void OnUpdate();
    void OnOrientationChanged(int id);
    void OnFlipSide(bool flip);
    void OnGreyEnable(bool grey);
    void OnLuminanceEnable(bool on);
    void OnLuminanceMode();

private:
    void Update();
    void UpdateTitle();
    void EnableControls();
    void SetFixedSize();
    void SetDynamicSize();
    void SetOrientationModeIcon();
    void SetLuminanceModeIcon();
    void CreateUpperControls(QVBoxLayout *layout);
    void CreateImage(QVBoxLayout *layout);
    void CreateLowerControls(QVBoxLayout *layout);

    bool m_bFlipped = false;
    bool m_bLuminanceEnabled = false;
    bool m_bGrey = false;
    bool m_bUpdateLocked = false;
    unsigned int m_iLuminanceMode = 0;
    QString m_strTitle;
    CCompareLabel *m_pCompareLabel = nullptr;
    QPushButton *m_pOrientationButtons[4] = {nullptr, nullptr, nullptr, nullptr};
    QPushButton *m_pFlipButton = nullptr;
    QPushButton *m_pGreyButton = nullptr;
    QPushButton *m_pLuminanceToggleButton = nullptr;
    QPushButton *m_pLuminanceModeButton = nullptr;
    CLuminanceLabel *m_pLuminanceLabel = nullptr;
    QButtonGroup *m_pOrientationGroup = nullptr;
};
