// The user textures of the selective painter (slots 800..863, files
// "textures/sp_%03d.dat" of the per-user folder), their databases and their
// creation from the user's pictures. The logic lives in editors/textures/;
// these methods give it the window's dialogs, questions and progress.

#include "app/HDRMainWindow.h"

#include "core/runtime/MP_textures.h"
#include "editors/textures/TextureCreate.h"
#include "editors/textures/TextureDatabase.h"
#include "editors/textures/UserTextures.h"
#include "gui/base/HDRProgressThread.h"
#include "gui/windows/GuiMessages.h"
#include "images/ImageFileAccess.h"
#include "tools/HDROptionsWindow.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <iostream>

namespace {

// The image export and both database dialogs store and read their folder under this one key, so a
// folder chosen in one of them can become the starting point of another.
const QString kLastDialogPath = QStringLiteral("lastDialogPath");

// The titles reach translate() through a variable, so Qt's lupdate cannot collect them from the
// calls. A new title needs its entry under the context "ProgressWindowTitle" by another way, or it
// shows untranslated.
QString progressTitle(const char *text)
{
    return QCoreApplication::translate("ProgressWindowTitle", text);
}

// A texture or a texture database that could not be written (or a database
// that could not be read) is reported with the file and the reason.
void reportFailure(HDRMainWindow &window, const QString &text, const QString &file, const QString &reason)
{
    QString message = text + QLatin1Char('\n') + file;
    // An empty reason adds no line, so the notice then ends with the file name.
    if (!reason.isEmpty())
        message += QLatin1Char('\n') + reason;
    window.showNotice(HDRMainWindow::tr("Warnung"), message);
}

} // namespace

bool HDRMainWindow::SelectivePainterIsUserTexture(int slot) const
{
    return usertextures::IsUserTexture(m_sUserDataPath, slot);
}

void HDRMainWindow::SelectivePainterFreeTextures()
{
    usertextures::FreeSlots();
}

// Besides releasing the data this clears m_bTexturesLoaded, so the flag does not claim textures
// that are gone. The log shows the memory that is left after the release, in units of 1048576
// bytes: 3145728 bytes print as 3 MB.
void HDRMainWindow::FreeAllTextures()
{
    MP_UI_FreeTexturesData();
    m_bTexturesLoaded = false;
    std::cout << "FreeAllTextures - Texture Memory: " << MP_UI_GetTextureMemory() / 1048576.0 << " MB"
              << std::endl;
}

void HDRMainWindow::SelectivePainterLoadTextures()
{
    // LoadSlots supplies the pairs of name and slot, and the lambda hands each on to the window's
    // LoadTexture as a square with kSide on both edges.
    usertextures::LoadSlots([this](const QString &name, int slot) {
        LoadTexture(name, slot, usertextures::kSide, usertextures::kSide, 6, 1, 1, 1);
    });
}

void HDRMainWindow::SelectivePainterUpdateTextures()
{
    // Freeing comes before loading, so that a slot the load does not fill again is not left with
    // its former picture.
    SelectivePainterFreeTextures();
    SelectivePainterLoadTextures();
}

// ExportTexture runs the export and calls back through the seams for the dialog, the remembered
// folder and the writing. The lambdas hold references to locals of this method, so the seams must
// not be kept beyond the call.
int HDRMainWindow::SelectivePainterSaveUserTextureAsImage(QString path, int slot)
{
    usertextures::SExportSeams seams;
    seams.sUserFolder = m_sUserDataPath;
    seams.sRemembered = pathfromFolderSettings(kLastDialogPath);
    seams.sResultsFolder = m_pOptionsWindow ? m_pOptionsWindow->GetPath(HDROptionsWindow::eRESULTS) : QString();
    seams.saveDialog = [this](const QString &caption, const QString &proposal, const QString &filters,
                              QString *filter) {
        // The proposal is a full path. It is split because QFileDialog takes the folder in its
        // constructor and the file name through selectFile().
        const QFileInfo proposed(proposal);
        QFileDialog dialog(this, caption, proposed.absolutePath(), filters);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.selectFile(proposed.fileName());
        // The filter goes both ways: the caller's value is preselected here, and the user's choice
        // is written back after acceptance. A cancelled dialog leaves it unchanged.
        dialog.selectNameFilter(*filter);
        // A name typed without an extension gets the chosen filter's before
        // the dialog asks whether to replace an existing file.
        dialog.setDefaultSuffix(usertextures::ExportSuffix(*filter));
        // The suffix set above fits the first filter only. Without this connection, a user who
        // switches the filter and types a bare name would get the extension of the former one.
        connect(&dialog, &QFileDialog::filterSelected, &dialog,
                [&dialog](const QString &chosen) { dialog.setDefaultSuffix(usertextures::ExportSuffix(chosen)); });
        // An empty string stands for a cancelled dialog.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        *filter = dialog.selectedNameFilter();
        return dialog.selectedFiles().constFirst();
    };
    seams.remember = [this](const QString &file) { pathToFolderSettings(file, kLastDialogPath, true); };
    QString failedFile, reason;
    seams.write = [this, &failedFile, &reason](const QString &file, std::uint16_t *rgb48, int width, int height) {
        const bool written = SaveImageFile(file, rgb48, 100, false, nullptr, width, height, QString(), nullptr, &reason);
        // The file name doubles as the failure mark: it stays empty unless a write was tried and
        // failed, so a cancelled export brings up no notice below.
        if (!written)
            failedFile = file;
        return written;
    };
    const int result = usertextures::ExportTexture(path, slot, seams, tr("Textur als Bilddatei speichern"));
    if (!failedFile.isEmpty())
        reportFailure(*this, tr("Die Textur konnte nicht gespeichert werden:"), failedFile, reason);
    return result;
}

void HDRMainWindow::SelectivePainterCreateAllTexturesFromUserTextures()
{
    int result = usertextures::kOk;
    QString failedFile, reason;
    {
        // The inner block ends the progress object before the failure notice is shown, so the two
        // do not overlap.
        HDRProgressThread progress(1, 0);
        HDRProgressThread::OpenCategory(1, false);
        setProgressTitle(progressTitle("Texturen erzeugen"));
        HDRProgressThread::AddMessage(1, 0.0f);
        result = usertextures::FillEmptyCells(
            m_sUserDataPath, [](float v) { HDRProgressThread::AddMessage(1, v); }, &failedFile, &reason);
        // Lack of memory goes to the console alone, while kErrFailed gets a notice after the
        // block.
        if (result == usertextures::kErrMemory)
            std::cout << "SelectivePainterCreateAllTexturesFromUserTextures: no working memory" << std::endl;
        // The slots are reloaded whatever the result, so textures written before a failure still
        // show up. The two halves of SelectivePainterUpdateTextures are called singly to report
        // 0.9 between them.
        SelectivePainterFreeTextures();
        HDRProgressThread::AddMessage(1, 0.9f);
        SelectivePainterLoadTextures();
        HDRProgressThread::AddMessage(1, 1.0f);
    }
    if (result == usertextures::kErrFailed)
        reportFailure(*this, tr("Die Textur konnte nicht gespeichert werden:"), failedFile, reason);
}

// CreateUserTexture leads through the steps and uses the seams for dialogs, loading, writing and
// progress. Its result is returned unchanged, and a failed write is additionally reported to the
// user here.
int HDRMainWindow::SelectivePainterLoadAndCreateUserTexture(QString path, int slot)
{
    usertextures::SCreateSeams seams;
    seams.sUserFolder = m_sUserDataPath;
    seams.imageDialog = [this] { return ImageFileDialog(); };
    // The answer is returned as an index into aAnswers, with the number of answers meaning cancel.
    // With three answers, 0 to 2 are the answers, 3 is cancel and -1 means that no known button
    // was clicked. Code reading the result has to keep to this numbering.
    seams.ask = [this](const usertextures::SQuestion &q) {
        // The question carries untranslated keys, which are looked up under the context
        // "CExposureSeries". Moving them to another context would lose their translations.
        const auto tx = [](const QString &key) {
            return QCoreApplication::translate("CExposureSeries", key.toUtf8().constData());
        };
        QMessageBox box;
        box.setWindowTitle(GUI::ProgramName());
        box.setIcon(QMessageBox::Question);
        box.setStyleSheet(ReplaceStyleSheetCodes(usertextures::QuestionStyleSheet(), 0));
        box.setText(tx(q.sHeading));
        QString informative;
        // The pieces are joined without a separator, so spaces or line breaks between them have to
        // come from the texts themselves.
        for (const QString &key : q.aInformative)
            informative += tx(key);
        box.setInformativeText(informative);
        // The buttons are kept in the order of aAnswers, because QMessageBox may arrange them
        // differently on each platform. The index comes from this list, not from the position on
        // screen.
        QList<QPushButton *> answers;
        for (const QString &answer : q.aAnswers)
            answers << box.addButton(tx(answer), QMessageBox::ActionRole);
        // As the one button with the reject role it is also what Escape or closing the box
        // selects, so both count as cancel.
        QPushButton *cancel = box.addButton(tx(usertextures::CancelText()), QMessageBox::RejectRole);
        SetButtonStyleCancel(cancel);
        box.exec();
        const QAbstractButton *clicked = box.clickedButton();
        if (clicked == cancel)
            return int(answers.size());
        for (int i = 0; i < answers.size(); ++i)
            if (clicked == answers[i])
                return i;
        return -1;
    };
    seams.loadImage = [](const QString &file) { return LoadImageToFiBitmap(file, nullptr); };
    seams.reload = [this] { SelectivePainterUpdateTextures(); };
    QString failedFile, reason;
    seams.write = [&failedFile, &reason](const QString &file, const void *data, qint64 bytes) {
        const bool written = usertextures::WriteFileReplacing(file, data, bytes, &reason);
        if (!written)
            failedFile = file;
        return written;
    };
    // The progress window opens once the questions are answered and closes
    // before a failure is reported, or with this scope.
    std::unique_ptr<HDRProgressThread> progress;
    // The pointer is captured by reference: the first report creates the window, later ones find
    // it and just move the bar. If no progress is ever reported, no window appears.
    seams.progress = [this, &progress](float v) {
        if (!progress) {
            progress = std::make_unique<HDRProgressThread>(1, 0);
            HDRProgressThread::OpenCategory(1, false);
            setProgressTitle(progressTitle("Textur erzeugen"));
        }
        HDRProgressThread::AddMessage(1, v);
    };
    const int result = usertextures::CreateUserTexture(path, slot, seams);
    if (!failedFile.isEmpty()) {
        progress.reset();
        reportFailure(*this, tr("Die Textur konnte nicht gespeichert werden:"), failedFile, reason);
    }
    return result;
}

// ---- Texture databases ----

QString HDRMainWindow::TextureDatabaseLoadFileDialog()
{
    const QString single = m_pOptionsWindow ? m_pOptionsWindow->GetPath(HDROptionsWindow::eSINGLE) : QString();
    const QString presets = m_pOptionsWindow ? m_pOptionsWindow->GetPath(HDROptionsWindow::ePRESETS) : QString();
    const QString start = usertextures::DatabaseStartFolder(pathfromFolderSettings(kLastDialogPath), single, presets);
    const QString path = QFileDialog::getOpenFileName(this, tr("Texturdatenbank einladen"), start,
                                                      QStringLiteral("Texture Database (*.tdb)"));
    // The folder is remembered only if a file was chosen and the options set no eSINGLE folder.
    // With such a folder set, the shared key keeps its old value.
    if (!path.isEmpty() && single.isEmpty())
        pathToFolderSettings(path, kLastDialogPath, true);
    return path;
}

QString HDRMainWindow::TextureDatabaseSaveFileDialog()
{
    const QString single = m_pOptionsWindow ? m_pOptionsWindow->GetPath(HDROptionsWindow::eSINGLE) : QString();
    const QString presets = m_pOptionsWindow ? m_pOptionsWindow->GetPath(HDROptionsWindow::ePRESETS) : QString();
    const QString start =
        saveDialogFolder(usertextures::DatabaseStartFolder(pathfromFolderSettings(kLastDialogPath), single, presets));
    // The proposed name has no extension; SelectivePainterSaveTextureDatabase passes the answer
    // through WithDatabaseSuffix.
    const QString path = askSaveFileName(tr("Texturdatenbank speichern"), start + QStringLiteral("/My Texturdatabase"),
                                         QStringLiteral("Texture Database (*.tdb)"));
    if (!path.isEmpty() && single.isEmpty())
        pathToFolderSettings(path, kLastDialogPath, true);
    return path;
}

// An empty path means that the user is asked, while a given one skips the dialog. Cancelling ends
// in kErrNoPath with no notice.
int HDRMainWindow::SelectivePainterLoadTextureDatabase(QString path)
{
    if (path.isEmpty())
        path = TextureDatabaseLoadFileDialog();
    if (path.isEmpty())
        return usertextures::kErrNoPath;
    return LoadTextureDatabase(usertextures::WithDatabaseSuffix(path));
}

int HDRMainWindow::SelectivePainterSaveTextureDatabase(QString path)
{
    if (path.isEmpty())
        path = TextureDatabaseSaveFileDialog();
    if (path.isEmpty())
        return usertextures::kErrNoPath;
    return SaveTextureDatabase(usertextures::WithDatabaseSuffix(path));
}

// The path is used as it comes, so a caller that needs the database suffix has to add it first, as
// SelectivePainterSaveTextureDatabase does.
int HDRMainWindow::SaveTextureDatabase(QString path)
{
    if (path.isEmpty())
        return usertextures::kErrNoPath;
    int result = usertextures::kOk;
    QString reason;
    {
        HDRProgressThread progress(1, 0);
        // The number must be the same in OpenCategory and in the AddMessage calls that follow;
        // saving uses 29 and loading 30.
        HDRProgressThread::OpenCategory(29, false);
        setProgressTitle(progressTitle("Texturdatenbank speichern"));
        HDRProgressThread::AddMessage(29, 0.0f);
        result = usertextures::SaveDatabase(
            path, m_sUserDataPath, [](float v) { HDRProgressThread::AddMessage(29, v); }, &reason);
        HDRProgressThread::AddMessage(29, 1.0f);
    }
    // A notice appears for kErrFailed alone. Other codes are just returned, so the caller has to
    // handle them.
    if (result == usertextures::kErrFailed)
        reportFailure(*this, tr("Die Texturdatenbank konnte nicht gespeichert werden:"), path, reason);
    return result;
}

int HDRMainWindow::LoadTextureDatabase(QString path)
{
    if (path.isEmpty())
        return usertextures::kErrNoPath;
    int result = usertextures::kOk;
    QString reason;
    {
        // The block also covers the reloading of the slots, so the progress window stays open
        // until they are filled and is gone before a notice appears.
        HDRProgressThread progress(1, 0);
        HDRProgressThread::OpenCategory(30, false);
        setProgressTitle(progressTitle("Texturdatenbank einladen"));
        HDRProgressThread::AddMessage(30, 0.0f);
        result = usertextures::LoadDatabase(
            path, m_sUserDataPath, [](float v) { HDRProgressThread::AddMessage(30, v); }, &reason);
        HDRProgressThread::AddMessage(30, 1.0f);
        // The slots follow the files, whether or not they changed.
        SelectivePainterUpdateTextures();
    }
    if (result == usertextures::kErrFailed)
        reportFailure(*this, tr("Die Texturdatenbank konnte nicht eingeladen werden:"), path, reason);
    // This is the result of reading the database; the reloading of the slots does not change it.
    return result;
}
