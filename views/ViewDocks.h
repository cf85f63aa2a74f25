#pragma once
// The docks around the image preview, as far as the main window uses them:
// the exposure series and HDR operators of the loaded images, the EXIF data,
// the histogram, the information text, the compare view and the undo
// timeline. The EXIF, histogram and compare docks have their own files;
// the others' content grows with the views that fill them.

#include "gui/windows/HDRDockWidget.h"
#include "views/CCompareDockWidget.h"
#include "views/HDRExposureDockWidget.h"
#include "views/HDRExifDockwidget.h"
#include "views/HDRHistogramDockWidget.h"

#include <QString>

class QTextBrowser;

class HDROperatorDockWidget : public HDRDockWidget
{
    Q_OBJECT
public:
    HDROperatorDockWidget(const QString &title, QWidget *parent);
    void GetInfoText(QString &text) override { text.clear(); }
    // Every operator value back to its default.
    void ResetAllValues() {}
    void UpdateHDRContrastLabel() {}
};

class HDRInfoDockWidget : public HDRDockWidget
{
    Q_OBJECT
public:
    HDRInfoDockWidget(const QString &title, QWidget *parent);
    void GetInfoText(QString &text) override { text = m_sText; }
    void UpdateText(const QString &html);
    const QString &Text() const { return m_sText; }
    void SetIsTitleScreen(bool on) { m_bIsTitleScreen = on; }
    bool IsTitleScreen() const { return m_bIsTitleScreen; }
    void EnableFixedSize(bool on);
signals:
    void closeClicked();

private:
    QString m_sText;
    bool m_bIsTitleScreen = false;
    QTextBrowser *m_pBrowser = nullptr;
};

// The information dock that shows help texts; null until it exists.
extern HDRInfoDockWidget *g_pInfoDockWidget;

class HDRTimelineDockWidget : public HDRDockWidget
{
    Q_OBJECT
public:
    HDRTimelineDockWidget(const QString &title, QWidget *parent);
    void GetInfoText(QString &text) override { text.clear(); }
    void SetDefaultSizing(bool) {}
signals:
    void SigClosed();
};
