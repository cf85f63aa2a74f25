/*
 * Keeps a list of controls in step with the pages of a QStackedWidget. AddObject() appends a
 * control to both, and SetActiveObject() enables the chosen one, disables the others and turns to
 * its page. How a control is enabled is left to two virtual methods, because CSlider and
 * QPushButton have different calls for it. Adding pages other than through AddObject() would break
 * the match of index and page.
 */
#pragma once
// A stacked widget that shows one of several controls in the same place, or
// an empty placeholder of the same size, and enables only the shown control.
// Page 0 is the placeholder; object i is page i + 1.

#include "gui/widgets/GUI_Slider.h"

#include <QPushButton>
#include <QStackedWidget>

#include <cstdio>
#include <vector>

namespace GUI {

// Carries no Q_OBJECT because Qt's meta-object compiler does not support class templates; the
// concrete capsules below have it.
template <typename T> class CHideCapsuleBase : public QStackedWidget
{
public:
    explicit CHideCapsuleBase(QWidget *parent) : QStackedWidget(parent)
    {
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_TranslucentBackground);
    }

    virtual void ActivateObject(int index, bool active) = 0;
    virtual bool IsObjectActive(int index) const = 0;

    // Returns the object's index, the existing one if it was added before, or -1 for null. A new
    // control keeps its enabled state until the next SetActiveObject().
    int AddObject(T *object)
    {
        if (!object) return -1;
        for (size_t i = 0; i < m_Objects.size(); ++i)
            if (m_Objects[i] == object) return int(i);
        // The first object fixes the size policy and limits of capsule and placeholder; later
        // objects do not change them.
        if (count() == 0) {
            setSizePolicy(object->sizePolicy());
            setMinimumSize(object->minimumSize());
            setMaximumSize(object->maximumSize());
            auto *placeholder = new QWidget(this);
            placeholder->setSizePolicy(object->sizePolicy());
            placeholder->setMinimumSize(object->minimumSize());
            placeholder->setMaximumSize(object->maximumSize());
            placeholder->setAttribute(Qt::WA_NoSystemBackground);
            placeholder->setAttribute(Qt::WA_TranslucentBackground);
            placeholder->setVisible(true);
            addWidget(placeholder);
        }
        m_Objects.push_back(object);
        object->setVisible(true);
        addWidget(object);
        return int(m_Objects.size()) - 1;
    }

    void SetActiveObject(int index)
    {
        for (int i = 0; i < int(m_Objects.size()); ++i)
            if (IsObjectActive(i) != (i == index)) ActivateObject(i, i == index);
        // With three objects, index 1 gives page 2, while -1 or 3 gives the placeholder and leaves
        // all controls disabled.
        const int page = (index >= 0 && index < int(m_Objects.size())) ? index + 1 : 0;
        // An empty capsule has no placeholder yet: page 0 is not below a count of 0, so nothing is
        // switched.
        if (page != currentIndex() && page < count()) setCurrentIndex(page);
    }

    T *GetObject(int index) const
    {
        if (index < 0 || index >= int(m_Objects.size())) {
            std::printf("GUI::CHideCapsuleBase::GetObject() -> Index out of range!\n");
            return nullptr;
        }
        return m_Objects[size_t(index)];
    }
    int ObjectCount() const { return int(m_Objects.size()); }

protected:
    // Plain pointers; addWidget() makes the stack the parent, and so the owner, of each control.
    std::vector<T *> m_Objects;
};

class CSliderHideCapsule : public CHideCapsuleBase<CSlider>
{
    Q_OBJECT
public:
    explicit CSliderHideCapsule(QWidget *parent) : CHideCapsuleBase<CSlider>(parent) {}
    void ActivateObject(int index, bool active) override { m_Objects[size_t(index)]->SetEnabled(active); }
    bool IsObjectActive(int index) const override { return m_Objects[size_t(index)]->IsEnabled(); }
};

class CPushButtonHideCapsule : public CHideCapsuleBase<QPushButton>
{
    Q_OBJECT
public:
    explicit CPushButtonHideCapsule(QWidget *parent) : CHideCapsuleBase<QPushButton>(parent) {}
    void ActivateObject(int index, bool active) override { m_Objects[size_t(index)]->setEnabled(active); }
    bool IsObjectActive(int index) const override { return m_Objects[size_t(index)]->isEnabled(); }
};

} // namespace GUI
