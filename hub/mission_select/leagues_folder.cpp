/*
 * Drives the league tiles of mission select, the page that holds them, the arcade button and the
 * page that offers story or arcade. A tile takes its lock state from the save entries of its
 * folder's missions. A press on an unlocked tile first sends its index to the page, then asks the
 * menu to open the folder. The page's hide and show coroutines use that index to slide the chosen
 * tile to the first slot and back. The mode page inherits all this and also tells the leaderboard
 * which page is in use.
 */
#include "hub/mission_select/leagues_folder.h"

#include "core/config/wise_ids.h"
#include "core/save/mission_data.h"
#include "core/save/persistent_arcade_data.h"
#include "core/save/save_game_data.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "foundation/game_utils/async_utils.h"
#include "foundation/scenes/scene_broadcaster.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/move_animation.h"
#include "foundation/tween/scale_animation.h"
#include "hub/leaderboards/mission_leaderboard_menu_behaviour.h"
#include "hub/mission_select/mission_folder.h"
#include "hub/mission_select/mission_ui_item.h"
#include "hub/ui/abstract_foldered_hub_menu.h"
#include "hub/ui/canvas_animator.h"
#include "mission/navigation/nav_node.h"

namespace Grimhollow::Hub::MissionSelect {

// ---- league tiles

void LeagueUiItem::Describe(Smeltry::TypeBuilder<LeagueUiItem>& t) {
    t.Field("folder", &LeagueUiItem::folder);
}

// Works the tile out afresh on each call and doubles as the OnUnlocked handler, so an unlock
// updates the tile in place. Without a folder it stops at once, leaving the league locked and its
// images untouched.
void LeagueUiItem::Refresh() {
    isUnlocked = false;
    MissionFolder* missions = folder.Get();
    if (missions == nullptr) return;
    bool anyEntry = false;
    for (MissionUiItem* tile : missions->Missions()) {
        Save::MissionDataEntry* entry = tile->TryGetDataEntry();
        if (entry == nullptr) continue;
        anyEntry = true;
        // One unlocked mission is enough: with entries locked, unlocked, locked, the flag turns
        // true at the second and the third doesn't reset it.
        if (entry->IsUnlocked()) isUnlocked = true;
        // Removing first keeps repeated calls from stacking handlers on the same entry.
        entry->OnUnlocked.Remove(this, &LeagueUiItem::Refresh);
        // A new entry lights the badge and is no longer listened to; the others keep the handler,
        // so a later unlock leads back here.
        if (entry->IsNew()) {
            if (Smeltry::Trellin* badge = newIcon.Get()) badge->SetActive(true);
        } else {
            entry->OnUnlocked.Add(this, &LeagueUiItem::Refresh);
        }
    }
    // With no entry found there is nothing to judge the lock by, so the sprite and lock icon stay
    // as they were, although isUnlocked is already false.
    if (!anyEntry) return;
    if (Smeltry::Image* image = buttonImage.Get())
        image->SetSprite(isUnlocked ? normalSprite.Get() : hoveredSpriteLocked.Get());
    if (Smeltry::Image* lock = lockIcon.Get()) lock->GetTrellin()->SetActive(!isUnlocked);
}

// Interactivity is tested before the lock, because HideAsync makes the chosen tile
// non-interactable and a press on it must then mean "back", whatever its lock state.
void LeagueUiItem::HandleClick() {
    UI::AbstractFolderedHubMenu* menu = missionSelect.Get();
    if (!isInteractable) {
        // The chosen league's tile stands beside its missions: pressing it goes back.
        if (menu != nullptr) menu->HandleBackRequested();
    } else if (!isUnlocked) {
        Utils::VellumDropdowns::WiseEvent(WiseIds::EVENTS::PLAY_SFX_UI_REJECT).Post(GetTrellin());
        // Returning here skips the last line, so a rejected press leaves the highlight as it was.
        return;
    } else {
        leagueAkEvent.Post(GetTrellin());
        // The index has to reach the page before the folder is requested: HideAsync finds the
        // chosen tile through it and could otherwise slide the previously chosen one.
        OnLeagueClicked.Invoke(positionIdx);
        if (menu != nullptr) menu->HandleOpenFolderRequested(folder.Get());
    }
    if (Smeltry::Trellin* lit = highlight.Get()) lit->SetActive(false);
}

// Walks the same tiles as Refresh to take back its handlers, so that a later unlock doesn't reach
// a tile that is going away.
void LeagueUiItem::OnDestroying() {
    AbstractMissionTypeUIItem::OnDestroying();
    if (MissionFolder* missions = folder.Get())
        for (MissionUiItem* tile : missions->Missions())
            if (Save::MissionDataEntry* entry = tile->TryGetDataEntry())
                entry->OnUnlocked.Remove(this, &LeagueUiItem::Refresh);
}

// ---- the leagues page

void LeaguesFolder::Describe(Smeltry::TypeBuilder<LeaguesFolder>& t) {
    t.Field("canvasAnimator", &LeaguesFolder::canvasAnimator);
    t.Field("leagues", &LeaguesFolder::leagues);
}

LeaguesFolder::LeaguesFolder() = default;
LeaguesFolder::~LeaguesFolder() = default;

// Awake and OnDestroy only forward to the virtual OnCreated and OnDestroying; a derived page
// overrides those and calls the base version.
void LeaguesFolder::Awake() {
    OnCreated();
}

void LeaguesFolder::OnCreated() {
    transforms.clear();
    for (const auto& league : leagues) {
        LeagueUiItem* tile = league.Get();
        // A missing tile still gets a null entry, which keeps transforms[i] paired with
        // leagues[i]: if the second of three leagues is missing, there are still three entries,
        // the middle one null.
        transforms.emplace_back(tile != nullptr ? tile->GetTrellin()->GetComponent<Smeltry::RectTransform>()
                                                : nullptr);
        if (tile != nullptr) tile->OnLeagueClicked.Add(this, &LeaguesFolder::HandleLeagueClicked);
    }
}

void LeaguesFolder::OnDestroy() {
    OnDestroying();
}

void LeaguesFolder::OnDestroying() {
    // Either tween may still be moving the chosen tile when the page goes.
    if (missionsMoveInAnimation) missionsMoveInAnimation->Abort();
    if (missionsMoveOutAnimation) missionsMoveOutAnimation->Abort();
}

void LeaguesFolder::HandleLeagueClicked(int index) {
    selectedLeagueIndex = index;
}

// The cast folds two checks into one: -1 becomes the largest size_t and fails the same test as an
// index past the end. An empty list gives null too, so callers test the result.
LeagueUiItem* LeaguesFolder::GetCurrentLeagueUiItem() const {
    const auto index = static_cast<std::size_t>(selectedLeagueIndex);
    return index < leagues.size() ? leagues[index].Get() : nullptr;
}

void LeaguesFolder::HideActiveLeague() {
    if (LeagueUiItem* chosen = GetCurrentLeagueUiItem()) chosen->Hide();
}

void LeaguesFolder::ShowActiveLeague() {
    if (LeagueUiItem* chosen = GetCurrentLeagueUiItem()) chosen->Show();
}

// Forward opens a league: the other tiles go and the chosen one slides to the first slot. The
// other types take the whole page away, resetting its layout before the canvas hides.
Smeltry::Task<> LeaguesFolder::HideAsync(UI::UiAnimationType type) {
    LeagueUiItem* chosen = GetCurrentLeagueUiItem();
    if (type == UI::UiAnimationType::Forward) {
        for (const auto& league : leagues) {
            LeagueUiItem* tile = league.Get();
            if (tile == nullptr || tile == chosen) continue;
            tile->Hide();
            tile->GetTrellin()->SetActive(false);
        }
        // Without a chosen tile or a first slot there is nothing to slide, so no tweens are built
        // and the tile stays interactable.
        if (chosen == nullptr || transforms.empty() || transforms.front().Get() == nullptr) co_return;
        Smeltry::Transform* moved = chosen->GetTrellin()->GetTransform();
        const glm::vec3 from = moved->LocalPosition();
        const glm::vec3 to = transforms.front()->GetTrellin()->GetTransform()->LocalPosition();
        // Both tweens are built now, while the tile's own place can still be read from its
        // transform. A tile at x 300 with the first slot at x 0 gets a move-in from 300 to 0 and a
        // move-out from 0 to 300; the first tile gets equal ends and stays put.
        missionsMoveInAnimation = std::make_shared<VORN::Tween::MoveAnimation>(
            moved, from, to, MOVE_IN_DURATION, VORN::Tween::Easings::Ease::Sine::InOut);
        missionsMoveOutAnimation = std::make_shared<VORN::Tween::MoveAnimation>(
            moved, to, from, MOVE_OUT_DURATION, VORN::Tween::Easings::Ease::Sine::InOut);
        // Set before the wait, so a press during the slide already counts as going back.
        chosen->SetInteractable(false);
        co_await Utils::AsyncUtils::PlayNow(*missionsMoveInAnimation);
        co_return;
    }
    for (const auto& league : leagues) {
        LeagueUiItem* tile = league.Get();
        if (tile == nullptr || tile == chosen) continue;
        tile->GetTrellin()->SetActive(true);
        tile->Show();
    }
    // Jumping to the end of the move-out puts the chosen tile back in its own slot at once,
    // without playing the slide.
    if (missionsMoveOutAnimation) missionsMoveOutAnimation->FastForward();
    if (chosen != nullptr) chosen->SetInteractable(true);
    if (UI::CanvasAnimator* canvas = canvasAnimator.Get()) co_await canvas->HideAsync();
}

// Only Backward, the return from an open league, undoes the slide; the other types show the canvas
// and leave the tiles alone.
Smeltry::Task<> LeaguesFolder::ShowAsync(UI::UiAnimationType type) {
    if (type != UI::UiAnimationType::Backward) {
        if (UI::CanvasAnimator* canvas = canvasAnimator.Get()) co_await canvas->ShowAsync();
        co_return;
    }
    LeagueUiItem* chosen = GetCurrentLeagueUiItem();
    for (const auto& league : leagues) {
        LeagueUiItem* tile = league.Get();
        if (tile == nullptr || tile == chosen) continue;
        tile->GetTrellin()->SetActive(true);
        tile->Show();
    }
    if (missionsMoveOutAnimation) co_await Utils::AsyncUtils::PlayNow(*missionsMoveOutAnimation);
    // Comes after the slide, so until the tile is home a press on it still takes the back path.
    if (chosen != nullptr) chosen->SetInteractable(true);
}

// ---- the arcade button

void ArcadeModeMissionSelectButton::Describe(Smeltry::TypeBuilder<ArcadeModeMissionSelectButton>& t) {
    t.Field("newIcon", &ArcadeModeMissionSelectButton::newIcon);
    t.Field("button", &ArcadeModeMissionSelectButton::button);
    t.Field("canvasAnimator", &ArcadeModeMissionSelectButton::canvasAnimator);
    t.Field("arcadeAkEvent", &ArcadeModeMissionSelectButton::arcadeAkEvent);
    t.Field("highlightAkEvent", &ArcadeModeMissionSelectButton::highlightAkEvent);
}

ArcadeModeMissionSelectButton::ArcadeModeMissionSelectButton() = default;
ArcadeModeMissionSelectButton::~ArcadeModeMissionSelectButton() = default;

// The caller passes the slot to fill, so it can abort the tween later; without a badge the slot
// keeps its old tween. If the pointer leaves when the badge has reached 1.05, the new tween runs
// from 1.05 to 1.0 and still takes the full 0.2.
void ArcadeModeMissionSelectButton::PlayBadgeScale(std::shared_ptr<VORN::Tween::ScaleAnimation>& tween,
                                                   float scale) {
    Smeltry::Trellin* badge = newIcon.Get();
    if (badge == nullptr) return;
    Smeltry::Transform* scaled = badge->GetTransform();
    tween = std::make_shared<VORN::Tween::ScaleAnimation>(scaled, scaled->LocalScale(), glm::vec3(scale),
                                                          SCALE_DURATION,
                                                          VORN::Tween::Easings::Ease::Sine::InOut);
    tween->Play();
}

void ArcadeModeMissionSelectButton::OnPointerEnter(Smeltry::PointerEventData& /*eventData*/) {
    highlightAkEvent.Post(GetTrellin());
    // Both tweens write the same badge's scale, so the opposite one is stopped before the new one
    // starts; OnPointerExit mirrors this.
    if (scaleDownAnimation) scaleDownAnimation->Abort();
    PlayBadgeScale(scaleUpAnimation, SCALE_AMOUNT);
}

void ArcadeModeMissionSelectButton::OnPointerExit(Smeltry::PointerEventData& /*eventData*/) {
    if (scaleUpAnimation) scaleUpAnimation->Abort();
    PlayBadgeScale(scaleDownAnimation, 1.0f);
}

void ArcadeModeMissionSelectButton::Awake() {
    if (Smeltry::Button* pressed = button.Get())
        pressed->onClick.Add(this, &ArcadeModeMissionSelectButton::HandleButtonPressed);
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
}

void ArcadeModeMissionSelectButton::OnDestroy() {
    if (scaleUpAnimation) scaleUpAnimation->Abort();
    if (scaleDownAnimation) scaleDownAnimation->Abort();
    if (Smeltry::Button* pressed = button.Get())
        pressed->onClick.Remove(this, &ArcadeModeMissionSelectButton::HandleButtonPressed);
}

// Sets the badge either way, so a second call after an arcade run hides it. Without a save it is
// hidden as well.
void ArcadeModeMissionSelectButton::HandleSceneInitialized() {
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    if (Smeltry::Trellin* badge = newIcon.Get())
        badge->SetActive(save != nullptr && !save->PersistentArcadeData().HasPlayedArcadeMode());
}

void ArcadeModeMissionSelectButton::HandleButtonPressed() {
    arcadeAkEvent.Post(GetTrellin());
    OnArcadeModeButtonPressed.Invoke();
}

// ---- the mode-select page

void ModeSelectFolder::Describe(Smeltry::TypeBuilder<ModeSelectFolder>& t) {
    t.Field("missionSelect", &ModeSelectFolder::missionSelect);
    t.Field("leaguesFolder", &ModeSelectFolder::leaguesFolder);
    t.Field("leaderboardMenuBehaviour", &ModeSelectFolder::leaderboardMenuBehaviour);
    t.Field("storyModeButton", &ModeSelectFolder::storyModeButton);
    t.Field("arcadeModeButton", &ModeSelectFolder::arcadeModeButton);
    t.Field("arcadeModeNavNode", &ModeSelectFolder::arcadeModeNavNode);
}

// Runs from the base class's Awake, so the button references must be set by then: a null one is
// skipped here and not hooked later.
void ModeSelectFolder::OnCreated() {
    LeaguesFolder::OnCreated();
    if (Smeltry::Button* story = storyModeButton.Get())
        story->onClick.Add(this, &ModeSelectFolder::OpenStoryMode);
    if (ArcadeModeMissionSelectButton* arcade = arcadeModeButton.Get())
        arcade->OnArcadeModeButtonPressed.Add(this, &ModeSelectFolder::HandleArcadeModeButton);
}

void ModeSelectFolder::OnDestroying() {
    LeaguesFolder::OnDestroying();
    if (Smeltry::Button* story = storyModeButton.Get())
        story->onClick.Remove(this, &ModeSelectFolder::OpenStoryMode);
    if (ArcadeModeMissionSelectButton* arcade = arcadeModeButton.Get())
        arcade->OnArcadeModeButtonPressed.Remove(this, &ModeSelectFolder::HandleArcadeModeButton);
}

void ModeSelectFolder::OpenStoryMode() {
    // A Forward hide of this page looks up its chosen tile by this index.
    selectedLeagueIndex = 0;
    if (Leaderboards::MissionLeaderboardMenuBehaviour* board = leaderboardMenuBehaviour.Get())
        board->SetLeagueFolder(leaguesFolder.Get());
    if (UI::AbstractFolderedHubMenu* menu = missionSelect.Get())
        menu->HandleOpenFolderRequested(leaguesFolder.Get());
}

void ModeSelectFolder::HandleArcadeModeButton() {
    // Arcade opens no folder; it leaves through the nav node, and without one the press does
    // nothing more than play its sound.
    if (Gameplay::NavNodes::NavNode* node = arcadeModeNavNode.Get()) node->RequestNavigation();
}

Smeltry::Task<> ModeSelectFolder::ShowAsync(UI::UiAnimationType type) {
    // The arcade canvas is started without waiting, so it appears alongside the base page.
    if (ArcadeModeMissionSelectButton* arcade = arcadeModeButton.Get())
        if (UI::CanvasAnimator* canvas = arcade->CanvasAnimator()) canvas->Show();
    co_await LeaguesFolder::ShowAsync(type);
    // Takes the leaderboard back from the leagues page that OpenStoryMode gave it, once the base
    // show has finished.
    if (Leaderboards::MissionLeaderboardMenuBehaviour* board = leaderboardMenuBehaviour.Get())
        board->SetLeagueFolder(this);
    if (type != UI::UiAnimationType::Fast)
        if (Smeltry::Button* story = storyModeButton.Get()) story->GetTrellin()->SetActive(true);
}

Smeltry::Task<> ModeSelectFolder::HideAsync(UI::UiAnimationType type) {
    if (ArcadeModeMissionSelectButton* arcade = arcadeModeButton.Get())
        if (UI::CanvasAnimator* canvas = arcade->CanvasAnimator()) canvas->Hide();
    co_await LeaguesFolder::HideAsync(type);
    // Waits for the base hide, so the story button stays active while the page is leaving.
    if (Smeltry::Button* story = storyModeButton.Get()) story->GetTrellin()->SetActive(false);
}

}  // namespace Grimhollow::Hub::MissionSelect
