#pragma once
// The texture selector page of the painter's central area: a grid of the
// user textures with their load, save and delete buttons, and the texture
// database controls below it. The selector holds no texture data: every
// operation goes through the main window's user-texture operations, after
// which the grid is rebuilt from what exists on disk. GUI thread only.

#include <QString>
#include <QVarLengthArray>
#include <QWidget>

class ISePa_TextureOps;
class CSePa_Selector;
class CSePa_TextureThumbnail;
class QEnterEvent;
class QPushButton;
class QTimer;

namespace GUI {
class CPushButton;
class CPushButtonHideCapsule;
} // namespace GUI

// The database button and, once it is clicked, the load, save and reset
// buttons of the whole set of user textures; the set buttons disappear half
// a second after the pointer has left.
class CSePa_TextureDatabaseControls : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHideDelayMs = 500;

    explicit CSePa_TextureDatabaseControls(CSePa_Selector *selector);

    void CreateControls();
    // Enabled states and pages of the buttons after the set-controls state
    // and the selector's user textures.
    void Update();
    void ShowSetControls(bool show);
    void StartHideSetControlsTimer();
    void StopHideSetControlsTimer();

    bool IsSetControlsShown() const { return m_bSetControlsShown; }
    QPushButton *DatabaseButton() const { return m_pDatabaseButton; }
    GUI::CPushButtonHideCapsule *LoadCapsule() const { return m_pLoadCapsule; }
    GUI::CPushButtonHideCapsule *SaveCapsule() const { return m_pSaveCapsule; }
    GUI::CPushButtonHideCapsule *ResetCapsule() const { return m_pResetCapsule; }
    QTimer *HideTimer() const { return m_pHideTimer; }

public slots:
    void OnShowSetControls() { ShowSetControls(true); }
    void OnHideSetControls() { ShowSetControls(false); }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    CSePa_Selector *m_pSelector;
    bool m_bSetControlsShown = false;
    QPushButton *m_pDatabaseButton = nullptr;
    GUI::CPushButtonHideCapsule *m_pLoadCapsule = nullptr;
    GUI::CPushButtonHideCapsule *m_pSaveCapsule = nullptr;
    GUI::CPushButtonHideCapsule *m_pResetCapsule = nullptr;
    QTimer *m_pHideTimer = nullptr;
};

// The close button of the selector page.
class CSePa_TextureGeneralControls : public QWidget
{
    Q_OBJECT

public:
    explicit CSePa_TextureGeneralControls(CSePa_Selector *selector);

    void CreateControls();
    QPushButton *CloseButton() const { return m_pCloseButton; }

private:
    CSePa_Selector *m_pSelector;
    QPushButton *m_pCloseButton = nullptr;
};

class CSePa_Selector : public QWidget
{
    Q_OBJECT

public:
    // User-texture slots 800..863, one grid cell each.
    static constexpr int kFirstSlot = 800;
    static constexpr int kLastSlot = 863;
    // Spacing between the cells, and the width kept free beside the grid.
    static constexpr int kGridSpacing = 18;
    static constexpr int kSideMargin = 68;
    static constexpr int kDimIntervalMs = 25;

    explicit CSePa_Selector(QWidget *parent = nullptr);
    ~CSePa_Selector() override;

    // The main window's user-texture operations, shared by every selector;
    // set once by the main window (tests set a recording fake).
    static void SetTextureOps(ISePa_TextureOps *ops);
    static ISePa_TextureOps *TextureOps();

    // Stores the slot of the current texture (-1 = none) and rebuilds the grid.
    void Init(int index);
    // Hides the small buttons of every thumbnail.
    void Reset();

    void InitGrid();
    void ResizeGrid();
    void SetGridOpacity();
    bool IsCornerTexture(int position) const;

    int CurrentIndex() const { return m_iCurrentIdx; }
    bool HasUserTextures() const { return m_bUserTextures; }
    int ThumbnailCount() const { return int(m_vThumbnails.size()); }
    CSePa_TextureThumbnail *Thumbnail(int position) const;
    CSePa_TextureDatabaseControls *DatabaseControls() const { return m_pDatabaseControls; }
    CSePa_TextureGeneralControls *GeneralControls() const { return m_pGeneralControls; }

signals:
    void SigTextureSelect(int slot);
    void SigClose();

public slots:
    // The int is the thumbnail's position in the grid (row-major).
    void OnTextureSelect(int position);
    void OnTextureLoad(int position);
    void OnTextureSave(int position);
    void OnTextureDelete(int position);
    void OnLoadSet();
    void OnSaveSet();
    void OnResetSet();
    void OnDimTimeot();
    void OnClose();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void CreateGrid();
    void CreateBottomControls();
    // The slot of the thumbnail at a position; -1 for a position outside
    // the grid.
    int SlotAt(int position) const;

    int m_iRows = 0;
    int m_iColumns = 0;
    int m_iCurrentIdx = -1;
    bool m_bUserTextures = false;
    QVarLengthArray<CSePa_TextureThumbnail *, 256> m_vThumbnails;
    QWidget *m_pGrid = nullptr;
    CSePa_TextureDatabaseControls *m_pDatabaseControls = nullptr;
    CSePa_TextureGeneralControls *m_pGeneralControls = nullptr;
    QTimer *m_pDimTimer = nullptr;
    float m_fGridOpacity = 1.0f;
    float m_fGridOpacityTarget = 1.0f;
};
