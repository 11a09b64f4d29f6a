/*
 * Turns each frame's real time into a zombie's own delta and gives the same value to the rig's
 * data and to the animation player, so movement and animation cannot drift apart. Update picks the
 * scale: zero while paused, the game's scale at normal speed, and a blend by distance, fade-in and
 * multiplier in slow motion. The component turns itself off in Awake and takes over the animation
 * player there.
 */
#include "combat/enemies/zombie_time_scale.h"

#include <algorithm>

#include <glm/common.hpp>

#include "combat/enemies/zombie_rig.h"
#include "core/config/cool_shot_config.h"
#include "engine/object/time.h"
#include "engine/reflect/type_registry.h"
#include "scoring/coolshots/cool_shot_service.h"

namespace Grimhollow::Gameplay::Enemies {

void ZombieTimeScale::Describe(Smeltry::TypeBuilder<ZombieTimeScale>& t) {
    t.Inject("coolShotService", &ZombieTimeScale::coolShotService);
    t.Field("zombieRig", &ZombieTimeScale::zombieRig);
    t.Field("torvelComponent", &ZombieTimeScale::torvelComponent);
    t.Field("debugText", &ZombieTimeScale::debugText);
    t.Field("cssEfficiencyMultiplier", &ZombieTimeScale::cssEfficiencyMultiplier);
}

void ZombieTimeScale::Awake() {
    if (Smeltry::AnimationPlayer* player = torvelComponent.Get()) player->SetManualAdvance(true);
    SetEnabled(false);
    if (Smeltry::Trellin* text = debugText.Get()) text->SetActive(false);
}

void ZombieTimeScale::SetCssFadeInDuration(float duration) {
    // Refusing 0 also protects Update, which divides by cssFadeInDuration while the timer runs.
    if (duration <= 0.0f) return;
    cssFadeInTimer = duration;
    cssFadeInDuration = duration;
}

void ZombieTimeScale::Update() {
    ZombieRig* rig = zombieRig.Get();
    const float gameScale = Smeltry::Time::timeScale();
    // The zero has to be stored, or readers of the rig's data would go on using the last frame's
    // delta. The animation player is not evaluated and holds its pose.
    if (gameScale <= 0.0f) {
        if (rig != nullptr) rig->Data().SetZombieDeltaTime(0.0f);
        return;
    }
    const float unscaled = Smeltry::Time::unscaledDeltaTime();
    float fadeIn = 1.0f;
    if (cssFadeInTimer > 0.0f) {
        cssFadeInTimer = std::max(0.0f, cssFadeInTimer - unscaled);
        const float rest = 1.0f - cssFadeInTimer / cssFadeInDuration;
        // The cube makes the ease-in start gently: with a duration of 2 s and 1 s left, rest is
        // 0.5 and fadeIn 0.125.
        fadeIn = rest * rest * rest;
    }
    float scale = gameScale;
    const Config::CoolShotConfig* config =
        coolShotService.Get() != nullptr ? coolShotService->Config() : nullptr;
    if (gameScale < 1.0f && config != nullptr) {
        const float distance = rig != nullptr ? rig->Data().DistanceToTarget() : 0.0f;
        const float efficiency = config->ZombieCssEfficiencyCurve().Evaluate(distance);
        // A blend of 0 means full speed and 1 the game's scale: at gameScale 0.2, a blend of 0.5
        // mixes to 0.6, which the curve then maps to the final scale. The clamp matters because
        // cssEfficiencyMultiplier can be set to anything.
        const float blend = std::clamp(efficiency * fadeIn * cssEfficiencyMultiplier, 0.0f, 1.0f);
        scale = config->ZombieMinimalTimescale().Evaluate(glm::mix(1.0f, gameScale, blend));
    }
    const float delta = scale * unscaled;
    if (rig != nullptr) rig->Data().SetZombieDeltaTime(delta);
    if (Smeltry::AnimationPlayer* player = torvelComponent.Get()) player->Evaluate(delta);
}

}  // namespace Grimhollow::Gameplay::Enemies
