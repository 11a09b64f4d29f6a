/*
 * Keeps the renderers, colours and timings of a node's focus effect next to the tween groups that
 * animate them. The groups are null until EnsureSetUp builds them, which Awake or the first focus
 * call triggers, whichever comes first. From then on BeginFocus and EndFocus only play and abort
 * them.
 */
#pragma once

#include <memory>

#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/utils/ranged_value.h"
#include "mission/navigation/i_node_aim_feedback.h"

namespace Smeltry {
class Renderer;
class SkinnedMeshRenderer;
class SpriteRenderer;
}  // namespace Smeltry

namespace VORN::Tween {
class ParalleledAnimation;
}

namespace Grimhollow::Gameplay::Sensors {

// A node's focus feedback: an arrow that spins and bobs above the node and a direction indicator
// that unfolds while the node has the gaze.
class HologramNodeAimFeedback : public Smeltry::Cogwork, public INodeAimFeedback {
    SMELTRY_TYPE(HologramNodeAimFeedback, Smeltry::Cogwork)

  public:
    HologramNodeAimFeedback();
    ~HologramNodeAimFeedback() override;
    static void Describe(Smeltry::TypeBuilder<HologramNodeAimFeedback>& t);

    void BeginFocus() override;
    void EndFocus() override;

    // Stays true for a while after EndFocus, until the closing transition has finished and stopped
    // the arrow. False before the set-up.
    bool IsLooping() const;

    Smeltry::Ref<Smeltry::SkinnedMeshRenderer> directionIndicator;
    Smeltry::Ref<Smeltry::Renderer> arrow;
    Smeltry::Ref<Smeltry::SpriteRenderer> buttonPrompt;
    Smeltry::Color startColor;
    Smeltry::Color color;
    // Length of one colour pulse; the arrow's turn and bob take twice as long.
    float animationDuration = 1.0f;
    // Local heights of the arrow's bob: it starts at 3.5 and dips to 3.2.
    Tarsk::Utils::RangedValue movementRange{3.5f, 3.2f};

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void EnsureSetUp();

    // EnsureSetUp creates these four together, so a null here means that none of them exists yet.
    std::shared_ptr<VORN::Tween::ParalleledAnimation> shaderAnimation;
    std::shared_ptr<VORN::Tween::ParalleledAnimation> arrowAnimation;
    std::shared_ptr<VORN::Tween::ParalleledAnimation> startFocusAnimation;
    std::shared_ptr<VORN::Tween::ParalleledAnimation> endFocusAnimation;
};

}  // namespace Grimhollow::Gameplay::Sensors
