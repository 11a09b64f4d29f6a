/*
 * Carries a pickup through a repeatable cycle: Drop places it and starts a short delay, Burst
 * activates and throws it, and Collect stops it, announces the result and hides it. Bullet hits
 * and trigger contacts both end in Collect, where isCollected lets the first one through and turns
 * away the rest until the next Drop. A derived class supplies PlayFeedback and must run the
 * callback it is given, because that callback is what deactivates the object. The delay and the
 * appear animation use unscaled time.
 */
#include "mission/loot/abstract_loot_node.h"

#include "core/config/layers.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/sequenced_animation.h"

namespace Grimhollow::Gameplay::Loot {

namespace Build = VORN::Tween::AnimationCollectionExtensions;
using VORN::Tween::Easings::Ease;

AbstractLootNode::AbstractLootNode() : spawnDelayTimer(SPAWN_DELAY) {}
AbstractLootNode::~AbstractLootNode() = default;

void AbstractLootNode::Describe(Smeltry::TypeBuilder<AbstractLootNode>& t) {
    t.Field("startsHidden", &AbstractLootNode::startsHidden);
    t.Field("amount", &AbstractLootNode::amount);
    t.Field("lootUpForce", &AbstractLootNode::lootUpForce);
    t.Field("spawnOffset", &AbstractLootNode::spawnOffset);
    t.Field("targetObject", &AbstractLootNode::targetObject);
    t.Field("body", &AbstractLootNode::body);
    t.Field("collectedByShooting", &AbstractLootNode::collectedByShooting);
    t.Field("collectedByDropping", &AbstractLootNode::collectedByDropping);
    t.Field("collectEvent", &AbstractLootNode::collectEvent);
}

void AbstractLootNode::Awake() {
    spawnDelayTimer.SetUseScaledTime(false);
    if (startsHidden) GetTrellin()->SetActive(false);
    targetAppearAnimation = std::make_shared<VORN::Tween::SequencedAnimation>();
    targetAppearAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    if (Smeltry::Trellin* model = targetObject.Get()) {
        Smeltry::Transform* transform = model->GetTransform();
        // The end scale is read once here, so each appearance grows the model from nothing to the
        // size it had at Awake.
        Build::Scale(*targetAppearAnimation, transform, glm::vec3(0.0f), transform->LocalScale(),
                     APPEAR_DURATION, Ease::Elastic::Out);
    }
}

void AbstractLootNode::OnDestroy() {
    // The timer's callback holds a bare this, so a pending burst must not outlive the node.
    spawnDelayTimer.Stop();
    if (targetAppearAnimation != nullptr) targetAppearAnimation->Abort();
}

void AbstractLootNode::Drop(const glm::vec3& position) {
    isCollected = false;
    // Only the height of spawnOffset shifts the start; its x and z set the sideways spread in
    // Burst. An offset of (0.5, 0.3, 0.5) lifts the node by 0.3.
    GetTransform()->SetPosition(position + glm::vec3(0.0f, spawnOffset.y, 0.0f));
    spawnDelayTimer.Start(SPAWN_DELAY, [this] { Burst(); });
}

void AbstractLootNode::Burst() {
    GetTrellin()->SetActive(true);
    if (targetAppearAnimation != nullptr && targetAppearAnimation->IsValid()) targetAppearAnimation->Play();
    const float x = Smeltry::Random::Range(-spawnOffset.x, spawnOffset.x);
    const float z = Smeltry::Random::Range(-spawnOffset.z, spawnOffset.z);
    if (Smeltry::Rigidbody* rigidbody = body.Get()) {
        // Collect leaves the body kinematic, and a kinematic body does not answer to forces, so
        // this comes before the push.
        rigidbody->SetIsKinematic(false);
        rigidbody->AddForce({x, lootUpForce, z}, Smeltry::ForceMode::VelocityChange);
        // The spin reuses the throw's vector: x 0.2, lift 2.8 and z -0.1 give a torque of (5, 70,
        // -2.5).
        rigidbody->AddTorque(glm::vec3(x, lootUpForce, z) * 25.0f, Smeltry::ForceMode::VelocityChange);
    }
}

void AbstractLootNode::HandleBulletHit(Weapons::Bullet*, const Smeltry::RaycastHit&) {
    Collect(true);
}

void AbstractLootNode::OnTriggerEnter(Smeltry::Collider* other) {
    if (other == nullptr || !CollectsOnLanding()) return;
    const std::string& layer = Smeltry::LayerMask::LayerToName(other->GetTrellin()->Layer());
    if (layer == Config::Layers::DEFAULT || layer == Config::Layers::FLOOR) Collect(false);
}

void AbstractLootNode::Collect(bool isHit) {
    if (isCollected) return;
    isCollected = true;
    if (Smeltry::Trellin* model = targetObject.Get()) model->SetActive(false);
    if (Smeltry::Rigidbody* rigidbody = body.Get()) {
        rigidbody->SetIsKinematic(true);
        rigidbody->SetVelocity(glm::vec3(0.0f));
        rigidbody->SetAngularVelocity(glm::vec3(0.0f));
    }
    (isHit ? collectedByShooting : collectedByDropping).SetValue(GetTrellin());
    // The shot or landing switch is set on this object first, so it is in place when the event
    // goes out.
    collectEvent.Post(GetTrellin());
    OnCollected.Invoke(this, isHit);
    // Feedback may finish after the node is destroyed, so the callback holds a reference it can
    // test instead of this.
    const Smeltry::Ref<AbstractLootNode> self(this);
    PlayFeedback([self] {
        AbstractLootNode* node = self.Get();
        if (node == nullptr) return;
        node->GetTrellin()->SetActive(false);
        // The model is switched back on under the now inactive root, so it stays unseen until the
        // next Burst.
        if (Smeltry::Trellin* model = node->targetObject.Get()) model->SetActive(true);
    });
}

}  // namespace Grimhollow::Gameplay::Loot
