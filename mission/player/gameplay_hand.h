#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/input/vibration_control.h"
#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/scene.h"
#include "foundation/utils/ranged_value.h"
#include "foundation/widgets/smart_trigger.h"
#include "mission/player/i_holdable_item.h"

namespace Smeltry {
class LinearMixerState;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Gameplay {

class HoldableSensor;

// One tracked controller's hand: grabs, holds and releases holdables with short eased transitions
// (the item flies into the hand and the hand model onto the item), forwards the controller's input
// to what it holds, and tells listeners. Every transition runs on real time, so slow motion and the
// pause never slow a grab.
class GameplayHand : public Smeltry::Cogwork {
    SMELTRY_TYPE(GameplayHand, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<GameplayHand>& t);

    // Throws ArgumentNullException for "item" when it is missing or gone. Ignored while another grab
    // runs or when the item cannot be grabbed. Instant grabs complete within the call.
    void Grab(IHoldableItem* item, bool instant);
    void Release();
    void Vibrate(Platform::VibrationConfig& config);

    IHoldableItem* CurrentHeldItem() const { return currentHeldItem.Get(); }
    bool IsRightHand() const;
    Gameplay::HoldableSensor* HoldableSensor() const { return holdableSensor.Get(); }
    // The grab in progress, or null.
    IHoldableItem* CurrentGrabbingItem() const { return currentGrabbingItem.Get(); }
    // Seconds the running grab takes: clamp(distance / travelling speed) by the transition range.
    float TransitionDuration() const { return transitionDuration; }
    bool IsVisualHandReturningToDefaultPosition() const { return isVisualHandReturningToDefaultPosition; }
    bool UseToggleGrabMode() const { return useToggleGrabMode; }
    void SetUseToggleGrabMode(bool value) { useToggleGrabMode = value; }

    Smeltry::Event<IHoldableItem*> OnGrabbed;
    Smeltry::Event<IHoldableItem*> OnReleased;

    Tarsk::Utils::RangedValue transitionRange{0.08f, 0.35f};
    float grabItemTravellingSpeed = 2.8f;
    float releaseTransitionTime = 0.12f;
    Smeltry::Ref<Core::Input::HandInput> handInput;
    Smeltry::Ref<Gameplay::HoldableSensor> holdableSensor;
    Smeltry::Ref<VisualHand> visualHand;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ApplyGrabPose(IHoldableItem& item, float progress);
    void CompleteGrab(IHoldableItem& item);
    void StartReturn(float duration);
    void StopReturn() { isVisualHandReturningToDefaultPosition = false; }
    void UpdateReturn(float deltaTime);
    void UpdateGrabbing();
    void UpdateReleasing();
    void HandleWeaponTiltChanged();
    Smeltry::Task<> EnableToggleModeForControllerAsync();

    bool useToggleGrabMode = false;
    Utils::SmartTrigger grabTrigger;
    glm::vec3 defaultVisualHandLocalPosition{0.0f};
    glm::quat defaultVisualHandLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Smeltry::Ref<Smeltry::LinearMixerState> handPoseTorvelState;
    bool isVisualHandReturningToDefaultPosition = false;
    bool isGrabbing = false;
    Smeltry::Ref<IHoldableItem> currentGrabbingItem;
    Smeltry::Ref<IHoldableItem> currentHeldItem;
    float transitionTimeElapsed = 0.0f;
    float transitionDuration = 0.0f;
    glm::vec3 currentGrabbingItemOriginPosition{0.0f};
    glm::quat currentGrabbingItemOriginRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 visualHandOriginPosition{0.0f};
    glm::quat visualHandOriginRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Smeltry::Scene currentHeldItemOriginalScene;
    Smeltry::Ref<Smeltry::Transform> currentHeldItemOriginalParent;
    Smeltry::Subscription weaponTiltSubscription;
};

}  // namespace Grimhollow::Gameplay
