/*
 * Creates four buttons in a fixed order, exports at 0 to 2 and cancel at 3, which all three
 * functions rely on. BuildHostExportButtons fills the caller's array and has to run first; the
 * other two then work on that array.
 */
#include "gui/windows/HostExportButtons.h"

#include "gui/base/AppServices.h"
#include "gui/base/HostExportArea.h"

#include <QIcon>
#include <QLayout>
#include <QPushButton>

void BuildHostExportButtons(QWidget *parent, QLayout *layout, const QString (&texts)[4], const QString (&tips)[4],
                            QPushButton *(&buttons)[4])
{
    for (int i = 0; i < 4; ++i) {
        const bool cancel = i == 3;
        auto *b = new QPushButton(QIcon::fromTheme(QLatin1String(cancel ? "PluginCancel" : "PluginSendTo"), QIcon()),
                                  QStringLiteral("  ") + texts[i], parent);
        b->setToolTip(QStringLiteral("<H3><p>") + tips[i] + QStringLiteral("</p></H3><p></p>"));
        b->setFlat(true);
        b->setFixedHeight(cancel ? 36 : 46);
        if (layout)
            layout->addWidget(b);
        // An explicit hide keeps the button hidden when its parent is shown, until
        // ShowHostExportButtons decides.
        b->hide();
        buttons[i] = b;
    }
    StyleHostExportButtons(buttons);
}

void ShowHostExportButtons(QPushButton *const (&buttons)[4], const QString &application, const QString &mode)
{
    const SHostExportVisibility v = HostExportVisibility(application, mode);
    // The order has to match the button indexes.
    const bool shown[4] = {v.lightroom, v.photoshop, v.photoshopElements, v.cancel};
    for (int i = 0; i < 4; ++i)
        buttons[i]->setVisible(shown[i]);
}

void StyleHostExportButtons(QPushButton *const (&buttons)[4])
{
    // Without main window services the buttons keep their default look.
    IMainWindowServices *mw = GUI::MainWindowServices();
    if (!mw)
        return;
    for (int i = 0; i < 3; ++i)
        mw->SetButtonStyleGreen(buttons[i]);
    mw->SetButtonStyleRed(buttons[3]);
}
