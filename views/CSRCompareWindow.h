#pragma once
// The result compare window: a modal dialog that compares a source image and
// a result image of the same scene at full size, split at a separator or
// side by side, with a radar overview and a zoom frame. Callers fill an
// MP_SRCOMPARE_DATA record and call Show; the window works on its own copy.

#include "core/views/MP_panoramaview.h"
#include "gui/widgets/GUI_SectionFrame.h"
#include "gui/windows/HDRDialogs.h"

#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>

class CShortcutHelper;
class CSuRe_Image;
class CSuRe_InfoAera;
class CSuRe_PageControls;
class CSuRe_TopControls;
class QBoxLayout;
class QButtonGroup;
class QLabel;
class QPushButton;

class CSRCompareWindow : public GUI::CDialog
{
    Q_OBJECT
public:
    // Share of the default screen's width and height the window takes.
    static constexpr float fWINDOW_SCALE = 0.85f;
    // Show's answer for a record it cannot display (no image or a side
    // below 1); the dialog is not opened then.
    static constexpr int iREFUSED = -1;

    explicit CSRCompareWindow(QWidget *parent);
    ~CSRCompareWindow() override;

    // Geometry of the default screen; by default the primary screen's.
    static void SetScreenGeometryProvider(std::function<QRect()> provider);
    static QRect ScreenGeometry();

    // Runs the window modally on a copy of the record: 0 after accept, 1
    // after discard, Escape or close, 2 when closed from code, iREFUSED for a
    // record without both images or with a side below 1.
    int Show(const MP_SRCOMPARE_DATA &data);
    // Whether Show can display the record.
    static bool IsShowable(const MP_SRCOMPARE_DATA &data);

    void Init(const MP_SRCOMPARE_DATA &data);
    void Reset();
    void Update(unsigned int flags);
    void CreateShortcuts(CShortcutHelper *helper);

    MP_SRCOMPARE_DATA &Data() { return m_sData; }
    const MP_SRCOMPARE_DATA &Data() const { return m_sData; }
    CSuRe_TopControls *TopControls() const { return m_pTopControls; }
    CSuRe_InfoAera *InfoAera() const { return m_pInfoAera; }
    CSuRe_PageControls *PageControls() const { return m_pPageControls; }
    CSuRe_Image *Image() const { return m_pImage; }
    QSize WindowSize() const { return m_WindowSize; }

public slots:
    void OnDiscard();
    void OnAccept();

private slots:
    void OnUpdate(quint32 flags);

protected:
    void showEvent(QShowEvent *event) override;

private:
    MP_SRCOMPARE_DATA m_sData;
    QSize m_WindowSize{-1, -1};
    CSuRe_TopControls *m_pTopControls = nullptr;
    CSuRe_InfoAera *m_pInfoAera = nullptr;
    CSuRe_PageControls *m_pPageControls = nullptr;
    CSuRe_Image *m_pImage = nullptr;
};

// The control row: display modes, radar and zoom switches, zoom modes.
class CSuRe_TopControls : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    // 0: result left of the separator, 1: source left; 2, 3 the same side by
    // side.
    enum EDisplayMode { eDM_RESULT_SOURCE = 0, eDM_SOURCE_RESULT = 1, eDM_RESULT_SOURCE_SIDE = 2, eDM_SOURCE_RESULT_SIDE = 3 };

    explicit CSuRe_TopControls(CSRCompareWindow *window);

    void Init();
    void Reset();
    // Brings every control in line with the state without emitting signals.
    void Update(unsigned int flags);
    int GetDisplayModeType() const;
    int GetDisplayModeType(EDisplayMode mode) const;
    void CreateShortcuts(CShortcutHelper *helper);
    void CreateDisplayModeControls(QBoxLayout *layout);

    CSRCompareWindow *m_pWindow = nullptr;
    EDisplayMode m_eDisplayMode = eDM_SOURCE_RESULT;
    int m_iInterpolation = 0;
    int m_iZoomMode = 0;
    bool m_bRadarEnabled = true;
    bool m_bZoomEnabled = false;
    QButtonGroup *m_pDisplayModeGroup = nullptr; // owned by the row
    QButtonGroup *m_pZoomModeGroup = nullptr;
    QPushButton *m_pDisplayModeButtons[4] = {};
    QPushButton *m_pRadarButton = nullptr;
    QPushButton *m_pZoomButton = nullptr;
    QPushButton *m_pZoomModeButtons[2] = {};

signals:
    void SigUpdate(quint32 flags);
    void SigDisplayModeChanged();

private slots:
    void OnDisplayModeChanged(int mode);
    void OnRadarEnabled(bool on);
    void OnZoomEnabled(bool on);
    void OnZoomModeChanged(int mode);
};

// The caption row above the image area.
class CSuRe_InfoAera : public QWidget
{
    Q_OBJECT
public:
    explicit CSuRe_InfoAera(CSRCompareWindow *window);

    QString GetResultText() const;
    QString GetOriginalText() const;

    CSRCompareWindow *m_pWindow = nullptr;
    QLabel *m_pLeftLabel = nullptr;
    QLabel *m_pRightLabel = nullptr;

public slots:
    void OnSetInfo();

protected:
    void showEvent(QShowEvent *event) override;
};

// The button row below the image area; only the accept button is shown.
class CSuRe_PageControls : public QWidget
{
    Q_OBJECT
public:
    explicit CSuRe_PageControls(CSRCompareWindow *window);

    QString GetAcceptText() const;
    QString GetDiscardText() const;
    QString GetAcceptTooltip() const;
    QString GetDiscardTooltip() const;

    QPushButton *m_pDiscardButton = nullptr;
    QPushButton *m_pAcceptButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};
