/*
 * Answers configuration fetches from a local JSON file, a set number of frames after they are
 * asked for. FetchConfigs just records a due frame; the hook added by CreateRemoteConfigService
 * runs AnswerDueFetches in the input phase, which reads the file and raises the completion event.
 * The getters look straight into the values last applied. Everything shares one process-wide
 * state, so settings changed between a fetch and its answer affect that answer.
 */
#include "engine/remoteconfig/remote_config_service.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/event/frame_hooks.h"
#include "engine/object/debug.h"
#include "engine/object/time.h"
#include "engine/remoteconfig/remote_config_settings.h"

namespace Smeltry {

namespace {

using RemoteJson = nlohmann::json;

// values is a JSON object at all times, which the key lookups rely on. dueFrames has one entry per
// unanswered fetch, and the same frame may appear more than once.
struct RemoteConfigState {
    RemoteConfigSettings settings;
    RemoteJson values = RemoteJson::object();
    std::vector<int> dueFrames;
    Event<const ConfigResponse&> fetchCompleted;
    Subscription hook;
};

// Built on first use, so reads made before the service is created find an empty object and return
// their defaults.
RemoteConfigState& RemoteState() {
    static RemoteConfigState state;
    return state;
}

// Reads the configured file into the values; false (logged) when it cannot be used.
bool ReadRemoteValues() {
    const std::string& path = RemoteState().settings.configFile;
    // With no file configured the fetch still succeeds, and it empties the values instead of
    // keeping the earlier ones.
    if (path.empty()) {
        RemoteState().values = RemoteJson::object();
        return true;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("Remote configuration: cannot read " + path);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (!RemoteConfigService::ApplyConfigText(text.str())) {
        Debug::LogError("Remote configuration: " + path + " is not a JSON object");
        return false;
    }
    return true;
}

// With due frames 9, 10 and 12 at frame 10, two fetches are answered and 12 stays queued.
// Comparing with <= also catches a due frame that was passed without a call.
void AnswerDueFetches() {
    auto& st = RemoteState();
    const int frame = Time::frameCount();
    const auto due = static_cast<std::size_t>(
        std::count_if(st.dueFrames.begin(), st.dueFrames.end(), [frame](int f) { return f <= frame; }));
    if (due == 0) return;
    // The due entries are removed before any listener runs, because a listener may call
    // FetchConfigs and grow this vector. Such a new fetch is due on a later frame, so it cannot
    // extend the loop below.
    st.dueFrames.erase(
        std::remove_if(st.dueFrames.begin(), st.dueFrames.end(), [frame](int f) { return f <= frame; }),
        st.dueFrames.end());
    for (std::size_t i = 0; i < due; ++i) {
        ConfigResponse response;
        if (st.settings.failFetch) {
            response.status = ConfigRequestStatus::Failed;
        } else {
            response.status = ReadRemoteValues() ? ConfigRequestStatus::Success : ConfigRequestStatus::Failed;
        }
        // Raised after the values are replaced, so listeners already read the new ones.
        st.fetchCompleted.Invoke(response);
    }
}

// The pointer refers into the current values and is valid until they are next replaced; the
// getters copy out of it at once.
const RemoteJson* FindRemoteValue(const std::string& key) {
    const auto& values = RemoteState().values;
    auto it = values.find(key);
    return it == values.end() ? nullptr : &*it;
}

}  // namespace

void RemoteConfigService::FetchConfigs() {
    auto& st = RemoteState();
    // At least one frame of delay, even for a latency of zero or less: asked at frame 100 with
    // latency 0, the answer is due at 101.
    st.dueFrames.push_back(Time::frameCount() + std::max(1, st.settings.latencyFrames));
}

Event<const ConfigResponse&>& RemoteConfigService::FetchCompleted() {
    return RemoteState().fetchCompleted;
}

// True for a key of any type, including JSON null, for which the typed getters still return their
// defaults.
bool RemoteConfigService::HasKey(const std::string& key) {
    return FindRemoteValue(key) != nullptr;
}

bool RemoteConfigService::GetBool(const std::string& key, bool defaultValue) {
    const RemoteJson* value = FindRemoteValue(key);
    return value != nullptr && value->is_boolean() ? value->get<bool>() : defaultValue;
}

std::int64_t RemoteConfigService::GetLong(const std::string& key, std::int64_t defaultValue) {
    const RemoteJson* value = FindRemoteValue(key);
    // A number written with a fraction, such as 3.0, is not an integer here and gives the default.
    return value != nullptr && value->is_number_integer() ? value->get<std::int64_t>() : defaultValue;
}

double RemoteConfigService::GetDouble(const std::string& key, double defaultValue) {
    const RemoteJson* value = FindRemoteValue(key);
    // Integers are accepted too, so a stored 5 reads as 5.0.
    return value != nullptr && value->is_number() ? value->get<double>() : defaultValue;
}

std::string RemoteConfigService::GetString(const std::string& key, const std::string& defaultValue) {
    const RemoteJson* value = FindRemoteValue(key);
    return value != nullptr && value->is_string() ? value->get<std::string>() : defaultValue;
}

bool RemoteConfigService::ApplyConfigText(std::string_view text) {
    // The false argument makes a syntax error come back as a discarded value instead of an
    // exception.
    RemoteJson parsed = RemoteJson::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return false;
    // Replaces the whole set instead of merging, so keys absent from the new text are gone.
    RemoteState().values = std::move(parsed);
    return true;
}

void RemoteConfigService::UseConfigFile(const std::string& path) {
    // The path is opened when a fetch is answered, so fetches already pending use it too; the
    // current values do not change.
    RemoteState().settings.configFile = path;
}

void RemoteConfigService::SetFailure(bool fails) {
    RemoteState().settings.failFetch = fails;
}

int RemoteConfigService::PendingCount() {
    return static_cast<int>(RemoteState().dueFrames.size());
}

namespace detail {

void CreateRemoteConfigService(const RemoteConfigSettings& settings) {
    // Must come before the settings are stored, since it resets them; it also removes an earlier
    // hook, so creating twice does not leave two.
    DestroyRemoteConfigService();
    auto& st = RemoteState();
    st.settings = settings;
    st.hook = FrameHooks::Add(FramePhase::Input, AnswerDueFetches);
}

void DestroyRemoteConfigService() {
    auto& st = RemoteState();
    st.hook.Unsubscribe();
    // Unanswered fetches are dropped; listeners of an earlier run hear nothing of the next.
    st.dueFrames.clear();
    // An empty object, not a default null value, so that key lookups keep working after shutdown.
    st.values = RemoteJson::object();
    st.settings = {};
}

}  // namespace detail

}  // namespace Smeltry
