/*
 * Declares a widget in which m_Color is the value that fields and swatch display. Set() changes it
 * from the program without emitting SigValueChanged() itself, while a change reported by a field
 * passes through OnComponentChanged() and does emit it.
 */
#pragma once
// A colour display and editor: three numeric component fields (red, green,
// blue or hue, saturation, lightness) and an optional colour swatch.

#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QSize>
#include <QWidget>

#include <array>
#include <memory>

class QHBoxLayout;

namespace GUI {

class CSpinBoxExt;

class CColorElement : public QWidget
{
    Q_OBJECT
public:
    enum EMode
    {
        eMODE_RGB = 0,
        eMODE_HSL = 1,
        // Creates no component fields, which leaves at most the swatch.
        eMODE_NONE = 2,
    };

    class CNestedColorFieldLabel : public QLabel
    {
    public:
        explicit CNestedColorFieldLabel(QWidget *parent) : QLabel(parent) {}

    protected:
        void showEvent(QShowEvent *event) override;
    };

    // Copied by Construct(), so a new value affects only elements created afterwards.
    static QColor colDEFAULT_COLOR;

    CColorElement(EMode mode, const QSize &swatchSize, QWidget *parent);
    CColorElement(EMode mode, bool withSwatch, QWidget *parent);

    void Set(const QColor &colour, bool = false);
    QColor Get() const { return m_Color; }
    void SetReadOnly(bool on);
    void SetEnabled(bool on) { setEnabled(on); }
    bool AreComponensValid() const;
    bool IsColorFieldVald() const;
    void UpdateColorComponents();
    void UpdateColorField();
    // The index must lie in 0 to 2; the result is null in eMODE_NONE.
    CSpinBoxExt *GetComponent(int i) const { return m_Components[size_t(i)]; }
    // Null when the swatch size was empty or there was no main window at construction.
    QLabel *GetColorField() const { return m_pColorField; }

signals:
    void SigValueChanged();

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void OnComponentChanged();

private:
    void Construct(EMode mode, const QSize &swatchSize);
    CSpinBoxExt *CreateComponent(int max, const QString &componentStyle);
    void CreateColorField(QHBoxLayout *layout, const QSize &size);

    EMode m_eMode = eMODE_RGB;
    QColor m_Color;
    // Either all set or all null, in the order the mode names its components.
    std::array<CSpinBoxExt *, 3> m_Components{};
    CNestedColorFieldLabel *m_pColorField = nullptr;
    std::unique_ptr<QPixmap> m_pColorPixmap;
};

} // namespace GUI
