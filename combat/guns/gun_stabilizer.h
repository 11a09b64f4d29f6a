#pragma once

#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "foundation/update/timer.h"
#include "mission/player/abstract_holdable.h"

namespace Smeltry {
class Collider;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Gameplay::Weapons {

// A gun's fore-grip: the free hand takes it as soon as its sensor finds it and lets go once it
// moves `releaseDistance` away. While it is held the gun kicks less; a grip just let go cannot be
// taken again for `reGrabCooldown` seconds of real time.
class GunStabilizer : public AbstractHoldable {
    SMELTRY_TYPE(GunStabilizer, AbstractHoldable)

  public:
    GunStabilizer();
    static void Describe(Smeltry::TypeBuilder<GunStabilizer>& t);

    bool IsStabilized() const { return isStabilized; }
    void SetIsStabilized(bool value) { isStabilized = value; }
    // The hand holding the grip lets go of it.
    void Release();

    float releaseDistance = 0.25f;
    float reGrabCooldown = 0.15f;
    Smeltry::Ref<Smeltry::Collider> trigger;

  protected:
    void Update() override;
    void OnDestroy() override;
    void OnItemGrabbed(GameplayHand* hand) override;
    void OnItemReleased(GameplayHand* hand) override;

  private:
    bool isStabilized = false;
    VORN::Utils::Timer cooldownTimer{0.15f};
};

}  // namespace Grimhollow::Gameplay::Weapons
