#pragma once
// Every mask of the selective painter: one Grey16 mask per mask type and
// slot with its state and its composite/texture settings, all at the size of
// the image being edited. Around the masks: the selected mask and its
// coloured display image, the overlay mask (the live preview of a pick) and
// its display image, a clipboard mask, and five buffers shared by the undo
// and redo history of the selected mask.
//
// What the container needs of the rest of the application (the mask colour,
// recalculating the result, the file dialog, loading and saving a mask
// picture) comes through SSePa_MaskServices, so the model works without the
// main window and the tests can stand in for it.

#include "editors/selectivepainter/SePa_BufferContainer.h"
#include "editors/selectivepainter/SePa_MaskDescription.h"
#include "editors/selectivepainter/SePa_Params.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPair>
#include <QRect>
#include <QStringList>
#include <QVector>

#include <array>
#include <functional>
#include <vector>

struct SSePa_MaskServices
{
    // The colour masks are shown in; yellow when not given.
    std::function<QColor()> maskColor;
    // Recalculates the whole result after the selection changed.
    std::function<void()> calcResult;
    // Asks for an image file to open; empty when cancelled.
    std::function<QString()> imageFileDialog;
    // Loads a picture scaled to width x height as grey into samples;
    // 0 on success, -1 unreadable or no memory, -2 no samples, -7 bad size,
    // -8 no path.
    std::function<int(const QString &path, int width, int height, unsigned short *samples)> loadImageToGrey16Buffer;
    // Asks for a file and saves the samples as a grey picture.
    std::function<void(int width, int height, unsigned short *samples)> saveGrey16BufferToImage;
};

class CSePa_MaskContainer : public QObject, public CSePa_BufferContainer<TSePa_MaskBuffer>
{
    Q_OBJECT

public:
    enum EUndoRedoMode
    {
        eUR_UNDO = 0,
        eUR_REDO = 1,
        eUR_BOTH = 2,
    };
    enum ECopyMode
    {
        eCM_SOLID = 0,
        eCM_MAX = 1,
        eCM_MIN = 2,
        eCM_MAX_SUB_MIN = 3,
    };
    enum EMaskOperations
    {
        eMO_ERODE = 0,
        eMO_DILATE = 1,
        eMO_SMOOTH = 2,
    };
    static constexpr int kPoolSize = 5;
    static constexpr int kMaxSteps = 4;
    // Settings key and buffer file stems in the project section.
    static constexpr const char *ID_RESOLUTION = SePa_Id::kMaskResolution;
    static constexpr const char *ID_STANDARD_MASK = SePa_Id::kStandardMask;
    static constexpr const char *ID_COMPOSITE_MASK = SePa_Id::kCompositeMask;
    static constexpr const char *ID_TEXTURE_MASK = SePa_Id::kTextureMask;
    static constexpr const char *ID_3D_MASK = SePa_Id::k3DMask;
    static constexpr const char *ID_COLORFILTER_MASK = SePa_Id::kColorfilterMask;
    static constexpr const char *ID_COLORIZE_MASK = SePa_Id::kColorizeMask;

    explicit CSePa_MaskContainer(CSelectivePainter *owner, QObject *parent = nullptr);
    ~CSePa_MaskContainer() override;

    void SetServices(SSePa_MaskServices services) { m_Services = std::move(services); }
    const SSePa_MaskServices &Services() const { return m_Services; }

    // Storage of every buffer at the image size; kept, with its content,
    // when every buffer already has that size. Throws
    // Helper::CExceptionInvalidParameter for a side below 1.
    void tCreateMasks(const Helper::CSize &size);
    // Frees all storage and resets every state and settings record.
    void DestroyMasks();
    // The editor opens: display buffers at the created size, nothing
    // selected, no history. Throws CSePa_ExceptionMasksNotAvailable when
    // nothing is created, Helper::CExceptionInvalidParameter for a created
    // side below 1.
    void tInit();
    // The editor closes: display buffers freed; masks kept.
    void Exit();
    void Reset();
    bool IsInitialised() const { return m_bInitialised; }

    // True when the description names one of the container's masks.
    bool NamesMask(const CSePa_MaskDescription &desc) const;

    // The mask of a description; for one that names no mask the empty
    // fallback (freed and reset each time).
    TSePa_MaskBuffer &AccessMaskBuffer(const CSePa_MaskDescription &desc);
    const TSePa_MaskBuffer &AccessMaskBuffer(const CSePa_MaskDescription &desc) const;
    TSePa_MaskBuffer &AccessSelectedMaskBuffer() { return AccessMaskBuffer(m_SelectedMask); }
    const TSePa_MaskBuffer &AccessSelectedMaskBuffer() const { return AccessMaskBuffer(m_SelectedMask); }
    TSePa_MaskBuffer &AccessOverlayMaskBuffer() { return *m_pOverlayBuffer; }

    SSePa_MaskBufferParam &GetBufferParam(const CSePa_MaskDescription &desc) { return *AccessMaskBuffer(desc).m_pParam; }
    const SSePa_MaskBufferParam &GetBufferParam(const CSePa_MaskDescription &desc) const
    {
        return *AccessMaskBuffer(desc).m_pParam;
    }
    SSePa_MaskBufferParam &GetSelectedMaskBufferParam() { return GetBufferParam(m_SelectedMask); }
    const SSePa_MaskBufferParam &GetSelectedMaskBufferParam() const { return GetBufferParam(m_SelectedMask); }

    // Settings of a mask; for a description that names no mask a freshly
    // reset fallback record.
    SSePa_MaskParam &GetParam(const CSePa_MaskDescription &desc);
    const SSePa_MaskParam &GetParam(const CSePa_MaskDescription &desc) const;
    SSePa_MaskParam &GetSelectedMaskParam() { return GetParam(m_SelectedMask); }
    void SetParam(const CSePa_MaskDescription &desc, const SSePa_MaskParam &param);
    void SetSelectedMaskParam(const SSePa_MaskParam &param) { SetParam(m_SelectedMask, param); }

    // Every mask is its own master.
    SSePa_MaskParam &GetMasterParam(const CSePa_MaskDescription &desc);
    SSePa_MaskBufferParam &GetMasterBufferParam(const CSePa_MaskDescription &desc);
    SSePa_MaskBufferParam &GetSelectedMaskMasterBufferParam() { return GetMasterBufferParam(m_SelectedMask); }

    const CSePa_MaskDescription &GetSelectedMask() const { return m_SelectedMask; }
    bool IsMaskSelected() const { return m_bInitialised && m_SelectedMask.IsValid(); }
    bool IsSelectedMaskActive() const { return IsMaskSelected() && GetSelectedMaskBufferParam().bActive; }

    // Display of the selected mask, in full or (with a valid brush) around
    // one dab.
    void GenerateSelectedMaskImage(const SSePa_Brush &brush);
    void RefreshSelectedMaskImage() { GenerateSelectedMaskImage(SSePa_Brush()); }
    bool UtilizeSelectedMask(const SSePa_Brush &brush);
    void GenerateMaskImage();
    const QImage &GetSelectedMaskImage() const;
    const Helper::CARGB32Buffer &MaskDisplayBuffer() const { return m_MaskDisplayBuffer; }

    // The region a dab of `size` pixels at `pos` touches on the display:
    // the dab's square with a two-pixel margin, clamped to width x height.
    // Empty when nothing is left.
    static QRect DabRegion(int size, const QPoint &pos, int width, int height);

    void GenerateOverlayMaskImage();
    void UtilizeOverlayMask();
    void ClearOverlayMask();
    const QImage &GetOverlayMaskImage() const { return m_bOverlayMaskImageValid ? m_OverlayMaskImage : m_NullImage; }

    // History of the selected mask.
    bool CopySelectedMaskToUndo(bool bClearRedo);
    bool CopySelectedMaskToRedo();
    bool CopySelectedMaskToUndoRedo(EUndoRedoMode mode);
    bool CopyUndoRedoToSelectedMask(EUndoRedoMode mode);
    bool IsUndoRedoAvailable(EUndoRedoMode mode) const;
    void ClearUndoRedo(EUndoRedoMode mode);
    void ResetUndo();
    void ResetRedo();
    int UndoCount() const { return m_vUndo.size(); }
    int RedoCount() const { return m_vRedo.size(); }
    // The five pool buffers (read-only; the tests check their size).
    const TSePa_MaskBuffer &PoolBuffer(int i) const { return *m_apUndoRedoPool[i]; }

    // Clipboard.
    void CopySelectedMaskToClipboard();
    bool IsClipboardAvailable() const { return IsMaskSelected() && m_ClipboardMask.IsValid(); }
    bool ClipboardEquatesSelected() const { return IsClipboardAvailable() && m_ClipboardMask == m_SelectedMask; }
    bool CopyClipboardToSelectedMask(int mode);
    const TSePa_MaskBuffer &ClipboardBuffer() const { return *m_pClipboardBuffer; }

    // Whole-mask operations.
    bool ClearSelectedMask();
    bool InvertSelectedMask();
    bool PerformOnSelectedMask(int op, bool bStrong);

    // Files.
    bool LoadToSelectedMask();
    void SaveSelectedMask();

    // Project section. tSave writes "MaskResolution", the records of every
    // enabled slot in type and slot order and one buffer file per occupied
    // mask into folder; nothing when the masks are not created. Throws
    // Helper::CExceptionIOFailure when a file could not be written.
    void tSave(QSettings &settings, const QString &folder);
    // Destroys all masks, then, for a valid stored resolution, creates them
    // at that size and reads the records and the files. A file that is
    // missing or does not hold the mask's bytes is named in problems and
    // its slot left unoccupied and zeroed; the others load. A refused
    // resolution is named in problems too. Throws
    // CSePa_ExceptionMasksNotAvailable when the masks cannot be created.
    void tLoad(QSettings &settings, const QString &folder, const QPair<int, int> &version, QStringList &problems);
    QString FilePath(const QString &folder, const QString &identifier, unsigned int index) const;

public slots:
    void OnSelectMask(const CSePa_MaskDescription &desc);

signals:
    void SigUpdate(quint32 flags);

protected:
    void tPerformCrop(const SSePa_BufferDesc &desc, const Helper::CRect &rect, TSePa_MaskBuffer &work) override;
    void tPerformMirror(const SSePa_BufferDesc &desc, TSePa_MaskBuffer &work) override;
    void tPerformFlip(const SSePa_BufferDesc &desc, TSePa_MaskBuffer &work) override;
    void tPerformRotateLeft(const SSePa_BufferDesc &desc, TSePa_MaskBuffer &work) override;
    void tPerformRotateRight(const SSePa_BufferDesc &desc, TSePa_MaskBuffer &work) override;

private:
    using Base = CSePa_BufferContainer<TSePa_MaskBuffer>;
    using Type = CSePa_MaskDescription::EType;

    void CreateStructures();
    void DestroyStructures();
    void DestroyMasksNoNotify();
    void tPerformTask(ETask task, const Helper::CRect &rect, TSePa_MaskBuffer &work);
    // Calls f(type, index, buffer) for every enabled slot in table order.
    template <typename F> void ForEachEnabledSlot(F &&f);
    TSePa_MaskBuffer &Fallback() const;
    QColor MaskColor() const;
    // Grey16 rectangle [left, right) x [top, bottom) into dst.
    void Convert(TSePa_MaskBuffer &mask, const QRect &region, Helper::CARGB32Buffer &dst, bool transparent);

    TSePa_MaskBuffer *UndoRedoStoreBuffer(EUndoRedoMode mode);
    bool ValidateAndAddUndoRedoBufferToList(EUndoRedoMode mode, TSePa_MaskBuffer *buffer);
    TSePa_MaskBuffer *UndoRedoRestoreBuffer(EUndoRedoMode mode, bool bTake) const;
    bool IsUndoRedoBufferInUse(const TSePa_MaskBuffer *buffer) const;
    static bool CopySamples(TSePa_MaskBuffer &from, TSePa_MaskBuffer &to);

    SSePa_MaskServices m_Services;
    bool m_bInitialised = false;
    bool m_bSelectedMaskImageValid = false;
    bool m_bOverlayMaskImageValid = false;
    CSePa_MaskDescription m_SelectedMask;
    CSePa_MaskDescription m_ClipboardMask;
    CSePa_MaskDescription m_UndoRedoMask;
    QImage m_SelectedMaskImage;
    QImage m_OverlayMaskImage;
    QImage m_NullImage;
    Helper::CARGB32Buffer m_MaskDisplayBuffer;
    Helper::CARGB32Buffer m_OverlayDisplayBuffer;
    Helper::CARGB32Buffer m_RegionBuffer;
    // mutable: looking at the front of a list is a const query.
    mutable QVector<TSePa_MaskBuffer *> m_vUndo;
    mutable QVector<TSePa_MaskBuffer *> m_vRedo;
    TSePa_MaskBuffer *m_pClipboardBuffer = nullptr;
    TSePa_MaskBuffer *m_pOverlayBuffer = nullptr;
    std::array<TSePa_MaskBuffer *, kPoolSize> m_apUndoRedoPool{};
    std::array<std::vector<TSePa_MaskBuffer *>, CSePa_MaskDescription::kNumTypes> m_apMasks;
    std::array<std::vector<SSePa_MaskParam *>, CSePa_MaskDescription::kNumTypes> m_apMaskParams;
    TSePa_MaskBuffer *m_pFallbackBuffer = nullptr;
    SSePa_MaskParam *m_pFallbackParam = nullptr;
};

// Crops the masks and the composite pictures together: both check the
// rectangle first, so a rectangle one of them refuses changes neither.
class CSePa_ImageContainer;
void SePa_tCropContainers(CSePa_MaskContainer &masks, CSePa_ImageContainer &images, const Helper::CRect &rect);
