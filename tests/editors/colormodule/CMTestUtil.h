#pragma once
// What the colour-module window tests share.

#include "gui/windows/HDRDialogs.h"

#include <QApplication>
#include <QObject>
#include <QTimer>

namespace cmtest {

// Answers every confirmation with yes while it lives.
class YesAnswerer
{
public:
    YesAnswerer()
    {
        QObject::connect(&m_Timer, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<HDRMessageBox *>(QApplication::activeModalWidget())) {
                ++asked;
                box->m_pYesButton->click();
            }
        });
        m_Timer.start(5);
    }
    int asked = 0;

private:
    QTimer m_Timer;
};

} // namespace cmtest
