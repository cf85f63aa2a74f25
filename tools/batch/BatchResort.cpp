#include "tools/batch/BatchResort.h"

namespace BatchResort {
bool IsMaskCharacter(QChar) { return false; }
QString FilterMask(const QString &mask) { return mask; }
QString DefaultMask() { return QStringLiteral("Name_###_##"); }
QString PatternOfMask(const QString &mask, int *) { return mask; }
QString BaseName(const QString &pattern, int, int) { return pattern; }
QString SubfolderName(const QString &title) { return title; }
SResortReport Run(const QVector<SResortItem> &, int, const SResortOptions &, const std::function<void(quint32)> &,
                  const std::function<void(float)> &)
{
    return {};
}
} // namespace BatchResort
