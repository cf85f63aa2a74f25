#pragma once
// The supported-camera window: the camera list as an HTML page (the total,
// the version line and one section per maker), narrowed to one maker by a
// combo box, and written to "rawformat.html" in the per-user folder for the
// desktop's browser. The rows, the page text and the view size come from
// camera_list (CameraList.h); this class only holds the widgets.

#include "gui/windows/HDRDialogs.h"

#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QPushButton;
class QTextBrowser;
namespace GUI {
class CComboBox;
}

class HDRRawformatWindow : public HDRInfoDialog
{
    Q_OBJECT
public:
    explicit HDRRawformatWindow(QWidget *parent);
    ~HDRRawformatWindow() override;

    // Appends the camera rows to m_CameraList and rebuilds m_ProducerList.
    void CreateData();
    // Rebuilds m_sText for the maker chosen in the combo box and shows it.
    void CreateText();
    // Closes the window from code (reject).
    void CloseControlled();

    const QString &GetText() const { return m_sText; }
    // "<per-user folder>rawformat.html".
    static QString PagePath();
    // Writes the page as last built to the file through a temporary file
    // renamed when complete. On failure the old file stays and the reason
    // is returned; empty on success.
    QString WritePage(const QString &path) const;
    // Replaces the message box that reports a failed export (tests); an
    // empty function restores the box.
    static void SetWarningHandler(std::function<void(const QString &title, const QString &text)> handler);

    QLabel *m_pProducerLabel = nullptr;
    GUI::CComboBox *m_pProducerComboBox = nullptr;
    QTextBrowser *m_pTextBrowser = nullptr;
    QPushButton *m_pBrowserButton = nullptr;
    QPushButton *m_pConfirmButton = nullptr;

public slots:
    void browserClicked();
    void confirmClicked();
    void producerSelected(int);
    void done(int r) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Warn(const QString &title, const QString &text);

    QString m_sText;
    int m_iTextBrowserWidth = 0;
    int m_iTextBrowserHeight = 0;
    QStringList m_CameraList;
    QStringList m_ProducerList;
};
