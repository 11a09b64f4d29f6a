/*
 * Shows which of a mission's four feats the save has recorded, and explains a feat in a tooltip
 * while the pointer is on it. MissionAchievementIcons::Init decides the state: it hides the ticks
 * of a mission outside the main story, or reads four booleans from the save entry and calls
 * MarkComplete on the ticks that earned it. After that a tick handles the pointer by itself,
 * passing its two texts and its completed state to the tooltip. Objects behind the references are
 * tested before they are called, so a tile with an unassigned part still updates the others.
 */
#include "hub/achievements/mission_achievement_icons.h"

#include "core/config/mission_config.h"
#include "core/save/mission_data.h"
#include "core/save/save_game_data.h"
#include "engine/localization/localization_manager.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "hub/ui/canvas_animator.h"

namespace Grimhollow::Hub {

void AchievementsTooltip::Describe(Smeltry::TypeBuilder<AchievementsTooltip>& t) {
    t.Field("canvasAnimator", &AchievementsTooltip::canvasAnimator);
    t.Field("nameText", &AchievementsTooltip::nameText);
    t.Field("descriptionText", &AchievementsTooltip::descriptionText);
    t.Field("background", &AchievementsTooltip::background);
    t.Field("uncompletedBackgroundSprite", &AchievementsTooltip::uncompletedBackgroundSprite);
    t.Field("completedBackgroundSprite", &AchievementsTooltip::completedBackgroundSprite);
    t.Field("uncompletedNameColor", &AchievementsTooltip::uncompletedNameColor);
    t.Field("completedNameColor", &AchievementsTooltip::completedNameColor);
}

// Both name and description are localization terms without their "Menus/" prefix, which is added
// here, so a name of "X" is looked up as "Menus/X".
void AchievementsTooltip::Show(const std::string& name, const std::string& description, bool isCompleted) {
    if (Smeltry::Text* text = nameText.Get()) {
        text->SetText(Smeltry::LocalizationManager::GetTranslation("Menus/" + name));
        text->SetColor(isCompleted ? completedNameColor : uncompletedNameColor);
    }
    // A completed feat shows one fixed text in place of its own description. That constant already
    // carries the "Menus/" prefix, so it must not be prefixed again.
    if (Smeltry::Text* text = descriptionText.Get())
        text->SetText(Smeltry::LocalizationManager::GetTranslation(
            isCompleted ? std::string(COMPLETED_TEXT_LOCALIZATION_ID) : "Menus/" + description));
    if (Smeltry::Image* image = background.Get())
        image->SetSprite(isCompleted ? completedBackgroundSprite.Get() : uncompletedBackgroundSprite.Get());
    if (UI::CanvasAnimator* animator = canvasAnimator.Get()) animator->Show();
}

void AchievementsTooltip::Hide() {
    if (UI::CanvasAnimator* animator = canvasAnimator.Get()) animator->Hide();
}

void MissionAchievementTick::Describe(Smeltry::TypeBuilder<MissionAchievementTick>& t) {
    t.Field("tooltip", &MissionAchievementTick::tooltip);
    t.Field("relatedTooltipArrow", &MissionAchievementTick::relatedTooltipArrow);
    t.Field("outline", &MissionAchievementTick::outline);
    t.Field("background", &MissionAchievementTick::background);
    t.Field("completedIconBackgroundSprite", &MissionAchievementTick::completedIconBackgroundSprite);
    t.Field("displayedName", &MissionAchievementTick::displayedName);
    t.Field("displayedDescription", &MissionAchievementTick::displayedDescription);
}

// Marking goes one way: nothing in this class sets isCompleted back to false, and repeating the
// call changes nothing further.
void MissionAchievementTick::MarkComplete() {
    if (Smeltry::Image* image = outline.Get()) image->SetSprite(completedIconBackgroundSprite.Get());
    if (Smeltry::Trellin* shown = background.Get()) shown->SetActive(true);
    isCompleted = true;
}

void MissionAchievementTick::HandlePointerEnter() {
    if (Smeltry::Trellin* arrow = relatedTooltipArrow.Get()) arrow->SetActive(true);
    if (AchievementsTooltip* shown = tooltip.Get())
        shown->Show(displayedName, displayedDescription, isCompleted);
}

// Undoes what HandlePointerEnter showed; the completed mark is left alone.
void MissionAchievementTick::HandlePointerExit() {
    if (Smeltry::Trellin* arrow = relatedTooltipArrow.Get()) arrow->SetActive(false);
    if (AchievementsTooltip* shown = tooltip.Get()) shown->Hide();
}

void MissionAchievementIcons::Describe(Smeltry::TypeBuilder<MissionAchievementIcons>& t) {
    t.Field("noHandGunTick", &MissionAchievementIcons::noHandGunTick);
    t.Field("noMissTick", &MissionAchievementIcons::noMissTick);
    t.Field("achievedATick", &MissionAchievementIcons::achievedATick);
    t.Field("onlyW1911GunTick", &MissionAchievementIcons::onlyW1911GunTick);
}

void MissionAchievementIcons::Init(Config::MissionConfig* missionConfig) {
    if (missionConfig == nullptr) return;
    // The order here must match the flags array below, since the two are paired by index: slot 2,
    // for example, joins achievedATick to AchievedARankHardMode.
    const Smeltry::Ref<MissionAchievementTick>* ticks[] = {&noHandGunTick, &noMissTick, &achievedATick,
                                                           &onlyW1911GunTick};
    // Outside the main story the whole tick objects are switched off and the save is not
    // consulted. Init never switches them on, so a story mission relies on their being active
    // beforehand.
    if (!missionConfig->IsMainStory()) {
        for (const auto* tick : ticks) {
            if (MissionAchievementTick* t = tick->Get()) t->GetTrellin()->SetActive(false);
        }
        return;
    }
    const Save::MissionDataEntry* entry =
        Save::SaveGameData::Instance()->MissionData().TryGetMissionDataEntry(missionConfig->Guid());
    // Without a save entry the ticks stay visible but unmarked, as for a mission with no feat
    // earned.
    if (entry == nullptr) return;
    const bool flags[] = {entry->CompletedWithNoHandgun(), entry->CompletedNoMiss(),
                          entry->AchievedARankHardMode(), entry->CompletedWithW1911()};
    for (std::size_t i = 0; i < 4; ++i) {
        if (MissionAchievementTick* tick = ticks[i]->Get(); tick != nullptr && flags[i]) tick->MarkComplete();
    }
}

}  // namespace Grimhollow::Hub
