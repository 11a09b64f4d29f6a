#include "arcade/arcade_level_summary_sequence.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "arcade/arcade_mission_summary_info.h"
#include "arcade/arcade_summary_score_indicators.h"
#include "arcade/arcade_test_support.h"
#include "core/config/content_library.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/time.h"
#include "engine/scene/object_queries.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Grimhollow::Arcade {
namespace {

using Gameplay::EndMissionReason;

// The level summary of the bundled between-levels scene after a completed first level.
class ArcadeLevelSummarySequenceTest : public Testing::ArcadeBetweenLevelsFixture {
  protected:
    Smeltry::Ref<ArcadeLevelSummarySequence> Complete(float bonus, float unscaledTime = 65.25f) {
        Save::ArcadeModeSessionData& run = StartRun();
        run.SetRemainingTime(42.5f);
        run.HandleBonusObtained(bonus - 100.0f);
        auto summary = Summary(Core::CoreScene::ContentLibrary()->ArcadeInitialMissionConfig(),
                               EndMissionReason::Completed);
        summary->thisRunUnscaledTime = unscaledTime;
        run.MissionSummaryInfos().push_back(
            std::make_shared<ArcadeMissionSummaryInfo>(summary, std::vector<std::uint8_t>{}));
        LoadBetweenLevels(summary);
        Smeltry::Ref<ArcadeLevelSummarySequence> screen(
            Smeltry::FindObjectOfType<ArcadeLevelSummarySequence>());
        EXPECT_TRUE(screen);
        EXPECT_TRUE(RunUntil([&screen] { return screen && screen->IsRevealing(); }, 72 * 5));
        return screen;
    }
};

struct BonusCase {
    float bonus;
    const char* shown;
    const char* counter;
    const char* added;
};

// One scene a test: a second load would end the first one's run on its way.
class ArcadeLevelSummarySequenceBonusTest : public ArcadeLevelSummarySequenceTest,
                                            public ::testing::WithParamInterface<BonusCase> {};

// Without a bonus above 100 % the script shows the bonus and skips the multiplier.
TEST_P(ArcadeLevelSummarySequenceBonusTest, TheLevelsPointsShowOnTheCounterAndTheBonusAsAWholePercentage) {
    const BonusCase& c = GetParam();
    Smeltry::Ref<ArcadeLevelSummarySequence> screen = Complete(c.bonus);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(RunUntil([&screen] { return !screen || screen->continueButton->IsInteractable(); }, 72 * 30));
    ASSERT_TRUE(screen) << ::testing::PrintToString(log.Errors());
    EXPECT_EQ(screen->scoreBonusIndicator->valueText->text(), c.shown);
    EXPECT_EQ(screen->currentScoreIndicator->valueText->text(), c.counter);
    EXPECT_EQ(screen->currentScoreIndicator->additiveTextRemainingTime->text(), c.added);
    screen->continueButton->onClick.Invoke();
    EXPECT_TRUE(RunUntil([this] { return LoggedLineStartingWith("Arcade shop:"); }, 72 * 5));
}
INSTANTIATE_TEST_SUITE_P(Bonuses, ArcadeLevelSummarySequenceBonusTest,
                         ::testing::Values(BonusCase{100.0f, "100%", "0042500 pts", "+42500"},
                                           BonusCase{150.0f, "150%", "0063750 pts", "+63750"}));

struct AdrenalineCase {
    const char* name;
    float unscaledTime;  // against 65.25 s of game time
    Smeltry::AudioId adrenalineSwitch;
};

class ArcadeLevelSummarySequenceSoundTest : public ArcadeLevelSummarySequenceTest,
                                            public ::testing::WithParamInterface<AdrenalineCase> {};

// The screen's sounds take the slow-motion colour only when slow motion saved the level time, and
// the continue click takes the plain button colour.
TEST_P(ArcadeLevelSummarySequenceSoundTest, TheScreenSetsItsAdrenalineSwitchAndItsButtonSwitchAtContinue) {
    constexpr Smeltry::AudioId kAdrenalineGroup = 3055895500u;  // ScoreScreenAdrenaline
    constexpr Smeltry::AudioId kButtonsGroup = 3316583596u;     // ScoreScreenButtons
    constexpr Smeltry::AudioId kNone = 748895195u;
    const AdrenalineCase& c = GetParam();
    Smeltry::Ref<ArcadeLevelSummarySequence> screen = Complete(100.0f, c.unscaledTime);
    ASSERT_TRUE(screen);
    EXPECT_EQ(Smeltry::AudioEngine::CurrentSwitch(kAdrenalineGroup, screen->GetTrellin()),
              std::optional<Smeltry::AudioId>(c.adrenalineSwitch));
    ASSERT_TRUE(RunUntil([&screen] { return !screen || screen->continueButton->IsInteractable(); }, 72 * 30));
    ASSERT_TRUE(screen);
    const Smeltry::Trellin* buttons = screen->buttonCanvasGroup->GetTrellin();
    EXPECT_EQ(Smeltry::AudioEngine::CurrentSwitch(kButtonsGroup, buttons), std::nullopt);
    screen->continueButton->onClick.Invoke();
    EXPECT_EQ(Smeltry::AudioEngine::CurrentSwitch(kButtonsGroup, buttons),
              std::optional<Smeltry::AudioId>(kNone));
}
INSTANTIATE_TEST_SUITE_P(SlowMotion, ArcadeLevelSummarySequenceSoundTest,
                         ::testing::Values(AdrenalineCase{"none", 65.25f, 748895195u},
                                           AdrenalineCase{"hundredth", 65.255f, 748895195u},
                                           AdrenalineCase{"saved", 70.0f, 54914360u}),
                         [](const ::testing::TestParamInfo<AdrenalineCase>& info) {
                             return std::string(info.param.name);
                         });

// Frames the script takes at its own pace from a few frames in to the continue button (measured).
constexpr int kScriptFramesAtItsPace = 813;

// The trigger pressed and let go while the script plays: what is left of it goes faster (its steps
// at five times their pace), and a second press changes nothing more.
TEST_F(ArcadeLevelSummarySequenceTest, ReleasingTheActionButtonSpeedsUpTheRestOfTheScriptOnce) {
    StartControllerInput();
    Smeltry::Ref<ArcadeLevelSummarySequence> screen = Complete(100.0f);
    ASSERT_TRUE(screen);
    const auto buttonReady = [&screen] { return !screen || screen->continueButton->IsInteractable(); };
    ScriptFromNow({RightTriggerIn(2, 1), RightTriggerIn(4, 0), RightTriggerIn(20, 1), RightTriggerIn(22, 0)});
    ASSERT_TRUE(RunUntil([&screen] { return !screen || screen->IsAccelerated(); }, 12));
    ASSERT_TRUE(screen);
    const int releasedAt = Smeltry::Time::frameCount();
    ASSERT_TRUE(RunUntil(buttonReady, 72 * 30));
    ASSERT_TRUE(screen) << ::testing::PrintToString(log.Errors());
    const int acceleratedFrames = Smeltry::Time::frameCount() - releasedAt;
    EXPECT_LT(acceleratedFrames, kScriptFramesAtItsPace / 3) << "the rest of the script is sped up";
    EXPECT_GT(acceleratedFrames, kScriptFramesAtItsPace / 25) << "sped up once, not twice";
}

}  // namespace
}  // namespace Grimhollow::Arcade
