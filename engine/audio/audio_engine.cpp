/*
 * Simulates playback of sound events: posting one only stores an end time, and a hook run in each
 * frame's input phase retires what has run out and raises its callback. One static state holds the
 * bank tables, the playing list, the values set and the call record. An engine must be created,
 * then started, then wait out its initialisation frames before posting and setting calls take
 * effect, while banks can be loaded as soon as it is created. The overloads that take names
 * resolve them to ids and hand over to the id overloads, which check and record the call.
 */
#include "engine/audio/audio_engine.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <utility>

#include <fmt/format.h>

#include "engine/audio/audio_bank.h"
#include "engine/audio/audio_settings.h"
#include "engine/data/content_exception.h"
#include "engine/data/content_paths.h"
#include "engine/event/frame_hooks.h"
#include "engine/object/debug.h"
#include "engine/object/object.h"
#include "engine/object/time.h"

namespace Smeltry {

namespace {

// The unscaled clock is a float summed frame by frame; an end time this close counts as passed, so
// a one-second event posted at a frame boundary ends 72 frames later, not 73.
constexpr double kClockTolerance = 1e-4;

// One posted event that has not been retired yet. It copies what it needs from the bank tables, so
// it can outlive the bank that declared it. PostEvent fills it with designated initialisers, which
// must follow the order of these fields.
struct Playing {
    PlayingId id = kInvalidPlayingId;
    AudioId eventId = 0;
    // The object it plays on; 0 for none. A destroyed object's events end without a callback.
    InstanceId objectId{};
    // Seconds on the unscaled clock. Stops only ever lower it; Update compares it with the current
    // time to decide when the event is over.
    double endTime = 0.0;
    EndOfEventCallback onEnd;
};

// One object's value in one switch group.
struct SwitchEntry {
    InstanceId objectId;
    AudioId group = 0;
    AudioId value = 0;
};

struct EngineState {
    bool alive = false;
    bool started = false;
    // Frame in which Start ran; it means nothing until `started` is true.
    int startFrame = 0;
    AudioSettings settings;
    std::vector<std::string> banks;
    detail::BankTables loaded;  // every loaded bank's declarations
    // Keyed by state group, so a group has one value for the whole engine and no entry until it is
    // first set.
    std::map<AudioId, AudioId> currentStates;
    std::vector<SwitchEntry> switches;
    // Keyed by object and parameter; the empty InstanceId as the object holds the global value.
    std::map<std::pair<InstanceId, AudioId>, float> parameterValues;
    std::vector<InstanceId> listeners;
    std::set<InstanceId> registered;
    std::vector<Playing> playing;
    // The sounds that ended this frame; kept between frames so a warm frame allocates nothing.
    std::vector<Playing> ended;
    // Starts at 1 because 0 is what a refused post returns.
    PlayingId nextPlayingId = 1;
    std::vector<AudioRecordEntry> record;
    Subscription hook;
};

// The object is built on first use and never moves, so a reference taken from here stays valid
// when the engine is torn down or replaced, though its contents are then reset.
EngineState& State() {
    static EngineState state;
    return state;
}

// Outside the engine's state on purpose: it must keep counting across engines.
std::uint64_t g_banksVersion = 0;

double Now() {
    return static_cast<double>(Time::unscaledTime());
}

// Null maps to the empty id, which the playing list and the parameter values both use for "no
// object".
InstanceId IdOf(const Object* object) {
    return object != nullptr ? object->GetInstanceID() : InstanceId();
}

// A switch set on an object for the first time takes the entry of an object gone, if there is one:
// the objects that set switches come and go all through play (a bullet's impact sets its surface on
// the object it hit), and their entries would otherwise pile up with every newcomer. The entries
// sit in one list with room made as the engine starts, so the many objects that set their first
// switch at once (a wave of zombies waking) take places that are already there.
constexpr std::size_t kSwitchesReserved = 256;

// The pointer leads into the vector, so it holds only until an entry is next appended.
SwitchEntry* FindSwitch(std::vector<SwitchEntry>& switches, InstanceId objectId, AudioId group) {
    for (SwitchEntry& entry : switches) {
        if (entry.objectId == objectId && entry.group == group) return &entry;
    }
    return nullptr;
}

// Keeps at most one entry for each pair of object and group. The exact match has to be looked for
// first: taking a dead object's entry straight away could leave two entries for one pair.
void SetSwitchOf(std::vector<SwitchEntry>& switches, InstanceId objectId, AudioId group, AudioId value) {
    if (SwitchEntry* entry = FindSwitch(switches, objectId, group)) {
        entry->value = value;
        return;
    }
    for (SwitchEntry& entry : switches) {
        if (ObjectRegistry::IsAlive(entry.objectId)) continue;
        entry = {objectId, group, value};
        return;
    }
    switches.push_back({objectId, group, value});
}

// The optional fields of a record entry. Callers name just the ones they need with designated
// initialisers, which must keep this order.
struct NoteArgs {
    AudioId id = 0;
    AudioId value = 0;
    float amount = 0.0f;
    PlayingId playingId = kInvalidPlayingId;
    InstanceId objectId{};
    std::string bank = {};
};

// Appends to the record, stamped with the current frame. The room is reserved on the first entry,
// so later ones don't reallocate.
void Note(AudioCall call, NoteArgs args = {}) {
    auto& record = State().record;
    if (record.capacity() < AudioEngine::kRecordCapacity) record.reserve(AudioEngine::kRecordCapacity);
    // With 16384 entries held, the oldest 8192 go and the new one becomes number 8193. Dropping
    // half at a time means the remaining entries are shifted once in 8192 calls rather than on
    // every call.
    if (record.size() == AudioEngine::kRecordCapacity) {
        const auto half = static_cast<std::ptrdiff_t>(AudioEngine::kRecordCapacity / 2);
        record.erase(record.begin(), record.begin() + half);
    }
    record.push_back({call, Time::frameCount(), args.id, args.value, args.amount, args.playingId,
                      args.objectId, std::move(args.bank)});
}

// Calls before the engine is up, or after it is gone, are dropped with a warning.
bool Ready(std::string_view call) {
    if (AudioEngine::IsInitialized()) return true;
    Debug::LogWarning(fmt::format("AudioEngine: {} ignored, the sound engine is not initialised", call));
    return false;
}

// Scans the whole table, since it is keyed by id. The map runs in ascending order, so if two
// loaded entries share a name the lower id is returned.
template <class Map>
std::optional<AudioId> FindByName(const Map& map, std::string_view name) {
    for (const auto& [id, info] : map) {
        if (info.name == name) return id;
    }
    return std::nullopt;
}

void RaiseEnd(Playing& p) {
    // Most of the engine's callers may leave the callback out, and calling an empty std::function
    // would throw.
    if (!p.onEnd) return;
    try {
        p.onEnd(p.eventId, p.id);
    } catch (const std::exception& e) {
        // An end callback is the tail of whatever posted the sound, called from the frame loop with
        // nobody to hand its failure to: logged as a forgotten flow's would be, with where it threw.
        Debug::LogErrorWithStackTrace(e);
    }
}

// Runs once a frame in two passes: the first takes finished events out of the playing list, the
// second records them and raises their callbacks in the order they were posted. No callback runs
// during the first pass, so the list can't change while it is being walked.
void Update() {
    auto& st = State();
    const double now = Now();
    // Taken out of the state while the callbacks run: one of them may shut the engine down.
    std::vector<Playing> ended = std::move(st.ended);
    ended.clear();
    // Survivors are moved down over the gaps, keeping their order. With A, B and C playing and B
    // finished, A stays in slot 0, C moves from slot 2 to slot 1, and everything from slot 2 on is
    // erased.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < st.playing.size(); ++i) {
        Playing& p = st.playing[i];
        const bool objectGone = !p.objectId.IsNone() && !ObjectRegistry::IsAlive(p.objectId);
        if (objectGone) continue;  // its sound went with it; nobody is left to call back
        // An event ending at 11.0 is retired when the clock reads 10.99995, because 10.99995 +
        // 0.0001 is past 11.0.
        if (p.endTime <= now + kClockTolerance) {
            ended.push_back(std::move(p));
        } else {
            // Skipped while nothing has been removed yet, since moving an entry onto itself could
            // lose its callback.
            if (kept != i) st.playing[kept] = std::move(p);
            ++kept;
        }
    }
    st.playing.erase(st.playing.begin() + static_cast<std::ptrdiff_t>(kept), st.playing.end());
    // Callbacks may post again; those events join the list and are looked at from the next frame.
    for (auto& p : ended) {
        // Recorded before the check below, so an event whose object was destroyed by an earlier
        // callback still leaves an Ended entry. One whose object was already gone in the first
        // pass leaves none.
        Note(AudioCall::Ended, {.id = p.eventId, .playingId = p.id, .objectId = p.objectId});
        // An object destroyed by an earlier callback of this frame gets no call either.
        if (!p.objectId.IsNone() && !ObjectRegistry::IsAlive(p.objectId)) continue;
        RaiseEnd(p);
    }
    ended.clear();
    // Hands the emptied list's storage back for the next frame. The state is fetched anew, and
    // this also works if a callback has reset it.
    State().ended = std::move(ended);
}

template <class Map>
void EraseBank(Map& map, const std::string& bank) {
    std::erase_if(map, [&bank](const auto& entry) { return entry.second.bank == bank; });
}

// Checks that the group is loaded and holds the value, logging a warning for whichever is unknown.
// `kind` only words the message. Null means refused.
const detail::GroupInfo* KnownValue(const std::map<AudioId, detail::GroupInfo>& groups, AudioId group,
                                    AudioId value, std::string_view kind) {
    const auto it = groups.find(group);
    if (it == groups.end()) {
        Debug::LogWarning(fmt::format("AudioEngine: unknown {} group id {}", kind, group));
        return nullptr;
    }
    if (it->second.values.count(value) == 0) {
        Debug::LogWarning(fmt::format("AudioEngine: unknown {} id {} in group {} ({})", kind, value,
                                      it->second.name, group));
        return nullptr;
    }
    return &it->second;
}

}  // namespace

bool AudioEngine::IsInitialized() {
    const auto& st = State();
    // Started at frame 100 with 3 initialisation frames, this is false for frames 100 to 102 and
    // true from 103. With 0 it is true at once.
    return st.alive && st.started && Time::frameCount() - st.startFrame >= st.settings.initializationFrames;
}

// Returns whether an engine exists and has been started, not whether its banks loaded: a start-up
// bank that fails is logged by LoadBank and the others are still tried.
bool AudioEngine::Start() {
    auto& st = State();
    if (!st.alive) return false;
    if (st.started) return true;
    st.started = true;
    st.startFrame = Time::frameCount();
    for (const auto& bank : st.settings.startupBanks) AudioEngine::LoadBank(bank);
    return true;
}

bool AudioEngine::IsStarted() {
    const auto& st = State();
    return st.alive && st.started;
}

// Needs an engine that has been created but not one that is initialised, which is what lets Start
// load banks before the initialisation frames have run. A bank already loaded counts as success,
// with a warning.
bool AudioEngine::LoadBank(const std::string& relativePath) {
    auto& st = State();
    if (!st.alive) return false;
    if (IsBankLoaded(relativePath)) {
        Debug::LogWarning(fmt::format("AudioEngine: bank {} is already loaded", relativePath));
        return true;
    }
    // Parsed into a table of its own, so a failure leaves the loaded tables, the bank list and the
    // version as they were.
    detail::BankTables bank;
    try {
        bank = detail::ParseBank(relativePath, ContentPaths::ReadFile(relativePath), st.loaded);
    } catch (const std::exception& e) {
        Debug::LogError(e.what());
        return false;
    }
    // Map merge leaves an entry behind when its id is already present. ParseBank refuses such ids
    // beforehand, so every declaration moves across.
    st.loaded.events.merge(bank.events);
    st.loaded.stateGroups.merge(bank.stateGroups);
    st.loaded.switchGroups.merge(bank.switchGroups);
    st.loaded.parameters.merge(bank.parameters);
    st.banks.push_back(relativePath);
    ++g_banksVersion;
    Note(AudioCall::BankLoaded, {.bank = relativePath});
    return true;
}

// Removes the bank's declarations but not the values set through them. While its parameter is
// undeclared RTPCValue gives nullopt, yet CurrentState and CurrentSwitch still answer with what
// was last set.
bool AudioEngine::UnloadBank(const std::string& relativePath) {
    auto& st = State();
    const auto it = std::find(st.banks.begin(), st.banks.end(), relativePath);
    if (it == st.banks.end()) {
        Debug::LogWarning(fmt::format("AudioEngine: bank {} is not loaded", relativePath));
        return false;
    }
    st.banks.erase(it);
    ++g_banksVersion;
    // Events already playing keep playing to their end, as a sound engine lets loaded voices finish.
    EraseBank(st.loaded.events, relativePath);
    EraseBank(st.loaded.stateGroups, relativePath);
    EraseBank(st.loaded.switchGroups, relativePath);
    EraseBank(st.loaded.parameters, relativePath);
    Note(AudioCall::BankUnloaded, {.bank = relativePath});
    return true;
}

bool AudioEngine::IsBankLoaded(const std::string& relativePath) {
    const auto& banks = State().banks;
    return std::find(banks.begin(), banks.end(), relativePath) != banks.end();
}

std::optional<AudioId> AudioEngine::EventId(std::string_view name) {
    auto id = FindByName(State().loaded.events, name);
    if (!id) Debug::LogWarning(fmt::format("AudioEngine: unknown event {}", name));
    return id;
}

std::vector<std::pair<AudioId, std::string>> AudioEngine::EventNames() {
    std::vector<std::pair<AudioId, std::string>> out;
    for (const auto& [id, info] : State().loaded.events) out.emplace_back(id, info.name);
    return out;
}

std::uint64_t AudioEngine::BanksVersion() {
    return g_banksVersion;
}

// Every refusal returns before anything is stopped or stored, and the callback of a refused post
// is never called.
PlayingId AudioEngine::PostEvent(AudioId eventId, const Object* gameObject, EndOfEventCallback onEnd) {
    if (!Ready("PostEvent")) return kInvalidPlayingId;
    auto& st = State();
    const auto it = st.loaded.events.find(eventId);
    if (it == st.loaded.events.end()) {
        Debug::LogWarning(fmt::format("AudioEngine: unknown event id {}", eventId));
        return kInvalidPlayingId;
    }
    if (gameObject != nullptr && !gameObject->IsAlive()) {
        Debug::LogWarning(fmt::format("AudioEngine: event {} posted on a destroyed object", it->second.name));
        return kInvalidPlayingId;
    }
    // Must come before the new event joins the list, or the event would stop itself.
    if (it->second.stopsAll) StopAll();
    const PlayingId id = st.nextPlayingId++;
    // The counter is unsigned and wraps to 0 after its largest value; 0 is skipped because it
    // marks a refused post.
    if (st.nextPlayingId == kInvalidPlayingId) st.nextPlayingId = 1;
    st.playing.push_back({.id = id,
                          .eventId = eventId,
                          .objectId = IdOf(gameObject),
                          .endTime = Now() + it->second.duration,
                          .onEnd = std::move(onEnd)});
    Note(AudioCall::Posted, {.id = eventId, .playingId = id, .objectId = IdOf(gameObject)});
    return id;
}

PlayingId AudioEngine::PostEvent(std::string_view eventName, const Object* gameObject,
                                 EndOfEventCallback onEnd) {
    if (!Ready("PostEvent")) return kInvalidPlayingId;
    const auto id = EventId(eventName);
    return id ? PostEvent(*id, gameObject, std::move(onEnd)) : kInvalidPlayingId;
}

// Matches on both event and object, so a null object reaches only the instances posted without
// one. The call is recorded even when nothing matched.
void AudioEngine::StopEvent(AudioId eventId, const Object* gameObject, float fadeSeconds) {
    if (!Ready("StopEvent")) return;
    auto& st = State();
    if (st.loaded.events.count(eventId) == 0) {
        Debug::LogWarning(fmt::format("AudioEngine: unknown event id {}", eventId));
        return;
    }
    // A negative fade counts as zero, which ends the event at the next Update.
    const double fade = std::max(0.0, static_cast<double>(fadeSeconds));
    const InstanceId objectId = IdOf(gameObject);
    for (auto& p : st.playing) {
        // A later stop with a shorter fade cuts the fade short; a longer one never lengthens it.
        if (p.eventId != eventId || p.objectId != objectId) continue;
        // For an event ending at 15, a stop at 10 with a fade of 2 gives 12. Another at 11 with a
        // fade of 3 asks for 14 and leaves 12; with no fade it gives 11.
        p.endTime = std::min(p.endTime, Now() + fade);
    }
    Note(AudioCall::Stopped, {.id = eventId, .amount = static_cast<float>(fade), .objectId = objectId});
}

void AudioEngine::StopAll() {
    if (!Ready("StopAll")) return;
    auto& st = State();
    for (auto& p : st.playing) {
        // Only brings the end time forward. The entries stay in the list until Update retires
        // them, so their callbacks don't run inside this call.
        p.endTime = std::min(p.endTime, Now());
    }
    Note(AudioCall::StoppedAll);
}

// Null selects the events posted without an object; it does not mean everything, as the overload
// without arguments does.
void AudioEngine::StopAll(const Object* gameObject) {
    if (!Ready("StopAll")) return;
    const InstanceId objectId = IdOf(gameObject);
    for (auto& p : State().playing) {
        if (p.objectId == objectId) p.endTime = std::min(p.endTime, Now());
    }
    Note(AudioCall::StoppedAll, {.objectId = objectId});
}

// A stopped or expired event still counts as playing until Update removes it. One whose object is
// gone stops counting at once, even before Update drops it.
bool AudioEngine::IsPlaying(PlayingId playingId) {
    const auto& playing = State().playing;
    return std::any_of(playing.begin(), playing.end(), [playingId](const Playing& p) {
        return p.id == playingId && (p.objectId.IsNone() || ObjectRegistry::IsAlive(p.objectId));
    });
}

std::vector<PlayingId> AudioEngine::PlayingIds() {
    std::vector<PlayingId> ids;
    for (const auto& p : State().playing) {
        if (IsPlaying(p.id)) ids.push_back(p.id);
    }
    return ids;
}

// Setting the value a group already has is recorded again like any other call.
void AudioEngine::SetState(AudioId group, AudioId state) {
    if (!Ready("SetState")) return;
    if (KnownValue(State().loaded.stateGroups, group, state, "state") == nullptr) return;
    State().currentStates[group] = state;
    Note(AudioCall::StateSet, {.id = group, .value = state});
}

void AudioEngine::SetState(std::string_view group, std::string_view state) {
    if (!Ready("SetState")) return;
    const auto& groups = State().loaded.stateGroups;
    const auto groupId = FindByName(groups, group);
    if (!groupId) {
        Debug::LogWarning(fmt::format("AudioEngine: unknown state group {}", group));
        return;
    }
    // The group id has just come from this same map, so `at` finds it.
    const auto& byName = groups.at(*groupId).byName;
    const auto it = byName.find(state);
    if (it == byName.end()) {
        Debug::LogWarning(fmt::format("AudioEngine: unknown state {} in group {}", state, group));
        return;
    }
    // The id overload stores and records, so a call by name leaves one entry, the same as a call
    // by id.
    SetState(*groupId, it->second);
}

std::optional<AudioId> AudioEngine::CurrentState(AudioId group) {
    const auto& states = State().currentStates;
    const auto it = states.find(group);
    return it != states.end() ? std::optional(it->second) : std::nullopt;
}

// A switch belongs to an object and has no global form, so null is refused here, whereas
// SetRTPCValue takes it as global.
void AudioEngine::SetSwitch(AudioId group, AudioId value, const Object* gameObject) {
    if (!Ready("SetSwitch")) return;
    if (gameObject == nullptr || !gameObject->IsAlive()) {
        Debug::LogWarning(fmt::format("AudioEngine: switch group {} set without a live object", group));
        return;
    }
    if (KnownValue(State().loaded.switchGroups, group, value, "switch") == nullptr) return;
    SetSwitchOf(State().switches, gameObject->GetInstanceID(), group, value);
    Note(AudioCall::SwitchSet, {.id = group, .value = value, .objectId = gameObject->GetInstanceID()});
}

void AudioEngine::SetSwitch(std::string_view group, std::string_view value, const Object* gameObject) {
    if (!Ready("SetSwitch")) return;
    const auto& groups = State().loaded.switchGroups;
    const auto groupId = FindByName(groups, group);
    if (!groupId) {
        Debug::LogWarning(fmt::format("AudioEngine: unknown switch group {}", group));
        return;
    }
    const auto& byName = groups.at(*groupId).byName;
    const auto it = byName.find(value);
    if (it == byName.end()) {
        Debug::LogWarning(fmt::format("AudioEngine: unknown switch {} in group {}", value, group));
        return;
    }
    SetSwitch(*groupId, it->second, gameObject);
}

std::optional<AudioId> AudioEngine::CurrentSwitch(AudioId group, const Object* gameObject) {
    // A destroyed object's entry may stay in the list until another object takes it over, so it is
    // kept from being read here.
    if (gameObject == nullptr || !gameObject->IsAlive()) return std::nullopt;
    const SwitchEntry* entry = FindSwitch(State().switches, gameObject->GetInstanceID(), group);
    return entry != nullptr ? std::optional(entry->value) : std::nullopt;
}

void AudioEngine::SetRTPCValue(AudioId parameter, float value, const Object* gameObject) {
    if (!Ready("SetRTPCValue")) return;
    auto& st = State();
    if (st.loaded.parameters.count(parameter) == 0) {
        Debug::LogWarning(fmt::format("AudioEngine: unknown game parameter id {}", parameter));
        return;
    }
    if (gameObject != nullptr && !gameObject->IsAlive()) {
        Debug::LogWarning(fmt::format("AudioEngine: game parameter {} set on a destroyed object", parameter));
        return;
    }
    // Null stores under the empty id, the global value that RTPCValue falls back on. Setting it
    // leaves values already set on objects as they are.
    st.parameterValues[{IdOf(gameObject), parameter}] = value;
    Note(AudioCall::ParameterSet, {.id = parameter, .amount = value, .objectId = IdOf(gameObject)});
}

void AudioEngine::SetRTPCValue(std::string_view parameter, float value, const Object* gameObject) {
    if (!Ready("SetRTPCValue")) return;
    const auto id = FindByName(State().loaded.parameters, parameter);
    if (!id) {
        Debug::LogWarning(fmt::format("AudioEngine: unknown game parameter {}", parameter));
        return;
    }
    SetRTPCValue(*id, value, gameObject);
}

std::optional<float> AudioEngine::RTPCValue(AudioId parameter, const Object* gameObject) {
    const auto& st = State();
    const auto info = st.loaded.parameters.find(parameter);
    if (info == st.loaded.parameters.end()) return std::nullopt;
    if (gameObject != nullptr && gameObject->IsAlive()) {
        const auto own = st.parameterValues.find({gameObject->GetInstanceID(), parameter});
        if (own != st.parameterValues.end()) return own->second;
    }
    const auto global = st.parameterValues.find({InstanceId(), parameter});
    return global != st.parameterValues.end() ? global->second : info->second.defaultValue;
}

void AudioEngine::RegisterGameObject(const Object* gameObject) {
    if (!Ready("RegisterGameObject") || gameObject == nullptr || !gameObject->IsAlive()) return;
    State().registered.insert(gameObject->GetInstanceID());
}

void AudioEngine::AddListener(const Object* listener) {
    if (!Ready("AddListener")) return;
    if (listener == nullptr || !listener->IsAlive()) {
        Debug::LogWarning("AudioEngine: a listener must be a live object");
        return;
    }
    auto& listeners = State().listeners;
    // Keeps each object in the list once, so a single RemoveListener is enough to undo repeated
    // adds.
    if (std::find(listeners.begin(), listeners.end(), listener->GetInstanceID()) == listeners.end()) {
        listeners.push_back(listener->GetInstanceID());
    }
}

// Has no readiness check, and removing an object that is not in the list does nothing.
void AudioEngine::RemoveListener(const Object* listener) {
    if (listener == nullptr) return;
    std::erase(State().listeners, listener->GetInstanceID());
}

std::vector<const Object*> AudioEngine::Listeners() {
    std::vector<const Object*> out;
    for (const InstanceId id : State().listeners) {
        // Ids that no longer resolve are left out of the result but stay in the stored list.
        if (const Object* o = ObjectRegistry::Find(id)) out.push_back(o);
    }
    return out;
}

// Refers to the live record: later calls append to it and may drop its older half, so positions
// and iterators don't hold across them. Recorded returns copies instead.
const std::vector<AudioRecordEntry>& AudioEngine::Record() {
    return State().record;
}

std::vector<AudioRecordEntry> AudioEngine::Recorded(AudioCall call) {
    std::vector<AudioRecordEntry> out;
    for (const auto& e : State().record) {
        if (e.call == call) out.push_back(e);
    }
    return out;
}

void AudioEngine::ClearRecord() {
    State().record.clear();
}

namespace detail {

// Begins by replacing the whole state, so nothing from an earlier engine carries over except the
// bank version.
void CreateAudioEngine(const AudioSettings& settings) {
    auto& st = State();
    st = EngineState{};
    ++g_banksVersion;
    st.alive = true;
    // Has to follow the reset above, which replaces the vector along with any room it had.
    st.switches.reserve(kSwitchesReserved);
    st.settings = settings;
    st.hook = FrameHooks::Add(FramePhase::Input, [] { Update(); });
    // Comes last because Start refuses an engine that is not alive and reads its start-up banks
    // from the settings stored above.
    if (settings.startWithApplication) AudioEngine::Start();
}

// Events still in the playing list are discarded without their callbacks. When this is called from
// an end callback, the others Update has already taken out that frame still get theirs if their
// object is alive or they have none.
void DestroyAudioEngine() {
    State() = EngineState{};
    ++g_banksVersion;
}

}  // namespace detail

}  // namespace Smeltry
