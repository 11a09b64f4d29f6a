/*
 * Runs a folder of mission tiles spread over pages, and animates it on the way to and from the
 * launch panel. Awake gathers the tiles of all pages, builds the slides that bring them in and
 * out, and leaves one page showing. UpdateCurrentPage caches that page's tiles and slots and has
 * to follow each change of currentPageIndex, as the show and hide steps work from the cache. A
 * click stores the tile's index, HideAsync moves that tile towards the launch panel, and ShowAsync
 * later plays the reverse move.
 */
#include "hub/mission_select/mission_folder.h"

#include "engine/async/waits.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "foundation/game_utils/async_utils.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/function_call_animation.h"
#include "foundation/tween/move_animation.h"
#include "foundation/tween/paralleled_animation.h"
#include "foundation/tween/ui_fade_animation.h"
#include "hub/mission_select/mission_ui_item.h"
#include "hub/ui/canvas_animator.h"

namespace Grimhollow::Hub::MissionSelect {

namespace {

// Returns null for an empty slot, which callers test before they read a position.
Smeltry::Transform* SlotTransform(const Smeltry::Ref<Smeltry::RectTransform>& slot) {
    const Smeltry::RectTransform* rect = slot.Get();
    return rect != nullptr ? rect->GetTrellin()->GetTransform() : nullptr;
}

// Slides share one duration and easing, so the tiles of a parallel group set off and arrive
// together.
std::shared_ptr<VORN::Tween::MoveAnimation> SlideTile(Smeltry::Transform* tile, const glm::vec3& from,
                                                      const glm::vec3& to) {
    return std::make_shared<VORN::Tween::MoveAnimation>(tile, from, to, MissionFolder::MOVE_IN_DURATION,
                                                        VORN::Tween::Easings::Ease::Sine::InOut);
}

void SetButtonObjectActive(const Smeltry::Ref<Smeltry::Button>& button, bool active) {
    if (Smeltry::Button* found = button.Get()) found->GetTrellin()->SetActive(active);
}

}  // namespace

MissionUiItemData::MissionUiItemData(MissionUiItem* tile, Smeltry::RectTransform* slot)
    : mission(tile), transform(slot) {}

void MissionUiItemData::Describe(Smeltry::TypeBuilder<MissionUiItemData>& t) {
    t.Field("mission", &MissionUiItemData::mission);
    t.Field("transform", &MissionUiItemData::transform);
}

// ---- pages

void MissionFolderPage::Describe(Smeltry::TypeBuilder<MissionFolderPage>& t) {
    t.Field("canvasGroup", &MissionFolderPage::canvasGroup);
    t.Field("missionUiItems", &MissionFolderPage::missionUiItems);
}

MissionFolderPage::MissionFolderPage() = default;
MissionFolderPage::~MissionFolderPage() = default;

// A page without a canvas group gets no fade tweens. HidePage and ShowPage then skip the fade but
// still hide or show the tiles and call onComplete.
void MissionFolderPage::Awake() {
    if (Smeltry::CanvasGroup* group = canvasGroup.Get()) {
        pageFadeInAnimation = std::make_shared<VORN::Tween::UIFadeAnimation>(
            group, 0.0f, 1.0f, ANIMATION_FADE_TIME, VORN::Tween::Easings::Ease::Sine::InOut);
        pageFadeOutAnimation = std::make_shared<VORN::Tween::UIFadeAnimation>(
            group, 1.0f, 0.0f, ANIMATION_FADE_TIME, VORN::Tween::Easings::Ease::Sine::InOut);
    }
}

void MissionFolderPage::OnDestroy() {
    if (pageFadeInAnimation) pageFadeInAnimation->Abort();
    if (pageFadeOutAnimation) pageFadeOutAnimation->Abort();
}

// Empty slots are left out, so an index into the result counts filled slots and is not the slot's
// number on the page.
std::vector<MissionUiItem*> MissionFolderPage::GetMissions() const {
    std::vector<MissionUiItem*> missions;
    for (const MissionUiItemData& slot : missionUiItems)
        if (MissionUiItem* tile = slot.Mission()) missions.push_back(tile);
    return missions;
}

// Lists a slot only if it has both a tile and a transform. The result lines up by index with
// GetMissions as long as each filled slot has its transform, and the folder relies on that
// pairing.
std::vector<Smeltry::RectTransform*> MissionFolderPage::GetMissionTransforms() const {
    std::vector<Smeltry::RectTransform*> transforms;
    for (const MissionUiItemData& slot : missionUiItems)
        if (slot.Mission() != nullptr && slot.Transform() != nullptr) transforms.push_back(slot.Transform());
    return transforms;
}

// Input is switched off before the fade, so a page on its way out takes no clicks. The fade in is
// aborted first because both fades drive the same canvas group.
Smeltry::Task<> MissionFolderPage::HidePage(Smeltry::Action onComplete) {
    for (MissionUiItem* tile : GetMissions()) tile->Hide();
    if (pageFadeInAnimation) pageFadeInAnimation->Abort();
    if (Smeltry::CanvasGroup* group = canvasGroup.Get()) {
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    if (pageFadeOutAnimation) co_await Utils::AsyncUtils::PlayNow(*pageFadeOutAnimation);
    if (onComplete) onComplete();
}

Smeltry::Task<> MissionFolderPage::ShowPage(Smeltry::Action onComplete) {
    for (MissionUiItem* tile : GetMissions()) tile->Show();
    if (pageFadeOutAnimation) pageFadeOutAnimation->Abort();
    if (pageFadeInAnimation) co_await Utils::AsyncUtils::PlayNow(*pageFadeInAnimation);
    // Input comes back only after the fade has been awaited, the reverse of the order in HidePage.
    if (Smeltry::CanvasGroup* group = canvasGroup.Get()) {
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
    if (onComplete) onComplete();
}

// ---- the folder

void MissionFolder::Describe(Smeltry::TypeBuilder<MissionFolder>& t) {
    t.Field("canvasAnimator", &MissionFolder::canvasAnimator);
    t.Field("missionFolderPages", &MissionFolder::missionFolderPages);
    t.Field("nextPageButton", &MissionFolder::nextPageButton);
    t.Field("previousPageButton", &MissionFolder::previousPageButton);
    t.Field("pageButtonEvent", &MissionFolder::pageButtonEvent);
}

MissionFolder::MissionFolder() = default;
MissionFolder::~MissionFolder() = default;

// Joins the tiles of the pages in page order. Transforms walks the pages the same way, which is
// what lets Awake pair the two lists by index.
std::vector<MissionUiItem*> MissionFolder::Missions() const {
    std::vector<MissionUiItem*> missions;
    for (const auto& page : missionFolderPages)
        if (const MissionFolderPage* shown = page.Get())
            for (MissionUiItem* tile : shown->GetMissions()) missions.push_back(tile);
    return missions;
}

std::vector<Smeltry::RectTransform*> MissionFolder::Transforms() const {
    std::vector<Smeltry::RectTransform*> transforms;
    for (const auto& page : missionFolderPages)
        if (const MissionFolderPage* shown = page.Get())
            for (Smeltry::RectTransform* slot : shown->GetMissionTransforms()) transforms.push_back(slot);
    return transforms;
}

// Looks the cached references up again on each call and leaves out those that no longer find a
// tile, so callers need no null test.
std::vector<MissionUiItem*> MissionFolder::CurrentPageMissions() const {
    std::vector<MissionUiItem*> missions;
    for (const auto& tile : currentPageMissions)
        if (MissionUiItem* found = tile.Get()) missions.push_back(found);
    return missions;
}

// Wires the buttons and tiles, builds the slides from the slots' resting places, and then hides
// the pages that are not current. The slot positions are read once, before any slide has moved
// them.
void MissionFolder::Awake() {
    const std::vector<MissionUiItem*> missions = Missions();
    const int count = static_cast<int>(missions.size());
    // Rounds up to whole pages: PAGE_MAX_ELEMENT_COUNT tiles give one page, and one tile more
    // gives two.
    pageCount = (count - 1) / PAGE_MAX_ELEMENT_COUNT + 1;
    if (Smeltry::Button* next = nextPageButton.Get())
        next->onClick.Add(this, &MissionFolder::HandleNextPageButtonClicked);
    if (Smeltry::Button* previous = previousPageButton.Get())
        previous->onClick.Add(this, &MissionFolder::HandlePrevPageButtonClicked);
    for (MissionUiItem* tile : missions)
        tile->OnMissionClicked.Add(this, &MissionFolder::HandleMissionClicked);

    // Both groups are created even if there are no slots, because ShowAsync uses the move-in group
    // without a null test and asks IsValid instead.
    missionsMoveInAnimation = std::make_shared<VORN::Tween::ParalleledAnimation>();
    missionsMoveOutAnimation = std::make_shared<VORN::Tween::ParalleledAnimation>();
    const std::vector<Smeltry::RectTransform*> transforms = Transforms();
    if (!transforms.empty()) {
        // All tiles share one starting point, MISSIONS_INITIAL_OFFSET to the side of the last
        // slot. They fan out from it to their own places and gather there again when they leave.
        const glm::vec3 start = transforms.back()->GetTrellin()->GetTransform()->LocalPosition() +
                                glm::vec3(MISSIONS_INITIAL_OFFSET, 0.0f, 0.0f);
        // The lists can differ in length when a tile's slot has no transform, so the loop stops at
        // the shorter one.
        const std::size_t slots = std::min(transforms.size(), missions.size());
        for (std::size_t i = 0; i < slots; ++i) {
            Smeltry::Transform* tile = transforms[i]->GetTrellin()->GetTransform();
            const glm::vec3 own = tile->LocalPosition();
            // The callbacks are kept by the tweens well after Awake returns, so they hold a
            // reference that is looked up when they run, not a plain pointer to the tile.
            const Smeltry::Ref<MissionUiItem> shown(missions[i]);
            missionsMoveInAnimation->Add(SlideTile(tile, start, own));
            missionsMoveInAnimation->Add(std::make_shared<VORN::Tween::FunctionCallAnimation>([shown] {
                if (MissionUiItem* found = shown.Get()) found->Show();
            }));
            missionsMoveOutAnimation->Add(SlideTile(tile, own, start));
            missionsMoveOutAnimation->Add(std::make_shared<VORN::Tween::FunctionCallAnimation>([shown] {
                if (MissionUiItem* found = shown.Get()) found->Hide();
            }));
        }
    }
    // The other pages are hidden without waiting, each fade running on its own. The current page
    // is skipped, so its canvas group keeps the state it has in the scene.
    for (int i = 0; i < static_cast<int>(missionFolderPages.size()); ++i) {
        if (i == currentPageIndex) continue;
        if (MissionFolderPage* page = missionFolderPages[static_cast<std::size_t>(i)].Get())
            page->HidePage().Forget(page);
    }
    UpdateCurrentPage();
    UpdatePageButtonsActive();
}

void MissionFolder::OnDestroy() {
    if (Smeltry::Button* next = nextPageButton.Get())
        next->onClick.Remove(this, &MissionFolder::HandleNextPageButtonClicked);
    if (Smeltry::Button* previous = previousPageButton.Get())
        previous->onClick.Remove(this, &MissionFolder::HandlePrevPageButtonClicked);
    if (missionsMoveInAnimation && missionsMoveInAnimation->IsPlaying()) missionsMoveInAnimation->Abort();
    if (missionsMoveOutAnimation && missionsMoveOutAnimation->IsPlaying()) missionsMoveOutAnimation->Abort();
    // The launch menu slides exist only after a forward HideAsync has built them.
    if (launchMenuMoveInAnimation) launchMenuMoveInAnimation->Abort();
    if (launchMenuMoveOutAnimation) launchMenuMoveOutAnimation->Abort();
}

// The slot is used as an index into the current page's tiles, not into the whole folder, so a tile
// has to report its place on its own page.
void MissionFolder::HandleMissionClicked(int slot) {
    selectedMissionIndex = slot;
}

// The caches are emptied first, so an index out of range or a missing page leaves them empty and
// the loops over the current page do nothing.
void MissionFolder::UpdateCurrentPage() {
    currentPageMissions.clear();
    currentPageTransforms.clear();
    if (currentPageIndex < 0 || currentPageIndex >= static_cast<int>(missionFolderPages.size())) return;
    MissionFolderPage* page = missionFolderPages[static_cast<std::size_t>(currentPageIndex)].Get();
    if (page == nullptr) return;
    page->GetTrellin()->SetActive(true);
    for (MissionUiItem* tile : page->GetMissions()) currentPageMissions.emplace_back(tile);
    for (Smeltry::RectTransform* slot : page->GetMissionTransforms())
        currentPageTransforms.emplace_back(slot);
}

// With three pages, index 0 shows only the next button, index 1 shows both and index 2 only the
// previous one. A single page shows neither.
void MissionFolder::UpdatePageButtonsActive() {
    SetButtonObjectActive(previousPageButton, currentPageIndex > 0);
    SetButtonObjectActive(nextPageButton, currentPageIndex < pageCount - 1);
}

void MissionFolder::HidePageButtons() {
    SetButtonObjectActive(previousPageButton, false);
    SetButtonObjectActive(nextPageButton, false);
}

void MissionFolder::SetPageButtonsInteractable(bool value) {
    if (Smeltry::Button* next = nextPageButton.Get()) next->SetInteractable(value);
    if (Smeltry::Button* previous = previousPageButton.Get()) previous->SetInteractable(value);
}

// Reaches the current page only; tiles on other pages keep the flag they had.
void MissionFolder::SetMissionsInteractable(bool value) {
    for (MissionUiItem* tile : CurrentPageMissions()) tile->SetInteractable(value);
}

// Has to come after SetMissionsInteractable(true), because a tile that is still disabled ignores
// UpdateHoveredState.
void MissionFolder::UpdateMissionsHovered() {
    for (MissionUiItem* tile : CurrentPageMissions()) tile->UpdateHoveredState();
}

// The range test matters because ChangePage adds its step without checking it.
void MissionFolder::HandleNextPageButtonClicked() {
    if (currentPageIndex >= pageCount - 1) return;
    // A second click while the page changes finds the buttons no longer interactable.
    if (const Smeltry::Button* next = nextPageButton.Get(); next != nullptr && !next->IsInteractable())
        return;
    ChangePage(1).Forget(this);
}

void MissionFolder::HandlePrevPageButtonClicked() {
    if (currentPageIndex <= 0) return;
    if (const Smeltry::Button* previous = previousPageButton.Get();
        previous != nullptr && !previous->IsInteractable())
        return;
    ChangePage(-1).Forget(this);
}

// Fades the shown page out, moves the index and then fades the new page in. The buttons are
// disabled before the first wait and enabled after the last, so the click handlers start no second
// change in between. Until the old page is gone, currentPageIndex and the caches still describe
// it.
Smeltry::Task<> MissionFolder::ChangePage(int step) {
    SetPageButtonsInteractable(false);
    pageButtonEvent.Post(GetTrellin());
    const auto shownIndex = static_cast<std::size_t>(currentPageIndex);
    if (shownIndex < missionFolderPages.size())
        if (MissionFolderPage* shown = missionFolderPages[shownIndex].Get()) co_await shown->HidePage();
    currentPageIndex += step;
    // Must follow the index change and come before the buttons are updated and the page is shown,
    // since it activates the new page's object and refills the caches.
    UpdateCurrentPage();
    UpdatePageButtonsActive();
    const auto nextIndex = static_cast<std::size_t>(currentPageIndex);
    if (nextIndex < missionFolderPages.size())
        if (MissionFolderPage* next = missionFolderPages[nextIndex].Get()) co_await next->ShowPage();
    SetPageButtonsInteractable(true);
}

// Forward slides the tiles in, Backward returns from the launch panel to the list, and the
// remaining type brings the folder up with the selected tile already open. The page buttons return
// in the first two cases and are left hidden in the last.
Smeltry::Task<> MissionFolder::ShowAsync(UI::UiAnimationType type) {
    const std::vector<MissionUiItem*> shownPage = CurrentPageMissions();
    // A negative index turns into a very large unsigned value, so it fails the size comparisons
    // below and counts as no selection.
    const auto selected = static_cast<std::size_t>(selectedMissionIndex);
    if (type == UI::UiAnimationType::Forward) {
        if (UI::CanvasAnimator* canvas = canvasAnimator.Get()) canvas->ShowInstant();
        // The tiles begin hidden, and the callbacks in the move-in group show them again, so that
        // none stands in its slot before the slide.
        for (MissionUiItem* tile : Missions()) tile->HideInstant();
        // A fast hide (the menu closed on this page) left the page's other tiles inactive.
        for (MissionUiItem* tile : shownPage) tile->GetTrellin()->SetActive(true);
        co_await Smeltry::NextFrame();
        if (missionsMoveInAnimation->IsValid()) missionsMoveInAnimation->Play();
        SetMissionsInteractable(false);
        // No shared handle is kept in this frame: the member owns the tween for as long as it lives.
        co_await Smeltry::WaitWhile([this] { return missionsMoveInAnimation->IsPlaying(); });
        // The tiles are enabled before the hover check, which then picks up a pointer that came to
        // rest on a tile during the slide.
        SetMissionsInteractable(true);
        UpdateMissionsHovered();
        UpdatePageButtonsActive();
    } else if (type == UI::UiAnimationType::Backward) {
        // The selected tile only closes its panel, as it stayed visible. The others were
        // deactivated by HideAsync and have to be active again before they are shown.
        for (std::size_t i = 0; i < shownPage.size(); ++i) {
            if (i == selected) {
                shownPage[i]->ClosePanel();
            } else {
                shownPage[i]->GetTrellin()->SetActive(true);
                shownPage[i]->Show();
            }
        }
        SetMissionsInteractable(false);
        // This is the reverse of the slide built by the last forward HideAsync, and it is null if
        // there has been none.
        if (launchMenuMoveOutAnimation) co_await Utils::AsyncUtils::PlayNow(*launchMenuMoveOutAnimation);
        SetMissionsInteractable(true);
        UpdateMissionsHovered();
        UpdatePageButtonsActive();
    } else {
        for (MissionUiItem* tile : Missions()) {
            // The size test comes first because shownPage may be empty or the index out of range;
            // then all tiles are simply hidden.
            if (selected < shownPage.size() && tile == shownPage[selected]) {
                tile->Show();
                tile->OpenPanel();
                // The open tile is disabled so that passing over it does not play the hover slide
                // and sound.
                tile->SetInteractable(false);
            } else {
                tile->Hide();
            }
        }
        if (UI::CanvasAnimator* canvas = canvasAnimator.Get()) canvas->Show();
        if (launchMenuMoveInAnimation) co_await Utils::AsyncUtils::PlayNow(*launchMenuMoveInAnimation);
    }
}

Smeltry::Task<> MissionFolder::HideAsync(UI::UiAnimationType type) {
    // All three types hide the page buttons first. UpdatePageButtonsActive brings them back once
    // the folder is shown as a list again.
    HidePageButtons();
    const std::vector<MissionUiItem*> shownPage = CurrentPageMissions();
    const auto selected = static_cast<std::size_t>(selectedMissionIndex);
    if (type == UI::UiAnimationType::Backward) {
        SetMissionsInteractable(false);
        if (missionsMoveOutAnimation && missionsMoveOutAnimation->IsValid())
            co_await Utils::AsyncUtils::PlayNow(*missionsMoveOutAnimation);
        // The canvas can go at once, since the tiles have already slid out and been hidden by the
        // move-out group.
        if (UI::CanvasAnimator* canvas = canvasAnimator.Get()) canvas->HideInstant();
    } else if (type == UI::UiAnimationType::Forward) {
        if (selected >= shownPage.size() || selected >= currentPageTransforms.size()) co_return;
        Smeltry::Transform* chosen = SlotTransform(currentPageTransforms[selected]);
        if (chosen == nullptr) co_return;
        // The tile's place is read before it moves, because the return slide has to end exactly
        // there.
        const glm::vec3 from = chosen->LocalPosition();
        glm::vec3 to = from;
        // A page of one tile has no second slot to meet halfway: its tile stays where it is.
        if (currentPageTransforms.size() >= 2) {
            const Smeltry::Transform* first = SlotTransform(currentPageTransforms[0]);
            const Smeltry::Transform* second = SlotTransform(currentPageTransforms[1]);
            if (first != nullptr && second != nullptr)
                to = (first->LocalPosition() + second->LocalPosition()) * 0.5f;
        }
        // Built anew for each selection, since the start depends on the chosen slot. Both are kept
        // as members because ShowAsync plays the return slide in a later call.
        launchMenuMoveInAnimation = SlideTile(chosen, from, to);
        launchMenuMoveOutAnimation = SlideTile(chosen, to, from);
        // The other tiles are deactivated as well as hidden, so ShowAsync has to activate them
        // again before the list can reappear.
        for (std::size_t i = 0; i < shownPage.size(); ++i) {
            if (i == selected) continue;
            shownPage[i]->Hide();
            shownPage[i]->GetTrellin()->SetActive(false);
        }
        shownPage[selected]->SetInteractable(false);
        co_await Utils::AsyncUtils::PlayNow(*launchMenuMoveInAnimation);
    } else {
        // Used when the menu closes while a tile is open: the selected tile closes its panel and
        // hides but its object stays active, while the rest are deactivated. The forward branch of
        // ShowAsync undoes that on the next visit.
        for (std::size_t i = 0; i < shownPage.size(); ++i) {
            if (i == selected) {
                shownPage[i]->ClosePanel();
                shownPage[i]->Hide();
            } else {
                shownPage[i]->Hide();
                shownPage[i]->GetTrellin()->SetActive(false);
            }
        }
        if (launchMenuMoveInAnimation) launchMenuMoveInAnimation->FastForward();
        if (UI::CanvasAnimator* canvas = canvasAnimator.Get()) canvas->Hide();
    }
}

}  // namespace Grimhollow::Hub::MissionSelect
