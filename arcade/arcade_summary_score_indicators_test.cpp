/*
 * Checks the points arithmetic of the end-of-run counter and the texts that show it. The indicator
 * tests fill a run record with time left, bonus and score, hand it to Init, then play the
 * indicator's tweens to their end and read the labels. The fixture wires the counter to text
 * objects of its own. The last test runs without the fixture and covers only how a bonus
 * percentage is written.
 */
#include "arcade/arcade_summary_score_indicators.h"

#include <gtest/gtest.h>

#include <memory>

#include "arcade/arcade_points_summary_sequence.h"
#include "core/save/current_session_data.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/async_utils.h"
#include "foundation/tween/abstract_animation.h"

namespace Grimhollow::Arcade {
namespace {

class ArcadeSummaryCurrentScoreIndicatorTest : public Smeltry::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Counter");
        indicator = object->AddComponent<ArcadeSummaryCurrentScoreIndicator>();
        const auto text = [object](const char* name) {
            return Smeltry::Trellin::Create(name, object->GetTransform())->AddComponent<Smeltry::Text>();
        };
        indicator->labelText = text("Label");
        indicator->valueText = text("Value");
        indicator->additiveTextRemainingTime = text("Added");
        indicator->additiveTextMultiplier = text("Multiplier");
    }

    // Plays a tween to its end on real time.
    void Play(const std::shared_ptr<VORN::Tween::AbstractAnimation>& animation) {
        bool done = false;
        animation->Play([&done] { done = true; });
        // A tween that has not ended after 360 frames fails the test, but the assertion returns
        // only from Play, so the caller's next checks still run.
        ASSERT_TRUE(RunUntil([&done] { return done; }, 72 * 5));
    }

    Smeltry::Ref<ArcadeSummaryCurrentScoreIndicator> indicator;
};

TEST_F(ArcadeSummaryCurrentScoreIndicatorTest, TheCounterAddsTheLevelsPointsToTheRunsScore) {
    struct Case {
        float remaining;
        float bonus;
        int score;
        const char* multiplier;
        int post;
        const char* shown;
    };
    // Each second left is worth 1000 points, scaled by the bonus and added to the old score. In
    // the second case 42.5 s gives 42500, 150% makes it 63750, and 1234 on top gives 64984, padded
    // to seven digits.
    for (const Case& c : {Case{42.5f, 100.0f, 0, "x100%", 42500, "0042500 pts"},
                          Case{42.5f, 150.0f, 1234, "x150%", 1234 + 63750, "0064984 pts"},
                          Case{10.0f, 112.5f, 0, "x112.5%", 11250, "0011250 pts"}}) {
        SCOPED_TRACE(c.multiplier);
        Save::ArcadeModeSessionData run;
        run.SetRemainingTime(c.remaining);
        // The bonus counts from 100%, so only the part above it is handed over: 50 for the 150%
        // case, 0 for the first.
        run.HandleBonusObtained(c.bonus - 100.0f);
        run.SetScore(c.score);
        indicator->Init(run);
        EXPECT_EQ(indicator->valueText->text(), ArcadeSummaryCurrentScoreIndicator::ScoreText(c.score));
        EXPECT_EQ(indicator->additiveTextRemainingTime->text(), "+0");
        EXPECT_EQ(indicator->additiveTextMultiplier->text(), c.multiplier);
        // The total is known right after Init, before this case has played a tween.
        EXPECT_EQ(indicator->PostMissionScore(), c.post);
        Play(indicator->GetScoreToTotalAnimation());
        EXPECT_EQ(indicator->valueText->text(), c.shown);
    }
}

TEST_F(ArcadeSummaryCurrentScoreIndicatorTest, TheAddedPointsCountUpFromTheTimeLeftAndThenByTheBonus) {
    Save::ArcadeModeSessionData run;
    run.SetRemainingTime(42.5f);
    run.HandleBonusObtained(50.0f);
    indicator->Init(run);
    Play(indicator->GetBonusTimeAnimation());
    EXPECT_EQ(indicator->additiveTextRemainingTime->text(), "+42500");
    // The second tween carries on in the same text, from 42500 to 42500 * 1.5 = 63750.
    Play(indicator->GetBonusToTimeAnimation());
    EXPECT_EQ(indicator->additiveTextRemainingTime->text(), "+63750");
}

TEST(ArcadePointsSummarySequenceTest, TheBonusIsWrittenInItsShortestForm) {
    struct Case {
        float bonus;
        const char* text;
    };
    for (const Case& c : {Case{150.0f, "150%"}, Case{112.5f, "112.5%"}, Case{100.0f, "100%"}}) {
        EXPECT_EQ(ArcadePointsSummarySequence::BonusText(c.bonus), c.text);
    }
}

}  // namespace
}  // namespace Grimhollow::Arcade
