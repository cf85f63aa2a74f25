#pragma once
// The stencil painter: the modal window in which the user places, edits
// and deletes the clone stencils that the post-processing applies to the
// image (dust and scratches). The canvas with the stencil list lies on the
// left, the controls on the right: the overview with zoom and view
// switches, the search quality, the new-stencil controls, the controls of
// the selected stencil and the finish button. The stencils live in the
// painter across shows; every change is kept however the window is closed.

#include "gui/base/StencilData.h"
#include "gui/widgets/ImageBuffer.h"
#include "gui/windows/HDRDialogs.h"

#include <QMetaType>
#include <QPixmap>
#include <QRectF>
#include <QSize>

#include <functional>

class CShortcutHelper;
class CStencilLabel;
class CStencilPainterRadarLabel;
class HDRPixmapCreator;
class HDRSlider;
class QGroupBox;
class QPushButton;
class QShortcut;
class QVBoxLayout;

namespace GUI {
class CComboBox;
class COpacityGroupBox;
class COpacityPushButton;
class CSlider;
} // namespace GUI

class CStencilPainter : public GUI::CDialog, public IStencilKeys
{
    Q_OBJECT
public:
    enum EQualities : int
    {
        eQUALITY_FAST = 0,
        eQUALITY_GOOD = 1,
        eQUALITY_EXCELLENT = 2,
        eQUALITY_WIDERANGE = 3,
        eQUALITY_ULTRAWIDERANGE = 4,
    };
    static constexpr float fWINDOW_SCALE = 0.85f;
    static constexpr float fDEFAULT_VARIATION_INTENSITY = 0.5f;
    static constexpr int iNUM_SHORTCUTS = 21;

    // The size of the default screen; empty: the primary screen.
    using FScreenSize = std::function<QSize()>;
    // Asks a safety question (title, text); true for yes. Empty: the
    // application's safety question.
    using FQuestion = std::function<bool(const QString &title, const QString &text)>;

    explicit CStencilPainter(QWidget *parent, FScreenSize screen = {});
    ~CStencilPainter() override;

    // Runs the window modally on the image (RGB48, not owned); false for a
    // missing image or when the working buffers cannot be had, or when the
    // window was closed under control. The image is forgotten on return.
    bool Show(unsigned short *image, unsigned int width, unsigned int height);
    void Clear();

    unsigned GetNumStencils() const;
    const SStencilData &GetStencilData(unsigned i) const;
    void SetStencilData(unsigned i, const SStencilData &data);
    const SStencilRawData &GetStencilRawData();
    // The packed list as a copy, for the post-processing's stencil copy.
    SStencilRawData PackedStencils() const;

    // IStencilKeys, for the project section of the post-processing dock.
    void ClearStencils() override { Clear(); }
    int NumStencils() const override { return int(GetNumStencils()); }
    SStencilData StencilData(int slot) const override;
    void SetStencilData(int slot, const SStencilData &data) override;

    void CreateShortcuts(CShortcutHelper *helper);
    QPixmap *GetPixmap(unsigned int index);
    QRectF GetZoomRect() const;
    void Update();
    void UpdateControls();

    void SetQuestion(FQuestion question) { m_Question = std::move(question); }

    // What the canvas and the overview read.
    const Helper::SImageMetric &Image() const { return m_Image; }
    const SStencilData &NewStencilData() const { return m_NewStencilData; }
    int Quality() const { return m_iQuality; }
    bool IsShowSources() const { return m_bShowSources; }
    bool IsMouseInside() const { return m_bMouseInside; }
    bool IsNewStencilMode() const { return m_bNewStencil; }
    bool IsVariationEnabled() const { return m_bVariationEnabled; }
    bool IsStencilsEnabled() const { return m_bStencilsEnabled; }
    bool IsPixmapDirty() const { return m_bPixmapDirty; }
    bool AreShortcutsCreated() const { return m_bShortcutsCreated; }
    QSize WindowSize() const { return QSize(m_iWidth, m_iHeight); }

    // Widgets, for the main window's tests and screenshots.
    CStencilLabel *Canvas() const { return m_pStencilLabel; }
    CStencilPainterRadarLabel *Radar() const { return m_pRadarLabel; }
    QPushButton *StencilsActiveButton() const { return m_pStencilsActiveButton; }
    QPushButton *ShowSourcesButton() const { return m_pShowSourcesButton; }
    QPushButton *ShowVariationButton() const { return m_pShowVariationButton; }
    GUI::COpacityPushButton *RecalcAllButton() const { return m_pRecalcAllButton; }
    GUI::COpacityPushButton *DeleteAllButton() const { return m_pDeleteAllButton; }
    GUI::COpacityPushButton *NewStencilButton() const { return m_pNewStencilButton; }
    GUI::COpacityPushButton *BestMatchButton() const { return m_pBestMatchButton; }
    GUI::COpacityPushButton *DeleteButton() const { return m_pDeleteButton; }
    QPushButton *FinishButton() const { return m_pFinishButton; }
    GUI::CSlider *NewSizeSlider() const { return m_pNewSizeSlider; }
    GUI::CSlider *SizeSlider() const { return m_pSizeSlider; }
    GUI::CSlider *ZoomSlider() const { return m_pZoomSlider; }
    HDRSlider *VariationIntensitySlider() const { return m_pVariationIntensitySlider; }
    GUI::CComboBox *QualityComboBox() const { return m_pQualityComboBox; }
    GUI::COpacityGroupBox *StencilsGroupBox() const { return m_pStencilsGroupBox; }
    QShortcut *Shortcut(int i) const { return i >= 0 && i < iNUM_SHORTCUTS ? m_pShortcuts[i] : nullptr; }

    // The pixel step of move shortcut k (0..11); (0, 0) outside.
    static QPoint MoveStep(int k);

public slots:
    void OnUpdate();
    void OnSetNewStencil(bool on);
    void OnCreatePixmap();
    void OnZoomUpdated();
    void OnEnableVariation(bool on);
    void OnVariationIntensityUpdated();
    void OnEnableStencils(bool on);
    void OnShowSources(bool on);
    void OnRecalcAll();
    void OnDeleteAll();
    void OnNewStencil(bool on);
    void OnNewSizeUpdated();
    void OnSizeUpdated();
    void OnSizeUpdateFinished();
    void OnBestMatch();
    void OnToggleBestMatch();
    void OnDeleteSelected();
    void OnFinish();
    void OnSelectOther(int forward);
    void OnMoveStencil(int k);
    void OnSizePlus();
    void OnSizeMinus();
    void OnQualitySelected(int i);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Reset();
    bool CreateResources(unsigned int width, unsigned int height);
    void FreeResources();
    bool AreResourcesValid() const;
    void CreateRadarControl(QVBoxLayout *column);
    void CreateStencilParameterControl(QVBoxLayout *column);
    void CreateStencilControl(QVBoxLayout *column);
    void CreateSelectedStencilControl(QVBoxLayout *column);
    void CreatePageControls(QVBoxLayout *column);
    void UpdateShortcuts();
    void UpdateBestMatch(bool toggle);
    void UpdateSelectedSize(bool finished);
    bool Ask(const QString &title, const QString &text);

    int m_iWidth = 0;
    int m_iHeight = 0;
    float m_fVariationIntensity = fDEFAULT_VARIATION_INTENSITY;
    bool m_bShortcutsCreated = false;
    bool m_bPixmapDirty = true;
    bool m_bMouseInside = false;
    bool m_bNewStencil = false;
    bool m_bVariationEnabled = false;
    bool m_bStencilsEnabled = true;
    bool m_bShowSources = false;
    int m_iQuality = eQUALITY_GOOD;
    Helper::SImageMetric m_Image;
    SStencilData m_NewStencilData;
    Helper::CGrowingBuffer<unsigned int> m_DisplayBuffer;
    Helper::CGrowingBuffer<unsigned short> m_WorkBuffer;
    HDRPixmapCreator *m_pPixmapCreators[2] = {nullptr, nullptr};
    CStencilLabel *m_pStencilLabel = nullptr;
    CStencilPainterRadarLabel *m_pRadarLabel = nullptr;
    QPushButton *m_pStencilsActiveButton = nullptr;
    QPushButton *m_pShowSourcesButton = nullptr;
    QPushButton *m_pShowVariationButton = nullptr;
    GUI::COpacityPushButton *m_pRecalcAllButton = nullptr;
    GUI::COpacityPushButton *m_pDeleteAllButton = nullptr;
    GUI::COpacityPushButton *m_pNewStencilButton = nullptr;
    GUI::COpacityPushButton *m_pBestMatchButton = nullptr;
    GUI::COpacityPushButton *m_pDeleteButton = nullptr;
    QPushButton *m_pFinishButton = nullptr;
    GUI::CSlider *m_pNewSizeSlider = nullptr;
    GUI::CSlider *m_pSizeSlider = nullptr;
    GUI::CSlider *m_pZoomSlider = nullptr;
    HDRSlider *m_pVariationIntensitySlider = nullptr;
    GUI::CComboBox *m_pQualityComboBox = nullptr;
    GUI::COpacityGroupBox *m_pStencilsGroupBox = nullptr;
    GUI::COpacityGroupBox *m_pSelectedGroupBox = nullptr;
    GUI::COpacityGroupBox *m_pParameterGroupBox = nullptr;
    QShortcut *m_pShortcuts[iNUM_SHORTCUTS] = {};
    FQuestion m_Question;
};

Q_DECLARE_METATYPE(CStencilPainter::EQualities)
