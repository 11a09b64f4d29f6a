#pragma once

#include <cstdint>
#include <memory>

#include "core/config/vellum_dropdowns.h"
#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Animator;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace VORN::Tween {
class AbstractAnimation;
}

namespace Grimhollow::Cutscene {

enum class NpcAnimationState : std::int32_t { Idle = 0, Talking = 1, Walking = 2 };

// One scripted beat of a character: a state, maybe a walk, maybe a sound after a delay, and how
// long the beat holds.
struct NpcAnimation {
    SMELTRY_TYPE(NpcAnimation, void)

  public:
    virtual ~NpcAnimation() = default;
    static void Describe(Smeltry::TypeBuilder<NpcAnimation>& t);

    NpcAnimationState state = NpcAnimationState::Idle;
    Smeltry::Ref<Smeltry::Transform> movementDestination;
    float movementDuration = 0.0f;
    float audioDelay = 0.0f;
    Utils::VellumDropdowns::WiseEvent akEvent;
    float totalDuration = 0.0f;
};

// Plays scripted beats on a story character for the nodes that ask for them.
class NpcCutsceneAnimator : public Smeltry::Cogwork {
    SMELTRY_TYPE(NpcCutsceneAnimator, Smeltry::Cogwork)

  public:
    static constexpr const char* kStateParameter = "state";

    NpcCutsceneAnimator();
    ~NpcCutsceneAnimator() override;
    static void Describe(Smeltry::TypeBuilder<NpcCutsceneAnimator>& t);

    // Completes once the beat's total time has passed on game time; the walk and the sound are
    // not waited for.
    Smeltry::Task<> PlayAnimation(NpcAnimation animation);

    Smeltry::Ref<Smeltry::Animator> animator;

  protected:
    void OnDestroy() override;

  private:
    std::shared_ptr<VORN::Tween::AbstractAnimation> moveAnimation;
};

}  // namespace Grimhollow::Cutscene
