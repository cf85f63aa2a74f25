#pragma once
// One series box of the batch window without its widget: a series of one
// to three batch exposures (host-free, so it never reaches into the main
// window), the file paths it remembers for the full-size reload of a run,
// its title (the output file's base name), its tick and whether it was
// retired. The window's box widget shows one of these; the series model
// owns them.

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "images/exposureseries.h"

class CExposureBatch;

class CBatchSeriesBox
{
public:
    // A box holds at most this many images (CExposureSeries::AddExposure).
    static constexpr int kMaxImages = 3;

    CBatchSeriesBox();
    ~CBatchSeriesBox();
    CBatchSeriesBox(const CBatchSeriesBox &) = delete;
    CBatchSeriesBox &operator=(const CBatchSeriesBox &) = delete;

    // The series (owned; null after DeleteExposureSeries).
    CExposureSeries *Series() const { return m_pSeries.get(); }
    int ImageCount() const;

    // Adds the exposure; true when the series took it (then owns it). A
    // full series refuses it, and so does one of another picture size (the
    // reason then in `refusal`): false and the caller keeps it.
    bool AddExposureBatch(CExposureBatch *exposure, QString *refusal = nullptr);
    // Takes image `index` out of the series; deleted with deleteIt (null is
    // returned), else handed back. Null for an index not in the series.
    CExposure *RemoveExposureBatch(int index, bool deleteIt);
    // How well the candidate fits the series (CExposureSeries::CalcCongruence):
    // 0 when it does not fit. 0 for an empty or missing series.
    float CalculateMatch(CExposureBatch *candidate) const;

    // The title from the first image's file name: the base name, with
    // addExtension followed by "_" and the extension ("IMG_0001.CR2" gives
    // "IMG_0001_CR2", without it "IMG_0001"). Empty series: title unchanged.
    void GenerateTitle(bool addExtension);
    static QString TitleOfFileName(const QString &fileName, bool addExtension);
    QString Title() const { return m_sTitle; }
    void SetTitle(const QString &title) { m_sTitle = title; }

    // The paths of the series' images, in series order, kept for the run.
    void RememberFilePaths();
    const QStringList &FilePaths() const { return m_slFilePaths; }
    void SetFilePaths(const QStringList &paths) { m_slFilePaths = paths; }
    // The remembered paths as load records (no bitmaps).
    std::vector<SExposure> FilesToLoad() const;
    // Frees the series (the remembered paths stay).
    void DeleteExposureSeries();

    bool IsChecked() const { return m_bChecked; }
    void SetChecked(bool checked) { m_bChecked = checked; }
    // Retired: unticked, hidden, series freed (disableBatchExposure).
    bool IsRetired() const { return m_bRetired; }
    void Retire();

private:
    std::unique_ptr<CExposureSeries> m_pSeries;
    QStringList m_slFilePaths;
    QString m_sTitle;
    bool m_bChecked = true;
    bool m_bRetired = false;
};
