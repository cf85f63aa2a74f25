#pragma once
// The frames that group the controls of the editors' panels: the outer
// frame styled by the application style sheet ("QFrame#GlobalFrame") and the
// inner frame with a thin border in the theme's border colour.

#include <QFrame>

namespace GUI {

class CGlobalSectionFrame : public QFrame
{
    Q_OBJECT
public:
    explicit CGlobalSectionFrame(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};

class CLocalSectionFrame : public QFrame
{
    Q_OBJECT
public:
    explicit CLocalSectionFrame(QWidget *parent = nullptr);

protected:
    // Sets the border rule with the current theme's colour.
    void showEvent(QShowEvent *event) override;
};

} // namespace GUI
