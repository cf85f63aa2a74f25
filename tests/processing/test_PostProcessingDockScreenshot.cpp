// Renders the post-processing dock offscreen in expert mode with a small
// stack, the page of its first operator shown, to
// <build>/screenshots/post_processing_dock.png for review.
#include "processing/HDRPostProcessingDockWidget.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QPushButton>
#include <QTest>

// A small preset is put into the dock through SetCurrentPostProcessing, the dock is styled and
// shown, and its grabbed pixels are saved as a picture. The test compares no pixels: it fails only
// if the window is not exposed, the grab is null, or the folder or the picture cannot be written.
TEST(PostProcessingDockScreenshot, ExpertModeWithAStack)
{
    QIcon::setThemeName(QStringLiteral("silk"));
    // Host() gives access to state shared by all docks, so it is set back to its defaults before
    // this dock is built, and nothing an earlier test put there shows in the picture.
    HDRPostProcessingDockWidget::Host() = SPostProcessingDockHost{};
    testing::internal::CaptureStdout();
    HDRPostProcessingDockWidget dock(QStringLiteral("Expertenmodus"), nullptr);
    // The text printed during construction is thrown away, and stdout is normal again from here.
    testing::internal::GetCapturedStdout();
    CPostProcessing pp;
    pp.SetDisplayName(QStringLiteral("Beispiel"));
    for (const char *k : {"MP_calcPixelVignette", "MP_calcPixelLightShadow", "MP_calcPixelSepia"}) {
        SOperator op;
        op.sKernel = QLatin1String(k);
        op.uiKernelHash = qHash(op.sKernel);
        pp.Operators().append(op);
    }
    // One of the three operators is inactive, so the picture holds both states.
    pp.Operators()[2].bActive = false;
    dock.SetCurrentPostProcessing(&pp);
    dock.ModeExpertButton()->click();
    dock.setStyleSheet(QStringLiteral("QWidget { background: #3a3a3a; color: #e0e0e0; font-family: 'DejaVu Sans'; }"
                                      "QGroupBox { border: 1px solid #555; border-radius: 4px; margin-top: 14px; }"
                                      "QGroupBox::title { subcontrol-origin: margin; left: 8px; }"
                                      "QListWidget { background: #2e2e2e; }"
                                      "QPushButton { background: #4a4a4a; border: 1px solid #666; }"));
    dock.resize(312, 1300);
    dock.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dock));
    const QImage shot = dock.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    // mkpath also creates missing parent folders and succeeds if the folder is already there.
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(shot.save(dir + QStringLiteral("/post_processing_dock.png")));
}
