#pragma once
// The scroll area of the editors' panels; with a border it draws a thin
// frame in the theme's border colour.

#include <QScrollArea>

namespace GUI {

class CScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    CScrollArea(QWidget *parent, bool withBorder);

protected:
    // With border: sets the border rule with the current theme's colour on
    // every show. Without: the style sheet stays as it was given.
    void showEvent(QShowEvent *event) override;

private:
    bool m_bWithBorder = false;
};

} // namespace GUI
