// The mask and composite-picture containers' part of the project section:
// their records in the settings file and one raw buffer file per occupied
// mask or picture.

#include "editors/selectivepainter/SePa_ImageContainer.h"
#include "editors/selectivepainter/SePa_MaskContainer.h"
#include "editors/selectivepainter/SePa_ProjectFiles.h"
#include "platform/Machine.h"

#include <QSettings>
#include <QSize>
#include <QVariant>

#include <cstdio>
#include <limits>

using MD = CSePa_MaskDescription;

namespace sepa_container_project {

// Saving, loading and resetting all walk the types in this one order, so a new mask type has to be
// listed here to be handled by any of them.
constexpr MD::EType kTypeOrder[] = {MD::eMT_STANDARD, MD::eMT_COMPOSITE, MD::eMT_TEXTURE,
                                    MD::eMT_3D,       MD::eMT_COLORFILTER, MD::eMT_COLORIZE};

// The type's word in the skip lines of the log.
const char *logLabel(MD::EType type)
{
    switch (type) {
    case MD::eMT_STANDARD: return "Standard";
    case MD::eMT_COMPOSITE: return "Composit";
    case MD::eMT_TEXTURE: return "Texture";
    case MD::eMT_3D: return "3D";
    case MD::eMT_COLORFILTER: return "Colorfilter";
    case MD::eMT_COLORIZE: return "Colorize";
    default: return "";
    }
}

// Besides the slots that hold data, the mask container creates its
// clipboard, overlay and undo pool buffers zeroed; the composite container
// its checkerboard.
constexpr std::uint64_t kEagerMaskBuffers = CSePa_MaskContainer::kPoolSize + 2;
constexpr std::uint64_t kEagerImageBuffers = 1;

} // namespace sepa_container_project


// ---- Shared ------------------------------------------------------------------------------

QString SePa_ProjectFiles::FilePath(const QString &folder, const QString &identifier, unsigned int index)
{
    // The index is padded to two decimal digits: folder "work", identifier "Mask" and index 3 give
    // "work/Mask03.dat". An index of 100 or more just makes the name longer.
    return QStringLiteral("%1/%2%3.dat").arg(folder, identifier).arg(index, 2, 10, QLatin1Char('0'));
}

// Has three outcomes: true with a usable size; false with an empty problem when no size is stored;
// and false with a problem text when the stored size is refused. Callers report only the last one.
// In both false cases size is 0 x 0.
bool SePa_ProjectFiles::ReadResolution(QSettings &settings, const char *key, std::uint64_t bytesPerPixel,
                                       std::uint64_t buffers, Helper::CSize &size, QString &problem)
{
    problem.clear();
    const QVariant stored = settings.value(QLatin1String(key));
    const QSize s = stored.toSize();
    size = Helper::CSize(0, 0);
    // A missing entry and a stored 0 x 0 both mean that the project has no such data, which is not
    // an error. An entry that cannot be read as a size becomes -1 x -1 and is refused further
    // down.
    if (!stored.isValid() || (s.width() == 0 && s.height() == 0)) return false;
    const auto refuse = [&](const char *why) {
        std::printf("SePa_ProjectFiles::ReadResolution() -> %s %d x %d refused: %s.\n", key, s.width(), s.height(),
                    why);
        problem = QStringLiteral("%1 %2 x %3").arg(QLatin1String(key)).arg(s.width()).arg(s.height());
        return false;
    };
    // This must precede the byte count, where a negative side cast to unsigned would become a huge
    // number.
    if (s.width() < 1 || s.height() < 1) return refuse("not positive");
    if (s.width() > kMaxSide || s.height() > kMaxSide) return refuse("side too large");
    const std::uint64_t bytes = std::uint64_t(s.width()) * std::uint64_t(s.height()) * bytesPerPixel;
    if (bytes > kMaxBufferBytes) return refuse("buffer too large");
    const platform::MemoryFigures memory = platform::memoryFigures();
    // Dividing the available memory avoids the overflow that multiplying bytes by buffers could
    // cause. A count of 0 means that existing storage is reused and skips the test, as does a
    // system that gives no memory figures.
    if (memory.ok && buffers != 0 && bytes > memory.availableBytes / buffers) return refuse("not enough memory");
    size = Helper::CSize(s);
    return true;
}

// ---- Masks ---------------------------------------------------------------------------------

QString CSePa_MaskContainer::FilePath(const QString &folder, const QString &identifier, unsigned int index) const
{
    return SePa_ProjectFiles::FilePath(folder, identifier, index);
}

void CSePa_MaskContainer::tSave(QSettings &settings, const QString &folder)
{
    std::printf("CSePa_MaskContainer::tSave()\n");
    if (!IsCreated()) {
        std::printf("CSePa_MaskContainer::Save() -> There is nothing to save...\n");
        return;
    }
    // The queue holds pointers to buffers and file paths from an earlier save or load, so it is
    // emptied before new entries go in.
    m_IOBuffer.ClrIOBuffer();
    m_IOBuffer.ClrIOParams();
    settings.setValue(QLatin1String(ID_RESOLUTION), QSize(GetCreatedSize()));
    // The record goes into the settings at once, while an occupied buffer is only queued, and its
    // file is written with the others at the end. The record is saved for an unoccupied slot too,
    // because tLoad reads it before it asks whether the slot is occupied.
    const auto saveBuffer = [&](MD::EType type, unsigned slot, TSePa_MaskBuffer &buffer) {
        buffer.m_pParam->Save(settings);
        if (buffer.IsOccupied())
            m_IOBuffer.AddIOParam(FilePath(folder, MD::sBufferFileId(type), slot), &buffer);
        else
            std::printf("CSePa_MaskContainer::tSave() -> %s Mask %u isn't occupied -> Skipping save of buffer data.\n",
                        sepa_container_project::logLabel(type), slot);
    };
    for (MD::EType type : sepa_container_project::kTypeOrder) {
        // The 3D type is handled as a single slot 0 instead of by its number of subtypes, and its
        // buffer record is saved before its parameters. Loading has the same special case.
        if (type == MD::eMT_3D) {
            if (!MD::sIsEnabled(type, 0u)) {
                std::printf("CSePa_MaskContainer::tSave() -> 3D section not enabled -> Skipping save of its "
                            "parameter.\n");
                continue;
            }
            const MD desc(type, 0u);
            saveBuffer(type, 0, AccessMaskBuffer(desc));
            GetParam(desc).Save(settings);
            continue;
        }
        for (unsigned slot = 0; slot < MD::sMaxSubTypes(type); ++slot) {
            // A disabled slot gets neither a record nor a file, and tLoad skips it by the same
            // test.
            if (!MD::sIsEnabled(type, slot)) continue;
            const MD desc(type, slot);
            GetParam(desc).Save(settings);
            saveBuffer(type, slot, AccessMaskBuffer(desc));
        }
    }
    // With no occupied mask, the settings still receive the resolution and the records, but no
    // buffer is set up and no file is written.
    if (m_IOBuffer.GetIOParamCount() > 0) {
        m_IOBuffer.tSetupIOBuffer();
        m_IOBuffer.tSaveIOBuffer();
    }
}

void CSePa_MaskContainer::tLoad(QSettings &settings, const QString &folder, const QPair<int, int> &version,
                                QStringList &problems)
{
    std::printf("CSePa_MaskContainer::tLoad()\n");
    // Masks that already exist at the stored size are reused: fresh memory
    // costs far more to touch than reading the files into memory in use.
    const bool reuse = IsCreated() && settings.value(QLatin1String(ID_RESOLUTION)).toSize() == GetCreatedSize();
    // Stays 0 x 0 unless the stored resolution is accepted; only then is it used to create masks.
    Helper::CSize size;
    QString refused;
    // Masks take 2 bytes per pixel, so 4000 x 3000 needs 24,000,000 bytes for each buffer. When
    // new masks have to be created, memory must suffice for the buffers made up front plus one
    // more, enough for one occupied mask. Reused masks need no new memory, hence the 0.
    if (!SePa_ProjectFiles::ReadResolution(settings, ID_RESOLUTION, 2,
                                           reuse ? 0 : sepa_container_project::kEagerMaskBuffers + 1, size, refused)) {
        // Masks from the previous project must not remain when the new one has none or its size is
        // refused. Only a refusal is added to the problems.
        DestroyMasks();
        if (!refused.isEmpty()) problems.append(refused);
        std::printf("CSePa_MaskContainer::tLoad() -> There is nothing to load...\n");
        return;
    }
    if (reuse) {
        // What destroying would do, storage kept: no history, nothing to
        // paste, every record reset. Contents follow below.
        ClearUndoRedo(eUR_BOTH);
        m_ClipboardMask.Reset();
        m_bSelectedMaskImageValid = false;
        m_bOverlayMaskImageValid = false;
        for (MD::EType type : sepa_container_project::kTypeOrder)
            for (std::size_t i = 0; i < m_apMasks[std::size_t(type)].size(); ++i) {
                m_apMasks[std::size_t(type)][i]->m_pParam->Reset();
                m_apMaskParams[std::size_t(type)][i]->Reset();
            }
    } else {
        // The old masks go first, so that the old and the new storage do not have to fit in memory
        // together.
        DestroyMasks();
        tCreateMasks(size);
    }
    // From here on buffers are accessed directly, so a creation that left no masks has to end the
    // load now.
    if (!IsCreated()) throw CSePa_ExceptionMasksNotAvailable();
    m_IOBuffer.ClrIOBuffer();
    m_IOBuffer.ClrIOParams();
    // Collects each buffer with its file path while the records are read. LoadQueued gets the
    // whole list after the loops.
    QVector<QPair<QString, TSePa_MaskBuffer *>> queued;
    const auto loadBuffer = [&](MD::EType type, unsigned slot, TSePa_MaskBuffer &buffer) {
        // The record must be loaded first, because whether the slot is occupied, and so whether a
        // file is expected for it, is asked right afterwards.
        buffer.m_pParam->Load(settings, version);
        if (buffer.IsOccupied()) {
            SePa_ProjectFiles::QueueSlot(m_IOBuffer, queued, buffer, FilePath(folder, MD::sBufferFileId(type), slot),
                                         problems);
        } else {
            std::printf("CSePa_MaskContainer::tLoad() -> %s Mask %u isn't occupied -> Skipping load of buffer data.\n",
                        sepa_container_project::logLabel(type), slot);
            // Reused storage can still hold pixels of the previous project, so a slot without data
            // has to be dealt with as well instead of just being skipped.
            SePa_ProjectFiles::ZeroUnoccupied(buffer);
        }
    };
    for (MD::EType type : sepa_container_project::kTypeOrder) {
        if (type == MD::eMT_3D) {
            if (!MD::sIsEnabled(type, 0u)) continue;
            const MD desc(type, 0u);
            loadBuffer(type, 0, AccessMaskBuffer(desc));
            GetParam(desc).Load(settings, version);
            continue;
        }
        for (unsigned slot = 0; slot < MD::sMaxSubTypes(type); ++slot) {
            if (!MD::sIsEnabled(type, slot)) continue;
            const MD desc(type, slot);
            // The parameters are loaded whether or not the slot is occupied, as tSave writes them
            // for each enabled slot.
            GetParam(desc).Load(settings, version);
            loadBuffer(type, slot, AccessMaskBuffer(desc));
        }
    }
    // Comes after both kinds of slots have been walked, so the records are complete before this
    // step. Trouble with the files is collected in the same list as a refused resolution.
    SePa_ProjectFiles::LoadQueued(m_IOBuffer, queued, problems);
}

// ---- Composite pictures -------------------------------------------------------------------

QString CSePa_ImageContainer::FilePath(const QString &folder, const QString &identifier, unsigned int index) const
{
    return SePa_ProjectFiles::FilePath(folder, identifier, index);
}

void CSePa_ImageContainer::tSave(QSettings &settings, const QString &folder)
{
    std::printf("CSePa_ImageContainer::tSave()\n");
    if (!IsCreated()) {
        std::printf("CSePa_ImageContainer::Save() -> There is nothing to save...\n");
        return;
    }
    m_IOBuffer.ClrIOBuffer();
    m_IOBuffer.ClrIOParams();
    // The pictures have a resolution entry of their own, so they can be loaded, or refused,
    // independently of the masks.
    settings.setValue(QLatin1String(ID_COMPOSITE_RESOLUTION), QSize(GetCreatedSize()));
    for (unsigned slot = 0; slot < kSlots; ++slot) {
        // Picture slots share their numbers with the composite masks: a picture is saved only if
        // the composite mask type is enabled for the same slot.
        if (!MD::sIsEnabled(MD::eMT_COMPOSITE, slot)) continue;
        TSePa_ImageBuffer &image = AccessCompositeImageBuffer(slot);
        image.m_pParam->Save(settings);
        if (image.IsOccupied())
            m_IOBuffer.AddIOParam(FilePath(folder, QLatin1String(ID_COMPOSITE_IMAGE), slot), &image);
    }
    // As with the masks, the files are written together after the loop, and nothing is set up when
    // no picture is occupied.
    if (m_IOBuffer.GetIOParamCount() > 0) {
        m_IOBuffer.tSetupIOBuffer();
        m_IOBuffer.tSaveIOBuffer();
    }
}

void CSePa_ImageContainer::tLoad(QSettings &settings, const QString &folder, const QPair<int, int> &version,
                                 QStringList &problems)
{
    std::printf("CSePa_ImageContainer::tLoad()\n");
    // Pictures that already exist at the stored size are reused, as masks.
    const bool reuse =
        IsCreated() && settings.value(QLatin1String(ID_COMPOSITE_RESOLUTION)).toSize() == GetCreatedSize();
    Helper::CSize size;
    QString refused;
    // Pictures take 6 bytes per pixel, so 4000 x 3000 needs 72,000,000 bytes each. Creating them
    // anew counts two buffers, the one made up front and one picture, so less than 144,000,000
    // available bytes leads to a refusal.
    if (!SePa_ProjectFiles::ReadResolution(settings, ID_COMPOSITE_RESOLUTION, 6,
                                           reuse ? 0 : sepa_container_project::kEagerImageBuffers + 1, size,
                                           refused)) {
        DestroyImages();
        if (!refused.isEmpty()) problems.append(refused);
        std::printf("CSePa_ImageContainer::tLoad() -> There is nothing to load...\n");
        return;
    }
    if (reuse) {
        // Only the records are reset and the storage is kept. Entries can be null here, unlike in
        // the mask loop, which follows its pointers without a test.
        for (TSePa_ImageBuffer *image : m_apCompositeImages)
            if (image) image->m_pParam->Reset();
    } else {
        DestroyImages();
        tCreateImages(size);
    }
    if (!IsCreated()) throw CSePa_ExceptionImagesNotAvailable();
    m_IOBuffer.ClrIOBuffer();
    m_IOBuffer.ClrIOParams();
    QVector<QPair<QString, TSePa_ImageBuffer *>> queued;
    for (unsigned slot = 0; slot < kSlots; ++slot) {
        if (!MD::sIsEnabled(MD::eMT_COMPOSITE, slot)) continue;
        TSePa_ImageBuffer &image = AccessCompositeImageBuffer(slot);
        // As with masks, the record decides what follows: an occupied picture is queued with its
        // file path, and any other is passed on for clearing because its storage may be reused.
        image.m_pParam->Load(settings, version);
        if (image.IsOccupied())
            SePa_ProjectFiles::QueueSlot(m_IOBuffer, queued, image,
                                         FilePath(folder, QLatin1String(ID_COMPOSITE_IMAGE), slot), problems);
        else
            SePa_ProjectFiles::ZeroUnoccupied(image);
    }
    SePa_ProjectFiles::LoadQueued(m_IOBuffer, queued, problems);
}
