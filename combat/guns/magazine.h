#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Rigidbody;
class Transform;
class Trellin;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Gameplay::Weapons {

class Ammo;
class MagazineAmmoAnimator;
class MagazineAnimator;

// A physical magazine: it hands the gun its rounds from the top down, shows its rounds and its
// follower, flies into the gun and drops out. Made once per pool slot and reused.
class Magazine : public Smeltry::Cogwork {
    SMELTRY_TYPE(Magazine, Smeltry::Cogwork)

  public:
    static constexpr const char* kLoadedAmmoMessage =
        "You are requesting a loaded ammo from a magazine which not auto pooled.";

    static void Describe(Smeltry::TypeBuilder<Magazine>& t);

    // Once, right after the magazine is made: makes (or collects) its rounds and hides itself.
    void Init();
    // The next round when it is a T, else none; an empty magazine answers none.
    template <class T>
    T* RequestAmmo() {
        return dynamic_cast<T*>(RequestNextAmmo());
    }
    // Fills to `amount` rounds (a negative amount: full), capped at the capacity.
    void ModifyAmmoLeft(int amount);
    // Takes back every round that is not still chambered in a gun, and leaves the gun's hold when
    // it lies loose.
    void ResetTransforms();
    void VisualiseAmmo(int amount);
    void AttachToReloader(Smeltry::Transform* target);
    void LoadTo(Smeltry::Transform* parent, Smeltry::Action onComplete);
    void InstantLoad(Smeltry::Transform* parent);
    void EjectMagazine(Smeltry::Action onComplete);
    void InstantEjectMagazine();
    void EjectAllAmmoCase(const glm::vec3& velocity);
    void PlayInsertAmmoAnimation(Smeltry::Action onComplete, Smeltry::Action onEachShellInserted);
    void EnableLastBulletPerk(bool enabled) { hasLastBulletPerk = enabled; }
    bool Validate() const;

    int Capacity() const;
    int AmmoLeft() const { return ammoLeft; }
    bool IsInGun() const { return isInGun; }
    bool HasLastBulletPerk() const { return hasLastBulletPerk; }
    const std::vector<Smeltry::Ref<Ammo>>& AmmoPool() const { return ammoPool; }

    bool isAutoPooled = true;
    int autoPoolCapacity = 7;
    Smeltry::Ref<Ammo> ammoPrefab;
    std::vector<Smeltry::Ref<Ammo>> serializedAmmo;
    Smeltry::Ref<Smeltry::Rigidbody> rigidbody;
    Smeltry::Ref<MagazineAnimator> animator;
    Smeltry::Ref<MagazineAmmoAnimator> ammoAnimator;
    Smeltry::Ref<Smeltry::Trellin> ammoPusher;

  private:
    Ammo* RequestNextAmmo();
    void RefreshPusher();
    void AttachTo(Smeltry::Transform* target);

    int ammoLeft = 0;
    std::vector<Smeltry::Ref<Ammo>> ammoPool;
    Smeltry::Ref<Ammo> previouslyLoadedAmmo;
    Smeltry::Ref<Smeltry::Transform> originalParent;
    bool isInGun = false;
    int totalVisibleAmmo = 0;
    bool hasAmmoPusher = false;
    bool hasLastBulletPerk = false;
};

}  // namespace Grimhollow::Gameplay::Weapons
