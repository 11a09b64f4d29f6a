#pragma once

#include <array>

#include <glm/vec3.hpp>

#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "mission/player/abstract_holdable.h"

namespace Smeltry {
class Rigidbody;
class Trellin;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Gameplay::Weapons {
class GhostItem;
}

namespace Grimhollow::Gameplay::Damage {

// Something the player picks up and throws. While held it remembers how fast the hand moved over
// the last few frames; let go, it flies off with that speed (scaled up, since a flick of the wrist
// in a headset is much slower than a real throw) as a free body of the world.
class AbstractThrowableBehaviour : public AbstractHoldable {
    SMELTRY_TYPE(AbstractThrowableBehaviour, AbstractHoldable)

  public:
    static constexpr int HISTORY_COUNT = 3;

    static void Describe(Smeltry::TypeBuilder<AbstractThrowableBehaviour>& t);

    ~AbstractThrowableBehaviour() override = 0;

    void HandleItemFocusStarted() override;
    void HandleItemFocusEnded() override;

    Smeltry::Ref<Smeltry::Rigidbody> throwableRigidbody;
    Smeltry::Ref<Weapons::GhostItem> ghostItem;
    Smeltry::Ref<Smeltry::Trellin> realVisual;
    float velocityMultiplier = 5.0f;

  protected:
    AbstractThrowableBehaviour();

    void Update() override;
    void OnItemGrabbed(GameplayHand* hand) override;
    void OnItemReleased(GameplayHand* hand) override;

  private:
    std::array<glm::vec3, HISTORY_COUNT> velocityHistory{};
    glm::vec3 lastPosition{0.0f};
    int historyIndex = 0;
};

}  // namespace Grimhollow::Gameplay::Damage
