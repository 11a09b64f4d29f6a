/*
 * Measures the hand's speed while an item is held and turns it into the speed of a throw. Grabbing
 * clears the samples, each held frame adds one to a ring of three, and releasing averages them and
 * hands the body to physics. The ghost shows only around focus and is hidden once the item is
 * taken.
 */
#include "combat/damage/abstract_throwable_behaviour.h"

#include "combat/guns/ghost_item.h"
#include "engine/object/time.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Damage {

void AbstractThrowableBehaviour::Describe(Smeltry::TypeBuilder<AbstractThrowableBehaviour>& t) {
    t.Field("throwableRigidbody", &AbstractThrowableBehaviour::throwableRigidbody);
    t.Field("ghostItem", &AbstractThrowableBehaviour::ghostItem);
    t.Field("realVisual", &AbstractThrowableBehaviour::realVisual);
    t.Field("velocityMultiplier", &AbstractThrowableBehaviour::velocityMultiplier);
}

AbstractThrowableBehaviour::AbstractThrowableBehaviour() = default;
// Pure virtual, yet it needs a body because the destructors of derived classes call it.
AbstractThrowableBehaviour::~AbstractThrowableBehaviour() = default;

void AbstractThrowableBehaviour::Update() {
    if (!IsCurrentlyHeld()) return;
    // Unscaled time keeps the measured speed that of the real hand when the game's time is slowed.
    const float delta = Smeltry::Time::unscaledDeltaTime();
    const glm::vec3 position = GetTransform()->Position();
    // A frame that took no time says nothing about the hand's speed.
    if (delta > 0.0f) {
        velocityHistory[static_cast<std::size_t>(historyIndex)] = (position - lastPosition) / delta;
        historyIndex = (historyIndex + 1) % HISTORY_COUNT;
    }
    lastPosition = position;
}

void AbstractThrowableBehaviour::OnItemGrabbed(GameplayHand* /*hand*/) {
    // The samples start from where the hand took it, not from where it last flew.
    velocityHistory.fill(glm::vec3(0.0f));
    historyIndex = 0;
    lastPosition = GetTransform()->Position();
    if (Weapons::GhostItem* ghost = ghostItem.Get()) ghost->Hide();
    if (Smeltry::Trellin* visual = realVisual.Get()) visual->SetActive(true);
}

void AbstractThrowableBehaviour::OnItemReleased(GameplayHand* /*hand*/) {
    glm::vec3 velocity{0.0f};
    for (const glm::vec3& sample : velocityHistory) velocity += sample;
    // Always divides by three: samples of 1, 2 and 3 average 2 and give 10 at a multiplier of 5,
    // while a lone sample of 3 gives 5.
    velocity *= velocityMultiplier / static_cast<float>(HISTORY_COUNT);
    if (Smeltry::Rigidbody* body = throwableRigidbody.Get()) {
        body->SetIsKinematic(false);
        body->SetVelocity(velocity);
    }
    GetTrellin()->SetLayer(Smeltry::LayerMask::NameToLayer("Default"));
    GetTransform()->SetParent(nullptr, true);
}

void AbstractThrowableBehaviour::HandleItemFocusStarted() {
    if (Weapons::GhostItem* ghost = ghostItem.Get()) ghost->SetState(true);
}

void AbstractThrowableBehaviour::HandleItemFocusEnded() {
    if (Weapons::GhostItem* ghost = ghostItem.Get()) ghost->SetState(false);
}

}  // namespace Grimhollow::Gameplay::Damage
