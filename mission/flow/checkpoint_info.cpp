/*
 * Builds a checkpoint record from its arguments and derives one flag: a first entry needs arcade
 * mode off and a best time of zero or less.
 */
#include "mission/flow/checkpoint_info.h"

#include "core/save/save_game_data.h"

namespace Grimhollow::Gameplay {

CheckpointInfo::CheckpointInfo(int index, float timeElapsed, float displayDuration, float bestTime,
                               bool isDialogueEnabled)
    : index(index),
      isFirstEntry(!Save::SaveGameData::Instance()->IsArcadeMode() && bestTime <= 0.0f),
      isDialogueEnabled(isDialogueEnabled),
      timeElapsed(timeElapsed),
      bestTime(bestTime),
      displayDuration(displayDuration) {}

}  // namespace Grimhollow::Gameplay
