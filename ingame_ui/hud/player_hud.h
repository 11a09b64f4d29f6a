/*
 * Declares the HUD component that ties a canvas group's fades and a view follower to three mission
 * services. Injection and destruction callbacks bracket the time in which it listens to those
 * services. Show, Hide and ResetFollower do the work and can also be called directly, as the tests
 * do with Hide.
 */
#pragma once

#include <memory>

#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Smeltry {
class CanvasGroup;
}

namespace VORN::Tween {
class ParalleledAnimation;
}

namespace Grimhollow::Core::VR::Rig {
class VrGuiFollower;
}

namespace Grimhollow::Gameplay {
class EndMissionService;
class MissionTimerService;
class PlayerMovementService;
}  // namespace Grimhollow::Gameplay

namespace Grimhollow::Gameplay::UI {

class CheckpointTimerDisplay;

// The mission HUD's root on the player rig: it fades in when the mission clock starts and out when
// the mission ends, and stands before the player again at every node.
class PlayerHud : public Smeltry::Cogwork,
                  public Sockwell::IDependencyInjectionCompleteHandler,
                  public Sockwell::IDependencyDestructionHandler {
    SMELTRY_TYPE(PlayerHud, Smeltry::Cogwork)

  public:
    PlayerHud();
    ~PlayerHud() override;
    static void Describe(Smeltry::TypeBuilder<PlayerHud>& t);

    void HandleDependencyInjectionComplete() override;
    void HandleDependenciesDestroyed() override;

    // Needs Awake to have run, as does Hide, because both use the two fades without a null test.
    void Show();
    void Hide();
    void ResetFollower();
    void HandleArrivedOnNewNode();

    // The return type needs its UI:: prefix because this method has the same name as the class and
    // hides it inside PlayerHud.
    UI::CheckpointTimerDisplay* CheckpointTimerDisplay() const { return checkpointTimerDisplay.Get(); }

    // Must be assigned before Awake, which binds the fades to it; a group set later is not faded.
    Smeltry::Ref<Smeltry::CanvasGroup> canvasGroup;
    Smeltry::Ref<UI::CheckpointTimerDisplay> checkpointTimerDisplay;
    Smeltry::Ref<Core::VR::Rig::VrGuiFollower> vrGuiFollower;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // Each of the three services may be null, in which case just its own subscription is left out.
    Smeltry::Ref<PlayerMovementService> playerMovementService;
    Smeltry::Ref<MissionTimerService> missionTimerService;
    Smeltry::Ref<EndMissionService> endMissionService;
    Smeltry::Subscriptions sessionSubscriptions;
    // Null until Awake creates the pair, then reused for every show and hide.
    std::shared_ptr<VORN::Tween::ParalleledAnimation> fadeInAnimation;
    std::shared_ptr<VORN::Tween::ParalleledAnimation> fadeOutAnimation;
};

}  // namespace Grimhollow::Gameplay::UI
