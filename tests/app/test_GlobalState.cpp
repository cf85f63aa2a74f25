#include "app/CGlobalState.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace test_GlobalState_local {

namespace {

class RecordingWidget : public QWidget
{
public:
    QList<QEvent::Type> m_lSeen;

protected:
    bool event(QEvent *e) override
    {
        m_lSeen << e->type();
        return QWidget::event(e);
    }
};

class Receiver : public IGlobalStateReceiver
{
public:
    void eventActivate() override { ++m_iActivated; }
    void eventDeactivate() override { ++m_iDeactivated; }
    bool eventFilter(QObject *, QEvent *event) override
    {
        m_lSeen << event->type();
        return m_Answer ? m_Answer(event) : false;
    }
    int m_iActivated = 0;
    int m_iDeactivated = 0;
    QList<QEvent::Type> m_lSeen;
    std::function<bool(QEvent *)> m_Answer;
};

void send(QWidget &w, QEvent::Type type)
{
    QMouseEvent e(type, QPointF(3, 3), QPointF(3, 3), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
}

class GlobalState : public ::testing::Test
{
protected:
    void TearDown() override { CGlobalState::DeleteInstance(); }
};

TEST_F(GlobalState, MovesPassTheClickGoesToTheReceiver)
{
    RecordingWidget w;
    w.setMouseTracking(true); // plain moves are delivered
    w.m_lSeen.clear();
    Receiver r;
    CGlobalState::Activate(&r);
    EXPECT_EQ(r.m_iActivated, 1);

    send(w, QEvent::MouseMove);
    send(w, QEvent::MouseButtonPress);
    EXPECT_EQ(w.m_lSeen, QList<QEvent::Type>{QEvent::MouseMove});
    EXPECT_EQ(r.m_lSeen, QList<QEvent::Type>{QEvent::MouseButtonPress});

    // The receiver completes the pick with the release: it is told once and
    // the release then reaches the widget; later clicks are the widget's.
    r.m_Answer = [](QEvent *e) { return e->type() == QEvent::MouseButtonRelease; };
    send(w, QEvent::MouseButtonRelease);
    EXPECT_EQ(r.m_iDeactivated, 1);
    EXPECT_TRUE(w.m_lSeen.contains(QEvent::MouseButtonRelease));
    send(w, QEvent::MouseButtonPress);
    EXPECT_TRUE(w.m_lSeen.contains(QEvent::MouseButtonPress));
    EXPECT_EQ(r.m_lSeen.size(), 2);
}

TEST_F(GlobalState, SecondReceiverReplacesTheFirstSilently)
{
    RecordingWidget w;
    Receiver first, second;
    CGlobalState::Activate(&first);
    CGlobalState::Activate(&second);
    send(w, QEvent::MouseButtonPress);
    EXPECT_EQ(first.m_iDeactivated, 0);
    EXPECT_TRUE(first.m_lSeen.isEmpty());
    EXPECT_EQ(second.m_lSeen.size(), 1);
    EXPECT_TRUE(w.m_lSeen.isEmpty());
}

// A receiver that starts a new pick from inside the running mode's filter:
// the running object is still on the stack and must outlive the call; its
// completion must not end the new mode.
TEST_F(GlobalState, ActivateFromInsideTheFilter)
{
    RecordingWidget w;
    Receiver first, second;
    CGlobalState::Activate(&first);
    QPointer<CGlobalState> running = CGlobalState::s_pInstance;
    first.m_Answer = [&second](QEvent *) {
        CGlobalState::Activate(&second);
        return true;
    };
    send(w, QEvent::MouseButtonPress);
    EXPECT_FALSE(running.isNull()); // deleted later, not under its own feet
    EXPECT_NE(CGlobalState::s_pInstance, running.data());
    EXPECT_EQ(second.m_iActivated, 1);
    EXPECT_EQ(second.m_iDeactivated, 0);
    EXPECT_EQ(first.m_iDeactivated, 0);

    // The new mode runs.
    first.m_Answer = {};
    send(w, QEvent::MouseButtonPress);
    EXPECT_EQ(second.m_lSeen.size(), 1);

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(running.isNull());
}

TEST_F(GlobalState, DeleteInstanceWithoutActivateDoesNothing)
{
    CGlobalState::DeleteInstance();
    EXPECT_EQ(CGlobalState::s_pInstance, nullptr);
    CGlobalState::Deactivate();
    EXPECT_EQ(CGlobalState::s_pInstance, nullptr);
}

} // namespace

} // namespace test_GlobalState_local
