#pragma once
// The dock that shows a read-only HTML text: the help for the window or
// control the user works with (the information dock) or, in a second
// instance, the start screen. With fixed size on, its size follows its
// docking place: a strip 193 pixels high at the top or bottom, a column 312
// wide at the sides, at least 312 x 200 when floating. The start screen
// shows the middle of its content and never scrolls.

#include "gui/base/AppServices.h"
#include "gui/windows/HDRDockWidget.h"

#include <QString>

class QTextBrowser;
class QUrl;

class HDRInfoDockWidget : public HDRDockWidget, public IInfoDockServices
{
    Q_OBJECT
public:
    HDRInfoDockWidget(const QString &title, QWidget *parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HDRInfoDockWidget() override;

    QSize sizeHint() const override;
    void GetInfoText(QString &text) override { Q_UNUSED(text); }

    // Stores the text and shows it as HTML.
    void UpdateText(const QString &html) override;
    // Reads the pictures of the text into its document, as laying the text
    // out would; the document keeps them until the text changes, so the
    // first layout finds them read. Returns how many pictures the document
    // holds, which PreloadedPictures reports afterwards (-1 before).
    int PreloadPictures();
    int PreloadedPictures() const { return m_iPreloadedPictures; }
    const QString &Text() const { return m_sText; }
    void SetIsTitleScreen(bool on) { m_bTitleScreen = on; }
    bool IsTitleScreen() const { return m_bTitleScreen; }
    // On: the size follows the docking place at once; off: any size down to
    // 1 x 1.
    void EnableFixedSize(bool on);
    bool IsFixedSize() const { return m_bFixedSize; }
    QTextBrowser *TextView() const { return m_pTextView; }

    // What dialogs ask of the information dock.
    QString GetInfoHtml() const override;
    void SetDockVisible(bool visible) override { setVisible(visible); }

signals:
    void closeClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void ApplyFixedSize();
    void CentreTitleScreen();
    void LinkClicked(const QUrl &url);

    QTextBrowser *m_pTextView = nullptr;
    QString m_sText;
    bool m_bFixedSize = false;
    bool m_bTitleScreen = false;
    int m_iPreloadedPictures = -1;
};

// The information dock that shows help texts; null until the main window
// sets it.
extern HDRInfoDockWidget *g_pInfoDockWidget;
