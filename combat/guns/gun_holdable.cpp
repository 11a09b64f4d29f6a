#include "combat/guns/gun_holdable.h"

#include "combat/guns/ghost_item.h"
#include "combat/guns/gun.h"
#include "core/input/hand_actions.h"
#include "core/input/hand_input.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "mission/player/gameplay_hand.h"
#include "mission/player/holdable_sensor.h"

namespace Grimhollow::Gameplay::Weapons {

void GunHoldable::Describe(Smeltry::TypeBuilder<GunHoldable>& t) {
    t.Field("gun", &GunHoldable::gun);
    t.Field("stabilizerGrip", &GunHoldable::stabilizerGrip);
}

void GunHoldable::SetGunObjectShown(bool shown) {
    if (Smeltry::Transform* model = gun.Get() != nullptr ? gun->GunObject() : nullptr) {
        model->GetTrellin()->SetActive(shown);
    }
}

void GunHoldable::OnItemGrabbed(GameplayHand* hand) {
    if (Gun* owner = gun.Get()) {
        owner->Activate();
        if (GhostItem* ghost = owner->GhostGun()) ghost->Hide();
    }
    SetGunObjectShown(true);
    if (AbstractHoldable* grip = stabilizerGrip.Get(); grip != nullptr && hand->HoldableSensor() != nullptr) {
        hand->HoldableSensor()->AddToBlackList(grip);
    }
}

void GunHoldable::OnItemReleased(GameplayHand* hand) {
    if (AbstractHoldable* grip = stabilizerGrip.Get(); grip != nullptr && hand->HoldableSensor() != nullptr) {
        hand->HoldableSensor()->RemoveFromBlackList(grip);
    }
    if (Gun* owner = gun.Get()) {
        owner->Deactivate();
        if (GhostItem* ghost = owner->GhostGun()) ghost->Show();
        SetGunObjectShown(false);
        owner->GetTransform()->SetLocalPosition(glm::vec3(0.0f));
        owner->GetTransform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

void GunHoldable::HandleItemFocusStarted() {
    if (GhostItem* ghost = gun.Get() != nullptr ? gun->GhostGun() : nullptr) ghost->SetHighlighted(true);
}

void GunHoldable::HandleItemFocusEnded() {
    if (GhostItem* ghost = gun.Get() != nullptr ? gun->GhostGun() : nullptr) ghost->SetHighlighted(false);
}

void GunHoldable::UpdateInput(Core::Input::HandInput* handInput, VisualHand*) {
    Gun* owner = gun.Get();
    if (owner == nullptr || handInput == nullptr) return;
    owner->UpdateTrigger(handInput->GetAxis(Core::Input::HandActions::SHOOT));
    if (handInput->GetButtonDown(Core::Input::HandActions::EJECT_MAG)) owner->RequestEjectMagazine();
}

}  // namespace Grimhollow::Gameplay::Weapons
