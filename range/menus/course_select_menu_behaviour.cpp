/*
 * Runs the range's menu as a stack of pages: course types, the courses of one type, and the launch
 * panel, with the leaderboard kept outside the stack. folderHistory holds the open pages and
 * currentFolder the one in front. Pages animate by the type they are given: Forward on the way
 * deeper, Backward on the way back, Fast when pages are hidden or restored in place. isBusy marks
 * a running flow, during which new requests are dropped. After a course the results panel reopens
 * the menu, either where it was left or from the root.
 */
#include "range/menus/course_select_menu_behaviour.h"

#include <algorithm>
#include <exception>

#include "core/config/wise_ids.h"
#include "core/loading/landing_page_scene.h"
#include "core/save/save_game_data.h"
#include "engine/async/waits.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/debug.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/async_utils.h"
#include "foundation/game_utils/localization_utils.h"
#include "foundation/scenes/scene_broadcaster.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/function_call_animation.h"
#include "foundation/tween/move_animation.h"
#include "foundation/tween/paralleled_animation.h"
#include "hub/ui/canvas_animator.h"
#include "mission/actions/session_exit.h"
#include "mission/session/end_session_service.h"
#include "range/abstract_shooting_range_course.h"
#include "range/course_launch_menu_behaviour.h"
#include "range/menus/course_ui_item.h"
#include "range/menus/range_menu_format.h"
#include "range/menus/shooting_range_leaderboard_menu_behaviour.h"
#include "range/menus/shooting_range_summary_panel.h"

namespace Grimhollow::ShootingRange {

using Hub::UI::AbstractUiFolder;
using Hub::UI::UiAnimationType;

namespace {

constexpr float kTileSlideSeconds = 0.2f;

// Without a save the answer is no. While it is yes the player cannot leave the range from the root
// page: UpdateBackButton hides the button and HandleBackRequested ignores the request.
bool InGunRangeOnboarding() {
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    return save != nullptr &&
           save->OnboardingData().OnboardingState() == Save::OnboardingState::State2_GunRange;
}

// The range's pages fade through their own canvas; the menu's hide drops the lower ones at once.
void HidePageCanvasInstant(AbstractUiFolder* page) {
    // Each page type has a canvasAnimator of its own, so the types are tried in turn. A null page
    // or one of another type leaves canvas null and nothing happens, which lets callers pass
    // HistoryBelowTop's result unchecked.
    Hub::UI::CanvasAnimator* canvas = nullptr;
    if (auto* types = dynamic_cast<CourseTypesFolder*>(page)) canvas = types->canvasAnimator.Get();
    if (auto* courses = dynamic_cast<CourseFolder*>(page)) canvas = courses->canvasAnimator.Get();
    if (auto* launch = dynamic_cast<CourseLaunchMenuBehaviour*>(page)) canvas = launch->canvasAnimator.Get();
    if (canvas != nullptr) canvas->HideInstant();
}

// A page's tile slides on real time, as the menus fade.
std::shared_ptr<VORN::Tween::MoveAnimation> TileSlide(Smeltry::Transform* tile, const glm::vec3& from,
                                                      const glm::vec3& to) {
    auto slide = std::make_shared<VORN::Tween::MoveAnimation>(tile, from, to, kTileSlideSeconds,
                                                              VORN::Tween::Easings::Ease::Sine::InOut);
    slide->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    return slide;
}

void SetObjectActive(const Smeltry::Ref<Smeltry::Trellin>& object, bool active) {
    if (Smeltry::Trellin* found = object.Get()) found->SetActive(active);
}

}  // namespace

// --- the menu ------------------------------------------------------------------------------------

void CourseSelectMenuBehaviour::Describe(Smeltry::TypeBuilder<CourseSelectMenuBehaviour>& t) {
    t.Inject("endSessionService", &CourseSelectMenuBehaviour::endSessionService);
    t.Field("missionLaunchMenu", &CourseSelectMenuBehaviour::missionLaunchMenu);
    t.Field("missionLeaderboardMenuBehaviour", &CourseSelectMenuBehaviour::missionLeaderboardMenuBehaviour);
    t.Field("backButtonText", &CourseSelectMenuBehaviour::backButtonText);
    t.Field("backButtonObject", &CourseSelectMenuBehaviour::backButtonObject);
    t.Field("resultsPanel", &CourseSelectMenuBehaviour::resultsPanel);
    t.Method("RefreshTranslations", &CourseSelectMenuBehaviour::RefreshTranslations);
}

void CourseSelectMenuBehaviour::Awake() {
    // The menu appears from HandleLoadingScreenHidden, not from Start, so it does not open behind
    // the loading screen.
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
}

void CourseSelectMenuBehaviour::HandleLoadingScreenHidden() {
    HubMenuActivated(true);
    Show();
}

void CourseSelectMenuBehaviour::Start() {
    if (ShootingRangeLeaderboardMenuBehaviour* board = missionLeaderboardMenuBehaviour.Get())
        board->OnHidden.Add(this, &CourseSelectMenuBehaviour::BringBackOtherFolders);
    if (ShootingRangeSummaryPanel* panel = resultsPanel.Get())
        panel->OnSelectDifferentCourse.Add(this, &CourseSelectMenuBehaviour::HandleMenuReopened);
    // OnDestroy can come without Start having run, and this flag tells it whether there are
    // handlers to remove.
    subscribed = true;
}

void CourseSelectMenuBehaviour::OnDestroy() {
    if (!subscribed) return;
    if (ShootingRangeLeaderboardMenuBehaviour* board = missionLeaderboardMenuBehaviour.Get())
        board->OnHidden.Remove(this, &CourseSelectMenuBehaviour::BringBackOtherFolders);
    if (ShootingRangeSummaryPanel* panel = resultsPanel.Get())
        panel->OnSelectDifferentCourse.Remove(this, &CourseSelectMenuBehaviour::HandleMenuReopened);
}

// Depth 0 is the top of the history. With types, courses and launch open, depth 1 is courses,
// depth 2 is types and depth 3 gives null.
AbstractUiFolder* CourseSelectMenuBehaviour::HistoryBelowTop(std::size_t depth) const {
    if (folderHistory.size() <= depth) return nullptr;
    return folderHistory[folderHistory.size() - 1 - depth].Get();
}

void CourseSelectMenuBehaviour::UpdateBackButton() {
    // One entry is the root page, where the button leaves the range; with more entries it goes one
    // page back. Only at the root during onboarding is it hidden.
    const bool deeper = folderHistory.size() > 1;
    if (Smeltry::Text* label = backButtonText.Get())
        label->SetText(Utils::LocalizationUtils::GetTranslation(
            deeper ? NOT_AT_ROOT_BUTTON_TEXT_LOCALIZATION_ID : AT_ROOT_BUTTON_TEXT_LOCALIZATION_ID));
    SetObjectActive(backButtonObject, deeper || !InGunRangeOnboarding());
}

// Renews the label alone and leaves the button's visibility as it is.
void CourseSelectMenuBehaviour::RefreshTranslations() {
    if (Smeltry::Text* label = backButtonText.Get())
        label->SetText(Utils::LocalizationUtils::GetTranslation(folderHistory.size() > 1
                                                                    ? NOT_AT_ROOT_BUTTON_TEXT_LOCALIZATION_ID
                                                                    : AT_ROOT_BUTTON_TEXT_LOCALIZATION_ID));
}

// An ordinary Show goes through the base class. After a reopen that keeps the player's place,
// RestoreFlow brings the old pages back instead; the flag is cleared at once so that it holds for
// a single Show.
void CourseSelectMenuBehaviour::Show() {
    if (!shouldKeepGoingFromWhereLeft) {
        AbstractFolderedHubMenu::Show();
        UpdateBackButton();
        return;
    }
    shouldKeepGoingFromWhereLeft = false;
    RestoreFlow().Forget(this);
}

Smeltry::Task<> CourseSelectMenuBehaviour::RestoreFlow() {
    // The page shows are started without waiting, so they come in together with the menu's canvas.
    // Only the canvas is awaited, and input is taken again once it is up.
    isBusy = true;
    if (AbstractUiFolder* current = currentFolder.Get()) {
        current->ShowAsync(UiAnimationType::Fast).Forget(current);
        ChangeMenuTitle(current);
    }
    // Only the pages the history holds come back.
    for (std::size_t depth = 1; depth <= 2; ++depth)
        if (AbstractUiFolder* page = HistoryBelowTop(depth))
            page->ShowAsync(UiAnimationType::Fast).Forget(page);
    if (Hub::UI::CanvasAnimator* canvas = hubUi.Get()) co_await canvas->ShowAsync();
    isBusy = false;
    UpdateBackButton();
}

void CourseSelectMenuBehaviour::Hide() {
    RangeHideFlow().Forget(this);
}

Smeltry::Task<> CourseSelectMenuBehaviour::RangeHideFlow() {
    isBusy = true;
    // The whole menu fades first with its pages still standing, so the player does not see them go
    // one by one. The history is left untouched, which is what lets RestoreFlow find the pages
    // again.
    if (Hub::UI::CanvasAnimator* canvas = hubUi.Get()) co_await canvas->HideAsync();
    // The launch panel's hide is what starts a chosen course.
    if (AbstractUiFolder* current = currentFolder.Get())
        current->HideAsync(UiAnimationType::Fast).Forget(current);
    for (std::size_t depth = 1; depth <= 2; ++depth) HidePageCanvasInstant(HistoryBelowTop(depth));
    isBusy = false;
    UpdateBackButton();
}

Smeltry::Task<> CourseSelectMenuBehaviour::OpenFolder(Smeltry::Ref<AbstractUiFolder> newFolder,
                                                      UiAnimationType type) {
    // The button depends on the length of the history, so it is updated only after the base class
    // has finished opening the page.
    co_await AbstractFolderedHubMenu::OpenFolder(newFolder, type);
    UpdateBackButton();
}

void CourseSelectMenuBehaviour::HandleBackRequested() {
    const Hub::UI::CanvasAnimator* canvas = hubUi.Get();
    // Back is ignored while a flow runs and while the menu itself is hidden, so a press during a
    // course does not change the pages.
    if (isBusy || (canvas != nullptr && canvas->IsHidden())) return;
    if (folderHistory.size() > 1) {
        AbstractFolderedHubMenu::HandleBackRequested();
        return;
    }
    // With an empty history no page has been opened yet, so there is nothing to go back from.
    if (folderHistory.empty() || InGunRangeOnboarding()) return;
    RangeBackFlow().Forget(this);
}

Smeltry::Task<> CourseSelectMenuBehaviour::RangeBackFlow() {
    const Smeltry::Ref<Gameplay::EndSessionService> service = endSessionService;
    // If the session cannot be ended the flow stops here, before the music or the scene is
    // touched.
    if (!Gameplay::NavNodes::Actions::TryEndSession(service.Get())) co_return;
    Smeltry::AudioEngine::SetState("MusicLevel", "NONE");
    // The change is the loader's: its clean-up destroys the session, and this menu with the range.
    co_await Core::Loading::HubScene::LoadAsync(
        Gameplay::NavNodes::Actions::DestroySessionOnCleanup(service));
}

void CourseSelectMenuBehaviour::HandleLoadCourseRequested(AbstractShootingRangeCourse* shootingRangeCourse) {
    if (isBusy) return;
    // Set before the flow begins, so a second request is dropped until the launch panel is up.
    isBusy = true;
    LoadCourseFlow(Smeltry::Ref<AbstractShootingRangeCourse>(shootingRangeCourse)).Forget(this);
}

Smeltry::Task<> CourseSelectMenuBehaviour::LoadCourseFlow(Smeltry::Ref<AbstractShootingRangeCourse> course) {
    // Not awaited, so the chosen tile slides while the launch panel opens.
    if (AbstractUiFolder* current = currentFolder.Get())
        current->HideAsync(UiAnimationType::Forward).Forget(current);
    const Smeltry::Ref<CourseLaunchMenuBehaviour> launch = missionLaunchMenu;
    if (CourseLaunchMenuBehaviour* panel = launch.Get()) {
        // The panel keeps the callback, so it captures a reference that can be tested instead of
        // this; a late call after the menu is gone does nothing.
        const Smeltry::Ref<CourseSelectMenuBehaviour> self(this);
        co_await panel->Show(
            course.Get(), [] {},
            [self](AbstractShootingRangeCourse* chosen) {
                if (CourseSelectMenuBehaviour* menu = self.Get()) menu->HandleLeaderboardRequested(chosen);
            });
    }
    // The panel enters the history only after its Show has finished, and isBusy is released last,
    // so Back cannot act on a panel that is still opening.
    folderHistory.emplace_back(launch.Get());
    currentFolder = launch.Get();
    isBusy = false;
    UpdateBackButton();
}

void CourseSelectMenuBehaviour::HandleLeaderboardRequested(AbstractShootingRangeCourse* shootingRangeCourse) {
    if (isBusy) return;
    isBusy = true;
    // Starts at 1, so the root page is left alone. The loop runs before the launch panel is
    // entered a second time, so the panel is told to hide once.
    for (std::size_t index = 1; index < folderHistory.size(); ++index)
        if (AbstractUiFolder* page = folderHistory[index].Get())
            page->HideAsync(UiAnimationType::Fast).Forget(page);
    if (ShootingRangeLeaderboardMenuBehaviour* board = missionLeaderboardMenuBehaviour.Get())
        board->Show(shootingRangeCourse);
    // The board never enters the history: back pops the second launch entry and shows the panel.
    folderHistory.emplace_back(missionLaunchMenu.Get());
    // From here the current page and the top of the history differ: the board is current, while
    // the history reads types, courses, launch, launch.
    currentFolder = missionLeaderboardMenuBehaviour.Get();
    isBusy = false;
    UpdateBackButton();
}

// Undoes the hiding done in HandleLeaderboardRequested when the board closes, and skips the root
// in the same way.
void CourseSelectMenuBehaviour::BringBackOtherFolders() {
    for (std::size_t index = 1; index < folderHistory.size(); ++index)
        if (AbstractUiFolder* page = folderHistory[index].Get())
            page->ShowAsync(UiAnimationType::Fast).Forget(page);
}

void CourseSelectMenuBehaviour::HandleMenuReopened(bool isFolderStatePersistent) {
    ReopenFlow(isFolderStatePersistent).Forget(this);
}

Smeltry::Task<> CourseSelectMenuBehaviour::ReopenFlow(bool isFolderStatePersistent) {
    // With true, Show takes the restoring path and the history stays. With false the pages are
    // closed and Show starts again from the root.
    shouldKeepGoingFromWhereLeft = isFolderStatePersistent;
    if (isFolderStatePersistent) {
        Show();
        co_return;
    }
    // Walks a copy, because each await lets other code run that may change folderHistory. The
    // pages close from the top down, for three pages 2, 1, 0, and an empty history skips the loop.
    const std::vector<Smeltry::Ref<AbstractUiFolder>> pages = folderHistory;
    for (std::size_t index = pages.size(); index-- > 0;)
        if (AbstractUiFolder* page = pages[index].Get()) co_await page->HideAsync(UiAnimationType::Fast);
    folderHistory.clear();
    Show();
}

// --- course-type tiles ---------------------------------------------------------------------------

void CourseTypeUiItem::Describe(Smeltry::TypeBuilder<CourseTypeUiItem>& t) {
    t.Field("folder", &CourseTypeUiItem::folder);
    t.Method("HandleClick", &CourseTypeUiItem::HandleClick);
}

// A type is open as soon as one of its courses is unlocked, and shows the new icon if an unlocked
// course is not completed. With one course unlocked and completed and the other locked, the tile
// is open without the icon. Both start as false, so a type with no page, or with no saved records,
// stays locked.
void CourseTypeUiItem::Refresh() {
    isUnlocked = false;
    SetObjectActive(newIcon, false);
    if (const CourseFolder* page = folder.Get()) {
        for (const auto& tile : page->Courses()) {
            const CourseUiItem* item = tile.Get();
            const AbstractShootingRangeCourse* course =
                item != nullptr ? item->ShootingRangeCourse() : nullptr;
            Save::ShootingRangeDataEntry record;
            if (course == nullptr || !MenuFormat::TryGetRecord(course->CourseConfig(), record)) continue;
            if (!record.IsUnlocked()) continue;
            isUnlocked = true;
            if (!record.IsCompleted()) SetObjectActive(newIcon, true);
        }
    }
    if (Smeltry::Image* image = buttonImage.Get())
        image->SetSprite(isUnlocked ? normalSprite.Get() : hoveredSpriteLocked.Get());
    if (Smeltry::Image* lock = lockIcon.Get()) lock->GetTrellin()->SetActive(!isUnlocked);
}

void CourseTypeUiItem::HandleClick() {
    // A click has three outcomes: an interactable but locked tile plays the reject sound, an
    // interactable open one opens its page, and one that is not interactable goes back.
    if (isInteractable && !isUnlocked) {
        Smeltry::AudioEngine::PostEvent(WiseIds::EVENTS::PLAY_SFX_UI_REJECT, GetTrellin());
        return;
    }
    if (isInteractable) {
        leagueAkEvent.Post(GetTrellin());
        // The listeners hear of the click before the page is opened, because opening makes the
        // types page hide, and that hide works from the selected tile.
        OnLeagueClicked.Invoke(positionIdx);
        if (Hub::UI::AbstractFolderedHubMenu* owner = missionSelect.Get())
            owner->HandleOpenFolderRequested(folder.Get());
    } else if (Hub::UI::AbstractFolderedHubMenu* owner = missionSelect.Get()) {
        // The chosen tile standing at the head of the row acts as back.
        owner->HandleBackRequested();
    }
    SetObjectActive(highlight, false);
}

void CourseTypeUiItem::Hide() {
    GetTrellin()->SetActive(false);
}

void CourseTypeUiItem::Show() {
    GetTrellin()->SetActive(true);
}

// --- the course-types page -----------------------------------------------------------------------

void CourseTypesFolder::Describe(Smeltry::TypeBuilder<CourseTypesFolder>& t) {
    t.Field("canvasAnimator", &CourseTypesFolder::canvasAnimator);
    t.Field("courseTypes", &CourseTypesFolder::courseTypes);
}

void CourseTypesFolder::Awake() {
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
    for (const auto& tile : courseTypes) {
        if (CourseTypeUiItem* item = tile.Get())
            item->OnLeagueClicked.Add(this, &CourseTypesFolder::HandleTypeClicked);
    }
}

void CourseTypesFolder::HandleSceneInitialized() {
    RefreshUnlockedCourseUiButtons();
}

void CourseTypesFolder::RefreshUnlockedCourseUiButtons() {
    for (const auto& typeTile : courseTypes) {
        CourseTypeUiItem* type = typeTile.Get();
        if (type == nullptr) continue;
        if (const CourseFolder* page = type->Folder()) {
            for (const auto& tile : page->Courses()) {
                CourseUiItem* course = tile.Get();
                if (course == nullptr) continue;
                // One course that throws is logged and still refreshed, and the loop goes on, so
                // it cannot keep the other tiles from being brought up to date.
                try {
                    course->TryUnlock();
                } catch (const std::exception& error) {
                    Smeltry::Debug::LogException(error, course);
                }
                course->Refresh();
            }
        }
        // Comes after the type's courses, since it reads records that TryUnlock may just have
        // changed.
        type->Refresh();
    }
}

void CourseTypesFolder::SetOthersShown(bool shown) {
    for (std::size_t index = 0; index < courseTypes.size(); ++index) {
        CourseTypeUiItem* tile = courseTypes[index].Get();
        // The selected tile is skipped both ways, as the slides handle it. If the index matches no
        // tile, the call applies to the whole row.
        if (tile == nullptr || static_cast<int>(index) == selectedLeagueIndex) continue;
        if (shown) {
            tile->Show();
        } else {
            tile->Hide();
        }
    }
}

CourseTypeUiItem* CourseTypesFolder::SelectedType() const {
    // The cast turns a negative index such as -1 into a huge number, so one comparison rejects
    // both "none selected" and an index past the end.
    return static_cast<std::size_t>(selectedLeagueIndex) < courseTypes.size()
               ? courseTypes[static_cast<std::size_t>(selectedLeagueIndex)].Get()
               : nullptr;
}

Smeltry::Task<> CourseTypesFolder::ShowAsync(UiAnimationType type) {
    // Runs on each show, so courses unlocked since the last visit appear at once.
    RefreshUnlockedCourseUiButtons();
    // Going forward left this page's canvas up and only hid the other tiles, so coming back needs
    // no fade: the others return and the chosen tile slides home. It becomes interactable after
    // the slide; until then a click on it still means back.
    if (type == UiAnimationType::Backward) {
        SetOthersShown(true);
        if (missionsMoveOutAnimation) co_await Utils::AsyncUtils::PlayNow(*missionsMoveOutAnimation);
        if (CourseTypeUiItem* selected = SelectedType()) selected->SetInteractable(true);
        co_return;
    }
    if (Hub::UI::CanvasAnimator* canvas = canvasAnimator.Get()) co_await canvas->ShowAsync();
}

Smeltry::Task<> CourseTypesFolder::HideAsync(UiAnimationType type) {
    CourseTypeUiItem* selected = SelectedType();
    if (type == UiAnimationType::Forward) {
        SetOthersShown(false);
        const CourseTypeUiItem* first = courseTypes.empty() ? nullptr : courseTypes.front().Get();
        // With no selected tile, or no first tile to give the target position, there is nothing to
        // slide; the others are already hidden.
        if (selected == nullptr || first == nullptr) co_return;
        selected->SetInteractable(false);
        Smeltry::Transform* moved = selected->GetTrellin()->GetTransform();
        const glm::vec3 own = moved->LocalPosition();
        // The first tile's place is the head of the row. Its position can be read even though the
        // tile may have just been hidden.
        const glm::vec3 slot = first->GetTrellin()->GetTransform()->LocalPosition();
        // Both slides are built now, because the start depends on the tile that was picked. The
        // second is the same path reversed and is kept for ShowAsync(Backward). If the first tile
        // was picked, both ends are equal and it stays in place.
        missionsMoveInAnimation = TileSlide(moved, own, slot);
        missionsMoveOutAnimation = TileSlide(moved, slot, own);
        co_await Utils::AsyncUtils::PlayNow(*missionsMoveInAnimation);
        co_return;
    }
    // The page is being left altogether, so the row goes back to its resting state before the
    // fade: the others shown, the chosen tile put home without a slide and clickable again. The
    // next show then finds it in order.
    SetOthersShown(true);
    if (missionsMoveOutAnimation) missionsMoveOutAnimation->FastForward();
    if (selected != nullptr) selected->SetInteractable(true);
    if (Hub::UI::CanvasAnimator* canvas = canvasAnimator.Get()) co_await canvas->HideAsync();
}

// --- a course page -------------------------------------------------------------------------------

void CourseFolder::Describe(Smeltry::TypeBuilder<CourseFolder>& t) {
    t.Field("canvasAnimator", &CourseFolder::canvasAnimator);
    t.Field("courses", &CourseFolder::courses);
    t.Field("transforms", &CourseFolder::transforms);
}

CourseFolder::CourseFolder() = default;
CourseFolder::~CourseFolder() = default;

void CourseFolder::Awake() {
    for (const auto& tile : courses) {
        if (CourseUiItem* item = tile.Get())
            item->OnMissionClicked.Add(this, &CourseFolder::HandleCourseClicked);
    }
    missionsMoveInAnimation = std::make_shared<VORN::Tween::ParalleledAnimation>();
    missionsMoveOutAnimation = std::make_shared<VORN::Tween::ParalleledAnimation>();
    missionsMoveInAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    missionsMoveOutAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    const Smeltry::RectTransform* last = transforms.empty() ? nullptr : transforms.back().Get();
    // Without a last slot there is no starting point, and the two animations stay empty.
    if (last == nullptr) return;
    // Every tile comes in from the same point, beyond the last slot.
    const glm::vec3 start =
        last->GetTrellin()->GetTransform()->LocalPosition() + glm::vec3(MISSIONS_INITIAL_OFFSET, 0.0f, 0.0f);
    // Slots and tiles are paired by index up to the shorter list: five slots and three courses
    // give three slides. A pair with a missing half is skipped.
    for (std::size_t index = 0; index < std::min(transforms.size(), courses.size()); ++index) {
        Smeltry::RectTransform* slot = transforms[index].Get();
        if (slot == nullptr || courses[index].Get() == nullptr) continue;
        Smeltry::Transform* moved = slot->GetTrellin()->GetTransform();
        // Read in Awake, before a slide of this page has moved the slot, so it is the resting
        // place that moving in ends at and moving out starts from.
        const glm::vec3 own = moved->LocalPosition();
        const Smeltry::Ref<CourseUiItem> tile = courses[index];
        missionsMoveInAnimation->Add(std::make_shared<VORN::Tween::MoveAnimation>(
            moved, start, own, MOVE_IN_DURATION, VORN::Tween::Easings::Ease::Sine::InOut));
        // ShowAsync(Forward) hides the tiles first, so this call is what shows them again. It
        // holds a reference, as the tile may be gone by the time the animation plays.
        missionsMoveInAnimation->Add(std::make_shared<VORN::Tween::FunctionCallAnimation>([tile] {
            if (CourseUiItem* item = tile.Get()) item->Show();
        }));
        missionsMoveOutAnimation->Add(std::make_shared<VORN::Tween::MoveAnimation>(
            moved, own, start, MOVE_OUT_DURATION, VORN::Tween::Easings::Ease::Sine::InOut));
        missionsMoveOutAnimation->Add(std::make_shared<VORN::Tween::FunctionCallAnimation>([tile] {
            if (CourseUiItem* item = tile.Get()) item->Hide();
        }));
    }
}

void CourseFolder::OnDestroy() {
    // The animations run on a shared driver that does not end with the page, so one left playing
    // would go on moving objects that are being destroyed.
    if (missionsMoveInAnimation && missionsMoveInAnimation->IsPlaying()) missionsMoveInAnimation->Abort();
    if (missionsMoveOutAnimation && missionsMoveOutAnimation->IsPlaying()) missionsMoveOutAnimation->Abort();
    if (launchMenuMoveInAnimation) launchMenuMoveInAnimation->Abort();
    if (launchMenuMoveOutAnimation) launchMenuMoveOutAnimation->Abort();
}

CourseUiItem* CourseFolder::GetCurrentMissionUiItem() const {
    // Null when the index is negative or past the end, through the same unsigned comparison as in
    // SelectedType.
    return static_cast<std::size_t>(selectedCourseIndex) < courses.size()
               ? courses[static_cast<std::size_t>(selectedCourseIndex)].Get()
               : nullptr;
}

void CourseFolder::SetOthersShown(bool shown) {
    for (std::size_t index = 0; index < courses.size(); ++index) {
        CourseUiItem* tile = courses[index].Get();
        if (tile == nullptr || static_cast<int>(index) == selectedCourseIndex) continue;
        if (shown) {
            tile->Show();
        } else {
            tile->Hide();
        }
    }
}

Smeltry::Task<> CourseFolder::ShowAsync(UiAnimationType type) {
    CourseUiItem* selected = GetCurrentMissionUiItem();
    switch (type) {
        case UiAnimationType::Forward:
            // The canvas appears at once because the entrance here is the tiles' slide, not a
            // fade.
            if (Hub::UI::CanvasAnimator* canvas = canvasAnimator.Get()) canvas->ShowInstant();
            for (const auto& tile : courses)
                if (CourseUiItem* item = tile.Get()) item->Hide();
            co_await Smeltry::NextFrame();
            // The slide brings each tile to its own slot, wherever the last visit left it.
            if (missionsMoveInAnimation && missionsMoveInAnimation->IsValid()) {
                missionsMoveInAnimation->Play();
            } else {
                // The tiles were hidden above, so with no usable slide they have to be shown
                // directly.
                for (const auto& tile : courses)
                    if (CourseUiItem* item = tile.Get()) item->Show();
            }
            // Looked up again instead of using selected, since the selection may have changed
            // during the frame waited above.
            if (CourseUiItem* chosen = GetCurrentMissionUiItem()) {
                chosen->SetInteractable(true);
                chosen->UpdateHoveredState();
            }
            // Play returns at once, so the wait is done here; the task then lasts as long as the
            // slide for a caller that awaits it.
            co_await Smeltry::WaitWhile(
                [this] { return missionsMoveInAnimation && missionsMoveInAnimation->IsPlaying(); });
            break;
        case UiAnimationType::Backward:
            // Return from the launch panel: the chosen tile closes its panel, the others come back
            // and the tile slides home. The slide exists only if HideAsync(Forward) built it, and
            // the tile takes clicks again once it has ended.
            if (selected != nullptr) selected->ClosePanel();
            SetOthersShown(true);
            if (launchMenuMoveOutAnimation) co_await Utils::AsyncUtils::PlayNow(*launchMenuMoveOutAnimation);
            if (selected != nullptr) {
                selected->SetInteractable(true);
                selected->UpdateHoveredState();
            }
            break;
        case UiAnimationType::Fast:
            // Restores the page as it stands beside an open launch panel: the chosen tile shown
            // with its panel open and not interactable, the others hidden, and the tile moved to
            // the launch spot again.
            if (selected != nullptr) {
                selected->Show();
                selected->OpenPanel();
                selected->SetInteractable(false);
            }
            SetOthersShown(false);
            if (Hub::UI::CanvasAnimator* canvas = canvasAnimator.Get()) canvas->Show();
            if (launchMenuMoveInAnimation) co_await Utils::AsyncUtils::PlayNow(*launchMenuMoveInAnimation);
            break;
    }
}

Smeltry::Task<> CourseFolder::HideAsync(UiAnimationType type) {
    CourseUiItem* selected = GetCurrentMissionUiItem();
    switch (type) {
        case UiAnimationType::Forward: {
            // The canvas is left up, because the chosen tile stays in view next to the launch
            // panel.
            SetOthersShown(false);
            if (selected == nullptr) break;
            selected->SetInteractable(false);
            Smeltry::Transform* moved = selected->GetTrellin()->GetTransform();
            const glm::vec3 own = moved->LocalPosition();
            // The launch spot is midway between the page's first two slots; a page of one slot
            // has none, and its tile stays where it is.
            glm::vec3 spot = own;
            const Smeltry::RectTransform* first = transforms.size() > 1 ? transforms[0].Get() : nullptr;
            const Smeltry::RectTransform* second = transforms.size() > 1 ? transforms[1].Get() : nullptr;
            // With the first two slots at x 0 and 300, the tile goes to x 150.
            if (first != nullptr && second != nullptr)
                spot = (first->GetTrellin()->GetTransform()->LocalPosition() +
                        second->GetTrellin()->GetTransform()->LocalPosition()) *
                       0.5f;
            // Built for each launch, because the start depends on the chosen tile. The reverse
            // slide is kept for ShowAsync(Backward).
            launchMenuMoveInAnimation = TileSlide(moved, own, spot);
            launchMenuMoveOutAnimation = TileSlide(moved, spot, own);
            co_await Utils::AsyncUtils::PlayNow(*launchMenuMoveInAnimation);
            break;
        }
        case UiAnimationType::Backward:
            // Awaited before the canvas is dropped, or the slide out would not be seen.
            if (missionsMoveOutAnimation && missionsMoveOutAnimation->IsValid())
                co_await Utils::AsyncUtils::PlayNow(*missionsMoveOutAnimation);
            if (Hub::UI::CanvasAnimator* canvas = canvasAnimator.Get()) canvas->HideInstant();
            break;
        case UiAnimationType::Fast:
            if (selected != nullptr) selected->ClosePanel();
            SetOthersShown(true);
            // Jumps a slide still under way to its end, so the tile is not left halfway to the
            // launch spot.
            if (launchMenuMoveInAnimation) launchMenuMoveInAnimation->FastForward();
            if (Hub::UI::CanvasAnimator* canvas = canvasAnimator.Get()) canvas->Hide();
            break;
    }
}

}  // namespace Grimhollow::ShootingRange
