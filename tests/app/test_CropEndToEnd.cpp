// The crop window through the main window: the source images cropped with
// the image view's crop button, and a result saved with a crop, a caption
// and half the size.

#include "AppTestUtil.h"
#include "ModalWatcher.h"
#include "app/SourceCrop.h"
#include "editors/crop/CropLabel.h"
#include "editors/crop/CropStrips.h"
#include "editors/crop/CropTopControls.h"
#include "editors/crop/CropWindow.h"
#include "editors/crop/ScaleAndSaveWindow.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "gui/widgets/GUI_SpinBox.h"
#include "images/exposureseries.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "tools/OptionsFile.h"
#include "views/HDRImagePreview.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QFileDialog>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <functional>

using namespace apptest;

namespace {

QString writeDarkJpeg(const QString &path, int w, int h)
{
    FIBITMAP *bitmap = FreeImage_Allocate(w, h, 24);
    for (int y = 0; y < h; ++y) {
        BYTE *row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < w; ++x) {
            const BYTE v = BYTE(30 + ((x / 32 + y / 32) % 2) * 10);
            row[x * 3] = row[x * 3 + 1] = row[x * 3 + 2] = v;
        }
    }
    FreeImage_Save(FIF_JPEG, bitmap, path.toLocal8Bit().constData(), JPEG_QUALITYGOOD);
    FreeImage_Unload(bitmap);
    return path;
}

void sendMouse(QWidget *w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Answers a file dialog with `target`, as a user choosing it does; false
// for any other window.
bool acceptFileDialog(QWidget *window, const QString &target)
{
    auto *files = qobject_cast<QFileDialog *>(window);
    if (!files) return false;
    files->selectFile(target);
    QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
    return true;
}

// Pulls the right side of the crop selection towards the middle by
// `fraction` of its width, with the mouse; with the image's own proportion
// locked the height follows.
void pullRightSideIn(CCropLabel *label, int fraction)
{
    const QRect sel = QRect(label->Selection()->Selection());
    const QPoint from(sel.right(), (sel.top() + sel.bottom()) / 2);
    const QPoint to(sel.center().x() + sel.width() / fraction, from.y());
    sendMouse(label, QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    sendMouse(label, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    sendMouse(label, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    sendMouse(label, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    sendMouse(label, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

class CropEndToEnd : public WindowSuite<>
{
protected:
    void SetUp() override
    {
        m_pWorld = std::make_unique<ScopedWindowWorld>("crop", QStringList{"varnookpp_v3_000_neutral.ini"});
        w = std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("test system"));
        w->show();
        w->loadImage(writeDarkJpeg(m_pWorld->filesFolder() + "/dark.jpg", 1200, 900));
        ASSERT_NE(w->m_pExposureSeries, nullptr);
    }
    void TearDown() override
    {
        w.reset();
        m_pWorld.reset();
    }
    std::unique_ptr<ScopedWindowWorld> m_pWorld;
    std::unique_ptr<HDRMainWindow> w;
};

} // namespace

TEST_F(CropEndToEnd, ImageCropButtonCropsTheSeries)
{
    CCropWindow *crop = w->m_pCropWindow;
    ModalWatcher modal;
    bool dragged = false;
    SCropData chosen;
    modal.m_Answer = [&](QWidget *window) {
        if (window != crop) return false;
        QTimer::singleShot(0, [&] {
            // The image's own proportion is locked: pull the right side
            // towards the middle, the height follows.
            CCropLabel *label = crop->CropLabel();
            pullRightSideIn(label, 8);
            dragged = label->HasSelection();
            chosen = crop->CropData();
            const Helper::SRangedRectRel rel = label->Selection()->GetRel();
            chosen.fRRectCropRel.Set(rel.Left(), rel.Top(), rel.Right(), rel.Bottom());
            crop->BottomControls()->ApplyButton()->click();
            // A failed drag ends the window instead of leaving it open.
            if (crop->isVisible()) crop->OnReject();
        });
        return true;
    };
    w->OnImageCrop();
    ASSERT_TRUE(dragged);
    int l, r, t, b;
    ASSERT_EQ(SourceCrop::CalcRect(&chosen, true, 1200, 900, &l, &r, &t, &b), 0);
    const QSize expected(r - l, b - t);
    EXPECT_LT(expected.width(), 1200);
    EXPECT_EQ(w->m_pExposureSeries->GetResultSize(false), expected);
    int vw = 0, vh = 0;
    ASSERT_NE(w->GetActualResultBuffer(vw, vh), nullptr);
    EXPECT_EQ(QSize(vw, vh), expected);
    // The crop window starts afresh for the new picture.
    EXPECT_FALSE(crop->CropData().bIsCropUsed);

    // Turned right and back: the same size again, with the sides swapped between.
    w->RotateRight();
    EXPECT_EQ(w->m_pExposureSeries->GetResultSize(false), expected.transposed());
    w->RotateLeft();
    EXPECT_EQ(w->m_pExposureSeries->GetResultSize(false), expected);
}

TEST_F(CropEndToEnd, SavedResultHasTheCropCaptionAndHalfSize)
{
    const OptionsFile::SSnapshot before = *OptionsFile::Current();
    OptionsFile::SSnapshot options = before;
    options.values.automatics[OptionsFile::eAUTO_SAVE_IMAGE_CROP_WINDOW] = true;
    OptionsFile::Publish(options);
    struct SRestore
    {
        const OptionsFile::SSnapshot &s;
        ~SRestore() { OptionsFile::Publish(s); }
    } restore{before};
    w->m_pPostProcessingDockWidget->setVisible(true);
    CCropWindow *crop = w->m_pCropWindow;
    const QString target = m_pWorld->filesFolder() + "/cropped.tif";
    ModalWatcher modal;
    bool cropSetUp = false;
    modal.m_Answer = [&](QWidget *window) {
        if (window == crop) {
            if (cropSetUp) return true;
            cropSetUp = true;
            QTimer::singleShot(0, [&] {
                GUI::CComboBox *list = crop->TopControls()->AspectComboBox();
                list->setCurrentIndex(list->findData(QVariant::fromValue(CAspectRatio::eRATIO_MONITOR_00)));
                crop->SubtitleControls()->TextEdit()->setText(QStringLiteral("HELLO CAPTION"));
                crop->OnScaleAndSave();
                if (crop->isVisible()) crop->OnReject();
            });
            return true;
        }
        if (window == crop->ScaleAndSaveWindow()) {
            QTimer::singleShot(0, [&] {
                CScaleAndSaveWindow *s = crop->ScaleAndSaveWindow();
                s->ScaleSpinBox()->SetValue(50, true);
                s->OnScaleFinished();
                s->OnSave();
            });
            return true;
        }
        return acceptFileDialog(window, target);
    };
    w->saveResultImage(QString(), false);
    ASSERT_TRUE(cropSetUp);
    const SCropData &data = crop->CropData();
    ASSERT_TRUE(data.bIsScaleUsed);
    FIBITMAP *saved = FreeImage_Load(FIF_TIFF, target.toLocal8Bit().constData());
    ASSERT_NE(saved, nullptr) << modal.m_lWindows.join(' ').toStdString();
    const int sw = int(FreeImage_GetWidth(saved)), sh = int(FreeImage_GetHeight(saved));
    EXPECT_EQ(QSize(sw, sh), data.iSizeSave);
    EXPECT_NEAR(sw, data.iSizeUnscaled.width() / 2, 1);
    EXPECT_NEAR(double(data.iSizeUnscaled.width()) / data.iSizeUnscaled.height(), 1.5, 0.01);
    // Bright caption pixels only in the bottom band.
    FIBITMAP *rgb = FreeImage_ConvertTo24Bits(saved);
    auto brightRows = [&](int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            // FreeImage rows run bottom-up.
            const BYTE *row = FreeImage_GetScanLine(rgb, sh - 1 - y);
            for (int x = 0; x < sw; ++x) n += row[x * 3 + 1] > 150;
        }
        return n;
    };
    // The caption is light on the dark picture (its shadow and blend keep
    // it below pure white).
    EXPECT_GT(brightRows(sh * 3 / 4, sh), 20);
    EXPECT_EQ(brightRows(0, sh * 3 / 4), 0);
    FreeImage_Unload(rgb);
    FreeImage_Unload(saved);
}

// A project carries no crop settings: saving leaves the crop window's
// record as it is and writes none of it, and a project opened later starts
// the crop window afresh instead of bringing back a rectangle made for
// another picture.
TEST_F(CropEndToEnd, ProjectCarriesNoCropSettings)
{
    CCropWindow *crop = w->m_pCropWindow;
    SCropData &data = crop->CropData();
    data.bIsCropUsed = true;
    data.fRRectCropRel.Set(0.1f, 0.2f, 0.7f, 0.9f);
    data.cAspectRatio.Set(CAspectRatio::eRATIO_FOTO_02);
    data.eHelper = SCropData::eHELPER_SPIRAL;
    data.fHelperRatio = CCropWindow::fGOLDEN_RATIO;
    data.strText = QStringLiteral("Bildunterschrift im Projekt");
    const QString project = m_pWorld->filesFolder() + "/crop.varnookProject";
    ASSERT_TRUE(w->SaveProjectFromFilePath(project));
    EXPECT_TRUE(data.bIsCropUsed);
    EXPECT_EQ(data.strText, QStringLiteral("Bildunterschrift im Projekt"));
    QFile file(project);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_FALSE(text.contains("SCropData"));
    EXPECT_FALSE(text.contains("Bildunterschrift"));

    ASSERT_TRUE(w->newProject());
    w->openProject(project);
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    EXPECT_FALSE(crop->CropData().bIsCropUsed);
    EXPECT_TRUE(crop->CropData().strText.isEmpty());
    EXPECT_EQ(crop->CropData().eHelper, SCropData::eHELPER_NONE);
}

namespace {

class CropWithoutSeries : public WindowSuite<>
{
protected:
    void SetUp() override
    {
        m_pWorld = std::make_unique<ScopedWindowWorld>("crop-empty", QStringList{"varnookpp_v3_000_neutral.ini"});
        w = std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("test system"));
    }
    void TearDown() override
    {
        w.reset();
        m_pWorld.reset();
    }
    std::unique_ptr<ScopedWindowWorld> m_pWorld;
    std::unique_ptr<HDRMainWindow> w;
};

} // namespace

TEST_F(CropWithoutSeries, SizesAndRectangleWithoutASeries)
{
    SCropData data;
    int width = -1, height = -1;
    w->CalcCropSizeInPixel(&data, &width, &height);
    EXPECT_EQ(QSize(width, height), QSize(0, 0));
    int l, r, t, b;
    EXPECT_EQ(w->CalcCropRectCoordsFromCropData(&data, &l, &r, &t, &b), -2);
    EXPECT_EQ(QRect(QPoint(l, t), QPoint(r, b)), QRect(QPoint(0, 0), QPoint(500, 500)));
    // Turning without a series changes nothing and asks nothing.
    ModalWatcher modal;
    w->RotateRight();
    EXPECT_TRUE(modal.m_lWindows.isEmpty());
}

namespace {

// Saves the result through the crop window: `inWindow` runs once the crop
// window is up and must close it; the file dialog gets `target`.
bool saveThroughCropWindow(HDRMainWindow &w, const QString &target, const std::function<void(CCropWindow *)> &inWindow)
{
    CCropWindow *crop = w.m_pCropWindow;
    ModalWatcher modal(true); // the preview-mode question: recalculate at full size
    bool shown = false;
    modal.m_Answer = [&](QWidget *window) {
        if (window == crop) {
            if (!shown) {
                shown = true;
                QTimer::singleShot(0, [&] {
                    inWindow(crop);
                    if (crop->isVisible()) crop->OnReject();
                });
            }
            return true;
        }
        return acceptFileDialog(window, target);
    };
    w.saveResultImage(QString(), false);
    return shown;
}

QSize savedSize(const QString &path)
{
    FIBITMAP *saved = FreeImage_Load(FIF_TIFF, path.toLocal8Bit().constData());
    if (!saved) return QSize();
    const QSize size(int(FreeImage_GetWidth(saved)), int(FreeImage_GetHeight(saved)));
    FreeImage_Unload(saved);
    return size;
}

// A main window that shows the crop window on every save of the result.
// Opening the next photo answers a question to save the project with "Nein"
// itself, whatever earlier tests of the process left behind.
class CropAcrossPhotos : public WindowSuite<>
{
protected:
    void SetUp() override
    {
        answerSaveQuestionsWithNo();
        m_pWorld = std::make_unique<ScopedWindowWorld>("crop-next", QStringList{"varnookpp_v3_000_neutral.ini"});
        OptionsFile::SSnapshot options = m_Before;
        options.values.automatics[OptionsFile::eAUTO_SAVE_IMAGE_CROP_WINDOW] = true;
        OptionsFile::Publish(options);
        w = std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("test system"));
        w->show();
        w->m_pPostProcessingDockWidget->setVisible(true);
    }
    void TearDown() override
    {
        w.reset();
        OptionsFile::Publish(m_Before);
        m_pWorld.reset();
        apptest::answerSaveQuestionsWithNo();
    }
    QString file(const char *name) const { return m_pWorld->filesFolder() + "/" + name; }
    const OptionsFile::SSnapshot m_Before = *OptionsFile::Current();
    std::unique_ptr<ScopedWindowWorld> m_pWorld;
    std::unique_ptr<HDRMainWindow> w;
};

} // namespace

// A crop belongs to its photo: the next photo opened after a cropped save
// starts with no crop and is saved whole, while the crop window shows the
// kept crop again as long as the first photo stays open.
TEST_F(CropAcrossPhotos, NextPhotoStartsWithoutTheCrop)
{
    w->loadImage(writeDarkJpeg(file("wide.jpg"), 800, 600));
    ASSERT_NE(w->m_pExposureSeries, nullptr);

    // The first photo: the right side pulled in, the height follows.
    Helper::SRangedRectRel chosen;
    ASSERT_TRUE(saveThroughCropWindow(*w, file("first.tif"), [&](CCropWindow *crop) {
        CCropLabel *label = crop->CropLabel();
        pullRightSideIn(label, 4);
        chosen = label->Selection()->GetRel();
        crop->BottomControls()->SaveButton()->click();
    }));
    const QSize firstSize = savedSize(file("first.tif"));
    ASSERT_TRUE(firstSize.isValid());
    EXPECT_LT(firstSize.width(), 800);

    // Within the same photo the window comes back with that crop.
    Helper::SRangedRectRel again;
    ASSERT_TRUE(saveThroughCropWindow(*w, file("not-saved.tif"), [&](CCropWindow *crop) {
        again = crop->CropLabel()->Selection()->GetRel();
        crop->OnReject();
    }));
    EXPECT_NEAR(again.Left(), chosen.Left(), 1e-4);
    EXPECT_NEAR(again.Right(), chosen.Right(), 1e-4);
    EXPECT_NEAR(again.Top(), chosen.Top(), 1e-4);
    EXPECT_NEAR(again.Bottom(), chosen.Bottom(), 1e-4);

    // The next photo, taller than wide, is saved whole.
    w->loadImage(writeDarkJpeg(file("tall.jpg"), 560, 640));
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    ASSERT_EQ(w->m_pExposureSeries->GetResultSize(false), QSize(560, 640));
    ASSERT_TRUE(saveThroughCropWindow(*w, file("second.tif"), [&](CCropWindow *crop) {
        crop->BottomControls()->SaveButton()->click();
    }));
    EXPECT_EQ(savedSize(file("second.tif")), QSize(560, 640));
}
