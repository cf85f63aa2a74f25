#pragma once
// The program's one top-level window. This is the shell that start-up
// builds and shows: the per-user folder, the usage counters, the theme and
// its style-sheet engine, the rescue save and the hand-over of files the
// program is asked to open. Docks, menus, tool bars and the tool windows
// are built on top of it.

#include "app/StyleSheetEngine.h"
#include "gui/base/AppServices.h"

#include <QMainWindow>
#include <QString>

class QAction;
class HDRStatistic;

class HDRMainWindow : public QMainWindow, public IMainWindowServices
{
    Q_OBJECT
public:
    // The int is accepted and not used; startMessage is what the program
    // was asked to open before the window existed; operatingSystem is the
    // platform description for reports. The window is created hidden.
    HDRMainWindow(int, QString startMessage, QString operatingSystem);
    ~HDRMainWindow() override;

    // ---- Style-sheet engine (the theme is the five style fields below) ----
    QString RGBToHexString(int r, int g, int b, float factor) const;
    QString RGBToString(int r, int g, int b, float factor) const;
    QString ReplaceStyleSheetCodefromColor(QString sheet, int r, int g, int b, bool round, int groups) const;
    // Every code resolved from the current theme; the int has no effect.
    QString ReplaceStyleSheetCodes(const QString &sheet, int) const override;
    // Loads ":/styles/style_flat.css", resolves it and applies it to the
    // window (and so to everything parented to it); an unreadable resource
    // leaves the current sheet.
    void setStyleSheetFromCSS();
    SStyleState StyleState() const;

    // ---- Files and projects ----
    // Opens what the text names (image, project, add-on or host list file);
    // nothing for an empty text. Opening arrives with the project code.
    virtual void InterpretReceivedMessage(const QString &message, bool atStart);
    // Saves the current work as the project `path` while there is work to
    // save (saveProjectAsAct enabled): the path becomes the current project
    // path. True only when the project was written.
    bool SaveProjectFromFilePath(const QString &path);

    // ---- What the widget library asks of the main window ----
    bool IsShowInfoActChecked() const override { return false; }
    void SetShowInfoActChecked(bool) override {}
    void ShowInfoClickedExternal(bool) override {}
    QRect GetWindowGeometry() const override { return frameGeometry(); }
    void SetRadiusText(const QString &) override {}

    QAction *saveProjectAsAct = nullptr;
    HDRStatistic *m_pHDRStatistic = nullptr;

    int m_iStyleCode = 2;
    int m_iStyleColor = 0x5f5f5f;
    bool m_bStyleBorder = false;
    int m_iStyleFontSize = 1;
    QString m_sStyleFontFamily;

    QString m_sProjectPath;
    QString m_sUserDataPath;
    QString m_sOperatingSystemText;
    unsigned m_uiStartTimeUtc = 0;

protected:
    // Writes the project to m_sProjectPath; true when written. The shell
    // has no work to save yet.
    virtual bool saveProject();
};

// The main window, or null before it is built and after it is destroyed.
extern HDRMainWindow *g_pHDRMainWindow;
