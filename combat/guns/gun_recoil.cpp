/*
 * Kicks the gun's model back and up on a shot and eases it home again. A shot raises a recoil
 * amount between 0 and 1 and picks a target pose; each Update moves the model towards that pose
 * scaled by the amount, then lets the amount decay. The fore-grip and the steady perk weaken the
 * kick and also change how fast time runs for it.
 */
#include "combat/guns/gun_recoil.h"

#include <algorithm>

#include "combat/guns/gun.h"
#include "combat/guns/gun_stabilizer.h"
#include "core/config/gun_config.h"
#include "core/config/perk_type.h"
#include "core/save/loadout.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "foundation/utils/math_utils.h"
#include "mission/session/i_loadout_service.h"
#include "mission/session/time_service.h"

namespace Grimhollow::Gameplay::Weapons {

void GunRecoil::Describe(Smeltry::TypeBuilder<GunRecoil>& t) {
    t.Inject("loadoutService", &GunRecoil::loadoutService);
    t.Field("gun", &GunRecoil::gun);
    t.Field("recoilParent", &GunRecoil::recoilParent);
}

void GunRecoil::Start() {
    if (Gun* owner = gun.Get(); owner != nullptr && !subscribed) {
        subscribed = true;
        owner->OnFired.Add(this, &GunRecoil::HandleFired);
        stabilizer = owner->Stabilizer();
        hasStabilizer = stabilizer.Get() != nullptr;
    }
}

void GunRecoil::HandleDependencyInjectionComplete() {
    const Gun* owner = gun.Get();
    const Config::GunConfig* config = owner != nullptr ? owner->GunConfig() : nullptr;
    // The perk is looked up once here and kept; without a service or configuration it counts as
    // absent.
    const ILoadoutService* service = loadoutService.Get();
    canBeStabilizedBySteadyPerk = config != nullptr && config->RecoilConfig().CanBeAffectedBySteadyPerk() &&
                                  service != nullptr && service->HasPerk(Config::PerkType::RockSteady);
}

void GunRecoil::HandleFired() {
    const Gun* owner = gun.Get();
    const Config::GunConfig* config = owner != nullptr ? owner->GunConfig() : nullptr;
    if (config == nullptr) return;
    const Config::GunRecoilConfig& settings = config->RecoilConfig();
    // The gain depends on the recoil already built up, and the sum stops at 1: at 0.9 a gain of
    // 0.2 gives 1, not 1.1.
    recoil = Smeltry::Mathf::Clamp01(recoil + settings.SensitivityRange().Evaluate(recoil));
    targetAngle.x = settings.TiltAngle();
    targetAngle.y = settings.SpreadAngleRange().Random();
    targetPosition = {0.0f, 0.0f, -settings.RecoilDistanceRange().Random()};
    recoilTimer = 0.0f;
}

void GunRecoil::Update() {
    const Gun* owner = gun.Get();
    const Config::GunConfig* config = owner != nullptr ? owner->GunConfig() : nullptr;
    Smeltry::Transform* moved = recoilParent.Get();
    if (config == nullptr || moved == nullptr) return;
    const Config::GunRecoilConfig& settings = config->RecoilConfig();
    // A working copy: grip and perk scale the pose shown, while the stored recoil keeps its full
    // value. With both active their factors multiply.
    float r = recoil;
    float dt = TimeService::PlayerDeltaTime();
    const GunStabilizer* grip = stabilizer.Get();
    if (hasStabilizer && grip != nullptr && grip->IsStabilized()) {
        r *= settings.StabilizerRecoilMultiplier();
        dt *= settings.StabilizerRecoilTimeScale();
    }
    if (canBeStabilizedBySteadyPerk) {
        r *= settings.SteadyPerkRecoilMultiplier();
        dt *= settings.SteadyPerkRecoilTimeScale();
    }
    const float catchDuration = settings.RecoilCatchDuration();
    // Share of the way to the target covered this frame. A catch duration of zero jumps there at
    // once and avoids dividing by zero.
    const float k = Smeltry::Mathf::Clamp01(catchDuration > 0.0f ? recoilTimer / catchDuration : 1.0f);
    const float s = Smeltry::Mathf::Clamp01(r);
    const glm::vec3 p = moved->LocalPosition();
    moved->SetLocalPosition(p + (targetPosition * s - p) * k);
    // Angles are brought around zero before blending; otherwise 350 would travel down through 180
    // to reach 0 instead of rising by 10.
    const glm::vec3 e =
        VORN::Utils::MathUtils::NormalizeAngle180(Smeltry::Quaternion::EulerAngles(moved->LocalRotation()));
    moved->SetLocalRotation(Smeltry::Quaternion::Euler(e + (targetAngle * s - e) * k));
    recoil = std::max(0.0f, recoil - dt * settings.RecoverSpeedRange().Evaluate(recoil));
    recoilTimer = std::min(1.0f, recoilTimer + dt);
}

}  // namespace Grimhollow::Gameplay::Weapons
