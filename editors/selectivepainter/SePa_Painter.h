#pragma once
// The working core of the selective painter: the active tool (five brush
// operations, picking a selection from the image, reading a mask value,
// flood-filling), the gestures from press to release, the brush footprint
// and its coloured preview, the dabs laid on the selected mask, the undo
// copy at the start of every gesture, and the recalculation of the result
// through the engine's effect chain. It also fills the painting record from
// the masks and their settings. GUI thread only.

#include "core/paint/SSePa_Data.h"
#include "editors/selectivepainter/SePa_BufferContainer.h"
#include "editors/selectivepainter/SePa_Host.h"
#include "editors/selectivepainter/SePa_Params.h"

#include <QObject>
#include <QPoint>

class CSePa_Painter : public QObject
{
    Q_OBJECT

public:
    enum EMode
    {
        eMODE_NONE = 0,
        eMODE_ADD = 1,
        eMODE_ADD_CLIP = 2,
        eMODE_SUBTRACT = 3,
        eMODE_SUBTRACT_CLIP = 4,
        eMODE_SMOOTH = 5,
        eMODE_PICK = 6,
        eMODE_PICK_MASK = 7,
        eMODE_FILL = 8,
    };
    enum EBlock
    {
        eBLOCK_NONE = 0,
        eBLOCK_DRAW = 1,
        eBLOCK_PICK = 2,
        eBLOCK_PICK_MASK = 3,
        eBLOCK_FILL = 4,
    };
    // Side of the brush preview picture.
    static constexpr int kBrushImageSide = 1024;

    explicit CSePa_Painter(ISePa_Host *host, QObject *parent = nullptr);
    ~CSePa_Painter() override;

    // One opening of the editor: the result starts as a copy of the source.
    // Throws CSePa_ExceptionMasksNotAvailable without created masks,
    // Helper::CExceptionInvalidParameter for an image side below 1 and
    // Helper::CExceptionInvalidImageMetric when the source or the unprocessed
    // image is missing or their sizes differ.
    void tInit(unsigned int typeMask);
    // The editor closes: the record is left prepared for outside users, the
    // pick buffer and the painter's own buffers are freed.
    void Exit();
    void Reset();
    void ResetData();

    void SetActive(EMode mode, int dataId);
    EMode GetMode() const { return m_eMode; }
    EBlock GetBlock() const { return m_eBlock; }
    int GetDataId() const { return m_iDataId; }
    unsigned int GetTypeMask() const { return m_uiTypeMask; }
    unsigned int GetCommittedCount() const { return m_uiCommitted; }
    bool IsActive() const { return m_eMode != eMODE_NONE; }
    bool IsDrawMode() const { return m_eMode >= eMODE_ADD && m_eMode <= eMODE_SMOOTH; }
    bool IsClipMode() const { return m_eMode == eMODE_ADD_CLIP || m_eMode == eMODE_SUBTRACT_CLIP; }
    bool IsPickMode() const { return m_eMode == eMODE_PICK; }
    bool IsPickMaskMode() const { return m_eMode == eMODE_PICK_MASK; }
    bool IsFillMode() const { return m_eMode == eMODE_FILL; }

    // The draw brush in a draw mode, else a brush that is never set (no
    // outline is shown outside the draw modes).
    const SSePa_Brush &GetBrush() const { return IsDrawMode() ? m_sBrush : m_sBrushIdle; }

    // Gestures, opened on the press and closed on the release. The End
    // calls return true when the result was recalculated.
    void BeginDrawBlock();
    void BeginPickBlock();
    void BeginFillBlock();
    void BeginPickMaskBlock();
    bool EndDrawBlock();
    bool EndPickBlock();
    bool EndFillBlock();
    bool EndPickMaskBlock();

    // The footprint at an image position and its coloured preview; the view
    // position is kept for drawing the brush outline.
    void GenerateBrush(const QPoint &viewPos, const QPoint &imagePos);
    // Lays the last footprint on the selected mask inside a draw block.
    void CommitBrush();
    // Dab spacing: brush size / 4 within 1..5 pixels.
    int MinAddDistance() const;
    bool IsPositionAvailable(const QPoint &pos) const;

    void Fill(const QPoint &pos);
    void Pick(const QPoint &pos, bool preview);
    void PickMask(const QPoint &pos);

    // Refills the record: the mask side always, the image pointers only for
    // the painter's own recalculations.
    void PrepareData(bool internal);
    void PrepareStandardData();
    void PrepareCompositeData();
    void PrepareTextureData();
    void PrepareColorfilterData();
    // Recalculates the result: over the whole image for a reset brush, else
    // only in the brush's window.
    void CalcResult(const SSePa_Brush &brush);

    const SSePa_Data &Data() const { return m_sData; }
    SSePa_Data *AccessData() { return &m_sData; }
    // The result image (RGB48) with its size.
    Helper::SImageMetric GetDestImage();

signals:
    void SigRestoreEditFocus();
    void SigStopPainting();
    void SigPixelPicked(int dataId, unsigned short value);
    void SigUpdate(quint32 flags);

private:
    // Opens a gesture of the given kind on the selected mask: focus back to
    // the tool buttons, the mask's state remembered, an undo copy.
    void BeginBlock(EBlock block);
    CSePa_PaintParam::SParam SelectedPaintParam() const;
    // The selected mask when the given gesture is open and the mask has
    // storage of at least 1 x 1; null otherwise.
    TSePa_MaskBuffer *SelectedMaskInBlock(EBlock block) const;

    ISePa_Host *m_pHost;
    EMode m_eMode = eMODE_NONE;
    EBlock m_eBlock = eBLOCK_NONE;
    bool m_bMaskWasInactive = false;
    unsigned int m_uiCommitted = 0;
    unsigned int m_uiTypeMask = 0;
    int m_iDataId = -1;
    QPoint m_LastPos{-1, -1};
    SSePa_Data m_sData;
    SSePa_Brush m_sBrush;
    SSePa_Brush m_sBrushIdle;
    Helper::CRGB48Buffer m_ResultBuffer;
    Helper::CARGB32Buffer m_BrushImageBuffer;
};
