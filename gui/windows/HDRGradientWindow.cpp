/*
 * Builds a grid of picture buttons and turns a click into an index. The preset buttons share one
 * slot, which finds the clicked one by comparing sender() with the stored pointers, records its
 * position and closes the window. showEvent() clears that record, so a caller reads
 * GetChosenIndex() after the window has closed and before it is shown again.
 */
#include "gui/windows/HDRGradientWindow.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

HDRGradientWindow::HDRGradientWindow(QWidget *parent) : HDRInfoDialog(parent)
{
    setWindowTitle(tr("Select a Gradient Preset"));

    auto *layout = new QVBoxLayout;
    m_pMainLayout->addLayout(layout);
    m_pMainLayout->setAlignment(layout, Qt::AlignHCenter | Qt::AlignTop);

    QHBoxLayout *row = nullptr;
    for (int i = 0; i < kPresetCount; ++i) {
        // A new row starts at i = 0, 8, 16 and so on up to 48, which makes seven rows for 56
        // presets.
        if (i % kPerRow == 0) {
            row = new QHBoxLayout;
            layout->addLayout(row);
        }
        auto *button = new QPushButton(this);
        button->setFixedSize(72, 72);
        button->setToolTip("<H3><p>" + tr("Tooltip GradientButtonPreset auswählen") + "</p></H3><p></p>");
        button->setIcon(QIcon::fromTheme(QString::asprintf("Gradient%02d", i + 1)));
        connect(button, &QPushButton::clicked, this, &HDRGradientWindow::gradientButtonClicked);
        row->addWidget(button, 0, Qt::AlignRight | Qt::AlignBottom);
        m_apPresetButtons[size_t(i)] = button;
    }

    row = new QHBoxLayout;
    layout->addLayout(row);
    m_pCloseButton = new QPushButton(tr("Schließen"), this);
    m_pCloseButton->setFixedSize(136, 34);
    m_pCloseButton->setToolTip("<H3><p>" + tr("Fenster schließen") + "</p></H3><p></p>");
    connect(m_pCloseButton, &QPushButton::clicked, this, &HDRGradientWindow::confirmClicked);
    row->addWidget(m_pCloseButton, 0, Qt::AlignRight | Qt::AlignBottom);
}

QPushButton *HDRGradientWindow::GetPresetButton(int index) const
{
    return index >= 0 && index < kPresetCount ? m_apPresetButtons[size_t(index)] : nullptr;
}

void HDRGradientWindow::gradientButtonClicked()
{
    for (int i = 0; i < kPresetCount; ++i)
        if (sender() == m_apPresetButtons[size_t(i)]) m_iChosenIndex = i;
    // Neither closing slot calls accept(), so the dialog's result code does not tell a choice from
    // a cancel; the index does.
    close();
}

void HDRGradientWindow::confirmClicked() { close(); }

void HDRGradientWindow::CloseControlled() { reject(); }

void HDRGradientWindow::showEvent(QShowEvent *event)
{
    m_iChosenIndex = -1;
    QDialog::showEvent(event);
}

void HDRGradientWindow::done(int r) { QDialog::done(r); }
