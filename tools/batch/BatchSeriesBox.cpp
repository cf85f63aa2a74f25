#include "tools/batch/BatchSeriesBox.h"

CBatchSeriesBox::CBatchSeriesBox() : m_pSeries(std::make_unique<CExposureSeries>()) {}
CBatchSeriesBox::~CBatchSeriesBox() = default;
int CBatchSeriesBox::ImageCount() const { return m_pSeries ? m_pSeries->GetCount() : 0; }
bool CBatchSeriesBox::AddExposureBatch(CExposureBatch *) { return false; }
CExposure *CBatchSeriesBox::RemoveExposureBatch(int, bool) { return nullptr; }
float CBatchSeriesBox::CalculateMatch(CExposureBatch *) const { return 0.0f; }
void CBatchSeriesBox::GenerateTitle(bool) {}
QString CBatchSeriesBox::TitleOfFileName(const QString &fileName, bool) { return fileName; }
void CBatchSeriesBox::RememberFilePaths() {}
std::vector<SExposure> CBatchSeriesBox::FilesToLoad() const { return {}; }
void CBatchSeriesBox::DeleteExposureSeries() { m_pSeries.reset(); }
void CBatchSeriesBox::Retire() { m_bRetired = true; }
