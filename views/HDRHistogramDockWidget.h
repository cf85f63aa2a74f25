#pragma once
// The histogram dock: five check boxes choose what the histogram draws and
// a 270 x 160 picture shows it. The main window draws the picture; the dock
// asks for a redraw on every toggle (updateHistogram) and for the large
// view on a click on the picture (showHistogram).

#include "gui/windows/HDRDockWidget.h"

#include <QLabel>

class QCheckBox;

// A label that reports presses of any mouse button.
class _QLabel : public QLabel
{
    Q_OBJECT
public:
    explicit _QLabel(QWidget *parent) : QLabel(parent) {}
    ~_QLabel() override = default;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

class HDRHistogramDockWidget : public HDRDockWidget
{
    Q_OBJECT
public:
    HDRHistogramDockWidget(const QString &title, QWidget *parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HDRHistogramDockWidget() override;

    void SetPixmap(const QPixmap &pixmap);
    void GetInfoText(QString &text) override { (void)text; }

    // Read by the main window, in this order.
    QCheckBox *m_pLuminanceCheckBox = nullptr;
    QCheckBox *m_pRedCheckBox = nullptr;
    QCheckBox *m_pGreenCheckBox = nullptr;
    QCheckBox *m_pBlueCheckBox = nullptr;
    QCheckBox *m_pCumulativeCheckBox = nullptr;
    _QLabel *m_pHistogramLabel = nullptr;

signals:
    void updateHistogram();
    void showHistogram();
    void closeClicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void checkBoxToggled();
    void labelClicked();
};
