#pragma once
// The "Color Adjust Window": a modal dialog in which the user recolours
// chosen colour ranges of the current post-processing result through up to
// six colour layers. One opening is Show(): Init (records and caches reset,
// the calculation targets sized to the source picture), the modal loop and
// Exit (targets released). While a layer picks a colour the window is
// locked: the lockable groups are disabled, closing is refused and Escape
// ends the picking.
//
// The window keeps its layers and display settings from one opening to the
// next and stores them as the project section "ColorModule". Whether it
// takes a slot of the project registry is chosen at construction: a slot
// adds a "ColorModule" folder to every saved project, so the program makes
// none (it constructs no colour module at all), tests do.

#include "core/paint/MP_cm_data.h"
#include "editors/colormodule/CM_Calculation.h"
#include "editors/colormodule/CM_LayerData.h"
#include "editors/colormodule/CM_ProjectSection.h"
#include "gui/widgets/ImageBuffer.h"
#include "gui/windows/HDRDialogs.h"

#include <QSize>

#include <exception>
#include <memory>

class CShortcutHelper;
class QSettings;
class QShortcut;

namespace ColorModule {
class IColorModuleHost;
class CPageControls;
class CDisplayControls;
class CColorControls;
class CImageControls;
class CImage;
class CRadarControls;
class CHistogrammControls;

// Update flags passed between the window's groups.
enum EUpdate : unsigned int {
    eUPDATE_CALC = 0x01,
    eUPDATE_IMAGE = 0x02,
    eUPDATE_CURSOR = 0x04,
    eUPDATE_RADAR = 0x08,
    eUPDATE_COLOR_CIRCLE = 0x10,
    eUPDATE_HISTOGRAM = 0x20,
    eUPDATE_MASK = 0x40,
    eUPDATE_COLOR_WHEEL_IMAGE = 0x80,
};
} // namespace ColorModule

class CColorModule : public GUI::CDialog
{
    Q_OBJECT
public:
    static const float fWINDOW_SCALE; // share of the screen the window covers

    CColorModule(QWidget *parent, ColorModule::IColorModuleHost *host, bool projectParticipant);
    ~CColorModule() override;

    // The fixed window size for a screen: each side x 0.9 (single
    // precision), rounded half away from zero.
    static QSize WindowSizeFor(const QSize &screen);
    QSize WindowSize() const { return m_sizeWindow; }

    void CreateShortcuts(CShortcutHelper *shortcuts);

    // One opening; true when the user closed the window (accepted or
    // rejected), false when it was closed from code or could not start.
    bool Show();
    bool Init();
    // Sizes both calculation targets to the source picture; throws
    // Helper::CExceptionInvalidParameter when there is none.
    void tCreateImages();
    void Exit();
    void CleanUp();
    void Reset();
    void Clear();

    // Picking a colour into a layer locks the window.
    bool IsLocked() const;
    int PickingSrcColorLayer() const;
    int PickingDstColorLayer() const;
    // Starts picking the source or destination colour into a layer.
    void StartPickingColor(int layer, bool source);
    void StopPickingColor();

    void Update(unsigned int flags);

    // The layer list and the display settings.
    ColorModule::TLayerList Layers() const;
    // False, and the list unchanged, for more than six layers.
    bool SetLayers(const ColorModule::TLayerList &layers);
    const ColorModule::SDisplaySettings &Display() const;
    void SetDisplay(const ColorModule::SDisplaySettings &display);

    QString SettingsFilepath(const QString &folder) const;
    void SaveProject(QSettings &settings, const QString &dataFolder) const;
    void LoadProject(QSettings &settings, const QString &dataFolder);
    bool IsProjectParticipant() const;

    // The calculation record for a consumer with its own buffers (all
    // layers, no buffers).
    ColorModule::SData &GetData();
    // The record of the preview (source into the destination image) or of
    // the modified-area mask (source into the mask image) for the first
    // `count` layers (all when negative).
    ColorModule::SData &GetDataInternal(int count, bool mask);
    bool CalcImage(ColorModule::SData &data);
    Helper::SImageMetric GetSourceImage() const;
    Helper::SImageMetric GetDestImage() const;
    Helper::SImageMetric GetMaskImage() const;
    int Calculations() const { return m_Calculation.Calculations(); }

    void EnableAbort(bool enable);
    bool IsAbortEnabled() const;
    void ProcessException(const std::exception &e, bool clear);

    ColorModule::CPageControls *PageControls() const { return m_pPageControls; }
    ColorModule::CDisplayControls *DisplayControls() const { return m_pDisplayControls; }
    ColorModule::CColorControls *ColorControls() const { return m_pColorControls; }
    ColorModule::CImage *ImageView() const;
    ColorModule::CRadarControls *RadarControls() const { return m_pRadarControls; }
    ColorModule::CHistogrammControls *HistogrammControls() const { return m_pHistogrammControls; }
    // Hands a Grey16 mask to the host for saving as a picture.
    bool SaveMask(int width, int height, const unsigned short *grey) const;

public slots:
    void reject() override;

private slots:
    void OnAbort();
    void OnClose();
    void OnUpdate(uint flags);

protected:
    void showEvent(QShowEvent *event) override;

private:
    class CNestedProjectParticipant;

    ColorModule::IColorModuleHost *m_pHost = nullptr;
    QSize m_sizeWindow{-1, -1};
    ColorModule::CImageControls *m_pImageControls = nullptr;
    ColorModule::CRadarControls *m_pRadarControls = nullptr;
    ColorModule::CHistogrammControls *m_pHistogrammControls = nullptr;
    ColorModule::CDisplayControls *m_pDisplayControls = nullptr;
    ColorModule::CColorControls *m_pColorControls = nullptr;
    ColorModule::CPageControls *m_pPageControls = nullptr;
    mutable Helper::CRGB48Buffer m_DestImage;
    mutable Helper::CRGB48Buffer m_MaskImage;
    ColorModule::CCalculation m_Calculation;
    QShortcut *m_pAbortShortcut = nullptr;
    std::unique_ptr<CNestedProjectParticipant> m_pProjectParticipant;
};
