#pragma once
// The modal crop and composition window. It shows the current result image
// scaled into a view, lets the user place a crop rectangle with an aspect
// choice, guides and (for the result) a caption, leads on to the
// scale-and-save window and returns a copy of its settings. It changes no
// image: the caller applies the result.

#include "gui/windows/HDRDialogs.h"
#include "images/CropData.h"

#include <cstdint>
#include <vector>

class CCropBottomControls;
class CCropLabel;
class CCropSubtitleControls;
class CCropTopControls;
class CScaleAndSaveWindow;
class CShortcutHelper;
class QLabel;
class QSettings;
class QVBoxLayout;

// What the crop window asks of the main window.
class ICropWindowHost
{
public:
    virtual ~ICropWindowHost() = default;
    // The current result picture (RGB48) and its size; null and 0 x 0
    // without a series.
    virtual const std::uint16_t *GetActualResultBuffer(int &width, int &height) = 0;
    // Pixel size of the record's rectangle on the full-size image.
    virtual void CalcCropSizeInPixel(SCropData *data, int *width, int *height) = 0;
};

class CCropWindow : public GUI::CDialog
{
    Q_OBJECT
public:
    enum EMode : int { eMODE_RESULT = 0, eMODE_EXPOSURE_SERIES = 1 };

    static constexpr float fWINDOW_SCALE = 0.8f;
    static constexpr float fHANDLE_BASE_SIZE = 3.0f;
    static constexpr float fHANDLE_SIZE_REFERENCE = 1440.0f;
    static constexpr float fGOLDEN_RATIO = 0.381966f;
    static constexpr float fRULE_OF_THIRDS = 0.33333334f;

    CCropWindow(QWidget *parent, ICropWindowHost *host);
    ~CCropWindow() override;

    // The handle size unit for a screen of that width (never below 3).
    static int HandleSizeForScreenWidth(int screenWidth);

    SCropResult Show(EMode mode);
    void Reset(bool resetData, bool creation);
    void CloseControlled();
    void DrawText(QPainter &painter, const SCropData &data) const;
    void CreateShortcuts(CShortcutHelper *helper);
    void SetAspect(float a, float b);
    void SetAspect(CAspectRatio::ERatios ratio);
    // The record handed back: what the mode returns, the rest reset.
    SCropData ExtractData(const SCropData &data) const;
    void Update(quint32 flags);

    // The window's part of a project file: none. The crop settings live for
    // the session only; a project neither stores nor changes them, so a
    // project opened later never brings back a rectangle made for other
    // pictures.
    void SaveProject(QSettings &settings, const QString &dataFolder) const;
    void LoadProject(QSettings &settings, const QString &dataFolder);

    static QWidget *CreateSperator(QVBoxLayout *layout);
    static void UpdateSeperator(QWidget *widget);

    SCropData &CropData() { return m_CropData; }
    int HandleSize() const { return m_iHandleSize; }
    int FixedWidth() const { return m_iWidth; }
    EMode Mode() const { return m_eMode; }
    CCropLabel *CropLabel() const { return m_pCropLabel; }
    CCropTopControls *TopControls() const { return m_pTopControls; }
    CCropBottomControls *BottomControls() const { return m_pBottomControls; }
    CCropSubtitleControls *SubtitleControls() const { return m_pSubtitleControls; }
    CScaleAndSaveWindow *ScaleAndSaveWindow() const { return m_pScaleAndSaveWindow; }
    QLabel *StatusLabel() const { return m_pStatusLabel; }
    bool IsFilterInstalled() const { return m_bFilterInstalled; }

public slots:
    void OnUpdate(quint32 flags);
    void OnResetClicked();
    void OnScaleAndSave();
    void OnAccept();
    void OnReject();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void SyncData();
    void UpdateStatusLabel();

    QWidget *m_pParent;
    ICropWindowHost *m_pHost;
    int m_iWidth = 0;
    int m_iHeight = 0;
    int m_iHandleSize = 3;
    EMode m_eMode = eMODE_RESULT;
    SCropData m_CropData;
    std::vector<std::uint32_t> m_ViewBuffer;
    CCropLabel *m_pCropLabel = nullptr;
    QLabel *m_pStatusLabel = nullptr;
    CCropTopControls *m_pTopControls = nullptr;
    CCropSubtitleControls *m_pSubtitleControls = nullptr;
    QWidget *m_pSeparator = nullptr;
    CCropBottomControls *m_pBottomControls = nullptr;
    CScaleAndSaveWindow *m_pScaleAndSaveWindow = nullptr;
    bool m_bFilterInstalled = false;
};
