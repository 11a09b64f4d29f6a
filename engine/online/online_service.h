#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/online/online_request.h"

namespace Smeltry {

struct OnlineSettings;

// The calls of the online service, by which a test sets one to fail.
enum class OnlineOperation {
    Initialize,
    GetLoggedInUser,
    UnlockAchievement,
    ReadLeaderboard,
    WriteLeaderboard,
    GetCloudStorageDirectory,
};

// The headset platform's online service for one local user. Every call answers on a later frame
// (OnlineRequest); calls other than Initialize answer NotInitialized until an Initialize has
// answered. Achievements and the user's board rows are kept in "online_state.json" in the data
// directory and survive restarts; a file that cannot be read is logged, kept beside as
// "online_state.json.bad" and replaced.
//
// The seed file gives the other players:
//   {"friends": [2002],
//    "leaderboards": {"board": {"order": "LowerIsBetter",
//                               "entries": [{"userId": 2002, "readableId": "ash", "score": 5,
//                                            "extraData": [1, 2, 0, 0]}]}}}
// "order" is "HigherIsBetter" or "LowerIsBetter"; "friends" and "extraData" may be left out. A
// seed that cannot be read is logged and left out whole.
class OnlineService {
  public:
    static OnlineRequest<PlatformInitialized> Initialize();
    static bool IsInitialized();

    static OnlineRequest<OnlineUser> GetLoggedInUser();
    // justUnlocked is true only for the request that unlocked it.
    static OnlineRequest<AchievementUpdate> UnlockAchievement(const std::string& name);

    static OnlineRequest<LeaderboardEntryList> GetLeaderboardEntries(const std::string& board, int limit,
                                                                     LeaderboardFilterType filter,
                                                                     LeaderboardStartAt startAt);
    static OnlineRequest<LeaderboardEntryList> GetLeaderboardEntriesAfterRank(const std::string& board,
                                                                              int limit,
                                                                              std::uint64_t afterRank);
    // Without forceUpdate the board keeps the user's better score.
    static OnlineRequest<LeaderboardUpdateStatus> WriteLeaderboardEntry(
        const std::string& board, std::int64_t score, std::span<const std::uint8_t> extraData,
        bool forceUpdate = false);
    static OnlineRequest<CloudStorageDirectory> GetCloudStorageDirectory();

    // Makes later calls of `operation` answer with an error (or not).
    static void SetFailure(OnlineOperation operation, bool fails);
    // Achievements the local user holds, sorted by name.
    static std::vector<std::string> UnlockedAchievements();
    // Requests whose answers have not arrived yet.
    static std::size_t PendingCount();
};

namespace detail {
void CreateOnlineService(const OnlineSettings& settings, const std::string& persistentDataPath);
void DestroyOnlineService();
}  // namespace detail

}  // namespace Smeltry
