#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Button;
class RectTransform;
}  // namespace Smeltry
namespace VORN::Tween {
class MoveAnimation;
}
namespace Grimhollow::Core::VR::Rig {
class VrPlayerRig;
}
namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}

namespace Grimhollow::Gameplay::UI::PauseMenu::Credits {

// Scrolls the credits panel up at a fixed speed. Holding select on one hand makes it run three
// times as fast, on both five times, from wherever it stands; where skipping is allowed, Back ends
// it, but only once the scroll has begun.
class CreditsAnimator : public Smeltry::Cogwork {
    SMELTRY_TYPE(CreditsAnimator, Smeltry::Cogwork)

  public:
    static constexpr float kHoldSeconds = 2.0f;

    CreditsAnimator();
    ~CreditsAnimator() override;
    static void Describe(Smeltry::TypeBuilder<CreditsAnimator>& t);

    // Starts the credits and returns at once; the callback runs once they have ended or been cancelled.
    void Play(Smeltry::Action onCompleteOrCancelled, bool canSkip);
    void CancelCredits();
    void HandleCreditsEnded();

    bool IsScrolling() const;
    float CreditsDuration() const { return creditsDuration; }

    float creditsAnimationSpeed = 60.0f;
    Smeltry::Ref<Smeltry::RectTransform> creditsTransform;
    Smeltry::Ref<Hub::UI::CanvasAnimator> creditsCanvasAnimator;
    Smeltry::Ref<Smeltry::Button> backButton;
    Smeltry::Ref<Core::VR::Rig::VrPlayerRig> playerRig;
    float speedMultiplier = 2.0f;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    Smeltry::Task<> PlayAsync();
    Smeltry::Task<> EndAsync();
    int HeldHands() const;

    std::shared_ptr<VORN::Tween::MoveAnimation> moveAnimation;
    Smeltry::Action onCompleteOrCancelledCallback;
    glm::vec3 initialPosition{0.0f};
    float creditsDuration = 0.0f;
    int previousSpeedUpMultipliers = 0;
    // Back is heard from the scroll's start to the credits' end.
    Smeltry::Subscriptions backSubscriptions;
};

}  // namespace Grimhollow::Gameplay::UI::PauseMenu::Credits
