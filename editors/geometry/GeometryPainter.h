#pragma once
// The geometry painter: the modal editor of the up to 32 areas of one
// operator parameter. It works on the parameter's position picker
// directly: every finished change is written to the picker at once and
// the picker reports it, which recalculates the post-processing; the main
// window then calls Refresh, so that the preview shows the new result.
// There is no separate confirm or cancel.
//
// From top to bottom: a title, three sliders for the selected geometry
// (CGePaTopControls), the canvas (CGeometryLabel) and a row of buttons
// (CGePaBottomControls).

#include "gui/widgets/GUI_SectionFrame.h"
#include "gui/windows/HDRDialogs.h"
#include "processing/HDRPositionPicker.h"

#include <QPointer>
#include <QSize>

#include <cstdint>
#include <functional>

class CGeometryLabel;
class CGeometryPainter;
class CShortcutHelper;
class HDRSlider;
class QButtonGroup;
class QLabel;
class QPushButton;
class QShortcut;
class QTimer;
class QVBoxLayout;

namespace GUI {
class CContextMenuPushButton;
}

class CGePaTopControls : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    static constexpr float fSLIDER_SPACER_SCALE = 0.026f;

    explicit CGePaTopControls(CGeometryPainter *owner);

    void SyncSliderControls(bool toSliders);
    void Update();
    void ResetsDialogControls();
    int SliderGap() const { return m_iGap; }
    // 0 roundness, 1 sharpness, 2 intensity.
    HDRSlider *Slider(int i) const { return i >= 0 && i < 3 ? m_pSliders[i] : nullptr; }

signals:
    void SigUpdate();
    void SigUpdateGeometry();

public slots:
    void OnSliderControlUpdated();
    void OnSliderControlFinished();

private:
    void CreateControls();

    CGeometryPainter *m_pOwner;
    int m_iGap = 20;
    HDRSlider *m_pSliders[3] = {};
};

class CGePaBottomControls : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    enum EButton : int
    {
        eRESET = 0,
        eADD_POSITIVE,
        eADD_NEGATIVE,
        eINVERT_SELECTED,
        eDUPLICATE,
        eDELETE_SELECTED,
        eINVERT_ALL,
        eSHOW_NONE,
        eSHOW_SELECTED,
        eSHOW_ALL,
        eSELECT_NEXT,
        eSELECT_PREVIOUS,
        eFINISH,
        NUM_BUTTONS
    };
    static constexpr int NUM_SHORTCUTS = 6;

    explicit CGePaBottomControls(CGeometryPainter *owner);

    int DisplayMode() const { return m_iDisplayMode; }
    float PreviewStrength() const { return m_fPreviewStrength; }
    QPushButton *Button(int i) const { return i >= 0 && i < NUM_BUTTONS ? m_pButtons[i] : nullptr; }
    void Update();
    void ResetsDialogControls();
    void CreateShortcuts(CShortcutHelper *shortcuts);
    void EnableShortcuts(bool on);

signals:
    void SigUpdate();
    void SigUpdateGeometry();

public slots:
    void OnAddPos();
    void OnAddNeg();
    void OnSelectOther(int id);
    void OnInvertSelected();
    void OnDuplicateSelected();
    void OnDeleteSelected();
    void OnInvertAll();
    void OnDisplayGeometriesChanged(int id);

private:
    void CreateControls();

    CGeometryPainter *m_pOwner;
    bool m_bShortcutsCreated = false;
    float m_fPreviewStrength = 0.5f;
    int m_iDisplayMode = 0;
    QPushButton *m_pButtons[NUM_BUTTONS] = {};
    QButtonGroup *m_pDisplayGroup = nullptr;
    QShortcut *m_pShortcuts[NUM_SHORTCUTS] = {};
};

class CGeometryPainter : public GUI::CDialog
{
    Q_OBJECT
public:
    static constexpr float fWINDOW_SCALE = 0.8f;
    static constexpr int iPULSE_INTERVAL = 100; // milliseconds
    static constexpr int NUM_MOVE_SHORTCUTS = 12;

    // The size of the default screen; empty: the primary screen.
    using FScreenSize = std::function<QSize()>;
    // The 16-bit RGB picture the main window shows, with its size; null and
    // 0 x 0 without one.
    using FResultBuffer = std::function<const std::uint16_t *(int &width, int &height)>;
    // Asks a safety question (title, text); true for yes. Empty: the
    // application's safety question.
    using FQuestion = std::function<bool(const QString &title, const QString &text)>;

    explicit CGeometryPainter(QWidget *parent, FScreenSize screen = {}, FResultBuffer result = {});

    // Runs the dialog modally on the picker's geometries; false for a null
    // picker or when the dialog was closed under control. The picker is
    // forgotten on return.
    bool Show(HDRPositionPicker *picker, const QString &title);
    // Renders the preview again when the dialog is shown; false otherwise.
    bool Refresh();
    void Update();
    bool ShowGeometries() const { return m_bMouseInside; }
    void ResetsDialogControls();
    void CreateShortcuts(CShortcutHelper *shortcuts);
    void EnableShortcuts(bool on);

    void SetResultBuffer(FResultBuffer result) { m_ResultBuffer = std::move(result); }
    void SetQuestion(FQuestion question) { m_Question = std::move(question); }
    const std::uint16_t *ResultBuffer(int &width, int &height) const;

    // The pixel step of move id 0..11; (0, 0) for any other id.
    static QPoint MoveStep(int id);

    QSize FixedSize() const { return m_FixedSize; }
    HDRPositionPicker *Picker() const { return m_pPicker; }
    CGeometryLabel *Canvas() const { return m_pCanvas; }
    CGePaTopControls *TopControls() const { return m_pTopControls; }
    CGePaBottomControls *BottomControls() const { return m_pBottomControls; }
    QLabel *TitleLabel() const { return m_pTitleLabel; }
    QTimer *Timer() const { return m_pTimer; }
    bool AreShortcutsCreated() const { return m_bShortcutsCreated; }

public slots:
    void OnUpdate();
    void OnUpdateGeometry();
    void OnReset();
    void OnMoveGeometry(int id);
    void OnFinish();
    void OnTimer();
    void OnSelectionChanged();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void CreateTimer();
    void StartTimer();
    void StopTimer();
    void CreateTitle(QVBoxLayout *layout);
    void CreateImage(QVBoxLayout *layout);
    bool Ask(const QString &title, const QString &text);

    QSize m_FixedSize;
    double m_dLastTick = 0.0;
    bool m_bShortcutsCreated = false;
    bool m_bMouseInside = false;
    // Set by Refresh: tells a finished edit whether the recalculation it
    // started has already rendered the preview.
    bool m_bRefreshed = false;
    QPointer<HDRPositionPicker> m_pPicker;
    CGeometryLabel *m_pCanvas = nullptr;
    QLabel *m_pTitleLabel = nullptr;
    CGePaTopControls *m_pTopControls = nullptr;
    CGePaBottomControls *m_pBottomControls = nullptr;
    QShortcut *m_pMoveShortcuts[NUM_MOVE_SHORTCUTS] = {};
    QTimer *m_pTimer = nullptr;
    FResultBuffer m_ResultBuffer;
    FQuestion m_Question;
};

// The one painter of the program, from its construction on.
extern CGeometryPainter *g_pGeometryPainter;
