#pragma once
// The application's widget style: the platform style with disabled icons
// clearly dimmed. The icon theme draws light glyphs for a dark interface,
// and the usual greying of disabled icons leaves them nearly as bright as
// enabled ones there.

#include <QProxyStyle>

class CIconStyle : public QProxyStyle
{
public:
    // Share of the original opacity a disabled icon keeps.
    static constexpr double kDisabledOpacity = 0.35;

    CIconStyle();
    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap &pixmap, const QStyleOption *option) const override;
};
