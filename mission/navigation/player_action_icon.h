#pragma once

#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class SpriteRenderer;
}

namespace Tarsk::Utils::TransformTargetComponents {
class Billboarder;
}

namespace VORN::Tween {
class ParalleledAnimation;
}

namespace Grimhollow::Gameplay::NavNodes {

class NavNode;

// The icon that asks the player to look at it: on the current node where it was placed, on a next
// node floating above it and turned to the player. It fills as the player looks, and once used it
// pops and never shows again.
class PlayerActionIcon : public Smeltry::Cogwork {
    SMELTRY_TYPE(PlayerActionIcon, Smeltry::Cogwork)

  public:
    PlayerActionIcon();
    ~PlayerActionIcon() override;
    static void Describe(Smeltry::TypeBuilder<PlayerActionIcon>& t);

    void Show(NavNode* navNode, bool isCurrentNode, bool instant);
    void Hide(bool instant);
    void SetFillProgress(float progress);
    void DisableForever();

    bool IsDone() const { return isDone; }
    const glm::vec3& DefaultScale() const { return defaultScale; }
    const glm::vec3& FocusScale() const { return focusScale; }

    Smeltry::Ref<Tarsk::Utils::TransformTargetComponents::Billboarder> billboarder;
    Smeltry::Ref<Smeltry::SpriteRenderer> iconSprite;
    Smeltry::Ref<Smeltry::SpriteRenderer> fillSprite;
    float disappearAnimationDuration = 0.25f;
    bool showOnPreviousNode = true;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void EnsureSetUp();

    std::shared_ptr<VORN::Tween::ParalleledAnimation> activatedAnimation;
    glm::vec3 defaultScale{1.0f};
    glm::vec3 focusScale{1.1f};
    glm::vec3 defaultPosition{0.0f};
    glm::quat defaultRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool isDone = false;
    bool isSetUp = false;
};

}  // namespace Grimhollow::Gameplay::NavNodes
