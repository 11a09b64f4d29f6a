/*
 * Plays small timelines frame by frame and compares a log of what was called, and at what playhead
 * time, with the expected order. NoteClip makes behaviours that write to g_heard when they start,
 * and Ear writes there when a SignalReceiver's reaction calls it, so clips and signals share one
 * sequence. MakeDirector puts director, ear and receiver on one object, since signals go only to
 * receivers there. Tests call Play first and then RunFrames, because building a timeline calls no
 * cue by itself.
 */
#include "engine/timeline/playable_director.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/asset_database.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"
#include "engine/testing/allocation_counter.h"
#include "engine/testing/content_root_fixture.h"
#include "engine/timeline/exposed_reference.h"
#include "engine/timeline/signal_receiver.h"

namespace Smeltry {
namespace {

// Globals, because the director makes and owns the behaviours and a test has no pointer to them.
std::vector<std::string> g_heard;
int g_made = 0;

// The stream drops trailing zeros, so a time of 1.0 is written as "@1" and a quarter second as
// "@0.25"; a director that is gone gives "@-1".
std::string At(const PlayableDirector* director) {
    std::ostringstream s;
    s << "@" << (director ? director->time() : -1.0);
    return s.str();
}

class NoteBehaviour : public PlayableBehaviour {
  public:
    std::string label;
    std::string target;
    Ref<PlayableDirector> director;

    void OnBehaviourPlay(double duration) override {
        std::ostringstream s;
        // Clip "a" of length 1, started in the first frame with a link to Speaker, gives
        // "a(1)@0.25 Speaker".
        s << label << "(" << duration << ")" << At(director.Get()) << target;
        g_heard.push_back(s.str());
    }
};

// A clip that notes when it starts, and the name of the object its link resolves to.
class NoteClip : public PlayableAsset {
    SMELTRY_TYPE(NoteClip, PlayableAsset)

  public:
    std::string label;
    ExposedReference target;

    static void Describe(TypeBuilder<NoteClip>& t) {
        t.Field("label", &NoteClip::label);
        t.Field("target", &NoteClip::target);
    }

    std::unique_ptr<PlayableBehaviour> CreateBehaviour(PlayableDirector& director) override {
        // Counts builds rather than starts: two clips played, stopped and played again make 4,
        // while a pause and resume adds nothing.
        ++g_made;
        auto behaviour = std::make_unique<NoteBehaviour>();
        behaviour->label = label;
        behaviour->director = &director;
        // The link is looked up in the director's references while the timeline is built. Without
        // a match target stays empty, and the note ends after the time.
        if (auto* trellin = target.Resolve<Trellin>(director)) behaviour->target = " " + trellin->Name();
        return behaviour;
    }
};

// Hears signals through the event lists of a receiver.
class Ear : public Cogwork {
    SMELTRY_TYPE(Ear, Cogwork)

  public:
    Ref<PlayableDirector> director;

    static void Describe(TypeBuilder<Ear>& t) {
        t.Field("director", &Ear::director);
        // Registered by name because an EventCall names its method as a string.
        t.Method("Hear", &Ear::Hear);
    }
    // The time shows the playhead at the moment the reaction runs, before a later reaction can
    // stop or restart the director.
    void Hear(const std::string& what) { g_heard.push_back("Hear(" + what + ")" + At(director.Get())); }
};

std::shared_ptr<PlayableAsset> Note(const std::string& label) {
    auto clip = std::make_shared<NoteClip>();
    clip->label = label;
    return clip;
}

// Makes a list of a single call. The argument stays empty for methods such as Pause and Stop,
// which take none.
EventList Call(Object* target, const std::string& method, const std::string& argument = {}) {
    EventCall call;
    call.target = target;
    call.method = method;
    call.stringArgument = argument;
    return EventList({call});
}

class PlayableDirectorTest : public Testing::ContentRootFixture {
  protected:
    // Quarter-second frames, so every cue falls exactly on a frame.
    ApplicationSettings MakeSettings() const override {
        ApplicationSettings s = ContentRootFixture::MakeSettings();
        // A quarter is exact in binary, so ten frames add up to exactly 2.5 with no rounding.
        s.frameDelta = 0.25f;
        return s;
    }
    void SetUp() override {
        ContentRootFixture::SetUp();
        // Content names these types as strings, so they must be registered before a test loads a
        // file that uses them.
        TypeRegistry::Instance().Register<NoteClip>();
        TypeRegistry::Instance().Register<Ear>();
        // The globals outlive a test, so notes from an earlier one would otherwise fail the
        // comparisons.
        g_heard.clear();
        g_made = 0;
    }

    // A director on its own object, playing `timeline`, with an ear that hears its signals.
    PlayableDirector* MakeDirector(TimelineAsset& timeline, const std::vector<std::string>& signals = {}) {
        Trellin* stage = Trellin::Create("Stage");
        auto* director = stage->AddComponent<PlayableDirector>();
        director->SetPlayableAsset(&timeline);
        auto* ear = stage->AddComponent<Ear>();
        ear->director = director;
        auto* receiver = stage->AddComponent<SignalReceiver>();
        // Each name gets its own reaction, which passes the signal's name to the ear, so the log
        // shows which signal arrived.
        for (const std::string& signal : signals) receiver->AddReaction({signal, Call(ear, "Hear", signal)});
        return director;
    }
};

TEST_F(PlayableDirectorTest, ATimelineFromContentPlaysItsClipsAndSignalsInTimeOrder) {
    // Clips b and c and the signal "cue" all lie at 0.5 to test the order of ties, "cue" is listed
    // before the earlier "early" to test the sort, and the last clip has no content.
    Write("Game/Timelines/Intro.asset.json", R"({"type": "TimelineAsset", "fields": {
        "clips": [
            {"start": 0, "duration": 1, "asset": {"type": "NoteClip", "fields": {
                "label": "a", "target": {"exposedName": "speaker"}}}},
            {"start": 0.5, "duration": 2, "asset": {"type": "NoteClip", "fields": {"label": "b"}}},
            {"start": 0.5, "duration": 0, "asset": {"type": "NoteClip", "fields": {"label": "c"}}},
            {"start": 1, "duration": 0.5}],
        "signals": [{"time": 0.5, "signal": "cue"}, {"time": 0.25, "signal": "early"},
                    {"time": 2.5, "signal": "end"}]}})");
    // The reference name "speaker" matches the exposedName in clip a, which ties the asset to an
    // object of this scene.
    Write("Game/Scenes/Stage.smeltry", R"({"objects": [
        {"name": "Stage", "components": [
            {"type": "PlayableDirector", "id": "director", "fields": {
                "playableAsset": {"path": "Game/Timelines/Intro.asset.json"},
                "references": [{"name": "speaker", "value": {"ref": "speaker"}}]}},
            {"type": "Ear", "id": "ear", "fields": {"director": {"ref": "director"}}},
            {"type": "SignalReceiver", "fields": {"reactions": [
                {"signal": "early", "reaction": {"calls": [
                    {"target": {"ref": "ear"}, "method": "Hear", "stringArgument": "early"}]}},
                {"signal": "cue", "reaction": {"calls": [
                    {"target": {"ref": "ear"}, "method": "Hear", "stringArgument": "cue"},
                    {"target": {"ref": "ear"}, "method": "Hear", "stringArgument": "cue again"}]}},
                {"signal": "end", "reaction": {"calls": [
                    {"target": {"ref": "ear"}, "method": "Hear", "stringArgument": "end"}]}}]}}]},
        {"name": "Speaker", "id": "speaker"}]})");
    const Scene scene = SceneManager::LoadScene("Game/Scenes/Stage", LoadSceneMode::Single);
    ASSERT_TRUE(scene.IsValid()) << ::testing::PrintToString(log.Errors());
    auto* director = scene.GetRootTrellins()[0]->GetComponent<PlayableDirector>();
    EXPECT_EQ(director->state(), PlayState::Stopped);
    // The longest reach decides: clip b ends at 0.5 + 2 = 2.5, the same time as the signal "end".
    EXPECT_DOUBLE_EQ(director->duration(), 2.5);

    director->Play();
    EXPECT_EQ(g_made, 3) << "every clip with content makes its behaviour when the timeline is built";
    EXPECT_TRUE(g_heard.empty()) << "what lies at 0 waits for the first update";
    // Nine frames reach 2.25, one short of the end; the tenth reaches 2.5, calls "end" and stops
    // the director.
    RunFrames(9);
    EXPECT_EQ(director->state(), PlayState::Playing);
    RunFrames(1);

    EXPECT_THAT(g_heard,
                ::testing::ElementsAre("a(1)@0.25 Speaker", "Hear(early)@0.25", "b(2)@0.5", "c(0)@0.5",
                                       "Hear(cue)@0.5", "Hear(cue again)@0.5", "Hear(end)@2.5"));
    EXPECT_EQ(director->state(), PlayState::Stopped);
    EXPECT_DOUBLE_EQ(director->time(), 2.5) << "a timeline that ran out holds at its end";
    // Further frames must add nothing, since a stopped director no longer advances.
    RunFrames(2);
    EXPECT_EQ(g_heard.size(), 7u);
}

TEST_F(PlayableDirectorTest, PausingAndTimeScaleZeroHoldThePlayheadAndResumingStartsNothingTwice) {
    TimelineAsset timeline;
    timeline.AddClip({0.0, 2.0, Note("a")});
    timeline.AddClip({1.0, 0.5, Note("b")});
    PlayableDirector* director = MakeDirector(timeline);
    director->Play();
    RunFrames(1);
    director->Pause();
    // Paused frames are not made up for later: the time is still 0.25 after four of them.
    RunFrames(4);
    EXPECT_EQ(director->state(), PlayState::Paused);
    EXPECT_DOUBLE_EQ(director->time(), 0.25);
    director->Resume();
    // The director is Playing again here, so only the zero time scale holds it.
    SetTimeScale(0.0f);
    RunFrames(4);
    EXPECT_DOUBLE_EQ(director->time(), 0.25);
    SetTimeScale(1.0f);
    // Three frames take the playhead from 0.25 to 1, where b starts; a is not noted again.
    RunFrames(3);
    EXPECT_THAT(g_heard, ::testing::ElementsAre("a(2)@0.25", "b(0.5)@1"));

    // Play while playing changes nothing; Play while paused resumes without building again.
    director->Play();
    director->Pause();
    director->Play();
    EXPECT_EQ(director->state(), PlayState::Playing);
    EXPECT_EQ(g_made, 2);

    // Stop lets the built timeline go; the next Play builds it anew and starts from 0.
    director->Stop();
    EXPECT_EQ(director->state(), PlayState::Stopped);
    EXPECT_DOUBLE_EQ(director->time(), 0.0);
    // Resume acts only on a paused director, so a stopped one stays stopped.
    director->Resume();
    EXPECT_EQ(director->state(), PlayState::Stopped);
    director->Play();
    EXPECT_EQ(g_made, 4);
    RunFrames(1);
    EXPECT_THAT(g_heard, ::testing::ElementsAre("a(2)@0.25", "b(0.5)@1", "a(2)@0.25"));
}

TEST_F(PlayableDirectorTest, AReactionThatPausesStopsOrRestartsTheTimelineHoldsWhatElseLiesThere) {
    struct Case {
        const char* what;
        std::vector<const char*> controls;
        PlayState state;
        double time;
    };
    // The restart case ends in the state Playing, as if nothing had happened, so only the changed
    // generation tells the update to leave "after" alone.
    const Case cases[] = {
        {"pause", {"Pause"}, PlayState::Paused, 0.5},
        {"stop", {"Stop"}, PlayState::Stopped, 0.0},
        {"restart", {"Stop", "Play"}, PlayState::Playing, 0.0},
    };
    for (const Case& c : cases) {
        g_heard.clear();
        TimelineAsset timeline;
        timeline.AddSignal({0.5, "control"});
        timeline.AddSignal({0.5, "after"});
        // Added last but called first, because clips come before signals of the same time.
        timeline.AddClip({0.5, 0.0, Note("x")});
        PlayableDirector* director = MakeDirector(timeline, {"after"});
        auto* receiver = director->GetComponent<SignalReceiver>();
        // Listed ahead of the controls, so the ear notes "control" at 0.5 before the director is
        // paused or stopped.
        receiver->AddReaction({"control", Call(director->GetComponent<Ear>(), "Hear", "control")});
        for (const char* control : c.controls) receiver->AddReaction({"control", Call(director, control)});

        director->Play();
        RunFrames(2);
        EXPECT_THAT(g_heard, ::testing::ElementsAre("x(0)@0.5", "Hear(control)@0.5")) << c.what;
        EXPECT_EQ(director->state(), c.state) << c.what;
        EXPECT_DOUBLE_EQ(director->time(), c.time) << c.what;
        // Only a pause keeps the signal that was passed over: it comes once the timeline goes on (and
        // then the timeline, which ends there, stops).
        director->Resume();
        // One frame takes the restarted timeline to 0.25, short of its cues at 0.5, so its log
        // must still hold two notes.
        RunFrames(1);
        if (c.state == PlayState::Paused) {
            EXPECT_THAT(g_heard, ::testing::ElementsAre("x(0)@0.5", "Hear(control)@0.5", "Hear(after)@0.5"));
        } else {
            EXPECT_EQ(g_heard.size(), 2u) << c.what;
        }
        // Destroyed so that this director gets no more frames while a later case runs.
        Object::DestroyImmediate(director->GetTrellin());
    }
}

TEST_F(PlayableDirectorTest, SignalsReachTheEnabledReceiversBesideTheDirector) {
    TimelineAsset timeline;
    // A lone signal at 0 makes a timeline of length 0, so the playhead is held at 0 and the notes
    // read "@0" even after a frame.
    timeline.AddSignal({0.0, "go"});
    PlayableDirector* director = MakeDirector(timeline, {"go"});
    auto* ear = director->GetComponent<Ear>();
    auto* second = director->GetTrellin()->AddComponent<SignalReceiver>();
    second->AddReaction({"go", Call(ear, "Hear", "second")});
    // Shares a receiver with a matching reaction, to show that the name is compared for each
    // reaction.
    second->AddReaction({"other", Call(ear, "Hear", "other")});
    auto* off = director->GetTrellin()->AddComponent<SignalReceiver>();
    off->AddReaction({"go", Call(ear, "Hear", "disabled")});
    off->SetEnabled(false);
    // Enabled and listening for "go", but on another object, so it must not hear the signal.
    auto* elsewhere = Trellin::Create("Elsewhere")->AddComponent<SignalReceiver>();
    elsewhere->AddReaction({"go", Call(ear, "Hear", "elsewhere")});

    director->Play();
    RunFrames(1);
    EXPECT_THAT(g_heard, ::testing::ElementsAre("Hear(go)@0", "Hear(second)@0"));
}

TEST_F(PlayableDirectorTest, AWarmFrameOfPlaybackAllocatesNothing) {
    TimelineAsset timeline;
    // A clip without content makes no behaviour, and the late signal is never reached, so the
    // counted frames move the playhead without calling anything.
    timeline.AddClip({0.0, 100.0, nullptr});
    timeline.AddSignal({50.0, "late"});
    PlayableDirector* director = MakeDirector(timeline, {"late"});
    director->Play();
    // The clip's cue at 0 is used up in these frames, before counting begins.
    RunFrames(2);
    Testing::AllocationCounter allocations;
    RunFrames(10);
    EXPECT_EQ(allocations.Allocations(), 0u);
    // Two warm frames and ten counted ones, 12 times 0.25, make 3 seconds and prove that the
    // timeline was running.
    EXPECT_DOUBLE_EQ(director->time(), 3.0);
}

TEST_F(PlayableDirectorTest, ContentThatCannotPlayIsRefusedNamingTheField) {
    struct Case {
        const char* what;
        const char* fields;
        const char* field;
        const char* reason;
    };
    // In the first case clips[0] is valid, so the error must name the index of the faulty entry
    // and not just the list.
    const Case cases[] = {
        {"clip before 0", R"({"clips": [{"start": 0}, {"start": -1, "duration": 1}]})", "clips[1]",
         "a clip cannot start before 0"},
        {"negative duration", R"({"clips": [{"start": 1, "duration": -0.5}]})", "clips[0]",
         "a clip cannot last less than 0 seconds"},
        {"signal before 0", R"({"signals": [{"time": -2, "signal": "x"}]})", "signals[0]",
         "a signal cannot come before 0"},
        {"signal without a name", R"({"signals": [{"time": 1}]})", "signals[0]", "a signal needs its name"},
        {"clip content of a type that is no clip",
         R"({"clips": [{"asset": {"type": "TimelineAsset", "fields": {}}}]})", "clips[0].asset",
         "is not a PlayableAsset"},
    };
    for (const Case& c : cases) {
        log.Clear();
        const std::string path = std::string("Game/Timelines/") + c.what + ".asset.json";
        Write(path, std::string(R"({"type": "TimelineAsset", "fields": )") + c.fields + "}");
        try {
            AssetDatabase::LoadAtPath(path);
            // Reached only when loading did not throw; without it, accepted content would pass the
            // test unnoticed.
            ADD_FAILURE() << c.what << " was loaded";
        } catch (const std::exception& e) {
            const std::string error = e.what();
            EXPECT_THAT(error, ::testing::HasSubstr(std::string("field \"") + c.field))
                << c.what << ": " << error;
            EXPECT_THAT(error, ::testing::HasSubstr(c.reason)) << c.what << ": " << error;
        }
    }

    struct SceneCase {
        const char* what;
        const char* component;
        const char* reason;
    };
    // Both links are null, which shows that the repeated name alone is enough to refuse the table.
    const SceneCase scenes[] = {
        {"a link named twice", R"({"type": "PlayableDirector", "fields": {"references": [
            {"name": "speaker", "value": null}, {"name": "speaker", "value": null}]}})",
         R"(the reference "speaker" is listed twice)"},
        {"a reaction without its signal", R"({"type": "SignalReceiver", "fields": {"reactions": [
            {"reaction": {"calls": []}}]}})",
         "a reaction needs the name of its signal"},
    };
    for (const SceneCase& c : scenes) {
        log.Clear();
        Write("Game/Scenes/Bad.smeltry",
              std::string(R"({"objects": [{"name": "Stage", "components": [)") + c.component + "]}]}");
        // A scene that fails to load gives an invalid Scene and a logged error instead of an
        // exception, so the reason is looked for in the log.
        EXPECT_FALSE(SceneManager::LoadScene("Game/Scenes/Bad", LoadSceneMode::Single).IsValid()) << c.what;
        // An ASSERT, because the next line reads the first error and must not run on an empty
        // list.
        ASSERT_EQ(log.Errors().size(), 1u) << c.what;
        EXPECT_THAT(log.Errors()[0], ::testing::HasSubstr(c.reason)) << c.what;
    }
}

}  // namespace
}  // namespace Smeltry
