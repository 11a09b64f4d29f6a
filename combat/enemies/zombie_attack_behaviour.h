#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "combat/enemies/zombie_part.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay {
class MissionConfigAccessService;
class PlayerHealthService;
}  // namespace Grimhollow::Gameplay

namespace Grimhollow::Gameplay::CoolShots {
class CoolShotService;
}

namespace Grimhollow::Gameplay::Animation {
class AnimationGroup;
struct AnimationEvent;
}  // namespace Grimhollow::Gameplay::Animation

namespace Grimhollow::Gameplay::Enemies {

class ZombieRig;

// A zombie's melee attack: it swings again and again while the AI keeps it in its attack state,
// asks for the danger slow motion as a swing begins and costs the player a hit point when it lands
// (never in a tutorial, where the slow motion ends when the zombie dies instead).
class ZombieAttackBehaviour final : public Smeltry::Cogwork, public ZombiePart {
    SMELTRY_TYPE(ZombieAttackBehaviour, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ZombieAttackBehaviour>& t);

    // Plays the swing the zombie's arms allow on the attack layer.
    void StartAttackAnimation();
    // Ends the swing when the layer still plays it.
    void CancelAttackAnimation();
    bool IsAttacking() const { return isAttacking; }

    // The layer the swing plays on.
    std::uint32_t layer = 0;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void HandleSlowMotion(const Animation::AnimationEvent& event);
    void HandleDamagePlayer(const Animation::AnimationEvent& event);
    bool IsTutorial() const;
    bool IsZombieDead() const;

    Smeltry::Ref<PlayerHealthService> playerHealthService;
    Smeltry::Ref<CoolShots::CoolShotService> coolShotService;
    Smeltry::Ref<MissionConfigAccessService> missionConfigAccessService;
    Smeltry::Ref<ZombieRig> zombieRig;
    Smeltry::Ref<Animation::AnimationGroup> animationGroup;
    bool isAttacking = false;
    // One per tutorial slow motion still waiting for this zombie's death.
    std::vector<std::shared_ptr<Smeltry::Subscription>> tutorialKillListeners;
};

}  // namespace Grimhollow::Gameplay::Enemies
