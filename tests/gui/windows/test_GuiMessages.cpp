/*
 * Checks when GUI::SecurityQuery puts up its question and when it answers yes by itself. The
 * outcome depends on its last two arguments, whether to ask at all and whether the user's option
 * may suppress the question, and on the options service. Where a box is expected, a callback
 * prepared beforehand presses one of its buttons.
 */
#include "gui/windows/GuiMessages.h"
#include "tests/gui/GuiFakes.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>

namespace {
// Returns void because ASSERT_NE and FAIL leave the function with a plain return; they end this
// helper, not the calling test.
void clickButton(QWidget *modal, const QString &text)
{
    auto *box = qobject_cast<QMessageBox *>(modal);
    ASSERT_NE(box, nullptr);
    for (QAbstractButton *b : box->buttons()) {
        if (b->text() == text) {
            b->click();
            return;
        }
    }
    FAIL() << "no button " << text.toStdString();
}
} // namespace

TEST(GuiSecurityQuery, AskFalseAnswersYesWithoutBox)
{
    EXPECT_TRUE(GUI::SecurityQuery(nullptr, "T", "Q", "Ja", "Nein", false, true));
}

TEST(GuiSecurityQuery, SuppressedOnlyWhenTheUserSwitchedQueriesOff)
{
    fakes::FakeOptions options;
    fakes::ScopedServices services(nullptr, &options, nullptr);
    options.autoSafeBox = false;
    // The captured line shows that the yes came from the suppression and not from a box.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(GUI::SecurityQuery(nullptr, "T", "Q", "Ja", "Nein", true, true));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "GUI::SecurityQuery() -> Security query suppressed.\n");

    // Not suppressible: asked even with the option off.
    const auto no = fakes::whenModal([](QWidget *m) { clickButton(m, "Nein"); });
    EXPECT_FALSE(GUI::SecurityQuery(nullptr, "T", "Q", "Ja", "Nein", true, false));

    options.autoSafeBox = true;
    const auto yes = fakes::whenModal([](QWidget *m) { clickButton(m, "Ja"); });
    // Suppressible as before, but with autoSafeBox on the box appears and "Ja" gives the answer.
    EXPECT_TRUE(GUI::SecurityQuery(nullptr, "T", "Q", "Ja", "Nein", true, true));
}

TEST(GuiSecurityQuery, WithoutOptionsWindowTheQuestionIsAsked)
{
    // Before the options window exists its check box is at its default
    // (always ask): a suppressible question is not answered yes unseen.
    ASSERT_EQ(GUI::OptionsServices(), nullptr);
    const auto answer = fakes::whenModal([](QWidget *m) { clickButton(m, "Nein"); });
    EXPECT_FALSE(GUI::SecurityQuery(nullptr, "T", "Q", "Ja", "Nein", true, true));
}
