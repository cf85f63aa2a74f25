#pragma once
// The settings, batch, statistics and benchmark windows, as far as the main
// window builds them at start.

#include "tools/HDROptionsWindow.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QLineEdit;
class QListWidget;

// The batch window. As far as it is built, it is the image browser: a
// folder's pictures, one series each, of which the user opens one as a
// project. Batch processing itself arrives with its own window content.
class HDRBatchWindow : public QDialog
{
    Q_OBJECT
public:
    // The main window, the HDR operator dock and the presets dock.
    HDRBatchWindow(QWidget *parent, QWidget *operatorDock, QWidget *presetsDock);

    // 0 batch processing ("Stapelverarbeitung"), otherwise the image browser
    // ("Bilddaten-Browser").
    void setWindowMode(int mode);
    int windowMode() const { return m_iWindowMode; }
    // 1 fusion (HDR) output, 0 post-processing output.
    void setHDRMode(int mode) { m_iHDRMode = mode; }
    int hdrMode() const { return m_iHDRMode; }
    // A dropped folder: the browser's source folder for its next run.
    void setDragDropFolder(const QString &folder);
    QString sourceFolder() const;

    // Runs the window modally; the choices of an earlier run are forgotten
    // first. Tests replace the user with SetModalRunner.
    int exec() override;
    static void SetModalRunner(std::function<int(HDRBatchWindow &)> runner);

    // What the browser chose: the files of the series opened as a project,
    // and a plain file list. Both are empty when it was closed without a
    // choice.
    QStringList m_slChosenSeries;
    QStringList m_slChosenFiles;

public slots:
    // Fills the list with the pictures of the source folder, by name.
    void refreshList();
    // Opens the selected picture's series as a project and closes.
    void openSelectedAsProject();

private:
    int m_iWindowMode = 0;
    int m_iHDRMode = 0;
    QLineEdit *m_pFolderEdit = nullptr;
    QListWidget *m_pList = nullptr;
};

class HDRStatisticWindow : public QDialog
{
    Q_OBJECT
public:
    explicit HDRStatisticWindow(QWidget *parent) : QDialog(parent) {}
};

class HDRBenchmarkWindow : public QDialog
{
    Q_OBJECT
public:
    explicit HDRBenchmarkWindow(QWidget *parent) : QDialog(parent) {}
};
