#pragma once

#include <memory>
#include <vector>

#include "combat/enemies/zombie_motor.h"
#include "combat/enemies/zombie_part.h"
#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/renderer.h"
#include "engine/scene/cogwork.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Grimhollow::Gameplay::AI {
class State;
}

namespace Grimhollow::Gameplay::Animation {
class AnimationMap;
struct AnimationEvent;
}  // namespace Grimhollow::Gameplay::Animation

namespace Grimhollow::Gameplay::CoolShots {
class CoolShotService;
struct CoolShotInfo;
}  // namespace Grimhollow::Gameplay::CoolShots

namespace Grimhollow::Gameplay::Damage {
class ZombieDamageInfo;
}

namespace Grimhollow::Gameplay::NavNodes::Actions {
class CombatEncounter;
}

namespace Grimhollow::Gameplay::Weapons {
class BulletTarget;
}

namespace VORN::Tween {
template <class T>
class CustomAnimation;
}

namespace Grimhollow::Gameplay::Enemies {

class ZombieDodgeAnimationBehaviour;
class ZombieHealth;
class ZombieRig;

// The boss. In its first form it dodges every shot while it chases; only a gun or style cool shot
// slows it enough to be caught: its first dodge in one exposes its armour, which a head shot breaks
// at once and any other hit wears by a point. Three broken armours turn it into its second form,
// which no longer dodges, shows its weak points and health, and lets only a quarter of head and
// torso damage through to its core.
class ZombieBossBehaviour final : public Smeltry::Cogwork,
                                  public ZombiePart,
                                  public Sockwell::IDependencyInjectionCompleteHandler {
    SMELTRY_TYPE(ZombieBossBehaviour, Smeltry::Cogwork)

  public:
    static constexpr const char* NO_ENCOUNTER_MESSAGE =
        "The Boss Zombie is required to placed under a combat encounter!";
    static constexpr const char* RIM_POWER_PROPERTY = "_RimPower";
    static constexpr int REQUIRED_ARMOR_BREAKS = 3;
    static constexpr int ARMOR_MAX_HITS = 15;
    static constexpr int CHASE_STATE_INDEX = 1;
    static constexpr int HEAD_HIT_VALUE = 15;
    static constexpr int DEFAULT_HIT_VALUE = 1;
    static constexpr float DAMAGE_TRANSFER = 0.25f;
    static constexpr float PUSHBACK_TRANSFORM_NORMALIZED_TIME = 0.75f;
    static constexpr float HIGHLIGHT_RIM_POWER = 2.0f;
    static constexpr float HIGHLIGHT_DURATION = 0.1f;

    ZombieBossBehaviour();
    ~ZombieBossBehaviour() override;
    static void Describe(Smeltry::TypeBuilder<ZombieBossBehaviour>& t);

    void HandleDependencyInjectionComplete() override;

    int CurrentArmorHitPoints() const { return currentArmorHitPoints; }
    int TimesArmorBroken() const { return timesArmorBroken; }
    Enemies::ZombieHealth* ZombieHealth() const { return zombieHealth.Get(); }
    bool IsArmorExposed() const { return armorExposed; }
    bool HasChangedForm() const { return formChanged; }

    Smeltry::Event<> OnDodged;
    Smeltry::Event<> OnArmorBreak;
    Smeltry::Event<> OnFormChanged;
    // Armour points a hit took.
    Smeltry::Event<int> OnArmorHit;

    Smeltry::Ref<Enemies::ZombieHealth> zombieHealth;
    Smeltry::Ref<ZombieDodgeAnimationBehaviour> zombieDodgeAnimationBehaviour;
    Smeltry::Ref<ZombieMotor> zombieMotor;
    Smeltry::Ref<Smeltry::Trellin> zombieHealthBar;
    // The second form's animations and gait.
    Smeltry::Ref<Animation::AnimationMap> animationMap;
    MovementType movementType;
    float secondStageCssEfficiencyMultiplier = 0.5f;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void HandleStateChanged(AI::State* state);
    void HandleCssTriggered(const CoolShots::CoolShotInfo& info);
    void HandleCssFinish(bool fromNodeLeft);
    void HandleDodgeAnimationPlayed();
    void HandleArmorDamaged(const Damage::ZombieDamageInfo& info);
    void HandleTransformCallback(const Animation::AnimationEvent& event);
    void ChangeForm();
    void ExposeArmor();
    void CoverArmor();
    void SetHighlight(float rimPower);
    void PlayHighlight();
    void ResetHighlight();

    Smeltry::Ref<CoolShots::CoolShotService> coolShotService;
    std::vector<Smeltry::Ref<Weapons::BulletTarget>> weakPoints;
    Smeltry::Ref<ZombieRig> zombieRig;
    Smeltry::Ref<NavNodes::Actions::CombatEncounter> combatEncounter;
    Smeltry::Ref<Smeltry::Renderer> headRenderer;
    std::unique_ptr<VORN::Tween::CustomAnimation<void>> highlightAnimation;
    int currentArmorHitPoints = ARMOR_MAX_HITS;
    int timesArmorBroken = 0;
    bool isCssActive = false;
    bool armorExposed = false;
    bool formChanged = false;
    // Each heard until the boss stops needing it: the dodging states and the cool shots and
    // dodges until the second form, the armour's hits while it is exposed.
    Smeltry::Subscriptions stateSubscriptions;
    Smeltry::Subscriptions coolShotSubscriptions;
    Smeltry::Subscriptions dodgeSubscriptions;
    Smeltry::Subscriptions armorSubscriptions;
};

}  // namespace Grimhollow::Gameplay::Enemies
