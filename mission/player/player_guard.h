#pragma once

#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/utils/ranged_value.h"

namespace Smeltry {
class Renderer;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Gameplay {

// Keeps the player near the standing point of the node: walking away shows the standing point and an
// arrow back to it, then darkens the view. Only the horizontal distance counts, so crouching or
// standing up never sets it off.
class PlayerGuard : public Smeltry::Cogwork {
    SMELTRY_TYPE(PlayerGuard, Smeltry::Cogwork)

  public:
    PlayerGuard();
    static void Describe(Smeltry::TypeBuilder<PlayerGuard>& t);

    Smeltry::Ref<Smeltry::Transform> head;
    Smeltry::Ref<Smeltry::Renderer> standingPoint;
    Smeltry::Ref<Smeltry::Renderer> arrow;
    Smeltry::Ref<Smeltry::Transform> arrowParent;
    float arrowDistance = 1.5f;
    float maximumBlackoutOpacity = 0.95f;
    Tarsk::Utils::RangedValue standingPointAlphaRange{1.0f, 1.5f};
    Tarsk::Utils::RangedValue blackoutRange{1.0f, 2.5f};

  protected:
    void Update() override;

  private:
    int alphaId;
};

}  // namespace Grimhollow::Gameplay
