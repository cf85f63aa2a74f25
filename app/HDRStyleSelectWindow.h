#pragma once
// The colour-theme window: a colour field painted by the calculation core,
// a swatch of the picked colour, and the "helles Design" and "rundes
// Design" check boxes. The caller sets the stored colour and round flag
// with SetData, runs the window and reads the committed pair afterwards;
// only the confirm button changes it. The window never touches the style
// settings itself.

#include "gui/windows/HDRDialogs.h"

#include <QLabel>

#include <cstdint>
#include <vector>

class QCheckBox;
class QPushButton;

// A picture label that reports presses and drags as fractions of its size,
// each kept inside [0.001, 0.999] so that the marker never leaves the field.
class HDRStyleColorLabel : public QLabel
{
    Q_OBJECT
public:
    explicit HDRStyleColorLabel(QWidget *parent = nullptr) : QLabel(parent) {}
    // The fraction a mouse position gives on a side of `length` pixels.
    static float Fraction(qreal position, int length);

signals:
    void valueSelected(float x, float y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void report(QMouseEvent *event);
};

class HDRStyleSelectWindow : public HDRInfoDialog
{
    Q_OBJECT
public:
    explicit HDRStyleSelectWindow(QWidget *parent);
    ~HDRStyleSelectWindow() override;

    // The stored theme colour (0xRRGGBB) and round flag; called before
    // every opening.
    void SetData(int colour, bool round);

    int CommittedColor() const { return m_iCommittedColor; }
    bool CommittedRound() const { return m_bCommittedRound; }
    int WorkingColor() const { return m_iWorkingColor; }
    float FieldX() const { return m_fFieldX; }
    float FieldY() const { return m_fFieldY; }

    static constexpr int kFieldWidth = 350;
    static constexpr int kFieldHeight = 150;
    static constexpr int kSwatchSize = 150;

    HDRStyleColorLabel *m_pColorSelectLabel = nullptr;
    HDRStyleColorLabel *m_pColorLabel = nullptr;
    QCheckBox *m_pBorderCheckBox = nullptr;
    QCheckBox *m_pBrightCheckBox = nullptr;
    QPushButton *m_pDiscardButton = nullptr;
    QPushButton *m_pConfirmButton = nullptr;

public slots:
    void styleColorSelected(float x, float y);
    void brightCheckBoxClicked();
    void borderCheckBoxClicked();
    void discardClicked();
    void confirmClicked();
    void done(int r) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void updateColorSelectLabel(float x, float y);

    int m_iCommittedColor = 0x5f5f5f;
    bool m_bCommittedRound = false;
    int m_iWorkingColor = 0x5f5f5f;
    bool m_bWorkingRound = false;
    float m_fFieldX = 0.5f;
    float m_fFieldY = 0.5f;
    // The field's picture, reused by every repaint.
    std::vector<std::uint32_t> m_Field;
};
