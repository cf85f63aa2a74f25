// The exposure series: membership, master, synthetics, access by index,
// previews, the memory reserve and the snapshot.

#include "images/exposureseries.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/pixels/MP_zoom.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "gui/base/HDRProgressThread.h"
#include "images/ExposureSeriesHost.h"
#include "images/ImageServices.h"
#include "images/imageloader.h"
#include "platform/Machine.h"

// Holds the exposures of one series, keeps track of which one is the master and derives the
// synthetic ones from it. AddSeries is the main path: decoded bitmaps are brought to a common
// size, Add turns each into an exposure, then the master is chosen, the list is sorted by average
// luminance, and alignment and HDR run. The series owns the exposures in its list and deletes them
// in its destructor. Two rules tie the methods together: all exposures share the series' size, and
// m_bMaster is set on the exposure m_pMaster points at. This global is cleared by the destructor
// if it still names that series.
CExposureSeries *g_pExposureSeries = nullptr;

namespace {

QString Tr(const char *text) { return QCoreApplication::translate("CExposureSeries", text); }
QString OutOfMemoryText() { return QCoreApplication::translate("IExposure", "Es steht nicht genug Arbeitsspeicher zur Verfügung."); }

// Counter key of the number of images of an import.
QString ImageAmountCounter(int n)
{
    // Keys run without a gap across the two ways of building them: 1 gives 0171, 4 gives
    // 0174_ImageAmount004, 10 gives 0180_ImageAmount010, and the table goes on with 0181 for 11 to
    // 15. Zero counts as one image.
    if (n <= 1)
        return QStringLiteral("0171_ImageAmount001");
    if (n <= 10)
        return QString("%1_ImageAmount%2").arg(170 + n, 4, 10, QChar('0')).arg(n, 3, 10, QChar('0'));
    const struct {
        int limit;
        const char *key;
    } steps[] = {{15, "0181_ImageAmount015"}, {20, "0182_ImageAmount020"}, {30, "0183_ImageAmount030"},
                 {50, "0184_ImageAmount050"}, {100, "0185_ImageAmount100"}, {200, "0186_ImageAmount200"},
                 {500, "0187_ImageAmount500"}};
    for (const auto &s : steps)
        if (n <= s.limit)
            return QString::fromLatin1(s.key);
    return QStringLiteral("0188_ImageAmountMore");
}

// Counter key of the megapixel size of a series.
QString ImageSizeCounter(double megapixels)
{
    // The first limit not below the size wins, so the rows must stay in ascending order. 6000 x
    // 4000 is 24 megapixels and lands in 0156_ImageSizeTo030MP; a size exactly on a limit belongs
    // to that row.
    const struct {
        double limit;
        const char *key;
    } steps[] = {{1, "0151_ImageSizeTo001MP"},   {5, "0152_ImageSizeTo005MP"},   {10, "0153_ImageSizeTo010MP"},
                 {15, "0154_ImageSizeTo015MP"},  {20, "0155_ImageSizeTo020MP"},  {30, "0156_ImageSizeTo030MP"},
                 {50, "0157_ImageSizeTo050MP"},  {100, "0158_ImageSizeTo100MP"}, {200, "0159_ImageSizeTo200MP"},
                 {500, "0160_ImageSizeTo500MP"}};
    for (const auto &s : steps)
        if (megapixels <= s.limit)
            return QString::fromLatin1(s.key);
    return QStringLiteral("0161_ImageSizeMoreMP");
}

} // namespace

// ---- Snapshot -------------------------------------------------------------------

CExposureSeries::SState::SState() { Clear(); }

void CExposureSeries::SState::Clear()
{
    m_aEntries.clear();
    m_sFusionKernelName.clear();
    std::memset(m_afFusionParameters, 0, sizeof(m_afFusionParameters));
}

// Copies the values that Compare looks at; a new exposure field that should count as a change has
// to be added in both. The exposure pointer is kept as an identity and is not followed by Compare,
// so the snapshot may outlive the exposure.
void CExposureSeries::SState::Remember(const CExposureSeries &series)
{
    m_aEntries.clear();
    for (const CExposure *e : series.m_vExposures) {
        SEntry s;
        s.m_pExposure = e;
        s.m_fAvgLuminance = e->m_fAvgLuminance;
        s.m_fGlobalWeight = e->m_fGlobalWeight;
        s.m_bActive = e->m_bActive;
        s.m_bMaster = e->m_bMaster;
        s.m_bSynthetic = e->m_bSynthetic;
        s.m_fExposureValue = e->m_fExposureValue;
        m_aEntries.append(s);
    }
    m_sFusionKernelName = series.m_sFusionKernelName;
    std::memcpy(m_afFusionParameters, series.m_afFusionParameters, sizeof(m_afFusionParameters));
}

bool CExposureSeries::SState::Compare(const CExposureSeries &series) const
{
    for (int i = 0; i < series.m_vExposures.size(); ++i) {
        if (i >= m_aEntries.size())
            return false;
        const CExposure *e = series.m_vExposures[i];
        const SEntry &s = m_aEntries[i];
        // A NaN is unequal even to itself, so a value that is NaN counts as changed at each
        // comparison.
        if (s.m_pExposure != e || !(s.m_fAvgLuminance == e->m_fAvgLuminance) ||
            !(s.m_fGlobalWeight == e->m_fGlobalWeight) || s.m_bActive != e->m_bActive ||
            s.m_bMaster != e->m_bMaster || s.m_bSynthetic != e->m_bSynthetic ||
            !(s.m_fExposureValue == e->m_fExposureValue))
            return false;
    }
    if (m_sFusionKernelName != series.m_sFusionKernelName)
        return false;
    for (int p = 0; p < FUSION_PARAMETERS; ++p)
        for (int v = 0; v < FUSION_VALUES; ++v)
            if (!(m_afFusionParameters[p][v] == series.m_afFusionParameters[p][v]))
                return false;
    return true;
}

void CExposureSeries::RememberState() { m_State.Remember(*this); }

// The comparison comes before the clearing. After a call with clear set the snapshot is empty, so
// a series with exposures counts as changed until RememberState is called again.
bool CExposureSeries::HasStateChanged(bool clear)
{
    const bool same = m_State.Compare(*this);
    if (clear)
        m_State.Clear();
    return !same;
}

// ---- Construction ---------------------------------------------------------------

CExposureSeries::CExposureSeries()
{
    m_vExposures.reserve(1);
    std::memset(m_afFusionParameters, 0, sizeof(m_afFusionParameters));
}

CExposureSeries::~CExposureSeries()
{
    for (CExposure *e : m_vExposures)
        delete e;
    m_vExposures.clear();
    m_pMaster = nullptr;
    std::free(m_pDepthMap);
    m_pDepthMap = nullptr;
    // Set to null without a free, because it points at a static constant and not at allocated
    // memory.
    m_pDummyBuffer = nullptr;
    // The main window clears the global before it deletes its series; a
    // series deleted without that never leaves the global dangling.
    if (g_pExposureSeries == this)
        g_pExposureSeries = nullptr;
}

void CExposureSeries::ReportOutOfMemory() const { HDRProgressThread::AddMessage(2, OutOfMemoryText(), 2); }

// ---- Membership -------------------------------------------------------------------

bool CExposureSeries::Add(SExposure &record)
{
    // Taken out of the record first, so the bitmap is freed on every way out, including the
    // refusals.
    FiBitmapPtr bitmap = std::move(record.m_pBitmap);
    if (m_vExposures.size() == 1) {
        HDRProgressThread::AddMessage(0, Tr(QT_TRANSLATE_NOOP("CExposureSeries", "Die maximale Anzahl ladbarer Bilddateien ist erreicht.")), 1);
        return true;
    }
    auto *e = new CExposure();
    // Common way out for an exposure not yet in the list, which is still owned here. A memory
    // message appears only if there was a bitmap; without one the picture had already failed to
    // decode. The result tells AddSeries whether to stop, not whether this image was accepted.
    auto refuse = [&](bool reportMemory) {
        if (reportMemory && bitmap)
            ReportOutOfMemory();
        delete e;
        return m_vExposures.size() == 1;
    };
    if (!e->Load(record.m_sFilePath, bitmap.get()))
        return refuse(true);
    if (!m_vExposures.isEmpty()) {
        if (MP_UI_GetShowExecuteKernelOutput())
            std::printf("  Size Match (Series - New Image): %d,%d - %d,%d\n", m_iWidth, m_iHeight, e->m_iWidth,
                        e->m_iHeight);
        if (e->m_iWidth != m_iWidth || e->m_iHeight != m_iHeight) {
            HDRProgressThread::AddMessage(
                1, e->m_sFileName + ": " + Tr(QT_TRANSLATE_NOOP("CExposureSeries", "Die geladene Bilddatei hat nicht die passene Auflösung.")), 2);
            return refuse(false);
        }
    } else {
        // The first exposure sets the size all later ones must have. Both sides need at least 500
        // pixels, so 4000 x 499 is refused.
        if (e->m_iWidth < 500 || e->m_iHeight < 500) {
            HDRProgressThread::AddMessage(
                1, e->m_sFileName + ": " + Tr(QT_TRANSLATE_NOOP("CExposureSeries", "Die geladene Bilddatei hat eine zu geringe Auflösung.")), 2);
            return refuse(false);
        }
        m_iWidth = e->m_iWidth;
        m_iHeight = e->m_iHeight;
        m_iWidthPrev = e->m_iWidthPrev;
        m_iHeightPrev = e->m_iHeightPrev;
    }
    // Prepare consumes the bitmap whether it succeeds or not.
    const bool hadBitmap = bitmap != nullptr;
    if (!e->Prepare(std::move(bitmap), record.m_fPreviewLuminance)) {
        if (hadBitmap)
            ReportOutOfMemory();
        delete e;
        return m_vExposures.size() == 1;
    }
    m_vExposures.append(e);
    return m_vExposures.size() == 1;
}

void CExposureSeries::AddSeries(std::vector<SExposure> &list, CImageLoader *loaded)
{
    // Decoding, converting, making the previews and aligning work in the
    // core (its task pool, scratch buffer and settings), on this thread and
    // on the loader and alignment workers it waits for: a run in the
    // background that holds the core ends at its next look first.
    const MP_CoreLock core;
    m_LastLoadErrors.clear();
    HDRProgressThread::OpenCategory(1, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Ladevorgang"));
    // The clear on failure is needed too: CreateDummyBuffer counts a user even when it cannot
    // grant the reserve.
    if (!CreateDummyBuffer()) {
        ReportOutOfMemory();
        ClearDummyBuffer();
        return;
    }
    const int countBefore = m_vExposures.size();
    const int n = static_cast<int>(list.size());
    {
        CImageLoader own;
        CImageLoader &loader = loaded ? *loaded : own;
        // A loader passed in has already done its work, so its results must be in the order of the
        // list entries that have a path; the local one is then left unused.
        if (!loaded) {
            for (const SExposure &entry : list)
                if (!entry.m_sFilePath.isEmpty())
                    loader.Enqueue(entry.m_sFilePath, true);
            loader.Load();
        }
        m_LastLoadErrors = loader.GetErrors();
        if (m_pHost && !MP_UI_GetIsBatchMode())
            m_pHost->OnlineStatisticCallCounter(ImageAmountCounter(n));

        HDRProgressThread::OpenCategory(2, false);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Bildvorbereitung"));
        int W0 = -1, H0 = -1;
        int next = 0; // loader index of the next decoded bitmap
        int k = 0;
        bool unusedUnloaded = false;
        for (SExposure &entry : list) {
            // Entries without a path were not queued, so they must not advance next, or the later
            // entries would get their neighbour's bitmap.
            if (entry.m_sFilePath.isEmpty())
                continue;
            ++k;
            HDRProgressThread::AddMessage(2, CExposure::ExtractFileName(entry.m_sFilePath) + ": " + Tr(QT_TRANSLATE_NOOP("CExposureSeries", "Bild wird vorbereitet")),
                                          0, static_cast<float>(k) / static_cast<float>(std::max(1, n)));
            const int index = next++;
            FiBitmapPtr bitmap = loader.TakeBitmap(index);
            const float luminance = loader.GetLuminance(index);
            if (bitmap) {
                const unsigned w = FreeImage_GetWidth(bitmap.get());
                const unsigned h = FreeImage_GetHeight(bitmap.get());
                float q = 1.0f, a0 = 1.0f, a = 1.0f;
                if (W0 > 0 && H0 > 0) {
                    // Ratio of the pixel counts, first image to this one. With 6000 x 4000 first,
                    // 5472 x 3648 gives about 1.2 and is scaled to match; 3000 x 2000 gives 4 and
                    // is not, so the size check in Add can refuse it.
                    q = static_cast<float>(static_cast<double>(W0) * H0 / std::max(1.0, static_cast<double>(w) * h));
                    a0 = static_cast<float>(W0) / static_cast<float>(std::max(1, H0));
                    a = static_cast<float>(w) / static_cast<float>(std::max(1u, h));
                }
                if (MP_UI_GetShowExecuteKernelOutput()) {
                    std::printf("Size Fixed: %d,%d - Actual: %u,%u\n", W0, H0, w, h);
                    std::printf("  Quotient: %f -> Scale: %d -> Aspect fixed: %f - Actual: %f\n", q, -1, a0, a);
                }
                // RescaleFreeImage takes the raw pointer and returns the one to use from then on,
                // so ownership is dropped before the call and taken up again after it.
                FIBITMAP *raw = bitmap.release();
                // The aspect ratios must also differ by less than 0.25. An upright 4000 x 6000 has
                // the same pixel count as 6000 x 4000, but 0.67 against 1.5 keeps it from being
                // squeezed into the wrong shape.
                if (W0 > 0 && H0 > 0 && q >= 0.5f && q <= 2.0f && std::fabs(a0 - a) < 0.25f)
                    raw = RescaleFreeImage(raw, -1.0f, W0, H0);
                else
                    raw = RescaleFreeImage(raw, -1.0f, -1, -1);
                bitmap.reset(raw);
                // The first bitmap that was decoded sets the target, measured after its own
                // rescale, since that is the size its exposure will have.
                if (W0 < 0 && H0 < 0 && bitmap) {
                    W0 = static_cast<int>(FreeImage_GetWidth(bitmap.get()));
                    H0 = static_cast<int>(FreeImage_GetHeight(bitmap.get()));
                }
            }
            entry.m_pBitmap = std::move(bitmap);
            entry.m_fPreviewLuminance = luminance;
            if (Add(entry)) {
                HDRProgressThread::AddMessage(2, Tr(QT_TRANSLATE_NOOP("CExposureSeries", "Die maximale Anzahl ladbarer Bilddateien ist erreicht.")), 1);
                // Takes the results left over after the series is full. Each bitmap is a temporary
                // in the condition and is freed at once; one that exists means the user is told
                // that not all images were loaded.
                for (int i = next; i < loader.ResultCount(); ++i)
                    if (loader.TakeBitmap(i))
                        unusedUnloaded = true; // unloaded here, never added
                break;
            }
        }
        if (unusedUnloaded || loader.HasNext())
            HDRProgressThread::AddMessage(2, Tr(QT_TRANSLATE_NOOP("CExposureSeries", "Es konnten nicht alle Bilder geladen werden.")), 2);
    }
    UpdateMaster();
    // Alignment and HDR run only if something was added; when each image was refused the existing
    // result stays.
    if (m_vExposures.size() > countBefore) {
        Sort();
        m_bFirstLoad = false;
        ClearDummyBuffer();
        AlignAndOptimizeFromDialog(nullptr, true);
        if (m_pHost) {
            m_pHost->HandleStatisticValue(QStringLiteral("m_iLargestImageLoaded"), m_iWidth * m_iHeight);
            if (!MP_UI_GetIsBatchMode())
                m_pHost->OnlineStatisticCallCounter(
                    ImageSizeCounter(static_cast<double>(m_iWidth) * m_iHeight / 1000000.0));
        }
        HDR(false, true);
    }
    ClearDummyBuffer();
}

bool CExposureSeries::AddExposure(CExposure *exposure, QString *refusal)
{
    if (!exposure)
        return false;
    if (m_vExposures.size() > 2)
        return false;
    // Ownership passes to the series only when true is returned; after a refusal the exposure
    // still belongs to the caller. Unlike Add, this takes a finished exposure and compares its
    // preview size as well.
    if (m_vExposures.isEmpty()) {
        m_iWidth = exposure->m_iWidth;
        m_iHeight = exposure->m_iHeight;
        m_iWidthPrev = exposure->m_iWidthPrev;
        m_iHeightPrev = exposure->m_iHeightPrev;
    } else if (exposure->m_iWidth != m_iWidth || exposure->m_iHeight != m_iHeight ||
               exposure->m_iWidthPrev != m_iWidthPrev || exposure->m_iHeightPrev != m_iHeightPrev) {
        // The alignment, the weights and the de-ghosting walk every
        // exposure at the series' size: one of another size would be read
        // past its end.
        const bool full = exposure->m_iWidth != m_iWidth || exposure->m_iHeight != m_iHeight;
        const QString text =
            exposure->m_sFileName + ": " +
            Tr(QT_TRANSLATE_NOOP("CExposureSeries", "Das Bild hat eine andere Größe (%1 x %2) als die Belichtungsreihe (%3 x %4) und wird nicht aufgenommen."))
                .arg(full ? exposure->m_iWidth : exposure->m_iWidthPrev)
                .arg(full ? exposure->m_iHeight : exposure->m_iHeightPrev)
                .arg(full ? m_iWidth : m_iWidthPrev)
                .arg(full ? m_iHeight : m_iHeightPrev);
        HDRProgressThread::AddMessage(1, text, 2);
        if (refusal)
            *refusal = text;
        return false;
    }
    m_vExposures.append(exposure);
    // The new exposure is put in its place by luminance, but no master is chosen here.
    Sort();
    return true;
}

bool CExposureSeries::Exists(const CExposure *exposure) const
{
    // Compares pointers and does not look into the exposure, so it can be asked about one that may
    // already be deleted.
    return m_vExposures.contains(const_cast<CExposure *>(exposure));
}

void CExposureSeries::RemoveImpl(CExposure *e, bool deleteIt, bool force, bool recalculate)
{
    // The master is refused unless force is set, because the synthetic exposures are computed from
    // it.
    if ((!force && e == m_pMaster) || !Exists(e))
        return;
    // Cleared before the delete: SetMaster, reached through UpdateMaster below, writes to the old
    // master's flag and would otherwise write to freed memory.
    if (e == m_pMaster)
        m_pMaster = nullptr;
    m_vExposures.removeOne(e);
    if (deleteIt)
        delete e;
    if (m_vExposures.isEmpty())
        return;
    if (recalculate) {
        UpdateMaster();
        HDR(false, true);
    } else if (force) {
        // Even without a new HDR a forced removal may have taken the master, so another one is
        // chosen here.
        UpdateMaster();
    }
}

void CExposureSeries::Remove(CExposure *e, bool deleteIt, bool force) { RemoveImpl(e, deleteIt, force, true); }
void CExposureSeries::RemoveNoCalcHDR(CExposure *e, bool deleteIt, bool force) { RemoveImpl(e, deleteIt, force, false); }

void CExposureSeries::RemoveDarkFrames()
{
    for (int i = 0; i < m_vExposures.size();) {
        CExposure *e = m_vExposures[i];
        // The master is passed over because Remove would refuse it. The loop relies on m_bMaster
        // agreeing with m_pMaster: a refused exposure without the flag would stay in its place and
        // be examined without end.
        if (e->m_bDark && !e->m_bMaster) {
            Remove(e, true, false);
            continue; // the exposure that moved into this place is examined too
        }
        ++i;
    }
}

void CExposureSeries::RemoveFlatFrames()
{
    for (int i = 0; i < m_vExposures.size();) {
        CExposure *e = m_vExposures[i];
        if (e->m_bFlat && !e->m_bMaster) {
            Remove(e, true, false);
            continue;
        }
        ++i;
    }
}

void CExposureSeries::ExchangeExposures(int a, int b)
{
    if (a < 0 || b < 0 || a >= m_vExposures.size() || b >= m_vExposures.size())
        return;
    std::swap(m_vExposures[a], m_vExposures[b]);
}

void CExposureSeries::Sort()
{
    // Ascending by average luminance, darkest first. The strict comparison leaves equal exposures
    // in the order they had.
    const int n = m_vExposures.size();
    for (int pass = 0; pass < n; ++pass)
        for (int i = 0; i + 1 < n; ++i)
            if (m_vExposures[i]->m_fAvgLuminance > m_vExposures[i + 1]->m_fAvgLuminance)
                std::swap(m_vExposures[i], m_vExposures[i + 1]);
}

int CExposureSeries::GetNumActive() const
{
    int n = 0;
    for (const CExposure *e : m_vExposures)
        n += e->m_bActive ? 1 : 0;
    return n;
}

CExposure *CExposureSeries::GetExposure(int index) const
{
    if (m_vExposures.isEmpty())
        return nullptr;
    // An index out of range is moved to the nearest end: of three exposures, -1 gives the first
    // and 7 the last. Null comes back for an empty series only, and the accessors by index below
    // inherit this.
    if (index < 0)
        index = 0;
    if (index >= m_vExposures.size())
        index = m_vExposures.size() - 1;
    return m_vExposures[index];
}

// ---- Master and synthetics ----------------------------------------------------------

void CExposureSeries::UpdateMaster()
{
    // The candidates go into a list of their own, so sorting them leaves the order of the series
    // alone. Synthetic exposures are no candidates, as they are themselves made from the master.
    QVector<CExposure *> c;
    for (CExposure *e : m_vExposures) {
        if (e->m_bSynthetic)
            continue;
        e->m_bMaster = false;
        c.append(e);
    }
    if (c.isEmpty())
        return;
    const int n = c.size();
    for (int pass = 0; pass < n; ++pass)
        for (int i = 0; i + 1 < n; ++i)
            if (c[i]->m_fAvgLuminance > c[i + 1]->m_fAvgLuminance)
                std::swap(c[i], c[i + 1]);
    // Start values the wrong way round: if no luminance lies between 0.07 and 0.9, lmax stays
    // below lmin, and that selects the fixed base of 0.25.
    float lmin = 1.0f, lmax = 0.0f;
    for (const CExposure *e : c) {
        const float L = e->m_fAvgLuminance;
        if (L >= 0.07f && L <= 0.9f) {
            lmin = std::min(lmin, L);
            lmax = std::max(lmax, L);
        }
    }
    // The target lies nearer to the dark end. For 0.1, 0.3 and 0.6 it is 0.07 + 0.18 = 0.25, so
    // the exposure at 0.3, only 0.05 away, becomes the master.
    const float base = lmax >= lmin ? 0.7f * lmin + 0.3f * lmax : 0.25f;
    int master = n / 2;
    float best = 1.0f;
    for (int i = 0; i < n; ++i) {
        // Every candidate is compared, also those too dark or too bright to count for the target.
        // On a tie the darker one stays, since a later one must be strictly closer.
        const float d = std::fabs(c[i]->m_fAvgLuminance - base);
        if (best > d) {
            best = d;
            master = i;
        }
    }
    if (MP_UI_GetShowExecuteKernelOutput()) {
        std::printf("UpdateMaster()\n");
        for (int i = 0; i < n; ++i) {
            const float L = c[i]->m_fAvgLuminance;
            std::printf("%s%d - Lum: %f\n", L >= 0.07f && L <= 0.9f ? "->Exposure: " : "  Exposure: ", i, L);
        }
        std::printf("MinLum: %f - MaxLum: %f -> BaseLum: %f\n", lmin, lmax, base);
        std::printf("Masterindex: %d - Lum: %f\n", master, c[master]->m_fAvgLuminance);
    }
    SetMaster(c[master]);
}

void CExposureSeries::SetMaster(CExposure *master)
{
    if (!master)
        return;
    // The old flag is cleared before the new one is set further down. When the master stays the
    // same both lines touch one object, and the other order would leave it without its flag.
    if (m_pMaster)
        m_pMaster->m_bMaster = false;
    const bool changed = m_pMaster != master;
    m_pMaster = master;
    master->m_bMaster = true;
    // Recomputing the synthetics and reading the metadata are costly, so they are skipped when the
    // same master is set again. GetExif is called for the fields it fills; its result is not used.
    if (changed) {
        UpdateSynthetics();
        master->GetExif();
    }
}

void CExposureSeries::UpdateSynthetics()
{
    // Each synthetic exposure keeps its own exposure value and gets new pixels from the present
    // master. The master is left out, as it would otherwise be its own source.
    for (CExposure *e : m_vExposures)
        if (e->m_bSynthetic && m_pMaster && e != m_pMaster)
            e->Synthetic(m_pMaster, e->m_fExposureValue);
}

bool CExposureSeries::AddSynthetic(CExposure *e, float exposureValue, bool append, bool recalculate)
{
    // With an exposure given, the call toggles it between synthetic and its own picture; with null
    // it makes a new synthetic one from the master. The result says whether the series holds
    // exactly one exposure, not whether the change worked.
    if (e) {
        if (e == m_pMaster || !Exists(e))
            return m_vExposures.size() == 1;
        bool ok;
        if (!e->m_bSynthetic) {
            // -1 stands for no value chosen, which SyntheticAt turns into 0.5.
            ok = m_pMaster && e->Synthetic(m_pMaster, -1.0f);
        } else {
            ok = e->Synthetic(nullptr, 0.0f);
            if (ok) {
                // The exposure has its own pixels again: it is a candidate for master once more,
                // and its luminance may call for another place in the list.
                UpdateMaster();
                Sort();
            }
        }
        if (!ok) {
            // The exposure is deleted here, so the caller must not use its pointer after a failed
            // toggle without checking Exists.
            Remove(e, true, false);
            return m_vExposures.size() == 1;
        }
    } else {
        if (m_vExposures.size() == 1)
            return true;
        if (!m_pMaster)
            return m_vExposures.size() == 1;
        if (!CreateDummyBuffer()) {
            ReportOutOfMemory();
            ClearDummyBuffer();
            return false;
        }
        auto *s = new CExposure();
        const bool ok = s->Synthetic(m_pMaster, exposureValue);
        ClearDummyBuffer();
        if (!ok) {
            delete s;
            return m_vExposures.size() == 1;
        }
        if (append || m_vExposures.isEmpty())
            m_vExposures.append(s);
        else
            m_vExposures.insert(1, s);
    }
    if (recalculate && ImageServices::IsRealTime())
        HDR(false, true);
    return m_vExposures.size() == 1;
}

// ---- Access by index --------------------------------------------------------------------

QString CExposureSeries::GetFileName(int index) const
{
    const CExposure *e = GetExposure(index);
    return e ? e->m_sFileName : QString();
}

std::uint16_t *CExposureSeries::GetExposureBuffer(int index) const
{
    const CExposure *e = GetExposure(index);
    // The buffer follows the current mode and still belongs to the exposure: the pointer ends with
    // it, and a caller must fetch it again after the mode changes.
    return e ? (ImageServices::IsPreviewMode() ? e->m_pBufferPrev : e->m_pBuffer) : nullptr;
}

std::uint16_t *CExposureSeries::GetMWeightBuffer(int index) const
{
    const CExposure *e = GetExposure(index);
    return e ? (ImageServices::IsPreviewMode() ? e->m_pMWeightPrev : e->m_pMWeight) : nullptr;
}

std::uint16_t *CExposureSeries::GetAWeightBuffer(int index) const
{
    const CExposure *e = GetExposure(index);
    return e ? (ImageServices::IsPreviewMode() ? e->m_pAWeightPrev : e->m_pAWeight) : nullptr;
}

CExposure *CExposureSeries::GetDarkFrame() const
{
    CExposure *found = nullptr;
    // No break, so the last one marked in list order is returned if there are several.
    for (CExposure *e : m_vExposures)
        if (e->m_bDark)
            found = e;
    return found;
}

CExposure *CExposureSeries::GetFlatFrame() const
{
    CExposure *found = nullptr;
    for (CExposure *e : m_vExposures)
        if (e->m_bFlat)
            found = e;
    return found;
}

// ---- Buffers and previews --------------------------------------------------------------

void CExposureSeries::RecalcPreview()
{
    MP_ClearBuffer();
    for (CExposure *e : m_vExposures)
        e->RecalcPreview();
    float w = 0.0f, h = 0.0f;
    MP_UI_calcPreviewResolution(&w, &h, nullptr, static_cast<float>(m_iWidth), static_cast<float>(m_iHeight),
                                MP_UI_GetPreviewSize());
    m_iWidthPrev = static_cast<int>(w);
    m_iHeightPrev = static_cast<int>(h);
    // Only a buffer that existed is made again, and its content is undefined until it is filled.
    // The size is six bytes, three 16-bit values, per pixel: 1200 x 800 takes 5760000 bytes. The
    // limits at 0 keep a negative side from turning into a huge unsigned size.
    if (m_pBufferPrev) {
        std::free(m_pBufferPrev);
        m_pBufferPrev = static_cast<std::uint16_t *>(
            std::malloc(static_cast<std::size_t>(std::max(0, m_iWidthPrev)) * std::max(0, m_iHeightPrev) * 6));
    }
}

void CExposureSeries::RemoveFullSizeBuffer()
{
    // Outside preview mode the full-size buffer is the one in use, so it is kept.
    if (!ImageServices::IsPreviewMode())
        return;
    std::free(m_pBuffer);
    m_pBuffer = nullptr;
}

namespace {
// What a held memory reserve points at: the reserve is a promise, not memory.
const char s_memoryReserveHeld = 0;
}

// The memory reserve makes sure DUMMY_BUFFER_BYTES are free before images
// are added. Linux overcommits, so a trial allocation of that size always
// succeeds without touching a page and proves nothing (under a memory checker
// it also costs a shadow mapping per load); the platform's available-memory
// figure answers the question the reserve asks. Figures that cannot be read
// grant the reserve, as the allocation would have.
bool CExposureSeries::CreateDummyBuffer()
{
    if (!m_pDummyBuffer) {
        const platform::MemoryFigures memory = platform::memoryFigures();
        if (!memory.ok || memory.availableBytes >= DUMMY_BUFFER_BYTES)
            m_pDummyBuffer = &s_memoryReserveHeld;
    }
    // Counted whether or not the reserve was granted, so each call needs its ClearDummyBuffer,
    // also after a failure.
    ++m_iDummyBufferUsers;
    return m_pDummyBuffer != nullptr;
}

void CExposureSeries::ClearDummyBuffer()
{
    // A call without a user does nothing. AddSeries relies on that: it clears once before the
    // alignment and again at its end.
    if (m_iDummyBufferUsers == 0)
        return;
    if (--m_iDummyBufferUsers == 0)
        m_pDummyBuffer = nullptr;
}

void CExposureSeries::CreateLuminanceRGBFromMaster() { ImageServices::ApplyLuminanceSliders(); }

void CExposureSeries::AlignAndOptimizeFromDialog(CExposure *exposure, bool recalculate)
{
    // The alignment itself is the host's work; a series without a host goes on unaligned.
    if (m_pHost)
        m_pHost->AlignAndOptimizeFromDialog(*this, exposure, recalculate);
}
