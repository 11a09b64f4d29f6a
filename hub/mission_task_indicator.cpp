/*
 * Shows one task of a mission in two looks, a normal one and a hover one, and links it to the
 * large task view. Init picks the task by index, reads from the save whether it is completed, and
 * dresses both looks at once, so hovering later only switches which container is active. The
 * stored task then feeds the large view on a click and the texts on a language change. Button
 * events are connected once in Awake, and only when both the button and the large view are set.
 */
#include "hub/mission_task_indicator.h"

#include "core/config/content_library.h"
#include "core/config/i_mission_task.h"
#include "core/config/icon_library.h"
#include "core/save/mission_task_data.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/render/sprite.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/widgets/hover_button.h"
#include "hub/mission_select/task_enlarged_panel.h"

namespace Grimhollow::Hub {

namespace {

// Unset references are skipped here and in Write, so an indicator may be built with only some of
// its parts.
void Paint(const Smeltry::Ref<Smeltry::Image>& image, const Smeltry::Color& color) {
    if (Smeltry::Image* i = image.Get()) i->SetColor(color);
}

void Write(const Smeltry::Ref<Smeltry::Text>& text, const std::string& value, const Smeltry::Color& color) {
    if (Smeltry::Text* t = text.Get()) {
        t->SetText(value);
        t->SetColor(color);
    }
}

}  // namespace

void MissionTaskIndicator::Describe(Smeltry::TypeBuilder<MissionTaskIndicator>& t) {
    t.Field("index", &MissionTaskIndicator::index);
    t.Field("taskEnlargedPanel", &MissionTaskIndicator::taskEnlargedPanel);
    t.Field("hoverButton", &MissionTaskIndicator::hoverButton);
    t.Field("normalContainer", &MissionTaskIndicator::normalContainer);
    t.Field("hoverContainer", &MissionTaskIndicator::hoverContainer);
    t.Field("normalBackground", &MissionTaskIndicator::normalBackground);
    t.Field("hoverBackground", &MissionTaskIndicator::hoverBackground);
    t.Field("normalTaskNameText", &MissionTaskIndicator::normalTaskNameText);
    t.Field("hoverTaskNameText", &MissionTaskIndicator::hoverTaskNameText);
    t.Field("normalStrikeThrough", &MissionTaskIndicator::normalStrikeThrough);
    t.Field("hoverStrikeThrough", &MissionTaskIndicator::hoverStrikeThrough);
    t.Field("rewardText", &MissionTaskIndicator::rewardText);
    t.Field("normalIcon", &MissionTaskIndicator::normalIcon);
    t.Field("hoverIcon", &MissionTaskIndicator::hoverIcon);
    t.Field("normalIconOutline", &MissionTaskIndicator::normalIconOutline);
    t.Field("hoverIconOutline", &MissionTaskIndicator::hoverIconOutline);
    t.Field("iconDarkenedColor", &MissionTaskIndicator::iconDarkenedColor);
    t.Field("textCompletedColor", &MissionTaskIndicator::textCompletedColor);
    t.Field("textUncompletedColor", &MissionTaskIndicator::textUncompletedColor);
    t.Field("completedBackgroundSprite", &MissionTaskIndicator::completedBackgroundSprite);
    t.Field("uncompletedBackgroundSprite", &MissionTaskIndicator::uncompletedBackgroundSprite);
    t.Method("RefreshTranslation", &MissionTaskIndicator::RefreshTranslation);
    t.Method("CloseEnlargedPanel", &MissionTaskIndicator::CloseEnlargedPanel);
}

void MissionTaskIndicator::Awake() {
    // Without a large view there is nothing to open, so the indicator neither hovers nor clicks.
    Utils::HoverButton* button = hoverButton.Get();
    // This is asked only once, so both references must be set before Awake runs; a large view
    // assigned later gets no handlers.
    if (taskEnlargedPanel.Get() == nullptr || button == nullptr) return;
    button->onClick.Add(this, &MissionTaskIndicator::OpenEnlargedPanel);
    button->OnPointerEntered.Add(this, &MissionTaskIndicator::ShowHoverLook);
    button->OnPointerExited.Add(this, &MissionTaskIndicator::ShowNormalLook);
}

void MissionTaskIndicator::OnDestroy() {
    // Only the button is asked for, so the handlers come off whether or not the large view still
    // exists.
    if (Utils::HoverButton* button = hoverButton.Get()) {
        button->onClick.Remove(this, &MissionTaskIndicator::OpenEnlargedPanel);
        button->OnPointerEntered.Remove(this, &MissionTaskIndicator::ShowHoverLook);
        button->OnPointerExited.Remove(this, &MissionTaskIndicator::ShowNormalLook);
    }
}

void MissionTaskIndicator::OpenEnlargedPanel() {
    if (MissionSelect::TaskEnlargedPanel* panel = taskEnlargedPanel.Get()) {
        // The task is handed over before the panel is turned on, so it never appears with the
        // texts of the task opened before.
        panel->Init(currentTaskData);
        panel->GetTrellin()->SetActive(true);
    }
}

// Works from outside without a click, and does nothing for an indicator that has no large view.
void MissionTaskIndicator::CloseEnlargedPanel() {
    if (MissionSelect::TaskEnlargedPanel* panel = taskEnlargedPanel.Get())
        panel->GetTrellin()->SetActive(false);
}

void MissionTaskIndicator::ShowHoverLook() {
    SetLook(true);
    // The hover look is larger than the indicator's slot: drawn last, it covers its neighbours.
    GetTrellin()->GetTransform()->SetAsLastSibling();
}

void MissionTaskIndicator::ShowNormalLook() {
    SetLook(false);
}

// The two containers are always set to opposite states, so one call is enough to go from either
// look to the other.
void MissionTaskIndicator::SetLook(bool hovered) {
    if (Smeltry::Trellin* normal = normalContainer.Get()) normal->SetActive(!hovered);
    if (Smeltry::Trellin* hover = hoverContainer.Get()) hover->SetActive(hovered);
}

void MissionTaskIndicator::Init(Config::MissionConfig* missionConfig) {
    if (missionConfig == nullptr) return;
    // The mission is remembered even when it has no task here, so the caller can tell it was told.
    shownMission = Smeltry::Ref<Config::MissionConfig>(missionConfig);
    // A negative index is ruled out before the cast to an unsigned size. With two tasks, index 1
    // is the last that passes and index 2 returns here, before the object is turned on or any part
    // is changed.
    if (index < 0 || static_cast<std::size_t>(index) >= missionConfig->MissionTasks().size()) return;
    const Gameplay::MissionTasks::IMissionTask* task =
        missionConfig->MissionTasks()[static_cast<std::size_t>(index)].get();
    if (task == nullptr) return;
    // Turned on only now that a task is certain, so an indicator that starts inactive and finds no
    // task stays hidden.
    GetTrellin()->SetActive(true);
    currentTaskData = task;
    // Completion is read once per Init and decides the background, icon colour, strike marks and
    // text colour below; a task completed later shows only after another Init.
    const bool completed = Save::SaveGameData::Instance()->MissionTaskData().IsTaskCompleted(*task);

    Smeltry::Sprite* background =
        completed ? completedBackgroundSprite.Get() : uncompletedBackgroundSprite.Get();
    for (const auto* image : {&normalBackground, &hoverBackground}) {
        if (Smeltry::Image* i = image->Get()) i->SetSprite(background);
    }
    // A completed task's icon is painted white, an open one's with the darkened colour, a 0.4 grey
    // unless the field is changed.
    const Smeltry::Color iconColor = completed ? Smeltry::Color::white() : iconDarkenedColor;
    Paint(normalIcon, iconColor);
    Paint(hoverIcon, iconColor);
    Smeltry::Color giverColor;
    // Without a library, or for a giver it has no colour for, the outlines keep the colour they
    // had.
    if (Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
        library != nullptr && library->IconLibrary().TryGetNpcColor(task->Npc(), giverColor)) {
        Paint(normalIconOutline, giverColor);
        Paint(hoverIconOutline, giverColor);
    }
    for (const auto* strike : {&normalStrikeThrough, &hoverStrikeThrough}) {
        // Set in both directions, so an indicator reused for an uncompleted task loses the strike
        // mark of the one before.
        if (Smeltry::Trellin* s = strike->Get()) s->SetActive(completed);
    }
    const Smeltry::Color textColor = completed ? textCompletedColor : textUncompletedColor;
    Write(normalTaskNameText, task->GetName(), textColor);
    Write(hoverTaskNameText, task->GetName(), textColor);
    Write(rewardText, task->GetRewardShort(), textColor);
}

void MissionTaskIndicator::RefreshTranslation() {
    // The task is a bare pointer into the mission's configuration, so the mission reference is
    // checked too before the task is read.
    if (currentTaskData == nullptr || shownMission.Get() == nullptr) return;
    // Only the wording depends on the language; colours, strike marks and backgrounds stay as Init
    // left them.
    if (Smeltry::Text* t = normalTaskNameText.Get()) t->SetText(currentTaskData->GetName());
    if (Smeltry::Text* t = hoverTaskNameText.Get()) t->SetText(currentTaskData->GetName());
    if (Smeltry::Text* t = rewardText.Get()) t->SetText(currentTaskData->GetRewardShort());
}

}  // namespace Grimhollow::Hub
