// Disabled icons are clearly dimmer than enabled ones.

#include "gui/widgets/GUI_IconStyle.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QStyleOption>
#include <QPixmap>

TEST(IconStyle, DisabledIconsAreDimmed)
{
    CIconStyle style;
    QPixmap light(16, 16);
    light.fill(QColor(208, 208, 208));
    // Widgets always pass their option (with its palette) along.
    QStyleOption option;
    option.palette = QApplication::palette();
    const QImage normal = style.generatedIconPixmap(QIcon::Normal, light, &option).toImage();
    const QImage disabled = style.generatedIconPixmap(QIcon::Disabled, light, &option).toImage();
    EXPECT_EQ(qAlpha(normal.pixel(8, 8)), 255);
    ASSERT_EQ(disabled.size(), QSize(16, 16));
    EXPECT_LE(qAlpha(disabled.pixel(8, 8)), int(255 * CIconStyle::kDisabledOpacity) + 1);
    EXPECT_GT(qAlpha(disabled.pixel(8, 8)), 0);
}
