/*
 * Carries an item and the hand model through a grab, feeds input to what is held, and brings the
 * model home after a release. Grab starts the travel, Update advances it, and CompleteGrab
 * attaches everything and tells the item; an instant grab does all this inside one call. The
 * travel and the model's return share the same origin, elapsed time and duration, so they must not
 * run together: Grab stops a return first, and Update leaves before the return step while a grab
 * is under way. Grip input is looked at only once no grab is running.
 */
#include "mission/player/gameplay_hand.h"

#include "core/input/hand_actions.h"
#include "core/input/hand_input.h"
#include "core/platform/controller_type.h"
#include "core/platform/platform_utility.h"
#include "core/platform/xr_device_info_service.h"
#include "core/save/save_game_data.h"
#include "engine/animation/mixer_state.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/exceptions.h"
#include "engine/object/time.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/tween/ease.h"
#include "mission/player/hand_matrix.h"
#include "mission/player/holdable_item_controller_positions.h"
#include "mission/player/holdable_item_hand_info.h"
#include "mission/player/holdable_sensor.h"
#include "mission/player/visual_hand.h"

namespace Grimhollow::Gameplay {
namespace {

using Core::Input::HandActions;

// Reads the third column as forward and the second as up, so the matrix's translation plays no
// part in the result.
glm::quat LookRotationOf(const glm::mat4& m) {
    return Smeltry::Quaternion::LookRotation(glm::vec3(m[2]), glm::vec3(m[1]));
}

}  // namespace

void GameplayHand::Describe(Smeltry::TypeBuilder<GameplayHand>& t) {
    t.Field("transitionRange", &GameplayHand::transitionRange);
    t.Field("grabItemTravellingSpeed", &GameplayHand::grabItemTravellingSpeed);
    t.Field("releaseTransitionTime", &GameplayHand::releaseTransitionTime);
    t.Field("useToggleGrabMode", &GameplayHand::useToggleGrabMode);
    t.Field("handInput", &GameplayHand::handInput);
    t.Field("holdableSensor", &GameplayHand::holdableSensor);
    t.Field("visualHand", &GameplayHand::visualHand);
}

bool GameplayHand::IsRightHand() const {
    const Core::Input::HandInput* input = handInput.Get();
    // A hand without input counts as the left one, and its grab poses are then the left-hand ones.
    return input != nullptr && input->IsRightHand();
}

void GameplayHand::Awake() {
    // Taken here rather than at Start: the rig's gun behaviour puts the primary gun in the hand in
    // the frame the rig is made, before Start, and by then the hand model hangs on the gun.
    if (VisualHand* model = visualHand.Get()) {
        defaultVisualHandLocalPosition = model->GetTransform()->LocalPosition();
        defaultVisualHandLocalRotation = model->GetTransform()->LocalRotation();
    }
}

void GameplayHand::Start() {
    weaponTiltSubscription = Save::SaveGameData::Instance()->OptionsData().OnWeaponTiltChanged.Add(
        this, [this] { HandleWeaponTiltChanged(); });
    EnableToggleModeForControllerAsync().Forget(this);
}

void GameplayHand::OnDestroy() {
    // The handler captures this hand, so it has to come off the shared options before the hand is
    // gone.
    weaponTiltSubscription.Unsubscribe();
}

Smeltry::Task<> GameplayHand::EnableToggleModeForControllerAsync() {
    // The controller type is asked for only after the platform is ready; until then, and for other
    // controllers, the configured useToggleGrabMode applies.
    co_await Platform::PlatformUtility::AwaitInitialized();
    const Platform::XrDeviceInfoService* devices = Platform::PlatformUtility::DeviceInfoService().Get();
    // The wand's grip is a button that is hard to keep pressed, so one press grabs and the next lets go.
    if (devices != nullptr && devices->ControllerType() == Platform::ControllerType::HtcVive) {
        useToggleGrabMode = true;
    }
}

void GameplayHand::HandleWeaponTiltChanged() {
    // A progress of 1 lands exactly on the target, so the origins left from the last grab have no
    // influence. An item still travelling needs no help here, as its target is worked out again in
    // each update.
    if (IHoldableItem* held = currentHeldItem.Get()) ApplyGrabPose(*held, 1.0f);
}

void GameplayHand::Vibrate(Platform::VibrationConfig& config) {
    if (Core::Input::HandInput* input = handInput.Get()) input->Vibrate(config);
}

// Starts taking an item. A hand that holds something must Release it first, as SwapHands and
// UpdateGrabbing do, because currentHeldItem is not checked here.
void GameplayHand::Grab(IHoldableItem* item, bool instant) {
    // The cast to Object makes it possible to notice an item whose object was destroyed although
    // the pointer is not null.
    const auto* object = dynamic_cast<const Smeltry::Object*>(item);
    if (item == nullptr || (object != nullptr && !object->IsAlive())) {
        throw Smeltry::ArgumentNullException("item");
    }
    // A refused grab returns without a word, so a caller that depends on it has to look at the
    // hand afterwards.
    if (!item->CanBeGrabbed() || isGrabbing) return;

    StopReturn();
    // Marks the item as being taken, which keeps the other hand's UpdateGrabbing away from it
    // during the travel.
    item->HandleGrabProcessStarted(this);
    currentGrabbingItem = item;
    isGrabbing = true;

    Smeltry::Transform* itemTransform = item->ItemTransform();
    // The start poses are fixed once, and each later step blends from them rather than from the
    // previous frame's pose.
    currentGrabbingItemOriginPosition = itemTransform->Position();
    currentGrabbingItemOriginRotation = itemTransform->Rotation();
    if (VisualHand* model = visualHand.Get()) {
        visualHandOriginPosition = model->GetTransform()->Position();
        visualHandOriginRotation = model->GetTransform()->Rotation();
    }

    float fade = 0.0f;
    if (!instant) {
        currentHeldItemOriginalParent = itemTransform->Parent();
        currentHeldItemOriginalScene = itemTransform->GetTrellin()->GetScene();
        transitionTimeElapsed = 0.0f;
        const float distance =
            Smeltry::Vector3::Distance(itemTransform->Position(), GetTransform()->Position());
        // Travel time follows the distance within the limits of transitionRange: at a speed of 5,
        // an item 2 units away takes 0.4 seconds, and a range of 0.1 to 0.3 would shorten that to
        // 0.3.
        transitionDuration = transitionRange.Clamp(distance / grabItemTravellingSpeed);
        fade = transitionDuration;
    }
    handPoseTorvelState = nullptr;
    if (HoldableItemHandInfo* info = item->HandInfo(); info != nullptr && visualHand.Get() != nullptr) {
        Smeltry::PlaybackState* pose = visualHand->SetPose(info->HandTransition().GetTransition(), fade);
        // Only a linear mixer can follow the shoot axis; for any other kind of pose the cast gives
        // null and Update leaves the pose alone.
        handPoseTorvelState = dynamic_cast<Smeltry::LinearMixerState*>(pose);
    }
    if (instant) {
        ApplyGrabPose(*item, 1.0f);
        CompleteGrab(*item);
    }
}

// Places the item and the hand model for a progress from 0 to 1. The target comes from the hand's
// present transform at each call, so the item still arrives in a hand that moves during the
// travel.
void GameplayHand::ApplyGrabPose(IHoldableItem& item, float progress) {
    // The easing starts slowly and ends fast: a progress of 0.6 gives 1 - sqrt(1 - 0.36) = 0.2, a
    // fifth of the way.
    const float t = VORN::Tween::Easings::Ease::Circ::In(Smeltry::Mathf::Clamp01(progress));
    const bool isRight = IsRightHand();
    Smeltry::Transform* itemTransform = item.ItemTransform();

    // An item that cannot be picked up keeps this matrix, its own present place, as the target, so
    // only the hand model moves.
    glm::mat4 itemTarget = itemTransform->LocalToWorldMatrix();
    if (item.CanBePickedUp()) {
        const HoldableItemControllerPositions* positions = item.ControllerPositions();
        itemTarget = GetTransform()->LocalToWorldMatrix() *
                     (positions != nullptr ? positions->GetHoldableItemMatrix(isRight) : glm::mat4(1.0f));
        itemTransform->SetPositionAndRotation(
            Smeltry::Vector3::Lerp(currentGrabbingItemOriginPosition, glm::vec3(itemTarget[3]), t),
            Smeltry::Quaternion::Lerp(currentGrabbingItemOriginRotation, LookRotationOf(itemTarget), t));
    }
    VisualHand* model = visualHand.Get();
    if (model == nullptr) return;
    const HoldableItemHandInfo* info = item.HandInfo();
    // Built on the item's final place and not on where it is now, so the model heads straight for
    // the end pose and both arrive together.
    const glm::mat4 handTarget =
        itemTarget * (info != nullptr ? info->GetReferenceHandMatrix(isRight) : glm::mat4(1.0f));
    model->GetTransform()->SetPositionAndRotation(
        Smeltry::Vector3::Lerp(visualHandOriginPosition, glm::vec3(handTarget[3]), t),
        Smeltry::Quaternion::Lerp(visualHandOriginRotation, LookRotationOf(handTarget), t));
}

void GameplayHand::CompleteGrab(IHoldableItem& item) {
    // From here on the parent carries the item, and Update no longer poses it. An item that cannot
    // be picked up keeps its own parent.
    if (item.CanBePickedUp()) item.ItemTransform()->SetParent(GetTransform(), true);
    if (VisualHand* model = visualHand.Get()) {
        const HoldableItemHandInfo* info = item.HandInfo();
        Smeltry::Transform* parent = info != nullptr ? info->VisualHandParent() : item.ItemTransform();
        model->GetTransform()->SetParent(parent, true);
    }
    currentHeldItem = &item;
    // An item that cannot be swapped switches the sensor off while it is held; Release switches it
    // on again.
    if (Gameplay::HoldableSensor* sensor = holdableSensor.Get()) sensor->SetEnabled(item.CanBeSwapped());
    item.HandleItemGrabbed(this);
    currentGrabbingItem = nullptr;
    // Cleared after HandleItemGrabbed, so a Grab called from the item's own handlers is refused,
    // and before OnGrabbed, whose listeners find the grab finished.
    isGrabbing = false;
    OnGrabbed.Invoke(&item);
}

void GameplayHand::Release() {
    // The item of an abandoned grab is told nothing: it was never in the hand.
    currentGrabbingItem = nullptr;
    isGrabbing = false;
    IHoldableItem* item = currentHeldItem.Get();
    if (item == nullptr) return;

    // An item that was handed over instantly has no recorded place and becomes a root of its scene.
    if (item->CanBePickedUp()) item->ItemTransform()->SetParent(currentHeldItemOriginalParent.Get(), true);

    if (VisualHand* model = visualHand.Get()) {
        // The model leaves the item before its return starts, so that it no longer moves along
        // with what was let go.
        model->GetTransform()->SetParent(GetTransform(), true);
        StartReturn(releaseTransitionTime);
        model->ResetPose(releaseTransitionTime);
    }
    if (Smeltry::LinearMixerState* pose = handPoseTorvelState.Get()) pose->Dispose();
    handPoseTorvelState = nullptr;

    if (Gameplay::HoldableSensor* sensor = holdableSensor.Get()) sensor->SetEnabled(true);
    // The hand is already empty when the item hears of its release, so its handlers find nothing
    // held here.
    currentHeldItem = nullptr;
    item->HandleItemReleased(this);
    // Reset before OnReleased: a listener may call Grab there, and a later reset would wipe the
    // parent and scene which that grab had just recorded.
    currentHeldItemOriginalParent = nullptr;
    currentHeldItemOriginalScene = Smeltry::Scene();
    OnReleased.Invoke(item);
}

void GameplayHand::StartReturn(float duration) {
    if (VisualHand* model = visualHand.Get()) {
        visualHandOriginPosition = model->GetTransform()->Position();
        visualHandOriginRotation = model->GetTransform()->Rotation();
    }
    transitionTimeElapsed = 0.0f;
    transitionDuration = duration;
    isVisualHandReturningToDefaultPosition = true;
}

void GameplayHand::UpdateReturn(float deltaTime) {
    transitionTimeElapsed += deltaTime;
    // A duration of zero counts as finished, which avoids the division and puts the model home in
    // one step.
    const float progress = transitionDuration > 0.0f ? transitionTimeElapsed / transitionDuration : 1.0f;
    // Slow at both ends: a progress of 0.25 gives 4 * 0.25^3 = 0.0625, and 0.5 gives 0.5.
    const float t = VORN::Tween::Easings::Ease::Cubic::InOut(Smeltry::Mathf::Clamp01(progress));
    if (VisualHand* model = visualHand.Get()) {
        // Worked out again in each update, because the hand keeps moving while the model returns
        // to it.
        const glm::mat4 home =
            GetTransform()->LocalToWorldMatrix() *
            HandMatrix::Trs(defaultVisualHandLocalPosition, defaultVisualHandLocalRotation);
        model->GetTransform()->SetPositionAndRotation(
            Smeltry::Vector3::Lerp(visualHandOriginPosition, glm::vec3(home[3]), t),
            Smeltry::Quaternion::Lerp(visualHandOriginRotation, LookRotationOf(home), t));
    }
    if (transitionTimeElapsed >= transitionDuration) isVisualHandReturningToDefaultPosition = false;
}

void GameplayHand::Update() {
    // Unscaled time keeps grabs and returns at their normal speed when the game's time scale
    // changes.
    const float deltaTime = Smeltry::Time::unscaledDeltaTime();
    if (isGrabbing) {
        if (IHoldableItem* item = currentGrabbingItem.Get()) {
            transitionTimeElapsed += deltaTime;
            ApplyGrabPose(*item,
                          transitionDuration > 0.0f ? transitionTimeElapsed / transitionDuration : 1.0f);
            if (transitionTimeElapsed >= transitionDuration) CompleteGrab(*item);
        } else {
            // The item vanished during the travel, so the grab is dropped and the model returns
            // from wherever it had got to.
            isGrabbing = false;
            StartReturn(releaseTransitionTime);
        }
        // The trigger is not sampled during a travel; a grip loosened in the meantime is noticed
        // in the first update after the grab completes.
        return;
    }
    if (isVisualHandReturningToDefaultPosition) UpdateReturn(deltaTime);

    Core::Input::HandInput* input = handInput.Get();
    // Comes before the null check below, so a held item's UpdateInput can be given a null input.
    if (IHoldableItem* held = currentHeldItem.Get()) held->UpdateInput(input, visualHand.Get());
    if (input == nullptr) return;
    // Has to precede UpdateGrabbing, which decides from this frame's trigger state.
    grabTrigger.Update(input->GetAxisRaw(HandActions::GRAB));
    if (Smeltry::LinearMixerState* pose = handPoseTorvelState.Get(); pose != nullptr && pose->IsPlaying()) {
        pose->SetParameter(input->GetAxisRaw(HandActions::SHOOT));
    }
    UpdateGrabbing();
}

void GameplayHand::UpdateGrabbing() {
    IHoldableItem* heldBefore = currentHeldItem.Get();
    if (IHoldableItem* focussed =
            holdableSensor.Get() != nullptr ? holdableSensor->CurrentFocussedGrabbable() : nullptr) {
        // The other hand is taking it or has it: this hand neither grabs nor lets go this frame.
        if (focussed->IsCurrentlyGettingGrabbed() || focussed->IsCurrentlyHeld()) return;
        // Only an empty hand takes an item by itself; a hand that holds something needs a press,
        // and its item must allow swapping.
        const bool autoGrab = heldBefore == nullptr && focussed->AutoGrab();
        const bool pressed =
            grabTrigger.WasTriggered() && (heldBefore == nullptr || heldBefore->CanBeSwapped());
        if (autoGrab || pressed) {
            if (heldBefore != nullptr) Release();
            Grab(focussed, false);
        }
    }
    // Stops one press from counting twice. In toggle mode, a press that swaps A for B leaves the
    // hand without A, and the method ends here instead of reading the same press as letting go. It
    // also guarantees UpdateReleasing an item that is not null.
    if (heldBefore == nullptr || currentHeldItem.Get() != heldBefore) return;
    UpdateReleasing();
}

void GameplayHand::UpdateReleasing() {
    IHoldableItem* held = currentHeldItem.Get();
    // Items taken automatically are left out, since they were taken without a grip and would
    // otherwise be dropped as soon as the grip was found open.
    if (!held->CanBeReleased() || held->AutoGrab()) return;
    // In toggle mode a new press lets go; otherwise the item drops once the grip is no longer
    // held.
    const bool letGo = useToggleGrabMode ? grabTrigger.WasTriggered() : !grabTrigger.IsHeld();
    if (letGo) Release();
}

}  // namespace Grimhollow::Gameplay
