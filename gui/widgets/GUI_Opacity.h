#pragma once
// Widgets that paint themselves with an opacity, so a panel can fade them:
// the mix-in COpacityBase over any Qt widget class, and the label and group
// box built on it.

#include <QGroupBox>
#include <QLabel>
#include <QString>

class QPaintEvent;
class QShowEvent;

namespace GUI {

template <typename T> class COpacityBase : public T
{
public:
    using T::T;
    float GetOpacity() const { return m_fOpacity; }
    // Stores the opacity; the caller repaints.
    void SetOpacityValue(float opacity) { m_fOpacity = opacity; }

protected:
    float m_fOpacity = 1.0f;
};

class COpacityLabel : public COpacityBase<QLabel>
{
    Q_OBJECT
public:
    COpacityLabel(const QString &text, QWidget *parent);
    // Applied when the label is next shown.
    void SetStyleSheet(const QString &style) { m_sStyleSheet = style; }
    const QString &GetStoredStyleSheet() const { return m_sStyleSheet; }

protected:
    void showEvent(QShowEvent *event) override;
    // Only the text, at the top left of the contents, word-wrapped.
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_sStyleSheet;
};

class COpacityGroupBox : public COpacityBase<QGroupBox>
{
    Q_OBJECT
public:
    explicit COpacityGroupBox(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace GUI
