#pragma once
// The top panel of the RAW adjustment window's right column: the histogram
// of the shown preview and the colour under the mouse (a swatch and
// read-only RGB and HSL fields).

#include "gui/widgets/GUI_SectionFrame.h"
#include "gui/widgets/ImageBuffer.h"

#include <QColor>
#include <QLabel>
#include <QSize>

class QBoxLayout;
struct SRawModuleImageParam;

namespace GUI {
class CColorElement;
} // namespace GUI

// Red, green, blue and luminance histograms of a 16-bit RGB picture,
// rendered by the calculation core into a picture of the given size (its
// width is the number of bins).
class CRawModuleHistogramm : public QLabel
{
    Q_OBJECT
public:
    CRawModuleHistogramm(const QSize &size, QWidget *parent);

    // Background and frame only.
    void Init();
    // A picture without a valid buffer, or a failed rendering, keeps the
    // previous histogram.
    void Update(const SRawModuleImageParam &param);

private:
    bool Reserve();
    void ShowBuffer();

    QSize m_Size;
    Helper::CGrowingBuffer<unsigned int> m_uiBuffer;
};

class CRawModuleTopControls : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    explicit CRawModuleTopControls(QWidget *parent);
    ~CRawModuleTopControls() override;

    void Init();
    void Update() {}
    void SetColorField(const QColor &col, bool force);
    // The preview view calls it whenever it shows a new picture.
    void UpdateHistogramm(const SRawModuleImageParam &param);

    CRawModuleHistogramm *Histogramm() const { return m_pHistogramm; }
    GUI::CColorElement *RGBElement() const { return m_pRGBElement; }
    GUI::CColorElement *HSLElement() const { return m_pHSLElement; }
    QLabel *ColorFieldLabel() const { return m_pColorFieldLabel; }
    QColor ColorField() const { return m_colColorField; }

signals:
    void SigUpdate(quint32 flags);

public slots:
    // Off the image (not valid) the fields turn disabled and black.
    void OnSetMouseColor(bool valid, QColor col);

private:
    void CreateColorField(QBoxLayout *layout);

    CRawModuleHistogramm *m_pHistogramm = nullptr;
    GUI::CColorElement *m_pRGBElement = nullptr;
    GUI::CColorElement *m_pHSLElement = nullptr;
    QLabel *m_pColorFieldLabel = nullptr;
    QPixmap *m_pColorFieldPixmap = nullptr;
    QColor m_colColorField;
};
