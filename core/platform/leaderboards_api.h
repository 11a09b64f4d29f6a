#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/platform/leaderboard_entry.h"
#include "core/platform/loadout_extensions.h"
#include "engine/async/task.h"

namespace Grimhollow::Platform {

enum class LeaderboardRequestType : std::int32_t { GlobalTop = 0, GlobalAtUser = 1, Friends = 2 };

class LeaderboardRequest {
  public:
    LeaderboardRequest(std::string leaderboardApiName, Platform::LeaderboardRequestType type,
                       std::int32_t entryCount)
        : leaderboardApiName(std::move(leaderboardApiName)), type(type), entryCount(entryCount) {}
    const std::string& LeaderboardApiName() const { return leaderboardApiName; }
    Platform::LeaderboardRequestType LeaderboardRequestType() const { return type; }
    std::int32_t EntryCount() const { return entryCount; }

  private:
    std::string leaderboardApiName;
    Platform::LeaderboardRequestType type;
    std::int32_t entryCount;
};

class LeaderboardAdditiveRequest {
  public:
    LeaderboardAdditiveRequest(std::string leaderboardApiName, std::uint64_t afterRank,
                               std::int32_t entryCount)
        : leaderboardApiName(std::move(leaderboardApiName)), afterRank(afterRank), entryCount(entryCount) {}
    const std::string& LeaderboardApiName() const { return leaderboardApiName; }
    std::uint64_t AfterRank() const { return afterRank; }
    std::int32_t EntryCount() const { return entryCount; }

  private:
    std::string leaderboardApiName;
    std::uint64_t afterRank;
    std::int32_t entryCount;
};

class Leaderboard {
  public:
    explicit Leaderboard(std::vector<LeaderboardEntry> entries) : entries(std::move(entries)) {}
    const std::vector<LeaderboardEntry>& Entries() const { return entries; }
    int EntryCount() const { return static_cast<int>(entries.size()); }

  private:
    std::vector<LeaderboardEntry> entries;
};

// The platform side of the boards.
class LeaderboardsApi_Oculus {
  public:
    static Smeltry::Task<std::optional<Leaderboard>> GetLeaderboard(LeaderboardRequest request);
    static Smeltry::Task<std::vector<LeaderboardEntry>> GetAdditionalEntries(
        LeaderboardAdditiveRequest request);
    static Smeltry::Task<> PostScore(std::string leaderboardApiName, std::int64_t score,
                                     std::vector<std::uint8_t> extraData);
};

// The game's door to the boards: reads a board, reads further rows, posts the player's score with
// the loadout as extra data.
class LeaderboardsApi {
  public:
    // Empty when the platform answered with an error.
    static Smeltry::Task<std::optional<Leaderboard>> GetLeaderboard(LeaderboardRequest request);
    // Empty when the platform answered with an error.
    static Smeltry::Task<std::vector<LeaderboardEntry>> GetAdditiveEntries(
        LeaderboardAdditiveRequest request);

    // Completes once the platform has answered; the board keeps the better score.
    template <LoadoutView L>
    static Smeltry::Task<> PostScore(std::string leaderboardApiName, std::int64_t score, const L& loadout) {
        std::vector<std::uint8_t> extraData = IsArcadeMode() ? LoadoutExtensions::AsArcadeByteArray(loadout)
                                                             : LoadoutExtensions::AsByteArray(loadout);
        return LeaderboardsApi_Oculus::PostScore(std::move(leaderboardApiName), score, std::move(extraData));
    }

    // Whether the save is in an arcade run, which chooses the extra-data layout both ways.
    static bool IsArcadeMode();
};

// Generated rows for working on the leaderboard screens without a platform.
class LeaderboardsApi_Fake {
  public:
    static Smeltry::Task<std::optional<Leaderboard>> GetLeaderboard(LeaderboardRequest request);
    static Smeltry::Task<std::vector<LeaderboardEntry>> GetAdditionalEntries(
        LeaderboardAdditiveRequest request);
    static Smeltry::Task<> PostScore(std::string leaderboardApiName, std::int64_t score,
                                     std::vector<std::uint8_t> extraData);

    static void GenerateFakeEntries(bool addBatch);
    static const std::vector<LeaderboardEntry>& Entries();
    // Forgets the rows, for a fresh application run.
    static void Reset();
};

}  // namespace Grimhollow::Platform
