#pragma once
// The selective painter: the modal window in which masks are painted over
// the current image, one per mask type and slot, each driving a local
// effect. It owns the masks, the composite pictures, the painter and six
// panels, wires them together, opens and closes them in a fixed order and
// hands update requests to every panel. The masks outlive each opening: the
// post-processing reads them between openings, the project stores them,
// and the main window's turns and crops transform them with the image.

#include "core/paint/SSePa_Data.h"
#include "editors/selectivepainter/SePa_Host.h"
#include "editors/selectivepainter/SePa_MaskContainer.h"
#include "gui/windows/HDRDialogs.h"

#include <QSize>

#include <exception>
#include <functional>
#include <memory>

class CShortcutHelper;
class CSePa_CentralControls;
class CSePa_MainControls;
class CSePa_PageControls;
class QSettings;

// What the window needs of the application around it. The main window sets
// these before it builds the window; tests put fakes in their place. Each
// may be left empty.
struct SSePa_DialogServices
{
    // The size of the screen the window opens on; empty: the primary
    // screen's geometry.
    std::function<QSize()> screenSize;
    // Fills a selector with the layer blend modes of the post-processing.
    std::function<void(GUI::CComboBox *)> fillLayerEffects;
    // Open states of collapsible boxes kept across program runs.
    std::function<bool(const QString &key)> collapsibleFromSettings;
    std::function<void(const QString &key, bool open)> collapsibleToSettings;
    // Shows an error; empty: a critical message box.
    std::function<void(const QString &text)> showError;
};

class CSelectivePainter : public GUI::CDialog, public ISePa_Host
{
    Q_OBJECT

public:
    // The mask types offered: 1 Standard, 2 Colorfilter, 4 Composite,
    // 8 Texture, 16 Colorize, 32 3-D.
    static constexpr unsigned int kAllTypes = 63;

    static SSePa_DialogServices &Services();
    // 90 % of the screen's width and height, truncated.
    static QSize sFixedSize(const QSize &screen);

    explicit CSelectivePainter(QWidget *parent);
    ~CSelectivePainter() override;

    // Init, the modal run when it succeeded, then always Exit. True when
    // Init succeeded and the run was accepted or rejected (not closed by
    // the program).
    bool Show(unsigned int typeMask);
    // Sizes the containers to the current image and prepares the painter
    // and the panels. The image is checked before anything changes; a
    // failure is shown and leaves the masks as they were.
    bool Init(unsigned int typeMask);
    // The record is prepared for outside users; masks and settings stay.
    void Exit();

    // Where the images being edited come from: the current post-processing
    // result and the unprocessed image (the main window sets both).
    void SetImageProviders(std::function<Helper::SImageMetric()> source, std::function<Helper::SImageMetric()> hdr);
    // The file services of the mask panel's load and save buttons; the mask
    // colour and the recalculation stay the window's own.
    void SetMaskFileServices(const SSePa_MaskServices &services);

    // ISePa_Host.
    CSePa_MaskContainer &MaskContainer() override { return *m_pMaskContainer; }
    CSePa_ImageContainer &ImageContainer() override { return *m_pImageContainer; }
    CSePa_Painter &Painter() override { return *m_pPainter; }
    Helper::SImageMetric GetSourceImage() const override;
    Helper::SImageMetric GetHDRImage() const override;
    const SSePa_Data *GetData() const override;
    CSePa_PaintParam &GetPaintParam(const CSePa_MaskDescription &desc) override;
    QColor GetMaskColor() const override;
    float GetMaskOpacity() const override;
    bool IsImageActive() const override;
    int DialogFixedWidth() const override { return m_iFixedWidth; }
    CSePa_PaintControls *PaintControls() override { return m_pPaintControls; }
    CSePa_MaskDisplayControls *MaskDisplayControls() override { return m_pMaskDisplayControls; }
    CSePa_MaskControls *MaskControls() override { return m_pMaskControls; }
    CSePa_Image *ImageView() override;
    CSePa_Radar *Radar() override;
    void FillLayerEffectComboBox(GUI::CComboBox *box) override;

    CSePa_CentralControls *CentralControls() const { return m_pCentralControls; }
    CSePa_MainControls *MainControls() const { return m_pMainControls; }
    CSePa_PageControls *PageControls() const { return m_pPageControls; }

    // The painting record of the current masks and their settings, for
    // outside users: without image pointers or brush, filled anew on each
    // call, so it never points at storage freed since.
    SSePa_Data ExternalData() const;

    // Drops every mask, composite picture and paint setting.
    void Clear();
    // Geometry changes of the source images, the masks first, then the
    // composite pictures, then the painter's record is refilled. Each checks
    // its argument and the containers' sizes first and refuses (false, the
    // reason in LastError) without changing anything. A failure part way is
    // reported and keeps the masks.
    bool RotateRight();
    bool RotateLeft();
    bool Flip();
    bool Mirror();
    // The rectangle's right and bottom are exclusive.
    bool Crop(const Helper::CRect &rect);
    const QString &LastError() const { return m_sLastError; }

    void Update(quint32 flags);
    void CreateShortcuts(CShortcutHelper *helper);

    // The project's data folder; the settings file is not used.
    void SaveProject(QSettings &settings, const QString &dataFolder) const;
    void LoadProject(QSettings &settings, const QString &dataFolder);

signals:
    void SigResetSelector();

public slots:
    void reject() override;
    void OnClose();
    void OnUpdate(quint32 flags);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CreateLayout();
    void CreateConnections();
    // Shows the error; clears the editor first only with clear.
    void ProcessException(const std::exception &e, bool clear);
    void ShowError(const QString &text) const;
    bool Transform(int task);

    int m_iFixedWidth = 0;
    int m_iFixedHeight = 0;
    CSePa_MaskContainer *m_pMaskContainer = nullptr;
    CSePa_ImageContainer *m_pImageContainer = nullptr;
    CSePa_Painter *m_pPainter = nullptr;
    CSePa_CentralControls *m_pCentralControls = nullptr;
    CSePa_PaintControls *m_pPaintControls = nullptr;
    CSePa_MainControls *m_pMainControls = nullptr;
    CSePa_MaskDisplayControls *m_pMaskDisplayControls = nullptr;
    CSePa_MaskControls *m_pMaskControls = nullptr;
    CSePa_PageControls *m_pPageControls = nullptr;

    std::unique_ptr<CSePa_PaintParam> m_pFallbackPaintParam;
    std::function<Helper::SImageMetric()> m_SourceImage;
    std::function<Helper::SImageMetric()> m_HDRImage;
    SSePa_MaskServices m_FileServices;
    QString m_sLastError;
};
