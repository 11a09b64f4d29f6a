#pragma once

#include <string>

namespace Grimhollow::Save {
class ArcadeModeSessionData;
class ArcadeScoreEntry;
}  // namespace Grimhollow::Save

namespace Grimhollow::Arcade {

// What the end of an arcade run leaves beyond the run itself: its score on the arcade leaderboard
// and, when it beats the player's stored best, the new best in the save.
class ArcadeRunRecords {
  public:
    static constexpr const char* kLeaderboardApiName = "arcade_mode";

    // The score as the points summary writes it: seven digits, then "pts" ("0001234pts").
    static std::string PointsText(int score);
    // Posts the run's score with its loadout to the arcade board; nobody waits for the answer.
    static void PostScore(Save::ArcadeModeSessionData& run);
    // The run as a board row: the player, its two guns, its arcade perks (0 for an empty slot) and
    // its score.
    static Save::ArcadeScoreEntry EntryOf(Save::ArcadeModeSessionData& run);
    // Keeps the run as the stored best, and saves, when there is none yet (a stored 0) or the run
    // scores strictly higher. True when it did.
    static bool TryRecordBest(Save::ArcadeModeSessionData& run);
};

}  // namespace Grimhollow::Arcade
