#pragma once
// The colour wheel page of the painter's central area: a hue and
// saturation disc on which a click picks a colour for the index it was
// opened with.

#include <QColor>
#include <QWidget>

class CSePa_ColorWheel : public QWidget
{
    Q_OBJECT

public:
    explicit CSePa_ColorWheel(QWidget *parent = nullptr);

    // Stores the index and the colour the marker is placed on; nothing is
    // redrawn until the next show or resize.
    void Init(int index, const QColor &colour);

signals:
    void SigColorSelect(int index, QColor colour);
    void SigClose();

public slots:
    void OnClose();

private:
    int m_iIndex = 0;
    QColor m_Color{0, 0, 0, 0};
};
