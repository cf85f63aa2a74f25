// The buttons of an operator page, with a fake main window that counts
// recalculations: the texture chooser, the four geometry buttons and the
// slider sweep.
#include "OperatorPagesUtil.h"

#include <stdexcept>

using namespace pagestest;

namespace {

TEST_F(Pages, TextureChooserSetsTheSliderAndRecalculatesOnce)
{
    auto dock = makeDock();
    CPostProcessing pp;
    const int page = addTextureOperator(*dock, pp);
    dock->SetCurrentPostProcessing(&pp);
    const auto &set = dock->ParameterSet(page);
    ASSERT_EQ(set.m_pTextureButtons.size(), 1);
    EXPECT_TRUE(set.m_pTextureButtons[0]->isEnabled());

    // A negative answer stands for a cancelled choice: the slider, the stored parameter and the
    // render count must all stay as they were.
    textureAnswer = -1; // nothing chosen
    set.m_pTextureButtons[0]->click();
    // The chooser is handed the slider that belongs to the clicked button, here the first of each.
    EXPECT_EQ(textureAskedFor, set.m_pSliders[0]);
    EXPECT_EQ(set.m_pSliders[0]->GetValueInt(), 50);
    EXPECT_FLOAT_EQ(pp.Operators()[0].lParameters[0].pfValues[0], 0.5f);
    EXPECT_EQ(recalcs, 0);

    textureAnswer = 37;
    set.m_pTextureButtons[0]->click();
    EXPECT_EQ(set.m_pSliders[0]->GetValueInt(), 37);
    // The slider counts in hundredths of the stored value, so 37 becomes 0.37. The neighbouring
    // parameter keeps its 0.2, which shows that only the button's own slider is written.
    EXPECT_FLOAT_EQ(pp.Operators()[0].lParameters[0].pfValues[0], 0.37f);
    EXPECT_FLOAT_EQ(pp.Operators()[0].lParameters[1].pfValues[0], 0.2f);
    EXPECT_EQ(recalcs, 1);
    EXPECT_TRUE(pp.m_bValuesChanged);

    // Without a texture chooser the button says that it is not available.
    HDRPostProcessingDockWidget::Host().textureSelectorShow = nullptr;
    // The hook is cleared before this second dock is made, so its page is built without a chooser.
    auto bare = makeDock();
    CPostProcessing other;
    const int barePage = addTextureOperator(*bare, other);
    QPushButton *button = bare->ParameterSet(barePage).m_pTextureButtons[0];
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(button->toolTip().contains(QStringLiteral("noch nicht verfügbar"))) << button->toolTip().toStdString();
}

// Copy on one operator and paste on another gives the same 32 shapes; "Nein"
// to paste or delete changes nothing; delete gives the picker's defaults.
TEST_F(Pages, GeometryCopyPasteAndDelete)
{
    auto dock = makeDock();
    CPostProcessing pp;
    SOperator vignette = TableOperator("MP_calcPixelVignette");
    // The values are written through this pointer before the operator is appended, so the stack
    // receives them too, and the pointer serves as the expected data further down.
    float *shapes = vignette.lParameters[ParamRow(vignette, PP_PARAM_GEOMETRY)].pfValues;
    // The pattern repeats after 97 values and differs from zero at the indices probed later: index
    // 5 holds 5/97 and index 7 holds 7/97, while untouched geometry reads 0.
    for (int i = 0; i < 256; ++i)
        shapes[i] = float(i % 97) / 97.0f;
    pp.Operators() << vignette << TableOperator("MP_calcPixelNegative");
    dock->SetCurrentPostProcessing(&pp);
    dock->selectOperator(0);
    const auto &vset = dock->ParameterSet(dock->FindOperatorListItemIdxByRow(0));
    const auto &nset = dock->ParameterSet(dock->FindOperatorListItemIdxByRow(1));
    // Paste is unavailable until something has been copied. The copy below then enables the button
    // on the other operator's page as well, since the clipboard belongs to the dock.
    EXPECT_FALSE(vset.m_pGeometryPasteButtons[0]->isEnabled());

    vset.m_pGeometryCopyButtons[0]->click();
    EXPECT_TRUE(usageKeys.contains(QStringLiteral("0708_GeometryEditCopy")));
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(dock->GeometryClipboard()[i], shapes[i]) << i;
    EXPECT_TRUE(nset.m_pGeometryPasteButtons[0]->isEnabled());
    // Copying only reads the operator, so it must not cause a render.
    EXPECT_EQ(recalcs, 0);

    dock->selectOperator(1);
    const int nGeo = ParamRow(pp.Operators()[1], PP_PARAM_GEOMETRY);
    answerYes = false;
    nset.m_pGeometryPasteButtons[0]->click();
    EXPECT_EQ(questions.last(), QStringLiteral("Geometrien einfügen"));
    EXPECT_EQ(pp.Operators()[1].lParameters[nGeo].pfValues[5], 0.0f);
    EXPECT_EQ(recalcs, 0);

    answerYes = true;
    nset.m_pGeometryPasteButtons[0]->click();
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(pp.Operators()[1].lParameters[nGeo].pfValues[i], shapes[i]) << i;
    // All 256 values arrive with one recalculation, not one for each shape or value.
    EXPECT_EQ(recalcs, 1);

    answerYes = false;
    nset.m_pGeometryDeleteButtons[0]->click();
    EXPECT_EQ(questions.last(), QStringLiteral("Alle Geometrien löschen"));
    EXPECT_EQ(pp.Operators()[1].lParameters[nGeo].pfValues[5], shapes[5]);
    EXPECT_EQ(recalcs, 1);

    answerYes = true;
    nset.m_pGeometryDeleteButtons[0]->click();
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(pp.Operators()[1].lParameters[nGeo].pfValues[i], 0.0f) << i;
    EXPECT_EQ(recalcs, 2);

    // Without confirmations nothing is asked.
    confirmations = false;
    // The question count is taken first, so that an unchanged count proves the paste ran without
    // asking.
    const int asked = int(questions.size());
    nset.m_pGeometryPasteButtons[0]->click();
    EXPECT_EQ(int(questions.size()), asked);
    // The delete above zeroed this operator, so getting 7/97 back also shows that deleting leaves
    // the clipboard alone.
    EXPECT_EQ(pp.Operators()[1].lParameters[nGeo].pfValues[7], shapes[7]);
}

// Editing switches preview mode on for the painter and back after it,
// however the painter was closed.
TEST_F(Pages, GeometryEditRunsThePainterInPreviewMode)
{
    auto dock = makeDock();
    CPostProcessing pp;
    pp.Operators() << TableOperator("MP_calcPixelVignette");
    dock->SetCurrentPostProcessing(&pp);
    const auto &set = dock->ParameterSet(dock->FindOperatorListItemIdxByRow(0));
    QPushButton *edit = set.m_pGeometryEditButtons[0];
    ASSERT_TRUE(edit->isEnabled());

    preview = false;
    painterAnswer = true;
    edit->click();
    EXPECT_EQ(painted, set.m_pGeometryPickers[0]);
    EXPECT_EQ(paintedName, QStringLiteral("Vignettierung"));
    EXPECT_TRUE(paintedWithPreview);
    EXPECT_FALSE(preview);
    // One switch on before the painter and one off after it make two; the cancelled run below adds
    // two more.
    EXPECT_EQ(previewToggles, 2);

    painterAnswer = false;
    edit->click();
    EXPECT_FALSE(preview);
    EXPECT_EQ(previewToggles, 4);
    // Already in preview mode: nothing is switched.
    preview = true;
    painterAnswer = true;
    edit->click();
    EXPECT_TRUE(preview);
    EXPECT_EQ(previewToggles, 4);
    // The key is logged at every opening: once accepted, once cancelled and once with preview
    // already on.
    EXPECT_EQ(usageKeys.count(QStringLiteral("0707_GeometryEditOpen")), 3);

    // Without a painter the edit button says that it is not available.
    HDRPostProcessingDockWidget::Host().geometryPainterShow = nullptr;
    auto bare = makeDock();
    // This dock has no stack loaded and so no rows to search by, which is why the page is found
    // through the hash of its kernel name.
    QPushButton *bareEdit = bare->ParameterSet(bare->FindOperatorListItemIdx(qHash(QStringLiteral("MP_calcPixelVignette"))))
                                .m_pGeometryEditButtons[0];
    EXPECT_FALSE(bareEdit->isEnabled());
}

// Fixture for the slider sweep. Time advances by 20 ms per render on the fake clock, and the two
// hooks let a test step in during a render or between frames.
class Sweep : public Pages
{
protected:
    void SetUp() override
    {
        Pages::SetUp();
        // Each render takes 20 ms on the fake clock.
        HDRPostProcessingDockWidget::Host().updateCurrentPostProcessing = [this] {
            ++recalcs;
            renderMs += 20.0;
            clockMs += 20.0;
            // Only the first render is sampled, so later ones cannot overwrite the values the
            // sweep set before it began.
            if (recalcs == 1) { // what the first render runs with
                rateSeen = MP_UI_GetKernelSampleRate();
                exponentSeen = MP_UI_GetKernelExponent();
                animSeen = MP_UI_GetAnimMode();
            }
            // The hook runs last, so a render that throws has already been counted and timed.
            if (onRender)
                onRender();
        };
        // The sweep's event processing serves as the frame counter. The count rises before the
        // hook runs, so the hook sees 1 on the first call.
        HDRPostProcessingDockWidget::Host().processEvents = [this] {
            ++frames;
            if (onEvents)
                onEvents();
        };
        // These differ from the values TearDown sets, so a sweep that restored fixed defaults
        // instead of the previous values would be caught.
        MP_UI_SetKernelSampleRate(0.9f);
        MP_UI_SetKernelExponent(2.0f);
        dock = makeDock();
        page = addTextureOperator(*dock, pp);
        dock->SetCurrentPostProcessing(&pp);
        button = dock->ParameterSet(page).m_pTextureButtons[0];
        slider = dock->ParameterSet(page).m_pSliders[0];
    }
    void TearDown() override
    {
        // The dock goes first, while the stack it was given still exists. Left to member order, pp
        // would be destroyed before it.
        dock.reset();
        MP_UI_SetKernelSampleRate(1.0f);
        MP_UI_SetKernelExponent(4.0f);
        Pages::TearDown();
    }
    // Compares with the values from SetUp; every way out of a sweep, including an exception, has
    // to pass this.
    void expectCoreRestored()
    {
        EXPECT_FLOAT_EQ(MP_UI_GetKernelSampleRate(), 0.9f);
        EXPECT_FLOAT_EQ(MP_UI_GetKernelExponent(), 2.0f);
        EXPECT_EQ(MP_UI_GetAnimMode(), 0);
    }
    std::unique_ptr<HDRPostProcessingDockWidget> dock;
    CPostProcessing pp;
    int page = -1;
    QPushButton *button = nullptr;
    HDRSlider *slider = nullptr;
    double renderMs = 0.0;
    float rateSeen = 0, exponentSeen = 0;
    int animSeen = -1;
    int frames = 0;
    std::function<void()> onRender, onEvents;
};

TEST_F(Sweep, AFullRunEndsAtTheStartValueAndPaysForSlowRenders)
{
    dock->SweepSlider(button);
    EXPECT_FLOAT_EQ(slider->GetValueF(), 0.5f);
    EXPECT_FLOAT_EQ(pp.Operators()[0].lParameters[0].pfValues[0], 0.5f);
    // At 20 ms each, this allows at most 262 renders, so together with the next check the count
    // must lie between 151 and 262.
    EXPECT_LT(renderMs, 5250.0);
    EXPECT_GT(recalcs, 150); // every seventh frame or so at 20 ms
    // During the sweep the sample rate is half the configured 0.9 and the exponent is 1.5 above
    // the configured 2.0.
    EXPECT_FLOAT_EQ(rateSeen, 0.45f);
    EXPECT_FLOAT_EQ(exponentSeen, 3.5f);
    EXPECT_EQ(animSeen, 1);
    expectCoreRestored();
    EXPECT_EQ(displayText, QStringLiteral("Textur 50%"));
    // However many renders the sweep makes, the project is reported as changed once.
    EXPECT_EQ(projectChanges, 1);
    EXPECT_TRUE(statistics.contains(QStringLiteral("m_iAnimModeUsed1")));
    EXPECT_TRUE(usageKeys.contains(QStringLiteral("0407_RealtimePreview")));
}

TEST_F(Sweep, EscapeKeepsTheValueReached)
{
    onEvents = [this] {
        // The key press arrives during frame 300, and the limit of 310 below checks that the sweep
        // stops soon after it.
        if (frames == 300)
            MP_UI_SetKeyPressedMode(1);
    };
    dock->SweepSlider(button);
    EXPECT_LT(frames, 310);
    // 299 steps of 1/750 above 0.5, capped at the slider's end.
    EXPECT_NEAR(slider->GetValueF(), 0.9f, 0.011f);
    EXPECT_FLOAT_EQ(pp.Operators()[0].lParameters[0].pfValues[0], slider->GetValueF());
    expectCoreRestored();
}

TEST_F(Sweep, AThrownRenderRestoresTheCoreValues)
{
    int renders = 0;
    onRender = [&] {
        // Failing on the third render puts the exception in the middle of a running sweep, when
        // the core values are already changed.
        if (++renders == 3)
            throw std::runtime_error("render failed");
    };
    EXPECT_THROW(dock->SweepSlider(button), std::runtime_error);
    expectCoreRestored();
}

TEST_F(Sweep, OutsidePreviewModeItAsksFirst)
{
    preview = false;
    answerYes = false;
    dock->SweepSlider(button);
    EXPECT_EQ(questions.last(), QStringLiteral("Titel Echtzeit-Wiedergabe"));
    // Refusing must leave no trace: no render, no preview mode and an untouched sample rate.
    EXPECT_EQ(recalcs, 0);
    EXPECT_FALSE(preview);
    EXPECT_FLOAT_EQ(MP_UI_GetKernelSampleRate(), 0.9f);
    answerYes = true;
    // The key is pressed at every event call, so the accepted sweep ends after a single render.
    onEvents = [] { MP_UI_SetKeyPressedMode(1); };
    dock->SweepSlider(button);
    // Unlike the geometry painter, the sweep leaves preview mode on once the user has agreed to
    // it.
    EXPECT_TRUE(preview);
    EXPECT_EQ(recalcs, 1);
    expectCoreRestored();
}

} // namespace
