#pragma once

#include <cstdint>

#include "core/config/vellum_dropdowns.h"
#include "engine/async/task.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/object/ref.h"
#include "engine/scene/transform.h"
#include "foundation/actions/i_action.h"

namespace Grimhollow::Cutscene {
class NpcCutsceneAnimator;
}

namespace Grimhollow::Gameplay::NavNodes::Actions {

// One step of a cutscene character's part, awaited.
class NpcCutsceneAnimationAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAsyncAction {
    SMELTRY_TYPE(NpcCutsceneAnimationAction, Smeltry::Cogwork)

  public:
    enum class NpcAnimationState : std::int32_t { Idle = 0, Talking = 1, Walking = 2 };

    // What the character does in the step: how it stands, where it walks and for how long, the line
    // it speaks after a delay, and how long the step lasts.
    class NpcAnimation {
        SMELTRY_TYPE(NpcAnimation, void)

      public:
        virtual ~NpcAnimation() = default;
        static void Describe(Smeltry::TypeBuilder<NpcAnimation>& t);

        NpcAnimationState State() const { return state; }
        Smeltry::Transform* MovementDestination() const { return movementDestination.Get(); }
        float MovementDuration() const { return movementDuration; }
        float AudioDelay() const { return audioDelay; }
        const Utils::VellumDropdowns::WiseEvent& AkEvent() const { return akEvent; }
        float TotalDuration() const { return totalDuration; }

        NpcAnimationState state = NpcAnimationState::Idle;
        Smeltry::Ref<Smeltry::Transform> movementDestination;
        float movementDuration = 0.0f;
        float audioDelay = 0.0f;
        Utils::VellumDropdowns::WiseEvent akEvent;
        float totalDuration = 0.0f;
    };

    static void Describe(Smeltry::TypeBuilder<NpcCutsceneAnimationAction>& t);
    Smeltry::Task<> Exec(Tarsk::Utils::AsyncActions::ActionContext context) override;

    Smeltry::Ref<Cutscene::NpcCutsceneAnimator> animator;
    NpcAnimation animation;
};

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
