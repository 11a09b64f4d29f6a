/*
 * Answers online-service calls from local data, with one process-wide ServiceState holding the
 * settings, boards, saved users and queued answers. Apart from Initialize, a call does its work at
 * once; its answer is queued by Answer and handed out on a later frame by DeliverDue, hooked to
 * the input phase. CreateOnlineService has to run first: it takes the settings, reads the state
 * file, then the seed, and adds the hook. A change to achievements or to the local user's rows is
 * saved within the call that makes it, so DestroyOnlineService saves nothing. Both files are
 * checked whole before their content is taken over.
 */
#include "engine/online/online_service.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/data/content_paths.h"
#include "engine/data/durable_file.h"
#include "engine/event/frame_hooks.h"
#include "engine/object/debug.h"
#include "engine/object/exceptions.h"
#include "engine/object/time.h"
#include "engine/online/leaderboard_store.h"
#include "engine/online/online_settings.h"

namespace Smeltry {

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr const char* kStateFileName = "online_state.json";
// ParseState accepts this number alone. Raising it makes existing state files count as unreadable,
// so they are moved aside and the run starts afresh.
constexpr int kStateVersion = 1;
// Names of boards and achievements are ids, never prose; longer ones are refused.
constexpr std::size_t kMaxNameLength = 256;

struct UserRecord {
    std::string readableId;
    std::set<std::string> achievements;
};

// An answer waiting for its time. Both limits have to be reached: with dueFrame 12 and dueTime
// 3.5, frame 12 at 3.4 s leaves it in the queue.
struct Queued {
    int dueFrame = 0;
    double dueTime = 0.0;
    std::function<void()> deliver;
};

// DestroyOnlineService empties this object field by field instead of replacing it, so a new field
// that must not outlive a run needs a reset there or in CreateOnlineService.
struct ServiceState {
    bool alive = false;
    OnlineSettings settings;
    fs::path dataDirectory;
    // False when an unreadable state file could not be moved aside: it is not written over.
    bool writesState = true;
    // Becomes true when a successful Initialize is delivered, not when it is called.
    bool initialized = false;
    // A missing key reads as false, because operator[] adds it with that value.
    std::map<OnlineOperation, bool> failing;
    std::map<std::uint64_t, UserRecord> users;  // users whose state the file keeps
    // Comes from the seed file alone and is not saved.
    std::set<std::uint64_t> friends;
    // Holds the rows of seeded players and of saved users together; SaveState picks out the latter
    // by the ids in `users`.
    LeaderboardStore boards;
    std::vector<Queued> queue;
    Subscription hook;
};

// Built on first use and kept until the process ends, so a reference to it stays valid across a
// destroy and a new create.
ServiceState& State() {
    static ServiceState state;
    return state;
}

OnlineUser LocalUser() {
    return {State().settings.userId, State().settings.readableId};
}

// The message is fixed here, at the call: later changes to the state or to the failure switches do
// not alter it. `onDelivered` is for an effect that has to wait for the answer. The queue entry
// and the returned request share one PendingAnswer, so a caller may drop the request and its
// callbacks still run.
template <class T>
OnlineRequest<T> Answer(OnlineMessage<T> message, std::function<void()> onDelivered = {}) {
    auto pending = std::make_shared<detail::PendingAnswer<T>>();
    auto& st = State();
    Queued q;
    // At least one frame ahead, which gives the caller time to add callbacks: at frame 10 a
    // latency of 0 or 1 gives 11, and 3 gives 13.
    q.dueFrame = Time::frameCount() + std::max(1, st.settings.latencyFrames);
    q.dueTime = static_cast<double>(Time::unscaledTime()) + std::max(0.0f, st.settings.latencySeconds);
    q.deliver = [pending, message = std::move(message), onDelivered = std::move(onDelivered)] {
        // Runs before the callbacks, so a callback of Initialize already finds the service
        // initialized and can make further calls.
        if (onDelivered) onDelivered();
        // Set before the callbacks run. A callback that calls OnComplete on the same request is
        // then served at once instead of being added to a list that is not walked again.
        pending->answer = message;
        // Moving the list out also means that whatever the callbacks captured is released after
        // this delivery, even if the caller keeps the request.
        auto callbacks = std::move(pending->callbacks);
        pending->callbacks.clear();
        for (auto& callback : callbacks) {
            // An exception from one callback is logged here so that the remaining callbacks, the
            // awaiting flows and the other due answers still get their turn.
            try {
                callback(message);
            } catch (const std::exception& e) {
                Debug::LogException(e);
            }
        }
        pending->source.TrySetResult(message);
    };
    st.queue.push_back(std::move(q));
    return OnlineRequest<T>(pending);
}

// Splits the queue in one pass that keeps the order of the calls in both halves, so answers due
// together arrive in the order they were asked for.
void DeliverDue() {
    auto& st = State();
    const int frame = Time::frameCount();
    const double time = Time::unscaledTime();
    std::vector<Queued> due;
    std::vector<Queued> later;
    for (auto& q : st.queue) {
        ((q.dueFrame <= frame && q.dueTime <= time) ? due : later).push_back(std::move(q));
    }
    // The due answers leave the queue before the first one is delivered. A callback that makes a
    // new call thus adds to st.queue and not to the list being walked, and PendingCount no longer
    // counts the answers being handed out.
    st.queue = std::move(later);
    // Callbacks may ask again; those requests are queued behind and answer on a later frame.
    for (auto& q : due) q.deliver();
}

// The error answer a call gets before it is looked at, if any.
template <class T>
std::optional<OnlineRequest<T>> Refusal(OnlineOperation operation) {
    // The check is made at call time: a call made between Initialize and its answer gets
    // NotInitialized, even if its own answer arrives after the service has come up. NotInitialized
    // also takes precedence over a failure switch.
    auto& st = State();
    if (!st.initialized) {
        return Answer(OnlineMessage<T>::Failure(OnlineErrorCodes::NotInitialized,
                                                "The platform service is not initialized."));
    }
    if (st.failing[operation]) {
        return Answer(OnlineMessage<T>::Failure(OnlineErrorCodes::RequestFailed, "The request failed."));
    }
    return std::nullopt;
}

// Length is counted in bytes, so a UTF-8 name made of two-byte letters is refused from 129 letters
// on (258 bytes).
bool IsValidName(const std::string& name) {
    return !name.empty() && name.size() <= kMaxNameLength;
}

// ---- reading files defensively -------------------------------------------------------------

[[noreturn]] void Bad(const std::string& what) {
    // LoadState and LoadSeed catch this and put the text in brackets into their log line, which is
    // why the messages are fragments such as "it is too large".
    throw std::runtime_error(what);
}

// Zero is an unsigned number and passes the first test, so it needs the second one. A value of -5
// or 1.5 already fails the first.
std::uint64_t ReadUserId(const json& v, const std::string& where) {
    if (!v.is_number_unsigned() && !(v.is_number_integer() && v.get<std::int64_t>() > 0)) {
        Bad(where + " must be a positive whole number");
    }
    const auto id = v.get<std::uint64_t>();
    if (id == 0) Bad(where + " must be a positive whole number");
    return id;
}

std::int64_t ReadScore(const json& v, const std::string& where) {
    if (!v.is_number_integer()) Bad(where + " must be a whole number");
    // A number above INT64_MAX is held as unsigned and would wrap when read as signed:
    // 18446744073709551615 would become -1.
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
        Bad(where + " is out of range");
    }
    return v.get<std::int64_t>();
}

// The size limit is taken from the current settings, so these must be in place before a state or
// seed file is read.
std::vector<std::uint8_t> ReadBytes(const json& v, const std::string& where) {
    if (!v.is_array() || v.size() > State().settings.maxExtraDataBytes)
        Bad(where + " must be a short list of bytes");
    std::vector<std::uint8_t> out;
    for (const auto& b : v) {
        // Checked before the cast below, which would turn 256 into 0 and -1 into 255.
        if (!b.is_number_integer() || b.get<std::int64_t>() < 0 || b.get<std::int64_t>() > 255) {
            Bad(where + " must hold numbers from 0 to 255");
        }
        out.push_back(static_cast<std::uint8_t>(b.get<int>()));
    }
    return out;
}

std::string ReadName(const json& v, const std::string& where) {
    if (!v.is_string() || !IsValidName(v.get<std::string>())) Bad(where + " must be a name");
    return v.get<std::string>();
}

// Returns a reference into `object`, so the caller has to keep that JSON value alive while using
// the result. A value that is not an object gets the same message as a missing key.
const json& Field(const json& object, const char* key, const std::string& where) {
    if (!object.is_object() || !object.contains(key)) Bad(where + " needs \"" + key + "\"");
    return object.at(key);
}

json ReadJsonFile(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec) Bad("it cannot be read");
    // Decided from the size on disk, before any of the content is loaded into memory.
    if (size > ContentPaths::kMaxFileBytes) Bad("it is too large");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return json::parse(text.str());
    } catch (const json::parse_error&) {
        Bad("it is not valid JSON");
    }
}

struct SavedRow {
    std::uint64_t user;
    std::string board;
    std::int64_t score;
    std::vector<std::uint8_t> extraData;
};

// Rows are kept apart from users because they are needed at different times: the user ids before
// the seed is read, the rows after the seed's rows are on the boards.
struct SavedState {
    std::map<std::uint64_t, UserRecord> users;
    std::vector<SavedRow> rows;
};

// Builds the result on the side and throws at the first broken rule, so a file is taken whole or
// not at all.
SavedState ParseState(const json& root) {
    SavedState out;
    const auto& version = Field(root, "version", "the file");
    if (!version.is_number_integer() || version.get<std::int64_t>() != kStateVersion)
        Bad("its version is unknown");
    const auto& users = Field(root, "users", "the file");
    if (!users.is_object()) Bad("\"users\" must be an object");
    for (const auto& [key, record] : users.items()) {
        const std::string where = "users[\"" + key + "\"]";
        std::uint64_t id = 0;
        try {
            std::size_t used = 0;
            id = std::stoull(key, &used);
            // stoull stops at the first character that is not a digit, and it accepts a sign: "7x"
            // gives 7 with `used` at 1, and "-7" wraps to a huge number. Both are turned away
            // here. The catch just below swaps the exception for one that names the key.
            if (used != key.size() || id == 0 || key.front() == '-' || key.front() == '+') Bad("");
        } catch (const std::exception&) {
            Bad(where + " is not a user id");
        }
        UserRecord user;
        const auto& readable = Field(record, "readableId", where);
        if (!readable.is_string() || readable.get<std::string>().size() > kMaxNameLength) {
            Bad(where + ".readableId must be a short text");
        }
        user.readableId = readable.get<std::string>();
        const auto& achievements = Field(record, "achievements", where);
        if (!achievements.is_array()) Bad(where + ".achievements must be a list");
        for (const auto& a : achievements) user.achievements.insert(ReadName(a, where + ".achievements"));
        const auto& boards = Field(record, "leaderboards", where);
        if (!boards.is_object()) Bad(where + ".leaderboards must be an object");
        for (const auto& [board, row] : boards.items()) {
            const std::string rowWhere = where + ".leaderboards[\"" + board + "\"]";
            if (!IsValidName(board)) Bad(rowWhere + " is not a board name");
            out.rows.push_back({id, board, ReadScore(Field(row, "score", rowWhere), rowWhere + ".score"),
                                ReadBytes(Field(row, "extraData", rowWhere), rowWhere + ".extraData")});
        }
        out.users[id] = std::move(user);
    }
    return out;
}

fs::path StateFile() {
    return State().dataDirectory / kStateFileName;
}

// Writes the full state each time: the records in st.users and, from the boards, the rows of those
// users. Seeded players have no record there and stay out of the file. Without a data directory
// the state lives in memory only.
void SaveState() {
    auto& st = State();
    if (st.dataDirectory.empty() || !st.writesState) return;
    json users = json::object();
    for (const auto& [id, record] : st.users) {
        json boards = json::object();
        for (const auto& [board, entry] : st.boards.RowsOf(id)) {
            boards[board] = {{"score", entry.score}, {"extraData", entry.extraData}};
        }
        users[std::to_string(id)] = {{"readableId", record.readableId},
                                     {"achievements", json(record.achievements)},
                                     {"leaderboards", std::move(boards)}};
    }
    const json root = {{"version", kStateVersion}, {"users", std::move(users)}};
    // Written beside and moved over the old file, so a crash mid-write never leaves half a file.
    std::error_code ec;
    // The error_code overload keeps a failure here from throwing out of the call that wanted to
    // save.
    fs::create_directories(st.dataDirectory, ec);
    const fs::path target = StateFile();
    try {
        DurableFile::WriteAtomically(target.string(), root.dump(2));
    } catch (const IOException& e) {
        // A failed write does not fail the caller's request: the change stays in memory, and the
        // next SaveState tries to write it again with everything else.
        Debug::LogWarning("The online state could not be written to \"" + target.string() + "\" (" +
                          e.what() + ").");
    }
}

// A missing file is the ordinary first run and logs nothing. In each failing case the caller gets
// an empty state, so start-up goes on.
SavedState LoadState() {
    const fs::path file = StateFile();
    std::error_code ec;
    if (State().dataDirectory.empty() || !fs::exists(file, ec)) return {};
    try {
        return ParseState(ReadJsonFile(file));
    } catch (const std::exception& e) {
        std::string kept;
        try {
            // The move has to happen before the first save of this run, which would put the fresh
            // state in the place of the unreadable file.
            kept = DurableFile::MoveToBackup(file.string(), ".bad");
        } catch (const IOException& moved) {
            // Left in place, it would be overwritten by the next write: the run keeps no state.
            Debug::LogError("The online state file \"" + file.string() + "\" could not be read (" + e.what() +
                            ") nor moved aside (" + moved.what() + "); nothing is written to it this run.");
            State().writesState = false;
            return {};
        }
        Debug::LogError("The online state file \"" + file.string() + "\" could not be read (" + e.what() +
                        "); starting afresh. The unreadable file is kept as \"" + kept + "\".");
        return {};
    }
}

// Works on local copies of the boards and friends and takes them over at the very end, so a
// mistake in the last entry leaves nothing of the seed behind.
void LoadSeed(const std::set<std::uint64_t>& storedUsers) {
    auto& st = State();
    if (st.settings.seedFile.empty()) return;
    const fs::path file(st.settings.seedFile);
    // Copied from st.boards, not newly made, to carry over the default sort order that
    // CreateOnlineService has set.
    LeaderboardStore boards(st.boards);
    std::set<std::uint64_t> friends;
    try {
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) Bad("it cannot be found");
        const json root = ReadJsonFile(file);
        if (!root.is_object()) Bad("it must hold one JSON object");
        // Asked first because operator[] on a const JSON object requires the key to exist.
        if (root.contains("friends")) {
            const auto& list = root["friends"];
            if (!list.is_array()) Bad("\"friends\" must be a list of user ids");
            for (std::size_t i = 0; i < list.size(); ++i) {
                friends.insert(ReadUserId(list[i], "friends[" + std::to_string(i) + "]"));
            }
        }
        if (root.contains("leaderboards")) {
            const auto& all = root["leaderboards"];
            if (!all.is_object()) Bad("\"leaderboards\" must be an object");
            for (const auto& [board, content] : all.items()) {
                const std::string where = "leaderboards[\"" + board + "\"]";
                if (!IsValidName(board)) Bad(where + " is not a board name");
                if (!content.is_object()) Bad(where + " must be an object");
                if (content.contains("order")) {
                    const auto& order = content["order"];
                    if (order == "HigherIsBetter") {
                        boards.SetOrder(board, LeaderboardSortOrder::HigherIsBetter);
                    } else if (order == "LowerIsBetter") {
                        boards.SetOrder(board, LeaderboardSortOrder::LowerIsBetter);
                    } else {
                        Bad(where + ".order must be HigherIsBetter or LowerIsBetter");
                    }
                }
                // A board may be listed for its order alone, without any rows.
                if (!content.contains("entries")) continue;
                const auto& entries = content["entries"];
                if (!entries.is_array()) Bad(where + ".entries must be a list");
                std::set<std::uint64_t> seen;
                for (std::size_t i = 0; i < entries.size(); ++i) {
                    const std::string at = where + ".entries[" + std::to_string(i) + "]";
                    const auto& e = entries[i];
                    const auto id = ReadUserId(Field(e, "userId", at), at + ".userId");
                    // Tested before stored users are skipped, so a repeated id makes the seed
                    // invalid even when it belongs to a local player.
                    if (!seen.insert(id).second) Bad(at + " repeats a user of the board");
                    const auto& readable = Field(e, "readableId", at);
                    if (!readable.is_string() || readable.get<std::string>().size() > kMaxNameLength) {
                        Bad(at + ".readableId must be a short text");
                    }
                    const auto score = ReadScore(Field(e, "score", at), at + ".score");
                    auto extra = e.contains("extraData") ? ReadBytes(e["extraData"], at + ".extraData")
                                                         : std::vector<std::uint8_t>{};
                    // The local players' own rows come from their saved state, not the seed.
                    if (storedUsers.count(id)) continue;
                    boards.Put(board, {id, readable.get<std::string>()}, score, std::move(extra));
                }
            }
        }
    } catch (const std::exception& e) {
        Debug::LogError("The online seed file \"" + file.string() + "\" could not be read (" + e.what() +
                        "); playing without it.");
        return;
    }
    st.boards = std::move(boards);
    st.friends = std::move(friends);
}

}  // namespace

// Does not go through Refusal, which would turn it away as not yet initialized; the failure switch
// is therefore tested here.
OnlineRequest<PlatformInitialized> OnlineService::Initialize() {
    if (State().failing[OnlineOperation::Initialize]) {
        return Answer(OnlineMessage<PlatformInitialized>::Failure(OnlineErrorCodes::RequestFailed,
                                                                  "The platform service could not start."));
    }
    return Answer(OnlineMessage<PlatformInitialized>::Success({}), [] { State().initialized = true; });
}

bool OnlineService::IsInitialized() {
    return State().initialized;
}

OnlineRequest<OnlineUser> OnlineService::GetLoggedInUser() {
    if (auto refused = Refusal<OnlineUser>(OnlineOperation::GetLoggedInUser)) return *refused;
    return Answer(OnlineMessage<OnlineUser>::Success(LocalUser()));
}

OnlineRequest<AchievementUpdate> OnlineService::UnlockAchievement(const std::string& name) {
    if (auto refused = Refusal<AchievementUpdate>(OnlineOperation::UnlockAchievement)) return *refused;
    if (!IsValidName(name)) {
        return Answer(OnlineMessage<AchievementUpdate>::Failure(OnlineErrorCodes::InvalidArgument,
                                                                "The achievement name is not valid."));
    }
    // The achievement is recorded at the call, not at delivery. A second request for the same name
    // made before the first answer arrives therefore already gets justUnlocked false.
    auto& record = State().users[State().settings.userId];
    const bool justUnlocked = record.achievements.insert(name).second;
    if (justUnlocked) SaveState();
    return Answer(OnlineMessage<AchievementUpdate>::Success({name, justUnlocked}));
}

OnlineRequest<LeaderboardEntryList> OnlineService::GetLeaderboardEntries(const std::string& board, int limit,
                                                                         LeaderboardFilterType filter,
                                                                         LeaderboardStartAt startAt) {
    if (auto refused = Refusal<LeaderboardEntryList>(OnlineOperation::ReadLeaderboard)) return *refused;
    if (!IsValidName(board) || limit <= 0) {
        return Answer(OnlineMessage<LeaderboardEntryList>::Failure(
            OnlineErrorCodes::InvalidArgument, "The board name or the row count is not valid."));
    }
    const auto& st = State();
    // Asking for too many rows is no error: with maxEntriesPerRead at 100, a limit of 500 is cut
    // to 100. A limit of 0 or less has been refused above.
    const int rows = std::min(limit, st.settings.maxEntriesPerRead);
    return Answer(OnlineMessage<LeaderboardEntryList>::Success(
        st.boards.Read(board, rows, filter, startAt, st.settings.userId, st.friends)));
}

OnlineRequest<LeaderboardEntryList> OnlineService::GetLeaderboardEntriesAfterRank(const std::string& board,
                                                                                  int limit,
                                                                                  std::uint64_t afterRank) {
    // Uses the same switch as GetLeaderboardEntries, so setting ReadLeaderboard to fail affects
    // both ways of reading.
    if (auto refused = Refusal<LeaderboardEntryList>(OnlineOperation::ReadLeaderboard)) return *refused;
    if (!IsValidName(board) || limit <= 0) {
        return Answer(OnlineMessage<LeaderboardEntryList>::Failure(
            OnlineErrorCodes::InvalidArgument, "The board name or the row count is not valid."));
    }
    const auto& st = State();
    const int rows = std::min(limit, st.settings.maxEntriesPerRead);
    return Answer(
        OnlineMessage<LeaderboardEntryList>::Success(st.boards.ReadAfterRank(board, rows, afterRank)));
}

OnlineRequest<LeaderboardUpdateStatus> OnlineService::WriteLeaderboardEntry(
    const std::string& board, std::int64_t score, std::span<const std::uint8_t> extraData, bool forceUpdate) {
    if (auto refused = Refusal<LeaderboardUpdateStatus>(OnlineOperation::WriteLeaderboard)) return *refused;
    auto& st = State();
    if (!IsValidName(board) || extraData.size() > st.settings.maxExtraDataBytes) {
        return Answer(OnlineMessage<LeaderboardUpdateStatus>::Failure(
            OnlineErrorCodes::InvalidArgument, "The board name or the extra data is not valid."));
    }
    // Also makes sure the user has a record: SaveState walks st.users and would pass over the rows
    // of a user without one.
    st.users[st.settings.userId].readableId = st.settings.readableId;
    // The caller owns the bytes behind the span, so they are copied into a vector before this call
    // returns.
    const bool updated =
        st.boards.Write(board, LocalUser(), score,
                        std::vector<std::uint8_t>(extraData.begin(), extraData.end()), forceUpdate);
    if (updated) SaveState();
    return Answer(OnlineMessage<LeaderboardUpdateStatus>::Success({updated}));
}

OnlineRequest<CloudStorageDirectory> OnlineService::GetCloudStorageDirectory() {
    if (auto refused = Refusal<CloudStorageDirectory>(OnlineOperation::GetCloudStorageDirectory))
        return *refused;
    const auto& st = State();
    if (st.dataDirectory.empty()) {
        return Answer(OnlineMessage<CloudStorageDirectory>::Failure(OnlineErrorCodes::Unavailable,
                                                                    "No cloud storage is available."));
    }
    // The user id in the path keeps users who share a data directory apart. The path is only
    // worked out here; the directory is not created.
    const fs::path dir = st.dataDirectory / "cloud" / std::to_string(st.settings.userId);
    return Answer(OnlineMessage<CloudStorageDirectory>::Success({dir.string()}));
}

// Applies to calls made from now on, not to answers already queued. CreateOnlineService fills the
// switches from the settings again, so a value set here does not outlast a restart.
void OnlineService::SetFailure(OnlineOperation operation, bool fails) {
    State().failing[operation] = fails;
}

// Reads the state directly, without a request, so an unlock shows up here before its answer has
// arrived.
std::vector<std::string> OnlineService::UnlockedAchievements() {
    const auto& st = State();
    const auto it = st.users.find(st.settings.userId);
    if (it == st.users.end()) return {};
    return {it->second.achievements.begin(), it->second.achievements.end()};
}

std::size_t OnlineService::PendingCount() {
    return State().queue.size();
}

namespace detail {

// The order of the steps matters. The settings and the data directory are used by the file
// readers, the state file supplies the ids that the seed must skip, and the saved rows go onto
// boards whose order the seed may have set.
void CreateOnlineService(const OnlineSettings& settings, const std::string& persistentDataPath) {
    DestroyOnlineService();
    auto& st = State();
    st.alive = true;
    st.settings = settings;
    // Reset before LoadState, which may turn it off for this run.
    st.writesState = true;
    // A directory from the settings is used as it is, while the engine's data path gets a
    // "platform" folder below it. With neither, dataDirectory stays empty, as the destroy above
    // left it, and nothing is loaded or saved.
    if (!settings.dataDirectory.empty()) {
        st.dataDirectory = settings.dataDirectory;
    } else if (!persistentDataPath.empty()) {
        st.dataDirectory = fs::path(persistentDataPath) / "platform";
    }
    st.failing = {{OnlineOperation::Initialize, settings.failInitialize},
                  {OnlineOperation::GetLoggedInUser, settings.failGetLoggedInUser},
                  {OnlineOperation::UnlockAchievement, settings.failUnlockAchievement},
                  {OnlineOperation::ReadLeaderboard, settings.failReadLeaderboard},
                  {OnlineOperation::WriteLeaderboard, settings.failWriteLeaderboard},
                  {OnlineOperation::GetCloudStorageDirectory, settings.failGetCloudStorageDirectory}};
    st.boards = LeaderboardStore(settings.higherIsBetterByDefault ? LeaderboardSortOrder::HigherIsBetter
                                                                  : LeaderboardSortOrder::LowerIsBetter);
    SavedState saved = LoadState();
    std::set<std::uint64_t> stored;
    for (const auto& [id, record] : saved.users) stored.insert(id);
    // The current user counts as stored even without a record in the file, so a seed row with that
    // id is skipped on the very first run too.
    stored.insert(settings.userId);
    // Seed rows first: a local player who ties a seeded score reached it later.
    LoadSeed(stored);
    st.users = std::move(saved.users);
    // Set before the rows are put on the boards, so the user's old rows carry the name from the
    // current settings. Other saved users keep the name from the file.
    st.users[settings.userId].readableId = settings.readableId;
    for (auto& row : saved.rows) {
        st.boards.Put(row.board, {row.user, st.users[row.user].readableId}, row.score,
                      std::move(row.extraData));
    }
    st.hook = FrameHooks::Add(FramePhase::Input, DeliverDue);
}

// Also runs at the start of CreateOnlineService, so a second create begins without users, rows or
// queued answers from the first. The settings and writesState are left as they are, since the
// create sets both.
void DestroyOnlineService() {
    auto& st = State();
    st.hook.Unsubscribe();
    // Unanswered requests are dropped; flows still awaiting them are dropped with them.
    st.queue.clear();
    st.users.clear();
    st.friends.clear();
    st.boards = LeaderboardStore();
    st.initialized = false;
    st.failing.clear();
    st.dataDirectory.clear();
    st.alive = false;
}

}  // namespace detail

}  // namespace Smeltry
