#pragma once
// A small dialog that offers the 56 gradient presets ("Gradient01" to
// "Gradient56" of the icon theme) as picture buttons, eight per row, and
// remembers which one the user clicked.

#include "gui/windows/HDRDialogs.h"

#include <array>

class QPushButton;

class HDRGradientWindow : public HDRInfoDialog
{
    Q_OBJECT
public:
    static constexpr int kPresetCount = 56;
    static constexpr int kPerRow = 8;

    explicit HDRGradientWindow(QWidget *parent);

    // Index 0..55 of the preset clicked since the window was last shown;
    // -1 when none was.
    int GetChosenIndex() const { return m_iChosenIndex; }
    QPushButton *GetPresetButton(int index) const;
    // Closes the window from code (reject).
    void CloseControlled();

public slots:
    void gradientButtonClicked();
    void confirmClicked();
    void done(int r) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    int m_iChosenIndex = -1;
    std::array<QPushButton *, kPresetCount> m_apPresetButtons{};
    QPushButton *m_pCloseButton = nullptr;
};
