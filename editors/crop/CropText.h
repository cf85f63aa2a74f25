#pragma once
// Translation of the crop windows' texts. The keys are UTF-8 ("Zurück",
// "Übernehmen"), so they go to the translator as UTF-8: an untranslated key
// then still shows its umlauts.

#include <QCoreApplication>
#include <QString>

inline QString CropTranslate(const char *context, const QString &key)
{
    const QByteArray k = key.toUtf8();
    return QCoreApplication::translate(context, k.constData());
}
