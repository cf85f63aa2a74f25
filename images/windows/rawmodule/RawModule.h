#pragma once
// The RAW adjustment window ("Raw Adjust Window"): it owns the settings
// being edited and the panels around them, routes every panel's update
// request through Update, blocks the whole program's input while a preview
// calculation or a pick runs, and on Apply hands the settings to the main
// window, which develops the whole series with them.
//
// The main window builds the one window at start; g_pRawModule lets the
// panels reach it.

#include "gui/windows/HDRDialogs.h"
#include "images/RawModuleData.h"

#include <QRect>
#include <QSize>

#include <functional>

class CShortcutHelper;
class CRawModuleExposureSeries;
class CRawModuleValueContainer;
class CRawModuleOptions;
class CRawModuleTopControls;
class CRawModuleSelector;
class CRawModuleProfileControls;
class CRawModuleControls;
class CRawModuleLowerControls;
class CRawModuleImage;
class CRawModuleGroupData;
class CRawModule;

// The one RAW adjustment window; null before it is built.
extern CRawModule *g_pRawModule;

class CRawModule : public GUI::CDialog
{
    Q_OBJECT
public:
    static constexpr float fWINDOW_SCALE = 0.9f;
    // Update flags: 1 the preview image, 2 the strip's thumbnails, 4 the
    // parameter controls; 0 a plain refresh.
    enum EUpdate : quint32 { eUPDATE_IMAGE = 1, eUPDATE_STRIP = 2, eUPDATE_CONTROLS = 4 };

    explicit CRawModule(QWidget *parent);
    ~CRawModule() override;

    // Runs the window for the current series; after Apply the settings go
    // to the apply handler. Nothing without a series or with an empty one.
    void Show();
    // Readies the panels for the current series (each opening, before the
    // window shows).
    void InitPanels();
    void CreateShortcuts(CShortcutHelper *helper);
    void Update(quint32 flags);
    void UpdateControls();
    // Blocks the program's input (mouse input of `abortObject` excepted);
    // false, changing nothing, while it is blocked already.
    bool DisableControls(QObject *abortObject);
    void EnableControls();
    bool AreControlsDisabled() const { return m_bControlsDisabled; }

    // The window's fixed size on a screen of the given geometry.
    static QSize WindowSizeForScreen(const QRect &screen);
    // Where the window reads the primary screen's geometry (tests feed
    // their own screens); null: the primary screen.
    using FScreenGeometry = QRect (*)();
    static void SetScreenGeometrySource(FScreenGeometry source);
    // What Apply does with the settings: the main window develops the
    // series with them.
    using FApply = std::function<void(MP_RAWADJUST_DATA)>;
    void SetApplyHandler(FApply apply) { m_Apply = std::move(apply); }

    SRawModuleData &Data() { return m_Data; }
    const SRawModuleData &Data() const { return m_Data; }
    CRawModuleValueContainer *ValueContainer() const { return m_pValueContainer; }
    CRawModuleGroupData *GroupData() const { return m_pGroupData; }
    CRawModuleControls *Controls() const { return m_pControls; }
    CRawModuleImage *Image() const { return m_pImage; }
    CRawModuleExposureSeries *ExposureSeries() const { return m_pExposureSeries; }
    CRawModuleProfileControls *ProfileControls() const { return m_pProfileControls; }
    CRawModuleLowerControls *LowerControls() const { return m_pLowerControls; }
    CRawModuleSelector *Selector() const { return m_pSelector; }
    CRawModuleOptions *Options() const { return m_pOptions; }
    CRawModuleTopControls *TopControls() const { return m_pTopControls; }
    QObject *AbortObject() const { return m_pAbortObject; }

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void SigAbort();

public slots:
    void accept() override;
    void reject() override;
    void OnUpdate(quint32 flags) { Update(flags); }
    void OnResetToDefaults();
    void OnProfileDataSet(bool openModifiedGroups, bool updateImages);
    void OnClose() { reject(); }
    void OnFinish() { accept(); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    int m_iWidth = 0;
    int m_iHeight = 0;
    bool m_bControlsDisabled = false;
    CRawModuleExposureSeries *m_pExposureSeries = nullptr;
    CRawModuleValueContainer *m_pValueContainer = nullptr;
    CRawModuleOptions *m_pOptions = nullptr;
    CRawModuleTopControls *m_pTopControls = nullptr;
    CRawModuleSelector *m_pSelector = nullptr;
    CRawModuleProfileControls *m_pProfileControls = nullptr;
    CRawModuleControls *m_pControls = nullptr;
    CRawModuleLowerControls *m_pLowerControls = nullptr;
    CRawModuleImage *m_pImage = nullptr;
    QObject *m_pAbortObject = nullptr;
    CRawModuleGroupData *m_pGroupData = nullptr;
    SRawModuleData m_Data;
    FApply m_Apply;
};
