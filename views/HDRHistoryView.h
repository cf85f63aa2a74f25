#pragma once
// The history browser: the saved projects and the opened images of the
// history, newest first, each with its thumbnail and the time it was made.
// A double click chooses an entry and closes the browser; the main window
// reads the choice after exec(). The entries themselves live in files that
// the main window writes and reads; the browser reaches them through the
// services it is given.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class CShortcutHelper;
class QListWidget;
class QListWidgetItem;
class QPushButton;

struct SHistoryViewServices {
    // Fills the valid project and image entries (paths of entry files).
    std::function<void(QStringList *projects, QStringList *images)> lists;
    // The date and time an entry was made, as shown under its name.
    std::function<QString(const QString &entryPath)> timeDate;
    // Deletes the whole history.
    std::function<void()> clearAll;
    // The safety question before deleting; true to go on.
    std::function<bool(const QString &text)> confirm;
};

class HDRHistoryView : public QDialog
{
    Q_OBJECT
public:
    explicit HDRHistoryView(QWidget *parent);
    void CreateShortcuts(CShortcutHelper *) {}

    void SetServices(SHistoryViewServices services) { m_Services = std::move(services); }
    // The entry chosen by the last double click; empty when none was chosen.
    QString ChosenEntryPath() const { return m_sChosenEntryPath; }
    // The next showing starts at the beginning of the project (true) or
    // image (false) list.
    void ResetPosition(bool projects);
    void CloseControlled() { close(); }

    QListWidget *ProjectList() const { return m_pProjects; }
    QListWidget *ImageList() const { return m_pImages; }
    QPushButton *ClearButton() const { return m_pClearButton; }

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void entryDoubleClicked(QListWidgetItem *item);
    void clearClicked();

private:
    void Rebuild();
    void Fill(QListWidget *list, const QStringList &entries, bool &resetPosition);

    SHistoryViewServices m_Services;
    QListWidget *m_pProjects = nullptr;
    QListWidget *m_pImages = nullptr;
    QPushButton *m_pClearButton = nullptr;
    QString m_sChosenEntryPath;
    bool m_bResetProjects = true;
    bool m_bResetImages = true;
};
