#pragma once
// The clickable thumbnail label of the exposure cards, the preset cards and
// the history: a framed label that reports clicks, double clicks and the
// mouse entering and leaving, and that can be highlighted with the theme's
// selection border.

#include <QLabel>

class HDRExposureLabel : public QLabel
{
    Q_OBJECT
public:
    explicit HDRExposureLabel(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    void SetFixedSize(int width, int height) { setFixedSize(width, height); }
    // Highlights (or not) and stores the state; nothing while the label is
    // not highlightable.
    void SetChecked(bool checked);
    bool IsChecked() const { return m_bChecked; }
    // The highlighted or the plain frame, without changing the state.
    void UpdateStyle(bool highlighted);

    bool m_bChecked = false;
    bool m_bHighlightable = true;
    // A click on a checked label leaves it checked.
    bool m_bStaysChecked = false;
    // Presses neither signal nor toggle.
    bool m_bIgnoreClicks = false;
    int m_iBorderWidth = 2;

signals:
    void clicked();
    void doubleClicked();
    void entered();
    void left();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
};

// A narrow label that only reports clicks.
class HDRExposureLabelWeightColor : public HDRExposureLabel
{
    Q_OBJECT
public:
    explicit HDRExposureLabelWeightColor(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
