#pragma once

#include <vector>

#include "app/scripted_road.h"

namespace Grimhollow::App {

// What a return to the hub hands out, taken as a player takes it whenever it is offered, however
// many tasks the run completed: Confirm on each reward panel once it waits for its press, Continue
// on the respect board once its last stamp is down. Both are standing stages of the road.
std::vector<RoadStage> HubRewardStages();

// The characters' reward panel is up and waits for its Confirm.
bool RewardPanelAwaitsConfirm();
// The respect board's stamps are down and its Continue takes a press.
bool RespectBoardOffersContinue();
// The respect board came up on this visit to the hub and has been closed again.
bool RespectBoardClosed();
// The hub's respect board has still to come up or to be closed on this visit: the save holds stamps
// to show or tasks to stamp while the board has boxes left.
bool RespectBoardPending();

}  // namespace Grimhollow::App
