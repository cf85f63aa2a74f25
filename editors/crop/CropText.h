#pragma once
// Translation of the crop windows' texts by context and key; the keys are
// UTF-8 ("Zurück", "Übernehmen").

#include "gui/widgets/GuiHelpers.h"

#include <QString>

inline QString CropTranslate(const char *context, const QString &key)
{
    return GUI::TranslateString(QString::fromLatin1(context), key);
}
