/*
 * Measures a run in scaled and unscaled seconds, records its checkpoints against the best time
 * and, in arcade mode, warns of and enforces the time limit. Starting the timer also hooks it to
 * pause and resume and reads the limit, after which Update advances both clocks each frame. The
 * limit itself is not counted down: the elapsed time is compared with it. A time-out stops the
 * clock, reserves the mission's end at once and finishes it after a delay, while a normal end
 * calls NotifyCompletion before the recorded time is read.
 */
#include "mission/flow/mission_timer_service.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/config/mission_config.h"
#include "core/config/wise_ids.h"
#include "core/save/save_game_data.h"
#include "engine/async/waits.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/debug.h"
#include "engine/object/formatting.h"
#include "engine/object/time.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "ingame_ui/hud/mission_timeout_gui.h"
#include "mission/flow/end_mission_service.h"
#include "mission/session/i_player_head_access_service.h"
#include "mission/session/mission_config_access_service.h"
#include "mission/session/time_service.h"
#include "scoring/coolshots/cool_shot_service.h"
#include "story/dialogue/gameplay_dialogue_service.h"

namespace Grimhollow::Gameplay {

void MissionTimerService::Describe(Smeltry::TypeBuilder<MissionTimerService>& t) {
    t.Inject("missionConfigAccessService", &MissionTimerService::missionConfigAccessService);
    t.Inject("endMissionService", &MissionTimerService::endMissionService);
    t.Inject("timeService", &MissionTimerService::timeService);
    t.Inject("coolShotService", &MissionTimerService::coolShotService);
    t.Inject("playerHeadAccessService", &MissionTimerService::playerHeadAccessService);
    t.Inject("gameplayDialogueService", &MissionTimerService::gameplayDialogueService);
}

// Does not reset the elapsed times, so a start goes on from whatever they hold; StartTimerFrom
// sets them first for that reason.
void MissionTimerService::StartTimer() {
    isTimerRunning = true;
    OnTimerStarted.Invoke();
    SubscribeToPause();

    const MissionConfigAccessService* access = missionConfigAccessService.Get();
    const Config::MissionConfig* mission = access != nullptr ? access->MissionConfig() : nullptr;
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    // A tutorial has no countdown even in arcade mode, and its time is not charged to the arcade
    // run in NotifyCompletion either.
    isArcadeMode = save->IsArcadeMode() && !(mission != nullptr && mission->IsTutorial());
    if (isArcadeMode)
        arcadeModeRemainingTime = save->CurrentSessionData().ArcadeModeSessionData()->RemainingTime();
}

void MissionTimerService::StartTimerFrom(float seconds) {
    // A negative start counts as 0. Both clocks begin at the same value and part only when game
    // time runs at another speed.
    timeElapsed = std::max(0.0f, seconds);
    unscaledTimeElapsed = timeElapsed;
    StartTimer();
}

float MissionTimerService::CheckpointResumeTime(Config::MissionConfig* missionConfig) {
    const Save::MissionTime best = GetBestTime(missionConfig);
    // The last split of the best run, so splits of 30 and 65 give 65; without a valid best time or
    // any split the result is 0.
    return best.IsValid() && !best.Checkpoints().empty() ? best.Checkpoints().back() : 0.0f;
}

void MissionTimerService::SubscribeToPause() {
    TimeService* time = timeService.Get();
    // Starting the timer again with the same time service must not subscribe twice, or each pause
    // would be handled twice.
    if (time == nullptr || pauseSource.Get() == time) return;
    pauseSubscriptions.Add(time->OnPause.Subscribe(this, &MissionTimerService::PauseTimer));
    pauseSubscriptions.Add(time->OnResume.Subscribe(this, &MissionTimerService::UnpauseTimer));
    pauseSource = time;
}

void MissionTimerService::UnsubscribeFromPause() {
    pauseSubscriptions.Clear();
    // Forgetting the source lets a later start subscribe again; otherwise the check in
    // SubscribeToPause would turn it away.
    pauseSource.Reset();
}

void MissionTimerService::Update() {
    if (!isTimerRunning) return;
    timeElapsed += Smeltry::Time::deltaTime();
    unscaledTimeElapsed += Smeltry::Time::unscaledDeltaTime();
    if (isArcadeMode) UpdateArcadeCountdown();
}

void MissionTimerService::UpdateArcadeCountdown() {
    // At most one step a frame: a frame that jumps past two thresholds plays the second next frame.
    const float remaining = arcadeModeRemainingTime;
    Dialogue::GameplayDialogueService* dialogue = gameplayDialogueService.Get();
    // With a limit of 90 and a warning time of 10, say, the warning is due once 80 seconds have
    // passed. The flag keeps it from playing again on the following frames.
    if (timeElapsed >= remaining - FIRST_WARNING_TIME && !hasFirstTimeWarningPlayed) {
        hasFirstTimeWarningPlayed = true;
        if (dialogue != nullptr) dialogue->NotifyFirstTimeWarning();
    } else if (timeElapsed >= remaining - SECOND_WARNING_TIME && !hasSecondTimeWarningPlayed) {
        hasSecondTimeWarningPlayed = true;
        if (dialogue != nullptr) dialogue->NotifySecondTimeWarning();
    } else if (timeElapsed >= remaining - THIRD_WARNING_TIME && !hasThirdTimeWarningPlayed) {
        hasThirdTimeWarningPlayed = true;
        if (dialogue != nullptr) dialogue->NotifyThirdTimeWarning();
        Smeltry::Trellin* head = PlayerHeadObject();
        Smeltry::AudioEngine::PostEvent(WiseIds::EVENTS::PLAY_SFX_UI_ARCADE_TIME_WARNING_5S, head);
        if (CoolShots::CoolShotService* coolShots = coolShotService.Get();
            coolShots != nullptr && head != nullptr) {
            coolShots->StartTimeoutCss(head->GetTransform()->Position());
        }
    } else if (timeElapsed > remaining) {
        // Reached only when no due warning is left to play: after one frame that jumps past
        // everything, the warnings take three frames and the time-out comes in the fourth. Being
        // exactly at the limit is not yet a time-out.
        TimeOut();
    }
}

void MissionTimerService::TimeOut() {
    // Stopped first, so that the next Update returns at once instead of timing out again.
    isTimerRunning = false;
    Smeltry::Trellin* head = PlayerHeadObject();
    Smeltry::AudioEngine::PostEvent(WiseIds::EVENTS::SET_ARCADE_TIME_OUT, head);
    Smeltry::AudioEngine::PostEvent(WiseIds::EVENTS::PLAY_SFX_UI_ARCADE_TIME_OUT, head);
    if (Dialogue::GameplayDialogueService* dialogue = gameplayDialogueService.Get())
        dialogue->NotifyOutOfTime();
    if (UI::MissionTimeoutGui* gui = UI::MissionTimeoutGui::Instance()) gui->PlayTimeoutAnimation();
    // The answer is not needed: if a death was decided first, this changes nothing and the later
    // EndMission(TimeOut) is ignored with a warning.
    if (EndMissionService* end = endMissionService.Get()) end->BeginEndMission(EndMissionReason::TimeOut);
    EndMissionAfterTimeOut().Forget(this);
}

Smeltry::Task<> MissionTimerService::EndMissionAfterTimeOut() {
    // The time-out text has a second of game time before the mission's end takes over.
    co_await Smeltry::Delay(1.0f, Smeltry::Clock::Scaled);
    // Looked up again after the wait, as the service may have gone in the meantime.
    if (EndMissionService* end = endMissionService.Get()) end->EndMission(EndMissionReason::TimeOut);
}

Smeltry::Trellin* MissionTimerService::PlayerHeadObject() const {
    const IPlayerHeadAccessService* access = playerHeadAccessService.Get();
    Smeltry::Transform* head = access != nullptr ? access->PlayerHead() : nullptr;
    return head != nullptr ? head->GetTrellin() : nullptr;
}

void MissionTimerService::ReportCheckpoint(Config::MissionConfig* missionConfig, float displayDuration,
                                           bool enableDialogues) {
    const int index = missionTime.RecordCheckpoint(timeElapsed);
    Smeltry::Debug::Log(fmt::format("Checkpoint[{0}]: ", index) +
                        Smeltry::Formatting::RoundTrip(timeElapsed));
    const Save::MissionTime best = GetBestTime(missionConfig);
    const auto& splits = best.Checkpoints();
    // Splits count only if the best run has a final time and got this far: with three splits,
    // index 2 has one to compare with and index 3 has none.
    const bool hasSplit = best.FinalTime() > 0.0f && static_cast<int>(splits.size()) > index;
    // 0 means there is no split to beat. CheckpointInfo then reports a time of 42 as worse, by 42,
    // so a listener has to rule this case out before it compares.
    const float bestTime = hasSplit ? splits[static_cast<std::size_t>(index)] : 0.0f;
    OnCheckpointReached.Invoke(
        CheckpointInfo(index, timeElapsed, displayDuration, bestTime, enableDialogues));
}

Save::MissionTime MissionTimerService::GetBestTime(Config::MissionConfig* missionConfig) {
    if (missionConfig == nullptr || missionConfig->Guid().empty()) return {};
    Save::MissionDataEntry* entry =
        Save::SaveGameData::Instance()->MissionData().TryGetMissionDataEntry(missionConfig->Guid());
    if (entry == nullptr) return {};
    // Comes before the best time is read, so that callers get the splits as they stand after the
    // version check.
    entry->ValidateCheckpointVersion(missionConfig->CheckpointVersion());
    return entry->BestTime();
}

void MissionTimerService::NotifyCompletion() {
    missionTime.RecordFinalTime(timeElapsed);
    if (isArcadeMode) {
        Save::SaveGameData::Instance()
            ->CurrentSessionData()
            .ArcadeModeSessionData()
            ->HandleMissionCompletedTimeElapsed(timeElapsed);
    }
}

void MissionTimerService::AdjustElapsedTime(float seconds) {
    // Moves the scaled clock only and stops at 0: 3 seconds adjusted by -5 give 0. In arcade mode
    // a positive value brings the time-out closer.
    timeElapsed = std::max(0.0f, timeElapsed + seconds);
}

void MissionTimerService::HandleDependenciesDestroyed() {
    isTimerRunning = false;
    UnsubscribeFromPause();
}

}  // namespace Grimhollow::Gameplay
