/*
 * Answers, from the hub's live UI and the save, which rewards can be taken now, and packs two of
 * those answers into road stages as function pointers. Each query looks its component up afresh
 * under the Characters root and keeps no pointer between calls, so a panel that is absent simply
 * reads as not ready. The stage targets name the same objects by their full paths.
 */
#include "app/scripted_hub_rewards.h"

#include <cstddef>
#include <string>

#include "core/save/mission_task_data.h"
#include "core/save/save_game_data.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "hub/actions/npc_unlocks_ui.h"
#include "hub/respect_board/respect_canvas_behaviour.h"

namespace Grimhollow::App {

namespace {

// Asked every frame a panel is up: the names are made once, so asking allocates nothing.
template <class T>
T* HubCharactersComponentAt(const std::string& below) {
    static const std::string characters = "Characters";
    Smeltry::Trellin* root = Smeltry::Trellin::Find(characters);
    // The path is relative to the root, so callers leave out the Characters prefix that the stage
    // targets carry.
    Smeltry::Transform* found = root != nullptr ? root->GetTransform()->Find(below) : nullptr;
    return found != nullptr ? found->GetTrellin()->GetComponent<T>() : nullptr;
}

Hub::RespectBoard::RespectCanvasBehaviour* HubRespectBoard() {
    static const std::string board = "RespectBoard/Board";
    return HubCharactersComponentAt<Hub::RespectBoard::RespectCanvasBehaviour>(board);
}

// The strings are handed over as plain pointers and the readiness test as a captureless function,
// so a stage needs no state from here.
RoadStage HubRewardStage(const char* name, const char* target, const char* script, bool (*ready)()) {
    RoadStage made;
    made.name = name;
    made.trigger = RoadStage::Trigger::ObjectShown;
    made.target = target;
    made.script = script;
    made.ready = ready;
    made.standing = true;
    return made;
}

}  // namespace

bool RewardPanelAwaitsConfirm() {
    static const std::string panel = "UnlocksPanel";
    const Hub::Actions::NpcUnlocksUi* unlocks = HubCharactersComponentAt<Hub::Actions::NpcUnlocksUi>(panel);
    // The panel hears its Confirm once it has faded in, until the press.
    const Smeltry::Button* button = unlocks != nullptr ? unlocks->unlocksConfirmButton.Get() : nullptr;
    // Being interactable is not enough: a press before a listener is attached would reach nobody
    // and be lost.
    return button != nullptr && button->IsInteractable() && button->onClick.HasListeners();
}

bool RespectBoardOffersContinue() {
    const Hub::RespectBoard::RespectCanvasBehaviour* board = HubRespectBoard();
    const Smeltry::Button* button = board != nullptr ? board->continueButton.Get() : nullptr;
    // The button shows while the stamps go down, but its press is heard only once they are all down.
    return button != nullptr && button->IsInteractable() && button->onClick.HasListeners() &&
           !board->HasCompleted();
}

// A board that cannot be found is neither closed nor pending, so this is not the opposite of
// RespectBoardPending.
bool RespectBoardClosed() {
    const Hub::RespectBoard::RespectCanvasBehaviour* board = HubRespectBoard();
    return board != nullptr && board->HasCompleted();
}

bool RespectBoardPending() {
    const Hub::RespectBoard::RespectCanvasBehaviour* board = HubRespectBoard();
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    if (board == nullptr || board->HasCompleted() || save == nullptr) return false;
    const Save::MissionTaskData& tasks = save->MissionTaskData();
    const std::size_t stamped = tasks.StampedTasks().size();
    // The limit is one below the number of boxes: with 10 boxes, 8 stamped tasks still leave the
    // board pending, and 9 do not.
    if (static_cast<int>(stamped) >= board->BoxesNumber() - 1) return false;
    // Earlier stamps alone are enough to expect the board, even when no new task waits.
    return stamped > 0 || !tasks.UnstampedTasks().empty();
}

// The order here is the order the road receives: reward panels before the respect board.
std::vector<RoadStage> HubRewardStages() {
    return {
        HubRewardStage("a reward panel's Confirm", "Characters/UnlocksPanel/Confirm",
                       "Input/Scripts/RoadRewardConfirm.json", &RewardPanelAwaitsConfirm),
        HubRewardStage("the respect board's Continue", "Characters/RespectBoard/Board/ContinueArea/Continue",
                       "Input/Scripts/RoadRespectContinue.json", &RespectBoardOffersContinue)};
}

}  // namespace Grimhollow::App
