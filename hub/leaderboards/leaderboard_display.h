/*
 * Declares the parts of a leaderboard panel and how they are tied together. The display owns the
 * row list and the requests; it hands an action to a load button, which passes it to its loading
 * dots to run after the delay. The filter toggles know nothing of the display, which subscribes to
 * their OnTurnedOn events instead. Scene references are public and registered through Describe,
 * while the row list, the load flag and the request number stay private to the display.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/leaderboards_api.h"
#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/ui/event_interfaces.h"
#include "hub/leaderboards/leaderboard_display_format.h"

namespace Smeltry {
// Forward declarations are enough here, as the header merely names these types in references and
// pointers; the source file includes their full definitions.
class Button;
class Image;
class RectTransform;
class ScrollRect;
class Text;
class Trellin;
}  // namespace Smeltry
namespace VORN::Tween {
class SequencedAnimation;
}

namespace Grimhollow::Hub::Leaderboards {

class LeaderboardRow;

// The pulsing dots of a load button: shown, they run the caller's action once the artificial
// delay (unscaled) has passed; hidden, the action is dropped.
class LoadingDots : public Smeltry::Cogwork {
    SMELTRY_TYPE(LoadingDots, Smeltry::Cogwork)

  public:
    // A factor on each dot's own scale, not an absolute size.
    static constexpr float EXPANDED_SCALE = 1.5f;
    static constexpr float SCALE_TIME = 0.5f;

    static void Describe(Smeltry::TypeBuilder<LoadingDots>& t);

    LoadingDots();
    ~LoadingDots() override;

    // Ignored while a delay is already running, and the new action is then dropped. An empty
    // function is allowed and simply isn't called.
    void Show(std::function<void()> onArtificialDelayComplete);
    void Hide();
    // The dots swell one after another, over and over, until stopped.
    void StartAnimation();
    void StopAnimation();
    bool IsDelayRunning() const { return delayRunning; }

    Smeltry::Ref<Smeltry::Trellin> dotParent;
    std::vector<Smeltry::Ref<Smeltry::Trellin>> dots;
    float artificialDelay = 1.0f;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    Smeltry::Task<> RunDelay(int generation, std::function<void()> onComplete);

    // A shared_ptr can hold the type while it is still incomplete. It stays null until Awake, so
    // the methods that use it check it first.
    std::shared_ptr<VORN::Tween::SequencedAnimation> loadingAnimation;

    bool delayRunning = false;
    // Raised by both Show and Hide; a delay that wakes with an older number does nothing.
    int generation = 0;
};

// "Load more" above or below the rows: default, loading (dots, no button) or hidden (no height).
class LeaderboardLoadButton : public Smeltry::Cogwork {
    SMELTRY_TYPE(LeaderboardLoadButton, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<LeaderboardLoadButton>& t);

    void SetToLoadingState(std::function<void()> onArtificialDelayComplete);
    void SetToDefaultState();
    void Hide();

    Smeltry::Ref<Smeltry::RectTransform> rect;
    Smeltry::Ref<Smeltry::Button> button;
    Smeltry::Ref<LoadingDots> loadingDots;

  protected:
    void Awake() override;

  private:
    // Recorded in Awake and restored by SetToDefaultState after Hide has set the height to 0.
    float startingHeight = 0.0f;
};

// One of the panel's filter toggles; turning one on turns its siblings off.
class LeaderboardFilterToggle : public Smeltry::Cogwork,
                                public Smeltry::IPointerEnterHandler,
                                public Smeltry::IPointerExitHandler,
                                public Smeltry::IPointerDownHandler {
    SMELTRY_TYPE(LeaderboardFilterToggle, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<LeaderboardFilterToggle>& t);

    bool IsOn() const { return isOn; }
    // Does not look at isInteractible, so code can change a disabled toggle where a press can't.
    // The events fire for calls from code too.
    void SetIsOn(bool value);
    // Unlike a press, this can turn the active toggle off and leave its group with none on.
    void Toggle() { SetIsOn(!isOn); }
    void SetIsInteracible(bool value);
    bool IsInteractible() const { return isInteractible; }
    bool IsHovered() const { return isHovered; }
    void OnPointerEnter(Smeltry::PointerEventData& eventData) override;
    void OnPointerExit(Smeltry::PointerEventData& eventData) override;
    void OnPointerDown(Smeltry::PointerEventData& eventData) override;

    Smeltry::Ref<Smeltry::Image> frame;
    Smeltry::Ref<Smeltry::Image> icon;
    Smeltry::Ref<Smeltry::Image> backgroundFill;
    Smeltry::Ref<Smeltry::Image> outline;
    Smeltry::Color defaultColor = Smeltry::Color::white();
    Smeltry::Color hoverColor = Smeltry::Color::white();
    Smeltry::Color inverseColor = Smeltry::Color::black();
    Smeltry::Color disabledColor = Smeltry::Color::white();

    // Fires before OnTurnedOn or OnTurnedOff, when isOn already holds the new value.
    Smeltry::Event<bool> OnValueChanged;
    Smeltry::Event<> OnTurnedOn;
    Smeltry::Event<> OnTurnedOff;

  protected:
    void Awake() override;

  private:
    void RefreshLook();

    bool isOn = false;
    bool isInteractible = true;
    bool isHovered = false;
};

// The world-space panel of one online board: a filter (top, around the player, friends), rows
// loaded in batches above and below, a trim once the list is long, and paging.
class LeaderboardDisplay : public Smeltry::Cogwork {
    SMELTRY_TYPE(LeaderboardDisplay, Smeltry::Cogwork)

  public:
    static constexpr const char* GLOBAL_FILTER_TEXT_LOCALIZATION_ID = "Menus/Global Rankings";
    static constexpr const char* PERSONAL_FILTER_TEXT_LOCALIZATION_ID = "Menus/Personal Rankings";
    static constexpr const char* FRIENDS_FILTER_TEXT_LOCALIZATION_ID = "Menus/Friend Rankings";

    static void Describe(Smeltry::TypeBuilder<LeaderboardDisplay>& t);

    // Fire and forget: a fresh load of the board in the current filter; a running request of this
    // panel is dropped.
    void PopulateLeaderboard(const std::string& leaderboardApiName,
                             LeaderboardDisplayFormat leaderboardDisplayFormat);
    // Both load-more methods do nothing while isAddingMoreEntries is set, so repeated calls don't
    // queue up.
    void LoadMoreUpperRanks();
    void LoadMoreLowerRanks();
    void ScrollRectUp();
    void ScrollRectDown();
    void HandleTopToggleTurnedOn();
    void HandleTopGlobalToggleTurnedOn();
    void HandleFriendsToggleTurnedOn();
    void RefreshTranslations();

    const std::string& CurrentLeaderboardApiName() const { return currentLeaderboardApiName; }
    LeaderboardDisplayFormat CurrentDisplayFormat() const { return currentDisplayFormat; }
    Platform::LeaderboardRequestType RequestType() const { return requestType; }
    const std::vector<Smeltry::Ref<LeaderboardRow>>& Rows() const { return rows; }
    bool IsAddingMoreEntries() const { return isAddingMoreEntries; }

    // Rows per page for the paging buttons; it has no effect on how many are loaded.
    int capacity = 8;
    // Serves both as the size of a request and as the number of rows a trim removes, so full
    // batches keep a long list at a steady length.
    int entryCount = 8;
    // A threshold rather than a hard cap: it is compared with the count before a batch is added,
    // so 56 rows plus 8 give 64.
    int maxRows = 60;
    // The value present at Awake decides which toggle starts on; later it changes through the
    // toggle handlers.
    Platform::LeaderboardRequestType requestType = Platform::LeaderboardRequestType::GlobalTop;
    Smeltry::Ref<Smeltry::Image> spinner;
    Smeltry::Ref<Smeltry::Button> retryButton;
    Smeltry::Ref<Smeltry::Trellin> leaderboardErrorMessage;
    Smeltry::Ref<Smeltry::Trellin> leaderboardEmptyMessage;
    Smeltry::Ref<LeaderboardRow> leaderboardRowTemplate;
    Smeltry::Ref<Smeltry::ScrollRect> scrollRect;
    Smeltry::Ref<Smeltry::Button> upButton;
    Smeltry::Ref<Smeltry::Button> downButton;
    Smeltry::Ref<Smeltry::Text> leaderboardFilterText;
    Smeltry::Ref<LeaderboardFilterToggle> topToggle;
    Smeltry::Ref<LeaderboardFilterToggle> userToggle;
    Smeltry::Ref<LeaderboardFilterToggle> friendsToggle;
    Smeltry::Ref<LeaderboardLoadButton> loadMoreEntriesUpperButton;
    Smeltry::Ref<LeaderboardLoadButton> loadMoreEntriesLowerButton;

  protected:
    void Awake() override;
    void Update() override;

  private:
    Smeltry::Task<> PopulateAsync(int request);
    void RetryPopulation();
    Smeltry::Task<> AddEntriesAsync(int request, std::uint64_t afterRank, int count, bool atTop);
    void AddRows(const std::vector<Platform::LeaderboardEntry>& entries, bool atTop);
    void SetFilterText(const char* localizationId);
    void ChangeFilter(Platform::LeaderboardRequestType type, const char* localizationId);
    void Scroll(float direction);
    Smeltry::RectTransform* Content() const;
    float ContentHeight() const;
    void RebuildContent() const;

    // Kept in screen order from top to bottom, because the first and last entries supply the ranks
    // for loading more.
    std::vector<Smeltry::Ref<LeaderboardRow>> rows;
    // Holds the batch being added by AddRows and is emptied at the start of the next one.
    std::vector<Smeltry::Ref<LeaderboardRow>> newRows;
    int rowIndex = 0;
    float oldContentHeight = 0.0f;
    std::string currentLeaderboardApiName;
    LeaderboardDisplayFormat currentDisplayFormat = LeaderboardDisplayFormat::Time;
    // Set by the first PopulateLeaderboard and not reset, so a filter change before that updates
    // just the text and the type.
    bool hasCurrentRequest = false;
    // Set when a load starts, including the artificial delay before it, and cleared once its rows
    // are in. After a failed or empty board it stays set until another load succeeds.
    bool isAddingMoreEntries = false;
    // Each request of the panel takes the next number; an answer to an older one is dropped.
    int requestNumber = 0;
};

}  // namespace Grimhollow::Hub::Leaderboards
