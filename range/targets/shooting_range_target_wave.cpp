/*
 * Runs one group of targets from showing them to resetting them. Begin hooks each target's hits
 * and expiry; both report to the course's callbacks and then to Count, which lets a target add to
 * finishedTargets once. CheckGroup ends the group when the count is high enough, while End cuts it
 * short without the completion call; both start the wait that leads back to Init. Init should run
 * before Begin, as it gathers the avoidable targets.
 */
#include "range/targets/shooting_range_target_wave.h"

#include <algorithm>

#include "engine/reflect/type_registry.h"
#include "range/targets/shooting_range_target.h"

namespace Grimhollow::ShootingRange {

void ShootingRangeTargetWave::Describe(Smeltry::TypeBuilder<ShootingRangeTargetWave>& t) {
    t.Field("shootingRangeTargets", &ShootingRangeTargetWave::shootingRangeTargets);
    t.Field("additionalDelay", &ShootingRangeTargetWave::additionalDelay);
}

ShootingRangeTargetWave::ShootingRangeTargetWave() {
    cleanUpDelay.SetUseScaledTime(true);
}

bool ShootingRangeTargetWave::IsAvoidable(const ShootingRangeTarget* target) const {
    return std::any_of(avoidableTargets.begin(), avoidableTargets.end(),
                       [target](const Smeltry::Ref<ShootingRangeTarget>& t) { return t.Get() == target; });
}

void ShootingRangeTargetWave::Init() {
    // Begin does not stop this wait itself: a reset still pending from the last run would
    // otherwise wipe out the next one midway.
    cleanUpDelay.Stop();
    avoidableTargets.clear();
    for (const auto& entry : shootingRangeTargets) {
        ShootingRangeTarget* target = entry.Get();
        if (target == nullptr) continue;
        target->Init();
        if (target->ShouldAvoid()) avoidableTargets.emplace_back(target);
    }
}

void ShootingRangeTargetWave::Begin(std::function<void(const TargetHitData&)> onHitCallback,
                                    Smeltry::Action onMiss, Smeltry::Action onComplete) {
    onHit = std::move(onHitCallback);
    onMissed = std::move(onMiss);
    onCompleted = std::move(onComplete);
    finishedTargets = 0;
    counted.assign(shootingRangeTargets.size(), false);
    for (std::size_t i = 0; i < shootingRangeTargets.size(); ++i) {
        ShootingRangeTarget* target = shootingRangeTargets[i].Get();
        if (target == nullptr) continue;
        target->OnHitCallback = [this, i, target](const TargetHitData& hit) {
            // The hit goes out before the target is counted, so the course has the last hit's
            // score before it hears that the group is complete.
            if (onHit) onHit(hit);
            if (target->IsFinished() && !IsAvoidable(target)) Count(i);
        };
        target->Show([this, i, target] {
            if (onMissed) onMissed();
            // A finished target was already counted at its hit. An avoidable one reports its miss
            // too but does not count.
            if (!target->IsFinished() && !IsAvoidable(target)) Count(i);
        });
    }
}

void ShootingRangeTargetWave::Count(std::size_t index) {
    // More reports from a target already counted (every pellet of a shell that killed a dummy)
    // still add their score and time, but the target counts once: a group must not end while
    // targets that were never counted still stand.
    if (index >= counted.size() || counted[index]) return;
    counted[index] = true;
    ++finishedTargets;
    CheckGroup();
}

void ShootingRangeTargetWave::CheckGroup() {
    // Avoidable targets are not required: of three targets with one to avoid, two must be shot or
    // expire, and the avoidable one is hidden if it still stands.
    const int required =
        static_cast<int>(shootingRangeTargets.size()) - static_cast<int>(avoidableTargets.size());
    if (finishedTargets < required) return;
    for (const auto& entry : avoidableTargets) {
        ShootingRangeTarget* target = entry.Get();
        if (target != nullptr && !target->IsFinished()) target->Hide();
    }
    if (onCompleted) onCompleted();
    StartResetWait();
}

void ShootingRangeTargetWave::End() {
    for (const auto& entry : shootingRangeTargets) {
        if (ShootingRangeTarget* target = entry.Get()) target->Hide();
    }
    StartResetWait();
}

void ShootingRangeTargetWave::StartResetWait() {
    cleanUpDelay.Start(CLEANUP_WAIT_TIME, [this] { Init(); });
}

}  // namespace Grimhollow::ShootingRange
