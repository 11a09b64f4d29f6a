/*
 * Keeps the hub's achievements board in step with the save and lets the player page through it.
 * Each icon looks up its own entry, chooses its picture and raises OnHovered; the board listens to
 * every icon it holds and turns the entry into texts, a picture and a progress bar through
 * ShowDetails. The listeners are added in Awake, because icons report once at scene initialisation
 * as well as when pointed at. Progress of open achievements comes from the injected service,
 * completion from the save entry. Page changes run as a coroutine across frames, with isBusy
 * dropping presses until the slide has ended.
 */
#include "hub/achievements/achievements_ui.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/save/achievements_data.h"
#include "core/save/save_game_data.h"
#include "engine/async/waits.h"
#include "engine/localization/localization_manager.h"
#include "engine/object/time.h"
#include "engine/render/sprite.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/scenes/scene_broadcaster.h"
#include "hub/hub_player_back_invoker.h"
#include "hub/ui/canvas_animator.h"
#include "mission/navigation/move_mode.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/player_movement_service.h"
#include "mission/session/i_player_hub_back_invoker_access_service.h"
#include "scoring/achievements/achievements_service.h"

namespace Grimhollow::Hub {

namespace {

// Rich-text colour tags for the text components; AchievementsHighlighted puts them around a text
// as a pair, so the colour stops before the "/" or bracket that follows.
constexpr const char* kAchievementsHighlightOpen = "<color=#D9551B>";
constexpr const char* kAchievementsHighlightClose = "</color>";

std::string AchievementsHighlighted(const std::string& text) {
    return kAchievementsHighlightOpen + text + kAchievementsHighlightClose;
}

// The shortest general form of a number: 3 for 3.0, 2.5 for 2.5.
std::string AchievementsNumber(float value) {
    // Default stream formatting keeps six significant digits: 999999 is written in full, while
    // 1000000 becomes 1e+06.
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string AchievementsTranslated(const std::string& term) {
    return Smeltry::LocalizationManager::GetTranslation(term);
}

}  // namespace

// The service is registered for injection and the rest as fields reachable by name. hasDataEntry
// is left out because RefreshSprite works it out anew.
void AchievementUiObject::Describe(Smeltry::TypeBuilder<AchievementUiObject>& t) {
    t.Inject("achievementsService", &AchievementUiObject::achievementsService);
    t.Field("outline", &AchievementUiObject::outline);
    t.Field("image", &AchievementUiObject::image);
    t.Field("achievementType", &AchievementUiObject::achievementType);
    t.Field("startsHovered", &AchievementUiObject::startsHovered);
}

void AchievementUiObject::Awake() {
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
}

// The subscription waits for this call because achievementsService is filled by injection.
// RefreshSprite is the handler itself, so an icon changes its picture as soon as an achievement is
// completed.
void AchievementUiObject::HandleDependencyInjectionComplete() {
    if (auto* service = achievementsService.Get())
        service->OnAchievementComplete.Add(this, &AchievementUiObject::RefreshSprite);
}

// Mirrors the subscription with the same object and method, so the service keeps no handler to an
// icon whose dependencies are gone.
void AchievementUiObject::HandleDependenciesDestroyed() {
    if (auto* service = achievementsService.Get())
        service->OnAchievementComplete.Remove(this, &AchievementUiObject::RefreshSprite);
}

// Gives null when the save has no entry for achievementType, so callers test the result before
// using it.
Save::AchievementDataEntry* AchievementUiObject::DataEntry() const {
    return Save::SaveGameData::Instance()->AchievementsData().TryGetAchievementDataEntry(achievementType);
}

void AchievementUiObject::RefreshSprite() {
    const Save::AchievementDataEntry* entry = DataEntry();
    // Set ahead of the early returns, so the flag is right even when the configuration or the
    // image is missing. Without an entry the icon keeps the picture it had.
    hasDataEntry = entry != nullptr;
    if (entry == nullptr) return;
    const Config::Achievement* config = entry->Config();
    Smeltry::Image* shown = image.Get();
    if (config == nullptr || shown == nullptr) return;
    shown->SetSprite(entry->IsCompleted() ? config->CompletedSprite().Get()
                                          : config->UncompletedSprite().Get());
}

void AchievementUiObject::HandleSceneInitialized() {
    // Must come before the report, since it sets hasDataEntry. Every icon with an entry reports
    // here, so the board ends up showing whichever icon reported last.
    RefreshSprite();
    if (hasDataEntry) OnHovered.Invoke(DataEntry());
}

// The outline appears even for an achievement the save does not hold; only the report depends on
// the entry.
void AchievementUiObject::OnPointerEnter(Smeltry::PointerEventData&) {
    if (Smeltry::Trellin* shown = outline.Get()) shown->SetActive(true);
    if (const Save::AchievementDataEntry* entry = DataEntry()) OnHovered.Invoke(entry);
}

// Only the outline goes away. The board is not told, so the details of this icon stay until
// another one is pointed at.
void AchievementUiObject::OnPointerExit(Smeltry::PointerEventData&) {
    if (Smeltry::Trellin* shown = outline.Get()) shown->SetActive(false);
}

void AchievementsUi::Describe(Smeltry::TypeBuilder<AchievementsUi>& t) {
    t.Inject("playerMovement", &AchievementsUi::playerMovement);
    t.Inject("backInvokerAccessService", &AchievementsUi::backInvokerAccessService);
    t.Inject("achievementsService", &AchievementsUi::achievementsService);
    t.Field("canvasAnimator", &AchievementsUi::canvasAnimator);
    t.Field("generalUiElements", &AchievementsUi::generalUiElements);
    t.Field("achievementObjects", &AchievementsUi::achievementObjects);
    t.Field("progressBarFill", &AchievementsUi::progressBarFill);
    t.Field("progressText", &AchievementsUi::progressText);
    t.Field("subText", &AchievementsUi::subText);
    t.Field("nameText", &AchievementsUi::nameText);
    t.Field("descriptionText", &AchievementsUi::descriptionText);
    t.Field("achievementIcon", &AchievementsUi::achievementIcon);
    t.Field("rootNode", &AchievementsUi::rootNode);
    t.Field("leftButton", &AchievementsUi::leftButton);
    t.Field("rightButton", &AchievementsUi::rightButton);
    t.Field("content", &AchievementsUi::content);
    t.Field("nullSwitch", &AchievementsUi::nullSwitch);
    t.Field("clickSound", &AchievementsUi::clickSound);
    t.Field("closeSound", &AchievementsUi::closeSound);
    t.Method("RefreshTranslations", &AchievementsUi::RefreshTranslations);
}

void AchievementsUi::Awake() {
    if (Smeltry::Button* button = rightButton.Get())
        button->onClick.Add(this, &AchievementsUi::HandleRightClicked);
    if (Smeltry::Button* button = leftButton.Get()) {
        button->onClick.Add(this, &AchievementsUi::HandleLeftClicked);
        // The board opens on the first page, where there is nothing further left; ChangePage
        // brings this button back after a slide to the right.
        button->GetTrellin()->SetActive(false);
    }
    // The row's position at this moment becomes the first page's place, and both slide ends are
    // derived from it. Moving the row before Awake therefore moves both pages.
    if (Smeltry::RectTransform* row = content.Get())
        contentPosition = row->GetTrellin()->GetTransform()->LocalPosition();
    for (const Smeltry::Ref<AchievementUiObject>& held : achievementObjects) {
        if (AchievementUiObject* icon = held.Get()) icon->OnHovered.Add(this, &AchievementsUi::HandleHovered);
    }
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
}

// Back presses are heard only between activation and deactivation, so they do not send the player
// to rootNode while this menu is inactive. The invoker is fetched on each call, and nothing is
// subscribed when there is none.
void AchievementsUi::HubMenuActivated(bool active) {
    const Gameplay::IPlayerHubBackInvokerAccessService* access = backInvokerAccessService.Get();
    Hub::HubPlayerBackInvoker* invoker = access != nullptr ? access->BackInvoker() : nullptr;
    if (invoker == nullptr) return;
    if (active) {
        invoker->OnBack.Add(this, &AchievementsUi::HandleBackRequested);
    } else {
        invoker->OnBack.Remove(this, &AchievementsUi::HandleBackRequested);
    }
}

// Leaving the board means teleporting the player to rootNode. The navigation is started and not
// awaited; without a movement service only the closing sound is posted.
void AchievementsUi::HandleBackRequested() {
    closeSound.Post(GetTrellin());
    if (Gameplay::PlayerMovementService* movement = playerMovement.Get())
        movement->RequestNavigation(rootNode, Gameplay::MoveMode::Teleport).Forget(movement);
}

// Pictures are refreshed before the canvases are shown, so the board does not appear with old
// ones. The count is not taken again here.
void AchievementsUi::Show() {
    for (const Smeltry::Ref<AchievementUiObject>& held : achievementObjects) {
        if (AchievementUiObject* icon = held.Get()) icon->RefreshSprite();
    }
    if (UI::CanvasAnimator* animator = canvasAnimator.Get()) animator->Show();
    if (UI::CanvasAnimator* animator = generalUiElements.Get()) animator->Show();
}

void AchievementsUi::Hide() {
    if (UI::CanvasAnimator* animator = canvasAnimator.Get()) animator->Hide();
    if (UI::CanvasAnimator* animator = generalUiElements.Get()) animator->Hide();
}

void AchievementsUi::HandleSceneInitialized() {
    RefreshCount();
    nullSwitch.SetValue(GetTrellin());
}

// The total is the number of entries in the save, not of icons on the board. With 31 of 32
// completed the text is a highlighted 31, then "/32 " and the translated word.
void AchievementsUi::RefreshCount() {
    const auto& entries = Save::SaveGameData::Instance()->AchievementsData().AchievementsDataEntries();
    const auto completed =
        std::count_if(entries.begin(), entries.end(),
                      [](const Save::AchievementDataEntry& entry) { return entry.IsCompleted(); });
    if (Smeltry::Text* text = subText.Get()) {
        text->SetText(AchievementsHighlighted(std::to_string(completed)) + "/" +
                      std::to_string(entries.size()) + " " +
                      AchievementsTranslated(COMPLETED_STRING_LOCALIZATION_ID));
    }
}

// Redraws the details from the remembered type rather than from a kept entry pointer, since
// ShowDetails builds its texts from the translations current at the call.
void AchievementsUi::RefreshTranslations() {
    if (!currentSelectedAchievement) return;
    if (const Save::AchievementDataEntry* entry =
            Save::SaveGameData::Instance()->AchievementsData().TryGetAchievementDataEntry(
                *currentSelectedAchievement))
        ShowDetails(*entry);
    RefreshCount();
}

void AchievementsUi::HandleHovered(const Save::AchievementDataEntry* entry) {
    if (entry != nullptr) ShowDetails(*entry);
}

// A completed achievement needs no service: it shows the word and a full bar. An open one needs
// the service for its numbers; without it the icon, progress text and bar stay as they were.
void AchievementsUi::ShowDetails(const Save::AchievementDataEntry& entry) {
    // Remembered before anything can be skipped, so RefreshTranslations can redraw this
    // achievement later.
    currentSelectedAchievement = entry.AchievementType();
    const Config::Achievement* config = entry.Config();
    Smeltry::Image* icon = achievementIcon.Get();
    if (entry.IsCompleted()) {
        if (icon != nullptr && config != nullptr) icon->SetSprite(config->CompletedSprite().Get());
        if (Smeltry::Text* text = progressText.Get())
            text->SetText(AchievementsHighlighted(AchievementsTranslated(COMPLETE_STRING_LOCALIZATION_ID)));
        if (Smeltry::Image* bar = progressBarFill.Get()) bar->SetFillAmount(1.0f);
    } else if (const auto* service = achievementsService.Get()) {
        if (icon != nullptr && config != nullptr) icon->SetSprite(config->UncompletedSprite().Get());
        float value = service->GetAchievementValue(entry.AchievementType());
        float required = config != nullptr ? config->Value() : 0.0f;
        // A negative value means the service has no progress to give. It is shown as 0/1, whatever
        // target is configured, which leaves the bar empty.
        if (value < 0.0f) {
            value = 0.0f;
            required = 1.0f;
        } else if (required <= 0.0f) {
            // A configured target of zero or less, or a missing configuration, hands the choice of
            // target to the service.
            required = static_cast<float>(service->GetAchievementRequiredValue(entry.AchievementType()));
        }
        if (Smeltry::Text* text = progressText.Get())
            text->SetText("[" + AchievementsHighlighted(AchievementsNumber(value)) + "/" +
                          AchievementsNumber(required) + "]");
        // The test keeps a zero target from dividing by zero. A value of 1 against 2.5 reads
        // [1/2.5] and fills 0.4 of the bar.
        if (Smeltry::Image* bar = progressBarFill.Get())
            bar->SetFillAmount(required > 0.0f ? value / required : 0.0f);
    }
    // Name and description terms are built from the configuration, so without one the former texts
    // stay. A name of "Completed" looks up "Menus/Completed".
    if (config == nullptr) return;
    if (Smeltry::Text* text = nameText.Get())
        text->SetText(AchievementsTranslated("Menus/" + config->Name()));
    if (Smeltry::Text* text = descriptionText.Get())
        text->SetText(AchievementsTranslated("Menus/" + config->DescriptionLocalizationId()));
}

// Presses during a slide are dropped, not queued. The task is started and left to run, so this
// returns while the row is still moving.
void AchievementsUi::HandleRightClicked() {
    if (isBusy) return;
    ChangePage(true).Forget(this);
}

void AchievementsUi::HandleLeftClicked() {
    if (isBusy) return;
    ChangePage(false).Forget(this);
}

Smeltry::Task<> AchievementsUi::ChangePage(bool toRight) {
    // Set before the first wait, so a press in the same frame already finds the board busy.
    isBusy = true;
    clickSound.Post(GetTrellin());
    // Has to be raised before Slide is called, because Slide takes its own copy when it begins.
    ++slideGeneration;
    // The second page lies SIDE_OFFSET to the left: a row starting at x 100 goes to -850. Both
    // directions use these fixed ends, so repeated paging does not drift.
    const glm::vec3 secondPage = contentPosition - glm::vec3(SIDE_OFFSET, 0.0f, 0.0f);
    if (toRight) {
        co_await Slide(contentPosition, secondPage);
    } else {
        co_await Slide(secondPage, contentPosition);
    }
    // Swapped only after the slide, so a button appears once its page is in place. A slide that
    // stops early also comes through here and frees the board.
    if (Smeltry::Button* button = leftButton.Get()) button->GetTrellin()->SetActive(toRight);
    if (Smeltry::Button* button = rightButton.Get()) button->GetTrellin()->SetActive(!toRight);
    isBusy = false;
}

// Moves the row a step per frame. The first pass runs with no time elapsed and puts the row
// exactly at its starting end.
Smeltry::Task<> AchievementsUi::Slide(glm::vec3 from, glm::vec3 to) {
    const int generation = slideGeneration;
    const Smeltry::Ref<Smeltry::RectTransform> row = content;
    float elapsed = 0.0f;
    while (true) {
        // Asked again after every wait, because the row may have gone between frames.
        Smeltry::RectTransform* moved = row.Get();
        if (moved == nullptr || generation != slideGeneration) co_return;
        // Capped at 1, since beyond that the cosine would carry the row back. At 0.05 of 0.2
        // seconds t is 0.25 and eased about 0.146, so the row has gone some 139 of 950 units.
        const float t = std::min(1.0f, elapsed / MOVEMENT_DURATION);
        // Sine in-out.
        const float eased = 0.5f - 0.5f * std::cos(t * 3.14159265f);
        moved->GetTrellin()->GetTransform()->SetLocalPosition(from + (to - from) * eased);
        if (t >= 1.0f) co_return;
        co_await Smeltry::NextFrame();
        // Unscaled time keeps the slide at its full speed when game time is slowed or stopped.
        elapsed += Smeltry::Time::unscaledDeltaTime();
    }
}

}  // namespace Grimhollow::Hub
