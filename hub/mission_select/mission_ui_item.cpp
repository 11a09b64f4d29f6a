/*
 * Drives one mission's tile from its config, its save entry and the tournament service. On
 * creation the tile notes where its text lines stand, fills them and listens for clicks; once
 * injection is done it listens to the tournament, and once the scene is initialized it reads the
 * save for rank, best time and completed tasks. Refresh decides between the locked and unlocked
 * look and stays subscribed to the entry's OnUnlocked until the mission is unlocked. A click on an
 * unlocked tile tells the listeners and the menu, then opens the panel. The service, the config
 * and the widgets may each be absent, and the code skips what is not there.
 */
#include "hub/mission_select/mission_ui_item.h"

#include "core/config/content_library.h"
#include "core/config/i_mission_task.h"
#include "core/config/icon_library.h"
#include "core/config/mission_rank_config.h"
#include "core/config/wise_ids.h"
#include "core/save/mission_config_extensions.h"
#include "core/save/mission_data.h"
#include "core/save/mission_task_data.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/localization_utils.h"
#include "foundation/game_utils/time_format_tool.h"
#include "foundation/scenes/scene_broadcaster.h"
#include "hub/achievements/mission_achievement_icons.h"
#include "hub/mission_select/mission_select_menu_behaviour.h"
#include "hub/mission_select/rank_box.h"
#include "hub/mission_task_indicator.h"
#include "hub/tournament_service.h"

namespace Grimhollow::Hub::MissionSelect {

namespace {

// A translated address keeps its line breaks as the two characters backslash and n.
std::string WithLineBreaks(std::string text) {
    // The search resumes one past the match because the two characters have just become one.
    // "Mill\nLane" with a literal backslash and n turns into two lines, and a text without the
    // pair comes back unchanged.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

// A mission's texts are terms without their "Menus/" prefix; records that already carry it keep it.
std::string MenusTerm(const std::string& text) {
    static const std::string prefix = "Menus/";
    // The rfind with position 0 can match only at the very start, so it is a prefix test: "Quarry"
    // becomes "Menus/Quarry", while "Menus/Quarry" is returned as it is.
    return text.rfind(prefix, 0) == 0 ? text : prefix + text;
}

void SetMissionObjectActive(const Smeltry::Ref<Smeltry::Trellin>& object, bool active) {
    if (Smeltry::Trellin* found = object.Get()) found->SetActive(active);
}

// Looks at the object's own active flag, not at its parents, so a badge counts as shown even while
// the whole tile is hidden. A missing object counts as not shown.
bool MissionObjectShown(const Smeltry::Ref<Smeltry::Trellin>& object) {
    const Smeltry::Trellin* found = object.Get();
    return found != nullptr && found->ActiveSelf();
}

glm::vec3 LinePosition(const Smeltry::Ref<Smeltry::Text>& line) {
    const Smeltry::Text* text = line.Get();
    return text != nullptr ? text->GetTrellin()->GetTransform()->LocalPosition() : glm::vec3(0.0f);
}

}  // namespace

void MissionUiItem::Describe(Smeltry::TypeBuilder<MissionUiItem>& t) {
    // The service is injected, not set as a field like the rest, which is why its events are
    // hooked up in HandleDependencyInjectionComplete and not in OnCreated.
    t.Inject("tournamentService", &MissionUiItem::tournamentService);
    t.Field("missionConfig", &MissionUiItem::missionConfig);
    t.Field("taskIndicators", &MissionUiItem::taskIndicators);
    t.Field("missionAchievementIcons", &MissionUiItem::missionAchievementIcons);
    t.Field("hiddenCanvasTransform", &MissionUiItem::hiddenCanvasTransform);
    t.Field("missionSelect", &MissionUiItem::missionSelect);
    t.Field("unlockText", &MissionUiItem::unlockText);
    t.Field("unlockTextLocalizationID", &MissionUiItem::unlockTextLocalizationID);
    t.Field("rankBox", &MissionUiItem::rankBox);
    t.Field("unlockedSprite", &MissionUiItem::unlockedSprite);
    t.Field("tournamentIcon", &MissionUiItem::tournamentIcon);
    t.Method("OnboardingLock", &MissionUiItem::OnboardingLock);
}

MissionUiItem::MissionUiItem() = default;
MissionUiItem::~MissionUiItem() = default;

void MissionUiItem::OnCreated() {
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
    // These positions are taken before anything here calls PlaceTextLines. Read later, they could
    // already include the shift made for a badge.
    initialNamePosition = LinePosition(nameText);
    initialAddressPosition = LinePosition(addressText);
    initialShadowNamePosition = LinePosition(nameTextShadow);
    initialShadowAddressPosition = LinePosition(addressTextShadow);
    ApplyTexts();
    if (Smeltry::Button* pressed = button.Get()) pressed->onClick.Add(this, &MissionUiItem::HandleClick);
}

// Also called by RefreshTranslation, so it only sets texts and can be repeated at will. Each text
// goes to both the line and its shadow, which must stay identical.
void MissionUiItem::ApplyTexts() {
    const Config::MissionConfig* mission = missionConfig.Get();
    if (mission == nullptr) return;
    const std::string name = Utils::LocalizationUtils::GetTranslation(MenusTerm(mission->DisplayName()));
    const std::string address =
        WithLineBreaks(Utils::LocalizationUtils::GetTranslation(MenusTerm(mission->AddressText())));
    for (const Smeltry::Ref<Smeltry::Text>* line : {&nameText, &nameTextShadow})
        if (Smeltry::Text* text = line->Get()) text->SetText(name);
    for (const Smeltry::Ref<Smeltry::Text>* line : {&addressText, &addressTextShadow})
        if (Smeltry::Text* text = line->Get()) text->SetText(address);
}

void MissionUiItem::HandleDependencyInjectionComplete() {
    if (TournamentService* tournament = tournamentService.Get()) {
        tournament->OnFetchComplete.Add(this, &MissionUiItem::UpdateEventIcon);
        tournament->OnTournamentEnabledChanged.Add(this, &MissionUiItem::UpdateEventIconOnToggle);
    }
}

// Looks the entry up by guid each time instead of keeping a pointer, since an entry is good for
// the current frame only. Null means no mission, no save, or no entry for that guid.
Save::MissionDataEntry* MissionUiItem::TryGetDataEntry() const {
    const Config::MissionConfig* mission = missionConfig.Get();
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    if (mission == nullptr || save == nullptr) return nullptr;
    return save->MissionData().TryGetMissionDataEntry(mission->Guid());
}

void MissionUiItem::HandleSceneInitialized() {
    Config::MissionConfig* mission = missionConfig.Get();
    if (Save::MissionDataEntry* entry = TryGetDataEntry()) {
        hasDataEntry = true;
        // Subscribing has to come before Refresh: for a mission that is already unlocked, Refresh
        // removes the handler again. The other way round, the handler would stay attached to an
        // unlocked entry.
        entry->OnUnlocked.Add(this, &MissionUiItem::Refresh);
        Refresh();
        if (Smeltry::Text* rank = rankText.Get())
            rank->SetText(Config::MissionRankConfig::GetRankString(entry->MissionRank()));
        // The rank text, outline and best time are set here and not in Refresh, so an unlock
        // during the scene changes the lock and badges but leaves these as they are.
        if (entry->MissionRank() == Config::MissionRank::SRank) {
            SetMissionObjectActive(sRankOutline, true);
            if (Smeltry::Image* marker = rankMarkerImage.Get()) marker->SetColor(sRankColor);
            hasSRank = true;
        }
        // Dereferencing the mission is fine here because TryGetDataEntry returns an entry only
        // when the mission is set.
        const float best = Utils::MissionConfigExtensions::GetUserPersonalBest(*mission);
        if (Smeltry::Text* time = bestTimeText.Get()) time->SetText(Utils::TimeFormatTool::FormatTime(best));
        if (MissionRankBox* box = rankBox.Get()) box->InitWithMissionConfig(mission);
        // A best time of zero or less means no recorded run: the rank marker is hidden and the
        // formatted time just written is replaced by the placeholder.
        if (best <= 0.0f) {
            if (Smeltry::CanvasGroup* marker = rankMarker.Get()) marker->GetTrellin()->SetActive(false);
            if (Smeltry::Text* time = bestTimeText.Get()) time->SetText(NULL_TIME_VALUE);
        }
    }
    if (mission != nullptr) {
        if (Save::SaveGameData* save = Save::SaveGameData::Instance()) {
            const auto& tasks = mission->MissionTasks();
            Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
            // Clears the icons of an earlier call and gives the list one slot per mark, so the
            // index below is within range.
            taskForegroundIcons.assign(taskForegrounds.size(), Config::SpriteReference{});
            // Tasks and marks are matched by index, and the shorter list sets the limit. With 3
            // tasks and 2 marks, the third task gets no mark.
            for (std::size_t i = 0; i < tasks.size() && i < taskForegrounds.size(); ++i) {
                if (tasks[i] == nullptr || !save->MissionTaskData().IsTaskCompleted(*tasks[i])) continue;
                Smeltry::Image* mark = taskForegrounds[i].Get();
                if (mark == nullptr) continue;
                // The mark is shown before the icon lookup, so a completed task whose giver has no
                // icon still gets its mark, with an empty icon entry.
                mark->GetTrellin()->SetActive(true);
                Config::SpriteReference icon;
                if (library != nullptr && library->IconLibrary().TryGetNpcIcon(tasks[i]->Npc(), icon))
                    taskForegroundIcons[i] = icon;
            }
        }
    }
    // Runs with or without a save entry, and hands over a null mission when the tile has none.
    for (const auto& indicator : taskIndicators)
        if (MissionTaskIndicator* shown = indicator.Get()) shown->Init(mission);
    if (MissionAchievementIcons* icons = missionAchievementIcons.Get()) icons->Init(mission);
}

// Runs once at scene start and again from OnUnlocked while the mission is locked. Without an entry
// it leaves the tile untouched.
void MissionUiItem::Refresh() {
    Save::MissionDataEntry* entry = TryGetDataEntry();
    if (entry == nullptr) return;
    isUnlocked = entry->IsUnlocked();
    if (!isUnlocked) {
        // Returning here keeps the OnUnlocked subscription, which is what later unlocks the tile
        // in place.
        SetLocked();
        return;
    }
    SetMissionObjectActive(lockIcon, false);
    // Back to no shift first; the badge check at the end applies the shift if it is needed.
    PlaceTextLines(0.0f);
    if (Smeltry::Image* preview = previewImage.Get()) preview->SetSprite(unlockedSprite.Get());
    Smeltry::RectTransform* hidden = hiddenCanvasTransform.Get();
    BuildHoverInfo(
        hiddenCanvasGroup.Get(), hidden,
        hidden != nullptr ? hidden->GetTrellin()->GetTransform()->LocalPosition() : glm::vec3(0.0f));
    // The unlocked look is now in place, so further notices from the entry are not needed.
    entry->OnUnlocked.Remove(this, &MissionUiItem::Refresh);
    const TournamentService* tournament = tournamentService.Get();
    const bool inEvent =
        tournament != nullptr && tournament->GetIsMissionActiveInTournament(missionConfig.Get());
    SetMissionObjectActive(tournamentIcon, inEvent);
    SetMissionObjectActive(newIcon, entry->IsNew());
    // Either badge or both push the lines aside once.
    if (inEvent || entry->IsNew()) PlaceTextLines(xOffsetName);
}

void MissionUiItem::UpdateEventIconOnToggle(bool /*enabled*/) {
    UpdateEventIcon();
}

// Runs when a fetch completes or the tournament is switched on or off. A locked tile is skipped,
// because Refresh works out the same badge when it unlocks.
void MissionUiItem::UpdateEventIcon() {
    if (!isUnlocked) return;
    const TournamentService* tournament = tournamentService.Get();
    const bool inEvent =
        tournament != nullptr && tournament->GetIsMissionActiveInTournament(missionConfig.Get());
    SetMissionObjectActive(tournamentIcon, inEvent);
    if (inEvent) {
        // Both badges share one shift. When the event ends while the new badge is still showing,
        // neither branch runs and the lines stay shifted; they go back only when both badges are
        // off.
        PlaceTextLines(xOffsetName);
    } else if (!MissionObjectShown(newIcon)) {
        PlaceTextLines(0.0f);
    }
}

void MissionUiItem::HandleClick() {
    // A tile that is not interactable ignores the click silently, while a locked one answers with
    // the reject sound.
    if (!isInteractable) return;
    if (!isUnlocked) {
        Utils::VellumDropdowns::WiseEvent(WiseIds::EVENTS::PLAY_SFX_UI_REJECT).Post(GetTrellin());
        return;
    }
    missoinAkEvent.Post(GetTrellin());
    // Listeners get the tile's slot and the menu gets the mission, both before this tile opens its
    // own panel.
    OnMissionClicked.Invoke(positionIdx);
    if (MissionSelectMenuBehaviour* menu = missionSelect.Get())
        menu->HandleLoadMissionRequested(missionConfig.Get());
    OpenPanel();
}

void MissionUiItem::OpenPanel() {
    AbstractMissionUIItem::OpenPanel();
    // The rank box takes input only while the panel is open; ClosePanel turns it off again.
    if (MissionRankBox* box = rankBox.Get()) box->SetInteractable(true);
}

void MissionUiItem::ClosePanel() {
    AbstractMissionUIItem::ClosePanel();
    if (MissionRankBox* box = rankBox.Get()) box->SetInteractable(false);
}

void MissionUiItem::SetTasksActive(bool isVisible) {
    for (const auto& indicator : taskIndicators) {
        if (MissionTaskIndicator* shown = indicator.Get()) {
            shown->GetTrellin()->SetActive(isVisible);
            // The large task view is a separate object that would not disappear with the
            // indicator, so it is closed here. This happens on showing as well as on hiding.
            shown->CloseEnlargedPanel();
        }
    }
}

Config::SpriteReference MissionUiItem::TaskForegroundIcon(std::size_t index) const {
    // Before the scene is initialized the list is empty, so every index yields an empty reference.
    return index < taskForegroundIcons.size() ? taskForegroundIcons[index] : Config::SpriteReference{};
}

void MissionUiItem::OnboardingLock() {
    // The flag makes RefreshTranslation keep the onboarding text when the language changes,
    // instead of the tile's usual unlock text.
    isOnboardingLocked = true;
    if (Smeltry::Text* text = unlockText.Get())
        text->SetText(Utils::LocalizationUtils::GetTranslation(ONBOARDING_LOCKED_TEXT_LOCALIZATION_ID));
    SetLocked();
}

void MissionUiItem::RefreshTranslation() {
    if (Smeltry::Text* text = unlockText.Get()) {
        text->SetText(Utils::LocalizationUtils::GetTranslation(
            isOnboardingLocked ? std::string(ONBOARDING_LOCKED_TEXT_LOCALIZATION_ID)
                               : unlockTextLocalizationID));
    }
    // The box composes its text from translations, so it has to be filled again.
    if (MissionRankBox* box = rankBox.Get(); box != nullptr && missionConfig.Get() != nullptr)
        box->InitWithMissionConfig(missionConfig.Get());
    ApplyTexts();
}

void MissionUiItem::OnDestroying() {
    AbstractMissionUIItem::OnDestroying();
    // Matters for a tile that is still locked, since Refresh has already unsubscribed an unlocked
    // one. The entry is looked up afresh and may be gone.
    if (hasDataEntry)
        if (Save::MissionDataEntry* entry = TryGetDataEntry())
            entry->OnUnlocked.Remove(this, &MissionUiItem::Refresh);
    if (TournamentService* tournament = tournamentService.Get()) {
        tournament->OnFetchComplete.Remove(this, &MissionUiItem::UpdateEventIcon);
        tournament->OnTournamentEnabledChanged.Remove(this, &MissionUiItem::UpdateEventIconOnToggle);
    }
    if (Smeltry::Button* pressed = button.Get()) pressed->onClick.Remove(this, &MissionUiItem::HandleClick);
}

}  // namespace Grimhollow::Hub::MissionSelect
