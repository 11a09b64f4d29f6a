#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "combat/weapons/i_bullet_hit_receiver.h"
#include "core/config/vellum_dropdowns.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/update/timer.h"

namespace VORN::Tween {
class AnimationCollection;
}

namespace Grimhollow::Gameplay::Loot {

// A small physical pickup: dropped with a burst and a spin, collected once by a shot or by landing
// on the ground, then it plays its feedback and goes inactive, ready to be dropped again.
class AbstractLootNode : public Smeltry::Cogwork, public Weapons::IBulletHitReceiver {
    SMELTRY_TYPE(AbstractLootNode, Smeltry::Cogwork)

  public:
    static constexpr float SPAWN_DELAY = 0.1f;
    static constexpr float APPEAR_DURATION = 1.2f;

    AbstractLootNode();
    ~AbstractLootNode() override;
    static void Describe(Smeltry::TypeBuilder<AbstractLootNode>& t);

    int Amount() const { return amount; }
    bool IsCollected() const { return isCollected; }
    void Drop(const glm::vec3& position);

    void HandleBulletHit(Weapons::Bullet* bullet, const Smeltry::RaycastHit& hit) override;
    virtual void PlayFeedback(Smeltry::Action onComplete) = 0;

    // The node and whether a shot collected it (else it landed).
    Smeltry::Event<AbstractLootNode*, bool> OnCollected;

    bool startsHidden = false;
    int amount = 1;
    float lootUpForce = 2.8f;
    glm::vec3 spawnOffset{0.0f};
    Smeltry::Ref<Smeltry::Trellin> targetObject;
    Smeltry::Ref<Smeltry::Rigidbody> body;
    Utils::VellumDropdowns::WiseSwitch collectedByShooting;
    Utils::VellumDropdowns::WiseSwitch collectedByDropping;
    Utils::VellumDropdowns::WiseEvent collectEvent;

  protected:
    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(Smeltry::Collider* other) override;
    // Whether landing collects this kind of node.
    virtual bool CollectsOnLanding() const { return true; }

  private:
    void Burst();
    void Collect(bool isHit);

    VORN::Utils::Timer spawnDelayTimer;
    std::shared_ptr<VORN::Tween::AnimationCollection> targetAppearAnimation;
    bool isCollected = false;
};

}  // namespace Grimhollow::Gameplay::Loot
