/*
 * Extends a line edit with an icon, a clear button and its own signal for finished input. The
 * constructors lay both parts over the text area, and UpdateMetric() fits them to the height on
 * show and resize and pads the text clear of them. Return reaches SigEditingFinished() through
 * Qt's editingFinished, Tab through event(). m_bFocusLost, kept by the two focus handlers, filters
 * out the reports that come merely from losing focus.
 */
#include "gui/widgets/GUI_LineEdit.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

#include <cstdio>

namespace GUI {

CLineEdit::CLineEdit(EFlags flags, const QString &iconName, const QString &text, QWidget *parent)
    : QLineEdit(text, parent), m_eFlags(flags), m_sIconName(iconName)
{
    Construct();
}

CLineEdit::CLineEdit(EFlags flags, const QString &iconName, QWidget *parent)
    : QLineEdit(parent), m_eFlags(flags), m_sIconName(iconName)
{
    Construct();
}

void CLineEdit::Construct()
{
    m_bFocusLost = false;
    ConstructElements();
    connect(this, &QLineEdit::editingFinished, this, &CLineEdit::OnEditingFinished, Qt::DirectConnection);
}

void CLineEdit::ConstructElements()
{
    const bool withClear = (m_eFlags & eFLAGS_CLEARBUTTON) != 0;
    // With neither icon nor clear button no layout is made, and UpdateMetric() later finds nothing
    // to do.
    if (m_sIconName.isEmpty() && !withClear) return;
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!m_sIconName.isEmpty()) {
        layout->addSpacing(4);
        m_pIconLabel = new QLabel(this);
        m_pIconLabel->setPixmap(QIcon::fromTheme(m_sIconName).pixmap(20, 20));
        layout->addWidget(m_pIconLabel, 0, Qt::AlignLeft | Qt::AlignVCenter);
    }
    layout->addStretch();
    if (withClear) {
        m_pClearButton = new QToolButton(this);
        m_pClearButton->setStyleSheet("QToolButton { border: none; }");
        m_pClearButton->setIcon(QIcon::fromTheme("LineeditClear"));
        // A child without its own cursor would show the line edit's text cursor.
        m_pClearButton->setCursor(Qt::ArrowCursor);
        m_pClearButton->setToolTip("<H3><p>" +
                                   QCoreApplication::translate("GUI::CLineEdit", "tooltip LineEdit Clear Button") +
                                   "</p></H3><p></p>");
        m_pClearButton->setEnabled(false);
        m_pClearButton->setVisible(false);
        layout->addWidget(m_pClearButton, 0, Qt::AlignRight | Qt::AlignVCenter);
        layout->addSpacing(2);
        connect(m_pClearButton, &QToolButton::clicked, this, &CLineEdit::OnClearBtn);
        connect(this, &QLineEdit::textChanged, this, &CLineEdit::OnUpdateClearBtn, Qt::DirectConnection);
        // The initial text was set before textChanged was connected, so the button's first state
        // is set by hand.
        OnUpdateClearBtn(text());
    }
}

void CLineEdit::UpdateMetric()
{
    // A height of 24 gives parts of 22 pixels, a left padding of 30 and a right padding of 26,
    // which covers the part and the spacing beside it.
    const int s = height() - 2;
    QString rules;
    if (m_pIconLabel) {
        rules += QString("padding-left: %1px;").arg(s + 8);
        if (m_pIconLabel->size() != QSize(s, s)) m_pIconLabel->setFixedSize(s, s);
    }
    if (m_pClearButton) {
        rules += QString("padding-right: %1px;").arg(s + 4);
        if (m_pClearButton->size() != QSize(s, s)) m_pClearButton->setFixedSize(s, s);
    }
    if (rules.isEmpty()) return;
    const QString wanted = "QLineEdit {" + rules + "}";
    // This method also runs from resizeEvent(), so sizes and style are set only when they differ;
    // repeating them could set off further layout work.
    if (styleSheet() != wanted) setStyleSheet(wanted);
}

void CLineEdit::OnUpdateClearBtn(const QString &text)
{
    if (!m_pClearButton) return;
    m_pClearButton->setEnabled(!text.isEmpty());
    m_pClearButton->setVisible(!text.isEmpty());
}

void CLineEdit::OnClearBtn()
{
    std::printf("GUI::CLineEdit::OnClearBtn()\n");
    clear();
}

void CLineEdit::OnEditingFinished()
{
    // QLineEdit emits editingFinished both on Return and on losing focus; the flag lets only the
    // first through.
    if (!m_bFocusLost) emit SigEditingFinished();
}

bool CLineEdit::event(QEvent *e)
{
    const bool handled = QLineEdit::event(e);
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        // The base call above may already have moved the focus, in which case editingFinished was
        // held back; Tab is therefore reported here.
        if (key == Qt::Key_Tab) emit SigEditingFinished();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Accepting the key keeps it from the parent, where a dialog would press its default
            // button. The base class has already handled it by now.
            e->accept();
            return true;
        }
    }
    return handled;
}

void CLineEdit::focusOutEvent(QFocusEvent *e)
{
    // Must come before the base call, which emits editingFinished while handling the loss of
    // focus.
    m_bFocusLost = true;
    QLineEdit::focusOutEvent(e);
}

void CLineEdit::focusInEvent(QFocusEvent *e)
{
    m_bFocusLost = false;
    QLineEdit::focusInEvent(e);
}

void CLineEdit::showEvent(QShowEvent *e)
{
    std::printf("GUI::CLineEdit::showEvent()\n");
    UpdateMetric();
    QLineEdit::showEvent(e);
}

void CLineEdit::resizeEvent(QResizeEvent *e)
{
    std::printf("GUI::CLineEdit::resizeEvent()\n");
    UpdateMetric();
    QLineEdit::resizeEvent(e);
}

} // namespace GUI
