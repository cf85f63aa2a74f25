#pragma once
// A one-line plain-text label that gives up width before its text is cut:
// where the text does not fit, it is shown shortened in the middle with an
// ellipsis, and its tooltip holds the whole text. text() stays the whole
// text; the layout may shrink the label down to the ellipsis.

#include <QLabel>

namespace GUI {

class CElidingLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CElidingLabel(QWidget *parent = nullptr);

    // The text as it is painted at the label's width now: the whole text
    // while it fits, else shortened in the middle.
    QString ShownText() const;
    bool IsElided() const { return ShownText() != text(); }

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The tooltip holds the whole text exactly while it is shortened.
    void updateToolTip();
    QString m_sToolTipSet;
};

} // namespace GUI
