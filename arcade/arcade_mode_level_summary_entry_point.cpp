/*
 * Decides what follows an arcade level and plays the pages between levels. The scene gets a small
 * session of its own, and once the loading screen is hidden one long coroutine takes over, working
 * on the run data, the last level's summary and copies of the page references. It either retries
 * the level, moves on from a tutorial, visits the shop for the next level, or shows the end-of-run
 * pages and returns to the landing page. An exception in the decisions leads to the game over page
 * too. Each way out that this code loads itself ends the session first and passes its destruction
 * to the load as cleanup.
 */
#include "arcade/arcade_mode_level_summary_entry_point.h"

#include <exception>
#include <utility>

#include "arcade/arcade_leaderboard_sequence.h"
#include "arcade/arcade_level_summary_sequence.h"
#include "arcade/arcade_mission_summary_info.h"
#include "arcade/arcade_mode_shop.h"
#include "arcade/arcade_new_best_sequence.h"
#include "arcade/arcade_points_summary_sequence.h"
#include "arcade/arcade_run_records.h"
#include "arcade/arcade_score.h"
#include "arcade/arcade_tutorial_summary_sequence.h"
#include "arcade/lives_remaining_sequence.h"
#include "arcade/progression_canvas_sequence.h"
#include "core/config/content_library.h"
#include "core/config/mission_config.h"
#include "core/config/perk_type.h"
#include "core/loading/landing_page_scene.h"
#include "core/loading/scene_loader.h"
#include "core/platform/loadout_extensions.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "core/vr/vr_player_rig.h"
#include "engine/async/waits.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/debug.h"
#include "foundation/di/dependency_container.h"
#include "foundation/scenes/scene_broadcaster.h"
#include "hub/ui/canvas_animator.h"
#include "mission/actions/session_exit.h"
#include "mission/level/level.h"
#include "mission/session/end_session_service.h"
#include "mission/session/game_session.h"
#include "mission/session/vr_player_access_service.h"

namespace Grimhollow::Arcade {

using Gameplay::EndMissionReason;
using Gameplay::EndSessionService;
using Gameplay::NavNodes::Actions::DestroySessionOnCleanup;
using Save::ArcadeModeSessionData;

namespace {

void EndSession(const Smeltry::Ref<EndSessionService>& endSession) {
    Gameplay::NavNodes::Actions::TryEndSession(endSession.Get());
}

// The loadout is read from the save at the moment of the call, so the entry records what is
// equipped now, not what was equipped when the level began.
void AppendSummary(ArcadeModeSessionData& run, std::shared_ptr<LevelSummary::MissionSummaryInfo> summary) {
    // In arcade mode the save's loadout is the run's.
    run.MissionSummaryInfos().push_back(std::make_shared<ArcadeMissionSummaryInfo>(
        std::move(summary),
        Platform::LoadoutExtensions::AsArcadeByteArray(Save::SaveGameData::Instance()->Loadout())));
}

}  // namespace

ArcadeModeLevelSummaryEntryPoint::ArcadeModeLevelSummaryEntryPoint() = default;
ArcadeModeLevelSummaryEntryPoint::~ArcadeModeLevelSummaryEntryPoint() = default;

void ArcadeModeLevelSummaryEntryPoint::Describe(Smeltry::TypeBuilder<ArcadeModeLevelSummaryEntryPoint>& t) {
    t.Field("vrPlayerRig", &ArcadeModeLevelSummaryEntryPoint::vrPlayerRig);
    t.Field("arcadeLevelSummarySequence", &ArcadeModeLevelSummaryEntryPoint::arcadeLevelSummarySequence);
    t.Field("arcadeModeShop", &ArcadeModeLevelSummaryEntryPoint::arcadeModeShop);
    t.Field("livesRemainingSequence", &ArcadeModeLevelSummaryEntryPoint::livesRemainingSequence);
    t.Field("progressionCanvasSequence", &ArcadeModeLevelSummaryEntryPoint::progressionCanvasSequence);
    t.Field("arcadePointsSummarySequence", &ArcadeModeLevelSummaryEntryPoint::arcadePointsSummarySequence);
    t.Field("newBestSequence", &ArcadeModeLevelSummaryEntryPoint::newBestSequence);
    t.Field("arcadeLeaderboardSequence", &ArcadeModeLevelSummaryEntryPoint::arcadeLeaderboardSequence);
    t.Field("arcadeTutorialSummarySequence",
            &ArcadeModeLevelSummaryEntryPoint::arcadeTutorialSummarySequence);
    t.Field("gameOverCanvasAnimator", &ArcadeModeLevelSummaryEntryPoint::gameOverCanvasAnimator);
}

void ArcadeModeLevelSummaryEntryPoint::Awake() {
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
    // Posted on this object, while the mood events later in the flow name no object.
    Smeltry::AudioEngine::PostEvent(kGameOverMoodPositiveEvent, GetTrellin());
}

Smeltry::Task<> ArcadeModeLevelSummaryEntryPoint::InitializeSceneAsync() {
    try {
        auto session = std::make_unique<Gameplay::GameSession>(Gameplay::GameMode::Hub);
        // The rig's service is registered before Init, and scene objects are injected after it,
        // once the container is set up.
        session->Register(std::make_unique<Gameplay::VrPlayerAccessService>(vrPlayerRig.Get()));
        session->Init();
        session->DependencyContainer().InjectToSceneObjects(true);
        // Stored last: if any step above throws, the member stays null, the error is logged, and
        // start and update skip the session instead of driving a half-built one.
        gameSession = std::move(session);
    } catch (const std::exception& e) {
        Smeltry::Debug::LogErrorWithStackTrace(e);
    }
    co_return;
}

void ArcadeModeLevelSummaryEntryPoint::HandleSceneInitialized() {
    if (gameSession != nullptr && gameSession->IsInitialized()) gameSession->Start();
}

void ArcadeModeLevelSummaryEntryPoint::Update() {
    if (gameSession != nullptr && gameSession->IsInitialized()) gameSession->Update();
}

void ArcadeModeLevelSummaryEntryPoint::HandleLoadingScreenHidden() {
    Save::CurrentSessionData& current = Save::SaveGameData::Instance()->CurrentSessionData();
    std::shared_ptr<ArcadeModeSessionData> run = current.ArcadeModeSessionData();
    Smeltry::Ref<EndSessionService> endSession(
        gameSession != nullptr ? gameSession->DependencyContainer().GetDependency<EndSessionService>()
                               : nullptr);
    // Filed under the run, not the scene: the next level's load destroys this scene mid-flow.
    const Smeltry::LifetimeToken& lifetime = run->Lifetime();
    // The references are copied into a bundle passed by value, so the flow never has to read this
    // object's members after the scene has been destroyed.
    ArcadeBetweenLevelsPages pages;
    pages.levelSummary = arcadeLevelSummarySequence;
    pages.shop = arcadeModeShop;
    pages.livesRemaining = livesRemainingSequence;
    pages.progression = progressionCanvasSequence;
    pages.pointsSummary = arcadePointsSummarySequence;
    pages.newBest = newBestSequence;
    pages.leaderboard = arcadeLeaderboardSequence;
    pages.tutorialSummary = arcadeTutorialSummarySequence;
    pages.gameOver = gameOverCanvasAnimator;
    // The summary may be null here; DecideAsync turns that into an exception, which ends the run
    // through the game over page.
    RunDecisionFlow(run, current.LastPlayedMissionSummary(), endSession, std::move(pages)).Forget(lifetime);
}

// Adds the finished level's points to the running score. With 42.5 s left, a bonus of 100 % gives
// 42500 points and 150 % gives 63750.
void ArcadeModeLevelSummaryEntryPoint::UpdateCurrentScore(ArcadeModeSessionData& run) {
    run.SetScore(ArcadeScore::AddPoints(
        run.Score(), ArcadeScore::LevelPoints(run.CurrentBonusPercentage(), run.RemainingTime())));
}

Smeltry::Task<> ArcadeModeLevelSummaryEntryPoint::RunDecisionFlow(
    std::shared_ptr<ArcadeModeSessionData> run, std::shared_ptr<LevelSummary::MissionSummaryInfo> summary,
    Smeltry::Ref<EndSessionService> endSession, ArcadeBetweenLevelsPages pages) {
    // C++ forbids co_await inside a catch handler, so the handler just sets this flag and the game
    // over page is awaited after it.
    bool failed = false;
    try {
        co_await DecideAsync(run, std::move(summary), endSession, pages);
    } catch (const std::exception& e) {
        // A run stuck in a scene with nothing to press is worse than one ended early.
        Smeltry::Debug::LogErrorWithStackTrace(e);
        failed = true;
    }
    if (failed) co_await GameOver(endSession, pages.gameOver);
}

// A return from here means the flow is finished: either another load has taken over or GameOver
// has already run. Errors are thrown to RunDecisionFlow rather than handled here.
Smeltry::Task<> ArcadeModeLevelSummaryEntryPoint::DecideAsync(
    std::shared_ptr<ArcadeModeSessionData> run, std::shared_ptr<LevelSummary::MissionSummaryInfo> summary,
    Smeltry::Ref<EndSessionService> endSession, ArcadeBetweenLevelsPages pages) {
    // The decisions start inside the loader's own broadcast: its change ends before another starts.
    co_await Smeltry::WaitWhile([] { return Core::Loading::SceneLoader::IsChangingScene(); });
    if (summary == nullptr) throw Smeltry::InvalidOperationException("The arcade level left no summary");
    const Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    const Smeltry::Ref<Config::MissionConfig> mission = summary->missionConfig;
    const EndMissionReason reason = summary->endMissionReason;
    // Every way on from here loads a level or the landing page, each with banks of its own: the
    // level's are let go now, as the plain summary lets them go on its way out, so the same level
    // played again loads them afresh.
    if (mission.Get() != nullptr) Gameplay::Level::UnloadAudioBanks(mission->LoadedAudioBanks());

    if (reason == EndMissionReason::Died) {
        run->SetCurrentStageTp(0);
        // The count may drop to -1, which marks the run as lost. Going from 1 to 0 still grants a
        // retry, and the next death goes from 0 to -1 and falls through to the end of the run.
        run->SetMedPacks(run->MedPacks() - 1);
        Smeltry::AudioEngine::PostEvent(kGameOverMoodNegativeEvent);
        // Tested after the decrement, so the perk comes with the death that uses up the last med
        // pack on the first level, in time for the retry.
        if (run->MedPacks() == 0 && library != nullptr && mission.Get() != nullptr &&
            mission.Get() == library->ArcadeInitialMissionConfig())
            run->EquipArcadePerk(Config::PerkType::Apprentice);
        if (run->MedPacks() >= 0) {
            Smeltry::Debug::Log("Arcade level lost: " + std::to_string(run->MedPacks()) + " med packs left");
            if (LivesRemainingSequence* lives = pages.livesRemaining.Get())
                co_await lives->ExecuteAsync(*run);
            EndSession(endSession);
            // A retry loads the same mission and returns without adding a summary, so lost
            // attempts that are replayed do not count as levels of the run.
            co_await Gameplay::Level::SequentialLoadAsync(mission.Get(), DestroySessionOnCleanup(endSession));
            co_return;
        }
        AppendSummary(*run, summary);
    } else if (reason == EndMissionReason::TimeOut) {
        Smeltry::AudioEngine::PostEvent(kGameOverMoodNegativeEvent);
        AppendSummary(*run, summary);
    }

    co_await Smeltry::Delay(UI_DISPLAY_DELAY, Smeltry::Clock::Scaled);

    // Checked before the outcome is looked at: any tutorial that gets this far leads to the first
    // arcade level, with no points added and no shop.
    if (mission.Get() != nullptr && mission->IsTutorial()) {
        if (ArcadeTutorialSummarySequence* tutorial = pages.tutorialSummary.Get())
            co_await tutorial->ExecuteAsync();
        EndSession(endSession);
        co_await Gameplay::Level::SequentialLoadAsync(
            library != nullptr ? library->ArcadeInitialMissionConfig() : nullptr,
            DestroySessionOnCleanup(endSession));
        co_return;
    }
    // Practice counts as a completed level. A time-out or a death with no retry left skips the
    // score and the shop and goes straight to the end-of-run pages.
    const bool completed = reason == EndMissionReason::Completed || reason == EndMissionReason::Practice;
    if (completed) {
        ArcadeLevelSummarySequence* screen = pages.levelSummary.Get();
        if (screen == nullptr)
            throw Smeltry::InvalidOperationException("The arcade scene has no level summary screen");
        // Worked out for display before the score changes. UpdateCurrentScore computes the same
        // sum again from the run, so bonus and remaining time must stay untouched in between for
        // the two to agree.
        const int points = ArcadeScore::LevelPoints(run->CurrentBonusPercentage(), run->RemainingTime());
        // The level number is the length of the run's summary list, so a completed level must
        // already be in it: one entry makes this level 1. This flow itself appends only for lost
        // levels.
        co_await screen->ExecuteAsync(*summary, *run, static_cast<int>(run->MissionSummaryInfos().size()),
                                      points);
        UpdateCurrentScore(*run);
        // An invitational level ends the run after its summary, without a shop visit. A missing
        // mission config still goes to the shop.
        if (mission.Get() == nullptr || !mission->IsInvitational()) {
            ArcadeModeShop* visit = pages.shop.Get();
            if (visit == nullptr) throw Smeltry::InvalidOperationException("The arcade scene has no shop");
            // The shop's load of the next level destroys it: nothing of the scene is read after.
            if (co_await visit->ExecuteAsync(endSession)) {
                // The coroutine holds the run through its own shared pointer, so this write works
                // even though the scene is gone. A false result from the shop falls through to the
                // end of the run instead.
                run->IncrementStageIndex();
                co_return;
            }
        }
    }
    co_await EndOfRunPagesAsync(run, pages);
    co_await GameOver(endSession, pages.gameOver);
}

// Pages run one after another, and a missing one is skipped. Score and best result are still
// recorded without their pages, in the same order: first the score is posted, then the best is
// tried.
Smeltry::Task<> ArcadeModeLevelSummaryEntryPoint::EndOfRunPagesAsync(
    std::shared_ptr<ArcadeModeSessionData> run, ArcadeBetweenLevelsPages pages) {
    if (ProgressionCanvasSequence* progression = pages.progression.Get())
        co_await progression->ExecuteAsync(*run);
    if (ArcadePointsSummarySequence* points = pages.pointsSummary.Get()) {
        co_await points->ExecuteAsync(*run);
    } else {
        ArcadeRunRecords::PostScore(*run);
    }
    if (ArcadeNewBestSequence* best = pages.newBest.Get()) {
        co_await best->ExecuteAsync(*run);
    } else {
        ArcadeRunRecords::TryRecordBest(*run);
    }
    if (ArcadeLeaderboardSequence* board = pages.leaderboard.Get()) co_await board->ExecuteAsync();
}

Smeltry::Task<> ArcadeModeLevelSummaryEntryPoint::GameOver(
    Smeltry::Ref<EndSessionService> endSession, Smeltry::Ref<Hub::UI::CanvasAnimator> gameOverScreen) {
    // The save gets a fresh run before the page shows, so anything that needs the old score has to
    // come earlier, as the end-of-run pages do. The old run object lives on meanwhile, because
    // RunDecisionFlow still holds it.
    auto fresh = std::make_shared<ArcadeModeSessionData>();
    fresh->Init();
    fresh->SetIsArcadeMode(true);
    Save::SaveGameData::Instance()->CurrentSessionData().SetArcadeModeSessionData(fresh);
    Smeltry::Debug::Log("Arcade run over");
    Smeltry::AudioEngine::PostEvent(kGameOverJingleEvent);
    if (Hub::UI::CanvasAnimator* screen = gameOverScreen.Get()) co_await screen->ShowAsync();
    co_await Smeltry::Delay(GAME_OVER_DELAY, Smeltry::Clock::Scaled);
    // The page is looked up again because the reference may have emptied during the delay. Both
    // delays pass even when there is no page to show.
    if (Hub::UI::CanvasAnimator* screen = gameOverScreen.Get()) co_await screen->HideAsync();
    co_await Smeltry::Delay(POST_GAME_OVER_DELAY, Smeltry::Clock::Scaled);
    Smeltry::AudioEngine::PostEvent(kGameOverMoodPositiveEvent);
    // Comes after the last delay, so the session keeps updating while the game over page is up.
    EndSession(endSession);
    co_await Core::Loading::LandingPageScene::LoadAsync(DestroySessionOnCleanup(endSession));
}

}  // namespace Grimhollow::Arcade
