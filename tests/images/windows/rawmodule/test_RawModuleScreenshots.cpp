// Screenshots of the RAW adjustment window for review: the controls panel
// with every group open, and the window with "Belichtung" alone. They go to
// MP_SHOTS_DIR when set, else to shots/ in the build folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include "images/windows/rawmodule/RawModuleGroup.h"
#include "tests/images/windows/rawmodule/RawModuleFakes.h"

namespace test_RawModuleScreenshots_local {

using namespace rawmodulefakes;

QString ShotPath(const QString &name)
{
    const QString dir = qEnvironmentVariable("MP_SHOTS_DIR", QStringLiteral(MP_BUILD_DIR "/shots"));
    QDir().mkpath(dir);
    return dir + "/" + name;
}

TEST_F(RawModuleTest, ScreenshotsOfAllGroupsAndOfExposureAlone)
{
    // 800 x 600: every value applies.
    CExposureSeries large;
    FillSeries(large, 800, 600);
    g_pExposureSeries = &large;
    RunOpen([this] {
        CRawModuleControls &c = *dialog->Controls();
        for (CRawModuleGroup *g : c.Groups())
            g->Collapse(true);
        QCoreApplication::processEvents();
        const QImage all = c.widget()->grab().toImage();
        EXPECT_GT(all.height(), 2000) << "every group open";
        EXPECT_TRUE(all.save(ShotPath("rawmodule_all_groups.png")));
        // The same in five columns, for looking at it on one screen.
        const int columns = 5, part = (all.height() + columns - 1) / columns;
        QImage sheet(all.width() * columns, part, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        {
            QPainter painter(&sheet);
            for (int i = 0; i < columns; ++i)
                painter.drawImage(i * all.width(), 0, all.copy(0, i * part, all.width(), part));
        }
        EXPECT_TRUE(sheet.save(ShotPath("rawmodule_all_groups_columns.png")));

        c.OnGroupSelected(3);
        QCoreApplication::processEvents();
        EXPECT_TRUE(c.Groups()[3]->isVisible());
        const QImage alone = dialog->grab().toImage();
        EXPECT_EQ(alone.size(), dialog->size());
        EXPECT_TRUE(alone.save(ShotPath("rawmodule_belichtung.png")));
        c.OnGroupSelected(-1);
    });
    g_pExposureSeries = &series;
}

} // namespace test_RawModuleScreenshots_local
