/*
 * Keeps one series of exposures together with the title and file paths that outlive it.
 * RememberFilePaths has to run before DeleteExposureSeries or Retire, because it reads the paths
 * from the exposures; FilesToLoad afterwards needs only the stored paths. Methods that use the
 * series test it for null first, so they can still be called once it is freed.
 */
#include "tools/batch/BatchSeriesBox.h"

#include <QFileInfo>

#include "images/exposure.h"

CBatchSeriesBox::CBatchSeriesBox() : m_pSeries(std::make_unique<CExposureSeries>()) {}

CBatchSeriesBox::~CBatchSeriesBox() = default;

int CBatchSeriesBox::ImageCount() const { return m_pSeries ? m_pSeries->GetCount() : 0; }

bool CBatchSeriesBox::AddExposureBatch(CExposureBatch *exposure, QString *refusal)
{
    if (!exposure || !m_pSeries)
        return false;
    return m_pSeries->AddExposure(exposure, refusal);
}

CExposure *CBatchSeriesBox::RemoveExposureBatch(int index, bool deleteIt)
{
    if (!m_pSeries || index < 0 || index >= m_pSeries->GetCount())
        return nullptr;
    // Fetched before the removal, after which the index no longer stands for this image. With
    // deleteIt the pointer must not be used again, hence the null result.
    CExposure *exposure = m_pSeries->GetExposures().at(index);
    m_pSeries->Remove(exposure, deleteIt, true);
    return deleteIt ? nullptr : exposure;
}

float CBatchSeriesBox::CalculateMatch(CExposureBatch *candidate) const
{
    if (!m_pSeries || m_pSeries->GetCount() == 0)
        return 0.0f;
    return m_pSeries->CalcCongruence(candidate);
}

QString CBatchSeriesBox::TitleOfFileName(const QString &fileName, bool addExtension)
{
    // Only the last dot separates the extension: "a.b.CR2" gives "a.b", or "a.b_CR2" with
    // addExtension.
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString base = dot >= 0 ? fileName.left(dot) : fileName;
    const QString extension = dot >= 0 ? fileName.mid(dot + 1) : QString();
    return addExtension ? base + QLatin1Char('_') + extension : base;
}

void CBatchSeriesBox::GenerateTitle(bool addExtension)
{
    if (!m_pSeries || m_pSeries->GetCount() == 0)
        return;
    m_sTitle = TitleOfFileName(m_pSeries->GetExposures().first()->m_sFileName, addExtension);
}

void CBatchSeriesBox::RememberFilePaths()
{
    // Returning before the clear keeps the paths remembered earlier when the series is already
    // gone.
    if (!m_pSeries)
        return;
    m_slFilePaths.clear();
    for (const CExposure *exposure : m_pSeries->GetExposures())
        m_slFilePaths.append(exposure->m_sFilePath);
}

std::vector<SExposure> CBatchSeriesBox::FilesToLoad() const
{
    std::vector<SExposure> list;
    list.reserve(std::size_t(m_slFilePaths.size()));
    for (const QString &path : m_slFilePaths) {
        SExposure entry;
        entry.m_sFilePath = path;
        list.push_back(std::move(entry));
    }
    return list;
}

void CBatchSeriesBox::DeleteExposureSeries() { m_pSeries.reset(); }

void CBatchSeriesBox::Retire()
{
    m_bChecked = false;
    m_bRetired = true;
    DeleteExposureSeries();
}
