// The icons of the main window's actions, menus and tool bars and of the
// settings window belong to the "silk" theme. The ones the widget library
// does not draw itself are drawn by the code below, so they can be
// regenerated and reviewed like any other source:
//   MP_WRITE_ARTWORK=<repository> test_app --gtest_filter=MainWindowIcons.*
// writes resources/icons/silk/16x16/<name>.png. The test checks that every
// icon name the main window's code uses is in the theme.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>

namespace {

// Every quoted icon name of the main window's code: themeIcon("X") and the
// first argument of the action maker make("X", ...).
QStringList iconNamesInCode()
{
    QSet<QString> names;
    const QRegularExpression pattern(QStringLiteral("(?:themeIcon|make)\\(\"([A-Za-z0-9_]+)\""));
    for (const char *file : {"app/MainWindowActions.cpp", "app/MainWindowDocks.cpp", "app/MainWindowView.cpp",
                             "tools/HDROptionsWindow.cpp"})
    {
        QFile f(QStringLiteral(MP_SOURCE_DIR) + "/" + file);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto it = pattern.globalMatch(text); it.hasNext();)
            names.insert(it.next().captured(1));
    }
    // The numbered style and size icons are built from a prefix in a loop.
    for (int i = 1; i <= 7; ++i)
        names.insert(QStringLiteral("StyleSheet%1").arg(i));
    names.remove(QStringLiteral("toolBar"));
    names.remove(QStringLiteral("toolBarImage"));
    QStringList list(names.begin(), names.end());
    list.sort();
    return list;
}

// Drawn by the widget library.
bool drawnElsewhere(const QString &name) { return name == QLatin1String("About") || name == QLatin1String("help"); }

// A badge: a rounded square in a colour of its own with the name's capitals
// (at most two) in white.
QImage drawBadge(const QString &name)
{
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const uint hash = qHash(name, 7u);
    const QColor fill = QColor::fromHsv(int(hash % 360), 150, 170);
    p.setPen(QPen(fill.darker(160), 1.0));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QString letters;
    for (const QChar c : name)
        if (c.isUpper() || c.isDigit())
            letters += c;
    if (letters.isEmpty())
        letters = name.left(1).toUpper();
    letters = letters.left(2);
    QFont font;
    font.setPixelSize(letters.size() > 1 ? 8 : 10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, letters);
    return img;
}

} // namespace

TEST(MainWindowIcons, WriteWhenAsked)
{
    const QString root = qEnvironmentVariable("MP_WRITE_ARTWORK");
    if (root.isEmpty())
        GTEST_SKIP() << "set MP_WRITE_ARTWORK to the repository to regenerate the images";
    QDir().mkpath(root + "/resources/icons/silk/16x16");
    for (const QString &name : iconNamesInCode())
    {
        if (!drawnElsewhere(name))
        {
            ASSERT_TRUE(drawBadge(name).save(root + "/resources/icons/silk/16x16/" + name + ".png"));
        }
    }
}

TEST(MainWindowIcons, EveryIconNameInTheCodeIsInTheTheme)
{
    const QStringList names = iconNamesInCode();
    ASSERT_GT(names.size(), 60);
    QIcon::setThemeName(QStringLiteral("silk"));
    for (const QString &name : names)
    {
        EXPECT_TRUE(QIcon::hasThemeIcon(name)) << name.toStdString();
        EXPECT_FALSE(QIcon::fromTheme(name).pixmap(16, 16).isNull()) << name.toStdString();
    }
}
