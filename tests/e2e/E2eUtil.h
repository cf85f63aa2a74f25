#pragma once
// Helpers of the end-to-end tests: the answering of the modal dialogs the
// main window opens while a step runs, the shown main window with the
// folder its screenshots go to, and the choice of a sharpening preset.

#include "app/HDRMainWindow.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/windows/HDRDialogs.h"
#include "processing/HDRPostProcessingDockWidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "editors/crop/CropWindow.h"
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <FreeImage.h>

#include <cmath>
#include <memory>

namespace e2etest {

// A copy of the photograph `source` in `folder`, under its own file name,
// scaled down to at most `pixels` (one megapixel unless told; sides at
// least 500 pixels, below which opened pictures are enlarged, so 0 gives
// 500 x 500): the road's
// steps then run on a real photograph at the cost of a small one. Empty
// when it cannot be made.
// The size of the photograph of the roads whose checks hold at any size
// (a saved result against its kernel alone, a grey or changed picture, the
// language of the texts): a third of a megapixel, the short side still at
// 500 pixels or above.
constexpr double kRoadPixels = 0.33e6;

inline QString smallPhoto(const QString &source, const QString &folder, double pixels = 1.0e6)
{
    const QByteArray name = QFile::encodeName(source);
    FIBITMAP *full = FreeImage_Load(FreeImage_GetFileType(name.constData(), 0), name.constData(), 0);
    if (!full)
        return QString();
    const double w = FreeImage_GetWidth(full), h = FreeImage_GetHeight(full);
    const double scale = std::min(1.0, std::sqrt(pixels / (w * h)));
    FIBITMAP *small = FreeImage_Rescale(full, int(std::max(500.0, w * scale)), int(std::max(500.0, h * scale)),
                                        FILTER_BILINEAR);
    FreeImage_Unload(full);
    if (!small)
        return QString();
    const QString target = folder + "/" + QFileInfo(source).fileName();
    const bool saved = FreeImage_Save(FIF_JPEG, small, QFile::encodeName(target).constData(), JPEG_QUALITYSUPERB) != 0;
    FreeImage_Unload(small);
    return saved ? target : QString();
}

// Answers `dialog` from the event loop: `file` is typed into its name box,
// as a user would, and accepted in the same step; an empty name cancels the
// dialog. The dialog fills in its own start name from events queued when it
// is shown (and from its folder listing, which a thread reads): nothing of
// that can come between the typing and the accept.
inline void answerFileDialog(QFileDialog *dialog, const QString &file)
{
    QPointer<QFileDialog> answered = dialog;
    QTimer::singleShot(0, [answered, file] {
        if (!answered)
            return;
        if (file.isEmpty()) {
            answered->reject();
            return;
        }
        if (auto *name = answered->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->setText(file);
        else
            answered->selectFile(file);
        // accept() is protected: called through the meta-object, at once.
        QMetaObject::invokeMethod(answered.data(), "accept", Qt::DirectConnection);
    });
}

// Watches for the modal dialogs the window opens while a step runs: each
// file dialog is answered once with the next queued file name (none left:
// cancelled); any other modal window goes to answerOther() on every tick
// it is up.
class DialogAnswerer
{
public:
    DialogAnswerer()
    {
        m_timer.setInterval(25);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
        m_timer.start();
    }
    virtual ~DialogAnswerer() = default;
    DialogAnswerer(const DialogAnswerer &) = delete;
    DialogAnswerer &operator=(const DialogAnswerer &) = delete;

    QStringList m_lFiles; // names for the coming file dialogs, in order
    QStringList m_lTexts; // texts of the message boxes met

protected:
    virtual void answerOther(QWidget *modal) = 0;

    // Our own message box or a Qt one, answered with its yes button (else
    // its only, or first, button); `keepText`: its text goes to m_lTexts.
    void answerWithYes(QWidget *modal, bool keepText)
    {
        if (auto *own = qobject_cast<HDRMessageBox *>(modal)) {
            if (keepText)
                m_lTexts << own->text();
            (own->m_pYesButton ? own->m_pYesButton : own->m_pNoButton)->click();
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            if (keepText)
                m_lTexts << box->text();
            QAbstractButton *yes = box->button(QMessageBox::Yes);
            if (!yes && !box->buttons().isEmpty())
                yes = box->buttons().first();
            if (yes)
                yes->click();
        }
    }

private:
    void answer()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            if (dialog == m_pAnswered)
                return;
            m_pAnswered = dialog;
            answerFileDialog(dialog, m_lFiles.isEmpty() ? QString() : m_lFiles.takeFirst());
        } else if (auto *crop = qobject_cast<CCropWindow *>(modal)) {
            // Saving the result shows the crop window first (an option that
            // is on by default): the user saves without cropping.
            QMetaObject::invokeMethod(crop, "OnAccept", Qt::QueuedConnection);
        } else if (modal) {
            answerOther(modal);
        }
    }
    QTimer m_timer;
    QPointer<QFileDialog> m_pAnswered;
};

// A new main window, shown at 1600 x 1000 with its first events run.
inline std::unique_ptr<HDRMainWindow> shownWindow()
{
    auto w = std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("test system"));
    w->resize(1600, 1000);
    w->show();
    QCoreApplication::processEvents();
    return w;
}

// Closes the window of a test and forgets the open-file answer it set.
inline void closeWindow(std::unique_ptr<HDRMainWindow> &w)
{
    w.reset();
    HDRMainWindow::SetOpenFilesDialog({});
}

// The folder `name` in the build folder, made if missing, with a closing
// slash: where the screenshots of a test go.
inline QString shotsFolder(const QString &name)
{
    const QString folder = QStringLiteral(MP_BUILD_DIR) + "/" + name + "/";
    QDir().mkpath(folder);
    return folder;
}

// Brings the sharpening preset `number` into the panel's preset box, as a
// user does: the category buttons are clicked in turn until the box lists
// it. Its index in the box; -1 when no category holds it.
inline int sharpenPresetIndex(HDRPostProcessingDockWidget *dock, int number)
{
    QComboBox *box = dock->m_pSharpenPresetComboBox;
    for (QPushButton *category :
         {dock->m_pSharpenPresetCat1Button, dock->m_pSharpenPresetCat2Button, dock->m_pSharpenPresetCat3Button,
          dock->m_pSharpenPresetCat4Button, dock->m_pSharpenPresetCat5Button, dock->m_pSharpenPresetCat6Button,
          dock->m_pSharpenPresetCat7Button}) {
        if (box->findData(number) >= 0)
            break;
        if (category)
            category->click();
    }
    return box->findData(number);
}

} // namespace e2etest
