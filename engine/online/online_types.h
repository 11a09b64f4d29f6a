#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Smeltry {

struct OnlineError {
    int code = 0;
    std::string message;
};

// Error codes the service answers with.
namespace OnlineErrorCodes {
inline constexpr int NotInitialized = 1;
inline constexpr int RequestFailed = 2;
inline constexpr int InvalidArgument = 3;
inline constexpr int Unavailable = 4;
}  // namespace OnlineErrorCodes

// One answer: data, or an error.
template <class T>
class OnlineMessage {
  public:
    static OnlineMessage Success(T data) {
        OnlineMessage m;
        m.data_ = std::move(data);
        return m;
    }
    static OnlineMessage Failure(int code, std::string message) {
        OnlineMessage m;
        m.error_ = OnlineError{code, std::move(message)};
        return m;
    }

    bool IsError() const { return error_.has_value(); }
    // The error of an error answer; an empty error otherwise.
    const OnlineError& GetError() const {
        static const OnlineError none;
        return error_ ? *error_ : none;
    }
    // The data of a successful answer; a default value for an error answer.
    const T& Data() const { return data_; }

  private:
    T data_{};
    std::optional<OnlineError> error_;
};

struct PlatformInitialized {};

struct OnlineUser {
    std::uint64_t id = 0;
    std::string readableId;
};

struct AchievementUpdate {
    std::string name;
    bool justUnlocked = false;
};

enum class LeaderboardFilterType { None, Friends };
// CenteredOnViewer answers no rows when the viewer has none; CenteredOnViewerOrTop falls back to
// the top of the board.
enum class LeaderboardStartAt { Top, CenteredOnViewer, CenteredOnViewerOrTop };
enum class LeaderboardSortOrder { HigherIsBetter, LowerIsBetter };

struct LeaderboardEntry {
    int rank = 0;
    OnlineUser user;
    std::int64_t score = 0;
    std::vector<std::uint8_t> extraData;
};

struct LeaderboardEntryList {
    std::vector<LeaderboardEntry> entries;
    // Rows on the board (or among friends) in all.
    std::size_t totalCount = 0;
};

struct LeaderboardUpdateStatus {
    // False when the board kept a better score of the user's.
    bool didUpdate = false;
};

struct CloudStorageDirectory {
    std::string path;
};

}  // namespace Smeltry
