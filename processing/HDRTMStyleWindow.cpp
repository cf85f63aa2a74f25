// The tone-mapping style chooser (see HDRTMStyleWindow.h).
#include "processing/HDRTMStyleWindow.h"

#include "gui/base/RichToolTip.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Builds a dialog of five named picture buttons and remembers which one was clicked. The
// constructor fills three arrays in step, so one index from 0 to 4 ties together a name, its
// label, its button and the recorded choice. Every button reports to the same slot, which finds
// the index from the sender and closes the window. Showing the window clears the choice, so it has
// to be read after closing and before the next show.
const char *const kStyleNames[5] = {
    QT_TRANSLATE_NOOP("HDRTMStyleWindow", "TMStyle 1 Name"), QT_TRANSLATE_NOOP("HDRTMStyleWindow", "TMStyle 2 Name"),
    QT_TRANSLATE_NOOP("HDRTMStyleWindow", "TMStyle 3 Name"), QT_TRANSLATE_NOOP("HDRTMStyleWindow", "TMStyle 4 Name"),
    QT_TRANSLATE_NOOP("HDRTMStyleWindow", "TMStyle 5 Name"),
};

} // namespace

HDRTMStyleWindow::HDRTMStyleWindow(QWidget *parent) : HDRInfoDialog(parent)
{
    // 1.
    setWindowTitle(tr("Select a TMStyle Preset"));
    m_iChosenStyle = -1;
    // 2.
    auto *column = new QVBoxLayout;
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_pMainLayout->addLayout(column);
    // 3.
    m_pHeadingLabel = new QLabel(tr("Welchen HDR-Stil bevorzugen Sie?"), this);
    m_pHeadingLabel->setStyleSheet(QStringLiteral("QLabel { font: bold 16px; }"));
    m_pHeadingLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(m_pHeadingLabel);
    column->addSpacing(10);
    // 4. Styles 1-3 in the first row, 4 and 5 in the second, both centred.
    QHBoxLayout *row = nullptr;
    for (int i = 0; i < 5; ++i) {
        if (i == 0 || i == 3) {
            row = new QHBoxLayout;
            row->setAlignment(Qt::AlignHCenter);
            column->addLayout(row);
        }
        auto *style = new QVBoxLayout;
        row->addLayout(style);
        // The table holds untranslated keys marked for this class's context; tr() looks them up
        // here, when the window is built.
        m_pNameLabels[i] = new QLabel(tr(kStyleNames[i]), this);
        m_pNameLabels[i]->setStyleSheet(QStringLiteral("QLabel { font: bold 14px; }"));
        m_pNameLabels[i]->setAlignment(Qt::AlignCenter);
        style->addWidget(m_pNameLabels[i]);
        m_pStyleButtons[i] = new QPushButton(this);
        m_pStyleButtons[i]->setFixedSize(370, 250);
        m_pStyleButtons[i]->setToolTip(GUI::tip(tr("Tooltip TMStyleButtonPreset auswählen")));
        // Icon names count from 1 with two digits: i = 0 asks the theme for "TMStyle01", i = 4 for
        // "TMStyle05".
        m_pStyleButtons[i]->setIcon(QIcon::fromTheme(QString::asprintf("TMStyle%02d", i + 1)));
        style->addWidget(m_pStyleButtons[i], 0, Qt::AlignRight | Qt::AlignBottom);
        connect(m_pStyleButtons[i], &QPushButton::clicked, this, &HDRTMStyleWindow::tmstyleButtonClicked);
    }
}

void HDRTMStyleWindow::tmstyleButtonClicked()
{
    // Called directly rather than by a button's signal, sender() is null, no button matches and
    // the earlier choice stays.
    for (int i = 0; i < 5; ++i)
        if (sender() == m_pStyleButtons[i])
            m_iChosenStyle = i;
    close();
}

void HDRTMStyleWindow::showEvent(QShowEvent *event)
{
    // The window can be shown repeatedly, so without this reset a cancelled showing would still
    // report the previous click.
    m_iChosenStyle = -1;
    QDialog::showEvent(event);
}

// Goes straight to QDialog and leaves the recorded index alone, so the choice outlasts the
// closing.
void HDRTMStyleWindow::done(int r) { QDialog::done(r); }
