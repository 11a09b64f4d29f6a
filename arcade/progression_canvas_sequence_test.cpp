/*
 * Drives the progression page through a run's end and reads back the cards it makes. A test calls
 * EndRun, which records the earlier levels in the session's run and loads the between-levels scene
 * with the last one, then Cards, which steps the engine until the page holds the wanted number of
 * cards. Between the two calls the cards do not exist yet, so that is the moment to change the
 * template. The pointers handed back belong to the scene, not to the test.
 */
#include "arcade/progression_canvas_sequence.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arcade/arcade_mission_summary_info.h"
#include "arcade/arcade_test_support.h"
#include "core/config/content_library.h"
#include "core/config/gun_info.h"
#include "core/config/perk_config.h"
#include "core/config/perk_type.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/trellin.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Grimhollow::Arcade {
namespace {

using Gameplay::EndMissionReason;

// The progression page of the bundled between-levels scene, reached as a run's end reaches it.
class ProgressionCanvasSequenceTest : public Testing::ArcadeBetweenLevelsFixture {
  protected:
    static Config::MissionConfig* FirstLevel() {
        return Core::CoreScene::ContentLibrary()->ArcadeInitialMissionConfig();
    }

    // A run whose levels ended as `reasons` say, the last one ending it, in the between-levels scene;
    // its page, before the cards are made.
    ProgressionCanvasSequence* EndRun(const std::vector<EndMissionReason>& reasons,
                                      const std::vector<std::uint8_t>& loadout) {
        Save::ArcadeModeSessionData& run = StartRun();
        run.SetMedPacks(0);
        // Stops one short of the end: with three reasons, indexes 0 and 1 are pushed here and the
        // third goes to LoadBetweenLevels. The list must not be empty, as back() is read without a
        // check.
        for (std::size_t i = 0; i + 1 < reasons.size(); ++i)
            run.MissionSummaryInfos().push_back(
                std::make_shared<ArcadeMissionSummaryInfo>(Summary(FirstLevel(), reasons[i]), loadout));
        // The loadout argument is not passed on here, so it reaches the earlier levels' cards but
        // not the last one's.
        LoadBetweenLevels(Summary(FirstLevel(), reasons.back()));
        return Smeltry::FindObjectOfType<ProgressionCanvasSequence>();
    }
    // Runs until the page has made its `count` cards.
    std::vector<ProgressionSequenceElement*> Cards(ProgressionCanvasSequence* page, std::size_t count) {
        // Frames run during the wait and the page may go away in them, which a raw pointer could
        // not show; hence the Ref, tested again after the wait.
        const Smeltry::Ref<ProgressionCanvasSequence> held(page);
        // EXPECT rather than ASSERT, because gtest's fatal checks cannot be used in a function
        // that returns a value. Callers therefore assert the size themselves before indexing. The
        // wait gives up after 720 frames.
        EXPECT_TRUE(RunUntil([&held, count] { return held && held->Elements().size() == count; }, 72 * 10))
            << ::testing::PrintToString(log.Errors());
        std::vector<ProgressionSequenceElement*> cards;
        if (!held) return cards;
        for (const auto& card : held->Elements()) cards.push_back(card.Get());
        return cards;
    }
};

TEST_F(ProgressionCanvasSequenceTest, ARunLostToTheClockShowsItsLevelsAndTheLastOneFailedWithoutAConnector) {
    const std::vector<std::uint8_t> loadout;
    ProgressionCanvasSequence* page = EndRun(
        {EndMissionReason::Completed, EndMissionReason::Completed, EndMissionReason::TimeOut}, loadout);
    ASSERT_NE(page, nullptr);
    const std::vector<ProgressionSequenceElement*> cards = Cards(page, 3);
    ASSERT_EQ(cards.size(), 3u);
    struct Expected {
        const char* number;
        bool completed;
        bool connector;
    };
    const Expected expected[] = {{"LEVEL 1", true, true}, {"LEVEL 2", true, true}, {"LEVEL 3", false, false}};
    for (std::size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(expected[i].number);
        ProgressionSequenceElement& card = *cards[i];
        EXPECT_EQ(card.levelNumber->text(), expected[i].number);
        // The summaries are all built from the first level's config, so the three cards share one
        // title and differ by their number.
        EXPECT_EQ(card.levelTitle->text(), FirstLevel()->DisplayName()) << "the name is not translated";
        EXPECT_EQ(card.IsCompleted(), expected[i].completed);
        EXPECT_EQ(card.connector->GetTrellin()->ActiveSelf(), expected[i].connector);
        EXPECT_EQ(card.failedMissionUnderlay->ActiveSelf(), !expected[i].completed);
        if (expected[i].completed) {
            EXPECT_EQ(card.levelTime->text(), "01:05.250");
            // The exact rank is left open: any grade but F passes.
            EXPECT_NE(card.levelRank->text(), "F");
        } else {
            EXPECT_EQ(card.levelTime->text(), "--:--.---");
            EXPECT_EQ(card.levelRank->text(), "F");
            EXPECT_EQ(card.endMissionReasonText->text(), "TIME OUT");
        }
    }
}

// A card's appear sound is told the level's outcome by the switch set on the card just before it.
TEST_F(ProgressionCanvasSequenceTest, EachCardSetsItsOutcomeSwitchAsItAppears) {
    constexpr Smeltry::AudioId kCardGroup = 3517759912u;  // ArcadeProgressionCard
    constexpr Smeltry::AudioId kSuccess = 3625060726u;
    constexpr Smeltry::AudioId kFailed = 1655200910u;
    ProgressionCanvasSequence* page =
        EndRun({EndMissionReason::Completed, EndMissionReason::Completed, EndMissionReason::Died}, {});
    ASSERT_NE(page, nullptr);
    const std::vector<ProgressionSequenceElement*> cards = Cards(page, 3);
    ASSERT_EQ(cards.size(), 3u);
    std::vector<Smeltry::Ref<Smeltry::Trellin>> held;
    for (ProgressionSequenceElement* card : cards) held.emplace_back(card->GetTrellin());
    const auto outcome = [&held](std::size_t i) {
        // Empty in two cases: the card's object is gone, or no switch has been set on it yet.
        return held[i] ? Smeltry::AudioEngine::CurrentSwitch(kCardGroup, held[i].Get()) : std::nullopt;
    };
    // Cards returns once the cards are made, which can be before they appear, so a second wait is
    // needed. It watches the last card; the checks below would show an earlier one still without
    // its switch.
    ASSERT_TRUE(RunUntil([&outcome] { return outcome(2).has_value(); }, 72 * 10))
        << ::testing::PrintToString(log.Errors());
    EXPECT_EQ(outcome(0), std::optional<Smeltry::AudioId>(kSuccess));
    EXPECT_EQ(outcome(1), std::optional<Smeltry::AudioId>(kSuccess)) << "the last completed card too";
    EXPECT_EQ(outcome(2), std::optional<Smeltry::AudioId>(kFailed));
}

// The run's loadout (both guns and its perk) fills the slots from the first, and a card with fewer
// slots than that shows as many as it has.
TEST_F(ProgressionCanvasSequenceTest, TheLoadoutFillsTheSlotsFromTheFirstAndNoMoreThanTheCardHas) {
    ProgressionCanvasSequence* page = EndRun({EndMissionReason::Died}, {});
    ASSERT_NE(page, nullptr);
    auto& slots = page->cardTemplate->loadoutIcons;
    ASSERT_EQ(slots.size(), 4u);
    // Must come before Cards, whose frames make the card from this template. Two slots are left
    // for a loadout of three.
    slots.resize(2);
    const std::vector<ProgressionSequenceElement*> cards = Cards(page, 1);
    ASSERT_EQ(cards.size(), 1u);
    const ProgressionSequenceElement& card = *cards[0];
    EXPECT_EQ(card.endMissionReasonText->text(), "YOU DIED");
    ASSERT_EQ(card.loadoutIcons.size(), 2u);
    // Both slots must hold guns, so the perk, third in order, is the item left out.
    ASSERT_NE(card.loadoutIcons[0]->GunInfo(), nullptr);
    ASSERT_NE(card.loadoutIcons[1]->GunInfo(), nullptr);
    EXPECT_EQ(card.loadoutIcons[1]->GunInfo()->GunId(), 2) << "the secondary after the primary";
    EXPECT_NE(card.loadoutIcons[0]->GunInfo()->GunId(), 2);
    for (const auto& icon : card.loadoutIcons) EXPECT_TRUE(icon->GetTrellin()->ActiveSelf());
}

}  // namespace
}  // namespace Grimhollow::Arcade
