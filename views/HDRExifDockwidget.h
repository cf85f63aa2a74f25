#pragma once
// The EXIF dock: one collapsible box per metadata category with the
// category's table, and a button that opens a web map at the master
// image's GPS position.

#include "gui/windows/HDRDockWidget.h"

#include <QMap>
#include <QPair>
#include <QString>
#include <QUrl>

class CExposure;
class HDRCollapsible;
class QPushButton;
class QTextBrowser;

class HDRExifDockwidget : public HDRDockWidget
{
    Q_OBJECT
public:
    // Where the web map lies; the position follows as "#map=17/<lat>/<lon>".
    static const char *const pcMAP_BASE_URL;

    HDRExifDockwidget(const QString &title, QWidget *parent, Qt::WindowFlags flags = Qt::WindowFlags());

    void UpdateExif(CExposure *exposure);
    // Boxes 0 and 1 open, the others collapsed, without signals.
    void ShowDefaultCategories();
    void GetInfoText(QString &text) override { (void)text; }

    // The web-map address of an exposure's GPS position; empty when the
    // exposure has no complete position.
    static QUrl MapUrl(const CExposure *exposure);

    HDRCollapsible *CategoryBox(int i) const { return i >= 0 && i < 8 ? m_apCategoryBoxes[i] : nullptr; }
    QTextBrowser *CategoryText(int i) const { return i >= 0 && i < 8 ? m_apCategoryTexts[i] : nullptr; }
    QPushButton *GpsButton() const { return m_pGpsButton; }

signals:
    void closeClicked();

public slots:
    void resizeContent();
    void gpsButtonClicked();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    HDRCollapsible *m_apCategoryBoxes[8] = {};
    QTextBrowser *m_apCategoryTexts[8] = {};
    QPushButton *m_pGpsButton = nullptr;
    // The shown exposure's metadata (titles, tables); valid once m_bHasExif.
    QPair<QMap<quint32, QString>, QMap<quint32, QString>> m_Exif;
    bool m_bHasExif = false;
};
