/*
 * Fills the board with the tasks stamped earlier, then stamps the new ones one at a time and
 * grants rewards on the way. InitRespectCanvas must run before StampTasks, because it leaves
 * currentBoxIndex at the first free box and stamping goes on from there. The first two rewards are
 * only recorded, whereas the third is recorded and applied at once. After the last stamp the
 * continue button is connected, and a click on it hides the canvas and then marks the board as
 * completed.
 */
#include "hub/respect_board/respect_canvas_behaviour.h"

#include <string>

#include "core/config/content_library.h"
#include "core/config/i_mission_task.h"
#include "core/config/unlock_config.h"
#include "core/save/mission_task_data.h"
#include "core/save/save_content.h"
#include "core/save/save_game_data.h"
#include "core/save/unlock_handler.h"
#include "core/save/unlocks_data.h"
#include "core/startup/core_scene.h"
#include "engine/localization/localization_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "hub/respect_board/respect_box.h"
#include "hub/ui/canvas_animator.h"

namespace Grimhollow::Hub::RespectBoard {

namespace {

// Resolves ids to tasks in the order given and drops those the library does not know, so an
// unknown id takes up no box. Without a content library the result is empty and the board shows no
// stamps.
std::vector<Gameplay::MissionTasks::IMissionTask*> KnownTasks(const std::vector<std::string>& guids) {
    std::vector<Gameplay::MissionTasks::IMissionTask*> tasks;
    const Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    if (library == nullptr) return tasks;
    for (const std::string& guid : guids) {
        Gameplay::MissionTasks::IMissionTask* task = nullptr;
        if (library->TasksLibrary().TryGetTask(guid, task) && task != nullptr) tasks.push_back(task);
    }
    return tasks;
}

}  // namespace

void RespectCanvasBehaviour::Describe(Smeltry::TypeBuilder<RespectCanvasBehaviour>& t) {
    t.Field("canvasAnimator", &RespectCanvasBehaviour::canvasAnimator);
    t.Field("completionText", &RespectCanvasBehaviour::completionText);
    t.Field("respectBoxes", &RespectCanvasBehaviour::respectBoxes);
    t.Field("continueButton", &RespectCanvasBehaviour::continueButton);
    t.Field("continueButtonAnimator", &RespectCanvasBehaviour::continueButtonAnimator);
    t.Field("firstUnlock", &RespectCanvasBehaviour::firstUnlock);
    t.Field("secondUnlock", &RespectCanvasBehaviour::secondUnlock);
    t.Field("thirdUnlock", &RespectCanvasBehaviour::thirdUnlock);
}

void RespectCanvasBehaviour::OnDestroy() {
    if (Smeltry::Button* button = continueButton.Get())
        button->onClick.Remove(this, &RespectCanvasBehaviour::HandleContinueClicked);
}

void RespectCanvasBehaviour::SetContinueInteractable(bool value) {
    if (Smeltry::Button* button = continueButton.Get()) button->SetInteractable(value);
}

Smeltry::Task<> RespectCanvasBehaviour::InitRespectCanvas(std::vector<std::string> stampedTaskIds) {
    SetContinueInteractable(false);
    // currentBoxIndex serves as a plain counter here, and the numbering relies on it being 0 at
    // the start, as it is on a new board.
    for (const auto& box : respectBoxes) {
        if (RespectBox* b = box.Get()) b->Init(currentBoxIndex);
        ++currentBoxIndex;
    }
    const auto tasks = KnownTasks(stampedTaskIds);
    currentBoxIndex = 0;
    // Stops at whichever runs out first, boxes or tasks. With 15 boxes and 3 known tasks it ends
    // with currentBoxIndex at 3, which is both the number of filled boxes and the index of the
    // next free one. An empty reference in respectBoxes still uses up its place.
    for (std::size_t i = 0; currentBoxIndex < static_cast<int>(respectBoxes.size()) && i < tasks.size();
         ++i) {
        if (RespectBox* b = respectBoxes[static_cast<std::size_t>(currentBoxIndex)].Get())
            b->SetCompleted(tasks[i]->Npc());
        ++currentBoxIndex;
    }
    RefreshCompletionText();
    SetContinueInteractable(false);
    if (UI::CanvasAnimator* animator = canvasAnimator.Get()) co_await animator->ShowAsync();
}

void RespectCanvasBehaviour::RefreshCompletionText() {
    Smeltry::Text* text = completionText.Get();
    if (text == nullptr) return;
    std::string value = Smeltry::LocalizationManager::GetTranslation(COMPLETION_TEXT_LOCALIZATION_ID);
    // Counts the boxes still free: 15 boxes with 3 filled gives 12.
    const std::string count = "<color=#D9551B>" +
                              std::to_string(static_cast<int>(respectBoxes.size()) - currentBoxIndex) +
                              "</color>";
    // Replaces the first placeholder only, 3 being the length of "{0}". A translation without one
    // is shown unchanged.
    if (const std::size_t at = value.find("{0}"); at != std::string::npos) value.replace(at, 3, count);
    text->SetText(value);
}

void RespectCanvasBehaviour::StampTasks(std::vector<std::string> unstampedTaskIds) {
    // The task is started and not awaited, so StampTasks returns while the stamps are still going
    // down.
    StampTasksAsync(std::move(unstampedTaskIds)).Forget(this);
}

void RespectCanvasBehaviour::RecordUnlock(const Smeltry::Ref<Config::UnlockConfig>& unlock) {
    if (Config::UnlockConfig* config = unlock.Get())
        Save::SaveGameData::Instance()->UnlocksData().AddUnlock(*config, Save::UnlockSource::Custom, "");
}

// The order matters: AddUnlock has to come first so that the entry can be looked up, then the
// entry is marked as processed and the unlock itself is applied. A missing config or library
// returns false before anything is recorded.
bool RespectCanvasBehaviour::RecordAndApplyInvitational() {
    Config::UnlockConfig* config = thirdUnlock.Get();
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    if (config == nullptr || library == nullptr) return false;
    Save::UnlocksData& unlocks = Save::SaveGameData::Instance()->UnlocksData();
    unlocks.AddUnlock(*config, Save::UnlockSource::Custom, "");
    Save::UnlockDataEntry* entry = unlocks.TryGetUnlockDataEntry(config->Guid());
    if (entry == nullptr) return false;
    entry->ProcessUnlock();
    Save::UnlockHandler::ProcessUnlock(*config, Save::SaveContent::From(*library));
    return true;
}

Smeltry::Task<> RespectCanvasBehaviour::StampTasksAsync(std::vector<std::string> unstampedTaskIds) {
    const auto tasks = KnownTasks(unstampedTaskIds);
    SetContinueInteractable(true);
    if (UI::CanvasAnimator* animator = continueButtonAnimator.Get()) animator->Show();
    // Taken before the first wait, since the board can be destroyed during a stamp's animation.
    const Smeltry::Ref<RespectCanvasBehaviour> self(this);
    Save::MissionTaskData& taskData = Save::SaveGameData::Instance()->MissionTaskData();
    for (Gameplay::MissionTasks::IMissionTask* task : tasks) {
        // A full board ends the run, and tasks beyond the last box are not marked as stamped in
        // the save data.
        if (currentBoxIndex >= static_cast<int>(respectBoxes.size())) break;
        // Marked before the animation starts, so a task whose stamp is cut short by the board's
        // destruction already counts as stamped.
        taskData.StampTask(*task);
        if (RespectBox* box = respectBoxes[static_cast<std::size_t>(currentBoxIndex)].Get())
            co_await box->Stamp(task->Npc());
        if (self.Get() == nullptr) co_return;
        // The index moves on before the reward checks, so it equals the number of stamps: the
        // fifth stamp goes into box 4 and raises it from 4 to 5, which matches FIRST_UNLOCK_INDEX.
        // Each value is reached once in a run, so each check matches at most once.
        ++currentBoxIndex;
        RefreshCompletionText();
        if (currentBoxIndex == FIRST_UNLOCK_INDEX) RecordUnlock(firstUnlock);
        if (currentBoxIndex == SECOND_UNLOCK_INDEX) RecordUnlock(secondUnlock);
        if (currentBoxIndex == THIRD_UNLOCK_INDEX && RecordAndApplyInvitational()) {
            hasUnlockedInvitational = true;
            OnInvitationalUnlocked.Invoke();
        }
    }
    // Boards filled before their rewards were recorded get them now.
    const Save::UnlocksData& unlocks = Save::SaveGameData::Instance()->UnlocksData();
    // Covers boards that opened at or past a threshold and so never met the equality checks in the
    // loop. Opening with 12 stamps and adding one moves the index from 12 to 13, passing neither 5
    // nor 10. HasUnlock keeps a reward recorded in the loop from being recorded again.
    if (currentBoxIndex > FIRST_UNLOCK_INDEX - 1 && firstUnlock.Get() != nullptr &&
        !unlocks.HasUnlock(*firstUnlock))
        RecordUnlock(firstUnlock);
    if (currentBoxIndex > SECOND_UNLOCK_INDEX - 1 && secondUnlock.Get() != nullptr &&
        !unlocks.HasUnlock(*secondUnlock))
        RecordUnlock(secondUnlock);
    // Connected only after the loop, so a click made while stamps are going down does not close
    // the board.
    if (Smeltry::Button* button = continueButton.Get())
        button->onClick.Add(this, &RespectCanvasBehaviour::HandleContinueClicked);
    SetContinueInteractable(true);
}

void RespectCanvasBehaviour::HandleContinueClicked() {
    // Disabled first so that a second click during the hide animation does not raise OnPanelClosed
    // again.
    SetContinueInteractable(false);
    OnPanelClosed.Invoke();
    CloseAsync().Forget(this);
}

Smeltry::Task<> RespectCanvasBehaviour::CloseAsync() {
    const Smeltry::Ref<RespectCanvasBehaviour> self(this);
    if (UI::CanvasAnimator* animator = canvasAnimator.Get()) co_await animator->HideAsync();
    // Set only after the canvas has finished hiding, so code polling HasCompleted does not go on
    // while the board is still visible.
    if (RespectCanvasBehaviour* board = self.Get()) board->hasCompleted = true;
}

// HasUnlock makes a repeated call return false without granting again. Unlike the stamping path,
// this one neither sets hasUnlockedInvitational nor raises OnInvitationalUnlocked.
bool RespectCanvasBehaviour::CheckInvitationalUnlock(int stampedAmount) {
    if (stampedAmount == 0) return false;
    const Config::UnlockConfig* config = thirdUnlock.Get();
    if (config == nullptr || Save::SaveGameData::Instance()->UnlocksData().HasUnlock(*config)) return false;
    return RecordAndApplyInvitational();
}

}  // namespace Grimhollow::Hub::RespectBoard
