#pragma once
// The docks around the image preview, as far as the main window uses them:
// the exposure series and HDR operators of the loaded images, the EXIF data,
// the histogram, the information text, the compare view and the undo
// timeline. Their content grows with the views that fill them.

#include "gui/windows/HDRDockWidget.h"

#include <QString>

class QTextBrowser;

class HDRExposureDockWidget : public HDRDockWidget
{
    Q_OBJECT
public:
    HDRExposureDockWidget(const QString &title, QWidget *parent);
    void GetInfoText(QString &text) override { text.clear(); }
};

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

class HDRExifDockwidget : public HDRDockWidget
{
    Q_OBJECT
public:
    HDRExifDockwidget(const QString &title, QWidget *parent);
    void GetInfoText(QString &text) override { text.clear(); }
signals:
    void closeClicked();
};

class HDRHistogramDockWidget : public HDRDockWidget
{
    Q_OBJECT
public:
    HDRHistogramDockWidget(const QString &title, QWidget *parent);
    void GetInfoText(QString &text) override { text.clear(); }
signals:
    void closeClicked();
    void updateHistogram();
    void showHistogram();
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

class CCompareDockWidget : public HDRDockWidget
{
    Q_OBJECT
public:
    explicit CCompareDockWidget(QWidget *parent);
    void GetInfoText(QString &text) override { text.clear(); }
    void SetDefaultSizing(bool) {}
signals:
    void SigClosed();
};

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
