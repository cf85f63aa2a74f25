#pragma once
// Whether a button's text can be read: its contrast against the button's
// face, measured on the rendered pixels of each state (normal, hover,
// checked, unchecked, disabled), and whether the text fits the button;
// and whether any text of a window is cut or covered.

#include "app/ButtonStyles.h"

#include <QAbstractButton>
#include <QWidget>

#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QtTest/QTest>

namespace readability {

struct SMeasure {
    QRgb face = 0;
    QRgb text = 0;
    double contrast = 0.0;
    int textPixels = 0;
    QImage image;
};

// The rendered widget as it stands: its face is the most frequent colour
// inside the border, its text the colour that stands out most from it. The
// text is drawn without smoothing first, so that every text pixel has the
// text colour itself. A label, which paints no background of its own, is
// taken from the window that paints it (canvas).
inline SMeasure MeasureText(QWidget *w, int border = 0, QWidget *canvas = nullptr)
{
    const QFont font = w->font();
    QFont plain = font;
    plain.setStyleStrategy(QFont::NoAntialias);
    w->setFont(plain);
    SMeasure m;
    const QImage shot = canvas ? canvas->grab(QRect(w->mapTo(canvas, QPoint(0, 0)), w->size())).toImage()
                               : w->grab().toImage();
    m.image = shot.convertToFormat(QImage::Format_RGB32);
    w->setFont(font);
    const QRect inner = m.image.rect().adjusted(border, border, -border, -border);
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

// A button measured as above inside its 3-pixel border, its icon taken off
// for the moment.
inline SMeasure Measure(QAbstractButton *b)
{
    const QIcon icon = b->icon();
    b->setIcon(QIcon());
    SMeasure m = MeasureText(b, 3);
    b->setIcon(icon);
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

// The width a group box's title needs and the width the box gives it: from
// where its style places the title to the box's right edge, less the box's
// frame (the title is painted inside the box and cut at its edge).
inline bool TitleFits(QGroupBox *g, int *needed = nullptr, int *available = nullptr)
{
    QStyleOptionGroupBox option;
    option.initFrom(g);
    option.text = g->title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g);
    const int text = g->fontMetrics().horizontalAdvance(g->title());
    const int room = g->width() - option.lineWidth - std::max(label.left(), 0);
    if (needed)
        *needed = text;
    if (available)
        *available = room;
    return text <= room;
}

// The widget as a fault names it: its class, its object name and its text.
inline QString Describe(const QWidget *w)
{
    QString text;
    if (auto *l = qobject_cast<const QLabel *>(w))
        text = l->text();
    else if (auto *b = qobject_cast<const QAbstractButton *>(w))
        text = b->text();
    else if (auto *c = qobject_cast<const QComboBox *>(w))
        text = c->currentText();
    QString name = QLatin1String(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        name += '#' + w->objectName();
    return text.isEmpty() ? name : QStringLiteral("%1 \"%2\"").arg(name, text.left(60));
}

// Whether `w` is a scrolling part's viewport: what lies in it may reach
// beyond it and scroll into view.
inline bool IsViewport(const QWidget *w)
{
    auto *area = w ? qobject_cast<const QAbstractScrollArea *>(w->parentWidget()) : nullptr;
    return area && area->viewport() == w;
}

// Every text of `root` that is cut or covered as it is laid out now, one
// line each, among the widgets visible in it:
// - a label, button or combo box smaller than its minimum size hint, a
//   wrapped label lower than its text needs, a button text wider than its
//   button's room (TextFits), a combo box entry wider than the box's field;
// - a widget that reaches beyond its parent, except in a scrolling part;
// - two siblings that overlap.
inline QStringList CutOrCovered(QWidget *root)
{
    QStringList faults;
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    const auto shown = [root](const QWidget *w) {
        return (w == root || (w->isVisibleTo(root) && !w->isWindow())) && !w->size().isEmpty();
    };
    for (QWidget *w : widgets) {
        if (!shown(w))
            continue;
        const QString name = Describe(w);
        const QSize least = w->minimumSizeHint();
        const bool text = (qobject_cast<QLabel *>(w) && !static_cast<QLabel *>(w)->text().isEmpty()) ||
                          (qobject_cast<QAbstractButton *>(w) && !static_cast<QAbstractButton *>(w)->text().isEmpty()) ||
                          qobject_cast<QComboBox *>(w);
        if (text && (w->width() < least.width() || w->height() < least.height()))
            faults << QStringLiteral("%1: %2 x %3, needs %4 x %5")
                          .arg(name)
                          .arg(w->width())
                          .arg(w->height())
                          .arg(least.width())
                          .arg(least.height());
        if (auto *l = qobject_cast<QLabel *>(w); l && l->wordWrap() && !l->text().isEmpty()) {
            const int needed = l->heightForWidth(l->width());
            if (needed > l->height())
                faults << QStringLiteral("%1: %2 high, its lines need %3").arg(name).arg(l->height()).arg(needed);
        }
        if (auto *b = qobject_cast<QAbstractButton *>(w); b && !b->text().isEmpty()) {
            int needed = 0, room = 0;
            if (!TextFits(b, &needed, &room))
                faults << QStringLiteral("%1: text needs %2 px, has %3").arg(name).arg(needed).arg(room);
        }
        if (auto *c = qobject_cast<QComboBox *>(w)) {
            QStyleOptionComboBox option;
            option.initFrom(c);
            option.editable = c->isEditable();
            const int field =
                c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c).width();
            for (int i = 0; i < c->count(); ++i) {
                int needed = c->fontMetrics().horizontalAdvance(c->itemText(i));
                if (!c->itemIcon(i).isNull())
                    needed += c->iconSize().width() + 4;
                if (needed > field)
                    faults << QStringLiteral("%1: entry \"%2\" needs %3 px, has %4")
                                  .arg(name, c->itemText(i))
                                  .arg(needed)
                                  .arg(field);
            }
        }
        if (w == root)
            continue;
        QWidget *parent = w->parentWidget();
        if (!IsViewport(parent) && !parent->rect().contains(w->geometry()))
            faults << QStringLiteral("%1 at %2,%3 %4 x %5 reaches beyond %6 of %7 x %8")
                          .arg(name)
                          .arg(w->x())
                          .arg(w->y())
                          .arg(w->width())
                          .arg(w->height())
                          .arg(Describe(parent))
                          .arg(parent->width())
                          .arg(parent->height());
        if (qobject_cast<QAbstractScrollArea *>(parent))
            continue; // its viewport, scroll bars and corner are placed by the toolkit
        for (QObject *o : parent->children()) {
            auto *sibling = qobject_cast<QWidget *>(o);
            if (!sibling || sibling == w || !shown(sibling))
                continue;
            // Each pair once.
            if (parent->children().indexOf(sibling) < parent->children().indexOf(w))
                continue;
            if (w->geometry().intersects(sibling->geometry()))
                faults << QStringLiteral("%1 and %2 overlap in %3").arg(name, Describe(sibling), Describe(parent));
        }
    }
    return faults;
}

} // namespace readability
