/*
 * Closes a run in a fixed order and then picks the scene that follows. EndMission turns away a
 * second end, settles the final reason, and fills one summary object that the save data, the
 * listeners and the scene choice all receive. Only a completed run reaches the tasks, the best
 * time and the boards; loot and the play count are booked for the other reasons too. LoadNextScene
 * then runs as a coroutine of its own and chooses by reason, arcade mode and mission type, handing
 * each loader a cleanup that destroys the session.
 */
#include "mission/flow/end_mission_service.h"

#include <cmath>
#include <string>
#include <utility>

#include "arcade/arcade_mission_summary_info.h"
#include "core/config/content_library.h"
#include "core/config/mission_config.h"
#include "core/platform/leaderboards_api.h"
#include "core/platform/loadout_extensions.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/object/debug.h"
#include "engine/reflect/type_registry.h"
#include "hub/tournament_service.h"
#include "ingame_ui/summary/level_summary_scene.h"
#include "mission/flow/mission_timer_service.h"
#include "mission/level/level.h"
#include "mission/loot/loot_service.h"
#include "mission/session/end_session_service.h"
#include "mission/session/i_loadout_service.h"
#include "mission/session/mission_config_access_service.h"
#include "scoring/tasks/mission_task_service.h"
#include "story/cutscenes/cutscene_scene.h"

namespace Grimhollow::Gameplay {

namespace {

std::string ReasonName(EndMissionReason reason) {
    return Smeltry::TypeRegistry::Instance().EnumName(reason);
}

}  // namespace

void EndMissionService::Describe(Smeltry::TypeBuilder<EndMissionService>& t) {
    t.Inject("loadoutService", &EndMissionService::loadoutService);
    t.Inject("missionTimerService", &EndMissionService::missionTimerService);
    t.Inject("lootService", &EndMissionService::lootService);
    t.Inject("missionTaskService", &EndMissionService::missionTaskService);
    t.Inject("endSessionService", &EndMissionService::endSessionService);
    t.Inject("missionConfigAccessService", &EndMissionService::missionConfigAccessService);
    t.Inject("tournamentService", &EndMissionService::tournamentService);
}

std::int64_t EndMissionService::ScoreOf(float seconds) {
    // Multiplied in double so that the product is not rounded to float first: 0.0625 s is exactly
    // 62.5 ms and gives 63.
    return static_cast<std::int64_t>(std::llround(static_cast<double>(seconds) * 1000.0));
}

void EndMissionService::PostScore(const std::string& board, float seconds) const {
    const ILoadoutService* loadouts = loadoutService.Get();
    const Save::ILoadout* loadout = loadouts != nullptr ? loadouts->CurrentLoadout() : nullptr;
    if (loadout == nullptr) return;
    // Nobody waits for the board's answer: the scene change goes on whatever it says.
    Platform::LeaderboardsApi::PostScore(board, ScoreOf(seconds), *loadout)
        .ForgetUnowned("a score post ends with the online service's answer, whatever scene follows");
}

bool EndMissionService::HasMissionEnded() const {
    // A session that was ended by some other way out counts as well, even if no reason was ever
    // decided here.
    const EndSessionService* endSession = endSessionService.Get();
    return hasMissionEnded || decidedReason.has_value() ||
           (endSession != nullptr && endSession->HasSessionEnded());
}

bool EndMissionService::BeginEndMission(EndMissionReason reason) {
    // A second call returns false even with the same reason, so the first decision stands. After a
    // decided TimeOut, EndMission(Died) is only logged as a warning, while EndMission(TimeOut)
    // goes through.
    if (HasMissionEnded()) return false;
    decidedReason = reason;
    return true;
}

void EndMissionService::EndMission(EndMissionReason reason) {
    EndSessionService* endSession = endSessionService.Get();
    // Death during the end animation, or a time-out as the phase completes, would otherwise count
    // the run, the loot and the records twice.
    const bool decidedHere = decidedReason == reason;
    // HasMissionEnded() can't be used here: it is already true for a decided end, which would then
    // never be finished.
    if (hasMissionEnded || (decidedReason.has_value() && !decidedHere) ||
        (endSession != nullptr && endSession->HasSessionEnded())) {
        Smeltry::Debug::LogWarning(kAlreadyEndedMessage + ReasonName(reason), this);
        return;
    }
    // Set before any listener runs, so a listener that calls EndMission again is turned away
    // above.
    hasMissionEnded = true;
    Smeltry::Debug::Log("The mission ended: " + ReasonName(reason), this);

    Save::SaveGameData& save = *Save::SaveGameData::Instance();
    Save::CurrentSessionData& current = save.CurrentSessionData();
    if (current.IsPracticeRun()) {
        // A finished practice run becomes Practice and so skips the whole completion branch below:
        // no task, best time or board hears of it. A death stays a death. The flag is cleared
        // either way, so it covers this run only.
        if (reason != EndMissionReason::Died) reason = EndMissionReason::Practice;
        current.SetIsPracticeRun(false);
    }

    const MissionConfigAccessService* access = missionConfigAccessService.Get();
    Config::MissionConfig* mission = access != nullptr ? access->MissionConfig() : nullptr;
    MissionTimerService* timer = missionTimerService.Get();
    auto summary = std::make_shared<LevelSummary::MissionSummaryInfo>();
    summary->missionConfig = mission;
    summary->targetTime = mission != nullptr ? mission->GetMissionTargetTime() : 0.0f;
    summary->thisRunTime = timer != nullptr ? timer->TimeElapsed() : 0.0f;
    summary->thisRunUnscaledTime = timer != nullptr ? timer->UnscaledTimeElapsed() : 0.0f;
    summary->endMissionReason = reason;

    Save::MissionDataEntry* entry =
        mission != nullptr ? save.MissionData().TryGetMissionDataEntry(mission->Guid()) : nullptr;
    const bool arcade = current.ArcadeModeSessionData()->IsArcadeMode();
    bool firstCompletion = false;
    if (reason == EndMissionReason::Completed) {
        if (MissionTasks::MissionTaskService* tasks = missionTaskService.Get())
            tasks->NotifyMissionComplete();
        // Has to come before MissionTime() is read below, as it is what records the final time
        // there.
        if (timer != nullptr) timer->NotifyCompletion();
        if (!arcade) {
            if (entry == nullptr) {
                Smeltry::Debug::LogWarning(
                    kNoSaveEntryMessage + (mission != nullptr ? mission->Guid() : std::string()), this);
            } else {
                // This and the best time are read before the entry hears of the completion, so
                // both describe the state before this run.
                const bool wasCompleted = entry->IsCompleted();
                summary->previousBestTime = entry->BestTime().FinalTime();
                entry->NotifyCompletion(timer != nullptr ? timer->MissionTime() : Save::MissionTime());
                // The next attempt starts from the beginning.
                entry->SetEntryNode(std::string());
                firstCompletion = !wasCompleted;
            }
        }
        if (mission != nullptr && !arcade) {
            const Hub::TournamentService* tournament = tournamentService.Get();
            // The event board and the mission's own board are independent: a run may post to both,
            // and an empty name means there is no such board.
            if (tournament != nullptr && tournament->GetIsMissionActiveInTournament(mission) &&
                !mission->EventLeaderboardApiName().empty()) {
                PostScore(mission->EventLeaderboardApiName(), summary->thisRunTime);
            }
            if (!mission->LeaderboardApiName().empty())
                PostScore(mission->LeaderboardApiName(), summary->thisRunTime);
            if (mission->ShouldIncreaseOnboardingStateOnCompletion() && !summary->HasPreviousRecord()) {
                save.OnboardingData().TryMoveToNextState(mission->StateRequiredToAdvance());
            }
        }
    }

    // Not tied to the reason: a run that ended in death, time-out or practice keeps its loot too.
    const int loot = lootService.Get() != nullptr ? lootService->TotalCollectedCurrency() : 0;
    save.Inventory().AddCollectedLoot(loot);
    summary->collectedLoot = loot;
    if (entry != nullptr) entry->MissionPlayed();
    current.SetLastPlayedMissionSummary(summary);

    // Listeners get the summary by reference and the same object goes on to LoadNextScene, so
    // their changes to it carry over. They run before the session is asked to end and before the
    // save, which then includes what they wrote to the save data.
    OnMissionEnded.Invoke(*summary);
    if (endSession != nullptr) endSession->RequestEndSession();
    save.TrySave();
    LoadNextScene(reason, firstCompletion, entry != nullptr, summary).Forget(this);
}

Smeltry::Task<> EndMissionService::LoadNextScene(EndMissionReason reason, bool firstCompletion, bool hasEntry,
                                                 std::shared_ptr<LevelSummary::MissionSummaryInfo> summary) {
    // The cleanup holds a Ref of its own instead of this service, so it can still be called once
    // this service is gone, and does nothing if the session service is gone too.
    const Smeltry::Ref<EndSessionService> endSession(endSessionService);
    auto cleanup = [endSession] {
        if (EndSessionService* service = endSession.Get()) service->RequestDestroySession();
    };
    Save::SaveGameData& save = *Save::SaveGameData::Instance();
    Save::CurrentSessionData& current = save.CurrentSessionData();
    const MissionConfigAccessService* access = missionConfigAccessService.Get();
    Config::MissionConfig* mission = access != nullptr ? access->MissionConfig() : nullptr;
    const bool arcade = current.ArcadeModeSessionData()->IsArcadeMode();
    const bool completed = reason == EndMissionReason::Completed;

    if (completed && arcade && mission != nullptr && mission->IsTutorial()) {
        // Must be tested before the general arcade case: the finished tutorial adds no summary and
        // no points, and a fresh run replaces the session's arcade data before the first level
        // loads.
        auto run = std::make_shared<Save::ArcadeModeSessionData>();
        run->Init();
        run->SetIsArcadeMode(true);
        current.SetArcadeModeSessionData(run);
        // The first level loads its banks afresh: the tutorial's are let go first, as no
        // between-levels scene comes in between to do it.
        Level::UnloadAudioBanks(mission->LoadedAudioBanks());
        Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
        co_await Level::SequentialLoadAsync(
            library != nullptr ? library->ArcadeInitialMissionConfig() : nullptr, cleanup);
        co_return;
    }
    if (completed && arcade) {
        Save::ArcadeModeSessionData& run = *current.ArcadeModeSessionData();
        const ILoadoutService* loadouts = loadoutService.Get();
        const Save::ILoadout* loadout = loadouts != nullptr ? loadouts->CurrentLoadout() : nullptr;
        run.MissionSummaryInfos().push_back(std::make_shared<Arcade::ArcadeMissionSummaryInfo>(
            summary, loadout != nullptr ? Platform::LoadoutExtensions::AsArcadeByteArray(*loadout)
                                        : std::vector<std::uint8_t>()));
        // The run's list and total are brought up to date before the summary scene is loaded.
        // Without a loadout the entry above holds an empty byte array.
        run.AddToTotalTp(run.CurrentStageTp());
        co_await LevelSummary::LevelSummaryScene::LoadAsync(cleanup);
        co_return;
    }
    if (completed && mission != nullptr && mission->IsTutorial()) {
        Level::UnloadAudioBanks(mission->LoadedAudioBanks());
        co_await Cutscene::CutsceneScene::LoadAsync(Config::CutsceneId::CharacterIntroduction, cleanup);
        co_return;
    }
    // Only the first completion outside arcade mode leads to this cutscene; a repeat falls through
    // to the summary.
    if (completed && firstCompletion && hasEntry && mission != nullptr && mission->IsInvitational()) {
        Level::UnloadAudioBanks(mission->LoadedAudioBanks());
        co_await Cutscene::CutsceneScene::LoadAsync(Config::CutsceneId::Gh100Complete, cleanup);
        co_return;
    }
    // Deaths, time-outs and practice runs come straight here, as do completions that no case above
    // took.
    co_await LevelSummary::LevelSummaryScene::LoadAsync(cleanup);
}

}  // namespace Grimhollow::Gameplay
