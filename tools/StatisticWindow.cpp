/*
 * Builds a fixed-size HTML browser with an exit button below it. Construction leaves the browser
 * empty: each show event asks the stored source for its text, so the source has to be set before
 * the window is shown.
 */
#include "tools/StatisticWindow.h"

#include "gui/base/RichToolTip.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

HDRStatisticWindow::HDRStatisticWindow(QWidget *parent) : HDRInfoDialog(parent)
{
    setWindowTitle(tr("Statistic Window Title"));
    auto *column = new QVBoxLayout;
    column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_pMainLayout->addLayout(column, 0);

    m_pTextBrowser = new QTextBrowser(this);
    column->addWidget(m_pTextBrowser, 0);
    m_pTextBrowser->setReadOnly(true);
    m_pTextBrowser->setFixedSize(600, 600);
    m_pTextBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    m_pTextBrowser->setOpenExternalLinks(true);

    auto *row = new QHBoxLayout;
    column->addLayout(row, 0);
    m_pExitButton = new QPushButton(tr("Statistic Exit"), this);
    row->addWidget(m_pExitButton, 0, Qt::AlignRight | Qt::AlignBottom);
    m_pExitButton->setFixedSize(106, 34);
    m_pExitButton->setToolTip(GUI::tip(tr("tooltip StatistikWindow verlassen")));
    connect(m_pExitButton, &QPushButton::clicked, this, &HDRStatisticWindow::exitClicked);
}

void HDRStatisticWindow::showEvent(QShowEvent *event)
{
    // Calling an empty std::function would throw, hence the test. The empty string then also
    // clears whatever an earlier show left in the browser.
    m_pTextBrowser->setHtml(m_TextSource ? m_TextSource() : QString());
    QDialog::showEvent(event);
}

void HDRStatisticWindow::done(int r) { QDialog::done(r); }

void HDRStatisticWindow::exitClicked() { close(); }
