/*
 * Drives an online leaderboard panel: it asks the platform for entries, turns them into rows under
 * a scroll rect, and extends the list upwards or downwards on request. Turning a filter toggle on
 * sets the request type and reloads the board; a load button first plays its dots for the
 * artificial delay and then starts its request. Both kinds of answer arrive in coroutines and end
 * in AddRows, which trims, inserts and rebuilds the layout. requestNumber ties an answer to the
 * latest request, and isAddingMoreEntries shuts out a second load-more press while one is under
 * way. The Awake methods must run before the first load, as they wire the buttons and record the
 * height a load button returns to.
 */
#include "hub/leaderboards/leaderboard_display.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "core/config/vellum_dropdowns.h"
#include "core/config/wise_ids.h"
#include "engine/async/waits.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/time.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "foundation/game_utils/localization_utils.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/scale_animation.h"
#include "foundation/tween/sequenced_animation.h"
#include "hub/leaderboards/leaderboard_row.h"
#include "hub/leaderboards/leaderboard_row_data.h"

namespace Grimhollow::Hub::Leaderboards {

namespace {

// Scene references may be unset, so null is skipped and callers can pass Get() directly.
void SetObjectActive(Smeltry::Trellin* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

// Switches the whole object that carries the component, so its other components and children go
// with it.
template <class T>
void SetComponentActive(T* component, bool active) {
    if (component != nullptr) component->GetTrellin()->SetActive(active);
}

}  // namespace

// Loading dots ------------------------------------------------------------------------------------

void LoadingDots::Describe(Smeltry::TypeBuilder<LoadingDots>& t) {
    t.Field("dotParent", &LoadingDots::dotParent);
    t.Field("dots", &LoadingDots::dots);
    t.Field("artificialDelay", &LoadingDots::artificialDelay);
}

LoadingDots::LoadingDots() = default;
LoadingDots::~LoadingDots() = default;

void LoadingDots::Awake() {
    loadingAnimation = std::make_shared<VORN::Tween::SequencedAnimation>();
    // The unscaled driver matches the unscaled clock in RunDelay, so dots and delay keep the same
    // time when game time is slowed or paused.
    loadingAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    for (const Smeltry::Ref<Smeltry::Trellin>& dot : dots) {
        Smeltry::Trellin* pulsed = dot.Get();
        if (pulsed == nullptr) continue;
        Smeltry::Transform* scaled = pulsed->GetTransform();
        const glm::vec3 rest = scaled->LocalScale();
        loadingAnimation->Add(std::make_shared<VORN::Tween::ScaleAnimation>(
            scaled, rest, rest * EXPANDED_SCALE, SCALE_TIME, VORN::Tween::Easings::Ease::PingPong::Sine));
    }
}

// The animation holds raw Transform pointers to the dots, so it is aborted before they can go away
// under it.
void LoadingDots::OnDestroy() {
    if (loadingAnimation) loadingAnimation->Abort();
}

void LoadingDots::StartAnimation() {
    if (loadingAnimation && loadingAnimation->IsValid()) loadingAnimation->Play(-1);
}

void LoadingDots::StopAnimation() {
    if (loadingAnimation && loadingAnimation->IsPlaying()) loadingAnimation->FastForward();
}

// While a delay is running a further call is ignored, and its action is dropped in favour of the
// first one. The dots stay visible after the delay has ended, until Hide is called.
void LoadingDots::Show(std::function<void()> onArtificialDelayComplete) {
    if (delayRunning) return;
    SetObjectActive(dotParent.Get(), true);
    StartAnimation();
    delayRunning = true;
    // The raised number is handed to the coroutine as its ticket. If Show hands out 1 and Hide
    // then raises generation to 2, the waiting RunDelay wakes with 1, finds 2 and ends without
    // running the action.
    RunDelay(++generation, std::move(onArtificialDelayComplete)).Forget(this);
}

Smeltry::Task<> LoadingDots::RunDelay(int delayGeneration, std::function<void()> onComplete) {
    co_await Smeltry::Delay(artificialDelay, Smeltry::Clock::Unscaled);
    if (delayGeneration != generation) co_return;
    // Cleared before the action runs, so that an action which calls Show again is not turned away
    // by the guard there.
    delayRunning = false;
    if (onComplete) onComplete();
}

void LoadingDots::Hide() {
    SetObjectActive(dotParent.Get(), false);
    StopAnimation();
    // Raised even when no delay is running, which is harmless: the next Show simply takes the
    // number after it.
    ++generation;
    delayRunning = false;
}

// Load button -------------------------------------------------------------------------------------

void LeaderboardLoadButton::Describe(Smeltry::TypeBuilder<LeaderboardLoadButton>& t) {
    t.Field("rect", &LeaderboardLoadButton::rect);
    t.Field("button", &LeaderboardLoadButton::button);
    t.Field("loadingDots", &LeaderboardLoadButton::loadingDots);
}

void LeaderboardLoadButton::Awake() {
    // The height has to be read before Hide first sets it to 0, since SetToDefaultState restores
    // whatever was stored here.
    if (Smeltry::RectTransform* r = rect.Get()) startingHeight = r->sizeDelta().y;
    if (LoadingDots* dots = loadingDots.Get()) dots->Hide();
}

// The button's object goes off while the dots show, so it can't be pressed again. The action is
// run by the dots, and a later Hide or SetToDefaultState drops it if the delay has not ended.
void LeaderboardLoadButton::SetToLoadingState(std::function<void()> onArtificialDelayComplete) {
    if (LoadingDots* dots = loadingDots.Get()) dots->Show(std::move(onArtificialDelayComplete));
    SetComponentActive(button.Get(), false);
}

void LeaderboardLoadButton::SetToDefaultState() {
    if (Smeltry::RectTransform* r = rect.Get()) r->SetSizeDelta({r->sizeDelta().x, startingHeight});
    if (LoadingDots* dots = loadingDots.Get()) dots->Hide();
    SetComponentActive(button.Get(), true);
}

void LeaderboardLoadButton::Hide() {
    // A height of 0 closes the gap the button would leave in the list, while its own object stays
    // active and keeps its place among the siblings.
    if (Smeltry::RectTransform* r = rect.Get()) r->SetSizeDelta({r->sizeDelta().x, 0.0f});
    if (LoadingDots* dots = loadingDots.Get()) dots->Hide();
    SetComponentActive(button.Get(), false);
}

// Filter toggle -----------------------------------------------------------------------------------

void LeaderboardFilterToggle::Describe(Smeltry::TypeBuilder<LeaderboardFilterToggle>& t) {
    t.Field("isOn", &LeaderboardFilterToggle::isOn);
    t.Field("isInteractible", &LeaderboardFilterToggle::isInteractible);
    t.Field("frame", &LeaderboardFilterToggle::frame);
    t.Field("icon", &LeaderboardFilterToggle::icon);
    t.Field("backgroundFill", &LeaderboardFilterToggle::backgroundFill);
    t.Field("outline", &LeaderboardFilterToggle::outline);
    t.Field("defaultColor", &LeaderboardFilterToggle::defaultColor);
    t.Field("hoverColor", &LeaderboardFilterToggle::hoverColor);
    t.Field("inverseColor", &LeaderboardFilterToggle::inverseColor);
    t.Field("disabledColor", &LeaderboardFilterToggle::disabledColor);
}

void LeaderboardFilterToggle::Awake() {
    SetComponentActive(outline.Get(), false);
}

void LeaderboardFilterToggle::SetIsInteracible(bool value) {
    // An unchanged value skips the refresh; the on state and its events are not touched by this
    // method.
    if (isInteractible == value) return;
    isInteractible = value;
    RefreshLook();
}

void LeaderboardFilterToggle::OnPointerEnter(Smeltry::PointerEventData& /*eventData*/) {
    isHovered = true;
    RefreshLook();
}

void LeaderboardFilterToggle::OnPointerExit(Smeltry::PointerEventData& /*eventData*/) {
    isHovered = false;
    RefreshLook();
}

void LeaderboardFilterToggle::OnPointerDown(Smeltry::PointerEventData& /*eventData*/) {
    // A press can turn a toggle on but not off, so pressing the current filter neither clears the
    // choice nor reloads the board.
    if (!isInteractible || isOn) return;
    Smeltry::AudioEngine::SetSwitch(WiseIds::SWITCHES::WEAPON_SOUND::GROUP,
                                    WiseIds::SWITCHES::WEAPON_SOUND::SWITCH::NULL_VALUE, GetTrellin());
    Utils::VellumDropdowns::WiseEvent(WiseIds::EVENTS::PLAY_SFX_UI_CONFIRM).Post(GetTrellin());
    SetIsOn(true);
}

// Derives the whole look from isOn, isHovered and isInteractible, so it must be called after a
// change to one of them. Disabled wins over the other colours. The fill shows when the toggle is
// on or hovered, and takes hoverColor only when it is hovered and off; the icon turns to
// inverseColor when on, to stand out against that fill.
void LeaderboardFilterToggle::RefreshLook() {
    if (Smeltry::Image* fill = backgroundFill.Get()) {
        fill->GetTrellin()->SetActive(isOn || isHovered);
        fill->SetColor(!isInteractible ? disabledColor : isHovered && !isOn ? hoverColor : defaultColor);
    }
    SetComponentActive(outline.Get(), isHovered);
    if (Smeltry::Image* edge = frame.Get()) edge->SetColor(isInteractible ? defaultColor : disabledColor);
    if (Smeltry::Image* glyph = icon.Get())
        glyph->SetColor(!isInteractible ? disabledColor : isOn ? inverseColor : defaultColor);
}

// Turns the toggle on or off and, when on, turns off its siblings. The early return on an
// unchanged value keeps events from firing twice. A sibling switched off here returns after
// OnTurnedOff, before the loop, so the calls don't bounce back and forth.
void LeaderboardFilterToggle::SetIsOn(bool value) {
    if (isOn == value) return;
    isOn = value;
    RefreshLook();
    OnValueChanged.Invoke(value);
    if (!value) {
        OnTurnedOff.Invoke();
        return;
    }
    // Listeners run before the siblings are switched off, so a handler that looks at the other
    // toggles can still find the previous one on.
    OnTurnedOn.Invoke();
    Smeltry::Transform* parent = GetTransform()->Parent();
    if (parent == nullptr) return;
    // The group is whatever shares this parent directly; toggles nested deeper or under another
    // parent are not reached.
    for (int i = 0; i < parent->ChildCount(); ++i) {
        auto* sibling = parent->GetChild(i)->GetTrellin()->GetComponent<LeaderboardFilterToggle>();
        if (sibling != nullptr && sibling != this && sibling->IsOn()) sibling->SetIsOn(false);
    }
}

// Display -----------------------------------------------------------------------------------------

void LeaderboardDisplay::Describe(Smeltry::TypeBuilder<LeaderboardDisplay>& t) {
    t.Field("capacity", &LeaderboardDisplay::capacity);
    t.Field("entryCount", &LeaderboardDisplay::entryCount);
    t.Field("maxRows", &LeaderboardDisplay::maxRows);
    t.Field("requestType", &LeaderboardDisplay::requestType);
    t.Field("spinner", &LeaderboardDisplay::spinner);
    t.Field("retryButton", &LeaderboardDisplay::retryButton);
    t.Field("leaderboardErrorMessage", &LeaderboardDisplay::leaderboardErrorMessage);
    t.Field("leaderboardEmptyMessage", &LeaderboardDisplay::leaderboardEmptyMessage);
    t.Field("leaderboardRowTemplate", &LeaderboardDisplay::leaderboardRowTemplate);
    t.Field("scrollRect", &LeaderboardDisplay::scrollRect);
    t.Field("upButton", &LeaderboardDisplay::upButton);
    t.Field("downButton", &LeaderboardDisplay::downButton);
    t.Field("leaderboardFilterText", &LeaderboardDisplay::leaderboardFilterText);
    t.Field("topToggle", &LeaderboardDisplay::topToggle);
    t.Field("userToggle", &LeaderboardDisplay::userToggle);
    t.Field("friendsToggle", &LeaderboardDisplay::friendsToggle);
    t.Field("loadMoreEntriesUpperButton", &LeaderboardDisplay::loadMoreEntriesUpperButton);
    t.Field("loadMoreEntriesLowerButton", &LeaderboardDisplay::loadMoreEntriesLowerButton);
}

void LeaderboardDisplay::Awake() {
    // The template serves as the source for Instantiate in AddRows and must not show as a row
    // itself.
    SetComponentActive(leaderboardRowTemplate.Get(), false);
    if (Smeltry::Button* b = upButton.Get()) b->onClick.Add(this, &LeaderboardDisplay::ScrollRectUp);
    if (Smeltry::Button* b = downButton.Get()) b->onClick.Add(this, &LeaderboardDisplay::ScrollRectDown);
    if (LeaderboardLoadButton* b = loadMoreEntriesUpperButton.Get(); b != nullptr && b->button) {
        b->button->onClick.Add(this, &LeaderboardDisplay::LoadMoreUpperRanks);
    }
    if (LeaderboardLoadButton* b = loadMoreEntriesLowerButton.Get(); b != nullptr && b->button) {
        b->button->onClick.Add(this, &LeaderboardDisplay::LoadMoreLowerRanks);
    }
    using Platform::LeaderboardRequestType;
    // The state first, the handler after: the scene's own filter starts no request.
    const std::tuple<LeaderboardFilterToggle*, LeaderboardRequestType, void (LeaderboardDisplay::*)()>
        toggles[] = {
            {topToggle.Get(), LeaderboardRequestType::GlobalTop,
             &LeaderboardDisplay::HandleTopToggleTurnedOn},
            {userToggle.Get(), LeaderboardRequestType::GlobalAtUser,
             &LeaderboardDisplay::HandleTopGlobalToggleTurnedOn},
            {friendsToggle.Get(), LeaderboardRequestType::Friends,
             &LeaderboardDisplay::HandleFriendsToggleTurnedOn},
        };
    for (const auto& [toggle, type, handler] : toggles) {
        if (toggle == nullptr) continue;
        // A toggle turned on later in this loop may switch off an earlier one that already has its
        // handler, but that fires OnTurnedOff, which has no listener here.
        toggle->SetIsOn(requestType == type);
        toggle->OnTurnedOn.Add(this, handler);
    }
    RefreshTranslations();
}

void LeaderboardDisplay::Update() {
    Smeltry::Image* spinnerImage = spinner.Get();
    // The spinner's visibility is the sole switch for the turning, so showing or hiding it needs
    // no further call.
    if (spinnerImage == nullptr || !spinnerImage->GetTrellin()->ActiveInHierarchy()) return;
    Smeltry::Transform* t = spinnerImage->GetTransform();
    // One full turn about the z axis per second: a frame of 1/60 s adds 6 degrees.
    t->SetLocalRotation(t->LocalRotation() * glm::angleAxis(glm::radians(360.0f * Smeltry::Time::deltaTime()),
                                                            glm::vec3(0.0f, 0.0f, 1.0f)));
}

void LeaderboardDisplay::PopulateLeaderboard(const std::string& leaderboardApiName,
                                             LeaderboardDisplayFormat leaderboardDisplayFormat) {
    // Taking a new number first makes any answer still on its way stale, and PopulateAsync and
    // AddEntriesAsync then drop it.
    const int request = ++requestNumber;
    isAddingMoreEntries = true;
    // Hiding the load buttons also drops an action still waiting in their dots. Otherwise it would
    // wake later, take a newer number than this request and push the fresh load out.
    if (LeaderboardLoadButton* b = loadMoreEntriesUpperButton.Get()) b->Hide();
    if (LeaderboardLoadButton* b = loadMoreEntriesLowerButton.Get()) b->Hide();
    SetComponentActive(spinner.Get(), true);
    SetObjectActive(leaderboardErrorMessage.Get(), false);
    SetObjectActive(leaderboardEmptyMessage.Get(), false);
    SetComponentActive(retryButton.Get(), false);
    for (const auto& row : rows) {
        if (!row) continue;
        // Switched off first, so the row is out of view whatever moment its destruction takes
        // effect.
        row->GetTrellin()->SetActive(false);
        Smeltry::Object::Destroy(row->GetTrellin());
    }
    rows.clear();
    currentDisplayFormat = leaderboardDisplayFormat;
    // RetryPopulation and ChangeFilter pass this very member as the argument. Self-assignment is
    // fine for a string, but clearing the member earlier in the method would lose the name.
    currentLeaderboardApiName = leaderboardApiName;
    hasCurrentRequest = true;
    PopulateAsync(request).Forget(this);
}

// Waits for the board and shows one of three outcomes: no value gives the error message and retry
// button, no entries gives the empty message, and otherwise the rows are added. On the early exits
// isAddingMoreEntries stays true, so load-more calls are ignored until a later load succeeds.
Smeltry::Task<> LeaderboardDisplay::PopulateAsync(int request) {
    const std::optional<Platform::Leaderboard> board = co_await Platform::LeaderboardsApi::GetLeaderboard(
        Platform::LeaderboardRequest(currentLeaderboardApiName, requestType, entryCount));
    // Checked before the spinner is touched, because by now the spinner belongs to the newer
    // request.
    if (request != requestNumber) co_return;
    SetComponentActive(spinner.Get(), false);
    if (!IsActiveAndEnabled()) co_return;
    if (!board) {
        if (Smeltry::Button* retry = retryButton.Get()) {
            retry->GetTrellin()->SetActive(true);
            retry->onClick.Add(this, &LeaderboardDisplay::RetryPopulation);
        }
        SetObjectActive(leaderboardErrorMessage.Get(), true);
        co_return;
    }
    if (board->Entries().empty()) {
        SetObjectActive(leaderboardEmptyMessage.Get(), true);
        co_return;
    }
    rowIndex = 0;
    AddRows(board->Entries(), false);
    if (Smeltry::RectTransform* content = Content()) {
        // The offset is a third of the content height for the board around the player, for example
        // 300 for a height of 900. Otherwise it is the height of the upper button, which is 0 once
        // AddRows has hidden that button, as it does for friends or when the first row has rank 1.
        float shift = 0.0f;
        if (requestType == Platform::LeaderboardRequestType::GlobalAtUser) {
            shift = ContentHeight() / 3.0f;
        } else if (LeaderboardLoadButton* upper = loadMoreEntriesUpperButton.Get();
                   upper != nullptr && upper->rect) {
            shift = upper->rect->sizeDelta().y;
        }
        Smeltry::Transform* t = content->GetTransform();
        t->SetLocalPosition({0.0f, t->LocalPosition().y + shift, 0.0f});
        content->SetAnchoredPosition({0.0f, content->anchoredPosition().y + shift});
    }
    isAddingMoreEntries = false;
}

void LeaderboardDisplay::RetryPopulation() {
    // PopulateAsync adds the handler again if the new load fails too, so it is cleared here to
    // keep one press from starting several loads.
    if (Smeltry::Button* retry = retryButton.Get()) retry->onClick.Clear();
    PopulateLeaderboard(currentLeaderboardApiName, currentDisplayFormat);
}

// Asks for the entries after the last row's rank: with rank 16 at the end and an entryCount of 8,
// that is 17 to 24. The rank is taken at the press, and the request number when the delay has
// ended.
void LeaderboardDisplay::LoadMoreLowerRanks() {
    if (isAddingMoreEntries) return;
    const std::uint64_t last =
        rows.empty() || !rows.back() ? 0u : static_cast<std::uint64_t>(rows.back()->RowRank());
    isAddingMoreEntries = true;
    auto add = [this, last] { AddEntriesAsync(++requestNumber, last, entryCount, false).Forget(this); };
    if (LeaderboardLoadButton* lower = loadMoreEntriesLowerButton.Get()) {
        lower->SetToLoadingState(add);
    } else {
        add();
    }
}

void LeaderboardDisplay::LoadMoreUpperRanks() {
    if (isAddingMoreEntries) return;
    isAddingMoreEntries = true;
    const int first = rows.empty() || !rows.front() ? 1 : rows.front()->RowRank();
    // Counts back one batch from the first row without passing rank 1. With entryCount 8, a first
    // rank of 17 gives after 8 and count 8, so ranks 9 to 16; a first rank of 5 gives after 0 and
    // count 4, so ranks 1 to 4. The comparison also keeps the subtraction from going below zero
    // before the unsigned cast.
    const std::uint64_t after = first > entryCount ? static_cast<std::uint64_t>(first - entryCount - 1) : 0u;
    const int count = first > entryCount ? entryCount : first - 1;
    auto add = [this, after, count] { AddEntriesAsync(++requestNumber, after, count, true).Forget(this); };
    if (LeaderboardLoadButton* upper = loadMoreEntriesUpperButton.Get()) {
        upper->SetToLoadingState(add);
    } else {
        add();
    }
}

Smeltry::Task<> LeaderboardDisplay::AddEntriesAsync(int request, std::uint64_t afterRank, int count,
                                                    bool atTop) {
    const std::vector<Platform::LeaderboardEntry> entries =
        co_await Platform::LeaderboardsApi::GetAdditiveEntries(
            Platform::LeaderboardAdditiveRequest(currentLeaderboardApiName, afterRank, count));
    // The flag is left alone on this path, since the newer request now decides when it is cleared.
    if (request != requestNumber) co_return;
    // An empty answer goes through AddRows as well, which brings the buttons back from their
    // loading state.
    AddRows(entries, atTop);
    isAddingMoreEntries = false;
}

void LeaderboardDisplay::AddRows(const std::vector<Platform::LeaderboardEntry>& entries, bool atTop) {
    newRows.clear();
    // Must be read before rows or buttons change, as the growth below is measured against it.
    oldContentHeight = ContentHeight();
    std::vector<Platform::LeaderboardEntry> batch = entries;
    // Rows for the top are each inserted at the same index, so they go in backwards: entries 9,
    // 10, 11 are placed as 11, 10, 9 and end up in rising order.
    if (atTop) std::reverse(batch.begin(), batch.end());
    LeaderboardRow* rowTemplate = leaderboardRowTemplate.Get();
    for (const Platform::LeaderboardEntry& entry : batch) {
        if (rowTemplate == nullptr) break;
        LeaderboardRow* row = Smeltry::Instantiate(rowTemplate, rowTemplate->GetTransform()->Parent());
        newRows.emplace_back(row);
        // Index 0 belongs to the upper button, which is made first sibling further down, so new
        // rows go right behind it.
        if (atTop) row->GetTransform()->SetSiblingIndex(1);
        // Filled before it is switched on, so the row doesn't appear with the template's contents.
        row->Populate(LeaderboardRowData(entry, currentDisplayFormat));
        row->GetTrellin()->SetActive(true);
        ++rowIndex;
    }
    // The trim counts the rows from before this batch, whatever the batch brought, and never more
    // than there are.
    if (static_cast<int>(rows.size()) >= maxRows) {
        const auto trimmed = std::min(rows.size(), static_cast<std::size_t>(std::max(0, entryCount)));
        const auto begin = atTop ? rows.end() - static_cast<std::ptrdiff_t>(trimmed) : rows.begin();
        const auto end = atTop ? rows.end() : rows.begin() + static_cast<std::ptrdiff_t>(trimmed);
        for (auto it = begin; it != end; ++it) {
            if (!*it) continue;
            (*it)->GetTrellin()->SetActive(false);
            Smeltry::Object::Destroy((*it)->GetTrellin());
        }
        rows.erase(begin, end);
    }
    if (atTop) {
        // newRows was filled in the backwards order, so it is turned round to keep rows in the
        // order seen on screen. The load-more methods rely on front and back for the first and
        // last rank.
        std::reverse(newRows.begin(), newRows.end());
        rows.insert(rows.begin(), newRows.begin(), newRows.end());
    } else {
        rows.insert(rows.end(), newRows.begin(), newRows.end());
    }
    LeaderboardLoadButton* upper = loadMoreEntriesUpperButton.Get();
    LeaderboardLoadButton* lower = loadMoreEntriesLowerButton.Get();
    for (LeaderboardLoadButton* b : {upper, lower}) {
        // Both buttons are reset first and the exceptions hidden after. A trim at the top can take
        // rank 1 away, and the upper button then comes back by itself.
        if (b != nullptr) b->SetToDefaultState();
    }
    if (upper != nullptr && !rows.empty() && rows.front() && rows.front()->RowRank() == 1) upper->Hide();
    if (requestType == Platform::LeaderboardRequestType::Friends) {
        for (LeaderboardLoadButton* b : {upper, lower}) {
            if (b != nullptr) b->Hide();
        }
    }
    if (lower != nullptr) lower->GetTransform()->SetAsLastSibling();
    if (upper != nullptr) upper->GetTransform()->SetAsFirstSibling();
    // The buttons take their places before the layout is rebuilt, so the heights read below are
    // those the player sees.
    RebuildContent();
    if (atTop) {
        if (Smeltry::RectTransform* content = Content()) {
            // Rows added above push the existing ones down, so the offset is the height gained:
            // 640 before and 800 after gives 160.
            const float grown = ContentHeight() - oldContentHeight;
            Smeltry::Transform* t = content->GetTransform();
            const glm::vec3 local = t->LocalPosition();
            t->SetLocalPosition({local.x, local.y + grown, local.z});
            content->SetAnchoredPosition(
                {content->anchoredPosition().x, content->anchoredPosition().y + grown});
        }
    }
}

void LeaderboardDisplay::ScrollRectUp() {
    Scroll(1.0f);
}

void LeaderboardDisplay::ScrollRectDown() {
    Scroll(-1.0f);
}

void LeaderboardDisplay::Scroll(float direction) {
    Smeltry::ScrollRect* scroll = scrollRect.Get();
    if (scroll == nullptr) return;
    // 20 rows with a capacity of 8 make 3 pages, so a step is 1/2 and the stops are 0, 0.5 and 1.
    // The lower bound of 1 on capacity avoids a division by zero.
    const int pages = static_cast<int>(
        std::ceil(static_cast<float>(rows.size()) / static_cast<float>(std::max(1, capacity))));
    // With a page of rows or none there is no step: a press goes to the end in its direction.
    const float step =
        pages > 1 ? 1.0f / static_cast<float>(pages - 1) : std::numeric_limits<float>::infinity();
    // The clamp turns an infinite step into exactly 1 or 0. The direction must not be 0, as 0
    // times infinity is not a number.
    scroll->SetVerticalNormalizedPosition(
        std::clamp(scroll->verticalNormalizedPosition() + direction * step, 0.0f, 1.0f));
}

void LeaderboardDisplay::ChangeFilter(Platform::LeaderboardRequestType type, const char* localizationId) {
    SetFilterText(localizationId);
    // Set before the reload, because PopulateAsync builds its request from this member.
    requestType = type;
    // Before any board was asked for there is nothing to load again.
    if (hasCurrentRequest) PopulateLeaderboard(currentLeaderboardApiName, currentDisplayFormat);
}

void LeaderboardDisplay::HandleTopToggleTurnedOn() {
    ChangeFilter(Platform::LeaderboardRequestType::GlobalTop, GLOBAL_FILTER_TEXT_LOCALIZATION_ID);
}

// Wired to userToggle: despite its name it selects the board around the player, not the top one.
void LeaderboardDisplay::HandleTopGlobalToggleTurnedOn() {
    ChangeFilter(Platform::LeaderboardRequestType::GlobalAtUser, PERSONAL_FILTER_TEXT_LOCALIZATION_ID);
}

void LeaderboardDisplay::HandleFriendsToggleTurnedOn() {
    ChangeFilter(Platform::LeaderboardRequestType::Friends, FRIENDS_FILTER_TEXT_LOCALIZATION_ID);
}

// Sets the text again for the current filter without starting a request, so it can be called
// whenever the language changes.
void LeaderboardDisplay::RefreshTranslations() {
    switch (requestType) {
        case Platform::LeaderboardRequestType::GlobalTop:
            SetFilterText(GLOBAL_FILTER_TEXT_LOCALIZATION_ID);
            break;
        case Platform::LeaderboardRequestType::GlobalAtUser:
            SetFilterText(PERSONAL_FILTER_TEXT_LOCALIZATION_ID);
            break;
        case Platform::LeaderboardRequestType::Friends:
            SetFilterText(FRIENDS_FILTER_TEXT_LOCALIZATION_ID);
            break;
    }
}

void LeaderboardDisplay::SetFilterText(const char* localizationId) {
    if (Smeltry::Text* text = leaderboardFilterText.Get()) {
        text->SetText(Utils::LocalizationUtils::GetTranslation(localizationId));
    }
}

Smeltry::RectTransform* LeaderboardDisplay::Content() const {
    Smeltry::ScrollRect* scroll = scrollRect.Get();
    return scroll != nullptr ? scroll->content() : nullptr;
}

// Reads the size as last laid out; after adding or removing rows, RebuildContent has to run first
// for a current value. Without a scroll rect the height counts as 0.
float LeaderboardDisplay::ContentHeight() const {
    const Smeltry::RectTransform* content = Content();
    return content != nullptr ? content->sizeDelta().y : 0.0f;
}

void LeaderboardDisplay::RebuildContent() const {
    Smeltry::RectTransform* content = Content();
    if (content == nullptr) return;
    if (auto* layout = content->GetTrellin()->GetComponent<Smeltry::VerticalLayoutGroup>())
        layout->RebuildLayout();
}

}  // namespace Grimhollow::Hub::Leaderboards
