#pragma once

#include <cmath>

namespace Grimhollow::Gameplay {

// One checkpoint of a run against the player's best, for the checkpoint display and the banter.
class CheckpointInfo {
  public:
    // A first entry is a run outside arcade mode with no best time to beat at this checkpoint.
    CheckpointInfo(int index, float timeElapsed, float displayDuration, float bestTime,
                   bool isDialogueEnabled);

    int Index() const { return index; }
    bool IsFirstEntry() const { return isFirstEntry; }
    bool IsDialogueEnabled() const { return isDialogueEnabled; }
    float TimeElapsed() const { return timeElapsed; }
    float BestTime() const { return bestTime; }
    float DisplayDuration() const { return displayDuration; }

    bool IsBetter() const { return timeElapsed < bestTime; }
    bool IsWorse() const { return timeElapsed > bestTime; }
    float Difference() const { return std::fabs(timeElapsed - bestTime); }

  private:
    int index;
    bool isFirstEntry;
    bool isDialogueEnabled;
    float timeElapsed;
    float bestTime;
    float displayDuration;
};

}  // namespace Grimhollow::Gameplay
