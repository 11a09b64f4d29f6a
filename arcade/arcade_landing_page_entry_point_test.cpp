/*
 * Drives the bundled landing page twice over: once for each kind of arrival, to check the logos
 * and the fresh run, and once through the standalone questions, to check their order, numbers and
 * stored answers. Both tests load the scene through the landing-page loader and step frames until
 * the page accepts input. Run() has to be read after that point, because the flow has by then
 * replaced the run that StartRun() gave.
 */
#include "arcade/arcade_landing_page_entry_point.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "arcade/arcade_test_support.h"
#include "core/loading/landing_page_scene.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "hub/calibration/abstract_calibration_sequence_step.h"
#include "hub/calibration/calibration_steps.h"
#include "hub/calibration/skin_tone_calibration_step.h"

namespace Grimhollow::Arcade {
namespace {

struct LandingCase {
    // Written to the held run as its skip flag before the page loads.
    bool cameThroughTheEntrance;
    // Whether the studio logo is expected to become visible at some point before the cabinet
    // waits.
    bool logos;
};

// The bundled arcade landing page, loaded as the landing-page loader loads it in arcade mode.
class ArcadeLandingPageEntryPointTest : public Testing::ArcadeContentFixture,
                                        public ::testing::WithParamInterface<LandingCase> {};

TEST_P(ArcadeLandingPageEntryPointTest, PlaysTheLogosOnlyForARunThatDidNotComeThroughTheEntrance) {
    const LandingCase& c = GetParam();
    Save::ArcadeModeSessionData& held = StartRun();
    held.SetSkipSplashScreen(c.cameThroughTheEntrance);
    auto outcome = std::make_shared<Core::Loading::Testing::Outcome>();
    // The load is left running on its own, since the test has to step the frames that move it
    // forward.
    Core::Loading::Testing::Drive(Core::Loading::LandingPageScene::LoadAsync({}), outcome).Forget(flows);
    bool logoSeen = false;
    // This predicate also samples the logo on every poll. The result is latched, because the logo
    // is expected to be over by the time the page takes input and a single look at the end would
    // miss it. Each lookup allows for null while the scene is still loading.
    const auto waiting = [&logoSeen] {
        if (Smeltry::Trellin* splash = Smeltry::Trellin::Find("Splash"))
            if (Smeltry::Transform* logo = splash->GetTransform()->Find("StudioLogo"))
                if (const auto* group = logo->GetTrellin()->GetComponent<Smeltry::CanvasGroup>())
                    logoSeen = logoSeen || group->alpha() > 0.0f;
        const auto* page = Smeltry::FindObjectOfType<ArcadeLandingPageEntryPoint>();
        return page != nullptr && page->IsReceivingInput();
    };
    // 72 * 30 is 2160 frames, thirty seconds at 72 frames a second.
    ASSERT_TRUE(RunUntil(waiting, 72 * 30)) << ::testing::PrintToString(log.Errors());
    EXPECT_EQ(logoSeen, c.logos);
    EXPECT_TRUE(log.Contains(ArcadeLandingPageEntryPoint::kWaitingMessage));
    // A fresh run, whose later landings skip the logos.
    Save::ArcadeModeSessionData& fresh = Run();
    // Compares addresses, to show that the flow installed another run rather than resetting the
    // held one.
    EXPECT_NE(&fresh, &held);
    EXPECT_TRUE(fresh.IsArcadeMode());
    EXPECT_TRUE(fresh.SkipSplashScreen());
    // No select release was simulated, so the cabinet must still be waiting.
    EXPECT_FALSE(Smeltry::FindObjectOfType<ArcadeLandingPageEntryPoint>()->ShouldStartGame());
}

// Without the skip flag the logos must show; with it they must not.
INSTANTIATE_TEST_SUITE_P(Arrivals, ArcadeLandingPageEntryPointTest,
                         ::testing::Values(LandingCase{false, true}, LandingCase{true, false}));

class ArcadeModeStandaloneCalibrationSequenceTest : public Testing::ArcadeContentFixture {};

TEST_F(ArcadeModeStandaloneCalibrationSequenceTest,
       AsksEveryQuestionInTurnThenTheTutorialsAndCalibratesTheRun) {
    Save::ArcadeModeSessionData& held = StartRun();
    // Leaves the logos out, as this test is only about the questions.
    held.SetSkipSplashScreen(true);
    auto outcome = std::make_shared<Core::Loading::Testing::Outcome>();
    Core::Loading::Testing::Drive(Core::Loading::LandingPageScene::LoadAsync({}), outcome).Forget(flows);
    ASSERT_TRUE(RunUntil(
        [] {
            const auto* page = Smeltry::FindObjectOfType<ArcadeLandingPageEntryPoint>();
            return page != nullptr && page->IsReceivingInput();
        },
        72 * 30))
        << ::testing::PrintToString(log.Errors());
    // The argument makes the search include inactive objects, which the sequence needs because it
    // is switched off at this point.
    auto* sequence = Smeltry::FindObjectOfType<ArcadeModeStandaloneCalibrationSequence>(true);
    ASSERT_NE(sequence, nullptr);
    EXPECT_FALSE(sequence->GetTrellin()->ActiveSelf()) << "the page holds it, but nothing starts it";
    Save::ArcadeModeSessionData& run = Run();
    // Starting uncalibrated is what gives the final check its meaning.
    ASSERT_FALSE(run.OptionsData().HasBeenCalibrated());

    bool done = false;
    // The sequence and the flag are passed as parameters, not captured. The closure is a temporary
    // that dies with this statement, while parameters are copied into the coroutine frame and last
    // as long as it does.
    [](ArcadeModeStandaloneCalibrationSequence* s, bool* finished) -> Smeltry::Task<> {
        co_await s->ExecuteAsync();
        *finished = true;
    }(sequence, &done)
                                                                          .Forget(flows);
    struct Question {
        Hub::Calibration::AbstractCalibrationSequenceStep* step;
        std::function<void()> answer;
    };
    // The table's order is the expected order of asking, and each entry's index plus one is its
    // expected number: skin tone sits at index 1 and must report 2.
    const std::vector<Question> questions = {
        {sequence->primaryHandCalibrationStep.Get(),
         [sequence] { sequence->primaryHandCalibrationStep->rightHandButton->onClick.Invoke(); }},
        {sequence->skinToneCalibrationStep.Get(),
         [sequence] { sequence->skinToneCalibrationStep->SkinToneButtons().front()->OnClick().Invoke(); }},
        {sequence->sittingOrStandingCalibrationStep.Get(),
         [sequence] { sequence->sittingOrStandingCalibrationStep->standingButton->onClick.Invoke(); }},
        {sequence->subtitleCalibrationStep.Get(),
         [sequence] { sequence->subtitleCalibrationStep->offButton->onClick.Invoke(); }},
        {sequence->tutorialCalibrationStep.Get(),
         [sequence] { sequence->tutorialCalibrationStep->skipTutorialButton->onClick.Invoke(); }},
    };
    for (std::size_t i = 0; i < questions.size(); ++i) {
        SCOPED_TRACE("question " + std::to_string(i + 1));
        Hub::Calibration::AbstractCalibrationSequenceStep* step = questions[i].step;
        ASSERT_NE(step, nullptr);
        // The answer is given only once the question is fully visible, which also proves that the
        // sequence has reached this step.
        ASSERT_TRUE(RunUntil([step] { return step->canvasGroup->alpha() >= 1.0f; }, 72 * 5));
        EXPECT_EQ(step->QuestionNumberIndex(), static_cast<int>(i + 1));
        // Checked before every answer, the last included, so the sequence cannot pass by finishing
        // early.
        EXPECT_FALSE(done);
        questions[i].answer();
        ASSERT_TRUE(RunUntil([step] { return step->canvasGroup->alpha() <= 0.0f; }, 72 * 5));
    }
    ASSERT_TRUE(RunUntil([&done] { return done; }, 72 * 5));
    EXPECT_TRUE(run.OptionsData().HasBeenCalibrated());
    // The last answer pressed the skip button, so it must have reached the run the page created.
    EXPECT_TRUE(run.IsSkippingTutorial());
}

}  // namespace
}  // namespace Grimhollow::Arcade
