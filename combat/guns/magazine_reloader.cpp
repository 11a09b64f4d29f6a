/*
 * Offers a gun's next magazine at a slot, animates it into place and passes it to the gun, leaving
 * the counting of rounds to the stack that Init creates. Show picks a magazine and starts the
 * timer; Update poses the slot from that timer and, once it has run out, opens the gate that
 * TryReloadTo checks; Hide closes the gate again. Until Init has run there is no stack, so queries
 * answer zero, false or null and requests do nothing.
 */
#include "combat/guns/magazine_reloader.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "combat/guns/gun.h"
#include "combat/guns/magazine.h"
#include "combat/guns/magazine_stack.h"
#include "core/config/magazine_config.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/object/object.h"
#include "engine/physics/capsule_collider.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/text.h"
#include "foundation/tween/ease.h"

namespace Grimhollow::Gameplay::Weapons {
namespace {
using VORN::Tween::Easings::Ease;
}

MagazineReloader::MagazineReloader() = default;
// Defined here because the header only forward-declares MagazineStack, and the unique_ptr needs
// the complete type to delete it.
MagazineReloader::~MagazineReloader() = default;

void MagazineReloader::Describe(Smeltry::TypeBuilder<MagazineReloader>& t) {
    t.Field("nextMagazineParent", &MagazineReloader::nextMagazineParent);
    t.Field("ammoText", &MagazineReloader::ammoText);
    t.Field("reloadCollider", &MagazineReloader::reloadCollider);
    t.Field("xInputRange", &MagazineReloader::xInputRange);
    t.Field("xAxis", &MagazineReloader::xAxis);
    t.Field("zRotation", &MagazineReloader::zRotation);
}

void MagazineReloader::Init(const std::string& gunName, int id, const Config::MagazineConfig& magazineConfig,
                            Smeltry::Transform* gun) {
    gunTransform = gun;
    GetTrellin()->SetName(fmt::format(kNameFormat, gunName, id));
    gunId = id;
    stack = std::make_unique<MagazineStack>(magazineConfig, GetTransform());
    // Comes last so that a freshly set up reloader is hidden until Show is called.
    Hide();
}

void MagazineReloader::SetSlotActive(bool active) {
    if (Smeltry::Transform* slot = nextMagazineParent.Get()) slot->GetTrellin()->SetActive(active);
}

void MagazineReloader::Show(int ammoCount) {
    // The enabled test keeps a second Show from picking another magazine or restarting the pop-in.
    if (isLocked || Enabled() || stack == nullptr) return;
    SetEnabled(true);
    if (Smeltry::Text* text = ammoText.Get()) text->SetEnabled(true);
    SetSlotActive(true);
    // Picking the magazine leaves the reserve count alone; the rounds are charged only when it is
    // taken.
    targetMagazine = stack->ReserveNextAvailableMagazine();
    Magazine* magazine = targetMagazine.Get();
    if (magazine != nullptr) magazine->AttachToReloader(nextMagazineParent.Get());
    if (stack->IsInfiniteAmmo()) {
        if (magazine != nullptr) magazine->VisualiseAmmo(ammoCount);
        if (Smeltry::Text* text = ammoText.Get()) text->SetText(kInfiniteAmmoText);
    } else {
        // Never displays more rounds than the reserve can supply: 7 asked with 4 left shows 4. The
        // special value -1 passes through, because min(-1, 14) is still -1.
        if (magazine != nullptr) magazine->VisualiseAmmo(std::min(ammoCount, stack->TotalAmmoLeft()));
        if (Smeltry::Text* text = ammoText.Get())
            text->SetText(fmt::format(kAmmoTextFormat, stack->TotalAmmoLeft(), stack->MaxAmmo()));
    }
    // Puts the slot at its start pose with zero scale right away, so the pose from the previous
    // showing isn't seen before the first Update.
    if (Smeltry::Transform* slot = nextMagazineParent.Get()) {
        slot->SetLocalPosition(fromLocalPosition);
        slot->SetLocalRotation(Smeltry::Quaternion::Euler(fromLocalAngle));
        slot->SetLocalScale(glm::vec3(0.0f));
    }
    canBeReloaded = false;
    showTimer.Reset();
    showTimer.Start({});
    OnVisibilityChanged.Invoke(true);
}

void MagazineReloader::Hide() {
    // Leaving early when already hidden means listeners hear of real changes only.
    if (!Enabled()) return;
    SetEnabled(false);
    if (Smeltry::Text* text = ammoText.Get()) text->SetEnabled(false);
    SetSlotActive(false);
    canBeReloaded = false;
    showTimer.Stop();
    OnVisibilityChanged.Invoke(false);
}

void MagazineReloader::Update() {
    float t = 1.0f;
    if (showTimer.IsRunning()) {
        // Progress through the pop-in: 0.175 s of 0.35 s gives 0.5. A zero duration counts as
        // finished, which avoids dividing by zero.
        t = showTimer.Duration() > 0.0f ? showTimer.TimeElapsed() / showTimer.Duration() : 1.0f;
    } else {
        // Set before the slot is looked up, so a reloader without a slot can still be reloaded
        // from.
        canBeReloaded = true;
    }
    Smeltry::Transform* slot = nextMagazineParent.Get();
    if (slot == nullptr) return;
    float x = 0.0f;
    if (const Smeltry::Transform* gun = gunTransform.Get())
        x = GetTransform()->InverseTransformPoint(gun->Position()).x;
    // The gun's sideways offset in the reloader's space steers the pose. Taking the absolute value
    // lets one input range serve both sides, and the sign is put back afterwards: with the default
    // range of 0 to 1, x = -0.5 gives u = 0.5 and sign -1.
    const float u = xInputRange.InverseLerp(std::fabs(x));
    const float sign = x < 0.0f ? -1.0f : 1.0f;
    const float lateral = xAxis.Lerp(Ease::Sine::Out(u)) * sign;
    const float roll = zRotation.Lerp(u) * sign;
    // Back easing rises above 1 before it settles, so the slot swings past its target and returns.
    // At t = 1 the factor is 1 and the slot sits exactly at the lateral offset.
    slot->SetLocalPosition(fromLocalPosition +
                           (glm::vec3(lateral, 0.0f, 0.0f) - fromLocalPosition) * Ease::Back::Out(t));
    // The start angle of -360 on x makes the magazine turn once fully while it pops in.
    slot->SetLocalRotation(Smeltry::Quaternion::Euler(
        fromLocalAngle + (glm::vec3(0.0f, 0.0f, roll) - fromLocalAngle) * Ease::Circ::Out(t)));
    // Doubling t brings the magazine to full size halfway through: t = 0.25 gives 0.5, and from t
    // = 0.5 on the clamp holds it at 1.
    const float scale = Smeltry::Mathf::Clamp01(2.0f * t);
    slot->SetLocalScale(glm::vec3(scale));
}

bool MagazineReloader::TryReloadTo(Gun* gun) {
    if (stack == nullptr || !canBeReloaded || gun == nullptr) return false;
    // Infinite ammo is tested first because its total can read -1, which would otherwise look
    // empty.
    if (!stack->IsInfiniteAmmo() && stack->TotalAmmoLeft() <= 0) return false;
    if (gun->GunId() != gunId) return false;
    // The magazine is charged to the reserve when taken, so ask the gun first.
    if (!gun->CanBeReloaded()) return false;
    Magazine* magazine = stack->TakeMagazine();
    if (gun->RequestLoadMagazine(magazine)) return true;
    // Undoes the charge if the gun still refuses: 14 drops to 7 on taking a full magazine of 7 and
    // returns to 14 here.
    if (magazine != nullptr) stack->AddAmmo(magazine->AmmoLeft());
    return false;
}

// Goes straight to the stack, without the pop-in gate or the gun checks of TryReloadTo.
Magazine* MagazineReloader::TakeMagazine() {
    return stack != nullptr ? stack->TakeMagazine() : nullptr;
}

void MagazineReloader::AddAmmo(int amount) {
    if (stack != nullptr) stack->AddAmmo(amount);
}

void MagazineReloader::TryApplyExtraMagazines() {
    if (stack != nullptr) stack->TryApplyExtraMagazines();
}

void MagazineReloader::EnableLastBulletPerk() {
    if (stack != nullptr) stack->EnableLastBulletPerk();
}

void MagazineReloader::EnableInfiniteAmmoPerk() {
    if (stack != nullptr) stack->EnableInfiniteAmmoPerk();
}

bool MagazineReloader::HasAmmoLeft() const {
    return stack != nullptr && (stack->IsInfiniteAmmo() || stack->TotalAmmoLeft() > 0);
}

bool MagazineReloader::HasInfiniteAmmo() const {
    return stack != nullptr && stack->IsInfiniteAmmo();
}

int MagazineReloader::TotalAmmoLeft() const {
    return stack != nullptr ? stack->TotalAmmoLeft() : 0;
}

int MagazineReloader::MaxAmmo() const {
    return stack != nullptr ? stack->MaxAmmo() : 0;
}

// Scales the current size, so calls compound: 1.5 applied twice gives 2.25 times the first size.
void MagazineReloader::ChangeReloadColliderSize(float multiplier) {
    if (Smeltry::CapsuleCollider* collider = reloadCollider.Get()) {
        collider->SetRadius(collider->radius() * multiplier);
        collider->SetHeight(collider->height() * multiplier);
    }
}

void MagazineReloader::Dispose() {
    if (stack != nullptr) stack->Dispose();
    Smeltry::Object::Destroy(GetTrellin());
}

void MagazineReloader::OnDestroy() {
    showTimer.Stop();
}

}  // namespace Grimhollow::Gameplay::Weapons
