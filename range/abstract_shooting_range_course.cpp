/*
 * Runs a shooting course from start to graded result. StartGame resets the groups, hands out the
 * guns and, after a short firing lock, requests the first group; each request waits out a delay,
 * begins the wave and starts the clock. A finished wave leads through HandleGroupFinished and
 * CheckGameFinished to the next request or to the end of the run, where records are updated, saved
 * and posted. `hasBegun` and `currentGroupIndex` hold the place in this cycle. Subclasses decide
 * which value is graded and what counts as a better one.
 */
#include "range/abstract_shooting_range_course.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include <fmt/format.h>

#include "combat/guns/gun.h"
#include "core/config/shooting_range_course_config.h"
#include "core/config/unlock_config.h"
#include "core/platform/leaderboards_api.h"
#include "core/save/save_game_data.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/debug.h"
#include "engine/object/exceptions.h"
#include "engine/object/time.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"
#include "mission/session/i_player_gun_behaviour_access_service.h"
#include "mission/session/loadout_service.h"
#include "range/shooting_range_player_gun_behaviour.h"
#include "range/shooting_range_sounds.h"
#include "range/targets/shooting_range_target_wave.h"

namespace Grimhollow::ShootingRange {

void AbstractShootingRangeCourse::Describe(Smeltry::TypeBuilder<AbstractShootingRangeCourse>& t) {
    t.Field("courseConfig", &AbstractShootingRangeCourse::courseConfig);
    t.Field("unlockConfig", &AbstractShootingRangeCourse::unlockConfig);
    t.Field("groups", &AbstractShootingRangeCourse::groups);
    t.Field("delayBetweenGroups", &AbstractShootingRangeCourse::delayBetweenGroups);
    t.Inject("loadoutService", &AbstractShootingRangeCourse::loadoutService);
    t.Inject("gunBehaviourAccessService", &AbstractShootingRangeCourse::gunBehaviourAccessService);
}

// Both delays follow game time, so slow motion stretches them.
AbstractShootingRangeCourse::AbstractShootingRangeCourse() {
    delayTimer.SetUseScaledTime(true);
    gunShootDelayTimer.SetUseScaledTime(true);
}

AbstractShootingRangeCourse::~AbstractShootingRangeCourse() = default;

// Gives null when there is no configuration or its grade configuration is of another type.
// CourseType and GradeOf then fall back to Speed and F.
const ShootingRangeGradeConfig* AbstractShootingRangeCourse::GradeConfig() const {
    const Config::ShootingRangeCourseConfig* config = courseConfig.Get();
    return config != nullptr ? dynamic_cast<const ShootingRangeGradeConfig*>(config->GradeConfig().Get())
                             : nullptr;
}

ShootingRangeCourseType AbstractShootingRangeCourse::CourseType() const {
    const ShootingRangeGradeConfig* grades = GradeConfig();
    return grades != nullptr ? grades->CourseType() : ShootingRangeCourseType::Speed;
}

ShootingRangeGrade AbstractShootingRangeCourse::GradeOf(float value) const {
    const ShootingRangeGradeConfig* grades = GradeConfig();
    return grades != nullptr ? grades->GetGrade(value) : ShootingRangeGrade::F;
}

ShootingRangePlayerGunBehaviour* AbstractShootingRangeCourse::RangeGunBehaviour() const {
    return shootingRangePlayerGunBehaviour.Get();
}

// The records are read first, so they are in place even when the missing gun behaviour makes this
// throw. A missing service and a behaviour of another type are treated alike.
void AbstractShootingRangeCourse::Init() {
    LoadStoredRecords();
    Gameplay::IPlayerGunBehaviourAccessService* access = gunBehaviourAccessService.Get();
    auto* behaviour =
        access != nullptr ? dynamic_cast<ShootingRangePlayerGunBehaviour*>(access->GunBehaviour()) : nullptr;
    if (behaviour == nullptr) throw Smeltry::InvalidOperationException(kNoRangeGunBehaviourMessage);
    shootingRangePlayerGunBehaviour = behaviour;
}

void AbstractShootingRangeCourse::LoadStoredRecords() {
    const Config::ShootingRangeCourseConfig* config = courseConfig.Get();
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    if (config == nullptr || save == nullptr) return;
    Save::ShootingRangeDataEntry entry;
    // A course without an entry keeps the initial values of its fields.
    if (!save->ShootingRangeData().TryGetCourseData(config->CourseId(), entry)) return;
    isCompleted = entry.IsCompleted();
    isUnlocked = entry.IsUnlocked();
    bestTime = entry.BestTime();
    bestScore = entry.BestScore();
    bestDps = entry.BestDps();
    // The grade is worked out from the stored bests instead of being read from the entry, so it
    // follows the current grade configuration.
    UpdateBestGrade();
}

// Leaves the run's score and time alone; RequestStartCurrentGroup clears those when it is asked
// for group 0.
void AbstractShootingRangeCourse::ResetEverything() {
    newlyBeatenGrades.clear();
    currentGroupIndex = 0;
    for (const auto& group : groups) {
        if (ShootingRangeTargetWave* wave = group.Get()) wave->Init();
    }
}

void AbstractShootingRangeCourse::StartGame() {
    GetTrellin()->SetActive(true);
    ResetEverything();
    const Save::OverrideLoadout* loadout = nullptr;
    if (const Config::ShootingRangeCourseConfig* config = courseConfig.Get()) {
        // This points into the configuration, while the service below receives a copy of its own.
        loadout = &config->CustomLoadout();
        if (Gameplay::LoadoutService* service = loadoutService.Get()) {
            service->SetLoadout(std::make_shared<Save::OverrideLoadout>(config->CustomLoadout()));
        }
    }
    ShootingRangePlayerGunBehaviour* behaviour = RangeGunBehaviour();
    if (behaviour != nullptr) behaviour->SwapLoadout(loadout);
    Gameplay::Weapons::Gun* gun = nullptr;
    if (behaviour != nullptr)
        gun = behaviour->PrimaryGun() != nullptr ? behaviour->PrimaryGun() : behaviour->SecondaryGun();
    currentGun = gun;
    Smeltry::AudioEngine::PostEvent(RangeSounds::PLAY_SFX_RANGE_COURSE_START, GetTrellin());
    if (gun != nullptr) gun->SetLockedFiring(true);
    // Firing is released before the first group is requested. With the default delay of 3 s, that
    // group begins 3.75 s after the start at the earliest, plus its own additional delay.
    gunShootDelayTimer.Start(INITIAL_GUN_FIRE_DELAY, [this] {
        // The gun is looked up again because it may be gone by the time the delay has passed.
        if (Gameplay::Weapons::Gun* locked = currentGun.Get()) locked->SetLockedFiring(false);
        RequestStartCurrentGroup();
    });
    OnCourseStarted.Invoke();
}

void AbstractShootingRangeCourse::RequestStartCurrentGroup() {
    // The flag is set at the request, not when the wave begins, so a second request during the
    // delay is ignored instead of restarting the timer.
    if (hasBegun) return;
    hasBegun = true;
    // Only the first group clears the totals; later groups add to them.
    if (currentGroupIndex == 0) {
        runScore = 0.0f;
        runTime = 0.0f;
        runDps = 0.0f;
    }
    float additional = 0.0f;
    if (currentGroupIndex < static_cast<int>(groups.size())) {
        if (const ShootingRangeTargetWave* wave = groups[static_cast<std::size_t>(currentGroupIndex)].Get())
            additional = wave->AdditionalDelay();
    }
    delayTimer.Start(delayBetweenGroups + additional, [this] { StartCurrentGroup(); });
}

void AbstractShootingRangeCourse::StartCurrentGroup() {
    if (currentGroupIndex < static_cast<int>(groups.size())) {
        if (ShootingRangeTargetWave* wave = groups[static_cast<std::size_t>(currentGroupIndex)].Get()) {
            wave->Begin([this](const TargetHitData& hit) { HandleTargetHit(hit); }, [] {},
                        [this] { HandleGroupFinished(); });
        }
    }
    // The clock starts with the group, so the delays before and between groups do not count
    // towards the run's time.
    isTimerRunning = true;
}

void AbstractShootingRangeCourse::HandleTargetHit(const TargetHitData& hit) {
    // A hit can change the time as well as the score, on top of what Update adds. Both are applied
    // before the event, so listeners read the new totals.
    runScore += hit.scoreChangeData;
    runTime += hit.timeChangeData;
    OnTargetHit.Invoke();
}

void AbstractShootingRangeCourse::HandleGroupFinished() {
    // GiveUp clears the flag before it ends the wave, so a finish reported from there goes no
    // further and cannot start another group.
    if (!hasBegun) return;
    // This must be cleared before CheckGameFinished, since the next request returns at once while
    // it is set.
    hasBegun = false;
    isTimerRunning = false;
    OnGroupFinished.Invoke();
    CheckGameFinished();
}

void AbstractShootingRangeCourse::CheckGameFinished() {
    // With three groups, finishing the last takes the index from 2 to 3 and ends the run. From
    // then on it points past the list, which is why its users check the bounds.
    ++currentGroupIndex;
    if (currentGroupIndex < static_cast<int>(groups.size())) {
        RequestStartCurrentGroup();
    } else {
        HandleGameFinished();
    }
}

void AbstractShootingRangeCourse::HandleGameFinished() {
    HandleGameFinishedAsync().Forget(this);
}

// A lower grade value is better. With a best of 5 and a run of 2, the loop appends 4, 3 and 2 in
// that order; an equal grade changes nothing and raises no event.
bool AbstractShootingRangeCourse::UpdateBestGradeFromRun() {
    UpdateRunGrade();
    const int run = ShootingRangeGradeExtensions::GradeValue(runGrade);
    const int best = ShootingRangeGradeExtensions::GradeValue(bestGrade);
    if (run >= best) return false;
    for (int value = best - 1; value >= run; --value)
        newlyBeatenGrades.push_back(static_cast<ShootingRangeGrade>(value));
    bestGrade = runGrade;
    OnGradeChanged.Invoke(bestGrade);
    return true;
}

Smeltry::Task<> AbstractShootingRangeCourse::HandleGameFinishedAsync() {
    const bool bestChanged = TryUpdateBestScore();
    const bool gradeChanged = UpdateBestGradeFromRun();
    // Both updates have already run, so the short circuit cannot skip either. The grade update
    // also sets `runGrade`, which the unlock test and the log below rely on.
    bool changed = bestChanged || gradeChanged;

    // The unlock is a change of the records too: written with them, it is in the file at once
    // instead of waiting for whatever saves next.
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    Config::UnlockConfig* unlock = unlockConfig.Get();
    if (save != nullptr && unlock != nullptr &&
        ShootingRangeGradeExtensions::GradeValue(runGrade) <=
            ShootingRangeGradeExtensions::GradeValue(ShootingRangeGrade::D) &&
        !save->UnlocksData().HasUnlock(*unlock)) {
        save->UnlocksData().AddUnlock(*unlock, Save::UnlockSource::GunRangeCourse, "");
        changed = true;
    }
    // A first completion is saved even when it improves nothing, such as a run graded F.
    if (!isCompleted) {
        isCompleted = true;
        UpdateSaveData();
    } else if (changed) {
        UpdateSaveData();
    }

    const Config::ShootingRangeCourseConfig* config = courseConfig.Get();
    Smeltry::Debug::Log(fmt::format("Range course {0} finished: {1:.3f}, grade {2}",
                                    config != nullptr ? config->CourseName() : GetTrellin()->Name(),
                                    RunValue(), Smeltry::TypeRegistry::Instance().EnumName(runGrade)));

    Smeltry::AudioEngine::PostEvent(RangeSounds::PLAY_SFX_RANGE_COURSE_STOP, GetTrellin());
    if (ShootingRangePlayerGunBehaviour* behaviour = RangeGunBehaviour()) behaviour->DeactivateGuns();
    currentGun = nullptr;
    // The records are already saved at this point. Listeners hear of the finish only after the
    // posting has completed.
    co_await PostLeaderboardScores();
    OnCourseFinished.Invoke();
}

Smeltry::Task<> AbstractShootingRangeCourse::PostScore(float value) {
    const Config::ShootingRangeCourseConfig* config = courseConfig.Get();
    if (config == nullptr) co_return;
    // Widening to double first keeps float rounding out of the multiplication: 12.3456 becomes
    // 12345.
    const auto score = static_cast<std::int64_t>(std::trunc(static_cast<double>(value) * 1000.0));
    // The fixed loadout reads as the same guns and perks a temporary loadout made from it would,
    // so its bytes are the entry's extra data as they are.
    co_await Platform::LeaderboardsApi::PostScore(config->LeaderboardApiName(), score,
                                                  config->CustomLoadout());
}

void AbstractShootingRangeCourse::GiveUp() {
    // Both timers stop first, so no waiting callback can start a group after the run is abandoned.
    // Nothing of the run is graded, saved or posted.
    gunShootDelayTimer.Stop();
    delayTimer.Stop();
    hasBegun = false;
    isTimerRunning = false;
    if (currentGroupIndex < static_cast<int>(groups.size())) {
        if (ShootingRangeTargetWave* wave = groups[static_cast<std::size_t>(currentGroupIndex)].Get())
            wave->End();
    }
    if (ShootingRangePlayerGunBehaviour* behaviour = RangeGunBehaviour()) behaviour->DeactivateGuns();
    OnCourseGivenUp.Invoke();
}

void AbstractShootingRangeCourse::Unlock() {
    isUnlocked = true;
    UpdateSaveData();
}

void AbstractShootingRangeCourse::UpdateSaveData() {
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    const Config::ShootingRangeCourseConfig* config = courseConfig.Get();
    if (save == nullptr || config == nullptr) return;
    // The entry carries all of the course's records, changed or not, so the fields should hold the
    // stored values before this is called; Init loads them.
    save->ShootingRangeData().UpdateCourseRecords(Save::ShootingRangeDataEntry(
        config->CourseId(), isCompleted, isUnlocked, bestScore, bestTime, bestDps, bestGrade));
    save->Save();
}

void AbstractShootingRangeCourse::Update() {
    if (isTimerRunning) runTime += Smeltry::Time::deltaTime();
    // Hits can move the time too, so zero and negative times are both kept out of the division.
    runDps = runTime > 0.0f ? runScore / runTime : 0.0f;
}

void AbstractShootingRangeCourse::OnDestroy() {
    // The timers' callbacks capture this object, so they must not fire once it is gone.
    delayTimer.Stop();
    gunShootDelayTimer.Stop();
}

bool SpeedShootingRangeCourse::TryUpdateBestScore() {
    // A tie does not count as a new best, so it alone causes no save.
    if (!(runTime < bestTime)) return false;
    bestTime = runTime;
    return true;
}

bool AccuracyShootingRangeCourse::TryUpdateBestScore() {
    // The best score starts at 0, so a first run that scores 0 sets no best, though it is still
    // recorded as completed.
    if (!(runScore > bestScore)) return false;
    bestScore = runScore;
    return true;
}

}  // namespace Grimhollow::ShootingRange
