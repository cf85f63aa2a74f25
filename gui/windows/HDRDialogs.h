#pragma once
// Bases of the application's windows and its two standard dialogs:
// GUI::CDialog (modal editors that tell accepted, rejected and closed by the
// program apart), HDRInfoDialog (tool and information windows with an
// optional information area mirroring the information dock), HDRMessageBox
// (a yes and a no button), HDRInputDialog, HDRFileDialog and _QTextBrowser.

#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QTextBrowser>

class QHBoxLayout;
class QVBoxLayout;
class QPushButton;

// A text browser that never shows a context menu.
class _QTextBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit _QTextBrowser(QWidget *parent = nullptr) : QTextBrowser(parent) {}

protected:
    void contextMenuEvent(QContextMenuEvent *) override {}
};

namespace GUI {

class CDialog : public QDialog
{
    Q_OBJECT
public:
    enum EResult { eACCEPTED = 0, eREJECTED = 1, eCONTROLLED_CLOSED = 2 };

    explicit CDialog(QWidget *parent);

    // Runs the dialog modally.
    EResult Show();
    // Closes a visible dialog from code; Show then returns eCONTROLLED_CLOSED.
    void CloseControlled();

protected:
    bool m_bClosedControlled = false;
};

} // namespace GUI

class HDRInfoDialog : public QDialog
{
    Q_OBJECT
public:
    explicit HDRInfoDialog(QWidget *parent);
    HDRInfoDialog(QWidget *parent, unsigned int windowFlags, bool modal);

    void Create(unsigned int windowFlags, bool modal);
    // The separator, the info button and the information text at the right.
    void CreateInfoArea();
    void Resize(bool centre);

    QHBoxLayout *m_pMainLayout = nullptr;
    QVBoxLayout *m_pInfoLayout = nullptr;
    QPushButton *m_pInfoButton = nullptr;
    _QTextBrowser *m_pInfoArea = nullptr;

signals:
    void showInfo(bool show);

public slots:
    void done(int r) override;
    void infoButtonClicked();

protected:
    void showEvent(QShowEvent *event) override;
};

class HDRMessageBox : public QMessageBox
{
    Q_OBJECT
public:
    // An empty yes text builds a box with the no button only.
    HDRMessageBox(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                  const QString &yes, const QString &no);

    bool YesClicked() const;
    void SetYesIsStandardButton();

    QPushButton *m_pYesButton = nullptr;
    QPushButton *m_pNoButton = nullptr;
};

class HDRInputDialog : public QInputDialog
{
    Q_OBJECT
public:
    HDRInputDialog(QWidget *parent, const QString &title, const QString &label, const QString &text,
                   const QString &ok, const QString &cancel);
};

class HDRFileDialog : public QFileDialog
{
    Q_OBJECT
public:
    HDRFileDialog(QWidget *parent, const QString &caption, const QString &folder, const QString &filter,
                  QFileDialog::FileMode mode, QFileDialog::Option option);
};
