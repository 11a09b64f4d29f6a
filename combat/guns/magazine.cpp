/*
 * Keeps a pool of rounds and a count of those left, and moves the magazine between its holder, the
 * reloader and the gun. Init fills the pool and must come first, since the count serves as an
 * index into it: each request lowers the count and hands out the round at that position.
 * ResetTransforms notes a round that is still loaded elsewhere, so that a later request does not
 * deal it twice. Loading and ejecting go through the animator when there is one, and isInGun
 * decides whether a reset returns the magazine to its first parent.
 */
#include "combat/guns/magazine.h"

#include <algorithm>
#include <string>

#include "combat/guns/animator_parts.h"
#include "combat/guns/magazine_ammo_animator.h"
#include "combat/guns/magazine_animator.h"
#include "combat/weapons/ammo.h"
#include "engine/object/debug.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/game_utils/rigidbody_extension.h"
#include "foundation/game_utils/transform_utils.h"

namespace Grimhollow::Gameplay::Weapons {

void Magazine::Describe(Smeltry::TypeBuilder<Magazine>& t) {
    t.Field("isAutoPooled", &Magazine::isAutoPooled);
    t.Field("autoPoolCapacity", &Magazine::autoPoolCapacity);
    t.Field("ammoPrefab", &Magazine::ammoPrefab);
    t.Field("serializedAmmo", &Magazine::serializedAmmo);
    t.Field("rigidbody", &Magazine::rigidbody);
    t.Field("animator", &Magazine::animator);
    t.Field("ammoAnimator", &Magazine::ammoAnimator);
    t.Field("ammoPusher", &Magazine::ammoPusher);
}

int Magazine::Capacity() const {
    return isAutoPooled ? autoPoolCapacity : static_cast<int>(serializedAmmo.size());
}

void Magazine::Init() {
    Smeltry::Transform* own = GetTransform();
    // Remembered before anything attaches the magazine elsewhere, as ResetTransforms puts it back
    // here.
    originalParent = own->Parent();
    hasAmmoPusher = ammoPusher.Get() != nullptr;
    if (isAutoPooled) {
        Ammo* prefab = ammoPrefab.Get();
        if (prefab != nullptr) {
            prefab->GetTrellin()->SetActive(false);
            const std::string baseName = prefab->GetTrellin()->Name();
            ammoPool.reserve(static_cast<std::size_t>(std::max(autoPoolCapacity, 0) + 1));
            // Makes one round more than the capacity. With a capacity of 7 the pool holds indices
            // 0 to 7: requests deal 6 down to 0, and index 7 is the spare for a round that is
            // still loaded.
            for (int i = 0; i <= autoPoolCapacity; ++i) {
                Ammo* copy = Smeltry::Instantiate(prefab, own);
                copy->GetTrellin()->SetName(baseName + "-" + std::to_string(i));
                copy->Init();
                ammoPool.emplace_back(copy);
            }
            // A negative capacity makes no copies, so the pool may be empty here.
            if (!ammoPool.empty()) ammoPool.front()->GetTrellin()->SetActive(true);
        }
    } else {
        ammoPool = serializedAmmo;
        // With a shell animator the rounds start hidden, and VisualiseAmmo shows as many as are
        // needed.
        const bool shown = ammoAnimator.Get() == nullptr;
        for (const auto& entry : ammoPool) {
            if (Ammo* ammo = entry.Get()) {
                ammo->Init();
                ammo->GetTrellin()->SetActive(shown);
            }
        }
    }
    // Comes after the pool is filled because one animation is baked per entry, in pool order.
    if (MagazineAmmoAnimator* shells = ammoAnimator.Get()) shells->BakeAnimation(ammoPool);
    GetTrellin()->SetActive(false);
    if (Smeltry::Trellin* pusher = ammoPusher.Get()) pusher->SetActive(false);
}

// Deals from the top: with 7 left the count drops to 6 and entry 6 is returned. The count drops
// even when the pool has no round at that position, in which case the answer is null.
Ammo* Magazine::RequestNextAmmo() {
    if (ammoLeft <= 0) {
        ammoLeft = 0;
        RefreshPusher();
        return nullptr;
    }
    --ammoLeft;
    RefreshPusher();
    if (static_cast<std::size_t>(ammoLeft) >= ammoPool.size()) return nullptr;
    Ammo* ammo = ammoPool[static_cast<std::size_t>(ammoLeft)].Get();
    // This round was still loaded at the last reset, so an auto-pooled magazine gives its spare
    // instead. A serialized pool has no spare, so it logs an error and reuses the same round.
    if (ammo != nullptr && ammo == previouslyLoadedAmmo.Get()) {
        if (isAutoPooled && static_cast<std::size_t>(autoPoolCapacity) < ammoPool.size()) {
            ammo = ammoPool[static_cast<std::size_t>(autoPoolCapacity)].Get();
        } else {
            Smeltry::Debug::LogError(kLoadedAmmoMessage, this);
        }
        if (ammo != nullptr) ammo->ResetTransform(GetTransform());
    }
    if (ammo == nullptr) return nullptr;
    // The count is already lowered, so zero means that this is the last round. The flag is written
    // on every request, which also clears it on reused rounds.
    ammo->SetIsBonusDamageEnabled(hasLastBulletPerk && ammoLeft == 0);
    return ammo;
}

void Magazine::ModifyAmmoLeft(int amount) {
    // With a capacity of 7, an amount of 10 gives 7, -1 gives 7 and 0 gives 0.
    ammoLeft = amount < 0 ? Capacity() : std::min(amount, Capacity());
    RefreshPusher();
    for (int i = 0; i < ammoLeft && static_cast<std::size_t>(i) < ammoPool.size(); ++i) {
        Ammo* ammo = ammoPool[static_cast<std::size_t>(i)].Get();
        // A loaded round is left where it is; resetting it would pull it out of the gun.
        if (ammo != nullptr && !ammo->IsLoaded()) ammo->ResetTransform(GetTransform());
    }
}

void Magazine::ResetTransforms() {
    // Cleared first, so a round that has since been released no longer triggers the swap in
    // RequestNextAmmo.
    previouslyLoadedAmmo = nullptr;
    for (const auto& entry : ammoPool) {
        Ammo* ammo = entry.Get();
        if (ammo == nullptr) continue;
        if (ammo->IsLoaded()) {
            previouslyLoadedAmmo = ammo;
        } else {
            ammo->ResetTransform(GetTransform());
        }
    }
    if (!isInGun) GetTransform()->SetParent(originalParent.Get(), true);
    if (Smeltry::Trellin* pusher = ammoPusher.Get()) pusher->SetActive(false);
}

// Shows the lowest entries and stores their number for PlayInsertAmmoAnimation: 3 of a pool of 8
// shows entries 0 to 2. Zero or less changes nothing, including the stored number.
void Magazine::VisualiseAmmo(int amount) {
    if (amount <= 0) return;
    totalVisibleAmmo = std::min(amount, static_cast<int>(ammoPool.size()));
    for (std::size_t i = 0; i < ammoPool.size(); ++i) {
        if (Ammo* ammo = ammoPool[i].Get()) ammo->GetTrellin()->SetActive(static_cast<int>(i) < amount);
    }
}

void Magazine::AttachTo(Smeltry::Transform* target) {
    // Init left the object inactive, so it is shown before it is attached.
    GetTrellin()->SetActive(true);
    if (Smeltry::Rigidbody* body = rigidbody.Get()) {
        Utils::RigidbodyExtension::Attach(body, target);
    } else {
        GetTransform()->SetParent(target, true);
    }
}

// Sets the local pose after attaching, so the magazine sits exactly on the target whatever its
// pose was before.
void Magazine::AttachToReloader(Smeltry::Transform* target) {
    AttachTo(target);
    Smeltry::Transform* own = GetTransform();
    own->SetLocalPosition(glm::vec3(0.0f));
    own->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    own->SetLocalScale(glm::vec3(1.0f));
}

void Magazine::LoadTo(Smeltry::Transform* parent, Smeltry::Action onComplete) {
    isInGun = true;
    AttachTo(parent);
    if (MagazineAnimator* motion = animator.Get()) {
        // The callback is moved into the animator, so the method returns at once; the path below
        // is for a magazine without one, which snaps into place and completes immediately.
        motion->PlayLoad(std::move(onComplete));
        return;
    }
    GetTransform()->SetLocalPosition(glm::vec3(0.0f));
    GetTransform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (onComplete) onComplete();
}

void Magazine::InstantLoad(Smeltry::Transform* parent) {
    isInGun = true;
    AttachTo(parent);
    if (MagazineAnimator* motion = animator.Get()) {
        motion->InstantLoad();
    } else {
        GetTransform()->SetLocalPosition(glm::vec3(0.0f));
        GetTransform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

void Magazine::EjectMagazine(Smeltry::Action onComplete) {
    // Holds a reference rather than a plain pointer, so nothing is detached if the magazine is
    // gone by then. Until this step runs, IsInGun still answers true.
    const Smeltry::Action detach = [self = Smeltry::Ref<Magazine>(this)] {
        if (Magazine* magazine = self.Get()) magazine->InstantEjectMagazine();
    };
    PlayOrGoOn(animator.Get(), &MagazineAnimator::PlayEject, detach, std::move(onComplete));
}

void Magazine::InstantEjectMagazine() {
    isInGun = false;
    if (Smeltry::Rigidbody* body = rigidbody.Get()) {
        Utils::RigidbodyExtension::Detach(body);
    } else {
        Utils::TransformUtils::DetatchFromParent(GetTransform(), true);
    }
}

void Magazine::EjectAllAmmoCase(const glm::vec3& velocity) {
    for (const auto& entry : ammoPool) {
        if (Ammo* ammo = entry.Get()) ammo->EjectCase(velocity);
    }
}

// Uses the number stored by VisualiseAmmo, which therefore has to be called first. Without a shell
// animator it completes at once and reports no single shells.
void Magazine::PlayInsertAmmoAnimation(Smeltry::Action onComplete, Smeltry::Action onEachShellInserted) {
    if (MagazineAmmoAnimator* shells = ammoAnimator.Get()) {
        shells->PlayInsertAmmo(totalVisibleAmmo, std::move(onComplete), std::move(onEachShellInserted));
    } else if (onComplete) {
        onComplete();
    }
}

bool Magazine::Validate() const {
    // A round whose bullet (or one of whose pellets) is gone would fire nothing and never report.
    for (const auto& entry : ammoPool) {
        if (entry.Get() == nullptr || !entry->IsValid()) return false;
    }
    return true;
}

void Magazine::RefreshPusher() {
    // The flag is set in Init, so count changes before that leave the follower alone.
    if (!hasAmmoPusher) return;
    if (Smeltry::Trellin* pusher = ammoPusher.Get()) pusher->SetActive(ammoLeft == 0);
}

}  // namespace Grimhollow::Gameplay::Weapons
