/*
 * Exercises the dialog base classes and the dock widget: the results of CDialog::Show, the buttons
 * of HDRMessageBox, the info area of HDRInfoDialog, and the width, title and content layout of
 * HDRDockWidget. Modal runs are ended by zero timers queued beforehand, which fire once the
 * dialog's event loop runs. Info texts and the info switch pass through fakes that record what
 * they were told.
 */
#include "gui/windows/HDRDialogs.h"
#include "gui/windows/HDRDockWidget.h"
#include "tests/gui/GuiFakes.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

TEST(CDialog, ShowResults)
{
    GUI::CDialog dialog(nullptr);
    // Queued before Show(), which blocks until the dialog closes. With the dialog as context
    // object, the timer cannot fire after its destruction.
    QTimer::singleShot(0, &dialog, [&] { dialog.accept(); });
    EXPECT_EQ(dialog.Show(), GUI::CDialog::eACCEPTED);
    QTimer::singleShot(0, &dialog, [&] { dialog.reject(); });
    EXPECT_EQ(dialog.Show(), GUI::CDialog::eREJECTED);

    testing::internal::CaptureStdout();
    // Closing from code gets a result of its own, so callers can tell it from a rejection by the
    // user.
    QTimer::singleShot(0, &dialog, [&] { dialog.CloseControlled(); });
    EXPECT_EQ(dialog.Show(), GUI::CDialog::eCONTROLLED_CLOSED);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "GUI::CDialog::CloseControlled() -> Window closed.\n"
              "GUI::CDialog::Show() -> Return value: eCONTROLLED_CLOSED\n");

    // Hidden: neither logs nor sets the flag, so the next Show is unaffected.
    testing::internal::CaptureStdout();
    dialog.CloseControlled();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    QTimer::singleShot(0, &dialog, [&] { dialog.reject(); });
    // A plain rejection again: the controlled close of the earlier run leaves no trace in this
    // result.
    EXPECT_EQ(dialog.Show(), GUI::CDialog::eREJECTED);
}

TEST(HDRMessageBox, SingleButtonIsDefaultAndNotYes)
{
    // The empty yes text means that no yes button is created, so m_pYesButton stays null and must
    // not be used unchecked.
    HDRMessageBox box(nullptr, QMessageBox::Information, "T", "text", QString(), "OK");
    EXPECT_EQ(box.m_pYesButton, nullptr);
    EXPECT_EQ(box.buttons().size(), 1);
    EXPECT_EQ(box.defaultButton(), box.m_pNoButton);
    QTimer::singleShot(0, &box, [&] { box.m_pNoButton->click(); });
    box.exec();
    // A click on the single button counts as no, whatever its label says.
    EXPECT_FALSE(box.YesClicked());

    HDRMessageBox yesNo(nullptr, QMessageBox::Question, "T", "text", "Ja", "Nein");
    // With two buttons, no is the default until SetYesIsStandardButton() moves it to yes.
    EXPECT_EQ(yesNo.defaultButton(), yesNo.m_pNoButton);
    yesNo.SetYesIsStandardButton();
    EXPECT_EQ(yesNo.defaultButton(), yesNo.m_pYesButton);
    QTimer::singleShot(0, &yesNo, [&] { yesNo.m_pYesButton->click(); });
    yesNo.exec();
    EXPECT_TRUE(yesNo.YesClicked());
}

TEST(HDRInfoDialog, InfoAreaMirrorsTheInformationDock)
{
    fakes::FakeMainWindow main;
    fakes::FakeInfoDock dock;
    fakes::ScopedServices services(&main, nullptr, &dock);
    // Set before CreateInfoArea(), since the button and the area take their starting state from
    // the main window.
    main.infoChecked = true;

    HDRInfoDialog dialog(nullptr, Qt::Dialog, false);
    dialog.CreateInfoArea();
    dialog.show();
    EXPECT_TRUE(dialog.m_pInfoButton->isChecked());
    EXPECT_TRUE(dialog.m_pInfoArea->isVisible());
    EXPECT_TRUE(dialog.m_pInfoArea->toPlainText().contains("dock help"));
    // The dialog shows the help in its own area; the dock itself stays hidden.
    EXPECT_FALSE(dock.visible);

    dialog.m_pInfoButton->setChecked(false);
    // setChecked() does not emit clicked(), so the handler is called by hand.
    dialog.infoButtonClicked();
    EXPECT_FALSE(dialog.m_pInfoArea->isVisible());
    EXPECT_EQ(main.externalCalls, 1);
    EXPECT_FALSE(main.lastExternal);

    dialog.done(0);
    // Closing passes the dialog's last state, switched off here, back to the main window.
    EXPECT_EQ(main.setShowInfoCalls, 1);
    EXPECT_FALSE(main.lastSetShowInfo);
}

namespace {
class TestDock : public HDRDockWidget
{
public:
    TestDock() : HDRDockWidget("Belichtungen", nullptr) {}
    // The text that the highlighting test expects to arrive in the info dock.
    void GetInfoText(QString &text) override { text = "<b>help</b>"; }
};
} // namespace

TEST(HDRDockWidget, WidthAndHighlight)
{
    fakes::FakeInfoDock info;
    fakes::ScopedServices services(nullptr, nullptr, &info);
    TestDock dock;
    EXPECT_EQ(dock.width(), 312);
    auto *scroll = qobject_cast<QScrollArea *>(dock.widget());
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->widget()->width(), 302);
    EXPECT_FALSE(dock.features().testFlag(QDockWidget::DockWidgetClosable));
    dock.SetHighlighted(true);
    // The second call must not wrap the title again: it stays ">> Belichtungen <<" with one pair
    // of marks.
    dock.SetHighlighted(true);
    EXPECT_EQ(dock.windowTitle(), QString(">> Belichtungen <<"));
    // Highlighting also sends the dock's help text to the info dock.
    EXPECT_EQ(info.updated, QString("<b>help</b>"));
    dock.SetHighlighted(false);
    EXPECT_EQ(dock.windowTitle(), QString("Belichtungen"));
}

namespace {
// A dock as the application's docks build theirs: controls parented to the
// content widget and added to its layout after the base constructor ran.
class ControlsDock : public HDRDockWidget
{
public:
    // The nullptr initialisers of the members run before this body, so they do not undo the
    // assignments. The controls belong to m_pMainWidget; the members merely point to them.
    ControlsDock() : HDRDockWidget("Regler", nullptr)
    {
        label = new QLabel("Belichtung", m_pMainWidget);
        slider = new QSlider(Qt::Horizontal, m_pMainWidget);
        button = new QPushButton("Zuruecksetzen", m_pMainWidget);
        m_pMainLayout->addWidget(label);
        m_pMainLayout->addWidget(slider);
        m_pMainLayout->addWidget(button);
    }
    void GetInfoText(QString &text) override { text.clear(); }
    QLabel *label = nullptr;
    QSlider *slider = nullptr;
    QPushButton *button = nullptr;
};
} // namespace

TEST(HDRDockWidget, SubclassControlsGetTheirNaturalSize)
{
    // A tall dock, and one lower than its content, which then scrolls.
    for (int dockHeight : {400, 60}) {
        // Names the height, and further down the widget class, in a failure message, as the same
        // checks run for several combinations.
        SCOPED_TRACE(dockHeight);
        ControlsDock dock;
        dock.resize(312, dockHeight);
        dock.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dock));
        // Lets pending layout events run before sizes are read.
        QCoreApplication::processEvents();

        for (QWidget *w : {static_cast<QWidget *>(dock.label), static_cast<QWidget *>(dock.slider),
                           static_cast<QWidget *>(dock.button)}) {
            SCOPED_TRACE(w->metaObject()->className());
            EXPECT_TRUE(w->isVisible());
            EXPECT_GT(w->height(), 0);
            // At a dock height of 60 this catches a content widget squeezed to fit instead of
            // being scrolled.
            EXPECT_GE(w->height(), w->sizeHint().height());
            EXPECT_GT(w->width(), 0);
        }
        // The content keeps the dock's fixed content width.
        auto *scroll = qobject_cast<QScrollArea *>(dock.widget());
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->widget()->width(), 302);
    }
}
