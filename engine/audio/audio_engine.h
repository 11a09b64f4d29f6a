#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/object/object.h"

namespace Smeltry {

struct AudioSettings;

// Ids of events, state and switch groups and values, and game parameters, as the bank gives them.
using AudioId = std::uint32_t;
// One playing instance of a posted event; 0 means the post was refused.
using PlayingId = std::uint32_t;
inline constexpr PlayingId kInvalidPlayingId = 0;

// Raised once when a playing event ends: its duration has passed, or the fade of a stop has ended.
using EndOfEventCallback = std::function<void(AudioId eventId, PlayingId playingId)>;

// What a test can ask of the record.
enum class AudioCall {
    BankLoaded,
    BankUnloaded,
    Posted,
    Ended,
    Stopped,
    StoppedAll,
    StateSet,
    SwitchSet,
    ParameterSet
};

struct AudioRecordEntry {
    AudioCall call;
    int frame = 0;
    // The event, state or switch group, or game parameter.
    AudioId id = 0;
    // The state or switch set.
    AudioId value = 0;
    // The game parameter's value, or the fade of a stop in seconds.
    float amount = 0.0f;
    PlayingId playingId = kInvalidPlayingId;
    // The object the call was made on; 0 for none (global).
    InstanceId objectId{};
    // The bank's path, for bank entries.
    std::string bank;
};

// The audio middleware stand-in. Banks describe the events (with their durations), state groups,
// switch groups and game parameters; playback is simulated on the unscaled clock, and everything
// posted, set and stopped is kept in a record that tests can read. Calls naming ids no loaded bank
// declares are logged as warnings and otherwise ignored: a missing sound never stops the game.
//
// Playing events are looked at once a frame, in the input phase: an event whose end time has
// passed ends there and raises its end-of-event callback, so a callback never runs inside the call
// that posted or stopped the event. An event posted on an object that is destroyed before it ends
// ends silently, without its callback.
class AudioEngine {
  public:
    static bool IsInitialized();
    // Starts the sound engine (loading the start-up banks); it reports itself initialised once its
    // initialisation frames have run. Starting it again does nothing. False when no engine exists.
    static bool Start();
    static bool IsStarted();

    // Loads a bank description (docs/content-format.md) relative to the content root. A file that
    // cannot be read or is malformed is refused whole with one error naming the file and the field;
    // returns whether the bank was loaded.
    static bool LoadBank(const std::string& relativePath);
    static bool UnloadBank(const std::string& relativePath);
    static bool IsBankLoaded(const std::string& relativePath);

    // Ids by name, for callers that know only the name; nullopt (and a warning) when unknown.
    static std::optional<AudioId> EventId(std::string_view name);
    // Every event the loaded banks declare, by id.
    static std::vector<std::pair<AudioId, std::string>> EventNames();
    // Changes whenever the set of loaded banks changes (a bank loaded or unloaded, an engine made
    // or torn down), over the whole process: lets callers tell when names read earlier are stale.
    static std::uint64_t BanksVersion();

    static PlayingId PostEvent(AudioId eventId, const Object* gameObject = nullptr,
                               EndOfEventCallback onEnd = {});
    static PlayingId PostEvent(std::string_view eventName, const Object* gameObject = nullptr,
                               EndOfEventCallback onEnd = {});
    // Stops every instance of the event playing on the object (or on no object), fading out over
    // `fadeSeconds`; each ends, with its callback, when the fade has passed (or at its own end, if
    // sooner). A second stop can shorten a fade, never lengthen it.
    static void StopEvent(AudioId eventId, const Object* gameObject, float fadeSeconds = 0.0f);
    // Stops everything playing; each instance ends with its callback on the next frame.
    static void StopAll();
    // Stops everything playing on the object (on no object, for null) the same way, leaving the
    // rest playing.
    static void StopAll(const Object* gameObject);
    static bool IsPlaying(PlayingId playingId);
    static std::vector<PlayingId> PlayingIds();

    static void SetState(AudioId group, AudioId state);
    static void SetState(std::string_view group, std::string_view state);
    static std::optional<AudioId> CurrentState(AudioId group);

    static void SetSwitch(AudioId group, AudioId value, const Object* gameObject);
    // By the bank's names; unknown names are logged as warnings and set nothing.
    static void SetSwitch(std::string_view group, std::string_view value, const Object* gameObject);
    static std::optional<AudioId> CurrentSwitch(AudioId group, const Object* gameObject);

    // Sets a game parameter on the object, or globally when there is none.
    static void SetRTPCValue(AudioId parameter, float value, const Object* gameObject = nullptr);
    static void SetRTPCValue(std::string_view parameter, float value, const Object* gameObject = nullptr);
    // The value on the object, else the global value, else the bank's default.
    static std::optional<float> RTPCValue(AudioId parameter, const Object* gameObject = nullptr);

    static void RegisterGameObject(const Object* gameObject);
    static void AddListener(const Object* listener);
    static void RemoveListener(const Object* listener);
    // Registered listeners that are still alive, in registration order.
    static std::vector<const Object*> Listeners();

    // The record holds the latest calls only, at most this many: once full, the older half goes,
    // so a session of any length keeps it in the room taken with its first call.
    static constexpr std::size_t kRecordCapacity = 16384;
    static const std::vector<AudioRecordEntry>& Record();
    // The entries of one kind, in order.
    static std::vector<AudioRecordEntry> Recorded(AudioCall call);
    static void ClearRecord();
};

namespace detail {
void CreateAudioEngine(const AudioSettings& settings);
void DestroyAudioEngine();
}  // namespace detail

}  // namespace Smeltry
