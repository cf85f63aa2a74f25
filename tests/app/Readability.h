#pragma once
// Whether a button's text can be read: its contrast against the button's
// face, measured on the rendered pixels of each state (normal, hover,
// checked, unchecked, disabled), and whether the text fits the button.

#include "app/ButtonStyles.h"

#include <QAbstractButton>
#include <QWidget>

#include <algorithm>
#include <QCheckBox>
#include <QHash>
#include <QImage>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest/QTest>

namespace readability {

struct SMeasure {
    QRgb face = 0;
    QRgb text = 0;
    double contrast = 0.0;
    int textPixels = 0;
    QImage image;
};

// The rendered button as it stands: its face is the most frequent colour
// inside the border, its text the colour that stands out most from it. The
// text is drawn without smoothing first, so that every text pixel has the
// text colour itself, and the icon is taken off for the moment.
inline SMeasure Measure(QAbstractButton *b)
{
    const QIcon icon = b->icon();
    const QFont font = b->font();
    QFont plain = font;
    plain.setStyleStrategy(QFont::NoAntialias);
    b->setIcon(QIcon());
    b->setFont(plain);
    SMeasure m;
    m.image = b->grab().toImage().convertToFormat(QImage::Format_RGB32);
    b->setFont(font);
    b->setIcon(icon);
    const QRect inner = m.image.rect().adjusted(3, 3, -3, -3);
    QHash<QRgb, int> counts;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            ++counts[m.image.pixel(x, y) & 0xffffff];
    int best = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > best) {
            best = it.value();
            m.face = it.key();
        }
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double c = ButtonStyles::ContrastRatio(it.key(), m.face);
        if (c > m.contrast) {
            m.contrast = c;
            m.text = it.key();
        }
    }
    m.textPixels = counts.value(m.text);
    return m;
}

// The states a button shows, each measured and then undone. Signals are
// held back, so the panel behind the button does not react.
struct SStateMeasure {
    const char *state;
    SMeasure measure;
};

// The mouse over the button, as the toolkit sees it (the hover look needs
// a real move of the mouse), or away from it in the window's corner.
inline void Hover(QAbstractButton *b, bool over)
{
    if (over) {
        // The mouse reaches only what is in view: a panel's scroll area
        // brings the button into it first.
        for (QWidget *p = b->parentWidget(); p; p = p->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(p))
                area->ensureWidgetVisible(b, 0, 0);
        QCoreApplication::processEvents();
        QTest::mouseMove(b, b->rect().center());
    }
    else
        QTest::mouseMove(b->window(), QPoint(1, 1));
    QCoreApplication::processEvents();
}

inline QList<SStateMeasure> MeasureStates(QAbstractButton *b)
{
    QList<SStateMeasure> out;
    const QSignalBlocker block(b);
    const bool checked = b->isChecked();
    Hover(b, false);
    out.append({"normal", Measure(b)});
    Hover(b, true);
    out.append({"hover", Measure(b)});
    Hover(b, false);
    if (b->isCheckable()) {
        b->setChecked(!checked);
        if (b->isChecked() != checked) {
            out.append({checked ? "unchecked" : "checked", Measure(b)});
            Hover(b, true);
            out.append({checked ? "unchecked hover" : "checked hover", Measure(b)});
            Hover(b, false);
            b->setChecked(checked);
        }
    }
    const bool enabled = b->isEnabled();
    b->setEnabled(false);
    out.append({"disabled", Measure(b)});
    b->setEnabled(enabled);
    return out;
}

// How much of the widget's width its parents leave in view: a scroll
// area's viewport or a narrow dock cuts it off at the side.
inline int VisibleWidth(const QWidget *w)
{
    int left = 0, right = w->width();
    const QWidget *child = w;
    for (const QWidget *p = w->parentWidget(); p && !child->isWindow(); child = p, p = p->parentWidget()) {
        left += child->x();
        right += child->x();
        left = std::max(left, 0);
        right = std::min(right, p->width());
    }
    return std::max(0, right - left);
}

// The width the button's text needs and the width its contents give it
// (less what its parents cut off).
inline bool TextFits(QAbstractButton *b, int *needed = nullptr, int *available = nullptr)
{
    const int text = b->fontMetrics().horizontalAdvance(b->text());
    int room = 0;
    if (auto *push = qobject_cast<QPushButton *>(b)) {
        QStyleOptionButton option;
        option.initFrom(push);
        option.text = push->text();
        option.icon = push->icon();
        option.iconSize = push->iconSize();
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
        room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push).width();
        if (!push->icon().isNull())
            room -= push->iconSize().width() + 4;
    } else if (auto *box = qobject_cast<QCheckBox *>(b)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width();
    }
    room -= b->width() - VisibleWidth(b);
    if (needed)
        *needed = text;
    if (available)
        *available = room;
    return text <= room;
}

} // namespace readability
