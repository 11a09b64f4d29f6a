/*
 * Drives the loaded between-levels scene through the ways an arcade level can end: a death with
 * and without lives left, a time-out, a completion, the tutorial, an invitational and a missing
 * summary. A test starts a run, prepares its state, then calls EndLevel, which stores the mission
 * summary in the save and loads the scene. From there RunUntil steps frames until a page, a log
 * line or the next scene appears, and the test presses the buttons a player would. The run in the
 * save and the fixture's log are shared by these steps, so the run must be set up before EndLevel.
 */
#include "arcade/arcade_mode_level_summary_entry_point.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "arcade/arcade_level_summary_sequence.h"
#include "arcade/arcade_mission_summary_info.h"
#include "arcade/arcade_mode_shop.h"
#include "arcade/arcade_shop_level_offers.h"
#include "arcade/arcade_test_support.h"
#include "arcade/arcade_tutorial_summary_sequence.h"
#include "arcade/lives_remaining_sequence.h"
#include "core/config/content_library.h"
#include "core/config/mission_config.h"
#include "core/config/perk_type.h"
#include "core/loading/loading_test_support.h"
#include "core/save/inventory_item.h"
#include "core/save/mission_summary_info.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/di/dependency_container.h"
#include "hub/ui/canvas_animator.h"
#include "ingame_ui/summary/level_summary_scene.h"
#include "mission/actions/session_exit.h"
#include "mission/level/sequential_level_controller.h"
#include "mission/session/end_session_service.h"
#include "mission/session/game_session.h"

namespace Grimhollow::Arcade {
namespace {

using Gameplay::EndMissionReason;

// The usual upper bound on a wait, 1080 frames. RunUntil is left as soon as its condition holds,
// so a passing test seldom spends them all.
constexpr int kSceneFrames = 72 * 15;

// A null slot, an empty slot and a slot holding some other kind of item all end as a null perk
// here, so they count as not equipped.
bool ArcadePerkEquipped(Save::ArcadeModeSessionData& run, Config::PerkType type) {
    for (const auto& slot : run.Loadout().ArcadePerkSlots()) {
        auto perk = slot != nullptr ? std::dynamic_pointer_cast<Save::PerkInventoryItem>(slot->CurrentItem())
                                    : nullptr;
        if (perk != nullptr && perk->PerkType() == type) return true;
    }
    return false;
}

// The scene name is checked together with the loader, so a wait on this ends once the change of
// scene is over and not merely once the level is the active scene.
bool LevelPlaying() {
    return Smeltry::SceneManager::GetActiveScene().Name() == "ArcadeQuarry_Phase1" &&
           !Core::Loading::SceneLoader::IsChangingScene();
}

// Looks the scene up by path among the loaded scenes, without asking for it to be the active one.
bool ArcadeLandingPageShown() {
    return Smeltry::SceneManager::GetSceneByPath("Game/Scenes/Arcade/ArcadeLandingPage").IsValid() &&
           !Core::Loading::SceneLoader::IsChangingScene();
}

// The arcade between-levels scene loaded as the end of an arcade level loads it, over the bundled
// content and its first arcade level.
class ArcadeModeLevelSummaryEntryPointTest : public Testing::ArcadeContentFixture {
  protected:
    Config::MissionConfig* FirstLevel() const {
        return Core::CoreScene::ContentLibrary()->ArcadeInitialMissionConfig();
    }
    // The run time of 65.25 comes back in the info lines the tests expect. Tests that need another
    // kind of level replace missionConfig on the result before they pass it to EndLevel.
    std::shared_ptr<LevelSummary::MissionSummaryInfo> Summary(EndMissionReason reason) const {
        auto info = std::make_shared<LevelSummary::MissionSummaryInfo>();
        info->endMissionReason = reason;
        info->thisRunTime = 65.25f;
        info->thisRunUnscaledTime = 65.25f;
        info->missionConfig = FirstLevel();
        return info;
    }
    // Ends the level as `summary` says and runs until the between-levels scene has loaded.
    void EndLevel(std::shared_ptr<LevelSummary::MissionSummaryInfo> summary) {
        ASSERT_NE(FirstLevel(), nullptr) << "the content names a first arcade level";
        // Stored before the load begins, so the scene finds it when it comes up. A null summary is
        // let through on purpose: the failure test relies on it.
        Save::SaveGameData::Instance()->CurrentSessionData().SetLastPlayedMissionSummary(std::move(summary));
        // A level a retry started ends its session as the end of a mission does.
        std::function<void()> cleanup;
        // No level is found when the test has just started its run, and then cleanup stays empty.
        // After a retry the level is really playing, and its session has to be asked to end before
        // the scene load is given the cleanup that destroys it.
        if (auto* level = Smeltry::FindObjectOfType<Gameplay::SequentialLevelController>();
            level != nullptr && level->Session() != nullptr) {
            Smeltry::Ref<Gameplay::EndSessionService> end(
                level->Session()->DependencyContainer().GetDependency<Gameplay::EndSessionService>());
            end->RequestEndSession();
            cleanup = Gameplay::NavNodes::Actions::DestroySessionOnCleanup(end);
        }
        // Shared with the driving task, which may still be running if the wait below gives up and
        // this function returns early.
        auto outcome = std::make_shared<Core::Loading::Testing::Outcome>();
        Core::Loading::Testing::Drive(LevelSummary::LevelSummaryScene::LoadAsync(cleanup), outcome)
            .Forget(flows);
        ASSERT_TRUE(RunUntil([&] { return outcome->done; }, kSceneFrames));
        ASSERT_EQ(outcome->error, "") << ::testing::PrintToString(log.Errors());
        auto* entry = Smeltry::FindObjectOfType<ArcadeModeLevelSummaryEntryPoint>();
        ASSERT_NE(entry, nullptr);
        // The loader waited for the scene's session.
        EXPECT_NE(entry->Session(), nullptr);
    }
    // The run that game over leaves: fresh, in arcade mode, at the arcade landing page; a run that
    // ended as runs end went through the four end-of-run pages on the way.
    void ExpectGameOver(bool throughThePages = true) {
        // The presses happen inside the wait's condition, so a page is pressed as it is offered
        // and the flow can move on to the next. The whole vector is compared afterwards, which
        // checks the order of the pages and that none was pressed twice. With throughThePages
        // false the list must be empty.
        Testing::EndOfRunPagesPressed pages;
        ASSERT_TRUE(RunUntil(
            [&pages] {
                pages.PressOffered();
                return ArcadeLandingPageShown();
            },
            kSceneFrames * 2));
        EXPECT_EQ(pages.Pressed(),
                  throughThePages ? Testing::EndOfRunPagesPressed::kAllPages : std::vector<std::string>{})
            << ::testing::PrintToString(log.Errors());
        EXPECT_TRUE(log.Contains("Arcade run over"));
        // Fetched again after the landing page shows, because game over renews the run and an
        // earlier reference would not show the fresh one.
        Save::ArcadeModeSessionData& fresh = Run();
        EXPECT_TRUE(fresh.IsArcadeMode());
        EXPECT_EQ(fresh.MedPacks(), Core::CoreScene::ContentLibrary()->ArcadeModeStartingMedPacks());
        EXPECT_TRUE(fresh.MissionSummaryInfos().empty());
    }
};

// Med packs are the lives, and zero still allows a retry: 2 goes to 1 and 1 goes to 0 with the
// level played again, while 0 goes to -1 and ends the run. The cases share one scene history, so
// the second and third deaths happen in a level that a retry started.
TEST_F(ArcadeModeLevelSummaryEntryPointTest, EachDeathCostsALifeAndRetriesUntilTheLastEndsTheRun) {
    struct Case {
        int medPacks;
        int left;
        bool retried;
        bool apprentice;
    };
    for (const Case& c : {Case{2, 1, true, false}, Case{1, 0, true, true}, Case{0, -1, false, false}}) {
        SCOPED_TRACE(::testing::Message() << c.medPacks << " med packs");
        Save::ArcadeModeSessionData& run = StartRun();
        run.SetMedPacks(c.medPacks);
        // A non-zero value, so that the reset to 0 on a retry can be seen.
        run.SetCurrentStageTp(7);
        // Keeps the run alive after game over has replaced it in the save, and gives the retry
        // cases an address to compare with.
        const std::shared_ptr<Save::ArcadeModeSessionData> held =
            Save::SaveGameData::Instance()->CurrentSessionData().ArcadeModeSessionData();
        EndLevel(Summary(EndMissionReason::Died));
        if (c.retried) {
            // A weak reference, tested again inside the wait, since the page goes away with its
            // scene while frames are being run.
            const Smeltry::Ref<LivesRemainingSequence> lives(
                Smeltry::FindObjectOfType<LivesRemainingSequence>());
            ASSERT_TRUE(lives) << "the scene has its lives page";
            ASSERT_TRUE(
                RunUntil([&lives] { return lives && !lives->canvasAnimator->IsHidden(); }, kSceneFrames))
                << "the lives page shows before the level plays again";
            // The page shows the count before and after the death: starting from 2 med packs it
            // reads 2 and then 1.
            EXPECT_EQ(lives->oldLivesRemaining->text(), std::to_string(c.left + 1));
            EXPECT_EQ(lives->newLivesRemaining->text(), std::to_string(c.left));
            ASSERT_TRUE(RunUntil(LevelPlaying, kSceneFrames))
                << "the same level plays again: " << ::testing::PrintToString(log.Errors());
            // A retry carries on with the same run object and not a copy or a new one.
            EXPECT_EQ(&Run(), held.get());
            EXPECT_EQ(run.MedPacks(), c.left);
            EXPECT_EQ(run.CurrentStageTp(), 0);
            // Apprentice is expected just on the retry that leaves no med packs, the 1 to 0 case.
            EXPECT_EQ(ArcadePerkEquipped(run, Config::PerkType::Apprentice), c.apprentice);
        } else {
            // Read through held, before the game-over pages are pressed: the life is already taken
            // and the level recorded by the time EndLevel returns.
            EXPECT_EQ(held->MedPacks(), c.left);
            ASSERT_EQ(held->MissionSummaryInfos().size(), 1u) << "the fatal level is on the run's record";
            ExpectGameOver();
        }
        // Lines from this case must not satisfy a log check in the next.
        log.Clear();
    }
}

// Two med packs would allow a retry after a death, so reaching game over without the lost-level
// line shows that the lives are not consulted.
TEST_F(ArcadeModeLevelSummaryEntryPointTest, ATimeOutEndsTheRunAtOnceWhateverTheLivesLeft) {
    StartRun().SetMedPacks(2);
    EndLevel(Summary(EndMissionReason::TimeOut));
    ExpectGameOver();
    EXPECT_FALSE(log.Contains("Arcade level lost"));
}

// Each end-of-run page puts the button sounds in their plain colour before its click.
TEST_F(ArcadeModeLevelSummaryEntryPointTest, EveryEndOfRunPageSetsTheButtonSoundsSwitchAtItsContinue) {
    StartRun().SetMedPacks(0);
    EndLevel(Summary(EndMissionReason::TimeOut));
    // Runs the pages itself instead of through ExpectGameOver, because the sounds noted at the
    // presses are needed afterwards.
    Testing::EndOfRunPagesPressed pages;
    ASSERT_TRUE(RunUntil(
        [&pages] {
            pages.PressOffered();
            return ArcadeLandingPageShown();
        },
        kSceneFrames * 2))
        << ::testing::PrintToString(log.Errors());
    constexpr Smeltry::AudioId kNone = 748895195u;  // NONE
    for (const std::string& page : Testing::EndOfRunPagesPressed::kAllPages) {
        SCOPED_TRACE(page);
        const auto it = pages.ButtonSoundAtPress().find(page);
        ASSERT_NE(it, pages.ButtonSoundAtPress().end());
        // Compared as an optional, so a switch that had not been set at the press fails as well as
        // one set to another value.
        EXPECT_EQ(it->second, std::optional<Smeltry::AudioId>(kNone));
    }
}

TEST_F(ArcadeModeLevelSummaryEntryPointTest, ACompletedLevelShowsItsLineAddsItsPointsAndPlaysOn) {
    Save::ArcadeModeSessionData& run = StartRun();
    // These figures give the points expected below: 40.25 times 1000 at 125 percent is 50312.5,
    // which appears as 50312. The score starts at 1000 so that adding to it can be told from
    // overwriting it.
    run.SetRemainingTime(40.25f);
    run.HandleBonusObtained(25.0f);
    run.SetScore(1000);
    // As the end of the level records it before the scene loads.
    auto summary = Summary(EndMissionReason::Completed);
    run.MissionSummaryInfos().push_back(
        std::make_shared<ArcadeMissionSummaryInfo>(summary, std::vector<std::uint8_t>{}));
    EndLevel(summary);
    auto* screen = Smeltry::FindObjectOfType<ArcadeLevelSummarySequence>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(RunUntil([] { return !Core::Loading::SceneLoader::IsChangingScene(); }, kSceneFrames));
    const std::string line = ArcadeLevelSummarySequence::InfoLine(1, 65.25f, "S", 50312);
    ASSERT_TRUE(RunUntil([this, &line] { return log.Contains(line); }, 72 * 3)) << line;
    EXPECT_EQ(run.Score(), 1000) << "points are added once continue is pressed";
    screen->continueButton->onClick.Invoke();
    // The shop sells the next level.
    // The summary plays its script before continue takes the run on.
    ASSERT_TRUE(RunUntil([this] { return LoggedLineStartingWith("Arcade shop:"); }, 72 * 15));
    auto* shop = Smeltry::FindObjectOfType<ArcadeModeShop>();
    ASSERT_NE(shop, nullptr);
    // The shop needs a chosen mission before continue, and the frame in between lets the choice
    // take effect.
    shop->missionSelector->SelectRandomFreeChoice();
    RunFrames(1);
    shop->continueButton->button->onClick.Invoke();
    ASSERT_TRUE(RunUntil(LevelPlaying, kSceneFrames));
    // 1000 from before plus the level's 50312.
    EXPECT_EQ(run.Score(), 51312);
    // Raised once the next level's load has finished.
    EXPECT_TRUE(RunUntil([&run] { return run.StageIndex() == 1; }, 72));
    EXPECT_EQ(&Run(), &run);
}

TEST_F(ArcadeModeLevelSummaryEntryPointTest, TheTutorialLeadsToTheFirstLevelAndAnInvitationalToTheRunsEnd) {
    // The test owns both configs and the summaries merely point at them, so they are declared
    // first and outlive the flows that read them.
    auto tutorial = std::make_unique<Config::MissionConfig>();
    tutorial->isTutorial = true;
    auto invitational = std::make_unique<Config::MissionConfig>();
    invitational->isInvitational = true;
    StartRun();
    auto summary = Summary(EndMissionReason::Completed);
    summary->missionConfig = tutorial.get();
    EndLevel(summary);
    const Smeltry::Ref<ArcadeTutorialSummarySequence> tutorialScreen(
        Smeltry::FindObjectOfType<ArcadeTutorialSummarySequence>());
    ASSERT_TRUE(tutorialScreen);
    // The button exists before it may be pressed, so the wait is for it to become interactable.
    ASSERT_TRUE(RunUntil([&tutorialScreen] { return tutorialScreen->continueTimerButton->IsInteractable(); },
                         kSceneFrames))
        << "the tutorial's summary offers continue";
    EXPECT_FALSE(LevelPlaying());
    tutorialScreen->continueTimerButton->onClick.Invoke();
    ASSERT_TRUE(RunUntil(LevelPlaying, kSceneFrames)) << "the tutorial's summary loads the first level";
    EXPECT_FALSE(log.Contains("Arcade run over"));

    // The second half starts a new run while the first level is playing, so EndLevel also closes
    // that level's session.
    Save::ArcadeModeSessionData& run = StartRun();
    run.SetRemainingTime(10.0f);
    run.HandleBonusObtained(50.0f);
    summary = Summary(EndMissionReason::Completed);
    summary->missionConfig = invitational.get();
    EndLevel(summary);
    auto* screen = Smeltry::FindObjectOfType<ArcadeLevelSummarySequence>();
    ASSERT_NE(screen, nullptr);
    // 10 times 1000 at 150 percent gives the 15000 in the line.
    ASSERT_TRUE(
        RunUntil([this] { return log.Contains(ArcadeLevelSummarySequence::InfoLine(0, 65.25f, "D", 15000)); },
                 72 * 5));
    screen->continueButton->onClick.Invoke();
    // After an invitational, continue leads through the end-of-run pages and not to the shop.
    ExpectGameOver();
    EXPECT_TRUE(log.Contains("Arcade run over"));
}

TEST_F(ArcadeModeLevelSummaryEntryPointTest, AFailureInTheDecisionsIsLoggedAndEndsTheRunInGameOver) {
    StartRun();
    // With no summary there is nothing to decide from. The error is logged and the run still ends
    // at the landing page, with none of the end-of-run pages offered.
    EndLevel(nullptr);
    ExpectGameOver(false);
    EXPECT_TRUE(log.Contains("The arcade level left no summary"));
}

}  // namespace
}  // namespace Grimhollow::Arcade
