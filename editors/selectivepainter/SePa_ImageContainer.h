#pragma once
// The pictures that the composite masks blend into the image: one RGB48
// picture per composite slot and a checkerboard that stands in for a slot
// without a picture, all at the size of the image being edited. Pictures
// survive closing and reopening the editor while the image size stays; a new
// size brings every slot back empty.

#include "editors/selectivepainter/SePa_BufferContainer.h"
#include "editors/selectivepainter/SePa_MaskDescription.h"

#include <QObject>
#include <QPair>
#include <QStringList>

class CSePa_ImageContainer : public QObject, public CSePa_BufferContainer<TSePa_ImageBuffer>
{
    Q_OBJECT

public:
    static constexpr const char *ID_COMPOSITE_RESOLUTION = SePa_Id::kCompositeImageResolution;
    static constexpr const char *ID_COMPOSITE_IMAGE = SePa_Id::kCompositeImage;
    static constexpr unsigned int kSlots = 4;

    // The checkerboard: squares of max(longer side / 24, 16) pixels,
    // 0x58 grey at the top left, 0xA8 grey beside it, widened to 16 bits.
    static constexpr unsigned short kCheckerDark = 0x58 * 257;
    static constexpr unsigned short kCheckerLight = 0xA8 * 257;

    explicit CSePa_ImageContainer(CSelectivePainter *owner, QObject *parent = nullptr);
    ~CSePa_ImageContainer() override;

    // Storage of the enabled slots and the checkerboard at the image size;
    // kept when every enabled slot already has that size. Throws
    // Helper::CExceptionInvalidParameter for a side below 1.
    void tCreateImages(const Helper::CSize &size);
    // Frees all storage and resets the slots' records.
    void DestroyImages();

    // The editor opens: throws CSePa_ExceptionImagesNotAvailable when
    // nothing is created and Helper::CExceptionInvalidParameter for a
    // created side below 1.
    void tInit();
    void Exit() { m_bInitialised = false; }
    void Reset() { m_bInitialised = false; }
    bool IsInitialised() const { return m_bInitialised; }

    // The slot's picture; for an index outside 0-3 or before creation the
    // empty fallback (freed and reset each time).
    TSePa_ImageBuffer &AccessCompositeImageBuffer(unsigned int idx);
    // The checkerboard; before creation the empty fallback.
    TSePa_ImageBuffer &AccessCheckerboardBuffer() const;

    // Project section, as the mask container's: "CompositeImageResolution",
    // the Image records of the enabled slots and one file per occupied
    // picture.
    void tSave(QSettings &settings, const QString &folder);
    void tLoad(QSettings &settings, const QString &folder, const QPair<int, int> &version, QStringList &problems);
    QString FilePath(const QString &folder, const QString &identifier, unsigned int index) const;

protected:
    void tPerformCrop(const SSePa_BufferDesc &desc, const Helper::CRect &rect, TSePa_ImageBuffer &work) override;
    void tPerformMirror(const SSePa_BufferDesc &desc, TSePa_ImageBuffer &work) override;
    void tPerformFlip(const SSePa_BufferDesc &desc, TSePa_ImageBuffer &work) override;
    void tPerformRotateLeft(const SSePa_BufferDesc &desc, TSePa_ImageBuffer &work) override;
    void tPerformRotateRight(const SSePa_BufferDesc &desc, TSePa_ImageBuffer &work) override;

private:
    using Base = CSePa_BufferContainer<TSePa_ImageBuffer>;

    void CreateStructures();
    void DestroyStructures();
    void DestroyImagesNoNotify();
    TSePa_ImageBuffer &Fallback() const;
    // The transform behind the five operations: the chosen enabled slots,
    // then the checkerboard, which is re-created and drawn again.
    void tPerformTask(ETask task, const SSePa_BufferDesc &desc, const Helper::CRect &rect, TSePa_ImageBuffer &work);
    using Base::tPerformTask;

    bool m_bInitialised = false;
    TSePa_ImageBuffer *m_apCompositeImages[kSlots] = {};
    TSePa_ImageBuffer *m_pFallbackBuffer = nullptr;
    TSePa_ImageBuffer *m_pCheckerboardBuffer = nullptr;
};
