#include "arcade/arcade_level_summary_sequence.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "arcade/arcade_mission_summary_info.h"
#include "arcade/arcade_summary_score_indicators.h"
#include "arcade/arcade_test_support.h"
#include "core/config/content_library.h"
#include "engine/scene/object_queries.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Grimhollow::Arcade {
namespace {

using Gameplay::EndMissionReason;

// The level summary of the bundled between-levels scene after a completed first level.
class ArcadeLevelSummarySequenceTest : public Testing::ArcadeBetweenLevelsFixture {
  protected:
    Smeltry::Ref<ArcadeLevelSummarySequence> Complete(float bonus) {
        Save::ArcadeModeSessionData& run = StartRun();
        run.SetRemainingTime(42.5f);
        run.HandleBonusObtained(bonus - 100.0f);
        auto summary = Summary(Core::CoreScene::ContentLibrary()->ArcadeInitialMissionConfig(),
                               EndMissionReason::Completed);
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

}  // namespace
}  // namespace Grimhollow::Arcade
