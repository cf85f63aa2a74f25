/*
 * Replaces the pixmap generated for disabled icons with a fainter copy and leaves the other icon
 * modes to the base style.
 */
#include "gui/widgets/GUI_IconStyle.h"

#include <QPainter>

CIconStyle::CIconStyle() = default;

QPixmap CIconStyle::generatedIconPixmap(QIcon::Mode mode, const QPixmap &pixmap, const QStyleOption *option) const
{
    if (mode != QIcon::Disabled)
        return QProxyStyle::generatedIconPixmap(mode, pixmap, option);
    // The base style's grey version, drawn at reduced opacity.
    const QPixmap grey = QProxyStyle::generatedIconPixmap(mode, pixmap, option);
    QPixmap dimmed(grey.size());
    // Without the same ratio, a 40 x 40 pixmap at ratio 2 would fill only a quarter of the copy.
    dimmed.setDevicePixelRatio(grey.devicePixelRatio());
    dimmed.fill(Qt::transparent);
    QPainter painter(&dimmed);
    painter.setOpacity(kDisabledOpacity);
    painter.drawPixmap(0, 0, grey);
    return dimmed;
}
