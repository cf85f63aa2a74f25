#include "tools/batch/BatchSeriesModel.h"

HDRBatchLoadThread::HDRBatchLoadThread(const QString &path, bool autoRotate) : m_bAutoRotate(autoRotate)
{
    m_Exposure.m_sFilePath = path;
}
void HDRBatchLoadThread::run() {}

CBatchSeriesModel::CBatchSeriesModel(QObject *parent) : QObject(parent) {}
CBatchSeriesModel::~CBatchSeriesModel() { stopImageLoading(); }
CBatchSeriesBox *CBatchSeriesModel::Box(int) const { return nullptr; }
int CBatchSeriesModel::IndexOf(const CBatchSeriesBox *) const { return -1; }
int CBatchSeriesModel::VisibleCount() const { return 0; }
int CBatchSeriesModel::addBatchExposureSeries(CExposureBatch *) { return -1; }
bool CBatchSeriesModel::appendToBatchExposureSeries(int, CExposureBatch *) { return false; }
void CBatchSeriesModel::disableBatchExposure(quint32) {}
void CBatchSeriesModel::removeBatchExposure(quint32) {}
void CBatchSeriesModel::clearBatchExposures() {}
bool CBatchSeriesModel::startImageLoading(const SBatchLoadRequest &) { return false; }
void CBatchSeriesModel::stopImageLoading() {}
int CBatchSeriesModel::GroupAutomatically(CExposureBatch *, FIBITMAP *) { return -1; }
float CBatchSeriesModel::GroupingThreshold(float, int) { return 0.5f; }
void CBatchSeriesModel::loadThreadFinished() {}
bool CBatchSeriesModel::startLoadThreads() { return false; }
void CBatchSeriesModel::finishLoad() {}
void CBatchSeriesModel::skip(const QString &, const QString &) {}
