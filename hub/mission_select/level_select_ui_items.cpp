/*
 * Gives category tiles and mission tiles their shared look and their reactions to the pointer.
 * Awake builds the tweens that need no later data, and pointer events, clicks and the open and
 * close calls then play them in opposing pairs, where the one being replaced is aborted before the
 * other starts. The pointer's presence is recorded even while a tile is not interactable, so the
 * look can catch up once the tile is enabled again. Derived tiles decide what is unlocked and
 * supply the hooks that the base calls during creation, refresh and destruction.
 */
#include "hub/mission_select/level_select_ui_items.h"

#include "core/config/wise_ids.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/localization_utils.h"
#include "foundation/scenes/scene_broadcaster.h"
#include "foundation/tween/custom_animation.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/function_call_animation.h"
#include "foundation/tween/move_animation.h"
#include "foundation/tween/paralleled_animation.h"
#include "foundation/tween/scale_animation.h"
#include "foundation/tween/ui_fade_animation.h"
#include "hub/ui/abstract_foldered_hub_menu.h"
#include "hub/ui/canvas_animator.h"

namespace Grimhollow::Hub::MissionSelect {

namespace {

constexpr float kTileTweenSeconds = 0.2f;

void SetTileObjectActive(const Smeltry::Ref<Smeltry::Trellin>& object, bool active) {
    if (Smeltry::Trellin* found = object.Get()) found->SetActive(active);
}

void SetGroupLive(Smeltry::CanvasGroup* group, bool live) {
    if (group == nullptr) return;
    group->SetInteractable(live);
    group->SetBlocksRaycasts(live);
}

// Puts one scale tween per badge into a single parallel group, so that the new badge and the lock
// change size together and can be aborted with one call.
std::shared_ptr<VORN::Tween::AbstractAnimation> ScaleBadges(const std::vector<Smeltry::Transform*>& badges,
                                                            float scale) {
    auto badgesScale = std::make_shared<VORN::Tween::ParalleledAnimation>();
    for (Smeltry::Transform* badge : badges) {
        badgesScale->Add(std::make_shared<VORN::Tween::ScaleAnimation>(
            badge, badge->LocalScale(), glm::vec3(scale), AbstractMissionTypeUIItem::SCALE_DURATION,
            VORN::Tween::Easings::Ease::Sine::InOut));
    }
    return badgesScale;
}

// A missing group adds nothing, so a tile without that part still opens and closes with the tweens
// it does have.
void AddFade(VORN::Tween::ParalleledAnimation& into, Smeltry::CanvasGroup* group, float from, float to) {
    if (group == nullptr) return;
    into.Add(std::make_shared<VORN::Tween::UIFadeAnimation>(group, from, to, kTileTweenSeconds,
                                                            VORN::Tween::Easings::Ease::Sine::InOut));
}

}  // namespace

void AbstractLevelSelectUiItem::Describe(Smeltry::TypeBuilder<AbstractLevelSelectUiItem>& t) {
    t.Field("nameText", &AbstractLevelSelectUiItem::nameText);
    t.Field("displayName", &AbstractLevelSelectUiItem::displayName);
    t.Method("RefreshTranslation", &AbstractLevelSelectUiItem::RefreshTranslation);
}

// Virtual, so a derived tile with more text than the name can extend it. Awake of the category
// tile calls it once; later language changes need another call.
void AbstractLevelSelectUiItem::RefreshTranslation() {
    if (Smeltry::Text* name = nameText.Get())
        name->SetText(Utils::LocalizationUtils::GetTranslation("Menus/" + displayName));
}

// ---- category tiles

void AbstractMissionTypeUIItem::Describe(Smeltry::TypeBuilder<AbstractMissionTypeUIItem>& t) {
    t.Field("canvasAnimator", &AbstractMissionTypeUIItem::canvasAnimator);
    t.Field("missionSelect", &AbstractMissionTypeUIItem::missionSelect);
    t.Field("button", &AbstractMissionTypeUIItem::button);
    t.Field("buttonImage", &AbstractMissionTypeUIItem::buttonImage);
    t.Field("normalSprite", &AbstractMissionTypeUIItem::normalSprite);
    t.Field("hoveredSprite", &AbstractMissionTypeUIItem::hoveredSprite);
    t.Field("hoveredSpriteLocked", &AbstractMissionTypeUIItem::hoveredSpriteLocked);
    t.Field("newIcon", &AbstractMissionTypeUIItem::newIcon);
    t.Field("highlight", &AbstractMissionTypeUIItem::highlight);
    t.Field("lockIcon", &AbstractMissionTypeUIItem::lockIcon);
    t.Field("positionIdx", &AbstractMissionTypeUIItem::positionIdx);
    t.Field("leagueAkEvent", &AbstractMissionTypeUIItem::leagueAkEvent);
    t.Field("highlightAkEvent", &AbstractMissionTypeUIItem::highlightAkEvent);
}

AbstractMissionTypeUIItem::AbstractMissionTypeUIItem() = default;
AbstractMissionTypeUIItem::~AbstractMissionTypeUIItem() = default;

// Sets up the tweens, the name and the click handler, but does not call Refresh: the locked and
// new looks wait for HandleSceneInitialized, for which the tile registers itself here.
void AbstractMissionTypeUIItem::Awake() {
    std::vector<Smeltry::Transform*> badges;
    if (Smeltry::Trellin* badge = newIcon.Get()) badges.push_back(badge->GetTransform());
    if (Smeltry::Image* lock = lockIcon.Get()) badges.push_back(lock->GetTrellin()->GetTransform());
    // With neither badge present both scale tweens stay null, which is why each later use tests
    // them first.
    if (!badges.empty()) {
        scaleUpAnimation = ScaleBadges(badges, SCALE_AMOUNT);
        scaleDownAnimation = ScaleBadges(badges, 1.0f);
    }
    RefreshTranslation();
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
    // HandleClick is virtual, so the handler added through the base's member pointer runs the
    // derived tile's version.
    if (Smeltry::Button* pressed = button.Get())
        pressed->onClick.Add(this, &AbstractMissionTypeUIItem::HandleClick);
}

void AbstractMissionTypeUIItem::OnDestroy() {
    OnDestroying();
}

// An override has to call this base version as well, or the badge tweens are not aborted and
// HandleClick stays attached to the button.
void AbstractMissionTypeUIItem::OnDestroying() {
    if (scaleUpAnimation) scaleUpAnimation->Abort();
    if (scaleDownAnimation) scaleDownAnimation->Abort();
    if (Smeltry::Button* pressed = button.Get())
        pressed->onClick.Remove(this, &AbstractMissionTypeUIItem::HandleClick);
}

void AbstractMissionTypeUIItem::HandleSceneInitialized() {
    Refresh();
}

void AbstractMissionTypeUIItem::Show() {
    if (UI::CanvasAnimator* canvas = canvasAnimator.Get()) canvas->Show();
}

void AbstractMissionTypeUIItem::Hide() {
    if (UI::CanvasAnimator* canvas = canvasAnimator.Get()) canvas->Hide();
}

void AbstractMissionTypeUIItem::OnPointerEnter(Smeltry::PointerEventData& /*eventData*/) {
    // Recorded before HandleHover can return early, because SetInteractable reads this flag later
    // to choose the look of a tile that was disabled when the pointer arrived.
    isBeingHovered = true;
    HandleHover();
}

void AbstractMissionTypeUIItem::OnPointerExit(Smeltry::PointerEventData& /*eventData*/) {
    isBeingHovered = false;
    HandleHoverEnd();
}

// Does nothing on a disabled tile, not even the sound. SetInteractable(true) calls it again if the
// pointer is still over the tile.
void AbstractMissionTypeUIItem::HandleHover() {
    if (!isInteractable) return;
    highlightAkEvent.Post(GetTrellin());
    if (Smeltry::Image* image = buttonImage.Get())
        image->SetSprite(isUnlocked ? hoveredSprite.Get() : hoveredSpriteLocked.Get());
    SetTileObjectActive(highlight, true);
    // Both tweens drive the same badge scales, so the shrinking one has to stop before the growing
    // one starts; HandleHoverEnd does the same the other way round.
    if (scaleDownAnimation) scaleDownAnimation->Abort();
    if (scaleUpAnimation) scaleUpAnimation->Play();
}

void AbstractMissionTypeUIItem::HandleHoverEnd() {
    if (!isInteractable) return;
    // Only an unlocked tile goes back to normalSprite here; the sprite of a locked tile is left as
    // it is.
    if (Smeltry::Image* image = buttonImage.Get(); image != nullptr && isUnlocked)
        image->SetSprite(normalSprite.Get());
    SetTileObjectActive(highlight, false);
    if (scaleUpAnimation) scaleUpAnimation->Abort();
    if (scaleDownAnimation) scaleDownAnimation->Play();
}

// Disabling only stores the flag and leaves the present look alone. Enabling brings the look in
// line with the pointer: if it left while the tile was disabled, OnPointerExit cleared
// isBeingHovered but HandleHoverEnd returned early, so the highlight is switched off now. If the
// pointer is over the tile, the hover sound is posted again too.
void AbstractMissionTypeUIItem::SetInteractable(bool value) {
    isInteractable = value;
    if (!value) return;
    if (isBeingHovered) {
        HandleHover();
    } else {
        HandleHoverEnd();
    }
}

// ---- item tiles

void AbstractMissionUIItem::Describe(Smeltry::TypeBuilder<AbstractMissionUIItem>& t) {
    t.Field("previewImage", &AbstractMissionUIItem::previewImage);
    t.Field("nameTextShadow", &AbstractMissionUIItem::nameTextShadow);
    t.Field("addressText", &AbstractMissionUIItem::addressText);
    t.Field("addressTextShadow", &AbstractMissionUIItem::addressTextShadow);
    t.Field("canvasAnimator", &AbstractMissionUIItem::canvasAnimator);
    t.Field("button", &AbstractMissionUIItem::button);
    t.Field("rectTransform", &AbstractMissionUIItem::rectTransform);
    t.Field("hiddenCanvasGroup", &AbstractMissionUIItem::hiddenCanvasGroup);
    t.Field("lockedCanvasGroup", &AbstractMissionUIItem::lockedCanvasGroup);
    t.Field("lockedCanvasTransform", &AbstractMissionUIItem::lockedCanvasTransform);
    t.Field("hoveredCanvasGroup", &AbstractMissionUIItem::hoveredCanvasGroup);
    t.Field("openedCanvasGroup", &AbstractMissionUIItem::openedCanvasGroup);
    t.Field("timeTransform", &AbstractMissionUIItem::timeTransform);
    t.Field("rankMarker", &AbstractMissionUIItem::rankMarker);
    t.Field("rankMarkerImage", &AbstractMissionUIItem::rankMarkerImage);
    t.Field("rankText", &AbstractMissionUIItem::rankText);
    t.Field("lockedSprite", &AbstractMissionUIItem::lockedSprite);
    t.Field("taskForegrounds", &AbstractMissionUIItem::taskForegrounds);
    t.Field("bestTimeText", &AbstractMissionUIItem::bestTimeText);
    t.Field("newIcon", &AbstractMissionUIItem::newIcon);
    t.Field("lockIcon", &AbstractMissionUIItem::lockIcon);
    t.Field("hightlightOutline", &AbstractMissionUIItem::hightlightOutline);
    t.Field("sRankOutline", &AbstractMissionUIItem::sRankOutline);
    t.Field("targetWidth", &AbstractMissionUIItem::targetWidth);
    t.Field("positionIdx", &AbstractMissionUIItem::positionIdx);
    t.Field("missoinAkEvent", &AbstractMissionUIItem::missoinAkEvent);
    t.Field("highlightAkEvent", &AbstractMissionUIItem::highlightAkEvent);
    t.Field("xOffsetName", &AbstractMissionUIItem::xOffsetName);
    t.Field("sRankColor", &AbstractMissionUIItem::sRankColor);
}

AbstractMissionUIItem::AbstractMissionUIItem() = default;
AbstractMissionUIItem::~AbstractMissionUIItem() = default;

Smeltry::Image* AbstractMissionUIItem::PreviewImage() const {
    return previewImage.Get();
}

// Builds the open and close tweens as mirror images from the look the tile has in the scene. The
// order matters: OnCreated comes first so that a derived tile can change values read further down,
// and the width and positions are taken before any tween has moved them.
void AbstractMissionUIItem::Awake() {
    OnCreated();
    if (const Smeltry::RectTransform* frame = rectTransform.Get()) initialWidth = frame->sizeDelta().x;
    // SetLocked hands this position to the hover info, so it must not be called before this point,
    // for example from OnCreated, where the position would still be zero.
    if (const Smeltry::RectTransform* locked = lockedCanvasTransform.Get())
        initialLockedLocalPosition = locked->GetTrellin()->GetTransform()->LocalPosition();
    // One function serves both directions: opening runs it from 0 to 1 and closing from 1 to 0.
    const auto width = [this](float value) { ScaleUpRectTransform(value); };
    auto opening = std::make_shared<VORN::Tween::ParalleledAnimation>();
    auto closing = std::make_shared<VORN::Tween::ParalleledAnimation>();
    opening->Add(std::make_shared<VORN::Tween::CustomAnimation<void>>(
        width, 0.0f, 1.0f, OPEN_DURATION, VORN::Tween::Easings::Ease::Sine::InOut));
    closing->Add(std::make_shared<VORN::Tween::CustomAnimation<void>>(
        width, 1.0f, 0.0f, OPEN_DURATION, VORN::Tween::Easings::Ease::Sine::InOut));
    // While opening, the rank marker and the open look fade in as the hover look fades out; the
    // closing fades below swap each pair of end values.
    AddFade(*opening, rankMarker.Get(), 0.0f, 1.0f);
    AddFade(*opening, hoveredCanvasGroup.Get(), 1.0f, 0.0f);
    AddFade(*opening, openedCanvasGroup.Get(), 0.0f, 1.0f);
    AddFade(*closing, rankMarker.Get(), 1.0f, 0.0f);
    AddFade(*closing, hoveredCanvasGroup.Get(), 0.0f, 1.0f);
    AddFade(*closing, openedCanvasGroup.Get(), 1.0f, 0.0f);
    if (Smeltry::RectTransform* time = timeTransform.Get()) {
        const glm::vec3 low = time->anchoredPosition3D();
        // With the time box at y 10 and a timeBoxAnimationYOffset of 40 set in OnCreated, opening
        // moves it from 10 to 50 and closing moves it from 50 back to 10.
        const glm::vec3 high = low + glm::vec3(0.0f, timeBoxAnimationYOffset, 0.0f);
        opening->Add(std::make_shared<VORN::Tween::MoveAnimation>(time, low, high, OPEN_DURATION,
                                                                  VORN::Tween::Easings::Ease::Sine::InOut));
        closing->Add(std::make_shared<VORN::Tween::MoveAnimation>(time, high, low, OPEN_DURATION,
                                                                  VORN::Tween::Easings::Ease::Sine::InOut));
    }
    // The tweens themselves switch input and tasks on or off, so OpenPanel and ClosePanel do not
    // have to. These callbacks hold a plain this pointer, which is one reason why OnDestroying
    // aborts both tweens.
    opening->Add(std::make_shared<VORN::Tween::FunctionCallAnimation>([this] {
        SetGroupLive(hiddenCanvasGroup.Get(), true);
        SetGroupLive(openedCanvasGroup.Get(), true);
        SetTasksActive(true);
    }));
    closing->Add(std::make_shared<VORN::Tween::FunctionCallAnimation>([this] {
        SetGroupLive(hiddenCanvasGroup.Get(), false);
        SetGroupLive(openedCanvasGroup.Get(), false);
        SetTasksActive(false);
    }));
    openAnimation = opening;
    closeAnimation = closing;
}

void AbstractMissionUIItem::OnCreated() {}

// Called with true from the open tween and with false from the close tween. The base does nothing,
// so a tile that shows tasks overrides it.
void AbstractMissionUIItem::SetTasksActive(bool /*isVisible*/) {}

void AbstractMissionUIItem::OnDestroy() {
    OnDestroying();
}

// The callbacks of the open, close and move tweens capture this, so they have to be stopped before
// the tile goes away. The four hover tweens are null until BuildHoverInfo has run, and each may
// stay null after it, hence the test. An override must still call this version.
void AbstractMissionUIItem::OnDestroying() {
    for (const auto& tween : std::initializer_list<std::shared_ptr<VORN::Tween::AbstractAnimation>>{
             openAnimation, closeAnimation, showAnimation, hideAnimation, moveUpAnimation,
             moveDownAnimation}) {
        if (tween) tween->Abort();
    }
}

// Blends linearly between the width found at Awake and targetWidth, and keeps the current height.
// With an initial width of 200 and a target of 500, a value of 0.5 gives 200 + 300 * 0.5 = 350.
void AbstractMissionUIItem::ScaleUpRectTransform(float value) {
    Smeltry::RectTransform* frame = rectTransform.Get();
    if (frame == nullptr) return;
    frame->SetSizeDelta({initialWidth + (targetWidth - initialWidth) * value, frame->sizeDelta().y});
}

// Places the lines from their recorded positions rather than from where they are now, so repeated
// calls do not add up and an offset of 0 undoes the shift. This class does not record those
// positions itself: a derived tile has to fill them first, or the lines land at (offset, 0, 0).
void AbstractMissionUIItem::PlaceTextLines(float offset) {
    const glm::vec3 shift(offset, 0.0f, 0.0f);
    const auto place = [&shift](const Smeltry::Ref<Smeltry::Text>& line, const glm::vec3& at) {
        if (Smeltry::Text* text = line.Get())
            text->GetTrellin()->GetTransform()->SetLocalPosition(at + shift);
    };
    place(nameText, initialNamePosition);
    place(nameTextShadow, initialShadowNamePosition);
    place(addressText, initialAddressPosition);
    place(addressTextShadow, initialShadowAddressPosition);
}

// May be called again when the tile's state changes. The old tweens are aborted and dropped first,
// so that none keeps driving the previous group, and a null group or transform leaves its pair
// null instead of stale.
void AbstractMissionUIItem::BuildHoverInfo(Smeltry::CanvasGroup* group, Smeltry::RectTransform* transform,
                                           const glm::vec3& at) {
    if (showAnimation) showAnimation->Abort();
    if (hideAnimation) hideAnimation->Abort();
    if (moveUpAnimation) moveUpAnimation->Abort();
    if (moveDownAnimation) moveDownAnimation->Abort();
    showAnimation.reset();
    hideAnimation.reset();
    moveUpAnimation.reset();
    moveDownAnimation.reset();
    if (group != nullptr) {
        showAnimation = std::make_shared<VORN::Tween::UIFadeAnimation>(
            group, 0.0f, 1.0f, FADE_IN_DURATION, VORN::Tween::Easings::Ease::Sine::InOut);
        hideAnimation = std::make_shared<VORN::Tween::UIFadeAnimation>(
            group, 1.0f, 0.0f, FADE_OUT_DURATION, VORN::Tween::Easings::Ease::Sine::InOut);
    }
    if (transform != nullptr) {
        Smeltry::Transform* moved = transform->GetTrellin()->GetTransform();
        // The resting place is the top of the slide. With ANIMATION_Y_OFFSET at 65 and `at` at y
        // 0, the info rises from -65 to 0 on hover and sinks back to -65 afterwards.
        const glm::vec3 below = at - glm::vec3(0.0f, ANIMATION_Y_OFFSET, 0.0f);
        moveUpAnimation = std::make_shared<VORN::Tween::MoveAnimation>(
            moved, below, at, SLIDE_UP_DURATION, VORN::Tween::Easings::Ease::Sine::InOut);
        moveDownAnimation = std::make_shared<VORN::Tween::MoveAnimation>(
            moved, at, below, SLIDE_DOWN_DURATION, VORN::Tween::Easings::Ease::Sine::InOut);
    }
}

// Turns the tile to its locked look and points the hover info at the locked group. The text moves
// sideways by xOffsetName from its recorded positions, so locking twice does not shift it twice.
void AbstractMissionUIItem::SetLocked() {
    isUnlocked = false;
    SetTileObjectActive(lockIcon, true);
    const glm::vec3 shift(xOffsetName, 0.0f, 0.0f);
    if (Smeltry::Text* name = nameText.Get())
        name->GetTrellin()->GetTransform()->SetLocalPosition(initialNamePosition + shift);
    if (Smeltry::Text* shadow = nameTextShadow.Get())
        shadow->GetTrellin()->GetTransform()->SetLocalPosition(initialShadowNamePosition + shift);
    // The address and its shadow move only as a pair: if either is absent, the other stays put.
    // The two name lines are handled one by one.
    if (addressText.Get() != nullptr && addressTextShadow.Get() != nullptr) {
        addressText->GetTrellin()->GetTransform()->SetLocalPosition(initialAddressPosition + shift);
        addressTextShadow->GetTrellin()->GetTransform()->SetLocalPosition(initialShadowAddressPosition +
                                                                          shift);
    }
    if (Smeltry::Image* preview = previewImage.Get()) preview->SetSprite(lockedSprite.Get());
    BuildHoverInfo(lockedCanvasGroup.Get(), lockedCanvasTransform.Get(), initialLockedLocalPosition);
}

void AbstractMissionUIItem::Hide() {
    if (UI::CanvasAnimator* canvas = canvasAnimator.Get()) canvas->Hide();
}
void AbstractMissionUIItem::HideInstant() {
    if (UI::CanvasAnimator* canvas = canvasAnimator.Get()) canvas->HideInstant();
}
void AbstractMissionUIItem::Show() {
    if (UI::CanvasAnimator* canvas = canvasAnimator.Get()) canvas->Show();
}
void AbstractMissionUIItem::ShowInstant() {
    if (UI::CanvasAnimator* canvas = canvasAnimator.Get()) canvas->ShowInstant();
}

void AbstractMissionUIItem::OnPointerEnter(Smeltry::PointerEventData& /*eventData*/) {
    isPointerOverlapping = true;
    HandleHover();
}

void AbstractMissionUIItem::OnPointerExit(Smeltry::PointerEventData& /*eventData*/) {
    isPointerOverlapping = false;
    HandleHoverEnd();
}

// The outlines are set before the interactable test, so they answer the pointer on a disabled tile
// too. A closed tile shows the highlight outline in place of the S rank one; an open tile shows
// the S rank outline if it has that rank.
void AbstractMissionUIItem::HandleHover() {
    SetTileObjectActive(sRankOutline, hasSRank);
    if (!isOpen) {
        SetTileObjectActive(hightlightOutline, true);
        SetTileObjectActive(sRankOutline, false);
    }
    if (!isInteractable) return;
    highlightAkEvent.Post(GetTrellin());
    if (moveDownAnimation) moveDownAnimation->Abort();
    if (hideAnimation) hideAnimation->Abort();
    if (showAnimation) showAnimation->Play();
    if (moveUpAnimation) {
        // isHoveredState is set by the callback given to the slide, not on entry. Without a slide
        // there is nothing to wait for and it changes at once.
        moveUpAnimation->Play([this] { isHoveredState = true; });
    } else {
        isHoveredState = true;
    }
}

// The highlight goes off even on a disabled tile, but the rest is skipped there, which leaves
// isHoveredState unchanged for UpdateHoveredState to act on later.
void AbstractMissionUIItem::HandleHoverEnd() {
    SetTileObjectActive(hightlightOutline, false);
    if (!isInteractable) return;
    SetTileObjectActive(sRankOutline, hasSRank);
    if (moveUpAnimation) moveUpAnimation->Abort();
    if (showAnimation) showAnimation->Abort();
    if (hideAnimation) hideAnimation->Play();
    if (moveDownAnimation) {
        moveDownAnimation->Play([this] { isHoveredState = false; });
    } else {
        isHoveredState = false;
    }
}

// Brings the hover look back in step after a disabled spell, since SetInteractable on this class
// only stores its flag. If the pointer came in meanwhile, isPointerOverlapping is true and
// isHoveredState false, so HandleHover runs; when the two agree nothing is replayed.
void AbstractMissionUIItem::UpdateHoveredState() {
    if (!isInteractable) return;
    if (isPointerOverlapping && !isHoveredState) {
        HandleHover();
    } else if (!isPointerOverlapping && isHoveredState) {
        HandleHoverEnd();
    }
}

// The button is disabled for as long as the panel is open, and ClosePanel enables it again. The
// close tween is aborted first because both tweens drive the same width, fades and time box.
void AbstractMissionUIItem::OpenPanel() {
    if (hasSRank) SetTileObjectActive(sRankOutline, true);
    SetTileObjectActive(hightlightOutline, false);
    if (closeAnimation) closeAnimation->Abort();
    if (Smeltry::Button* pressed = button.Get()) pressed->SetInteractable(false);
    // isOpen changes in the tween's callback, so until that runs HandleHover still treats the tile
    // as closed.
    if (openAnimation) openAnimation->Play([this] { isOpen = true; });
}

void AbstractMissionUIItem::ClosePanel() {
    // The pointer may have stayed over the tile while it was open, so the highlight is put back
    // here without waiting for another enter event.
    if (isPointerOverlapping) SetTileObjectActive(hightlightOutline, true);
    if (openAnimation) openAnimation->Abort();
    if (Smeltry::Button* pressed = button.Get()) pressed->SetInteractable(true);
    if (closeAnimation) closeAnimation->Play([this] { isOpen = false; });
}

}  // namespace Grimhollow::Hub::MissionSelect
