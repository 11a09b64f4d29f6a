/*
 * Drives the audio engine through simulated frames and checks what can be seen from outside:
 * end-of-event callbacks, the call record, logged messages and current values. The first fixture
 * writes a small bank to a content root and loads it before each test, so ids and durations are
 * known exactly. Time moves only through RunFrames, at 72 frames a second, so a duration in
 * seconds becomes an exact frame number. Posting and stopping calls take effect at once in the
 * record, but callbacks are raised by a later frame. Two further fixtures change the application
 * settings to test start-up: one delays readiness, the other leaves the start to an initializer
 * component.
 */
#include "engine/audio/audio_engine.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/audio/audio_components.h"
#include "engine/audio/audio_settings.h"
#include "engine/object/exceptions.h"
#include "engine/object/time.h"
#include "engine/scene/trellin.h"
#include "engine/testing/allocation_counter.h"
#include "engine/testing/content_root_fixture.h"

namespace Smeltry {
namespace {

// These ids repeat the ones written in kBank and must be changed together with it. At 72 frames a
// second the durations come to 18, 36, 720 and 0 frames.
constexpr AudioId kShort = 11;    // 0.25 s
constexpr AudioId kHalf = 12;     // 0.5 s
constexpr AudioId kLong = 13;     // 10 s
constexpr AudioId kInstant = 14;  // 0 s
constexpr AudioId kMix = 100;
constexpr AudioId kSpeaker = 101;
constexpr AudioId kHeadphones = 102;
constexpr AudioId kSurface = 200;
constexpr AudioId kStone = 201;
constexpr AudioId kVolume = 300;

// Ids are distinct across events, states, switches and parameters, so a test can pass a known id
// of the wrong kind (201 as a state, 101 as a switch) and see it refused.
const char* const kBank = R"({
  "events": [
    {"id": 11, "name": "Play_Short", "duration": 0.25},
    {"id": 12, "name": "Play_Half", "duration": 0.5},
    {"id": 13, "name": "Play_Long", "duration": 10},
    {"id": 14, "name": "Play_Instant", "duration": 0}
  ],
  "stateGroups": [{"id": 100, "name": "MasterMix", "states": [{"id": 101, "name": "SPEAKER"},
                                                               {"id": 102, "name": "HEADPHONES"}]}],
  "switchGroups": [{"id": 200, "name": "Surface", "switches": [{"id": 201, "name": "Stone"}]}],
  "gameParameters": [{"id": 300, "name": "VOLUME_MUSIC", "default": 0.8}]
})";

// Loads kBank before each test. The bank is written to the content root first because LoadBank
// takes a path relative to it.
class AudioEngineTest : public Testing::ContentRootFixture {
  protected:
    void SetUp() override {
        ContentRootFixture::SetUp();
        Write("Audio/Test.json", kBank);
        ASSERT_TRUE(AudioEngine::LoadBank("Audio/Test.json"));
        // Tests index the record from 0 and compare its size, so whatever start-up and loading put
        // there is dropped first.
        AudioEngine::ClearRecord();
    }

    // Frames at which end-of-event callbacks ran, by playing id.
    EndOfEventCallback Track(std::vector<std::pair<PlayingId, int>>& ended) {
        // The vector is held by reference: it must stay alive through every frame run while the
        // tracked event can still end.
        return [&ended](AudioId, PlayingId playing) { ended.emplace_back(playing, Time::frameCount()); };
    }
};

// Each case checks both sides of the boundary: still playing one frame before the expected end,
// ended exactly on it. For 0.5 s that is frame 35 after the post and then frame 36.
TEST_F(AudioEngineTest, EndOfEventCallbackRunsOnTheFrameTheDurationHasPassed) {
    struct Case {
        AudioId event;
        float timeScale;
        int framesAfterPost;  // at 72 frames a second
    };
    // The three half-second cases expect 36 frames at time scales 0, 1 and 3 alike: sound runs on
    // unscaled time, so pausing or speeding up the game must not move its end. A zero duration
    // still takes one frame, since a callback is not raised inside PostEvent.
    const Case cases[] = {
        {kInstant, 1.0f, 1}, {kShort, 1.0f, 18}, {kHalf, 1.0f, 36}, {kHalf, 0.0f, 36}, {kHalf, 3.0f, 36}};
    for (const Case& c : cases) {
        SetTimeScale(c.timeScale);
        std::vector<std::pair<PlayingId, int>> ended;
        const int postedAt = Time::frameCount();
        const PlayingId id = AudioEngine::PostEvent(c.event, nullptr, Track(ended));
        ASSERT_NE(id, kInvalidPlayingId);
        // For the instant event this runs no frames at all, so the two checks below show that it
        // counts as playing straight after the post.
        RunFrames(c.framesAfterPost - 1);
        EXPECT_TRUE(ended.empty()) << "event " << c.event << " at scale " << c.timeScale << " ended early";
        EXPECT_TRUE(AudioEngine::IsPlaying(id));
        RunFrames(1);
        ASSERT_EQ(ended.size(), 1u) << "event " << c.event << " at scale " << c.timeScale;
        EXPECT_EQ(ended[0].first, id);
        EXPECT_EQ(ended[0].second, postedAt + c.framesAfterPost);
        EXPECT_FALSE(AudioEngine::IsPlaying(id));
        // Longer than any duration in the table, so an event that was restarted or reported again
        // would show up as a second entry.
        RunFrames(40);
        EXPECT_EQ(ended.size(), 1u) << "a callback is raised once";
    }
}

// Both events are due on the same frame and the throwing one was posted first, so the second
// callback runs only if the exception is caught around each callback and not around the whole
// pass.
TEST_F(AudioEngineTest, AnEndCallbackThatThrowsIsLoggedAsTwoErrorsAndTheOthersStillRun) {
    int later = 0;
    AudioEngine::PostEvent(kInstant, nullptr,
                           [](AudioId, PlayingId) { throw ArgumentNullException("clip"); });
    AudioEngine::PostEvent(kInstant, nullptr, [&later](AudioId, PlayingId) { ++later; });
    RunFrames(1);
    EXPECT_EQ(later, 1);
    const std::vector<std::string> errors = log.Errors();
    ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
    EXPECT_EQ(errors[0], ArgumentNullException("clip").what());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the second error opens with the type name, the message and a line break.
    EXPECT_EQ(errors[1].rfind(std::string("ArgumentNullException: ") + errors[0] + "\n", 0), 0u) << errors[1];
    // The prefix adds 24 characters to the message (21 for the type name, 2 for the colon and
    // space, 1 for the line break), so more than 30 extra leaves at least 7 characters for the
    // trace.
    EXPECT_GT(errors[1].size(), errors[0].size() + 30) << "the stack trace follows: " << errors[1];
    // The failure is reported as plain errors; nothing may arrive under the Exception log type as
    // well.
    EXPECT_TRUE(log.Messages(LogType::Exception).empty());
}

// Both events are due at frame 36. The emitter is destroyed after frame 10, and the run goes on to
// frame 70, well past the moment its callback would have come.
TEST_F(AudioEngineTest, EventOfADestroyedObjectNeverCallsBack) {
    auto* emitter = Trellin::Create("emitter");
    int calls = 0;
    // Were the callback to run, it would read the freed object: ASan would catch it.
    AudioEngine::PostEvent(kHalf, emitter, [emitter, &calls](AudioId, PlayingId) {
        calls += static_cast<int>(emitter->Name().size());
    });
    // The control: it adds 1000 where the emitter's callback would add the length of a name, so
    // the total tells which of the two ran.
    const PlayingId global =
        AudioEngine::PostEvent(kHalf, nullptr, [&calls](AudioId, PlayingId) { calls += 1000; });
    RunFrames(10);
    Object::Destroy(emitter);
    RunFrames(60);
    EXPECT_EQ(calls, 1000) << "only the event without an object called back";
    // The dropped event leaves no Ended entry either; code that waits for one after destroying the
    // object would wait for good.
    const auto ended = AudioEngine::Recorded(AudioCall::Ended);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].playingId, global);
}

// Both events fall due at frame 18. The first callback destroys the second object while the engine
// is going through the events ended on that frame, so the object has to be checked right before
// its own callback and not once at the start of the pass.
TEST_F(AudioEngineTest, ObjectDestroyedByAnEarlierCallbackOfTheSameFrameIsSkipped) {
    auto* first = Trellin::Create("first");
    auto* second = Trellin::Create("second");
    int secondCalls = 0;
    // DestroyImmediate and not Destroy: the object must be gone before the next callback of this
    // frame is reached.
    AudioEngine::PostEvent(kShort, first, [second](AudioId, PlayingId) { Object::DestroyImmediate(second); });
    AudioEngine::PostEvent(kShort, second, [second, &secondCalls](AudioId, PlayingId) {
        secondCalls += static_cast<int>(second->Name().size());
    });
    RunFrames(30);
    EXPECT_EQ(secondCalls, 0);
}

// A fade may bring an end forward but never push it back. At frame 10 the long event gets a
// 36-frame fade and ends at 46 instead of 720; the short one has 8 frames left, fewer than 36, and
// still ends at 18.
TEST_F(AudioEngineTest, StopEventFadesOutAndCallsBackWhenTheFadeEnds) {
    auto* a = Trellin::Create("a");
    auto* b = Trellin::Create("b");
    std::vector<std::pair<PlayingId, int>> ended;
    const PlayingId onA = AudioEngine::PostEvent(kLong, a, Track(ended));
    const PlayingId shortOnA = AudioEngine::PostEvent(kShort, a, Track(ended));
    const PlayingId onB = AudioEngine::PostEvent(kLong, b, Track(ended));
    RunFrames(10);
    // Half a second of fade; the short one has less than that left and keeps its own end.
    AudioEngine::StopEvent(kLong, a, 0.5f);
    AudioEngine::StopEvent(kShort, a, 0.5f);
    // Runs to frame 17, one short of the short event's own end; the single frame after it reaches
    // 18.
    RunFrames(7);
    EXPECT_TRUE(ended.empty());
    RunFrames(1);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], std::make_pair(shortOnA, 18));
    // Runs to frame 53, past the faded end at 46. The exact frame is checked through the value
    // Track stored, not through where the run stops.
    RunFrames(35);
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[1], std::make_pair(onA, 10 + 36));
    EXPECT_TRUE(AudioEngine::IsPlaying(onB)) << "the same event on another object plays on";

    // Three stops in a row on one event: fades of 72 and 144 frames, then none. The last must take
    // effect although a fade is already under way, so the event ends on the next frame.
    AudioEngine::StopEvent(kLong, b, 1.0f);
    AudioEngine::StopEvent(kLong, b, 2.0f);
    AudioEngine::StopEvent(kLong, b, 0.0f);
    RunFrames(1);
    ASSERT_EQ(ended.size(), 3u);
    EXPECT_EQ(ended[2].first, onB);
}

// Without an argument StopAll reaches events on objects as well as those posted without one. It
// only marks them: the callbacks come with the next frame, so a caller is not re-entered from its
// own stop.
TEST_F(AudioEngineTest, StopAllEndsEverythingOnTheNextFrame) {
    auto* a = Trellin::Create("a");
    std::vector<std::pair<PlayingId, int>> ended;
    AudioEngine::PostEvent(kLong, a, Track(ended));
    AudioEngine::PostEvent(kLong, nullptr, Track(ended));
    RunFrames(5);
    AudioEngine::StopAll();
    EXPECT_TRUE(ended.empty()) << "callbacks never run inside the stopping call";
    RunFrames(1);
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_TRUE(AudioEngine::PlayingIds().empty());
}

// Two events on one object, one on another and one on none separate the three meanings of StopAll:
// with an object, with null and without an argument.
TEST_F(AudioEngineTest, StopAllOnAnObjectLeavesTheOthersPlaying) {
    auto* speaker = Trellin::Create("speaker");
    auto* other = Trellin::Create("other");
    std::vector<std::pair<PlayingId, int>> ended;
    const PlayingId first = AudioEngine::PostEvent(kLong, speaker, Track(ended));
    const PlayingId second = AudioEngine::PostEvent(kHalf, speaker, Track(ended));
    const PlayingId elsewhere = AudioEngine::PostEvent(kLong, other, Track(ended));
    const PlayingId global = AudioEngine::PostEvent(kLong, nullptr, Track(ended));
    RunFrames(2);

    AudioEngine::StopAll(speaker);
    EXPECT_TRUE(ended.empty()) << "callbacks never run inside the stopping call";
    RunFrames(1);
    ASSERT_EQ(ended.size(), 2u);
    // Callbacks of one frame come in the order the events were posted, although the second event
    // is the shorter one.
    EXPECT_EQ(ended[0].first, first);
    EXPECT_EQ(ended[1].first, second);
    EXPECT_EQ(AudioEngine::PlayingIds(), (std::vector<PlayingId>{elsewhere, global}));
    // One call makes one StoppedAll entry however many events it stopped, and the entry carries
    // the object's id.
    const auto stops = AudioEngine::Recorded(AudioCall::StoppedAll);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].objectId, speaker->GetInstanceID());

    // Null stands for no object: what was posted globally stops, the other object's sound plays on.
    AudioEngine::StopAll(nullptr);
    RunFrames(1);
    EXPECT_EQ(AudioEngine::PlayingIds(), (std::vector<PlayingId>{elsewhere}));
}

// An event flagged stopsAll silences what was playing when it was posted, yet plays on for its own
// duration: 0.5 s is 36 frames, so it is still there after one.
TEST_F(AudioEngineTest, StopAllEventStopsWhatPlaysButNotItself) {
    Write("Audio/Stop.json",
          R"({"events": [{"id": 90, "name": "STOP_ALL_SOUNDS", "duration": 0.5, "stopsAll": true}]})");
    ASSERT_TRUE(AudioEngine::LoadBank("Audio/Stop.json"));
    const PlayingId music = AudioEngine::PostEvent(kLong);
    const PlayingId stop = AudioEngine::PostEvent("STOP_ALL_SOUNDS");
    RunFrames(1);
    EXPECT_FALSE(AudioEngine::IsPlaying(music));
    EXPECT_TRUE(AudioEngine::IsPlaying(stop));

    // The flag must be a JSON boolean. The number 1 is refused and not read as true, and the error
    // gives the path of the field.
    Write("Audio/Bad.json", R"({"events": [{"id": 91, "name": "X", "duration": 0, "stopsAll": 1}]})");
    EXPECT_FALSE(AudioEngine::LoadBank("Audio/Bad.json"));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("events[0].stopsAll"), std::string::npos) << log.Errors()[0];
}

// Every call with an unknown id or name must log exactly one warning, no error, and change
// nothing. The two cases with kStone and kSpeaker use ids the bank does know, but of another kind:
// lookup goes by group, so they count as unknown there.
TEST_F(AudioEngineTest, UnknownIdsAreLoggedAndIgnored) {
    auto* a = Trellin::Create("a");
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {"event", [] { EXPECT_EQ(AudioEngine::PostEvent(AudioId{999}), kInvalidPlayingId); },
         "AudioEngine: unknown event id 999"},
        {"event name", [] { EXPECT_EQ(AudioEngine::PostEvent("Play_Nothing"), kInvalidPlayingId); },
         "AudioEngine: unknown event Play_Nothing"},
        {"stop", [a] { AudioEngine::StopEvent(999, a, 1.0f); }, "AudioEngine: unknown event id 999"},
        {"state group", [] { AudioEngine::SetState(999, kSpeaker); },
         "AudioEngine: unknown state group id 999"},
        {"state", [] { AudioEngine::SetState(kMix, kStone); },
         "AudioEngine: unknown state id 201 in group MasterMix (100)"},
        {"state name", [] { AudioEngine::SetState("MasterMix", "MONO"); },
         "AudioEngine: unknown state MONO in group MasterMix"},
        {"switch group", [a] { AudioEngine::SetSwitch(999, kStone, a); },
         "AudioEngine: unknown switch group id 999"},
        {"switch", [a] { AudioEngine::SetSwitch(kSurface, kSpeaker, a); },
         "AudioEngine: unknown switch id 101 in group Surface (200)"},
        {"parameter", [] { AudioEngine::SetRTPCValue(AudioId{999}, 1.0f); },
         "AudioEngine: unknown game parameter id 999"},
        {"parameter name", [] { AudioEngine::SetRTPCValue("VOLUME_NOPE", 1.0f); },
         "AudioEngine: unknown game parameter VOLUME_NOPE"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the comparison below holds that case's warning and no other.
        log.Clear();
        c.call();
        EXPECT_EQ(log.Warnings(), std::vector<std::string>{c.warning}) << c.name;
        EXPECT_TRUE(log.Errors().empty()) << c.name;
    }
    EXPECT_TRUE(AudioEngine::Record().empty()) << "refused calls leave no trace in the record";
    EXPECT_EQ(AudioEngine::CurrentState(kMix), std::nullopt);
    EXPECT_EQ(AudioEngine::CurrentSwitch(kSurface, a), std::nullopt);
    RunFrames(2);
    EXPECT_NE(AudioEngine::PostEvent(kShort), kInvalidPlayingId) << "the engine works on";
}

// Each text has one fault, and the error must give both the file and the path of the field. Among
// the faults are an id of 0, an id of 4294967296 (one more than 32 bits hold), an id used twice
// within the bank, and id 11, which the bank loaded in SetUp already owns.
TEST_F(AudioEngineTest, MalformedBankIsRefusedWholeWithOneErrorNamingFileAndField) {
    struct Case {
        const char* text;
        const char* field;
    };
    const Case cases[] = {
        {R"({"events": [{"id": 500, "name": "Ok", "duration": 1}, {"id": 501, "name": "Bad"}]})",
         "events[1].duration"},
        {R"({"events": [{"id": 500, "name": "Ok", "duration": -1}]})", "events[0].duration"},
        {R"({"events": [{"id": 500, "name": "Ok", "duration": "long"}]})", "events[0].duration"},
        {R"({"events": [{"id": 0, "name": "Zero", "duration": 1}]})", "events[0].id"},
        {R"({"events": [{"id": 4294967296, "name": "Wide", "duration": 1}]})", "events[0].id"},
        {R"({"events": [{"id": 500, "duration": 1}]})", "events[0].name"},
        {R"({"events": [{"id": 500, "name": "A", "duration": 1}, {"id": 500, "name": "B", "duration": 1}]})",
         "events[1].id"},
        {R"({"events": [{"id": 11, "name": "Again", "duration": 1}]})", "events[0].id"},
        {R"({"events": {"id": 500}})", "events"},
        {R"({"events": [7]})", "events[0]"},
        {R"({"stateGroups": [{"id": 600, "name": "G", "states": [{"id": 601, "name": "S"}, {"id": 601, "name": "T"}]}]})",
         "stateGroups[0].states[1].id"},
        {R"({"switchGroups": [{"id": 600, "name": "G"}]})", "switchGroups[0].switches"},
        {R"({"gameParameters": [{"id": 700, "name": "P", "default": true}]})", "gameParameters[0].default"},
        {R"({"busses": []})", "busses"},
        {R"([1, 2])", "must be a JSON object"},
        {R"({"events": [)", "is not valid JSON"},
    };
    for (const Case& c : cases) {
        Write("Audio/Bad.json", c.text);
        log.Clear();
        EXPECT_FALSE(AudioEngine::LoadBank("Audio/Bad.json")) << c.text;
        const auto errors = log.Errors();
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_NE(errors[0].find("Audio/Bad.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.field), std::string::npos) << errors[0];
        EXPECT_FALSE(AudioEngine::IsBankLoaded("Audio/Bad.json"));
    }
    log.Clear();
    // Event 500 was well formed in the first case and stood before the faulty one. It must still
    // be unknown, so a bank is checked to its end before any of it is registered.
    EXPECT_EQ(AudioEngine::PostEvent(AudioId{500}), kInvalidPlayingId) << "nothing of a refused bank is kept";
    EXPECT_EQ(log.Warnings().size(), 1u);
    log.Clear();
    EXPECT_FALSE(AudioEngine::LoadBank("Audio/Missing.json"));
    EXPECT_EQ(log.Errors().size(), 1u);
    // A path leading out of the content root is refused like an absent file: false and one error.
    // The log is not cleared in between, hence two in all.
    EXPECT_FALSE(AudioEngine::LoadBank("../outside.json"));
    EXPECT_EQ(log.Errors().size(), 2u);
}

// Posting an id of an unloaded bank is treated like an unknown id, with one warning. Loading the
// bank again succeeds only if its ids were released, since an id already in use refuses the whole
// bank.
TEST_F(AudioEngineTest, UnloadedBankTakesItsIdsAlong) {
    ASSERT_TRUE(AudioEngine::UnloadBank("Audio/Test.json"));
    log.Clear();
    EXPECT_EQ(AudioEngine::PostEvent(kShort), kInvalidPlayingId);
    EXPECT_EQ(log.Warnings().size(), 1u);
    EXPECT_TRUE(AudioEngine::LoadBank("Audio/Test.json")) << "and its ids are free to load again";
}

// Whoever keeps a list of event names can compare BanksVersion to learn when to read it again. The
// number must change on load and unload, and stay the same when a load is refused.
TEST_F(AudioEngineTest, EventNamesAndTheBanksVersionFollowWhatIsLoaded) {
    using Names = std::vector<std::pair<AudioId, std::string>>;
    EXPECT_EQ(
        AudioEngine::EventNames(),
        (Names{
            {kShort, "Play_Short"}, {kHalf, "Play_Half"}, {kLong, "Play_Long"}, {kInstant, "Play_Instant"}}));
    const std::uint64_t loaded = AudioEngine::BanksVersion();
    ASSERT_TRUE(AudioEngine::UnloadBank("Audio/Test.json"));
    EXPECT_TRUE(AudioEngine::EventNames().empty());
    const std::uint64_t unloaded = AudioEngine::BanksVersion();
    EXPECT_NE(unloaded, loaded);
    EXPECT_FALSE(AudioEngine::LoadBank("Audio/Missing.json"));
    EXPECT_EQ(AudioEngine::BanksVersion(), unloaded) << "a refused bank changes nothing";
    // A fresh engine with the same bank must not pass for the one names were read from.
    ASSERT_TRUE(AudioEngine::LoadBank("Audio/Test.json"));
    const std::uint64_t before = AudioEngine::BanksVersion();
    // The new engine goes through the same load as the old one, so a counter starting afresh with
    // each engine could arrive at the same number.
    detail::DestroyAudioEngine();
    detail::CreateAudioEngine(Application::Settings().audio);
    ASSERT_TRUE(AudioEngine::LoadBank("Audio/Test.json"));
    EXPECT_NE(AudioEngine::BanksVersion(), before);
}

// Runs one session with calls by name and by id and compares the entries one by one. Seven are
// expected: the five calls after the post frame is reached, the stop, and the end the engine
// records itself; AddListener leaves none.
TEST_F(AudioEngineTest, RecordKeepsEveryCallInOrder) {
    auto* a = Trellin::Create("a");
    auto* listener = Trellin::Create("listener");
    AudioEngine::AddListener(listener);
    RunFrames(3);
    const PlayingId played = AudioEngine::PostEvent("Play_Short", a);
    AudioEngine::SetState("MasterMix", "HEADPHONES");
    AudioEngine::SetSwitch(kSurface, kStone, a);
    AudioEngine::SetRTPCValue("VOLUME_MUSIC", 0.25f);
    AudioEngine::SetRTPCValue(kVolume, 0.5f, a);
    RunFrames(1);
    // Called at frame 4. The fade of 0.1 s is 7.2 frames and is rounded up to 8, so the event ends
    // at frame 12, ahead of its own end at 21.
    AudioEngine::StopEvent(kShort, a, 0.1f);
    RunFrames(20);

    const auto& record = AudioEngine::Record();
    ASSERT_EQ(record.size(), 7u);
    const InstanceId ida = a->GetInstanceID();
    EXPECT_EQ(record[0].call, AudioCall::Posted);
    EXPECT_EQ(record[0].id, kShort);
    EXPECT_EQ(record[0].playingId, played);
    EXPECT_EQ(record[0].objectId, ida);
    EXPECT_EQ(record[0].frame, 3);
    EXPECT_EQ(record[1].call, AudioCall::StateSet);
    EXPECT_EQ(record[1].id, kMix);
    EXPECT_EQ(record[1].value, kHeadphones);
    EXPECT_EQ(record[2].call, AudioCall::SwitchSet);
    EXPECT_EQ(record[2].value, kStone);
    EXPECT_EQ(record[2].objectId, ida);
    EXPECT_EQ(record[3].call, AudioCall::ParameterSet);
    // An object id of none marks a global value; the next entry is the same parameter set on one
    // object.
    EXPECT_TRUE(record[3].objectId.IsNone());
    EXPECT_FLOAT_EQ(record[3].amount, 0.25f);
    EXPECT_EQ(record[4].objectId, ida);
    EXPECT_EQ(record[5].call, AudioCall::Stopped);
    EXPECT_FLOAT_EQ(record[5].amount, 0.1f);
    EXPECT_EQ(record[5].frame, 4);
    EXPECT_EQ(record[6].call, AudioCall::Ended);
    EXPECT_EQ(record[6].playingId, played);
    EXPECT_EQ(record[6].frame, 4 + 8) << "ended when the 0.1 s fade had passed";

    EXPECT_EQ(AudioEngine::CurrentState(kMix), kHeadphones);
    EXPECT_EQ(AudioEngine::CurrentSwitch(kSurface, a), kStone);
    EXPECT_EQ(AudioEngine::RTPCValue(kVolume), 0.25f);
    EXPECT_EQ(AudioEngine::RTPCValue(kVolume, a), 0.5f) << "the object's own value wins";
    EXPECT_EQ(AudioEngine::RTPCValue(kVolume, listener), 0.25f) << "else the global one";
    EXPECT_EQ(AudioEngine::Listeners(), std::vector<const Object*>{listener});
    // The listener is not removed by hand: the engine must drop a destroyed object from its list
    // by itself.
    Object::Destroy(listener);
    RunFrames(1);
    EXPECT_TRUE(AudioEngine::Listeners().empty());
}

// The record is bounded, and its storage is taken once. More calls than fit are made, and
// afterwards it must hold an unbroken run of the newest ones, with at least half the capacity
// filled.
TEST_F(AudioEngineTest, ALongSessionsRecordKeepsItsLatestCallsInTheRoomTakenFirst) {
    constexpr std::size_t kCapacity = AudioEngine::kRecordCapacity;
    // This first call makes the record take its storage, so it has to come before the capacity is
    // read and the counter is started.
    AudioEngine::SetRTPCValue(kVolume, 0.0f);
    const std::size_t room = AudioEngine::Record().capacity();
    Testing::AllocationCounter allocations;
    for (std::size_t i = 1; i <= kCapacity + 10; ++i)
        AudioEngine::SetRTPCValue(kVolume, static_cast<float>(i));
    EXPECT_EQ(allocations.Allocations(), 0u) << "the record grew past the room its first call took";

    const auto& record = AudioEngine::Record();
    EXPECT_EQ(record.capacity(), room);
    ASSERT_LE(record.size(), kCapacity);
    ASSERT_GE(record.size(), kCapacity / 2);
    EXPECT_FLOAT_EQ(record.back().amount, static_cast<float>(kCapacity + 10)) << "the newest call is kept";
    // Every call passed a value one higher than the last, so a step other than 1 between
    // neighbours would show a lost, repeated or misplaced entry.
    for (std::size_t i = 1; i < record.size(); ++i)
        ASSERT_FLOAT_EQ(record[i].amount, record[i - 1].amount + 1.0f)
            << "calls kept in order, none lost between";
}

// Objects that set a switch come and go all through play (each bullet's impact sets the surface it
// hit): a newcomer's switch takes the place of one gone, neither allocating nor leaving the gone
// object's value to anyone.
TEST_F(AudioEngineTest, ASwitchOfANewcomerTakesThePlaceOfAnObjectGone) {
    Trellin* first = Trellin::Create("first");
    AudioEngine::SetSwitch(kSurface, kStone, first);
    Object::DestroyImmediate(first);
    Trellin* next = Trellin::Create("next");
    // Read before the newcomer sets anything: it must not inherit the value left by the destroyed
    // object.
    ASSERT_EQ(AudioEngine::CurrentSwitch(kSurface, next), std::nullopt);
    Testing::AllocationCounter allocations;
    AudioEngine::SetSwitch(kSurface, kStone, next);
    EXPECT_EQ(allocations.Allocations(), 0u);
    EXPECT_EQ(AudioEngine::CurrentSwitch(kSurface, next), kStone);
}

// A wave of zombies wakes at once, each setting its first switch while every object before it is
// still there: their entries take room made as the engine started.
TEST_F(AudioEngineTest, FirstSwitchesOfManyLiveObjectsAllocateNothing) {
    std::vector<Trellin*> wave;
    for (int i = 0; i < 40; ++i) wave.push_back(Trellin::Create("zombie"));
    // Started only after the objects and the vector exist, so that just the switch entries are
    // measured.
    Testing::AllocationCounter allocations;
    for (Trellin* zombie : wave) AudioEngine::SetSwitch(kSurface, kStone, zombie);
    EXPECT_EQ(allocations.Allocations(), 0u);
    for (Trellin* zombie : wave) EXPECT_EQ(AudioEngine::CurrentSwitch(kSurface, zombie), kStone);
}

// The first read gives the bank's 0.8. An unknown parameter gives an empty optional, which keeps
// it apart from one whose value is 0.
TEST_F(AudioEngineTest, GameParameterReadsItsDefaultUntilSet) {
    EXPECT_EQ(AudioEngine::RTPCValue(kVolume), 0.8f);
    EXPECT_EQ(AudioEngine::RTPCValue(999), std::nullopt);
}

// Start-up takes three frames here, and the bank is named in the settings, so no test code loads
// it.
class AudioEngineStartupTest : public Testing::EngineFixture {
  protected:
    ApplicationSettings MakeSettings() const override {
        ApplicationSettings s = EngineFixture::MakeSettings();
        s.audio.initializationFrames = 3;
        s.audio.startupBanks = {"Audio/SampleBank.json"};
        return s;
    }
};

// Banks are loaded at once, but calls are refused with a warning until three frames have run:
// after two the post still fails, and after the third it is accepted.
TEST_F(AudioEngineStartupTest, RefusesCallsUntilReadyAndLoadsTheSampleBank) {
    EXPECT_TRUE(log.Errors().empty()) << "the bundled bank loads cleanly";
    EXPECT_TRUE(AudioEngine::IsBankLoaded("Audio/SampleBank.json"));
    RunFrames(2);
    EXPECT_FALSE(AudioEngine::IsInitialized());
    EXPECT_EQ(AudioEngine::PostEvent("Play_UI_Click"), kInvalidPlayingId);
    EXPECT_EQ(log.Warnings().size(), 1u);
    RunFrames(1);
    ASSERT_TRUE(AudioEngine::IsInitialized());
    log.Clear();
    for (const char* parameter : {"VOLUME_MASTER", "VOLUME_MUSIC", "VOLUME_SFX", "VOLUME_VO"}) {
        AudioEngine::SetRTPCValue(parameter, 0.5f);
    }
    AudioEngine::SetState("MasterMix", "SPEAKER");
    AudioEngine::SetState("MasterMix", "HEADPHONES");
    // These names must exist in the bundled bank; one that did not would return the invalid id and
    // log a warning.
    for (const char* event : {"Play_Music_Hub", "Play_UI_Click", "Play_VO_Intro_Welcome"}) {
        EXPECT_NE(AudioEngine::PostEvent(event), kInvalidPlayingId) << event;
    }
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_EQ(AudioEngine::Recorded(AudioCall::ParameterSet).size(), 4u);
}

// The engine does not start with the application here, so it exists only once an AudioInitializer
// becomes active; it is then ready after two frames.
class AudioInitializerTest : public Testing::EngineFixture {
  protected:
    ApplicationSettings MakeSettings() const override {
        ApplicationSettings s = EngineFixture::MakeSettings();
        s.audio.startWithApplication = false;
        s.audio.initializationFrames = 2;
        return s;
    }
};

TEST_F(AudioInitializerTest, EngineStartsWhenTheInitializerIsActivatedAndCountsFramesFromThere) {
    Trellin* holder = Trellin::Create("Audio");
    // Deactivated before the component is added, so that the initializer cannot start the engine
    // before its banks are set.
    holder->SetActive(false);
    auto* initializer = holder->AddComponent<AudioInitializer>();
    initializer->banks = {"Audio/SampleBank.json"};
    // More frames than start-up needs. They must not count, because the engine does not exist yet.
    RunFrames(5);
    EXPECT_FALSE(AudioEngine::IsStarted());
    EXPECT_FALSE(AudioEngine::IsBankLoaded("Audio/SampleBank.json"));

    // Activation starts the engine and loads the banks inside this call; only readiness waits for
    // the two frames that follow.
    holder->SetActive(true);
    EXPECT_TRUE(AudioEngine::IsStarted());
    EXPECT_TRUE(AudioEngine::IsBankLoaded("Audio/SampleBank.json"));
    RunFrames(1);
    EXPECT_FALSE(AudioEngine::IsInitialized()) << "its own start-up frames run from the activation";
    RunFrames(1);
    EXPECT_TRUE(AudioEngine::IsInitialized());
}

// Adding and disabling take effect at once: no frame is run between either step and its check. The
// list holds the object that carries the component, not the component.
TEST_F(AudioInitializerTest, ListenerIsRegisteredWhileEnabled) {
    Trellin::Create("Audio")->AddComponent<AudioInitializer>();
    RunFrames(2);
    Trellin* head = Trellin::Create("Head");
    auto* listener = head->AddComponent<AudioListener>();
    ASSERT_EQ(AudioEngine::Listeners().size(), 1u);
    EXPECT_EQ(AudioEngine::Listeners()[0], head);
    listener->SetEnabled(false);
    EXPECT_TRUE(AudioEngine::Listeners().empty());
}

}  // namespace
}  // namespace Smeltry
