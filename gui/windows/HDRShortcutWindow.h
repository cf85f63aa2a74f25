#pragma once
// The shortcut list: every keyboard shortcut in effect as an HTML page
// grouped by category, shown in a text browser and written to
// "shortcuts.html" in the per-user folder for the user's web browser. The
// page is built from the sequences the shortcut registry recorded while the
// windows looked their shortcuts up; the shortcuts file is never read here.

#include "gui/windows/HDRDialogs.h"

#include <QKeySequence>
#include <QSize>
#include <QString>

class CShortcutHelper;
class QPushButton;
class QTextBrowser;

class HDRShortcutWindow : public HDRInfoDialog
{
    Q_OBJECT
public:
    explicit HDRShortcutWindow(QWidget *parent);

    // Builds the page from the registry and shows it. A null registry only
    // empties the page text; the browser keeps what it showed.
    void CreateText(CShortcutHelper *registry);
    // Appends the entry of one name when the registry recorded sequences
    // for it; nothing otherwise.
    void AddShortcutEntryToText(const QString &category, const QString &name, const QString &description,
                                CShortcutHelper *registry);
    // Closes the window from code (reject).
    void CloseControlled();

    const QString &GetText() const { return m_sText; }
    // "<per-user folder>shortcuts.html".
    static QString PagePath();
    // Writes the page to the file through a temporary file renamed when
    // complete; false (and the old file untouched) when that fails.
    bool WritePage(const QString &path) const;
    // Fixed size of the text area on a screen of the given size: 0.7 x the
    // screen height wide and half as tall, shrunk in steps of 0.05 while it
    // is not lower than the screen is wide.
    static QSize TextSize(const QSize &screen);

public slots:
    void browserClicked();
    void confirmClicked();
    void done(int r) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString ShortcutText(const QKeySequence &sequence) const;

    QPushButton *m_pBrowserButton = nullptr;
    QPushButton *m_pCloseButton = nullptr;
    QTextBrowser *m_pTextBrowser = nullptr;
    QString m_sText;
    int m_iTextWidth = 0;
    int m_iTextHeight = 0;
};
