/*
 * Slides the launch panel in and out and decides when its buttons answer. Awake builds both slides
 * from the area's resting position, and HandleSceneInitialized connects the buttons. Show prepares
 * the leaderboard preview, runs a forward ShowAsync and stores the callbacks once that is done.
 * Two things hold back a start press: isBusy, set during each show and hide and after an accepted
 * press, and the start callback, which is used up when it fires.
 */
#include "hub/mission_select/mission_launch_menu_behaviour.h"

#include "core/config/mission_config.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "foundation/game_utils/async_utils.h"
#include "foundation/scenes/scene_broadcaster.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/move_animation.h"
#include "hub/leaderboards/leaderboard_previewer_button.h"
#include "hub/loadout/loadout_previewer_button.h"
#include "hub/ui/canvas_animator.h"

namespace Grimhollow::Hub::MissionSelect {

// Only the references and the sound event are described; callbacks, slides and isBusy are set up
// at run time.
void MissionLaunchMenuBehaviour::Describe(Smeltry::TypeBuilder<MissionLaunchMenuBehaviour>& t) {
    t.Field("startMissionButton", &MissionLaunchMenuBehaviour::startMissionButton);
    t.Field("canvasAnimator", &MissionLaunchMenuBehaviour::canvasAnimator);
    t.Field("rightArea", &MissionLaunchMenuBehaviour::rightArea);
    t.Field("leaderboardButton", &MissionLaunchMenuBehaviour::leaderboardButton);
    t.Field("leaderboardPreviewerButton", &MissionLaunchMenuBehaviour::leaderboardPreviewerButton);
    t.Field("loadoutPreviewer", &MissionLaunchMenuBehaviour::loadoutPreviewer);
    t.Field("startMissionAkEvent", &MissionLaunchMenuBehaviour::startMissionAkEvent);
}

MissionLaunchMenuBehaviour::MissionLaunchMenuBehaviour() = default;
MissionLaunchMenuBehaviour::~MissionLaunchMenuBehaviour() = default;

void MissionLaunchMenuBehaviour::Awake() {
    // Registered before the early return below, so a panel without a right area still gets its
    // buttons connected.
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
    const Smeltry::RectTransform* area = rightArea.Get();
    if (area == nullptr) return;
    Smeltry::Transform* moved = area->GetTrellin()->GetTransform();
    const glm::vec3 at = moved->LocalPosition();
    // The resting position is read once, here. An area resting at x 100 starts its slide at 500
    // and returns there on the way out.
    movementStartPosition = at + glm::vec3(MISSIONS_INITIAL_OFFSET, 0.0f, 0.0f);
    moveInAnimation = std::make_shared<VORN::Tween::MoveAnimation>(
        moved, movementStartPosition, at, MOVE_IN_DURATION, VORN::Tween::Easings::Ease::Sine::InOut);
    moveOutAnimation = std::make_shared<VORN::Tween::MoveAnimation>(
        moved, at, movementStartPosition, MOVE_OUT_DURATION, VORN::Tween::Easings::Ease::Sine::InOut);
}

void MissionLaunchMenuBehaviour::OnDestroy() {
    // Stops a running slide from moving a transform that is going away. Either animation is null
    // if Awake found no right area.
    if (moveInAnimation) moveInAnimation->Abort();
    if (moveOutAnimation) moveOutAnimation->Abort();
    if (Smeltry::Button* start = startMissionButton.Get())
        start->onClick.Remove(this, &MissionLaunchMenuBehaviour::HandleStartMissionClicked);
    if (Smeltry::Button* board = leaderboardButton.Get())
        board->onClick.Remove(this, &MissionLaunchMenuBehaviour::HandleLeaderboardRequested);
}

void MissionLaunchMenuBehaviour::HandleSceneInitialized() {
    if (Smeltry::Button* start = startMissionButton.Get())
        start->onClick.Add(this, &MissionLaunchMenuBehaviour::HandleStartMissionClicked);
    if (Smeltry::Button* board = leaderboardButton.Get())
        board->onClick.Add(this, &MissionLaunchMenuBehaviour::HandleLeaderboardRequested);
}

Smeltry::Task<> MissionLaunchMenuBehaviour::Show(Config::MissionConfig* missionConfig,
                                                 Smeltry::Action onStartRequested,
                                                 Smeltry::Action onLeaderboardRequested) {
    // Done before the slide, so the preview already belongs to this mission as the panel comes in.
    // A null mission leaves the preview as it was.
    if (Leaderboards::LeaderboardPreviewerButton* preview = leaderboardPreviewerButton.Get())
        if (missionConfig != nullptr) preview->Init(*missionConfig);
    co_await ShowAsync(UI::UiAnimationType::Forward);
    // Only now: start does nothing while the panel slides in.
    startMissionRequestCallback = std::move(onStartRequested);
    leaderboardRequestedCallback = std::move(onLeaderboardRequested);
}

Smeltry::Task<> MissionLaunchMenuBehaviour::ShowAsync(UI::UiAnimationType type) {
    isBusy = true;
    // Needed on every show, because every hide stops the preview.
    if (LoadoutPreviewerButton* loadout = loadoutPreviewer.Get()) loadout->Init();
    UI::CanvasAnimator* canvas = canvasAnimator.Get();
    if (type == UI::UiAnimationType::Backward) {
        // A backward show brings back the canvas only; the area stays wherever the last slide left
        // it.
        if (canvas != nullptr) co_await canvas->ShowAsync();
    } else {
        if (canvas != nullptr) canvas->ShowInstant();
        // Any type other than Forward and Backward ends here, with the canvas shown at once and no
        // movement.
        if (type == UI::UiAnimationType::Forward && moveInAnimation)
            co_await Utils::AsyncUtils::PlayNow(*moveInAnimation);
    }
    isBusy = false;
}

Smeltry::Task<> MissionLaunchMenuBehaviour::HideAsync(UI::UiAnimationType type) {
    isBusy = true;
    if (LoadoutPreviewerButton* loadout = loadoutPreviewer.Get()) loadout->Stop();
    UI::CanvasAnimator* canvas = canvasAnimator.Get();
    if (type == UI::UiAnimationType::Backward) {
        // Not awaited, so the slide begins straight away and its end, not the canvas's, clears
        // isBusy.
        if (canvas != nullptr) canvas->Hide();
        // The callback belongs to the mission being left. If it stayed, a later ShowAsync without
        // a new Show could still launch that mission.
        startMissionRequestCallback = {};
        if (moveOutAnimation) co_await Utils::AsyncUtils::PlayNow(*moveOutAnimation);
    } else if (canvas != nullptr) {
        // Forward and fast hides keep the area in place and the start callback stored, so a plain
        // ShowAsync can bring back a working panel.
        canvas->HideInstant();
    }
    isBusy = false;
}

void MissionLaunchMenuBehaviour::HandleStartMissionClicked() {
    // A press while busy is dropped, not saved for later.
    if (isBusy) return;
    // Stays set until the next show or hide: a second press never starts a second launch.
    isBusy = true;
    if (Smeltry::Button* start = startMissionButton.Get()) startMissionAkEvent.Post(start->GetTrellin());
    // Taken out and cleared before the call, so the callback may show or hide this panel without
    // disturbing the action that is running. The explicit reset leaves the member empty whatever
    // the move does.
    Smeltry::Action start = std::move(startMissionRequestCallback);
    startMissionRequestCallback = {};
    if (start) start();
}

void MissionLaunchMenuBehaviour::HandleLeaderboardRequested() {
    // Not tied to isBusy and not used up: once a callback is stored, each press calls it.
    if (leaderboardRequestedCallback) leaderboardRequestedCallback();
}

}  // namespace Grimhollow::Hub::MissionSelect
